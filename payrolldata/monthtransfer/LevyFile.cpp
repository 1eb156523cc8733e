#include "payrolldata/monthtransfer/LevyFile.h"

#include "core/text/S_NUM.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

std::uint8_t LevyDeductionNumber(TLevyKind kind) {
  switch (kind) {
    case TLevyKind::Social: return 18;
    case TLevyKind::IncomeTax: return 23;
    case TLevyKind::SpecialRateTax: return 26;
    case TLevyKind::Union: return 29;
    case TLevyKind::Liability: return 0;
  }
  return 0;
}

std::int32_t HealthPremiumTotal(std::int32_t base) {
  return core::RoundHalfAwayToInt(static_cast<double>(base) * 0.135 + 0.499);
}

std::int32_t HealthPremiumEmployeeShare(std::int32_t base, std::int32_t employer_part, std::int32_t employee_part) {
  const double shared = static_cast<double>(base) - employer_part - employee_part;
  return core::RoundHalfAwayToInt(shared * 0.045 + static_cast<double>(employee_part) * 0.135 + 0.499);
}

TOdvodyFileRecord MakeLevyRecord(std::int32_t payee_code, std::uint8_t output_code, std::int32_t amount,
                                 std::uint8_t deduction_number, std::uint16_t kind_or_insurer) {
  TOdvodyFileRecord r{};
  platform::le::put_i32(r.data(), payee_code);
  r[4] = output_code;
  platform::le::put_i32(r.data() + 5, amount);
  r[9] = deduction_number;
  platform::le::put_u16(r.data() + 21, kind_or_insurer);
  return r;
}

}  // namespace pel::payrolldata
