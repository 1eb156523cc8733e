/*
 * Checks an employee's birth date and birth number against each other and against the processing
 * period, and fills in a missing birth surname. A check returns true when the value passes or the
 * rule does not apply; otherwise it puts a finding with its number, items and text into the
 * caller's record. Exempt categories and activity kinds are sorted out first, before any text is
 * parsed. The period and the company settings are fetched on each call, so results depend on that
 * shared state as well as on the arguments.
 */
#include "payrolldata/masterrules/birth_number_rules.h"

#include "core/app/birth_numbers.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payrolldata/masterrules/hire_exit_rules.h"

namespace pel::payrolldata {

namespace {
std::string birthNumberRulesQ(const std::string& v) { return "\"" + v + "\""; }
// Empty text counts as not numeric, and so do accented letters, whose UTF-8 bytes lie outside '0'
// to '9'.
bool all_digits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}
}  // namespace

// Compares years alone. With a minimum age of 15 and the period in 2026, a birth in 2011 passes
// and one in 2012 is reported; the month is left to CheckBirthDateMinimumAge.
bool CheckBirthDateYear(TYPDATUM birth, TYPDATUM arising, std::uint8_t kz, TRecHlasErr& rec,
                        const std::string& items) {
  if (kz > 8) return true;
  if (birth.ROK <= 1900)
    return Fail(rec, 3111, 0, kCaptionError, items, "Rok je menší než 1901 " + birthNumberRulesQ(std::to_string(birth.ROK)));
  const int age = MinimumHireAge(arising);
  if (CurrentProcessingPeriod().year - age < birth.ROK)
    return Fail(rec, 3111, 0, kCaptionError, items,
                "Zaměstnanci je méně jak " + std::to_string(age) + " let " + birthNumberRulesQ(core::DateToDotText(birth)));
  return true;
}

bool CheckBirthDateMinimumAge(std::uint8_t kz, std::uint8_t ps, TYPDATUM arising,
                              TRecHlasErr& rec, const std::string& items, TYPDATUM birth) {
  if (kz > 8) return true;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  const int age = MinimumHireAge(arising);
  // Work state 10 is allowed one month more. With an age of 15 and period 5/2026, a birth in
  // 5/2011 passes and one in 6/2011 fails, but in state 10 the latter passes too. Period months
  // above 12 count as December, so they do not run into the next year.
  const int limit = core::MonthOrdinal(p.year, p.month > 12 ? 12 : p.month) + (ps == 10 ? 1 : 0);
  if (core::MonthOrdinal(birth.ROK + age, birth.MES) <= limit) return true;
  return Fail(rec, 3117, 0, kCaptionError, items,
              "Chybné datum narození - mladší " + std::to_string(age) + " let");
}

bool CheckBirthNumber(const std::string& first_part, std::uint8_t kz, bool foreigner,
                      TRecHlasErr& rec, const std::string& items, std::uint8_t dc) {
  const std::string first = core::TrimSpaces(first_part);
  if (kz >= 9 || foreigner || ((dc == 2 || dc == 22) && first.empty())) return true;
  // Anything but six digits cannot be decoded: reported as incomplete.
  if (core::utf8_length(first) < 6 || !all_digits(first.substr(0, 6)))
    return Fail(rec, 3115, 0, kCaptionError, items,
                "Nejsou zadány všechny číslice (délka menší jak 6)\r a zadáno je " + birthNumberRulesQ(first));
  const ProcessingPeriod p = CurrentProcessingPeriod();
  int year = 0, month = 0, day = 0;
  // The digit test above keeps std::stoi from throwing. Leading zeros are lost in the number:
  // "010203" arrives as 10203.
  core::BirthNumberDateParts(std::stoi(first.substr(0, 6)), year, month, day);
  // For a period in 2026 the year 2012 passes and 2013 is reported.
  if (p.year <= year + 13)
    return Fail(rec, 3115, 0, kCaptionError, items,
                "Z roku v rodném čísle vyplývá, že zaměstnanci je méně jak 14 let\r" + birthNumberRulesQ(std::to_string(year)));
  if (month < 1 || month > 12)
    return Fail(rec, 3115, 0, kCaptionError, items, "Rodné číslo - měsíc " + birthNumberRulesQ(std::to_string(month)));
  // Needs the month test before it, so that the day count is asked for a month from 1 to 12.
  if (day < 1 || day > core::DaysInMonthOfYear(year, month))
    return Fail(rec, 3115, 0, kCaptionError, items, "Rodné číslo - neexistující den " + birthNumberRulesQ(std::to_string(day)));
  return true;
}

bool CheckBirthNumberSuffix(const std::string& second_part, std::uint8_t kz, std::uint8_t female,
                            TRecHlasErr& rec, const std::string& items, std::uint8_t dc,
                            const std::string& citizenship, bool foreigner, TYPDATUM birth,
                            const std::string& first_part) {
  const std::string second = core::TrimSpaces(second_part);
  if (kz >= 9 || ((dc == 2 || dc == 22) && second.empty())) return true;
  std::string prefix;
  core::MakeBirthNumberPrefix(female, birth, prefix);
  const std::string first = core::TrimSpaces(first_part);
  // All the conditions must hold for a finding. A first part that does not fit the birth date
  // passes here, because CheckBirthNumberMatchesBirthDate reports that case as 3114.
  if (first == prefix && (!foreigner || citizenship == "SK") && core::FirstTwoDigitsIn27To53(first) &&
      core::utf8_length(second) == 4)
    return Fail(rec, 3116, 0, kCaptionError, items,
                "Za lomítkem jsou čtyři znaky a rok narození je menší než 54\r" +
                    birthNumberRulesQ(std::to_string(birth.ROK) + " ; " + second));
  return true;
}

// Compares the first part with the one built from sex and birth date, then has both parts checked
// together. With the birth_number_marker setting on, findings are still recorded but the result is
// true, so callers cannot take true to mean that there was no finding.
bool CheckBirthNumberMatchesBirthDate(bool editor, std::uint8_t ps, const std::string& first_part,
                                      TRecHlasErr& rec, const std::string& items, std::uint8_t dc,
                                      std::uint8_t female, bool foreigner, std::uint8_t kz,
                                      TYPDATUM birth, const std::string& second_part) {
  const std::string first = core::TrimSpaces(first_part);
  const std::string second = core::TrimSpaces(second_part);
  if (kz > 8 || foreigner || (dc == 6 && (first.empty() || second.empty()))) return true;
  const bool marker = CurrentRuleSettings().birth_number_marker;
  std::string prefix;
  core::MakeBirthNumberPrefix(female, birth, prefix);
  if (first != prefix) {
    Fail(rec, 3114, 1, kCaptionError, items,
         "Rodné číslo neodpovídá datu narození " + birthNumberRulesQ(core::DateToDotText(birth) + " ; " + first));
    // A mismatch ends the rule here; the two parts are not checked further.
    return marker;
  }
  bool passed = true;
  if (editor) {
    // Not shown here: the editor shows the finding under its own code.
    TRecHlasErr quiet = rec;
    // Set on a copy, so the caller's own display setting stays as it was. Only the text is carried
    // back, under code 3114.
    quiet.ShowAtOnce = false;
    passed = core::CheckBirthNumberParts(first, second, false, false, items, quiet);
    if (!passed) {
      rec.Text = quiet.Text;
      rec.Code = 3114;
      rec.SubCode = 2;
    }
  } else {
    // The finding is composed under this code; a pass leaves the record's
    // code as it was.
    const std::int32_t code = rec.Code, sub_code = rec.SubCode;
    rec.Code = 3114;
    rec.SubCode = ps == 10 ? 3 : 2;
    passed = core::CheckBirthNumberParts(first, second, true, true, items, rec);
    if (passed) {
      rec.Code = code;
      rec.SubCode = sub_code;
    }
  }
  return passed || marker;
}

bool FillBirthSurname(std::string& birth_surname, const std::string& surname) {
  if (!core::TrimSpaces(birth_surname).empty()) return false;
  // Cut by characters and not bytes, so an accented letter at the limit is not split.
  birth_surname = core::utf8_substr(surname, 0, 25);
  return true;
}

}  // namespace pel::payrolldata
