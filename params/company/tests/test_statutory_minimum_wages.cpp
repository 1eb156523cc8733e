// The company parameters' statutory minimum wages of a year: the monthly
// wage and the hourly rate of a weekly time. A year the statutory table
// lacks is told and refused, never answered with another year's wage.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "params/company/param_services.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::params {
namespace {

struct Recorder {
  platform::RecordingDialogHost* host = nullptr;
  platform::ScopedDialogHost guard;
  Recorder() : guard(make()) {}
  std::unique_ptr<platform::DialogHost> make() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    return h;
  }
};

TEST(StatutoryMinimumWages, ByYearAndWeeklyTime) {
  Recorder r;
  const struct {
    int year;
    int weekly_hundredths;
    std::int32_t monthly;
    std::int32_t hourly;
  } cases[] = {
      {2025, 4000, 20800, 12440}, {2025, 3750, 20800, 13270}, {2025, 0, 20800, 12440},
      {2026, 4000, 22400, 13440}, {2026, 3875, 22400, 13880}, {2026, 3500, 22400, 15360},
      // A week the law gives no rate for: the 40-hour rate in proportion,
      // 134.40 x 40 / 36 = 149.33.
      {2026, 3600, 22400, 14933},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZakMinMzdaMes(c.year), c.monthly) << c.year;
    EXPECT_EQ(MinHourlyWageInHundredths(c.year, c.weekly_hundredths), c.hourly)
        << c.year << " " << c.weekly_hundredths;
  }
  EXPECT_TRUE(r.host->entries().empty()) << r.host->texts();
}

TEST(StatutoryMinimumWages, AYearWithoutValuesIsToldAndRefused) {
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[] { (void)ZakMinMzdaMes(core::statutory::kYearWithoutStatutoryValues); }, "ZakMinMzdaMes"},
      {[] { (void)MinHourlyWageInHundredths(core::statutory::kYearWithoutStatutoryValues, 4000); },
       "MinHourlyWageInHundredths"},
      {[] { (void)MinHourlyWageInHundredths(core::statutory::kYearWithoutStatutoryValues, 3750); },
       "MinHourlyWageInHundredths"},
  };
  for (const auto& [f, function] : cases) {
    Recorder r;
    EXPECT_THROW(f(), core::statutory::StatutoryYearMissing) << function;
    ASSERT_EQ(r.host->entries().size(), 1u) << function;
    EXPECT_EQ(r.host->entries()[0].message.caption, platform::kInfoCaption);
    EXPECT_EQ(r.host->entries()[0].message.text,
              "funkce " + function + " (chybí aktuální rok), kontaktujte naši firmu prosím");
  }
}

}  // namespace
}  // namespace pel::params
