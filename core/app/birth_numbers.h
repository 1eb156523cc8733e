#pragma once
// The Czech birth number (rodné číslo): the first part YYMMDD carries the
// date of birth and the sex, the second part makes the whole number
// divisible by 11 (numbers of people born before 1954 have a three-digit
// second part and no check). Everything the program does with a birth
// number as such lives here: decoding, building, formatting, the checks and
// a made-up valid second part.
//
// The checks come in two forms: those taking a TRecHlasErr report through
// ReportCheckError under "Chyba" with the field label; the "Text" forms hand
// their message back to the caller. Every check returns true when the value
// passes and never throws.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"

namespace pel::core {

// The first two digits are 27 to 53: a number of the old form (before 1954)
// without a check digit.
[[nodiscard]] bool FirstTwoDigitsIn27To53(std::string_view number);

// ---- decoding and building ---------------------------------------------------------

// Decodes the date part; female is 1 for a woman, 0 for a man. An
// impossible date leaves the empty date.
void BirthNumberToDate(std::string_view first_part, std::uint8_t& female, TYPDATUM& date);
[[nodiscard]] TYPDATUM BirthNumberToPacked(std::string_view first_part);
// "DD.MM.RRRR" of the first six characters; empty for a short text or an
// empty date.
[[nodiscard]] std::string BirthNumberToDateText(std::string_view text);
[[nodiscard]] bool BirthNumberMatchesDate(std::string_view text, TYPDATUM date);
void BirthNumberToPeriod(std::string_view first_part, TYPOBDOBI& period);
void MakeBirthNumberPrefixParts(std::uint8_t female, int year, int month, int day,
                                std::string& first_part);
void MakeBirthNumberPrefix(std::uint8_t female, TYPDATUM date, std::string& first_part);

// ---- formatting ---------------------------------------------------------------------

[[nodiscard]] std::string FormatBirthNumber(bool without_slash, std::string_view first_part,
                                            std::string_view second_part);
[[nodiscard]] std::string JoinBirthNumberParts(std::string_view first_part,
                                               std::string_view second_part);
[[nodiscard]] bool SplitBirthNumber(std::string_view text, std::string& first_part,
                                    std::string& second_part);
[[nodiscard]] std::string BirthNumberOrDateText(std::string_view text);

// ---- checks reporting through a check-result record ----------------------------------

[[nodiscard]] bool CheckBirthNumberDatePart(std::string_view first_part, bool required,
                                            const std::string& label, TRecHlasErr& rec);
[[nodiscard]] bool CheckBirthNumberModulo11(std::string_view number, const std::string& label,
                                            TRecHlasErr& rec);
[[nodiscard]] bool CheckBirthNumberParts(std::string_view first_part,
                                         std::string_view second_part, bool check_date_part,
                                         bool required, const std::string& label,
                                         TRecHlasErr& rec);
[[nodiscard]] bool CheckBirthDateNotAfterPeriod(std::string_view first_part, bool required,
                                                int month, int year, const std::string& label,
                                                TRecHlasErr& rec);

// ---- checks returning their message ---------------------------------------------------

[[nodiscard]] bool CheckBirthNumberDatePartText(std::string_view first_part,
                                                std::string& message);
// The message holds the field label on entry: a label other than "" and "0"
// also shows the warning at once.
[[nodiscard]] bool CheckBirthNumberModulo11Text(std::string_view number, std::string& message);
[[nodiscard]] bool CheckBirthNumberRules(std::string_view first_part,
                                         std::string_view second_part, bool check_date_part,
                                         std::string& message);
// Digits only (no "/"); the messages are appended to errors; the date of
// birth as RRRRMMDD, -1 when the number is wrong.
[[nodiscard]] bool ValidateBirthNumber(std::string_view text, std::int32_t& birth_date,
                                       bool check_date_part, std::string& errors);
[[nodiscard]] bool IsValidBirthNumber(std::string_view text, std::string& errors);

// ---- as a filing's authority checks it -------------------------------------------------

// Digits only, divisible by 11 (an IK MPSV; a birth number from 1954).
[[nodiscard]] bool DigitsDivisibleBy11(std::string_view digits);
// A birth number as the authorities check it in a filing: nine digits
// before 1954, ten divisible by 11 (or the first nine leaving 10 with the
// check digit 0); a "/" after the sixth digit is allowed.
[[nodiscard]] bool FilingBirthNumberValid(std::string_view number);

// ---- generating ------------------------------------------------------------------------

// A second part that makes the number divisible by 11 and differs from the
// current one; callers try attempt = 0, 1, 2 ... until the number is unused.
[[nodiscard]] std::string MakeBirthNumberSuffix(std::string_view first_part,
                                                std::string_view current_second_part,
                                                int attempt);

}  // namespace pel::core
