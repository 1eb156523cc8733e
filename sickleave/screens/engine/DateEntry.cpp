/*
 * Judges a date typed as day, month and year with dots, and returns either the accepted date as
 * normalized text or a message naming the wrong part. JudgeDateEntry strips the spaces, settles
 * the empty entry, splits at the first two dots and then checks year, month, day and the limit of
 * today in that order, stopping at the first fault.
 */
#include "sickleave/screens/engine/DateEntry.h"

#include <charconv>
#include <optional>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"

namespace pel::sickleave::screens {

namespace {

// A part of the date as a whole number; none for anything else.
std::optional<int> WholeNumber(std::string_view part) {
  const std::string trimmed = core::TrimSpaces(part);
  if (trimmed.empty()) return std::nullopt;
  int value = 0;
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  // std::from_chars does not take a leading plus, so it is stepped over here.
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole part must be used up: "12a" is refused, and so is the year "2025." left by a third
  // dot.
  if (error != std::errc{} || end != last) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view item) { return "Údaj \"" + std::string(item) + "\""; }

}  // namespace

std::string BadDatePartMessage(std::string_view item, std::string_view part, std::string_view stripped) {
  return Quoted(item) + " nemá správně zadán " + std::string(part) + " [" + std::string(stripped) + "]";
}

TDateEntryVerdict JudgeDateEntry(std::string_view typed, std::string_view item, bool required,
                                 bool not_after_today, core::TYPDATUM today) {
  TDateEntryVerdict v;
  v.text = std::string(typed);
  std::string stripped;
  for (const char c : typed)
    if (c != ' ') stripped += c;
  // An untouched mask such as "  .  .    " and a zero date "00.00.0000" both count as empty, as
  // does no text at all.
  if (stripped.find_first_not_of(".0") == std::string::npos) {
    v.empty = true;
    if (required) {
      v.message = Quoted(item) + " musí být vyplněn";
      return v;
    }
    v.accepted = true;
    return v;
  }
  const std::size_t first_dot = stripped.find('.');
  const std::size_t second_dot = first_dot == std::string::npos ? std::string::npos : stripped.find('.', first_dot + 1);
  const std::string_view all(stripped);
  const std::string_view day_part = all.substr(0, first_dot);
  const std::string_view month_part =
      first_dot == std::string::npos ? std::string_view() : all.substr(first_dot + 1, second_dot - first_dot - 1);
  const std::string_view year_part = second_dot == std::string::npos ? std::string_view() : all.substr(second_dot + 1);

  // The year is judged first because the day's limit depends on year and month. An entry "5.3" has
  // no second dot, hence no year, and is reported as a wrong year.
  const std::optional<int> year = WholeNumber(year_part);
  if (!year || *year < 1900 || *year > 2100) {
    v.message = BadDatePartMessage(item, "Rok", stripped);
    return v;
  }
  // An unreadable month becomes 0 and falls to the range check below; the day is treated alike.
  const int month = WholeNumber(month_part).value_or(0);
  if (month < 1 || month > 12) {
    v.message = BadDatePartMessage(item, "Měsíc", stripped);
    return v;
  }
  // The calendar knows no days before 1901, so a date of 1900 is refused here.
  const int day = WholeNumber(day_part).value_or(0);
  // The limit follows leap years: 29.2.2024 passes, 29.2.2025 does not.
  if (day < 1 || day > core::DaysInMonthOfYear(*year, month)) {
    v.message = BadDatePartMessage(item, "Den", stripped);
    return v;
  }
  // The narrowing casts lose nothing, as the checks above bound all three values.
  const core::TYPDATUM date{static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month),
                            static_cast<std::uint16_t>(*year)};
  if (not_after_today && core::DateToYmdNumber(date) > core::DateToYmdNumber(today)) {
    v.message = Quoted(item) + " nesmí být vyšší než aktuální datum [případně zkontrolujte nastavení v PC]";
    return v;
  }
  v.accepted = true;
  v.text = core::DateToDotText(date);
  return v;
}

}  // namespace pel::sickleave::screens
