/*
 * Values each employee's untaken holiday in hours and money, adds the social and health levies,
 * and prints it with running totals. RunHolidayReserve creates the job, completes its view and
 * lets the user choose; PrepareHolidayReserveJob then sets the columns and the layout. While
 * printing, GetRowItemByKey answers each column from FactsOf, ReserveRemainingHours and
 * ReserveMoney. The view caches one employee's facts and the totals of all rows, so its variant,
 * month and rate must be set before the first row is read.
 */
#include "reports/timeholiday/U_S_DoA.h"

#include <utility>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/holiday/HolidayRecalculation.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::doa {

namespace {

// Positions in the array made by RowValues and summed by TotalsAt; the order must match the one in
// which RowValues returns its figures.
enum { kTaken, kRemaining, kReserve, kSocial, kHealth, kSum };

constexpr double kHealthRate = 0.09;

// Passes the value through the 48-bit real format, so that sums and differences keep that format's
// precision and not the longer one of double.
double R48(double v) { return core::StoreAsReal48(v); }
// Rounding and printed decimals are separate: with r = 1 and d = 2, 12.34 is rounded to 12.3 and
// still printed with two decimals.
std::string Rounded(int r, int d, double v) {
  return core::TrimSpaces(core::FormatRealFixed(9, d, false, core::RoundReal(r, v)));
}
// Halves go to the even crown: 2.5 gives "2" and 3.5 gives "4".
std::string Crowns(double v) { return std::to_string(core::RoundHalfEvenToInt64(static_cast<long double>(v))); }

THolidayOverviewChooser g_chooser;
struct TRun {
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams params;
  std::string reference_date;
};
TRun g_run;

}  // namespace

// Action 1 keeps overdrawn remainders, 2 reckons to the year's end and 3 does both. December with
// state_out counts as the year's end whatever the action.
TReserveVariant VariantOf(int action, int month, bool state_out) {
  TReserveVariant v;
  v.overdrawn = action == 1 || action == 3;
  v.year_end = action == 2 || action == 3 || (month == 12 && state_out);
  return v;
}

// For May the date is 31 May with state_out and 30 April without it. January without it goes back
// to 31 December of the year before. The year-end variant is tested first and overrides the month.
std::string ReserveReferenceDate(TReserveVariant v, bool state_out, int year, int month) {
  if (v.year_end) return core::LastDayOfMonthText(year, 12);
  if (state_out) return core::LastDayOfMonthText(year, month);
  if (month <= 1) return core::LastDayOfMonthText(year - 1, 12);
  return core::LastDayOfMonthText(year, month - 1);
}

// Turns the days left from 2020 into hours. Only a positive remainder is rounded to half days; an
// overdrawn one goes on unrounded. With 5 days left, 3 taken and an 8-hour day the result is 16.
double Reserve2020Hours(const THolidayFacts& f) {
  double d = R48(f.remainder2020 - f.taken2020);
  if (d > 0) d = payrolldata::RoundToHalfUnits(d);
  return R48(core::RoundReal(2, d * DailyWorkingHours(f)));
}

// With an entitlement of 160, 40 hours from previous years of which 16 are taken, 60 taken this
// year and the rest zero, 160 + 24 - 60 = 124 remain. With 200 taken the result is -16, which
// becomes 0 unless overdrawn remainders are kept.
double ReserveRemainingHours(const THolidayFacts& f, bool overdrawn) {
  const double h = R48(f.adjustment + Reserve2020Hours(f) + f.entitlement + f.additional +
                       (f.previous_years - f.previous_taken) + f.transfer - f.taken - AbsenceReductionHours(f));
  return h > 0 || overdrawn ? h : 0;
}

// At the end of a quarter with state_out the next average applies, but a zero there means it is
// not available and the current one is used.
double ReserveAverage(double current, double next, bool state_out, int month) {
  if (state_out && (month == 3 || month == 6 || month == 9 || month == 12)) return next != 0 ? next : current;
  return current;
}

// The reserve is rounded to whole crowns before the levies are taken from it, and the levies keep
// their fractions: 10.5 hours at 200 give 2100, and health 189. Each printed cell is rounded by
// itself, so the printed parts can differ slightly from the printed sum.
TReserveMoney ReserveMoney(double remaining_hours, double average, double social_rate) {
  TReserveMoney m;
  m.reserve = static_cast<double>(
      core::RoundHalfEvenToInt64(static_cast<long double>(core::RoundReal(2, remaining_hours)) * average));
  m.social = m.reserve * social_rate;
  m.health = m.reserve * kHealthRate;
  m.sum = m.reserve + m.social + m.health;
  return m;
}

// Works on the recorded facts, before the view's recomputation of the entitlement. An employee
// with any entitlement other than zero passes, whereas the two older remainders must be positive.
bool ReserveRowFilter(master::Type_Kmen_obj& e) {
  if (e.Cancelled || e.CancelFlag() == 1) return false;
  if (e.WorkStatus() >= 8) return false;
  const THolidayFacts f = HolidayFactsOf(e);
  return f.entitlement != 0 || f.remainder2020 > 0 || f.previous_years > 0;
}

DovTTableIndexFilter::DovTTableIndexFilter() = default;
DovTTableIndexFilter::~DovTTableIndexFilter() = default;

// The cache holds one employee and knows him by address alone, so a change to the record goes
// unnoticed until another is asked for or GetRowItemByKey clears the cache at row 0.
THolidayFacts DovTTableIndexFilter::FactsOf(master::Type_Kmen_obj& e) {
  // Every column of a row reads the same figures, and the entitlement's
  // recomputation is not cheap: once a row.
  if (&e == facts_of_) return facts_;
  THolidayFacts f = HolidayFactsOf(e);
  double entitlement = 0;
  // The recorded entitlement stands for the year-end variant, when no callback is set, and when
  // the recomputation fails.
  if (!Variant.year_end && Recompute && Recompute(e, entitlement)) f.entitlement = entitlement;
  facts_ = f;
  facts_of_ = &e;
  return f;
}

std::array<double, 6> DovTTableIndexFilter::RowValues(master::Type_Kmen_obj& e) {
  const THolidayFacts f = FactsOf(e);
  const double hours = ReserveRemainingHours(f, Variant.overdrawn);
  const double average = ReserveAverage(e.ItemValue("Y38c"), e.ItemValue("Y38e"), StateOut, Month);
  const TReserveMoney m = ReserveMoney(hours, average, SocialRate);
  return {f.taken, hours, m.reserve, m.social, m.health, m.sum};
}

// Entry r is the sum of rows 0 to r, so the last row printed carries the grand total: hours of 10,
// 5 and 20 are stored as 10, 15, 35. The reference holds until the next rebuild, so callers should
// take their number at once.
const std::array<double, 6>& DovTTableIndexFilter::TotalsAt(int row, int list) {
  const int count = EOLKmen ? RowCount(list) : 0;
  // Coming back to row 0 marks a new pass and rebuilds the sums. Testing the previous row as well
  // keeps the other total columns of row 0 from rebuilding them again.
  const bool restart = row == 0 && last_row_ != 0;
  last_row_ = row;
  if (restart || totals_list_ != list || static_cast<int>(totals_.size()) != count) {
    totals_.assign(static_cast<std::size_t>(count), {});
    totals_list_ = list;
    for (int r = 0; r < count; ++r) {
      auto* e = EOLKmen->RecordAt(r, list);
      // A missing record adds zeros, so the running sum carries on through its row.
      const auto v = e ? RowValues(*e) : std::array<double, 6>{};
      auto& now = totals_[static_cast<std::size_t>(r)];
      for (std::size_t i = 0; i < v.size(); ++i)
        now[i] = r == 0 ? v[i] : totals_[static_cast<std::size_t>(r - 1)][i] + v[i];
    }
  }
  // Static because a reference to it is returned for a row out of range.
  static const std::array<double, 6> kNone{};
  return row >= 0 && row < count ? totals_[static_cast<std::size_t>(row)] : kNone;
}

namespace {
namespace reserve_items {

// One employee's row of the reserve as its computed items read it.
struct ReserveRow {
  // Built anew for each cell. `value` and `text` refer to the caller's output, which is why the
  // const methods below can still fill them.
  DovTTableIndexFilter& view;
  int row;
  int list;
  master::Type_Kmen_obj& e;
  double& value;
  std::string& text;

  [[nodiscard]] THolidayFacts facts() const { return view.FactsOf(e); }
  // Over-drawn remainders are printed too when the variant keeps them.
  [[nodiscard]] bool shown(double v) const { return v > 0 || view.Variant.overdrawn; }
  bool str(std::string t) const {
    text = std::move(t);
    return true;
  }
  // A zero prints as an empty cell, relying on GetRowItemByKey having cleared the text. `value` is
  // left at 0 here.
  bool nonzero(double v, int r, int d) const {
    if (v != 0) text = Rounded(r, d, v);
    return true;
  }
  // The number is passed on even where the cell stays blank.
  bool money(double m) const {
    value = m;
    if (shown(m)) text = Crowns(m);
    return true;
  }
};

using Fn = bool (*)(const ReserveRow&);

}  // namespace reserve_items
}  // namespace

bool DovTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  using reserve_items::ReserveRow;
  // Maps a column key to the function that fills its cell. Returning true means that the key was
  // handled, even if the text is empty.
  static constexpr auto kItems = platform::MakeComputedItems<reserve_items::Fn>({
      {"_Utvar",
       [](const ReserveRow& r) {
         // With names switched on, a department that is not found leaves the cell empty and does
         // not fall back to the number.
         const std::int32_t department = r.e.ItemInteger("Y1b");
         if (r.view.DepartmentNames) {
           auto* d = r.view.Departments ? r.view.Departments->FindByNumber(department) : nullptr;
           if (d) r.text = d->GetName();
         } else {
           r.text = std::to_string(department);
         }
         return true;
       }},
      {"_OsCis", [](const ReserveRow& r) { return r.str(std::to_string(r.e.ItemInteger("Y1a"))); }},
      {"_JmenoTituly",
       [](const ReserveRow& r) {
         return r.view.TExtTableIndexFilter::GetRowItemByKey(r.row, "JmenoTituly", r.list, r.value, r.text);
       }},
      {"_DovZustat2020", [](const ReserveRow& r) { return r.nonzero(r.facts().remainder2020, 1, 1); }},
      {"_DovCerpani2020", [](const ReserveRow& r) { return r.nonzero(r.facts().taken2020, 1, 1); }},
      {"_DovZustatLonskaHod", [](const ReserveRow& r) { return r.nonzero(r.facts().previous_years, 1, 2); }},
      {"_DovCerpaniLonskaHod", [](const ReserveRow& r) { return r.nonzero(r.facts().previous_taken, 1, 2); }},
      {"_DovNarokHodUpravaHod",
       [](const ReserveRow& r) {
         const THolidayFacts f = r.facts();
         return r.nonzero(R48(f.entitlement + f.adjustment), 2, 2);
       }},
      {"_DovDodatkovaHod", [](const ReserveRow& r) { return r.nonzero(r.facts().additional, 2, 2); }},
      {"_DovPrevodHod", [](const ReserveRow& r) { return r.nonzero(r.facts().transfer, 2, 2); }},
      {"_DovKraceniHod", [](const ReserveRow& r) { return r.nonzero(AbsenceReductionHours(r.facts()), 2, 2); }},
      {"_DovCerpaniHod", [](const ReserveRow& r) { return r.nonzero(r.facts().taken, 2, 2); }},
      {"_Prumer",
       [](const ReserveRow& r) {
         return r.nonzero(
             ReserveAverage(r.e.ItemValue("Y38c"), r.e.ItemValue("Y38e"), r.view.StateOut, r.view.Month), 2, 2);
       }},
      {"_ZbytekDovPriblHod",
       [](const ReserveRow& r) {
         const double h = ReserveRemainingHours(r.facts(), r.view.Variant.overdrawn);
         r.value = h;
         if (r.shown(h)) r.text = Rounded(2, 2, h);
         return true;
       }},
      {"_DohadUcet", [](const ReserveRow& r) { return r.money(r.view.RowValues(r.e)[kReserve]); }},
      {"_DohadOdvSoc", [](const ReserveRow& r) { return r.money(r.view.RowValues(r.e)[kSocial]); }},
      {"_DohadOdvZdr", [](const ReserveRow& r) { return r.money(r.view.RowValues(r.e)[kHealth]); }},
      {"_DohadSuma", [](const ReserveRow& r) { return r.money(r.view.RowValues(r.e)[kSum]); }},
  });
  // Cleared first because the functions above write only what is to be shown; otherwise text from
  // an earlier cell could remain.
  text.clear();
  value = 0;
  // Without a list, a valid row or a record, the base class answers the key.
  auto* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  // A new pass must not reuse facts from the last one, so row 0 reads them again for each of its
  // columns.
  if (row == 0) facts_of_ = nullptr;
  const bool over = Variant.overdrawn;
  auto shown = [&](double v) { return v > 0 || over; };

  struct TotalKey {
    const char* key;
    int index;
    bool money;
  };
  static constexpr TotalKey kTotals[] = {
      {"_CelkDovCerpaniHod", kTaken, false},   {"_CelkZbytekDovPriblHod", kRemaining, false},
      {"_CelkDohadUcet", kReserve, true},      {"_CelkDohadOdvodSoc", kSocial, true},
      {"_CelkDohadOdvodZdr", kHealth, true},   {"_CelkDohadSuma", kSum, true},
  };
  // Total keys are answered before the table of row items, as they need the sums up to this row
  // and not the row's own figures.
  for (const TotalKey& t : kTotals) {
    if (key != t.key) continue;
    const double v = TotalsAt(row, list)[static_cast<std::size_t>(t.index)];
    value = v;
    if (shown(v)) text = t.money ? Crowns(v) : Rounded(2, 2, v);
    return true;
  }

  if (const auto* item = kItems.Find(key)) return item->fn(ReserveRow{*this, row, list, *e, value, text});
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

namespace {
std::string& LayoutDate() {
  struct TState {
    std::string date;
  };
  return base::CurrentAppContext().LayerState<TState>().date;
}
bool& LayoutDepartmentNames() {
  // This TState is a different type from the one in LayoutDate despite the same name, so the two
  // states do not mix.
  struct TState {
    bool names = false;
  };
  return base::CurrentAppContext().LayerState<TState>().names;
}
}  // namespace

std::string HolidayReserveLayoutDate() { return LayoutDate(); }
bool HolidayReserveLayoutDepartmentNames() { return LayoutDepartmentNames(); }

void PrepareHolidayReserveJob(printtemplates::TExtKovraSes& job, const DovTTableIndexFilter& view, int year) {
  // The date and the name flag must be stored before BuildLayout below; the date also goes into
  // the title.
  LayoutDate() = ReserveReferenceDate(view.Variant, view.StateOut, year, view.Month);
  LayoutDepartmentNames() = view.DepartmentNames;
  job.BeginProgress("Rezerva na dovolenou", 30);
  for (const auto& [name, kind] :
       {std::pair{"_Utvar", 0}, {"_OsCis", 0}, {"_JmenoTituly", 1}, {"_DovZustat2020", 0}, {"_DovCerpani2020", 0},
        {"_DovZustatLonskaHod", 0}, {"_DovCerpaniLonskaHod", 0}, {"_DovNarokHodUpravaHod", 0},
        {"_DovDodatkovaHod", 0}, {"_DovPrevodHod", 0}, {"_DovKraceniHod", 0}, {"_DovCerpaniHod", 0},
        {"_Prumer", 0}, {"_DohadUcet", 3}, {"_DohadOdvSoc", 3}, {"_DohadOdvZdr", 3}, {"_DohadSuma", 3},
        {"_ZbytekDovPriblHod", 0}, {"_CelkDovCerpaniHod", 0}, {"_CelkZbytekDovPriblHod", 0},
        {"_CelkDohadUcet", 0}, {"_CelkDohadOdvodSoc", 0}, {"_CelkDohadOdvodZdr", 0}, {"_CelkDohadSuma", 0}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.BuildLayout();
  job.SetParameter(2, "Rezerva na dovolenou k " + LayoutDate() +
                          (view.Variant.overdrawn ? " (včetně přečerpaných)" : ""));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

// Hands back the previous chooser so that a caller can put it back afterwards.
THolidayOverviewChooser SetHolidayReserveChooser(THolidayOverviewChooser chooser) {
  return std::exchange(g_chooser, std::move(chooser));
}

void FreeHolidayReserve() {
  g_run.job.reset();
  g_run.params.Free();
}

void RunHolidayReserve() {
  FreeHolidayReserve();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters the action is 0: overdrawn remainders are dropped, and the year's end
  // applies only for December with state_out.
  const int action = sp ? sp->GetActionParameter() : 0;
  g_run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const bool out = p.GetStateLetter() == "O";
  const int month = p.GetMonth();
  const int year = p.GetYear();
  const payrolldata::THolidayCompany company = payrolldata::HolidayCompanyOf(p);
  const int mode = p.IsStateOut() ? 2 : 1;

  // The job creates its own view through the factory, which is what makes the static_cast below
  // valid. ReserveRowFilter decides which employees enter the list.
  g_run.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildHolidayReserveLayout, [] { return std::make_unique<DovTTableIndexFilter>(); },
      [](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e && ReserveRowFilter(*e);
      },
      {}, 5);
  auto* view = static_cast<DovTTableIndexFilter*>(g_run.job->GetFilter());
  view->Variant = VariantOf(action, month, out);
  view->StateOut = out;
  view->Month = month;
  view->SocialRate = static_cast<double>(payrolldata::EmployerSocialRate(false, false, false, p.GetPeriod()));
  // Blank and "0" both mean department numbers; any other text switches to names.
  view->DepartmentNames = !core::TrimSpaces(CompanyParameterText("P325")).empty() &&
                          core::TrimSpaces(CompanyParameterText("P325")) != "0";
  // The entitlement of the reference date, computed on a copy: the report
  // never changes a master record.
  view->Recompute = [company, mode](master::Type_Kmen_obj& e, double& entitlement) {
    master::KmenImage image = e.Image();
    if (!payrolldata::ComputeEmployeeHolidayEntitlement(mode, image.rec, false, company)) return false;
    // The record stores hundredths of an hour: 16000 becomes 160.0.
    entitlement = image.rec.f().i32(master::kmen::DOVNAROKHOD) / 100.0;
    return true;
  };
  view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->Departments->Load({});

  // Remembered before the chooser runs, as the fallback when it leaves `chosen` at -1.
  const int previous = view->EOLKmen ? view->EOLKmen->PrectiIndexOL() : -1;
  int chosen = -1;
  THolidaySelection selection = THolidaySelection::Chosen;
  // The chooser is not asked when there is nothing to choose from; the empty list then ends in the
  // message below.
  if (g_chooser && view->RowCount(-1) > 0) selection = g_chooser(*view, chosen);
  // Closing the chooser ends the run silently, while marking nobody brings up the message.
  if (selection == THolidaySelection::Closed) return;
  const int list = chosen >= 0 ? chosen : previous;
  if (view->EOLKmen) (void)view->EOLKmen->NastavAktualIndexOL(list);
  view->AktIndexOL = list;
  if (selection == THolidaySelection::NothingMarked || view->RowCount(list) == 0) {
    core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
    return;
  }
  PrepareHolidayReserveJob(*g_run.job, *view, year);
  (void)g_run.job->Execute(false);
}

}  // namespace pel::reports::doa
