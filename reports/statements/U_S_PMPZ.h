#pragma once
// Report 118 "Čtvrtletní výkaz P1-04" by departments: the quarterly
// statement of employees and wages in regional education for each
// department the user marks, followed by the organisation's total, in the
// older five-page layout of the form. Every page is a print job of its own
// that walks all employees again and collects only the sections it prints;
// the figures are cumulative from January to the end of the quarter.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::p104departments {

inline constexpr int kPole1 = 28;
inline constexpr int kPole2 = 5;
inline constexpr int kPole3 = 45;
inline constexpr int kPole4Rows = 22;
inline constexpr int kPole4Grades = 16;
inline constexpr int kPole5 = 19;
inline constexpr int kPole6 = 5;
inline constexpr int kPole7 = 10;

// The seven sections of one department, element n at [n - 1].
struct TP104Sections {
  std::array<double, kPole1> Pole1{};
  std::array<std::int32_t, kPole2> Pole2{};
  std::array<double, kPole3> Pole3{};
  std::array<std::array<double, kPole4Grades>, kPole4Rows> Pole4{};
  std::array<double, kPole5> Pole5{};
  std::array<double, kPole6> Pole6{};
  std::array<double, kPole7> Pole7{};

  void Add(const TP104Sections& other);
};

// One department's accumulator, or the organisation's total.
class Type_Utvar_obj {
 public:
  std::string Caption;
  std::int32_t Department = 0;
  TP104Sections Sections;

  // The unit's organisation total into this accumulator.
  void CopyOrganisationTotal();
  // The text of a column of the current page kind; an unknown key, or a
  // key of another page, gives an empty text. Always true, the value 0.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) const;
};

using TObjectListUtvar = std::vector<Type_Utvar_obj>;

// What the five pages of one run share.
struct TP104DepartmentsState {
  int PageKind = 1;         // 1 .. 5
  int LastMonth = 3;        // 3, 6, 9 or 12: the end of the quarter and the divisor of the averages
  int Year = 0;             // P015
  int ProcessedMonth = 0;   // P016
  bool Collecting = false;  // the view answers as the employee table
  std::vector<std::int32_t> Selection;
  TP104Sections Total;
  std::string QuarterText;  // " 1." .. " 4."
};
[[nodiscard]] TP104DepartmentsState& P104DepartmentsState();

// L and the quarter text of a processed month; false for January and
// February (and anything outside 3 .. 12).
bool QuarterOfMonth(int month, int& last_month, std::string& quarter_text);

// ---- the column names (owned by the layout) ----
[[nodiscard]] const std::vector<std::string>& Pole1Names();
[[nodiscard]] const std::vector<std::string>& Pole2Names();
[[nodiscard]] const std::vector<std::string>& Pole3Names();
[[nodiscard]] const std::vector<std::string>& Pole5Names();
[[nodiscard]] const std::vector<std::string>& Pole6Names();
[[nodiscard]] const std::vector<std::string>& Pole7Names();
// "_Pole4_" + row + "_" + grade, rows then grades.
[[nodiscard]] const std::vector<std::string>& Pole4Names();
[[nodiscard]] std::string Pole4Name(int row, int grade);
// The names page k declares after "_Utvar".
[[nodiscard]] std::vector<std::string> PageColumnNames(int page_kind);

// The caption of a department: "Útvar: " + the number right-aligned in 6
// characters + two spaces.
[[nodiscard]] std::string DepartmentCaption(std::int32_t department);

// ---- the collection ----
// The classification and the additions of the page kind's sections of one
// employee-month. A month without any category (neither the month's nor
// the master's JKP) belongs to no category and adds a line to `messages`.
void AccumulateEmployeeMonth(Type_Utvar_obj& accumulator, master::Type_Kmen_obj& employee, int month,
                             core::TExtInfotext* messages);
// The averages, the thousands and the derived lines, in their order.
void FinishDepartment(Type_Utvar_obj& accumulator);

class PMPTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PMPTTableIndexFilter();
  ~PMPTTableIndexFilter() override;

  // Employees while collecting, departments afterwards.
  [[nodiscard]] int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // The marked departments of the employee list (sorted by department)
  // into Departments, the organisation's total last; nothing found leaves
  // the list empty.
  void CollectDepartments(int index);
  [[nodiscard]] const Type_Utvar_obj* DepartmentAt(int row) const;

  TObjectListUtvar Departments;
  // The months the collection could not classify.
  core::TExtInfotext Messages;
};

// The print job: reads its rows from the view.
class PMPTKovraSes : public printtemplates::TExtKovraSes {
 public:
  PMPTKovraSes(printtemplates::TLayoutBuilder builder, PMPTTableIndexFilter& view);
  ~PMPTKovraSes() override;
};

// Collects page k over the job's view (loaded with months 1 .. L and sorted
// by department), shows page 1's message list, declares the page's columns,
// builds its template and sets its parameters.
void PrepareP104DepartmentsJob(PMPTKovraSes& job, int page_kind);

// The template of the current page kind.
void BuildP104DepartmentsLayout(std::ostream& out);
// The page-1 report parameters 0 .. 10 from the company parameters.
[[nodiscard]] std::vector<std::string> Page1Parameters();
// P002 as the grid prints it: its first nine characters when longer than
// eight, else padded with "0" to eight, the characters two spaces apart.
[[nodiscard]] std::string CompanyIdGrid(const std::string& ico);

// The department choice (the cost-centre table "W25T" in choice mode over
// a view holding the department list): the marked numbers, an empty list
// when nothing was marked, nothing when the table was left without a
// choice. The window programs install it; without one the choice is left.
using TP104DepartmentChooser =
    std::function<std::optional<std::vector<std::int32_t>>(tableview::TExtTableIndexFilter& view)>;
TP104DepartmentChooser SetP104DepartmentChooser(TP104DepartmentChooser chooser);

// The employee row test: a first wage list of the year.
[[nodiscard]] bool P104DepartmentEmployeeTest(master::Type_Kmen_obj& employee);

// Page 1 asks for the period and the departments; `stop` ends the report
// after it. The later pages reuse its choices.
void RunP104DepartmentsPage1(bool& stop, int& processed_month);
void RunP104DepartmentsPage2();
void RunP104DepartmentsPage3();
void RunP104DepartmentsPage4();
void RunP104DepartmentsPage5();
// All five alike: the page's job and view and the company parameters the
// page created.
void FreeP104DepartmentsPage();

}  // namespace pel::reports::p104departments
