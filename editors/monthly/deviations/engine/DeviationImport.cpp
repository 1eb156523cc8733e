/*
 * Converts foreign codes and completes imported rows in place before a screen takes them over.
 * Three public functions describe their file's columns and limits in a TImportForm and share
 * CompleteRows, which checks the identifiers, looks up employees and abbreviations, and removes
 * rows it cannot use. Each removal adds a line to the caller's list.
 */
#include "editors/monthly/deviations/engine/DeviationImport.h"

#include <algorithm>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "payrolldata/accounting/deviation_conversion.h"

namespace pel::editors::deviations {
namespace {

// A text that fails to convert counts as 0, which later reads as a missing code.
int NumberOr0(std::string_view text) {
  int code = 0;
  const std::int32_t v = core::ValIntBlankZero(core::TrimSpaces(text), code);
  return code == 0 ? v : 0;
}

}  // namespace

std::string ConvertImportedCode(std::string_view code, const payrolldata::TObjectListPrevOdch* table) {
  std::string result = core::TrimSpaces(code);
  if (result.empty() || table == nullptr || table->Count() == 0) return result;
  // An output of 0 leaves the trimmed code as it was.
  const std::int32_t out = payrolldata::OutputCodeFor(*table, result);
  if (out != 0) result = std::to_string(out);
  return result;
}

namespace {

// What a screen's import needs of the rows read: the columns it completes,
// what a file lacking one of them is told, and which codes name something.
struct TImportForm {
  std::string_view code_id, abbreviation_id;
  const char* wrong_file;
  bool department = false;     // the department cell is completed too
  int code_limit = 0;          // codes above it name nothing (0: any)
  bool drop_without_code = false;
};

bool CompleteRows(TImportGrid& grid, const TImportForm& form, const TImportLookups& lookups,
                  std::vector<TImportLine>& lines) {
  // With no data rows the import succeeds without its identifiers being checked.
  if (grid.size() <= 1) return true;
  const auto column = [&](std::string_view id) {
    const auto& ids = grid[0];
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
  };
  // An unwanted department gets column 0, which passes the test for missing columns and is not
  // used afterwards.
  const int pn_col = column("Y1a"), name_col = column("Jmeno"), abbr_col = column(form.abbreviation_id),
            code_col = column(form.code_id), dept_col = form.department ? column("Y1b") : 0;
  if (pn_col < 0 || name_col < 0 || abbr_col < 0 || code_col < 0 || dept_col < 0) {
    lines.push_back({form.wrong_file, true});
    return false;
  }
  const auto cell = [](std::vector<std::string>& row, int c) -> std::string& {
    // A row may be shorter than the header; it grows here, so that a missing cell reads as empty
    // and can be written.
    if (row.size() <= static_cast<std::size_t>(c)) row.resize(static_cast<std::size_t>(c) + 1);
    return row[static_cast<std::size_t>(c)];
  };
  std::string last_missing;
  bool have_missing = false;
  // Goes from the last row up, so erasing a row does not shift those still to be visited, and
  // stops before the identifiers in row 0. The lines therefore come out in reverse file order.
  for (std::size_t r = grid.size() - 1; r >= 1; --r) {
    auto& row = grid[r];
    const std::string pn_text = cell(row, pn_col);
    std::string name, department;
    // The last unknown number is remembered, so neighbouring rows with the same number are looked
    // up once, yet each is removed with its own line. Without an employee look-up every row counts
    // as unknown.
    const bool known = !(have_missing && pn_text == last_missing) &&
                       lookups.employee && lookups.employee(NumberOr0(pn_text), name, department);
    if (!known) {
      last_missing = pn_text;
      have_missing = true;
      lines.push_back({"Odstraněna data pro zaměstnance: " + pn_text + "- zaměstnanec ve mzdách nenalezen", true});
      grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(r));
      continue;
    }
    cell(row, name_col) = name;
    if (form.department) cell(row, dept_col) = department;
    const int code = NumberOr0(cell(row, code_col));
    // Only the attendance form drops such rows; deduction and wage-item rows stay and keep their
    // own abbreviation.
    if (code < 1 && form.drop_without_code) {
      lines.push_back({"Odstraněna data pro zaměstnance: " + pn_text + "- chybný kód odchylky", true});
      grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(r));
      continue;
    }
    // A code above the limit keeps its row but gets no look-up: with limit 98, code 98 is asked
    // for and 99 is not.
    if (code < 1 || (form.code_limit > 0 && code > form.code_limit)) continue;
    std::string abbreviation;
    // If the look-up finds nothing, the abbreviation from the file stays.
    if (lookups.abbreviation && lookups.abbreviation(code, abbreviation)) cell(row, abbr_col) = abbreviation;
  }
  return true;
}

}  // namespace

bool CompleteImportedRows(TImportGrid& grid, const TImportLookups& lookups, std::vector<TImportLine>& lines) {
  return CompleteRows(grid,
                      {.code_id = "OdKod", .abbreviation_id = "OdZkr",
                       .wrong_file = "Chybný soubor docházky, import nebude proveden", .department = true,
                       .drop_without_code = true},
                      lookups, lines);
}

bool CompleteImportedDeductionRows(TImportGrid& grid, const TImportLookups& lookups,
                                   std::vector<TImportLine>& lines) {
  // No department is asked for, so a file without Y1b is accepted here, unlike the attendance
  // file.
  return CompleteRows(grid,
                      {.code_id = "DruhS", .abbreviation_id = "ZkrSr",
                       .wrong_file = "Chybný soubor srážek, import nebude proveden", .code_limit = 253},
                      lookups, lines);
}

bool CompleteImportedWageItemRows(TImportGrid& grid, const TImportLookups& lookups,
                                  std::vector<TImportLine>& lines) {
  return CompleteRows(grid,
                      {.code_id = "Kod", .abbreviation_id = "ZkrMP",
                       .wrong_file = "Chybný soubor mzdových položek, import nebude proveden", .code_limit = 98},
                      lookups, lines);
}

}  // namespace pel::editors::deviations
