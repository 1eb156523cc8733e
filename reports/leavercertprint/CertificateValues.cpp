/*
 * Turns certificate records into the plain texts and numbers a print needs, and holds the checks
 * and lifetime steps around a print job. Items are asked of the record by code, and one that can't
 * be read becomes an empty text or 0. Records are looked up in the list's current index list, so
 * switching that list changes which rows are counted and printed. A print first ensures the
 * company parameters, then runs the checks, and frees the hold at the end.
 */
#include "reports/leavercertprint/CertificateValues.h"

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "reports/frame/ReportFrame.h"
#include "reports/leavercertprint/LeaverCertificatePrint.h"

namespace pel::reports {

std::string LeaverCertificateColumn(int code) { return core::DefaultColumnName(static_cast<std::uint16_t>(code)); }

namespace leavercertprint {

std::string ItemText(payrolldata::Type_PotUP_obj& c, int code) {
  double value = 0;
  std::string text;
  if (!c.GetItem({}, code, value, text, 0)) return {};
  return core::TrimSpaces(text);
}

std::int64_t ItemNumber(payrolldata::Type_PotUP_obj& c, int code) {
  double value = 0;
  std::string text;
  if (!c.GetItem({}, code, value, text, 0)) return 0;
  // The fraction is cut off, not rounded: 12.9 gives 12.
  return static_cast<std::int64_t>(value);
}

std::string ItemDate(payrolldata::Type_PotUP_obj& c, int code) {
  const core::TYPDATUM date = c.ItemDateByCode(code, 0, true);
  return core::IsEmptyDate(date) ? std::string() : core::DateToTextMask(date, "DD.MM.RRRR", false);
}

payrolldata::Type_PotUP_obj* RecordOf(payrolldata::TExtObjectListPotUP& list, int record) {
  core::TExtObjectList* current = list.GetIndexList(list.PrectiIndexOL());
  if (current == nullptr || record < 0 || record >= current->Count()) return nullptr;
  return dynamic_cast<payrolldata::Type_PotUP_obj*>(current->Items(record));
}

int ChosenCount(payrolldata::TExtObjectListPotUP& list) { return list.CountOf(list.PrectiIndexOL()); }

std::string GroupKey(const std::string& personal_number, const std::string& employee_id) {
  return "OsCis_" + personal_number + " [" + employee_id + "]";
}

std::string UserItem(const char* key) { return LoggedInUserText(key); }

void TJobHold::EnsureCompanyParams() {
  // Parameters already in place belong to someone else, so made_params stays false and Free leaves
  // them alone.
  if (params::CompanyParamsOrNull() != nullptr) return;
  (void)params::CompanyParams();
  made_params = true;
}

void TJobHold::Free() {
  // The job goes before the parameters. Clearing the flag afterwards makes a second call harmless.
  job.reset();
  if (made_params) params::ResetCompanyParams();
  made_params = false;
}

bool CanPrint(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListPotUP& list) {
  if (view == nullptr) {
    (void)core::InformOk("Interní chyba", "Interní chyba při vytváření sestavy - iETIF=nil");
    return false;
  }
  // A job with no record count of its own would take the view's employees
  // for its rows.
  if (ChosenCount(list) <= 0) {
    (void)core::ShowInfoBox("Výběru neodpovídají žádné položky.", 'W');
    return false;
  }
  return true;
}

}  // namespace leavercertprint
}  // namespace pel::reports
