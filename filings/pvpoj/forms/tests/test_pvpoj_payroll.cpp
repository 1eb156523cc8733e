// The premium statement's figures read from the employees' wage sheets of
// a small period (3/2026), and the sums they give.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "filings/pvpoj/PvpojPayroll.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "reports/recap/tests/recap_fixture.h"

namespace pel::filings::pvpoj {
namespace {

// Fills wage-sheet items for two employees, has PvpojFiguresOfEmployees turn them into one figures
// record per employee for month 3, and feeds those records to ComputeStatementSums. The first half
// pins which payroll item lands in which figure; the second pins how the employment type decides
// where a base is counted. The holder has to stay alive while the figures are read, because they
// come from its employee list.
struct EmployeeHolder {
  std::unique_ptr<master::TExtObjectListKmen> EOLKmen;
};

class PvpojPayrollFigures : public testsupport::recap::RecapPeriod {};

TEST_F(PvpojPayrollFigures, EachFigureComesFromItsPayrollItemOfTheMonth) {
  EmployeeHolder view;
  Fill(view, {
                 {1,
                  {{"M_ZaklPojSoc", 30000},
                   {"M_ZaklSocPojSoubeh", 2000},
                   {"M_VZSocPojRizikoveZam", 5000},
                   {"M_SlevaDuch", 400},
                   {"M_SlevaDPPZem", 0},
                   {"KD_SrazitPojistneSoc", 1},
                   {"KD_TypZamSP", 2},
                   {"KD_Soubeh", 1},
                   {"M_ZaklPojSoc", 99999, 2}}},  // another month does not count
                 {1,
                  {{"M_ZaklPojSoc", 20000},
                   {"M_VZSocPojHasic", 20000},
                   {"M_SlevaDPPZem", 150},
                   {"KD_SrazitPojistneSoc", 2},
                   {"KD_TypZamSP", 1}}},
             });
  const std::vector<PvpojEmployeeFigures> f = PvpojFiguresOfEmployees(*view.EOLKmen, 3);
  // A fatal check, so that f[0] and f[1] are not indexed in a shorter vector.
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].base, 30000);
  EXPECT_EQ(f[0].concurrent_base, 2000);
  EXPECT_EQ(f[0].high_risk_base, 5000);
  EXPECT_EQ(f[0].employee_rebate, 400);
  EXPECT_EQ(f[0].participation, 1);
  EXPECT_EQ(f[0].employment_type, 2);
  EXPECT_TRUE(f[0].concurrent);
  EXPECT_FALSE(f[0].agricultural);
  EXPECT_EQ(f[1].rescue_base, 20000);
  EXPECT_EQ(f[1].agricultural_rebate, 150);
  EXPECT_EQ(f[1].participation, 2);
  EXPECT_EQ(f[1].employment_type, 1);
  EXPECT_FALSE(f[1].concurrent);

  const PvpojSums s = ComputeStatementSums(f, std::nullopt, PvpojRates::OfPeriod({3, 2026}));
  // Type 2 counts the base less its concurrent part, 30000 - 2000 = 28000, and the high-risk 5000
  // moves out of that into its own sum.
  EXPECT_EQ(s.ordinary_base, 28000 - 5000);
  EXPECT_EQ(s.high_risk_base, 5000);
  EXPECT_EQ(s.rescue_base, 20000);
  EXPECT_EQ(s.employee_rebate_count, 0);  // his employment is concurrent
  EXPECT_EQ(s.employee_rebate_base, 28000);
  EXPECT_EQ(s.agricultural_rebate_sum, 150);
  // Type 1 puts nothing in the ordinary base, yet the whole 20000 counts here because of the
  // rebate of 150.
  EXPECT_EQ(s.agricultural_base, 20000);
}

}  // namespace
}  // namespace pel::filings::pvpoj
