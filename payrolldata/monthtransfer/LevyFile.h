#pragma once
// The pieces of the month's levy file (MZ_HP.DTA: 51-byte records from the
// first byte on, no label) that do not depend on the employee table: the
// health-insurance sums of one employee and the record layout.
#include <cstdint>

#include "payrolldata/accounting/U_HpOdvody.h"

namespace pel::payrolldata {

// Levy kinds and the deduction numbers their records carry.
enum class TLevyKind : std::uint16_t { Social = 1, IncomeTax = 2, SpecialRateTax = 3, Union = 4, Liability = 5 };
[[nodiscard]] std::uint8_t LevyDeductionNumber(TLevyKind kind);
inline constexpr std::uint8_t kHealthInsurerDeductionNumber = 19;

// The total health-insurance premium of an assessment base (13.5 %) and
// the employee's share of it (4.5 % of the base the employee shares, the
// whole 13.5 % of the part he pays alone), in crowns: any fraction of a
// thousandth of a crown or more rounds up.
[[nodiscard]] std::int32_t HealthPremiumTotal(std::int32_t base);
[[nodiscard]] std::int32_t HealthPremiumEmployeeShare(std::int32_t base, std::int32_t employer_part,
                                                      std::int32_t employee_part);

// One record: the recipient's payee and output codes, the amount, the
// deduction number and the levy kind (or the insurer code of a health
// insurer's record); every other byte zero.
[[nodiscard]] TOdvodyFileRecord MakeLevyRecord(std::int32_t payee_code, std::uint8_t output_code, std::int32_t amount,
                                               std::uint8_t deduction_number, std::uint16_t kind_or_insurer);

}  // namespace pel::payrolldata
