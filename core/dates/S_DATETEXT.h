#pragma once
// Dates, periods and times as texts under the Czech masks (D day, M month,
// R year, H hours, M minutes, S seconds, T fraction), ISO 8601 date-time texts,
// time stamps and the local time-zone offset. Nothing here follows the
// machine's locale; now and today are the process's local time (TZ).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"

namespace pel::core {

// ---- writing ----------------------------------------------------------------------

// A date with year 0 gives an empty text unless write_empty is set.
[[nodiscard]] std::string DateToTextMask(TYPDATUM date, std::string_view mask, bool write_empty);
[[nodiscard]] std::string PeriodToTextMask(std::string_view mask, TYPOBDOBI period);
// "HHMMSSTT", "HHMMSS", "HH-MM-SS", "HH:MM:SS", "HH:MM"; other masks give "".
[[nodiscard]] std::string TimeToTextMask(std::uint16_t hour, std::uint16_t minute,
                                         std::uint16_t second, std::uint16_t fraction,
                                         std::string_view mask);
[[nodiscard]] std::string DateToDotText(TYPDATUM date);      // DD.MM.RRRR
[[nodiscard]] std::string DateToYmdDotText(TYPDATUM date);   // RRRR.MM.DD
[[nodiscard]] std::string DateToYmdText(TYPDATUM date);      // RRRRMMDD
[[nodiscard]] std::string PeriodToSlashText(TYPOBDOBI period);   // MM/RRRR
[[nodiscard]] std::string NowTimeStampText();                    // HHMMSSTT
[[nodiscard]] std::string DateToDotTextBlank(TYPDATUM date);
[[nodiscard]] std::string DateToShortDotText(TYPDATUM date);
[[nodiscard]] std::string DateToYmdTextSep(TYPDATUM date, std::string_view separator);
[[nodiscard]] std::string LastDayOfMonthText(int year, int month);
[[nodiscard]] std::string TodayText(std::string_view mask);
[[nodiscard]] std::string NowTimeText(std::string_view mask);

// ---- converting between fixed texts -------------------------------------------------

[[nodiscard]] std::string DotTextToYmdDotText(std::string_view text);

// ---- reading -----------------------------------------------------------------------------

[[nodiscard]] bool DotTextToDate(std::string_view text, bool allow_empty, TYPDATUM& date);
// A date as people type it, made "DD.MM.RRRR": blanks become "0", and a
// day or month of one digit gets its leading zero ("1.2.2024" gives
// "01.02.2024"). Whether the result is a date is left to DotTextToDate.
[[nodiscard]] std::string PadDotDateText(std::string_view text);
// DotTextToDate of the padded text.
[[nodiscard]] bool TypedDotTextToDate(std::string_view text, bool allow_empty, TYPDATUM& date);
[[nodiscard]] bool YmdDotTextToDate(std::string_view text, bool allow_empty, TYPDATUM& date);
// The parts are stored even when they are no valid period; the result says
// whether they are.
[[nodiscard]] bool SlashTextToPeriod(std::string_view text, TYPOBDOBI& period);
[[nodiscard]] bool ParseFlexibleDateText(std::string_view text, TYPDATUM& date);
[[nodiscard]] bool TextToTimeRec(std::string_view text, TYPHODMINSEK& time);
[[nodiscard]] bool ParseTimeText(std::string_view text, TYPHODMINSEKMILI& time);
[[nodiscard]] bool IsoDateTimeTextToDateTime(std::string_view text, TDateTime& value);

// ---- date-time texts and stamps ---------------------------------------------------------

[[nodiscard]] std::string DateTimeToTextParts(TDateTime value, bool year_first,
                                              std::string_view date_separator,
                                              std::string_view date_time_separator,
                                              std::string_view time_separator,
                                              std::string_view fraction_separator);
[[nodiscard]] std::string NowIsoText();
[[nodiscard]] std::string NowCompactStamp10();
// The ten-character stamp of a given local time.
[[nodiscard]] std::string CompactStamp10Of(const DateTimeParts& time);
// The local offset from UTC now, "+01:00" / "+02:00" in Prague.
[[nodiscard]] std::string TimeZoneOffsetText();
// The local offset in force at a local date-time.
[[nodiscard]] std::string TimeZoneOffsetTextAt(TDateTime local_value);
// 2026-03-05T14:07:09+01:00, with the offset in force at that moment.
[[nodiscard]] std::string DateTimeToIsoTextWithZone(TDateTime value);
// The six-letter answer of the service access dialog for its two texts.
[[nodiscard]] std::string ServiceAccessCodeFor(std::string_view first, std::string_view second);

// How the answer is made: character i of the answer takes the character at
// `first` of the first text and at `second` of the second text (0-based; a
// missing character counts 0), adds their codes and the offset, and maps the
// sum onto A-Z. The procedure that issues answer codes to users uses the
// same table, so it is an installation setting (section "ServiceAccess",
// keys "Pair1".."Pair6" = "first,second,offset"); the built-in table is the
// default.
struct ServiceAccessPair {
  std::size_t first = 0;
  std::size_t second = 0;
  std::uint32_t offset = 0;
  friend bool operator==(const ServiceAccessPair&, const ServiceAccessPair&) = default;
};
using ServiceAccessTable = std::array<ServiceAccessPair, 6>;
[[nodiscard]] ServiceAccessTable DefaultServiceAccessTable();
void SetServiceAccessTable(const ServiceAccessTable& table);
[[nodiscard]] const ServiceAccessTable& GetServiceAccessTable();
// Reads the table from the settings file; false (the table unchanged) when
// the file cannot be read or a given pair is not three numbers in range
// (positions below 64, offsets below 26).
[[nodiscard]] bool LoadServiceAccessSettings(const std::string& path);

}  // namespace pel::core
