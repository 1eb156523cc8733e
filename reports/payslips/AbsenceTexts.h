#pragma once
// The names and descriptions of the deviation kinds (the absences and
// worked-hour deviations entered each month) and of the items of the hour,
// calendar-day and working-day areas of the wage sheet, with a label of at
// most 20 characters for every item ("H 30 Hod v úkol.mzdě"). Constant
// data, built once on first use; the reference vocabulary of the deviation
// codes and of the item numbers by which the payslips read the wage sheet.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::reports {

struct TItemTextRec {
  std::uint16_t code = 0;   // deviation code or item number
  std::string short_name;   // at most 15 characters
  std::string medium_name;  // at most 20 characters
  std::string long_name;    // at most 30 characters
  std::string description;  // any length
};

inline constexpr std::size_t kItemShortNameChars = 15;
inline constexpr std::size_t kItemMediumNameChars = 20;
inline constexpr std::size_t kItemLongNameChars = 30;
inline constexpr std::size_t kItemLabelChars = 20;

// Row i (from 1) of each table is element i - 1. The deviation table is
// in the order of its codes' groups (1-21, 35..45, 1001-1018, 1022..9026,
// 1021 last); in the item tables the code is the row number.
[[nodiscard]] const std::vector<TItemTextRec>& DeviationTexts();        // 74 rows
[[nodiscard]] const std::vector<TItemTextRec>& HourItemTexts();         // 77 rows
[[nodiscard]] const std::vector<TItemTextRec>& CalendarDayItemTexts();  // 58 rows
[[nodiscard]] const std::vector<TItemTextRec>& WorkingDayItemTexts();   // 60 rows

// "H ", "K " or "P ", the item number in two digits, a blank and the short
// name, cut to 20 characters.
[[nodiscard]] const std::vector<std::string>& HourItemLabels();
[[nodiscard]] const std::vector<std::string>& CalendarDayItemLabels();
[[nodiscard]] const std::vector<std::string>& WorkingDayItemLabels();

}  // namespace pel::reports
