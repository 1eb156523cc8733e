/*
 * Connects the premium statement to the running payroll program. CompanyPvpojSource fills a table
 * of function pointers, and no payroll data is read until one of them is called. The header,
 * employee and rebate functions all draw on the shared company parameters, so the processing month
 * and year set there decide which data come back. The header function can also change those
 * parameters, by filling an empty country.
 */
#include "filings/pvpoj/PvpojCompanySource.h"

#include <cstdlib>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "filings/pvpoj/PvpojPayroll.h"
#include "filings/pvpoj/PvpojRebateList.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "records/builtin/registration_code_tables.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::pvpoj {

namespace {

// The lookup result is ignored and text starts empty, so callers test for an empty string instead
// of a found flag.
std::string Param(params::TParam& p, const char* key) {
  std::string text;
  double value = 0;
  (void)p.GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

std::string UserItem(const char* key) {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  std::string text;
  double value = 0;
  return user != nullptr && user->GetItemByKey(key, text, value) ? core::TrimSpaces(text) : std::string();
}

// The country is the one of the company's seat (Q023). An empty one is
// stored as "CZ" in the parameter record itself, so that the next statement
// and the other filings find it filled. The record is re-read under its
// lock first; one another user holds is left alone.
void FillEmptyCountry(params::TParam& p) {
  const auto read = p.ReadRecord(true);
  // Checked again after the re-read, because another user may have filled the country since the
  // caller looked; his value is then kept.
  if (!Param(p, "Q023").empty()) {
    p.Unlock();
    return;
  }
  (void)p.SetItemByKey("Q023", "CZ");
  // "CZ" is already set in memory here, so the header built next carries it even when the record
  // could not be read under its lock and nothing is written.
  if (read == base::TReadLockResult::Read)
    (void)p.WriteRecord(true);
  else p.Unlock();
}

}  // namespace

std::optional<PvpojHeader> CompanyPvpojHeader() {
  tableview::TExtTableIndexFilter view;
  // The recipient found below belongs to a list of this view, so the view has to live until VarS
  // and Pk_Uc are read.
  view.EnsureLevyLists(2);
  payrolldata::Type_OdvodSocPoj_obj* recipient =
      view.EOLOdvodSocPoj ? view.EOLOdvodSocPoj->FindByRecipientCode(1) : nullptr;
  if (recipient == nullptr) return std::nullopt;

  params::TParam& p = params::CompanyParams();
  // Must come before h.country is read further down, which relies on the filled value.
  if (Param(p, "Q023").empty()) FillEmptyCountry(p);

  PvpojHeader h;
  h.period = core::TYPOBDOBI{p.GetMonth(), p.GetYear()};
  // Base 10 keeps leading zeros harmless: "0112" gives 112, not an octal number. Text that does
  // not start with a number gives 0.
  h.office_code = static_cast<std::uint16_t>(std::strtoul(Param(p, "P059").c_str(), nullptr, 10));
  h.office_name = records::SocialSecurityOfficeName(h.office_code);
  h.company_id = static_cast<std::int32_t>(std::strtol(Param(p, "P002").c_str(), nullptr, 10));
  h.company_name = Param(p, "P001");
  h.street = p.GetStreet();
  h.house_number = params::JoinHouseNumbers(Param(p, "P073"), p.GetHouseNumber());
  h.postcode = p.GetPostCode();
  h.town = p.GetTownAndPart();
  h.country = Param(p, "Q023");
  h.variable_symbol = core::TrimSpaces(recipient->ItemText("VarS"));
  h.account = core::TrimSpaces(recipient->ItemText("Pk_Uc"));
  h.surname = UserItem("Last");
  h.first_name = UserItem("First");
  h.phone = UserItem("Phone");
  h.email = UserItem("Email");
  h.filled_on = core::TodayDate();
  return h;
}

std::vector<PvpojEmployeeFigures> CompanyPvpojEmployees() {
  params::TParam& p = params::CompanyParams();
  const int month = p.GetMonth();
  tableview::TExtTableIndexFilter view;
  // The same month is passed as both ends of the range, so one month's sheets are loaded.
  view.NaplnData_Kmen_MzlPol([](master::Type_Kmen_obj& e) { return e.VfPos() != -1; }, {}, month, month, 1, false,
                             false, false, false);
  if (!view.EOLKmen) return {};
  return PvpojFiguresOfEmployees(*view.EOLKmen, month);
}

std::optional<PvpojRebateList> CompanyPvpojRebateList() {
  if (!base::StartParams().GetSsPremiumStatementFilePathEx()) return std::nullopt;
  payrolldata::TExtObjectListSezSlevZamPVPOJ list(params::CompanyParams().GetYear());
  // A list that did not load gives no result at all, which the caller can tell from a loaded list
  // with count 0 and sum 0.
  if (list.Load({}) == core::LoadResult::NotLoaded) return std::nullopt;
  PvpojRebateList out;
  out.count = list.Count();
  for (int i = 0; i < list.Count(); ++i)
    if (payrolldata::Type_SezSlevZamPVPOJ_obj* r = list.RecordAt(i)) out.base_sum += r->Record().VymerovaciZaklad;
  return out;
}

PvpojSource CompanyPvpojSource() {
  PvpojSource s;
  s.create_rebate_list = &CreatePremiumRebateList;
  s.header = &CompanyPvpojHeader;
  s.employees = &CompanyPvpojEmployees;
  s.rebate_list = &CompanyPvpojRebateList;
  return s;
}

}  // namespace pel::filings::pvpoj
