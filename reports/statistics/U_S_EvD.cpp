/*
 * Computes eleven quantities of worked time, leave, sickness and obstacles per employee from the
 * wage lists and prints them with running department and company sums. RunWorkedTimeReport asks
 * for the order and the months, loads employees into a view, lets the user choose among them,
 * sorts the choice and passes the view to PrepareEvDJob before the job executes. GetRowItemByKey
 * then answers for single cells, taking quantities from Quantity and sums from the vectors filled
 * by ComputeSums. View and job live in the unit state, where AcceptEvDEmployee finds the month
 * range, so the view must be stored there with its months before loading.
 */
#include "reports/statistics/U_S_EvD.h"

#include <cstdio>
#include <memory>
#include <span>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PayslipRun.h"

namespace pel::reports {

namespace {

constexpr const char* kSEvDTitle = "Evidence odpracované doby";

// The position ties the tables together: entry i is quantity i + 1 of MonthQuantity, uses
// kForms[i] and lends its name to both sum columns. A new order must be carried through all of
// them.
constexpr std::array<const char*, kEvDQuantities> kSEvDColumns = {
    "_PocetOdprDnu", "_HodCelkem", "_PripPrescHod", "_PripSvatek", "_DovolenaDny", "_DovolenaHod",
    "_KalDnyNem",    "_PracDnyNem", "_HodNem",      "_PrekazkyDny", "_PrekazkyHod"};

// Width and decimals of a quantity in its row and in the sums.
struct Form {
  int width, decimals, sum_decimals;
};
constexpr Form kForms[kEvDQuantities] = {{6, 0, 0}, {6, 2, 2}, {6, 2, 2}, {6, 2, 2}, {5, 1, 1}, {6, 2, 2},
                                         {6, 0, 0}, {6, 0, 0}, {6, 2, 2}, {6, 1, 1}, {6, 2, 2}};

int Checked(int number, std::string_view name) {
  return KnownWageSheetItem(number, "Evidence odpracované doby", name);
}
// KD, PD and H share one signature so that SEvDSum and MonthQuantity can pass them as function
// pointers. The name must carry the prefix that belongs to the reader: KD_, pd_ or h_.
double KD(master::Type_Kmen_obj& e, int m, std::string_view name) {
  return payrolldata::WageListValue(e, m, 3, Checked(payrolldata::CalendarDayItemIndex(name), name), {}, "MzlKD", 0);
}
double PD(master::Type_Kmen_obj& e, int m, std::string_view name) {
  return payrolldata::WageListValue(e, m, 3, Checked(payrolldata::WorkingDayItemIndex(name), name), {}, "MzlPD", 0);
}
double H(master::Type_Kmen_obj& e, int m, std::string_view name) {
  return payrolldata::WageListValue(e, m, 0, Checked(payrolldata::HourItemIndex(name), name), {}, "MzlHo", 0);
}

// The kind of wage 0 or 2 counts a paid holiday among the holiday hours,
// any other among the obstacles.
bool HolidayAsHolidayHours(master::Type_Kmen_obj& e, int m) {
  // The value is rounded before its low byte is taken, so 1.9999 reads as kind 2, and 258 also
  // gives 2.
  const std::int64_t kind = core::RoundHalfAwayToInt64(KD(e, m, "KD_MzdSoust_HrBrig")) & 0xFF;
  return kind == 0 || kind == 2;
}

constexpr const char* kObstacles[] = {"Prostoje", "VolnoPlacPrac", "StudiumPlac", "VolnoPlacOrga",
                                      "Refundace", "ZakVolnoNepl", "Absence",     "MimVolnoNepl",
                                      "Trest",     "StudiumNepl",  "MimoEvStav"};
constexpr const char* kSickness[] = {"Materska", "Nemoc", "OCR", "UrazNeprac", "UrazPrac", "Karantena"};

// Adds one item per name, built from prefix and name: with H, "h_" and kSickness it reads
// h_Materska, h_Nemoc and so on. The prefix must fit the reader.
double SEvDSum(master::Type_Kmen_obj& e, int m, double (*read)(master::Type_Kmen_obj&, int, std::string_view),
           const char* prefix, std::span<const char* const> names) {
  double s = 0;
  for (const char* n : names) s += read(e, m, std::string(prefix) + n);
  return s;
}

std::string SEvDFixed(int width, int decimals, double v) {
  return core::TrimSpaces(core::FormatRealFixed(width, decimals, false, v));
}

// The job is built over the view, so it is declared after it: members are destroyed in reverse
// order and the job goes first.
struct TEvDUnitState {
  std::unique_ptr<EvOdprDTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams params;
};

TEvDUnitState& SEvDUnit() { return base::CurrentAppContext().LayerState<TEvDUnitState>(); }

// Applies name to the quantity columns in their order, so a derived column keeps the index of its
// quantity.
template <class F>
std::array<std::string, kEvDQuantities> SEvDNames(F name) {
  std::array<std::string, kEvDQuantities> a;
  for (int i = 0; i < kEvDQuantities; ++i) a[static_cast<std::size_t>(i)] = name(kSEvDColumns[static_cast<std::size_t>(i)]);
  return a;
}

}  // namespace

const std::array<const char*, kEvDQuantities>& EvDQuantityColumns() { return kSEvDColumns; }
const std::array<std::string, kEvDQuantities>& EvDDepartmentSumColumns() {
  // c + 1 drops the leading underscore: "_HodCelkem" becomes "_SumaUtvarHodCelkem". The array is
  // built on the first call and the same one is returned afterwards.
  static const auto a = SEvDNames([](const char* c) { return "_SumaUtvar" + std::string(c + 1); });
  return a;
}
const std::array<std::string, kEvDQuantities>& EvDCompanySumColumns() {
  static const auto a = SEvDNames([](const char* c) { return "_SumaCelkem" + std::string(c + 1); });
  return a;
}

// Called back by the loader for the view in the unit state and reads the month range from it;
// without a view it tests month 1 alone. A nonzero sum of KD_ZFPDskutecny over the range accepts
// the employee.
bool AcceptEvDEmployee(master::Type_Kmen_obj& e) {
  if (e.LoadMarker() != 0) return false;
  TEvDUnitState& unit = SEvDUnit();
  const int first = unit.view ? unit.view->FirstMonth : 1, last = unit.view ? unit.view->LastMonth : 1;
  return payrolldata::SumWageListValueInMonths(e, first, last, 3, Checked(payrolldata::CalendarDayItemIndex("KD_ZFPDskutecny"), "KD_ZFPDskutecny"), {}, "MzlKD", 0);
}

// A range prints both months; when last is not after first only first is printed, so 3, 3, 2026
// gives "03/2026".
std::string EvDPeriodText(int first, int last, int year) {
  char b[64];
  if (last > first) std::snprintf(b, sizeof b, "%02d-%02d/%d", first, last, year);
  else std::snprintf(b, sizeof b, "%02d/%d", first, year);
  return std::string("Evidence odpracované doby za období ") + b;
}

EvOdprDTTableIndexFilter::EvOdprDTTableIndexFilter() = default;
EvOdprDTTableIndexFilter::~EvOdprDTTableIndexFilter() = default;

// An index outside 1-11 gives 0. Quantities 4, 10 and 11 depend on the month's kind of wage and on
// its actual working time, so they must be worked out month by month and not from range totals.
double EvOdprDTTableIndexFilter::MonthQuantity(master::Type_Kmen_obj& e, int index, int m) {
  switch (index) {
    case 1: return PD(e, m, "pd_PocetOdprDnu");
    case 2: return H(e, m, "h_HodCelkem");
    case 3:
      return H(e, m, "h_Prescas1") + H(e, m, "h_Prescas2") + H(e, m, "h_Prescas3") + H(e, m, "h_SvatekPresc1") +
             H(e, m, "h_SvatekPresc2");
    case 4: {
      double h = H(e, m, "h_SvatekSmena");
      // The counterpart of quantity 11: with 8 hours of h_SvatekPlac, kind 0 adds them here and
      // kind 1 adds them to the obstacles, so the hours are not counted twice. Without actual
      // working time neither quantity takes them.
      if (H(e, m, "h_ZFPDskutecny") > 0 && HolidayAsHolidayHours(e, m)) h += H(e, m, "h_SvatekPlac");
      return h;
    }
    case 5: return PD(e, m, "pd_DovolenaDny");
    case 6: return H(e, m, "h_Dovolena");
    case 7: return SEvDSum(e, m, KD, "KD_", kSickness);
    case 8: return SEvDSum(e, m, PD, "pd_", kSickness);
    case 9: return SEvDSum(e, m, H, "h_", kSickness);
    case 10:
    case 11: {
      // Obstacles count only in a month with actual working time.
      if (H(e, m, "h_ZFPDskutecny") <= 0) return 0;
      const bool days = index == 10;
      // Quantities 10 and 11 follow one rule, once in days and once in hours; reader and prefix
      // are switched together.
      const auto read = days ? PD : H;
      const char* prefix = days ? "pd_" : "h_";
      double v = HolidayAsHolidayHours(e, m) ? 0 : read(e, m, std::string(prefix) + "SvatekPlac");
      v += SEvDSum(e, m, read, prefix, kObstacles);
      return v + (days ? PD(e, m, "pd_DnySickDays") + PD(e, m, "pd_DnyFreeDays")
                       : H(e, m, "h_HodSickDays") + H(e, m, "h_HodFreeDays"));
    }
    default: return 0;
  }
}

// Both ends of the range count. A first month after the last gives 0.
double EvOdprDTTableIndexFilter::Quantity(master::Type_Kmen_obj& e, int index) {
  double s = 0;
  for (int m = FirstMonth; m <= LastMonth; ++m) s += MonthQuantity(e, index, m);
  return s;
}

// Keeps running sums, one entry per row. For departments 5, 5, 7 with 100, 50 and 80 hours the
// department sums are 100, 150, 80 and the company sums 100, 150, 230. The last row of a
// department thus holds its total, which requires a list sorted by department: a department that
// appears again after another starts from zero.
void EvOdprDTTableIndexFilter::ComputeSums(int list) {
  department_sums_.clear();
  company_sums_.clear();
  sums_list_ = list;
  const int count = EOLKmen ? EOLKmen->CountOf(list) : 0;
  TEvDSums department{}, company{};
  std::int32_t previous = 0;
  for (int r = 0; r < count; ++r) {
    // A missing record still gets an entry, with zero quantities and department 0, so that the
    // entry's index stays equal to the row number.
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, list);
    TEvDSums v{};
    if (e)
      for (int i = 1; i <= kEvDQuantities; ++i) v[static_cast<std::size_t>(i - 1)] = Quantity(*e, i);
    const std::int32_t d = e ? e->ItemInteger("Y1b") : 0;
    const bool same = r > 0 && d == previous;
    previous = d;
    for (std::size_t i = 0; i < v.size(); ++i) {
      department[i] = same ? department[i] + v[i] : v[i];
      company[i] += v[i];
    }
    department_sums_.push_back(department);
    company_sums_.push_back(company);
  }
}

// Returns the number in value and the printed form in text; the department number and name are
// given as text only, with value left at 0. A negative list means the active one. A missing record
// gives empty text or a zero quantity.
bool EvOdprDTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                               std::string& text) {
  std::string_view k = key.substr(0, 50);
  value = 0;
  const int l = list < 0 ? AktIndexOL : list;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, l) : nullptr;
  if (k == "_Utvar") {
    text = e ? std::to_string(e->ItemInteger("Y1b")) : std::string();
    return true;
  }
  if (k == "NUT02") {
    text = e && EOLNazUt ? EOLNazUt->NameByNumber(e->ItemInteger("Y1b")) : std::string();
    return true;
  }
  for (int i = 0; i < kEvDQuantities; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const Form& f = kForms[i];
    if (k == kSEvDColumns[at]) {
      // value keeps the unrounded quantity while text may be rounded: 2.5 days of sickness return
      // 2.5 and print as 3.
      value = e ? Quantity(*e, i + 1) : 0;
      // Sickness days print whole; their sums add what the rows hold unrounded.
      const double shown = i == 6 || i == 7 ? static_cast<double>(core::RoundHalfAwayToInt64(value)) : value;
      text = SEvDFixed(f.width, f.decimals, shown);
      return true;
    }
    const bool department = k == EvDDepartmentSumColumns()[at];
    if (department || k == EvDCompanySumColumns()[at]) {
      // The sums are remembered by list number alone, so sorting the same list anew or changing
      // the months does not refresh them; ComputeSums must then be called directly. The initial -2
      // matches no list, which forces the first computation.
      if (sums_list_ != l) ComputeSums(l);
      const auto& sums = department ? department_sums_ : company_sums_;
      const auto r = static_cast<std::size_t>(row);
      // A row beyond the computed entries reads 0 instead of indexing outside the vector.
      value = r < sums.size() ? sums[r][at] : 0;
      text = SEvDFixed(8, f.sum_decimals, value);
      return true;
    }
  }
  // Other columns belong to the base class, which gets the key uncut and the list as it was
  // passed.
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Expects the active list chosen and sorted and the department names loaded. The columns are added
// before BuildLayout, and the sums are computed first so that they follow the final row order.
void PrepareEvDJob(printtemplates::TExtKovraSes& job, EvOdprDTTableIndexFilter& view, int year) {
  view.ComputeSums(view.AktIndexOL);
  job.BeginProgress(kSEvDTitle, 50);
  job.AddColumn("_Utvar", 0);
  job.AddColumn("Y1a", 1);
  job.AddColumn("JmenoTituly", 1);
  for (const char* c : kSEvDColumns) job.AddColumn(c, 1);
  job.AddColumn("NUT02", 1);
  for (int i = 0; i < kEvDQuantities; ++i) {
    job.AddColumn(EvDDepartmentSumColumns()[static_cast<std::size_t>(i)], 3);
    job.AddColumn(EvDCompanySumColumns()[static_cast<std::size_t>(i)], 3);
  }
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, EvDPeriodText(view.FirstMonth, view.LastMonth, year));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.PublishColumnNames();
}

void RunWorkedTimeReport() {
  TEvDUnitState& unit = SEvDUnit();
  unit.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int choice = ChooseSortOrder({"1 - Útvar + Jméno", "2 - Útvar + Osobní číslo"});
  if (choice < 1 || choice > 2) {
    (void)core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - nebylo vybráno třídění");
    return;
  }
  // Both orders begin with the department, as the running department sums need.
  const int sort = choice == 1 ? 7 : 2;
  int first = p.GetMonth(), last = first;
  // In month 1 there is no range to choose, so the question is skipped and the report covers that
  // month.
  if (first >= 2 && !AskReportMonths(p.GetMonth(), first, last)) return;
  unit.view = std::make_unique<EvOdprDTTableIndexFilter>();
  EvOdprDTTableIndexFilter& view = *unit.view;
  // The months must be set before the load, because AcceptEvDEmployee reads them from this view
  // during it.
  view.FirstMonth = first;
  view.LastMonth = last;
  view.NaplnData_Kmen_MzlPol(AcceptEvDEmployee, {}, first, last, 1, true, true, true, true);
  unit.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildEvDLayout, view);
  if (!view.EOLKmen || view.RowCount(view.AktIndexOL) == 0) {
    (void)core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - pro sestavu nejsou data.");
    return;
  }
  int chosen = -1;
  if (!ChooseEmployees(view, {"W14T", 4, 0, "Y1a"}, chosen)) return;
  // From here the chosen list is the active one, so the sort, the sums and the printed rows all
  // work on the same employees.
  view.AktIndexOL = view.EOLKmen->NastavAktualIndexOL(chosen);
  view.EOLKmen->SortByIndex(sort, view.AktIndexOL, false);
  // GetRowItemByKey takes the names for column NUT02 from this list; without it the column stays
  // empty.
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  PrepareEvDJob(*unit.job, view, p.GetYear());
  (void)unit.job->Execute(false);
}

// The job is released before the view it was built over.
void FreeWorkedTimeReport() {
  TEvDUnitState& unit = SEvDUnit();
  unit.job.reset();
  unit.view.reset();
  unit.params.Free();
}

}  // namespace pel::reports
