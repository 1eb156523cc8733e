/*
 * Averages earnings per accounting category over a range of months, by department or for the whole
 * organisation. RunAvgEarningsByCategory fills and sorts the view's employee list,
 * GatherCategoryTotals cuts it into department blocks and category runs, and CategoryRows formats
 * them for the job. Blocks and runs are recognised only by a change between neighbouring
 * employees, so the result depends on the sort made before gathering. The choice of departments is
 * kept both in the view and in the unit state, where AvgEarningsByCategoryByDepartment reads it.
 */
#include "reports/statistics/U_S_PrK2.h"

#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/EarningsCommon.h"
#include "reports/statistics/U_S_PrK1.h"

namespace pel::reports {

namespace {

using namespace earnings;

constexpr std::string_view kSPrK2Report = "Přehled dle kategorie zúčtování";
constexpr const char* kSPrK2Title = "Přehled o průměrných příjmech dle kategorie zúčtování";

// The items of the tariff-grade fund without the reward of a state body
// (49), with the pay for sick days and free days (80, 81).
const std::vector<int>& CategoryWageFund() {
  // Compared with the wage fund of the KZAM report, items 41 to 49 are left out.
  static const std::vector<int> set = WageItemNumbers({{10, 38}, {40, 40}, {50, 59}, {80, 81}, {86, 86}});
  return set;
}

// As the job refers to the view, view is declared first and is therefore destroyed after it.
struct TCategoryUnitState {
  bool by_department = true;
  std::unique_ptr<PrKZAM2TTableIndexFilter> view;
  std::unique_ptr<PrKZAM2TKovraSes> job;
  TReportCompanyParams params;
};

TCategoryUnitState& SPrK2Unit() { return base::CurrentAppContext().LayerState<TCategoryUnitState>(); }

std::string Heads(double v) { return Fixed(8, 2, v); }

}  // namespace

// Run and organisation averages divide wages by the summed head-months, which gives a monthly
// figure directly. The block's average goes through the rounded mean headcount instead. With wages
// of 150000 and 5.00 head-months over 3 months, the run shows 30000, while the block shows 150000
// / 1.67 / 3, about 29940.
std::vector<std::vector<std::string>> CategoryRows(const TCategoryTables& t, int months) {
  const double m = months > 0 ? months : 1;
  const double org_heads = core::RoundReal(2, t.heads / m);
  std::vector<std::vector<std::string>> rows;
  for (const TCategoryBlock& b : t.blocks) {
    // The department's average divides by its headcount already rounded.
    const double d = core::RoundReal(2, b.heads / m);
    for (const TCategoryRun& r : b.runs) {
      // A run whose wages and headcount are both zero is not printed, though its block still
      // repeats its totals on the other rows.
      if (r.category_label.empty() || (r.wages == 0 && r.heads == 0)) continue;
      rows.push_back({r.department_label, r.category_label, PaddedWhole(r.wages, 8),
                      Heads(core::RoundReal(2, r.heads / m)), Whole(r.heads != 0 ? r.wages / r.heads : 0),
                      Whole(b.wages), Heads(d), Whole(d != 0 ? b.wages / d / m : 0), Whole(t.wages),
                      Heads(org_heads), Whole(t.heads != 0 ? t.wages / t.heads : 0)});
    }
  }
  return rows;
}

bool AvgEarningsByCategoryByDepartment() { return SPrK2Unit().by_department; }

// Lets a negative category through; GatherCategoryTotals drops it later, as it takes only values
// above zero.
bool AvgEarningsByCategoryEmployeeTest(master::Type_Kmen_obj& e) {
  return e.MPPNM() != 0 && e.ItemInteger("Y59a") != 0;
}

PrKZAM2TTableIndexFilter::PrKZAM2TTableIndexFilter() = default;
PrKZAM2TTableIndexFilter::~PrKZAM2TTableIndexFilter() = default;

// Both kinds need employment activity and an actual fund in the month, so wages and headcount are
// counted over the same months.
double PrKZAM2TTableIndexFilter::EmployeeMonthValue(master::Type_Kmen_obj& e, int kind, int m) {
  if (kind != 1 && kind != 2) return 0;
  if (!EmploymentActivityMonth(e, m, kSPrK2Report) || !ActualFundMonth(e, m, kSPrK2Report)) return 0;
  return kind == 1 ? RoundedWageItemSum(e, m, CategoryWageFund()) : ConvertedHeadcount(e, m, kSPrK2Report);
}

void PrKZAM2TTableIndexFilter::GatherCategoryTotals(int list) {
  Tables = {};
  // A negative list number stands for the view's current list, the one RunAvgEarningsByCategory
  // sorts.
  if (list < 0) list = AktIndexOL;
  const int count = EOLKmen ? EOLKmen->CountOf(list) : 0;
  // The blocks and their runs grow with the company; the first block opens
  // with the first employee whatever the number of its department.
  bool have_department = false;
  std::int32_t last_department = 0, last_category = 0;
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(i, list);
    if (!e) continue;
    // Read once per employee from the master record, so all months of an employee go to one
    // department, unlike the KZAM report, which takes the department of each month.
    const std::int32_t department = e->ItemInteger("Y1b");
    if (ByDepartment) {
      if (!have_department || department != last_department) {
        have_department = true;
        last_department = department;
        Tables.blocks.emplace_back();
      }
    } else if (Tables.blocks.empty()) {
      // Without departments a single block takes everyone, and it is opened only once.
      Tables.blocks.emplace_back();
    }
    TCategoryBlock& block = Tables.blocks.back();
    const std::int32_t category = e->ItemInteger("Y59a");
    // The block is already open at this point, but one left without runs yields no rows.
    if (category <= 0) continue;
    // The empty check matters at the start of a block: if one department ends with category 3 and
    // the next begins with 3, last_category alone would not open a run, and back() below would be
    // called on an empty vector.
    if (block.runs.empty() || category != last_category) {
      last_category = category;
      block.runs.emplace_back();
    }
    TCategoryRun& run = block.runs.back();
    run.department_label = DepartmentLabel(ByDepartment ? last_department : 0, EOLNazUt.get());
    run.category_label = RightAligned(std::to_string(category), 5);
    double wages = 0, heads = 0;
    for (int m = FirstMonth; m <= LastMonth; ++m) {
      // Each month is rounded before it is added, wages to whole numbers and headcount to two
      // decimals, so the same rounded amounts go into run, block and organisation.
      wages += static_cast<double>(Round(EmployeeMonthValue(*e, 1, m)));
      heads += core::RoundReal(2, EmployeeMonthValue(*e, 2, m));
    }
    run.wages += wages;
    run.heads += heads;
    block.wages += wages;
    block.heads += heads;
    Tables.wages += wages;
    Tables.heads += heads;
  }
}

PrKZAM2TKovraSes::PrKZAM2TKovraSes(printtemplates::TLayoutBuilder builder, PrKZAM2TTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}

PrKZAM2TKovraSes::~PrKZAM2TKovraSes() = default;

void PrKZAM2TKovraSes::CollectRows(int) {
  core::TRadkySloupceSes* rows = RowTable();
  if (!rows) return;
  BeginSubProgress("Práce s daty", 1, 99);
  // The month count includes both ends: months 1 to 3 give 3.
  for (const auto& row : CategoryRows(view_.Tables, view_.LastMonth - view_.FirstMonth + 1)) {
    rows->NewItem();
    for (const std::string& cell : row) rows->AddCell(cell);
    rows->CommitItem();
  }
  EndSubProgress();
}

bool PrepareAvgEarningsByCategoryJob(PrKZAM2TKovraSes& job, int year) {
  auto& view = static_cast<PrKZAM2TTableIndexFilter&>(*job.GetFilter());
  // Makes AvgEarningsByCategoryByDepartment() answer for this job's view.
  SPrK2Unit().by_department = view.ByDepartment;
  job.BeginProgress("Přehled o průměrných příjmech", 200);
  // The order has to match the eleven cells of each row from CategoryRows, as cells carry no
  // names.
  const std::pair<const char*, int> columns[] = {
      {"_Utvar", 0},         {"_KatZuct_N", 1},     {"_MzdP_N", 3},       {"_PrepSt_N", 0},
      {"_Prumer_N", 3},      {"SumaUtvarMzdP", 3},  {"SumaUtvarStav", 0}, {"SumaUtvarPrum", 3},
      {"SumaCelkemMzdP", 3}, {"SumaCelkemStav", 0}, {"SumaCelkemPrum", 3}};
  for (const auto& [name, kind] : columns) job.AddColumn(name, kind);
  if (!CollectEmployeeRows(job)) return false;
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, kSPrK2Title);
  job.SetParameter(3, KzamPeriodText(view.FirstMonth, view.LastMonth, year));
  job.SetParameter(4, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(5, "Přepočtené stavy");
  job.SetParameter(6, "Průměr");
  job.SetParameter(7, "Kat.zúčt.");
  job.PublishColumnNames();
  return true;
}

void RunAvgEarningsByCategory() {
  TCategoryUnitState& unit = SPrK2Unit();
  if (!WageSheetFileExists()) return;
  unit.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int answer = core::InformYesNo("Dotaz", "Tisk za střediska ?", true);
  if (answer != 6 && answer != 7) return;
  unit.by_department = answer == 6;
  int first = 1, last = 1;
  // Leaving the month question ends the run before a new view is created, so the previous view and
  // job stay as they were.
  if (!AskReportMonths(p.GetMonth(), first, last)) return;
  unit.view = std::make_unique<PrKZAM2TTableIndexFilter>();
  PrKZAM2TTableIndexFilter& view = *unit.view;
  view.ByDepartment = unit.by_department;
  view.FirstMonth = first;
  view.LastMonth = last;
  view.NaplnData_Kmen_MzlPol(AvgEarningsByCategoryEmployeeTest, {}, first, last, 1, false, true, true, true);
  // Puts employees of one block and category next to each other. Gathering an unsorted list would
  // open a new block or run at each change and print the same category several times.
  if (view.EOLKmen) view.EOLKmen->SortByIndex(unit.by_department ? 32 : 33, view.AktIndexOL, false);
  // Needed before gathering, because the run labels look up department names in this list.
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  view.GatherCategoryTotals(-1);
  unit.job = std::make_unique<PrKZAM2TKovraSes>(BuildAvgEarningsByCategoryLayout, view);
  if (PrepareAvgEarningsByCategoryJob(*unit.job, p.GetYear())) (void)unit.job->Execute(false);
}

void FreeAvgEarningsByCategory() {
  TCategoryUnitState& unit = SPrK2Unit();
  // Released before the view it points to.
  unit.job.reset();
  unit.view.reset();
  unit.params.Free();
}

}  // namespace pel::reports
