/*
 * Answers the questions of editors and writers about single items: their definition, help text,
 * obligation, months and action marks. The definitions are read from CatalogueData, while the
 * obligations by form kind sit in a compiled-in table searched by item number. For JMHZ items the
 * code is cut to its number and looked up there; for registration items, action, activity code and
 * employment kind are first turned into a column, which then selects one of the item's marks. The
 * one state kept here is the catalogue kind, an atomic number shared by all threads.
 */
#include "filings/jmhz/catalogue/ItemCatalogue.h"

#include <atomic>
#include <charconv>
#include <stdexcept>

#include "core/app/app_helpers.h"
#include "core/text/S_NUM.h"
#include "filings/jmhz/catalogue/CodeLists.h"

namespace pel::filings::jmhz {

namespace {

// The obligation table, in ascending order of item number.
struct TObligationRow {
  std::uint16_t ItemNumber;
  const char* Letters;  // eight letters, one per form kind; ' ' reads as "Z"
};
// ItemObligationLetter searches by halving, so a row out of order could make it miss numbers that
// are in the table.
const TObligationRow kObligations[] = {
#include "filings/jmhz/catalogue/ObligationTable.inc"
};

[[noreturn]] void OutOfTable(int position) {
  throw core::RangeError("Index " + std::to_string(position) + " mimo rozsah pole!");
}

// Serves the registration functions that take a position. It raises core::RangeError, whereas
// IsRegItemUsedAt makes its own test and raises std::out_of_range.
template <typename T>
const T& At(std::span<const T> table, int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= table.size()) OutOfTable(position);
  return table[static_cast<std::size_t>(position)];
}

// The text without the spaces (only " ") at its ends.
std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Compares the whole code, so "10252" does not find "10252_01". The first of equal codes wins; -1
// means none.
int Find(std::span<const TUdajeHlaseniMPSV> table, std::string_view code) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].ItemCode == code) return static_cast<int>(i);
  }
  return -1;
}

// True for text that is a number from end to end, a leading "-" included. On false, `value` may
// still have changed: "12a" leaves 12 in it, so callers must not use it then.
bool WholeNumber(std::string_view text, std::int32_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// One value for the whole process, starting with the registration items.
std::atomic<int>& CatalogueKind() {
  static std::atomic<int> kind{kCatalogueRegItems};
  return kind;
}

}  // namespace

// ---- JMHZ ------------------------------------------------------------------------

std::span<const TUdajeHlaseniMPSV> JmhzPersonItems() { return CatalogueData().PersonItems; }
std::span<const TUdajeHlaseniMPSV> JmhzEmployerItems() { return CatalogueData().EmployerItems; }

const TUdajeHlaseniMPSV& DefaultJmhzItem() {
  static const TUdajeHlaseniMPSV item = [] {
    TUdajeHlaseniMPSV d;
    // "99" is how a caller can tell a failed look-up from a found item, since FindJmhzItem reports
    // no error.
    d.ItemCode = "99";
    d.Element = "def";
    d.Title = "def";
    d.MaxLength = 1;
    d.DataType = "text";
    d.Repetition = -1;
    d.Path = "def";
    return d;
  }();
  return item;
}

int JmhzItemKind(const TUdajeHlaseniMPSV& item) { return core::UserDataTypeCode(item.DataType); }

std::string JmhzItemDescription(const TUdajeHlaseniMPSV& item) {
  std::string text;
  for (const std::string& piece : item.Description) text += TrimSpace(piece);
  return text;
}



// Returns a copy, which stays valid when the catalogue data are loaded again or reset.
TUdajeHlaseniMPSV FindJmhzItem(std::string_view item_code, int mode) {
  if (mode != 1) {
    const int i = Find(JmhzPersonItems(), item_code);
    if (i >= 0) return JmhzPersonItems()[static_cast<std::size_t>(i)];
    // Mode 0 stops here; a mode such as 2 goes on to the employer items, and mode 1 has skipped
    // the person items altogether.
    if (mode == 0) return DefaultJmhzItem();
  }
  const int i = Find(JmhzEmployerItems(), item_code);
  return i >= 0 ? JmhzEmployerItems()[static_cast<std::size_t>(i)] : DefaultJmhzItem();
}

std::int32_t LeadingNumberBeforeUnderscore(std::string_view item_code) {
  // Without a "_" find gives npos, and substr then takes the whole code: "10016" stays 10016, and
  // "10445_01a" gives 10445.
  const std::string_view head = item_code.substr(0, item_code.find('_'));
  std::int32_t value = 0;
  return WholeNumber(head, value) ? value : 0;
}

char ItemObligationLetter(int form_kind, std::int32_t item_number) {
  // Checked before the search, because form_kind is used as an index into the eight letters.
  if (form_kind < 0 || form_kind >= kJmhzFormKinds) {
    throw std::out_of_range("Druh formuláře " + std::to_string(form_kind) + " mimo rozsah 0 až 7");
  }
  // Halving search over the ascending item numbers.
  int lower = 0;
  int upper = static_cast<int>(std::size(kObligations)) - 1;
  while (lower <= upper) {
    const int middle = (lower + upper) / 2;
    // Widened from 16 bits to 32 before comparing, so a negative number or one above 65535 matches
    // no row instead of wrapping round to another item.
    const std::int32_t key = kObligations[middle].ItemNumber;
    if (key < item_number) {
      lower = middle + 1;
    } else if (key > item_number) {
      upper = middle - 1;
    } else {
      const char letter = kObligations[middle].Letters[form_kind];
      // Any other character in the table, the blank included, reads as "Z", the same answer as for
      // a number the table lacks.
      return letter == 'P' || letter == 'N' || letter == 'S' ? letter : 'Z';
    }
  }
  return 'Z';
}

bool IsItemAllowedInFormKind(int form_kind, std::string_view item_code, char& letter) {
  // The third and fourth ELDP code with its validity dates are never offered.
  static constexpr std::string_view kNeverOffered[] = {"10240_03", "10240_04", "10241_03",
                                                       "10241_04", "10242_03", "10242_04"};
  // Tested on the full code, since the obligation table cannot tell these apart: "10240_03" and
  // "10240_01" are both cut to 10240.
  for (std::string_view code : kNeverOffered) {
    if (item_code == code) return false;
  }
  letter = ItemObligationLetter(form_kind, LeadingNumberBeforeUnderscore(item_code));
  return letter != 'Z';
}

bool IsItemReportedInMonth(std::string_view month_code, int month) {
  // Month codes restrict just January, February, March and December; in the other months, 13
  // included, items are offered whatever their code.
  if (month != 1 && month != 2 && month != 3 && month != 12) return true;
  const std::string code = UpperAscii(month_code);
  if (code.empty() || code == "X") return true;
  // An item with "x0102" is offered in months 1 and 2 but not in 3 or 12. A code not listed here
  // is refused in these four months.
  switch (month) {
    case 1:
      return code == "X01" || code == "X0102" || code == "X010203";
    case 2:
      return code == "X0102" || code == "X010203";
    case 3:
      return code == "X010203";
    default:
      return code == "X12";
  }
}

// ---- registration ------------------------------------------------------------------

std::span<const TUdajeRegistraceZam> RegItems() { return CatalogueData().RegItems; }

const TUdajeRegistraceZam& DefaultRegItem() {
  static const TUdajeRegistraceZam item = [] {
    TUdajeRegistraceZam d;
    d.ItemCode = "99";
    d.Path = "default";
    d.FormatClass = "N";
    d.MaxLength = 1;
    d.DataType = "číselník";
    d.CodeList = "CIS Typ akce";
    d.CheckRule[0] = "číselník C_AKCE";
    // Marked mandatory in all 18 columns, so the default counts as used and mandatory whatever the
    // action.
    d.ActionMarks.fill("P");
    d.SampleValue = "6";
    return d;
  }();
  return item;
}

// The position counts from 0 in RegItems; one outside it raises core::RangeError.
int RegItemKind(int position) { return core::UserDataTypeCode(At(RegItems(), position).DataType); }

std::string RegItemDescription(int position) {
  const TUdajeRegistraceZam& item = At(RegItems(), position);
  std::string text;
  auto block = [&text](std::span<const std::string> pieces) {
    // A block opens a new line only behind collected text and only when its
    // first piece says something.
    if (!text.empty() && !TrimSpace(pieces.front()).empty()) text += '\n';
    for (const std::string& piece : pieces) text += TrimSpace(piece);
  };
  // The order of these calls is the order of the help text: notes, description, obligation, check
  // rule.
  block(item.Notes);
  block(item.Description);
  block(item.ObligationNote);
  block(item.CheckRule);
  return text;
}

int RegActionColumn(int action, std::string_view activity_code, std::string_view employment_kind) {
  const std::string code = UpperAscii(TrimBlanksAndControls(activity_code));
  const std::string_view kind = TrimBlanksAndControls(employment_kind);
  const bool activity10 = code == "10";
  // One digit from 1 to 9. Code "10" has two characters and is handled by activity10.
  const bool digit = code.size() == 1 && code[0] >= '1' && code[0] <= '9';
  const bool special = code == "11" || code == "12" || code == "13" || code == "14" || code == "M" ||
                       (digit && kind == "2");
  if (action >= 1 && action <= 4) {
    // Actions 1 to 4 take three columns each: ordinary, activity "10", special. Action 2 starts at
    // (2 - 1) * 3 + 1 = 4, so activity "10" gives 5 and code "M" gives 6. Code "3" gives 4, or 6
    // with employment kind "2".
    const int ordinary = (action - 1) * 3 + 1;
    if (activity10) return ordinary + 1;
    if (special) return ordinary + 2;
    return ordinary;
  }
  // These actions have one column each, whatever the activity: 5 gives 13 and 10 gives 18, right
  // after the twelve columns above.
  if (action >= 5 && action <= 10) return action + 8;
  return 0;
}

// Keeps column - 1 within the 18 marks for the functions below; 0 or 19 falls back to the first
// column instead of reading outside the array.
int NormaliseRegColumn(int column) { return column >= 2 && column <= 18 ? column : 1; }

bool IsRegItemUsed(int column, const TUdajeRegistraceZam& item) {
  return !item.ActionMarks[static_cast<std::size_t>(NormaliseRegColumn(column) - 1)].empty();
}

bool IsRegItemUsedAt(int column, int position) {
  const auto items = RegItems();
  // The negative test comes before the cast to an unsigned type.
  if (position < 0 || static_cast<std::size_t>(position) >= items.size()) {
    throw std::out_of_range("Položka registrace " + std::to_string(position) + " mimo rozsah");
  }
  return IsRegItemUsed(column, items[static_cast<std::size_t>(position)]);
}

bool IsRegItemMandatory(int column, const TUdajeRegistraceZam& item) {
  // An item marked "N", "S" or "A" is used in the column but not mandatory.
  return item.ActionMarks[static_cast<std::size_t>(NormaliseRegColumn(column) - 1)] == "P";
}

bool IsRegItemRelevant(std::string_view action, std::string_view activity_code, std::string_view employment_kind,
                       int position) {
  std::int32_t number = 0;
  // Undoes what a partly numeric text such as "5x" may have left in `number`. No blanks are
  // trimmed, so " 5" counts as no number too.
  if (!WholeNumber(action, number)) number = 0;
  // Without a usable action nothing is filtered out: 0, or an action without a column such as 11,
  // makes the item relevant, and the position is not checked then.
  if (number == 0) return true;
  const int column = RegActionColumn(number, activity_code, employment_kind);
  if (column == 0) return true;
  return IsRegItemUsedAt(column, position);
}

int PropertyCatalogueKind() { return CatalogueKind().load(); }
void SetPropertyCatalogueKind(int kind) { CatalogueKind().store(kind); }

}  // namespace pel::filings::jmhz
