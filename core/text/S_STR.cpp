#include "core/text/S_STR.h"

#include <algorithm>

#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::core {
namespace {

using U32 = std::u32string;

int len_of(std::string_view text) { return static_cast<int>(utf8_length(text)); }

U32 trim_spaces32(U32 s) {
  const auto first = s.find_first_not_of(U' ');
  if (first == U32::npos) return {};
  const auto last = s.find_last_not_of(U' ');
  return s.substr(first, last - first + 1);
}

bool all_of_char(std::string_view text, char c) {
  return std::all_of(text.begin(), text.end(), [c](char x) { return x == c; });
}

}  // namespace

// ---- CharSet ----------------------------------------------------------------

CharSet::CharSet(std::initializer_list<char32_t> chars) {
  for (char32_t c : chars) add(c);
}

CharSet& CharSet::add(char32_t c) { return add_range(c, c); }

CharSet& CharSet::add_range(char32_t first, char32_t last) {
  if (first <= last) ranges_.emplace_back(first, last);
  return *this;
}

bool CharSet::contains(char32_t c) const {
  return std::any_of(ranges_.begin(), ranges_.end(),
                     [c](const auto& r) { return c >= r.first && c <= r.second; });
}

// ---- splitting and joining -----------------------------------------------

TSplitString::TSplitString(char32_t separator, std::string_view text) {
  if (text.empty()) return;
  // One pass instead of a search from the start per item; the screen still
  // gets its turn every hundred items (at 50, 150, 250 ...) on long texts.
  std::size_t i = 0;
  std::size_t start = 0;
  while (i < text.size()) {
    const std::size_t here = i;
    if (utf8_next(text, i) == separator) {
      emplace_back(text.substr(start, here - start));
      start = i;
      if (size() % 100 == 50) platform::dialog_host().process_events();
    }
  }
  emplace_back(text.substr(start));
}

std::string JoinDelimited(const std::vector<std::string>& items, char32_t delimiter,
                          char32_t quote) {
  if (delimiter == 0) delimiter = U',';
  if (quote == 0) quote = U'"';
  const std::string q = utf8_encode(quote);
  if (items.size() == 1 && items[0].empty()) return q + q;
  std::string out;
  for (std::size_t n = 0; n < items.size(); ++n) {
    if (n > 0) utf8_append(out, delimiter);
    const U32 chars = utf8_chars(items[n]);
    if (chars.find(quote) == U32::npos && chars.find(delimiter) == U32::npos) {
      out += items[n];
      continue;
    }
    out += q;
    for (char32_t c : chars) {
      utf8_append(out, c);
      if (c == quote) out += q;
    }
    out += q;
  }
  return out;
}

int ComparePathsDeepestFirst(std::string_view a, std::string_view b) {
  const auto depth_a = std::count(a.begin(), a.end(), '\\');
  const auto depth_b = std::count(b.begin(), b.end(), '\\');
  if (depth_a != depth_b) return depth_a > depth_b ? -1 : 1;
  if (a == b) return 0;
  // The shorter text padded with the highest character: a text that the
  // other one continues sorts after it.
  if (b.substr(0, a.size()) == a) return 1;
  if (a.substr(0, b.size()) == b) return -1;
  const int r = utf8_compare_czech(a, b);
  if (r != 0) return r < 0 ? -1 : 1;
  return a < b ? -1 : 1;
}

// ---- padding and fixed widths ----------------------------------------------

std::string PadLeftToWidth(std::string_view fill, std::string_view text, int width) {
  if (width <= 0) return {};
  const int len = len_of(text);
  std::string out;
  if (len < width)
    for (int i = 0; i < width - len; ++i) out += fill;
  out += text;
  return utf8_substr(out, 0, static_cast<std::size_t>(width));
}

std::string PadRightToWidth(std::string_view fill, std::string_view text, int width) {
  if (width <= 0) return {};
  const int len = len_of(text);
  std::string out(text);
  if (len < width)
    for (int i = 0; i < width - len; ++i) out += fill;
  return utf8_substr(out, 0, static_cast<std::size_t>(width));
}

std::string SpaceAfterEveryThird(std::string_view text) {
  std::string out;
  int n = 0;
  for (char32_t c : utf8_chars(text)) {
    utf8_append(out, c);
    if (++n % 3 == 0) out.push_back(' ');
  }
  return out;
}

std::string ReverzTridNumStr(std::string_view text) {
  std::string out(text);
  bool other = false;
  for (char& c : out) {
    if (c >= '0' && c <= '9') c = static_cast<char>('9' - (c - '0'));
    else other = true;
  }
  // Once per text: a key is built for every record of a sort.
  if (other) platform::show_message(platform::kInfoCaption, "Interní chyba ReverzTridNumStr: neobsahuje cislice", 'E');
  return out;
}

// ---- trimming and removing ---------------------------------------------------

namespace {
// The text without the character repeated at either end: one scan each way.
std::string_view cut_repeated_char(char c, std::string_view text, bool left, bool right) {
  std::size_t begin = 0, end = text.size();
  if (left)
    while (begin < end && text[begin] == c) ++begin;
  if (right)
    while (end > begin && text[end - 1] == c) --end;
  return text.substr(begin, end - begin);
}
}  // namespace

std::string TrimRepeated(std::string_view piece, std::string_view text, bool left, bool right) {
  // A whole UTF-8 piece matched at either end always ends on a character
  // boundary, so byte matching is safe here.
  if (piece.empty()) return std::string(text);
  // One character (a space, a zero): the same cut found in one scan each way.
  if (piece.size() == 1) return std::string(cut_repeated_char(piece.front(), text, left, right));
  if (left)
    while (text.substr(0, piece.size()) == piece) text.remove_prefix(piece.size());
  if (right)
    while (text.size() >= piece.size() && text.substr(text.size() - piece.size()) == piece)
      text.remove_suffix(piece.size());
  return std::string(text);
}

// A record's every text item is trimmed of its spaces: the one-character
// cut straight away.
std::string TrimSpaces(std::string_view text) { return std::string(TrimSpacesView(text)); }
std::string_view TrimSpacesView(std::string_view text) { return cut_repeated_char(' ', text, true, true); }

bool SameAsciiTextNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::string TrimLeadingZeros(std::string_view text) { return TrimRepeated("0", text, true, false); }

std::string TrimQuotes(std::string_view text) { return TrimRepeated("\"", text, true, true); }

std::string TrimOrZero(std::string_view text) {
  std::string t = TrimSpaces(text);
  return t.empty() ? "0" : t;
}

bool IsBlank(std::string_view text) { return all_of_char(text, ' '); }

bool SameTrimmedText(std::string_view a, std::string_view b) {
  return utf8_equal_no_case(TrimSpaces(a), TrimSpaces(b));
}

std::string TrimLeftCharsInSet(const CharSet& set, std::string_view text) {
  const U32 chars = utf8_chars(text);
  std::size_t i = 0;
  while (i < chars.size() && set.contains(chars[i])) ++i;
  return utf8_encode(std::u32string_view(chars).substr(i));
}

std::string RemoveSpaces(std::string_view text) { return RemoveChar(text, U' '); }

void StripChar(std::string& text, char32_t c) { text = RemoveChar(text, c); }

std::string RemoveChar(std::string_view text, char32_t c) {
  std::string out;
  for (char32_t x : utf8_chars(text))
    if (x != c) utf8_append(out, x);
  return out;
}

std::string DigitsOnly(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out.push_back(c);
  return out;
}

std::string CutBeforeEllipsis(std::string_view text) {
  return std::string(text.substr(0, text.find("...")));
}

std::string SpacesToZeros(std::string_view text) { return ReplaceCharByChar(U' ', U'0', text); }

std::string ZeroIfAllZeros(std::string_view text) {
  std::string t = SpacesToZeros(text);
  return all_of_char(t, '0') ? "0" : t;
}

std::string EmptyIfAllZeros(std::string_view text) {
  std::string t = SpacesToZeros(text);
  return all_of_char(t, '0') ? std::string() : t;
}

// ---- searching and replacing -------------------------------------------------

int CountChar(char32_t c, std::string_view text) {
  const U32 chars = utf8_chars(text);
  return static_cast<int>(std::count(chars.begin(), chars.end(), c));
}

std::string ReplaceCharByChar(char32_t old_char, char32_t new_char, std::string_view text) {
  std::string out;
  for (char32_t c : utf8_chars(text)) utf8_append(out, c == old_char ? new_char : c);
  return out;
}

std::string ReplaceAllText(std::string_view text, std::string_view old_piece,
                           std::string_view new_piece) {
  if (old_piece.empty()) return std::string(text);
  std::string out;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(old_piece, start)) != std::string_view::npos;
       start = at + old_piece.size()) {
    out += text.substr(start, at - start);
    out += new_piece;
  }
  out += text.substr(start);
  return out;
}

std::string AppendCharIfMissing(char32_t c, std::string_view text) {
  if (text.empty()) return {};
  const U32 chars = utf8_chars(text);
  std::string out(text);
  if (chars.back() != c) utf8_append(out, c);
  return out;
}

// ---- choosing and yes/no -------------------------------------------------------

std::string WrapIfNotZero(std::string_view prefix, std::string_view text,
                          std::string_view suffix) {
  const std::string t = TrimSpaces(text);
  if (t.empty() || t == "0") return {};
  return std::string(prefix) + std::string(text) + std::string(suffix);
}

std::string BoolToOneZero(bool flag) { return flag ? "1" : "0"; }

bool ANToBool(std::string_view text) { return !(text == "N" || text == "n"); }

// ---- special purposes ------------------------------------------------------------

FileNameCheck CheckFileNameChars(std::string_view name) {
  static constexpr std::u32string_view kAllowed = U"`!-_@#$%^&(){}~";
  for (char32_t c : utf8_chars(name)) {
    const bool ok = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
                    (c >= U'0' && c <= U'9') || kAllowed.find(c) != std::u32string_view::npos;
    if (!ok) return {false, "V názvu souboru je neplatný znak \"" + utf8_encode(c) + "\""};
  }
  return {};
}

namespace {

bool is_ascii_alnum(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

bool valid_domain(const U32& domain) {
  for (char32_t c : domain)
    if (!is_ascii_alnum(c) && c != U'-' && c != U'.') return false;
  const auto dot = domain.find(U'.');
  return dot != U32::npos && dot + 1 < domain.size();
}

}  // namespace

bool IsValidEmailAddress(std::string_view text) {
  static constexpr std::u32string_view kLocal = U"`!#$%&'*+-/=?_.{}|~";
  const U32 chars = trim_spaces32(utf8_chars(text));
  if (chars.size() < 5) return false;
  std::size_t i = 0;
  while (i < chars.size() &&
         (is_ascii_alnum(chars[i]) || kLocal.find(chars[i]) != std::u32string_view::npos))
    ++i;
  if (i == chars.size() || chars[i] != U'@') return false;
  return valid_domain(chars.substr(i + 1));
}

}  // namespace pel::core
