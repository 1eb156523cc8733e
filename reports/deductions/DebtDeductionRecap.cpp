/*
 * Turns the selected deduction records into a job whose rows carry running sums, and lays out a
 * template that prints just those sums, in creditor footers and a closing line.
 * RunDebtDeductionRecap creates the job, loads its view, sets a plan built on RecapCreditorKey and
 * RecapValues, then declares the columns, collects the rows and executes. The column table,
 * RecapValues and the plan's cells share one order of seven amounts. The job stays in the run
 * state of the application context until FreeDebtDeductionRecap or the next run.
 */
#include "reports/deductions/DebtDeductionRecap.h"

#include <memory>
#include <ostream>
#include <string>

#include "base/app/AppContext.h"
#include "payrolldata/deductions/DeductionSelection.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "printtemplates/PtsSestava.h"
#include "reports/deductions/DeductionLayout.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::deductions {

namespace {

struct TRekRun : TJobRun<TSrzKovraSes> {};
TRekRun& RekRun() { return base::CurrentAppContext().LayerState<TRekRun>(); }

// Both bounds belong to the range: 10000 and 19999 are sections, 9999 is not. A record without
// sVeri counts as 0, thus as an ordinary creditor.
bool UnionSection(TDeduction& d) {
  const std::int64_t creditor = WholeAmount(d, "sVeri");
  return creditor >= 10000 && creditor <= 19999;
}

// The amount columns: anchors, heading, sum of the creditor and total.
struct TRekColumn {
  const char *left, *right, *heading, *sum, *sum_name, *total, *total_name;
};
// The order has to match RecapValues: the third entry, "Zůstatek", shows its third value. The left
// and right names must be among the anchors set in FillRek.
const TRekColumn kRekColumns[] = {
    {"SplatkaZ", "SplatkaK", "Splátka", "_SumaSplatkaSkupina", "SumaVeritelSkupina", "_SumaSplatkaCelkem",
     "SumaVeritel"},
    {"NedoplatekZ", "NedoplatekK", "Nedoplatek", "_SumaNedoplatekSkupina", "SumaVeritelSkupinaNedoplatek",
     "_SumaNedoplatekCelkem", "SumaVeritelNedoplatek"},
    {"ZustatekZ", "ZustatekK", "Zůstatek", "_SumaZustatekSkupina", "SumaVeritelSkupinaZustatek",
     "_SumaZustatekCelkem", "SumaVeritelZustatek"},
    {"M89Z", "M89K", "M89", "_SumaM89Skupina", "SumaVeritelSkupinaM89", "_SumaM89Celkem", "SumaVeritelM89"},
    {"M88Z", "M88K", "M88", "_SumaM88Skupina", "SumaVeritelSkupinaM88", "_SumaM88Celkem", "SumaVeritelM88"},
    {"M87Z", "M87K", "M87", "_SumaM87Skupina", "SumaVeritelSkupinaM87", "_SumaM87Celkem", "SumaVeritelM87"},
    {"PocetZ", "PocetK", "Počet", "_SumaPocetSkupina", "SumaVeritelSkupinaPocet", "_SumaPocetCelkem",
     "SumaVeritelPocet"}};

void FillRek(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  // Headings, creditor footers and the closing line all take their left and right edges from these
  // anchors, so a column moved here moves in all three.
  Anchors(t, 7, nullptr,
          {{"VeritelZ", 10}, {"VeritelK", 90}, {"SplatkaZ", 95}, {"SplatkaK", 195}, {"NedoplatekZ", 205},
           {"NedoplatekK", 285}, {"ZustatekZ", 295}, {"ZustatekK", 375}, {"M89Z", 385}, {"M89K", 455},
           {"M88Z", 465}, {"M88K", 535}, {"M87Z", 545}, {"M87K", 615}, {"PocetZ", 625}, {"PocetK", 675},
           {"Str1Z", 630}, {"Str1K", 650}, {"Str2Z", 655}, {"Str2K", 675}});
  Anchors(t, 1, nullptr,
          {{"Nadpis1Z", 5}, {"Nadpis1K", 25}, {"Nadpis2Z", 30}, {"Nadpis2K", 50}, {"Nadpis3Z", 65},
           {"Nadpis3K", 85}, {"UseckaZ", 105}, {"UseckaK", 131}, {"Nadpis4Z", 108}, {"Nadpis4K", 128}});
  PlaceListTitle(t, "VeritelZ", "PocetK", "VeritelZ");
  Heading(t, "VeritelZ", "VeritelK", "Věřitel", kRight);
  for (const TRekColumn& c : kRekColumns) Heading(t, c.left, c.right, c.heading, kRight);

  // The lines are the creditors' footers; the body prints nothing.
  Anchors(t, 2, nullptr, {{"DataZ", 5}, {"DataK", 20}});
  t.SetSectionOption(2, nullptr, 10);

  // The group breaks on _Veritel, whose cell holds the same key that restarts the outer sums. If
  // the two differed, a footer would show the sums of other rows than those it closes.
  auto& creditor = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Veritel", "Veritel", kRight)));
  Anchors(t, 6, &creditor, {{"RadekZ", 15}, {"RadekK", 35}});
  // The footer names its creditor by the group's own key: the number, or
  // "Odbory" for the union sections.
  t.PlaceElementInGroup(creditor, true, "VeritelZ", "RadekZ", "VeritelK", "RadekK",
                        Column("_Veritel", "SkupinaVeritel", kRight));
  for (const TRekColumn& c : kRekColumns)
    t.PlaceElementInGroup(creditor, true, c.left, "RadekZ", c.right, "RadekK", Column(c.sum, c.sum_name, kRight));

  Anchors(t, 3, nullptr, {{"UseckaZ", 5}, {"UseckaK", 30}, {"RadekZ", 10}, {"RadekK", 25}});
  t.PlaceElement(3, "VeritelZ", "UseckaZ", "PocetK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(3, "VeritelZ", "RadekZ", "VeritelK", "RadekK", Text("CELKEM", kRight, kBold));
  for (const TRekColumn& c : kRekColumns)
    t.PlaceElement(3, c.left, "RadekZ", c.right, "RadekK", Column(c.total, c.total_name, kRight, kBold));
}

}  // namespace

std::vector<std::int64_t> RecapValues(TDeduction& d) {
  const std::int64_t m89 = WholeAmount(d, "v_sfz_SrazkaM89"), m88 = WholeAmount(d, "v_sfz_SrazkaM88"),
                     m87 = WholeAmount(d, "v_sfz_SrazkaM87");
  // The three amounts have columns of their own, so they come off the balance and are not counted
  // twice: sZust 5000 with v_sfz_SrazkaM89 1200 and the others 0 gives 3800 here and 1200 there.
  // Each is rounded before the subtraction, so the parts add up to the rounded sZust.
  const std::int64_t debt = UnionSection(d) ? 0 : WholeAmount(d, "sZust") - m89 - m88 - m87;
  // The closing 1 makes the count an ordinary sum: three records of a creditor add up to 3.
  return {WholeAmount(d, "sSraz"), WholeAmount(d, "sNedo"), debt, m89, m88, m87, 1};
}

std::string RecapCreditorKey(TDeduction& d) {
  const std::int64_t creditor = WholeAmount(d, "sVeri");
  return creditor < 10000 ? Whole(creditor) : std::string("Odbory");
}

void BuildDebtDeductionRecapLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Rekapitulace srážek na úhradu dluhu", FillRek);
}

void RunDebtDeductionRecap() {
  TRekRun& run = RekRun();
  // The old job goes first, so if building the new one throws, no earlier job is left in the run
  // state.
  run.job.reset();
  run.params.Ensure();
  run.job = TSrzKovraSes::Create(BuildDebtDeductionRecapLayout, 2);
  // The job owns the view, so this reference is good only while run.job holds that job.
  tableview::TExtTableIndexFilter& view = *run.job->GetFilter();
  view.LoadDeductions(1, 0, 0, 255,
                      payrolldata::deduction_codes::kBelow10000 | payrolldata::deduction_codes::k10000To19999, true,
                      0, {}, -1);
  // Every union section belongs to the one line "Odbory": the sections
  // follow each other in the creditors' order, so the key alone groups them.
  TDeductionPlan plan;
  plan.outer_key = RecapCreditorKey;
  plan.amounts = RecapValues;
  plan.cells = [](TDeduction& d, TDeduction*, const TDeductionSums& s) {
    // The sZust cell keeps the full balance, while the sums hold the one reduced by RecapValues.
    std::vector<std::string> c{RecapCreditorKey(d),           ItemText(d, "Y1a"),
                               ItemText(d, "JmenoTituly"),     ItemText(d, "sCisD"),
                               Whole(WholeAmount(d, "sSraz")), Whole(WholeAmount(d, "sNedo")),
                               Whole(WholeAmount(d, "sZust")), Whole(d.DeductionKind())};
    // Each amount gives a pair, creditor sum and then report total, and both already include this
    // row.
    for (std::size_t n = 0; n < 7; ++n) {
      c.push_back(Whole(s.outer[n]));
      c.push_back(Whole(s.total[n]));
    }
    return c;
  };
  // CollectRows makes no rows without amounts and cells, so the plan must be set before the rows
  // are collected.
  run.job->SetPlan(std::move(plan));

  TSrzKovraSes& job = *run.job;
  job.BeginProgress("Rekapitulace srážek dluhů", 100);
  std::vector<TColumnSpec> columns{{"_Veritel", 1}, {"Y1a", 1}, {"JmenoTituly", 1}, {"sCisD", 1},
                                   {"sSraz", 1},    {"sNedo", 1}, {"sZust", 1},     {"sDruh", 1}};
  // Cells are matched to columns by position: the 8 names above and these 7 pairs must follow the
  // order of plan.cells, 22 in all.
  for (const TRekColumn& c : kRekColumns) {
    columns.push_back({c.sum, 3});
    columns.push_back({c.total, 3});
  }
  DeclareColumns(job, columns);
  LayOutAndCollectRows(job);
  SetCompanyParameters(job);
  job.SetParameter(3, "Rekapitulace srážek ze mzdy na úhradu dluhu zaměstnance za období " +
                          CompanyParameterText("VP001"));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeDebtDeductionRecap() { RekRun().Free(); }

}  // namespace pel::reports::deductions
