// The look-ups of an employee's shift over his master record: the work
// schedule of the processing month, read from the month's schedule file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "sickleave/screens/engine/ShiftLength.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::sickleave::screens {
namespace {

// March 2026 holds general schedules 1 to 99 (number 8 at position 7) and,
// at position 100, the own schedule of employee 22, every day 8 hours.
class SickLeaveEmployeeShiftSources : public ::testing::Test {
 protected:
  void SetUp() override {
    period_.WriteParam();
    base::StartParams().EnsurePayrollLockFiles();
    std::vector<std::int32_t> ids;
    for (int n = 1; n <= 99; ++n) ids.push_back(n);
    ids[6] = 8;
    ids.push_back(22);
    period_.WriteSchedules(ids, 800);
    std::ofstream(period_.path("MZ_ROZPD.LCK")).flush();
  }
  testsupport::PeriodFilesFixture period_{{.month = 3}};
  platform::ScopedDialogHost guard_{std::make_unique<platform::RecordingDialogHost>()};
};

TEST_F(SickLeaveEmployeeShiftSources, TheScheduleOfTheProcessingMonthIsTheEmployeesOwnOrHisGeneralOne) {
  struct Row {
    const char* name;
    std::int32_t id;
    std::uint8_t schedule;   // KALENDAR: a general schedule's number, 100 his own
    std::uint16_t position;  // KALPOS: his own schedule's place
    std::optional<double> hours;
  };
  const Row rows[] = {
      {"a general schedule", 11, 5, 0, 8.0},
      {"his own schedule", 22, 100, 100, 8.0},
      {"another employee's schedule", 23, 100, 100, std::nullopt},
      {"a general schedule at another number's place", 11, 7, 0, std::nullopt},
      {"no schedule", 11, 0, 0, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    master::Type_Kmen_obj k;
    k.m().set_i32(master::kmen::ID_ZAM, r.id);
    k.m().set_u8(master::kmen::KALENDAR, r.schedule);
    k.m().set_u16(master::kmen::KALPOS, r.position);
    const std::optional<double> got = ProcessingMonthScheduleHours(k)(core::TYPDATUM{10, 3, 2026});
    EXPECT_EQ(got.has_value(), r.hours.has_value());
    if (got && r.hours) {
      EXPECT_DOUBLE_EQ(*got, *r.hours);
    }
  }
  // Without the month's schedule file there is nothing to read.
  std::filesystem::remove(base::StartParams().GetWorkSchedulesFilePath());
  master::Type_Kmen_obj k;
  k.m().set_u8(master::kmen::KALENDAR, 5);
  EXPECT_FALSE(ProcessingMonthScheduleHours(k)(core::TYPDATUM{10, 3, 2026}).has_value());
}

}  // namespace
}  // namespace pel::sickleave::screens
