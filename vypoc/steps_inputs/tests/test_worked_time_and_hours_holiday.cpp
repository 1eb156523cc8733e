// Worked hours and days of a schedule employee after the month's inputs,
// and the holiday in hours of employees without a schedule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vypoc/steps_inputs/tests/inputs_test_support.h"

namespace pel::vypoc::inputs_test {
namespace {

// May 2025: 22 weekdays (fund 176 hours), two of them public holidays.
void RunWorkedTime(const std::vector<Case>& cases) { RunCases(cases, 2025, VYPOCET_ODPRACOVANE_DOBY); }

// An item carrying only hours, in hundredths: Hodiny(24, 200, 1) is 2.00 hours of code 24 with a
// day count of 1. The day stays 0 for items not tied to a day of the month.
Item Hodiny(int code, std::int32_t hod, std::int16_t dnu = 0, int den = 0) {
  return Item{code, 0, 0, den, 0, hod, dnu};
}

// Each case gives a name, a setup (nullptr when the default employee will do), the month's items
// and the check. Hours are in hundredths and a shift is 8.00 hours. A name that starts with dots
// continues the case before it with one condition changed, so these cases should stay next to each
// other.
TEST(WorkedTime, FundLessAbsencesAndTheDaysWorked) {
  RunWorkedTime({
      {"a full month without absences", nullptr, {},
       [](Employee& e) {
         // 22 weekdays less the two holidays leave 20 shifts: 20 x 8.00 = 160.00 hours.
         EXPECT_EQ(e.ctx().MP.HODSMENA(), 16000);
         EXPECT_EQ(e.ctx().MP.HODCELKEM(), 16000);
         EXPECT_EQ(e.ctx().PD.POCETODPRDNU(), 20);
       }},
      {"a week's sickness with a holiday inside and overtime", nullptr,
       {Celodenni(2, 5, 9), Hodiny(24, 200, 1)},
       [](Employee& e) {
         // The 5th to the 9th holds five weekdays, but the 8th is a holiday, so only four shifts
         // are lost: 160.00 - 32.00 = 128.00. The overtime of 2.00 raises the total alone.
         EXPECT_EQ(e.ctx().MP.HODSMENA(), 12800);
         EXPECT_EQ(e.ctx().MP.HODCELKEM(), 13000);
         // 20 - 4 = 16 shifts, and the day count of the overtime item makes it 17.
         EXPECT_EQ(e.ctx().PD.POCETODPRDNU(), 17);
       }},
      {"absence days beyond the fund leave 0 worked days, never fewer",
       [](Employee& e) { e.ctx().PD.VYLUKY() = 3; },
       {Celodenni(16, 32, 32)},
       [](Employee& e) { EXPECT_EQ(e.ctx().PD.POCETODPRDNU(), 0); }},
      {"a day taken whole by part-day deviations is not worked", nullptr,
       {Hodinova(16, 5, 500), Hodinova(14, 5, 300)},
       [](Employee& e) {
         // The two deviations of the 5th, 5.00 and 3.00 hours, together fill the shift of 8.00, so
         // the day drops out although neither item covers it alone.
         EXPECT_EQ(e.ctx().PD.POCETODPRDNU(), 19);
         EXPECT_EQ(e.ctx().MP.HODSMENA(), 15200);
       }},
      {"...unless its hours do not count (indicator 4)",
       [](Employee& e) { e.ctx().VD.set(doch::IND, 5, 4); },
       {Hodinova(16, 5, 800)},
       [](Employee& e) { EXPECT_EQ(e.ctx().PD.POCETODPRDNU(), 20); }},
      {"sick days count off worked time when the company uses them",
       [](Employee& e) {
         e.SetPR("TYPSICKDAYS", 1);
         e.mz().set_u8(kmen::SICKDAYSNAROK, 50);
       },
       {Celodenni(42, 5, 5)},
       [](Employee& e) {
         // One shift off: 160.00 - 8.00 = 152.00 hours and 19 days.
         EXPECT_EQ(e.ctx().MP.HODSMENA(), 15200);
         EXPECT_EQ(e.ctx().PD.POCETODPRDNU(), 19);
       }},
      {"personal days likewise",
       [](Employee& e) {
         e.SetPR("TYPFREEDAYS", 1);
         e.mz().set_u8(kmen::FREEDAYSNAROK, 20);
       },
       {Celodenni(45, 6, 7)},
       [](Employee& e) {
         // The 6th and the 7th are both weekdays, so two shifts go: 160.00 - 16.00 = 144.00.
         EXPECT_EQ(e.ctx().MP.HODSMENA(), 14400);
         EXPECT_EQ(e.ctx().PD.POCETODPRDNU(), 18);
       }},
      {"holiday hours worked on a shift stay paid holiday under a monthly wage", nullptr,
       {Hodiny(27, 800, 1, 8)},
       [](Employee& e) {
         // Both holidays stay paid, 2 x 8.00 = 16.00, and the 8.00 hours worked on the 8th do not
         // raise the shift hours.
         EXPECT_EQ(e.ctx().MP.HODSMENA(), 16000);
         EXPECT_EQ(e.ctx().MP.SVATEKPLAC(), 1600);
       }},
      {"...and move to shift hours under an hourly wage",
       [](Employee& e) { e.mz().set_u8(kmen::MZDSOUST, 1); },
       {Hodiny(27, 800, 1, 8)},
       [](Employee& e) {
         // The same 8.00 hours change sides: 160.00 + 8.00 worked and 16.00 - 8.00 paid holiday,
         // so the sum stays at the fund of 176.00.
         EXPECT_EQ(e.ctx().MP.HODSMENA(), 16800);
         EXPECT_EQ(e.ctx().MP.SVATEKPLAC(), 800);
       }},
      {"...or in a month whose holiday is paid within the monthly wage",
       [](Employee& e) { e.SetPR("NAHRSVATEKMESMZDA[5]", 1); },
       {Hodiny(27, 800, 1, 8)},
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.HODSMENA(), 16800);
         EXPECT_EQ(e.ctx().MP.SVATEKPLAC(), 800);
       }},
      {"hours entered as a total: shift hours are the total less overtime", nullptr,
       {Hodiny(36, 15000), Hodiny(24, 1000)},
       [](Employee& e) {
         // 150.00 entered less 10.00 of overtime is 140.00. The days still come from the calendar,
         // which is why they stay at 20.
         EXPECT_EQ(e.ctx().MP.HODSMENA(), 14000);
         EXPECT_EQ(e.ctx().MP.HODCELKEM(), 15000);
         EXPECT_EQ(e.ctx().PD.POCETODPRDNU(), 20);
       }},
      {"...an agreement's days are not counted then",
       [](Employee& e) { e.mz().set_u8(kmen::PRACPOMER, 2); },
       {Hodiny(36, 15000)},
       [](Employee& e) {
         // With no overtime item the entered total is the shift hours unchanged.
         EXPECT_EQ(e.ctx().MP.HODSMENA(), 15000);
         EXPECT_EQ(e.ctx().PD.POCETODPRDNU(), 0);
       }},
  });
}

// Every case runs one holiday item against balances preset in the context and checks what was
// drawn, from which balance, and which warning was written. ZUSTATDOVHOD and ZUSTATDOVLONSKE are
// in hundredths of an hour, ZUSTATDOV2020 in tenths of a day.
TEST(HolidayInHours, EmployeesWithoutASchedule) {
  struct HCase {
    const char* what;
    std::function<void(Employee&)> setup;
    // Hours of the single holiday item, in hundredths.
    std::int32_t hodin;
    std::function<void(Employee&)> check;
  };
  const std::vector<HCase> cases = {
      {"40 hours wanted, 16 available: told 24.00 missing, 2 days and 16 hours counted",
       [](Employee& e) {
         // 10.00 and 6.00 hours make the 16.00 available; the 40.00 wanted are 24.00 too many.
         e.ctx().ZUSTATDOVHOD = 1000;
         e.ctx().ZUSTATDOVLONSKE = 600;
       },
       4000,
       [](Employee& e) {
         // 16.00 hours at 8.00 a day are 2 days.
         EXPECT_EQ(e.ctx().KD.DOVOLENA(), 2);
         EXPECT_EQ(e.ctx().PD.DOVOLENA(), 2);
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 1600);
         EXPECT_EQ(e.ctx().MP.DOVLONSKAHOD(), 600);
         EXPECT_EQ(e.ctx().ZUSTATDOVLONSKE, 0);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 0);
         const auto instr = e.Instructions();
         ASSERT_EQ(instr.size(), 1u);
         EXPECT_EQ(instr[0].text, "POZOR - Zaměstnanec nemá nárok na 24.00 hodin dovolené");
       }},
      {"2.5 days of 2020 holiday cover a 2-day item alone",
       [](Employee& e) {
         // 25 tenths are 2.5 days, more than the 16.00 hours of the item need, so the other two
         // balances must stay untouched.
         e.ctx().ZUSTATDOV2020 = 25;
         e.ctx().ZUSTATDOVHOD = 4000;
         e.ctx().ZUSTATDOVLONSKE = 1000;
       },
       1600,
       [](Employee& e) {
         EXPECT_EQ(e.mz().i16(kmen::DOVCERPANI2020), 20);
         EXPECT_EQ(e.ctx().MP.DOV2020(), 1600);
         EXPECT_EQ(e.ctx().ZUSTATDOV2020, 5);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 4000);
         EXPECT_EQ(e.ctx().ZUSTATDOVLONSKE, 1000);
         EXPECT_EQ(e.ctx().MP.DOVLONSKAHOD(), 0);
       }},
      {"a rest of a day is half a 2020 day, taken off the working balance too",
       [](Employee& e) { e.ctx().ZUSTATDOV2020 = 25; },
       2000,
       [](Employee& e) {
         // 20.00 hours are two whole days and 4.00 hours; the rest counts as half a day, which
         // gives 25 tenths.
         EXPECT_EQ(e.mz().i16(kmen::DOVCERPANI2020), 25);
         EXPECT_EQ(e.ctx().MP.DOV2020(), 2000);
         EXPECT_EQ(e.ctx().ZUSTATDOV2020, 0);
       }},
      {"one 2020 day for a 2-day item: the balance is used up, the rest from this year",
       [](Employee& e) {
         e.mz().set_num(kmen::DOVZUSTAT2020, 10);
         e.ctx().ZUSTATDOV2020 = 10;
         e.ctx().ZUSTATDOVHOD = 4000;
       },
       1600,
       [](Employee& e) {
         // 10 tenths cover 8.00 hours of the 16.00; the other 8.00 come off this year's 40.00 and
         // leave 32.00.
         EXPECT_EQ(e.mz().i16(kmen::DOVCERPANI2020), 10);
         EXPECT_EQ(e.ctx().MP.DOV2020(), 800);
         EXPECT_EQ(e.ctx().ZUSTATDOV2020, 0);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 3200);
       }},
      {"no daily working time: the hours are drawn and counted, no days, no division",
       [](Employee& e) {
         // The daily working time turns hours into days, so at zero there is nothing to divide by.
         e.mz().set_num(kmen::DENNIUVAZ, 0);
         e.ctx().ZUSTATDOVHOD = 4000;
       },
       1600,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().KD.DOVOLENA(), 0);
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 1600);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 2400);
         const auto instr = e.Instructions();
         ASSERT_EQ(instr.size(), 1u);
         EXPECT_EQ(instr[0].text, "POZOR! Není zadán denní úvazek, dovolená je započtena jen v hodinách");
       }},
      {"an overdrawn balance gives no holiday, never a negative one",
       [](Employee& e) { e.ctx().ZUSTATDOVHOD = -500; },
       800,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 0);
         EXPECT_EQ(e.ctx().KD.DOVOLENA(), 0);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, -500);
         const auto instr = e.Instructions();
         ASSERT_EQ(instr.size(), 1u);
         // The 8.00 hours wanted plus the 5.00 already overdrawn make 13.00.
         EXPECT_EQ(instr[0].text, "POZOR - Zaměstnanec nemá nárok na 13.00 hodin dovolené");
       }},
      {"apprentices draw nothing",
       [](Employee& e) {
         e.mz().set_u8(kmen::PRACPOMER, 6);
         e.ctx().ZUSTATDOVHOD = 4000;
       },
       1600,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.DOVOLENA(), 0);
         EXPECT_EQ(e.ctx().ZUSTATDOVHOD, 4000);
       }},
  };
  // The expected figures hold in both years, so a rule that starts to depend on the year shows up
  // here.
  for (int year : {2025, 2026}) {
    for (const HCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(year));
      // A new employee for each run keeps drawn balances from leaking into the next case. KATZPRAC
      // is set before the setup, so a case can still override it.
      Employee e(year, 5, {1, 8});
      e.mz().set_u8(kmen::KATZPRAC, 3);
      if (c.setup) c.setup(e);
      e.Run({Item{9, 0, 0, 9, 5, c.hodin, 0}});
      c.check(e);
    }
  }
}

}  // namespace
}  // namespace pel::vypoc::inputs_test
