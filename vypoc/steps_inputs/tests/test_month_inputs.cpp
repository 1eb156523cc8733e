// The month's input items other than absences: corrections, hour items of
// the fund, wage items, contribution items and deductions entered for the
// month; unknown codes change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vypoc/steps_inputs/tests/inputs_test_support.h"

namespace pel::vypoc::inputs_test {
namespace {

// An hour item of the fund: hours, days and a day of the attendance.
Item Hodiny(int code, std::int32_t hod, std::int16_t dnu = 0, int den = 0, int zvldnp = 0) {
  // The amount stays 0 and zvldnp takes the third position, which a wage item uses for its period
  // or creditor. Hours and the day count come last, after the day of the month.
  return Item{code, 0, zvldnp, den, 0, hod, dnu};
}
// A wage or deduction item: amount and the word (OBDOBI / VERITEL).
Item Castka(int code, int kc, int word = 0) { return Item{code, kc, word, 0, 0, 0, 0}; }

// Codes from 9000 up correct earlier months, while two-digit codes book this month's hours. The
// meaning of the extra word depends on the code: it can mark a public holiday, a stand-by kind or
// a risk category.
TEST(MonthInputs, CorrectionsAndHourItemsOfTheFund) {
  RunCases({
      {"corrections of overtime and of worked time", nullptr,
       {Hodiny(9024, 150), Hodiny(9026, -50), Hodiny(9036, 300, 1), Hodiny(9050, 999, 9)},
       [](Employee& e) {
         // A correction is stored under its code less 9000, with its sign kept, and this month's
         // overtime stays 0. Code 9050 is unknown, so its 999 hours and 9 days must not appear
         // beside the 300 hours and 1 day of 9036.
         EXPECT_EQ(e.ctx().OPRAVYPRESCAS_(24), 150);
         EXPECT_EQ(e.ctx().OPRAVYPRESCAS_(26), -50);
         EXPECT_EQ(e.ctx().OPRAVAHOD, 300);
         EXPECT_EQ(e.ctx().OPRAVADNU, 1);
         EXPECT_EQ(e.ctx().MP.PRESCAS1(), 0);
       }},
      {"work on a public holiday without a day count takes one paid holiday day", nullptr,
       {Hodiny(27, 800, 0, 8)},
       [](Employee& e) {
         // May has two paid holidays; an item with a day count of 0 is taken as one day, so 2 - 1
         // = 1 is left in both PD and KD. The attendance keeps the code as 27, without the 1000
         // that part-day absences add.
         EXPECT_EQ(e.ctx().MP.SVATEKSMENA(), 800);
         EXPECT_EQ(e.ctx().PD.SVATEKPLAC(), 1);
         EXPECT_EQ(e.ctx().KD.SVATEKPLAC(), 1);
         EXPECT_EQ(e.ctx().VD.u16(doch::ODCHYLKA_KOD, 8, 1), 27);
       }},
      {"...never below zero",
       [](Employee& e) {
         // With both counters already at 0, the implied single day must not bring them to -1.
         e.ctx().PD.SVATEKPLAC() = 0;
         e.ctx().KD.SVATEKPLAC() = 0;
       },
       {Hodiny(27, 800)},
       [](Employee& e) {
         EXPECT_EQ(e.ctx().PD.SVATEKPLAC(), 0);
         EXPECT_EQ(e.ctx().KD.SVATEKPLAC(), 0);
       }},
      {"with a day count equal to the holidays none is left", nullptr,
       {Hodiny(27, 1600, 2)},
       [](Employee& e) { EXPECT_EQ(e.ctx().PD.SVATEKPLAC(), 0); }},
      {"overtime days, unpaid holiday overtime, second shifts", nullptr,
       {Hodiny(24, 200, 1), Hodiny(28, 300, 1, 0, 999), Hodiny(32, 2400, 3)},
       [](Employee& e) {
         // Codes 24 and 28 each add their day, 1 + 1 = 2, while the 3 days of code 32 count as
         // second shifts only. The word 999 puts the 300 hours of code 28 into both holiday
         // totals.
         EXPECT_EQ(e.ctx().MP.PRESCAS1(), 200);
         EXPECT_EQ(e.ctx().ODPRDNYPRESCAS, 2);
         EXPECT_EQ(e.ctx().HODSVATEKNAHRVOL, 300);
         EXPECT_EQ(e.ctx().HODSVATPRESC1NEPL, 300);
         EXPECT_EQ(e.ctx().PD.POCET2SM(), 3);
         EXPECT_EQ(e.ctx().MP.HOD2SMENA(), 2400);
       }},
      {"substitute free time: hours only, unless it is for a public holiday (999)", nullptr,
       {Hodiny(31, 800, 1, 5), Hodiny(31, 400, 0, 6, 999)},
       [](Employee& e) {
         // Both items add to the hours, 800 + 400 = 1200, but only the one marked 999 is paid: 4
         // hours x 250 = 1000.
         EXPECT_EQ(e.ctx().MP.HODNAHRVOLNA(), 1200);
         EXPECT_EQ(e.ctx().MP.NAHRSVATEK(), 1000);
         EXPECT_EQ(e.ctx().MP.HODNAHRVOLSV(), 400);
         EXPECT_EQ(e.ctx().DNYNAHRVOLNA, 1);
         EXPECT_EQ(e.ctx().VD.u16(doch::ODCHYLKA_KOD, 5, 1), 31);
       }},
      {"hours worked entered as a total", nullptr,
       {Hodiny(36, 15000, 19), Hodiny(30, 400)},
       [](Employee& e) {
         // The entered 150 hours and 19 days become the month's totals, and the flag records that
         // they were entered. The 400 hours of code 30 are kept apart and do not raise the 15000.
         EXPECT_TRUE(e.ctx().ODCHYLKA1036);
         EXPECT_EQ(e.ctx().PD.POCETODPRDNU(), 19);
         EXPECT_EQ(e.ctx().MP.HODCELKEM(), 15000);
         EXPECT_EQ(e.ctx().MP.HODPRONAHRVOLNO(), 400);
       }},
      {"stand-by, unpaid hours, split shifts, difficult environment", nullptr,
       {Hodiny(40, 500, 0, 0, 1), Hodiny(40, 300, 0, 0, 2), Hodiny(41, 700), Hodiny(43, 0, 4),
        Hodiny(44, 600, 0, 0, 3)},
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.HODPOHOTOVOST(), 800);
         EXPECT_EQ(e.ctx().HODPOHOT40_I, 500);
         EXPECT_EQ(e.ctx().HODPOHOT40_II, 300);
         // Unpaid hours are written twice, to the month's totals and to the master record; the two
         // must agree.
         EXPECT_EQ(e.ctx().MP.NEZAPLACHOD(), 700);
         EXPECT_EQ(e.mz().i32(kmen::NEZAPLACHOD), 700);
         EXPECT_EQ(e.ctx().PD.DELENASMENA(), 4);
         // The word 3 also files the hours under risk category 3, so the same 600 appear in both
         // totals without being split.
         EXPECT_EQ(e.ctx().MP.HODZTIZPROSTRED(), 600);
         EXPECT_EQ(e.ctx().MP.HODRIZIKOKAT3(), 600);
       }},
  });
}

TEST(MonthInputs, WageAndContributionItems) {
  RunCases({
      {"wage items into their amounts", nullptr,
       {Castka(110, 30000), Castka(143, 2000), Castka(195, 1500, 1), Castka(167, 90000, 3)},
       [](Employee& e) {
         // The word is read by code: for 195 it selects the tax base of the company car, and for
         // 167 it gives the months of severance pay, here 3.
         EXPECT_EQ(e.ctx().MP.MESMZD(), 30000);
         EXPECT_EQ(e.ctx().MP.ODMENA1(), 2000);
         EXPECT_EQ(e.ctx().MP.ZAKLDANSLUZAUTO(), 1500);
         EXPECT_EQ(e.ctx().MP.ODSTUPNE(), 90000);
         EXPECT_EQ(e.ctx().PD.POCMESODSTUP(), 3);
       }},
      {"tax bonus corrected for a past year lowers the year's bonus",
       [](Employee& e) { e.mz().set_i32(kmen::DANBONUS, 5000); },
       {Castka(106, 1000, 2024), Castka(106, 300, 5)},
       [](Employee& e) {
         // A word of 2024 is a year and 5 is a month of this year. Both count in the correction,
         // 1000 + 300 = 1300, but only the past year's part lowers the yearly bonus, 5000 - 1000 =
         // 4000.
         EXPECT_EQ(e.ctx().MP.OPRAVADANBON(), 1300);
         EXPECT_EQ(e.mz().i32(kmen::DANBONUS), 4000);
         EXPECT_EQ(e.ctx().OPRAVABONUSU, 0);
       }},
      {"...and in a bankruptcy of this year from its month on goes to the bankruptcy",
       [](Employee& e) {
         // The bankruptcy has a debt, starts on 1 April and has its bonus flag set. The item for
         // March comes before it and is left out; the one for April, the starting month itself,
         // counts, so the result is 400 and not 700.
         e.mz().set_i32(master::Member(kmen::BANKROT, 0, master::bankrot::DLUH), 100000);
         e.mz().set_date(master::Member(kmen::BANKROT, 0, master::bankrot::ZACATEK), core::TYPDATUM{1, 4, 2025});
         e.mz().set_u8(kmen::BANKROTSRAZETBONUS, 1);
       },
       {Castka(106, 300, 3), Castka(106, 400, 4)},
       [](Employee& e) { EXPECT_EQ(e.ctx().OPRAVABONUSU, 400); }},
      {"contributions mark the month and keep the products from 2024", nullptr,
       {Castka(188, 1000, 100), Castka(188, 500, 0), Castka(184, 700, 2024), Castka(187, 200), Castka(189, 300)},
       [](Employee& e) {
         // The word marks a product from 2024, but not in the same way: 100 for code 188 and 2024
         // for code 184. The unmarked 500 still belongs to the month's total, 1000 + 500 = 1500,
         // though not to M88OD2024. Code 85 was not entered, so its flag must stay false.
         EXPECT_TRUE(e.ctx().PRISP88MES);
         EXPECT_EQ(e.ctx().M88OD2024, 1000);
         EXPECT_EQ(e.ctx().MP.PRISPDPS(), 1500);
         EXPECT_TRUE(e.ctx().PRISP84MES);
         EXPECT_EQ(e.ctx().M84OD2024, 700);
         EXPECT_TRUE(e.ctx().ZIVPRISP87MES);
         EXPECT_TRUE(e.ctx().PRISP89MES);
         EXPECT_FALSE(e.ctx().PRISP85MES);
       }},
      {"a negative item lowers the minimum-wage correction; item 35 only when it counts into the average",
       nullptr, {Castka(110, -1000), Castka(135, -500)},
       [](Employee& e) { EXPECT_EQ(e.ctx().OPRAVYMINMES, -1000); }},
      {"...item 35 counting into the average",
       [](Employee& e) { e.ctx().TAB_PRUMZP[35] = "A"; },
       {Castka(135, -500)},
       [](Employee& e) { EXPECT_EQ(e.ctx().OPRAVYMINMES, -500); }},
      {"compensation paid as an amount gets its compensation record", nullptr,
       {Castka(186, 4000)},
       [](Employee& e) {
         // The record carries the code less 100, so 186 becomes 86, and no 1000 is added as for
         // hourly absences. The whole amount is both the total and the part paid out, and the
         // average is stored in hundredths, 25000 for 250 an hour.
         EXPECT_EQ(e.ctx().MP.NAHRADAPN(), 4000);
         const auto n = e.Compensations();
         ASSERT_EQ(n.size(), 1u);
         EXPECT_EQ(n[0].i16(payrolldata::nahpn::KODODCH), 86);
         EXPECT_EQ(n[0].ch(payrolldata::nahpn::KODM), 'V');
         EXPECT_EQ(n[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 4000);
         EXPECT_EQ(n[0].i32(payrolldata::nahpn::NAHRADACELK), 4000);
         EXPECT_EQ(n[0].u8(payrolldata::nahpn::PRIPAD), 1);
         EXPECT_EQ(n[0].i32(payrolldata::nahpn::VYPPRUMNP), 25000);
       }},
      {"196 by its period", nullptr,
       {Castka(196, 100, 0), Castka(196, 11, 1), Castka(196, 12, 2), Castka(196, 13, 3), Castka(196, 20, 10),
        Castka(196, 30, 11), Castka(196, 40, 12), Castka(196, 50, 7)},
       [](Employee& e) {
         // The amounts all differ, so a value in the wrong field would show. The 60 comes from
         // periods 10 and 12 together, 20 + 40, and the 50 matches periods 10 and 11, 20 + 30.
         EXPECT_EQ(e.ctx().MP.ZVYSZAKLPOJ(), 100);
         EXPECT_EQ(e.ctx().ZVYSENISP, 11);
         EXPECT_EQ(e.ctx().ZVYSENIZP, 12);
         EXPECT_EQ(e.ctx().ZAKLDOMINMZDYPRAC, 13);
         EXPECT_EQ(e.ctx().OPRAVASP, 50);
         EXPECT_EQ(e.ctx().OPRAVAZP, 60);
       }},
      {"vouchers, accommodation, health benefits, pension product 99; 197 with period 2 nothing", nullptr,
       {Castka(197, 800, 0), Castka(197, 900, 1), Castka(197, 999, 2), Castka(198, 700), Castka(199, 600)},
       [](Employee& e) {
         // Period 0 means vouchers and 1 accommodation. The 999 of period 2 must not raise either
         // amount.
         EXPECT_EQ(e.ctx().MP.POUKAZKY(), 800);
         EXPECT_EQ(e.ctx().MP.PRISPNAUBYTOVANI(), 900);
         EXPECT_EQ(e.ctx().MP.BENEFITYZDR(), 700);
         EXPECT_EQ(e.ctx().MP.PRISPPDP(), 600);
         EXPECT_TRUE(e.ctx().PRISP99MES);
       }},
  });
}

TEST(MonthInputs, MealAllowanceOverTheTaxFreeMaximumByYear) {
  // 20 days of 2 500 Kč: over 20 x 123.90 in 2025, under 20 x 129.50 in 2026.
  struct Year {
    int year;
    std::int32_t suma;
    // The maximum is in hundredths, unlike suma, which is in whole crowns: 20 x 123.90 = 2478.00
    // is held as 247800.
    std::int32_t suma_max;
  };
  // In 2026 the limit is 20 x 129.50 = 2590, above the 2500 paid, so both sums stay 0. They are
  // filled only when the allowance exceeds the limit.
  for (const Year& y : {Year{2025, 2500, 247800}, Year{2026, 0, 0}}) {
    SCOPED_TRACE(y.year);
    Employee e(y.year, 5, {1, 8});
    e.Run({Castka(183, 2500, 20)});
    // The allowance and its days are booked the same way in both years; only the sums over the
    // limit depend on the year.
    EXPECT_EQ(e.ctx().MP.PRIPLSTRAVNE(), 2500);
    EXPECT_EQ(e.ctx().PD.DNYSTRAVNE(), 20);
    EXPECT_EQ(e.ctx().SUMASTRAVPAUSAL, y.suma);
    EXPECT_EQ(e.ctx().SUMAMAXSTRAVPAUSAL, y.suma_max);
  }
  // A year the statutory table does not know stops the run.
  Employee e(2031, 5, {});
  // An exception is required here, so that no allowance is computed with another year's rate.
  EXPECT_ANY_THROW(e.Run({Castka(183, 2500, 20)}));
}

TEST(MonthInputs, DeductionsEnteredForTheMonth) {
  RunCases({
      {"one-off deductions only mark the month", nullptr,
       {Castka(205, 500)},
       [](Employee& e) {
         // The amount of 500 is deliberately absent from the sum: at this point the item only sets
         // the flag.
         EXPECT_TRUE(e.ctx().SRAZKAJEDNORAZOVA);
         EXPECT_EQ(e.ctx().SRZ.S(5), 0);
       }},
      {"kind 21 is summed and printed", nullptr,
       {Item{221, 1200, 17, 0, 0, 0, 0}},
       [](Employee& e) {
         // A deduction is summed under its code less 200, so 221 lands in S(21). It also leaves
         // one print line with the creditor from the word and no arrears.
         EXPECT_EQ(e.ctx().SRZ.S(21), 1200);
         const auto s = e.Deductions();
         ASSERT_EQ(s.size(), 1u);
         EXPECT_EQ(s[0].u8(payrolldata::sraz::DRUH), 21);
         EXPECT_EQ(s[0].i32(payrolldata::sraz::SRAZKA), 1200);
         EXPECT_EQ(s[0].i16(payrolldata::sraz::VERITEL), 17);
         EXPECT_EQ(s[0].i32(payrolldata::sraz::ID_ZAM), 7);
         EXPECT_EQ(s[0].i32(payrolldata::sraz::NEDOPLATEK), 0);
       }},
      {"tax advance of a past year lowers the year's advances; of this year not",
       [](Employee& e) { e.mz().set_i32(kmen::DANZALOHA, 10000); },
       {Castka(223, 700, 2024), Castka(223, 300, 2025)},
       [](Employee& e) {
         // Both items count as deductions, 700 + 300 = 1000, but only the one for 2024 is taken
         // off the year's advances: 10000 - 700 = 9300.
         EXPECT_EQ(e.ctx().SRZ.S(23), 1000);
         EXPECT_EQ(e.mz().i32(kmen::DANZALOHA), 9300);
       }},
      {"bankruptcy adjustment without recipient and output; with one a one-off deduction", nullptr,
       {Item{225, 400, 0, 0, 0, 0, 0}, Item{225, 100, 0, 0, 0, 9, 0}},
       [](Employee& e) {
         // The first item has neither a creditor nor a value in the hours position, so its 400
         // adjust the bankruptcy. The second carries 9 there, which makes it a one-off deduction
         // and keeps its 100 out of the adjustment.
         EXPECT_EQ(e.ctx().UPRAVABANKROT, 400);
         EXPECT_TRUE(e.ctx().SRAZKAJEDNORAZOVA);
       }},
      {"withholding tax accounted for a month; 13 marks no month", nullptr,
       {Castka(226, 450, 3), Castka(226, 50, 13)},
       [](Employee& e) {
         // Both amounts are summed, 450 + 50 = 500, but only periods 1 to 12 can mark a month. The
         // loop checks all twelve, so a mark set in the wrong month by period 13 would be found.
         EXPECT_EQ(e.ctx().SRZ.S(26), 500);
         for (int m = 1; m <= 12; ++m) EXPECT_EQ(e.mz().u8(kmen::ZUCTSRAZDAN, m), m == 3 ? 1 : 0) << m;
       }},
      {"rebates of a past year", nullptr,
       {Castka(248, 200, 2024), Castka(249, 300, 2024), Castka(246, 10), Castka(250, -40)},
       [](Employee& e) {
         // Rebates for 2024 raise the year's rebates and lower the advances by the same amounts, 0
         // - 200 - 300 = -500, with no stop at zero. Codes 246 and 250 have no year and only enter
         // their sums, where a negative amount keeps its sign.
         EXPECT_EQ(e.mz().i32(kmen::DANSLEVAPOPL), 200);
         EXPECT_EQ(e.mz().i32(kmen::DANSLEVADETI), 300);
         EXPECT_EQ(e.mz().i32(kmen::DANZALOHA), -500);
         EXPECT_EQ(e.ctx().SRZ.S(46), 10);
         EXPECT_EQ(e.ctx().SRZ.S(48), 200);
         EXPECT_EQ(e.ctx().SRZ.S(49), 300);
         EXPECT_EQ(e.ctx().SRZ.S(50), -40);
       }},
  });
}

TEST(MonthInputs, UnknownCodesChangeNothing) {
  // This employee is set up like the others but processes no items, so it is the reference for the
  // totals before any input.
  Employee before(2025, 5, {1, 8});
  for (const Item& item : {Castka(47, 100), Castka(100, 100), Castka(215, 100), Castka(260, 100), Castka(500, 100),
                           Castka(2009, 100), Hodiny(9050, 100, 1)}) {
    SCOPED_TRACE(item.code);
    // A new employee for each code keeps a change made by one from being hidden by, or blamed on,
    // another.
    Employee e(2025, 5, {1, 8});
    e.Run({item});
    const TRunContext& a = before.ctx();
    const TRunContext& b = e.ctx();
    // The totals are numbered from 1, and comparing them one by one names the exact number that
    // changed.
    for (int k = 1; k <= 80; ++k) EXPECT_EQ(a.MP.H(k), b.MP.H(k)) << "H " << k;
    for (int k = 1; k <= 180; ++k) EXPECT_EQ(a.MP.M(k), b.MP.M(k)) << "M " << k;
    for (int k = 1; k <= 60; ++k) EXPECT_EQ(a.KD.K(k), b.KD.K(k)) << "K " << k;
    for (int k = 1; k <= 60; ++k) EXPECT_EQ(a.PD.P(k), b.PD.P(k)) << "P " << k;
    for (int k = 1; k <= 90; ++k) EXPECT_EQ(a.SRZ.S(k), b.SRZ.S(k)) << "S " << k;
    // These effects lie outside the numbered totals, so they need their own checks: an unknown
    // code must not set the one-off flag, count as a correction, or leave a message or a print
    // line.
    EXPECT_FALSE(b.SRAZKAJEDNORAZOVA);
    EXPECT_EQ(b.OPRAVAHOD, 0);
    EXPECT_TRUE(e.Instructions().empty());
    EXPECT_TRUE(e.Deductions().empty());
  }
}

}  // namespace
}  // namespace pel::vypoc::inputs_test
