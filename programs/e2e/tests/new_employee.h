#pragma once
// The new employee the clerk enters into the register before the
// computation, as the office got her data.

#include <cstdint>

#include "samples/sample_company.h"

namespace pel::e2e {

inline constexpr std::int32_t kNewEmployeeId = 108;
inline constexpr const char* kNewEmployeeName = "Nová Jana";
// Her identifier with the ministry (ten digits, divisible by eleven).
inline constexpr const char* kNewEmployeeClientNumber = "3000070007";
// The identifier of her employment, as the social security administration
// sent it back when the office registered her.
inline constexpr const char* kNewEmploymentIdentifier = "2026000108";

inline samples::SampleEmployee NewEmployee() {
  samples::SampleEmployee e;
  e.employee.id = kNewEmployeeId;
  e.employee.personal_number = 8;
  e.name = kNewEmployeeName;
  return e;
}

}  // namespace pel::e2e
