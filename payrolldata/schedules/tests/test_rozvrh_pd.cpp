// Working-time schedules: a new file, the conversion to and from the
// console's record with the month totals, the weekly template, the weekly
// hours, and the record locks between two users.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/files/S_Soubor.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/calendar/RocKal.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "payrolldata/pattern/tests/file_bytes.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using pel::payrolldata::test::file_bytes;

// Gives each test a company directory with May 2026 installed as the processing period, a
// recording dialog host and a generated 2026 calendar. The schedule file is not created here;
// tests that need it call make_file first.
struct Schedules : ::testing::Test {
  void SetUp() override {
    // Records are locked as a multi-user installation locks them, whatever
    // an earlier test of the process left switched.
    base::SetNetworkLockingOn(true);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    path = company.period_data_dir() + "MZ_ROZPD.DTA";
    calendar.Generate();
  }
  // Releases the period before any member is destroyed, while period, company and the dialog host
  // still exist.
  void TearDown() override { installed.reset(); }
  // The stream closes on return, so callers can read the bytes or open the file shared. The
  // function returns void because ASSERT_TRUE leaves with a plain return.
  void make_file() {
    auto s = TRozvrhPDStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('R', false));
  }
  bool shown(const std::string& caption) const {
    for (const auto& e : host->entries())
      if (e.message.caption == caption) return true;
    return false;
  }
  samples::CompanyFixture company{{.company = 2, .month = 5}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  records::Type_RocKal_obj calendar{2026};
  std::string path;
};

}  // namespace

TEST_F(Schedules, ANewFileIsItsLabelAnd99EmptyGeneralPositions) {
  make_file();
  const auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), 100u * 199);
  EXPECT_EQ(bytes[7], 'R');
  EXPECT_TRUE(std::all_of(bytes.begin() + 199, bytes.end(), [](std::uint8_t b) { return b == 0; }));
  auto s = TRozvrhPDStream::CreateShared(path);
  Type_RozvrhPD_obj r;
  ASSERT_EQ(s->ReadRecord(r, 5, false), TScheduleReadResult::Read);
  // A record of zero bytes reads as number -1, not 0, while Fpos comes from the position asked
  // for.
  EXPECT_EQ(r.Number(), -1);
  EXPECT_EQ(r.Stav(), 0);
  EXPECT_EQ(r.Fpos(), 5);
}

TEST_F(Schedules, TotalsAndTextsDescribeTheProcessingMonth) {
  Type_RozvrhPD_obj r;
  r.SetNumber(7);
  r.SetDay(1, 9.5, 1, 5);   // night: counts 8
  r.SetDay(2, 7.5, 2, 0);
  r.SetDay(3, 8, 0, 3);     // paid holiday
  r.SetDay(4, 0, 0, 0);     // a day off
  r.SetDay(5, 6, 0, 4);     // not a calendar day
  r.SetDay(31, 8, 0, 0);    // May has 31 days
  EXPECT_EQ(r.ItemText("DH_02"), "7.50");
  EXPECT_EQ(r.ItemText("HNoc"), "8.00");
  // Hplny adds all the hours: 9.5 + 7.5 + 8 + 6 + 8 = 39. HSkut leaves out day 5 with its
  // indicator 4: 39 - 6 = 33.
  EXPECT_EQ(r.ItemText("Hplny"), "39.00");
  EXPECT_EQ(r.ItemText("HSkut"), "33.00");
  EXPECT_EQ(r.ItemText("HSvatek"), "8.00");
  // Days 1, 2, 3 and 31 count as worked, the paid holiday included. DKalend is 31 less day 5, and
  // DNeprac is 30 - 4 = 26.
  EXPECT_EQ(r.ItemText("DPrac"), "4");
  EXPECT_EQ(r.ItemText("DKalend"), "30");
  EXPECT_EQ(r.ItemText("DNeprac"), "26");
  EXPECT_EQ(r.ItemText("D2sm"), "1");
  EXPECT_EQ(r.ItemText("Nic"), "");

  const auto f = ScheduleToFileRecord(r.Record(), 31);
  TVetaRozvrhu v;
  v.Bytes() = f;
  EXPECT_EQ(v.i32(rozpd::HODZFPDPLNY), 3900);
  // Day n starts at byte 4n with its hours in hundredths: 7.5 is 750 = 2 * 256 + 238, so byte 8
  // holds 238 and byte 9 holds 2.
  EXPECT_EQ(f[4 + 4], 750 % 256);  // day 2 at its documented offset, low byte first
  EXPECT_EQ(f[4 + 5], 750 / 256);
  EXPECT_EQ(v.u8(rozpd::DNYKALEND), 30);
  // Back from the file, the same days.
  Type_RozvrhPD_obj back(ScheduleFromFileRecord(f, 7));
  for (int d = 1; d <= 31; ++d) {
    EXPECT_EQ(back.DayHours(d), r.DayHours(d)) << d;
    EXPECT_EQ(back.DayIndicator(d), r.DayIndicator(d)) << d;
  }
  EXPECT_EQ(back.Stav(), 3);
  // A 30-day month counts to day 30 only.
  v.Bytes() = ScheduleToFileRecord(r.Record(), 30);
  EXPECT_EQ(v.u8(rozpd::DNYKALEND), 29);
}

TEST_F(Schedules, TheWeeklyTemplateFillsTheMonthFromItsFirstWeekday) {
  Type_RozvrhPD_obj r;
  r.SetNumber(4);
  r.SetUseTemplate(true);
  for (int d = 1; d <= 5; ++d) r.SetTemplateDay(d, 8, 0, 0);
  r.SetDay(2, 0, 3, 0);   // a third shift stays
  r.SetDay(31, 5, 1, 0);  // beyond the month: cleared
  TRozvrhPDRecord rec = r.Record();
  TSchedulePeriod p{2026, 9, nullptr};
  // The 3 puts day 1 on template day 3. Days 1 to 3 take template days 3 to 5, days 4 and 5 the
  // empty template days 6 and 7, and day 6 begins again at template day 1.
  ASSERT_TRUE(ApplyWeeklyTemplate(rec, 30, 3, p));
  Type_RozvrhPD_obj after(rec);
  for (int d : {1, 2, 3, 6, 7, 8, 9, 10}) EXPECT_EQ(after.DayHours(d), 8) << d;
  for (int d : {4, 5, 11 + 1, 31}) EXPECT_EQ(after.DayHours(d), 0) << d;
  EXPECT_EQ(after.DayShift(2), 3);
  EXPECT_EQ(after.DayShift(31), 0);
  // Employee schedules and schedules without the template are left alone.
  Type_RozvrhPD_obj employee(rec);
  // Number 120 lies above the general range of 1 to 99. The record is otherwise the one accepted
  // above, so the number alone causes the refusal.
  employee.SetNumber(120);
  TRozvrhPDRecord e = employee.Record();
  EXPECT_FALSE(ApplyWeeklyTemplate(e, 30, 3, p));
}

TEST_F(Schedules, WeeklyHoursGiveWorkingDaysAndHolidaysByKindOfActivity) {
  // 1 and 8 May 2026 are holidays on a Friday.
  ASSERT_EQ(calendar.DayKind(5, 1), 'S');
  TSchedulePeriod p{2026, 5, &calendar};
  struct Case {
    int kind;
    std::uint8_t holiday_indicator;
  };
  for (const Case c : {Case{1, 0}, Case{22, 0}, Case{4, 3}}) {
    auto r = Type_RozvrhPD_obj::CreateFromCalendar(true, p);
    // A week of 40 hours gives 40 / 5 = 8 on a weekday. The holiday keeps its 8 hours for all
    // three kinds; the kind decides only its indicator.
    r->BuildFromWeeklyHours(c.kind, 40, p);
    EXPECT_EQ(r->DayHours(1), 8) << c.kind;
    EXPECT_EQ(r->DayIndicator(1), c.holiday_indicator) << c.kind;
    EXPECT_EQ(r->DayHours(2), 0);  // Saturday
    EXPECT_EQ(r->DayHours(4), 8);
  }
  // Shares the calendar of p, so the year alone changes the outcome: for kind 1 the holiday's
  // indicator is 0 in 2026 and 3 in 2023.
  TSchedulePeriod old{2023, 5, &calendar};
  auto before = Type_RozvrhPD_obj::CreateFromCalendar(true, p);
  before->BuildFromWeeklyHours(1, 40, old);
  EXPECT_EQ(before->DayIndicator(1), 3);
  EXPECT_THROW((void)Type_RozvrhPD_obj::CreateFromCalendar(true, TSchedulePeriod{2026, 5, nullptr}),
               std::runtime_error);
}

TEST_F(Schedules, RefusedWritesLeaveTheFileAsItWas) {
  make_file();
  const auto before = file_bytes(path);
  auto s = TRozvrhPDStream::CreateSharedReadWrite(path);
  Type_RozvrhPD_obj r;
  r.SetNumber(3);
  EXPECT_FALSE(s->WriteRecord(r, 0, false));
  ASSERT_FALSE(host->entries().empty());
  EXPECT_EQ(host->entries().back().message.text, "Rozvrhy pracovní doby - WriteData - na nultou pozici");
  // The last argument asks for an unlock after the write, which requires a lock taken by an
  // earlier read. Without one the write itself is refused too.
  EXPECT_FALSE(s->WriteRecord(r, 3, true));  // never locked
  EXPECT_EQ(host->entries().back().message.text, "Nastaveno \"Odemknout\" a není zamknuto");
  s.reset();
  EXPECT_EQ(file_bytes(path), before);
}

TEST_F(Schedules, ARecordLockedByOneUserIsRefusedToTheOther) {
  make_file();
  auto first = TRozvrhPDStream::CreateSharedReadWrite(path);
  auto second = TRozvrhPDStream::CreateSharedReadWrite(path);
  Type_RozvrhPD_obj mine, theirs;
  ASSERT_EQ(first->ReadRecord(mine, 3, true), TScheduleReadResult::Read);
  EXPECT_FALSE(shown("Nelze \"zamknout\""));
  // The second user still gets the record's data, but not the lock, and so cannot write it below.
  EXPECT_EQ(second->ReadRecord(theirs, 3, true), TScheduleReadResult::ReadButLocked);
  ASSERT_TRUE(shown("Nelze \"zamknout\""));
  // A match at position 0 tests for a prefix, so the text that follows the heading is not
  // compared.
  EXPECT_EQ(host->entries().back().message.text.rfind(
                "S danými daty se právě pracuje, data nelze měnit\r(navíc už mezitím mohou být jiná).\r"
                "Přihlášení uživatelé (kromě Vás):\r",
                0),
            0u);
  EXPECT_FALSE(second->WriteRecord(theirs, 3, true));
  mine.SetNumber(3);
  mine.SetDay(1, 8, 0, 0);
  // Position -1 writes to the record's own Fpos, here 3 from the locked read. The unlock then lets
  // the second user lock the same record.
  EXPECT_TRUE(first->WriteRecord(mine, -1, true));
  first.reset();
  Type_RozvrhPD_obj after;
  ASSERT_EQ(second->ReadRecord(after, 3, true), TScheduleReadResult::Read);
  EXPECT_EQ(after.Number(), 3);
  EXPECT_EQ(after.DayHours(1), 8);
}
