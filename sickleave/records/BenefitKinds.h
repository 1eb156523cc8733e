#pragma once
// The code lists by which notices and cases of both generations show their
// benefit kind, creation way, kind of care and kind of illness; the code of
// a benefit kind in the data exchanged with the authority; the check of the
// month an incapacity starts in before an attachment to a benefit claim
// is built; the fixed form of a decision number.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::sickleave {

// "NEM", "OSE", "PPM", "VPM", "OPP", "DLO"; empty for 1 and the unknown.
[[nodiscard]] std::string BenefitKindCode(int benefit_kind);

// The lists as the screens offer them ("<stored value>...<text>").
[[nodiscard]] const std::vector<std::string>& BenefitKindCodeList();
[[nodiscard]] const std::vector<std::string>& NursingTypeList();
[[nodiscard]] const std::vector<std::string>& CreationWayList();
[[nodiscard]] const std::vector<std::string>& IllnessKindList();
// Creation ways 1, 4 and 5 are hand-made.
[[nodiscard]] bool IsHandMadeCreationWay(int way);
// The creation way of a notice a clerk changed by hand: a hand-made one (1,
// 4 or 5) becomes 4, one of the authority's (0, 2 or 3) 5; others stay.
[[nodiscard]] int HandEditedCreationWay(int way);

// The start lies in the period (delta 0), in the month before it (-1), or
// in the month after it once the payroll of the period is computed (+1);
// anything else is refused with its message.
[[nodiscard]] bool CheckAttachmentStartMonth(core::TYPDATUM start, bool payroll_computed, std::int16_t& delta,
                                             core::TYPOBDOBI period);

// Trimmed, "0" in front to 18 characters, a longer one cut to 18.
[[nodiscard]] std::string DecisionNumberFixedForm(std::string_view text);

// The benefit the last letter of a decision number names: its code ("DLO",
// "PPM", "OSE", "OPP") and its text ("DLO (dlouhodobé OČR)" ...); empty for
// any other last character.
[[nodiscard]] std::string CareBenefitKindCode(std::string_view decision_number);
[[nodiscard]] std::string CareBenefitKindText(std::string_view decision_number);

// The benefit kind a case's TypOstPn names: 1 maternity (3), 2 paternity
// (5), 3 to 5 care (2), 7 to 9 long-term care (6); 6 and 10 name none and
// leave the decision number alone to say it.
struct TypOstPnKind {
  enum class Is : std::uint8_t { Kind, NotCompared, NotSet, OutOfRange };
  Is is = Is::NotSet;
  int kind = -1;
};
[[nodiscard]] TypOstPnKind TypOstPnToBenefitKind(int typ_ost_pn);
// "L" long-term care (6), "M" maternity (3), "N" care (2), "T" paternity
// (5), in either case; false with the message for an empty number or
// another letter.
[[nodiscard]] bool DecisionLetterToBenefitKind(std::string_view decision_number, int& kind, std::string& message);
// TypOstPn and the decision number must name the same benefit kind; the
// kind when they do (or when TypOstPn names none), else false with the
// message.
[[nodiscard]] bool CheckTypOstPn(int typ_ost_pn, std::string_view decision_number, int& benefit_kind,
                                 std::string& message);

// Hospitalisations 1 to 5 of a care case, each from and to; a pair is free
// while either date is empty. The number of the first free pair, or false
// (and 0) when all five are complete.
using HospitalisationPairs = std::array<std::pair<core::TYPDATUM, core::TYPDATUM>, 5>;
[[nodiscard]] bool FindFreeHospitalisationSlot(const HospitalisationPairs& pairs, int& index);

}  // namespace pel::sickleave
