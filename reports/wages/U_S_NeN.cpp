/*
 * Prints the sick-pay compensation cases of the processing month from rows collected in advance.
 * The entry procedure reads the variant, takes the company parameter record for variant 1, and
 * lets the run ask for a sort order, load the cases and prepare the job. Preparation builds the
 * layout, fills the row table, numbers documents on the way and then sets the totals as
 * parameters. The run state of the application context carries job, variant and counter between
 * these steps, and the free procedure must follow a run because it releases the record lock.
 */
#include "reports/wages/U_S_NeN.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/registers/QuarantineList.h"

namespace pel::reports::nen {

namespace {

// Column key and its kind as a single digit. The order must match the 22 cells that
// CollectCompensationRows adds, since cells are matched to columns by position.
constexpr const char* kSNeNColumns[][2] = {
    {"Utvar", "0"}, {"JmenoTituly", "1"}, {"Y1a", "0"}, {"NahrV", "4"}, {"KodM", "4"}, {"_ZkrNahrNP", "1"},
    {"_Doklad", "1"}, {"KodOd", "4"}, {"DenZ", "4"}, {"DenK", "4"}, {"Dat21", "4"}, {"DnyKM", "4"},
    {"DnyKa", "4"}, {"DPMes", "4"}, {"DnyPr", "4"}, {"DnyNa", "4"}, {"HodNa", "4"}, {"_SazbaProc", "4"},
    {"_NahrVypoc", "4"}, {"NahCe", "4"}, {"_PrumPlny", "4"}, {"_PrumReduk", "4"}};

// Rounds halves away from zero, so 0.4 counts as 0 and 0.5 as 1 in the paid and unpaid tests.
std::int64_t Integer(records::Type_Data_obj& r, const char* key) {
  return static_cast<std::int64_t>(std::llround(r.ItemValue(key)));
}

// The month's cases of the employee, in file order.
template <class F>
void ForEachCase(master::Type_Kmen_obj& e, int month, F&& f) {
  // The cast gives null for a missing list as well as for a list of another class; both mean no
  // cases, as does a month outside 1 to 12.
  auto* cases = dynamic_cast<payrolldata::TNahrPNPosObj*>(e.SickPayCases(true));
  if (!cases || month < 1 || month > 12) return;
  for (int i = 0; i < cases->Count(month); ++i)
    if (payrolldata::Type_NahrPN_obj* c = cases->Get(month, i)) f(*c);
}

std::string GroupedSNeN(std::int64_t v) { return core::InsertThousandsSpaces(std::to_string(v)); }

struct TNeNRun : TJobRunState {
  int variant = 0;
  std::int32_t counter = 0;
};
// The state belongs to the current application context, so the run and free procedures find the
// same object without passing it along.
TNeNRun& Run() { return base::CurrentAppContext().LayerState<TNeNRun>(); }

}  // namespace

int FirstSortLine(int option_code) {
  switch (option_code) {
    case 5: return 2;
    case 2: return 3;
    case 7: return 4;
    default: return 1;
  }
}

namespace {

void RunReport(TNeNRun& run) {
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int choice = ChooseSortOrderFrom({"1 - Osobní číslo", "2 - Příjmení a jméno", "3 - Útvar + Osobní číslo",
                                          "4 - Útvar + Příjmení a jméno"},
                                         FirstSortLine(p.MapOptionTableCode(4)));
  // Leaving the choice ends the run before a job exists; the caller's guard still does the
  // cleanup.
  if (choice < 1 || choice > 4) {
    (void)core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - nebylo vybráno třídění");
    return;
  }
  constexpr int kSorts[] = {1, 5, 2, 7};
  run.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildCompensationLayout, [] { return std::make_unique<TNahrNPTableIndexFilter>(); }, {}, {},
      kSorts[choice - 1]);
  auto& view = static_cast<TNahrNPTableIndexFilter&>(*run.job->GetFilter());
  // The variant and numbering settings must be in the view before PrepareCompensationJob, because
  // the rows are collected and numbered there.
  view.Variant = run.variant;
  view.NumberDocuments = p.ItemValue("P094") != 0;
  view.DocumentCounter = run.counter;
  const int month = p.GetMonth();
  view.LoadSickPayCompensation(true, month, month, -1);
  PrepareCompensationJob(*run.job, view, month);
  // The numbers are given once, as the rows are collected: a second
  // rendering of the same rows numbers nothing again.
  run.counter = view.DocumentCounter;
  (void)run.job->Execute(false);
}

}  // namespace

// The cast keeps the code in 0 to 255 even where char is signed, so it can be compared with the
// plain numbers 86, 51 and 84.
int CompensationItem(payrolldata::Type_NahrPN_obj& record) {
  return static_cast<unsigned char>(record.RateKind());
}

// In variant 2 a case with "NahrV" 0 and "NahCe" 1200 passes, while 500 and 1200 fails as paid and
// 0 and 0 fails for lack of a total. Variant 0, used when there are no start parameters, accepts
// nothing.
bool VariantAccepts(int variant, payrolldata::Type_NahrPN_obj& record) {
  if (variant == 1) return true;
  if (variant == 2 || variant == 3) return Integer(record, "NahrV") == 0 && Integer(record, "NahCe") != 0;
  return false;
}

// The trailing space separates the title from the period that the caller appends.
std::string VariantTitle(int variant) {
  if (variant == 1) return "Případy pracovní neschopnosti za období ";
  if (variant == 2) return "Nevyplacené případy pracovní neschopnosti za období ";
  return {};
}

bool TNahrNPTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                              std::string& text) {
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Has a side effect: a call for a numbered case uses up a number, so it must be made once per
// printed row.
std::string TNahrNPTableIndexFilter::DocumentText(payrolldata::Type_NahrPN_obj& record) {
  if (NumberDocuments && Integer(record, "NahrV") != 0 && CompensationItem(record) == 86) {
    // The counter holds the last number given, hence the step before use: from 41 the text gets
    // 42, padded on the left to six characters.
    ++DocumentCounter;
    return "Doklad: " + core::PadLeftToWidth(" ", std::to_string(DocumentCounter), 6);
  }
  return "Doklad: ............................ ";
}

// Starts from zero again, so it can be repeated for the same view.
void TNahrNPTableIndexFilter::ComputeTotals(int month) {
  StatutoryTotal = AboveLimitTotal = ContributionTotal = GrandTotal = 0;
  const int count = EOLKmen ? RowCount(-1) : 0;
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(i, -1);
    if (!e) continue;
    ForEachCase(*e, month, [&](payrolldata::Type_NahrPN_obj& c) {
      const std::int64_t paid = Integer(c, "NahrV");
      switch (CompensationItem(c)) {
        case 86: StatutoryTotal += paid; break;
        case 51: AboveLimitTotal += paid; break;
        case 84: ContributionTotal += paid; break;
        default: break;
      }
      // Counts kinds outside the three as well, so the grand total can exceed their sum: 1000, 200
      // and 0 with 50 of another kind make 1250.
      GrandTotal += paid;
    });
  }
}

int CollectCompensationRows(printtemplates::TExtKovraSes& job, TNahrNPTableIndexFilter& view, int month) {
  const int count = view.EOLKmen ? view.RowCount(-1) : 0;
  // The row table must exist already, so BuildRowTable has to come before this call.
  core::TRadkySloupceSes& rows = *job.RowTable();
  int made = 0;
  view.EOLKmen->ProgressBegin("Práce s daty", 0, count);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, -1);
    if (!e || !e->SickPayCases(true)) continue;
    // The employee's reduced average: that of his first case shown that has one.
    std::string reduced;
    // A separate pass comes first because the average goes on all of the employee's rows,
    // including those before the case that supplies it. With "RPrNP" 0 in the first case and 150
    // in the second, both rows show the second's text.
    ForEachCase(*e, month, [&](payrolldata::Type_NahrPN_obj& c) {
      if (reduced.empty() && VariantAccepts(view.Variant, c) && Integer(c, "RPrNP") > 0)
        reduced = reports::TNahrNPTableIndexFilter::ReducedAverageText(c);
    });
    ForEachCase(*e, month, [&](payrolldata::Type_NahrPN_obj& c) {
      if (!VariantAccepts(view.Variant, c)) return;
      // A row is opened, filled cell by cell in column order and then committed; a skipped value
      // still needs an empty cell, or the later ones move left.
      rows.NewItem();
      rows.AddCell(c.ItemText("Utvar"));
      rows.AddCell(e->ItemText("JmenoTituly"));
      rows.AddCell(e->ItemText("Y1a"));
      rows.AddCell(c.ItemText("NahrV"));
      // The item number itself: the stored byte reads as a yes/no flag by its code.
      rows.AddCell(Integer(c, "NahCe") > 0 && CompensationItem(c) != 0 ? std::to_string(CompensationItem(c))
                                                                         : std::string());
      rows.AddCell(reports::TNahrNPTableIndexFilter::CompensationKindText(c));
      rows.AddCell(view.DocumentText(c));
      for (const char* k : {"KodOd", "DenZ", "DenK"}) rows.AddCell(c.ItemText(k));
      const core::TYPDATUM date = c.ItemDate("Dat21", true);
      // A date with year 0 counts as missing and leaves the cell empty.
      rows.AddCell(date.ROK ? core::DateToDotText(date) : std::string());
      for (const char* k : {"DnyKM", "DnyKa", "DPMes", "DnyPr", "DnyNa", "HodNa"}) rows.AddCell(c.ItemText(k));
      // Depends on this case's own reduced average, unlike the last cell, which may come from
      // another case of the employee.
      rows.AddCell(Integer(c, "RPrNP") > 0 ? c.ItemText("_SazbaProc") : std::string());
      rows.AddCell(c.ItemText("_NahrVypoc"));
      rows.AddCell(c.ItemText("NahCe"));
      rows.AddCell(reports::TNahrNPTableIndexFilter::FullAverageText(c));
      rows.AddCell(reduced);
      rows.CommitItem();
      ++made;
    });
    view.EOLKmen->ProgressStep(std::to_string(i) + " / " + std::to_string(count), i);
  }
  view.EOLKmen->ProgressEnd();
  return made;
}

void PrepareCompensationJob(printtemplates::TExtKovraSes& job, TNahrNPTableIndexFilter& view, int month) {
  // Must precede BuildLayout, since the layout builder receives just a stream and takes the
  // variant from this setting.
  SetCompensationLayoutVariant(view.Variant);
  job.BeginProgress("Případy pracovní neschopnosti", 60);
  for (const auto& c : kSNeNColumns) job.AddColumn(c[0], c[1][0] - '0');
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  (void)CollectCompensationRows(job, view, month);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, VariantTitle(view.Variant) + CompanyParameterText("VP001"));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  // Fills the four totals that the next parameters print, so it cannot move below them.
  view.ComputeTotals(month);
  job.SetParameter(4, GroupedSNeN(view.StatutoryTotal));
  job.SetParameter(5, GroupedSNeN(view.AboveLimitTotal));
  job.SetParameter(6, GroupedSNeN(view.GrandTotal));
  job.SetParameter(7, GroupedSNeN(view.ContributionTotal));
  job.PublishColumnNames();
  // A month without cases still shows its header and, in variant 1, zero totals.
  job.Force = true;
}

void RunSickPayCompensationCases() {
  TNeNRun& run = Run();
  run.job.reset();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Keeps the low byte of the action's value: 257 would give variant 1.
  run.variant = sp ? static_cast<int>(sp->GetActionParameter() & 0xFF) : 0;
  run.counter = 0;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  if (run.variant == 1) {
    // The counter is the company's: another user's run holding it shows
    // nothing and numbers nothing.
    if (p.ReadRecord(true) != base::TReadLockResult::Read) {
      // Clearing the variant first makes the free procedure skip its write, as this run does not
      // hold the record.
      run.variant = 0;
      FreeSickPayCompensationCases();
      return;
    }
    run.counter = p.ItemInteger("P093");
  }
  if (run.variant == 3) {
    if (sp && sp->GetMonth() == 1)
      (void)core::InformOk("Info", "V lednu není sestava dostupná, použijte loňskou verzi");
    else
      (void)core::InformOk("Info", "Interní chyba - sestava již byla zrušena.\rKontaktujte prosím firmu Kovra\r");
    // The guard below does not exist yet, so this early exit frees by itself.
    FreeSickPayCompensationCases();
    return;
  }
  // The destructor runs however RunReport ends, by an early return or an exception, so the record
  // does not stay locked.
  struct FreeAfter {
    ~FreeAfter() { FreeSickPayCompensationCases(); }
  } free_after;
  RunReport(run);
}

void FreeSickPayCompensationCases() {
  TNeNRun& run = Run();
  run.job.reset();
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    if (run.variant == 1) {
      (void)p->SetItemByKey("P092", std::to_string(run.counter));
      (void)p->WriteRecord(true);
    }
    // Variant 2 takes no lock here, so the lock is checked before it is released.
    if (p->Stream().IsRecordLocked(0)) p->Unlock();
  }
  // With the variant back at 0, a second call writes nothing.
  run.variant = 0;
  run.params.Free();
}

}  // namespace pel::reports::nen
