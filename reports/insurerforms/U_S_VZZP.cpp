/*
 * Prints a confirmation of health-insurance bases and premiums, split between at most two
 * insurers. The run settles the last month to report, lets the user select employees, loads wage
 * sheets and recipients, and executes the job. While the job prints, the view computes each
 * employee's split at the first request for one of its own columns and keeps it for the rest. The
 * Computed switch keeps these columns off until the selection is done, so no split is cached from
 * sheets that are not loaded yet.
 */
#include "reports/insurerforms/U_S_VZZP.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/confirmations/SheetItems.h"
#include "reports/confirmations/U_S_PoUP2.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports::insurerforms {

namespace {

struct TConfirmationRun : TJobRunState {};
TConfirmationRun& Run() { return base::CurrentAppContext().LayerState<TConfirmationRun>(); }

// Month values arrive as floating-point numbers; rounding each one keeps the sums, and the
// comparison of insurer codes, in whole numbers.
std::int64_t SVZZPWhole(master::Type_Kmen_obj& e, int month, const char* name) {
  return std::llround(confirmations::SheetValue(e, month, name));
}

}  // namespace

// January's insurer is A and the first different nonzero one is B. With 111 in January to April,
// 205 from May to August and 111 again from September, A collects months 1 to 4 and 9 onwards, B
// months 5 to 8.
TInsurerSplit SplitByInsurer(master::Type_Kmen_obj& employee, int last_month) {
  TInsurerSplit s;
  s.insurer_a = static_cast<std::int32_t>(SVZZPWhole(employee, 1, "pd_Pojistovna"));
  int b_from = 0;
  for (int m = 1; m <= last_month; ++m) {
    const auto insurer = static_cast<std::int32_t>(SVZZPWhole(employee, m, "pd_Pojistovna"));
    // Compared with A in every month, so an employee who returns to January's insurer adds to
    // section A again and is not taken for a third change.
    if (insurer == s.insurer_a) {
      s.base_a += SVZZPWhole(employee, m, "M_ZaklPojZdrav");
      s.premium_a += SVZZPWhole(employee, m, "S_ZdrPoj");
      continue;
    }
    // A month without an insurer (after he left, say) belongs to neither.
    if (insurer == 0) continue;
    if (s.insurer_b == 0) {
      // The month he moved in is the new insurer's first: it counts there
      // like the months after it.
      s.insurer_b = insurer;
      // Kept just for the message below, which names the month B began.
      b_from = m;
    } else if (insurer != s.insurer_b) {
      // The sums collected so far stay. With a third insurer in September, the sections hold
      // months up to August, and later months are not added even if they belong to A or B.
      s.third_insurer_message = "V záznamech máme od 1. měsíce pojišťovnu: " + std::to_string(s.insurer_a) + ", od " +
                                std::to_string(b_from) + ". měsíce: " + std::to_string(s.insurer_b) + " a od " +
                                std::to_string(m) + ". měsíce: " + std::to_string(insurer) +
                                "\rTři pojišťovny během roku míti nelze";
      break;
    }
    s.base_b += SVZZPWhole(employee, m, "M_ZaklPojZdrav");
    s.premium_b += SVZZPWhole(employee, m, "S_ZdrPoj");
  }
  return s;
}

// Gives the code and the recipient's short name, as in "205 - " followed by ZpZkr. A code without
// a recipient still prints, with nothing after the dash; code 0 gives an empty text, which leaves
// section B's heading blank when nobody moved.
std::string PZamTTableIndexFilter::InsurerText(std::int32_t code) {
  if (code == 0) return {};
  // The run loads the recipients before the engine asks.
  payrolldata::Type_OdvodZdrPoj_obj* r =
      EOLOdvodZdrPoj ? EOLOdvodZdrPoj->FindByInsurerCode(static_cast<std::uint16_t>(code)) : nullptr;
  return std::to_string(code) + " - " + (r ? core::TrimSpaces(r->ItemText("ZpZkr")) : std::string());
}

bool PZamTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  key = key.substr(0, 50);
  struct Row {
    PZamTTableIndexFilter& view;
    const TInsurerSplit& split;
    std::string& text;
    double& value;
    // Fills the number and its text from one integer and returns true, so a table entry can use it
    // as its whole answer.
    bool Amount(std::int64_t v) const {
      value = static_cast<double>(v);
      text = std::to_string(v);
      return true;
    }
  };
  // The split by insurer of the employee's year.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(const Row&)>({
      {"_VZ1", [](const Row& r) { return r.Amount(r.split.base_a); }},
      {"_VZ2", [](const Row& r) { return r.Amount(r.split.base_b); }},
      {"_Pojist1", [](const Row& r) { return r.Amount(r.split.premium_a); }},
      {"_Pojist2", [](const Row& r) { return r.Amount(r.split.premium_b); }},
      {"_Poj1",
       [](const Row& r) {
         // Sets the text alone; value keeps the 0 assigned before the call.
         r.text = r.view.InsurerText(r.split.insurer_a);
         return true;
       }},
      {"_Poj2",
       [](const Row& r) {
         r.text = r.view.InsurerText(r.split.insurer_b);
         return true;
       }},
  });
  const auto* item = kItems.Find(key);
  // With Computed off even the six known keys go to the base, so requests during the employee
  // selection neither start a split nor raise its message.
  if (!Computed || item == nullptr) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (e == nullptr) return true;
  // The record's address is the cache key, so the entries hold as long as the records stay in
  // place and LastMonth is unchanged. Each run creates a new view and thus starts with an empty
  // map.
  auto it = splits_.find(e);
  if (it == splits_.end()) {
    it = splits_.emplace(e, SplitByInsurer(*e, LastMonth)).first;
    // Reached just when the split is first stored, which is what limits the message to one per
    // employee.
    if (!it->second.third_insurer_message.empty()) (void)core::InformOk("Chyba", it->second.third_insurer_message);
  }
  return item->fn({*this, it->second, text, value});
}

void PrintHealthInsuranceConfirmation() {
  TConfirmationRun& run = Run();
  run.job.reset();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  run.job = printtemplates::TExtKovraSes::CreateFull(
      0, 0, BuildHealthInsuranceConfirmationLayout, [] { return std::make_unique<PZamTTableIndexFilter>(); },
      [](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e != nullptr && e->MPPNM() != 0;
      },
      {}, 0);
  // Relies on the factory passed to CreateFull, which creates this very type.
  auto* view = static_cast<PZamTTableIndexFilter*>(run.job->GetFilter());
  int last = p.GetMonth();
  // Before the month's calculation its figures are not final, so the confirmation ends a month
  // earlier: in May the last month becomes 4. In January nothing would be left of the year, so the
  // run stops with a message.
  if (!p.IsStateOut()) {
    if (last <= 1) {
      (void)core::InformOk("Info",
                           "Mzdy jsou nastaveny v lednu IN-před výpočtem.\rTento formulář vytvořte buď po výpočtu "
                           "nebo v prosinci předchozího roku");
      return;
    }
    (void)core::InformOk("Info",
                         "Mzdy jsou nastaveny ve stavu IN-před výpočtem.\rData ve formuláři budou ke stavu OUT "
                         "předchozího měsíce");
    --last;
  }
  view->LastMonth = last;
  // Off during the selection, on again below once the employees are chosen.
  view->Computed = false;
  if (!SelectReportEmployees(*view, "S43T")) return;
  // Department, then name.
  if (view->EOLKmen) view->EOLKmen->SortByIndex(7, view->AktIndexOL, false);
  run.params.Ensure();
  view->Computed = true;
  // Loads the months SplitByInsurer walks through, 1 to last, for the selected employees.
  view->LoadWageSheets(1, last, 1, view->AktIndexOL, false, {});
  view->EnsureLevyLists(1);
  printtemplates::TExtKovraSes& job = *run.job;
  job.BeginProgress("Potvrzení zaměstnavatele", 500);
  // Kind 3 goes with the four amounts, kind 1 with the texts. The names must agree with the view's
  // keys and the columns in the layout.
  for (const auto& [name, kind] : {std::pair{"JmenoTituly", 1}, {"STR_RodneCis", 1}, {"_VZ1", 3}, {"_Poj1", 1},
                                   {"_VZ2", 3}, {"_Poj2", 1}, {"_Pojist1", 3}, {"_Pojist2", 3}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  const std::string year = CompanyParameterText("P015");
  // The numbers are those the layout places: 0 under the title, 1 to 4 for the employer, 5 in the
  // legal sentence.
  job.SetParameter(0, "za rok " + year);
  job.SetParameter(1, CompanyParameterText("P001"));
  job.SetParameter(2, CompanyParameterText("P002"));
  job.SetParameter(3, CompanyAddressLine());
  job.SetParameter(4, CompanyParameterText("P014"));
  // The second half of a sentence whose beginning is fixed text in the layout's row 22, hence the
  // lower-case start.
  job.SetParameter(5, "základy a pojistné na zdravotní pojištění zaplacené zaměstnavatelem za kalendářní rok " + year +
                          " činí výše uvedené částky.");
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeHealthInsuranceConfirmation() { Run().Free(); }

// Null before the first run and after the free procedure; ownership stays with the run state.
printtemplates::TExtKovraSes* HealthInsuranceConfirmationJob() { return Run().job.get(); }

}  // namespace pel::reports::insurerforms
