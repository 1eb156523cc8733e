/*
 * Searches string lists, cuts and reshapes field texts, parses integers and ranges of them, and
 * writes month sets and masked inputs in their display form. The functions keep nothing between
 * calls; results come back as return values or through reference parameters. The private helpers
 * at the top give the others one common rule for folding case and for what counts as an integer.
 * ParseIntRangeList builds on ParseIntRange, and both rely on read_int to refuse bad numbers.
 */
#include "core/screen/screen_helpers.h"

#include <algorithm>
#include <cmath>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::core {

namespace {

// Folds only A-Z, as the screens' plain comparisons do.
std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return ascii_upper(a) == ascii_upper(b);
}

// An integer as the program reads one; false for anything else (also for
// a number beyond 32 bits).
bool read_int(std::string_view text, std::int32_t& value) {
  // On false, value may already have been overwritten, so callers use it only after true.
  if (text.empty()) return false;
  try {
    int code = 0;
    value = ValInt(text, code);
    return code == 0;
  } catch (const RangeError&) {
    return false;
  }
}

// Strips c from both ends only; a text made of nothing but c becomes empty.
std::string trim_char(std::string_view text, char c) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && text[b] == c) ++b;
  while (e > b && text[e - 1] == c) --e;
  return std::string(text.substr(b, e - b));
}

std::string without_char(std::string_view text, char c) {
  std::string out;
  for (char ch : text)
    if (ch != c) out += ch;
  return out;
}

std::string plain_upper(std::string_view text) {
  // Letters without diacritics (the ASCII table keeps the base letters).
  return ascii_upper(FromUtf8(CodeTable::Ascii, text));
}

int find_containing(const std::vector<std::string>* list, std::string_view text, int start,
                    std::string (*fold)(std::string_view)) {
  // No list, or a start behind its end, gives -1 like a failed search; a negative start counts as
  // 0.
  if (list == nullptr) return -1;
  if (start < 0) start = 0;
  if (start >= static_cast<int>(list->size())) return -1;
  // The needle is trimmed and folded once, the items are folded but not trimmed. A blank text
  // gives an empty needle, which is found in the first item looked at.
  const std::string needle = fold(TrimSpaces(text));
  for (int i = start; i < static_cast<int>(list->size()); ++i)
    if (fold((*list)[static_cast<std::size_t>(i)]).find(needle) != std::string::npos) return i;
  return -1;
}

}  // namespace

// ---- searching and counting ---------------------------------------------------

int FindItemContainingNoDiacritics(const std::vector<std::string>* list, std::string_view text,
                                   int start) {
  return find_containing(list, text, start, &plain_upper);
}

int CountTextInList(const std::vector<std::string>* list, std::string_view text) {
  // -1 tells a missing list from one without a match, which gives 0. Whole items are compared, not
  // parts of them.
  if (list == nullptr) return -1;
  const std::string t = TrimSpaces(text);
  return static_cast<int>(std::count_if(list->begin(), list->end(), [&](const std::string& item) {
    return same_ignoring_ascii_case(TrimSpaces(item), t);
  }));
}

bool ListContainsTextCI(const std::vector<std::string>* list, std::string_view text) {
  return list != nullptr && CountTextInList(list, text) > 0;
}

// ---- combined column texts ------------------------------------------------------

std::vector<std::string> SplitAtChar(std::string_view text, char32_t c) {
  std::vector<std::string> out;
  std::string piece;
  for (char32_t ch : utf8_chars(text)) {
    if (ch == c) {
      out.push_back(piece);
      piece.clear();
    } else {
      utf8_append(piece, ch);
    }
  }
  // Only an empty last piece is dropped: "a|b|" split at "|" gives "a" and "b", while "a||b" keeps
  // the empty piece in the middle. An empty text gives no pieces.
  if (!piece.empty()) out.push_back(piece);
  return out;
}

// Keeps every field, unlike SplitAtChar: "a;b;" gives three fields, the last one empty, and an
// empty line gives one empty field. Positions in a record therefore stay fixed.
std::vector<std::string> SplitFields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = line.find(separator, start);
    fields.emplace_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return fields;
}

// ---- texts ---------------------------------------------------------------------------

void TrailingBracketContent(std::string_view text, bool square, std::string& result) {
  const char open = square ? '[' : '(';
  const char close = square ? ']' : ')';
  result = TrimSpaces(text);
  // Blank text ends here, which also makes sure that text.back() below has a character to look at.
  if (result.empty()) return;
  if (text.back() != close) {
    result.clear();
    return;
  }
  // The leftmost opening bracket decides.
  const std::size_t at = text.find(open);
  if (at == std::string_view::npos) return;
  // The closing bracket is the last character and differs from the opening one, so the length
  // cannot go below zero. "x (a)(b)" gives "a)(b".
  result = std::string(text.substr(at + 1, text.size() - 1 - (at + 1)));
}

void RemoveBraces(std::string_view text, std::string& result) {
  result = without_char(without_char(text, '{'), '}');
}

void FormatBankAccountNumber(std::string_view prefix, std::string_view number, int bank_code, bool pad,
                             std::string& result) {
  std::string p = TrimSpaces(prefix);
  std::string n = TrimSpaces(number);
  // Padding fills the prefix to six digits and the number to ten; the bank code is filled to four
  // either way.
  if (pad) {
    p = PadLeftToWidth("0", p, 6);
    n = PadLeftToWidth("0", n, 10);
  }
  // "000000" is not the number zero as a text, so a padded empty prefix is written.
  result = WrapIfNotZero("", p, "-") + n + "/" + IntToStrPadLeft("0", bank_code, 4);
}

void DashesToBlank(std::string_view text, std::string& result) {
  result = TrimSpaces(text);
  // A text starting with "0" is blanked as well as "--", so "0" and "05" both come out empty.
  if (result == "--" || (!result.empty() && result.front() == '0')) result.clear();
}

void TextBeforeDot(std::string_view text, std::string& result) {
  const std::size_t at = text.find('.');
  // Without a dot the whole text is the result; ".5" gives an empty one.
  result = std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::int32_t IntPartOrDefault(std::string_view text, std::int32_t default_value) {
  std::string before;
  TextBeforeDot(text, before);
  std::int32_t v = 0;
  // "12.7" gives 12. An empty part before the dot, as in ".5", is no integer and gives the
  // default.
  return read_int(before, v) ? v : default_value;
}

// ---- numbers and values -------------------------------------------------------------

bool ParseIntRange(std::string_view text, std::int32_t& low, std::int32_t& high) {
  const std::size_t dot = text.find('.');
  // A range needs something before its first dot.
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string left = TrimSpaces(text.substr(0, dot));
  // The search stops at the first dot, so for "5..9" the rest is ".9", and trimming dots leaves
  // "9".
  const std::string right = trim_char(TrimSpaces(text.substr(dot + 1)), '.');
  std::int32_t a = 0;
  std::int32_t b = 0;
  // -1 is refused as a bound, as ParseIntRangeList refuses it as a single number. low and high
  // stay untouched whenever the result is false.
  if (!read_int(left, a) || !read_int(TrimSpaces(right), b) || a == -1 || b == -1) return false;
  // The bounds may come in either order: "9..5" gives 5 and 9.
  low = std::min(a, b);
  high = std::max(a, b);
  return true;
}

std::vector<std::string> ParseIntRangeList(std::string_view text, bool expand_ranges, bool sorted) {
  // Blanks go first, so commas that stood behind outer blanks are at the ends when they are
  // trimmed.
  const std::string t = TrimSpaces(trim_char(without_char(text, ' '), ','));
  std::vector<std::string> items;
  if (!t.empty()) {
    std::size_t from = 0;
    for (;;) {
      const std::size_t at = t.find(',', from);
      items.push_back(t.substr(from, at == std::string::npos ? std::string::npos : at - from));
      if (at == std::string::npos) break;
      from = at + 1;
    }
  }
  std::vector<std::string> kept;
  std::vector<std::string> collected;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    // Outer dots are dropped before the range test, so "5." counts as the single number 5.
    const std::string item = trim_char(TrimSpaces(*it), '.');
    if (item.empty()) continue;
    // Without expand_ranges, an item with inner dots has to pass read_int as one number like any
    // other item.
    if (expand_ranges && item.find('.') != std::string::npos) {
      std::int32_t low = 0;
      std::int32_t high = 0;
      // The width is taken in 64 bits because two 32-bit bounds can lie further apart than 32 bits
      // hold. A range that is malformed or too wide is left out whole.
      if (ParseIntRange(item, low, high) && high >= low &&
          std::int64_t{high} - std::int64_t{low} < kMaxExpandedRange) {
        // The 64-bit counter can step past the largest 32-bit bound, which the loop needs in order
        // to end.
        for (std::int64_t n = low; n <= high; ++n) collected.push_back(std::to_string(n));
      }
      continue;
    }
    std::int32_t v = 0;
    // The item is kept as written, not as its value, so "05" and "5" remain two different entries.
    if (read_int(item, v) && v != -1) kept.push_back(item);
  }
  kept.insert(kept.end(), collected.begin(), collected.end());
  // The list orders as text, so "10" comes before "2".
  std::stable_sort(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) {
    return ascii_upper(a) < ascii_upper(b);
  });
  // The order is the same with or without the flag, which only removes duplicates. unique compares
  // neighbours, so it has to follow the sort: "3,1..2,3" expanded gives 1, 2, 3, 3 and then 1, 2,
  // 3.
  if (sorted) kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  return kept;
}

void MonthSetText(const std::array<std::uint8_t, 12>& flags, bool with_blanks, int last_month,
                  std::string& text) {
  const std::string b = with_blanks ? " " : "";
  text.clear();
  // Month m is stored at index m - 1, so this limit keeps the index within the twelve flags.
  last_month = std::min(last_month, 12);
  int runs = 0;
  int m = 1;
  while (m <= last_month) {
    if (flags[static_cast<std::size_t>(m - 1)] == 0) {
      ++m;
      continue;
    }
    // A run of neighbouring months is written as one range: months 1, 2, 3 and 5 without blanks
    // give "1-3,5".
    const int first = m;
    while (m + 1 <= last_month && flags[static_cast<std::size_t>(m)] != 0) ++m;
    const int last = m;
    if (runs > 0) text += "," + b;
    text += std::to_string(first);
    if (last > first) {
      text += b + "-" + b + std::to_string(last);
    } else {
      text += b;
    }
    ++runs;
    // A set of one month is written as a range of it.
    if (text == std::to_string(first) + b) text = std::to_string(first) + b + "-" + b + std::to_string(first);
    ++m;
  }
}

void MonthRunsOfEqualValues(const std::array<double, 12>& values, TMonthRuns& runs, bool equal_values,
                            int first_month, int last_month) {
  // Unused places stay {0, 0}, which cannot be a run because months start at 1.
  runs.fill({0, 0});
  std::size_t next = 0;
  const int last = std::min(last_month, 12);
  int m = std::max(first_month, 1);
  while (m <= last) {
    const double v = values[static_cast<std::size_t>(m - 1)];
    if (v == 0) {
      ++m;
      continue;
    }
    const int start = m;
    while (m + 1 <= last) {
      const double w = values[static_cast<std::size_t>(m)];
      // A zero ends a run in both modes; equal_values also ends it at a different value. For 5, 5,
      // 7, 0, 7 the runs are 1-2, 3-3 and 5-5 with it, and 1-3 and 5-5 without.
      if (w == 0 || (equal_values && w != v)) break;
      ++m;
    }
    // Only six pairs exist; a later run has no place and is left out.
    if (next < runs.size()) runs[next++] = {static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(m)};
    ++m;
  }
}

namespace {

// Makes the place after the separator a digit: "0" appended at the end, a
// blank there replaced by "0".
void complete_place(std::string& t, std::size_t place) {
  // A place further behind the end is left alone, so callers fill the places from left to right
  // and each appended "0" makes room for the next.
  if (place == t.size()) {
    t += '0';
  } else if (place < t.size() && t[place] == ' ') {
    t[place] = '0';
  }
}

}  // namespace

void NormalizeMaskedInput(std::string& text, int kind) {
  // Kinds not listed below get only this trimming.
  text = TrimSpaces(text);
  if (text.empty()) return;
  switch (kind) {
    case 0:
    case 3:
      text = without_char(text, ' ');
      return;
    case 5:
    case 8: {
      std::size_t sep = text.find('.');
      // The comma is looked for only if there is no dot.
      if (sep == std::string::npos) sep = text.find(',');
      if (sep == std::string::npos) return;
      // The places are filled while the blanks are still there: "5, 3" becomes "5,03". Removing
      // blanks first would turn it into "5,30".
      complete_place(text, sep + 1);
      complete_place(text, sep + 2);
      if (kind == 8) complete_place(text, sep + 3);
      text = without_char(text, ' ');
      // Three characters mean that nothing stands before the separator, as in ",50", which becomes
      // "0,50".
      if (text.size() == 3) text.insert(0, "0");
      return;
    }
    case 9: {
      text = without_char(text, ' ');
      if (text == ":") {
        text.clear();
        return;
      }
      const std::size_t colon = text.find(':');
      if (colon == std::string::npos) return;
      // Missing minutes are filled from the right: "7:" becomes "7:00" and "7:5" becomes "7:50".
      complete_place(text, colon + 1);
      complete_place(text, colon + 2);
      text = without_char(text, ' ');
      if (text.size() == 3) text.insert(0, "0");
      if (text == "0:00" || text == "00:00") {
        text = "_0:00";
        return;
      }
      // Searched again because the inserted "0" may have moved the colon.
      const std::size_t c = text.find(':');
      std::int32_t hours = 0;
      std::int32_t minutes = 0;
      // Hours and minutes are checked separately, so a bad part becomes 0 and the other one is
      // kept: "25:30" ends as "_0:30". An hour of 24 is accepted.
      if (!read_int(text.substr(0, c), hours) || hours > 24 || hours < 0) hours = 0;
      if (!read_int(text.substr(c + 1), minutes) || minutes > 59 || minutes < 0) minutes = 0;
      text = PadLeftToWidth("_", std::to_string(hours), 2) + ":" + IntToStrPadLeft("0", minutes, 2);
      if (text == "_0:00") text = "__:__";
      return;
    }
    default:
      return;
  }
}

}  // namespace pel::core
