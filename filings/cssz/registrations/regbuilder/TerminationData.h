#pragma once
// What a registration notice carries when an employment ends: the codes of
// the reason of ending, whether severance is due and its multiple, the
// average net monthly earnings and the periods of pension insurance. The
// computations themselves are the ones the leavers' certificates use
// (reports/insuranceperiods); this is how a registration run asks for them
// and where their remarks go: the run's protocol, the third of the warning
// protocols, which the run creates.

#include <array>
#include <cstdint>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "reports/insuranceperiods/InsurancePeriods.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::filings::regbuilder {

// The authority's code of the reason the employment ended (item 10380).
[[nodiscard]] std::uint8_t EndReasonToCsszCode(int end_reason);
// The foreigner's reason of an early termination (item 10534): "0" to "3".
[[nodiscard]] const char* EndReasonToEarlyTermCode(int end_reason);

// The protocol the run's remarks go to.
inline constexpr int kRegistrationProtocol = 3;
inline constexpr const char* kRegistrationProtocolCaption = "Protokol varování/registrace MPSV";

// Adds a line of the kind to the run's protocol.
void AddRegistrationWarning(std::uint8_t kind, std::string_view text);

struct SeveranceResult {
  bool due = false;
  std::uint16_t multiple = 0;
  std::uint8_t kind = 0;  // 1 by the length of employment, 2 twelve months
};
// The employee's own, by the current company parameters: his end reason
// (10e), end date (10abc), the entry date and the extra months (the first
// monthly wage item's "Obdob").
[[nodiscard]] SeveranceResult ComputeSeveranceMultiple(master::Type_Kmen_obj& employee, core::TYPDATUM entry);

// The average net monthly earnings in whole crowns (0 when not to be
// given); a negative result is told to the run's protocol.
[[nodiscard]] std::int32_t ReportAverageNetEarnings(master::Type_Kmen_obj& employee, bool month13);

struct PensionPeriods {
  std::array<reports::insuranceperiods::PeriodRow, 12> rows{};
  core::TYPDATUM entry{};
};
// The twelve periods of the last two years; the periods beyond the twelfth,
// the employee without any and the one not insured as an employment are
// told to the run's protocol, closed by an empty line when the first two
// were told.
[[nodiscard]] PensionPeriods CollectPensionPeriods(master::Type_Kmen_obj& employee);

}  // namespace pel::filings::regbuilder
