#pragma once
// The year of retirement (report 98): the statutory retirement date of
// each employee beside the entered pension dates; variant 1 lists those
// who reach it in an entered year, variant 2 every chosen employee.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnellists {

// Born no more than a hundred years before the processing year, work
// status at most 19, not a secondary employment record.
[[nodiscard]] bool AcceptRetirementEmployee(core::TObject* item, int index);
// The statutory retirement date from the date of birth, the sex and the
// children raised.
[[nodiscard]] core::TYPDATUM RetirementDateOf(master::Type_Kmen_obj& employee);

class DuchTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  DuchTTableIndexFilter();
  ~DuchTTableIndexFilter() override;
  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;
};

struct TRetirementRow {
  std::string department, name, personal_number, department_label, computed, entitlement, leaving;
};

// The rows of the list `list`: every employee when `year` is 0 or less is
// not asked for (variant 2), else those whose retirement date falls in it.
[[nodiscard]] std::vector<TRetirementRow> CollectRetirementRows(DuchTTableIndexFilter& view, int list, int variant,
                                                                int year);

class DuchTKovraSes : public printtemplates::TExtKovraSes {
 public:
  [[nodiscard]] static std::unique_ptr<DuchTKovraSes> Create(int sort_number);
  void CollectRows(int view) override;
  int Variant = 1;
  int Year = 0;

 private:
  using TExtKovraSes::TExtKovraSes;
};

// Whether the layout groups by department (sort choices 6 and 7).
void SetRetirementGrouping(bool grouping);
void BuildRetirementLayout(std::ostream& out);

void RunRetirementList(int variant);
void FreeRetirementList();

}  // namespace pel::reports::personnellists
