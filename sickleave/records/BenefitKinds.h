#pragma once
// The code lists by which notices and cases of both generations show their
// benefit kind, creation way, kind of care and kind of illness; the code of
// a benefit kind in the data exchanged with the authority; the check of the
// month an incapacity starts in before an attachment to a benefit claim
// is built; the fixed form of a decision number.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::sickleave {

// "NEM", "OSE", "PPM", "VPM", "OPP", "DLO"; empty for 1 and the unknown.
[[nodiscard]] std::string BenefitKindCode(int benefit_kind);

// The lists as the screens offer them ("<stored value>...<text>").
[[nodiscard]] const std::vector<std::string>& BenefitKindNumberList();
[[nodiscard]] const std::vector<std::string>& BenefitKindCodeList();
[[nodiscard]] const std::vector<std::string>& OtherBenefitKindList();
[[nodiscard]] const std::vector<std::string>& NursingTypeList();
[[nodiscard]] const std::vector<std::string>& CreationWayList();
[[nodiscard]] const std::vector<std::string>& IllnessKindList();
// Creation ways 1, 4 and 5 are hand-made.
[[nodiscard]] bool IsHandMadeCreationWay(int way);

// The start lies in the period (delta 0), in the month before it (-1), or
// in the month after it once the payroll of the period is computed (+1);
// anything else is refused with its message.
[[nodiscard]] bool CheckAttachmentStartMonth(core::TYPDATUM start, bool payroll_computed, std::int16_t& delta,
                                             core::TYPOBDOBI period);

// Trimmed, "0" in front to 18 characters, a longer one cut to 18.
[[nodiscard]] std::string DecisionNumberFixedForm(std::string_view text);

}  // namespace pel::sickleave
