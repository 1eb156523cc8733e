/*
 * Prints the contractual monthly salaries by occupation class. The comparison function orders the
 * master records and the view computes four cells: class number, class name, birth number and
 * salary. Sorting and the salary cell both use ContractualMonthlyWage, so the order always agrees
 * with the printed amounts. Nothing is summed in this code.
 */
#include "reports/wages/U_S_PreP.h"

#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/czech_collator.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/kmen_sort.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_InP.h"

namespace pel::reports {

namespace {
// Shared by the run and free procedures; the job stays here after printing until it is freed or
// the next run replaces it.
TJobRun<printtemplates::TExtKovraSes> g_run;
}  // namespace

int KzamClassOf(master::Type_Kmen_obj& e) { return master::OccupationClass(e); }

std::string KzamClassText(master::Type_Kmen_obj& e) {
  switch (KzamClassOf(e)) {
    case 0: return "THP pracovníci";
    case 1: return "Dělníci";
    default: return "Ostatní";
  }
}

// Reads the record's fields directly, which works on a const employee. Another kind of salary
// gives 0 rather than its own rate, so an hourly amount is never ranked among monthly ones.
std::int64_t ContractualMonthlyWage(const master::Type_Kmen_obj& e) {
  return e.m().u8(master::kmen::MZDSOUST) == 0 ? e.m().i32(master::kmen::MZDZAKLAD) : 0;
}

// The casts are unchecked, so both objects must be employee records. The salary function is passed
// in so that sort 28 ranks by the same figure the report shows.
int CompareByClassAndSalary(core::TObject* a, core::TObject* b) {
  return master::CompareKmen(28, *static_cast<master::Type_Kmen_obj*>(a), *static_cast<master::Type_Kmen_obj*>(b),
                             core::SharedCzechCollator(), ContractualMonthlyWage);
}

// Both outputs are cleared first, because "_TextKzam" and "_RC" set only the text and would
// otherwise leave the caller's old value in place.
bool PrehledPlatuTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                                    std::string& text) {
  text.clear();
  value = 0;
  auto* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  struct Row {
    master::Type_Kmen_obj& e;
    std::string& text;
    double& value;
  };
  // Built at compile time and shared by all calls; the entries can't capture, so the record and
  // the outputs travel in Row.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(const Row&)>({
      {"_Kzam",
       [](const Row& r) {
         r.value = KzamClassOf(r.e);
         r.text = std::to_string(KzamClassOf(r.e));
       }},
      {"_TextKzam", [](const Row& r) { r.text = KzamClassText(r.e); }},
      {"_RC", [](const Row& r) { r.text = BirthNumberText(r.e); }},
      {"_Mzda",
       [](const Row& r) {
         const std::int64_t w = ContractualMonthlyWage(r.e);
         r.value = static_cast<double>(w);
         r.text = std::to_string(w);
       }},
  });
  const auto* item = kItems.Find(key);
  // Ordinary record columns such as "JmenoTituly" and "Y4a" are not in the table and are answered
  // by the base class.
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  item->fn({*e, text, value});
  return true;
}

// Only the four names with an underscore are computed by the view. Columns are added before the
// layout is built, and the parameters are set after it.
void PrepareSalaryOverviewJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Přehled platů dle KZam", 50);
  for (const char* name : {"_Kzam", "_TextKzam", "_RC", "JmenoTituly", "Y4a", "_Mzda"}) job.AddColumn(name, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, "Přehled platů za období " + ProcessedMonthText() + "/" + CompanyParameterText("P015"));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.PublishColumnNames();
}

void RunSalaryOverviewReport() {
  g_run.params.Ensure();
  // Every record the master list loads is listed, cancelled ones too; the
  // salary of another kind than monthly shows 0 and sorts last in its class.
  g_run.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildSalaryOverviewLayout, [] { return std::make_unique<PrehledPlatuTTableIndexFilter>(); }, {},
      CompareByClassAndSalary, 28);
  // The columns and heading texts must be in place before the job is executed.
  PrepareSalaryOverviewJob(*g_run.job);
  (void)g_run.job->Execute(false);
}

void FreeSalaryOverviewReport() { g_run.Free(); }


}  // namespace pel::reports
