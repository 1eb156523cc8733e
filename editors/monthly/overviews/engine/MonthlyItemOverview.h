#pragma once
// The read-only overviews of the month's items, without Qt: one
// employee's wage items, deductions and deviations side by side (form 46),
// and those of all employees with the employee columns in front (form 72's
// list). What both show alike lives here: the columns and the section each
// belongs to, the row index of the all-employee list, the cell texts, which
// day cells a deviation's code leaves empty, the header labels over the
// sections and the two totals.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
}  // namespace pel::master
namespace pel::payrolldata {
class Type_MSO_obj;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::editors::overviews {

struct TMonthlyItemChoices;
struct TMonthlyItemSelectionLists;

// Sections of the overview: the employee columns and the three item kinds.
enum class TOverviewSection : std::uint8_t { Employee = 0, WageItems = 1, Deductions = 2, Deviations = 3 };

// The item kind of a column key, Employee for a key of no kind.
[[nodiscard]] TOverviewSection MonthlyItemColumnKind(std::string_view key);

struct TOverviewColumn {
  std::string key;
  std::string caption;
  std::string long_caption;
  int width = 0;
  int max_length = 0;
  std::string mask;
  std::string lookup;
  int numeric_id = 0;
  TOverviewSection section = TOverviewSection::Employee;
  bool summed = false;
};

// The 18 columns of one employee's overview.
[[nodiscard]] std::vector<TOverviewColumn> EmployeeOverviewColumns();
// The columns of the all-employee list as the choices ask: the ticked
// employee columns in the order of their list, then the chosen kinds.
[[nodiscard]] std::vector<TOverviewColumn> AllItemsColumns(const TMonthlyItemChoices& choices);

// One row of the all-employee list: the employee's place in the master list
// and the index of the item within each of his three lists.
struct TOverviewRow {
  int employee = 0;
  int item = 0;
};
// For every employee in order, as many rows as his longest list holds; an
// employee without items has none.
[[nodiscard]] std::vector<TOverviewRow> BuildOverviewRows(const std::vector<int>& longest_list_per_employee);
// The longest of the employee's loaded lists, 0 while they are not loaded.
[[nodiscard]] int LongestItemList(const ::pel::master::Type_Kmen_obj& employee);
[[nodiscard]] std::vector<TOverviewRow> BuildOverviewRows(::pel::master::TExtObjectListKmen& employees);

// The item of the section at `index` of the employee's loaded lists, none
// beyond its count or for the employee section.
[[nodiscard]] payrolldata::Type_MSO_obj* OverviewItem(const ::pel::master::Type_Kmen_obj& employee,
                                                      TOverviewSection section, int index);
// The text of a section column for the item (empty without one), already
// formatted for the grid: "entered by" columns show the author, `MPrDatum`
// the item's last day; a zero bank or payee, and a zero in `ZvlDN`, `Dnu`,
// `MPrDatum`, `Verit` or in a day or code column, shows empty.
[[nodiscard]] std::string OverviewCellText(payrolldata::Type_MSO_obj* item, const std::string& key);
// The grid's formatting of a cell text of the overviews.
void FormatOverviewCell(std::string_view key, std::string& text);

// Which day cells of a deviation row stay empty for its code. One
// employee's overview also empties `DenKo` of codes 1009 and 1010 and of a
// holiday (code 9) of processing category 3 or 4; the all-employee list
// empties `DenZa` of those two hourly codes instead.
enum class TOverviewKind : std::uint8_t { OneEmployee, AllEmployees };
[[nodiscard]] std::vector<std::string> EmptiedDayColumns(TOverviewKind kind, int code, int category);

// A header label over a section of columns.
struct TOverviewLabel {
  std::string caption;
  int left = 0;
  int width = 0;
  TOverviewSection section = TOverviewSection::Employee;
};
// Labels of the shown sections in column order, starting at `left`; each
// as wide as the sum of (column width + 1) over its columns. The employee
// section reads "Zam." over one column, "Zaměstnanec" over more.
[[nodiscard]] std::vector<TOverviewLabel> LayOverviewLabels(const std::vector<TOverviewColumn>& columns, int left,
                                                           TOverviewKind kind);

// The sum of the amount column of a kind (`KcM` wage items, `KcS`
// deductions) over the rows shown.
struct TOverviewTotals {
  std::int64_t wage_items = 0;
  std::int64_t deductions = 0;
};
[[nodiscard]] TOverviewTotals OverviewTotals(::pel::master::TExtObjectListKmen& employees,
                                             const std::vector<TOverviewRow>& rows);
[[nodiscard]] TOverviewTotals OverviewTotals(const ::pel::master::Type_Kmen_obj& employee);

// Fills the view's master list with the employees of the chosen
// departments (the current list; one the view holds already stays) and
// loads their items of the chosen kinds, each kept only when its code
// (`Kod`, `DruhS`, `OdKod`) is in its selection list.
void LoadOverviewItems(tableview::TExtTableIndexFilter& view, const TMonthlyItemChoices& choices,
                       const TMonthlyItemSelectionLists& lists);

}  // namespace pel::editors::overviews
