#pragma once
// The rules of the rows of the employer's list of employees with a premium
// discount ("W205T"): what a typed reason, shorter working time and
// assessment base may be, which reasons leave the shorter time open, where
// that column sits in a row, and the edited list file that the first save
// of a period leaves behind. No window here: the screen asks these rules.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::filings {

inline constexpr const char* kPremiumRebateListTitle =
    "Seznam zaměstnanců se slevou na odvodu soc. pojištění za organizaci";
inline constexpr const char* kShorterHoursColumn = "kratsiPracovniDoba";
inline constexpr const char* kRequiredValue = "Tento údaj musí být vyplněn";
inline constexpr const char* kRequiredHours = "Tento údaj musí být vyplněn (8-30 hodin).";
inline constexpr const char* kHoursOutOfRange = "Kratší pracovní doba musí být v rozsahu 8-30 hodin.";
inline constexpr const char* kRequiredBase = "Tento údaj musí být vyplněn( větší než  > 0  ).";

struct TRebateCellVerdict {
  bool accepted = true;
  std::string message;  // empty when accepted
  std::string text;     // what the cell holds afterwards
  // Whether the row's shorter-working-time cell may be edited afterwards
  // (reason cells only).
  bool shorter_hours_editable = true;
};

// The reason as the screen compares it: trimmed and upper-cased.
[[nodiscard]] std::string ComparedReason(std::string_view text);
// The shorter working time belongs to every reason but "G", "-" and none.
[[nodiscard]] bool ShorterHoursApply(std::string_view reason);
// A typed reason: empty and "-" are refused. A letter of the built-in
// reason list is kept as that list writes it, so that the stored code
// still finds its reason.
[[nodiscard]] TRebateCellVerdict CheckReasonCell(std::string_view text);
// 8 to 30 hours inclusive, with a decimal comma or point.
[[nodiscard]] TRebateCellVerdict CheckShorterHoursCell(std::string_view text);
// The highest assessment base: the year's average wage times 1.5, rounded.
[[nodiscard]] std::int32_t AssessmentBaseLimit(std::int32_t average_wage);
[[nodiscard]] TRebateCellVerdict CheckAssessmentBaseCell(std::string_view text, std::int32_t average_wage);

// The place of the shorter-working-time column among a row's column names;
// 0 when it is not among them.
[[nodiscard]] int ShorterHoursPosition(const std::vector<std::string>& aliases);

// After a save in a period without an edited list the new list file becomes
// the edited one (by copy: a failed copy leaves the new file in place).
// True when the file was moved.
bool PromoteSavedRebateList(bool saved, const std::string& edited_path, const std::string& new_path);

}  // namespace pel::filings
