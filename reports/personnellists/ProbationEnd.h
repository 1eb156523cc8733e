#pragma once
// The employees whose probation ends within a range of months (report
// 115): the end counted from the entry in the months of the personal
// record, moved forward to the next working day of the calendar.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::records {
class Type_RocKal_obj;
}

namespace pel::reports::personnellists {

// The choice between all records and a range of months is the course
// reports' `personnelcourses::ChooseAllOrPeriod`, over the one dialog.

// Every work status but 20.
[[nodiscard]] bool AcceptProbationEmployee(core::TObject* item, int index);

// The last day of probation of `months` months from an entry: the months
// are counted from the day before the entry (probation ends on the day
// before the entry's day of the month), carried into the next years; from
// a month's last day (an entry on the first) it ends on the end month's
// last day, and a day the end month lacks becomes its last day; then the
// date moves forward to
// the first day the calendar marks as a working day (the calendar is asked
// by month and day). An empty date for no entry or no months.
[[nodiscard]] core::TYPDATUM ProbationEndDate(core::TYPDATUM entry, int months, const records::Type_RocKal_obj& calendar);

class ZkusDobaTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  ZkusDobaTTableIndexFilter();
  ~ZkusDobaTTableIndexFilter() override;
  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;
  std::unique_ptr<records::Type_RocKal_obj> Calendar;
};

struct TProbationRow {
  std::string department, department_label, name, personal_number, end;
};

// The employees of the view's list `list` whose probation end lies in the
// range of months, both ends included.
[[nodiscard]] std::vector<TProbationRow> CollectProbationEnds(ZkusDobaTTableIndexFilter& view, int list,
                                                              core::TYPOBDOBI from, core::TYPOBDOBI to);

class TZkusDobaKovraSes : public printtemplates::TExtKovraSes {
 public:
  // Over its own view of the employees AcceptProbationEmployee takes, in
  // file order.
  [[nodiscard]] static std::unique_ptr<TZkusDobaKovraSes> Create();
  void CollectRows(int view) override;
  core::TYPOBDOBI From{}, To{};
  int Collected = 0;

 private:
  using TExtKovraSes::TExtKovraSes;
};

void BuildProbationEndLayout(std::ostream& out);

// Variant 1 titles the list with the processing month, variant 2 without.
void RunProbationEndList(int variant);
void FreeProbationEndList();

}  // namespace pel::reports::personnellists
