/*
 * Runs two deduction lists, grouped by creditor and then by deduction kind, through one shared
 * path. SSrzStart asks for the sort and, for one variant, the kinds, creates the job and loads its
 * view; PrepareDebtDeductionsJob then sets the plan, columns, rows and parameters before the job
 * is executed. The arrears flag switches the row test, the amounts, the cells and the column
 * names, and these have to stay in step. Each report keeps its own job and company parameters
 * between its Run and Free calls.
 */
#include "reports/deductions/U_S_Srz.h"

#include <memory>
#include <optional>
#include <string>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/deductions/DeductionSelection.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/departments/Departments.h"
#include "reports/deductions/DeductionKinds.h"
#include "reports/deductions/DeductionLayout.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::deductions {

namespace {

struct TSrzRun {
  std::unique_ptr<TSrzKovraSes> job;
  TReportCompanyParams params;
};
// TState is local to the function, so Run49 and Run179 ask LayerState for two distinct types
// although the names are equal. Sharing one type would let one report's start or free drop the
// other's job.
TSrzRun& Run49() {
  struct TState : TSrzRun {};
  return base::CurrentAppContext().LayerState<TState>();
}
TSrzRun& Run179() {
  struct TState : TSrzRun {};
  return base::CurrentAppContext().LayerState<TState>();
}

// An empty text and exactly "0" count as not set; any other text, even "00", counts as set.
bool ParameterSet(const char* key) {
  const std::string p = CompanyParameterText(key);
  return !p.empty() && p != "0";
}

// Kind 22 is left out where the company's parameters say its deductions
// are not the creditors' ("P124" 86 or "P018" 40).
bool LeaveOutKind22() { return CompanyParameterText("P124") == "86" || CompanyParameterText("P018") == "40"; }

// The cost-centre cell: its name with "P325" set, else the number as the
// record has it.
std::string CostCentreCell(tableview::TExtTableIndexFilter& view, bool names, TDeduction& d) {
  // With names wanted, a list that is not there or a number it does not hold gives an empty cell;
  // the number is not used as a fallback.
  if (!names) return ItemText(d, "Y1b");
  if (!view.EOLNazUt) return {};
  payrolldata::Type_NazUt_obj* centre = view.EOLNazUt->FindByNumber(static_cast<std::int32_t>(WholeAmount(d, "Y1b")));
  return centre ? centre->GetName() : std::string();
}

std::string KindAbbreviation(tableview::TExtTableIndexFilter& view, TDeduction& d) {
  if (!view.EOLUcSraz) return {};
  payrolldata::Type_UcSraz_obj* kind = view.EOLUcSraz->FindByKind(d.DeductionKind());
  return kind ? kind->GetAbbreviation() : std::string();
}

}  // namespace

// The two reports differ in the amounts of their sums and in the cells
// between the document number and the kind.
void PrepareDebtDeductionsJob(TSrzKovraSes& job, bool arrears, bool leave_out_22) {
  tableview::TExtTableIndexFilter& view = *job.GetFilter();
  view.EnsureDeductionAccountLists(1);
  TDeductionPlan plan;
  // Arrears: only the deductions whose instalment was not deducted in full.
  if (arrears) plan.takes = [](TDeduction& d) { return RawAmount(d, "sNedo") != 0; };
  if (leave_out_22) plan.silent = [](TDeduction& d) { return d.DeductionKind() == 22; };
  plan.outer_key = [](TDeduction& d) { return std::to_string(WholeAmount(d, "sVeri")); };
  plan.inner_key = [](TDeduction& d) { return std::to_string(WholeAmount(d, "sDruh")); };
  if (arrears) {
    // What was deducted, what was due and what was not; nothing is left
    // to sum as a balance.
    plan.amounts = [](TDeduction& d) {
      // With 300 deducted and 200 in arrears the amounts are 300, 500, 200 and 0. The closing 0
      // keeps four slots, as the twelve sum columns need.
      return std::vector<std::int64_t>{WholeAmount(d, "sSraz"), WholeSum(d, "sSraz", "sNedo"), WholeAmount(d, "sNedo"),
                                       0};
    };
  } else {
    plan.amounts = [](TDeduction& d) {
      return std::vector<std::int64_t>{WholeAmount(d, "sSraz"), WholeAmount(d, "sDoUh"), WholeAmount(d, "sNedo"),
                                       WholeAmount(d, "sZust")};
    };
  }
  const bool centre_names = ParameterSet("P325");
  // The view is captured by reference and the plan moves into the job, so the view must stay alive
  // for as long as the job can call this lambda. The parameter is read once beforehand, not for
  // each row.
  plan.cells = [&view, arrears, centre_names](TDeduction& d, TDeduction*, const TDeductionSums& s) {
    std::vector<std::string> c{Whole(WholeAmount(d, "sVeri")), ItemText(d, "ZkrVer"), ItemText(d, "NazVer"),
                               CostCentreCell(view, centre_names, d), ItemText(d, "Y1a"), ItemText(d, "JmenoTituly"),
                               ItemText(d, "sCisD")};
    if (arrears) {
      c.push_back(Whole(WholeAmount(d, "sSraz")));
      c.push_back(Whole(WholeSum(d, "sSraz", "sNedo")));
      c.push_back(Whole(WholeAmount(d, "sNedo")));
    } else {
      for (const char* key : {"sSraz", "sDoUh", "sNedo", "sZust"}) c.push_back(Whole(WholeAmount(d, key)));
    }
    c.push_back(Whole(d.DeductionKind()));
    // Adds twelve cells: four amounts for the kind, then four for the creditor, then four for the
    // report. The name tables below follow this order, so reordering the amounts means reordering
    // both tables.
    for (const auto* sums : {&s.inner, &s.outer, &s.total})
      for (std::int64_t v : *sums) c.push_back(Whole(v));
    c.push_back(KindAbbreviation(view, d));
    return c;
  };
  job.SetPlan(std::move(plan));

  job.BeginProgress(arrears ? "Nedoplatky srážek" : "Srážky na úhradu dluhu", 100);
  const auto named = [&job](const char* key, int kind) { job.AddNamedColumn(key, std::string("Srazky.") + key, kind); };
  for (const auto& [key, kind] : {std::pair{"sVeri", 0}, {"ZkrVer", 1}, {"NazVer", 1}, {"Y1b", 0}, {"Y1a", 0},
                                  {"JmenoTituly", 1}, {"sCisD", 1}})
    named(key, kind);
  // Arrears rows have three amount columns against four in the other report; sMelBSpl receives the
  // sum of sSraz and sNedo.
  if (arrears) {
    named("sSraz", 3);
    named("sMelBSpl", 3);
    named("sNedo", 3);
  } else {
    for (const char* key : {"sSraz", "sDoUh", "sNedo", "sZust"}) named(key, 3);
  }
  named("sDruh", 0);
  static const char* const kDebtSums[] = {
      "_SumaSplatkaSkupinaDruh", "_SumaDosudUhrazenoSkupinaDruh", "_SumaNedoplatekSkupinaDruh",
      "_SumaZustatekSkupinaDruh", "_SumaSplatkaSkupinaVer", "_SumaDosudUhrazenoVer", "_SumaNedoplatekSkupinaVer",
      "_SumaZustatekSkupinaVer", "_SumaSplatkaCelkem", "_SumaDosudUhrazenoCelkem", "_SumaNedoplatekCelkem",
      "_SumaZustatekCelkem"};
  static const char* const kArrearSums[] = {
      "_SumaSplatkaSkupinaDruh", "_SumaMelBytSplacSkupDruh", "_SumaNedoplatekSkupinaDruh",
      "_SumaZustatekSkupinaDruh", "_SumaSplatkaSkupinaVer", "_SumaMeloBytSplacenoazenoVer",
      "_SumaNedoplatekSkupinaVer", "_SumaZustatekSkupinaVer", "_SumaSplatkaCelkem",
      "_SumaMeloBytSplacenoazenoCelkem", "_SumaNedoplatekCelkem", "_SumaZustatekCelkem"};
  // Both tables must have the same length, or the conditional would yield a pointer that a
  // range-based for cannot walk.
  for (const char* key : arrears ? kArrearSums : kDebtSums) job.AddColumn(key, 3);
  job.AddNamedColumn("NazSr", "SRZ.NazSr", 1);
  LayOutAndCollectRows(job);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, (arrears ? "Nedoplatky srážek se zadanou sazbou za období " : "Srážky ze mzdy zaměstnanců za období ") +
                          CompanyParameterText("VP001"));
  job.PublishColumnNames();
}

namespace {

// The sort choice, the job and its deductions; false when the user closed
// a dialog (the run ends).
bool SSrzStart(TSrzRun& run, printtemplates::TLayoutBuilder layout, bool arrears) {
  run.job.reset();
  run.params.Ensure();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters the variant is 0, so no kinds are asked for.
  const std::int32_t variant = sp ? sp->GetActionParameter() : 0;
  const int choice = ChooseSortOrder(SrzSortLines());
  if (choice < 1 || choice > 4) {
    core::ShowInfoBox("Sestava nebude vytvořena - nebylo vybráno třídění", 'I');
    return false;
  }
  const TSrzSort sort = SrzSortOfChoice(choice);
  run.job = TSrzKovraSes::Create(std::move(layout), sort.employees);
  std::optional<std::vector<std::string>> kinds;
  if (!arrears && variant == 1) {
    kinds = AskDeductionKinds();
    // Only a missing list ends the run; an empty one goes on to the test below. The job created
    // above stays in the run state, not executed, until the next start or free.
    if (!kinds) return false;
  }
  core::TItemFilter kind_test;
  // The test holds its own copy of the typed kinds and refuses any item that is not a TDeduction.
  // Without typed kinds it stays empty.
  if (kinds)
    kind_test = [list = *kinds](core::TObject* item, int) {
      auto* d = dynamic_cast<TDeduction*>(item);
      return d && DeductionKindAccepted(list, d->DeductionKind());
    };
  tableview::TExtTableIndexFilter& view = *run.job->GetFilter();
  view.LoadDeductions(sort.deductions, 0, 0, 255, payrolldata::deduction_codes::kBelow10000, true, 0, kind_test, -1);
  // Typed kinds override the company's exclusion: a user who types 22 still gets its rows.
  PrepareDebtDeductionsJob(*run.job, arrears, !kinds && LeaveOutKind22());
  (void)run.job->Execute(false);
  // True means that the dialogs were completed; the result of Execute is not passed on.
  return true;
}

void SSrzFree(TSrzRun& run) {
  run.job.reset();
  run.params.Free();
}

}  // namespace

// Pairs are {deductions, employees}, the reverse of TSrrSort. Choice 2 gives deductions 9 and
// employees 2. Other choices give zeros, which SSrzStart rules out beforehand.
TSrzSort SrzSortOfChoice(int choice) {
  switch (choice) {
    case 1: return {7, 7};
    case 2: return {9, 2};
    case 3: return {11, 7};
    case 4: return {10, 2};
    default: return {};
  }
}

// The position of a line is its choice number, so the order must match the cases of
// SrzSortOfChoice. The list is static because callers get a reference.
const std::vector<std::string>& SrzSortLines() {
  static const std::vector<std::string> lines{"1 - Jméno", "2 - Osobní číslo", "3 - Útvar + Jméno",
                                              "4 - Útvar + Osobní číslo"};
  return lines;
}

void RunDebtDeductions() { (void)SSrzStart(Run49(), BuildDebtDeductionsLayout, false); }
void FreeDebtDeductions() { SSrzFree(Run49()); }
void RunDeductionArrears() { (void)SSrzStart(Run179(), BuildDeductionArrearsLayout, true); }
void FreeDeductionArrears() { SSrzFree(Run179()); }

}  // namespace pel::reports::deductions
