#pragma once
// Report "Vykaz P3_04", the basis for the quarterly labour statement P3-04:
// for a range of months of the processed year, one page per department and
// one for the whole organisation with the headcounts and wage funds by
// statement category, the use of the manual workers' working time
// (section V) and the basic wage components (section VI).
//
// A page is one Type_Utvar_obj; the run fills them employee-month by
// employee-month from the monthly wage lists and the print job reads them
// column by column by name.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kP304Columns = 14;
// Columns 1-14 of one row at [column - 1].
using TP304Row = std::array<double, kP304Columns>;

// Every figure of one printed page; arrays are indexed from 0 (row r of
// the report at [r - 1]).
struct TP304Figures {
  std::array<TP304Row, 4> Pole1{};  // agreements, refunded, apprentices, their sum
  std::array<TP304Row, 5> Pole2{};  // KZAM classes 1-4 and "THP"
  std::array<TP304Row, 2> Pole3{};  // KZAM class 5 and "POP"
  std::array<TP304Row, 5> Pole4{};  // KZAM classes 6-9 and "Dělník"
  std::array<std::int32_t, 17> Pole5{};
  std::array<std::int32_t, 17> P5_6{};
  std::array<std::int32_t, 17> P5_7{};
  std::array<std::int32_t, 30> Pole6{};
  std::array<std::int32_t, 10> P6_6{};
  std::array<std::int32_t, 10> P6_7{};
  TP304Row Sum2_4{};
  TP304Row Sum1_4{};

  // Element by element; a whole-number sum beyond 32 bits is a
  // core::RangeError rather than a wrapped figure.
  void Add(const TP304Figures& other);
};

// What the pages of one run share: the variant parameters, the months, the
// organisation total the finished departments add to, the employees found
// without a KZAM code and the per-employee-month sums.
struct TP304Run {
  int P124 = 0;  // 40: agreements keep their wages in columns 8-12
  int P018 = 0;  // 19: item 71 is reported as other personal costs
  int FirstMonth = 1;
  int LastMonth = 1;
  TP304Figures Organisation;
  std::set<std::string> MissingKzam;  // employee IDs, sorted as texts

  // The employee-month being added.
  std::uint8_t Category = 0;
  std::int64_t RunningSum = 0;      // columns 8-11
  std::int64_t AgreementCarry = 0;  // agreement wages moved to column 13

  // What one employee-month's reads gave, kept while its columns and
  // sections are added: the same items are asked by several columns.
  struct TEmployeeMonth {
    const master::Type_Kmen_obj* employee = nullptr;
    int month = 0;
    bool heads_read = false;
    bool kind_counts = false, concurrent = false, registered = false, woman = false;
    std::int32_t status = 0, maternity = 0, parental = 0;
    double converted = 0, registered_avg = 0;
    bool components_read = false;
    std::array<std::int64_t, 9> components{};  // the items of column 8 by section VI row
  };
  TEmployeeMonth Month;

  [[nodiscard]] int MonthCount() const { return LastMonth >= FirstMonth ? LastMonth - FirstMonth + 1 : 1; }
  void ClearOrganisationTotal() { Organisation = {}; }
};

// One page: a department or the organisation total.
class Type_Utvar_obj {
 public:
  explicit Type_Utvar_obj(TP304Run& run);

  // 0 when the employee-month is not counted; 1-3 outside the
  // classification of occupations, 4-12 by the KZAM major class, and
  // higher quotients as they are (counted nowhere above 12). A code that
  // does not fit the category byte is a core::RangeError.
  [[nodiscard]] std::uint8_t CategoryOf(master::Type_Kmen_obj& e, int month);
  // The employee's contribution to statement column 1-14 of a month, for
  // the category CategoryOf set last. Columns are asked in order 1..14.
  [[nodiscard]] double ColumnValue(master::Type_Kmen_obj& e, int column, int month);
  void AddEmployeeMonth(master::Type_Kmen_obj& e, int month);
  void AddWorkingTime(master::Type_Kmen_obj& e, int month);
  void AddWorkingTime60(master::Type_Kmen_obj& e, int month);
  void AddWorkingTime70(master::Type_Kmen_obj& e, int month);
  void AddBasicWageComponents(master::Type_Kmen_obj& e, int month, int first_row);
  void AddBasicWageComponents60(master::Type_Kmen_obj& e, int month);
  void AddBasicWageComponents70(master::Type_Kmen_obj& e, int month);
  // Closes a department: the sums of sections VI and column 12, the hours
  // of section V, and the page into the organisation total.
  void Finish();
  void CopyOrganisationTotal();
  // The text of one report column; names it does not know leave `text`
  // as it is. Always true.
  bool GetItemByKey(std::string_view name, std::string& text) const;

  std::string Title;
  TP304Figures F;

 private:
  void AddWorkingTimeTo(std::array<std::int32_t, 17>& rows, int target, master::Type_Kmen_obj& e, int month);
  void AddComponentsTo(std::int32_t* rows, master::Type_Kmen_obj& e, int month);
  TP304Run::TEmployeeMonth& MonthFacts(master::Type_Kmen_obj& e, int month);
  const std::array<std::int64_t, 9>& Components(master::Type_Kmen_obj& e, int month);

  TP304Run& run_;
  // Hours worked and overtime hours of Pole5, P5_6 and P5_7, rounded into
  // rows 16 and 17 when the department closes.
  std::array<double, 3> hours_{};
  std::array<double, 3> overtime_{};
};

// Days of leave as section V counts them: half a day counts whole, a
// twentieth of a day not at all.
[[nodiscard]] std::int32_t P304LeaveDays(double days);

// ---- the report's column names ----
// "_Pole1_4_12", "_Sum1_4_3", "_P5_612": the names of every report column
// after "_Utvar", in the order the job declares them.
[[nodiscard]] const std::vector<std::string>& P304ColumnNames();
void BuildP304Layout(std::ostream& out);

// The employees the statement takes (on the master record).
[[nodiscard]] bool IncludeInP304(master::Type_Kmen_obj& e);

class P304TTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  P304TTableIndexFilter();
  ~P304TTableIndexFilter() override;

  // The department pages in print order and the organisation total last,
  // from the view's employee list (sorted by department).
  void FillDepartments();
  // Outside fill mode the rows are the pages.
  [[nodiscard]] int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  TP304Run Run;
  bool FillMode = true;
  std::vector<std::unique_ptr<Type_Utvar_obj>> Utvary;
};

// "Podklad pro výkaz práce P3-04 za období 01 - 03/2026 (zrušen)".
[[nodiscard]] std::string P304Title(int first, int last, int year);
// The warning on employees without KZAM; empty when there are none.
[[nodiscard]] std::string P304MissingKzamText(const std::set<std::string>& ids);
// Columns, layout and parameters of a job over a filled view.
void PrepareP304Job(printtemplates::TExtKovraSes& job, int year);

void PrintP304Statement();
void FreeP304Statement();

}  // namespace pel::reports
