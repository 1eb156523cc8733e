#pragma once
// The list of the employees the employer claims the premium rebate for,
// made anew from the month's payroll results: who is on it and with what,
// and the rebuild of its files.

#include <cstdint>
#include <optional>

#include "core/dates/S_DATE.h"
#include "payrolldata/accounting/premium_rebates.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::filings::pvpoj {

inline constexpr const char* kMonthNotComputedText = " Přehled slev za zaměstnance lze zobrazit pouze po výpočtu.";
inline constexpr const char* kRebuildCaption = "Chcete soubor vytvořit znovu?";
inline constexpr const char* kRebuildText = "Chcete soubor znovu vytvořit a smazat již Vámi provedené změny ?";
inline constexpr const char* kCannotDeleteText = "Nepodařilo se smazat soubor\r";
inline constexpr const char* kRebuildFailedText = "Nepodařilo se vytvořit vše správně";

// Whether the employee's master record puts him on the list at all: the
// social insurance deducted with the rebate (Y65a 2) and no loader mark.
[[nodiscard]] bool RebateListEmployeeFilter(master::Type_Kmen_obj& employee);

// The employee's rebate record of the processing period (his wage sheets
// of the month loaded), or nothing when he does not belong on the list:
// work status 248 or above, an employment ended (20-27) before the period,
// no weekly hours or no assessment base for the rebate.
[[nodiscard]] std::optional<payrolldata::TWVetaSezSlevZam> RebateRecordOf(master::Type_Kmen_obj& employee,
                                                                        core::TYPOBDOBI period,
                                                                        core::TYPDATUM today);

// Makes the rebate list of the processing month from the payroll results.
// Only after the month's computation; interactively (silent false) an
// edited list is replaced only when the user says so (any other answer
// keeps it and gives true). The new list is complete on disk before the
// edited one goes, so a failure leaves the lists as they were.
bool CreatePremiumRebateList(bool silent);

}  // namespace pel::filings::pvpoj
