/*
 * Checks what a user enters for a computed, composed or external item and, for the first two,
 * turns it into row marks. A formula is trimmed and upper-cased, its function names are put in
 * lower case, each variable letter is replaced by 1, and a small parser tries the result, so
 * syntax is proved without real data. The accept functions then map letters to rows, A being row
 * 0, and rewrite the caller's marks as variable numbers. The parser relies on that normalization,
 * since it knows function names in lower case only. Refusals come back as messages, not
 * exceptions.
 */
#include "tableview/engine/ComputedItemCheck.h"

#include <charconv>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "tableview/engine/ViewFormulas.h"

namespace pel::tableview {

namespace {

bool IsVariable(char c) { return c >= 'A' && c <= 'Z'; }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Recursive descent over the text; any character it cannot place fails it.
class FormulaParser {
 public:
  // Keeps a view, not a copy, so the text must outlive the parser.
  explicit FormulaParser(std::string_view text) : s_(text) {}

  std::optional<double> Run() {
    const auto v = Sum(false);
    Skip();
    // Leftover text is a failure even after a good value: "2)" yields 2 and then stops at the
    // bracket.
    if (!v || pos_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void Skip() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n')) ++pos_;
  }
  // On a mismatch only blanks are consumed, so callers can try one operator after another at the
  // same place.
  bool Eat(char c) {
    Skip();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // `in_args`: inside the argument list of max/min, where a comma parts the
  // arguments and cannot be a decimal comma.
  std::optional<double> Sum(bool in_args) {
    auto v = Product(in_args);
    while (v) {
      if (Eat('+')) {
        const auto r = Product(in_args);
        if (!r) return std::nullopt;
        *v += *r;
      } else if (Eat('-')) {
        const auto r = Product(in_args);
        if (!r) return std::nullopt;
        *v -= *r;
      } else {
        break;
      }
    }
    return v;
  }

  std::optional<double> Product(bool in_args) {
    auto v = Unary(in_args);
    while (v) {
      if (Eat('*')) {
        const auto r = Unary(in_args);
        if (!r) return std::nullopt;
        *v *= *r;
      } else if (Eat('/')) {
        // A zero divisor is no failure but gives infinity or NaN. The trial with ones depends on
        // this: "1/(A-B)" becomes 1/(1-1) and must still pass as valid syntax.
        const auto r = Unary(in_args);
        if (!r) return std::nullopt;
        *v /= *r;
      } else {
        break;
      }
    }
    return v;
  }

  // Calls itself after a sign, so chains such as "--3" are accepted and a sign may follow an
  // operator, as in "2*-3".
  std::optional<double> Unary(bool in_args) {
    if (Eat('-')) {
      const auto v = Unary(in_args);
      if (!v) return std::nullopt;
      return -*v;
    }
    if (Eat('+')) return Unary(in_args);
    return Primary(in_args);
  }

  std::optional<double> Primary(bool in_args) {
    Skip();
    if (pos_ >= s_.size()) return std::nullopt;
    const char c = s_[pos_];
    if (c == '(') {
      ++pos_;
      // Brackets switch the decimal comma back on, even inside max/min: in "max((1,5);2)" the
      // first argument is 1.5.
      const auto v = Sum(false);
      if (!v || !Eat(')')) return std::nullopt;
      return v;
    }
    if ((c >= '0' && c <= '9') || c == '.') return Number(in_args);
    if (c >= 'a' && c <= 'z') return Function();
    return std::nullopt;
  }

  std::optional<double> Number(bool in_args) {
    std::string digits;
    bool point = false;
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c >= '0' && c <= '9') {
        digits += c;
      } else if ((c == '.' || (c == ',' && !in_args)) && !point) {
        point = true;
        digits += '.';
      } else {
        break;
      }
      ++pos_;
    }
    // A lone point gets here because Primary also sends text starting with "." to this method.
    if (digits == ".") return std::nullopt;
    // from_chars reads "." whatever the process locale.
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
  }

  std::optional<double> Function() {
    std::string name;
    while (pos_ < s_.size() && s_[pos_] >= 'a' && s_[pos_] <= 'z') name += s_[pos_++];
    const auto& known = FormulaFunctionNames();
    std::string upper;
    for (char ch : name) upper += AsciiUpper(ch);
    // The known names are upper case while the text holds lower case, hence the converted copy for
    // the lookup.
    if (std::find(known.begin(), known.end(), upper) == known.end()) return std::nullopt;
    if (!Eat('(')) return std::nullopt;
    const bool two = upper == "MAX" || upper == "MIN";
    // With one argument the comma stays decimal, so "sin(1,5)" takes 1.5. In max/min it separates:
    // "max(1,5)" compares 1 and 5, and "max(1,5;2)" fails because a third value follows.
    const auto a = Sum(two);
    if (!a) return std::nullopt;
    double b = 0;
    if (two) {
      if (!Eat(';') && !Eat(',')) return std::nullopt;
      const auto r = Sum(true);
      if (!r) return std::nullopt;
      b = *r;
    }
    if (!Eat(')')) return std::nullopt;
    const double x = *a;
    if (upper == "ARCTAN") return std::atan(x);
    if (upper == "COS") return std::cos(x);
    if (upper == "SIN") return std::sin(x);
    if (upper == "TAN") return std::tan(x);
    if (upper == "ABS") return std::fabs(x);
    if (upper == "EXP") return std::exp(x);
    if (upper == "LN") return std::log(x);
    if (upper == "LOG") return std::log10(x);
    if (upper == "SQRT") return std::sqrt(x);
    if (upper == "SQR") return x * x;
    // Cuts toward zero, so -2.5 gives -2; a floor would give -3. FRAC matches this and keeps the
    // sign: -0.5.
    if (upper == "INT" || upper == "TRUNC") return std::trunc(x);
    if (upper == "FRAC") return x - std::trunc(x);
    if (upper == "ROUND") return std::round(x);
    if (upper == "ARCSIN") return std::asin(x);
    if (upper == "ARCCOS") return std::acos(x);
    if (upper == "SIGN") return static_cast<double>((x > 0) - (x < 0));
    if (upper == "NOT") return x == 0 ? 1.0 : 0.0;
    if (upper == "MAX") return std::max(x, b);
    // Reached for MIN alone as long as each other listed name has a branch above. A name added to
    // FormulaFunctionNames without one would return the smaller of its argument and 0.
    return std::min(x, b);
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

// Compares without regard to ASCII case and continues after each replacement. The searched name
// must not be empty, or the position might never advance.
std::string ReplaceNoCase(std::string text, const std::string& upper_name, const std::string& lower_name) {
  std::size_t pos = 0;
  while (pos + upper_name.size() <= text.size()) {
    bool hit = true;
    for (std::size_t i = 0; i < upper_name.size() && hit; ++i) hit = AsciiUpper(text[pos + i]) == upper_name[i];
    if (hit) {
      text.replace(pos, upper_name.size(), lower_name);
      pos += lower_name.size();
    } else {
      ++pos;
    }
  }
  return text;
}

}  // namespace

const std::vector<std::string>& FormulaFunctionNames() {
  // Built once on first use and kept until the program ends, so callers may hold the reference.
  static const std::vector<std::string> k{"ARCTAN", "COS",  "SIN",   "TAN",   "ABS",    "EXP",    "LN",
                                          "LOG",    "SQRT", "SQR",   "INT",   "FRAC",   "TRUNC",  "ROUND",
                                          "ARCSIN", "ARCCOS", "SIGN", "NOT",   "MAX",    "MIN"};
  return k;
}

std::string NormalizeFormula(std::string_view text) {
  std::string out = core::utf8_upper(core::TrimSpaces(text));
  // Names overlap, so matching has to ignore case: COS comes first and turns "ARCCOS" into
  // "ARCcos", which the later ARCCOS pass still finds. Afterwards "sin(a)+b" reads "sin(A)+B", and
  // the capitals left over are taken as variables.
  for (const std::string& name : FormulaFunctionNames()) out = ReplaceNoCase(std::move(out), name, core::utf8_lower(name));
  return out;
}

std::string FormulaWithOnes(std::string_view normalized) {
  std::string out;
  out.reserve(normalized.size());
  for (std::size_t i = 0; i < normalized.size(); ++i) {
    const char c = normalized[i];
    if (!IsVariable(c)) {
      out += c;
      continue;
    }
    // Two capitals side by side are not a variable, as in "AB" or the unknown name in "SIM(A)".
    // The empty result signals this to CheckFormulaText, which has already ruled out empty input.
    if (i > 0 && IsVariable(normalized[i - 1])) return {};
    out += '1';
  }
  return out;
}

std::optional<double> EvaluateFormula(std::string_view text) { return FormulaParser(text).Run(); }

// Lists each letter once in order of first appearance: "B+A*B" gives B, A. Expects normalized
// text, where function names no longer count as capitals.
std::vector<char> FormulaVariables(std::string_view formula) {
  std::vector<char> out;
  for (char c : formula)
    if (IsVariable(c) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

std::vector<char> TextVariables(std::string_view text) {
  std::vector<char> out;
  std::size_t pos = 0;
  // The position may equal the size when the text ends in ")"; substr allows that and returns an
  // empty piece.
  while (pos <= text.size()) {
    const std::size_t close = text.find(')', pos);
    const std::string_view piece =
        text.substr(pos, close == std::string_view::npos ? std::string_view::npos : close - pos);
    // Cutting at ")" leaves the variable as the last character, right after "(". "Sum (a) of (BC)"
    // therefore gives only A, because "(BC" has no bracket just before its last character.
    if (piece.size() >= 2 && piece[piece.size() - 2] == '(') {
      const char v = AsciiUpper(piece.back());
      if (IsVariable(v) && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    if (close == std::string_view::npos) break;
    pos = close + 1;
  }
  return out;
}

// No value means the formula is accepted. Blank input returns a message without text, which
// AcceptComputedChoice treats as a silent refusal.
std::optional<TChoiceMessage> CheckFormulaText(std::string_view text) {
  const std::string normalized = NormalizeFormula(text);
  if (normalized.empty()) return TChoiceMessage{{}, 'E'};
  const std::string ones = FormulaWithOnes(normalized);
  if (ones.empty()) return TChoiceMessage{std::string(kFormulaBadLetters), 'E'};
  if (!EvaluateFormula(ones)) return TChoiceMessage{std::string(kFormulaBadSyntax), 'E'};
  return std::nullopt;
}

// On input without a formula, mark 1 means plus and 2 means minus. On success marks usually hold
// variable numbers instead, but when a marked row lies past Z they remain signs and the formula is
// empty, so the caller must tell the two apart by the formula. A refusal can leave the formula
// filled.
TComputedAccept AcceptComputedChoice(bool via_formula, std::string_view edit_text, std::vector<int>& marks) {
  TComputedAccept out;
  if (!via_formula) {
    bool any = false;
    bool beyond_z = false;
    for (std::size_t k = 0; k < marks.size(); ++k) {
      if (marks[k] != 1 && marks[k] != 2) continue;
      any = true;
      const std::string name = VariableNameOfIndex(static_cast<int>(k));
      if (name.size() != 1) beyond_z = true;
      out.formula += (marks[k] == 1 ? "+" : "-") + name;
    }
    if (!any) {
      out.formula.clear();
      out.message = TChoiceMessage{std::string(kSumNothingMarked), 'W'};
      return out;
    }
    if (beyond_z) {
      // A row past Z has no letter for a formula: the signs themselves are
      // the result.
      out.formula.clear();
      for (int& m : marks)
        if (m != 1 && m != 2) m = 0;
      out.ok = true;
      return out;
    }
  } else {
    if (auto refused = CheckFormulaText(edit_text)) {
      out.message = std::move(refused);
      if (out.message->text.empty()) out.message.reset();
      return out;
    }
    out.formula = NormalizeFormula(edit_text);
  }
  const std::vector<char> letters = FormulaVariables(out.formula);
  if (letters.empty()) {
    out.message = TChoiceMessage{std::string(kFormulaNoVariable), 'W'};
    return out;
  }
  // Earlier refusals return before this point and keep the caller's marks; from here on the old
  // ones are gone.
  std::fill(marks.begin(), marks.end(), 0);
  for (char l : letters) {
    const std::size_t row = static_cast<std::size_t>(l - 'A');
    if (row >= marks.size()) {
      // Drops marks already set for earlier letters: with three rows, "A+E" marks row 0 before E
      // asks for row 4.
      std::fill(marks.begin(), marks.end(), 0);
      out.message = TChoiceMessage{"Chyba proměnné " + std::string(1, l) + " nelze zadat.\r\nOpravte si prosím.", 'W'};
      return out;
    }
    // '@' precedes 'A', so A is stored as 1 and 0 stays free for unused rows. "C-A" over three
    // rows gives 1, 0, 3.
    marks[row] = l - '@';
  }
  out.ok = true;
  return out;
}

// Without any variable the marks stay as they were; otherwise they are rebuilt from the text
// alone.
std::optional<TChoiceMessage> AcceptComposedText(std::string_view text, std::vector<int>& marks) {
  const std::vector<char> vars = TextVariables(core::TrimSpaces(text));
  if (vars.empty()) return TChoiceMessage{std::string(kTextNoVariable), 'W'};
  std::fill(marks.begin(), marks.end(), 0);
  for (char v : vars) {
    const std::size_t row = static_cast<std::size_t>(v - 'A');
    // A variable no offered row answers binds nothing.
    if (row < marks.size()) marks[row] = VariableNumberOfName(std::string(1, v));
  }
  return std::nullopt;
}

// Reports the first failing field only, in the order alias, name, length; the number in the
// refusal (0, 1 or 2) follows that order.
std::optional<TExternalItemRefusal> CheckExternalItem(std::string_view alias, std::string_view name,
                                                      std::string_view length) {
  if (core::TrimSpaces(alias).empty()) return TExternalItemRefusal{0, "Není zadaný alias...opravte si prosím."};
  if (core::TrimSpaces(name).empty()) return TExternalItemRefusal{1, "Není zadaný název...opravte si prosím."};
  const std::string l = core::TrimSpaces(length);
  if (l.empty()) return TExternalItemRefusal{2, "Není zadána délka...opravte si prosím."};
  char* end = nullptr;
  // strtol sets errno on overflow but does not reset it on success, so an old error would refuse a
  // good length. The end pointer catches trailing text such as "12x".
  errno = 0;
  const long v = std::strtol(l.c_str(), &end, 10);
  // A column is at least one character wide.
  if (errno != 0 || end != l.c_str() + l.size() || v < 1 || v > 100000)
    return TExternalItemRefusal{2, "Chybně zadaná délka...opravte si prosím."};
  return std::nullopt;
}

}  // namespace pel::tableview
