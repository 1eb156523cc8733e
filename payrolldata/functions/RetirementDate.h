#pragma once
// The statutory retirement date of an employee.

#include "core/dates/S_RETIREMENT.h"

namespace pel::payrolldata {

// The retirement date lives with the dates (the master record's
// conversion needs it below this library).
using core::RetirementDate;
using core::RetirementDatePacked;
using core::UpdateRetirementDate;

}  // namespace pel::payrolldata
