#pragma once
// The text toolbox of the program: trimming and padding to fixed widths,
// yes/no flags, splitting and joining, small validators, XML escaping.
//
// Texts are UTF-8; every position, width, count and cut is in characters
// (code points), 1-based where a position is returned, and a UTF-8 sequence
// is never split. Fills and pieces passed in are never empty.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel::core {

// A set of characters (code points) for the set-based helpers.
class CharSet {
 public:
  CharSet() = default;
  CharSet(std::initializer_list<char32_t> chars);
  CharSet& add(char32_t c);
  CharSet& add_range(char32_t first, char32_t last);
  [[nodiscard]] bool contains(char32_t c) const;

 private:
  std::vector<std::pair<char32_t, char32_t>> ranges_;
};

// ---- splitting and joining -----------------------------------------------

// A list of texts filled from a delimited text.
class TSplitString : public std::vector<std::string> {
 public:
  TSplitString() = default;
  TSplitString(char32_t separator, std::string_view text);
};

// Joins with the delimiter (default ","), quoting (default '"') an item that
// holds the quote character or the delimiter; inner quotes are doubled.
// A zero character means "use the default".
[[nodiscard]] std::string JoinDelimited(const std::vector<std::string>& items,
                                        char32_t delimiter, char32_t quote);
// Sort order for paths: more backslashes first; then by Czech order, with a
// text that the other one continues sorting after it.
[[nodiscard]] int ComparePathsDeepestFirst(std::string_view a, std::string_view b);

// ---- padding and fixed widths ----------------------------------------------

[[nodiscard]] std::string PadLeftToWidth(std::string_view fill, std::string_view text, int width);
[[nodiscard]] std::string PadRightToWidth(std::string_view fill, std::string_view text, int width);
[[nodiscard]] std::string SpaceAfterEveryThird(std::string_view text);
// The sort key that orders digit texts the other way round: every digit d
// becomes 9 - d. Any other character stays as it is; a text holding one is
// told once as an internal error.
[[nodiscard]] std::string ReverzTridNumStr(std::string_view text);

// ---- trimming and removing ---------------------------------------------------

[[nodiscard]] std::string TrimRepeated(std::string_view piece, std::string_view text, bool left,
                                       bool right);
[[nodiscard]] std::string TrimSpaces(std::string_view text);
// The same text seen where it lies, without a copy.
[[nodiscard]] std::string_view TrimSpacesView(std::string_view text);
[[nodiscard]] std::string TrimLeadingZeros(std::string_view text);
[[nodiscard]] std::string TrimQuotes(std::string_view text);
[[nodiscard]] std::string TrimOrZero(std::string_view text);
[[nodiscard]] bool IsBlank(std::string_view text);
[[nodiscard]] bool SameTrimmedText(std::string_view a, std::string_view b);
// Equal but for the case of the ASCII letters: file, section and key names,
// which other systems write in either case.
[[nodiscard]] bool SameAsciiTextNoCase(std::string_view a, std::string_view b);
[[nodiscard]] std::string TrimLeftCharsInSet(const CharSet& set, std::string_view text);
[[nodiscard]] std::string RemoveSpaces(std::string_view text);
void StripChar(std::string& text, char32_t c);
[[nodiscard]] std::string RemoveChar(std::string_view text, char32_t c);
[[nodiscard]] std::string DigitsOnly(std::string_view text);
[[nodiscard]] std::string CutBeforeEllipsis(std::string_view text);
[[nodiscard]] std::string SpacesToZeros(std::string_view text);
[[nodiscard]] std::string ZeroIfAllZeros(std::string_view text);
[[nodiscard]] std::string EmptyIfAllZeros(std::string_view text);

// ---- searching and replacing -------------------------------------------------

[[nodiscard]] int CountChar(char32_t c, std::string_view text);
[[nodiscard]] std::string ReplaceCharByChar(char32_t old_char, char32_t new_char,
                                            std::string_view text);
[[nodiscard]] std::string ReplaceAllText(std::string_view text, std::string_view old_piece,
                                         std::string_view new_piece);
[[nodiscard]] std::string AppendCharIfMissing(char32_t c, std::string_view text);

// ---- choosing and yes/no -------------------------------------------------------

[[nodiscard]] std::string WrapIfNotZero(std::string_view prefix, std::string_view text,
                                        std::string_view suffix);
[[nodiscard]] std::string BoolToOneZero(bool flag);
[[nodiscard]] bool ANToBool(std::string_view text);

// ---- special purposes ------------------------------------------------------------

struct FileNameCheck {
  bool ok = true;
  std::string message;
};
[[nodiscard]] FileNameCheck CheckFileNameChars(std::string_view name);
[[nodiscard]] bool IsValidEmailAddress(std::string_view text);

}  // namespace pel::core
