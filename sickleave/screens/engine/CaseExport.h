#pragma once
// A sick-leave case of either generation as the absence export reads it, and the export
// period written into its start notice.

#include <cstdint>
#include <functional>
#include <string>

#include "core/dates/S_DATE.h"
#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/Continuity.h"
#include "sickleave/records/DpnCase.h"
#include "sickleave/screens/engine/AbsenceExport.h"

namespace pel::sickleave::screens {

// What the screen knows of the case's employee from the master list.
struct EmployeeFacts {
  bool linked = false;
  std::int32_t id = 0;
  std::string personal_number;  // "Y1a"
  std::string full_name;        // surname first
  double daily_hours = 0;       // "Y5c"
  std::function<double(core::TYPDATUM)> schedule_hours;
};

// A date item "DD.MM.RRRR" as a packed date; empty for any other text.
[[nodiscard]] core::TYPDATUM DateOfItem(const std::string& text);

[[nodiscard]] SickDaysCase SickDaysCaseOf(const dpn25::Type_Neschopenka_obj& c, const EmployeeFacts& employee);
// A 2025 case as the continuity checks read it; the employee's full_name
// is the name its findings give.
[[nodiscard]] ContinuityCase ContinuityCaseOf(const dpn25::Type_Neschopenka_obj& c, const EmployeeFacts& employee);
// An older case: its dates and injury flags; the older notices hold no
// hours of the first and the last day.
[[nodiscard]] SickDaysCase SickDaysCaseOf(const dpn::Type_Neschopenka_obj& c, const EmployeeFacts& employee);

// The start notice's export period (the last day of the exported month)
// written in place under the record's lock; the case in memory takes it
// only when the write succeeded.
[[nodiscard]] bool StampExportPeriod(dpn25::TExtObjectListDpn25& notices, dpn25::Type_Neschopenka_obj& c,
                                     core::TYPDATUM period_last);
[[nodiscard]] bool StampExportPeriod(dpn::TExtObjectListDpn& notices, dpn::Type_Neschopenka_obj& c,
                                     core::TYPDATUM period_last);

}  // namespace pel::sickleave::screens
