#pragma once
// The month a new month opens, as the steps of its master data and the
// clients' own steps of it (pension rise, year-change export) take it.

#include <cstdint>

namespace pel::mainwindow {

// The month being opened.
struct TNewPeriod {
  std::uint8_t month = 0;
  std::uint16_t year = 0;
  // The month just closed (December of the year before for January).
  [[nodiscard]] std::uint8_t previous_month() const { return month == 1 ? 12 : static_cast<std::uint8_t>(month - 1); }
  [[nodiscard]] std::uint16_t previous_year() const {
    return month == 1 ? static_cast<std::uint16_t>(year - 1) : year;
  }
};

}  // namespace pel::mainwindow
