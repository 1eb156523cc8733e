#pragma once
// Day numbers and pictures: the date, time and numeric pictures that the
// data-field definitions carry (mm/dd/yy, hh:mm:ss, ###,###.##).
//
// Day numbers count from 1 January 1600 (= 0); -1 marks a bad date. Times are
// seconds since midnight; -1 marks a bad time. Date and time pictures and
// their results are cut to 20 characters, other texts to 255.

#include <cstdint>
#include <string>
#include <string_view>

namespace pel::core {

inline constexpr std::int32_t kBadDate = -1;
inline constexpr std::int32_t kBadTime = -1;

// Module settings of the picture routines; one set per process, resettable.
struct TPDateSettings {
  int century_threshold = 1900;  // two-digit years mean 19xx unless raised
  char32_t date_separator = U'/';
  char32_t time_separator = U':';
  bool upper_case_am_pm = false;
  int default_month = 0;  // 0: the current month
  int default_year = 0;   // 0: the current year
  std::string currency_sign = "$";
  bool exchange_comma_and_point = false;

  bool operator==(const TPDateSettings&) const = default;
};
[[nodiscard]] TPDateSettings& TPDateSettingsRef();
void ResetTPDateSettings();

// ---- day numbers ----------------------------------------------------------------

[[nodiscard]] int DaysInMonthTP(int month, int year);
[[nodiscard]] bool IsValidDayMonthYear(int day, int month, int year);

// ---- date and time pictures ---------------------------------------------------------

// The year comes back as read (two digits stay two digits); validity checks
// it expanded.
[[nodiscard]] bool DatePictureToDayMonthYear(std::string_view picture, std::string_view text,
                                             int& day, int& month, int& year);
[[nodiscard]] std::string DayMonthYearToDatePicture(std::string_view picture, int day, int month,
                                                    int year);
[[nodiscard]] bool TimePictureToHMS(std::string_view picture, std::string_view text, int& hours,
                                    int& minutes, int& seconds);
[[nodiscard]] std::string SecondsToTimePicture(std::string_view picture, std::int32_t seconds);
void SecondsToHMS(std::int32_t seconds, int& hours, int& minutes, int& secs);
[[nodiscard]] std::int32_t HMSToSeconds(int hours, int minutes, int seconds);
[[nodiscard]] bool IsValidHMS(int hours, int minutes, int seconds);

// ---- numbers and short texts -----------------------------------------------------------

[[nodiscard]] std::string FormatByPicture(std::string_view picture, double value);
// A whole number as FormatByPicture writes it into a picture of `places`
// digit places and nothing else, without a value or a picture made of it.
[[nodiscard]] std::string FormatWholeInDigitPlaces(std::int64_t value, std::size_t places);
// The same in place of what `out` held, in its room.
void FormatWholeInDigitPlacesInto(std::int64_t value, std::size_t places, std::string& out);

}  // namespace pel::core
