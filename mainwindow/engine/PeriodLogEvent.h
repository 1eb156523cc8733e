#pragma once
// The company log takes the company and the period from the company
// parameters in place; the month's actions free them for fresh values just
// before they log, so the event is written through the parameters of the
// period the program stands in now.

#include <cstdint>

namespace pel::mainwindow {

// Adds the event to the company log of the current period, reading its
// company parameters when none are in place. False when it was not written
// (the log says why).
bool AddPeriodLogEvent(std::uint8_t event_code);

}  // namespace pel::mainwindow
