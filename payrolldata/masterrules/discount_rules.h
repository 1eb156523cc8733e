#pragma once
// Rules over the employer's social-insurance discount (65a = 2).

#include <cstdint>
#include <string>
#include <vector>

#include "payrolldata/masterrules/pre_computation_checks.h"
#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

struct DiscountItems {
  std::uint8_t dc = 0, sc = 0;
  std::uint8_t participation_65a = 0;
  TYPDATUM tzp_to_26i{}, tzp_from_26h{}, zp_to_26g{}, zp_from_26f{};
  std::uint8_t pension = 0;
  char reason = ' ';  // 65h, 'a' to 'g'
  TYPDATUM registration_65m{}, to_65k{}, from_65j{};
  TYPDATUM birth{}, exit{}, arising{};
  // P004 of the company: organisation type (3 and 4: more than half
  // disabled employees).
  std::uint8_t organisation_type = 0;
};

// warning_passes: the editor's flag (its notices pass).
bool CheckEmployerInsuranceDiscount(bool warning_passes, const DiscountItems& d,
                                    const std::string& items, TRecHlasErr& rec);

// One relation of a person as the single-discount rule reads it.
struct DiscountRelation {
  std::int32_t employee_id = 0;
  std::int32_t main_employee_id = 0;  // of a concurrent relation
  std::int32_t personal_number = 0;
  std::int32_t unit = 0;
  bool concurrent = false;
  bool readable = true;  // false: the record could not be read back
  std::uint8_t dc = 0, sc = 0;
  std::uint8_t participation_65a = 0;
  char reason = ' ';
  double actual_hours = 0;
  TYPDATUM exit{};
  std::string text_376;
};

// index: each main relation followed by its concurrent relations. Writes
// its findings (code 3259, severity 1) into the protocol; false after one.
bool CheckSingleInsuranceDiscount(const DiscountRelation& employee,
                                  const std::vector<DiscountRelation>& index,
                                  std::vector<ProtocolEntry>& protocol);

}  // namespace pel::payrolldata
