/*
 * Averages earnings per tariff grade over a range of months, either for all workers together or
 * split into two groups by the leading digit of the KZAM code. GatherGradeTotals sums each
 * accepted employee-month at four levels and derives Summary from the grade totals. GradeRows
 * builds the wide table rows, and PrepareAvgEarningsByGradeJob passes the summary lines on as
 * numbered parameters. Column names, cells and parameters are tied together only by their order.
 * The employee list has to be sorted before gathering, since a department block ends where the
 * next employee's department differs.
 */
#include "reports/statistics/U_S_PrT.h"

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
#include "reports/statistics/U_S_PrK1.h"

namespace pel::reports {

namespace {

// The wage items of the fund, by their numbers in the fixed list of 180.
const std::vector<int>& GradeWageFund() {
  // The lambda runs once, on the first call; later calls return the same list.
  static const std::vector<int> set = [] {
    std::vector<int> out;
    for (int n = 10; n <= 38; ++n) out.push_back(n);
    out.push_back(40);
    for (int n = 49; n <= 59; ++n) out.push_back(n);
    out.push_back(86);
    return out;
  }();
  return set;
}

using earnings::Fixed;
using earnings::Ratio;
using earnings::Round;
using earnings::Whole;
std::string Padded(double v, std::size_t width) { return earnings::PaddedWhole(v, width); }
std::string Trimmed(int width, int decimals, double v) { return core::TrimSpaces(Fixed(width, decimals, v)); }

constexpr std::string_view kSPrTReport = "Přehled dle tarifních stupňů";


// "_TarStR1S0" … "_TarSt20S5": the grade and the slot right-aligned in two
// characters, filled with "R" and "S".
const std::vector<std::string>& PerGradeColumns() {
  // The grade is the outer loop and the slot the inner one, the same order in which GradeRows
  // appends six cells per grade.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (int g = 1; g <= kTariffGrades; ++g)
      for (int s = 0; s <= 5; ++s) {
        std::string grade = std::to_string(g), slot = std::to_string(s);
        if (grade.size() < 2) grade.insert(0, 2 - grade.size(), 'R');
        slot.insert(0, 2 - slot.size(), 'S');
        out.push_back("_TarSt" + grade + slot);
      }
    return out;
  }();
  return names;
}

// variant and used are copies taken from the view for the two accessors below. The view is
// declared before the job that refers to it, so it is destroyed after it.
struct TGradeUnitState {
  int variant = 1;
  int used = 0;
  std::unique_ptr<PrTarStTTableIndexFilter> view;
  std::unique_ptr<PrTarStTKovraSes> job;
  TReportCompanyParams params;
};

TGradeUnitState& SPrTUnit() { return base::CurrentAppContext().LayerState<TGradeUnitState>(); }

}  // namespace

// Wages and headcount go to the same side, so each side's average is made from matching sums.
void TGradeSums::Add(bool thp, double wages, double heads) {
  (thp ? wages_thp : wages_d) += wages;
  (thp ? heads_thp : heads_d) += heads;
}

bool GradeSplitVariant(int variant) { return variant == 2 || variant == 7; }

// In the split variants the first digit of a five-digit code is the category: 41234 / 10000 = 4,
// while 71234 gives 7. Variants 1 and 6 put everyone in category 1, so their sums all land on the
// thp side. In other variants the caller's value comes back unchanged.
int GradeWorkerCategory(int variant, std::int32_t kzam, int previous) {
  if (variant == 1 || variant == 6) return 1;
  if (GradeSplitVariant(variant)) return kzam / 10000;
  return previous;
}

std::vector<TGradeSummaryLine> GradeSummary(const TGradeTables& t, int variant) {
  std::vector<TGradeSummaryLine> out;
  const bool split = GradeSplitVariant(variant), single = variant == 1 || variant == 6;
  // Grades index the arrays directly from 1, so element 0 is not used.
  for (int g = 1; g <= kTariffGrades; ++g) {
    const TGradeSums& s = t.grade_totals[g];
    if (s.Empty()) continue;
    TGradeSummaryLine line{g, s.wages_thp, s.wages_d, s.heads_thp, s.heads_d, 0};
    // Category 1 is the only one in these variants, so the thp sums already cover all workers.
    if (single) line.average = static_cast<double>(Round(Ratio(s.wages_thp, s.heads_thp)));
    // Heads here are head-months, so this is a monthly average: 90000 over 3.00 head-months gives
    // 30000.
    if (split) line.average = static_cast<double>(Round(Ratio(s.wages_thp + s.wages_d, s.heads_thp + s.heads_d)));
    out.push_back(line);
  }
  return out;
}

std::vector<std::vector<std::string>> GradeRows(const TGradeTables& t, int variant, int months) {
  const double m = months > 0 ? months : 1;
  const bool split = GradeSplitVariant(variant), single = variant == 1 || variant == 6;
  // The per-grade cells are the same on every row: the period's totals per
  // average converted employee.
  std::vector<std::string> per_grade;
  bool any_grade = false;
  for (int k = 1; k <= kTariffGrades; ++k) {
    const TGradeSums& s = t.grade_totals[k];
    // Dividing by the months turns head-months into a mean headcount, so the average below covers
    // the whole period: wages of 90000 and 3.00 head-months over 3 months give 90000 / 1.00 =
    // 90000, against 30000 a month in the summary.
    const double wN = static_cast<double>(Round(s.wages_thp)), fN = s.heads_thp / m;
    const double wD = static_cast<double>(Round(s.wages_d)), fD = s.heads_d / m;
    if (wN == 0 && fN == 0 && wD == 0 && fD == 0) {
      // An empty grade still takes its six cells, otherwise the cells of later grades would slide
      // under the wrong columns.
      per_grade.insert(per_grade.end(), 6, std::string());
      continue;
    }
    any_grade = true;
    double average = 0;
    if (single) average = Ratio(wN, fN);
    if (split) average = Ratio(wN + wD, fN + fD);
    per_grade.insert(per_grade.end(), {std::to_string(k), Whole(wN), Fixed(10, 2, fN), Whole(average), Whole(wD),
                                       Fixed(10, 2, fD)});
  }
  // The averages of both categories: wages over the head-months.
  const auto both = [](const TGradeSums& s) {
    return Whole(Ratio(static_cast<double>(Round(s.wages_thp)) + static_cast<double>(Round(s.wages_d)),
                       s.heads_thp + s.heads_d));
  };
  std::vector<std::vector<std::string>> rows;
  for (const TGradeRow& r : t.rows) {
    for (int g = 1; g <= kTariffGrades; ++g) {
      const TGradeSums& s = r.grades[g];
      // A label without sums is possible: GatherGradeTotals sets the labels before it checks the
      // worker category.
      if (r.grade_labels[g].empty() || s.Empty()) continue;
      std::vector<std::string> row;
      // Eleven leading cells, six for each of 20 grades and nine at the end make 140.
      row.reserve(140);
      const double fN = s.heads_thp / m;
      row.insert(row.end(), {r.department_labels[g], r.grade_labels[g], Padded(s.wages_thp, 8), Fixed(8, 2, fN),
                             Whole(fN > 0 ? s.wages_thp / fN / m : 0)});
      // The department's total comes first and the organisation's second, as in the column names.
      for (const TGradeSums* total : {&r.total, &t.organisation})
        row.insert(row.end(), {Whole(total->wages_thp), Fixed(8, 2, total->heads_thp / m),
                               Whole(Ratio(total->wages_thp, total->heads_thp))});
      row.insert(row.end(), per_grade.begin(), per_grade.end());
      if (any_grade) {
        row.insert(row.end(), {Padded(s.wages_d, 8), Fixed(8, 2, s.heads_d / m), both(s)});
        for (const TGradeSums* total : {&r.total, &t.organisation})
          row.insert(row.end(), {Whole(total->wages_d), Fixed(8, 2, total->heads_d / m), both(*total)});
      } else {
        // Nine empty cells stand in for the nine of the other branch and keep all rows equally
        // long.
        row.insert(row.end(), 9, std::string());
      }
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

int AvgEarningsByGradeVariant() { return SPrTUnit().variant; }
int AvgEarningsByGradeUsed() { return SPrTUnit().used; }

bool AvgEarningsByGradeEmployeeTest(master::Type_Kmen_obj& e) { return e.LoadMarker() == 0 && e.MPPNM() != 0; }

PrTarStTTableIndexFilter::PrTarStTTableIndexFilter() = default;
PrTarStTTableIndexFilter::~PrTarStTTableIndexFilter() = default;

// Makes no check of employment or fund itself; GatherGradeTotals has tested both for the month
// before it calls this.
double PrTarStTTableIndexFilter::EmployeeMonthValue(master::Type_Kmen_obj& e, int kind, int m) {
  if (kind == 1) {
    double s = 0;
    for (int n : GradeWageFund()) s += payrolldata::WageListInteger(e, m, 1, n, {}, "MzlHo", 0);
    return s;
  }
  if (kind == 2) return earnings::ConvertedHeadcount(e, m, kSPrTReport);
  return 0;
}

void PrTarStTTableIndexFilter::GatherGradeTotals(int list) {
  // Both results are cleared, so gathering again does not add to old sums.
  Tables = {};
  Summary.clear();
  // Read once, so all employees and months take their grade from the same source.
  const bool grade_from_master = earnings::TariffFromMaster();
  const bool by_department = Variant >= 1 && Variant <= 4;
  // The department blocks grow with the company: no department is refused
  // for want of room, and the first block is opened by the first
  // employee-month whatever its department number.
  bool have_last = false;
  std::int32_t last = 0;
  int category = 0;
  if (list < 0) list = AktIndexOL;
  const int count = EOLKmen ? EOLKmen->CountOf(list) : 0;
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(i, list);
    if (!e) continue;
    for (int m = FirstMonth; m <= LastMonth; ++m) {
      const std::int64_t grade = earnings::TariffOfMonth(*e, m, grade_from_master, "Y4b", "pd_TarifSt", kSPrTReport);
      // A grade outside 0 to 255 stops the whole report with an error. Within that range, 0 or a
      // grade above kTariffGrades only leaves the month out.
      if (grade < 0 || grade > 255)
        throw core::RangeError("Přehled dle tarifních stupňů: chybný tarifní stupeň " + std::to_string(grade));
      if (grade < 1 || grade > kTariffGrades) continue;
      const std::int32_t kzam = payrolldata::WageListInteger(*e, m, 4, 0, "u_KZAM", "MzlHo", 0);
      if (kzam <= 0) continue;
      if (!earnings::ActualFundMonth(*e, m, kSPrTReport) || !earnings::EmploymentActivityMonth(*e, m, kSPrTReport)) continue;
      // Only the split variants use the leading digits, so only they reject a code of 2560000 or
      // more.
      if (GradeSplitVariant(Variant) && kzam / 10000 > 255)
        throw core::RangeError("Přehled dle tarifních stupňů: chybný kód KZAM " + std::to_string(kzam));
      category = GradeWorkerCategory(Variant, kzam, category);
      const std::int32_t department = e->ItemInteger("Y1b");
      if (by_department) {
        // A block is opened by the first month that passes the checks above, so a department with
        // no usable month leaves no empty row. The flag is needed because a first department
        // numbered 0 would equal the initial value of last.
        if (!have_last || department != last) {
          last = department;
          have_last = true;
          Tables.rows.emplace_back();
        }
      } else if (Tables.rows.empty()) {
        Tables.rows.emplace_back();
      }
      TGradeRow& row = Tables.rows.back();
      const int g = static_cast<int>(grade);
      std::string name;
      if (EOLNazUt)
        if (const auto* d = EOLNazUt->FindByNumber(department)) name = d->GetName();
      row.department_labels[g] = earnings::DepartmentLabel(last, name);
      row.grade_labels[g] = earnings::RightAligned(std::to_string(g), 5);
      // A code with fewer than five digits gives category 0 in the split variants: 4123 / 10000 =
      // 0. Such a month keeps its labels but adds nothing to the sums.
      if (category < 1 || category > 9) continue;
      // Categories 1 to 4 go to the thp side and 5 to 9 to the other.
      const bool thp = category <= 4;
      const double wages = EmployeeMonthValue(*e, 1, m);
      // Rounded for each month before adding, so all four levels below receive the same value and
      // stay consistent.
      const double heads = core::RoundReal(2, EmployeeMonthValue(*e, 2, m));
      row.grades[g].Add(thp, wages, heads);
      row.total.Add(thp, wages, heads);
      Tables.grade_totals[g].Add(thp, wages, heads);
      Tables.organisation.Add(thp, wages, heads);
    }
  }
  // Has to come after the loop, since it reads the finished grade totals.
  Summary = GradeSummary(Tables, Variant);
}

PrTarStTKovraSes::PrTarStTKovraSes(printtemplates::TLayoutBuilder builder, PrTarStTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}

PrTarStTKovraSes::~PrTarStTKovraSes() = default;

// Expects GatherGradeTotals to have run; the cells are added in exactly the order in which
// GradeRows delivers them.
void PrTarStTKovraSes::CollectRows(int) {
  core::TRadkySloupceSes* rows = RowTable();
  if (!rows) return;
  BeginSubProgress("Práce s daty", 1, 99);
  for (const auto& row : GradeRows(view_.Tables, view_.Variant, view_.LastMonth - view_.FirstMonth + 1)) {
    rows->NewItem();
    for (const std::string& cell : row) rows->AddCell(cell);
    rows->CommitItem();
  }
  EndSubProgress();
}

bool PrepareAvgEarningsByGradeJob(PrTarStTKovraSes& job, int year) {
  auto& view = static_cast<PrTarStTTableIndexFilter&>(*job.GetFilter());
  TGradeUnitState& unit = SPrTUnit();
  unit.variant = view.Variant;
  // One summary line per grade that has sums, which is also the number of parameter groups set
  // below.
  unit.used = static_cast<int>(view.Summary.size());
  // Checked before progress begins and before columns are added, so an empty result leaves only
  // the message.
  if (view.Summary.empty()) {
    (void)core::InformOk("Informace", "Sestavě nevyhovuje ani jeden zaměstnanec");
    return false;
  }
  job.BeginProgress("Přehled o průměrných příjmech", 200);
  const std::pair<const char*, int> head[] = {
      {"_Utvar", 0},         {"_TarSt_N", 1},       {"_MzdP_N", 3},         {"_PrepSt_N", 0},
      {"_Prumer_N", 3},      {"SumaUtvarMzdP", 3},  {"SumaUtvarStav", 0},   {"SumaUtvarPrum", 3},
      {"SumaCelkemMzdP", 3}, {"SumaCelkemStav", 0}, {"SumaCelkemPrum", 3}};
  const std::pair<const char*, int> tail[] = {
      {"_MzdP_D", 3},          {"_PrepSt_D", 0},         {"_Prumer_D", 3},
      {"SumaUtvarMzdP_D", 3},  {"SumaUtvarStav_D", 0},   {"SumaUtvarPrum_D", 3},
      {"SumaCelkemMzdP_D", 3}, {"SumaCelkemStav_D", 0},  {"SumaCelkemPrum_D", 3}};
  // Head, per-grade and tail columns are added in the order of the cells in a GradeRows row.
  for (const auto& [name, kind] : head) job.AddColumn(name, kind);
  for (const std::string& name : PerGradeColumns()) job.AddColumn(name, 3);
  for (const auto& [name, kind] : tail) job.AddColumn(name, kind);
  if (!CollectEmployeeRows(job)) return false;
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, "Přehled o průměrných příjmech dle tarifních stupňů");
  job.SetParameter(3, KzamPeriodText(view.FirstMonth, view.LastMonth, year));
  job.SetParameter(4, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(5, "Přepočtené stavy");
  job.SetParameter(6, "Průměr");
  job.SetParameter(7, "Tar.stupeň");
  // Each summary line takes six parameters after the fixed ones: the first fills 8 to 13, the
  // second 14 to 19. The numbers follow the position in the summary, not the grade, so skipped
  // grades leave no gaps.
  int n = 8;
  for (const TGradeSummaryLine& s : view.Summary) {
    job.SetParameter(n++, Trimmed(2, 0, s.grade));
    job.SetParameter(n++, Trimmed(8, 0, s.wages_thp));
    job.SetParameter(n++, Trimmed(8, 0, s.wages_d));
    job.SetParameter(n++, Trimmed(8, 2, s.heads_thp));
    job.SetParameter(n++, Trimmed(8, 2, s.heads_d));
    job.SetParameter(n++, Trimmed(8, 0, s.average));
  }
  job.PublishColumnNames();
  return true;
}

void RunAvgEarningsByGrade() {
  TGradeUnitState& unit = SPrTUnit();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  unit.variant = sp ? sp->GetActionParameter() : 1;
  if (!WageSheetFileExists()) return;
  unit.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // Only variants 1 and 2 ask about departments; No turns them into 6 and 7, and any other start
  // variant goes on as given.
  if (unit.variant == 1 || unit.variant == 2) {
    const int answer = core::InformYesNo("Dotaz", "Tisk za střediska ?", true);
    if (answer != 6 && answer != 7) return;
    if (answer == 7) unit.variant += 5;
  }
  unit.view = std::make_unique<PrTarStTTableIndexFilter>();
  PrTarStTTableIndexFilter& view = *unit.view;
  view.Variant = unit.variant;
  int first = 1, last = 1;
  // The months have to be known before the data is loaded, because the range is passed to the load
  // as well as to the view.
  if (!AskReportMonths(p.GetMonth(), first, last)) return;
  view.FirstMonth = first;
  view.LastMonth = last;
  view.NaplnData_Kmen_MzlPol(AvgEarningsByGradeEmployeeTest, {}, first, last, 1, false, true, true, false);
  // Brings employees of one department together; without the sort a department could open several
  // blocks, each with only part of its total.
  if (view.EOLKmen) view.EOLKmen->SortByIndex(7, view.AktIndexOL, false);
  // GatherGradeTotals takes department names for the labels from this list, so it is loaded first.
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  view.GatherGradeTotals(-1);
  unit.job = std::make_unique<PrTarStTKovraSes>(BuildAvgEarningsByGradeLayout, view);
  if (PrepareAvgEarningsByGradeJob(*unit.job, p.GetYear())) (void)unit.job->Execute(false);
}

void FreeAvgEarningsByGrade() {
  TGradeUnitState& unit = SPrTUnit();
  // The job refers to the view and has to be released before it.
  unit.job.reset();
  unit.view.reset();
  unit.params.Free();
}

}  // namespace pel::reports
