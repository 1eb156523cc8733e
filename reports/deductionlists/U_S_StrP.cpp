/*
 * Takes the meal-voucher signature list from the choice of order to the executed print job. The
 * month's deductions are loaded into a filter in the chosen order, copied into plain records, and
 * turned into rows of text that already carry the running sums. The rows go into the job's table
 * cell by cell, so cells and columns must keep the same order. The run's state belongs to the
 * application context: the layout callback fetches the order from there, which is why it is stored
 * before the job is created. A new run frees the state of the one before.
 */
#include "reports/deductionlists/U_S_StrP.h"

#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/deductions/DeductionSelection.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/CheckedSum.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::deductionlists {

namespace {

constexpr const char* kSStrPTitle = "Stravenky - podpisová listina";

struct TStrPRun : TJobRunState {
  // The layout builder reads the order chosen last.
  int sort_line = 1;
};
TStrPRun& SStrPState() { return base::CurrentAppContext().LayerState<TStrPRun>(); }

bool SStrPByDepartment(int sort_line) { return sort_line == 2 || sort_line == 3; }
bool ByCentre(int sort_line) { return sort_line == 4 || sort_line == 5; }

// The numeric value and the call's result are dropped; the text stays empty unless the record
// fills it.
std::string TextOf(records::Type_Data_obj& record, const char* key) {
  std::string text;
  double value = 0;
  (void)record.GetItemByKey(key, text, value);
  return text;
}

}  // namespace

// Built once and kept for the life of the program, so the returned reference stays valid. The
// first entry belongs to order 1.
const std::vector<std::string>& MealVoucherSortLines() {
  static const std::vector<std::string> lines = {"1 - Jméno", "2 - Útvar + Jméno",
                                                 "3 - Útvar + Jméno - stránkovat za útvar",
                                                 "4 - Nákladové středisko + Jméno",
                                                 "5 - Nákladové středisko + Jméno - stránkovat za útvar"};
  return lines;
}

int MealVoucherSortNumber(int sort_line) { return SStrPByDepartment(sort_line) ? 6 : ByCentre(sort_line) ? 13 : 3; }

// Sums are running values written on each line. With 20 and 15 vouchers in centre 10 and 5 in
// centre 20, the group cells read 20, 35, 5 and the total cells 20, 35, 40. Without grouping the
// group cells are empty.
std::vector<std::vector<std::string>> BuildMealVoucherLines(const std::vector<TMealVoucherDeduction>& deductions,
                                                            int sort_line, int meal_kind) {
  std::vector<std::vector<std::string>> lines;
  const bool grouped = SStrPByDepartment(sort_line) || ByCentre(sort_line);
  // Order 1 also gets the department here, because the first cell is filled even when the list is
  // not grouped.
  const auto group_of = [&](const TMealVoucherDeduction& d) {
    return ByCentre(sort_line) ? d.cost_centre : d.department;
  };
  std::int32_t group_count = 0, group_amount = 0, total_count = 0, total_amount = 0;
  for (std::size_t i = 0; i < deductions.size(); ++i) {
    const TMealVoucherDeduction& d = deductions[i];
    // Has to stand before the test of the kind. Take department 1 with a voucher, then department
    // 2 with another kind followed by a voucher: the change shows only at the second deduction,
    // and the third already has a neighbour of its own department. Tested later, the sums of
    // department 1 would run on.
    if (grouped && i > 0 && group_of(d) != group_of(deductions[i - 1])) group_count = group_amount = 0;
    if (d.kind != meal_kind) continue;
    int error = 0;
    const std::int32_t count = core::ValInt(d.vouchers, error);
    // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4. Rounding before adding keeps the
    // printed sums equal to the sum of the printed amounts.
    const auto amount = core::RoundHalfEvenToInt64(d.amount);
    if (grouped) {
      group_count = CheckedAdd32(group_count, count, "počet stravenek útvaru");
      group_amount = CheckedAdd32(group_amount, amount, "částka stravenek útvaru");
    }
    total_count = CheckedAdd32(total_count, count, "počet stravenek celkem");
    total_amount = CheckedAdd32(total_amount, amount, "částka stravenek celkem");
    // Nine cells, matching the five named columns and four sum columns of PrepareMealVoucherJob.
    lines.push_back({std::to_string(group_of(d)), d.personal_number, d.name, d.vouchers, std::to_string(amount),
                     grouped ? std::to_string(group_count) : std::string(),
                     grouped ? std::to_string(group_amount) : std::string(), std::to_string(total_count),
                     std::to_string(total_amount)});
  }
  return lines;
}

// Keys are cut to their first 50 characters before the base class sees them; shorter keys pass
// unchanged.
bool TStravPodTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                                std::string& text) {
  return TExtTableIndexFilter::GetRowItemByKey(row, key.substr(0, 50), list, value, text);
}

// Gives an empty list when no deductions are loaded and skips null records. Other kinds stay in,
// because BuildMealVoucherLines needs them to notice a change of group.
std::vector<TMealVoucherDeduction> TStravPodTableIndexFilter::Deductions() {
  std::vector<TMealVoucherDeduction> out;
  if (!EOLSrazky) return out;
  for (int i = 0; i < EOLSrazky->Count(); ++i) {
    payrolldata::Type_Srazky_obj* r = EOLSrazky->RecordAt(i);
    if (r == nullptr) continue;
    TMealVoucherDeduction d;
    d.department = static_cast<std::int32_t>(r->ItemValue("Y1b"));
    d.cost_centre = static_cast<std::int32_t>(r->ItemValue("Y59b"));
    d.personal_number = TextOf(*r, "Y1a");
    d.name = TextOf(*r, "JmenoTituly");
    d.vouchers = TextOf(*r, "sCisD");
    d.amount = r->ItemValue("sSraz");
    d.kind = static_cast<int>(core::RoundHalfEvenToInt64(r->ItemValue("sDruh")));
    out.push_back(std::move(d));
  }
  return out;
}

// Columns are registered first, then the layout and the row table are built, and only then are
// rows added. The order given must be the one the deductions were sorted by, or the group sums
// would restart in the wrong places.
void PrepareMealVoucherJob(printtemplates::TExtKovraSes& job, TStravPodTableIndexFilter& filter, int sort_line,
                           int meal_kind) {
  job.BeginProgress(kSStrPTitle, 100);
  const char* group = ByCentre(sort_line) ? "Y59b" : "Y1b";
  for (const auto& [name, kind] : {std::pair{group, 0}, {"Y1a", 0}, {"JmenoTituly", 1}, {"sCisD", 1}, {"sSraz", 3}})
    job.AddNamedColumn(name, std::string("Srazky.") + name, kind);
  for (const char* name : {"_SumaPocetUtvar", "_SumaCastkaUtvar", "_SumaPocetCelkem", "_SumaCastkaCelkem"})
    job.AddColumn(name, 3);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  const auto deductions = filter.Deductions();
  job.BeginSubProgress("Práce s daty", 0, static_cast<int>(deductions.size()));
  const auto lines = BuildMealVoucherLines(deductions, sort_line, meal_kind);
  auto* rows = job.RowTable();
  for (const auto& line : lines) {
    rows->NewItem();
    for (const auto& cell : line) rows->AddCell(cell);
    rows->CommitItem();
  }
  job.EndSubProgress();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, "Stravenky zaměstnanců - podpisová listina za období " + CompanyParameterText("VP001"));
  job.PublishColumnNames();
}

void FreeMealVoucherSignatureList() { SStrPState().Free(); }

void RunMealVoucherSignatureList() {
  FreeMealVoucherSignatureList();
  TStrPRun& run = SStrPState();
  run.params.Ensure();
  const int line = ChooseSortOrder(MealVoucherSortLines());
  // Any answer outside 1 to 5 counts as no choice and ends the run with a message, before a job
  // exists.
  if (line < 1 || line > 5) {
    core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - nebylo vybráno třídění");
    return;
  }
  run.sort_line = line;
  run.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, [](std::ostream& out) { BuildMealVoucherSignatureLayout(out, SStrPState().sort_line); },
      [] { return std::make_unique<TStravPodTableIndexFilter>(); }, {}, {}, 0);
  // The pointer is borrowed: the job owns the filter, so it is valid as long as run.job is.
  auto* filter = dynamic_cast<TStravPodTableIndexFilter*>(run.job->GetFilter());
  if (filter == nullptr) return;
  // All kinds are loaded and sorted by the number of the chosen order; the company's kind is
  // applied later, when the lines are made.
  filter->LoadDeductions(MealVoucherSortNumber(line), 0, 0, 255, payrolldata::deduction_codes::kAll, true, false, 0,
                         {}, -1);
  // An empty or non-numeric parameter gives 0, and then only deductions of kind 0 make lines.
  const int meal_kind = std::atoi(CompanyParameterText("P302").c_str());
  PrepareMealVoucherJob(*run.job, *filter, line, meal_kind);
  (void)run.job->Execute(false);
}

}  // namespace pel::reports::deductionlists
