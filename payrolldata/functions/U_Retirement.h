#pragma once
// The statutory retirement date of an employee, and the texts of the
// processing states.

#include <cstdint>
#include <string>

#include "core/dates/S_RETIREMENT.h"

namespace pel::payrolldata {

// The retirement date lives with the dates (the master record's
// conversion needs it below this library).
using core::RetirementDate;
using core::RetirementDatePacked;
using core::UpdateRetirementDate;

// "IN", "OUT", "IPE" for states 1-3; other states leave the text.
void ProcessingStateCode(int state, std::string& text);

}  // namespace pel::payrolldata
