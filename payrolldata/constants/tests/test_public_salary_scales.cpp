// The built-in public-service salary scales: the step for years of
// practice, the tariffs of both tables and their bounds.
#include <gtest/gtest.h>

#include <string>

#include "core/text/S_NUM.h"
#include "payrolldata/constants/PublicSalaryScales.h"

namespace pel::payrolldata {
namespace {

constexpr int kVersions[] = {kTariffTableBeforeApril2026, kTariffTableFromApril2026};

TEST(PublicSalaryScales, YearsOfPracticeGiveTheStepOfTheScale) {
  const struct {
    int scale;
    int years;
    int step;
  } cases[] = {
      {1, 0, 1},  {1, 1, 1},  {1, 2, 2},  {1, 3, 3},  {1, 4, 3},  {1, 27, 10}, {1, 28, 11},
      {1, 32, 11}, {1, 33, 12}, {1, 60, 12}, {2, 0, 1},  {2, 33, 12}, {3, 0, 0},  {3, 40, 0},
      {4, 0, 1},  {4, 2, 1},  {4, 3, 2},  {4, 12, 3}, {4, 19, 4}, {4, 27, 5}, {4, 32, 6},
      {4, 33, 7},
  };
  for (const int v : kVersions) {
    for (const auto& c : cases) {
      EXPECT_EQ(StepForPracticeOf(v, c.years, c.scale), c.step)
          << "table " << v << ", scale " << c.scale << ", " << c.years << " years";
    }
  }
  // Without a table in force no step fits.
  EXPECT_EQ(StepForPracticeOf(12, 5, 1), 0);
}

TEST(PublicSalaryScales, TariffsOfBothTables) {
  const struct {
    int scale, step, cls;
    std::int32_t before, from;  // tables 13 and 14
  } cases[] = {
      {1, 1, 1, 13540, 14760},   {1, 1, 16, 38530, 42000},  {1, 12, 1, 18840, 20540},
      {1, 12, 16, 56320, 61390}, {2, 1, 2, 16870, 17720},   {2, 1, 15, 43130, 45290},
      // classes the scale does not have
      {2, 1, 1, 0, 0},           {2, 1, 16, 0, 0},          {4, 1, 3, 0, 0},
      {4, 1, 15, 0, 0},          {4, 7, 16, 0, 0},
      // scale 4 is the same in both tables; its steps 8 to 12 are not used
      {4, 1, 4, 18630, 18630},   {4, 1, 14, 39930, 39930},  {4, 7, 4, 25250, 25250},
      {4, 7, 14, 57980, 57980},  {4, 8, 4, 0, 0},           {4, 12, 10, 0, 0},
      // the practice limits in column 0
      {1, 1, 0, 1, 1},           {1, 12, 0, -32, -32},      {4, 7, 0, -32, -32},
      {4, 8, 0, 0, 0},           {3, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + " step " + std::to_string(c.step) + " column " +
                 std::to_string(c.cls));
    EXPECT_EQ(PublicSalaryTariffOf(kTariffTableBeforeApril2026, c.scale, c.step, c.cls), c.before);
    EXPECT_EQ(PublicSalaryTariffOf(kTariffTableFromApril2026, c.scale, c.step, c.cls), c.from);
    EXPECT_EQ(PublicSalaryTariffOf(15, c.scale, c.step, c.cls), 0) << "no table for another version";
  }
}

// A typing slip in the built-in rows shows as a tariff that does not grow
// with the class, with the step, or from the old table to the new one.
TEST(PublicSalaryScales, BuiltInTariffsGrowWithClassStepAndTable) {
  for (const int v : kVersions) {
    for (int scale = 1; scale <= 4; ++scale) {
      for (int step = 1; step <= 12; ++step) {
        std::int32_t previous = 0;
        for (int cls = 1; cls <= 16; ++cls) {
          const std::int32_t t = PublicSalaryTariffOf(v, scale, step, cls);
          if (t == 0) continue;
          EXPECT_GT(t, previous) << v << "/" << scale << "/" << step << "/" << cls;
          previous = t;
          for (int lower = 1; lower < step; ++lower) {
            const std::int32_t below = PublicSalaryTariffOf(v, scale, lower, cls);
            if (below != 0) {
              EXPECT_GT(t, below) << v << "/" << scale << "/" << step << "/" << cls;
            }
          }
          if (v == kTariffTableFromApril2026) {
            EXPECT_GE(t, PublicSalaryTariffOf(kTariffTableBeforeApril2026, scale, step, cls));
          }
        }
      }
    }
  }
}

TEST(PublicSalaryScales, IndexesOutsideTheTableAreRangeErrors) {
  const struct {
    int scale, step, column;
  } cases[] = {{0, 1, 1}, {5, 1, 1}, {1, 0, 1}, {1, 13, 1}, {1, 1, -1}, {1, 1, 17}};
  for (const auto& c : cases) {
    EXPECT_THROW((void)PublicSalaryTariffOf(kTariffTableFromApril2026, c.scale, c.step, c.column), core::RangeError)
        << c.scale << "/" << c.step << "/" << c.column;
  }
  EXPECT_THROW((void)StepForPracticeOf(kTariffTableFromApril2026, 3, 0), core::RangeError);
  EXPECT_THROW((void)StepForPracticeOf(kTariffTableFromApril2026, 3, 5), core::RangeError);
}

}  // namespace
}  // namespace pel::payrolldata
