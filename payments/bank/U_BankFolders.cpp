/*
 * Makes the current month's bank folders and, when the table folder is empty, fills it from the
 * previous month's before the order lists are ensured, so that copied tables are already in place
 * by then.
 */
#include "payments/bank/U_BankFolders.h"

#include <filesystem>
#include <memory>
#include <string>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::payments::bank {

namespace {

std::string Slash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

bool PrepareBankFolders() {
  const params::TParamSpust_obj& sp = params::StartParams();
  const std::string tab = Slash(sp.GetBankTabDir());
  std::error_code ec;
  for (const std::string& dir : {tab, sp.GetBankDataDir(), sp.GetBankSesDir()})
    std::filesystem::create_directories(dir, ec);
  // January copies nothing, since month 1 has no earlier month within the same year.
  if (!core::FileMaskExists(tab + "*") && sp.GetMonth() > 1) {
    // The previous folder is asked of a second parameter object, so the shared start parameters
    // keep the current period. For month 5 it is set to month 4.
    const auto previous =
        params::TParamSpust_obj::CreateForCompany(sp.GetProgramRoot(), sp.GetDataRoot(), sp.GetCompanyNumber());
    previous->SetYear(sp.GetYear());
    previous->SetPeriod(static_cast<std::uint8_t>(sp.GetMonth() - 1), sp.GetState());
    const std::string from = Slash(previous->GetBankTabDir());
    if (core::FileMaskExists(from + "*") && !core::CopyFilesByMask(from, "*", tab, 0, 2)) {
      core::InformOk("Chyba",
                     "Nepodařilo se inicializovat data z banky\rpředchozího měsíce adresáře TAB do aktuálního měsíce");
      return false;
    }
  }
  // The orderer and recipient tables of the module are made when missing.
  tableview::TExtTableIndexFilter view;
  view.EnsureBankOrderLists(0);
  return true;
}

}  // namespace pel::payments::bank
