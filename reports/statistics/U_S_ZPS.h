#pragma once
// Report 65 "Povinný podíl občanů se ZPS" with the two pages of the
// announcement that follow it, and the silent check the monthly employer
// report runs in December: the employees' hours of the year up to the last
// computed month, as ZP and TZP, recalculated by statutory weekly time
// (MandatoryShare.h does the arithmetic).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "reports/statistics/MandatoryShare.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::records {
class TRocKalData_obj;
}

namespace pel::reports {

// 1 the report, 2 and 3 the announcement's pages.
[[nodiscard]] int ZpsLayoutMode();
void BuildZpsLayout(std::ostream& out);

// The employees the share counts: activity 0 or 3, in employment (work
// status 0-7 or 20-27), not cancelled, not of special activity 1, with
// hours of some kind in the period's months.
[[nodiscard]] bool AcceptZpsEmployee(master::Type_Kmen_obj& e);
// The headcount of the period's last month for page 2.
[[nodiscard]] bool AcceptZpsHeadcountEmployee(master::Type_Kmen_obj& e);

class ZPSTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  ZPSTTableIndexFilter();
  ~ZPSTTableIndexFilter() override;

  // Kinds 1 worked, 2 holiday, 3 sickness, 4 compensations of a month.
  [[nodiscard]] double HoursOfKind(master::Type_Kmen_obj& e, int kind, int month);
  [[nodiscard]] std::array<double, 2> DisabledHours(master::Type_Kmen_obj& e);
  // Over the view's current list, in its order.
  void ComputeMandatoryShare();
  // The facts of one employee the computation counts.
  [[nodiscard]] ZpsEmployeeFacts FactsOf(master::Type_Kmen_obj& e);

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  std::unique_ptr<records::TRocKalData_obj> Calendar;
  // The levy's average wage of the year; 0 where only the hours are shown.
  std::int32_t AverageWage = 0;
  // Months 1..LastMonth count, by the groups' weekly hours and funds.
  int LastMonth = 0;
  ZpsGroups Groups;
  // The facts of the current list's rows as the last computation read
  // them: a page asks each row's columns many times.
  std::vector<ZpsEmployeeFacts> RowFacts;
};

// The period: January to the processed month, or the month before while
// it is not computed yet; 0 in January before the computation.
[[nodiscard]] int ZpsLastMonth();
// The groups' weekly hours and their funds up to the last month.
[[nodiscard]] ZpsGroups ZpsGroupsFor(const records::TRocKalData_obj& calendar, int last_month);

// What the last computation left, read by the announcement and the check.
struct ZpsState {
  ZpsResults results;
  ZpsGroups groups;
  int last_month = 0;
  int headcount_last_month = 0;
  int disabled_last_month = 0;
  // The announcement's page 1 was computed: page 2 has its figures.
  bool announced = false;
};
[[nodiscard]] const ZpsState& LastZpsState();

// Columns, layout and parameters of the report's job over a view whose
// share is computed.
void PrepareMandatoryShareJob(printtemplates::TExtKovraSes& job, int year);

bool RunMandatoryShareReport(bool silent);
void ReleaseMandatoryShareReport();
bool RunMandatoryShareAnnouncement(bool silent);
// Silent: nothing printed; the share, the headcount and the fulfilment.
bool ComputeMandatoryShareAnnouncement(std::string& share, std::string& headcount, std::string& fulfilment,
                                       bool silent);
void ReleaseMandatoryShareAnnouncement();
bool PrintAnnouncementPage2();
void ReleaseAnnouncementPage2();

// The December check of the monthly employer report: false when the share
// cannot be computed; the texts in the order share, headcount, fulfilment.
[[nodiscard]] bool CheckMandatoryShare(std::array<std::string, 3>& texts);

}  // namespace pel::reports
