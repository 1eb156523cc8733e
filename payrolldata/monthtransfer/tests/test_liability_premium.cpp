// The statutory liability insurance of a quarter: the premium from the
// rate and the quarter's bases, and which months of an employee count.
#include <gtest/gtest.h>

#include <cstdint>

#include "payrolldata/monthtransfer/WageListTransfer.h"

using pel::payrolldata::LiabilityInsurancePremium;
using pel::payrolldata::MonthCountsForLiabilityInsurance;

TEST(LiabilityInsurance, PremiumIsTheRateOfTheBasesRoundedAndAtLeastTheMinimum) {
  struct Case {
    double rate;
    std::int64_t bases;
    std::int32_t premium;
  };
  const Case cases[] = {
      {4.2, 120000, 504},
      {4.2, 10000, 100},      // 42 raised to the minimum
      {4.2, 0, 100},          // a quarter without bases still pays the minimum
      {4.2, 27500, 116},      // 115.5: half away from zero
      {4.2, 27380, 115},      // 114.996
      {2.8, 1000000, 2800},
      {4.2, 2146000000, 9013200},  // a large company's quarter
      {50.0, 23810, 1191},    // 1190.5
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LiabilityInsurancePremium(c.rate, c.bases), c.premium) << c.rate << " x " << c.bases;
  }
}

TEST(LiabilityInsurance, MonthsCountByActivityKindSpecificationAndRebate) {
  struct Case {
    int kind, specification, rebate;
    bool counts;
  };
  const Case cases[] = {
      {0, 0, 0, true},   {1, 5, 1, true},  {2, 0, 3, true},   {3, 0, 0, true},  {3, 3, 0, true},
      {3, 1, 0, false},  {3, 2, 0, false}, {4, 0, 0, false},  {5, 0, 0, true},  {6, 0, 0, false},
      {8, 0, 0, true},   {21, 0, 0, false}, {22, 0, 0, true}, {23, 0, 0, false},
      // The rebate indicator: below 4 or 7.
      {1, 0, 4, false},  {1, 0, 6, false}, {1, 0, 7, true},   {1, 0, 8, false}, {3, 3, 7, true},
      {3, 1, 7, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MonthCountsForLiabilityInsurance(c.kind, c.specification, c.rebate), c.counts)
        << c.kind << "/" << c.specification << "/" << c.rebate;
  }
}
