/*
 * Turns the 50 deduction rows of a master record into grid rows and carries a new grid order back
 * into the record. DeductionRowIndex picks the rows in use and DeductionRowCell gives their texts,
 * where the `KknSR_Radek` cell is the master index plus 1. ApplyDeductionRowOrder later reads
 * those same labels to learn which master row each grid row stands for, so the labels must stay
 * 1-based in both places. The changes are made only to the employee object passed in.
 */
#include "editors/monthly/overviews/engine/DeductionOrder.h"

#include <charconv>

#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::editors::overviews {

namespace {

namespace kmen = ::pel::master::kmen;
namespace sr = ::pel::master::sr_row;

std::string Two(int row) { return (row < 10 ? "0" : "") + std::to_string(row); }

// The whole trimmed text has to be a number: " 12 " gives 12, while "12a", an empty text or a
// value too large for int gives the fallback.
int NumberOr(const std::string& text, int fallback) {
  const std::string t = core::TrimSpaces(text);
  int v = 0;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && p == t.data() + t.size() && !t.empty() ? v : fallback;
}

}  // namespace

// One filled field is enough to keep a row: kind 25 with nothing else is empty, kind 3 with
// nothing else is not. Texts of blanks count as empty. The row is not range-checked here, so
// callers pass 0 to 49.
bool IsDeductionRowEmpty(const ::pel::master::Type_Kmen_obj& e, int row) {
  const auto m = e.m();
  const auto f = [&](const auto& field) { return ::pel::master::Member(kmen::SR, row, field); };
  const int kind = m.u8(f(sr::DRUH));
  return m.u8(f(sr::PORADI)) == 0 && (kind == 0 || kind == 25) && m.i16(f(sr::PRIJEMCE)) == 0 &&
         m.u8(f(sr::ZAPIS)) == 0 && m.i32(f(sr::PENUSTAV)) == 0 && m.i32(f(sr::SAZBA)) == 0 &&
         m.i32(f(sr::ZUSTATEK)) == 0 && m.i32(f(sr::DOSUDUHRAZENO)) == 0 && m.i32(f(sr::DEPONOVANO)) == 0 &&
         m.date(f(sr::DATUMDORUCENI)) == core::TYPDATUM{} && core::TrimSpaces(m.text(f(sr::CISDOKL))).empty() &&
         core::TrimSpaces(m.text(f(sr::DOPLNENI))).empty() && core::TrimSpaces(m.text(f(sr::POZNAMKA))).empty();
}

// Gaps are kept as gaps: with master rows 0 and 2 in use the result is {0, 2}, shown as "1" and
// "3".
std::vector<int> DeductionRowIndex(const ::pel::master::Type_Kmen_obj& employee) {
  std::vector<int> rows;
  for (int r = 0; r < kDeductionRows; ++r)
    if (!IsDeductionRowEmpty(employee, r)) rows.push_back(r);
  return rows;
}

std::string DeductionRowCell(::pel::master::Type_Kmen_obj& employee, int row, const std::string& column) {
  if (row < 0 || row >= kDeductionRows) return {};
  if (column == "KknSR_Radek") return std::to_string(row + 1);
  // Order and kind straight from the row: they are what the columns name.
  if (column == "KknSR_Poradi") return std::to_string(employee.m().u8(::pel::master::Member(kmen::SR, row, sr::PORADI)));
  if (column == "KknSR_Druh") return std::to_string(employee.m().u8(::pel::master::Member(kmen::SR, row, sr::DRUH)));
  // The item key is the prefix, the 0-based row in two digits and the letter: `KknSR_Sazba` of row
  // 3 is read as "Y803a". An unlisted column gives an empty text.
  static const struct {
    const char* column;
    const char* prefix;
    char letter;
  } kKeys[] = {
      {"KknSR_Prijemce", "Y7", 'a'},      {"KknSR_Zapis", "Y7", 'd'},     {"KknSR_PenUstav", "Y8", 'b'},
      {"KknSR_Sazba", "Y8", 'a'},         {"KknSR_Zustatek", "Y8", 'c'},  {"KknSR_DosudUhrazeno", "Y8", 'd'},
      {"KknSR_Deponovano", "Y8", 'e'},    {"KknSR_DatumDoruceni", "Y8", 'f'}, {"knSR_CisDokl", "Y9", 'b'},
      {"KknSR_Doplneni", "Y9", 'c'},      {"KknSR_Poznamka", "Y9", 'd'},
  };
  for (const auto& k : kKeys)
    if (column == k.column) return core::TrimSpaces(employee.ItemText(k.prefix + Two(row) + k.letter));
  return {};
}

bool DeductionReorderAllowed(bool state_out, const ::pel::master::Type_Kmen_obj& employee) {
  const int status = employee.WorkStatus();
  const bool status_ok = status <= 10 || status == 20 || status == 30;
  return !state_out && employee.LoadMarker() == 0 && status_ok;
}

std::string DeductionOrderCaption(bool reorder, const ::pel::master::Type_Kmen_obj& employee) {
  return std::string(reorder ? "Aktualizace pořadí kmenových srážek zaměstnance : >>>"
                             : "Seznam kmenových srážek zaměstnance : >>>") +
         employee.FullName(false) + " os.čis.: " + std::to_string(employee.PersonalNumber()) + " ( id.: " +
         std::to_string(employee.EmployeeId()) + " )";
}

// Each pass settles grid position p by swapping its row into master row p. Labels "3", "1", "2": p
// = 1 swaps rows 3 and 1 and leaves "1", "3", "2"; p = 2 swaps 3 and 2 and leaves "1", "2", "3".
bool ApplyDeductionRowOrder(::pel::master::Type_Kmen_obj& employee, std::vector<std::string>& cells) {
  bool changed = false;
  const int rows = static_cast<int>(cells.size());
  for (int p = 1; p <= rows; ++p) {
    const int d = NumberOr(cells[static_cast<std::size_t>(p - 1)], -1);
    if (d == -1 || d == p) continue;
    // A label outside 1 to 50 is passed over before it can reach the swap as a bad index.
    if (d < 1 || d > kDeductionRows || p > kDeductionRows) continue;
    employee.SwapDeductionRows(d - 1, p - 1);
    // The row that stood at p now stands at d: its grid row says so.
    for (int q = p; q <= rows; ++q) {
      // Skipping this relabelling would make a later pass fetch the wrong row. No match is normal
      // when the displaced row is an empty one the grid does not show: labels "1", "3" become "1",
      // "2" and the empty row moves down.
      if (NumberOr(cells[static_cast<std::size_t>(q - 1)], -1) == p) {
        cells[static_cast<std::size_t>(q - 1)] = std::to_string(d);
        break;
      }
    }
    cells[static_cast<std::size_t>(p - 1)] = std::to_string(p);
    changed = true;
  }
  return changed;
}

}  // namespace pel::editors::overviews
