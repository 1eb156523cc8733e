#include "core/text/S_NUM.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/text/utf8.h"
#include "platform/state/process_state.h"

namespace pel::core {
namespace {

// The program decimal separator; a process setting, not the C locale.
std::atomic<char> g_decimal_separator{','};

// The one rounding of the suite: Trunc(y) + Trunc(2 * Frac(y)) in extended
// precision, which rounds halves away from zero and leaves a value below a
// half where it is, however close (0.49999999999999994 gives 0).
long double round_half_away(long double y) {
  if (!std::isfinite(y)) throw RangeError("rounding of a value that is not a number");
  // Below 2^62 the whole part and the fraction are integer casts, exact as
  // the library's truncl is and a fraction of its cost (a payslip rounds
  // some hundred figures).
  if (std::fabs(y) < 0x1p62L) {
    const auto whole = static_cast<std::int64_t>(y);
    const std::int64_t r = whole + static_cast<std::int64_t>(2.0L * (y - static_cast<long double>(whole)));
    return static_cast<long double>(r);  // a zero is never a negative one
  }
  const long double whole = std::trunc(y);
  // From 2^63 on an extended value has no fraction left to round.
  if (std::fabs(y) >= 0x1p63L) return whole;
  const long double r = whole + std::trunc(2.0L * (y - whole));
  return r == 0.0L ? 0.0L : r;  // never a negative zero
}

// The money rounding decides on the scaled value stored as a 6-byte real.
// Its 40-bit mantissa already puts a double just below a decimal half
// (2.675 * 100) onto the half; an amount that was itself stored as a 6-byte
// real (1.005 lies 1e-12 below its half there) can still land a few units in
// the last place below it.  Within that band the scaled value counts as the
// decimal half it stands for, so a stored 1.005 rounds to 1.01 as the typed
// one does.  Nothing farther than a few units in the last place of a 6-byte
// real is moved.
constexpr long double kReal48HalfBand = 0x1p-38L;

long double round_money_half_away(long double stored) {
  const long double a = std::fabs(stored);
  if (a < 0x1p62L) {
    // The whole part by an integer cast; a half and more goes up as in
    // round_half_away, and so does a fraction within the band below it.
    // A stored 6-byte real is a double exactly, whose truncating cast is
    // one instruction, where the extended value's sets the x87 control
    // word and back; any other value takes the extended cast.
    const auto as_double = static_cast<double>(a);
    auto whole = static_cast<long double>(as_double) == a
                     ? static_cast<std::uint64_t>(static_cast<std::int64_t>(as_double))
                     : static_cast<std::uint64_t>(a);
    const long double frac = a - static_cast<long double>(whole);
    if (frac >= 0.5L - std::min(a * kReal48HalfBand, 0x1p-10L)) ++whole;
    const auto r = static_cast<long double>(whole);
    return std::signbit(stored) && whole != 0 ? -r : r;  // never a negative zero
  }
  // The whole part of a value below 2^62 by an integer cast, as in
  // round_half_away.
  const long double floor_a = a < 0x1p62L ? static_cast<long double>(static_cast<std::uint64_t>(a)) : std::floor(a);
  const long double frac = a - floor_a;
  const long double band = std::min(a * kReal48HalfBand, 0x1p-10L);
  if (frac < 0.5L && frac >= 0.5L - band) return std::signbit(stored) ? -(floor_a + 1) : floor_a + 1;
  return round_half_away(stored);
}

// 10^decimals as an extended value (exact far beyond the decimals in use).
constexpr long double power_of_ten_by_steps(int decimals) {
  long double p = 1.0L;
  for (int i = 0; i < decimals; ++i) p *= 10.0L;
  return p;
}
constexpr auto kPowersOfTen = [] {
  std::array<long double, 19> t{};
  for (int i = 0; i < static_cast<int>(t.size()); ++i) t[static_cast<std::size_t>(i)] = power_of_ten_by_steps(i);
  return t;
}();
long double power_of_ten(int decimals) {
  return decimals >= 0 && decimals < static_cast<int>(kPowersOfTen.size())
             ? kPowersOfTen[static_cast<std::size_t>(decimals)]
             : power_of_ten_by_steps(decimals);
}

std::int64_t to_int64_checked(long double r) {
  if (!(r >= -0x1p63L && r < 0x1p63L)) throw RangeError("integer overflow");
  return static_cast<std::int64_t>(r);
}

std::string fixed_text(long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (value == 0.0L) value = 0.0L;  // drop a negative zero's sign
  char buf[512];
  // Both writings are the exact value rounded to the decimals, halves to
  // the even digit: a value a double holds exactly is written the same by
  // the double's, which takes a tenth of the time of the extended one.
  const auto as_double = static_cast<double>(value);
  auto res = static_cast<long double>(as_double) == value
                 ? std::to_chars(buf, buf + sizeof buf, as_double, std::chars_format::fixed, decimals)
                 : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) throw RangeError("number too long to write");
  return std::string(buf, res.ptr);
}

// The two digits of a number below 100 before `p`; the new start.
char* write_two_digits(char* p, std::uint64_t n) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  p -= 2;
  std::memcpy(p, kPairs + 2 * n, 2);
  return p;
}

// The quotient and remainder of a division by 10^decimals with the divisor
// known to the compiler: a multiplication, where a division by a divisor
// read from a table takes tens of cycles on every figure.
template <int decimals>
void split_at_decimals(std::uint64_t n, std::uint64_t& whole, std::uint64_t& fraction) {
  constexpr auto tens = static_cast<std::uint64_t>(power_of_ten_by_steps(decimals));
  whole = n / tens;
  fraction = n % tens;
}
void split_at_decimals(int decimals, std::uint64_t n, std::uint64_t& whole, std::uint64_t& fraction) {
  switch (decimals) {
    case 1: return split_at_decimals<1>(n, whole, fraction);
    case 2: return split_at_decimals<2>(n, whole, fraction);
    case 3: return split_at_decimals<3>(n, whole, fraction);
    case 4: return split_at_decimals<4>(n, whole, fraction);
    case 5: return split_at_decimals<5>(n, whole, fraction);
    case 6: return split_at_decimals<6>(n, whole, fraction);
    case 7: return split_at_decimals<7>(n, whole, fraction);
    case 8: return split_at_decimals<8>(n, whole, fraction);
    default: return split_at_decimals<9>(n, whole, fraction);
  }
}

}  // namespace

// The value's double mantissa times 10^decimals is below 2^83 and exact in
// 128-bit integers; the binary exponent then splits it into the whole part
// and the fraction's bits, so the digits and the half-to-even decision come
// without extended reals, whose conversions to integers cost a change of
// the x87 control word each.
char* RoundedFixedInto(char* end, double value, int decimals, char point) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  if (decimals > 9 || (bits & 0x1FFFU) != 0) return nullptr;
  if (decimals < 0) decimals = 0;
  const auto biased = static_cast<int>((bits >> 52) & 0x7FFU);
  if (biased == 0x7FF) return nullptr;  // infinities and NaNs
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;  // value = mantissa * 2^exponent
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  static constexpr auto kTens = [] {
    std::array<std::uint64_t, 10> t{};
    for (std::size_t d = 0; d < t.size(); ++d) t[d] = static_cast<std::uint64_t>(power_of_ten_by_steps(static_cast<int>(d)));
    return t;
  }();
  using u128 = unsigned __int128;
  const u128 product = static_cast<u128>(mantissa) * kTens[static_cast<std::size_t>(decimals)];
  std::uint64_t whole = 0;
  if (exponent >= 0) {
    // A normal value from 1 on has no fraction; 2^62 and beyond is declined.
    if (exponent >= 62 || (product >> (62 - exponent)) != 0) return nullptr;
    whole = static_cast<std::uint64_t>(product) << exponent;
  } else if (const int shift = -exponent; shift < 84) {
    // From a shift of 84 on, the product (below 2^83) is less than a half:
    // the whole part is zero and stays so.
    const u128 whole_wide = product >> shift;
    if (whole_wide >= (u128{1} << 62)) return nullptr;
    whole = static_cast<std::uint64_t>(whole_wide);
    const u128 frac = product & ((u128{1} << shift) - 1);
    const u128 half = u128{1} << (shift - 1);
    if (frac > half || (frac == half && (whole & 1U) != 0)) ++whole;
  }
  // The decimals' digits from the last, the point, and the whole part's
  // digits with at least one, two digits a step.
  char* p = end;
  if (decimals > 0) {
    std::uint64_t fraction = 0;
    split_at_decimals(decimals, whole, whole, fraction);
    int left = decimals;
    for (; left >= 2; left -= 2, fraction /= 100) p = write_two_digits(p, fraction % 100);
    if (left == 1) *--p = static_cast<char>('0' + fraction);
    *--p = point;
  }
  while (whole >= 100) {
    p = write_two_digits(p, whole % 100);
    whole /= 100;
  }
  if (whole >= 10)
    p = write_two_digits(p, whole);
  else
    *--p = static_cast<char>('0' + whole);
  if (value < 0) *--p = '-';  // a negative zero's sign is dropped
  return p;
}

namespace {

// fixed_text with the point given, for a rounded value RoundedFixedInto
// does not write.
std::string fixed_text_with_point(double value, int decimals, char point) {
  std::string text = fixed_text(value, decimals);
  if (point != '.')
    for (char& c : text)
      if (c == '.') c = point;
  return text;
}

// The rounded value's text with the point given.
std::string rounded_fixed_text(double value, int decimals, char point) {
  if (decimals < 0) decimals = 0;
  char buf[kRoundedFixedRoom];
  char* const end = buf + sizeof buf;
  if (const char* start = RoundedFixedInto(end, value, decimals, point))
    return std::string(start, static_cast<std::size_t>(end - start));
  return fixed_text_with_point(value, decimals, point);
}

// The same into `out`, its room reused.
void rounded_fixed_text_into(double value, int decimals, char point, std::string& out) {
  if (decimals < 0) decimals = 0;
  char buf[kRoundedFixedRoom];
  char* const end = buf + sizeof buf;
  if (const char* start = RoundedFixedInto(end, value, decimals, point))
  {
    out.clear();
    out.append(start, static_cast<std::size_t>(end - start));
  }
  else
    out = fixed_text_with_point(value, decimals, point);
}

std::string right_align(std::string text, int width) {
  const auto len = static_cast<int>(utf8_length(text));
  if (len < width) text.insert(0, static_cast<std::size_t>(width - len), ' ');
  return text;
}

// Number-reading rules shared by the integer and real readers. Positions are
// counted in characters; `pos` is the 0-based character index reached.
struct Scanner {
  std::u32string chars;
  std::size_t pos = 0;
  explicit Scanner(std::string_view text) : chars(utf8_chars(text)) {}
  [[nodiscard]] bool at_end() const { return pos >= chars.size(); }
  [[nodiscard]] char32_t peek(std::size_t ahead = 0) const {
    return pos + ahead < chars.size() ? chars[pos + ahead] : U'\0';
  }
  [[nodiscard]] int error_code() const { return static_cast<int>(pos) + 1; }
  void skip_spaces() {
    while (!at_end() && chars[pos] == U' ') ++pos;
  }
};

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

int hex_value(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
  return -1;
}

// Reads a real by the number-reading rules into the plain text that
// from_chars understands; returns the error code.
int scan_real(std::string_view text, std::string& clean) {
  if (text.empty()) return 1;
  Scanner s(text);
  s.skip_spaces();
  if (s.peek() == U'+' || s.peek() == U'-') {
    if (s.peek() == U'-') clean.push_back('-');
    ++s.pos;
  }
  bool digits = false;
  while (is_digit(s.peek())) {
    clean.push_back(static_cast<char>(s.peek()));
    ++s.pos;
    digits = true;
  }
  if (s.peek() == U'.') {
    clean.push_back('.');
    ++s.pos;
    while (is_digit(s.peek())) {
      clean.push_back(static_cast<char>(s.peek()));
      ++s.pos;
      digits = true;
    }
  }
  if (!digits) return s.error_code();
  if (s.peek() == U'E' || s.peek() == U'e') {
    clean.push_back('e');
    ++s.pos;
    if (s.peek() == U'+' || s.peek() == U'-') {
      clean.push_back(static_cast<char>(s.peek()));
      ++s.pos;
    }
    if (!is_digit(s.peek())) return s.error_code();
    while (is_digit(s.peek())) {
      clean.push_back(static_cast<char>(s.peek()));
      ++s.pos;
    }
  }
  return s.at_end() ? 0 : s.error_code();
}

long double parse_clean_real(const std::string& clean) {
  long double v = 0;
  auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large is a range error.
    std::size_t e = clean.find('e');
    if (e != std::string::npos && clean[e + 1] == '-') return 0.0L;
    throw RangeError("number out of range: " + clean);
  }
  return v;
}

std::string replace_separators(std::string_view text, char sep) {
  std::string out(text);
  for (char& c : out)
    if (c == '.' || c == ',') c = sep;
  return out;
}

// Strict text-to-float of a whole text with "." as the point.
bool try_text_to_float(std::string_view text, long double& value) {
  std::string clean;
  if (scan_real(text, clean) != 0) return false;
  value = parse_clean_real(clean);
  return true;
}

std::string remove_spaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

}  // namespace

// ---- 6-byte real codec -------------------------------------------------

double Real48ToDouble(const std::uint8_t* bytes) {
  const int exponent = bytes[0];
  if (exponent == 0) return 0.0;
  std::uint64_t mantissa = 0;
  for (int i = 5; i >= 1; --i) mantissa = (mantissa << 8) | bytes[i];
  const bool negative = (mantissa >> 39) & 1U;
  mantissa &= (std::uint64_t{1} << 39) - 1;
  const long double m = static_cast<long double>(mantissa | (std::uint64_t{1} << 39));
  const long double v = std::ldexp(m, exponent - 129 - 39);
  return static_cast<double>(negative ? -v : v);
}

namespace {

// The 6-byte real nearest to |value|: its biased exponent (0 for zero, also
// below the smallest 6-byte real) and its 40-bit mantissa with the leading 1,
// rounded to nearest with ties to even (exact in long double arithmetic).
struct Real48Parts {
  int exponent = 0;
  std::uint64_t mantissa = 0;
};

// The 40-bit mantissa m rounded from |value| = (m / 2^40) * 2^k, k as
// frexp gives it; 0 for a value far below the smallest 6-byte real.
std::uint64_t rounded_mantissa(long double value, int& k) {
  if constexpr (std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::radix == 2 &&
                sizeof(long double) >= 10) {
    // The x87 extended real holds its 64-bit mantissa with the leading 1
    // and a 15-bit exponent: the cut to 40 bits is integer work, where the
    // library's frexp, floor and fmod on long doubles cost as much as the
    // rest of a rounding (a payslip rounds some hundred figures).
    std::uint64_t bits = 0;
    std::uint16_t sign_exponent = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof sign_exponent);
    const int biased = sign_exponent & 0x7FFF;
    // A subnormal lies far below the smallest 6-byte real.
    if (biased == 0) return 0;
    k = biased - 16382;  // |value| = (bits / 2^64) * 2^k
    std::uint64_t m = bits >> 24;
    const std::uint64_t rest = bits & 0xFFFFFF, half = 0x800000;
    if (rest > half || (rest == half && (m & 1) != 0)) ++m;
    return m;
  } else {
    const long double f = std::frexp(std::fabs(value), &k);  // [0.5, 1)
    const long double scaled = std::ldexp(f, 40);
    long double whole = std::floor(scaled);
    const long double rest = scaled - whole;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(whole, 2.0L) != 0.0L)) whole += 1.0L;
    return static_cast<std::uint64_t>(whole);
  }
}

Real48Parts real48_parts(long double value) {
  if (!std::isfinite(value)) throw RangeError("value cannot be stored as a 6-byte real");
  Real48Parts r;
  if (value == 0.0L) return r;
  int k = 0;
  std::uint64_t m = rounded_mantissa(value, k);
  if (m == 0) return r;
  if (m == (std::uint64_t{1} << 40)) {
    m >>= 1;
    ++k;
  }
  if (k + 128 > 255) throw RangeError("value too large for a 6-byte real");
  if (k + 128 < 1) return r;
  r.exponent = k + 128;
  r.mantissa = m;
  return r;
}

// The value as it reads back from a 6-byte real, cut straight from the
// extended real: going through a double first could round twice.
long double store_real48(long double value) {
  if constexpr (std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::radix == 2 &&
                sizeof(long double) >= 10) {
    // The parts cut as a 6-byte real holds them, then the x87 real rebuilt
    // from them by its bits, where the library's ldexpl would cost several
    // times as much (a money rounding stores twice).
    const Real48Parts p = real48_parts(value);
    if (p.exponent == 0) return 0.0L;
    // The 40-bit mantissa at the top of the x87 one, its exponent biased
    // anew.
    const std::uint64_t out_bits = p.mantissa << 24;
    const auto out_sign_exponent =
        static_cast<std::uint16_t>((p.exponent - 128 + 16382) | (std::signbit(value) ? 0x8000 : 0));
    long double r = 0.0L;
    std::memcpy(&r, &out_bits, sizeof out_bits);
    std::memcpy(reinterpret_cast<unsigned char*>(&r) + 8, &out_sign_exponent, sizeof out_sign_exponent);
    return r;
  } else {
    const Real48Parts p = real48_parts(value);
    if (p.exponent == 0) return 0.0L;
    const long double r = std::ldexp(static_cast<long double>(p.mantissa), p.exponent - 129 - 39);
    return value < 0 ? -r : r;
  }
}

}  // namespace

void DoubleToReal48(double value, std::uint8_t* bytes) {
  for (std::size_t i = 0; i < kReal48Size; ++i) bytes[i] = 0;
  const Real48Parts p = real48_parts(value);
  if (p.exponent == 0) return;
  std::uint64_t m = p.mantissa & ((std::uint64_t{1} << 39) - 1);
  if (value < 0) m |= std::uint64_t{1} << 39;
  bytes[0] = static_cast<std::uint8_t>(p.exponent);
  for (int i = 1; i <= 5; ++i) {
    bytes[i] = static_cast<std::uint8_t>(m & 0xFF);
    m >>= 8;
  }
}

double StoreAsReal48(double value) {
  std::uint8_t b[kReal48Size];
  DoubleToReal48(value, b);
  return Real48ToDouble(b);
}

long double StoreAsReal48(long double value) { return store_real48(value); }

// ---- program decimal separator ----------------------------------------

char DecimalSeparator() { return g_decimal_separator.load(); }
void SetDecimalSeparator(char separator) { g_decimal_separator.store(separator); }

// ---- integers to text ----------------------------------------------------

std::string Int64ToString(std::int64_t value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string IntToString(std::int32_t value) { return Int64ToString(value); }

std::string IntToStrBlankZero(std::int64_t value) {
  return value == 0 ? std::string() : Int64ToString(value);
}

std::string IntToStrWidth(std::int32_t value, int width) {
  return right_align(Int64ToString(value), width);
}

std::string IntToStrPadLeft(std::string_view fill, std::int64_t value, int width) {
  return PadLeftToWidth(fill, Int64ToString(value), width);
}

std::string IntToStrPadLeftBlankZero(std::string_view fill, std::int64_t value, int width) {
  return value == 0 ? std::string() : IntToStrPadLeft(fill, value, width);
}

std::string OrdinalWithSuffix(std::int64_t n) {
  std::string out = Int64ToString(n);
  if (n < 0) return out;
  std::int64_t r = n % 100;
  if (!((r >= 0 && r <= 3) || (r >= 11 && r <= 13))) r %= 10;
  switch (r) {
    case 1:
      return out + "-ního";
    case 2:
      return out + "-hého";
    case 3:
      return out + "-tího";
    default:
      return out + "-tého";
  }
}

std::string DefaultColumnName(std::uint16_t column) { return "AA" + Int64ToString(column); }

std::uint16_t ColumnNumberFromName(std::string_view name) {
  const std::string rest = utf8_substr(name, 2);
  int code = 0;
  std::int32_t v = 0;
  try {
    v = ValInt(rest, code);
  } catch (const RangeError&) {
    return 0;
  }
  if (code != 0 || v < 0 || v > 65535) return 0;
  return static_cast<std::uint16_t>(v);
}

// ---- reals to text -------------------------------------------------------

// A number's text holds no spaces: the width's padding, trimmed off again,
// never shows in these texts.
void FormatRealFixedInto(int decimals, bool comma, double value, std::string& out) {
  rounded_fixed_text_into(RoundReal(decimals, value), decimals, comma ? ',' : '.', out);
}

std::string FormatRealFixed(int /*width*/, int decimals, bool comma, double value) {
  return rounded_fixed_text(RoundReal(decimals, value), decimals, comma ? ',' : '.');
}

std::string FormatRealOmitZeroDecimals(int /*width*/, int decimals, bool comma, double value) {
  const double r = RoundReal(decimals, value);
  return rounded_fixed_text(r, r == std::trunc(r) ? 0 : decimals, comma ? ',' : '.');
}

std::string FormatExtendedFixed(int width, int decimals, long double value) {
  return TrimSpaces(right_align(fixed_text(RoundExtended(decimals, value), decimals), width));
}

std::string RealToStrPadLeft(std::string_view fill, int width, int decimals, double value) {
  return PadLeftToWidth(fill, FormatRealFixed(width, decimals, false, value), width);
}

std::string InsertThousandsSpaces(std::string_view number_text) {
  std::string out;
  InsertThousandsSpacesInto(number_text, out);
  return out;
}

void InsertThousandsSpacesInto(std::string_view number_text, std::string& out) {
  std::size_t end = number_text.find('.');
  if (end == std::string_view::npos) end = number_text.find(',');
  if (end == std::string_view::npos) end = number_text.size();
  const std::string_view int_part = number_text.substr(0, end);
  // Digits are grouped from the right; a space goes only after a digit with
  // a multiple of three digits still to come, so a sign never gets one after
  // it. Spaces the text starts with are dropped.
  auto digits_after =
      static_cast<std::size_t>(std::count_if(int_part.begin(), int_part.end(), [](char c) { return c >= '0' && c <= '9'; }));
  // Written in place into room for the most it can take (a list writes
  // every amount of a month so), then cut to what was written.
  const std::string_view rest = number_text.substr(end);
  out.resize(number_text.size() + digits_after / 3);
  char* const start = out.data();
  char* p = start;
  for (const char c : int_part) {
    if (c == ' ' && p == start) continue;
    *p++ = c;
    if (c >= '0' && c <= '9' && --digits_after > 0 && digits_after % 3 == 0) *p++ = ' ';
  }
  if (!rest.empty()) std::memcpy(p, rest.data(), rest.size());
  out.resize(static_cast<std::size_t>(p - start) + rest.size());
}

// ---- text to numbers -----------------------------------------------------

std::int32_t ValInt(std::string_view text, int& code) {
  code = 0;
  if (text.empty()) {
    code = 1;
    return 0;
  }
  Scanner s(text);
  s.skip_spaces();
  bool negative = false;
  if (s.peek() == U'+' || s.peek() == U'-') {
    negative = s.peek() == U'-';
    ++s.pos;
  }
  int base = 10;
  if (s.peek() == U'$' || s.peek() == U'x' || s.peek() == U'X') {
    base = 16;
    ++s.pos;
  } else if (s.peek() == U'0' && (s.peek(1) == U'x' || s.peek(1) == U'X')) {
    base = 16;
    s.pos += 2;
  }
  std::uint64_t value = 0;
  bool digits = false;
  bool too_big = false;
  for (;;) {
    const char32_t c = s.peek();
    const int d = base == 16 ? hex_value(c) : (is_digit(c) ? static_cast<int>(c - U'0') : -1);
    if (d < 0) break;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    if (value > 0xFFFFFFFFULL) too_big = true, value = 0xFFFFFFFFULL + 1;
    digits = true;
    ++s.pos;
  }
  if (!digits || !s.at_end()) {
    code = s.error_code();
    return 0;
  }
  std::int64_t v = 0;
  if (base == 16) {
    // A hexadecimal text names the 32 bits themselves ($FFFFFFFF is -1).
    if (too_big) throw RangeError("number out of the 32-bit range: " + std::string(text));
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    if (negative) v = -v;
  } else {
    v = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    if (too_big || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
      throw RangeError("number out of the 32-bit range: " + std::string(text));
  }
  return static_cast<std::int32_t>(v);
}

std::int32_t ValIntBlankZero(std::string_view text, int& code) {
  if (IsBlank(text)) {
    code = 0;
    return 0;
  }
  return ValInt(text, code);
}

long double ValExtended(std::string_view text, int& code) {
  std::string clean;
  code = scan_real(text, clean);
  if (code != 0) return 0.0L;
  return parse_clean_real(clean);
}

double ValDouble(std::string_view text, int& code) {
  const long double v = ValExtended(text, code);
  if (std::fabs(v) > std::numeric_limits<double>::max())
    throw RangeError("number out of range: " + std::string(text));
  return static_cast<double>(v);
}

double ValReal(std::string_view text, int& code) {
  const long double v = ValExtended(text, code);
  return static_cast<double>(StoreAsReal48(v));
}

bool IsNumberText(std::string_view text) {
  int code = 0;
  try {
    (void)ValExtended(text, code);
  } catch (const RangeError&) {
    return true;  // a number, only a too large one
  }
  return code == 0;
}

long double StrToRealDefLocale(std::string_view text, double default_value) {
  // Every point and comma means the program's decimal separator, whose
  // conversion is ours: the separator itself is then read as the point.
  const std::string t = replace_separators(remove_spaces(text), '.');
  long double v = 0;
  try {
    if (!t.empty() && try_text_to_float(t, v)) return v;
  } catch (const RangeError&) {
  }
  return default_value;
}

double StrToFloatDotDef(std::string_view text, double default_value) {
  // Our conversion does not read the separator setting, so there is nothing
  // to switch and restore around it.
  std::string t = TrimSpaces(text);
  for (char& c : t)
    if (c == ',') c = '.';
  long double v = 0;
  try {
    if (!t.empty() && try_text_to_float(t, v) &&
        std::fabs(v) <= std::numeric_limits<double>::max())
      return static_cast<double>(v);
  } catch (const RangeError&) {
  }
  return default_value;
}

std::string NormalizeDecimalSeparator(std::string_view text) {
  return replace_separators(text, DecimalSeparator());
}

std::string ToLocaleDecimalSeparator(std::string_view text) {
  return NormalizeDecimalSeparator(text);
}

std::string CommaToDot(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == ',') c = '.';
  return out;
}

// ---- rounding and ranges -------------------------------------------------

double RoundReal(int decimals, double value) {
  if (decimals < 0) decimals = 0;
  // A whole amount whose scaled value stays within a 6-byte real's 40-bit
  // mantissa goes through every step below unchanged: its scaled value is
  // exact and stored as it is, has nothing to round, and divides back to
  // itself, which a 6-byte real holds.  Most figures of a payslip are such
  // (a zero above all); a zero comes back without its sign.
  static constexpr auto kWholeWithin40Bits = [] {
    std::array<double, 10> t{};
    std::uint64_t power = 1;
    for (std::size_t d = 0; d < t.size(); ++d, power *= 10) t[d] = static_cast<double>(((std::uint64_t{1} << 40) - 1) / power);
    return t;
  }();
  if (decimals < static_cast<int>(kWholeWithin40Bits.size()) && value == std::trunc(value) &&
      std::fabs(value) <= kWholeWithin40Bits[static_cast<std::size_t>(decimals)])
    return value + 0.0;
  const long double p = power_of_ten(decimals);
  const long double t = store_real48(static_cast<long double>(value) * p);
  const long double r = round_money_half_away(t);
  return static_cast<double>(store_real48(r / p));
}

long double RoundExtended(int decimals, long double value) {
  if (decimals < 0) decimals = 0;
  const long double p = power_of_ten(decimals);
  return round_half_away(value * p) / p;
}

std::int32_t RoundHalfAwayToInt(double value) {
  // A whole number of the range is its own result (the 6-byte real holds
  // every 32-bit integer exactly): most values rounded are stored figures,
  // and the extended arithmetic below costs them more than the rest.
  if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
    const auto whole = static_cast<std::int32_t>(value);
    if (whole == value) return whole;
  }
  // The argument is a 6-byte real; half is added and the sum truncated.
  if (!std::isfinite(value)) throw RangeError("rounding of a value that is not a number");
  const long double x = StoreAsReal48(value);
  long double r = std::trunc(x > 0 ? x + 0.5L : x - 0.5L);
  if (r == 0.0L) r = 0.0L;
  if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
    throw RangeError("value out of the 32-bit range");
  return static_cast<std::int32_t>(r);
}

std::int64_t RoundHalfAwayToInt64(long double value) {
  return to_int64_checked(round_half_away(value));
}

std::int64_t RoundHalfEvenToInt64(long double value) {
  if (!std::isfinite(value)) throw RangeError("value is not a number");
  const long double down = std::floor(value);
  const long double diff = value - down;
  long double r = down;
  if (diff > 0.5L || (diff == 0.5L && std::fmod(down, 2.0L) != 0)) r = down + 1;
  return to_int64_checked(r);
}

std::int64_t TruncWithTolerance(double value) {
  if (!std::isfinite(value)) throw RangeError("value is not a number");
  const long double v = value;
  return to_int64_checked(std::trunc(value >= 0 ? v + 1e-9L : v - 1e-9L));
}

bool IsWholeNumber(long double value) {
  if (!std::isfinite(value)) return false;
  const long double stored = StoreAsReal48(value);
  if (std::fabs(stored) >= 0x1p62L) return std::trunc(value) == value;
  return static_cast<long double>(TruncWithTolerance(static_cast<double>(stored))) == value;
}

std::int64_t IntPow(std::int64_t base, int exponent) {
  std::int64_t r = 1;
  for (int i = 0; i < exponent; ++i)
    if (__builtin_mul_overflow(r, base, &r)) throw RangeError("integer overflow");
  return r;
}

std::int64_t RoundUpToPowerOfTen(std::int64_t value, int n) {
  if (n <= 0) return value;
  const std::int64_t p = IntPow(10, n);
  std::int64_t s = 0;
  if (__builtin_add_overflow(value, p - 1, &s)) throw RangeError("integer overflow");
  return s / p * p;
}

std::int64_t BytesToMegabytes(std::int64_t bytes) {
  constexpr std::int64_t kMb = 1048576;
  const bool negative = bytes < 0;
  const std::uint64_t a =
      negative ? 0 - static_cast<std::uint64_t>(bytes) : static_cast<std::uint64_t>(bytes);
  std::uint64_t q = a / kMb;
  const std::uint64_t r = a % kMb;
  if (2 * r > static_cast<std::uint64_t>(kMb) || (2 * r == kMb && (q & 1U))) ++q;
  return negative ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
}

// ---- bank accounts and hours ---------------------------------------------

ParsedDigits ParseDigitsIgnoringSpaces(std::string_view text, bool zero_result) {
  ParsedDigits r;
  std::string digits;
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') {
      r.all_zero = false;
      r.text = zero_result ? "0" : "";
      return r;
    }
    if (c != '0') r.all_zero = false;
    digits.push_back(c);
  }
  r.text = std::move(digits);
  r.code = 255;
  return r;
}

std::uint8_t BankAccountCheckRemainder(std::string_view number) {
  if (number.find('-') != std::string_view::npos) return 13;
  const ParsedDigits p = ParseDigitsIgnoringSpaces(number, false);
  if (p.code != 255) return 12;
  if (p.text.empty() || p.all_zero) return 11;
  // Leading zeros carry no weight; a number of more than ten significant
  // digits cannot be an account number at all, so it is not cut down to a
  // ten-digit one that might pass the check.
  std::string digits = p.text.substr(p.text.find_first_not_of('0'));
  if (digits.size() > 10) return 12;
  digits.insert(0, 10 - digits.size(), '0');
  static constexpr int kWeights[10] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += (digits[static_cast<std::size_t>(i)] - '0') * kWeights[i];
  return static_cast<std::uint8_t>(sum % 11);
}

void RecordRange::OutOfRecord(std::size_t offset, std::size_t width, std::size_t size) {
  throw RangeError("pole mimo větu o délce " + std::to_string(size) + " (" + std::to_string(offset) + "+" +
                   std::to_string(width) + ")");
}

void RecordRange::OutOfIndex(std::string_view key, int index, int first, int last) {
  throw RangeError("pole " + std::string(key) + ": index " + std::to_string(index) + " mimo " +
                   std::to_string(first) + "-" + std::to_string(last));
}

}  // namespace pel::core

namespace pel::core {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the decimal separator", [] { SetDecimalSeparator(','); }, [] { return DecimalSeparator() == ','; });
}  // namespace
}  // namespace pel::core
