/*
 * Decides which items the main window's list shows, in which columns, and what the user may do to
 * them. ItemShown is the centre of the filtering: it applies FilterState, then DatePatterns, then
 * SearchMatches, and the first that fails hides the item. Most changes of an item are passed on to
 * the zorvik client's functions, only the restoring of an item is done here. Nothing here keeps
 * state between calls; the tables are constant and callers pass in the current day, counter and
 * row.
 */
#include "clients/kovralink/ItemList.h"

#include <algorithm>

#include "clients/zorvik/QueryView.h"
#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"

namespace pel::clients::kovralink {

namespace {

struct ColumnRow {
  const char* name;
  const char* caption;
};

// Indexed by ItemColumn, so the rows must stay in the order of that enum; a row moved here alone
// would put captions over the wrong columns.
constexpr std::array<ColumnRow, kItemColumnCount> kColumns = {{
    {"FieldnazPol", "Název položky"},
    {"Fieldzdate", "Datum načtení"},
    {"Fieldstav", "Stav"},
    {"FieldFirma", "Název firmy"},
    {"FieldIdent", "Identifikátor"},
    {"FieldPozn", "Poznámka"},
    {"FieldfileIdent", "Ident. souboru"},
    {"FieldDatsend", "Datum odeslání"},
    {"FieldDatGet", "Časová známka z PVS"},
    {"FieldHash", "Hash"},
    {"FieldFSize", "Velikost imp.souboru"},
    {"FieldRealStrage", ""},
    {"FieldServer", "ServerAdres"},
    {"FieldnextTime", "Čas další komunikace"},
    {"FiTimeDifer", "Časový rozdíl"},
    {"FieldRezerva", ""},
    {"FieldTypStr", "Typ Podání"},
    {"FieldTypNum", "Typ číslo"},
}};

std::string two(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

// d.m.y and dd.mm.y of a day.
void day_patterns(const core::DateTimeParts& day, std::vector<std::string>& out) {
  const std::string y = std::to_string(day.year);
  out.push_back(std::to_string(day.day) + "." + std::to_string(day.month) + "." + y);
  out.push_back(two(day.day) + "." + two(day.month) + "." + y);
}

void month_patterns(int month, int year, std::vector<std::string>& out) {
  out.push_back(std::to_string(month) + "." + std::to_string(year));
  out.push_back(two(month) + "." + std::to_string(year));
}

// Steps back one day at a time in the packed form, which leaves the ends of months and years to
// DayBefore. With 0 days the result is today.
core::DateTimeParts days_before(const core::DateTimeParts& today, int days) {
  core::TYPDATUM earlier = core::PackDate(today.day, today.month, today.year);
  for (int n = 0; n < days; ++n) earlier = core::DayBefore(earlier);
  core::DateTimeParts parts;
  core::UnpackDate(earlier, parts.day, parts.month, parts.year);
  return parts;
}

// Only the item's text is upper-cased here, so the caller must pass the search text already
// upper-cased. A value that is absent never matches.
bool contains_upper(const SubmissionItem::Text& text, const std::string& upper_search) {
  return text && core::utf8_upper(*text).find(upper_search) != std::string::npos;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The position, not the number in the object name, gives the file kind: kind 3 is "BitBtn1", kind
// 6 is "SB7" and kind 8 is "SB3".
constexpr std::array<DetailButton, 8> kDetailButtons = {{
    {"SB1", "Zdro&jová data ( XML )"},
    {"SB2", "Za&sílaná data"},
    {"BitBtn1", "Odpově&d"},
    {"SB4", "Chyb&y"},
    {"SB5", "Zá&znam přenosu dat"},
    {"SB7", "Zdro&jová data ( TXT )"},
    {"SB6", "Zdrojo&vá data sez."},
    {"SB3", "Odpo&věd (TXT]"},
}};

}  // namespace

// Any number outside the enum gives an empty caption, so the table is never read out of range.
const char* ColumnCaption(int column) {
  return column >= 0 && column < kItemColumnCount ? kColumns[static_cast<std::size_t>(column)].caption : "";
}
std::string ColumnText(const SubmissionItem& item, int column) {
  // The two clients' items agree in their first eighteen values.
  return column >= 0 && column < kItemColumnCount ? zorvik::ColumnText(item, column) : std::string();
}

// The order of each list is the view's own, not that of the enum: User begins with columns 0, 11,
// 2 and 16. AllUser leaves out the two type columns, and SmallView has no columns at all.
std::vector<int> ViewColumns(ItemListView view) {
  switch (view) {
    case ItemListView::User:
      return {FieldnazPol, FieldRealStrage, Fieldstav, FieldTypStr, Fieldzdate, FieldFirma, FieldDatsend,
              FieldnextTime, FieldPozn};
    case ItemListView::AllUser:
      return {FieldRealStrage, FieldnazPol, Fieldzdate, Fieldstav, FieldFirma, FieldIdent, FieldPozn, FieldfileIdent,
              FieldDatsend, FieldDatGet, FieldHash, FieldFSize, FieldServer, FieldnextTime, FieldRezerva, FiTimeDifer};
    case ItemListView::FullView:
      return {FieldnazPol, FieldRealStrage, Fieldstav, FieldTypStr, Fieldzdate, FieldFirma, FieldnextTime, FieldPozn,
              FieldIdent, FieldDatsend, FieldDatGet, FieldFSize};
    case ItemListView::SmallView: return {};
    case ItemListView::UzivatelS: return {FieldnazPol, FieldRealStrage, Fieldstav, FieldnextTime, FieldPozn};
  }
  return {};
}

const char* ViewTitle(ItemListView view) {
  switch (view) {
    case ItemListView::User: return "User";
    case ItemListView::AllUser: return "AllUser";
    case ItemListView::FullView: return "FullView";
    case ItemListView::SmallView: return "RvSmall";
    case ItemListView::UzivatelS: return "US";
  }
  return "";
}

std::optional<int> FilterState(int choice) {
  // The filter's own numbers, which are not the pairs of the state texts:
  // "Připravené k odeslání" lists state 19, "Úspěšně odeslané" state 2,
  // "Zastavené" state 3 and "Částečně přijaté" state 6.
  switch (choice) {
    case 0: return kStatePartlyAccepted;
    case 1: return kStateWaiting;
    case 2: return kStateRejected;
    case 3: return kStateReady;
    case 4: return kStateAccepted;
    case 6: return kStateStopped;
    // Choice 5 ends here as well; ItemShown takes the missing value as "do not filter by state".
    default: return std::nullopt;
  }
}

// Each day or month is given with and without leading zeros because the import date is compared as
// text: 5 March 2026 gives "5.3.2026" and "05.03.2026". Tab 2 thus returns 14 texts, today's
// first.
std::vector<std::string> DatePatterns(int tab, const core::DateTimeParts& today) {
  std::vector<std::string> out;
  switch (tab) {
    case 1: day_patterns(today, out); break;
    case 2:
      for (int back = 0; back < 7; ++back) day_patterns(days_before(today, back), out);
      break;
    case 3: month_patterns(today.month, today.year, out); break;
    case 4:
      month_patterns(today.month, today.year, out);
      // In January the previous month is December of the year before: for 1/2026 the added texts
      // are "12.2025" twice, as 12 needs no leading zero.
      if (today.month == 1)
        month_patterns(12, today.year - 1, out);
      else
        month_patterns(today.month - 1, today.year, out);
      break;
    case 5: out.push_back(std::to_string(today.year)); break;
    case 6: out.push_back(std::to_string(today.year - 1)); break;
    default: break;
  }
  return out;
}

// Both sides are upper-cased, so case does not matter, and blanks around the search text are
// ignored. The item's own values are tried first, since source_xml_text may have to fetch the
// whole document; an empty function simply counts as no match.
bool SearchMatches(const SubmissionItem& item, const std::string& search,
                   const std::function<std::string()>& source_xml_text) {
  const std::string wanted = trimmed(search);
  if (wanted.empty()) return true;
  const std::string upper = core::utf8_upper(wanted);
  for (const auto* text : {&item.name, &item.correlation_id, &item.note, &item.file_ident, &item.sent})
    if (contains_upper(*text, upper)) return true;
  return source_xml_text && core::utf8_upper(source_xml_text()).find(upper) != std::string::npos;
}

bool ItemShown(const SubmissionItem& item, const ListFilter& filter, const core::DateTimeParts& today,
               const std::function<std::string()>& source_xml_text) {
  // Without a state from the filter the item passes on to the next test.
  if (const auto state = FilterState(filter.choice); state && item.state != *state) return false;
  // The archive instance ignores the date tab, and tab 0 means no date filter.
  if (!filter.archive && filter.date_tab > 0) {
    // An item without an import date becomes an empty text, which contains no pattern, so every
    // date tab but 0 hides it. A tab above 6 has no patterns and hides all items.
    const std::string created = item.created.value_or("");
    const auto patterns = DatePatterns(filter.date_tab, today);
    const bool dated = std::any_of(patterns.begin(), patterns.end(),
                                   [&](const std::string& p) { return created.find(p) != std::string::npos; });
    if (!dated) return false;
  }
  return SearchMatches(item, filter.search, source_xml_text);
}

// The encoding has to be known before the conversion, so it is looked for in the raw bytes; substr
// copes with fewer than 80 of them.
std::string ItemXmlText(const std::string& bytes) {
  std::string head = bytes.substr(0, 80);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::string text = head.find("1250") != std::string::npos ? core::ToUtf8(core::CodeTable::Windows1250, bytes) : bytes;
  // The mark is removed before the "?" is looked for, because both tests look only at the very
  // start of the text.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  if (text.rfind("?<?xml", 0) == 0) text.erase(0, 1);
  return text;
}

bool IsUtf8Declared(const std::string& text) {
  std::string head = text.substr(0, 80);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return head.find("UTF-8") != std::string::npos;
}

// The value after 9999999 is 999 again, and a counter still below the range, such as 0, jumps to
// 999 at once.
int NextSearchCounter(int counter) {
  const int next = counter + 1;
  return next < 999 || next > 9999999 ? 999 : next;
}

// The answer is a row number from before the removal: of 5 rows, row 2 gives 3 and the last row 4
// gives 3. A row outside the list gives none.
std::optional<int> SelectNeighbourItem(int row, int count) {
  if (count <= 1 || row < 0 || row >= count) return std::nullopt;
  return row < count - 1 ? row + 1 : row - 1;
}

bool StopItem(SubmissionItem& item) { return zorvik::FreezeItem(item); }
bool AllowItem(SubmissionItem& item) { return zorvik::EnableItem(item); }

void EndItemProcessing(SubmissionItem& item, ItemEnd end) {
  if (end != ItemEnd::Restored) {
    zorvik::EndItemProcessing(item, end == ItemEnd::Accepted);
    return;
  }
  // The old note is kept behind the prefix: "abc" becomes "Obnova -abc", and a missing note
  // becomes just "Obnova -".
  item.note = "Obnova -" + item.note.value_or("");
  item.time_difference = 10;
  // Set through SetItemState so that the state's text changes together with its number.
  SetItemState(item, kStateWaiting);
}

bool RenameItem(SubmissionItem& item, const std::string& answer) { return zorvik::RenameItem(item, answer); }
std::string RenamePrompt(const SubmissionItem& item) { return zorvik::RenamePrompt(item); }

// Import leaves out the two synchronising actions, Sync leaves out the file import, and All has
// both. The other 14 names belong to every group. They are matched as text, so they must equal the
// actions' object names exactly.
std::vector<std::string> ActionsOfGroup(ActionGroup group) {
  std::vector<std::string> names;
  if (group != ActionGroup::Sync) names.push_back("AFileImport");
  for (const char* name : {"ANouzDopln", "AnouzDoplPO", "ANouzDoplOnz", "AnouzPVPOJ", "AExtrakce", "AArchivace",
                           "AClearpol", "ADelSelected", "AEndPolOK", "AEndError", "APovolpol", "AZakPol"})
    names.emplace_back(name);
  if (group != ActionGroup::Import) {
    names.emplace_back("ASynchron");
    names.emplace_back("ASynchPol");
  }
  names.emplace_back("MnPresunAktPolArchiv");
  names.emplace_back("MnArchivace2Let");
  return names;
}

// A kind out of range is moved to the nearest end, 0 to the first button and 9 to the last. The
// reference points into a constant table and stays valid for the whole run.
const DetailButton& DetailButtonOf(int kind) {
  return kDetailButtons[static_cast<std::size_t>(std::clamp(kind, 1, 8) - 1)];
}

}  // namespace pel::clients::kovralink
