#pragma once
// The month's wage advances (`ComputeWageAdvances`): for every employee the
// advance of the month (the change in MZ_ZALOH.DTA, else the standing
// advance 11a) goes into item 11b, an advance to the account also into one
// record of MZ_SRZA.DTA, and the date of the completed computation into
// company parameter P021, with a protocol of the run.
//
// The three places are kept consistent: P021 is emptied first and set only
// when the run completed; MZ_SRZA.DTA is written through a temporary file
// and stays only when the items 11b it belongs to were written; a run that
// cannot empty P021 changes nothing at all.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "payrolldata/layouts/PeriodLayouts.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master
namespace pel::payrolldata {
class TExtObjectListZmenZaloh;
}

namespace pel::editors::wageitems {

enum class TProtocolStyle : std::uint8_t { Heading, Normal, Error };
struct TProtocolLine {
  TProtocolStyle style = TProtocolStyle::Normal;
  std::string text;
};

enum class TAdvanceOutcome : std::uint8_t {
  Refused,     // right or master-file lock: only the message box, nothing written
  Failed,      // P021 could not be emptied: "Výpočet záloh se nezdařil."
  Completed,   // "Výpočet záloh proběhl v pořádku."
  NothingDone, // "Zálohy pro výpočet nenalezeny - zadejte si zálohy."
};

struct TAdvanceResult {
  TAdvanceOutcome outcome = TAdvanceOutcome::Refused;
  std::int64_t account_total = 0;
  std::int64_t cash_total = 0;
  int account_records = 0;  // records of MZ_SRZA.DTA
};

// Where the run writes; the defaults use the company's files, tests put
// failures in.
struct TAdvanceServices {
  // P021: emptied (true) or set to today (false); false when it could not
  // be written (its own warning shown).
  std::function<bool(bool clear)> set_date;
  // Items 11b of the employees whose advance changed written into their
  // records as the file holds them now (nothing else of the loaded copies);
  // false, with nothing of it left written, when one could not be.
  std::function<bool(const std::vector<::pel::master::Type_Kmen_obj*>& changed)> write_masters;
  // MZ_SRZA.DTA replaced by these records, or removed for none.
  std::function<bool(const std::vector<payrolldata::TVetaSrazekProTisk>&)> write_account_file;
  std::function<void()> remove_account_file;
};

// The company's P021 through its parameter record (read under its lock),
// the items 11b through the list's stream, and MZ_SRZA.DTA of the period folder.
[[nodiscard]] TAdvanceServices CompanyAdvanceServices(::pel::master::TExtObjectListKmen& employees);
// P021 of the company parameters: the warnings of a refused read or write.
bool SetAdvanceComputationDate(bool clear);

// The label of an employee in the protocol: name " oč(" number ")", 35
// characters.
[[nodiscard]] std::string AdvanceEmployeeLabel(const ::pel::master::Type_Kmen_obj& employee);

// The run over a loaded master list and its loaded advance changes (none:
// every employee has his standing advance). may_compute: the user's right;
// multi_user: the whole master file is locked for the run. Lines are
// appended to the protocol.
[[nodiscard]] TAdvanceResult ComputeWageAdvances(::pel::master::TExtObjectListKmen& employees,
                                                 const payrolldata::TExtObjectListZmenZaloh* changes,
                                                 const TAdvanceServices& services, bool may_compute,
                                                 bool multi_user, std::vector<TProtocolLine>& protocol);

}  // namespace pel::editors::wageitems
