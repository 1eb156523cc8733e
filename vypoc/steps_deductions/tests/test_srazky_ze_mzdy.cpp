// Deductions from the wage through SRAZKY_ZE_MZDY on one employee's month:
// what the paid wage, the month's sums, the master record's rows, the
// deduction lines and the instructions show afterwards.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "vypoc/steps_deductions/tests/deductions_test_support.h"
#include "vypoc/steps_deductions/steps_deductions.h"

namespace pel::vypoc::deductions_test {
namespace {

namespace sr = master::sr_row;
namespace bk = master::bankrot;

struct Zaznam {
  int druh;
  std::int32_t srazka, nedoplatek, zustatek;
};
struct StavRadku {
  int index;
  std::uint8_t poradi;
  std::uint8_t druh;
  std::int32_t zustatek;
  std::int32_t dosud;
};

struct Case {
  std::string name;
  int year = 2026;
  int dependants = 0;
  std::int32_t gross = 0;
  std::int32_t paid = INT_MIN;  // the paid wage when it is not the gross wage
  std::vector<Radek> rows{};
  std::vector<Polozka> items{};
  std::function<void(Mesic&)> setup{};
  std::int32_t paid_after = 0;
  std::vector<Zaznam> records{};
  std::vector<StavRadku> row_states{};
  std::vector<std::string> instructions{};  // each begins one of the lines written
  int instruction_count = -1;               // -1: not checked
  std::function<void(Mesic&)> check{};
};

void Proved(const Case& c) {
  SCOPED_TRACE(c.name);
  Mesic m(c.year);
  m.Mzda(c.gross);
  if (c.paid != INT_MIN) m.ctx().MP.VYPLACENAMZD() = c.paid;
  m.mz().set_u8(kmen::VYZOSEXISTMIN, static_cast<std::uint8_t>(c.dependants));
  for (const Radek& r : c.rows) m.Pridej(r);
  for (const Polozka& p : c.items) m.Pridej(p);
  if (c.setup) c.setup(m);

  SRAZKY_ZE_MZDY(m.ctx());

  EXPECT_EQ(m.ctx().MP.VYPLACENAMZD(), c.paid_after);
  const std::vector<TVetaSrazekProTisk> d = m.Deductions();
  ASSERT_EQ(d.size(), c.records.size());
  for (std::size_t i = 0; i < d.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    EXPECT_EQ(d[i].u8(payrolldata::sraz::DRUH), c.records[i].druh);
    EXPECT_EQ(d[i].i32(payrolldata::sraz::SRAZKA), c.records[i].srazka);
    EXPECT_EQ(d[i].i32(payrolldata::sraz::NEDOPLATEK), c.records[i].nedoplatek);
    EXPECT_EQ(d[i].i32(payrolldata::sraz::ZUSTATEK), c.records[i].zustatek);
    EXPECT_EQ(d[i].i32(payrolldata::sraz::ID_ZAM), 7);
  }
  for (const StavRadku& s : c.row_states) {
    SCOPED_TRACE("row " + std::to_string(s.index));
    EXPECT_EQ(m.RadekU8(s.index, sr::PORADI), s.poradi);
    EXPECT_EQ(m.RadekU8(s.index, sr::DRUH), s.druh);
    EXPECT_EQ(m.RadekI32(s.index, sr::ZUSTATEK), s.zustatek);
    EXPECT_EQ(m.RadekI32(s.index, sr::DOSUDUHRAZENO), s.dosud);
  }
  for (const std::string& text : c.instructions) EXPECT_TRUE(m.HasInstruction(text)) << text;
  if (c.instruction_count >= 0) {
    EXPECT_EQ(static_cast<int>(m.Instructions().size()), c.instruction_count);
  }
  if (c.check) c.check(m);
}

// 2026 without dependants: 30 000 net leaves 15 898 above the protected
// 14 102, thirds of 5 299.
TEST(SrazkyZeMzdy, StatutoryDeductions) {
  const std::vector<Case> cases = {
      {.name = "no deductions",
       .gross = 30000,
       .paid_after = 30000,
       .instruction_count = 0,
       .check = [](Mesic& m) { EXPECT_EQ(m.ctx().MP.NEUPLATNENANEZABCAST(), 0); }},
      {.name = "execution of a person with two dependants 2026",
       .dependants = 2,
       .gross = 40000,
       .rows = {{.index = 0, .poradi = 1, .druh = 27, .sazba = 0, .zustatek = 100000}},
       .paid_after = 40000 - 6282,
       .records = {{27, 6282, 0, 93718}},
       .row_states = {{0, 1, 27, 93718, 6282}},
       .instruction_count = 0,
       .check = [](Mesic& m) { EXPECT_EQ(m.ctx().SRZ.S(27), 6282); }},
      {.name = "execution of a person with two dependants 2025",
       .year = 2025,
       .dependants = 2,
       .gross = 40000,
       .rows = {{.index = 0, .poradi = 1, .druh = 27, .sazba = 0, .zustatek = 100000}},
       // February 2025: two thirds of 19 540 and a quarter of that for each
       // dependant protect 19 540; a third of the 20 460 left is 6 820.
       .paid_after = 40000 - 6820,
       .records = {{27, 6820, 0, 93180}},
       .row_states = {{0, 1, 27, 93180, 6820}}},
      {.name = "maintenance before an ordinary execution",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 1, .sazba = 8000, .zustatek = 0},
                {.index = 1, .poradi = 2, .druh = 27, .sazba = 0, .zustatek = 50000}},
       .paid_after = 30000 - 8000 - 2598,
       .records = {{1, 8000, 0, 0}, {27, 2598, 0, 47402}},
       .row_states = {{0, 1, 1, 0, 0}, {1, 2, 27, 47402, 2598}},
       .check =
           [](Mesic& m) {
             EXPECT_EQ(m.ctx().SRZ.S(1), 8000);
             EXPECT_EQ(m.ctx().SRZ.S(27), 2598);
           }},
      {.name = "maintenance the thirds cannot cover leaves arrears on the row",
       .gross = 20000,
       // 5 898 above the protected amount: thirds of 1 966.
       .rows = {{.index = 0, .poradi = 1, .druh = 1, .sazba = 5000, .zustatek = 0}},
       .paid_after = 20000 - 3932,
       .records = {{1, 3932, 1068, 1068}},
       .row_states = {{0, 1, 1, 1068, 0}},
       .instructions = {"Vznikl nedoplatek výživného"}},
      {.name = "two maintenance rows share a short second third, the last one takes its rest",
       .gross = 20000,
       // Thirds of 1 966; 2 808 hundredths of each instalment: 842 and the rest 1 124.
       .rows = {{.index = 0, .poradi = 1, .druh = 1, .sazba = 3001}, {.index = 1, .poradi = 2, .druh = 1, .sazba = 4000}},
       .paid_after = 20000 - 3932,
       .records = {{1, 2808, 193, 193}, {1, 1124, 2876, 2876}},
       .row_states = {{0, 1, 1, 193, 0}, {1, 2, 1, 2876, 0}}},
      {.name = "maintenance arrears paid after the current instalment from both thirds",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 1, .sazba = 2000, .zustatek = 6000}},
       .paid_after = 22000,
       .records = {{1, 8000, 0, 0}},
       .row_states = {{0, 1, 1, 0, 0}},
       .instruction_count = 0},
      {.name = "personal bankruptcy takes both thirds instead of the execution",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 27, .sazba = 0, .zustatek = 50000},
                {.index = 1, .poradi = 2, .druh = 3, .sazba = 1000, .zustatek = 5000}},
       .setup =
           [](Mesic& m) {
             m.mz().set_i32(master::Member(kmen::BANKROT, 0, bk::DLUH), 100000);
             m.mz().set_u8(master::Member(kmen::BANKROT, 0, bk::ZAPIS), 1);
             m.mz().set_i16(master::Member(kmen::BANKROT, 0, bk::PRIJEMCE), 77);
             m.mz().set_date(master::Member(kmen::BANKROT, 0, bk::ZACATEK), {1, 3, 2021});
             m.Odbory(1, 10);
           },
       .paid_after = 30000 - 10598,
       .records = {{25, 10598, 0, 89402}, {29, 0, 300, 30000}},
       .row_states = {{0, 1, 27, 50000, 0}, {1, 2, 3, 5000, 0}},
       .instructions = {"Příští měsíc uplyne 5 let od začátku insolvence", "POZOR! Srážka 29 nebyla uhrazena"},
       .check =
           [](Mesic& m) {
             EXPECT_EQ(m.mz().i32(master::Member(kmen::BANKROT, 0, bk::DLUH)), 89402);
             EXPECT_EQ(m.mz().i32(master::Member(kmen::BANKROT, 0, bk::DOSUDUHRAZENO)), 10598);
             EXPECT_EQ(m.Deductions()[0].i16(payrolldata::sraz::VERITEL), 77);
           }},
      {.name = "last month of a bankruptcy takes exactly the debt",
       .gross = 30000,
       .setup =
           [](Mesic& m) {
             m.mz().set_i32(master::Member(kmen::BANKROT, 0, bk::DLUH), 4000);
             m.mz().set_u8(master::Member(kmen::BANKROT, 0, bk::ZAPIS), 1);
           },
       .paid_after = 26000,
       .records = {{25, 4000, 0, 0}}},
      {.name = "insolvency advance from the second third",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 59, .sazba = 3000, .zustatek = 10000}},
       .paid_after = 27000,
       .records = {{59, 3000, 0, 7000}},
       .row_states = {{0, 1, 59, 7000, 3000}}},
      {.name = "four executions open the second third",
       .gross = 60000,
       .rows = {{.index = 0, .poradi = 1, .druh = 27, .zustatek = 100000},
                {.index = 1, .poradi = 2, .druh = 27, .zustatek = 100000},
                {.index = 2, .poradi = 3, .druh = 27, .zustatek = 100000},
                {.index = 3, .poradi = 4, .druh = 27, .zustatek = 100000}},
       .paid_after = 60000 - 35391,
       .records = {{27, 35391, 0, 64609}, {27, 0, 0, 100000}, {27, 0, 0, 100000}, {27, 0, 0, 100000}}},
      {.name = "three executions keep the second third below the threshold",
       .gross = 60000,
       .rows = {{.index = 0, .poradi = 1, .druh = 27, .zustatek = 100000},
                {.index = 1, .poradi = 2, .druh = 27, .zustatek = 100000},
                {.index = 2, .poradi = 3, .druh = 27, .zustatek = 100000, .bez_narizeni = false},
                {.index = 3, .poradi = 4, .druh = 27, .zustatek = 100000, .bez_narizeni = true}},
       .paid_after = 60000 - 24884,
       .records = {{27, 24884, 0, 75116}, {27, 0, 0, 100000}, {27, 0, 0, 100000}, {27, 0, 0, 100000}}},
      {.name = "four executions of a pensioner whose first third does not cover an administrator",
       .gross = 17102,
       .rows = {{.index = 0, .poradi = 1, .druh = 27, .zustatek = 100000},
                {.index = 1, .poradi = 2, .druh = 27, .zustatek = 100000},
                {.index = 2, .poradi = 3, .druh = 27, .zustatek = 100000},
                {.index = 3, .poradi = 4, .druh = 27, .zustatek = 100000}},
       .setup = [](Mesic& m) { m.mz().set_u8(kmen::DUCHODCE, 1); },
       .paid_after = 17102 - 1000,
       .records = {{27, 1000, 0, 99000}, {27, 0, 0, 100000}, {27, 0, 0, 100000}, {27, 0, 0, 100000}}},
      {.name = "the last instalment of an execution is its balance; the row loses only its order",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 27, .sazba = 2000, .zustatek = 1500}},
       .paid_after = 28500,
       .records = {{27, 1500, 500, 0}},
       .row_states = {{0, 0, 27, 0, 1500}}},
      {.name = "tax refund given to the execution after its instalment",
       .gross = 30000,
       .paid = 32000,
       .rows = {{.index = 0, .poradi = 1, .druh = 27, .sazba = 1000, .zustatek = 1200}},
       .setup =
           [](Mesic& m) {
             m.ctx().SRZ.S(50) = -2000;
             m.mz().set_u8(kmen::RADEKPROSRAZKUVRATKYDANE, 1);
           },
       .paid_after = 32000 - 1000 - 200,
       .records = {{27, 200, 0, 0}, {27, 1000, 0, 0}},
       .row_states = {{0, 0, 27, 0, 1200}},
       .instructions = {"Zaměstnanci byla sražena vratka daně na exekuci s pořadím  1 na řádku  1"}},
      {.name = "tax refund larger than the balance closes the row",
       .gross = 10000,
       .paid = 12000,
       .rows = {{.index = 0, .poradi = 1, .druh = 27, .sazba = 1000, .zustatek = 1200}},
       .setup =
           [](Mesic& m) {
             m.ctx().SRZ.S(50) = -2000;
             m.mz().set_u8(kmen::RADEKPROSRAZKUVRATKYDANE, 1);
           },
       .paid_after = 12000 - 1200,
       .records = {{27, 1200, 0, 0}},
       .row_states = {{0, 0, 0, 0, 0}},
       .instructions = {"Zaměstnanci byla sražena vratka daně", "Zaměstnanci nebyla uplatněna část nezabavitelné"},
       .check =
           [](Mesic& m) {
             EXPECT_EQ(m.mz().u8(kmen::RADEKPROSRAZKUVRATKYDANE), 0);
             EXPECT_EQ(m.mz().text_bytes(master::Member(kmen::SR, 0, sr::CISDOKL)), std::string(50, ' '));
             EXPECT_EQ(m.ctx().MP.NEUPLATNENANEZABCAST(), 14102 - 10000);
           }},
      {.name = "maintenance arrears row without an instalment takes the thirds",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 11, .sazba = 0, .zustatek = 20000}},
       .paid_after = 30000 - 10598,
       .records = {{11, 10598, 0, 9402}},
       .row_states = {{0, 1, 11, 9402, 10598}},
       .instructions = {"POZOR! Nulový dělitel (VYZIVNECELK)"}},
      {.name = "two preferential claims of one order share the second third by balances",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 2, .sazba = 0, .zustatek = 3000},
                {.index = 1, .poradi = 1, .druh = 2, .sazba = 0, .zustatek = 9000}},
       .paid_after = 30000 - 10598,
       .records = {{2, 2650, 0, 350}, {2, 7948, 0, 1052}},
       .row_states = {{0, 1, 2, 350, 2650}, {1, 1, 2, 1052, 7948}}},
  };
  for (const Case& c : cases) Proved(c);
}

TEST(SrazkyZeMzdy, UnionDuesOneOffAndContractualDeductions) {
  const std::vector<Case> cases = {
      {.name = "union dues from the net income",
       .setup =
           [](Mesic& m) {
             m.Mzda(30000, 2130, 1350, 2000);
             m.Odbory(1, 10);
             m.mz().set_u8(kmen::VYBERCIROH, 3);
           },
       .paid_after = 24520 - 245,
       .records = {{29, 245, 0, 24520}},
       .check = [](Mesic& m) { EXPECT_EQ(m.Deductions()[0].i16(payrolldata::sraz::VERITEL), 10003); }},
      {.name = "union dues below the minimum are raised to it with no income",
       .paid = 500,
       .setup = [](Mesic& m) { m.Odbory(1, 10, 100); },
       .paid_after = 400,
       .records = {{29, 100, 0, 0}}},
      {.name = "union dues above the maximum",
       .gross = 30000,
       .setup = [](Mesic& m) { m.Odbory(1, 10, 0, 250); },
       .paid_after = 29750,
       .records = {{29, 250, 0, 30000}}},
      {.name = "union setting 2 computes the dues without deducting them",
       .gross = 30000,
       .setup = [](Mesic& m) { m.Odbory(2, 10); },
       .paid_after = 30000,
       .records = {{29, 0, 300, 30000}}},
      {.name = "union dues above the paid wage are not deducted in part",
       .gross = 30000,
       .paid = 200,
       .setup = [](Mesic& m) { m.Odbory(1, 10); },
       .paid_after = 200,
       .records = {{29, 0, 300, 30000}}},
      {.name = "a member paying the union himself",
       .gross = 30000,
       .setup =
           [](Mesic& m) {
             m.Odbory(1, 10);
             m.mz().set_u8(kmen::ROH, 1);
           },
       .paid_after = 30000},
      {.name = "one-off deduction larger than what is left",
       .gross = 3000,
       .items = {{.kod = 210, .kc = 5000, .veritel = 12}},
       .paid_after = 0,
       .records = {{10, 3000, 2000, 0}},
       .instructions = {"POZOR! Srážka 10 nebyla uhrazena v plné výši"},
       .check = [](Mesic& m) { EXPECT_EQ(m.Deductions()[0].i16(payrolldata::sraz::VERITEL), 12); }},
      {.name = "one-off deductions in input order",
       .gross = 3000,
       .items = {{.kod = 210, .kc = 2000}, {.kod = 1005, .kc = 400}, {.kod = 212, .kc = 2000}},
       .paid_after = 0,
       .records = {{10, 2000, 0, 0}, {12, 1000, 1000, 0}}},
      {.name = "a negative one-off amount raises the paid wage",
       .gross = 3000,
       .items = {{.kod = 210, .kc = -400}},
       .paid_after = 3400,
       .records = {{10, -400, 0, 0}}},
      {.name = "a one-off kind outside the deduction sums is left to the clerk",
       .gross = 3000,
       .items = {{.kod = 295, .kc = 100}},
       .paid_after = 3000,
       .instructions = {"POZOR! Srážka neznámého druhu nebyla provedena"}},
      {.name = "release of a deposited execution",
       .gross = 3000,
       .rows = {{.index = 0, .poradi = 0, .druh = 27, .zapis = 0, .deponovano = 5000, .penustav = 800,
                 .cisdokl = "EX 12/2024"}},
       .items = {{.kod = 227, .kc = 5000, .kodprij = 800, .kodvystb = 0}},
       .paid_after = 3000,
       .records = {{54, 5000, 0, 0}},
       .check =
           [](Mesic& m) {
             EXPECT_EQ(m.RadekI32(0, sr::DEPONOVANO), 0);
             const TVetaSrazekProTisk r = m.Deductions()[0];
             EXPECT_EQ(r.i16(payrolldata::sraz::VERITEL), 21000);
             EXPECT_EQ(r.text(payrolldata::sraz::CISDOKL), "EX 12/2024");
             EXPECT_EQ(r.i32(payrolldata::sraz::PENUSTAV), 800);
             EXPECT_EQ(r.u8(payrolldata::sraz::CISLORADKU), 0);
           }},
      {.name = "release matching no deposit",
       .gross = 3000,
       .items = {{.kod = 227, .kc = 4000, .kodprij = 800}},
       .paid_after = 3000,
       .records = {{54, 4000, 0, 0}},
       .instructions = {"Oddeponování - částka se neshoduje"},
       .check = [](Mesic& m) { EXPECT_EQ(m.Deductions()[0].u8(payrolldata::sraz::CISLORADKU), 101); }},
      {.name = "row instalment larger than what is left keeps the rest on the row",
       .gross = 3000,
       .rows = {{.index = 0, .poradi = 1, .druh = 3, .sazba = 5000, .zustatek = 20000}},
       .paid_after = 0,
       .records = {{3, 3000, 2000, 17000}},
       .row_states = {{0, 1, 3, 17000, 0}}},
      {.name = "rows of one order keep their row order",
       .gross = 3000,
       .rows = {{.index = 0, .poradi = 2, .druh = 6, .sazba = 100, .zustatek = 10000},
                {.index = 2, .poradi = 1, .druh = 3, .sazba = 2000, .zustatek = 10000},
                {.index = 5, .poradi = 1, .druh = 4, .sazba = 2000, .zustatek = 10000}},
       .paid_after = 0,
       .records = {{3, 2000, 0, 8000}, {4, 1000, 1000, 9000}, {6, 0, 100, 10000}}},
      {.name = "a paid-off row is cleared",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 3, .sazba = 1000, .zustatek = 800, .cisdokl = "SMLOUVA"}},
       .paid_after = 29200,
       .records = {{3, 800, 0, 0}},
       .row_states = {{0, 0, 0, 0, 0}},
       .check =
           [](Mesic& m) {
             EXPECT_EQ(m.RadekI32(0, sr::SAZBA), 0);
             EXPECT_EQ(m.mz().text_bytes(master::Member(kmen::SR, 0, sr::CISDOKL)), std::string(50, ' '));
           }},
      {.name = "a contribution carries no balance after the month",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 24, .sazba = 500, .zustatek = 300}},
       .paid_after = 29500,
       .records = {{24, 500, 0, 300}},
       .row_states = {{0, 1, 24, 0, 0}}},
      {.name = "kind 22 leaves the employee the amount of the row",
       .gross = 20000,
       .rows = {{.index = 0, .poradi = 1, .druh = 22, .sazba = 15000},
                {.index = 1, .poradi = 2, .druh = 3, .sazba = 1000, .zustatek = 5000}},
       .paid_after = 14000,
       .records = {{22, 5000, 0, 0}, {3, 1000, 0, 4000}}},
      {.name = "kind 22 above the paid wage stops the other rows",
       .gross = 20000,
       .rows = {{.index = 0, .poradi = 1, .druh = 22, .sazba = 25000},
                {.index = 1, .poradi = 2, .druh = 3, .sazba = 1000, .zustatek = 5000}},
       .paid_after = 20000,
       .row_states = {{1, 2, 3, 5000, 0}}},
      {.name = "kind 22 stop does not hide an execution already deducted",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 22, .sazba = 50000},
                {.index = 1, .poradi = 2, .druh = 27, .sazba = 0, .zustatek = 9000}},
       .paid_after = 30000 - 5299,
       .records = {{27, 5299, 0, 3701}},
       .row_states = {{1, 2, 27, 3701, 5299}}},
      {.name = "kind 5 takes nothing from an overpaid wage",
       .paid = -300,
       .rows = {{.index = 0, .poradi = 1, .druh = 5, .sazba = 1000}},
       .paid_after = -300,
       .records = {{5, 0, 1000, 0}},
       .instructions = {"Zaměstnanec má přeplatek mzdy"}},
  };
  for (const Case& c : cases) Proved(c);
}

TEST(SrazkyZeMzdy, WhoIsLeftOut) {
  const std::vector<Case> cases = {
      {.name = "the secondary record of a concurrent employment",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 3, .sazba = 1000, .zustatek = 5000}},
       .items = {{.kod = 210, .kc = 500}},
       .setup =
           [](Mesic& m) {
             m.ctx().SOUBEH = true;
             m.Odbory(1, 10);
           },
       .paid_after = 30000,
       .row_states = {{0, 1, 3, 5000, 0}},
       .instruction_count = 0},
      {.name = "mass temporary workers keep their rows but pay one-off deductions",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 27, .sazba = 0, .zustatek = 5000}},
       .items = {{.kod = 210, .kc = 500}},
       .setup =
           [](Mesic& m) {
             m.mz().set_u8(kmen::KATZPRAC, 9);
             m.Odbory(1, 10);
           },
       .paid_after = 29500,
       .records = {{10, 500, 0, 0}},
       .row_states = {{0, 1, 27, 5000, 0}},
       .instruction_count = 0},
      {.name = "an overpaid employee",
       .paid = -500,
       .paid_after = -500,
       .instructions = {"Zaměstnanec má přeplatek mzdy"},
       .instruction_count = 1,
       .check =
           [](Mesic& m) {
             EXPECT_EQ(m.Instructions()[0].d1, "Přeplatek mzdy");
             EXPECT_EQ(m.Instructions()[0].k1, "  -500");
           }},
      {.name = "statutory deductions of a mother on maternity leave",
       .gross = 30000,
       .rows = {{.index = 0, .poradi = 1, .druh = 27, .sazba = 1000, .zustatek = 5000}},
       .setup = [](Mesic& m) { m.ctx().KD.MATERSKA() = 10; },
       .paid_after = 29000,
       .records = {{27, 1000, 0, 4000}},
       .instructions = {"Zaměstnanci se provádí zakonné srážky a pobírá dávky nem.pojištění"},
       .instruction_count = 1},
  };
  for (const Case& c : cases) Proved(c);
}

}  // namespace
}  // namespace pel::vypoc::deductions_test
