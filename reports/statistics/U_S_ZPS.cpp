/*
 * Works out how far the employer fulfils the mandatory share of employees with ZP or TZP status,
 * and prints it as a report, an announcement and the announcement's second page. A view loads the
 * accepted employees, FactsOf condenses each one's wage sheets into monthly hours, weekly-hours
 * group and disability mark, and ComputeZpsResults turns these facts into the results. Results,
 * groups and last month stay in a run state reached through the application context, which
 * GetRowItemByKey reads to serve the layout's cells. The report must run before the announcement,
 * which takes over its groups, and the second page needs a finished announcement.
 */
#include "reports/statistics/U_S_ZPS.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "records/calendar/RocKal.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr const char* kTitle = "Povinný podíl občanů se ZPS";
constexpr const char* kAnnouncementTitle = "Ohlášení - Povinný podíl občanů se ZPS";

// The hour items that make an employee one of the share's.
constexpr const char* kAnyHours[] = {"h_Nemoc",        "h_OCR",        "h_UrazNeprac",   "h_UrazPrac",
                                     "h_Karantena",    "h_Prostoje",   "h_NahrPrace",    "h_Dovolena",
                                     "h_VolnoPlacPrac", "h_StudiumPlac", "h_VolnoPlacOrga", "h_Refundace",
                                     "h_Vojna",        "h_HodCelkem",  "h_HodPrekPocasi", "h_HodVyluky"};

// The last month is held here because the employee test is a plain function and cannot be given
// it. The layout mode is 1 for the report, 2 for the announcement and 3 for its second page. The
// view precedes both jobs so that it is destroyed after them.
struct TZpsRun {
  int layout_mode = 1;
  int last_month = 0;
  ZpsState state;
  std::unique_ptr<ZPSTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  std::unique_ptr<printtemplates::TExtKovraSes> page2;
  TReportCompanyParams params;
};

TZpsRun& Run() { return base::CurrentAppContext().LayerState<TZpsRun>(); }

// Reads one hour item of one month from the wage sheets, turning the item's name into its index
// first; Day does the same for the calendar-day items.
double Hours(master::Type_Kmen_obj& e, int month, const char* name) {
  const int n = KnownWageSheetItem(payrolldata::HourItemIndex(name), "Povinný podíl", name);
  return payrolldata::WageListValue(e, month, 0, n, {}, "MzlHo", 0);
}

std::int32_t Day(master::Type_Kmen_obj& e, int month, const char* name) {
  const int n = KnownWageSheetItem(payrolldata::CalendarDayItemIndex(name), "Povinný podíl", name);
  return payrolldata::WageListInteger(e, month, 3, n, {}, "MzlKD", 0);
}

// A date with year 0 counts as not filled in.
bool EmptyDate(const core::TYPDATUM& d) { return d.ROK == 0; }

// Marks the twelve months of the year, month m at index m - 1: 1 from the Y26f to Y26g period, 2
// from Y26h to Y26i. When `counted` is given it becomes true if `month` carries either mark; it is
// never set to false, so the caller starts it at false. The facts need the marks alone and pass
// month 0 and no pointer.
std::array<std::uint8_t, 12> DisabilityMonths(master::Type_Kmen_obj& e, bool stop_at_zp_of_month, int month,
                                              bool* counted) {
  std::array<std::uint8_t, 12> marks{};
  const core::TYPDATUM zp_from = e.ItemDate("Y26f", true);
  if (!EmptyDate(zp_from)) e.MarkMonthsInYear(zp_from, e.ItemDate("Y26g", true), 1, marks);
  // A month already marked 1 settles the headcount question, so the second period need not be
  // read; the marks returned are then incomplete and serve no other purpose. Month 0 is kept from
  // indexing below the array.
  if (stop_at_zp_of_month && counted && month >= 1 && marks[static_cast<std::size_t>(month - 1)] == 1) {
    *counted = true;
    return marks;
  }
  const core::TYPDATUM tzp_from = e.ItemDate("Y26h", true);
  if (!EmptyDate(tzp_from)) e.MarkMonthsInYear(tzp_from, e.ItemDate("Y26i", true), 2, marks);
  if (counted && month >= 1 && marks[static_cast<std::size_t>(month - 1)] == 2) *counted = true;
  return marks;
}

std::string Fixed(int width, int decimals, double v) { return core::FormatRealFixed(width, decimals, false, v); }

// Text already as wide as the field or wider comes back unshortened.
std::string RightIn(std::size_t width, const std::string& s) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// The heading of the report: the whole year once December is computed,
// else the probable fulfilment so far.
std::string ZpsHeading(int last_month, int year) {
  // Month 9 of 2026 gives "09/2026".
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%d", last_month, year);
  return (last_month == 12 ? "Plnění povinného povinného podílu občanů se ZPS do "
                           : "Pravděpodobné plnění povinného povinného podílu občanů se ZPS stanovené do ") +
         std::string(b);
}

// Each stem is joined with a group number from 1 to kZpsGroupCount to name a column, such as
// "_Uvaz3". GetRowItemByKey reads the names back by the same stems, and treats the last one as
// whatever the others did not match, so a new stem needs its own branch there.
const char* const kGroupStems[] = {"_PPZ_Fond", "_PPZZP_Fond", "_PPZTZP_Fond", "_Uvaz",
                                   "_Napocty",  "_NapoctyZP",  "_NapoctyTZP",  "_FondPracHod"};

// The plain "_Uvaz" is the employee's own ratio, while "_Uvaz1" and its like belong to the groups;
// the two are told apart by the digit at the end.
void DeclareZpsColumns(printtemplates::TExtKovraSes& job) {
  job.AddColumn("Y1a", 0);
  job.AddColumn("Y1b", 0);
  job.AddColumn("JmenoTituly", 1);
  job.AddColumn("_ZPS", 1);
  for (const char* c : {"_OdpracHod", "_HodDovolena", "_HodNemoc", "_HodNahrad", "_HodCelkem", "_HodZP", "_HodTZP",
                        "_Uvaz", "_SumaOdpracHod", "_SumaHodDovol", "_SumaHodNemoc", "_SumaHodNahrad",
                        "_SumaHodCelkem", "_SumaHodZP", "_SumaHodTZP"})
    job.AddColumn(c, 0);
  for (int g = 1; g <= kZpsGroupCount; ++g)
    for (const char* stem : kGroupStems) job.AddColumn(stem + std::to_string(g), 0);
}

// Fills the view with the employees of months first..last and sorts it.
void LoadZpsView(ZPSTTableIndexFilter& view, int from, int to, bool keep, bool (*accept)(master::Type_Kmen_obj&)) {
  // The share's filter reads the wage sheets; the headcount's only the
  // master record.
  const bool sheets_first = accept == AcceptZpsEmployee;
  view.NaplnData_Kmen_MzlPol(accept, {}, from, to, 1, sheets_first, keep, keep, keep);
  // Throwing here lets the callers use EOLKmen afterwards without testing it.
  if (!view.EOLKmen) throw core::RangeError("Nejsou naplněna kmenová data zaměstnanců.");
}

// Index 5 is the name order, the same number the report's sort dialog gives for its first choice.
void SortByName(ZPSTTableIndexFilter& view) {
  if (view.EOLKmen) view.EOLKmen->SortByIndex(5, view.AktIndexOL, false);
}

}  // namespace

int ZpsLayoutMode() { return Run().layout_mode; }
const ZpsState& LastZpsState() { return Run().state; }

// The processing month counts only when P024 is set; otherwise the month before it is the last.
// Month 9 gives 9 or 8 accordingly, and a month above 12 is first taken as 12. Without P024
// January has no earlier month and gives 0, which callers take as nothing to compute.
int ZpsLastMonth() {
  params::TParam& p = params::CompanyParams();
  int last = p.GetMonth();
  if (last > 12) last = 12;
  if (!p.IsParamP024Set()) {
    if (last <= 1) return 0;
    --last;
  }
  return last;
}

ZpsGroups ZpsGroupsFor(const records::TRocKalData_obj& calendar, int last_month) {
  ZpsGroups g;
  // The sixth group is the company's own weekly hours; the other five keep the values ZpsGroups
  // starts with.
  g.weekly[5] = params::CompanyParams().GetWeeklyWorkingHours();
  const int days = calendar.WorkingDaysThroughMonth(last_month);
  // A group's fund is the working days up to the last month times a fifth of its weekly hours: 168
  // days at 40 hours make 168 * 40 / 5 = 1344 hours.
  for (std::size_t i = 0; i < g.fund.size(); ++i) g.fund[i] = days * g.weekly[i] / 5.0;
  return g;
}

// The run's last month must be set before the view is loaded with this test. The master record is
// checked first and the wage sheets last, where a single one of the listed hour items in any month
// from 1 to the last is enough.
bool AcceptZpsEmployee(master::Type_Kmen_obj& e) {
  const std::int32_t kind = e.ItemInteger("Y3f");
  if (kind != 0 && kind != 3) return false;
  const int status = e.WorkStatus();
  if (!((status >= 0 && status <= 7) || (status >= 20 && status <= 27))) return false;
  if (e.LoadMarker() != 0 || e.MPPNM() == 0) return false;
  if (e.ItemInteger("Y3e") == 1) return false;
  const int last = Run().last_month;
  for (const char* name : kAnyHours)
    if (payrolldata::HasWageListValueInMonths(e, 1, last, 0, payrolldata::HourItemIndex(name), {}, "MzlHo", 0))
      return true;
  return false;
}

// Decides who was employed at the end of the processing month. Statuses 0 to 7 count outright; 20
// to 27 count while the exit still lies ahead or has no date.
bool AcceptZpsHeadcountEmployee(master::Type_Kmen_obj& e) {
  if (e.LoadMarker() != 0 || e.ItemInteger("Y3j") == 1) return false;
  const int status = e.WorkStatus();
  if (status >= 0 && status <= 7) return true;
  if (status < 20 || status > 27) return false;
  params::TParam& p = params::CompanyParams();
  // The exit date is the day after the last day of employment.
  const core::TYPDATUM exit = e.ItemDate("Y10abc", true);
  if (exit.ROK == 0 || exit.ROK > p.GetYear()) return true;
  if (exit.ROK != p.GetYear()) return false;
  // With the exit date a day after the last day employed, someone whose last day is 30 June has an
  // exit in month 7 and still counts for June; a last day of 29 June gives an exit in month 6 and
  // does not.
  return exit.MES > p.GetMonth();
}

ZPSTTableIndexFilter::ZPSTTableIndexFilter() = default;
ZPSTTableIndexFilter::~ZPSTTableIndexFilter() = default;

// Gives the hours of one kind in one month: 1 worked, 2 holiday, 3 sickness, 4 compensated, 0 for
// any other kind. The activity is read for that month, so an employee who changes activity during
// the year contributes just the months that qualify.
double ZPSTTableIndexFilter::HoursOfKind(master::Type_Kmen_obj& e, int kind, int month) {
  const std::int32_t activity = Day(e, month, "KD_DruhCinnosti");
  if ((activity != 0 && activity != 3) || Day(e, month, "KD_SpecCinnosti") == 1) return 0;
  params::TParam& p = params::CompanyParams();
  switch (kind) {
    case 1: {
      double h = Hours(e, month, "h_HodCelkem");
      const std::int32_t temporary = Day(e, month, "KD_MzdSoust_HrBrig");
      char key[8];
      std::snprintf(key, sizeof key, "PNS%02d", month);
      // Hours of h_SvatekPlac are contained in the total and come off unless the month's PNS
      // parameter, such as PNS05 for May, is set or the wage component has another value than 0 or
      // 2. A total of 168 with 8 such hours then leaves 160.
      if ((temporary == 0 || temporary == 2) && p.ItemValue(key) == 0) h -= Hours(e, month, "h_SvatekPlac");
      return h;
    }
    case 2: return Hours(e, month, "h_Dovolena");
    case 3:
      // Five absence items are added up and three are taken off again, so the result is net of the
      // hours those three record.
      return Hours(e, month, "h_Nemoc") + Hours(e, month, "h_OCR") + Hours(e, month, "h_UrazNeprac") +
             Hours(e, month, "h_UrazPrac") + Hours(e, month, "h_Karantena") - Hours(e, month, "h_HodSvatekNemoc") -
             Hours(e, month, "h_HodNeplacOCR") - Hours(e, month, "h_HodNeplNemBezSv");
    case 4: {
      double h = 0;
      for (const char* n : {"h_Prostoje", "h_NahrPrace", "h_VolnoPlacPrac", "h_StudiumPlac", "h_VolnoPlacOrga",
                            "h_Refundace", "h_Vojna", "h_HodPrekPocasi", "h_HodVyluky"})
        h += Hours(e, month, n);
      // Sick-day hours join the compensated ones only when P902 is 1 or 11; free-day hours are
      // added regardless of it.
      const double p902 = p.ItemValue("P902");
      if (p902 == 1 || p902 == 11) h += Hours(e, month, "h_HodSickDays");
      return h + Hours(e, month, "h_HodFreeDays");
    }
    default: return 0;
  }
}

// Collects what ComputeZpsResults needs of one employee. Months after LastMonth keep their
// defaults, and LastMonth must not exceed 12, as it indexes the month array.
ZpsEmployeeFacts ZPSTTableIndexFilter::FactsOf(master::Type_Kmen_obj& e) {
  ZpsEmployeeFacts f;
  // The marks are worked out once for the whole year, outside the month loop.
  const auto marks = DisabilityMonths(e, false, 0, nullptr);
  for (int m = 1; m <= LastMonth; ++m) {
    auto& month = f.months[static_cast<std::size_t>(m - 1)];
    for (int k = 1; k <= 4; ++k) month.hours[static_cast<std::size_t>(k - 1)] = HoursOfKind(e, k, m);
    month.group = ZpsWeeklyGroup(Hours(e, m, "h_ZakonUvazVMes"));
    month.mark = marks[static_cast<std::size_t>(m - 1)];
  }
  const std::int32_t kind = e.ItemInteger("Y3f"), special = e.ItemInteger("Y3e");
  const double b = e.ItemValue("Y26b"), c = e.ItemValue("Y26c"), d = e.ItemValue("Y26d"), x = e.ItemValue("Y26e");
  // Hand-entered figures apply only if Y26b or Y26c is filled; Y26d and Y26e alone do not switch
  // them on, though they are added to the sums below. With b 100 and d 20, manual_zp is 120.
  f.manual = (kind < 3 || kind == 22) && (special < 2 || special == 5) && (b != 0 || c != 0);
  f.manual_zp = b + d;
  f.manual_tzp = c + x;
  return f;
}

// Reads the wage sheets anew for one employee; the cells use it when no cached facts exist for the
// row.
std::array<double, 2> ZPSTTableIndexFilter::DisabledHours(master::Type_Kmen_obj& e) {
  return ZpsDisabledHours(FactsOf(e), LastMonth);
}

// Needs LastMonth, Groups, AverageWage and the final sorting in place. RowFacts is filled in the
// order of the current list and afterwards serves as the cells' cache, so sorting the list again
// without recomputing would pair rows with other employees' hours and marks.
void ZPSTTableIndexFilter::ComputeMandatoryShare() {
  std::vector<ZpsEmployeeFacts>& facts = RowFacts;
  facts.clear();
  const int count = EOLKmen ? EOLKmen->CountOf(AktIndexOL) : 0;
  facts.reserve(static_cast<std::size_t>(count));
  // One entry a row, so that the marks stand by row number.
  for (int r = 0; r < count; ++r) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, AktIndexOL);
    // A missing record still takes a place, with empty facts, to keep the later rows at their own
    // numbers.
    facts.push_back(e ? FactsOf(*e) : ZpsEmployeeFacts{});
  }
  // The results go into the run state rather than the view, which is why they remain after the
  // view is released.
  TZpsRun& run = Run();
  run.state.groups = Groups;
  run.state.results = ComputeZpsResults(facts, LastMonth, Groups, AverageWage);
  run.state.last_month = LastMonth;
}

namespace {

// The employee's hours of the year and the report's sums; the groups'
// columns are told by their stem and the group's number.
namespace zps_items {

// What a cell function is given: the row's cached facts if there are any, else the employee to
// read from, and the two outputs to fill. With neither facts nor employee the sums are 0.
struct Row {
  ZPSTTableIndexFilter& view;
  const ZpsResults& results;
  master::Type_Kmen_obj* e;
  const ZpsEmployeeFacts* facts;  // nullptr: read from the wage sheets
  int row;
  std::string& text;
  double& value;
  void Set(double v, std::string t) const {
    value = v;
    text = std::move(t);
  }
  // Hours of a kind (1 worked, 2 holiday, 3 sickness, 4 compensated) over
  // months 1..LastMonth.
  double Sum(int kind) const {
    double s = 0;
    // The bound of 12 protects the month array whatever LastMonth holds.
    for (int m = 1; m <= view.LastMonth && m <= 12; ++m) {
      if (facts) s += facts->months[static_cast<std::size_t>(m - 1)].hours[static_cast<std::size_t>(kind - 1)];
      else if (e) s += view.HoursOfKind(*e, kind, m);
    }
    return s;
  }
};

// The hours travel in the text alone and the number is left at 0, unlike Total, which sets both.
// Within this namespace the name hides the wage-sheet reader Hours.
template <int Kind>
void Hours(const Row& r) {
  r.Set(0, Fixed(6, 2, r.Sum(Kind)));
}

// 0: in the ZP months, 1: in the TZP months.
template <std::size_t Of>
void DisabledHours(const Row& r) {
  // Cached facts spare a second reading of the wage sheets; an empty row gives two zeros.
  const auto h = r.facts ? ZpsDisabledHours(*r.facts, r.view.LastMonth)
                 : r.e   ? r.view.DisabledHours(*r.e)
                         : std::array<double, 2>{};
  r.Set(0, Fixed(6, 2, h[Of]));
}

// K is the place in the results' totals: 0 to 3 the four kinds of hours, 4 their sum, 5 and 6 the
// ZP and TZP hours, as the table below assigns them.
template <std::size_t K>
void Total(const Row& r) {
  r.Set(r.results.totals[K], Fixed(6, 2, r.results.totals[K]));
}

// Maps a column name to the function filling its cell; GetRowItemByKey looks here before it tries
// the group columns.
constexpr auto kSZPSItems = platform::MakeComputedItems<void (*)(const Row&)>({
    {"_OdpracHod", Hours<1>},
    {"_HodDovolena", Hours<2>},
    {"_HodNemoc", Hours<3>},
    {"_HodNahrad", Hours<4>},
    {"_HodCelkem", [](const Row& r) { r.Set(0, Fixed(6, 2, r.Sum(1) + r.Sum(2) + r.Sum(3) + r.Sum(4))); }},
    {"_ZPS",
     [](const Row& r) {
       // A negative row turns into a huge unsigned number, so it fails the test like a row past
       // the end and shows "0".
       const std::size_t at = static_cast<std::size_t>(r.row);
       r.Set(0, at < r.results.marks.size() ? std::string(1, r.results.marks[at]) : std::string("0"));
     }},
    {"_HodZP", DisabledHours<0>},
    {"_HodTZP", DisabledHours<1>},
    {"_Uvaz",
     [](const Row& r) {
       // Y5a over Y5b, so 20 of 40 hours gives 0.50; a missing Y5b gives 0 instead of a division
       // by zero.
       const double actual = r.e ? r.e->ItemValue("Y5a") : 0, statutory = r.e ? r.e->ItemValue("Y5b") : 0;
       r.Set(0, Fixed(6, 2, statutory > 0 ? actual / statutory : 0));
     }},
    {"_SumaOdpracHod", Total<0>},
    {"_SumaHodDovol", Total<1>},
    {"_SumaHodNemoc", Total<2>},
    {"_SumaHodNahrad", Total<3>},
    {"_SumaHodCelkem", Total<4>},
    {"_SumaHodZP", Total<5>},
    {"_SumaHodTZP", Total<6>},
});

}  // namespace zps_items

}  // namespace

// Serves a cell by column name in three steps: the fixed items, then the group columns, then the
// base class for names unknown here. The totals and group results come from the last computation
// in the run state, the weekly hours and funds from this view.
bool ZPSTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  const ZpsResults& r = Run().state.results;
  const ZpsGroups& g = Groups;
  value = 0;
  const auto set = [&](double v, std::string t) {
    value = v;
    text = std::move(t);
    return true;
  };
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list < 0 ? AktIndexOL : list) : nullptr;
  // The cached facts follow the order of the current list, so for another list or an uncached row
  // the hours are read from the employee instead.
  const bool cached = (list < 0 || list == AktIndexOL) && row >= 0 && static_cast<std::size_t>(row) < RowFacts.size();
  const ZpsEmployeeFacts* facts = cached ? &RowFacts[static_cast<std::size_t>(row)] : nullptr;
  if (const auto* item = zps_items::kSZPSItems.Find(key)) {
    item->fn({*this, r, e, facts, row, text, value});
    return true;
  }
  for (const char* stem : kGroupStems) {
    const std::string_view s(stem);
    // Requiring exactly one character after the stem keeps "_NapoctyZP1" from matching "_Napocty".
    // It also limits the groups to one-digit numbers.
    if (!key.starts_with(s) || key.size() != s.size() + 1) continue;
    const int n = key.back() - '0';
    // A last character outside the groups, as in "_Uvaz0", ends the search and leaves the name to
    // the base class.
    if (n < 1 || n > kZpsGroupCount) break;
    const auto i = static_cast<std::size_t>(n - 1);
    if (s == "_PPZ_Fond") return set(r.headcount[i], Fixed(6, 2, r.headcount[i]));
    if (s == "_PPZZP_Fond") return set(r.headcount_zp[i], Fixed(6, 2, r.headcount_zp[i]));
    if (s == "_PPZTZP_Fond") return set(r.headcount_tzp[i], Fixed(6, 2, r.headcount_tzp[i]));
    if (s == "_Uvaz") return set(g.weekly[i], Fixed(6, 2, g.weekly[i]) + " hod.:");
    if (s == "_Napocty") return set(r.hours[i], RightIn(10, Fixed(0, 2, r.hours[i])));
    if (s == "_NapoctyZP") return set(r.hours_zp[i], RightIn(10, Fixed(0, 2, r.hours_zp[i])));
    if (s == "_NapoctyTZP") return set(r.hours_tzp[i], RightIn(10, Fixed(0, 2, r.hours_tzp[i])));
    return set(g.fund[i], RightIn(7, Fixed(0, 2, g.fund[i])));
  }
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Expects the share to be computed already, as the heading takes its month from the stored state.
// The layout mode is set before BuildLayout, and the columns are declared before it as well.
void PrepareMandatoryShareJob(printtemplates::TExtKovraSes& job, int year) {
  Run().layout_mode = 1;
  job.BeginProgress(kTitle, 200);
  DeclareZpsColumns(job);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, ZpsHeading(LastZpsState().last_month, year));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

// Returns false when there is no month to compute or no sort order is chosen. In silent mode it
// asks nothing, sorts by name, computes and stops before the printing job is prepared.
bool RunMandatoryShareReport(bool silent) {
  TZpsRun& run = Run();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // Old results are cleared first so that a run given up early leaves none from before.
  run.state.results = {};
  // Set before the view is loaded, because AcceptZpsEmployee reads it.
  run.last_month = ZpsLastMonth();
  if (run.last_month == 0) return false;
  run.layout_mode = 1;
  int sort = 5;
  if (!silent) {
    static const int kSortNumbers[] = {5, 1, 7, 2};
    const int choice = ChooseSortOrder({"1 - Jméno", "2 - Osobní číslo", "3 - Útvar + Jméno", "4 - Útvar + Osobní číslo"});
    if (choice < 1 || choice > 4) {
      (void)core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - nebylo vybráno třídění");
      return false;
    }
    sort = kSortNumbers[choice - 1];
  }
  run.view = std::make_unique<ZPSTTableIndexFilter>();
  ZPSTTableIndexFilter& view = *run.view;
  view.LastMonth = run.last_month;
  LoadZpsView(view, 1, run.last_month, true, AcceptZpsEmployee);
  // Sorting comes before the computation, which ties the facts and marks to row numbers.
  view.EOLKmen->SortByIndex(sort, view.AktIndexOL, false);
  view.Calendar = records::TRocKalData_obj::Create(p.GetYear(), false);
  view.Groups = ZpsGroupsFor(*view.Calendar, run.last_month);
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildZpsLayout, view);
  if (silent) {
    view.ComputeMandatoryShare();
    return true;
  }
  view.ComputeMandatoryShare();
  PrepareMandatoryShareJob(*run.job, p.GetYear());
  (void)run.job->Execute(false);
  return true;
}

// The job is dropped before the view it was created with. The computed state is left alone, which
// lets the announcement use the groups after this release.
void ReleaseMandatoryShareReport() {
  TZpsRun& run = Run();
  run.job.reset();
  run.view.reset();
  run.params.Free();
}

// Fills the three texts in silent mode and prints otherwise, leaving them at "0". It returns false
// if no month can be computed, and lets the exception for a missing average wage through to its
// caller.
bool ComputeMandatoryShareAnnouncement(std::string& share, std::string& headcount, std::string& fulfilment,
                                       bool silent) {
  share = headcount = fulfilment = "0";
  TZpsRun& run = Run();
  // Cleared at the start and set after the computation, so an announcement broken off in between
  // does not open the way to the second page.
  run.state.announced = false;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  run.layout_mode = 2;
  run.last_month = ZpsLastMonth();
  if (run.last_month == 0) return false;
  // The levy needs the year's announced average wage; without it the
  // announcement is not made (the house message, nothing printed).
  const std::int32_t average_wage = payrolldata::PrumernaMzdaPovPodil(p.GetYear(), run.last_month);
  run.view = std::make_unique<ZPSTTableIndexFilter>();
  ZPSTTableIndexFilter& view = *run.view;
  view.AverageWage = average_wage;
  view.LastMonth = run.last_month;
  // The groups' weekly hours and funds are the report's, run before.
  view.Groups = run.state.groups;
  LoadZpsView(view, 1, run.last_month, false, AcceptZpsEmployee);
  {
    // The headcount needs other employees than the share: those of the last month alone, chosen by
    // another test. A separate view in its own block holds them just long enough to be counted.
    ZPSTTableIndexFilter last_month_view;
    last_month_view.LastMonth = run.last_month;
    LoadZpsView(last_month_view, run.last_month, run.last_month, false, AcceptZpsHeadcountEmployee);
    run.state.headcount_last_month = last_month_view.RowCount(last_month_view.AktIndexOL);
    run.state.disabled_last_month = 0;
    const int count = last_month_view.EOLKmen->CountOf(last_month_view.AktIndexOL);
    for (int r = 0; r < count; ++r) {
      master::Type_Kmen_obj* e = last_month_view.EOLKmen->RecordAt(r, last_month_view.AktIndexOL);
      bool counted = false;
      // Either mark in the last month counts the employee, and counts once even if both periods
      // cover it.
      if (e) (void)DisabilityMonths(*e, true, run.last_month, &counted);
      if (counted) ++run.state.disabled_last_month;
    }
  }
  SortByName(view);
  view.ComputeMandatoryShare();
  run.state.announced = true;
  const ZpsResults& r = run.state.results;
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildZpsLayout, view);
  view.Calendar = records::TRocKalData_obj::Create(p.GetYear(), false);
  run.job->BeginProgress(kAnnouncementTitle, 200);
  run.job->ProgressInitialized();
  run.job->BuildLayout();
  if (silent) {
    headcount = Fixed(8, 2, r.total_headcount);
    fulfilment = Fixed(8, 2, r.fulfilment);
    // Fulfilment as a percentage of the headcount: 3 of 120 is 3 / 1.2 = 2.50. Without any
    // fulfilment the text stays "0".
    if (r.fulfilment > 0) share = Fixed(8, 2, r.fulfilment / (r.total_headcount * 0.01));
    return true;
  }
  // The position in the array is the parameter's number in the layout, so the two empty texts hold
  // their places; the count has to agree with the 16 of the loop below.
  const std::string parameters[] = {
      CompanyParameterText("P001"),
      "",
      std::to_string(p.GetYear()),
      p.FormatCompanyAddress(2),
      CompanyParameterText("P002"),
      Fixed(8, 2, r.total_headcount),
      Fixed(8, 2, r.mandatory),
      r.fulfilment > 0 ? Fixed(8, 2, r.fulfilment) : std::string(),
      Fixed(8, 2, r.shortfall),
      core::InsertThousandsSpaces(std::to_string(r.levy)),
      r.multiplier_text,
      "",
      std::to_string(run.state.headcount_last_month),
      std::to_string(run.state.disabled_last_month),
      std::to_string(p.GetYear() + 1),
      Fixed(8, 2, r.share),
  };
  for (int i = 0; i < 16; ++i) run.job->SetParameter(i, parameters[i]);
  run.job->PublishColumnNames();
  (void)run.job->Execute(false);
  return true;
}

// Drops the three texts and turns a missing statutory year into false; other exceptions reach the
// caller.
bool RunMandatoryShareAnnouncement(bool silent) {
  std::string a, b, c;
  try {
    return ComputeMandatoryShareAnnouncement(a, b, c, silent);
  } catch (const core::statutory::StatutoryYearMissing&) {
    return false;  // its message has been shown
  }
}

void ReleaseMandatoryShareAnnouncement() { ReleaseMandatoryShareReport(); }

// Prints the two counts the announcement left in the state, so it does nothing until one has been
// computed. It has a job of its own without rows, and sets layout mode 3 before building the
// layout.
bool PrintAnnouncementPage2() {
  TZpsRun& run = Run();
  if (!run.state.announced) return false;
  run.page2 = printtemplates::TExtKovraSes::CreateForRows(BuildZpsLayout);
  run.layout_mode = 3;
  run.page2->BeginProgress(kAnnouncementTitle, 200);
  run.page2->Force = true;
  run.page2->SetRecordCount(0);
  run.page2->BuildLayout();
  run.page2->SetParameter(0, std::to_string(run.state.headcount_last_month));
  run.page2->SetParameter(1, std::to_string(run.state.disabled_last_month));
  (void)run.page2->Execute(false);
  return false;
}

void ReleaseAnnouncementPage2() { Run().page2.reset(); }

// Computes the share without printing and hands back the announcement's texts, which stay "0" if
// the report step fails. The report runs first because the announcement takes its groups from the
// state that run leaves behind.
bool CheckMandatoryShare(std::array<std::string, 3>& texts) {
  texts = {"0", "0", "0"};
  bool ok = false;
  try {
    ok = RunMandatoryShareReport(true);
  } catch (const std::exception&) {
    ok = false;
  }
  // Released whether the run succeeded or not, before the announcement creates its own view and
  // job.
  ReleaseMandatoryShareReport();
  if (ok) {
    try {
      ok = ComputeMandatoryShareAnnouncement(texts[0], texts[1], texts[2], true);
    } catch (const core::statutory::StatutoryYearMissing&) {
      // Without the year's average wage the share cannot be filed.
      ok = false;
    } catch (const std::exception&) {
    }
    ReleaseMandatoryShareAnnouncement();
  }
  (void)params::CompanyParams();
  return ok;
}

}  // namespace pel::reports
