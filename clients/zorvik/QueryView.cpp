/*
 * Maps a query item to the list's texts, decides which items pass the filters and changes single
 * items. The column numbers tie the parts together: they index the caption table, choose the text
 * in ColumnText, and a saved sort column is checked against them. The date tabs search the load
 * text for substrings, while the date comparison parses texts into numbers. Nothing is kept
 * between calls: items are changed in place, and the view state goes through an INI file.
 */
#include "clients/zorvik/QueryView.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "clients/store/ClientMessages.h"
#include "core/ini/ini_file.h"

namespace pel::clients::zorvik {
namespace {

using store::QueryItem;

// Indexed by QueryColumn, so the rows must stay in the enum's order; a column added or moved there
// needs the same change here and a case in ColumnText.
constexpr std::array<QueryColumnInfo, kQueryColumnCount> kColumns = {{
    {"FieldnazPol", "Od - Do  dotazu", 125},
    {"Fieldzdate", "Datum načtení", 70},
    {"Fieldstav", "Stav", 125},
    {"FieldFirma", "Notifikace neschopenek", 105},
    {"FieldIdent", "Identifikátor", 100},
    {"FieldPozn", "Poznámka", 110},
    {"FieldfileIdent", "Ident. souboru", 0},
    {"FieldDatsend", "Datum odeslání", 100},
    {"FieldDatGet", "Časová známka z PVS", 80},
    {"FieldHash", "Hash", 100},
    {"FieldFSize", "Velikost imp.souboru", 70},
    {"FieldRealStrage", "", 30},
    {"FieldServer", "ServerAdres", 100},
    {"FieldnextTime", "Čas další komunikace", 100},
    {"FiTimeDifer", "Časový rozdíl", 0},
    {"FieldRezerva", "-", 5},
    {"FieldTypStr", "Typ Podání", 0},
    {"FieldTypNum", "Typ číslo", 0},
    {"FieldPredano", "PredanoDoMezd", 20},
    {"FieldErrorNumber", "Číslo chyby", 100},
}};

std::string Text(const QueryItem::Text& t) { return t.value_or(""); }

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Zero and a value that cannot be decoded both show as "0". Day, month and hour are unpadded, as
// in "5.1.2026 8:05:09".
std::string DateTimeText(double value) {
  if (value == 0) return "0";
  core::DateTimeParts p;
  if (!core::DecodeDateTime(value, p)) return "0";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%d.%d.%d %d:%02d:%02d", p.day, p.month, p.year, p.hour, p.minute, p.second);
  return buf;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// "m.yyyy" and "mm.yyyy".
bool HasMonth(const std::string& text, int month, int year) {
  char plain[16], padded[16];
  std::snprintf(plain, sizeof plain, "%d.%d", month, year);
  std::snprintf(padded, sizeof padded, "%02d.%d", month, year);
  return Contains(text, plain) || Contains(text, padded);
}

bool HasDay(const std::string& text, const core::DateTimeParts& d) {
  char plain[24], padded[24];
  std::snprintf(plain, sizeof plain, "%d.%d.%d", d.day, d.month, d.year);
  std::snprintf(padded, sizeof padded, "%02d.%02d.%d", d.day, d.month, d.year);
  return Contains(text, plain) || Contains(text, padded);
}

// Moves `at` past the digits only on success. from_chars skips no blanks and would take a minus
// sign, so the caller removes both beforehand.
bool ReadNumber(const std::string& text, std::size_t& at, int& value) {
  const char* begin = text.data() + at;
  const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  if (ec != std::errc() || end == begin) return false;
  at = static_cast<std::size_t>(end - text.data());
  return true;
}

bool Expect(const std::string& text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

// A number outside the table, negative ones included, makes at() throw std::out_of_range.
const QueryColumnInfo& ColumnInfo(int column) { return kColumns.at(static_cast<std::size_t>(column)); }

std::string ColumnText(const QueryItem& item, int column) {
  switch (column) {
    case FieldnazPol: return Text(item.name);
    case Fieldzdate: return Text(item.created);
    case Fieldstav: return Text(item.state_text);
    case FieldFirma: return Text(item.result);
    case FieldIdent: return Text(item.correlation_id);
    case FieldPozn: return Text(item.note);
    case FieldfileIdent: return Text(item.file_ident);
    case FieldDatsend: return Text(item.sent);
    case FieldDatGet: return Text(item.portal_stamp);
    case FieldHash: return Text(item.hash);
    case FieldFSize: return Text(item.file_size);
    case FieldRealStrage: return std::to_string(item.state);
    case FieldServer: return Text(item.server);
    case FieldnextTime: return DateTimeText(item.next_time);
    case FiTimeDifer: return std::to_string(item.time_difference);
    case FieldRezerva: return Text(item.reserve);
    case FieldTypStr: return Text(item.kind_text);
    case FieldTypNum: return std::to_string(item.kind);
    case FieldPredano: return Text(item.handed_over);
    case FieldErrorNumber: return Text(item.error_number);
    default: return {};
  }
}

std::vector<int> ViewColumns(QueryListView view) {
  switch (view) {
    case QueryListView::User:
      return {FieldnazPol, FieldRealStrage, Fieldstav, FieldTypStr, Fieldzdate, FieldFirma, FieldDatsend,
              FieldnextTime, FieldPozn};
    case QueryListView::Full:
      return {FieldnazPol, FieldRealStrage, Fieldstav,     FieldTypStr, Fieldzdate, FieldFirma,       FieldnextTime,
              FieldPozn,   FieldIdent,      FieldDatsend, FieldDatGet, FieldFSize, FieldErrorNumber, FieldPredano};
    case QueryListView::AllUser: {
      // These four lead the view; the loop adds the rest in enum order. It skips the four, which
      // would otherwise appear twice, and the three columns this view leaves out.
      std::vector<int> columns = {FieldRealStrage, FieldnazPol, Fieldzdate, Fieldstav};
      for (int c = 0; c < kQueryColumnCount; ++c) {
        if (c == FieldRezerva || c == FieldTypStr || c == FieldTypNum || c == FieldRealStrage || c == FieldnazPol ||
            c == Fieldzdate || c == Fieldstav)
          continue;
        columns.push_back(c);
      }
      return columns;
    }
    case QueryListView::UzivatelS: return {FieldnazPol, FieldRealStrage, Fieldstav, FieldnextTime, FieldPozn};
    case QueryListView::Test: return {FieldErrorNumber, FieldnazPol, Fieldstav};
    case QueryListView::Small: return {};
  }
  return {};
}

// Positions 0 to 3 are themselves the state numbers, but the stopped state sits at position 5 and
// has to be mapped. Position 4 and any unknown position give no value, which ItemShown takes as no
// state filter.
std::optional<int> FilterState(int position) {
  if (position >= 0 && position <= 3) return position;
  if (position == 5) return store::kStateStopped;
  return std::nullopt;
}

bool DateTabShows(int tab, const std::string& load_text, const core::DateTimeParts& today) {
  const std::string year = std::to_string(today.year);
  switch (tab) {
    // Past years means that the current year is not found in the text, so an item with an empty
    // load date is listed here too.
    case 1: return !Contains(load_text, year);
    case 2: return Contains(load_text, year);
    case 3: {
      // January has to step back into the year before: for 1.2026 the previous month is 12.2025.
      const int prev_month = today.month == 1 ? 12 : today.month - 1;
      const int prev_year = today.month == 1 ? today.year - 1 : today.year;
      return HasMonth(load_text, today.month, today.year) || HasMonth(load_text, prev_month, prev_year);
    }
    case 4: return HasMonth(load_text, today.month, today.year);
    case 5: return HasDay(load_text, today);
    default: return true;
  }
}

bool ItemShown(const QueryItem& item, int tab, int state_position, const core::DateTimeParts& today) {
  if (!DateTabShows(tab, Text(item.created), today)) return false;
  const auto state = FilterState(state_position);
  return !state || item.state == *state;
}

std::optional<double> ReadDateTimeText(const std::string& text) {
  std::string cleaned;
  for (char c : Trimmed(text))
    if (c != '-') cleaned += c;
  // Trimmed again because removing hyphens can bare a blank: "- 5.1.2026" becomes " 5.1.2026", and
  // ReadNumber would fail on it.
  cleaned = Trimmed(cleaned);
  // A lone "-" ends up here as well and counts as 0, the same as an empty text.
  if (cleaned.empty()) return 0.0;
  core::DateTimeParts p;
  std::size_t at = 0;
  if (!ReadNumber(cleaned, at, p.day) || !Expect(cleaned, at, '.') || !ReadNumber(cleaned, at, p.month) ||
      !Expect(cleaned, at, '.') || !ReadNumber(cleaned, at, p.year))
    return std::nullopt;
  // The time is optional, but once anything follows the year it must hold at least hour and
  // minute: "5.1.2026 8:05" is read, "5.1.2026 8" is not.
  if (at < cleaned.size()) {
    while (at < cleaned.size() && cleaned[at] == ' ') ++at;
    if (!ReadNumber(cleaned, at, p.hour) || !Expect(cleaned, at, ':') || !ReadNumber(cleaned, at, p.minute))
      return std::nullopt;
    if (at < cleaned.size() && (!Expect(cleaned, at, ':') || !ReadNumber(cleaned, at, p.second)))
      return std::nullopt;
    if (at != cleaned.size()) return std::nullopt;
  }
  // The time parts need no lower bound, since without hyphens no number read above can be
  // negative.
  if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > 31 || p.year < 1 || p.hour > 23 || p.minute > 59 ||
      p.second > 59)
    return std::nullopt;
  return store::DateTimeNumber(p);
}

std::optional<int> CompareDateTexts(const std::string& a, const std::string& b) {
  const auto x = ReadDateTimeText(a);
  const auto y = ReadDateTimeText(b);
  if (!x || !y) return std::nullopt;
  return *x < *y ? -1 : (*x > *y ? 1 : 0);
}

// Number and text of the state change together, because the filter tests the number while the list
// shows the text. An item in any other state is left untouched.
bool FreezeItem(QueryItem& item) {
  if (item.state != store::kStateReady) return false;
  item.state = store::kStateStopped;
  item.state_text = store::QueryStateText(store::kStateStopped);
  return true;
}

bool EnableItem(QueryItem& item) {
  if (item.state != store::kStateStopped) return false;
  item.state = store::kStateReady;
  item.state_text = store::QueryStateText(store::kStateReady);
  return true;
}

// Works from any state, without the check that FreezeItem and EnableItem make. The remark goes in
// front of the note, so the earlier note is kept, and a second call would put another remark
// before the first.
void EndItemProcessing(QueryItem& item, bool successful) {
  item.note = std::string(successful ? "Uživatelem ukončil(OK) -" : "Uživatelem ukončil(Error) -") + Text(item.note);
  item.time_difference = 10;
  item.next_time = 0;
  item.server = "-1";
  item.state = successful ? store::kStateDone : store::kStateFailed;
  // Must follow the assignment of `state`, from which the text is taken.
  item.state_text = store::QueryStateText(item.state);
}

// A blank answer leaves the old name in place.
bool RenameItem(QueryItem& item, const std::string& answer) {
  const std::string name = Trimmed(answer);
  if (name.empty()) return false;
  item.name = name;
  return true;
}

std::string RenamePrompt(const QueryItem& item) { return "Název položky ( původní :" + Text(item.name) + " )"; }

bool SupersededByMonthAnswer(const std::string& item_name, const std::string& answered) {
  if (answered.size() < 8) return false;
  // Checks for "YYYY-MM" after the first character: in "M2026-11_A" index 5 is the hyphen and the
  // other indexes from 1 to 7 are digits. The size test above keeps these reads within the text.
  for (std::size_t i = 1; i < 8; ++i) {
    const char c = answered[i];
    if (i == 5 ? c != '-' : (c < '0' || c > '9')) return false;
  }
  // The answered item itself must not count as superseded by its own answer.
  if (Trimmed(item_name) == answered) return false;
  if (item_name.starts_with(answered.substr(0, 8))) return true;
  // For "M2026-11_A" this looks for "_2026-11_", so "ABCDE_2026-11_X" matches, with the underscore
  // at index 5. For a bare "M2026-11" the part is one character shorter and "_2026-11" is sought.
  const std::size_t at = item_name.find("_" + Trimmed(answered.substr(1, 8)));
  return at != std::string::npos && at >= 5;
}

ListViewState ReadListViewState(const std::string& file) {
  core::IniFile ini;
  if (!ini.LoadIntact(file)) return {};
  ListViewState state;
  const std::string view = ini.ReadString(kViewStateSection, "ActiveView", "User");
  if (view != "User" && view != "Full") return {};
  state.detailed = view == "Full";
  // The check mark and the view go together; a file where they disagree was
  // not written by the window.
  if (ini.ReadBool(kViewStateSection, "PodrZobraz", state.detailed) != state.detailed) return {};
  const long column = ini.ReadInteger(kViewStateSection, "SortColumn", -1);
  // The saved column must belong to the saved view: FieldIdent is accepted for Full but not for
  // User, which does not show it. When it is refused, the view is still kept, with no sort column
  // and the direction left ascending.
  const auto columns = ViewColumns(state.detailed ? QueryListView::Full : QueryListView::User);
  if (column >= 0 && std::find(columns.begin(), columns.end(), static_cast<int>(column)) != columns.end()) {
    state.sort_column = static_cast<int>(column);
    state.descending = ini.ReadBool(kViewStateSection, "SortDescending", false);
  }
  return state;
}

bool WriteListViewState(const std::string& file, const ListViewState& state) {
  // Loaded first so that other entries of the file survive the save. The result is ignored because
  // a file that does not exist yet is simply created.
  core::IniFile ini;
  (void)ini.Load(file);
  ini.WriteBool(kViewStateSection, "PodrZobraz", state.detailed);
  ini.WriteString(kViewStateSection, "ActiveView", state.detailed ? "Full" : "User");
  ini.WriteInteger(kViewStateSection, "SortColumn", state.sort_column);
  ini.WriteBool(kViewStateSection, "SortDescending", state.descending);
  return ini.SaveAtomically(file);
}

}  // namespace pel::clients::zorvik
