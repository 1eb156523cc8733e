// Full-day deviations through the month's input step: days, hours and
// balances against a May 2025 schedule (1 and 8 May are public holidays on
// Thursdays; weekends 3-4, 10-11, 17-18, 24-25, 31).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vypoc/steps_inputs/tests/inputs_test_support.h"

namespace pel::vypoc::inputs_test {
namespace {

// Hours are in hundredths, so a scheduled day is 800. Sickness, accident and unpaid leave take
// over the public holidays inside them, while downtime leaves them as paid holidays.
TEST(FullDayDeviations, DaysAndHoursAcrossWeekendsAndPublicHolidays) {
  RunCases({
      {"sickness 1-11: calendar days all, working days with the holidays it absorbs", nullptr,
       {Celodenni(2, 1, 11)},
       [](Employee& e) {
         TRunContext& c = e.ctx();
         // Of the 11 calendar days 3, 4, 10 and 11 May are weekend. The other 7, including the
         // holidays on 1 and 8 May, give 7 x 800 = 5600.
         EXPECT_EQ(c.KD.NEMOC(), 11);
         EXPECT_EQ(c.PD.NEMOC(), 7);
         EXPECT_EQ(c.MP.NEMOC(), 5600);
         // Both holidays are absorbed by the sickness: no paid holiday left.
         EXPECT_EQ(c.MP.SVATEKPLAC(), 0);
         EXPECT_EQ(c.PD.SVATEKPLAC(), 0);
         EXPECT_EQ(c.KD.SVATEKPLAC(), 0);
         // The minus sign marks the holiday's hours in the schedule as taken over by the sickness.
         EXPECT_EQ(c.KL.i16(payrolldata::rozpd::DEN_HOD, 1), -800);
         // This is the day from which a following item with start 33 would continue.
         EXPECT_EQ(c.DATKONMINULE, 11);
         // The sickness shows on the weekend with no hours.
         EXPECT_EQ(Kod(e, 3, 1), 2);
         EXPECT_EQ(Hod(e, 3, 1), 0);
         EXPECT_EQ(Kod(e, 2, 1), 2);
         EXPECT_EQ(Hod(e, 2, 1), 800);
         EXPECT_EQ(e.mz().u8(kmen::PRACSTAV), 1);
       }},
      {"33 starts the day after the previous sickness", nullptr,
       {Celodenni(2, 5, 7), Celodenni(4, 33, 9)},
       [](Employee& e) {
         // The first item ends on 7 May, so 33 becomes 8 May and the second covers 8 and 9 May.
         // The 8th is a holiday and still counts as a working day with 800.
         EXPECT_EQ(e.ctx().KD.URAZNEPRAC(), 2);
         EXPECT_EQ(e.ctx().PD.URAZNEPRAC(), 2);
         EXPECT_EQ(e.ctx().MP.URAZNEPRAC(), 1600);
         EXPECT_EQ(e.ctx().DATKONMINULE, 9);
       }},
      {"unpaid leave 32-32 covers the month, sets work state 2 and clears the advance",
       [](Employee& e) { e.mz().set_i32(kmen::ZALOHA, 5000); },
       {Celodenni(16, 32, 32)},
       [](Employee& e) {
         // 32 at both ends means all 31 days. The 22 weekdays include both holidays: 22 x 800 =
         // 17600.
         EXPECT_EQ(e.ctx().KD.MIMVOLNONEPL(), 31);
         EXPECT_EQ(e.ctx().PD.MIMVOLNONEPL(), 22);
         EXPECT_EQ(e.ctx().MP.MIMVOLNONEPL(), 17600);
         EXPECT_EQ(e.mz().u8(kmen::PRACSTAV), 2);
         // The advance was set to 5000 beforehand, so a zero proves that the step cleared it.
         EXPECT_EQ(e.mz().i32(kmen::ZALOHA), 0);
         // The end stays as entered, 32, and is not replaced by the real last day, 31.
         EXPECT_EQ(e.ctx().DATKONMINULE, 32);
       }},
      {"downtime over a public holiday leaves the holiday out of the deviation", nullptr,
       {Celodenni(7, 1, 2)},
       [](Employee& e) {
         // 1 May is a holiday and drops out, which leaves 2 May alone: one day and 800. The
         // holiday totals keep their starting values of 1600 and 2.
         EXPECT_EQ(e.ctx().KD.PROSTOJE(), 1);
         EXPECT_EQ(e.ctx().PD.PROSTOJE(), 1);
         EXPECT_EQ(e.ctx().MP.PROSTOJE(), 800);
         EXPECT_EQ(e.ctx().MP.SVATEKPLAC(), 1600);
         EXPECT_EQ(e.ctx().PD.SVATEKPLAC(), 2);
       }},
      {"a night-work day inside a sickness lowers night hours by at most 8",
       [](Employee& e) {
         // The day has 10 hours, all of them night hours. Sickness takes the full 1000, but the
         // night hours fall by 800 at most, so 200 remain.
         e.Day(6, 1000, 5);
         e.ctx().MP.HODNOC() = 1000;
       },
       {Celodenni(2, 6, 6)},
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.HODNOC(), 200);
         EXPECT_EQ(e.ctx().MP.NEMOC(), 1000);
       }},
      {"a day of the second shift inside the deviation is no second shift",
       [](Employee& e) {
         // The fourth argument puts the day on the second shift; the count of 3 set below must
         // then fall by one.
         e.Day(6, 800, 0, 2);
         e.ctx().PD.POCET2SM() = 3;
       },
       {Celodenni(14, 6, 6)},
       [](Employee& e) { EXPECT_EQ(e.ctx().PD.POCET2SM(), 2); }},
      {"paid leave on the employer's side at the average, 0 taken as 100 %", nullptr,
       {Celodenni(12, 5, 5)},
       [](Employee& e) { EXPECT_EQ(e.ctx().MP.NAHRPREKORG(), 2000); }},
      {"paid leave under the collective agreement", nullptr,
       {Celodenni(10, 5, 6, 1)},
       [](Employee& e) {
         // Two days of 8 hours at 250.00 Kč give 16 x 250 = 4000 in the amount checked last.
         EXPECT_EQ(e.ctx().PD.DNYPLACKS(), 2);
         EXPECT_EQ(e.ctx().MP.HODPLACKS(), 1600);
         EXPECT_EQ(e.ctx().MP.ODMENA6(), 4000);
       }},
      {"business trip and leave (39) counts working days only, never the tax code beside it", nullptr,
       {Celodenni(39, 5, 11)},
       [](Employee& e) {
         // Of 5 to 11 May two days are weekend and the 8th is a holiday, which leaves 4 working
         // days.
         EXPECT_EQ(e.ctx().PD.CESTAAVOLNO(), 4);
         // Calendar days must not be added for code 39, because that position of the calendar
         // record holds the tax declaration code.
         EXPECT_EQ(e.ctx().KD.UPLATNENISLEVY(), 0);
       }},
      {"long-term care counts its calendar days apart", nullptr,
       {Celodenni(3, 12, 25, 90)},
       [](Employee& e) { EXPECT_EQ(e.ctx().KD.DLOUHEOCR(), 14); }},
      {"unpaid leave before the entry and after the pension entitlement",
       [](Employee& e) {
         // The constructor gives every day the mark 1. With 2 on the 5th and 11 on the 6th, each
         // day of one deviation must land in a different counter.
         e.ctx().DNYMESICE(5) = 2;
         e.ctx().DNYMESICE(6) = 11;
       },
       {Celodenni(16, 5, 6)},
       [](Employee& e) {
         EXPECT_EQ(e.ctx().VOLNOPREDVSTUPEM, 1);
         EXPECT_EQ(e.ctx().DNYVOLNAPONAROKUNADUCH, 1);
         EXPECT_EQ(e.mz().u8(kmen::NEPLVOLNOPONAR), 1);
       }},
  });
}

// Balances of this and last year are in hundredths of an hour, the 2020 balance in tenths of a
// day. What no balance covers turns into unpaid leave.
TEST(FullDayDeviations, HolidayDrawsLastYearThenThisYearAnd2020InHalfDays) {
  RunCases({
      {"this year's balance; the public holiday inside is neither drawn nor counted",
       [](Employee& e) { e.ctx().ZUSTATDOVHOD = 4000; },
       {Celodenni(9, 5, 9)},
       [](Employee& e) {
         TRunContext& c = e.ctx();
         // Five weekdays less the holiday on 8 May make 4 days: 3200 is drawn from 4000 and 800 is
         // left.
         EXPECT_EQ(c.MP.DOVOLENA(), 3200);
         EXPECT_EQ(c.KD.DOVOLENA(), 4);
         EXPECT_EQ(c.PD.DOVOLENA(), 4);
         EXPECT_EQ(c.ZUSTATDOVHOD, 800);
         EXPECT_EQ(c.DOV.i16(payrolldata::dovol::HODDOV, 5, 5), 800);
         // The first index is the month and the second the day, so this is 8 May, where nothing
         // may be drawn.
         EXPECT_EQ(c.DOV.i16(payrolldata::dovol::HODDOV, 5, 8), 0);
         EXPECT_EQ(c.MP.SVATEKPLAC(), 1600);
         EXPECT_EQ(c.PD.SVATEKPLAC(), 2);
         EXPECT_EQ(Kod(e, 5, 1), 9);
       }},
      {"last year's hours go first",
       [](Employee& e) {
         e.ctx().ZUSTATDOVLONSKE = 1200;
         e.ctx().ZUSTATDOVHOD = 4000;
       },
       {Celodenni(9, 5, 6)},
       [](Employee& e) {
         // The 5th takes 800 from last year. The 6th takes the remaining 400 and then 400 from
         // this year, so 4000 falls to 3600. The holiday total still shows both full days.
         EXPECT_EQ(e.ctx().MP.DOVLONSKAHOD(), 1200);
         EXPECT_EQ(e.mz().i32(kmen::DOVCERPANILONSKEHOD), 1200);
         EXPECT_EQ(e.ctx().ZUSTATDOVLONSKE, 0);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 3600);
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 1600);
       }},
      {"1.5 days of 2020 holiday: a whole day, then half a day and the rest from this year",
       [](Employee& e) {
         e.ctx().ZUSTATDOV2020 = 15;
         e.ctx().ZUSTATDOVHOD = 4000;
       },
       {Celodenni(9, 5, 6)},
       [](Employee& e) {
         // The 5th uses a whole 2020 day, the 6th half of one (400) and 400 from this year. The
         // hours are 1200, while the day count shows only the one whole day.
         EXPECT_EQ(e.ctx().MP.DOV2020(), 1200);
         EXPECT_EQ(e.ctx().PD.DOV2020(), 1);
         // The drawn amount is in tenths of a day too, so 15 is the whole 1.5 days.
         EXPECT_EQ(e.mz().i16(kmen::DOVCERPANI2020), 15);
         EXPECT_EQ(e.ctx().ZUSTATDOV2020, 0);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 3600);
         EXPECT_EQ(e.ctx().KD.DOVOLENA(), 2);
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 1600);
       }},
      {"no balance: the day is unpaid leave", nullptr,
       {Celodenni(9, 5, 5)},
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 0);
         EXPECT_EQ(e.ctx().MP.MIMVOLNONEPL(), 800);
         EXPECT_EQ(e.ctx().KD.MIMVOLNONEPL(), 1);
         EXPECT_EQ(e.ctx().PD.MIMVOLNONEPL(), 1);
         EXPECT_EQ(e.ctx().NEPLDOVHOD, 800);
         EXPECT_EQ(e.ctx().NEPLDOVDNY, 1);
         // A day that is unpaid from start to end is recorded under the full-day code 16, not
         // under 1016.
         EXPECT_EQ(Kod(e, 5, 1), 16);
       }},
      {"3 hours left: 3 hours of holiday and 5 of unpaid leave, no days",
       [](Employee& e) { e.ctx().ZUSTATDOVHOD = 300; },
       {Celodenni(9, 5, 5)},
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 300);
         // A day split between holiday and unpaid leave counts as a whole day on neither side;
         // only the hours are divided.
         EXPECT_EQ(e.ctx().KD.DOVOLENA(), 0);
         EXPECT_EQ(e.ctx().MP.MIMVOLNONEPL(), 500);
         EXPECT_EQ(e.ctx().PD.MIMVOLNONEPL(), 0);
         EXPECT_EQ(e.ctx().CERPANIPULDNE, 5);
         EXPECT_EQ(e.ctx().NEPLDOVHOD, 500);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 0);
         EXPECT_EQ(e.ctx().DOV.i16(payrolldata::dovol::HODDOV, 5, 5), 300);
         // Both parts of the split day are hourly, so each has its own slot and a code with 1000
         // added.
         EXPECT_EQ(Kod(e, 5, 1), 1009);
         EXPECT_EQ(Hod(e, 5, 1), 300);
         EXPECT_EQ(Kod(e, 5, 2), 1016);
         EXPECT_EQ(Hod(e, 5, 2), 500);
       }},
  });
}

TEST(FullDayDeviations, SickDaysAndPersonalDaysFromTheirBalances) {
  // The message texts are shared by several cases. The lambdas capture them by reference, which
  // holds because RunCases calls them before this test ends.
  const std::string zdr_hodiny = "POZOR - Zaměstnanec vyčerpal nárok na zdrav.volno, zbývající hodiny převedeny";
  const std::string osob_hodiny = "POZOR - Zaměstnanec vyčerpal nárok na osob.volno, zbývající hodiny převedeny";
  RunCases({
      {"days mode: a whole day, the last half day split, then unpaid leave; one message",
       [](Employee& e) {
         e.SetPR("TYPSICKDAYS", 1);
         // In days mode the balance is in tenths of a day: 30 less 15 leaves 1.5 days.
         e.mz().set_u8(kmen::SICKDAYSNAROK, 30);
         e.mz().set_u8(kmen::SICKDAYSCERP, 15);
       },
       {Celodenni(42, 5, 7)},
       [&](Employee& e) {
         TRunContext& c = e.ctx();
         // The 5th draws 10 tenths and the 6th the last 5, so the counter stops exactly at the
         // entitlement.
         EXPECT_EQ(e.mz().u8(kmen::SICKDAYSCERP), 30);
         EXPECT_EQ(c.MP.HODSICKDAYS(), 1200);
         EXPECT_EQ(c.PD.DNYSICKDAYS(), 1);
         EXPECT_EQ(c.PULDNYSICKDAYS, 5);
         // The other half of the 6th (400) and the whole 7th (800) make 1200, but only the 7th is
         // a whole unpaid day.
         EXPECT_EQ(c.MP.MIMVOLNONEPL(), 1200);
         EXPECT_EQ(c.PD.MIMVOLNONEPL(), 1);
         // Sick days are no deviation of their own: position 42 is the paid holiday.
         EXPECT_EQ(c.MP.SVATEKPLAC(), 1600);
         EXPECT_EQ(c.KD.K(42), 0);
         EXPECT_EQ(Kod(e, 6, 1), 1042);
         EXPECT_EQ(Hod(e, 6, 1), 400);
         EXPECT_EQ(Kod(e, 6, 2), 1016);
         const auto instr = e.Instructions();
         // Two days end up partly or wholly unpaid, yet the clerk gets one message for the item.
         ASSERT_EQ(instr.size(), 1u);
         EXPECT_EQ(instr[0].text, zdr_hodiny);
         EXPECT_EQ(instr[0].d1, "na neplacené volno");
       }},
      {"hours mode: 4 hours left of an 8-hour day",
       [](Employee& e) {
         e.SetPR("TYPSICKDAYS", 10);
         // In hours mode the balance is in hundredths of an hour: 1000 less 600 leaves 400, so the
         // 800 of the day is split in half.
         e.mz().set_i32(kmen::SICKDAYSNAROKHOD, 1000);
         e.mz().set_i32(kmen::SICKDAYSCERPHOD, 600);
       },
       {Celodenni(42, 5, 5)},
       [&](Employee& e) {
         EXPECT_EQ(e.ctx().MP.HODSICKDAYS(), 400);
         EXPECT_EQ(e.ctx().MP.MIMVOLNONEPL(), 400);
         EXPECT_EQ(e.mz().i32(kmen::SICKDAYSCERPHOD), 1000);
         // Half a day is no whole sick day, so only the hours are recorded.
         EXPECT_EQ(e.ctx().PD.DNYSICKDAYS(), 0);
         const auto instr = e.Instructions();
         ASSERT_EQ(instr.size(), 1u);
         EXPECT_EQ(instr[0].text, zdr_hodiny);
       }},
      {"sickness with 1042: only its first working day is a sick day",
       [](Employee& e) {
         e.SetPR("TYPSICKDAYS", 1);
         e.mz().set_u8(kmen::SICKDAYSNAROK, 50);
       },
       {Celodenni(2, 5, 7, 1042)},
       [](Employee& e) {
         // 10 tenths are one day. The 5th goes to sick days with 800, and the 6th and 7th stay
         // sickness with 1600.
         EXPECT_EQ(e.mz().u8(kmen::SICKDAYSCERP), 10);
         EXPECT_EQ(e.ctx().MP.HODSICKDAYS(), 800);
         EXPECT_EQ(e.ctx().MP.NEMOC(), 1600);
         EXPECT_EQ(e.ctx().PD.NEMOC(), 2);
         // The calendar days of the sickness still include the day that was paid as a sick day.
         EXPECT_EQ(e.ctx().KD.NEMOC(), 3);
       }},
      {"personal day with 3 tenths left draws a whole day (over-drawn by 7)",
       [](Employee& e) {
         e.mz().set_u8(kmen::FREEDAYSNAROK, 20);
         e.mz().set_u8(kmen::FREEDAYSCERP, 17);
       },
       {Celodenni(45, 5, 5)},
       [](Employee& e) {
         // 3 tenths remain, but the whole day is granted: 17 + 10 = 27, above the entitlement of
         // 20. Nothing becomes unpaid, so there is no message either.
         EXPECT_EQ(e.mz().u8(kmen::FREEDAYSCERP), 27);
         EXPECT_EQ(e.ctx().MP.HODFREEDAYS(), 800);
         EXPECT_EQ(e.ctx().PD.DNYFREEDAYS(), 1);
         // Position 45 of the day records holds other counts, never personal days.
         EXPECT_EQ(e.ctx().KD.K(45), 0);
         EXPECT_EQ(e.ctx().PD.P(45), 0);
         EXPECT_TRUE(e.Instructions().empty());
       }},
      {"personal days: half a day left, then the next day unpaid; one message",
       [](Employee& e) {
         e.mz().set_u8(kmen::FREEDAYSNAROK, 20);
         e.mz().set_u8(kmen::FREEDAYSCERP, 15);
       },
       {Celodenni(45, 5, 6)},
       [&](Employee& e) {
         // Exactly half a day remains here, and the day is split: 400 drawn and 400 unpaid. The
         // next day adds 800, which makes 1200 unpaid, and the counter stops at 20.
         EXPECT_EQ(e.mz().u8(kmen::FREEDAYSCERP), 20);
         EXPECT_EQ(e.ctx().MP.HODFREEDAYS(), 400);
         EXPECT_EQ(e.ctx().PULDNYFREEDAYS, 5);
         EXPECT_EQ(e.ctx().MP.MIMVOLNONEPL(), 1200);
         EXPECT_EQ(e.ctx().PD.MIMVOLNONEPL(), 1);
         const auto instr = e.Instructions();
         ASSERT_EQ(instr.size(), 1u);
         EXPECT_EQ(instr[0].text, osob_hodiny);
       }},
  });
}

// Code 21 serves both kinds of leave: without an extra value it is parental leave, and with 7 in
// ZVLDNP it is paternity leave, which has its own counters and a compensation record.
TEST(FullDayDeviations, ParentalAndPaternityLeave) {
  RunCases({
      {"parental leave from day 1 into next month: work state 3, health premium mode 3, start date",
       nullptr, {Celodenni(21, 1, 32)},
       [](Employee& e) {
         // An end of 32 means that the leave goes on after the month, so the employee's work state
         // changes and the first day is stored as its start.
         EXPECT_EQ(e.mz().u8(kmen::PRACSTAV), 3);
         EXPECT_EQ(e.mz().u8(kmen::SRAZITZDRAVPOJ), 3);
         const core::TYPDATUM z = e.mz().date(kmen::ZACRD);
         EXPECT_EQ(z.DEN, 1);
         EXPECT_EQ(z.MES, 5);
         EXPECT_EQ(z.ROK, 2025);
       }},
      {"a later month's parental leave 32-32 keeps the start date",
       [](Employee& e) { e.mz().set_date(kmen::ZACRD, core::TYPDATUM{1, 3, 2025}); },
       {Celodenni(21, 32, 32)},
       [](Employee& e) {
         // The start date set beforehand is in March. It must not be overwritten by the first day
         // of a month that the leave merely passes through.
         EXPECT_EQ(e.mz().date(kmen::ZACRD).MES, 3);
         EXPECT_EQ(e.mz().u8(kmen::SRAZITZDRAVPOJ), 0);
         EXPECT_EQ(e.mz().u8(kmen::PRACSTAV), 3);
       }},
      {"parental leave ending in the month sets its end date", nullptr,
       {Celodenni(21, 1, 20)},
       [](Employee& e) {
         const core::TYPDATUM k = e.mz().date(kmen::KONRD);
         EXPECT_EQ(k.DEN, 20);
         EXPECT_EQ(k.MES, 5);
         // The leave ends on the 20th, so the work state after the month is the ordinary 1.
         EXPECT_EQ(e.mz().u8(kmen::PRACSTAV), 1);
       }},
      {"paternity leave of 5 days is counted and gets its compensation record", nullptr,
       {Celodenni(21, 5, 9, 7)},
       [](Employee& e) {
         EXPECT_EQ(e.ctx().KD.OTCOVSKA(), 5);
         // The holiday on 8 May counts as one of the 5 working days, hence 5 x 800 = 4000 hours.
         EXPECT_EQ(e.ctx().PD.OTCOVSKA(), 5);
         EXPECT_EQ(e.ctx().MP.OTCOVSKA(), 4000);
         EXPECT_EQ(e.mz().u8(kmen::DNYOTCOVSKE), 5);
         EXPECT_EQ(e.ctx().OTCOVSKACELODENNI, 5);
         EXPECT_EQ(e.mz().u8(kmen::PRACSTAV), 1);
         const auto n = e.Compensations();
         ASSERT_EQ(n.size(), 1u);
         EXPECT_EQ(n[0].i16(payrolldata::nahpn::KODODCH), 21);
         EXPECT_EQ(n[0].u8(payrolldata::nahpn::DENZAC), 5);
         EXPECT_EQ(n[0].u8(payrolldata::nahpn::DENKON), 9);
         EXPECT_EQ(n[0].u8(payrolldata::nahpn::DNYKALMES), 5);
         EXPECT_EQ(n[0].i32(payrolldata::nahpn::HODNEMOCI), 4000);
         EXPECT_EQ(n[0].i16(payrolldata::nahpn::DNYKAL), 5);
         // The average in the record is the hourly average of 25000 that the test employee is
         // created with.
         EXPECT_EQ(n[0].i32(payrolldata::nahpn::VYPPRUMNP), 25000);
         EXPECT_EQ(n[0].i32(payrolldata::nahpn::ID_ZAM), 7);
       }},
      {"paternity leave over 14 days writes the record but counts none of its days", nullptr,
       {Celodenni(21, 1, 20, 7)},
       [](Employee& e) {
         // From 1 to 20 May is 20 days, more than 14, so no counter moves at all; the days are not
         // cut to 14.
         EXPECT_EQ(e.ctx().KD.OTCOVSKA(), 0);
         EXPECT_EQ(e.mz().u8(kmen::DNYOTCOVSKE), 0);
         const auto n = e.Compensations();
         ASSERT_EQ(n.size(), 1u);
         EXPECT_EQ(n[0].u8(payrolldata::nahpn::DNYKALMES), 20);
       }},
  });
}

// An item with impossible days is left out as a whole and reported by one instruction; its valid
// days are not counted on their own.
TEST(FullDayDeviations, DaysOutsideTheMonthAreLeftForTheClerk) {
  RunCases({
      {"start after the end", nullptr, {Celodenni(2, 20, 10)},
       [](Employee& e) {
         EXPECT_EQ(e.ctx().KD.NEMOC(), 0);
         const auto instr = e.Instructions();
         ASSERT_EQ(instr.size(), 1u);
         EXPECT_EQ(instr[0].text, "POZOR! Celodenní odchylka má chybné dny, nebyla zpracována");
       }},
      {"33 after a deviation that runs into next month", nullptr,
       {Celodenni(2, 20, 32), Celodenni(3, 33, 32)},
       [](Employee& e) {
         // From the 20th to the end of the month are 12 days. The second item would start on 32 +
         // 1 = 33, which is no day, so it adds nothing and causes the one instruction.
         EXPECT_EQ(e.ctx().KD.NEMOC(), 12);
         EXPECT_EQ(e.ctx().KD.OCR(), 0);
         EXPECT_EQ(e.Instructions().size(), 1u);
       }},
      {"a last day beyond the month's days", nullptr, {Celodenni(16, 30, 31)},
       [](Employee& e) { EXPECT_EQ(e.ctx().KD.MIMVOLNONEPL(), 2); }},
  });
  // June has 30 days: day 31 is no day of it.
  Employee e(2025, 6, {});
  // The same dates gave 2 days in May. In June the end is not moved back to the 30th: even that
  // valid day stays uncounted and the work state is unchanged.
  e.Run({Celodenni(16, 30, 31)});
  EXPECT_EQ(e.ctx().KD.MIMVOLNONEPL(), 0);
  EXPECT_EQ(e.mz().u8(kmen::PRACSTAV), 1);
  EXPECT_EQ(e.Instructions().size(), 1u);
}

TEST(FullDayDeviations, ChildrensEventsLeaveFillsTheTableUpToTheYearsHours) {
  // January 2026: 1 January is a Thursday holiday; 5 and 6 are Monday and Tuesday.
  Employee e(2026, 1, {1});
  // The 7 as extra value makes this paid leave for children's events. The employees are built
  // directly here because RunCases works with May.
  e.Run({Celodenni(10, 5, 6, 7)});
  kontroly::TKmenVeta mz = e.mz();
  EXPECT_EQ(e.ctx().MP.HODAKCEDETI(), 1600);
  const auto datum = [&](int i) {
    return mz.date(master::Member(kmen::NAHRPRACVOLNOAKCEDETI, i, master::nahr_row::DATUM));
  };
  // Table rows are numbered from 1 and each leave day takes the next free one; row 3 without a
  // date shows that no further row was used.
  EXPECT_EQ(datum(1).DEN, 5);
  EXPECT_EQ(datum(1).ROK, 2026);
  EXPECT_EQ(datum(2).DEN, 6);
  EXPECT_EQ(mz.i16(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 1), 800);
  EXPECT_EQ(mz.i16(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 2), 800);
  EXPECT_EQ(datum(3).DEN, 0);

  // With 10 hours left, the second day takes only 2 of its 8.
  Employee f(2025, 3, {});
  kontroly::TKmenVeta fz = f.mz();
  fz.set_date(master::Member(kmen::NAHRPRACVOLNOAKCEDETI, 1, master::nahr_row::DATUM), core::TYPDATUM{10, 3, 2025});
  // 3000 is already used on an earlier date. The 17th takes 800 of the remaining 1000 and the 18th
  // the last 200.
  fz.set_num(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 3000, 1);
  f.Run({Celodenni(10, 17, 18, 7)});  // Monday and Tuesday
  // fz was obtained before the run and still shows its results, because it works on the employee's
  // record and not on a copy.
  EXPECT_EQ(fz.i16(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 2), 800);
  EXPECT_EQ(fz.i16(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 3), 200);
  // The month's total keeps the full hours of both days, 2 x 800; only the table is held to the
  // yearly limit.
  EXPECT_EQ(f.ctx().MP.HODAKCEDETI(), 1600);
}

}  // namespace
}  // namespace pel::vypoc::inputs_test
