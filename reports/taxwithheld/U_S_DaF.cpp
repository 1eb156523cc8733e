/*
 * Prints two reports from one view of employees and their tax adjustments: a list of the
 * adjustments with overpayments and underpayments, and a table of monthly tax figures. Both runs
 * drop the previous job and view, load the company parameters, choose the template variant, build
 * a view and hand it to a DanFTKovraSes, whose page kind decides how rows are collected. The list
 * sums its totals while writing rows; the table is computed in full beforehand and then only
 * copied into a single row. The job refers to the view, so the view has to be created first and
 * released last.
 */
#include "reports/taxwithheld/U_S_DaF.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/taxamounts/TaxAmounts.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/frame/ReportFrame.h"
#include "reports/taxwithheld/SDaF_Pts.h"

namespace pel::reports {

namespace daf {

// A kind's total goes whole to one side by its sign. As callers pass the totals of one employee,
// amounts of +500 and -200 in one kind net to 300 under for him, while +500 and -200 of two
// employees stay apart as 500 under and -200 over.
void TOverUnder::Add(const TKindTotals& totals) {
  for (std::size_t k = 0; k < totals.size(); ++k) (totals[k] <= 0 ? over[k] : under[k]) += totals[k];
}

// The year before the processed one is recognised by its number: 2023 while processing 2024 gives
// "oprava RZD". Of the rest, 0 gives an empty text, 99 gives "RZD" and 5 gives "05.".
std::string PeriodLabel(std::uint16_t period, int processing_year) {
  if (period == 0) return {};
  if (period + 1 == processing_year) return "oprava RZD";
  if (period == 99) return "RZD";
  char b[16];
  std::snprintf(b, sizeof b, "%02u.", static_cast<unsigned>(period));
  return b;
}

// Eight is the least width, not a limit: a number of nine digits comes out whole and is no longer
// aligned with the others.
std::string Amount8(std::int64_t v) {
  char b[32];
  std::snprintf(b, sizeof b, "%8lld", static_cast<long long>(v));
  return b;
}

// Fills one column for each month and keeps the sums for the last column. With last_month 3,
// columns 4 to 12 stay empty strings and the total covers three months.
TBasisTable BasisTable(const std::array<TBasisMonth, 12>& months, int last_month) {
  TBasisTable t{};
  std::array<std::int64_t, kBasisRows + 1> total{};
  for (int m = 1; m <= last_month && m <= 12; ++m) {
    const TBasisMonth& x = months[static_cast<std::size_t>(m - 1)];
    // The formulas count kinds from 1 to 6 and the arrays from 0, so these four lambdas take one
    // off. o and u read the adjustments entered in the month, q and w those that concern it.
    const auto o = [&](int k) { return x.entered.over[static_cast<std::size_t>(k - 1)]; };
    const auto u = [&](int k) { return x.entered.under[static_cast<std::size_t>(k - 1)]; };
    const auto q = [&](int k) { return x.concerns.over[static_cast<std::size_t>(k - 1)]; };
    const auto w = [&](int k) { return x.concerns.under[static_cast<std::size_t>(k - 1)]; };
    const std::int64_t paid = x.tax + x.deduction46 + x.deduction48 + x.deduction49 + x.refund;
    // Index 0 is a filler so that v[r] is row r. o(k) + u(k) is the net of kind k over all
    // employees. In row 4 kind 4 is added and the other five are subtracted: with paid 1000,
    // after_rebates 900, kind 1 at -50, kind 4 at 30 and the rest 0 it gives 1000 - 900 + 50 + 30
    // = 180.
    const std::array<std::int64_t, kBasisRows + 1> v = {
        0,
        m,
        x.employees,
        x.after_rebates,
        paid - x.bonus_fix - x.after_rebates - (o(1) + u(1)) - (o(2) + u(2)) - (o(3) + u(3)) + (o(4) + u(4)) -
            (o(5) + u(5)) - (o(6) + u(6)),
        paid - x.bonus_fix - x.bonus,
        -(o(5) + u(5)),
        -(o(6) + u(6)),
        x.bonus,
        o(4),
        u(4),
        o(1) + o(2) + o(3),
        u(1) + u(2) + u(3),
        q(4),
        w(4),
        q(1) + q(2) + q(3),
        w(1) + w(2) + w(3)};
    char month[16];
    std::snprintf(month, sizeof month, "%02d.", m);
    t[0][static_cast<std::size_t>(m - 1)] = month;
    for (int r = 2; r <= kBasisRows; ++r) {
      t[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(m - 1)] = Amount8(v[static_cast<std::size_t>(r)]);
      total[static_cast<std::size_t>(r)] += v[static_cast<std::size_t>(r)];
    }
  }
  // Starts at 3 because row 1 is the month label and row 2 the number of employees, where a sum
  // would count the same person once for every month: 10 people over 12 months would show as 120.
  for (int r = 3; r <= kBasisRows; ++r)
    t[static_cast<std::size_t>(r - 1)][kBasisColumns - 1] = Amount8(total[static_cast<std::size_t>(r)]);
  return t;
}

}  // namespace daf

namespace {

constexpr const char* kOverpaymentTitle = "Přeplatky / nedoplatky daně";
constexpr const char* kBasisTitle = "Podklad pro vyúčtování daně";

// Members are destroyed in reverse order, so job goes before the view it refers to; keep view
// declared above job.
struct TDaFRun {
  std::unique_ptr<DanFTTableIndexFilter> view;
  std::unique_ptr<DanFTKovraSes> job;
  TReportCompanyParams params;
};

TDaFRun& Run() { return base::CurrentAppContext().LayerState<TDaFRun>(); }

bool Listed(master::Type_Kmen_obj& e) { return e.MPPNM() >= 1 && e.CancelFlag() != 1; }

// Keeps month numbers usable as an index into the arrays of twelve: 0 becomes 1 and 13 becomes 12.
int SDaFLastMonth(params::TParam& p) { return std::clamp<int>(p.GetMonth(), 1, 12); }

// The six kinds' totals of a list of adjustments, each record classified
// for the processing year.
daf::TKindTotals SumKinds(const std::vector<payrolldata::Type_DanFin_obj*>& list, int year) {
  daf::TKindTotals totals{};
  for (payrolldata::Type_DanFin_obj* r : list) {
    // Sums() is read right after Classify because the split into kinds depends on the processing
    // year. An empty list skips both and returns zeros, which TOverUnder::Add takes without any
    // effect.
    r->Classify(static_cast<std::uint16_t>(year));
    for (std::size_t k = 0; k < totals.size(); ++k) totals[k] += r->Sums()[k];
  }
  return totals;
}

// A wage-sheet item of one month by its name, in whole crowns.
class TBasisSheet {
 public:
  TBasisSheet(master::Type_Kmen_obj& e, int month) : e_(e), month_(month) {}
  // Rounds each item of each employee before it is added, halves to the even neighbour: 2.5 gives
  // 2 and 3.5 gives 4. Two items of 100.4 thus add up to 200, not to 201 as their unrounded sum
  // would.
  std::int64_t Crowns(std::string_view name) { return core::RoundHalfEvenToInt64(Value(name)); }
  double Value(std::string_view name) {
    // The prefix of the name picks the slot and the lookup that turns the name into an item
    // number; "pd_EvidStav" is looked up among the working-day items and read from slot 3. A name
    // with another prefix keeps slot 0 and number 0.
    int slot = 0, n = 0;
    const char* sheet = "MzlHo";
    if (name.starts_with("M_")) {
      slot = 1;
      n = payrolldata::WageItemNumberOfAlias(name);
    } else if (name.starts_with("S_")) {
      slot = 2;
      n = payrolldata::DeductionVariableIndex(name);
    } else if (name.starts_with("pd_")) {
      slot = 3;
      n = payrolldata::WorkingDayItemIndex(name);
      sheet = "MzlPD";
    }
    n = KnownWageSheetItem(n, kBasisTitle, name);
    return payrolldata::WageListValue(e_, month_, slot, n, {}, sheet, 0);
  }

 private:
  master::Type_Kmen_obj& e_;
  int month_;
};

// Needs the tax payments loaded already, since the sums include them, and has to run before
// CollectRows, which just reads view.Basis.
void SetBasisTableCells(DanFTTableIndexFilter& view, DanFTKovraSes& job) {
  view.Basis = daf::BasisTable(SumTaxStatementBasis(view), view.LastMonth);
  NameTaxStatementSupportCells();
  job.BeginProgress(kBasisTitle, 20);
  // Row and column are joined without a separator, so two cells can share a name: row 1, column 11
  // and row 11, column 1 both give "_Sl111". The set lets such a name be added as a column once.
  std::set<std::string> named;
  for (int r = 1; r <= daf::kBasisRows; ++r)
    for (int c = 1; c <= daf::kBasisColumns; ++c) {
      const std::string name = "_Sl" + std::to_string(r) + std::to_string(c);
      if (named.insert(name).second) job.AddColumn(name, 1);
    }
  job.ProgressInitialized();
}

}  // namespace

DanFTTableIndexFilter::DanFTTableIndexFilter() = default;
DanFTTableIndexFilter::~DanFTTableIndexFilter() = default;

DanFTKovraSes::DanFTKovraSes(printtemplates::TLayoutBuilder builder, DanFTTableIndexFilter& view, int page_kind)
    : TExtKovraSes(std::move(builder), &view, false), view_(view), page_kind_(page_kind) {
  view.ResetAliases();
}

DanFTKovraSes::~DanFTKovraSes() = default;

void DanFTKovraSes::CollectRows(int list) {
  if (page_kind_ == 1) {
    CollectAdjustments(list);
    return;
  }
  core::TRadkySloupceSes* rows = RowTable();
  if (!rows) return;
  // One row: a name shared by two cells is the first found column by
  // column, which is always the one the page prints.
  rows->NewItem();
  // Walks the job's columns and not the table, adding a cell even where nothing is found or the
  // month is empty, so that the cells keep step with the columns.
  for (int i = 0; i < ColumnCount(); ++i) {
    const std::string name = ColumnName(i);
    std::string value;
    for (int c = 1; c <= daf::kBasisColumns && value.empty(); ++c)
      for (int r = 1; r <= daf::kBasisRows; ++r)
        if ("_Sl" + std::to_string(r) + std::to_string(c) == name) {
          value = view_.Basis[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
          break;
        }
    rows->AddCell(value);
  }
  rows->CommitItem();
}

// Writes one row per adjustment, by month and then in the order of the employee list. The totals
// are added to and not cleared here, so they have to start from the zeros of a new view.
void DanFTKovraSes::CollectAdjustments(int list) {
  core::TRadkySloupceSes* rows = RowTable();
  if (!rows || !view_.EOLKmen) return;
  // A negative list means the view's current one.
  if (list < 0) list = view_.AktIndexOL;
  const int count = view_.EOLKmen->CountOf(list);
  BeginSubProgress("Práce s daty", 1, view_.LastMonth);
  for (int m = 1; m <= view_.LastMonth; ++m) {
    SubProgressStep("Práce s daty", m);
    daf::TOverUnder& month = view_.Months[static_cast<std::size_t>(m - 1)];
    for (int i = 0; i < count; ++i) {
      master::Type_Kmen_obj* e = view_.EOLKmen->RecordAt(i, list);
      if (!e) continue;
      std::vector<payrolldata::Type_DanFin_obj*> entered = view_.TaxPaymentsOf(*e, m, false);
      if (entered.empty()) continue;
      // The stable sort leaves adjustments that compare equal by year in the order they were
      // returned.
      std::stable_sort(entered.begin(), entered.end(), [](const auto* a, const auto* b) {
        return payrolldata::Type_DanFin_obj::CompareByYear(*a, *b) < 0;
      });
      // The employee's totals are added before his rows are written, so all his rows already
      // include them. Later employees raise them further; the final month figures stand in the
      // month's last row and the year's in the very last.
      const daf::TKindTotals totals = SumKinds(entered, view_.Year);
      month.Add(totals);
      view_.YearTotals.Add(totals);
      char mm[16];
      std::snprintf(mm, sizeof mm, "%02d.", m);
      for (payrolldata::Type_DanFin_obj* r : entered) {
        r->Classify(static_cast<std::uint16_t>(view_.Year));
        // The cells follow the order in which RunTaxOverpaymentReport adds its columns: 3 for
        // month, number and name, 7 for the six kinds and the period, and 4 x 6 totals, 34 in all.
        // A change on one side has to be made on the other.
        rows->NewItem();
        rows->AddCell(mm);
        rows->AddCell(e->ItemText("Y1a"));
        rows->AddCell(e->ItemText("JmenoTituly"));
        for (int k = 0; k < daf::kKinds; ++k) rows->AddCell(std::to_string(r->Sums()[static_cast<std::size_t>(k)]));
        rows->AddCell(daf::PeriodLabel(r->Obdobi, view_.Year));
        for (const daf::TKindTotals* t : {&month.over, &month.under, &view_.YearTotals.over, &view_.YearTotals.under})
          for (std::int64_t v : *t) rows->AddCell(daf::Amount8(v));
        rows->CommitItem();
      }
    }
  }
  EndSubProgress();
}

std::unique_ptr<DanFTTableIndexFilter> NewTaxOverpaymentView(int sort) {
  params::TParam& p = params::CompanyParams();
  auto view = std::make_unique<DanFTTableIndexFilter>();
  view->LastMonth = SDaFLastMonth(p);
  view->Year = p.GetYear();
  view->NaplnData_Kmen_MzlPol(Listed, {}, 1, view->LastMonth, 1, false, true, true, true);
  if (view->EOLKmen) view->EOLKmen->SortByIndex(sort, view->AktIndexOL, false);
  return view;
}

// Without an employee list the result is twelve months of zeros. Amounts are summed for an
// employee whether or not he is counted in employees.
std::array<daf::TBasisMonth, 12> SumTaxStatementBasis(DanFTTableIndexFilter& view) {
  std::array<daf::TBasisMonth, 12> months{};
  if (!view.EOLKmen) return months;
  const int count = view.EOLKmen->CountOf(view.AktIndexOL);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, view.AktIndexOL);
    if (!e) continue;
    for (int m = 1; m <= view.LastMonth; ++m) {
      daf::TBasisMonth& x = months[static_cast<std::size_t>(m - 1)];
      TBasisSheet s(*e, m);
      x.tax += s.Crowns("S_DanZeMzdy");
      x.deduction46 += s.Crowns("S_Srz46");
      x.deduction48 += s.Crowns("S_Srz48");
      x.deduction49 += s.Crowns("S_Srz49");
      x.refund += s.Crowns("S_VratkaDane");
      x.bonus_fix += s.Crowns("M_OpravaDanBon");
      x.bonus += s.Crowns("M_DanBonus");
      x.after_rebates += s.Crowns("M_DanPoSleve");
      // Counts the employee for this month if he has a wage sheet in it and either of the two
      // items is above zero; without a sheet the items are not read.
      if (payrolldata::HasWageListOfMonthAnySlot(*e, m, 0) &&
          (s.Value("pd_EvidStav") > 0 || s.Value("M_ZdanitPrijem") > 0))
        ++x.employees;
      // An adjustment entered in May that concerns March goes to entered of May and to concerns of
      // March, so the two sets can differ in a month. SumKinds runs per employee, which keeps one
      // person's overpayment from offsetting another's underpayment.
      x.entered.Add(SumKinds(view.TaxPaymentsOf(*e, m, false), view.Year));
      x.concerns.Add(SumKinds(view.TaxPaymentsOf(*e, m, true), view.Year));
    }
  }
  return months;
}

bool RunTaxOverpaymentReport() {
  TDaFRun& run = Run();
  // The job goes first because it holds a reference to the view.
  run.job.reset();
  run.view.reset();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // Has to precede LayOutAndCollectRows, as the template builder looks at the variant when the
  // layout is built.
  SetTaxStatementSupportVariant(1);
  run.view = NewTaxOverpaymentView(36);
  DanFTTableIndexFilter& view = *run.view;
  if (!view.LoadTaxPayments()) {
    // A file that cannot be read has said so itself.
    if (view.EOLDanFin)
      (void)core::InformOk("Info", "Pro sestavu Přeplatky/nedoplatky daně nejsou žádná data k dispozici ");
    return false;
  }
  run.job = std::make_unique<DanFTKovraSes>(BuildTaxStatementSupportLayout, view, 1);
  DanFTKovraSes& job = *run.job;
  job.BeginProgress(kOverpaymentTitle, 20);
  job.AddColumn("_Mesic", 0);
  job.AddColumn("Y1a", 0);
  job.AddColumn("JmenoTituly", 1);
  for (int k = 1; k <= 7; ++k) job.AddColumn("_Sloup" + std::to_string(k), 0);
  for (const char* stem : {"_PrepZ", "_NedZ", "_PrepC", "_NedC"})
    for (int k = 1; k <= daf::kKinds; ++k) job.AddColumn(stem + std::to_string(k), 0);
  LayOutAndCollectRows(job);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  const std::string year = CompanyParameterText("P015");
  const int month = p.GetMonth();
  // Both branches fill the same three template parameters. The December heading needs just two
  // lines, so parameter 4 gets a blank there.
  if (month >= 1 && month <= 11) {
    job.SetParameter(2, "Přeplatky / nedoplatky daně pro vyúčtování");
    job.SetParameter(3, "daně z příjmu fyzických osob ze závislé činnosti a funkčních požitků");
    job.SetParameter(4, "za zdaňovací období " + year);
  } else if (month == 12) {
    job.SetParameter(2, "Podklad pro vyúčtování daně z příjmu");
    job.SetParameter(3, "za zdaňovací období " + year);
    job.SetParameter(4, " ");
  }
  job.SetParameter(5, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
  (void)job.Execute(false);
  return true;
}

// The payments are released through the view, so this comes before the view itself is dropped.
void EndTaxOverpaymentReport() {
  TDaFRun& run = Run();
  if (run.view) run.view->ReleaseTaxPayments();
  run.job.reset();
  run.view.reset();
  if (!params::CompanyParamsOrNull()) run.params.Ensure();
}

void RunTaxStatementBasis() {
  TDaFRun& run = Run();
  run.job.reset();
  run.view.reset();
  run.params.Ensure();
  // Leaves without printing when there is no wage sheet file; the previous job and view are gone
  // by then.
  if (!WageSheetFileExists()) return;
  SetTaxStatementSupportVariant(2);
  run.view = NewTaxOverpaymentView(2);
  DanFTTableIndexFilter& view = *run.view;
  // Without adjustments the basis still has the wage sheets' figures.
  (void)view.LoadTaxPayments();
  run.job = std::make_unique<DanFTKovraSes>(BuildTaxStatementSupportLayout, view, 2);
  DanFTKovraSes& job = *run.job;
  // Stands after LoadTaxPayments, whose records go into the sums, and before BuildLayout, because
  // it names the template's cells and adds the columns they are bound to.
  SetBasisTableCells(view, job);
  job.BuildLayout();
  job.BuildRowTable();
  // Page kind 2 ignores the list number, so -1 has no effect on the row.
  job.CollectRows(-1);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, "P O D K L A D   P R O");
  job.SetParameter(3, "vyúčtování daně z příjmu za zdaňovací období " + CompanyParameterText("P015"));
  job.SetParameter(4, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeTaxOverpaymentReports() {
  TDaFRun& run = Run();
  run.job.reset();
  run.view.reset();
  run.params.Free();
  SetTaxStatementSupportVariant(1);
}

}  // namespace pel::reports
