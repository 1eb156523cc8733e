// Hourly deviations and the attendance record, against May 2025 (public
// holidays on Thursday 1 and 8 May; 3 May is a Saturday).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vypoc/steps_inputs/tests/inputs_test_support.h"

namespace pel::vypoc::inputs_test {
namespace {

// The tests feed part-day absences through the inputs step and check that hours, days, leave
// balances, attendance and clerk messages agree. A table case holds a description, an optional
// setup that changes the employee before the run, the items and the checks made afterwards. Hours
// are in hundredths, so 400 is four hours, while day balances are in tenths, so 5 is half a day.
// An absence appears in the attendance under its code plus 1000, and the part that no entitlement
// covers moves to 1016, unpaid leave. The last test calls the attendance writer directly to check
// its limits.
TEST(HourlyDeviations, CountsDaysHoursAndTheAttendance) {
  RunCases({
      {"part-day sickness on a day without hours: no hours, still one day", nullptr,
       {Hodinova(2, 3, 400)},
       [](Employee& e) {
         // Day 3 is a Saturday, so there are no hours to lose and MP stays 0, yet the sickness
         // still counts as a day in both PD and KD.
         EXPECT_EQ(e.ctx().MP.NEMOC(), 0);
         EXPECT_EQ(e.ctx().PD.NEMOC(), 1);
         EXPECT_EQ(e.ctx().KD.NEMOC(), 1);
         EXPECT_EQ(Kod(e, 3, 1), 1002);
         EXPECT_EQ(e.ctx().DATKONMINULE, 3);
       }},
      {"part-day sickness on a public holiday lowers the paid holiday hours", nullptr,
       {Hodinova(2, 8, 400)},
       [](Employee& e) {
         // The two holidays are worth 2 x 800 = 1600 paid hours; the 400 of sickness on the 8th
         // come off them, leaving 1200, so the same hours are not paid twice.
         EXPECT_EQ(e.ctx().MP.NEMOC(), 400);
         EXPECT_EQ(e.ctx().MP.SVATEKPLAC(), 1200);
       }},
      {"on the month's last day the sickness continues (32)", nullptr,
       {Hodinova(3, 30, 400), Hodinova(3, 31, 400)},
       [](Employee& e) {
         // A sickness ending on the 3rd stores 3, but one that reaches the 31st stores 31 + 1 =
         // 32, a day that cannot occur in the month. The two part days still count as two calendar
         // days.
         EXPECT_EQ(e.ctx().DATKONMINULE, 32);
         EXPECT_EQ(e.ctx().KD.OCR(), 2);
       }},
      {"unpaid legal leave of part of a day", nullptr,
       {Hodinova(14, 5, 250)},
       [](Employee& e) {
         // Unlike part-day sickness, this leave adds its hours but no day: PD stays 0 although the
         // attendance shows 250 hours under 1014.
         EXPECT_EQ(e.ctx().MP.ZAKVOLNONEPL(), 250);
         EXPECT_EQ(e.ctx().PD.ZAKVOLNONEPL(), 0);
         EXPECT_EQ(Kod(e, 5, 1), 1014);
         EXPECT_EQ(Hod(e, 5, 1), 250);
       }},
      {"a night-work day loses the hours, at most 8",
       [](Employee& e) {
         // The setup gives the 6th 10 hours and the month 10 night hours. The item takes 9, but
         // the reduction stops at 800, so 1000 - 800 = 200 remain rather than 100.
         e.Day(6, 1000, 5);
         e.ctx().MP.HODNOC() = 1000;
       },
       {Hodinova(14, 6, 900)},
       [](Employee& e) { EXPECT_EQ(e.ctx().MP.HODNOC(), 200); }},
      {"paid leave on the employer's side at half the average", nullptr,
       {Hodinova(12, 5, 400, 50)},
       [](Employee& e) {
         // The average here is 250 an hour, so 4 hours x 250 x 50 % = 500. The hours themselves
         // are not halved.
         EXPECT_EQ(e.ctx().MP.NAHRPREKORG(), 500);
         EXPECT_EQ(e.ctx().MP.VOLNOPLACORGA(), 400);
       }},
      {"downtime at the tariff rate", nullptr,
       {Hodinova(7, 5, 300, 1)},
       [](Employee& e) { EXPECT_EQ(e.ctx().HODPROSTTARIFEM, 300); }},
      {"part-day paternity leave writes its compensation record", nullptr,
       {Hodinova(21, 5, 400)},
       [](Employee& e) {
         // The hours go to the month's total, the day to the master record and both to a
         // compensation record. That record starts and ends on the same day and counts one
         // calendar day, even though only 4 hours were taken.
         EXPECT_EQ(e.ctx().MP.OTCOVSKA(), 400);
         EXPECT_EQ(e.mz().u8(kmen::DNYOTCOVSKE), 1);
         const auto n = e.Compensations();
         ASSERT_EQ(n.size(), 1u);
         EXPECT_EQ(n[0].i16(payrolldata::nahpn::KODODCH), 1021);
         EXPECT_EQ(n[0].u8(payrolldata::nahpn::DENZAC), 5);
         EXPECT_EQ(n[0].u8(payrolldata::nahpn::DENKON), 5);
         EXPECT_EQ(n[0].u8(payrolldata::nahpn::DNYKALMES), 1);
         EXPECT_EQ(n[0].i32(payrolldata::nahpn::HODNEMOCI), 400);
         EXPECT_EQ(n[0].i16(payrolldata::nahpn::DNYKAL), 1);
       }},
  });
}

TEST(HourlyDeviations, PartDayHolidaySickDayAndPersonalDay) {
  const std::string zdr = "POZOR - Zaměstnanec vyčerpal nárok na zdrav.volno, hodiny budou převedeny";
  const std::string osob = "POZOR - Zaměstnanec vyčerpal nárok na osob.volno, hodiny budou převedeny";
  RunCases({
      {"half a day of 2020 holiday is used whatever the hours",
       [](Employee& e) {
         // The 2020 balance is kept in tenths of a day and is drawn before the hours balance. The
         // 3-hour item uses up the whole half day, 5 - 5 = 0, and the 4000 hours stay untouched.
         e.ctx().ZUSTATDOV2020 = 5;
         e.ctx().ZUSTATDOVHOD = 4000;
       },
       {Hodinova(9, 5, 300)},
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.DOV2020(), 300);
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 300);
         EXPECT_EQ(e.mz().i16(kmen::DOVCERPANI2020), 5);
         EXPECT_EQ(e.ctx().ZUSTATDOV2020, 0);
         // The half day is noted in CERPANIPULDNELR here, whereas a draw from the hours balances
         // notes it in CERPANIPULDNE.
         EXPECT_EQ(e.ctx().CERPANIPULDNELR, 5);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 4000);
         EXPECT_EQ(e.ctx().DOV.i16(payrolldata::dovol::HODDOV, 5, 5), 300);
         EXPECT_EQ(Kod(e, 5, 1), 1009);
       }},
      {"last year's hours first, then this year's",
       [](Employee& e) {
         e.ctx().ZUSTATDOVLONSKE = 200;
         e.ctx().ZUSTATDOVHOD = 1000;
       },
       {Hodinova(9, 5, 400)},
       [](Employee& e) {
         // The 400 hours split into 200 from last year, which empties that balance, and 200 from
         // this year, 1000 - 200 = 800. DOVOLENA holds both parts, and the item still counts as
         // one half day.
         EXPECT_EQ(e.ctx().MP.DOVLONSKAHOD(), 200);
         EXPECT_EQ(e.mz().i32(kmen::DOVCERPANILONSKEHOD), 200);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 800);
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 400);
         EXPECT_EQ(e.ctx().CERPANIPULDNE, 5);
       }},
      {"partly covered: the rest is unpaid leave of part of the day",
       [](Employee& e) { e.ctx().ZUSTATDOVHOD = 100; },
       {Hodinova(9, 5, 400)},
       [](Employee& e) {
         // Only 100 of the 400 hours are covered, so 300 become unpaid leave. The attendance shows
         // the same split in two slots of the day, and the two parts must add up to the hours
         // entered.
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 100);
         EXPECT_EQ(e.ctx().MP.MIMVOLNONEPL(), 300);
         EXPECT_EQ(e.ctx().NEPLDOVHOD, 300);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 0);
         EXPECT_EQ(Kod(e, 5, 1), 1009);
         EXPECT_EQ(Hod(e, 5, 1), 100);
         EXPECT_EQ(Kod(e, 5, 2), 1016);
         EXPECT_EQ(Hod(e, 5, 2), 300);
       }},
      {"hours mode: 2 hours left of a 4-hour sick day",
       [](Employee& e) {
         // Type 10 keeps the entitlement in hours, so a part-day item can be split: 200 are drawn
         // and the other 200 go to unpaid leave, with one message naming where they went.
         e.SetPR("TYPSICKDAYS", 10);
         e.mz().set_i32(kmen::SICKDAYSNAROKHOD, 200);
       },
       {Hodinova(42, 5, 400)},
       [&](Employee& e) {
         EXPECT_EQ(e.ctx().MP.HODSICKDAYS(), 200);
         EXPECT_EQ(e.ctx().MP.MIMVOLNONEPL(), 200);
         EXPECT_EQ(e.mz().i32(kmen::SICKDAYSCERPHOD), 200);
         EXPECT_EQ(Kod(e, 5, 1), 1042);
         EXPECT_EQ(Hod(e, 5, 1), 200);
         EXPECT_EQ(Kod(e, 5, 2), 1016);
         const auto instr = e.Instructions();
         ASSERT_EQ(instr.size(), 1u);
         EXPECT_EQ(instr[0].text, zdr);
         EXPECT_EQ(instr[0].d1, "na neplacené volno");
       }},
      {"days mode: the last half day, then unpaid leave with the message",
       [](Employee& e) {
         // Type 1 counts in tenths of a day. With 10 granted and 5 used, the item on the 5th takes
         // the last 5 whatever its hours; the one on the 6th finds nothing left, so its 400 hours
         // are unpaid and it alone raises the message.
         e.SetPR("TYPSICKDAYS", 1);
         e.mz().set_u8(kmen::SICKDAYSNAROK, 10);
         e.mz().set_u8(kmen::SICKDAYSCERP, 5);
       },
       {Hodinova(42, 5, 400), Hodinova(42, 6, 400)},
       [&](Employee& e) {
         EXPECT_EQ(e.mz().u8(kmen::SICKDAYSCERP), 10);
         EXPECT_EQ(e.ctx().MP.HODSICKDAYS(), 400);
         EXPECT_EQ(e.ctx().PULDNYSICKDAYS, 5);
         EXPECT_EQ(e.ctx().MP.MIMVOLNONEPL(), 400);
         const auto instr = e.Instructions();
         ASSERT_EQ(instr.size(), 1u);
         EXPECT_EQ(instr[0].text, zdr);
       }},
      {"a personal day with exactly half a day left uses it; the next is unpaid",
       [](Employee& e) {
         // The balance is 20 - 15 = 5, exactly the half day an item needs, so the first one must
         // still be accepted. Nothing is split: the second item's 300 hours go to unpaid leave
         // whole, in the first slot of the 6th.
         e.mz().set_u8(kmen::FREEDAYSNAROK, 20);
         e.mz().set_u8(kmen::FREEDAYSCERP, 15);
       },
       {Hodinova(45, 5, 400), Hodinova(45, 6, 300)},
       [&](Employee& e) {
         EXPECT_EQ(e.mz().u8(kmen::FREEDAYSCERP), 20);
         EXPECT_EQ(e.ctx().MP.HODFREEDAYS(), 400);
         EXPECT_EQ(e.ctx().PULDNYFREEDAYS, 5);
         EXPECT_EQ(e.ctx().MP.MIMVOLNONEPL(), 300);
         EXPECT_EQ(Kod(e, 5, 1), 1045);
         EXPECT_EQ(Kod(e, 6, 1), 1016);
         const auto instr = e.Instructions();
         ASSERT_EQ(instr.size(), 1u);
         EXPECT_EQ(instr[0].text, osob);
       }},
  });
}

TEST(HourlyDeviations, ItemsWithoutAValidDayAreLeftForTheClerk) {
  RunCases({
      {"a part-day holiday without a day draws nothing",
       [](Employee& e) { e.ctx().ZUSTATDOVHOD = 4000; },
       {Hodinova(9, 0, 400)},
       [](Employee& e) {
         // Without a day the item must neither draw on the balance nor count as holiday; it leaves
         // just one message for the clerk.
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 4000);
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 0);
         const auto instr = e.Instructions();
         ASSERT_EQ(instr.size(), 1u);
         EXPECT_EQ(instr[0].text, "POZOR! Hodinová odchylka nemá zadaný den, nebyla zpracována");
       }},
      {"a part-day sickness without a day", nullptr, {Hodinova(2, 0, 400)},
       [](Employee& e) {
         EXPECT_EQ(e.ctx().KD.NEMOC(), 0);
         EXPECT_EQ(e.Instructions().size(), 1u);
       }},
      {"overtime needs no day", nullptr, {Hodinova(24, 0, 300)},
       [](Employee& e) {
         // Overtime is a monthly total and not tied to a date, so day 0 is accepted and no message
         // appears.
         EXPECT_EQ(e.ctx().MP.PRESCAS1(), 300);
         EXPECT_TRUE(e.Instructions().empty());
       }},
  });
  // June has 30 days, so day 31 is out of range here, while in May it would be valid. The message
  // differs from the one for a missing day.
  Employee e(2025, 6, {});
  e.Run({Hodinova(14, 31, 400)});
  EXPECT_EQ(e.ctx().MP.ZAKVOLNONEPL(), 0);
  const auto instr = e.Instructions();
  ASSERT_EQ(instr.size(), 1u);
  EXPECT_EQ(instr[0].text, "POZOR! Hodinová odchylka má chybný den, nebyla zpracována");
}

TEST(Attendance, ThreeCodesADaySameCodeAddsUp) {
  Employee e(2025, 5, {1, 8});
  TRunContext& c = e.ctx();
  // The first free slot of the day takes a new code, and a code already present adds its hours to
  // its own slot: 1009 ends with 200 + 150 = 350 and stays in slot 1.
  ZAPISODCHDODOCHAZKY(c, 5, 1009, 200);
  ZAPISODCHDODOCHAZKY(c, 5, 1016, 100);
  ZAPISODCHDODOCHAZKY(c, 5, 1009, 150);
  ZAPISODCHDODOCHAZKY(c, 5, 1042, 100);
  ZAPISODCHDODOCHAZKY(c, 5, 1045, 100);  // a fourth code: no room
  ZAPISODCHDODOCHAZKY(c, 0, 16, 800);    // no day: nothing
  EXPECT_EQ(c.VD.u16(doch::ODCHYLKA_KOD, 5, 1), 1009);
  EXPECT_EQ(c.VD.i16(doch::ODCHYLKA_HOD, 5, 1), 350);
  EXPECT_EQ(c.VD.u16(doch::ODCHYLKA_KOD, 5, 2), 1016);
  EXPECT_EQ(c.VD.u16(doch::ODCHYLKA_KOD, 5, 3), 1042);
  EXPECT_EQ(c.VD.i16(doch::ODCHYLKA_HOD, 5, 3), 100);

  // Employees without a schedule keep no attendance.
  e.mz().set_u8(kmen::KATZPRAC, 3);
  // Day 6 was empty until now, so a zero in its first slot shows that this call wrote nothing.
  ZAPISODCHDODOCHAZKY(c, 6, 16, 800);
  EXPECT_EQ(c.VD.u16(doch::ODCHYLKA_KOD, 6, 1), 0);
}

}  // namespace
}  // namespace pel::vypoc::inputs_test
