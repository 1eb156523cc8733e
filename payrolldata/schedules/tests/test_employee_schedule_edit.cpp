// An employee's schedule in the monthly calendar: the master record's
// reference corrected when its schedule is gone, an own copy of a general
// schedule made and pointed at on saving, and the locks of the schedule
// file released on every way out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "base/app/AppContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/schedules/EmployeeScheduleEdit.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/calendar/RocKal.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::payrolldata {
namespace {

namespace km = master::kmen;

// The members are initialised before SetUp runs, so the company period is already installed when
// the files are written. Each test starts with one general schedule, number 5, and an empty list
// of dialog messages.
struct EmployeeSchedule : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move, because h is empty afterwards. It stays usable as
    // long as dialogs holds the host.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    files.WriteParam();
    schedule_path = files.path("MZ_ROZPD.DTA");
    auto s = TRozvrhPDStream::CreateForUpdate(schedule_path, 1);
    // The label also lays down the 99 empty general positions, so an employee's schedule lands at
    // position 100 or later.
    ASSERT_TRUE(s->WriteFileLabel('R', false));
    general5.SetNumber(5);
    general5.SetScheduleKind(4);
    (void)general5.SetItemByKey("Fpos", "5");
    // All 31 days get 8 hours, although February 2026 has 28, so a later change to a single day
    // stands out against a known value.
    for (int day = 1; day <= 31; ++day) general5.SetDay(day, 8, 0, 0);
    ASSERT_TRUE(s->WriteRecord(general5, 5, false));
  }
  // The replaced write lives in the application context, not in the fixture. Without this reset a
  // test that makes writes fail would pass that failure on to the next one.
  void TearDown() override { WriteThrough(nullptr); }
  static void WriteThrough(std::function<bool(TRozvrhPDStream&, const Type_RozvrhPD_obj&, std::int32_t)> write) {
    base::CurrentAppContext().LayerOpeners<TScheduleEditOpeners>().write_schedule = std::move(write);
  }
  // Puts a single record into the master file, at position 1 with id 11. The calendar value is 0
  // for no schedule, 5 for general schedule 5, and 105 for an own schedule made from general 5.
  void Employee(std::uint8_t kalendar) {
    files.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .kalendar = kalendar}});
    owner = {files.company().params().GetMasterFilePath(), 1, 11};
  }
  // Opens the master file anew on each call, so the result is what was saved and not what an
  // editor holds in memory. The pair is the calendar value and the schedule's file position.
  std::pair<int, int> MasterReference() {
    auto s = master::TKmenStream::CreateForRead(owner.master_path);
    master::KmenImage image;
    EXPECT_EQ(s->ReadRecord(image, 1, false, true), base::TReadLockResult::Read);
    return {image.m().u8(km::KALENDAR), image.m().u16(km::KALPOS)};
  }
  // Reads without asking for a lock, so it can look at a record the editor is holding at that
  // moment.
  Type_RozvrhPD_obj Stored(int position) {
    auto s = TRozvrhPDStream::CreateShared(schedule_path);
    Type_RozvrhPD_obj r;
    EXPECT_EQ(s->ReadRecord(r, position, false), TScheduleReadResult::Read);
    return r;
  }
  // Whether another user could lock the record now.
  bool Free(std::int32_t position) {
    // A second stream plays the other user. Its lock is dropped again at once, so the probe
    // doesn't itself block the record for later steps.
    auto other = TRozvrhPDStream::CreateSharedReadWrite(schedule_path);
    const bool locked = other->LockRecord(position);
    other->UnlockAll();
    return locked;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }

  testsupport::PeriodFilesFixture files{{.month = 2, .plant = 3}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 2, .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string schedule_path;
  Type_RozvrhPD_obj general5;
  TEmployeeScheduleOwner owner;
};

TEST_F(EmployeeSchedule, AMissingScheduleIsCorrectedInTheMasterRecord) {
  struct Case {
    int calendar;
    // A general schedule is looked up by its number and an own one by the employee's id, so 105 is
    // found under key 11.
    std::vector<int> existing;  // keys
    int calendar_after;
    bool opens;
    std::vector<std::string> warnings;
  };
  const std::string gone7 =
      "Rozvrh pracovní doby číslo : 7 nelze nastavit.\rNení vytvořen nebo byl zrušen.\rVrátíme na rozvrh číslo: 0";
  const std::string own105 =
      "Rozvrh pracovní doby číslo : 105 nelze zobrazit.\rNení vytvořen nebo byl zrušen.\rVrátíme na rozvrh číslo: 5";
  const std::string gone5 =
      "Rozvrh pracovní doby číslo : 5 nelze nastavit.\rNení vytvořen nebo byl zrušen.\rVrátíme na rozvrh číslo: 0";
  // The fallback goes one step at a time. With 105 and no key 11 it drops to 5; if 5 is missing
  // too, a second warning follows and it ends at 0. Falling back from an own schedule to an
  // existing general one is the case that doesn't open.
  const std::vector<Case> cases = {
      {7, {5}, 0, true, {gone7}},
      {105, {5}, 5, false, {own105}},
      {105, {}, 0, true, {own105, gone5}},
      {105, {11}, 105, true, {}},
      {5, {5}, 5, true, {}},
      {0, {}, 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calendar);
    Employee(static_cast<std::uint8_t>(c.calendar));
    host->clear();
    const TScheduleResolution r = ResolveEmployeeSchedule(c.calendar, owner, [&](int key) {
      for (int k : c.existing)
        if (k == key) return true;
      return false;
    });
    EXPECT_EQ(r.calendar, c.calendar_after);
    EXPECT_EQ(r.opens, c.opens);
    EXPECT_EQ(Messages(), c.warnings);
    EXPECT_EQ(MasterReference().first, c.calendar_after);
    // Employee sets no file position, so the position is compared just where a correction has
    // written it. For a general schedule, or for 0, it equals the calendar value.
    if (!c.warnings.empty()) {
      EXPECT_TRUE(r.corrected);
      EXPECT_EQ(MasterReference().second, c.calendar_after);
    }
  }
}

TEST_F(EmployeeSchedule, EditingAGeneralScheduleGivesTheEmployeeHisOwn) {
  Employee(5);
  {
    TEmployeeScheduleEdit edit(schedule_path, owner, 5, general5);
    ASSERT_TRUE(edit.Begin());
    const std::int32_t position = edit.Schedule().Fpos();
    EXPECT_GE(position, 100);
    EXPECT_TRUE(edit.NewSchedulePending());
    // Held while editing; written free until it is saved.
    EXPECT_FALSE(Free(position));
    // A number of 0 or less marks the position as free. The master record still says 5 here, so
    // giving up before Save leaves the employee on the general schedule.
    EXPECT_LE(Stored(position).Number(), 0);
    EXPECT_EQ(MasterReference().first, 5);

    Type_RozvrhPD_obj edited(edit.Schedule().Record());
    edited.SetDay(2, 6, 0, 0);
    edited.SetDay(3, 0, 0, 3);  // a holiday without hours becomes a free day
    ASSERT_TRUE(edit.Save(edited));
    // 105 is 100 plus the general number 5, which keeps the way back to the general schedule. The
    // record itself carries the employee's id 11 as its number.
    EXPECT_EQ(edit.Calendar(), 105);
    EXPECT_EQ(MasterReference(), (std::pair<int, int>{105, position}));
    const Type_RozvrhPD_obj own = Stored(position);
    EXPECT_EQ(own.Number(), 11);
    EXPECT_EQ(edit.Schedule().Stav(), 6);
    EXPECT_DOUBLE_EQ(own.DayHours(2), 6);
    EXPECT_EQ(own.DayIndicator(3), 0);
    // The general schedule is unchanged.
    EXPECT_EQ(Stored(5).Number(), 5);
    EXPECT_DOUBLE_EQ(Stored(5).DayHours(2), 8);
    // The lock is tested while edit still exists, which shows that End releases it and not the
    // destructor.
    edit.End();
    EXPECT_TRUE(Free(position));
  }
}

TEST_F(EmployeeSchedule, AFailedWriteOfTheNewScheduleReleasesEveryLock) {
  Employee(5);
  std::int32_t tried = 0;
  // Begin writes the new position through this hook. Recording the position proves that a write
  // was tried and tells which lock to test afterwards.
  WriteThrough([&](TRozvrhPDStream&, const Type_RozvrhPD_obj&, std::int32_t position) {
    tried = position;
    return false;
  });
  TEmployeeScheduleEdit edit(schedule_path, owner, 5, general5);
  EXPECT_FALSE(edit.Begin());
  EXPECT_FALSE(edit.Editing());
  ASSERT_GE(tried, 100);
  EXPECT_TRUE(Free(tried));
  EXPECT_EQ(MasterReference().first, 5);
}

TEST_F(EmployeeSchedule, AFailedSaveLeavesTheMasterRecordAndKeepsEditing) {
  Employee(5);
  TEmployeeScheduleEdit edit(schedule_path, owner, 5, general5);
  ASSERT_TRUE(edit.Begin());
  const std::int32_t position = edit.Schedule().Fpos();
  // The hook is set after Begin, since Begin writes too and would otherwise fail, as in the test
  // above.
  WriteThrough([](TRozvrhPDStream&, const Type_RozvrhPD_obj&, std::int32_t) {
    return false;
  });
  // The schedule has to be written before the master record points to it. After a failure the
  // reference is still 5 and the lock is kept, so the same edit can be saved again.
  EXPECT_FALSE(edit.Save(edit.Schedule()));
  EXPECT_TRUE(edit.Editing());
  EXPECT_EQ(edit.Calendar(), 5);
  EXPECT_EQ(MasterReference().first, 5);
  EXPECT_FALSE(Free(position));
  WriteThrough(nullptr);  // the stream's own write again
  ASSERT_TRUE(edit.Save(edit.Schedule()));
  EXPECT_EQ(MasterReference().first, 105);
}

TEST_F(EmployeeSchedule, RemovingTheOwnScheduleReturnsToTheGeneralOneOrNone) {
  for (const bool general_exists : {true, false}) {
    SCOPED_TRACE(general_exists);
    // Resets the reference to 5 for the second pass, which runs on the same schedule file.
    Employee(5);
    TEmployeeScheduleEdit edit(schedule_path, owner, 5, general5);
    ASSERT_TRUE(edit.Begin());
    ASSERT_TRUE(edit.Save(edit.Schedule()));
    const std::int32_t position = edit.Schedule().Fpos();
    ASSERT_EQ(MasterReference().first, 105);
    // The callback says whether a general schedule exists. From 105 the number asked for is 5;
    // when it is absent the employee ends on no schedule, 0.
    ASSERT_TRUE(edit.RemoveOwnSchedule([&](int n) { return general_exists && n == 5; }));
    const int expected = general_exists ? 5 : 0;
    EXPECT_EQ(edit.Calendar(), expected);
    EXPECT_EQ(MasterReference(), (std::pair<int, int>{expected, expected}));
    EXPECT_LE(Stored(position).Number(), 0);
  }
}

TEST_F(EmployeeSchedule, LocksHeldByAnotherUserStopTheStartOfEditing) {
  Employee(105);
  Type_RozvrhPD_obj own(general5.Record());
  own.SetNumber(11);
  (void)own.SetItemByKey("Fpos", "100");
  {
    auto s = TRozvrhPDStream::CreateForUpdate(schedule_path, 1);
    ASSERT_TRUE(s->WriteRecord(own, 100, false));
  }
  auto other = TRozvrhPDStream::CreateSharedReadWrite(schedule_path);
  // Position 100 is the Fpos of the own schedule, so this lock meets the one Begin needs.
  ASSERT_TRUE(other->LockRecord(100));
  {
    TEmployeeScheduleEdit edit(schedule_path, owner, 105, own);
    EXPECT_FALSE(edit.Begin());
    EXPECT_EQ(Messages().back(), kScheduleLockFailed);
  }
  other->UnlockAll();
  // Released when the editor goes away, also without End.
  {
    TEmployeeScheduleEdit edit(schedule_path, owner, 105, own);
    ASSERT_TRUE(edit.Begin());
    EXPECT_FALSE(Free(100));
  }
  EXPECT_TRUE(Free(100));
}

// An employee on no schedule starts from his weekly hours, which the master
// record keeps in hundredths: May 2026 has 21 weekdays, two of them holidays
// (1 and 8 May, Fridays), which an employee's kind of activity works as
// ordinary days and an agreement's marks as paid holidays.
TEST(DefaultEmployeeSchedule, WorkingDaysCarryAFifthOfTheWeeklyHours) {
  records::Type_RocKal_obj calendar(2026);
  calendar.Generate();
  // The period keeps just a pointer to the calendar, so the calendar must outlive it.
  const TSchedulePeriod may{2026, 5, &calendar};
  const struct {
    int weekly_hundredths, kind;
    double daily;
    // The daily hours are the hundredths divided by 100 and then by 5: 3750 gives 37.5 a week and
    // 7.5 a day. Zero weekly hours are accepted and give empty days.
    int holiday_indicator;
  } cases[] = {{4000, 1, 8, 0}, {3750, 3, 7.5, 3}, {2000, 22, 4, 0}, {0, 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weekly_hundredths);
    const Type_RozvrhPD_obj r = DefaultEmployeeSchedule(c.kind, c.weekly_hundredths, may);
    EXPECT_EQ(r.Stav(), static_cast<int>(TScheduleState::FromWeeklyHours));
    EXPECT_EQ(r.Number(), 0);
    EXPECT_DOUBLE_EQ(r.DayHours(4), c.daily);  // Monday
    EXPECT_DOUBLE_EQ(r.DayHours(2), 0);        // Saturday
    // Friday 8 May is a holiday, yet it carries the daily hours for every kind listed; the kinds
    // differ in the indicator alone.
    EXPECT_DOUBLE_EQ(r.DayHours(8), c.daily);
    EXPECT_EQ(r.DayIndicator(8), c.holiday_indicator);
    EXPECT_EQ(r.DayIndicator(4), 0);
    const TScheduleTotals t = ComputeScheduleTotals(r.Record(), 31);
    // Both holidays count among the 21 days, so 4000 gives 168 full hours and 3750 gives 157.5.
    // Days without hours don't count as working days, hence 0 in the last case.
    EXPECT_DOUBLE_EQ(t.Hplny, 21 * c.daily);
    EXPECT_EQ(t.DPrac, c.daily > 0 ? 21 : 0);
  }
  EXPECT_THROW((void)DefaultEmployeeSchedule(1, 4000, {2026, 5, nullptr}), std::runtime_error);
}

}  // namespace
}  // namespace pel::payrolldata
