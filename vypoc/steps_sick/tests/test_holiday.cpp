// Holiday accounting after the month's inputs: holiday paid from the average
// (250.00 Kč an hour, 8-hour days), holiday beyond the entitlement and back,
// the balance left, the exit with holiday not taken or over-drawn, and the
// year's end; in 2025 and 2026, whose holiday rules are the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vypoc/steps_sick/tests/sick_test_support.h"

namespace pel::vypoc::sick_test {
namespace {

struct HolidayCase {
  const char* what;
  std::function<void(Employee&)> setup;  // the master record before the month
  std::function<std::vector<Item>(int mon)> items;
  std::function<void(Employee&)> between;  // after the inputs (a recomputed entitlement)
  std::function<void(Employee&)> check;
};

void RunHolidayCases(const std::vector<HolidayCase>& cases, int month = 3) {
  for (const int year : {2025, 2026}) {
    const int mon = Den(year, month, 8, 1);
    for (const HolidayCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(year));
      Employee e(year, month, month == 12 ? std::set<int>{24, 25, 26} : std::set<int>{});
      e.SetPR("MESPOCPRACDNI", e.working_days());
      if (c.setup) c.setup(e);
      PripravZustatky(e);
      e.Run(c.items ? c.items(mon) : std::vector<Item>{});
      if (c.between) c.between(e);
      VYPOCET_DOVOLENE(e.ctx());
      c.check(e);
    }
  }
}

void Narok(Employee& e, std::int32_t hodin) { e.mz().set_i32(kmen::DOVNAROKHOD, hodin); }

void Vystup(Employee& e, int duvod) {
  kontroly::TKmenVeta mz = e.mz();
  mz.set_u8(kmen::VYSTMES, 1);
  mz.set_u8(kmen::DUVVYSTUPU, static_cast<std::uint8_t>(duvod));
  mz.set_u8(kmen::VYSTUPD, 31);
  mz.set_u8(kmen::VYSTUPM, e.ctx().PR.u8(mzparam::MESZPRAC));
  mz.set_u16(kmen::VYSTUPR, e.ctx().PR.u16(mzparam::ROKZPRAC));
}

const char* const kNenarok = "POZOR - Zaměstnanec nemá nárok na  8.00 hodin dovolené, převedeno na neplacené volno";

TEST(Holiday, MonthlyAccount) {
  RunHolidayCases({
      {"two days paid from the average", [](Employee& e) { Narok(e, 16000); },
       [](int mon) { return std::vector<Item>{Celodenni(9, mon, mon + 1)}; }, nullptr,
       [](Employee& e) {
         TRunContext& c = e.ctx();
         EXPECT_EQ(c.MP.DOVOLENA(), 1600);
         EXPECT_EQ(c.MP.NAHRDOVOLENA(), 4000);
         EXPECT_EQ(e.mz().i32(kmen::DOVCERPANIHOD), 1600);
         // Days of the month totals are tenths.
         EXPECT_EQ(c.PD.DOVOLENA(), 20);
         EXPECT_EQ(c.MP.AKTZUSTATDOV(), 14400);
         EXPECT_EQ(c.PD.AKTZUSTATDOVDNY(), 180);
         EXPECT_TRUE(Instructions(e).empty());
       }},
      {"half a day", [](Employee& e) { Narok(e, 16000); },
       [](int mon) { return std::vector<Item>{Hodinova(9, mon, 400)}; }, nullptr,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.NAHRDOVOLENA(), 1000);
         EXPECT_EQ(e.ctx().PD.DOVOLENA(), 5);
         EXPECT_EQ(e.ctx().PD.AKTZUSTATDOVDNY(), 195);
       }},
      {"beyond a smaller recomputed entitlement: unpaid leave at once, reported",
       [](Employee& e) { Narok(e, 1600); }, [](int mon) { return std::vector<Item>{Celodenni(9, mon, mon + 1)}; },
       [](Employee& e) { Narok(e, 800); },
       [](Employee& e) {
         TRunContext& c = e.ctx();
         EXPECT_EQ(c.MP.DOVOLENA(), 800);
         EXPECT_EQ(c.MP.MIMVOLNONEPL(), 800);
         EXPECT_EQ(c.MP.NAHRDOVOLENA(), 2000);
         EXPECT_EQ(Find(e, kNenarok).size(), 1u);
         EXPECT_EQ(e.mz().i32(kmen::DOVCERPANIHOD), 800);
         EXPECT_EQ(c.MP.AKTZUSTATDOV(), 0);
         // The hours moved to unpaid leave count as not worked.
         EXPECT_EQ(e.mz().i32(kmen::DOVHODNEODPRAC), 800);
       }},
      {"turned into unpaid leave by the inputs, given back when the entitlement grows",
       [](Employee& e) { Narok(e, 800); }, [](int mon) { return std::vector<Item>{Celodenni(9, mon, mon + 1)}; },
       [](Employee& e) {
         ASSERT_EQ(e.ctx().NEPLDOVHOD, 800);
         Narok(e, 2400);
       },
       [](Employee& e) {
         TRunContext& c = e.ctx();
         EXPECT_EQ(c.MP.DOVOLENA(), 1600);
         EXPECT_EQ(c.MP.MIMVOLNONEPL(), 0);
         EXPECT_EQ(c.PD.MIMVOLNONEPL(), 0);
         EXPECT_EQ(c.PD.DOVOLENA(), 20);
         EXPECT_EQ(c.MP.NAHRDOVOLENA(), 4000);
         EXPECT_EQ(c.NEPLDOVHOD, 0);
         EXPECT_TRUE(Instructions(e).empty());
       }},
      {"given back only as far as the entitlement reaches",
       [](Employee& e) { Narok(e, 800); }, [](int mon) { return std::vector<Item>{Celodenni(9, mon, mon + 2)}; },
       [](Employee& e) {
         ASSERT_EQ(e.ctx().NEPLDOVHOD, 1600);
         Narok(e, 1600);
       },
       [](Employee& e) {
         TRunContext& c = e.ctx();
         EXPECT_EQ(c.MP.DOVOLENA(), 1600);
         EXPECT_EQ(c.MP.MIMVOLNONEPL(), 800);
         EXPECT_EQ(c.NEPLDOVHOD, 800);
         EXPECT_EQ(Find(e, kNenarok).size(), 1u);
       }},
      {"no average: nothing paid, the clerk is told",
       [](Employee& e) {
         Narok(e, 16000);
         e.mz().set_i32(kmen::PRUMZP, 0);
       },
       [](int mon) { return std::vector<Item>{Celodenni(9, mon, mon)}; }, nullptr,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.NAHRDOVOLENA(), 0);
         EXPECT_EQ(Find(e, "POZOR - Zaměstnanec nemá průměr pro dovolenou").size(), 1u);
       }},
      {"a pupil keeps no holiday account, the days still in tenths",
       [](Employee& e) {
         Narok(e, 16000);
         e.mz().set_u8(kmen::PRACPOMER, 6);
       },
       [](int mon) { return std::vector<Item>{Celodenni(9, mon, mon + 1)}; }, nullptr,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().PD.DOVOLENA(), 20);
         EXPECT_EQ(e.ctx().MP.NAHRDOVOLENA(), 0);
         EXPECT_EQ(e.mz().i32(kmen::DOVCERPANIHOD), 0);
       }},
      {"2.3 days left give 2.5 days", [](Employee& e) { Narok(e, 1840); }, nullptr, nullptr,
       [](Employee& e) { EXPECT_EQ(e.ctx().PD.AKTZUSTATDOVDNY(), 25); }},
      {"2.8 days left give 3 days", [](Employee& e) { Narok(e, 2240); }, nullptr, nullptr,
       [](Employee& e) { EXPECT_EQ(e.ctx().PD.AKTZUSTATDOVDNY(), 30); }},
      {"sickness and unpaid leave count as not worked, holiday as worked", [](Employee& e) { Narok(e, 16000); },
       [](int mon) {
         return std::vector<Item>{Celodenni(9, mon, mon), Celodenni(2, mon + 7, mon + 8), Celodenni(16, mon + 14, mon + 14)};
       },
       nullptr,
       [](Employee& e) {
         EXPECT_EQ(e.mz().i32(kmen::DOVHODNEODPRAC), 2400);
         EXPECT_GE(e.mz().i32(kmen::DOVHODODPRAC), 800);
       }},
  });
}

TEST(Holiday, Exit) {
  RunHolidayCases({
      {"holiday not taken is paid out",
       [](Employee& e) {
         Narok(e, 8000);
         e.mz().set_i32(kmen::DOVCERPANIHOD, 4800);
         Vystup(e, 1);
       },
       nullptr, nullptr,
       [](Employee& e) {
         TRunContext& c = e.ctx();
         EXPECT_EQ(c.MP.NAHRNEVYBRDOV(), 8000);
         EXPECT_EQ(c.MP.HODNEVYBRDOV(), 3200);
         const auto z = Find(e, "Zaměstnanci byla proplacena náhrada za nevyčerpanou dovolenou");
         ASSERT_EQ(z.size(), 1u);
         EXPECT_EQ(z[0].k[0], "32.00");
         EXPECT_EQ(z[0].k[1], "8000");
         EXPECT_EQ(e.mz().i32(kmen::DOVCERPANIHOD), 8000);
         EXPECT_EQ(c.MP.AKTZUSTATDOV(), 0);
       }},
      {"with the transfer to the next employer nothing is paid, the hours are reported",
       [](Employee& e) {
         Narok(e, 8000);
         e.mz().set_i32(kmen::DOVCERPANIHOD, 4800);
         e.mz().set_i32(kmen::DOVZUSTPREDCHROKYHOD, 1600);
         e.mz().set_u8(kmen::PREVDOV, 1);
         Vystup(e, 1);
       },
       nullptr, nullptr,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.NAHRNEVYBRDOV(), 0);
         const auto z = Find(e, "Zaměstnanec má nárok na poměr.část dovolené");
         ASSERT_EQ(z.size(), 1u);
         EXPECT_EQ(z[0].k[0], "32.00");
         EXPECT_EQ(Find(e, "Zaměstnanci se převede nevyčerpaná dovolená z loňského roku").size(), 1u);
         EXPECT_EQ(e.mz().i32(kmen::DOVCERPANIHOD), 4800);
       }},
      {"reason 12 pays although the transfer was set",
       [](Employee& e) {
         Narok(e, 8000);
         e.mz().set_i32(kmen::DOVCERPANIHOD, 4800);
         e.mz().set_u8(kmen::PREVDOV, 1);
         Vystup(e, 12);
       },
       nullptr, nullptr,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.NAHRNEVYBRDOV(), 8000);
         EXPECT_EQ(e.mz().u8(kmen::PREVDOV), 0);
       }},
      {"2020 holiday of 1.5 days with an 8-hour day is paid as 12 hours",
       [](Employee& e) {
         e.mz().set_i16(kmen::DOVZUSTAT2020, 15);
         Vystup(e, 1);
       },
       nullptr, nullptr,
       [](Employee& e) {
         TRunContext& c = e.ctx();
         EXPECT_EQ(c.MP.HODNEVYBRDOV(), 1200);
         EXPECT_EQ(c.MP.NAHRNEVYBRDOV(), 3000);
         EXPECT_EQ(c.MP.NAHRLONSKADOV(), 3000);
         EXPECT_EQ(c.PD.DNYPROPLDOV(), 15);
         EXPECT_EQ(e.mz().i16(kmen::DOVCERPANI2020), 15);
         const auto z = Find(e, "Prac.byla proplacena náhrada za nevyčerpanou dov. za rok 2020");
         ASSERT_EQ(z.size(), 1u);
         EXPECT_EQ(z[0].k[0], "1.5");
       }},
      {"2020 holiday without a daily time is not paid, the clerk is told",
       [](Employee& e) {
         e.mz().set_i16(kmen::DOVZUSTAT2020, 15);
         e.mz().set_i16(kmen::DENNIUVAZ, 0);
         Vystup(e, 1);
       },
       nullptr, nullptr,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.NAHRNEVYBRDOV(), 0);
         EXPECT_EQ(Find(e, "POZOR - Chybí den.úvazek pro nevyčerpanou dovolenou za loňský rok Doplňte na obr. Dovolená")
                       .size(),
                   1u);
         EXPECT_EQ(e.mz().i16(kmen::DOVCERPANI2020), 15);
       }},
      {"last year's holiday left is paid out",
       [](Employee& e) {
         e.mz().set_i32(kmen::DOVZUSTPREDCHROKYHOD, 1600);
         Vystup(e, 1);
       },
       nullptr, nullptr,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.NAHRNEVYBRDOV(), 4000);
         EXPECT_EQ(e.ctx().MP.NAHRLONSKADOV(), 4000);
         EXPECT_EQ(e.mz().i32(kmen::DOVCERPANILONSKEHOD), 1600);
         EXPECT_EQ(Find(e, "Prac.byla proplacena náhrada za nevyčerpanou dov. za minulý rok").size(), 1u);
       }},
      {"over-drawn: the latest month's rate prices the hours, the month's pay goes down",
       [](Employee& e) {
         Narok(e, 2400);
         e.mz().set_i32(kmen::DOVCERPANIHOD, 3200);
         e.ctx().DOV.set(payrolldata::dovol::POCHOD, 1, 1600);
         e.ctx().DOV.set(payrolldata::dovol::NAHRADA, 1, 4000);
         e.ctx().DOV.set(payrolldata::dovol::POCHOD, 2, 1600);
         e.ctx().DOV.set(payrolldata::dovol::NAHRADA, 2, 4400);
         Vystup(e, 1);
       },
       nullptr, nullptr,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.NAHRDOVOLENA(), -2200);
         const auto z = Find(e, "Přečerpaná dovolená při rozvázání pracovního poměru");
         ASSERT_EQ(z.size(), 1u);
         EXPECT_EQ(z[0].k[0], "8.00");
         EXPECT_EQ(z[0].k[1], "2200");
       }},
      {"over-drawn beyond the latest month: its whole pay, then the month before",
       [](Employee& e) {
         Narok(e, 2400);
         e.mz().set_i32(kmen::DOVCERPANIHOD, 4400);
         e.ctx().DOV.set(payrolldata::dovol::POCHOD, 1, 1600);
         e.ctx().DOV.set(payrolldata::dovol::NAHRADA, 1, 4000);
         e.ctx().DOV.set(payrolldata::dovol::POCHOD, 2, 1600);
         e.ctx().DOV.set(payrolldata::dovol::NAHRADA, 2, 4400);
         Vystup(e, 1);
       },
       nullptr, nullptr, [](Employee& e) { EXPECT_EQ(e.ctx().MP.NAHRDOVOLENA(), -5400); }},
      {"this month's holiday is priced first, at this month's rate",
       [](Employee& e) {
         // A category without the monthly check, so the holiday drawn this
         // month can exceed the entitlement.
         e.mz().set_u8(kmen::KATZPRAC, 3);
         Narok(e, 800);
         e.ctx().DOV.set(payrolldata::dovol::POCHOD, 2, 1600);
         e.ctx().DOV.set(payrolldata::dovol::NAHRADA, 2, 8000);
         Vystup(e, 1);
       },
       nullptr, [](Employee& e) { e.ctx().MP.DOVOLENA() = 1600; },
       [](Employee& e) {
         // 1 600 hours paid 4 000 this month, 800 of them over-drawn: 2 000
         // back at this month's 250.00, not at February's 500.00.
         EXPECT_EQ(e.ctx().MP.NAHRDOVOLENA(), 2000);
         EXPECT_EQ(Find(e, "Přečerpaná dovolená při rozvázání pracovního poměru").size(), 1u);
       }},
      {"reason 12 deducts nothing for over-drawn holiday",
       [](Employee& e) {
         Narok(e, 2400);
         e.mz().set_i32(kmen::DOVCERPANIHOD, 3200);
         e.ctx().DOV.set(payrolldata::dovol::POCHOD, 2, 1600);
         e.ctx().DOV.set(payrolldata::dovol::NAHRADA, 2, 4400);
         Vystup(e, 12);
       },
       nullptr, nullptr,
       [](Employee& e) {
         EXPECT_EQ(e.ctx().MP.NAHRDOVOLENA(), 0);
         EXPECT_TRUE(Find(e, "Přečerpaná dovolená při rozvázání pracovního poměru").empty());
       }},
  });
}

TEST(Holiday, YearEnd) {
  RunHolidayCases(
      {
          {"over-drawn holiday is reported for a deduction, nothing is deducted",
           [](Employee& e) {
             Narok(e, 2400);
             e.mz().set_i32(kmen::DOVCERPANIHOD, 3200);
             e.ctx().DOV.set(payrolldata::dovol::POCHOD, 11, 1600);
             e.ctx().DOV.set(payrolldata::dovol::NAHRADA, 11, 4000);
           },
           nullptr, nullptr,
           [](Employee& e) {
             EXPECT_EQ(e.ctx().MP.NAHRDOVOLENA(), 0);
             const auto z = Find(e, "Přečerpaná dovolená na konci roku-proveďte srážku");
             ASSERT_EQ(z.size(), 1u);
             EXPECT_EQ(z[0].k[0], "8.00");
             EXPECT_EQ(z[0].d[1], "Náhrada za přečerpanou dov :");
             EXPECT_EQ(z[0].k[1], "2000");
           }},
          {"additional holiday is taken off what was drawn",
           [](Employee& e) {
             Narok(e, 2400);
             e.mz().set_i32(kmen::DOVCERPANIHOD, 3200);
             e.mz().set_i32(kmen::DOVDODATKOVAHOD, 800);
             e.ctx().DOV.set(payrolldata::dovol::POCHOD, 11, 1600);
             e.ctx().DOV.set(payrolldata::dovol::NAHRADA, 11, 4000);
           },
           nullptr, nullptr,
           [](Employee& e) { EXPECT_TRUE(Find(e, "Přečerpaná dovolená na konci roku-proveďte srážku").empty()); }},
          {"unexcused absence of an agreement without a reduction",
           [](Employee& e) {
             e.mz().set_u8(kmen::PRACPOMER, 2);
             e.mz().set_i32(kmen::DOVABSENCEHOD, 800);
           },
           nullptr, nullptr,
           [](Employee& e) {
             const auto z =
                 Find(e, "UPOZORNĚNÍ! Zaměstnanec má neomluvenou absenci a není zadáno krácení dovolené");
             ASSERT_EQ(z.size(), 1u);
             EXPECT_EQ(z[0].k[0], "8.00");
             EXPECT_EQ(z[0].d[1], "Krácení nelze stanovit");
           }},
      },
      12);
}

}  // namespace
}  // namespace pel::vypoc::sick_test
