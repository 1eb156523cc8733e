#pragma once
// The short lists of the company's employees by department: the work
// e-mail list (report 90), the workplace list (91), the employment-contract
// dates (173) and the employees' contacts (174). The first three group the
// employees by department; the contacts list has a line per filled contact.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnellists {

// The date of leaving lies in the processing month and year.
[[nodiscard]] bool EndedInProcessingMonth(master::Type_Kmen_obj& employee);

// Reports 90 and 91: work status below 8, or leaving in the processing month.
[[nodiscard]] bool AcceptEmailListEmployee(core::TObject* item, int index);
[[nodiscard]] bool AcceptWorkplaceListEmployee(core::TObject* item, int index);
// Reports 173 and 174: every work status but 20.
[[nodiscard]] bool AcceptContractDatesEmployee(core::TObject* item, int index);
[[nodiscard]] bool AcceptContactsEmployee(core::TObject* item, int index);

// The department columns the grouped lists share: "_Utvar" the number of the
// row's department, "_Nazev" its name (empty when the list lacks it); the
// personal number "Y1a" without the blanks of its field.
class DepartmentListFilter : public tableview::TExtTableIndexFilter {
 public:
  DepartmentListFilter();
  ~DepartmentListFilter() override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  [[nodiscard]] std::string DepartmentName(std::int32_t number) const;

  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;

 protected:
  // The answer of the department columns; false for any other key.
  bool DepartmentItem(int row, std::string_view key, int list, std::string& text);
};

class EMailTTableIndexFilter : public DepartmentListFilter {
 public:
  // "PE010" "- - -" when empty; "PE020" "--" for "N" or the switch off
  // (0), else "X".
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

class PracovisteTTableIndexFilter : public DepartmentListFilter {
 public:
  PracovisteTTableIndexFilter();
  ~PracovisteTTableIndexFilter() override;
  // "PE009" empty for workplace 0; "_PracText" the workplace's text, "- - -"
  // for workplace 0, empty for a number the code list lacks.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  std::unique_ptr<payrolldata::TExtObjectListPersCis> Workplaces;
};

class DataSMLIndexFilter : public DepartmentListFilter {
 public:
  // The three dates "- - - - - - - -" when empty, the probation "- -" when 0.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

class DataKontPIndexFilter : public tableview::TExtTableIndexFilter {};

// One printed line of the contacts list.
struct TContactRow {
  std::string personal_number, name, type, value, note;
};

// The filled contact slots of the view's employees in list order: a slot
// counts when its type is neither empty nor "--", or its value or note is
// filled; the personal number and name only on an employee's first line.
[[nodiscard]] std::vector<TContactRow> CollectContactRows(tableview::TExtTableIndexFilter& view);

class KontKovraSes : public printtemplates::TExtKovraSes {
 public:
  // Over its own view of the employees AcceptContactsEmployee takes, in the
  // order of department and name.
  [[nodiscard]] static std::unique_ptr<printtemplates::TExtKovraSes> Create();
  void CollectRows(int view) override;

 private:
  using TExtKovraSes::TExtKovraSes;
};

void BuildEmailListLayout(std::ostream& out);
void BuildWorkplaceListLayout(std::ostream& out);
void BuildContractDatesLayout(std::ostream& out);
void BuildContactsLayout(std::ostream& out);

// The four standard parameters: company, plant, the title with the
// processing month "MM/RRRR", today's date.
void AddListParameters(printtemplates::TExtKovraSes& job, const std::string& title);

void RunEmailList();
void FreeEmailList();
void RunWorkplaceList();
void FreeWorkplaceList();
void RunContractDatesList();
void FreeContractDatesList();
void RunContactsList();
void FreeContactsList();
// The job of the last run (tests), null after its release routine.
[[nodiscard]] printtemplates::TExtKovraSes* PersonnelListJob();

}  // namespace pel::reports::personnellists
