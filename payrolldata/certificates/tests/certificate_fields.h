#pragma once
// Fields of the tax certificates that the programs only write: the tests read
// them back from the stored record.

#include <cstdint>
#include <span>

#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/certificates/withholding_certificates.h"
#include "platform/bytes/record.h"
#include "records/layouts/potzdp.h"
#include "records/layouts/potzdps.h"

namespace pel::payrolldata::certificate_test {

inline platform::ConstByteView StoredFields(const Type_PotZdP_obj& c) {
  return platform::ConstByteView(std::span<const std::uint8_t>(c.Record()));
}
inline bool MarkSet(const Type_PotZdP_obj& c, Type_PotZdP_obj::Mark mark) {
  return StoredFields(c).u8(potzdp::MARK, static_cast<int>(mark)) != 0;
}
inline std::int32_t Department(const Type_PotZdP_obj& c) { return StoredFields(c).i32(potzdp::DEPARTMENT); }
inline std::int32_t SequenceNumber(const Type_PotZdP_obj& c) { return StoredFields(c).i32(potzdp::SEQUENCE); }
inline std::int32_t WorkValue(const Type_PotZdPs_obj& c) {
  return platform::ConstByteView(std::span<const std::uint8_t>(c.Record())).i32(potzdps::PRACHODNOTA);
}

}  // namespace pel::payrolldata::certificate_test
