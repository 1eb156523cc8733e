// Sickness, quarantine, care and maternity through the two sickness passes
// after the month's inputs, in March 2025 and March 2026 (no public holidays;
// the sicknesses start from the second Monday, 10 March 2025 and 9 March
// 2026, so their weekdays are the same in both years).  The employee's
// average is 250.00 Kč an hour: the reduced rate is 90 % of it, 225.00 Kč,
// and the employer's compensation 60 % of that for each hour of the first
// fourteen calendar days, paid from the first day (no waiting day in either
// year).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kontroly/base/U_MZPFLB.h"
#include "records/calendar/RocKal.h"
#include "vypoc/steps_sick/tests/sick_test_support.h"

namespace pel::vypoc::sick_test {
namespace {

constexpr std::int32_t kSazba = 2250000;  // 225.00 Kč in ten-thousandths

struct SickCase {
  const char* what;
  std::function<void(Employee&)> setup;
  std::function<std::vector<Item>(int mon)> items;  // mon: the second Monday
  std::function<void(Employee&, int year, int mon)> check;
};

void RunSickCases(const std::vector<SickCase>& cases, int month = 3) {
  for (const int year : {2025, 2026}) {
    const int mon = Den(year, month, 8, 1);
    for (const SickCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(year));
      Employee e(year, month, {});
      if (c.setup) c.setup(e);
      RunSickness(e, c.items(mon));
      c.check(e, year, mon);
    }
  }
}

core::TYPDATUM Datum(int d, int m, int y) {
  return {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
}

const char* const kDavky = "POZOR - Zaměstnanci náleží dávky NP - vystavte Přílohu";

TEST(SickLeave, EmployersCompensationForTheFirstFourteenDays) {
  RunSickCases({
      {"3 days from a Friday over the weekend: one working day compensated", nullptr,
       [](int mon) { return std::vector<Item>{Celodenni(2, mon - 3, mon - 1)}; },
       [](Employee& e, int year, int mon) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(r[0].i16(payrolldata::nahpn::KODODCH), 2);
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::DNYKALMES), 3);
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::DNYPRACMES), 1);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::HODNAHR), 800);
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::DNYNAHR), 1);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::REDPRUMNP), kSazba);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::VYPPRUMNP), 25000);
         EXPECT_EQ(r[0].u16(payrolldata::nahpn::PROCZAK), 60);
         // 225.00 x 8 h x 60 % = 1 080.
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAZAK), 1080);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 1080);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADACELK), 1080);
         EXPECT_EQ(r[0].ch(payrolldata::nahpn::KODM), static_cast<char>(86));
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::PRIPAD), 2);
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::MESIC), 3);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::ID_ZAM), 7);
         EXPECT_EQ(r[0].get(payrolldata::nahpn::DAT21DNE), Datum(mon - 1, 3, year));
         EXPECT_EQ(e.ctx().MP.NAHRADAPN(), 1080);
         EXPECT_EQ(e.ctx().MP.HODPLACNAHRPN(), 800);
         EXPECT_EQ(e.ctx().MP.SAZBANP(), kSazba);
         EXPECT_EQ(e.ctx().KD.DNYNAHRPN(), 3);
         EXPECT_EQ(e.mz().u8(kmen::NEMOCVYLOUC), 3);
         EXPECT_EQ(e.ctx().DNYVYLOUCDOBYEL, 3);
         EXPECT_EQ(e.mz().u8(kmen::KODNEMOCI), 0);  // cleared: the sickness ended this month
         EXPECT_EQ(e.mz().i16(kmen::KDNYNEMOC), 0);
         EXPECT_FALSE(e.ctx().DAVKYNP);
         EXPECT_TRUE(Find(e, kDavky).empty());
       }},
      {"10 days from a Thursday: seven working days", nullptr,
       [](int mon) { return std::vector<Item>{Celodenni(2, mon - 4, mon + 5)}; },
       [](Employee& e, int, int) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::HODNAHR), 5600);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 7560);
         EXPECT_EQ(e.ctx().KD.DNYNAHRPN(), 10);
         EXPECT_TRUE(Find(e, kDavky).empty());
       }},
      {"14 days from a Monday: the whole sickness is the employer's", nullptr,
       [](int mon) { return std::vector<Item>{Celodenni(2, mon, mon + 13)}; },
       [](Employee& e, int year, int mon) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::HODNAHR), 8000);
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::DNYNAHR), 10);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 10800);
         EXPECT_EQ(r[0].get(payrolldata::nahpn::DAT21DNE), Datum(mon + 13, 3, year));
         EXPECT_EQ(e.ctx().KD.DNYNAHRPN(), 14);
         EXPECT_FALSE(e.ctx().DAVKYNP);
         EXPECT_TRUE(Find(e, kDavky).empty());
       }},
      {"20 days from a Monday: fourteen the employer's, then benefits", nullptr,
       [](int mon) { return std::vector<Item>{Celodenni(2, mon, mon + 19)}; },
       [](Employee& e, int year, int mon) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::DNYKALMES), 20);
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::DNYPRACMES), 15);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::HODNEMOCI), 12000);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::HODNAHR), 8000);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 10800);
         EXPECT_EQ(r[0].i16(payrolldata::nahpn::DNYKAL), 20);
         EXPECT_EQ(r[0].get(payrolldata::nahpn::DAT21DNE), Datum(mon + 13, 3, year));
         EXPECT_EQ(e.ctx().KD.DNYNAHRPN(), 14);
         EXPECT_TRUE(e.ctx().DAVKYNP);
         EXPECT_EQ(Find(e, kDavky).size(), 1u);
       }},
      {"the company's 80 % pays the part above 60 % as item 51",
       [](Employee& e) { e.SetPR("PROCVYSNAHRPN", 80); },
       [](int mon) { return std::vector<Item>{Celodenni(2, mon, mon + 13)}; },
       [](Employee& e, int, int) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 2u);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 10800);
         EXPECT_EQ(r[1].ch(payrolldata::nahpn::KODM), static_cast<char>(51));
         EXPECT_EQ(r[1].u8(payrolldata::nahpn::PROCVYS), 80);
         EXPECT_EQ(r[1].i32(payrolldata::nahpn::NAHRADAVYS), 14400);
         EXPECT_EQ(r[1].i32(payrolldata::nahpn::NAHRADACELK), 3600);
         EXPECT_EQ(r[1].i32(payrolldata::nahpn::NAHRADAVYPLAC), 3600);
         EXPECT_EQ(r[1].u8(payrolldata::nahpn::PRIPAD), 0);
         EXPECT_EQ(e.ctx().MP.NAHRADAPN(), 10800);
         EXPECT_EQ(e.ctx().MP.M(51), 3600);
       }},
      {"quarantine: 60 %, with the company's own rate for quarantine on top",
       [](Employee& e) {
         e.SetPR("PROCNIZNAHRKAR", 100);
         e.SetPR("PROCVYSNAHRPN", 80);  // not for quarantine
       },
       [](int mon) { return std::vector<Item>{Celodenni(6, mon, mon + 4)}; },
       [](Employee& e, int, int) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 2u);
         EXPECT_EQ(r[0].i16(payrolldata::nahpn::KODODCH), 6);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 5400);
         EXPECT_EQ(r[1].u8(payrolldata::nahpn::PROCVYS), 100);
         EXPECT_EQ(r[1].i32(payrolldata::nahpn::NAHRADAVYPLAC), 3600);
         EXPECT_EQ(e.ctx().MP.NAHRADAPN(), 5400);
       }},
      {"998 works the compensation out and pays nothing", nullptr,
       [](int mon) { return std::vector<Item>{Celodenni(2, mon, mon + 4, 998)}; },
       [](Employee& e, int, int) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAZAK), 5400);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 0);
         EXPECT_EQ(r[0].u16(payrolldata::nahpn::ZVLDNP), 998);
         EXPECT_EQ(e.ctx().MP.NAHRADAPN(), 0);
         EXPECT_EQ(e.ctx().MP.HODPLACNAHRPN(), 0);
       }},
      {"continuing from last month with 20 days: nothing more from the employer",
       [](Employee& e) { e.mz().set_i16(kmen::KDNYNEMOC, 20); },
       [](int) { return std::vector<Item>{Celodenni(2, 32, 10)}; },
       [](Employee& e, int, int) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::PRIPAD), 0);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::HODNAHR), 0);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 0);
         EXPECT_EQ(r[0].i16(payrolldata::nahpn::DNYKAL), 30);
         EXPECT_EQ(e.ctx().KD.DNYNAHRPN(), 0);
         EXPECT_TRUE(Find(e, kDavky).empty());
         EXPECT_FALSE(e.ctx().DAVKYNP);
       }},
      {"continuing with 10 days over the whole month: four more days, then benefits",
       [](Employee& e) { e.mz().set_i16(kmen::KDNYNEMOC, 10); },
       [](int) { return std::vector<Item>{Celodenni(2, 32, 32)}; },
       [](Employee& e, int year, int) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 1u);
         const int dny = PracovniDny(year, 3, 1, 4);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::HODNAHR), dny * 800);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), dny * 1080);
         EXPECT_EQ(r[0].get(payrolldata::nahpn::DAT21DNE), Datum(4, 3, year));
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::DENZAC), 32);
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::DENKON), 32);
         EXPECT_EQ(e.ctx().KD.DNYNAHRPN(), 4);
         EXPECT_EQ(Find(e, kDavky).size(), 1u);
         // Still sick at the month's end: the count carries on.
         EXPECT_EQ(e.mz().i16(kmen::KDNYNEMOC), 41);
         EXPECT_EQ(e.mz().u8(kmen::KODNEMOCI), 2);
         EXPECT_EQ(e.mz().u8(kmen::NEMPOSLDEN), 0);
       }},
      {"fourteen days ended with last month: the benefits start on the first and the clerk is told",
       [](Employee& e) { e.mz().set_i16(kmen::KDNYNEMOC, 14); },
       [](int) { return std::vector<Item>{Celodenni(2, 32, 5)}; },
       [](Employee& e, int, int) {
         EXPECT_EQ(e.Compensations().at(0).i32(payrolldata::nahpn::NAHRADAVYPLAC), 0);
         EXPECT_TRUE(e.ctx().DAVKYNP);
         EXPECT_EQ(Find(e, kDavky).size(), 1u);
       }},
      {"ending on the month's last day sets the flag for next month's inputs", nullptr,
       [](int) { return std::vector<Item>{Celodenni(2, 25, 31)}; },
       [](Employee& e, int, int) { EXPECT_EQ(e.mz().u8(kmen::NEMPOSLDEN), 1); }},
      {"an item that follows the previous one directly is the same sickness", nullptr,
       [](int mon) { return std::vector<Item>{Celodenni(2, mon, mon + 9), Celodenni(2, 33, mon + 15)}; },
       [](Employee& e, int, int) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 2u);
         // Days 1-10 (eight working days), then days 11-14 of the same
         // sickness (Thursday to Sunday): the first fourteen days give the ten
         // working days of one 16-day sickness.
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 8640);
         EXPECT_EQ(r[1].i32(payrolldata::nahpn::NAHRADAVYPLAC), 2160);
         EXPECT_EQ(r[1].i16(payrolldata::nahpn::DNYKAL), 16);
         EXPECT_EQ(r[1].u8(payrolldata::nahpn::PRIPAD), 0);
         EXPECT_EQ(e.ctx().MP.NAHRADAPN(), 10800);
         EXPECT_EQ(Find(e, kDavky).size(), 1u);
       }},
      {"an hourly sickness on one day", nullptr,
       [](int mon) { return std::vector<Item>{Hodinova(2, mon, 400)}; },
       [](Employee& e, int, int mon) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(r[0].i16(payrolldata::nahpn::KODODCH), 1002);
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::DENZAC), mon);
         EXPECT_EQ(r[0].u8(payrolldata::nahpn::DNYKALMES), 1);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::HODNAHR), 400);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 540);
       }},
      {"no average: no compensation and one note for two sicknesses",
       [](Employee& e) { e.mz().set_i32(kmen::PRUMZP, 0); },
       [](int mon) { return std::vector<Item>{Celodenni(2, mon, mon + 1), Celodenni(2, mon + 7, mon + 8)}; },
       [](Employee& e, int, int) {
         EXPECT_EQ(Find(e, "Zaměstnanci chybí průměr pro náhradu za pracovní neschopnost").size(), 1u);
         EXPECT_EQ(e.ctx().MP.NAHRADAPN(), 0);
         EXPECT_EQ(e.ctx().MP.SAZBANP(), 0);
       }},
      {"no average in a long sickness: still told", [](Employee& e) { e.mz().set_i32(kmen::PRUMZP, 0); },
       [](int mon) { return std::vector<Item>{Celodenni(2, mon, mon + 19)}; },
       [](Employee& e, int, int) {
         EXPECT_EQ(Find(e, "Zaměstnanci chybí průměr pro náhradu za pracovní neschopnost").size(), 1u);
       }},
      {"no average after the fourteen days: nothing to tell",
       [](Employee& e) {
         e.mz().set_i32(kmen::PRUMZP, 0);
         e.mz().set_i16(kmen::KDNYNEMOC, 20);
       },
       [](int) { return std::vector<Item>{Celodenni(2, 32, 5)}; },
       [](Employee& e, int, int) {
         EXPECT_TRUE(Find(e, "Zaměstnanci chybí průměr pro náhradu za pracovní neschopnost").empty());
       }},
      {"a correction item of a sickness code gives no compensation", nullptr,
       [](int mon) { return std::vector<Item>{Item{9002, 0, 0, mon, mon, 800, 1}}; },
       [](Employee& e, int, int) { EXPECT_TRUE(e.Compensations().empty()); }},
  });
}

TEST(SickLeave, EntitlementToBenefits) {
  RunSickCases({
      {"an entry after the sickness began: unpaid, and still unpaid when it runs on",
       [](Employee& e) {
         e.mz().set_u8(kmen::VSTUPD, 20);
         e.mz().set_u8(kmen::VSTUPM, 3);
         e.mz().set_u16(kmen::VSTUPR, e.ctx().PR.u16(mzparam::ROKZPRAC));
       },
       [](int mon) { return std::vector<Item>{Celodenni(2, mon, 32)}; },
       [](Employee& e, int year, int mon) {
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(r[0].u16(payrolldata::nahpn::ZVLDNP), 999);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 0);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAZAK), 0);
         const int kal = 31 - mon + 1;
         EXPECT_EQ(e.ctx().DNYNEPLNEM, kal);
         EXPECT_EQ(e.ctx().KD.NEPLNEMOC(), kal);
         EXPECT_EQ(e.ctx().MP.HODNEPLACNEM(), PracovniDny(year, 3, mon, 31) * 800);
         EXPECT_EQ(e.ctx().VOLNOPREDVSTUPEM, kal);
         EXPECT_EQ(e.mz().u8(kmen::NEPLACNEM), 1);
         EXPECT_EQ(e.ctx().DNYVYLOUCDOBYEL, 0);
       }},
      {"an agreement to complete a job not insured in the last months: unpaid",
       [](Employee& e) {
         e.mz().set_u8(kmen::PRACPOMER, 2);
         e.mz().set_u8(kmen::POJISTENMINMES, 1);
         e.mz().set_u8(kmen::POJISTENMINMESMINUS1, 0);
       },
       [](int mon) { return std::vector<Item>{Celodenni(2, mon, mon + 2)}; },
       [](Employee& e, int, int) {
         EXPECT_EQ(e.Compensations().at(0).u16(payrolldata::nahpn::ZVLDNP), 999);
         EXPECT_EQ(e.ctx().MP.NAHRADAPN(), 0);
       }},
      {"the same agreement insured this and the two months before: paid",
       [](Employee& e) {
         e.mz().set_u8(kmen::PRACPOMER, 2);
         e.mz().set_u8(kmen::POJISTENMINMES, 1);
         e.mz().set_u8(kmen::POJISTENMINMESMINUS1, 4);
         e.mz().set_u8(kmen::POJISTENMINMESMINUS2, 1);
       },
       [](int mon) { return std::vector<Item>{Celodenni(2, mon, mon + 2)}; },
       [](Employee& e, int, int) { EXPECT_EQ(e.ctx().MP.NAHRADAPN(), 3240); }},
      {"care of 10 days writes the nine-day note and pays nothing", nullptr,
       [](int mon) { return std::vector<Item>{Celodenni(3, mon, mon + 9)}; },
       [](Employee& e, int, int) {
         EXPECT_EQ(
             Find(e, "POZOR!! OČR delší než 9 dnů! Jde o osamělého zaměstnance? Dny bez nároku zadejte s ZVL=999").size(),
             1u);
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(r[0].i16(payrolldata::nahpn::KODODCH), 3);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 0);
         EXPECT_EQ(e.ctx().MP.NAHRADAPN(), 0);
         EXPECT_EQ(e.mz().u8(kmen::OCRVYLOUC), 10);
       }},
      {"long-term care shortly after the entry asks for the insurance period",
       [](Employee& e) {
         e.mz().set_u8(kmen::VSTUPD, 1);
         e.mz().set_u8(kmen::VSTUPM, 2);
         e.mz().set_u16(kmen::VSTUPR, e.ctx().PR.u16(mzparam::ROKZPRAC));
       },
       [](int mon) { return std::vector<Item>{Celodenni(3, mon, mon + 4, 90)}; },
       [](Employee& e, int, int) {
         EXPECT_EQ(Find(e, "POZOR!! Dlouhodobé OČR Zjistěte účast na NP (alespoň 90 dnů v předcházejících 4 "
                           "měsících)! ")
                       .size(),
                   1u);
         EXPECT_EQ(e.Compensations().at(0).u16(payrolldata::nahpn::ZVLDNP), 90);
       }},
  });
}

// The reduction limits of each year: 271.60 / 407.40 / 814.80 Kč an hour in
// 2025, 285.78 / 428.58 / 856.98 Kč in 2026; an average on the 2026 limits
// lies above each 2025 one and is reduced more in 2025.
TEST(SickLeave, ReducedRateByTheLimitsOfTheYear) {
  struct Row {
    int year;
    std::int32_t prumer;
    std::int32_t sazba;
  };
  const Row rows[] = {
      {2025, 10000, 900000},  {2025, 27160, 2444400}, {2025, 27161, 2444460}, {2025, 28578, 2529480},
      {2025, 40740, 3259200}, {2025, 40741, 3259230}, {2025, 42858, 3322740}, {2025, 81480, 4481400},
      {2025, 85698, 4481400}, {2025, 200000, 4481400},
      {2026, 10000, 900000},  {2026, 28578, 2572020}, {2026, 28579, 2572080}, {2026, 42858, 3428820},
      {2026, 42859, 3428850}, {2026, 85698, 4714020}, {2026, 85699, 4714020}, {2026, 200000, 4714020},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.prumer) + " " + std::to_string(row.year));
    Employee e(row.year, 3, {});
    e.mz().set_i32(kmen::PRUMZP, row.prumer);
    const int mon = Den(row.year, 3, 8, 1);
    RunSickness(e, {Celodenni(2, mon, mon)});
    EXPECT_EQ(e.Compensations().at(0).i32(payrolldata::nahpn::REDPRUMNP), row.sazba);
    EXPECT_EQ(e.ctx().MP.SAZBANP(), row.sazba);
    // Eight hours at 60 % of the rate, any fraction of a crown from 0.51 up.
    EXPECT_EQ(e.ctx().MP.NAHRADAPN(), kontroly::ROUNDORIG(row.sazba / 10000.0 * 8 * 0.6 + 0.49));
  }
}

TEST(SickLeave, PublicHolidayInsideASickness) {
  // May with the 1st and 8th public holidays: the holiday is a day of the
  // employer's compensation and its hours are noted as sickness on a holiday.
  for (const int year : {2025, 2026}) {
    SCOPED_TRACE(year);
    Employee e(year, 5, {1, 8});
    RunSickness(e, {Celodenni(2, 6, 9)});
    const int dny = PracovniDny(year, 5, 6, 9);
    EXPECT_EQ(e.ctx().MP.HODSVATEKNEMOC(), 800);
    EXPECT_EQ(e.Compensations().at(0).i32(payrolldata::nahpn::HODNAHR), dny * 800);
    EXPECT_EQ(e.ctx().MP.NAHRADAPN(), dny * 1080);
  }
}

TEST(SickLeave, Maternity) {
  RunSickCases({
      {"from day 1 and continuing: 196 days less the month's, the end 195 days after the start",
       [](Employee& e) { e.mz().set_u8(kmen::POHLAVI, 1); },
       [](int) { return std::vector<Item>{Celodenni(1, 1, 32)}; },
       [](Employee& e, int year, int) {
         EXPECT_EQ(Find(e, "POZOR - Nástup na mateřskou dovolenou - vystavte Přílohu").size(), 1u);
         EXPECT_EQ(e.mz().i16(kmen::ZUSTATMATDOV), 196 - 31);
         EXPECT_EQ(e.mz().date(kmen::MD_OD), Datum(1, 3, year));
         EXPECT_EQ(e.mz().date(kmen::MD_DO), Datum(12, 9, year));
         EXPECT_EQ(e.mz().u8(kmen::SRAZITZDRAVPOJ), 3);
         EXPECT_EQ(e.mz().u8(kmen::PRACSTAV), 1);
         EXPECT_EQ(e.ctx().KD.NASTUPMD(), 1);
         const auto r = e.Compensations();
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(r[0].i16(payrolldata::nahpn::KODODCH), 1);
         EXPECT_EQ(r[0].i32(payrolldata::nahpn::NAHRADAVYPLAC), 0);
         EXPECT_EQ(e.ctx().MP.NAHRADAPN(), 0);
       }},
      {"the last days of the leave end it this month",
       [](Employee& e) {
         e.mz().set_u8(kmen::POHLAVI, 1);
         e.mz().set_i16(kmen::ZUSTATMATDOV, 10);
         e.ctx().PRACSTAV = 1;
       },
       [](int) { return std::vector<Item>{Celodenni(1, 32, 10)}; },
       [](Employee& e, int, int) {
         EXPECT_EQ(Find(e, "Zaměstnankyně končí tento měsíc mateřskou dovolenou").size(), 1u);
         EXPECT_EQ(e.mz().i16(kmen::ZUSTATMATDOV), 0);
         EXPECT_EQ(e.mz().u8(kmen::PRACSTAV), 0);
         EXPECT_EQ(e.ctx().PRACSTAV, 0);
       }},
      {"the leave ending next month tells the holiday left",
       [](Employee& e) {
         e.mz().set_u8(kmen::POHLAVI, 1);
         e.mz().set_i16(kmen::ZUSTATMATDOV, 40);
         e.mz().set_i32(kmen::DOVZUSTPREDCHROKYHOD, 1200);
         e.mz().set_i32(kmen::ZUSTDOVPOMDHOD, 5200);
         e.mz().set_i16(kmen::DOVZUSTAT2020, 15);
       },
       [](int) { return std::vector<Item>{Celodenni(1, 32, 32)}; },
       [](Employee& e, int, int) {
         const auto z = Find(e, "Zaměstnankyně končí příští měsíc mateřskou dovolenou");
         ASSERT_EQ(z.size(), 1u);
         EXPECT_EQ(z[0].d[0], "Zůstatek MD v kal.dnech:");
         EXPECT_EQ(z[0].k[0], "     9");
         EXPECT_EQ(z[0].d[1], "Zůstatek dnů dovolené 2020:");
         EXPECT_EQ(z[0].k[1], "   1.5");
         EXPECT_EQ(z[0].k[2], " 12.00");
         EXPECT_EQ(z[0].d[3], "Zůstatek hod letošní dovolené:");
         EXPECT_EQ(z[0].k[3], " 40.00");
         EXPECT_EQ(e.mz().i16(kmen::ZUSTATMATDOV), 9);
       }},
  });
}

// A maternity leave that ends next month, in August 2026 with the annual
// calendar loaded: the step works out the holiday left after the leave and
// what carries into 2027, so the instructions tell the fresh values, not the
// stored ones.
TEST(SickLeave, MaternityEndingNextMonthTellsTheHolidayWorkedOutNow) {
  constexpr std::int32_t kStale = 12345;
  struct Case {
    const char* what;
    std::int16_t left2020;  // tenths of a day
    std::int32_t left_after, next_year;  // hundredths of an hour
    const char* next_year_text;
  };
  const Case cases[] = {
      {"the 2020 holiday outlasts the year: the rest carries into 2027", 700, 13000, 1600, " 16.00"},
      {"no holiday from 2020: nothing for 2027", 0, 13000, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Employee e(2026, 8, {});
    e.ctx().RKAL = records::TRocKalData_obj::CreateGenerated(2026);
    e.mz().set_u8(kmen::POHLAVI, 1);
    e.mz().set_i16(kmen::ZUSTATMATDOV, 31 + 30);
    e.mz().set_date(kmen::MD_DO, Datum(30, 9, 2026));
    e.mz().set_i32(kmen::DOVHODODPRAC, 100000);
    e.mz().set_i16(kmen::DOVZUSTAT2020, c.left2020);
    e.mz().set_i32(kmen::ZUSTDOVPOMDHOD, kStale);
    e.mz().set_i32(kmen::NAROKDOVPOMDPRISTIROKHOD, kStale);
    RunSickness(e, {Celodenni(1, 32, 32)});
    EXPECT_EQ(e.mz().i16(kmen::ZUSTATMATDOV), 30);
    EXPECT_EQ(e.mz().i32(kmen::ZUSTDOVPOMDHOD), c.left_after);
    EXPECT_EQ(e.mz().i32(kmen::NAROKDOVPOMDPRISTIROKHOD), c.next_year);
    const auto ends = Find(e, "Zaměstnankyně končí příští měsíc mateřskou dovolenou");
    ASSERT_EQ(ends.size(), 1u);
    std::string told;
    for (int i = 0; i < 4; ++i)
      if (ends[0].d[i] == "Zůstatek hod letošní dovolené:") told = ends[0].k[i];
    EXPECT_EQ(told, "130.00");
    const auto next = Find(e, "POZOR !!! Zaměstnankyni vznikne nárok na dovolenou za rok 2027");
    ASSERT_EQ(next.size(), c.next_year_text ? 1u : 0u);
    if (c.next_year_text) {
      EXPECT_EQ(next[0].k[0], c.next_year_text);
    }
  }
}

TEST(SickLeave, CareOfShortTermEmployeesInJanuaryDiffersBetweenTheYears) {
  // January 2025 leaves care entered for December without entitlement; from
  // February 2025 on the insurance of the months decides.
  struct Row {
    int pracpomer;
    int year;
    int zvldnp_after;
  };
  const Row rows[] = {{2, 2025, 999}, {2, 2026, 12}, {1, 2025, 999}, {1, 2026, 12}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.pracpomer) + " " + std::to_string(row.year));
    Employee e(row.year, 1, {1});
    e.mz().set_u8(kmen::PRACPOMER, static_cast<std::uint8_t>(row.pracpomer));
    e.mz().set_u8(kmen::POJISTENMINMES, 1);
    e.mz().set_u8(kmen::POJISTENMINMESMINUS1, 1);
    e.mz().set_u8(kmen::POJISTENMINMESMINUS2, 1);
    RunSickness(e, {Celodenni(3, 13, 15, 12)});
    EXPECT_EQ(e.Compensations().at(0).u16(payrolldata::nahpn::ZVLDNP), row.zvldnp_after);
  }
}

}  // namespace
}  // namespace pel::vypoc::sick_test
