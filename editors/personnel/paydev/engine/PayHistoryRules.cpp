/*
 * Turns the texts of the history grid into checked and storable values, and computes the figures
 * of the pay page. Column-specific behaviour hangs on one table looked up by column key: it gives
 * the list that turns a stored code into an entry, the check of a typed cell and the form in which
 * the text is stored. A stored text reaches the grid through HistoryCellText, edited cells pass
 * the cell and table checks, and WriteRowsOverHistory sends each one through HistoryTextForSave
 * into the records. Cells are matched to columns by position, so the order of PayHistoryColumns()
 * is part of the contract.
 */
#include "editors/personnel/paydev/engine/PayHistoryRules.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <system_error>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "payrolldata/history/SalaryHistory.h"
#include "platform/bytes/computed_items.h"

namespace pel::editors::personnel::paydev {

namespace {

// Expects trimmed text. An empty string counts as an empty date here, whereas CheckValidFromCell
// passes it on to the date conversion.
bool IsEmptyDateMask(const std::string& t) { return t.empty() || t == ".  ." || t == "0000.00.00"; }

std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// The whole text as a real number: nullopt when it lies beyond the range
// of a double, 0 when it is no number at all.
std::optional<double> RealOrZero(const std::string& text) {
  // from_chars ignores the locale, so the decimal separator must already be a point when the text
  // arrives here.
  double v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  // The end test rejects a partial match: for "12x" the parser reads 12 and stops at the x, and
  // the result is 0, not 12.
  if (ec != std::errc{} || ptr != end) return 0.0;
  return v;
}

// Both separators mean the decimal one, which this program reads as a point.
std::string PointDecimal(std::string_view text) {
  // Each comma is replaced, so "1.234,5" becomes "1.234.5"; that no longer parses as a whole and
  // RealOrZero makes it 0.
  std::string out(text);
  for (char& c : out)
    if (c == ',') c = '.';
  return out;
}

// Keeps a number outside the range of a double (converted is false) apart from a text that is no
// number (converted is true, hours is 0); the two get different verdicts.
struct TWorkingTime {
  bool converted = false;
  double hours = 0;
};
TWorkingTime ConvertWorkingTime(const std::string& trimmed) {
  const auto v = RealOrZero(WithoutSpaces(PointDecimal(core::TrimOrZero(trimmed))));
  return v ? TWorkingTime{true, *v} : TWorkingTime{};
}
std::string WorkingTimeFailure(const std::string& text) { return "Chybný skutečný úvazek :" + text + " !!!"; }

}  // namespace

// An entry's position must equal its leading digit: CodeAsEntry finds the entry by position, while
// HistoryTextForSave stores the first character. Reordering the list would show stored codes under
// the wrong entry.
const std::vector<std::string>& WageSystemEntries() {
  static const std::vector<std::string> entries = {"0...měsíční", "1...hodinová", "2...měsíční na plný úvazek"};
  return entries;
}

const std::vector<std::string>& TariffScaleEntries() {
  static const std::vector<std::string> entries = {
      "0...nevyplněno", "1...nař.vl. 466/2024 Sb §5 odst.1 jinde neuvedení",
      "2...nař.vl. 466/2024 Sb §5 soc. služby, „nelékařští“ zdrav.prac.", "3...výjimka - smluvně mimo tabulku",
      "4...nař.vl. 466/2024 Sb §5 odst.4 pedagog"};
  return entries;
}

// The bound is included: 3 gives four entries, "0" to "3". A negative bound gives an empty list.
std::vector<std::string> NumberEntries(int last) {
  std::vector<std::string> out;
  for (int i = 0; i <= last; ++i) out.push_back(std::to_string(i));
  return out;
}

std::string CodeAsEntry(const std::vector<std::string>& entries, std::string_view code) {
  // Testing for a digit first keeps the subtraction below from going negative and wrapping to a
  // huge index. With the three wage systems, "1" gives "1...hodinová", while "7" passes the test
  // but has no entry and comes back as "7".
  if (code.empty() || code[0] < '0' || code[0] > '9') return std::string(code);
  const auto position = static_cast<std::size_t>(code[0] - '0');
  return position < entries.size() ? entries[position] : std::string(code);
}

const std::vector<TPayHistoryColumn>& PayHistoryColumns() {
  // The lambda runs once, on the first call, and later calls share the same vector, so references
  // to it stay valid while the program runs.
  static const std::vector<TPayHistoryColumn> columns = [] {
    const std::string amount_mask = "#9999999.90";
    std::vector<TPayHistoryColumn> c = {
        {"PFZmR", "Platné od", "Platné od", 0, 10, 6, 2, 90, "!0000/09/09;1; ", true, true},
        {"PFMzS", "Mzdová soustava", "Mzdová soustava", 2, 26, 1, 0, 35, "!" + std::string(26, 'c')},
        {"PFTSt", "PS", "Platový stupeň", 2, 3, 0, 1, 35, "!990"},
        {"PFTTr", "PT", "Platová třída", 2, 3, 0, 1, 35, "!990"},
        {"PFSPT", "SPT.", "Stupnice platových tarifů", 2, 29, 1, 0, 35, "!" + std::string(29, 'c')},
        {"PFSkU", "Skut.U.", "Skutečný úvazek", 0, 5, 5, 1, 60, "99.90"},
        {"PFMzd", "Mzda", "Mzda", 0, 11, 5, 1, 70, amount_mask},
        {"PFOsO", "Os. ohod.", "Osobní ohodnocení", 0, 11, 5, 1, 70, amount_mask},
        {"PFFun", "Popis funkce", "Popis funkce", 0, 40, 1, 0, 80, "!C" + std::string(39, 'c')},
    };
    // Each pass adds an amount and its text, after the nine fixed columns: pair 1 lands at indexes
    // 9 and 10, pair 5 at 17 and 18.
    for (int n = 1; n <= 5; ++n) {
      const std::string k = std::to_string(n);
      c.push_back({"PFPh" + k, "Příplatek č." + k, "Příplatek č." + k, 0, 11, 5, 1, 65, amount_mask});
      c.push_back({"PFPt" + k, "Txt. příplatku  č." + k, "Text příplatek č." + k, 0, 64, 1, 0, 80,
                   "!C" + std::string(64, 'c')});
    }
    return c;
  }();
  return columns;
}

namespace {

// How a stored text goes back: the code of a picked entry, or "0" for an
// empty cell (also for a lone "." of a number with decimals).
enum class TSaved { AsTyped, EntryCode, ZeroWhenEmpty, ZeroWhenEmptyOrDot };

// What a column of the history does by its key: the entries a stored code
// is shown as, the check of a typed cell, how its text is stored.
struct THistoryColumn {
  // A null pointer is meaningful in both fields: without entries the stored text is shown as it
  // is, without a check any text is accepted.
  const std::vector<std::string>& (*entries)() = nullptr;
  TCellVerdict (*check)(std::string_view text, int processed_year, int processed_month) = nullptr;
  TSaved saved = TSaved::AsTyped;
};

constexpr THistoryColumn kAmount{.saved = TSaved::ZeroWhenEmpty};

// A key missing here, such as PFFun or the PFPt texts, gets the plain behaviour of HistoryColumn.
// The lambda at PFSkU adapts a check that needs no processed month to the common signature.
constexpr auto kHistoryColumns = platform::MakeComputedItems<THistoryColumn>({
    {"PFZmR", {.check = CheckValidFromCell}},
    {"PFMzS", {.entries = WageSystemEntries, .saved = TSaved::EntryCode}},
    {"PFSPT", {.entries = TariffScaleEntries, .saved = TSaved::EntryCode}},
    {"PFTSt", {.saved = TSaved::ZeroWhenEmpty}},
    {"PFTTr", {.saved = TSaved::ZeroWhenEmpty}},
    {"PFSkU",
     {.check = [](std::string_view text, int, int) { return CheckWorkingTimeCell(text); },
      .saved = TSaved::ZeroWhenEmptyOrDot}},
    {"PFMzd", {.saved = TSaved::ZeroWhenEmptyOrDot}},
    {"PFOsO", kAmount},
    {"PFPh1", kAmount},
    {"PFPh2", kAmount},
    {"PFPh3", kAmount},
    {"PFPh4", kAmount},
    {"PFPh5", kAmount},
});

const THistoryColumn& HistoryColumn(std::string_view ident) {
  // Static, because the function returns a reference that must outlive the call.
  static constexpr THistoryColumn kPlain{};
  const auto* row = kHistoryColumns.Find(ident);
  return row != nullptr ? row->fn : kPlain;
}

}  // namespace

std::string HistoryCellText(std::string_view ident, std::string_view stored) {
  const THistoryColumn& column = HistoryColumn(ident);
  return column.entries != nullptr ? CodeAsEntry(column.entries(), stored) : std::string(stored);
}

TCellVerdict CheckValidFromCell(std::string_view text, int processed_year, int processed_month) {
  TCellVerdict v;
  v.text = core::TrimSpaces(text);
  // The masks are caught before the conversion, which would otherwise have to judge them as dates.
  // Clearing the text makes the kept cell truly empty.
  if (v.text == ".  ." || v.text == "0000.00.00") {
    v.text.clear();
    v.accepted = true;
    return v;
  }
  core::TYPDATUM date{};
  // The verdict starts as not accepted, so returning here refuses the cell and still hands back
  // the trimmed text.
  if (!core::YmdDotTextToDate(v.text, false, date)) {
    v.message = kWrongDate;
    return v;
  }
  v.accepted = true;
  // Months are compared only within the same year. With May 2026 being processed, 2026.05.01 and
  // 2027.01.01 draw the warning, 2026.04.30 and 2025.12.31 do not; the cell is accepted either
  // way.
  if (date.ROK > processed_year || (date.ROK == processed_year && date.MES >= processed_month))
    v.message = "UPOZORNĚNÍ: Zadali jste \"budoucí\" datum: " + v.text + "." + "\n\r" +
                "Datum by mělo být z minulého měsíce zpracování nebo starší";
  return v;
}

TCellVerdict CheckWorkingTimeCell(std::string_view text) {
  TCellVerdict v;
  v.text = core::TrimSpaces(text);
  if (v.text.empty()) {
    v.accepted = true;
    return v;
  }
  // The limit itself passes: "40" is accepted, "40,5" is read as 40.5 and refused. The message
  // quotes the trimmed text as typed, not the converted number.
  const TWorkingTime t = ConvertWorkingTime(v.text);
  if (!t.converted)
    v.message = WorkingTimeFailure(v.text);
  else if (t.hours > 40)
    v.message = kWorkingTimeOver40;
  else
    v.accepted = true;
  return v;
}

TCellVerdict CheckHistoryCell(std::string_view ident, std::string_view text, int processed_year,
                              int processed_month) {
  // The processed year and month matter to the valid-from check alone. A column without a check
  // gets its text back untrimmed; trimming then happens in HistoryTextForSave.
  if (const auto check = HistoryColumn(ident).check) return check(text, processed_year, processed_month);
  return {true, {}, std::string(text)};
}

TSaveCheck CheckHistoryRowsBeforeSave(const std::vector<TSaveCheckRow>& rows) {
  // Rows are judged from the top and the first refusal or empty date decides, so at most one
  // problem is reported per call. Within a row the date comes before the working time.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int grid_row = static_cast<int>(i) + 1;
    const std::string date = core::TrimSpaces(rows[i].valid_from);
    if (IsEmptyDateMask(date)) return {TSaveCheck::Accepted, 0, false, {}};
    core::TYPDATUM d{};
    if (!core::YmdDotTextToDate(date, false, d)) return {TSaveCheck::Refused, grid_row, true, kWrongDate};
    const std::string hours = core::TrimSpaces(rows[i].working_time);
    // An empty working time ends the examination of this row but not of the table.
    if (hours.empty()) continue;
    const TWorkingTime t = ConvertWorkingTime(hours);
    if (!t.converted) return {TSaveCheck::Refused, grid_row, false, WorkingTimeFailure(hours)};
    if (t.hours > 40) return {TSaveCheck::Refused, grid_row, false, kWorkingTimeOver40};
  }
  // Reached when no row stopped the loop, which includes a table without rows.
  return {TSaveCheck::RunBaseCheck, 0, false, {}};
}

std::string HistoryTextForSave(std::string_view ident, std::string_view cell) {
  // Trimming has to come first: for " 2...nař.vl." the code is the first character after the
  // blank.
  std::string t = core::TrimSpaces(cell);
  switch (HistoryColumn(ident).saved) {
    case TSaved::EntryCode: return t.empty() ? "0" : t.substr(0, 1);
    case TSaved::ZeroWhenEmpty: return t.empty() ? "0" : t;
    case TSaved::ZeroWhenEmptyOrDot: return t.empty() || t == "." ? "0" : t;
    case TSaved::AsTyped: break;
  }
  return t;
}

bool WriteRowsOverHistory(payrolldata::TExtObjectListMZVHist& list, const std::vector<std::vector<std::string>>& rows) {
  // Resizing from the end comes first, so every index below n has a record. Going from three rows
  // to two drops the last record, and the texts of the remaining rows overwrite the first two,
  // whichever row the user removed.
  const auto& columns = PayHistoryColumns();
  const int n = static_cast<int>(rows.size());
  while (list.Count() > n) list.Delete(list.Count() - 1);
  while (list.Count() < n) list.Add(std::make_unique<payrolldata::Type_MZVHist_obj>());
  for (int r = 0; r < n; ++r) {
    payrolldata::Type_MZVHist_obj& record = *list.EntryAt(r);
    // A row shorter than the column list leaves the remaining items of its record as they were;
    // surplus cells are ignored.
    for (std::size_t c = 0; c < columns.size() && c < rows[r].size(); ++c)
      (void)record.SetItemByKey(columns[c].ident, HistoryTextForSave(columns[c].ident, rows[r][c]));
  }
  return list.SaveAll();
}

// Marked premiums are a part of all premiums, not an addition to them. Wage 30000, evaluation 2000
// and premiums 1000 (marked) and 500 give a total of 33500 and 33000 for the history.
TPayTotals ComputePayTotals(double wage, double evaluation, const double (&premiums)[5], const bool (&marked)[5]) {
  TPayTotals t;
  t.without_premiums = wage + evaluation;
  for (int n = 0; n < 5; ++n) {
    t.premiums += premiums[n];
    if (marked[n]) t.marked_premiums += premiums[n];
  }
  t.total = t.without_premiums + t.premiums;
  t.to_history = t.without_premiums + t.marked_premiums;
  return t;
}

std::string TotalText(double value) {
  // "." whatever the machine's locale, right-aligned in nine places.
  char buffer[64];
  // to_chars writes no terminating zero, so the string is built from the returned end pointer.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  std::string text(buffer, written.ptr);
  // "1500.00" has seven characters and gets two spaces; a text of nine or more is left whole,
  // never cut.
  if (text.size() < 9) text.insert(0, 9 - text.size(), ' ');
  return text;
}

double PanelNumber(std::string_view text) {
  // "1 234,50" becomes "1234,50", then "1234.50", then 1234.5. A number beyond the range of a
  // double also ends as 0 here, where the working-time check would refuse it.
  return RealOrZero(PointDecimal(WithoutSpaces(text))).value_or(0);
}

bool IsDecimalRateKind(int kind) {
  switch (kind) {
    case 1: case 6: case 8: case 11: case 14: case 20: return true;
    default: return false;
  }
}

void TNavigator::Step(int step) {
  // Without records the index returns to -1, whatever it was before, so a list that was emptied
  // leaves no stale position.
  if (count <= 0) {
    index = -1;
    return;
  }
  // Steps past either end stay on the end record. From -1 with records present, both -1 and 1 lead
  // to the first record.
  if (step == -2) index = 0;
  else if (step == -1) index = index - 1 < 0 ? 0 : index - 1;
  else if (step == 1) index = index + 1 > count - 1 ? count - 1 : index + 1;
  else index = count - 1;
}

std::string TNavigator::CounterText() const {
  if (count <= 0) return "počet:0";
  char buffer[32];
  // The index counts from 0 and the display from 1, so index 1 of 5 reads "002/005". Three digits
  // are a minimum width, and two full-size ints still fit the buffer.
  std::snprintf(buffer, sizeof buffer, "%03d/%03d", index + 1, count);
  return buffer;
}

}  // namespace pel::editors::personnel::paydev
