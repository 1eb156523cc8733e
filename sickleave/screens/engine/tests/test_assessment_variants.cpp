// The assessment periods offered when the standard window has too few days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sickleave/screens/engine/AssessmentVariants.h"

namespace pel::sickleave::screens {
namespace {

std::vector<std::string> Texts(const TAssessmentVariants& v) {
  std::vector<std::string> out;
  for (const TAssessmentVariant& x : v.variants) out.push_back(x.text);
  return out;
}

TEST(SickLeaveAssessmentVariants, WholeYearsBeforeTheStartThenTheStandardWindow) {
  struct Row {
    const char* name;
    core::TYPDATUM start, entry;
    std::vector<std::string> texts;
  };
  const Row rows[] = {
      {"a start in March, employed since 2023", {10, 3, 2026}, {1, 6, 2023},
       {"01/2025 - 12/2025", "01/2024 - 12/2024", "01/2023 - 12/2023", "03/2025 - 02/2026"}},
      {"a start in January", {5, 1, 2026}, {1, 1, 2022},
       {"01/2024 - 12/2024", "01/2023 - 12/2023", "01/2022 - 12/2022", "01/2021 - 12/2021", "01/2025 - 12/2025"}},
      {"back to 2019 at most", {10, 3, 2022}, {1, 1, 2010},
       {"01/2021 - 12/2021", "01/2020 - 12/2020", "01/2019 - 12/2019", "03/2021 - 02/2022"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TAssessmentVariants v = AssessmentPeriodVariants(row.start, row.entry, 1, {3, 2026});
    EXPECT_TRUE(v.possible);
    EXPECT_EQ(Texts(v), row.texts);
    ASSERT_FALSE(v.variants.empty());
    EXPECT_TRUE(v.variants.back().standard);
    EXPECT_EQ(v.variants.back().months_back, 1);
  }
  // A year counts while the January after it is not before the entry;
  // employed only since this year's February: no choice at all.
  EXPECT_FALSE(AssessmentPeriodVariants({10, 3, 2026}, {1, 2, 2026}, 0, {3, 2026}).possible);
}

TEST(SickLeaveAssessmentVariants, ATakenVariantMovesTheStartAndTheMonthsBack) {
  const TAssessmentVariants v = AssessmentPeriodVariants({10, 3, 2026}, {1, 6, 2020}, 1, {2, 2026});
  ASSERT_GE(v.variants.size(), 3u);
  EXPECT_EQ(v.variants[0].months_back, 3);   // January 2026 is two months before March
  EXPECT_EQ(v.variants[1].months_back, 15);  // and a year more
  core::TYPDATUM start{10, 3, 2026};
  int months_back = 1;
  core::TYPOBDOBI period{2, 2026};
  ApplyAssessmentVariant(v.variants[1], start, months_back, period);
  EXPECT_EQ(start.DEN, 10);
  EXPECT_EQ(start.MES, 1);
  EXPECT_EQ(start.ROK, 2025);
  EXPECT_EQ(months_back, 15);
  EXPECT_EQ(period.MES, 1);
  EXPECT_EQ(period.ROK, 2025);
  ApplyAssessmentVariant(v.variants.back(), start, months_back, period);  // the standard window: no change
  EXPECT_EQ(months_back, 15);
  EXPECT_EQ(AssessmentVariantsPrompt(v),
            "V rozhodném období 03/2025 - 02/2026 neodpracováno 30 dní {NEM, DO, PPM}. Zkuste další varianty a vyberte "
            "si správnou");
}

}  // namespace
}  // namespace pel::sickleave::screens
