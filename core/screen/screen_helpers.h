#pragma once
// Small helpers that the list screens, editors and reports share beside the
// general text helpers: searching and counting in text lists, combined
// column texts, number lists and ranges, what a masked grid cell holds,
// month sets, bank account numbers, post codes and the order of
// computation-protocol entries.
//
// Texts are UTF-8. "Trimmed" means blanks removed at both ends. Comparisons
// that ignore case fold only the letters A to Z.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel::core {

// ---- searching and counting in lists ------------------------------------------

// The same with both texts reduced to letters without diacritics first.
[[nodiscard]] int FindItemContainingNoDiacritics(const std::vector<std::string>* list,
                                                 std::string_view text, int start);
// Items equal to the text, both trimmed, ignoring case; -1 without a list.
[[nodiscard]] int CountTextInList(const std::vector<std::string>* list, std::string_view text);
[[nodiscard]] bool ListContainsTextCI(const std::vector<std::string>* list, std::string_view text);

// ---- combined column texts ------------------------------------------------------

// The pieces between the characters; an empty last piece is not added.
[[nodiscard]] std::vector<std::string> SplitAtChar(std::string_view text, char32_t c);
// The fields of a line between the separators (no quoting), an empty last
// one too: a line of n separators has n + 1 fields.
[[nodiscard]] std::vector<std::string> SplitFields(std::string_view line, char separator);

// ---- texts ---------------------------------------------------------------------------

void TrailingBracketContent(std::string_view text, bool square, std::string& result);
void RemoveBraces(std::string_view text, std::string& result);
void FormatBankAccountNumber(std::string_view prefix, std::string_view number, int bank_code, bool pad,
                             std::string& result);
void DashesToBlank(std::string_view text, std::string& result);
void TextBeforeDot(std::string_view text, std::string& result);
[[nodiscard]] std::int32_t IntPartOrDefault(std::string_view text, std::int32_t default_value);

// ---- numbers and values -------------------------------------------------------------

[[nodiscard]] bool ParseIntRange(std::string_view text, std::int32_t& low, std::int32_t& high);
// The most numbers one range of a selection expands to: the codes, states
// and departments the selection fields pick from are far fewer, and a typed
// "1..2000000000" would otherwise fill memory. A longer range is dropped
// like an unreadable item.
inline constexpr std::int64_t kMaxExpandedRange = 65536;
[[nodiscard]] std::vector<std::string> ParseIntRangeList(std::string_view text, bool expand_ranges,
                                                         bool sorted);

// "3-5,8" or "3 - 5, 8 ".
void MonthSetText(const std::array<std::uint8_t, 12>& flags, bool with_blanks, int last_month,
                  std::string& text);
// Six (start, end) month pairs; runs beyond the sixth are not recorded.
using TMonthRuns = std::array<std::pair<std::uint8_t, std::uint8_t>, 6>;
void MonthRunsOfEqualValues(const std::array<double, 12>& values, TMonthRuns& runs, bool equal_values,
                            int first_month, int last_month);
// The stored form of a masked grid cell: kinds 0 and 3 whole numbers, 5 and
// 8 decimal numbers (two and three places), 9 a time of day.
void NormalizeMaskedInput(std::string& text, int kind);

}  // namespace pel::core
