/*
 * Prints the debt deductions of selected employees, grouped by cost centre and by employee within
 * it. RunEmployeeDebtDeductions goes through the user's choices first (employees, kinds for
 * variant 1, sums per employee), then loads the records, sets the plan that makes cells and sums,
 * and runs the job. The answer about employee sums travels to FillSrO through the run state in the
 * application context, so it must be stored before the layout is built. The job lives in the same
 * state until the next run or FreeEmployeeDebtDeductions drops it.
 */
#include "reports/deductions/U_S_SrO.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/inform/F_Inform.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/deductions/DeductionSelection.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/departments/Departments.h"
#include "printtemplates/PtsSestava.h"
#include "reports/deductions/DeductionKinds.h"
#include "reports/deductions/DeductionLayout.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::deductions {

namespace {

struct TSrORun : TJobRun<TSrzKovraSes> {
  // The layout prints the employee's sums when the user asked for them.
  bool employee_sums = false;
};
TSrORun& SrORun() { return base::CurrentAppContext().LayerState<TSrORun>(); }

// Used both for the outer key and for the "_Utvar" cell, so the sums and the printed group go by
// the same text.
std::string SrOWholeKey(TDeduction& d, const char* key) { return Whole(WholeAmount(d, key)); }

void FillSrO(TptsSestava& t) {
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  Anchors(t, 7, nullptr,
          {{"UtvarZ", 1}, {"UtvarK", 31}, {"UtvarNaz", 76}, {"JmenoZ", 36}, {"JmenoK", 176}, {"CisDoklZ", 181},
           {"CisDoklK", 281}, {"SplatkaZ", 286}, {"SplatkaK", 346}, {"SplacenoZ", 351}, {"SplacenoK", 411},
           {"NedoplatekZ", 416}, {"NedoplatekK", 476}, {"ZustatekZ", 481}, {"ZustatekK", 541}, {"DrSrzZ", 546},
           {"DrSrzK", 566}, {"PredcisliZ", 571}, {"PredcisliK", 606}, {"CisloUctuZ", 611}, {"CisloUctuK", 666},
           {"SmkZ", 671}, {"SmkK", 701}});
  Anchors(t, 1, nullptr,
          {{"Nadpis1Z", 10}, {"Nadpis1K", 30}, {"Nadpis2Z", 35}, {"Nadpis2K", 55}, {"Nadpis3Z", 58},
           {"Nadpis3K", 78}, {"UseckaZ", 98}, {"UseckaK", 126}, {"Nadpis4Z", 103}, {"Nadpis4K", 123}});
  // The page count is put together from three elements: the page number ends at 666, the slash
  // fills the gap up to 671, and the number of pages ends at 701. Moving one of the account
  // anchors moves the slash with it.
  t.PlaceElement(1, "CisloUctuZ", "Nadpis1Z", "CisloUctuK", "Nadpis1K",
                 std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
  t.PlaceElement(1, "CisloUctuK", "Nadpis1Z", "SmkZ", "Nadpis1K", Text("/", kCentre));
  t.PlaceElement(1, "SmkZ", "Nadpis1Z", "SmkK", "Nadpis1K", std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "SmkK", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "SmkK", "Nadpis2K", Parameter(1, kLeft, 12));
  t.PlaceElement(1, "ZustatekZ", "Nadpis2Z", "SmkK", "Nadpis2K", Parameter(2, kRight, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "SmkK", "Nadpis3K", Parameter(3, kCentre, 14));
  // The ruled band, 98 to 126, encloses the heading row at 103 to 123.
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "SmkK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.SetSectionOption(1, nullptr, 10);
  Heading(t, "UtvarZ", "UtvarK", "OsČís", kRight);
  Heading(t, "JmenoZ", "JmenoK", "Jméno", kLeft);
  for (const auto& [l, r, text] :
       {std::tuple{"CisDoklZ", "CisDoklK", "Čís.dokl."}, {"SplatkaZ", "SplatkaK", "Srážka"},
        {"SplacenoZ", "SplacenoK", "Uhrazeno"}, {"NedoplatekZ", "NedoplatekK", "Nedoplatek"},
        {"ZustatekZ", "ZustatekK", "Zůstatek"}, {"DrSrzZ", "DrSrzK", "Druh"}, {"CisloUctuZ", "SmkK", "Číslo účtu / SmKod"}})
    Heading(t, l, r, text, kRight);

  Anchors(t, 2, nullptr, {{"DataZ", 5}, {"DataK", 20}});
  // The employee's name is printed in the group header and not in the body, so the document number
  // may use the name's width and its own, right-aligned.
  for (const auto& [l, r, column] :
       {std::tuple{"JmenoZ", "CisDoklK", "sCisD"}, {"SplatkaZ", "SplatkaK", "sSraz"}, {"SplacenoZ", "SplacenoK", "sDoUh"},
        {"NedoplatekZ", "NedoplatekK", "sNedo"}, {"ZustatekZ", "ZustatekK", "sZust"}, {"DrSrzZ", "DrSrzK", "sDruh"},
        {"PredcisliZ", "SmkK", "_Ucet"}})
    t.PlaceElement(2, l, "DataZ", r, "DataK", Column(column, column, kRight));
  t.SetSectionOption(2, nullptr, 10);

  // The cost centre is added first and is the outer group; the employee group added further down
  // nests inside it.
  auto& centre = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "_Utvar", kLeft)));
  centre.SetOptions(PagePerGroup() ? 1 : 0);
  Anchors(t, 5, &centre, {{"RadekZ", 5}, {"RadekK", 20}, {"UseckaZ", 25}, {"UseckaK", 30}});
  t.PlaceElementInGroup(centre, false, "UtvarZ", "RadekZ", "UtvarK", "RadekK", Text("Útvar", kLeft, kBold));
  t.PlaceElementInGroup(centre, false, "JmenoZ", "RadekZ", "JmenoK", "RadekK", Column("_Utvar", "_Utvar", kLeft, kBold));
  // The centre's number starts at 36 and its name at 76, inside the same name column, which leaves
  // 40 units for the number.
  t.PlaceElementInGroup(centre, false, "UtvarNaz", "RadekZ", "CisDoklZ", "RadekK",
                        Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
  t.PlaceElementInGroup(centre, false, "UtvarZ", "UseckaZ", "CisDoklZ", "UseckaK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
  // Row names belong to one area of one group: "RadekZ" is 5 in this group's header and 10 in its
  // footer. An element placed with false uses the header's rows, with true the footer's.
  Anchors(t, 6, &centre, {{"UseckaZ", 5}, {"UseckaK", 30}, {"RadekZ", 10}, {"RadekK", 25}});
  t.PlaceElementInGroup(centre, true, "UtvarZ", "UseckaZ", "SmkK", "UseckaK", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 8));
  t.PlaceElementInGroup(centre, true, "UtvarZ", "RadekZ", "JmenoK", "RadekK", Text("Součet za útvar", kLeft, kBold));
  // Despite their ending, the "SkupinaVer" columns hold the sums of the cost centre in this
  // report, because the plan fills them from the outer sums.
  for (const auto& [l, r, column, name] :
       {std::tuple{"SplatkaZ", "SplatkaK", "_SumaSplatkaSkupinaVer", "SumaUtvarSplatka"},
        {"NedoplatekZ", "NedoplatekK", "_SumaNedoplatekSkupinaVer", "SumaUtvarSkupinaNedoplatek"},
        {"ZustatekZ", "ZustatekK", "_SumaZustatekSkupinaVer", "SumaUtvarSkupinaZustatek"}})
    t.PlaceElementInGroup(centre, true, l, "RadekZ", r, "RadekK", Column(column, name, kRight, kBold));

  // The group must break on "_OsCis", which is filled in every row. "_OsCisEmpty" is blank from
  // the employee's second record on, so a group on it would break again at that record.
  auto& employee = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_OsCis", "_OsCis", kLeft)));
  Anchors(t, 5, &employee, {{"RadekZ", 5}, {"RadekK", 20}, {"UseckaK", 25}});
  t.PlaceElementInGroup(employee, false, "UtvarZ", "RadekZ", "JmenoK", "RadekK",
                        Column("_OsCisEmpty", "_OSCISEMPTY", kLeft));
  t.PlaceElementInGroup(employee, false, "JmenoZ", "RadekZ", "JmenoK", "RadekK",
                        Column("_JmenoEmpty", "_JMENOEMPTY", kLeft));
  t.PlaceElementInGroup(employee, false, "UtvarZ", "RadekZ", "CisDoklZ", "UseckaK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 0));
  // With employee sums the footer is a frame from 5 to 30 around a row of three amounts. Without
  // them only a strip one unit high remains, which still divides one employee from the next.
  if (SrORun().employee_sums) {
    Anchors(t, 6, &employee, {{"UseckaZ", 5}, {"UseckaK", 30}, {"RadekZ", 10}, {"RadekK", 25}});
    t.PlaceElementInGroup(employee, true, "UtvarZ", "UseckaZ", "SmkK", "UseckaK",
                          TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 8));
    t.PlaceElementInGroup(employee, true, "UtvarZ", "RadekZ", "JmenoK", "RadekK", Text("Součet za zaměstnance", kLeft));
    for (const auto& [l, r, column, name] :
         {std::tuple{"SplatkaZ", "SplatkaK", "_SumaSplatkaSkupinaJmeno", "SumaJmenoSplatka"},
          {"NedoplatekZ", "NedoplatekK", "_SumaNedoplatekSkupinaJmeno", "SumaJmenoSkupinaNedoplatek"},
          {"ZustatekZ", "ZustatekK", "_SumaZustatekSkupinaJmeno", "SumaJmenoSkupinaZustatek"}})
      t.PlaceElementInGroup(employee, true, l, "RadekZ", r, "RadekK", Column(column, name, kRight));
  } else {
    Anchors(t, 6, &employee, {{"UseckaZ", 5}, {"UseckaK", 6}});
    t.PlaceElementInGroup(employee, true, "UtvarZ", "UseckaZ", "SmkK", "UseckaK",
                          TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 8));
  }

  Anchors(t, 3, nullptr, {{"UseckaZ", 0}, {"UseckaK", 25}, {"RadekZ", 5}, {"RadekK", 20}});
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "SmkK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  t.PlaceElement(3, "UtvarZ", "RadekZ", "JmenoK", "RadekK", Text("Organizace celkem", kLeft, kBold));
  for (const auto& [l, r, column, name] :
       {std::tuple{"SplatkaZ", "SplatkaK", "_SumaSplatkaCelkem", "SumaUtvar"},
        {"NedoplatekZ", "NedoplatekK", "_SumaNedoplatekCelkem", "SumaUtvarNedoplatek"},
        {"ZustatekZ", "ZustatekK", "_SumaZustatekCelkem", "SumaUtvarZustatek"}})
    t.PlaceElement(3, l, "RadekZ", r, "RadekK", Column(column, name, kRight, kBold));
}

}  // namespace

// Two codes share each order: 1 and 11 give 8, 2 and 12 give 6. Any other code falls back to 0.
int SrOSortOfOptionCode(int code) {
  if (code == 1 || code == 11) return 8;
  if (code == 2 || code == 12) return 6;
  return 0;
}

// FillSrO can be passed directly because it fetches its one setting from the run state.
void BuildEmployeeDebtDeductionsLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Srážky na úhradu dluhu zaměstnance", FillSrO);
}

void RunEmployeeDebtDeductions() {
  TSrORun& run = SrORun();
  run.job.reset();
  run.params.Ensure();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const std::int32_t variant = sp ? sp->GetActionParameter() : 0;
  run.job = TSrzKovraSes::Create(BuildEmployeeDebtDeductionsLayout, 0);
  tableview::TExtTableIndexFilter& view = *run.job->GetFilter();
  // Leaving here, or after the question about kinds, keeps the new job in the run state without
  // executing it; the next run resets it.
  if (!SelectReportEmployees(view, "S40T")) return;
  run.params.Ensure();
  std::optional<std::vector<std::string>> kinds;
  // Only variant 1 asks for kinds. Other variants, including the 0 used when there are no start
  // parameters, leave the list unset and load without a kind test.
  if (variant == 1) {
    kinds = AskDeductionKinds();
    // The user has already been told that no report will be made, so no further message is needed.
    if (!kinds) return;
  }
  const int sort = SrOSortOfOptionCode(params::CompanyParams().GetOptionTableCode(5));
  // Any answer other than yes means no sums. The question comes before LayOutAndCollectRows
  // because the footer of the employee depends on it.
  run.employee_sums =
      core::InformYesNo("Součtovat za zaměstnance", "Chcete součtovat za zaměstnance: ", true) == core::mrYes;
  core::TItemFilter kind_test;
  if (kinds)
    kind_test = [list = *kinds](core::TObject* item, int) {
      auto* d = dynamic_cast<TDeduction*>(item);
      return d && DeductionKindAccepted(list, d->DeductionKind());
    };
  // view.AktIndexOL is read at this call, after the employees were selected on the same view. The
  // fund report makes no such selection and passes -1 in its place.
  view.LoadDeductions(sort, 0, 0, 255, payrolldata::deduction_codes::kBelow10000, true, 0, kind_test,
                      view.AktIndexOL);
  view.EnsureDeductionAccountLists(1);

  TDeductionPlan plan;
  // The cost centre outer, the employee within it: a new centre or a new
  // employee (personal number) starts the employee's sums again.
  plan.outer_key = [](TDeduction& d) { return SrOWholeKey(d, "Y1b"); };
  // The centre is part of the key, so an employee who appears in two centres gets separate sums in
  // each. The bar keeps the parts distinct: without it centre 1 with employee 23 and centre 12
  // with employee 3 would both read "123".
  plan.inner_key = [](TDeduction& d) { return ItemText(d, "Y1b") + "|" + ItemText(d, "Y1a"); };
  plan.amounts = [](TDeduction& d) {
    // This order fixes the index in the sums: 0 deducted, 1 arrears, 2 balance. "sDoUh" is printed
    // on the line but not summed.
    return std::vector<std::int64_t>{WholeAmount(d, "sSraz"), WholeAmount(d, "sNedo"), WholeAmount(d, "sZust")};
  };
  // The view is captured by reference. It is the filter of the same job that receives this plan,
  // so the lambda must not be used once that job is gone.
  plan.cells = [&view](TDeduction& d, TDeduction* previous, const TDeductionSums& s) {
    // The first record has no predecessor and counts as a new employee. Later records of the same
    // employee get empty texts for number and name, so these appear only once.
    const bool same_employee = previous && WholeAmount(*previous, "Y1a") == WholeAmount(d, "Y1a");
    // The name stays empty when there is no list of centres or the number is not found in it; the
    // line is printed all the same.
    std::string centre_name;
    if (view.EOLNazUt)
      if (payrolldata::Type_NazUt_obj* c = view.EOLNazUt->FindByNumber(static_cast<std::int32_t>(WholeAmount(d, "Y1b"))))
        centre_name = c->GetName();
    std::vector<std::string> c{SrOWholeKey(d, "Y1b"),
                               SrOWholeKey(d, "Y1a"),
                               centre_name,
                               same_employee ? std::string() : SrOWholeKey(d, "Y1a"),
                               ItemText(d, "sCisD"),
                               Whole(WholeAmount(d, "sSraz")),
                               Whole(WholeAmount(d, "sDoUh")),
                               Whole(WholeAmount(d, "sNedo")),
                               Whole(WholeAmount(d, "sZust")),
                               Whole(d.DeductionKind()),
                               PayeeAccountText(d),
                               ItemText(d, "Y1b"),
                               ItemText(d, "Y1a"),
                               same_employee ? std::string() : ItemText(d, "JmenoTituly")};
    // Each amount adds three cells, for employee, centre and report in that order. With the 14
    // cells above this gives 14 + 9 = 23, one for each column declared below, and the two lists
    // are matched by position.
    for (std::size_t n = 0; n < 3; ++n) {
      c.push_back(Whole(s.inner[n]));
      c.push_back(Whole(s.outer[n]));
      c.push_back(Whole(s.total[n]));
    }
    return c;
  };
  run.job->SetPlan(std::move(plan));

  TSrzKovraSes& job = *run.job;
  job.BeginProgress("Srážky ze mzdy na úhradu dluhu", 60);
  DeclareColumns(job, {{"_Utvar", 0},
                       {"_OsCis", 0},
                       {"NUT02", 1},
                       {"_OsCisEmpty", 1},
                       {"sCisD", 1},
                       {"sSraz", 3},
                       {"sDoUh", 3},
                       {"sNedo", 3},
                       {"sZust", 3},
                       {"sDruh", 1},
                       {"_Ucet", 1},
                       {"Y1b", 0, "Srazky.Y1b"},
                       {"Y1a", 0, "Srazky.Y1a"},
                       {"_JmenoEmpty", 1},
                       {"_SumaSplatkaSkupinaJmeno", 3},
                       {"_SumaSplatkaSkupinaVer", 3},
                       {"_SumaSplatkaCelkem", 3},
                       {"_SumaNedoplatekSkupinaJmeno", 3},
                       {"_SumaNedoplatekSkupinaVer", 3},
                       {"_SumaNedoplatekCelkem", 3},
                       {"_SumaZustatekSkupinaJmeno", 3},
                       {"_SumaZustatekSkupinaVer", 3},
                       {"_SumaZustatekCelkem", 3}});
  LayOutAndCollectRows(job);
  SetCompanyParameters(job);
  // Parameter 3 is the centred title line of FillSrO, here completed with the text of "VP001".
  job.SetParameter(3, "Srážky ze mzdy na úhradu dluhu zaměstnance za období " + CompanyParameterText("VP001"));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeEmployeeDebtDeductions() {
  TSrORun& run = SrORun();
  run.job.reset();
  run.params.Free();
  // Back to the default, so a layout built before the question is asked again has no employee
  // sums.
  run.employee_sums = false;
}

}  // namespace pel::reports::deductions
