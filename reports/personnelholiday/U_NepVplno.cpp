/*
 * Runs the report of unpaid leave and answers its cells. RunUnpaidLeave creates a job, lets the
 * employees be selected, loads the wage lists from January to the processed month, then hands over
 * columns, layout and parameters and executes. The job's view works out each computed cell from
 * its column key and the employee's record, and passes other keys to its base class. LastMonth
 * links the two halves: it bounds both the months loaded and the months shown. The job stays in
 * g_leave after the run until the next run or FreeUnpaidLeave.
 */
#include "reports/personnelholiday/U_NepVplno.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/personnelholiday/U_P_PlDo.h"

namespace pel::reports::personnelholiday {

namespace {

TJobRun<printtemplates::TExtKovraSes> g_leave;

// The padding to the given width is trimmed off again, because the cell's own alignment places the
// text.
std::string Fixed(int width, int decimals, double v) {
  return core::TrimSpaces(core::FormatRealFixed(width, decimals, false, v));
}

double Hours(master::Type_Kmen_obj& e, int month, std::string_view name) {
  const int item = KnownWageSheetItem(payrolldata::HourItemIndex(name), "Neplacené volno", name);
  return payrolldata::WageListValue(e, month, 0, item, {}, "MzlHo", 0);
}

// The month of a "_NeplNN" key, else 0.
int MonthOfKey(std::string_view k) {
  // The length test comes first so that positions 5 and 6 can be read. "_Nepl07" gives 7,
  // "_Nepl13" gives 0, and "_NeplCelkem" fails on its length, so the total is not taken for a
  // month.
  if (k.size() != 7 || !k.starts_with("_Nepl")) return 0;
  const char a = k[5], b = k[6];
  if (a < '0' || a > '1' || b < '0' || b > '9') return 0;
  const int m = (a - '0') * 10 + (b - '0');
  return m >= 1 && m <= 12 ? m : 0;
}

}  // namespace

// Months outside 1 to 12 return 0 before any wage list is asked.
double UnpaidLeaveHours(master::Type_Kmen_obj& e, int month) {
  if (month < 1 || month > 12) return 0;
  return Hours(e, month, "h_ZakVolnoNepl") + Hours(e, month, "h_MimVolnoNepl");
}

double GrossHolidayHours(master::Type_Kmen_obj& e) {
  const payrolldata::THolidayItems it = payrolldata::HolidayItemsOf(e);
  return it.entitlement_parts[0] + it.entitlement_parts[1] + it.entitlement_parts[2] + it.entitlement_parts[3];
}

// Both reports share one rule, so a change to it alters who appears in each.
bool AcceptUnpaidLeaveEmployee(master::Type_Kmen_obj& e) { return AcceptHolidayPlanEmployee(e); }

std::string UnpaidLeaveMonthColumn(int month) {
  char b[16];
  // The leading zero is required: MonthOfKey accepts exactly two digits, so "_Nepl7" would not be
  // recognised.
  std::snprintf(b, sizeof b, "_Nepl%02d", month);
  return b;
}

bool NeplHodinyTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                                  std::string& text) {
  const std::string_view k = key.substr(0, 50);
  const int month = MonthOfKey(k);
  const bool computed = month != 0 || k == kUnpaidLeaveTotalColumn || k == "_Utvar" || k == "NUT02" ||
                        k == "_DovLetosni" || k == "_SumaDovLonska" || k == "_SumaDovLetosni";
  // Keys not computed here, such as "Y1a", go on with the caller's full key and list number
  // unchanged.
  if (!computed) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  const int l = list < 0 ? AktIndexOL : list;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, l) : nullptr;
  // True with empty text and value 0 means the key was handled; the base class is not asked.
  if (!e) return true;
  if (month != 0) {
    // Months after the last one read stay empty rather than reading zeros.
    value = month <= LastMonth ? UnpaidLeaveHours(*e, month) : 0;
    // A month without unpaid leave stays blank, whereas the year's total below is printed even
    // when it is 0.
    if (value > 0) text = Fixed(5, 1, value);
  } else if (k == kUnpaidLeaveTotalColumn) {
    for (int m = 1; m <= LastMonth && m <= 12; ++m) value += UnpaidLeaveHours(*e, m);
    text = Fixed(5, 1, value);
  } else if (k == "_Utvar") {
    value = e->ItemInteger("Y1b");
    text = std::to_string(e->ItemInteger("Y1b"));
  } else if (k == "NUT02") {
    text = EOLNazUt ? EOLNazUt->NameByNumber(e->ItemInteger("Y1b")) : std::string();
  } else if (k == "_DovLetosni") {
    value = GrossHolidayHours(*e);
    text = Fixed(5, 1, value);
  } else {
    const int count = EOLKmen->CountOf(l);
    // The callback gives a row's two values and whether a new department starts there. With
    // departments 10, 10, 20 the third row starts a new group, so employees of one department must
    // stand next to each other to share a sum. A missing record adds zeros and starts no group.
    const auto& sums = sums_.At(row, l, count, [&](int r) {
      std::array<double, 2> v{};
      master::Type_Kmen_obj* x = EOLKmen->RecordAt(r, l);
      if (!x) return std::pair{v, false};
      v = {payrolldata::HolidayItemsOf(*x).entitlement_days, GrossHolidayHours(*x)};
      master::Type_Kmen_obj* before = r > 0 ? EOLKmen->RecordAt(r - 1, l) : nullptr;
      return std::pair{v, before && before->ItemInteger("Y1b") != x->ItemInteger("Y1b")};
    });
    // Under "_SumaDovLonska" this report sums entitlement_days, while the holiday plan answers the
    // same key with hours.
    value = sums.group[k == "_SumaDovLonska" ? 0 : 1];
    if (value > 0) text = Fixed(5, 1, core::RoundReal(2, value));
  }
  return true;
}

void RunUnpaidLeave() {
  g_leave.job.reset();
  g_leave.params.Ensure();
  g_leave.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildUnpaidLeaveLayout, [] { return std::make_unique<NeplHodinyTTableIndexFilter>(); },
      [](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e && AcceptUnpaidLeaveEmployee(*e);
      },
      {}, 0);
  // The cast is valid because the factory passed to CreateFull makes this very type.
  auto* view = static_cast<NeplHodinyTTableIndexFilter*>(g_leave.job->GetFilter());
  // After a refused selection the new job stays in g_leave, without columns or layout.
  if (!SelectReportEmployees(*view, "S14T")) return;
  g_leave.params.Ensure();
  view->EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->EOLNazUt->Load({});
  // The months of the year's wage lists so far: the processed one is the last.
  const int month = params::CompanyParams().GetMonth();
  view->LastMonth = month < 1 ? 1 : (month > 12 ? 12 : month);
  // LastMonth must be set before this call, and raising it later would make the cells ask for
  // months not loaded here.
  view->LoadWageSheets(1, view->LastMonth, 1, view->AktIndexOL, false, {});
  printtemplates::TExtKovraSes& job = *g_leave.job;
  job.BeginProgress("Neplacené volno", 60);
  for (const auto& [column, kind] : {std::pair{"JmenoTituly", 1}, {"Y1a", 1}, {"_DovLetosni", 1}, {"Y51w", 1},
                                     {"_Utvar", 1}, {"NUT02", 1}, {"_SumaDovLonska", 0}, {"_SumaDovLetosni", 0}})
    job.AddColumn(column, kind);
  // All twelve are registered even early in the year, as the layout has a cell for each month.
  for (int m = 1; m <= 12; ++m) job.AddColumn(UnpaidLeaveMonthColumn(m), 1);
  job.AddColumn(kUnpaidLeaveTotalColumn, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, "Neplacené volno zaměstnanů za rok " + std::to_string(params::CompanyParams().GetYear()));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeUnpaidLeave() {
  g_leave.params.Free();
  g_leave.job.reset();
}

}  // namespace pel::reports::personnelholiday
