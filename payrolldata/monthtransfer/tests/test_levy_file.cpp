// The levy file's health-insurance sums of an employee and its record.
#include <gtest/gtest.h>

#include <cstdint>

#include "payrolldata/monthtransfer/LevyFile.h"

using namespace pel::payrolldata;

// Checks the premium arithmetic with the 2026 rates, then the bytes of one levy record and the
// deduction number of each levy kind. The total and the employee's share are rounded separately,
// each upwards.
TEST(LevyFile, HealthPremiumAndTheEmployeesShareRoundAThousandthUp) {
  struct Case {
    std::int32_t base, employer_part, employee_part;
    std::int32_t total, share;
  };
  // The employer's part comes off the base of the share only: (20000 - 5000) x 4.5 % = 675, while
  // the total stays 20000 x 13.5 % = 2700.
  const Case cases[] = {
      {10000, 0, 0, 1350, 450},
      {0, 0, 0, 0, 0},
      {10001, 0, 0, 1351, 451},   // 1350.135 and 450.045 round up
      {22222, 0, 0, 3000, 1000},  // 2999.97 and 999.99
      {20000, 0, 4000, 2700, 1260},  // 16000 x 4.5 % + 4000 x 13.5 %
      {20000, 5000, 0, 2700, 675},   // the employer's part is not the employee's
  };
  const pel::core::statutory::HealthRates rates = *pel::core::statutory::health_rates(2026);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    EXPECT_EQ(HealthPremiumTotal(c.base, rates), c.total);
    EXPECT_EQ(HealthPremiumEmployeeShare(c.base, c.employer_part, c.employee_part, rates), c.share);
  }
  // What the insurer is paid for one employee: deducted + total - share.
  EXPECT_EQ(450 + HealthPremiumTotal(10000, rates) - HealthPremiumEmployeeShare(10000, 0, 0, rates), 1350);
}

TEST(LevyFile, RecordsCarryTheirFieldsAtTheirOffsetsAndNothingElse) {
  // Four different bytes in the ID make a wrong byte order visible; the lowest byte comes first.
  const TOdvodyFileRecord r = MakeLevyRecord(0x01020304, 4, 1234567, kHealthInsurerDeductionNumber, 211);
  // Starts as all zeros, so comparing whole records also proves that the bytes not set below stay
  // zero.
  TOdvodyFileRecord expected{};
  expected[0] = 0x04, expected[1] = 0x03, expected[2] = 0x02, expected[3] = 0x01;
  expected[4] = 4;
  expected[5] = 0x87, expected[6] = 0xD6, expected[7] = 0x12, expected[8] = 0x00;  // 1234567
  expected[9] = 19;
  expected[21] = 211, expected[22] = 0;
  EXPECT_EQ(r, expected);
  struct Kind {
    TLevyKind kind;
    std::uint8_t number;
  };
  for (const Kind& k : {Kind{TLevyKind::Social, 18}, Kind{TLevyKind::IncomeTax, 23}, Kind{TLevyKind::SpecialRateTax, 26},
                        Kind{TLevyKind::Union, 29}, Kind{TLevyKind::Liability, 0}})
    EXPECT_EQ(LevyDeductionNumber(k.kind), k.number) << static_cast<int>(k.kind);
}
