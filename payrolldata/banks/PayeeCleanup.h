#pragma once
// The clean-up of the table of payment recipients: recipients whose code no
// employee deduction, levy account table or fund uses move into the archive
// of recipients.

#include <cstdint>
#include <functional>
#include <unordered_set>

namespace pel::core {
class TShowObject;
}  // namespace pel::core
namespace pel::master {
class TExtObjectListKmen;
}  // namespace pel::master

namespace pel::payrolldata {

class TExtObjectListBankPrij;
class TExtObjectListOdvodSocPoj;
class TExtObjectListOdvodZdrPoj;
class TExtObjectListSpolFond;

// The recipient codes some table uses.
struct TRecipientUse {
  std::unordered_set<std::int32_t> codes;
  [[nodiscard]] bool Uses(std::int32_t code) const { return codes.count(code) != 0; }
  // Every recipient of the employees' deduction rows.
  void AddDeductions(const master::TExtObjectListKmen& employees);
  // The recipients of the insurers' and the social-insurance levy accounts.
  void AddLevyAccounts(const TExtObjectListOdvodZdrPoj& health, const TExtObjectListOdvodSocPoj& social);
  // Both recipients of every fund.
  void AddFunds(const TExtObjectListSpolFond& funds);
};

// Fills the use of the recipient codes; false when the employees'
// deductions could not be read.
using TRecipientUseLoader = std::function<bool(TRecipientUse&)>;

// Asks first (No is the default); archives every recipient with a code
// other than 0 that the loaded use does not name: a copy goes into the
// archive list as a new recipient and the recipient leaves the table. The
// archive (loaded here) is saved first and the table only after it, so a
// failed archive save leaves both files as they were. `recipients` is the
// loaded table, `archive` the archive list not loaded yet. True when the
// user said no or the clean-up was saved; false after the message.
[[nodiscard]] bool OptimizeRecipientTable(TExtObjectListBankPrij& recipients, TExtObjectListBankPrij& archive,
                                          const TRecipientUseLoader& load_use, core::TShowObject& progress);

// The clean-up over the company's own files: the recipient table and its
// archive of the bank folder, the use read from every employee of the
// master file (whatever his state), the levy account tables and the funds.
// The action-code router's optimisation (menu "Optimalizace tabulky
// příjemců") runs it.
[[nodiscard]] bool OptimizeCompanyRecipientTable();

}  // namespace pel::payrolldata
