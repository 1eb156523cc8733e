/*
 * Builds and prints a list of deductions grouped by a section number derived from the creditor.
 * RunUnionDues creates the job, loads the deductions into the job's view and hands over a plan of
 * lambdas that turn a deduction into a group key, three amounts and a row of text cells. Cells
 * meet the declared columns by position, and FillSrr meets those columns by name, so the three
 * must change together. The job and the company parameters stay in per-context state until
 * FreeUnionDues.
 */
#include "reports/deductions/U_S_Srr.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "params/company/TParam.h"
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

struct TSrrRun : TJobRun<TSrzKovraSes> {};
TSrrRun& SrrRun() { return base::CurrentAppContext().LayerState<TSrrRun>(); }

// Takes 10000 off the creditor number: creditor 10003 is section 3, and the loaded range 10000 to
// 19999 gives 0 to 9999.
std::int64_t SectionOf(TDeduction& d) { return WholeAmount(d, "sVeri") - 10000; }

void FillSrr(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  // Set 7 holds the horizontal positions that every band below refers to by name, while the other
  // sets add each band's own vertical ones. Moving SrazkaZ and SrazkaK here therefore shifts the
  // heading, the rows and the sums together.
  Anchors(t, 7, nullptr,
          {{"UtvarZ", 10}, {"UtvarK", 50}, {"OsCisZ", 60}, {"OsCisK", 120}, {"OdborUsekZ", 130}, {"OdborUsekK", 200},
           {"JmenoZ", 155}, {"JmenoK", 355}, {"ZustatekZ", 365}, {"ZustatekK", 435}, {"SrazkaZ", 445},
           {"SrazkaK", 515}, {"NedoplatekZ", 525}, {"NedoplatekK", 595}, {"Str1Z", 550}, {"Str1K", 570},
           {"Str2Z", 575}, {"Str2K", 595}});
  Anchors(t, 1, nullptr,
          {{"Nadpis1Z", 10}, {"Nadpis1K", 30}, {"Nadpis2Z", 35}, {"Nadpis2K", 55}, {"Nadpis3Z", 58},
           {"Nadpis3K", 78}, {"UseckaZ", 98}, {"UseckaK", 124}, {"Nadpis4Z", 101}, {"Nadpis4K", 121}});
  PlaceListTitle(t, "UtvarZ", "NedoplatekK", "ZustatekZ");
  Heading(t, "UtvarZ", "UtvarK", "Útvar", kLeft);
  Heading(t, "OsCisZ", "OsCisK", "OsČís", kRight);
  Heading(t, "JmenoZ", "JmenoK", "Jméno", kLeft);
  Heading(t, "ZustatekZ", "ZustatekK", "Základ", kRight);
  Heading(t, "SrazkaZ", "SrazkaK", "Příspěvek", kRight);
  Heading(t, "NedoplatekZ", "NedoplatekK", "Nedoplatek", kRight);

  Anchors(t, 2, nullptr, {{"DataZ", 5}, {"DataK", 20}});
  t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("Y1b", "UTVAR", kRight));
  t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", Column("Y1a", "OSCIS", kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
  t.PlaceElement(2, "ZustatekZ", "DataZ", "ZustatekK", "DataK", Column("sZust", "sZust", kRight));
  t.PlaceElement(2, "SrazkaZ", "DataZ", "SrazkaK", "DataK", Column("sSraz", "sSraz", kRight));
  t.PlaceElement(2, "NedoplatekZ", "DataZ", "NedoplatekK", "DataK", Column("sNedo", "sNedo", kRight));
  t.SetSectionOption(2, nullptr, 10);

  auto& section = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Veritel", "Veritel", kRight)));
  section.SetOptions(PagePerGroup() ? 1 : 0);
  Anchors(t, 5, &section, {{"RadekZ", 20}, {"RadekK", 40}});
  // The caption and the creditor number share one line: the caption is left-aligned from 10 and
  // the number right-aligned to JmenoZ at 155, so a longer caption could run into the number.
  t.PlaceElementInGroup(section, false, "UtvarZ", "RadekZ", "OdborUsekK", "RadekK",
                        Text("Odborový úsek", kLeft, kBold));
  t.PlaceElementInGroup(section, false, "UtvarZ", "RadekZ", "JmenoZ", "RadekK", Column("sVeri", "Věřitel", kRight, kBold));
  t.PlaceElementInGroup(section, false, "UtvarZ", "RadekZ", "JmenoZ", "RadekK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  Anchors(t, 6, &section, {{"UseckaZ", 15}, {"UseckaK", 41}, {"RadekZ", 20}, {"RadekK", 40}});
  t.PlaceElementInGroup(section, true, "UtvarZ", "UseckaZ", "NedoplatekK", "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 10));
  t.PlaceElementInGroup(section, true, "UtvarZ", "RadekZ", "OdborUsekK", "RadekK",
                        Text("Součet za odborový úsek", kLeft, kBold));
  // The sums reuse the anchors of their row columns, so they line up under the amounts. The
  // argument true puts an element in the group's closing band, false in its header.
  t.PlaceElementInGroup(section, true, "SrazkaZ", "RadekZ", "SrazkaK", "RadekK",
                        Column("_SumaSplatkaSkupinaVer", "SumaVeritelSkupina", kRight, kBold));
  t.PlaceElementInGroup(section, true, "NedoplatekZ", "RadekZ", "NedoplatekK", "RadekK",
                        Column("_SumaNedoplatekSkupinaVer", "SumaVeritelSkupinaNedoplatek", kRight, kBold));

  Anchors(t, 3, nullptr, {{"UseckaZ", 0}, {"UseckaK", 30}, {"RadekZ", 5}, {"RadekK", 25}});
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "NedoplatekK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  t.PlaceElement(3, "UtvarZ", "RadekZ", "OsCisK", "RadekK", Text("CELKEM", kLeft, kBold));
  t.PlaceElement(3, "SrazkaZ", "RadekZ", "SrazkaK", "RadekK", Column("_SumaSplatkaCelkem", "SumaVeritel", kRight, kBold));
  t.PlaceElement(3, "NedoplatekZ", "RadekZ", "NedoplatekK", "RadekK",
                 Column("_SumaNedoplatekCelkem", "SumaVeritelNedoplatek", kRight, kBold));
}

}  // namespace

// Returns the pair as {employees, deductions}. Name order is 7 in both lists, but personal number
// is 2 for employees and 9 for deductions, so the two values must not be swapped. An unknown code
// such as 0 gets {2, 9}.
TSrrSort SrrSortOfOptionCode(int code) {
  if (code == 2 || code == 12) return {7, 7};
  return {2, 9};
}

void BuildUnionDuesLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Srážky ze mzdy - odborům", FillSrr); }

void RunUnionDues() {
  TSrrRun& run = SrrRun();
  run.job.reset();
  run.params.Ensure();
  const TSrrSort sort = SrrSortOfOptionCode(params::CompanyParams().GetOptionTableCode(5));
  run.job = TSrzKovraSes::Create(BuildUnionDuesLayout, sort.employees);
  // The view is reached through the new job, so the deductions can be loaded only after Create.
  tableview::TExtTableIndexFilter& view = *run.job->GetFilter();
  view.LoadDeductions(sort.deductions, 0, 0, 255, payrolldata::deduction_codes::k10000To19999, true, 0, {}, -1);

  TDeductionPlan plan;
  plan.outer_key = [](TDeduction& d) { return Whole(SectionOf(d)); };
  // This order fixes the index in the sums: 0 is sZust, 1 is sSraz and 2 is sNedo.
  plan.amounts = [](TDeduction& d) {
    return std::vector<std::int64_t>{WholeAmount(d, "sZust"), WholeAmount(d, "sSraz"), WholeAmount(d, "sNedo")};
  };
  plan.cells = [](TDeduction& d, TDeduction*, const TDeductionSums& s) {
    // Eight values of the deduction come first, then six sums, in the order of DeclareColumns
    // below. A cell added or moved on one side only would put values under the wrong column.
    std::vector<std::string> c{Whole(SectionOf(d)),        ItemText(d, "Y1b"),
                               ItemText(d, "Y1a"),          ItemText(d, "JmenoTituly"),
                               Whole(WholeAmount(d, "sSraz")), Whole(WholeAmount(d, "sNedo")),
                               Whole(WholeAmount(d, "sZust")), Whole(WholeAmount(d, "sVeri"))};
    // Section and report sums alternate: section sums 900, 300, 0 and report sums 2000, 700, 50
    // give the cells 900, 2000, 300, 700, 0, 50.
    for (std::size_t n = 0; n < 3; ++n) {
      c.push_back(Whole(s.outer[n]));
      c.push_back(Whole(s.total[n]));
    }
    return c;
  };
  run.job->SetPlan(std::move(plan));

  TSrzKovraSes& job = *run.job;
  job.BeginProgress("Příspěvky odborů", 50);
  // The creditor's own number is shown in the section's header beside the
  // section number the group is keyed by.
  DeclareColumns(job, {{"_Veritel", 1},
                       {"Y1b", 1},
                       {"Y1a", 1},
                       {"JmenoTituly", 1},
                       {"sSraz", 1},
                       {"sNedo", 1},
                       {"sZust", 1},
                       {"sVeri", 1},
                       {"_SumaZustatekSkupinaVer", 3},
                       {"_SumaZustatekCelkem", 3},
                       {"_SumaSplatkaSkupinaVer", 3},
                       {"_SumaSplatkaCelkem", 3},
                       {"_SumaNedoplatekSkupinaVer", 3},
                       {"_SumaNedoplatekCelkem", 3}});
  // The plan and the columns must be set by now, because collecting the rows depends on both.
  LayOutAndCollectRows(job);
  SetCompanyParameters(job);
  job.SetParameter(3, "Srážky ze mzdy - příspěvky odborům za období " + CompanyParameterText("VP001"));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeUnionDues() { SrrRun().Free(); }

}  // namespace pel::reports::deductions
