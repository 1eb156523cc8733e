/*
 * Averages earnings per KZAM code over a range of months and lays them out as report rows.
 * RunKzamEarningsReport asks for the grouping and the months and has the view filled with
 * employees, then Accumulate sums their months into TKzamTables. KzamRows turns those sums into
 * text cells, which CollectRows copies into the job's row table. The variant selects both grouping
 * and measure and is held in the view and in the unit state. The months and the department list
 * have to be in the view before Accumulate, and Accumulate has to finish before the job collects
 * its rows.
 */
#include "reports/statistics/U_S_PrK1.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/EarningsCommon.h"

namespace pel::reports {

namespace {

// These names, the kinds below and the eleven cells built by KzamRows are matched by position
// alone, so a column added or moved in one has to be changed in all three.
constexpr const char* kSPrK1Columns[] = {"_Utvar",        "_KZAM_N",       "_MzdP_N",        "_PrepSt_N",
                                    "_Prumer_N",     "SumaUtvarMzdP", "SumaUtvarStav",  "SumaUtvarPrum",
                                    "SumaCelkemMzdP", "SumaCelkemStav", "SumaCelkemPrum"};
constexpr int kKinds[] = {0, 1, 3, 0, 3, 3, 0, 3, 3, 0, 3};

// Positions of the wage items in the fixed list of 180.
const std::vector<int>& WageFund() {
  // Built on the first call and shared afterwards, as MonthMeasure needs it for one employee-month
  // after another. The ranges include both ends, and item 39 is in neither fund.
  static const std::vector<int> set = earnings::WageItemNumbers({{10, 38}, {40, 59}, {80, 81}, {86, 86}});
  return set;
}
const std::vector<int>& WorkedTimeFund() {
  static const std::vector<int> set = earnings::WageItemNumbers({{10, 38}, {40, 49}});
  return set;
}

constexpr std::string_view kSPrK1Report = "Přehled dle KZAM";

using earnings::Whole;
std::string TwoDecimals(double v) { return core::TrimSpaces(core::FormatRealFixed(8, 2, false, v)); }

int Checked(int number, std::string_view name) { return KnownWageSheetItem(number, kSPrK1Report, name); }

// The job keeps a reference to the view. Members are destroyed in reverse order of declaration, so
// view has to stay above job.
struct TKzamUnitState {
  int variant = 1;
  std::unique_ptr<PrKZAMTTableIndexFilter> view;
  std::unique_ptr<PrKZAMTKovraSes> job;
  TReportCompanyParams params;
};

TKzamUnitState& SPrK1Unit() { return base::CurrentAppContext().LayerState<TKzamUnitState>(); }

std::string DepartmentGroupName(std::int32_t number, const std::string& name) {
  return earnings::DepartmentLabel(number, name);
}

}  // namespace

// The three vectors of a group are parallel, so a new code needs a zero at the same place in both
// sums. With codes {10, 30}, asking for 20 inserts at position 1 and returns 1; asking for 30
// afterwards returns 2 and inserts nothing. A group index out of range throws from at().
std::size_t TKzamTables::FindOrInsertKzamCode(std::size_t group, std::int32_t code) {
  TKzamGroup& g = groups.at(group);
  const auto at = std::lower_bound(g.codes.begin(), g.codes.end(), code);
  // Kept as an index because the insert below may move the storage and invalidate the iterator.
  const auto k = static_cast<std::size_t>(at - g.codes.begin());
  if (at == g.codes.end() || *at != code) {
    g.codes.insert(at, code);
    g.wages.insert(g.wages.begin() + static_cast<std::ptrdiff_t>(k), 0.0);
    g.second.insert(g.second.begin() + static_cast<std::ptrdiff_t>(k), 0.0);
  }
  return k;
}

// Group and grand totals are raised here together with the code's sums, so they agree as long as
// sums are changed only through this method.
void TKzamTables::Add(std::size_t group, std::int32_t code, double a, double b) {
  const std::size_t k = FindOrInsertKzamCode(group, code);
  TKzamGroup& g = groups[group];
  g.wages[k] += a;
  g.second[k] += b;
  g.total_wages += a;
  g.total_second += b;
  grand_wages += a;
  grand_second += b;
}

// Maps 6 to 1 and 8 to 3; values up to 5 come back unchanged.
int KzamBaseVariant(int variant) { return variant > 5 ? variant - 5 : variant; }

// For 40 weekly hours, 40 × 4.348 = 173.92 gives 174.
double KzamMonthlyFund(double weekly_hours) {
  return static_cast<double>(core::RoundHalfEvenToInt64(static_cast<long double>(weekly_hours) * 4.348L));
}

std::vector<std::vector<std::string>> KzamRows(const TKzamTables& t, int variant, int months, double fund) {
  const int v = KzamBaseVariant(variant);
  // A month count of zero or less is taken as 1, which keeps the divisions below defined.
  const double n = months > 0 ? months : 1;
  // Headcounts were summed month by month, so the shown figure is their mean: 10.00 over 3 months
  // shows 3.33. Hours are shown as the plain sum.
  const auto shown = [&](double b) { return v == 1 ? core::RoundReal(2, b / n) : v == 3 ? core::RoundReal(2, b) : 0; };
  // For headcounts, a / b is already a monthly average, because b counts head-months. For hours, a
  // / b is an hourly rate, and the monthly fund scales it to a month: 30000 / 150 × 174 = 34800.
  const auto average = [&](double a, double b) -> double {
    if (v == 1) return b == 0 ? 0 : a / b;
    if (v == 3) return b == 0 || fund == 0 ? 0 : a / b * fund;
    return 0;
  };
  std::vector<std::vector<std::string>> rows;
  for (const TKzamGroup& g : t.groups) {
    const double group_shown = shown(g.total_second);
    double group_average = 0;
    // The group's average divides by the headcount as printed, already rounded, so it can differ
    // slightly from the code's. With wages of 300000 and 10.00 head-months over 3 months it is
    // 300000 / 3.33 / 3, about 30030, where the code's average gives 30000.
    if (v == 1) group_average = group_shown == 0 ? 0 : g.total_wages / group_shown / n;
    else group_average = average(g.total_wages, g.total_second);
    for (std::size_t k = 0; k < g.codes.size(); ++k) {
      if (g.second[k] == 0 && g.wages[k] == 0) continue;
      std::string a = Whole(g.wages[k]);
      if (a.size() < 8) a.insert(0, 8 - a.size(), ' ');
      rows.push_back({g.name, std::to_string(g.codes[k]), a, TwoDecimals(shown(g.second[k])),
                      Whole(average(g.wages[k], g.second[k])), Whole(g.total_wages), TwoDecimals(group_shown),
                      Whole(group_average), Whole(t.grand_wages), TwoDecimals(shown(t.grand_second)),
                      Whole(average(t.grand_wages, t.grand_second))});
    }
  }
  return rows;
}

std::string KzamPeriodText(int first, int last, int year) {
  char b[48];
  if (first != last) std::snprintf(b, sizeof b, " za období %02d. - %02d.%d", first, last, year);
  else std::snprintf(b, sizeof b, " za období %02d/%d", first, year);
  return b;
}

int KzamVariant() { return SPrK1Unit().variant; }

bool KzamEmployeeTest(master::Type_Kmen_obj& e) { return e.MPPNM() != 0; }

PrKZAMTTableIndexFilter::PrKZAMTTableIndexFilter() = default;
PrKZAMTTableIndexFilter::~PrKZAMTTableIndexFilter() = default;

// A month without employment activity counts as 0 for every kind. Kinds 1 and 2 also need an
// actual fund in that month, while 3 and 4 do not.
double PrKZAMTTableIndexFilter::MonthMeasure(master::Type_Kmen_obj& e, int kind, int m) {
  if (!earnings::EmploymentActivityMonth(e, m, kSPrK1Report)) return 0;
  switch (kind) {
    case 1:
      return earnings::ActualFundMonth(e, m, kSPrK1Report) ? earnings::RoundedWageItemSum(e, m, WageFund()) : 0;
    case 2:
      return earnings::ActualFundMonth(e, m, kSPrK1Report) ? earnings::ConvertedHeadcount(e, m, kSPrK1Report) : 0;
    case 3:
      return earnings::WageItemIntegerSum(e, m, WorkedTimeFund());
    case 4:
      return payrolldata::WageListValue(e, m, 0, Checked(payrolldata::HourItemIndex("h_HodCelkem"), "h"), {}, "MzlHo",
                                        0);
    default: return 0;
  }
}

// Starts from empty tables, so a second call does not add to the first.
void PrKZAMTTableIndexFilter::Accumulate() {
  Tables = {};
  const bool by_department = Variant >= 1 && Variant <= 3;
  // Runs parallel to Tables.groups: the position of a number here is the index of its group. Both
  // have to grow together, which is why a null department is skipped before either is touched.
  std::vector<std::int32_t> numbers;
  if (by_department && EOLNazUt) {
    for (int i = 0; i < EOLNazUt->Count(); ++i) {
      auto* d = static_cast<payrolldata::Type_NazUt_obj*>(EOLNazUt->Items(i));
      if (!d) continue;
      numbers.push_back(d->GetNumber());
      Tables.groups.push_back(TKzamGroup{DepartmentGroupName(d->GetNumber(), d->GetName()), {}, {}, {}, 0, 0});
    }
  }
  if (!by_department) Tables.groups.push_back(TKzamGroup{});
  const int base = KzamBaseVariant(Variant);
  const int count = EOLKmen ? EOLKmen->CountOf(-1) : 0;
  for (int r = 0; r < count; ++r) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, -1);
    if (!e) continue;
    for (int m = FirstMonth; m <= LastMonth; ++m) {
      const std::int32_t code = payrolldata::WageListInteger(*e, m, 4, 0, "u_KZAM", "MzlHo", 0);
      if (code < 1) continue;
      std::size_t g = 0;
      if (by_department) {
        // The department comes from the month's wage list, so an employee who moved during the
        // period is split between departments.
        const std::int32_t number = payrolldata::WageListInteger(*e, m, 4, 0, "u_UtvarMes", "MzlHo", 0);
        const auto at = std::find(numbers.begin(), numbers.end(), number);
        // When the number is not found, this is the old size of the list, which is exactly the
        // index the new group gets below.
        g = static_cast<std::size_t>(at - numbers.begin());
        // A department the list does not know gets a group of its own, so
        // its wages are not lost.
        if (at == numbers.end()) {
          numbers.push_back(number);
          Tables.groups.push_back(TKzamGroup{DepartmentGroupName(number, ""), {}, {}, {}, 0, 0});
        }
      }
      double a = 0, b = 0;
      if (base == 1) {
        // Rounding is done per employee and month, before adding, so the totals are sums of the
        // rounded amounts.
        a = static_cast<double>(core::RoundHalfEvenToInt64(MonthMeasure(*e, 1, m)));
        b = core::RoundReal(2, MonthMeasure(*e, 2, m));
      } else if (base == 3) {
        a = static_cast<double>(core::RoundHalfEvenToInt64(MonthMeasure(*e, 3, m)));
        b = MonthMeasure(*e, 4, m);
      }
      Tables.Add(g, code, a, b);
    }
  }
}

PrKZAMTKovraSes::PrKZAMTKovraSes(printtemplates::TLayoutBuilder builder, PrKZAMTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}

PrKZAMTKovraSes::~PrKZAMTKovraSes() = default;

// Depends on view_.Tables having been filled already; without a row table it does nothing.
void PrKZAMTKovraSes::CollectRows(int) {
  core::TRadkySloupceSes* rows = RowTable();
  if (!rows) return;
  params::TParam* p = params::CompanyParamsOrNull();
  // Without company parameters the fund is 0, and KzamRows then gives 0 for the averages based on
  // hours.
  const double fund = KzamMonthlyFund(p ? p->GetWeeklyWorkingHours() : 0);
  BeginSubProgress("Práce s daty", 1, 99);
  for (const auto& row : KzamRows(view_.Tables, view_.Variant, view_.LastMonth - view_.FirstMonth + 1, fund)) {
    rows->NewItem();
    for (const std::string& cell : row) rows->AddCell(cell);
    rows->CommitItem();
  }
  EndSubProgress();
}

bool PrepareKzamJob(PrKZAMTKovraSes& job, int year) {
  // The cast is unchecked and holds because the job's constructor accepts only this kind of view.
  auto& view = static_cast<PrKZAMTTableIndexFilter&>(*job.GetFilter());
  // Brings the unit state in line with the view, so KzamVariant() answers for the job being
  // prepared.
  SPrK1Unit().variant = view.Variant;
  job.BeginProgress("Přehled o průměrných příjmech", 200);
  for (std::size_t i = 0; i < std::size(kSPrK1Columns); ++i) job.AddColumn(kSPrK1Columns[i], kKinds[i]);
  if (!CollectEmployeeRows(job)) return false;
  const bool headcount = KzamBaseVariant(view.Variant) == 1;
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, headcount ? "Přehled o průměrných příjmech dle KZAM"
                                : "Přehled mzdových prostředků za odpracovanou dobu dle KZAM");
  job.SetParameter(3, KzamPeriodText(view.FirstMonth, view.LastMonth, year));
  job.SetParameter(4, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(5, headcount ? "Přepočtené stavy" : "Odpracovaná doba");
  job.SetParameter(6, headcount ? "Průměr" : "Prům. měs. mzda");
  job.SetParameter(7, "KZAM");
  job.PublishColumnNames();
  return true;
}

void RunKzamEarningsReport() {
  TKzamUnitState& unit = SPrK1Unit();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  unit.variant = sp ? sp->GetActionParameter() : 1;
  if (!WageSheetFileExists()) return;
  unit.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int answer = core::InformYesNo("Dotaz", "Tisk za střediska ?", true);
  // 6 and 7 are the Windows codes for Yes and No; another answer ends the run. No adds 5, so
  // variant 1 becomes 6 and 3 becomes 8, which keeps the measure but drops the departments.
  if (answer != 6 && answer != 7) return;
  if (answer == 7) unit.variant += 5;
  unit.view = std::make_unique<PrKZAMTTableIndexFilter>();
  PrKZAMTTableIndexFilter& view = *unit.view;
  view.Variant = unit.variant;
  int first = 1, last = 1;
  if (!AskReportMonths(p.GetMonth(), first, last)) return;
  view.FirstMonth = first;
  view.LastMonth = last;
  // Loaded before Accumulate, which opens one group per department in the order of this list.
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  view.NaplnData_Kmen_MzlPol(KzamEmployeeTest, {}, first, last, 1, false, true, true, true);
  view.Accumulate();
  unit.job = std::make_unique<PrKZAMTKovraSes>(BuildKzamEarningsLayout, view);
  if (PrepareKzamJob(*unit.job, p.GetYear())) (void)unit.job->Execute(false);
}

// The job goes first because it refers to the view.
void FreeKzamEarningsReport() {
  TKzamUnitState& unit = SPrK1Unit();
  unit.job.reset();
  unit.view.reset();
  unit.params.Free();
}

}  // namespace pel::reports
