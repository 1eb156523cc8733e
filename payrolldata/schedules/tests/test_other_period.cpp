/*
 * Checks the functions that fetch an employee's master record, a work schedule or one day's shift
 * hours for a month named by the caller. A fixture writes the files of March 2026 and installs a
 * recording dialog host, so that a refusal can be recognised by its message. Each test walks a
 * table of cases, clearing the recorded dialogs before a call and comparing the start-parameter
 * pointer after it, since reading another month must leave the installed parameters in place.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "base/start/StartContext.h"
#include "payrolldata/schedules/OtherPeriodReaders.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::payrolldata {
namespace {

struct OtherPeriod : ::testing::Test {
  OtherPeriod() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move, because h is empty afterwards. ScopedDialogHost
    // owns the recorder from then on, so host is valid only as long as scoped is.
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    f.WriteParam();
    // Employee 22 lies at position 2 of the computed March.
    f.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 22, .oscis = 102, .name = "DVOŘÁK PETR"}});
    std::vector<std::int32_t> ids;
    // Index k of ids is position k + 1 in the schedule file, so the loop gives positions 1 to 99 a
    // number equal to their position.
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
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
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
    // Position 1 holds employee 11, so 22 is reached only by searching the file, and 99 is in no
    // record.
    EXPECT_EQ(ReadEmployeeMasterOfPeriod(c.id, 1, c.year, c.month, 2, img), c.ok);
    if (c.ok) {
      EXPECT_EQ(img.m().i32(master::kmen::ID_ZAM), c.id);
      EXPECT_TRUE(host->entries().empty()) << host->texts();
    } else {
      EXPECT_TRUE(host->saw(c.message)) << host->texts();
    }
    EXPECT_EQ(base::StartParamsOrNull(), start);
  }
}

TEST_F(OtherPeriod, ScheduleMustCarryItsNumberOrTheEmployeesId) {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // Up to position 99 a record must carry its own position as its number and the id plays no part,
  // so {22, 5} passes. From 100 on it must carry the employee's id: position 100 holds 22, so 33
  // is refused.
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
    EXPECT_EQ(base::StartParamsOrNull(), start);
  }
  host->clear();
  Type_RozvrhPD_obj schedule;
  EXPECT_FALSE(ReadWorkScheduleOfPeriod(22, 5, 2026, 4, 2, schedule));
  EXPECT_TRUE(host->saw("Soubor Rozvrhů PD za období: 04/2026 není k dispoziciByla firma")) << host->texts();
}

// The master record's schedule fields of record n, as the file stores them.
void PatchMaster(const std::string& path, int n, std::uint8_t kalendar, std::uint16_t kalpos, std::int16_t daily,
                 std::int16_t weekly) {
  // Opening for both input and output keeps the existing contents, where output alone would
  // truncate the file. The stream closes on return, so the changed fields are written before the
  // next read.
  std::fstream io(path, std::ios::in | std::ios::out | std::ios::binary);
  const auto put = [&](std::size_t offset, const void* bytes, std::size_t size) {
    // Records follow one another every 16381 bytes, counted from 0: employee 22 at n = 2 starts at
    // byte 32762.
    io.seekp(static_cast<std::streamoff>(n) * 16381 + static_cast<std::streamoff>(offset));
    io.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  };
  put(master::kmen::KALENDAR.offset, &kalendar, 1);
  put(master::kmen::KALPOS.offset, &kalpos, 2);
  put(master::kmen::DENNIUVAZ.offset, &daily, 2);
  put(master::kmen::SKUTUVAZEK.offset, &weekly, 2);
}

TEST_F(OtherPeriod, ShiftHoursComeFromTheScheduleOrTheDailyHoursOnWorkingDays) {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // Hours are stored in hundredths. With kalendar 0 a working day takes daily, 750 giving 7.5, or
  // a fifth of weekly when daily is 0: 3750 / 5 = 750. A kalendar of 5 names the general schedule
  // at that position, while 150 leads to the position in kalpos.
  const struct {
    std::int32_t id;
    std::uint8_t kalendar;
    std::uint16_t kalpos;
    std::int16_t daily, weekly;
    core::TYPDATUM day;
    bool ok;
    double hours;
    const char* message;
  } cases[] = {
      {11, 0, 0, 750, 4000, {4, 3, 2026}, true, 7.5, ""},     // a Wednesday: the daily hours
      {11, 0, 0, 0, 3750, {4, 3, 2026}, true, 7.5, ""},       // no daily hours: a fifth of the week
      {11, 0, 0, 750, 4000, {7, 3, 2026}, true, 0, ""},       // a Saturday
      {11, 5, 0, 750, 4000, {2, 3, 2026}, true, 8.0, ""},     // general schedule 5
      {11, 5, 0, 750, 4000, {7, 3, 2026}, true, 0, ""},
      {22, 150, 100, 0, 4000, {3, 3, 2026}, true, 8.0, ""},   // the concrete schedule at KALPOS
      {11, 150, 100, 0, 4000, {3, 3, 2026}, false, 0, "jsme na jeho pozici našli jiné IDzam: 22"},
      {11, 0, 0, 750, 4000, {4, 4, 2026}, false, 0, "V období:04/2026 není v datech k dispozici Kmenový soubor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.kalendar) + " " + std::to_string(c.day.DEN));
    host->clear();
    PatchMaster(f.path("MZ_KMEN.DTA"), c.id == 11 ? 1 : 2, c.kalendar, c.kalpos, c.daily, c.weekly);
    // No case expects -1, so an expected 0 on a Saturday proves that the function set the result.
    double hours = -1;
    EXPECT_EQ(ShiftHoursOfDay(c.id, c.id == 11 ? 1 : 2, c.day, hours), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(hours, c.hours);
      EXPECT_TRUE(host->entries().empty()) << host->texts();
    } else {
      EXPECT_TRUE(host->saw(c.message)) << host->texts();
    }
    EXPECT_EQ(base::StartParamsOrNull(), start);
  }
}

}  // namespace
}  // namespace pel::payrolldata
