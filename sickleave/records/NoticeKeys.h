#pragma once
// What both generations of the sick-leave notice records share: the
// normalised decision number that keys a case, the postcode as the screens
// show it, the notice kinds and their texts, and the sickness filter of the
// continuity checks.

#include <cstdint>
#include <string>
#include <string_view>

namespace pel::sickleave {

// Notice kinds of the byte at offset 8 of both layouts.
inline constexpr std::uint8_t kKindCurrentState = 0;
inline constexpr std::uint8_t kKindStart = 1;
inline constexpr std::uint8_t kKindDuration = 2;
inline constexpr std::uint8_t kKindEnd = 3;
inline constexpr std::uint8_t kKindAttachment = 4;
inline constexpr std::uint8_t kKindChange = 5;
inline constexpr std::uint8_t kKindCancellation = 6;
// A record keeps its place when its case is deleted (kind + 200) or a newer
// notice replaces it (kind + 220): nothing is ever removed from a file.
inline constexpr std::uint8_t kKindDeletedOffset = 200;
inline constexpr std::uint8_t kKindReplacedOffset = 220;

// A kind byte the program writes: 0..6, 200..206 or 220..226. Any other
// value means a damaged record.
[[nodiscard]] bool IsKnownKindByte(std::uint8_t kind);

// Blanks at both ends removed, padded with "0" on the left to 18
// characters; a longer text is cut to its first 18.
[[nodiscard]] std::string ZeroPadTo18(std::string_view text);
// Blanks removed; five characters left get a blank after the third.
[[nodiscard]] std::string FormatPostcode(std::string_view text);

// The parts of the sort keys of both notice lists: the identifier without
// blanks, left-padded with "0" to 38 characters; the kind in three digits;
// a packed date as "RRRRMMDD" ("00000000" for none).
[[nodiscard]] std::string PaddedNotificationId(std::string_view id);
[[nodiscard]] std::string KindDigits(int kind);
[[nodiscard]] std::string PackedDateDigits(std::uint32_t packed);

// "vzniku", "trvání", "ukončení", "změna", "storno"; empty for the rest.
[[nodiscard]] std::string KindName(int kind);
// "Vznik", "Trvání", "Ukončení", "Změna", "Storno"; empty for the rest.
[[nodiscard]] std::string KindCaption(int kind);
// The name of a notice's kind as the case screens show it: a change tells
// which notice it corrects ("Oprava Vzniku", "Oprava Ukončení", "Oprava
// Změny", otherwise "Změna"); empty for a current state and an attachment.
[[nodiscard]] std::string NoticeKindName(int kind, int corrected_kind);
// "Ošetřovné" (2), "Peněžitá pomoc v mateřství" (3), "Otcovská" (5),
// "Dlouhodobé ošetřovné" (6); empty for the rest.
[[nodiscard]] std::string BenefitName(int benefit_kind);
// "Ošetrovaná osoba" (2, 6), "Pojištěnka" (3), "Dítě" (5); empty otherwise.
[[nodiscard]] std::string PersonRole(int benefit_kind);

// A case of sickness itself (benefit kind 0), the only kind whose
// continuity the checks judge.
template <class Case>
[[nodiscard]] bool IsSicknessCase(const Case& c) {
  return c.GetBenefitKind() == 0;
}

}  // namespace pel::sickleave
