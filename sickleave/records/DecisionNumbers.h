#pragma once
// The program's own decision numbers of the cases entered by hand (care,
// maternity, pregnancy compensation, paternity), and the tests that tell
// them from the numbers of the authority.

#include <ctime>
#include <string>
#include <string_view>

namespace pel::sickleave {

// "0...Nemocenské (NEM)" ... "6...Dlouhodobé ošetřovné (DLO)"; empty above 6.
[[nodiscard]] std::string BenefitKindSelectionText(int benefit_kind);

// Employee ID in six digits, the kind character, "RRMMDD", hour, minute and
// a letter for the second's six-second step. Kinds 0, 1 and 6 have no own
// numbers: an internal error is shown and the text is empty.
[[nodiscard]] std::string MakeDecisionNumber(int benefit_kind, int employee_id, bool flag, const std::tm& now);
[[nodiscard]] std::string MakeDecisionNumber(int benefit_kind, int employee_id, bool flag);

// The 2025 cases' own numbers: sickness "N" and long-term care "L" as well;
// the subtype 1 of a care case gives "*". Kind 1 has none.
[[nodiscard]] std::string GenerateDecisionNumber(int benefit_kind, int employee_id, int subtype, const std::tm& now);
[[nodiscard]] std::string GenerateDecisionNumber(int benefit_kind, int employee_id, int subtype);
// Position 7 is no digit: a number of the program's own.
[[nodiscard]] bool DecisionNumberHasMarker(std::string_view number);
// Position 7 is "!": a paternity case numbered by the program.
[[nodiscard]] bool DecisionNumberHasOppMarker(std::string_view number);
[[nodiscard]] bool IsInternalOppDecision(int benefit_kind, std::string_view number);
// Pregnancy compensation always, paternity with its mark.
[[nodiscard]] bool IsInternalDecisionNumber(int benefit_kind, std::string_view number);

// Position 7 holds "#" or "*": an own number of a care case.
[[nodiscard]] bool IsDecisionNumberPlaceholder(std::string_view number);
[[nodiscard]] bool IsOwnCareDecisionNumber(int benefit_kind, std::string_view number);

}  // namespace pel::sickleave
