#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "params/start/StartContext.h"
#include "payrolldata/schedules/OtherPeriodReaders.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::payrolldata {
namespace {

struct OtherPeriod : ::testing::Test {
  OtherPeriod() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    f.WriteParam();
    // Employee 22 lies at position 2 of the computed March.
    f.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 22, .oscis = 102, .name = "DVOŘÁK PETR"}});
    std::vector<std::int32_t> ids;
    for (int n = 1; n <= 99; ++n) ids.push_back(n);
    ids[6] = 8;           // a general schedule at another number's place
    ids.push_back(22);    // position 100: the concrete schedule of employee 22
    f.WriteSchedules(ids, 800);
    for (const char* lock : {"MZ_PARAM.LCK", "MZ_KMEN.LCK", "MZ_KMEN2.LCK", "MZ_ROZPD.LCK"}) std::ofstream(f.path(lock)).flush();
    // The companion file of the master file, empty but for its label place.
    std::ofstream(f.path("MZ_KMEN2.DTA"), std::ios::binary) << std::string(16013, '\0');
  }
  testsupport::PeriodFilesFixture f{{.month = 3, .state = 2}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

TEST_F(OtherPeriod, MasterRecordIsFoundAlsoAtAnotherPositionAndTheGlobalsStay) {
  const params::TParamSpust_obj* start = params::StartParamsOrNull();
  const struct {
    std::int32_t id;
    int year, month;
    bool ok;
    const char* message;
  } cases[] = {
      {22, 2026, 3, true, ""},  // given position 1: found by the scan
      {99, 2026, 3, false, "Ve Kmenových údajích za období: 03/2026jsme nenašli zaměstnance s ID: 99"},
      {22, 2019, 3, false, "V roce: 2019 není v datech k dispozici složka MZDY\rByla firma v tu dobu"},
      {22, 2026, 4, false, "V období:04/2026 není v datech k dispozici Kmenový soubor zaměstnanců"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.month) + "/" + std::to_string(c.year));
    host->clear();
    master::KmenImage img;
    EXPECT_EQ(ReadEmployeeMasterOfPeriod(c.id, 1, c.year, c.month, 2, img), c.ok);
    if (c.ok) {
      EXPECT_EQ(img.m().i32(master::kmen::ID_ZAM), c.id);
      EXPECT_TRUE(host->entries().empty()) << host->texts();
    } else {
      EXPECT_TRUE(host->saw(c.message)) << host->texts();
    }
    EXPECT_EQ(params::StartParamsOrNull(), start);
  }
}

TEST_F(OtherPeriod, ScheduleMustCarryItsNumberOrTheEmployeesId) {
  const params::TParamSpust_obj* start = params::StartParamsOrNull();
  const struct {
    std::int32_t id, position;
    bool ok;
    const char* message;
  } cases[] = {
      {22, 5, true, ""},
      {22, 100, true, ""},
      {33, 100, false, "V konkrétním Rozvrhu PD za období: 03/2026jsme na jeho pozici našli jiné IDzam: 22"},
      {22, 7, false, "V obecném Rozvrhu PD za období: 03/2026jsme na jeho pozici našli jiné číslo: 8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + "@" + std::to_string(c.position));
    host->clear();
    Type_RozvrhPD_obj schedule;
    EXPECT_EQ(ReadWorkScheduleOfPeriod(c.id, c.position, 2026, 3, 2, schedule), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(schedule.DayHours(2), 8.0);  // Monday 2 March
      EXPECT_TRUE(host->entries().empty()) << host->texts();
    } else {
      EXPECT_TRUE(host->saw(c.message)) << host->texts();
    }
    EXPECT_EQ(params::StartParamsOrNull(), start);
  }
  host->clear();
  Type_RozvrhPD_obj schedule;
  EXPECT_FALSE(ReadWorkScheduleOfPeriod(22, 5, 2026, 4, 2, schedule));
  EXPECT_TRUE(host->saw("Soubor Rozvrhů PD za období: 04/2026 není k dispoziciByla firma")) << host->texts();
}

}  // namespace
}  // namespace pel::payrolldata
