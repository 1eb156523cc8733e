/*
 * Crosses the months of employment on the confirmation of its duration. The print function creates
 * the job, hands the processed month to the view, selects the employees, loads the wage sheets
 * from January to that month and runs the job. For a row the view supplies the employee's names
 * and birth date and decides the thirteen boxes from the monthly marks and the processed month,
 * which has to be set beforehand.
 */
#include "reports/confirmations/U_S_DZam2.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "params/company/social_security_offices.h"
#include "printtemplates/KovraSes.h"
#include "reports/confirmations/U_S_PoUP2.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

TJobRun<printtemplates::TExtKovraSes> g_dzam2;

bool EmployedInMonth(master::Type_Kmen_obj& e, int n) { return core::TrimSpaces(e.ItemText("Y64-" + std::to_string(n))) == "A"; }

}  // namespace

bool DZam2TTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  key = key.substr(0, 50);
  // The names and the birth date of the employee, trimmed.
  static constexpr auto kPersonItems = platform::MakeComputedItems<std::string (*)(master::Type_Kmen_obj&)>({
      {"_Jmeno", [](master::Type_Kmen_obj& e) { return e.ItemText("Y104b"); }},
      {"_Prijmeni", [](master::Type_Kmen_obj& e) { return e.ItemText("Y104a"); }},
      {"_Titul", [](master::Type_Kmen_obj& e) { return e.ItemText("Y104c"); }},
      {"_DatNar", [](master::Type_Kmen_obj& e) { return e.ItemTextByCode(2997, 0); }},
  });
  const auto* item = kPersonItems.Find(key);
  // The boxes of the months, "_M1" to "_M12", and of the whole year, "_M13".
  int box = 0;
  // At most two digits may follow "_M", so the conversion cannot overflow: "_M7" gives 7 and
  // "_M13" the year's box. "_M" alone or "_M123" leaves the box at 0 and, like "_M14", goes to the
  // base class.
  if (!item && key.size() > 2 && key.substr(0, 2) == "_M" &&
      std::all_of(key.begin() + 2, key.end(), [](char c) { return c >= '0' && c <= '9'; }) && key.size() <= 4)
    box = std::stoi(std::string(key.substr(2)));
  if (!item && (box < 1 || box > 13)) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return true;
  if (item) {
    text = core::TrimSpaces(item->fn(*e));
    return true;
  }
  // A whole year of employment, known only in December, is one cross in
  // the year's box instead of twelve in the months'.
  bool whole_year = month_ == 12;
  // Stops at the first month not marked "A". In December, marks from March to December cross boxes
  // 3 to 12 and leave 13 empty; twelve marks cross 13 alone. In November, eleven marks cross boxes
  // 1 to 11.
  for (int n = 1; whole_year && n <= 12; ++n) whole_year = EmployedInMonth(*e, n);
  if (box == 13) text = whole_year ? "X" : "";
  else text = !whole_year && box <= month_ && EmployedInMonth(*e, box) ? "X" : "";
  return true;
}

void PrepareEmploymentDurationConfirmationJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Potvrzení o době trvání zaměstnání", 60);
  job.AddColumn("STR_RodneCis", 1);
  job.AddColumn("_VymZakladSP", 3);
  job.AddColumn("_VyseDavekNP", 3);
  for (const char* c : {"_OdDateZam", "_DoDateZam", "_Jmeno", "_Prijmeni", "_Titul", "_DatNar"}) job.AddColumn(c, 1);
  for (int n = 1; n <= 13; ++n) job.AddColumn("_M" + std::to_string(n), 1);
  job.ProgressInitialized();
  job.BuildLayout();
  params::TParam* p = params::CompanyParamsOrNull();
  const std::string address = CompanyAddressLine();
  // The comma is joined to the address, so a company without an address prints its name alone.
  job.SetParameter(0, CompanyParameterText("P001") + (address.empty() ? "" : ", " + address));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, p ? std::to_string(p->GetYear()) : std::string());
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  int error = 0;
  // A code that does not convert to a number sets error, and the office's name is then left empty
  // instead of being looked up by a wrong number.
  const int office = core::ValInt(CompanyParameterText("P059"), error);
  job.SetParameter(4, error == 0 ? params::SocialSecurityOfficeName(office) : std::string());
  job.PublishColumnNames();
}

void PrintEmploymentDurationConfirmation() {
  g_dzam2.job.reset();
  g_dzam2.params.Ensure();
  const int month = params::CompanyParams().GetMonth();
  g_dzam2.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildEmploymentDurationConfirmationLayout, [] { return std::make_unique<DZam2TTableIndexFilter>(); }, {},
      {}, 0);
  auto* view = static_cast<DZam2TTableIndexFilter*>(g_dzam2.job->GetFilter());
  view->SetProcessedMonth(month);
  // When the selection returns false, the created job stays in the holder unexecuted until the
  // next run resets it.
  if (!SelectReportEmployees(*view, "S25T")) return;
  g_dzam2.params.Ensure();
  view->LoadWageSheets(1, std::clamp(month, 1, 12), 1, view->AktIndexOL, false, {});
  PrepareEmploymentDurationConfirmationJob(*g_dzam2.job);
  (void)g_dzam2.job->Execute(false);
}

void FreeEmploymentDurationConfirmation() { g_dzam2.Free(); }


}  // namespace pel::reports
