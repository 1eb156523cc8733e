#include "reportengine/expression/SestCalc.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/utf8.h"
#include "platform/state/process_state.h"

namespace pel::reportengine {

namespace {

ICalcResolver* g_resolver = nullptr;

constexpr int kMaxText = 255;
constexpr int kMaxDepth = 40;
constexpr int kMaxStack = 40;

struct BuiltIn {
  const char* name;
  int args;
};
constexpr BuiltIn kFunctions[41] = {
    {"ABS", 1},    {"INT", 1},      {"SGN", 1},      {"MAX", 2},      {"MIN", 2},
    {"IIF", 3},    {"LEFT", 2},     {"RIGHT", 2},    {"SUBSTR", 3},   {"UPPER", 1},
    {"LOWER", 1},  {"LTRIM", 1},    {"RTRIM", 1},    {"ALLTRIM", 1},  {"FORMAT", 2},
    {"SIN", 1},    {"COS", 1},      {"TAN", 1},      {"COTG", 1},     {"EXP", 1},
    {"LOG", 1},    {"ASIN", 1},     {"ACOS", 1},     {"ATAN", 1},     {"ACOTG", 1},
    {"CHR", 1},    {"ORD", 1},      {"LENGTH", 1},   {"POS", 2},      {"ISNULL", 1},
    {"YEAR", 1},   {"MONTH", 1},    {"DAY", 1},      {"HOUR", 1},     {"MINUTE", 1},
    {"SECOND", 1}, {"FORMATDT", 2}, {"STRTONUM", 1}, {"NUMTOSTR", 1}, {"ROUND", 1},
    {"EXROUND", 2}};

// Operator codes.
enum : int {
  opEq = 230, opLt = 231, opGt = 232, opNe = 233, opLe = 234, opGe = 235, opNot = 236,
  opAnd = 237, opOr = 238, opIn = 239, opMinus = 240, opPlus = 241, opMul = 242,
  opDiv = 243, opPow = 244, opParen = 246, opNeg = 247
};

int PriorityOf(int code) {
  switch (code) {
    case opEq: case opLt: case opGt: case opNe: case opLe: case opGe: case opIn: return 250;
    case opPlus: case opMinus: case opOr: return 251;
    case opMul: case opDiv: case opAnd: return 252;
    case opPow: return 253;
    case opNeg: case opNot: return 254;
    default: return 255;
  }
}

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Letters of names may be Czech: every byte of a multi-byte UTF-8 sequence counts.
bool IsNameStart(unsigned char c) { return IsAsciiLetter(c) || c == '_' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || IsDigit(c) || c == '$'; }

void SetNumber(TCalcType& v, double n) {
  v.kind = kCalcNumber;
  v.number = n;
  v.text = FormatGeneral(n);
}

// The number of a text literal: the whole text when it reads in point
// notation, else the digits before the first character that cannot go on a
// number, taken as one whole number.
double LiteralTextNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string rest = text.substr(i);
  if (!rest.empty()) {
    double d = 0;
    bool point_only = rest.find_first_not_of("0123456789.-eE+") == std::string::npos;
    if (point_only && ParsePointNumber(rest, d)) return d;
  }
  double n = 0;
  for (unsigned char c : rest) {
    if (IsDigit(c)) n = n * 10 + (c - '0');
    else if (c == '.' || c == ',') continue;
    else break;
  }
  return n;
}

struct OpEntry {
  int code = 0;
  int prio = 0;
  int pos = 0;
  int func = 0;       // for "(": the function it calls, 0 for a plain parenthesis
  int commas = 0;     // for "(": commas seen
  int allowed = 0;    // for "(": commas the function takes
  std::size_t values = 0;  // for "(": value-stack height when it opened
};

class Evaluator {
 public:
  explicit Evaluator(std::string_view text) : s_(text) {}
  int Run(TCalcType& result, int& error_pos);

 private:
  std::string_view s_;
  std::size_t i_ = 0;
  std::vector<OpEntry> ops_;
  std::vector<TCalcType> vals_;
  int depth_ = 0;
  bool operand_expected_ = false;
  bool at_start_ = true;
  bool unary_may_follow_ = true;
  bool func_just_read_ = false;
  int pending_func_ = 0;
  int err_ = 0;
  int err_pos_ = 0;

  bool Fail(int code, std::size_t pos) {
    if (err_ == 0) {
      err_ = code;
      err_pos_ = static_cast<int>(pos);
    }
    return false;
  }
  bool PushValue(TCalcType v, std::size_t pos);
  bool Reduce(int prio, std::size_t pos);
  bool ApplyTop(std::size_t pos);
  bool ApplyOperator(int code, std::vector<TCalcType>& args, TCalcType& out);
  bool ApplyFunction(int f, std::vector<TCalcType>& args, TCalcType& out);
  bool PushOperator(int code, std::size_t pos);
  bool ReadNumber(std::size_t start);
  bool ReadReference(char prefix, std::size_t start);
  bool CanTakeOperand() const { return operand_expected_ || func_just_read_ || at_start_; }
};

bool Evaluator::PushValue(TCalcType v, std::size_t pos) {
  if (pending_func_ != 0) return Fail(2, pos);
  if (vals_.size() >= kMaxStack + 2) return Fail(3, pos);
  // Two operands in a row: the later takes the earlier one's place.
  if (!CanTakeOperand() && !vals_.empty()) vals_.back() = std::move(v);
  else vals_.push_back(std::move(v));
  at_start_ = false;
  func_just_read_ = false;
  unary_may_follow_ = false;
  operand_expected_ = false;
  return true;
}

bool Evaluator::ApplyFunction(int f, std::vector<TCalcType>& a, TCalcType& r) {
  auto x = [&](int k) -> double { return a[static_cast<std::size_t>(k)].number; };
  auto t = [&](int k) -> const std::string& { return a[static_cast<std::size_t>(k)].text; };
  bool any_null = false;
  for (auto& v : a) any_null = any_null || v.null;
  r = TCalcType{};
  switch (f) {
    case 1: SetNumber(r, std::fabs(x(0))); break;
    case 2: SetNumber(r, std::trunc(x(0))); break;
    case 3: SetNumber(r, x(0) > 0 ? 1 : (x(0) < 0 ? -1 : 0)); break;
    case 4: r = x(1) > x(0) ? a[1] : a[0]; r.kind = kCalcNumber; r.text = FormatGeneral(r.number); break;
    case 5: r = x(1) < x(0) ? a[1] : a[0]; r.kind = kCalcNumber; r.text = FormatGeneral(r.number); break;
    case 6: {
      bool both_text = a[1].kind == kCalcText && a[2].kind == kCalcText;
      r = x(0) > 0 ? a[1] : a[2];
      r.kind = both_text ? kCalcText : kCalcNumber;
      break;
    }
    case 7: {
      double n = std::trunc(x(1));
      r.text = n <= 0 ? std::string() : core::utf8_substr(t(0), 0, static_cast<std::size_t>(n));
      r.kind = kCalcText;
      break;
    }
    case 8: {
      double n = std::trunc(x(1));
      std::size_t len = core::utf8_length(t(0));
      if (n > 0) {
        std::size_t k = std::min<std::size_t>(len, static_cast<std::size_t>(n));
        r.text = core::utf8_substr(t(0), len - k, k);
      }
      r.kind = kCalcText;
      break;
    }
    case 9: {
      double st = std::trunc(x(1));
      double cnt = std::trunc(x(2));
      if (st < 1) st = 1;
      if (cnt > 0) r.text = core::utf8_substr(t(0), static_cast<std::size_t>(st) - 1, static_cast<std::size_t>(cnt));
      r.kind = kCalcText;
      break;
    }
    case 10: r.text = core::utf8_upper(t(0)); r.number = x(0); r.kind = kCalcText; break;
    case 11: r.text = core::utf8_lower(t(0)); r.number = x(0); r.kind = kCalcText; break;
    case 12: case 13: case 14: {
      std::string s = t(0);
      auto blank = [](unsigned char c) { return c <= ' '; };
      if (f != 13) {
        std::size_t b = 0;
        while (b < s.size() && blank(static_cast<unsigned char>(s[b]))) ++b;
        s.erase(0, b);
      }
      if (f != 12) {
        while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
      }
      r.text = s;
      r.number = TextToNumber(s);
      r.kind = kCalcText;
      break;
    }
    case 15: r.text = FormatNumberPicture(t(1), x(0)); r.number = x(0); r.kind = kCalcText; break;
    case 16: SetNumber(r, std::sin(x(0))); break;
    case 17: SetNumber(r, std::cos(x(0))); break;
    case 18: if (std::cos(x(0)) == 0) return false; SetNumber(r, std::sin(x(0)) / std::cos(x(0))); break;
    case 19: if (std::sin(x(0)) == 0) return false; SetNumber(r, std::cos(x(0)) / std::sin(x(0))); break;
    case 20: SetNumber(r, std::exp(x(0))); break;
    case 21: if (x(0) <= 0) return false; SetNumber(r, std::log(x(0))); break;
    case 22: if (x(0) < -1 || x(0) > 1) return false; SetNumber(r, std::asin(x(0))); break;
    case 23: if (x(0) < -1 || x(0) > 1) return false; SetNumber(r, M_PI / 2 - std::asin(x(0))); break;
    case 24: SetNumber(r, std::atan(x(0))); break;
    case 25: SetNumber(r, M_PI / 2 - std::atan(x(0))); break;
    case 26: {
      double code = std::round(x(0));
      r.number = code;
      if (code > 0 && code < 256) r.text = core::utf8_encode(static_cast<char32_t>(code));
      r.kind = kCalcText;
      break;
    }
    case 27: {
      std::string_view s = t(0);
      std::size_t k = 0;
      double code = s.empty() ? 0 : static_cast<double>(core::utf8_next(s, k));
      SetNumber(r, code);
      break;
    }
    case 28: r.kind = kCalcNumber; r.number = static_cast<double>(core::utf8_length(t(0))); break;
    case 29: {
      r.kind = kCalcNumber;
      if (!t(0).empty()) {
        std::u32string hay = core::utf8_chars(t(1));
        std::u32string needle = core::utf8_chars(t(0));
        auto p = hay.find(needle[0]);
        r.number = p == std::u32string::npos ? 0 : static_cast<double>(p + 1);
      }
      break;
    }
    case 30: r.kind = kCalcNumber; r.number = a[0].null ? 1 : 0; return true;
    case 31: case 32: case 33: case 34: case 35: case 36: {
      core::DateTimeParts p;
      if (!core::DecodeDateTime(x(0), p)) p = core::DateTimeParts{};
      int part = f == 31 ? p.year : f == 32 ? p.month : f == 33 ? p.day
                 : f == 34 ? p.hour : f == 35 ? p.minute : p.second;
      SetNumber(r, part);
      break;
    }
    case 37: r.text = FormatDateTimePicture(t(1), x(0)); r.number = x(0); r.kind = kCalcText; break;
    case 38: r.number = TextToNumber(t(0)); r.text = t(0); r.kind = kCalcNumber; break;
    case 39: r.text = FormatGeneral(x(0)); r.number = x(0); r.kind = kCalcText; break;
    case 40: SetNumber(r, RoundHalfEven(x(0))); break;
    case 41: {
      double v = x(0), step = x(1);
      if (step == 0) {
        SetNumber(r, v);
        break;
      }
      double ip = std::trunc(v);
      if (ip > std::numeric_limits<std::int32_t>::max() || ip < std::numeric_limits<std::int32_t>::min())
        throw EvaluationAborted("EXROUND: integer part out of range");
      // The original arithmetic keeps about 11 significant digits.
      auto r48 = [](double d) { return core::StoreAsReal48(d); };
      double fr = r48(v - ip);
      double acc;
      if (step > 0) {
        acc = 0;
        while (r48(acc) < fr) acc = r48(acc + step);
      } else {
        acc = 1;
        while (r48(acc) > fr) acc = r48(acc + step);
      }
      SetNumber(r, ip + acc);
      break;
    }
    default: return false;
  }
  r.null = any_null;
  return true;
}

bool InList(const TCalcType& a, const std::string& list) {
  std::vector<std::string> items;
  SplitList(list, items);
  for (const auto& it : items) {
    if (a.text == it) return true;
    double n = TextToNumber(it);
    if (n != 0 && n == a.number) return true;
  }
  return false;
}

bool Evaluator::ApplyOperator(int code, std::vector<TCalcType>& v, TCalcType& r) {
  const TCalcType& A = v[0];
  const TCalcType& B = v[1];
  r = TCalcType{};
  bool null = A.null || B.null;
  switch (code) {
    case opPlus:
      r.number = A.number + B.number;
      r.text = A.text + B.text;
      r.kind = (A.kind == kCalcText && B.kind == kCalcText) ? kCalcText : kCalcNumber;
      r.null = null;
      return true;
    case opMinus: SetNumber(r, A.number - B.number); break;
    case opMul: SetNumber(r, A.number * B.number); break;
    case opDiv:
      if (B.number == 0) return false;
      SetNumber(r, A.number / B.number);
      break;
    case opPow:
      if (A.number <= 0) return false;
      SetNumber(r, std::exp(B.number * std::log(A.number)));
      break;
    case opNeg: SetNumber(r, -B.number); r.null = B.null; return true;
    case opNot: SetNumber(r, B.number <= 0 ? 1 : 0); r.null = B.null; return true;
    case opAnd: SetNumber(r, (A.number > 0 && B.number > 0) ? 1 : 0); break;
    case opOr: SetNumber(r, (A.number > 0 || B.number > 0) ? 1 : 0); break;
    case opEq: case opNe: {
      bool eq = (A.kind == kCalcText && B.kind == kCalcText) ? A.text == B.text : A.number == B.number;
      SetNumber(r, (code == opEq) == eq ? 1 : 0);
      break;
    }
    case opLt: SetNumber(r, A.number < B.number ? 1 : 0); break;
    case opGt: SetNumber(r, A.number > B.number ? 1 : 0); break;
    case opLe: SetNumber(r, A.number <= B.number ? 1 : 0); break;
    case opGe: SetNumber(r, A.number >= B.number ? 1 : 0); break;
    case opIn: SetNumber(r, InList(A, B.text) ? 1 : 0); break;
    default: return false;
  }
  r.null = null;
  return true;
}

// Applies the operator on top of the stack to its operands.
bool Evaluator::ApplyTop(std::size_t pos) {
  OpEntry op = ops_.back();
  ops_.pop_back();
  bool unary = op.code == opNeg || op.code == opNot;
  std::vector<TCalcType> args(2);
  if (unary) {
    if (vals_.empty()) return Fail(2, pos);
    args[1] = std::move(vals_.back());
    vals_.pop_back();
  } else {
    if (vals_.size() < 2) return Fail(2, pos);
    args[1] = std::move(vals_.back());
    vals_.pop_back();
    args[0] = std::move(vals_.back());
    vals_.pop_back();
  }
  TCalcType r;
  if (!ApplyOperator(op.code, args, r)) return Fail(6, pos);
  vals_.push_back(std::move(r));
  return true;
}

bool Evaluator::Reduce(int prio, std::size_t pos) {
  while (!ops_.empty() && ops_.back().code != opParen && ops_.back().prio >= prio) {
    if (!ApplyTop(pos)) return false;
  }
  return true;
}

bool Evaluator::PushOperator(int code, std::size_t pos) {
  if (unary_may_follow_) {
    if (code == opMinus) code = opNeg;
    else if (code != opNot) return Fail(2, pos);
  } else if (operand_expected_ && code != opNot) {
    return Fail(2, pos);
  }
  if (func_just_read_ && pending_func_ != 0) return Fail(2, pos);
  int prio = PriorityOf(code);
  if (code != opNeg && code != opNot) {
    if (!Reduce(prio, pos)) return false;
  }
  if (static_cast<int>(ops_.size()) >= kMaxStack) return Fail(3, pos);
  ops_.push_back(OpEntry{code, prio, static_cast<int>(pos)});
  operand_expected_ = true;
  unary_may_follow_ = false;
  at_start_ = false;
  func_just_read_ = false;
  return true;
}

bool Evaluator::ReadNumber(std::size_t start) {
  std::size_t j = start;
  while (j < s_.size() && IsDigit(s_[j])) ++j;
  if (j < s_.size() && s_[j] == '.') {
    ++j;
    while (j < s_.size() && IsDigit(s_[j])) ++j;
  }
  if (j < s_.size() && (s_[j] == 'E' || s_[j] == 'e')) {
    std::size_t k = j + 1;
    if (k < s_.size() && (s_[k] == '+' || s_[k] == '-')) ++k;
    std::size_t d = k;
    while (k < s_.size() && IsDigit(s_[k])) ++k;
    if (k - d > 2 || k == d) return Fail(7, start);
    j = k;
  }
  if (j < s_.size() && IsAsciiLetter(s_[j])) return Fail(7, start);
  TCalcType v;
  v.kind = kCalcNumber;
  v.text = std::string(s_.substr(start, j - start));
  if (!ParsePointNumber(v.text, v.number)) v.number = 0;
  i_ = j;
  return PushValue(std::move(v), start);
}

bool Evaluator::ReadReference(char prefix, std::size_t start) {
  std::size_t j = start + 1;
  if (j >= s_.size() || !IsNameChar(static_cast<unsigned char>(s_[j]))) return Fail(1, start);
  if (!CanTakeOperand()) return Fail(2, start);
  TCalcType v;
  if (IsDigit(s_[j])) {
    std::size_t k = j;
    while (k < s_.size() && IsDigit(s_[k]) && k - j < 3) ++k;
    int n = std::atoi(std::string(s_.substr(j, k - j)).c_str());
    if (n == 0) throw EvaluationAborted("reference number 0");
    i_ = k;
    int base = prefix == '#' ? 4000 : prefix == '&' ? 2000 : prefix == '@' ? 6000 : 8000;
    ResolveValue(base, n - 1, v);
  } else {
    if (!IsNameStart(static_cast<unsigned char>(s_[j]))) return Fail(1, start);
    std::size_t k = j;
    while (k < s_.size() && IsNameChar(static_cast<unsigned char>(s_[k]))) ++k;
    std::string name(s_.substr(j, k - j));
    i_ = k;
    if (prefix == '&' || prefix == '%') return Fail(1, start);
    int kind = prefix == '#' ? 2 : 3;
    int index = ResolveName(kind, name);
    if (index < 0) return Fail(1, start);
    ResolveValue(prefix == '#' ? 4000 : 6000, index, v);
  }
  return PushValue(std::move(v), start);
}

int Evaluator::Run(TCalcType& result, int& error_pos) {
  ClearValue(result);
  error_pos = 0;
  if (s_.size() > kMaxText) throw EvaluationAborted("expression longer than 255 characters");
  while (err_ == 0) {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    if (i_ >= s_.size()) break;
    std::size_t start = i_;
    unsigned char c = static_cast<unsigned char>(s_[i_]);
    if (IsDigit(c) || (c == '.' && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1]))) {
      ReadNumber(start);
    } else if (c == '\'') {
      std::size_t end = s_.find('\'', i_ + 1);
      if (end == std::string_view::npos) {
        Fail(12, start);
        break;
      }
      TCalcType v;
      v.kind = kCalcText;
      v.text = std::string(s_.substr(i_ + 1, end - i_ - 1));
      v.number = LiteralTextNumber(v.text);
      i_ = end + 1;
      PushValue(std::move(v), start);
    } else if (c == '[') {
      std::size_t end = s_.find(']', i_ + 1);
      if (end == std::string_view::npos) {
        Fail(13, start);
        break;
      }
      TCalcType v;
      v.kind = kCalcList;
      v.text = std::string(s_.substr(i_ + 1, end - i_ - 1));
      i_ = end + 1;
      PushValue(std::move(v), start);
    } else if (c == '#' || c == '&' || c == '@' || c == '%') {
      ReadReference(static_cast<char>(c), start);
    } else if (IsAsciiLetter(c)) {
      std::size_t j = i_;
      while (j < s_.size() && IsAsciiLetter(s_[j])) ++j;
      std::string w(s_.substr(i_, j - i_));
      for (auto& ch : w) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      i_ = j;
      if (w == "NOT") PushOperator(opNot, start);
      else if (w == "AND") PushOperator(opAnd, start);
      else if (w == "OR") PushOperator(opOr, start);
      else if (w == "IN") PushOperator(opIn, start);
      else {
        int f = 0;
        for (int k = 0; k < 41; ++k)
          if (w == kFunctions[k].name) f = k + 1;
        if (f == 0) {
          Fail(1, start);
          break;
        }
        if (!CanTakeOperand()) {
          Fail(2, start);
          break;
        }
        pending_func_ = f;
        func_just_read_ = true;
        at_start_ = false;
        unary_may_follow_ = false;
      }
    } else if (c == '(') {
      ++i_;
      if (!CanTakeOperand() && !unary_may_follow_) {
        Fail(2, start);
        break;
      }
      if (depth_ >= kMaxDepth) throw EvaluationAborted("parentheses nested deeper than 40");
      if (static_cast<int>(ops_.size()) >= kMaxStack) {
        Fail(3, start);
        break;
      }
      ++depth_;
      OpEntry e{opParen, depth_, static_cast<int>(start)};
      e.func = pending_func_;
      e.allowed = pending_func_ ? kFunctions[pending_func_ - 1].args - 1 : 0;
      e.values = vals_.size();
      pending_func_ = 0;
      ops_.push_back(e);
      operand_expected_ = false;
      func_just_read_ = true;
      unary_may_follow_ = true;
      at_start_ = false;
    } else if (c == ',') {
      ++i_;
      if (depth_ == 0) {
        Fail(11, start);
        break;
      }
      if (unary_may_follow_ || operand_expected_) {
        Fail(2, start);
        break;
      }
      if (!Reduce(0, start)) break;
      OpEntry& p = ops_.back();
      if (++p.commas > p.allowed) {
        Fail(11, start);
        break;
      }
      operand_expected_ = false;
      func_just_read_ = true;
      unary_may_follow_ = true;
    } else if (c == ')') {
      ++i_;
      if (unary_may_follow_ || operand_expected_ || (func_just_read_ && pending_func_)) {
        Fail(2, start);
        break;
      }
      if (depth_ - 1 < 0) {
        Fail(4, start);
        break;
      }
      if (!Reduce(0, start)) break;
      OpEntry p = ops_.back();
      ops_.pop_back();
      --depth_;
      if (p.commas != p.allowed) {
        Fail(10, start);
        break;
      }
      if (p.func) {
        std::size_t n = static_cast<std::size_t>(p.allowed + 1);
        if (vals_.size() < p.values + n) {
          Fail(2, start);
          break;
        }
        std::vector<TCalcType> args(vals_.end() - static_cast<std::ptrdiff_t>(n), vals_.end());
        vals_.resize(vals_.size() - n);
        TCalcType r;
        if (!ApplyFunction(p.func, args, r)) {
          Fail(6, start);
          break;
        }
        vals_.push_back(std::move(r));
      }
      operand_expected_ = false;
      unary_may_follow_ = false;
      func_just_read_ = false;
    } else {
      int code = 0;
      ++i_;
      switch (c) {
        case '*': code = opMul; break;
        case '+': code = opPlus; break;
        case '-': code = opMinus; break;
        case '/': code = opDiv; break;
        case '^': code = opPow; break;
        case '=': code = opEq; break;
        case '<':
          code = opLt;
          if (i_ < s_.size() && s_[i_] == '>') { code = opNe; ++i_; }
          else if (i_ < s_.size() && s_[i_] == '=') { code = opLe; ++i_; }
          break;
        case '>':
          code = opGt;
          if (i_ < s_.size() && s_[i_] == '=') { code = opGe; ++i_; }
          break;
        default: break;
      }
      if (code == 0) {
        Fail(2, start);
        break;
      }
      PushOperator(code, start);
    }
  }
  if (err_ == 0 && !s_.empty()) {
    std::size_t end = s_.size();
    if (operand_expected_ || unary_may_follow_ || (func_just_read_ && pending_func_)) {
      Fail(at_start_ ? 2 : 2, end);
    } else if (depth_ > 0) {
      Fail(5, end);
    } else if (Reduce(0, end) && !vals_.empty()) {
      result = vals_.front();
    }
  }
  if (err_ != 0) {
    ClearValue(result);
    error_pos = err_pos_;
  }
  return err_;
}

}  // namespace

void ClearValue(TCalcType& v) { v = TCalcType{}; }

void SetCalcResolver(ICalcResolver* resolver) { g_resolver = resolver; }
ICalcResolver* CalcResolver() { return g_resolver; }

int Evaluate(std::string_view text, TCalcType& value, int& error_pos) {
  Evaluator e(text);
  return e.Run(value, error_pos);
}

std::string EvaluateToText(std::string_view text) {
  // A group's key is a field's name (MakeFieldReference), read for every
  // record: the one reference the evaluator would read, without reading
  // the text as one that may hold anything. Any other text, a number's
  // reference among them, is left to the evaluator.
  if (text.size() >= 2 && text.size() <= static_cast<std::size_t>(kMaxText) && text[0] == '#' &&
      IsNameStart(static_cast<unsigned char>(text[1])) &&
      std::all_of(text.begin() + 2, text.end(), [](char c) { return IsNameChar(static_cast<unsigned char>(c)); })) {
    const int index = ResolveName(2, text.substr(1));
    if (index < 0) return {};
    TCalcType v;
    ResolveValue(4000, index, v);
    return std::move(v.text);
  }
  TCalcType v;
  int pos = 0;
  try {
    if (Evaluate(text, v, pos) != 0) return {};
  } catch (const EvaluationAborted&) {
    return {};
  }
  return v.text;
}

bool EvaluateCondition(std::string_view text) {
  TCalcType v;
  int pos = 0;
  try {
    return Evaluate(text, v, pos) == 0 && v.number > 0;
  } catch (const EvaluationAborted&) {
    return false;
  }
}

double TextToNumber(std::string_view text) {
  // Every field of every record is read as a number too, most of them
  // plain amounts ("25919", "-168,00"): up to fifteen digits with at most
  // one separator, read as a whole number over a power of ten (both exact
  // in a double and their quotient rounded once, so the number is the one
  // the general reader's conversion gives), or told no number at the
  // first character none holds. Anything else (more digits, an exponent, a
  // second separator, a program's separator other than the two) is read
  // by the general reader.
  static constexpr double kPowersOfTen[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char sep = core::DecimalSeparator();
  if (sep != ',' && sep != '.') return TextToNumberInGeneral(text);
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  if (p == end) return 0;
  const bool negative = *p == '-';
  if (negative) ++p;
  const char* const first = p;
  std::uint64_t whole = 0;
  while (p != end && IsDigit(static_cast<unsigned char>(*p))) whole = whole * 10 + static_cast<unsigned>(*p++ - '0');
  const std::ptrdiff_t integral = p - first;
  std::ptrdiff_t decimals = 0;
  if (p != end && (*p == ',' || *p == '.')) {
    const char* const fraction = ++p;
    while (p != end && IsDigit(static_cast<unsigned char>(*p))) whole = whole * 10 + static_cast<unsigned>(*p++ - '0');
    decimals = p - fraction;
    if (decimals == 0) return TextToNumberInGeneral(text);
  }
  // A character no number holds (a thousands space, a unit, a second
  // sign) makes the text none, wherever it stands after the first: the
  // month's amounts come with their thousands apart.
  if (p != end && *p != ',' && *p != '.' && *p != 'E' && *p != 'e') return 0;
  if (p != end || integral == 0 || integral + decimals > 15) return TextToNumberInGeneral(text);
  const double v = static_cast<double>(whole) / kPowersOfTen[decimals];
  return negative ? -v : v;
}

double TextToNumberInGeneral(std::string_view text) {
  // A text that cannot start a number (a name, most cells of a list) is
  // told apart at its first character.
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos || !(IsDigit(text[start]) || text[start] == '-')) return 0;
  const char sep = core::DecimalSeparator();
  // Every field of every record is read as a number too: the text is
  // checked and put in the point form in one pass, on the stack.
  const std::string_view body = text.substr(start);
  char small[64];
  std::string large;
  char* out = small;
  if (body.size() > sizeof small) {
    large.resize(body.size());
    out = large.data();
  }
  int commas = 0, points = 0, separators = 0;
  for (std::size_t k = 0; k < body.size(); ++k) {
    char c = body[k];
    if (c == ',') ++commas;
    else if (c == '.') ++points;
    if (sep == ',' && c == '.') c = ',';
    else if (sep == '.' && c == ',') c = '.';
    if (IsDigit(c) || c == 'E' || c == 'e') {
      out[k] = c;
    } else if (c == sep) {
      ++separators;
      out[k] = '.';
    } else if (c == '-' && k == 0) {
      out[k] = c;
    } else {
      return 0;
    }
  }
  if (commas > 1 || points > 1 || separators > 1) return 0;
  double d = 0;
  return ParsePointNumber(std::string_view(out, body.size()), d) ? d : 0;
}

std::string FormatGeneral(double value) {
  if (value == 0) return "0";
  std::string s = FormatPointNumber(value, 'G', 15);
  auto e = s.find('E');
  std::string mant = e == std::string::npos ? s : s.substr(0, e);
  std::string exp = e == std::string::npos ? "" : s.substr(e + 1);
  for (auto& c : mant)
    if (c == '.') c = core::DecimalSeparator();
  if (exp.empty()) return mant;
  int ev = std::atoi(exp.c_str());
  return mant + "E" + std::to_string(ev);
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

bool ParsePointNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;
  if (first == last || !(IsDigit(*first) || *first == '-' || *first == '.')) return false;
  double v = 0;
  auto r = std::from_chars(first, last, v);
  if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string FormatPointNumber(double value, char format, int precision) {
  char buf[512];
  std::chars_format f = format == 'f'   ? std::chars_format::fixed
                        : format == 'E' ? std::chars_format::scientific
                                        : std::chars_format::general;
  auto r = std::to_chars(buf, buf + sizeof buf, value, f, precision);
  if (r.ec != std::errc()) return "0";
  std::string s(buf, r.ptr);
  for (auto& c : s)
    if (c == 'e') c = 'E';
  return s;
}

std::string FunctionTemplate(int n) {
  if (n < 1 || n > 41) return {};
  std::string t = std::string(kFunctions[n - 1].name) + "(";
  t.append(static_cast<std::size_t>(kFunctions[n - 1].args - 1), ',');
  return t + ")";
}

std::string MakeFieldReference(std::string_view text) {
  if (text.empty()) return {};
  for (unsigned char c : text)
    if (!(IsAsciiLetter(c) || IsDigit(c) || c == '_' || c == '$' || c >= 0x80)) return std::string(text);
  if (IsDigit(static_cast<unsigned char>(text[0]))) {
    int code = 0;
    int n = core::ValInt(text, code);
    if (code != 0) n = 0;
    return "#" + std::to_string(n + 1);
  }
  if (IsNameStart(static_cast<unsigned char>(text[0]))) return "#" + std::string(text);
  return std::string(text);
}

void SplitList(std::string_view text, std::vector<std::string>& items) {
  items.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;  // blanks between items are skipped
    if (i >= text.size()) break;
    if (text[i] == '\'') {
      std::size_t end = text.find('\'', i + 1);
      if (end == std::string_view::npos) end = text.size();
      items.emplace_back(text.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      std::size_t end = text.find(',', i);
      if (end == std::string_view::npos) end = text.size();
      std::string item(text.substr(i, end - i));
      while (!item.empty() && item.back() == ' ') item.pop_back();
      if (!item.empty() && (item[0] == '#' || item[0] == '&' || item[0] == '@' || item[0] == '%')) {
        TCalcType v;
        int pos = 0;
        try {
          if (Evaluate(item, v, pos) == 0) item = v.text;
        } catch (const EvaluationAborted&) {
        }
      }
      items.push_back(item);
      i = end;
    }
    while (i < text.size() && text[i] != ',') ++i;
    if (i < text.size()) ++i;
  }
}

int ResolveName(int kind, std::string_view name) {
  if (!g_resolver) return -1;
  TCalcType v;
  v.text = std::string(name);
  try {
    return g_resolver->Resolve(kind, v);
  } catch (...) {
    return -1;
  }
}

void ResolveValue(int base, int index, TCalcType& value) {
  ClearValue(value);
  if (!g_resolver) return;
  try {
    g_resolver->Resolve(base + index, value);
  } catch (...) {
    ClearValue(value);
    value.null = true;
  }
}

// ---- pictures ---------------------------------------------------------------------

namespace {

std::string FormatOneSection(std::string_view pic, double value) {
  // Collect the digit placeholders and where the decimal point stands.
  int int_zero = 0, int_any = 0, frac_zero = 0, frac_any = 0;
  bool point = false, thousands = false, in_quote = false;
  char quote = 0;
  int exp_digits = -1;
  bool exp_plus = false;
  for (std::size_t k = 0; k < pic.size(); ++k) {
    char c = pic[k];
    if (in_quote) {
      if (c == quote) in_quote = false;
      continue;
    }
    if (c == '"' || c == '\'') {
      in_quote = true;
      quote = c;
    } else if ((c == 'E' || c == 'e') && k + 1 < pic.size() && (pic[k + 1] == '+' || pic[k + 1] == '-')) {
      exp_plus = pic[k + 1] == '+';
      exp_digits = 0;
      k += 2;
      while (k < pic.size() && pic[k] == '0') {
        ++exp_digits;
        ++k;
      }
      --k;
    } else if (c == '0' || c == '#') {
      if (exp_digits >= 0) continue;
      if (point) {
        ++frac_any;
        if (c == '0') frac_zero = frac_any;
      } else {
        ++int_any;
        if (c == '0' || int_zero > 0) ++int_zero;
      }
    } else if (c == '.') {
      point = true;
    } else if (c == ',') {
      thousands = true;
    }
  }
  double v = std::fabs(value);
  int exponent = 0;
  if (exp_digits >= 0 && v != 0) {
    exponent = static_cast<int>(std::floor(std::log10(v))) - (int_any > 0 ? int_any - 1 : 0);
    v /= std::pow(10.0, exponent);
  }
  std::string num = FormatPointNumber(v, 'f', frac_any);
  std::string ip = num, fp;
  if (auto d = num.find('.'); d != std::string::npos) {
    ip = num.substr(0, d);
    fp = num.substr(d + 1);
  }
  if (ip == "0" && int_zero == 0) ip.clear();
  while (static_cast<int>(ip.size()) < int_zero) ip.insert(ip.begin(), '0');
  while (static_cast<int>(fp.size()) > frac_zero && !fp.empty() && fp.back() == '0') fp.pop_back();
  if (thousands && ip.size() > 3) {
    std::string t;
    int cnt = 0;
    for (auto it = ip.rbegin(); it != ip.rend(); ++it) {
      if (cnt && cnt % 3 == 0) t.insert(t.begin(), ' ');
      t.insert(t.begin(), *it);
      ++cnt;
    }
    ip = t;
  }
  std::string digits = ip;
  if (!fp.empty()) digits += std::string(1, core::DecimalSeparator()) + fp;
  if (exp_digits >= 0) {
    char e[32];
    std::snprintf(e, sizeof e, "%0*d", std::min(exp_digits, 4), std::abs(exponent) % 100000);
    digits += std::string("E") + (exponent < 0 ? "-" : (exp_plus ? "+" : "")) + e;
  }
  // Literals before and after the placeholders stay where they stand.
  std::string out;
  bool placed = false;
  in_quote = false;
  for (std::size_t k = 0; k < pic.size(); ++k) {
    char c = pic[k];
    if (in_quote) {
      if (c == quote) in_quote = false;
      else out += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      in_quote = true;
      quote = c;
    } else if (c == '0' || c == '#' || c == '.' || c == ',' ||
               ((c == 'E' || c == 'e') && k + 1 < pic.size() && (pic[k + 1] == '+' || pic[k + 1] == '-'))) {
      if (!placed) {
        out += digits;
        placed = true;
      }
      if (c == 'E' || c == 'e') {
        ++k;
        while (k + 1 < pic.size() && pic[k + 1] == '0') ++k;
      }
    } else {
      out += c;
    }
  }
  if (!placed) out += digits;
  return out;
}

}  // namespace

std::string FormatNumberPicture(std::string_view picture, double value) {
  if (picture.empty()) return FormatGeneral(value);
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  bool in_quote = false;
  for (std::size_t k = 0; k < picture.size(); ++k) {
    if (picture[k] == '"' || picture[k] == '\'') in_quote = !in_quote;
    if (picture[k] == ';' && !in_quote) {
      sections.push_back(picture.substr(start, k - start));
      start = k + 1;
    }
  }
  sections.push_back(picture.substr(start));
  if (value < 0 && sections.size() >= 2 && !sections[1].empty()) return FormatOneSection(sections[1], value);
  if (value == 0 && sections.size() >= 3 && !sections[2].empty()) return FormatOneSection(sections[2], value);
  std::string s = FormatOneSection(sections[0], value);
  if (value < 0) {
    bool nonzero = s.find_first_of("123456789") != std::string::npos;
    if (nonzero) s.insert(s.begin(), '-');
  }
  return s;
}

namespace {
const char* kMonthShort[12] = {"led", "úno", "bře", "dub", "kvě", "čvn", "čvc", "srp", "zář", "říj", "lis", "pro"};
const char* kMonthLong[12] = {"leden", "únor", "březen", "duben", "květen", "červen",
                              "červenec", "srpen", "září", "říjen", "listopad", "prosinec"};
const char* kDayShort[7] = {"ne", "po", "út", "st", "čt", "pá", "so"};
const char* kDayLong[7] = {"neděle", "pondělí", "úterý", "středa", "čtvrtek", "pátek", "sobota"};
}  // namespace

std::string FormatDateTimePicture(std::string_view pic, double dt) {
  core::DateTimeParts p;
  if (!core::DecodeDateTime(dt, p)) p = core::DateTimeParts{};
  int weekday = static_cast<int>(std::fmod(std::floor(dt) + 6.0, 7.0));  // 30.12.1899 was a Saturday
  if (weekday < 0) weekday += 7;
  std::string out;
  auto run = [&](std::size_t k, char c) {
    std::size_t n = 0;
    while (k + n < pic.size() && std::tolower(static_cast<unsigned char>(pic[k + n])) == c) ++n;
    return n;
  };
  bool last_was_hour = false;
  for (std::size_t k = 0; k < pic.size();) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pic[k])));
    if (pic[k] == '"' || pic[k] == '\'') {
      char q = pic[k];
      std::size_t end = pic.find(q, k + 1);
      if (end == std::string_view::npos) end = pic.size();
      out.append(pic.substr(k + 1, end - k - 1));
      k = end + 1;
      continue;
    }
    char two[8];
    if (c == 'd') {
      std::size_t n = run(k, 'd');
      if (n == 1) out += std::to_string(p.day);
      else if (n == 2) { std::snprintf(two, sizeof two, "%02d", p.day); out += two; }
      else if (n == 3) out += kDayShort[weekday];
      else out += kDayLong[weekday];
      k += n;
      last_was_hour = false;
    } else if (c == 'm') {
      std::size_t n = run(k, 'm');
      if (last_was_hour && n <= 2) {
        std::snprintf(two, sizeof two, n == 1 ? "%d" : "%02d", p.minute);
        out += two;
      } else if (n == 1) out += std::to_string(p.month);
      else if (n == 2) { std::snprintf(two, sizeof two, "%02d", p.month); out += two; }
      else if (n == 3) out += kMonthShort[(p.month + 11) % 12];
      else out += kMonthLong[(p.month + 11) % 12];
      k += n;
      last_was_hour = false;
    } else if (c == 'y') {
      std::size_t n = run(k, 'y');
      if (n <= 2) { std::snprintf(two, sizeof two, "%02d", p.year % 100); out += two; }
      else out += std::to_string(p.year);
      k += n;
    } else if (c == 'h') {
      std::size_t n = run(k, 'h');
      std::snprintf(two, sizeof two, n == 1 ? "%d" : "%02d", p.hour);
      out += two;
      k += n;
      last_was_hour = true;
    } else if (c == 'n') {
      std::size_t n = run(k, 'n');
      std::snprintf(two, sizeof two, n == 1 ? "%d" : "%02d", p.minute);
      out += two;
      k += n;
    } else if (c == 's') {
      std::size_t n = run(k, 's');
      std::snprintf(two, sizeof two, n == 1 ? "%d" : "%02d", p.second);
      out += two;
      k += n;
      last_was_hour = false;
    } else if (c == '/') {
      out += '.';
      ++k;
    } else {
      out += pic[k];
      if (c != ':' && c != ' ') last_was_hour = false;
      ++k;
    }
  }
  return out;
}

std::string FormatWithInteger(std::string_view format, std::int64_t value) {
  std::string out;
  bool used = false;
  for (std::size_t k = 0; k < format.size(); ++k) {
    if (format[k] == '%' && k + 1 < format.size()) {
      if (format[k + 1] == '%') {
        out += '%';
        ++k;
        continue;
      }
      std::size_t j = k + 1;
      while (j < format.size() && (IsDigit(format[j]) || format[j] == '-' || format[j] == '.')) ++j;
      if (j < format.size() && (format[j] == 'd' || format[j] == 'D' || format[j] == 'u' ||
                                format[j] == 's' || format[j] == 'S') && !used) {
        std::string spec(format.substr(k, j - k));
        char buf[64];
        std::snprintf(buf, sizeof buf, (spec + "lld").c_str(), static_cast<long long>(value));
        out += buf;
        used = true;
        k = j;
        continue;
      }
    }
    out += format[k];
  }
  return out;
}

// ---- report functions ---------------------------------------------------------------

TRadekFunkce::TRadekFunkce(int number)
    : name("Funkce" + std::to_string(number)), description(name) {}

void TRadekFunkce::SetProperties(std::string_view n, std::string_view d, int nf, int dg, int pr,
                                 int k, int rg, std::string_view init, int rt,
                                 std::string_view expr) {
  name = std::string(n);
  description = std::string(d);
  number_format = nf > 4 ? 2 : nf;
  digits = dg;
  precision = pr;
  kind = k;
  reset_group = rg;
  initial_value = std::string(init);
  result_type = rt;
  expression = std::string(expr);
  value.kind = rt == 0 ? kCalcNumber : rt == 1 ? kCalcText : kCalcAny;
}

void TRadekFunkce::RequestReset(int group) {
  if (group < 0 || group == reset_group) reset_pending = true;
}

void TRadekFunkce::Reset() {
  if (!reset_pending) return;
  std::uint8_t k = value.kind;
  int code = 0;
  double n = core::ValDouble(initial_value, code);
  if (code == 0 || initial_value.empty()) {
    value.number = initial_value.empty() ? 0 : n;
    value.text = initial_value;
    value.null = false;
  } else {
    ClearValue(value);
    value.kind = k;
  }
  count = 0;
  sum = 0;
  sum_of_squares = 0;
  reset_pending = false;
}

void TRadekFunkce::Compute() {
  Reset();
  TCalcType e;
  int pos = 0;
  try {
    if (Evaluate(expression, e, pos) != 0) ClearValue(e);
  } catch (...) {
    ClearValue(e);
  }
  bool counts = !null_aware || !e.null;
  auto set_number = [&](double n) {
    value.number = n;
    value.text = FormatGeneral(n);
  };
  switch (kind) {
    case 0:
      ++count;
      value = e;
      break;
    case 1:
      if (counts) ++count;
      set_number(count);
      break;
    case 2:
      if (counts) {
        ++count;
        sum += e.number;
      }
      set_number(sum);
      break;
    case 3:
      if (counts) {
        ++count;
        sum += e.number;
      }
      set_number(count == 0 ? sum : sum / count);
      break;
    case 4: case 5:
      if (counts) ++count;
      if (count == 1 || (kind == 4 ? e.number < value.number : e.number > value.number)) value = e;
      break;
    case 6: case 7:
      if (counts) {
        ++count;
        sum += e.number;
        sum_of_squares += e.number * e.number;
      }
      if (count > 1) {
        double sd = std::sqrt((sum_of_squares - sum * sum / count) / (count - 1));
        if (kind == 7) {
          if (sum == 0) {
            std::uint8_t k = value.kind;
            ClearValue(value);
            value.kind = k;
            break;
          }
          sd = sd * count / sum;
        }
        set_number(sd);
      } else {
        std::uint8_t k = value.kind;
        ClearValue(value);
        value.kind = k;
      }
      break;
    default: break;
  }
}

std::string TRadekFunkce::ValueText() const {
  if (null_aware && value.null) return {};
  if (result_type == 1) return value.text;
  if (result_type != 0) return {};
  double v = value.number;
  switch (number_format) {
    case 0: {
      std::string s = FormatPointNumber(v, 'G', std::clamp(precision, 1, 18));
      if (s.find('E') != std::string::npos) {
        double d = 0;
        (void)ParsePointNumber(s, d);
        return FormatGeneral(d);
      }
      for (auto& c : s)
        if (c == '.') c = core::DecimalSeparator();
      return s;
    }
    case 1: {
      std::string s = FormatPointNumber(v, 'E', std::clamp(precision - 1, 0, 18));
      for (auto& c : s)
        if (c == '.') c = core::DecimalSeparator();
      return s;
    }
    case 3: case 4: {
      std::string s = FormatPointNumber(std::fabs(v), 'f', std::clamp(digits, 0, 18));
      auto d = s.find('.');
      std::string ip = d == std::string::npos ? s : s.substr(0, d);
      std::string fp = d == std::string::npos ? "" : s.substr(d + 1);
      std::string out = core::InsertThousandsSpaces(ip);
      if (!fp.empty()) out += std::string(1, core::DecimalSeparator()) + fp;
      if (v < 0 && out.find_first_of("123456789") != std::string::npos) out = "-" + out;
      if (number_format == 4) out += " Kč";
      return out;
    }
    default: {
      std::string s = FormatPointNumber(v, 'f', std::clamp(digits, 0, 18));
      for (auto& c : s)
        if (c == '.') c = core::DecimalSeparator();
      return s;
    }
  }
}


TRadekFunkce* TListFunkci::Functions(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

TRadekFunkce& TListFunkci::Add(std::unique_ptr<TRadekFunkce> f) {
  items_.push_back(std::move(f));
  return *items_.back();
}

void TListFunkci::Clear() { items_.clear(); }
void TListFunkci::RequestReset(int group) {
  for (auto& f : items_) f->RequestReset(group);
}
void TListFunkci::SetNullAware(bool flag) {
  for (auto& f : items_) f->null_aware = flag;
}
void TListFunkci::ComputeAll() {
  for (auto& f : items_) f->Compute();
}
int TListFunkci::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i)
    if (core::utf8_equal_no_case(items_[static_cast<std::size_t>(i)]->name, name)) return i;
  return -1;
}
std::string TListFunkci::ReferenceText(int index) const {
  auto* f = Functions(index);
  if (!f) return {};
  std::string n = std::to_string(index + 1);
  while (n.size() < 3) n += ' ';
  return "@" + n + f->name;
}

}  // namespace pel::reportengine

namespace pel::reportengine {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the report calculation resolver", [] { g_resolver = nullptr; }, [] { return g_resolver == nullptr; });
}  // namespace
}  // namespace pel::reportengine
