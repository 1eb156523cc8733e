#include "codelists/engine/GuaranteedRates.h"

#include <cmath>
#include <cstdio>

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
  const double tenths = std::nearbyint((rate * (40 / hours) + 0.049) * 10);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10);
  std::string text = buffer;
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
    text.resize(text.size() - 2);
    return text + ".00";
  }
  text[text.find('.')] = core::DecimalSeparator();
  return text + "0";
}

}  // namespace pel::codelists
