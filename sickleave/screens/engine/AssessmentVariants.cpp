/*
 * Lists the calendar-year windows that can replace the standard twelve months, and applies the one
 * chosen. Months are handled as a single running number, so stepping back a year is subtracting
 * 12.
 */
#include "sickleave/screens/engine/AssessmentVariants.h"

#include <algorithm>

#include "core/dates/S_DATETEXT.h"

namespace pel::sickleave::screens {

namespace {

// January 2020 is 2020 * 12 + 0 = 24240, and Period turns it back into month 1 of 2020.
int Months(core::TYPOBDOBI p) { return p.ROK * 12 + p.MES - 1; }
core::TYPOBDOBI Period(int months) {
  return {static_cast<std::uint8_t>(months % 12 + 1), static_cast<std::uint16_t>(months / 12)};
}
std::string Window(int last) { return core::PeriodToSlashText(Period(last - 11)) + " - " + core::PeriodToSlashText(Period(last)); }

}  // namespace

TAssessmentVariants AssessmentPeriodVariants(core::TYPDATUM start, core::TYPDATUM entry_date, int months_back,
                                             core::TYPOBDOBI period) {
  TAssessmentVariants out;
  const int s = Months({start.MES, start.ROK});
  const int e = Months({entry_date.MES, entry_date.ROK});
  const int lowest = Months({1, 2020});
  int n = s % 12;  // the months back to January of the start's year
  int t = s - n;
  // For a January start the previous calendar year is already the standard window, so the list
  // begins a year earlier.
  if (n == 0) {
    n = 12;
    t = s - 12;
  }
  // A start in May 2023 has n = 4 and t = January 2023: the first window is 01/2022 - 12/2022 with
  // months_back + 4, the next is 2021 with + 16, and the last is 2019, where t reaches January
  // 2020. An empty entry date gives e = -1 and never stops the loop.
  for (int i = 0; t >= lowest; t -= 12, n += 12) {
    if (t < e) {
      if (i == 0) {
        out.possible = false;
        return out;
      }
      break;
    }
    ++i;
    out.variants.push_back({Window(t - 1), std::min(months_back + n, 255), Period(t), false});
  }
  out.variants.push_back({Window(s - 1), months_back, period, true});
  return out;
}

void ApplyAssessmentVariant(const TAssessmentVariant& v, core::TYPDATUM& start, int& months_back,
                            core::TYPOBDOBI& period) {
  if (v.standard) return;
  months_back = v.months_back;
  period = v.period;
  // The day can stay as it is, because a calendar-year variant's month is January, which has 31
  // days.
  start.MES = v.period.MES;
  start.ROK = v.period.ROK;
}

std::string AssessmentVariantsPrompt(const TAssessmentVariants& v) {
  const std::string standard = v.variants.empty() ? std::string() : v.variants.back().text;
  return "V rozhodném období " + standard +
         " neodpracováno 30 dní {NEM, DO, PPM}. Zkuste další varianty a vyberte si správnou";
}

}  // namespace pel::sickleave::screens
