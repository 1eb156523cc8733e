/*
 * Counts workers by department and wage-composition category over a range of months and prints the
 * result. RunHeadcountReport asks for the months and the paging, loads the employees and sorts
 * them; Accumulate then has EvaluateMonth work out eighteen columns for an employee-month and adds
 * them to a department cell and a company cell. CollectRows later averages, totals and formats
 * these tables. The number of category rows and the paging answer travel to the layout through the
 * unit state, so Accumulate must run before PreparePocPJob. The job keeps a reference to the view,
 * which has to outlive it.
 */
#include "reports/statistics/U_S_PocP.h"

#include <algorithm>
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
#include "payrolldata/activity/KmenClassification.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr const char* kSPocPTitle = "Počet pracovníků";
// Column 1 of a company cell no employee-month reached.
constexpr double kUnusedCategory = 99;

// The wage items of the wage fund (column 16), and of the other personal
// costs (17, 18) with the agreements, the crew's rewards and the severance.
constexpr const char* kWageFund[] = {
    "M_MesMzd",        "M_CasMzd",        "M_UkolMzd",       "M_PodilMzd",       "M_StalaMzda",     "M_ZaklMzdPresc",
    "M_ZaklMzdOstat",  "M_MOsOhod",       "M_DoplMinMzda",   "M_PripSvatek",     "M_PripPresc",     "M_PripSobNed",
    "M_PripPreferen",  "M_PripProstredi", "M_PripVedeni",    "M_PripRezimy",     "M_PripValor",     "M_PripNoc",
    "M_DoplTarifPrum", "M_Prem_Nakl",     "M_Premie1",       "M_Premie2",        "M_Premie3",       "M_Premie4",
    "M_Premie5",       "M_Premie6",       "M_Premie7",       "M_Premie8",        "M_OdmJPodnikat",  "M_OdmPohotovost",
    "M_Podily1",       "M_Podily2",       "M_Odmena1",       "M_Odmena2",        "M_Odmena3",       "M_Odmena4",
    "M_TantiemyStatOrg", "M_Odmena6",     "M_OdmStatOrg",    "M_NahrPriVyluce",  "M_NahrDovolena",  "M_NahrPrekPrac",
    "M_NahrStudium",   "M_NahrPrekOrg",   "M_NahrSvatek",    "M_NahrNevybrDov",  "M_Naturalie1",    "M_Naturalie2",
    "M_Volit63",       "M_Volit64",       "M_Dividendy",     "M_OdmenyStatOrg",  "M_Odstupne_Ost",  "M_Volit69",
    "M_VernostOdm",    "M_Stipendia",     "M_StatniPrisp",   "M_NahrSickDays",   "M_NahrFreeDays",  "M_KonkurencniDol",
    "M_Volit90",       "M_NahrRefund",    "M_Benefity",      "M_BenefityZdr"};
constexpr const char* kOtherCostsExtra[] = {"M_OdmenaUcnu", "M_OdmDohCinn", "M_OdmDohPrace", "M_OdmZN", "M_Odstupne"};
constexpr const char* kCountedCosts[] = {"M_OdmZN", "M_Odstupne", "M_KonkurencniDol"};

// Passes an item number through the common check together with the report's title and the item's
// name.
int Checked(int number, const char* name) { return KnownWageSheetItem(number, "Počet pracovníků", name); }

// Positions of a set of wage items, ascending as the sum walks them.
std::vector<int> Positions(std::span<const char* const> a, std::span<const char* const> b = {}) {
  // Duplicates are kept: an alias present in both lists would be summed twice, so the extra list
  // must not repeat an item of the first.
  std::vector<int> out;
  for (const char* n : a) out.push_back(Checked(payrolldata::WageItemNumberOfAlias(n), n));
  for (const char* n : b) out.push_back(Checked(payrolldata::WageItemNumberOfAlias(n), n));
  std::sort(out.begin(), out.end());
  return out;
}

const std::vector<int>& WageFundSet() {
  // The aliases are resolved once, at the first call, and the sorted positions are kept for the
  // rest of the process.
  static const std::vector<int> set = Positions(kWageFund);
  return set;
}
const std::vector<int>& OtherCostsSet() {
  static const std::vector<int> set = Positions(kWageFund, kOtherCostsExtra);
  return set;
}
const std::vector<int>& CountedCostsSet() {
  static const std::vector<int> set = Positions(kCountedCosts);
  return set;
}

// The four short readers below differ in the item group they address (3 for days, 0 for hours, 1
// for wages) and in how a name becomes an index. KD yields a whole number, the others a real one.
std::int32_t KD(master::Type_Kmen_obj& e, int m, const char* name) {
  return payrolldata::WageListInteger(e, m, 3, Checked(payrolldata::CalendarDayItemIndex(name), name), {}, "MzlKD", 0);
}
double PD(master::Type_Kmen_obj& e, int m, const char* name) {
  return payrolldata::WageListValue(e, m, 3, Checked(payrolldata::WorkingDayItemIndex(name), name), {}, "MzlPD", 0);
}
double H(master::Type_Kmen_obj& e, int m, const char* name) {
  return payrolldata::WageListValue(e, m, 0, Checked(payrolldata::HourItemIndex(name), name), {}, "MzlHo", 0);
}
double M(master::Type_Kmen_obj& e, int m, const char* name) {
  return payrolldata::WageListValue(e, m, 1, Checked(payrolldata::WageItemNumberOfAlias(name), name), {}, "MzlHo",
                                    0);
}

// Each item is read as a whole number before it is added, so the sum of a set is whole too.
double SumOf(master::Type_Kmen_obj& e, int m, const std::vector<int>& set) {
  double s = 0;
  for (int n : set) s += payrolldata::WageListInteger(e, m, 1, n, {}, "MzlHo", 0);
  return s;
}

// Classifies the month through a callback that sends statistics items to PD and the rest to KD.
// The last argument tells whether the employee has a wage list in that month. EvaluateMonth asks
// twice, with strict off and on, and feeds different columns from the two answers.
int HeadcountClass(master::Type_Kmen_obj& e, int m, bool strict) {
  const payrolldata::WageListMonthReader read = [&](int kind, std::string_view name) -> double {
    const std::string n(name);
    if (kind == payrolldata::kWageListStatistics) return PD(e, m, n.c_str());
    return KD(e, m, n.c_str());
  };
  return payrolldata::StatisticalActivityKind(read, strict, payrolldata::HasWageListOfMonth(e, m, 0, 0) ? 1 : 0);
}

// Outside the registered headcount: an agreement with something of the
// month, or leave that takes the employee out of it.
bool OutsideHeadcount(master::Type_Kmen_obj& e, int m) {
  // Sickness, care, injury and quarantine count for kinds 1, 2 and 22 alone. With KD_Nemoc at 3
  // and no other item set, kind 1 gives true, while kind 5 falls through to the shorter list below
  // and gives false.
  const std::int32_t kind = KD(e, m, "KD_DruhCinnosti");
  if (kind == 1 || kind == 2 || kind == 22) {
    if (PD(e, m, "pd_PocetOdprDnu") > 0 || H(e, m, "h_HodCelkem") > 0 || M(e, m, "M_OdmDohCinn") > 0 ||
        M(e, m, "M_OdmDohPrace") > 0)
      return true;
    for (const char* n : {"KD_Materska", "KD_Nemoc", "KD_OCR", "KD_UrazNeprac", "KD_UrazPrac", "KD_Karantena"})
      if (KD(e, m, n) > 0) return true;
  }
  // These items take an employee of whatever kind out of the headcount.
  for (const char* n : {"KD_Materska", "KD_RodDovol", "KD_MimoEvStav", "KD_Vojna"})
    if (KD(e, m, n) > 0) return true;
  return false;
}

// Department 42 becomes four spaces and "42"; a number of six or more characters stays as it is.
std::string SPocPLabel(std::int32_t department) {
  std::string s = std::to_string(department);
  return s.size() >= 6 ? s : std::string(6 - s.size(), ' ') + s;
}

// The padding letter keeps row and column apart in a name: row 3, column 4 gives "R3" and "S4",
// while row 12, column 18 gives "12" and "18".
std::string PadTwo(int n, char pad) {
  const std::string s = std::to_string(n);
  return s.size() >= 2 ? s : std::string(1, pad) + s;
}

// Leaves columns 2, 3, 4, 8, 9 and 15 as the ones printed with decimals.
bool IsIntegerColumn(int column) {
  return column == 1 || (column >= 5 && column <= 7) || (column >= 10 && column <= 14) || column >= 16;
}

struct TPocPUnitState {
  int category_rows = 0;
  bool page_by_department = false;
  std::unique_ptr<TPocPTableIndexFilter> view;
  std::unique_ptr<PocPTKovraSes> job;
  TReportCompanyParams params;
};

TPocPUnitState& SPocPUnit() { return base::CurrentAppContext().LayerState<TPocPUnitState>(); }

template <class F>
std::array<std::string, kPocPColumns> SPocPNames(F name) {
  // Column numbers start at 1 and array positions at 0, hence the shift.
  std::array<std::string, kPocPColumns> a;
  for (int c = 1; c <= kPocPColumns; ++c) a[static_cast<std::size_t>(c - 1)] = name(c);
  return a;
}

}  // namespace

const std::array<std::string, kPocPColumns>& PocPCellColumns() {
  static const auto a = SPocPNames([](int c) { return "_PoleUtv" + std::to_string(c); });
  return a;
}
const std::array<std::string, kPocPColumns>& PocPDepartmentColumns() {
  static const auto a = SPocPNames([](int c) { return "_PoleCUtv" + std::to_string(c); });
  return a;
}
const std::array<std::string, kPocPColumns>& PocPCompanyColumns() {
  static const auto a = SPocPNames([](int c) { return "_Pole" + std::to_string(c); });
  return a;
}
std::string PocPCategoryColumn(int row, int column) {
  return "_KatPrac" + PadTwo(row, 'R') + PadTwo(column, 'S');
}

int PocPCategoryRowCount() { return SPocPUnit().category_rows; }
// Clamped to 0 to 21, the number of categories a company table can hold.
void SetPocPCategoryRowCount(int rows) { SPocPUnit().category_rows = std::clamp(rows, 0, kPocPCategories); }
bool PocPPageByDepartment() { return SPocPUnit().page_by_department; }
void SetPocPPageByDepartment(bool on) { SPocPUnit().page_by_department = on; }

bool AcceptPocPEmployee(master::Type_Kmen_obj& e) { return e.MPPNM() != 0 && e.LoadMarker() == 0; }

// Half goes to the even neighbour in the whole-number columns: 2.5 prints as "2" and 3.5 as "4".
std::string PocPColumnText(int column, double value) {
  if (IsIntegerColumn(column)) return std::to_string(core::RoundHalfEvenToInt64(value));
  return core::TrimSpaces(core::FormatRealFixed(8, 2, false, value));
}

// A range is printed when last lies after first; otherwise the first month stands alone, as in
// "03/2026".
std::string PocPPeriodText(int first, int last, int year) {
  char b[64];
  if (last > first) std::snprintf(b, sizeof b, "%02d - %02d/%04d", first, last, year);
  else std::snprintf(b, sizeof b, "%02d/%04d", first, year);
  return std::string("Počet pracovníků za období ") + b;
}

TPocPTableIndexFilter::TPocPTableIndexFilter() = default;
TPocPTableIndexFilter::~TPocPTableIndexFilter() = default;

// Column c is stored at c - 1, and columns that do not apply stay 0, so the caller can add the
// result without further tests.
TPocPCell TPocPTableIndexFilter::EvaluateMonth(master::Type_Kmen_obj& e, int m) {
  TPocPCell v{};
  v[0] = KD(e, m, "KD_SkladbaMzd");
  const int k = HeadcountClass(e, m, false);
  // A month classed -1 contributes nothing but its category in column 1.
  if (k == -1) return v;
  const int strict = HeadcountClass(e, m, true);
  const bool last = m == LastMonth;
  const bool counted = k == 1;
  const double headcount = PD(e, m, "pd_EvidStav"), converted = PD(e, m, "pd_PrepStav");
  const double last_day = PD(e, m, "pd_EvStav");
  const bool second_job = KD(e, m, "KD_Soubeh") > 0;
  const bool woman = e.ItemInteger("Y2e") == 1;
  const auto set = [&v](int column, double value) { v[static_cast<std::size_t>(column - 1)] = value; };
  if (counted) {
    set(2, headcount);
    set(3, woman ? headcount : 0);
    set(4, converted);
    set(15, payrolldata::WageListInteger(e, m, 0, Checked(payrolldata::HourItemIndex("h_HodCelkem"), "h"), {},
                                         "MzlHo", 0));
    set(16, SumOf(e, m, WageFundSet()));
  }
  // Both sums are lambdas so that the long walk over the items runs just when a column needs it.
  const auto other_costs = [&] { return SumOf(e, m, OtherCostsSet()); };
  const auto counted_costs = [&] { return SumOf(e, m, CountedCostsSet()); };
  // Column 17 follows the strict class, column 18 the other one: class 0 takes the full set of
  // costs, otherwise the counted costs. v[16] is column 17, reused in column 18 when both classes
  // lead to the same set. A strict class other than 0 or 1 leaves column 17 at 0.
  if (strict == 0) set(17, other_costs());
  else if (strict == 1) set(17, counted_costs());
  set(18, k == 0 ? (strict == 0 ? v[16] : other_costs()) : (strict == 1 ? v[16] : counted_costs()));
  // Columns 5 to 14 describe the end of the range. For months 1 to 3 they are filled in month 3
  // alone, which is why CollectRows does not divide them.
  if (!last) return v;
  const bool in_headcount = last_day > 0 && !second_job && counted;
  if (!second_job && counted) set(5, last_day);
  if (in_headcount) {
    // Column 6 stays 0 when Y1c is at most 2 and Y5a reaches Y5b. Y1c 1 with Y5a 20 and Y5b 40
    // therefore still fills it.
    if (!(e.ItemInteger("Y1c") <= 2 && e.ItemValue("Y5a") >= e.ItemValue("Y5b"))) set(6, last_day);
    set(7, e.ItemValue("Y2e"));
    const std::int32_t degree = KD(e, m, "KD_StupenZPS");
    set(13, degree == 1 ? 1 : 0);
    set(14, degree == 2 ? 1 : 0);
  }
  // Unlike columns 5 to 7, 13 and 14, these two do not leave out a second job.
  if (last_day > 0 && counted) {
    set(8, converted);
    set(9, woman ? converted : 0);
  }
  // Independent of the counted class: an employee-month can appear here whatever k is, apart from
  // -1.
  if (OutsideHeadcount(e, m)) {
    // Parental leave takes precedence: a month with both kinds of leave goes to column 12 and not
    // to column 11.
    const double parental = PD(e, m, "pd_RodDovol");
    set(10, 1);
    set(11, parental == 0 && PD(e, m, "pd_Materska") > 0 ? 1 : 0);
    set(12, parental > 0 ? 1 : 0);
  }
  return v;
}

void TPocPTableIndexFilter::Accumulate() {
  // Clearing first lets the method run again on the same view without doubling the sums.
  Departments.clear();
  CategoryRows.clear();
  Company = {};
  for (TPocPCell& cell : Company) cell[0] = kUnusedCategory;
  std::int32_t previous = 0;
  const int count = EOLKmen ? EOLKmen->CountOf(AktIndexOL) : 0;
  for (int r = 0; r < count; ++r) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, AktIndexOL);
    if (!e) continue;
    for (int m = FirstMonth; m <= LastMonth; ++m) {
      const std::int32_t department = e->ItemInteger("Y1b");
      // A department opens when the number changes, so the list must be sorted by department; in
      // an unsorted list the same number would open several entries.
      if (department != previous) {
        previous = department;
        Departments.push_back(TPocPDepartment{SPocPLabel(department), {}});
      }
      // Employees of department 0 before the first numbered department
      // belong to no department of the report.
      if (Departments.empty()) continue;
      const std::int32_t category = KD(*e, m, "KD_SkladbaMzd");
      // A category outside 0 to 20 has no cell, so the month is left out of the department and the
      // company alike.
      if (category < 0 || category >= kPocPCategories) continue;
      TPocPCell& cell = Departments.back().cells[static_cast<std::size_t>(category)];
      TPocPCell& all = Company[static_cast<std::size_t>(category)];
      // Written before the month is evaluated, so a company category counts as used even when its
      // other columns remain 0.
      cell[0] = all[0] = category;
      const TPocPCell v = EvaluateMonth(*e, m);
      // Starts at 1 because position 0 holds the category, which must not be added up.
      for (std::size_t c = 1; c < v.size(); ++c) {
        cell[c] += v[c];
        all[c] += v[c];
      }
    }
  }
  // Company cells still marked 99 are dropped; the rest keep ascending category order.
  for (const TPocPCell& cell : Company)
    if (cell[0] != kUnusedCategory) CategoryRows.push_back(cell);
  SetPocPCategoryRowCount(static_cast<int>(CategoryRows.size()));
}

// The base class gets the view as its filter, and view_ keeps the typed reference that CollectRows
// reads.
PocPTKovraSes::PocPTKovraSes(printtemplates::TLayoutBuilder builder, TPocPTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}

PocPTKovraSes::~PocPTKovraSes() = default;

// The cells of a row must follow the order in which PreparePocPJob adds the columns: label, 18
// cells, 18 department totals, 18 company totals, then 18 for each category. Two used categories
// give 1 + 54 + 36 = 91 cells.
void PocPTKovraSes::CollectRows(int) {
  core::TRadkySloupceSes* rows = RowTable();
  if (!rows) return;
  const double months = view_.MonthCount();
  // Columns 2 to 4 are monthly averages: a sum of 10 over 3 months gives 3.33. MonthCount is at
  // least 1, so the division is defined.
  const auto averaged = [months](int c, double v) { return c >= 2 && c <= 4 ? core::RoundReal(2, v / months) : v; };
  // Lives across the departments, so the company totals grow from row to row and are complete in
  // the last one.
  TPocPCell totals{};
  for (const TPocPDepartment& d : view_.Departments) {
    TPocPCell department{};
    for (const TPocPCell& cell : d.cells) {
      double sum = 0;
      for (int c = 2; c <= kPocPColumns; ++c) sum += cell[static_cast<std::size_t>(c - 1)];
      // An untouched cell also has category 0, so zero sums are what tells it from a used one.
      // Categories 1 to 20 get their row even with zero sums.
      if (cell[0] == 0 && sum == 0) continue;
      rows->NewItem();
      rows->AddCell(d.label);
      for (int c = 1; c <= kPocPColumns; ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        const double v = averaged(c, cell[i]);
        if (c == 1) {
          department[i] = totals[i] = v;
        } else {
          // The totals add the rounded averages, so they agree with the printed rows: two rows of
          // 3.33 give 6.66.
          department[i] += v;
          totals[i] += v;
        }
        rows->AddCell(PocPColumnText(c, v));
      }
      for (int c = 1; c <= kPocPColumns; ++c) rows->AddCell(PocPColumnText(c, department[static_cast<std::size_t>(c - 1)]));
      for (int c = 1; c <= kPocPColumns; ++c) rows->AddCell(PocPColumnText(c, totals[static_cast<std::size_t>(c - 1)]));
      // The category table is repeated in every row, averaged from the company sums themselves, so
      // it can differ from the running totals in the last decimal.
      for (const TPocPCell& category : view_.CategoryRows)
        for (int c = 1; c <= kPocPColumns; ++c)
          rows->AddCell(PocPColumnText(c, averaged(c, category[static_cast<std::size_t>(c - 1)])));
      rows->CommitItem();
    }
  }
}

void PreparePocPJob(PocPTKovraSes& job) {
  // The cast holds because the constructor accepts no other filter type.
  TPocPTableIndexFilter& view = static_cast<TPocPTableIndexFilter&>(*job.GetFilter());
  job.BeginProgress(kSPocPTitle, 200);
  job.AddColumn("_Utvar", 0);
  job.AddColumn(PocPCellColumns()[0], 0);
  for (int c = 2; c <= kPocPColumns; ++c) job.AddColumn(PocPCellColumns()[static_cast<std::size_t>(c - 1)], 4);
  for (const std::string& name : PocPDepartmentColumns()) job.AddColumn(name, 4);
  for (const std::string& name : PocPCompanyColumns()) job.AddColumn(name, 4);
  // The number of columns depends on the data, so the view must be accumulated by now.
  for (int r = 1; r <= static_cast<int>(view.CategoryRows.size()); ++r)
    for (int c = 1; c <= kPocPColumns; ++c) job.AddColumn(PocPCategoryColumn(r, c), c == 1 ? 0 : 4);
  // Comes after the last AddColumn, since layout and rows both rely on the full set of columns.
  LayOutAndCollectRows(job);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, PocPPeriodText(view.FirstMonth, view.LastMonth, view.Year));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void RunHeadcountReport() {
  if (!WageSheetFileExists()) return;
  TPocPUnitState& unit = SPocPUnit();
  unit.params.Ensure();
  params::TParam& p = params::CompanyParams();
  int first = 1, last = 1;
  if (!AskReportMonths(p.GetMonth(), first, last)) return;
  unit.view = std::make_unique<TPocPTableIndexFilter>();
  TPocPTableIndexFilter& view = *unit.view;
  view.Year = static_cast<std::int16_t>(p.GetYear());
  view.FirstMonth = first;
  view.LastMonth = last;
  // An answer other than 6 leaves paging off. It is stored before the layout is built.
  SetPocPPageByDepartment(core::InformYesNo("Stránkovat po útvarech", "Chcete stránkovat po útvarech: ", true) == 6);
  view.NaplnData_Kmen_MzlPol(AcceptPocPEmployee, {}, first, last, 1, false, true, true, true);
  if (!view.EOLKmen) return;
  // Gives Accumulate the department order it depends on.
  view.EOLKmen->SortByIndex(2, view.AktIndexOL, false);
  view.Accumulate();
  unit.job = std::make_unique<PocPTKovraSes>(BuildPocPLayout, view);
  PreparePocPJob(*unit.job);
  (void)unit.job->Execute(false);
}

void FreeHeadcountReport() {
  TPocPUnitState& unit = SPocPUnit();
  // The job is released first because it refers to the view.
  unit.job.reset();
  unit.view.reset();
  unit.params.Free();
}

}  // namespace pel::reports
