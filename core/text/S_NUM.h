#pragma once
// Numbers to text and back, money rounding, value ranges, bank account
// checks and hour amounts.
//
// Amounts live in the records as 6-byte reals; in memory they are doubles.
// Where a value is "stored as a 6-byte real" the functions round it through
// StoreAsReal48, exactly as writing it into a record would.
//
// Nothing here follows the machine's locale: the decimal point is "." unless
// a function says otherwise, and the "program decimal separator" is our own
// process setting (DecimalSeparator), not the C locale.
//
// Number-reading functions report an error code: 0 on success, otherwise the
// 1-based character position of the first character that is not part of the
// number (an empty text gives 1).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text/S_STR.h"  // PadLeftToWidth, PadRightToWidth

namespace pel::core {

// A value out of the range a conversion can give; it abandons the caller's
// action like the platform's range and overflow errors do.
class RangeError : public std::range_error {
 public:
  using std::range_error::range_error;
};

// The range rule of the stored records (platform::ByteRecord): a field
// outside its record, or an array index outside its dimension, is a RangeError.
struct RecordRange {
  [[noreturn]] static void OutOfRecord(std::size_t offset, std::size_t width, std::size_t size);
  [[noreturn]] static void OutOfIndex(std::string_view key, int index, int first, int last);
};

// ---- 6-byte real codec -------------------------------------------------

inline constexpr std::size_t kReal48Size = 6;

// Reads the 6 bytes of a stored real (little-endian, exponent byte first).
[[nodiscard]] double Real48ToDouble(const std::uint8_t* bytes);
// Writes a value as 6 bytes; the mantissa is rounded to 40 significant bits
// (to nearest, ties to even). Values too large for the format throw
// RangeError; values too small become 0.
void DoubleToReal48(double value, std::uint8_t* bytes);
// The value as it reads back after being stored into a 6-byte real.
[[nodiscard]] double StoreAsReal48(double value);
[[nodiscard]] long double StoreAsReal48(long double value);

// ---- program decimal separator ----------------------------------------

// The decimal separator of the running program (default "," as in Czech).
[[nodiscard]] char DecimalSeparator();
void SetDecimalSeparator(char separator);

// ---- integers to text ----------------------------------------------------

[[nodiscard]] std::string IntToString(std::int32_t value);
[[nodiscard]] std::string Int64ToString(std::int64_t value);
// "5-tého": the number with the Czech ordinal ending of the genitive.
[[nodiscard]] std::string OrdinalWithSuffix(std::int64_t n);
// A sheet column's default name ("AA" and its number) and back (0 for a name
// that is no such number).
[[nodiscard]] std::string DefaultColumnName(std::uint16_t column);
[[nodiscard]] std::uint16_t ColumnNumberFromName(std::string_view name);
[[nodiscard]] std::string IntToStrBlankZero(std::int64_t value);
[[nodiscard]] std::string IntToStrWidth(std::int32_t value, int width);
[[nodiscard]] std::string IntToStrPadLeft(std::string_view fill, std::int64_t value, int width);
[[nodiscard]] std::string IntToStrPadLeftBlankZero(std::string_view fill, std::int64_t value,
                                                   int width);

// ---- reals to text -------------------------------------------------------

[[nodiscard]] std::string FormatRealFixed(int width, int decimals, bool comma, double value);
// The same text into `out`, whose storage is reused (the width never shows
// in the text): a list writes every figure of a month.
void FormatRealFixedInto(int decimals, bool comma, double value, std::string& out);
// The text of a value the money rounding gave (a 6-byte real: a double
// whose low 13 mantissa bits are clear), its exact value times 10^decimals
// rounded half to even as the library's fixed writing does, written
// backwards so that it ends at `end`, with at most kRoundedFixedRoom
// characters.  The start of the text, or nullptr for any other value, more
// than nine decimals, a scaled value of 2^62 or more, or no number; a
// negative zero is written without its sign.
inline constexpr std::size_t kRoundedFixedRoom = 40;
[[nodiscard]] char* RoundedFixedInto(char* end, double value, int decimals, char point);
[[nodiscard]] std::string FormatRealOmitZeroDecimals(int width, int decimals, bool comma,
                                                     double value);
[[nodiscard]] std::string FormatExtendedFixed(int width, int decimals, long double value);
[[nodiscard]] std::string RealToStrPadLeft(std::string_view fill, int width, int decimals,
                                           double value);
[[nodiscard]] std::string InsertThousandsSpaces(std::string_view number_text);
// The same into `out` (not the text itself), whose storage is reused: a
// list formats every row.
void InsertThousandsSpacesInto(std::string_view number_text, std::string& out);

// ---- text to numbers -----------------------------------------------------

// Throws RangeError when the number does not fit in 32 bits.
[[nodiscard]] std::int32_t ValInt(std::string_view text, int& code);
[[nodiscard]] std::int32_t ValIntBlankZero(std::string_view text, int& code);
// The result is stored as a 6-byte real.
[[nodiscard]] double ValReal(std::string_view text, int& code);
[[nodiscard]] double ValDouble(std::string_view text, int& code);
[[nodiscard]] long double ValExtended(std::string_view text, int& code);
[[nodiscard]] bool IsNumberText(std::string_view text);
[[nodiscard]] long double StrToRealDefLocale(std::string_view text, double default_value);
[[nodiscard]] double StrToFloatDotDef(std::string_view text, double default_value);
[[nodiscard]] std::string NormalizeDecimalSeparator(std::string_view text);
[[nodiscard]] std::string ToLocaleDecimalSeparator(std::string_view text);
[[nodiscard]] std::string CommaToDot(std::string_view text);

// ---- rounding and ranges -------------------------------------------------

// The money rounding of the program: half away from zero on the value scaled
// and stored as a 6-byte real, so 0.125 -> 0.13, 1.005 -> 1.01, 2.675 -> 2.68;
// a scaled value a few units in the last place of a 6-byte real below a
// half counts as the half.
[[nodiscard]] double RoundReal(int decimals, double value);
// Half away from zero on the extended value as it stands: 2.675 as a double
// lies below the half and gives 2.67.
[[nodiscard]] long double RoundExtended(int decimals, long double value);
// The value as a 6-byte real, plus or minus a half, truncated.  Throws
// RangeError outside the 32-bit range.
[[nodiscard]] std::int32_t RoundHalfAwayToInt(double value);
// Trunc(x) + Trunc(2 * Frac(x)): 0.49999999999999994 gives 0.  Throws
// RangeError on overflow.
[[nodiscard]] std::int64_t RoundHalfAwayToInt64(long double value);
// Nearest whole number, exact halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4), on the extended value as it stands: the rule of the insurance
// and authority reports (their levies add 0.499 first, payrolldata::LevyRound).
// Throws RangeError on overflow.
[[nodiscard]] std::int64_t RoundHalfEvenToInt64(long double value);
[[nodiscard]] std::int64_t TruncWithTolerance(double value);
[[nodiscard]] bool IsWholeNumber(long double value);
[[nodiscard]] std::int64_t IntPow(std::int64_t base, int exponent);
// Throws RangeError on overflow.
[[nodiscard]] std::int64_t RoundUpToPowerOfTen(std::int64_t value, int n);
[[nodiscard]] std::int64_t BytesToMegabytes(std::int64_t bytes);

// ---- bank accounts and hours ---------------------------------------------

struct ParsedDigits {
  std::string text;
  int code = 2;  // 255 when every character was a digit or a space
  bool all_zero = true;
};
[[nodiscard]] ParsedDigits ParseDigitsIgnoringSpaces(std::string_view text, bool zero_result);
// 0 valid; 1-10 invalid; 11 empty or zeros; 12 not digits; 13 contains "-".
[[nodiscard]] std::uint8_t BankAccountCheckRemainder(std::string_view number);

}  // namespace pel::core
