/*
 * Prints one kind of deduction by creditor, with two amounts and their sum on each line.
 * RunFundDeductions takes the variant from the start parameters, looks up kind and texts in
 * FundVariant, loads the matching deductions and gives the job a plan that turns each record into
 * cells. The layout in FillFond gets no arguments besides the template, so it reads the variant
 * from the run state kept in the application context; the variant must therefore be stored before
 * the layout is built. The strings given to Column, the order of the cells and the declared
 * columns have to agree.
 */
#include "reports/deductions/FundDeductionReport.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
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

struct TFondRun : TJobRun<TSrzKovraSes> {
  std::int32_t variant = 0;
};
TFondRun& FondRun() { return base::CurrentAppContext().LayerState<TFondRun>(); }

// The deducted amount and the balance added before rounding.
std::int64_t FundLineTotal(TDeduction& d) { return WholeSum(d, "sSraz", "sZust"); }

void FillFond(TptsSestava& t) {
  const TFundVariant v = FundVariant(FondRun().variant);
  t.SetFont("Times New Roman", 10, 0, 0);
  // Area 7 names the horizontal positions, which all sections share; the other areas name the rows
  // of one section. An element takes its left and right edge from the first and its top and bottom
  // from the second.
  Anchors(t, 7, nullptr,
          {{"JmenoZ", 10}, {"JmenoK", 210}, {"RodCisZkrVerZ", 215}, {"RodCisZkrVerK", 305}, {"CisDoklZ", 310},
           {"CisDoklK", 400}, {"SplatkaZ", 410}, {"SplatkaK", 480}, {"M89Z", 490}, {"M89K", 560}, {"CelkemZ", 570},
           {"CelkemK", 640}, {"Str1Z", 595}, {"Str1K", 615}, {"Str2Z", 620}, {"Str2K", 640}});
  Anchors(t, 1, nullptr,
          {{"Nadpis1Z", 10}, {"Nadpis1K", 30}, {"Nadpis2Z", 35}, {"Nadpis2K", 55}, {"Nadpis3Z", 58},
           {"Nadpis3K", 78}, {"UseckaZ", 98}, {"UseckaK", 124}, {"Nadpis4Z", 101}, {"Nadpis4K", 121}});
  PlaceListTitle(t, "JmenoZ", "CelkemK", "M89Z");
  Heading(t, "JmenoZ", "JmenoK", "Jméno", kLeft);
  Heading(t, "RodCisZkrVerZ", "RodCisZkrVerK", "Rodné číslo", kLeft);
  Heading(t, "CisDoklZ", "CisDoklK", "Čís.dokl.", kRight);
  // This heading is a parameter, filled in by RunFundDeductions: "Srážka " for a known variant,
  // empty for an unknown one.
  t.PlaceElement(1, "SplatkaZ", "Nadpis4Z", "SplatkaK", "Nadpis4K", Parameter(4, kRight, 10));
  if (!v.heading.empty()) Heading(t, "M89Z", "M89K", v.heading, kRight);
  Heading(t, "CelkemZ", "CelkemK", "Celkem", kRight);

  Anchors(t, 2, nullptr, {{"DataZ", 5}, {"DataK", 20}});
  // One row has to spell out std::tuple, because the plain braces of the other rows give the loop
  // no element type to deduce.
  for (const auto& [l, r, column, name, align] :
       {std::tuple{"JmenoZ", "JmenoK", "JmenoTituly", "_JMENO", kLeft},
        {"RodCisZkrVerZ", "RodCisZkrVerK", "STR_RodneCis", "RODCIS", kLeft},
        {"CisDoklZ", "CisDoklK", "sCisD", "sCisD", kRight}, {"SplatkaZ", "SplatkaK", "sSraz", "sSraz", kRight},
        {"M89Z", "M89K", "sZust", "sZust", kRight}, {"CelkemZ", "CelkemK", "_Celkem", "_Celkem", kRight}})
    t.PlaceElement(2, l, "DataZ", r, "DataK", Column(column, name, align));
  t.SetSectionOption(2, nullptr, 10);

  // The group breaks on "_Veritel", a cell filled with the same creditor number that the plan uses
  // as its outer key, so the header and the sums change at the same record.
  auto& creditor = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Veritel", "Veritel", kRight)));
  creditor.SetOptions(PagePerGroup() ? 1 : 0);
  Anchors(t, 5, &creditor, {{"RadekZ", 20}, {"RadekK", 40}});
  // Variants 4 to 6 leave the caption empty; 1 to 3 and unknown variants print it.
  const bool fund = FondRun().variant < 4 || FondRun().variant > 6;
  t.PlaceElementInGroup(creditor, false, "JmenoZ", "RadekZ", "JmenoK", "RadekK",
                        Text(fund ? "Penzijní fond" : "", kLeft, kBold));
  // The creditor number shares the box of the caption: the caption starts at the left edge and the
  // number ends at the right.
  t.PlaceElementInGroup(creditor, false, "JmenoZ", "RadekZ", "JmenoK", "RadekK",
                        Column("sVeri", "Číslo věřitele", kRight, kBold));
  t.PlaceElementInGroup(creditor, false, "RodCisZkrVerZ", "RadekZ", "RodCisZkrVerK", "RadekK",
                        Column("ZkrVer", "Zkratka věřitele", kLeft, kBold));
  t.PlaceElementInGroup(creditor, false, "RodCisZkrVerK", "RadekZ", "M89K", "RadekK",
                        Column("NazVer", "Název věřitele", kLeft, kBold));
  t.PlaceElementInGroup(creditor, false, "JmenoZ", "RadekZ", "CelkemK", "RadekK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  Anchors(t, 6, &creditor, {{"UseckaZ", 15}, {"UseckaK", 41}, {"RadekZ", 20}, {"RadekK", 40}});
  t.PlaceElementInGroup(creditor, true, "JmenoZ", "UseckaZ", "CelkemK", "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 8));
  t.PlaceElementInGroup(creditor, true, "JmenoZ", "RadekZ", "JmenoK", "RadekK",
                        Text("Součet za věřitele", kLeft, kBold));
  t.PlaceElementInGroup(creditor, true, "RodCisZkrVerZ", "RadekZ", "RodCisZkrVerK", "RadekK",
                        Column("ZkrVer", "ZkrVer", kLeft, kBold));
  // These three columns carry the creditor's sums; the loop for area 3 below uses the matching
  // "Celkem" columns for the whole report.
  for (const auto& [l, r, column, name] :
       {std::tuple{"SplatkaZ", "SplatkaK", "_SumaSplatkaSkupinaVer", "SumaVeritelSkupina"},
        {"M89Z", "M89K", "_SumaM89SkupinaVer", "SumaVeritelSkupinaM89"},
        {"CelkemZ", "CelkemK", "_SumaCelkemSkupinaVer", "SumaVeritelSkupinaCelkem"}})
    t.PlaceElementInGroup(creditor, true, l, "RadekZ", r, "RadekK", Column(column, name, kRight, kBold));

  Anchors(t, 3, nullptr, {{"UseckaZ", 0}, {"UseckaK", 30}, {"RadekZ", 5}, {"RadekK", 25}});
  t.PlaceElement(3, "JmenoZ", "UseckaZ", "CelkemK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  t.PlaceElement(3, "JmenoZ", "RadekZ", "JmenoK", "RadekK", Text("CELKEM", kLeft, kBold));
  for (const auto& [l, r, column, name] :
       {std::tuple{"SplatkaZ", "SplatkaK", "_SumaSplatkaCelkem", "SumaVeritel"},
        {"M89Z", "M89K", "_SumaM89Celkem", "SumaVeritelM89"},
        {"CelkemZ", "CelkemK", "_SumaCelkemCelkem", "SumaVeritelCelkem"}})
    t.PlaceElement(3, l, "RadekZ", r, "RadekK", Column(column, name, kRight, kBold));
}

}  // namespace

TFundVariant FundVariant(std::int32_t variant) {
  // Only values above 255 throw. Zero and negative variants reach the default branch, whose kind 0
  // keeps RunFundDeductions from loading anything.
  if (variant > 255) throw core::RangeError("Varianta sestavy mimo rozsah: " + std::to_string(variant));
  switch (variant) {
    case 1:
      return {24, "Srážky - penzijní připojištění", "M[89]", "Penzijní pojištění",
              "Seznam zaměstnanců pro PP dle penzijních fondů za období "};
    case 2:
      return {74, "Srážky - doplňkové penzijní pojištění", "M[88]", "Doplňkové penzijní pojištění",
              "Seznam zaměstnanců pro doplňkové penz. spoření za období "};
    case 3:
      return {15, "Srážky - doplňkové životní pojištění", "M[87]", "Doplňkové životní pojištění",
              "Seznam zaměstnanců - životní pojištění za období "};
    case 4:
      return {17, "Srážky - DIP(dlouhodobý investiční produkt)", "M[85]", "DIP(dlouhodobý investiční produkt)",
              "Seznam zaměstnanců - DIP(dlouhodobý investiční produkt) "};
    case 5:
      return {75, "Srážky - penzijní pojištění", "M[84]", "Penzijní pojištění",
              "Seznam zaměstnanců - Penzijní pojištění "};
    case 6:
      return {76, "Srážky - Pojištění dlouhodobé péče", "M[99]", "Pojištění dlouhodobé péče",
              "Seznam zaměstnanců - Pojištění dlouhodobé péče"};
    default:
      return {0, "Srážky - penzijní připojištění", "", "", ""};
  }
}

void BuildFundDeductionsLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, FundVariant(FondRun().variant).template_title, FillFond);
}

void RunFundDeductions() {
  TFondRun& run = FondRun();
  // The job of an earlier run is dropped first, so its rows and plan cannot mix with the new ones.
  run.job.reset();
  run.params.Ensure();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  run.variant = sp ? sp->GetActionParameter() : 0;
  // Looked up before the job is created: a variant out of range throws here and leaves no job in
  // the run state.
  const TFundVariant v = FundVariant(run.variant);
  run.job = TSrzKovraSes::Create(BuildFundDeductionsLayout, 5);
  tableview::TExtTableIndexFilter& view = *run.job->GetFilter();
  // With kind 0 the load is skipped but the run goes on, so the template is still executed, with
  // an empty title.
  if (v.kind != 0)
    view.LoadDeductions(5, 0, static_cast<std::uint8_t>(v.kind), 255, payrolldata::deduction_codes::kBelow10000,
                        true, 0, {}, -1);

  TDeductionPlan plan;
  plan.outer_key = [](TDeduction& d) { return Whole(WholeAmount(d, "sVeri")); };
  // The amounts are whole numbers before they are summed, so a footer equals the sum of the
  // printed lines. The third one is rounded from the exact sum and can differ from the first two
  // added: rounded to nearest, 100.40 and 200.40 give 100, 200 and 301.
  plan.amounts = [](TDeduction& d) {
    return std::vector<std::int64_t>{WholeAmount(d, "sSraz"), WholeAmount(d, "sZust"), FundLineTotal(d)};
  };
  // The cells carry no names and match the columns declared below by position. A cell added,
  // removed or moved here needs the same change in DeclareColumns.
  plan.cells = [](TDeduction& d, TDeduction*, const TDeductionSums& s) {
    std::vector<std::string> c{Whole(WholeAmount(d, "sVeri")),  ItemText(d, "ZkrVer"),
                               ItemText(d, "NazVer"),            ItemText(d, "JmenoTituly"),
                               ItemText(d, "STR_RodneCis"),      ItemText(d, "sCisD"),
                               Whole(WholeAmount(d, "sSraz")),   Whole(WholeAmount(d, "sNedo")),
                               Whole(WholeAmount(d, "sZust")),   Whole(FundLineTotal(d)),
                               Whole(d.DeductionKind()),         Whole(WholeAmount(d, "sVeri"))};
    // For each amount the creditor's sum comes before the report's, in the order of plan.amounts:
    // "_SumaSplatkaSkupinaVer", "_SumaSplatkaCelkem", then the same pair for "M89" and "Celkem".
    // That makes 12 + 6 = 18 cells for 18 columns.
    for (std::size_t n = 0; n < 3; ++n) {
      c.push_back(Whole(s.outer[n]));
      c.push_back(Whole(s.total[n]));
    }
    return c;
  };
  run.job->SetPlan(std::move(plan));

  TSrzKovraSes& job = *run.job;
  job.BeginProgress(v.progress, 50);
  DeclareColumns(job, {{"_Veritel", 1},
                       {"ZkrVer", 1},
                       {"NazVer", 1},
                       {"JmenoTituly", 1},
                       {"STR_RodneCis", 1},
                       {"sCisD", 1},
                       {"sSraz", 1},
                       {"sNedo", 1},
                       {"sZust", 1},
                       {"_Celkem", 3},
                       {"sDruh", 1},
                       {"sVeri", 1},
                       {"_SumaSplatkaSkupinaVer", 3},
                       {"_SumaSplatkaCelkem", 3},
                       {"_SumaM89SkupinaVer", 3},
                       {"_SumaM89Celkem", 3},
                       {"_SumaCelkemSkupinaVer", 3},
                       {"_SumaCelkemCelkem", 3}});
  // The plan and the columns have to be in place by now, because the rows are collected here.
  LayOutAndCollectRows(job);
  SetCompanyParameters(job);
  // An unknown variant has no title, and the text of "VP001" is then left out too, so that it does
  // not stand alone as a heading.
  job.SetParameter(3, v.title.empty() ? std::string() : v.title + CompanyParameterText("VP001"));
  job.SetParameter(4, v.kind != 0 ? "Srážka " : "");
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeFundDeductions() { FondRun().Free(); }

}  // namespace pel::reports::deductions
