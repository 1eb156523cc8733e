/*
 * Runs the holiday plan and works out its figures. RunHolidayPlan stores the variant and the first
 * open month where the layout can read them, creates the job, lets the employees be selected and
 * then registers columns, builds the layout, sets the parameters and executes. The job's view
 * answers each cell by key: department sums through a running sum, other computed cells from the
 * employee's record, the rest through its base class. HolidayPlanFiguresOf feeds both the cells
 * and the sums, so a change to a figure shows in both.
 */
#include "reports/personnelholiday/U_P_PlDo.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports::personnelholiday {

namespace {

TJobRun<printtemplates::TExtKovraSes> g_plan;

std::string PPlDoFixed(int width, int decimals, double v) {
  return core::TrimSpaces(core::FormatRealFixed(width, decimals, false, v));
}

// The sum's text when above 0: rounded to hundredths first, so that a sum
// such as 1.249 of the days column prints 1.3 as the form always showed.
std::string SumText(double sum, int width, int decimals, const char* unit) {
  // A zero or negative sum leaves the cell blank, without the unit.
  if (sum <= 0) return {};
  return PPlDoFixed(width, decimals, core::RoundReal(2, sum)) + unit;
}

// Accumulator order of TRunningSums.
enum { kLastYear, k2020, kThisYear, kEntitlement, kRemaining, kTaken };

}  // namespace

THolidayPlanRun& HolidayPlanRun() {
  // The settings live in the application context, not in a global. The local type cannot be named
  // outside this function, so no other code can ask for the same state; callers get a reference
  // and write through it.
  struct TState : THolidayPlanRun {};
  return base::CurrentAppContext().LayerState<TState>();
}

THolidayPlanFigures HolidayPlanFiguresOf(master::Type_Kmen_obj& e) {
  const payrolldata::THolidayItems it = payrolldata::HolidayItemsOf(e);
  THolidayPlanFigures f;
  f.this_year = payrolldata::HolidayEntitlementHours(it);
  // The record keeps these in hundredths of an hour and tenths of a day;
  // the holiday module's reading gives hours and days.
  f.last_year = it.second_part_hours;
  f.left_2020 = it.entitlement_days;
  // Three parts make up the hours: this year's, last year's and those from HolidayHours175.
  f.entitlement = f.this_year + f.last_year + payrolldata::HolidayHours175(it);
  // The two hour figures are added first and rounded to a whole hour once, before the conversion
  // to days. With 120.5 and 19.2 the sum 139.7 becomes 140; rounding each by itself could give a
  // different result.
  const double whole = static_cast<double>(core::RoundHalfAwayToInt64(f.this_year + f.last_year));
  f.entitlement_days = it.entitlement_days + payrolldata::HoursValueToDays(it, true, whole);
  f.remaining = payrolldata::RemainingHolidayHours175(it) + payrolldata::RemainingHolidayHoursOther(it) +
                payrolldata::RemainingHolidayHoursOfYear(it);
  // The remaining days come from their own functions and are not worked out from the hours above.
  f.remaining_days = payrolldata::RemainingHolidayOtherToDays(it, false) +
                     payrolldata::RemainingHolidayDaysOfYear(it) + payrolldata::HolidayDays175Net(it);
  // Each part is cut off at 0 before adding, so a negative one cannot reduce the others: -8, 16
  // and 4 give 20, not 12. Taken days are turned into hours first.
  f.taken = std::max(0.0, it.taken_hours) + std::max(0.0, it.second_part_taken) +
            std::max(0.0, payrolldata::DaysToHoursByShift(it, it.taken_days));
  return f;
}

std::string HoursAndDaysText(double hours, double days) {
  // The hours decide alone: at 0 or below the text is empty even if the days are positive.
  // Otherwise 160 hours and 20 days give "160.00 h (20.0 d)".
  if (hours <= 0) return {};
  return PPlDoFixed(7, 2, hours) + " h (" + PPlDoFixed(5, 1, days) + " d)";
}

// Excludes code 20 in Y10d and codes 2 and 22 in Y3f; any other combination is accepted. The
// unpaid leave report calls this function too.
bool AcceptHolidayPlanEmployee(master::Type_Kmen_obj& e) {
  const std::uint8_t activity = e.ItemByte("Y3f");
  return e.ItemByte("Y10d") != 20 && activity != 2 && activity != 22;
}

bool PlanDovTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                               std::string& text) {
  const std::string_view k = key.substr(0, 50);
  const int l = list < 0 ? AktIndexOL : list;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, l) : nullptr;
  const auto sum_column = [&](int at) -> double {
    const int count = EOLKmen ? EOLKmen->CountOf(l) : 0;
    const auto& sums = sums_.At(row, l, count, [&](int r) {
      std::array<double, 6> v{};
      master::Type_Kmen_obj* x = EOLKmen->RecordAt(r, l);
      if (!x) return std::pair{v, false};
      const THolidayPlanFigures f = HolidayPlanFiguresOf(*x);
      // The order must follow the enum above, because kSums picks a value by that index. Inserting
      // a figure in one place alone would print sums under the wrong keys.
      v = {f.last_year, f.left_2020, f.this_year, f.entitlement, f.remaining, f.taken};
      master::Type_Kmen_obj* before = r > 0 ? EOLKmen->RecordAt(r - 1, l) : nullptr;
      // A row opens a new group when its department number differs from the row before; the first
      // row has none to compare with.
      return std::pair{v, before && before->ItemInteger("Y1b") != x->ItemInteger("Y1b")};
    });
    return sums.group[static_cast<std::size_t>(at)];
  };
  struct TSum {
    std::string_view key;
    int at, width, decimals;
    const char* unit;
  };
  // A row gives the key, the index of the sum, the format and the unit. The sum of days has one
  // decimal where the sums of hours have two.
  static constexpr TSum kSums[] = {{"_SumaDovLonska", kLastYear, 7, 2, ""},   {"_SumaDov2020", k2020, 5, 1, ""},
                                   {"_SumaDovLetosni", kThisYear, 7, 2, ""},  {"_SNarokCelkem", kEntitlement, 7, 2, " h"},
                                   {"_SZustatekCelkem", kRemaining, 7, 2, " h"}, {"_SCerpDovCelkem", kTaken, 7, 2, " h"}};
  for (const TSum& s : kSums) {
    if (k != s.key) continue;
    text.clear();
    // Without a record the sum is not computed, and SumText turns the 0 into a blank cell.
    value = e ? sum_column(s.at) : 0;
    text = SumText(value, s.width, s.decimals, s.unit);
    return true;
  }
  // Y51w and Y51b are listed so that they are answered here, converted, and do not reach the base
  // class.
  const bool computed = k == "_Utvar" || k == "NUT02" || k == "_DovLetosni" || k == "Y51w" || k == "Y51b" ||
                        k == "_NarokCelkem" || k == "_ZustatekCelkem" || k == "_CerpDovCelkem";
  if (!computed) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  if (!e) return true;
  if (k == "_Utvar") {
    value = e->ItemInteger("Y1b");
    text = std::to_string(e->ItemInteger("Y1b"));
  } else if (k == "NUT02") {
    text = EOLNazUt ? EOLNazUt->NameByNumber(e->ItemInteger("Y1b")) : std::string();
  } else {
    const THolidayPlanFigures f = HolidayPlanFiguresOf(*e);
    if (k == "Y51b") {
      // In hours and days as the cells beside them, not the stored units.
      value = f.last_year;
      if (value > 0) text = PPlDoFixed(7, 2, value);
    } else if (k == "Y51w") {
      value = f.left_2020;
      if (value > 0) text = PPlDoFixed(5, 1, value);
    } else if (k == "_DovLetosni") {
      value = f.this_year;
      // This year's hours are printed even at 0, unlike last year's and the days, which stay
      // blank.
      text = PPlDoFixed(7, 2, f.this_year);
    } else if (k == "_NarokCelkem") {
      value = f.entitlement;
      text = HoursAndDaysText(f.entitlement, f.entitlement_days);
    } else if (k == "_ZustatekCelkem") {
      value = f.remaining;
      text = HoursAndDaysText(f.remaining, f.remaining_days);
    } else {
      value = f.taken;
      // Nothing taken prints as a plain "0" without the unit.
      text = f.taken > 0 ? PPlDoFixed(7, 2, f.taken) + " h" : "0";
    }
  }
  return true;
}

void RunHolidayPlan(int variant) {
  g_plan.job.reset();
  g_plan.params.Ensure();
  THolidayPlanRun& run = HolidayPlanRun();
  run.variant = variant;
  // For variant 2 in May the months January to April are merged in the layout; the other variants
  // leave all twelve open. The layout brings the number into range, so it is stored here as it
  // comes.
  run.first_month = variant == 2 ? params::CompanyParams().GetMonth() : 1;
  g_plan.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildHolidayPlanLayout, [] { return std::make_unique<PlanDovTTableIndexFilter>(); },
      [](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e && AcceptHolidayPlanEmployee(*e);
      },
      {}, 0);
  // The factory given to CreateFull makes this type, so the cast holds.
  auto* view = static_cast<PlanDovTTableIndexFilter*>(g_plan.job->GetFilter());
  if (!SelectReportEmployees(*view, "S14T")) return;
  g_plan.params.Ensure();
  view->EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->EOLNazUt->Load({});
  printtemplates::TExtKovraSes& job = *g_plan.job;
  job.BeginProgress("Plán dovolených", 60);
  // The columns of all variants are registered whatever the variant is; the layout decides which
  // of them are placed.
  for (const auto& [column, kind] :
       {std::pair{"JmenoTituly", 1}, {"Y1a", 1}, {"_DovLetosni", 1}, {"Y51w", 1}, {"Y51b", 1}, {"_Utvar", 1},
        {"NUT02", 1}, {"_SumaDovLonska", 0}, {"_SumaDovLetosni", 0}, {"_SumaDov2020", 0}, {"_NarokCelkem", 0},
        {"_SNarokCelkem", 1}, {"_ZustatekCelkem", 0}, {"_SZustatekCelkem", 1}, {"_CerpDovCelkem", 0},
        {"_SCerpDovCelkem", 0}})
    job.AddColumn(column, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  // The numbers are those the header refers to: 0 at the left, 1 as the centred title and 2 at the
  // right.
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, "Plán dovolených na rok " + std::to_string(params::CompanyParams().GetYear()));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

// The job remains owned by g_plan. The pointer is null before the first run and after
// FreeHolidayPlan, and one kept from earlier is no longer valid once a new run starts.
printtemplates::TExtKovraSes* HolidayPlanJob() { return g_plan.job.get(); }

// Frees the parameters and the job, but the variant and first month stay in the application
// context until the next run overwrites them.
void FreeHolidayPlan() {
  g_plan.params.Free();
  g_plan.job.reset();
}

}  // namespace pel::reports::personnelholiday
