/*
 * Sums converted headcount, paid wages, evaluation and bonuses of employees by tariff class and
 * grade over a range of months and prints them in one of two variants. RunWageFundsByClassGrade
 * loads the employees into a view, and one of its two Gather methods walks every employee month
 * and fills Tables. PrepareWageFundsByClassGradeJob then declares the columns and has the rows
 * collected, which CollectRows takes from ClassGradeRows. Gathering must come before the
 * preparation, since the rows are made from Tables alone. Variant 1 lists the nonempty class and
 * grade pairs with amounts, variant 2 is a grid of headcounts.
 */
#include "reports/statistics/U_S_PTS.h"

#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/EarningsCommon.h"
#include "reports/statistics/U_S_PrK1.h"

namespace pel::reports::classgrade {

namespace {

using namespace earnings;

constexpr std::string_view kSPTSReport = "Přehled mzd.prostředků dle tar.tříd a tar.st.";

// The wage items of the kinds 2 to 5, by their numbers in the fixed list.
const std::vector<int>& PaidWagesA() {
  static const std::vector<int> set =
      WageItemNumbers({{10, 11}, {15, 15}, {23, 25}, {50, 57}, {60, 61}, {80, 81}, {86, 86}});
  return set;
}
const std::vector<int>& Evaluation() {
  static const std::vector<int> set = WageItemNumbers({{17, 17}});
  return set;
}
const std::vector<int>& Bonuses() {
  static const std::vector<int> set = WageItemNumbers({{30, 38}});
  return set;
}
// Used in place of PaidWagesA, never together with it. Both leave out 17 and 30 to 38, which
// Evaluation and Bonuses hold, so a row's total of paid, evaluation and bonuses counts no item
// twice. A change of one set must keep them apart.
const std::vector<int>& PaidWagesB() {
  static const std::vector<int> set =
      WageItemNumbers({{10, 16}, {18, 29}, {40, 40}, {49, 59}, {80, 81}, {86, 86}});
  return set;
}

// The job refers to the view, so it is declared later and destroyed earlier.
struct TClassGradeUnitState {
  int variant = 1;
  std::unique_ptr<PrTarStTTableIndexFilter> view;
  std::unique_ptr<PrTarStTKovraSes> job;
  TReportCompanyParams params;
};

TClassGradeUnitState& SPTSUnit() { return base::CurrentAppContext().LayerState<TClassGradeUnitState>(); }

// Class and grade 20 hold the months without one and print "0".
std::string CellLabel(int n) { return n == kTariffCells ? "0" : std::to_string(n); }

}  // namespace

void TClassGradeSums::Add(const TClassGradeSums& s) {
  heads += s.heads;
  paid += s.paid;
  evaluation += s.evaluation;
  bonuses += s.bonuses;
}

// Turns a tariff value into a table index: 7 stays 7 and 0 becomes kTariffCells, since index 0 is
// not used. Values up to 255 pass even when they exceed the tables, so callers must check the
// bound before indexing. Anything outside 0-255 throws.
int TariffCell(std::int64_t value) {
  if (value < 0 || value > 255)
    throw core::RangeError(std::string(kSPTSReport) + ": chybná tarifní třída nebo stupeň " + std::to_string(value));
  return value == 0 ? kTariffCells : static_cast<int>(value);
}

// Makes the printed cells of each row, in the column order that PrepareWageFundsByClassGradeJob
// declares; the two must change together. A variant other than 1 or 2 gives no rows.
std::vector<std::vector<std::string>> ClassGradeRows(const TClassGradeTables& t, int variant, int months) {
  // Headcounts were added up month by month and are divided here to give an average: 3 full heads
  // over 3 months sum to 9 and print as 3.00. Amounts of money stay totals of the range. A count
  // of months below 1 divides by 1.
  const double m = months > 0 ? months : 1;
  std::vector<std::vector<std::string>> rows;
  if (variant == 1) {
    // The last five cells repeat the organisation's totals on every row, so they can be printed
    // from whichever row is current.
    const TClassGradeSums& o = t.organisation;
    for (int c = 1; c <= kTariffCells; ++c)
      for (int g = 1; g <= kTariffCells; ++g) {
        const TClassGradeSums& s = t.cells[c][g];
        if (s.Empty()) continue;
        rows.push_back({CellLabel(c), CellLabel(g), Fixed(8, 2, s.heads / m), Whole(s.paid), Whole(s.evaluation),
                        Whole(s.bonuses), Whole(s.paid + s.evaluation + s.bonuses), Fixed(10, 2, o.heads / m),
                        Whole(o.paid), Whole(o.evaluation), Whole(o.bonuses),
                        Whole(o.paid + o.evaluation + o.bonuses)});
      }
  } else if (variant == 2) {
    // One row per grade: the grade, the heads of each class in it, then the totals of each class
    // over all grades, again the same on every row. The first index of cells is the class, the
    // second the grade.
    for (int g = 1; g <= kHeadcountTable; ++g) {
      std::vector<std::string> row{std::to_string(g)};
      for (int k = 1; k <= kHeadcountTable; ++k) row.push_back(Fixed(8, 2, t.cells[k][g].heads / m));
      for (int k = 1; k <= kHeadcountTable; ++k) row.push_back(Fixed(8, 2, t.class_heads[k] / m));
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

int WageFundsByClassGradeVariant() { return SPTSUnit().variant; }

bool WageFundsByClassGradeEmployeeTest(master::Type_Kmen_obj& e) { return e.LoadMarker() == 0 && e.MPPNM() != 0; }

PrTarStTTableIndexFilter::PrTarStTTableIndexFilter() = default;
PrTarStTTableIndexFilter::~PrTarStTTableIndexFilter() = default;

// Kinds 2 and 5 are two readings of paid wages, of which GatherFundsByClassGrade takes one. An
// unknown kind gives 0.
double PrTarStTTableIndexFilter::EmployeeMonthAmount(master::Type_Kmen_obj& e, int kind, int m) {
  switch (kind) {
    case 1: return ConvertedHeadcount(e, m, kSPTSReport);
    case 2: return WageItemIntegerSum(e, m, PaidWagesA());
    case 3: return WageItemIntegerSum(e, m, Evaluation());
    case 4: return WageItemIntegerSum(e, m, Bonuses());
    case 5: return WageItemIntegerSum(e, m, PaidWagesB());
    default: return 0;
  }
}

namespace {

// Each month of the range, and in it each employee of the list, with the
// class and grade the month counts under.
template <class Visit>
void EachEmployeeMonth(PrTarStTTableIndexFilter& view, int list, Visit visit) {
  // Asked once per pass, so that all months and employees take class and grade from the same
  // source.
  const bool from_master = TariffFromMaster();
  if (list < 0) list = view.AktIndexOL;
  const int count = view.EOLKmen ? view.EOLKmen->CountOf(list) : 0;
  for (int m = view.FirstMonth; m <= view.LastMonth; ++m)
    for (int i = 0; i < count; ++i) {
      master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, list);
      if (!e) continue;
      // Class and grade are looked up for each month, so one employee may count in different cells
      // within the range. Both can exceed the tables, and visit must check them.
      const int c = TariffCell(TariffOfMonth(*e, m, from_master, "Y4a", "pd_TarifTrida", kSPTSReport));
      const int g = TariffCell(TariffOfMonth(*e, m, from_master, "Y4b", "pd_TarifSt", kSPTSReport));
      visit(*e, m, c, g);
    }
}

}  // namespace

void PrTarStTTableIndexFilter::GatherFundsByClassGrade(int list) {
  // Starting from empty tables lets the method be called again without doubling the sums.
  Tables = {};
  params::TParam* p = params::CompanyParamsOrNull();
  // Without company parameters, or with P124 other than 65, the wider set of kind 5 is used.
  const int paid_kind = p && p->ItemValue("P124") == 65 ? 2 : 5;
  EachEmployeeMonth(*this, list, [&](master::Type_Kmen_obj& e, int m, int c, int g) {
    // A month outside the table is left out of the organisation's totals too, so these remain the
    // sum of the cells.
    if (c > kTariffCells || g > kTariffCells) return;
    const TClassGradeSums s{EmployeeMonthAmount(e, 1, m), EmployeeMonthAmount(e, paid_kind, m),
                            EmployeeMonthAmount(e, 3, m), EmployeeMonthAmount(e, 4, m)};
    Tables.cells[c][g].Add(s);
    Tables.organisation.Add(s);
  });
}

// Fills only headcounts; the amounts in the cells stay zero. Each month goes into its cell and its
// class total in the same step, so a class total equals the sum of its grades.
void PrTarStTTableIndexFilter::GatherHeadcountByClassGrade(int list) {
  Tables = {};
  EachEmployeeMonth(*this, list, [&](master::Type_Kmen_obj& e, int m, int c, int g) {
    if (c > kHeadcountTable || g > kHeadcountTable) return;
    const double heads = EmployeeMonthAmount(e, 1, m);
    Tables.cells[c][g].heads += heads;
    Tables.class_heads[c] += heads;
  });
}

// Keeps a reference to the view and gives its address to the base class, so the view must outlive
// the job.
PrTarStTKovraSes::PrTarStTKovraSes(printtemplates::TLayoutBuilder builder, PrTarStTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}

PrTarStTKovraSes::~PrTarStTKovraSes() = default;

// Needs Tables filled beforehand and reads no employees itself. Both end months count, so a range
// from 1 to 3 is divided by 3.
void PrTarStTKovraSes::CollectRows(int) {
  core::TRadkySloupceSes* rows = RowTable();
  if (!rows) return;
  BeginSubProgress("Práce s daty", 1, view_.Variant == 2 ? kHeadcountTable : kTariffCells);
  for (const auto& row : ClassGradeRows(view_.Tables, view_.Variant, view_.LastMonth - view_.FirstMonth + 1)) {
    rows->NewItem();
    for (const std::string& cell : row) rows->AddCell(cell);
    rows->CommitItem();
  }
  EndSubProgress();
}

bool PrepareWageFundsByClassGradeJob(PrTarStTKovraSes& job, int year) {
  // The cast is unchecked: the job must have been built over a PrTarStTTableIndexFilter.
  auto& view = static_cast<PrTarStTTableIndexFilter&>(*job.GetFilter());
  // Keeps the value returned by WageFundsByClassGradeVariant in step with the view being printed,
  // also when the caller did not set it.
  SPTSUnit().variant = view.Variant;
  job.BeginProgress(std::string(kSPTSReport), 50);
  if (view.Variant == 1) {
    const std::pair<const char*, int> columns[] = {
        {"_TarTr", 1},          {"_TarSt", 1},          {"_PrepPoc", 0},          {"_VyplacMzd", 3},
        {"_OsOhod", 3},         {"_Odmeny", 3},         {"_MzdCelk", 3},          {"SumaCelkemPrepPoc", 0},
        {"SumaCelkemVypMzd", 3}, {"SumaCelkemOsO", 3},  {"SumaCelkemOdm", 3},     {"SumaCelkemMzdOdm", 3}};
    for (const auto& [name, kind] : columns) job.AddColumn(name, kind);
  } else if (view.Variant == 2) {
    job.AddColumn("_Stupen", 0);
    for (int k = 1; k <= kHeadcountTable; ++k) job.AddColumn("_Trida" + std::to_string(k), 0);
    for (int k = 1; k <= kHeadcountTable; ++k) job.AddColumn("_SloupCelk" + std::to_string(k), 0);
  }
  // Runs after the columns are declared. On failure the parameters stay unset and the false result
  // keeps the caller from executing the job.
  if (!CollectEmployeeRows(job)) return false;
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, view.Variant == 1
                          ? "Přehled mzdových prostředků dle tarifních tříd a tarifních stupňů"
                          : "Počet pracovníků z řádku 1/tab. č. 1/ v jednotlivých třídách a stupních (přepočt.pracov.)");
  job.SetParameter(3, KzamPeriodText(view.FirstMonth, view.LastMonth, year));
  job.SetParameter(4, core::FormatShortDate(core::TodayDate()));
  if (view.Variant == 2) job.SetParameter(5, "Tarifní    třídy :");
  job.PublishColumnNames();
  return true;
}

void RunWageFundsByClassGrade() {
  TClassGradeUnitState& unit = SPTSUnit();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // The start parameters choose the variant; without them it is 1.
  unit.variant = sp ? sp->GetActionParameter() : 1;
  if (!WageSheetFileExists()) return;
  unit.params.Ensure();
  params::TParam& p = params::CompanyParams();
  int first = 1, last = 1;
  if (!AskReportMonths(p.GetMonth(), first, last)) return;
  unit.view = std::make_unique<PrTarStTTableIndexFilter>();
  PrTarStTTableIndexFilter& view = *unit.view;
  // Variant and months must be in the view before gathering and printing, which read them from
  // there.
  view.Variant = unit.variant;
  view.FirstMonth = first;
  view.LastMonth = last;
  // Cancelled records are loaded and left out by the employee test.
  view.NaplnData_Kmen_MzlPol(WageFundsByClassGradeEmployeeTest, {}, first, last, 1, false, true, true, true);
  if (view.EOLKmen) view.EOLKmen->SortByIndex(7, view.AktIndexOL, false);
  // -1 stands for the active list. Exactly one of the two runs for a known variant; for another
  // one Tables stays empty.
  if (view.Variant == 1) view.GatherFundsByClassGrade(-1);
  if (view.Variant == 2) view.GatherHeadcountByClassGrade(-1);
  unit.job = std::make_unique<PrTarStTKovraSes>(BuildWageFundsByClassGradeLayout, view);
  if (PrepareWageFundsByClassGradeJob(*unit.job, p.GetYear())) (void)unit.job->Execute(false);
}

// Releases the job before the view it refers to. The variant keeps its last value.
void FreeWageFundsByClassGrade() {
  TClassGradeUnitState& unit = SPTSUnit();
  unit.job.reset();
  unit.view.reset();
  unit.params.Free();
}

}  // namespace pel::reports::classgrade
