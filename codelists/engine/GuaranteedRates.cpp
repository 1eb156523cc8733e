#include "codelists/engine/GuaranteedRates.h"

#include <cmath>

#include "core/text/S_NUM.h"

namespace pel::codelists {

std::string WeeklyHoursText(int kind) {
  switch (kind) {
    case 1: return "40";
    case 2: return "38,75";
    case 3: return "37,50";
    case 4: return "35";
    default: return {};
  }
}

double WeeklyHoursOfKind(int kind) {
  switch (kind) {
    case 1: return 40;
    case 2: return 38.75;
    case 3: return 37.5;
    case 4: return 35;
    default: return 0;
  }
}

std::string GuaranteedHourlyRateText(double hours, double rate) {
  if (!(hours > 0)) return {};
  // Half to even, the rounding these tables were always computed with.
  const long long tenths = std::llround(std::nearbyint((rate * (40 / hours) + 0.049) * 10));
  // Written digit by digit: the C library's printing follows the process
  // locale, the tables follow the program's own separator.
  const long long magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10);
  if (magnitude % 10 == 0) return text + ".00";
  return text + core::DecimalSeparator() + std::to_string(magnitude % 10) + "0";
}

}  // namespace pel::codelists
