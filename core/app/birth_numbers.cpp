/*
 * Takes the date part of a birth number apart by arithmetic and builds, formats and checks numbers
 * on that basis. Decoding accepts impossible dates: BirthNumberToDate turns them into the empty
 * date, while the checks name the wrong month or day. The combined checks test the date part
 * first, if asked, and then skip modulo 11 for numbers starting with 27 to 53. One family of
 * checks writes to a result record, the other returns its text through a string. The filing check
 * works on the digits directly and uses neither decode nor the 27 to 53 test.
 */
#include "core/app/birth_numbers.h"

#include <algorithm>
#include <cmath>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::core {
namespace {

// The integer reading of the helpers; 0 and a non-zero code when the text is
// not a whole number (also when it would not fit in 32 bits).
std::int32_t read_int(std::string_view text, int& code) {
  try {
    return ValInt(text, code);
  } catch (const RangeError&) {
    code = 1;
    return 0;
  }
}

bool is_integer_text(std::string_view text) {
  int code = 0;
  (void)read_int(text, code);
  return code == 0;
}

struct DecodedDate {
  int day = 0;
  int month = 0;
  int year = 0;  // full year
  int two_digit_year = 0;
  std::uint8_t female = 0;
};

// Day, month and year of the date part, before any check of the date: a
// day above 40 is the foreigner form, a month above 50 a woman, a month
// above 20 (not in the foreigner form) the additional series. Unlike the
// date of birth shown for an employee elsewhere, the century here is fixed
// by the two digits alone, as the authorities read the number.
DecodedDate decode(std::int32_t n) {
  DecodedDate d;
  // 855523 gives day 23, month 55 - 50 = 5 with female set, and two-digit year 85, so 23 May 1985.
  d.day = n % 100;
  bool foreigner = false;
  if (d.day > 40) {
    d.day -= 40;
    foreigner = true;
  }
  d.month = (n / 100) % 100;
  if (d.month > 50) {
    d.month -= 50;
    d.female = 1;
  }
  // The 50 has to come off before the 20: a woman's month 71 becomes 21 and then 1. In the
  // foreigner form a month above 20 stays as it is, so the month checks refuse it.
  if (d.month > 20 && !foreigner) d.month -= 20;
  d.two_digit_year = n / 10000;
  // 28 to 99 give 1928 to 1999, 0 to 27 give 2000 to 2027.
  d.year = d.two_digit_year > 27 ? 1900 + d.two_digit_year : 2000 + d.two_digit_year;
  return d;
}

// Cuts to six characters before trimming, so a leading blank counts as one of the six. Text that
// is not a whole number gives 0, which decode turns into day 0 and month 0; callers that must tell
// bad text from a bad date have to test it beforehand.
std::int32_t first_part_value(std::string_view first_part) {
  int code = 0;
  return read_int(TrimSpaces(utf8_substr(first_part, 0, 6)), code);
}

std::string pad_zero(std::string_view text, int width) {
  return PadLeftToWidth("0", text, width);
}

std::string remove_first_slash(std::string_view text) {
  std::string s(text);
  const auto pos = s.find('/');
  if (pos != std::string::npos) s.erase(pos, 1);
  return s;
}

std::string two_digits(int v) { return IntToStrPadLeft("0", v, 2); }

void report(const std::string& label, const std::string& text, TRecHlasErr& rec) {
  ReportCheckError("Chyba", label, text, rec);
}

}  // namespace

// The two leading digits alone decide, not the length of the number: "531201" gives 53 and passes,
// "540101" gives 54 and does not.
bool FirstTwoDigitsIn27To53(std::string_view number) {
  const std::string head = utf8_substr(TrimSpaces(number), 0, 2);
  int code = 0;
  const std::int32_t v = read_int(head, code);
  return head.size() == 2 && code == 0 && v >= 27 && v <= 53;
}

// ---- decoding and building ---------------------------------------------------------

void BirthNumberToDate(std::string_view first_part, std::uint8_t& female, TYPDATUM& date) {
  const DecodedDate d = decode(first_part_value(first_part));
  female = d.female;
  // Stored first so that each early return leaves a defined date. female is already set by then,
  // from the month alone, even if the date turns out impossible.
  date = EmptyDate();
  if (d.day == 0 && d.month == 0 && d.two_digit_year == 0) return;
  if (d.day > 31 || d.day == 0 || d.month == 0 || d.month > 12) return;
  TYPDATUM packed{};
  // The range test above lets day 31 through for every month, so the date is taken over only when
  // TryPackDate accepts it.
  if (TryPackDate(d.day, d.month, d.year, false, packed)) date = packed;
}

TYPDATUM BirthNumberToPacked(std::string_view first_part) {
  std::uint8_t female = 0;
  TYPDATUM date{};
  BirthNumberToDate(first_part, female, date);
  return date;
}

std::string BirthNumberToDateText(std::string_view text) {
  const std::string t = TrimSpaces(text);
  if (utf8_length(t) < 6) return {};
  const TYPDATUM date = BirthNumberToPacked(utf8_substr(t, 0, 6));
  if (IsEmptyDate(date)) return {};
  return two_digits(date.DEN) + "." + two_digits(date.MES) + "." + IntToString(date.ROK);
}

bool BirthNumberMatchesDate(std::string_view text, TYPDATUM date) {
  // A number that cannot be decoded is not refused here; it enters the comparison as the empty
  // date.
  return CompareDates(BirthNumberToPacked(utf8_substr(text, 0, 6)), date, "=", 0);
}

void BirthNumberToPeriod(std::string_view first_part, TYPOBDOBI& period) {
  const TYPDATUM date = BirthNumberToPacked(first_part);
  period = MakePeriod(date.MES, date.ROK);
}

void MakeBirthNumberPrefixParts(std::uint8_t female, int year, int month, int day,
                                std::string& first_part) {
  // The reverse of decode: year 1985, month 5, day 23 and female 1 give 850000 + 500 + 5000 + 23 =
  // 855523. female must be 0 or 1 because it is multiplied. Padding restores leading zeros: 2
  // January 2005 for a man is 50102, written "050102". The additional series and the foreigner
  // form are not produced.
  const std::int64_t n = std::int64_t(year % 100) * 10000 + month * 100 + female * 5000 + day;
  first_part = IntToStrPadLeft("0", n, 6);
}

void MakeBirthNumberPrefix(std::uint8_t female, TYPDATUM date, std::string& first_part) {
  MakeBirthNumberPrefixParts(female, date.ROK, date.MES, date.DEN, first_part);
}

// ---- formatting ---------------------------------------------------------------------

std::string FormatBirthNumber(bool without_slash, std::string_view first_part,
                              std::string_view second_part) {
  const std::string sep = without_slash ? "" : "/";
  const std::string first = TrimSpaces(first_part);
  // A missing number becomes a single 0 set to the right in the width of a full one, 10 characters
  // or 11 with the slash.
  if (first.empty()) return PadLeftToWidth(" ", "0", without_slash ? 10 : 11);
  // The closing blank stands in for the missing fourth digit, so both forms have the same width: 6
  // + 1 + 3 + 1 = 11 with the slash.
  if (FirstTwoDigitsIn27To53(first))
    return pad_zero(first, 6) + sep + pad_zero(TrimSpaces(second_part), 3) + " ";
  return pad_zero(first, 6) + sep + pad_zero(TrimSpaces(second_part), 4);
}

// Unlike FormatBirthNumber, this pads the second part to four digits for the old form too, so
// "123" becomes "0123".
std::string JoinBirthNumberParts(std::string_view first_part, std::string_view second_part) {
  const std::string first = TrimSpaces(first_part);
  if (first.empty()) return "0000000000";
  return pad_zero(first, 6) + pad_zero(TrimSpaces(second_part), 4);
}

// "850523/1234" gives "850523" and "1234"; characters after the tenth are dropped. When nothing is
// left after cleaning, the result is false and both output strings keep their old content.
bool SplitBirthNumber(std::string_view text, std::string& first_part,
                      std::string& second_part) {
  std::string s = remove_first_slash(text);
  s = RemoveChar(RemoveChar(s, U' '), U'.');
  s = TrimSpaces(s);
  if (s.empty()) return false;
  first_part = utf8_substr(s, 0, 6);
  second_part = utf8_substr(s, 6, 4);
  return true;
}

// A second part that is missing or zero marks the text as a mere date of birth: "850523/0000"
// becomes "23.5.1985", without leading zeros. Text that does not fit this, a full birth number
// included, comes back unchanged.
std::string BirthNumberOrDateText(std::string_view text) {
  std::string first;
  std::string second;
  if (!SplitBirthNumber(text, first, second)) return std::string(text);
  int code = 0;
  const std::int32_t suffix = read_int(second, code);
  if (!(second.empty() || (code == 0 && suffix == 0))) return std::string(text);
  const std::int32_t prefix = read_int(first, code);
  // Below 100 only day digits are present; month and year would both be 0.
  if (code != 0 || prefix < 100) return std::string(text);
  const TYPDATUM date = BirthNumberToPacked(first);
  if (IsEmptyDate(date)) return std::string(text);
  return IntToString(date.DEN) + "." + IntToString(date.MES) + "." + IntToString(date.ROK);
}

// ---- checks reporting through a check-result record ----------------------------------

bool CheckBirthNumberDatePart(std::string_view first_part, bool required,
                              const std::string& label, TRecHlasErr& rec) {
  const std::string first = TrimSpaces(first_part);
  if (first.empty()) {
    if (!required) return true;
    report(label, ": není zadána část rodného čísla před lomítkem", rec);
    return false;
  }
  // This test must precede decode, since first_part_value would turn bad text into 0 and the user
  // would read about month 0 instead of invalid characters.
  if (!is_integer_text(first)) {
    report(label,
           ": chybné 1. část rodného čísla obsahuje neplatné znaky\"" + std::string(first_part) +
               "\"",
           rec);
    return false;
  }
  const DecodedDate d = decode(first_part_value(first));
  if (d.month < 1 || d.month > 12) {
    // The message shows the decoded month, not the typed one: 63 is reported as 13.
    report(label, ": Chybné rodné číslo - měsíc \"" + IntToString(d.month) + "\"", rec);
    return false;
  }
  // The month is known to be 1 to 12 here, and the year is needed for the length of February.
  if (d.day < 1 || d.day > DaysInMonthOfYear(d.year, d.month)) {
    report(label, ": Chybné rodné číslo - den \"" + IntToString(d.day) + "\"", rec);
    return false;
  }
  return true;
}

bool CheckBirthNumberModulo11(std::string_view number, const std::string& label,
                              TRecHlasErr& rec) {
  const std::string n = TrimSpaces(RemoveChar(number, U'/'));
  // An empty number passes; whether one is required is decided by the date part check.
  if (n.empty()) return true;
  int code = 0;
  // Ten digits can exceed 32 bits, so the number is read as a double, which holds whole numbers of
  // this size exactly and keeps the remainder by 11 exact.
  double value = 0;
  try {
    value = ValDouble(n, code);
  } catch (const RangeError&) {
    code = 1;
  }
  const std::string whole = Int64ToString(static_cast<std::int64_t>(std::trunc(value)));
  if (code != 0) {
    report(label, ": chybné rodné číslo, obsahuje neplatné znaky\"" + whole + "\"", rec);
    return false;
  }
  if (std::fmod(value, 11.0) != 0.0) {
    report(label, ": chybné rodné číslo - kontrola modulo 11 \"" + whole + "\"", rec);
    return false;
  }
  return true;
}

// required has an effect only together with check_date_part. For the old form the second part is
// not looked at.
bool CheckBirthNumberParts(std::string_view first_part, std::string_view second_part,
                           bool check_date_part, bool required, const std::string& label,
                           TRecHlasErr& rec) {
  if (check_date_part && !CheckBirthNumberDatePart(first_part, required, label, rec))
    return false;
  if (FirstTwoDigitsIn27To53(first_part)) return true;
  return CheckBirthNumberModulo11(TrimSpaces(first_part) + TrimSpaces(second_part), label, rec);
}

bool CheckBirthDateNotAfterPeriod(std::string_view first_part, bool required, int month,
                                  int year, const std::string& label, TRecHlasErr& rec) {
  if (!CheckBirthNumberDatePart(first_part, required, label, rec)) return false;
  const TYPDATUM date = BirthNumberToPacked(first_part);
  // The month counts only within the same year: a birth in May 1985 is refused against April 1985.
  // The day is not compared, so a birth on any day of the given month passes.
  if (date.ROK > year || (date.ROK == year && date.MES > month)) {
    report(label,
           ": datum z rodného čísla je větší než aktuální datum zpracovnání mezd\r\"" +
               std::string(first_part) + " => " + DateToDotText(date) + "\"",
           rec);
    return false;
  }
  return true;
}

// ---- checks returning their message ---------------------------------------------------

bool CheckBirthNumberDatePartText(std::string_view first_part, std::string& message) {
  const std::string first = TrimSpaces(first_part);
  if (first.empty()) {
    message = "Není zadána část rodného čísla před lomítkem";
    return false;
  }
  const DecodedDate d = decode(first_part_value(first));
  if (d.month < 1 || d.month > 12) {
    message = "Chybné rodné číslo - měsíc";
    return false;
  }
  if (d.day < 1 || d.day > DaysInMonthOfYear(d.year, d.month)) {
    message = "Chybné rodné číslo - den";
    return false;
  }
  return true;
}

bool CheckBirthNumberModulo11Text(std::string_view number, std::string& message) {
  // The label has to be copied out first, because message is overwritten with the error text.
  const std::string label = message;
  const std::string n = TrimSpaces(remove_first_slash(number));
  if (n.empty()) return true;
  const bool warn = !label.empty() && label != "0";
  int code = 0;
  double value = 0;
  try {
    value = ValDouble(n, code);
  } catch (const RangeError&) {
    code = 1;
  }
  if (code != 0) {
    if (warn)
      InformOk("Upozornění", label + ": Rodné číslo obsahuje nepovolené znaky\"" + n + "\"");
    message = "Rodné číslo obsahuje nepovolené znaky \"" + n + "\"";
    return false;
  }
  if (std::fmod(value, 11.0) != 0.0) {
    if (warn)
      InformOk("Upozornění", label + ": chybné rodné číslo (kontrola modulo 11) \"" + n + "\"");
    message = "chybné rodné číslo (kontrola modulo 11) \"" + n + "\"";
    return false;
  }
  return true;
}

bool CheckBirthNumberRules(std::string_view first_part, std::string_view second_part,
                           bool check_date_part, std::string& message) {
  if (check_date_part && !CheckBirthNumberDatePartText(first_part, message)) return false;
  // Returning here leaves message as it was, possibly still holding the label, so callers must go
  // by the result and not by the text.
  if (FirstTwoDigitsIn27To53(first_part)) return true;
  return CheckBirthNumberModulo11Text(TrimSpaces(first_part) + TrimSpaces(second_part), message);
}

bool ValidateBirthNumber(std::string_view text, std::int32_t& birth_date, bool check_date_part,
                         std::string& errors) {
  const std::string t = TrimSpaces(text);
  if (t.empty()) return false;
  if (utf8_length(t) < 9) {
    errors += " chybná délka rodného čísla";
    return false;
  }
  const std::string first = utf8_substr(t, 0, 6);
  const std::string rest = utf8_substr(t, 6, std::string::npos);
  if (!is_integer_text(first)) {
    errors += " chybná první část rodného čísla";
    return false;
  }
  if (!is_integer_text(rest)) {
    errors += " chybná druhá část rodného čísla";
    return false;
  }
  // Starting empty means no label, so the modulo 11 check shows no warning window. Its detailed
  // text is dropped in favour of the general one below.
  std::string message;
  if (!CheckBirthNumberRules(first, rest, check_date_part, message)) {
    // Only a failed rule check stores -1; the earlier returns for empty, short or non-numeric text
    // leave birth_date untouched.
    birth_date = -1;
    errors += " chybné rodné číslo";
    return false;
  }
  const DecodedDate d = decode(first_part_value(first));
  birth_date = DatePartsToYmdNumber(d.year, d.month, d.day);
  return true;
}

// Runs the same validation without the date part check and drops the decoded date; errors is
// appended to, not replaced.
bool IsValidBirthNumber(std::string_view text, std::string& errors) {
  std::int32_t birth_date = 0;
  return ValidateBirthNumber(text, birth_date, false, errors);
}

// ---- as a filing's authority checks it -------------------------------------------------

bool DigitsDivisibleBy11(std::string_view digits) {
  if (digits.empty()) return false;
  int rest = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    // Carrying only the remainder lets the text have any length without overflow. For "121" it
    // goes 1, then 12 % 11 = 1, then 11 % 11 = 0, so the number passes.
    rest = (rest * 10 + (c - '0')) % 11;
  }
  return rest == 0;
}

bool FilingBirthNumberValid(std::string_view number) {
  std::string digits(number);
  // A slash anywhere else stays in the text and makes the digit tests fail.
  if (const std::size_t slash = digits.find('/'); slash == 6) digits.erase(slash, 1);
  if (digits.size() == 9) {
    // Nine digits only before 1954, without a check digit.
    const bool numeric = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // numeric must be tested first, so that the year is computed from real digits; 53 passes, 54
    // does not.
    return numeric && (digits[0] - '0') * 10 + (digits[1] - '0') < 54;
  }
  if (digits.size() != 10) return false;
  if (DigitsDivisibleBy11(digits)) return true;
  // The rest 10 of the first nine digits was written with the check digit 0.
  int rest = 0;
  for (std::size_t i = 0; i < 9; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return false;
    rest = (rest * 10 + (digits[i] - '0')) % 11;
  }
  // 850523002 leaves 10, so 8505230020 is accepted although the whole number leaves 1.
  return rest == 10 && digits[9] == '0';
}

// ---- generating ------------------------------------------------------------------------

std::string MakeBirthNumberSuffix(std::string_view first_part,
                                  std::string_view current_second_part, int attempt) {
  int code = 0;
  const std::int64_t n = read_int(TrimSpaces(first_part), code);
  if (n == 0) return "0000";
  const bool old_form = FirstTwoDigitsIn27To53(first_part);
  const std::int64_t m = old_form ? 1000 : 10000;
  const int width = old_form ? 3 : 4;
  const std::int64_t base = old_form ? 110 : 1122;
  const std::int64_t r = (n * m) % 11;
  const std::int64_t s = 11 * std::int64_t(attempt) + (11 - r);
  std::string second = IntToStrPadLeft("0", s + base, width);
  // Another 11 keeps the number divisible while making it differ from the current one. It then
  // equals the result of the next attempt.
  if (second == TrimSpaces(current_second_part)) second = IntToStrPadLeft("0", s + 11 + base, width);
  return second;
}

}  // namespace pel::core
