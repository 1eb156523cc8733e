/*
 * Turns the columns picked in a computed-column dialog into one alias string plus a readable
 * display text, and reads such aliases back. The three Build functions code each picked column as
 * a part and join the parts with '&' behind a mark that tells the kind. AliasParts undoes the
 * join, and AliasUsesFile asks FileNumberOfAliasPart about the parts. Both directions share the
 * marks and the '&', so the coding has to change on both sides at once.
 */
#include "tableview/engine/ViewFormulas.h"

#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::tableview {

namespace {

// Both marks are five characters long; AliasParts relies on that and cuts kFormulaMark.size()
// characters off for either.
constexpr std::string_view kFormulaMark = "X###&";
constexpr std::string_view kTextMark = "X##$&";

std::string LowerExportName(const TSerchPolozkaObj& c) { return core::utf8_lower(c.DefaultExpName); }

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '&';
    out += parts[i];
  }
  return out;
}

// Returns at least one piece: empty text gives one empty string.
std::vector<std::string> Split(std::string_view s) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t amp = s.find('&', pos);
    out.emplace_back(s.substr(pos, amp == std::string_view::npos ? std::string_view::npos : amp - pos));
    if (amp == std::string_view::npos) break;
    pos = amp + 1;
  }
  return out;
}

}  // namespace

std::string VariableToken(int mark) {
  if (mark < 1) return {};
  if (mark <= 26) return std::string(1, static_cast<char>('A' + mark - 1));
  // Mark 27 gives m = 0 and "AA", mark 53 gives m = 26 and "BA"; the % 26 on the first letter
  // makes names repeat from mark 703.
  const int m = mark - 27;
  return std::string{static_cast<char>('A' + (m / 26) % 26), static_cast<char>('A' + m % 26)};
}

std::string VariableNameOfIndex(int index) {
  if (index < 0) return {};
  if (index < 26) return std::string(1, static_cast<char>('A' + index));
  // Past "ZZ" the first letter would leave the alphabet (the dialogs offer
  // at most 676 rows): no name rather than a character no formula reads.
  if (index >= 27 * 26) return {};
  // '@' is the character before 'A', so index 26 gives '@' + 1 and the name "AA"; index 701 gives
  // "ZZ".
  return std::string{static_cast<char>('@' + index / 26), static_cast<char>('A' + index % 26)};
}

namespace {
int LetterPlace(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0;
}
}  // namespace

int VariableNumberOfName(std::string_view name) {
  if (name.size() == 1) return LetterPlace(name[0]);
  if (name.size() == 2) {
    const int first = LetterPlace(name[0]);
    const int second = LetterPlace(name[1]);
    if (!first || !second) return 0;
    return 1000 * second + first;
  }
  return 0;
}

std::string DateSelector(const TSerchPolozkaObj& c) {
  if (!c.IsDatum) return {};
  if (c.Format == "Rok") return "%1";
  if (c.Format == "Měsíc") return "%2";
  if (c.Format == "Den") return "%3";
  return {};
}

std::string FormatSelector(const TSerchPolozkaObj& c) {
  if (c.Format == "Rok") return "%1";
  if (c.Format == "Měsíc") return "%2";
  if (c.Format == "Den") return "%3";
  if (c.Format == "Popis") return "%4";
  if (c.Format == "Zkratka") return "%5";
  return {};
}

TComputedColumnText BuildFormulaColumn(std::string_view formula, const std::vector<TViewVariable>& picked) {
  std::string display(formula);
  std::vector<std::string> parts;
  for (const auto& v : picked) {
    if (!v.column || v.mark <= 0) continue;
    const std::string letter = VariableToken(v.mark);
    // Names go in in lower case while variables are upper case, which keeps the two apart in the
    // display text.
    display = core::ReplaceAllText(display, letter, LowerExportName(*v.column));
    // Key MZDA with mark 2 and file 34, a date shown as year, becomes "%1MZDAB34"; the file number
    // comes last because FileNumberOfAliasPart reads it from the end.
    parts.push_back(DateSelector(*v.column) + v.column->IdentPol + letter + std::to_string(v.column->DFDNameId));
  }
  return {std::string(kFormulaMark) + std::string(formula) + "&" + Join(parts), "v.:" + display};
}

TComputedColumnText BuildSumColumn(const std::vector<TViewVariable>& picked) {
  std::string display;
  std::vector<std::string> parts;
  for (const auto& v : picked) {
    if (!v.column) continue;
    // A mark of 1 adds, any other value subtracts.
    const char sign = v.mark == 1 ? '+' : '-';
    display += sign;
    display += v.column->DefaultExpName;
    parts.push_back(DateSelector(*v.column) + v.column->IdentPol + sign + std::to_string(v.column->DFDNameId));
  }
  if (!display.empty() && display.front() == '+') display.erase(0, 1);
  return {"X" + Join(parts), "s.:" + display};
}

TComputedColumnText BuildComposedTextColumn(std::string_view text, const std::vector<TViewVariable>& picked) {
  std::string display(text);
  std::vector<std::string> parts;
  for (const auto& v : picked) {
    if (!v.column || v.mark <= 0) continue;
    const std::string token = VariableToken(v.mark);
    // Only a token in brackets is replaced, while the part below carries it without them.
    display = core::ReplaceAllText(display, "(" + token + ")", LowerExportName(*v.column));
    parts.push_back(FormatSelector(*v.column) + v.column->IdentPol + token + std::to_string(v.column->DFDNameId));
  }
  return {std::string(kTextMark) + std::string(text) + "&" + Join(parts), "T.:" + display};
}

int FileNumberOfAliasPart(std::string_view part) {
  if (part.empty()) return -1;
  const char last = part.back();
  if (last < '0' || last > '9') return -1;
  if (part.size() >= 2) {
    const char before = part[part.size() - 2];
    // "MZDAB34" gives 34; "MZDAB5" has a letter before the 5 and gives 5, and a 0 there is not
    // taken as tens either.
    if (before >= '1' && before <= '9') return (before - '0') * 10 + (last - '0');
  }
  return last - '0';
}

std::vector<std::string> AliasParts(std::string_view alias) {
  if (alias.substr(0, kFormulaMark.size()) == kFormulaMark || alias.substr(0, kTextMark.size()) == kTextMark) {
    auto all = Split(alias.substr(kFormulaMark.size()));
    if (all.empty()) return {};
    // With no column picked, one empty part is left, which FileNumberOfAliasPart answers with -1.
    all.erase(all.begin());
    return all;
  }
  if (!alias.empty() && alias.front() == 'X') alias.remove_prefix(1);
  return Split(alias);
}

bool AliasUsesFile(std::string_view alias, int n) {
  for (const auto& p : AliasParts(alias))
    if (FileNumberOfAliasPart(p) == n) return true;
  return false;
}

}  // namespace pel::tableview
