#include "payrolldata/banks/BankFolders.h"

#include <filesystem>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

bool IsEmptyFolder(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::is_empty(folder, ec) && !ec;
}

void LoadBankOrderTables(const base::TParamSpust_obj& sp) {
  // The payers first: the payees link to them. Each list reports a damaged
  // file itself and leaves it as it is.
  TExtObjectListBankPrik payers;
  payers.SetFileName(sp.GetBankOrderersTablePath());
  if (payers.Load(nullptr) != core::LoadResult::Loaded) return;
  TExtObjectListBankPrij payees(&payers, false);
  payees.SetFileName(sp.GetNewRecipientsTablePath());
  (void)payees.Load(nullptr);
}

// A month whose module table folder is empty starts from the previous
// month's tables (the payers and payees of the bank, each fund's
// parameters), so nothing the clerk set up is lost with the month.
bool CarryOverPreviousTables(const base::TParamSpust_obj& sp, std::string (base::TParamSpust_obj::*tables_of)() const,
                             const char* module) {
  const std::string tables = (sp.*tables_of)();
  if (sp.GetMonth() <= 1 || !IsEmptyFolder(tables)) return true;
  base::TParamSpust_obj previous(sp);
  previous.SetPeriod(static_cast<std::uint8_t>(sp.GetMonth() - 1), sp.GetState());
  const std::string source = (previous.*tables_of)();
  std::error_code ec;
  // A previous month without tables leaves nothing to carry over.
  if (!std::filesystem::is_directory(source, ec) || IsEmptyFolder(source)) return true;
  if (!core::CopyFilesByMask(source, "*", tables, 1, 0)) {
    core::InformOk("Chyba", std::string("Nepodařilo se inicializovat data z ") + module +
                                "\rpředchozího měsíce adresáře TAB do aktuálního měsíce");
    return false;
  }
  return true;
}

}  // namespace

bool EnsureBankFolders(const base::TParamSpust_obj& sp) {
  for (const std::string& folder : {sp.GetBankDataDir(), sp.GetBankSesDir(), sp.GetBankTabDir()})
    (void)platform::create_data_folders(folder);
  if (!CarryOverPreviousTables(sp, &base::TParamSpust_obj::GetBankTabDir, "banky")) return false;
  // The payer and payee tables are made when missing and read once, so a
  // damaged one is told before the month's work starts.
  LoadBankOrderTables(sp);
  return true;
}

bool EnsureFundFolders(const base::TParamSpust_obj& sp) {
  for (const std::string& folder : {sp.GetFundsTabDir(), sp.GetFundsDataDir()})
    (void)platform::create_data_folders(folder);
  return CarryOverPreviousTables(sp, &base::TParamSpust_obj::GetFundsTabDir, "Fondy");
}

}  // namespace pel::payrolldata
