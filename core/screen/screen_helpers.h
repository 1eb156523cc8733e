#pragma once
// Small helpers that the list screens, editors and reports share beside the
// general text helpers: searching and counting in text lists, position
// objects that survive a sort, combined column texts, number lists and
// ranges, what a masked grid cell holds, month sets, bank account numbers,
// post codes and the order of computation-protocol entries.
//
// Texts are UTF-8. "Trimmed" means blanks removed at both ends. Comparisons
// that ignore case fold only the letters A to Z unless a function says it
// follows the locale (then Czech letters fold too).

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/recordlist/TObject.h"

namespace pel::core {

// ---- text lists with attached objects ---------------------------------------

// One item of a text list of the screens: its text and the object the list
// keeps with it (owned; none by default).
struct TListItem {
  std::string text;
  std::unique_ptr<TObject> object;
};
using TObjStringList = std::vector<TListItem>;

// The position object attached by AttachSortPositions: the item's place
// before the sort, a second number (always -1) and the sort value.
class TPoradiPoz : public TObject {
 public:
  TPoradiPoz(std::int32_t position, std::int32_t sort_value, std::int32_t second = -1)
      : position_(position), second_(second), sort_value_(sort_value) {}
  [[nodiscard]] std::int32_t GetPosition() const { return position_; }
  [[nodiscard]] std::int32_t Second() const { return second_; }
  [[nodiscard]] std::int32_t SortValue() const { return sort_value_; }

 private:
  std::int32_t position_;
  std::int32_t second_;
  std::int32_t sort_value_;
};

// The sort value of item i for a column name; the second argument is -1.
using TSortValueCallback = std::function<std::int32_t(int index, int second, const std::string& name)>;

// ---- searching and counting in lists ------------------------------------------

// The same with both texts reduced to letters without diacritics first.
[[nodiscard]] int FindItemContainingNoDiacritics(const std::vector<std::string>* list,
                                                 std::string_view text, int start);
// Items equal to the text, both trimmed, ignoring case; -1 without a list.
[[nodiscard]] int CountTextInList(const std::vector<std::string>* list, std::string_view text);
[[nodiscard]] bool ListContainsTextCI(const std::vector<std::string>* list, std::string_view text);

// ---- freeing and position objects ----------------------------------------------

// Frees the attached objects and empties the list; the list itself stays.
void FreeStringListAndObjects(TObjStringList* list);

// Attaches a TPoradiPoz to every item (a previous object is replaced), then
// sorts by text ignoring case when asked. With skip, the separator rows "--"
// and "---" get the sort value 0 without asking the callback.
void AttachSortPositions(TObjStringList* list, const std::string& name, bool sort,
                         const TSortValueCallback& callback, bool skip_separators);

// ---- combined column texts ------------------------------------------------------

// The pieces between the characters; an empty last piece is not added.
[[nodiscard]] std::vector<std::string> SplitAtChar(std::string_view text, char32_t c);
// The fields of a line between the separators (no quoting), an empty last
// one too: a line of n separators has n + 1 fields.
[[nodiscard]] std::vector<std::string> SplitFields(std::string_view line, char separator);

// ---- texts ---------------------------------------------------------------------------

void CutAtSeparator(std::string_view text, std::string_view separator, bool trim, std::string& result);
void SplitAtSeparator(std::string_view text, std::string_view separator, std::string& head,
                      std::string& tail, bool trim);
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

// A value of a screen cell: nothing, a number or a text.
using TScreenVariant = std::variant<std::monostate, double, std::string>;
// Empty or an empty text.
[[nodiscard]] bool IsVariantBlank(const TScreenVariant& value);
[[nodiscard]] bool FindVariantIndex(const TScreenVariant& value, std::span<const TScreenVariant> array,
                                    int& index, int default_index);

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

// ---- searches in sorted lists (case ignored by the locale) -----------------------

[[nodiscard]] bool BinarySearchPrefix(const std::vector<std::string>& sorted, std::string_view text,
                                      int& position);

}  // namespace pel::core
