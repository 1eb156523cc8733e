#include "payrolldata/banks/BankFolders.h"

#include <filesystem>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/U_BankPrij.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

bool IsEmptyFolder(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::is_empty(folder, ec) && !ec;
}

void LoadBankOrderTables(const params::TParamSpust_obj& sp) {
  // The payers first: the payees link to them. Each list reports a damaged
  // file itself and leaves it as it is.
  TExtObjectListBankPrik payers;
  payers.SetFileName(sp.GetBankOrderersTablePath());
  if (payers.Load(nullptr) != core::LoadResult::Loaded) return;
  TExtObjectListBankPrij payees(&payers, false);
  payees.SetFileName(sp.GetNewRecipientsTablePath());
  (void)payees.Load(nullptr);
}

bool CarryOverPreviousTables(const params::TParamSpust_obj& sp) {
  const std::string tables = sp.GetBankTabDir();
  if (sp.GetMonth() <= 1 || !IsEmptyFolder(tables)) return true;
  params::TParamSpust_obj previous(sp);
  previous.SetPeriod(static_cast<std::uint8_t>(sp.GetMonth() - 1), sp.GetState());
  const std::string source = previous.GetBankTabDir();
  std::error_code ec;
  // A previous month without bank tables leaves nothing to carry over.
  if (!std::filesystem::is_directory(source, ec) || IsEmptyFolder(source)) return true;
  if (!core::CopyFilesByMask(source, "*", tables, 1, 0)) {
    core::InformOk("Chyba",
                   "Nepodařilo se inicializovat data z banky\rpředchozího měsíce adresáře TAB do aktuálního měsíce");
    return false;
  }
  return true;
}

}  // namespace

bool EnsureBankFolders(const params::TParamSpust_obj& sp) {
  for (const std::string& folder : {sp.GetBankDataDir(), sp.GetBankSesDir(), sp.GetBankTabDir()})
    (void)platform::create_data_folders(folder);
  if (!CarryOverPreviousTables(sp)) return false;
  // The payer and payee tables are made when missing and read once, so a
  // damaged one is told before the month's work starts.
  LoadBankOrderTables(sp);
  return true;
}

}  // namespace pel::payrolldata
