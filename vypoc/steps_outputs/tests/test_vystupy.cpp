// Output items, headcount and the attendance record of one employee's month.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/text/S_NUM.h"
#include "testsupport/fixtures/param_fields.h"
#include "vypoc/steps_outputs/tests/outputs_test_support.h"
#include "vypoc/steps_outputs/steps_outputs.h"

namespace pel::vypoc::outputs_test {
namespace {

using Item = std::tuple<int, int, std::int32_t>;  // kind, index, value (days: PD * 100000 + KD)

// Flattens n records into tuples so a whole block can be compared at once. Day items carry two
// counts, packed as PD * 100000 + KD: PD 3 with KD 0 reads 300000, PD 0 with KD 1 reads 1. A block
// shorter than n makes at() throw rather than compare garbage.
std::vector<Item> Polozky(const std::vector<TVetaVystupu>& recs, std::size_t from, std::size_t n) {
  std::vector<Item> out;
  for (std::size_t i = from; i < from + n; ++i) {
    const TVetaVystupu& r = recs.at(i);
    const std::int32_t v =
        r.u8(vystu::TYP) == TVetaVystupu::kDny ? r.i16(vystu::PD) * 100000 + r.i16(vystu::KD) : r.i32(vystu::HODN);
    out.emplace_back(r.u8(vystu::TYP), r.u8(vystu::IDENT), v);
  }
  return out;
}

// An employee outside the headcount's kinds with nothing in the month.
void Prazdny(Mesic& m) {
  // Kind of employment 1 makes the headcount step return before it divides, so the zero statutory
  // hours set below raise no instruction. Both weekly hours are zeroed because the classification
  // step copies them into ctx.MP, the record that the hour and amount items are read from.
  kontroly::TKmenVeta mz = m.mz();
  mz.set_u8(kmen::KATZPRAC, 3);
  mz.set_u8(kmen::PRACPOMER, 1);
  mz.set_num(kmen::SKUTUVAZEK, 0);
  mz.set_num(kmen::ZAKONUVAZEK, 0);
}

TEST(OutputItems, EmptyMonthStillHasTheFixedItems) {
  Mesic m(2026, 2);
  Prazdny(m);
  m.mz().set_i32(kmen::UTVAR, 12);
  m.mz().set_i32(kmen::KZAM, 2149);
  ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(m.ctx());
  const std::vector<TVetaVystupu> v = m.Vystupy();
  // One header plus 15 items: 4 codes, 4 hours and 7 day items. Zero codes are written too, while
  // other zero values are dropped unless their index is on the fixed list.
  ASSERT_EQ(v.size(), 16u);
  EXPECT_EQ(v[0].i32(vystu::ID_ZAM), 7);
  EXPECT_EQ(v[0].u8(vystu::POCPOL), 15);
  // The block's header gets just the employee id and the item count; its month field is left as
  // constructed.
  EXPECT_EQ(v[0].u8(vystu::MES), 0);
  const std::vector<Item> expected = {
      {5, 1, 12}, {5, 2, 0}, {5, 3, 0}, {5, 4, 2149},   // department, centre, performance, job code
      {2, 10, 0}, {2, 14, 0}, {2, 24, 0}, {2, 36, 0},   // hours always written
      {4, 2, 0},  {4, 9, 0},  {4, 14, 0}, {4, 23, 0}, {4, 28, 0},
      // and the classification: the kind of employment, the category
      {4, 34, 1}, {4, 51, 300000}};
  EXPECT_EQ(Polozky(v, 1, 15), expected);
  EXPECT_TRUE(m.Dochazka().empty());  // category 3 keeps no attendance
  EXPECT_TRUE(m.Instructions().empty());
}

TEST(OutputItems, DeductionsOnlyInTheMainRecordsBlockAndBlocksFollowEachOther) {
  struct Case {
    bool soubeh;
    bool srazka_ve_vystupu;
  };
  // A concurrent employment (SOUBEH) skips the deduction loop; hours, amounts and days are written
  // in both cases.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.soubeh);
    Mesic m(2026, 2);
    Prazdny(m);
    // VFPOS is stored only when IDX_POS() is above zero, so the employee has to be in the list for
    // the check on Entry() below to hold.
    m.DoSeznamu();
    m.ctx().SOUBEH = c.soubeh;
    m.ctx().SRZ.S(23) = 1500;
    m.ctx().MP.H(1) = 800;
    m.ctx().MP.M(10) = 30000;
    m.ctx().PD.P(3) = 2;
    // Starting at 20 instead of 0 shows that the block goes where AKTVYSTPOS points: header in
    // record 20, items from 21 on.
    m.ctx().AKTVYSTPOS = 20;
    ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(m.ctx());
    const std::vector<TVetaVystupu> v = m.Vystupy();
    ASSERT_GE(v.size(), 21u);
    const TVetaVystupu& h = v[20];
    const std::vector<Item> items = Polozky(v, 21, h.u8(vystu::POCPOL));
    EXPECT_EQ(std::count(items.begin(), items.end(), Item{3, 23, 1500}), c.srazka_ve_vystupu ? 1 : 0);
    EXPECT_EQ(std::count(items.begin(), items.end(), Item{2, 1, 800}), 1);
    EXPECT_EQ(std::count(items.begin(), items.end(), Item{1, 10, 30000}), 1);
    EXPECT_EQ(std::count(items.begin(), items.end(), Item{4, 3, 200000}), 1);
    EXPECT_EQ(m.ctx().Entry().VFPOS, 20);
    // The position moves past the header and its items, which is where the next employee's header
    // will go.
    EXPECT_EQ(m.ctx().AKTVYSTPOS, 21 + h.u8(vystu::POCPOL));
  }
}

// The block is made in a buffer kept from employee to employee: an employee
// with few items after one with many writes his own items and header
// alone, and nothing of the first employee's block reaches his.
TEST(OutputItems, AnEmployeeAfterOneWithManyItemsWritesOnlyHisOwn) {
  Mesic m(2026, 2);
  Prazdny(m);
  for (int k = 1; k <= 120; ++k) m.ctx().MP.M(k) = 1000 + k;
  ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(m.ctx());
  // The position left by the first call is the record number of the second employee's header.
  const std::int32_t druhy = m.ctx().AKTVYSTPOS;
  ASSERT_GT(druhy, 120);
  // The context is not reset between the two calls, so the first employee's amounts must be
  // cleared by hand; otherwise they would be written again as the second one's own.
  for (int k = 1; k <= 120; ++k) m.ctx().MP.M(k) = 0;
  m.ctx().MP.M(7) = 77;
  m.mz().set_i32(kmen::ID_ZAM, 8);
  ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(m.ctx());
  const std::vector<TVetaVystupu> v = m.Vystupy();
  ASSERT_GT(v.size(), static_cast<std::size_t>(druhy));
  const TVetaVystupu& h = v[static_cast<std::size_t>(druhy)];
  EXPECT_EQ(h.i32(vystu::ID_ZAM), 8);
  // The buffer keeps its full length of 415 records (414 possible items and the header), with old
  // bytes behind the new items. The exact file size shows that the write was cut to the counted
  // records.
  ASSERT_EQ(v.size(), static_cast<std::size_t>(druhy) + 1 + h.u8(vystu::POCPOL));
  const std::vector<Item> items = Polozky(v, static_cast<std::size_t>(druhy) + 1, h.u8(vystu::POCPOL));
  const std::vector<Item> expected = {
      {5, 1, 0},  {5, 2, 0}, {5, 3, 0},  {5, 4, 0},  {2, 10, 0}, {2, 14, 0}, {2, 24, 0}, {2, 36, 0}, {1, 7, 77},
      {4, 2, 0},  {4, 9, 0}, {4, 14, 0}, {4, 23, 0}, {4, 28, 0}, {4, 34, 1}, {4, 51, 300000}};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(v[0].i32(vystu::ID_ZAM), 7);  // the first block stays as it was written
  // Four codes and the four fixed hours come first, so index 8 is the first amount, M(1) = 1001.
  EXPECT_EQ(Polozky(v, 1, v[0].u8(vystu::POCPOL))[8], (Item{1, 1, 1001}));
}

TEST(OutputItems, MoreThan255ItemsEndTheRunWithNothingWritten) {
  Mesic m(2026, 2);
  Prazdny(m);
  // The slots filled here ask for 80 + 180 items on top of the codes and day items, while the
  // header's one-byte count holds at most 255.
  for (int k = 1; k <= 80; ++k) m.ctx().MP.H(k) = 1;
  for (int k = 1; k <= 180; ++k) m.ctx().MP.M(k) = 1;
  EXPECT_THROW(ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(m.ctx()), core::RangeError);
  // The count is checked after the items are gathered but before the file is written and the
  // position moved, so both stay untouched. What the earlier steps changed in the context is not
  // undone.
  EXPECT_TRUE(m.Vystupy().empty());
  EXPECT_EQ(m.ctx().AKTVYSTPOS, 0);
}

TEST(OutputItems, HeadcountAndFullTimeEquivalents) {
  struct Case {
    const char* name;
    int kat, pp, spec, stav;
    int skut;
    int materska;
    int hodcelkem, dovolena_hod, odprdny;
    int vystmes;
    int prepstav, evidstav, evstav;
  };
  // February 2026: 28 days, 20 working days, a 40-hour company week.
  const std::vector<Case> cases = {
      {"full time", 1, 0, 0, 0, 4000, 0, 16000, 0, 20, 0, 100, 100, 1},
      {"half time, 10 days maternity", 1, 0, 0, 0, 2000, 10, 8000, 0, 10, 0, 32, 64, 1},
      {"leaves this month", 1, 0, 0, 0, 4000, 0, 16000, 0, 20, 1, 100, 100, 0},
      {"without a schedule", 3, 0, 0, 0, 4000, 0, 7200, 800, 10, 0, 50, 100, 1},
      {"mass temporary work", 9, 0, 0, 0, 4000, 0, 4000, 0, 5, 0, 25, 25, 0},
      {"agreement", 1, 1, 0, 0, 4000, 0, 16000, 0, 20, 0, 0, 0, 0},
      {"unpaid leave", 1, 0, 0, 2, 4000, 0, 0, 0, 0, 0, 0, 0, 0},
      {"small extent without hours", 1, 0, 2, 0, 4000, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  // Half time with 10 days of maternity: (28 - 10) * 100 = 1800, times 2000 / 4000 is 900, over 28
  // days gives 32; without the weekly hours 1800 / 28 gives 64. Without a schedule the hours count
  // instead: 7200 + 800 over a fund of 20 * 40 / 5 = 160 gives 50. Mass temporary work takes its
  // second value from days worked, 5 * 100 / 20 = 25.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(2026, 2);
    kontroly::TKmenVeta mz = m.mz();
    mz.set_u8(kmen::KATZPRAC, static_cast<std::uint8_t>(c.kat));
    mz.set_u8(kmen::PRACPOMER, static_cast<std::uint8_t>(c.pp));
    mz.set_u8(kmen::SPECPRACPOM, static_cast<std::uint8_t>(c.spec));
    mz.set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(c.stav));
    mz.set_num(kmen::SKUTUVAZEK, c.skut);
    mz.set_u8(kmen::VYSTMES, static_cast<std::uint8_t>(c.vystmes));
    // Leaving needs both the flag and a leaving month equal to the processed one. It clears the
    // headcount of 1 but not the two equivalents.
    mz.set_u8(kmen::VYSTUPM, c.vystmes ? 2 : 0);
    m.ctx().KD.ZFPDSKUTECNY() = 28;
    m.ctx().KD.MATERSKA() = static_cast<std::int16_t>(c.materska);
    m.ctx().MP.HODCELKEM() = c.hodcelkem;
    m.ctx().MP.DOVOLENA() = c.dovolena_hod;
    m.ctx().PD.POCETODPRDNU() = static_cast<std::int16_t>(c.odprdny);
    ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(m.ctx());
    EXPECT_EQ(m.ctx().PD.PREPSTAV(), c.prepstav);
    EXPECT_EQ(m.ctx().PD.EVIDSTAV(), c.evidstav);
    EXPECT_EQ(m.ctx().PD.EVSTAV(), c.evstav);
    // A zero dividend returns zero without looking at the divisor, so the cases with no hours or
    // days do not warn either.
    EXPECT_TRUE(m.Instructions().empty());
  }
}

TEST(OutputItems, ZeroStatutoryHoursGiveNoEquivalentButAnInstruction) {
  Mesic m(2026, 2);
  m.mz().set_num(kmen::ZAKONUVAZEK, 0);
  // The calendar days are needed to reach the division: with none, the dividend would be zero and
  // no instruction written. The second value, 2800 / 28 = 100, does not use the statutory hours
  // and so survives.
  m.ctx().KD.ZFPDSKUTECNY() = 28;
  ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(m.ctx());
  EXPECT_EQ(m.ctx().PD.PREPSTAV(), 0);
  EXPECT_EQ(m.ctx().PD.EVIDSTAV(), 100);
  EXPECT_TRUE(m.HasInstruction("POZOR! Nulový dělitel (zákonný úvazek)"));
}

TEST(OutputItems, ClassificationInsuranceAndAgreementIncome) {
  Mesic m(2026, 2);
  kontroly::TKmenVeta mz = m.mz();
  mz.set_u8(kmen::PRACPOMER, 2);
  mz.set_u8(kmen::TYPZAMSP, 2);
  mz.set_u8(kmen::PRISPRIZIKKAT3, 1);
  mz.set_i32(kmen::MZDZAKLAD, 25000);
  mz.set_u8(kmen::UPLATNENISLEVY, 1);
  mz.set_date(kmen::ZPS1_OD, {1, 1, 2025});
  mz.set_date(kmen::ZPS2_OD, {15, 2, 2026});  // from mid-month: does not cover February
  TRunContext& c = m.ctx();
  c.MP.HODRIZIKOKAT3() = 100;
  // The insurance flags are tried in order: JEPOJISTEN gives 1, then POUZESOCPOJ 4, then
  // JEPOJISTENZP 2. The result goes to the calendar days and back into the employee's record.
  c.JEPOJISTENZP = true;
  // Only amounts 10 to 93 marked 'A' in this table count as agreement income, so the 500 in M(62)
  // stays out: 9000 + 300 = 9300.
  c.TAB_SOCPOJ[62] = "N";
  c.MP.M(61) = 9000;
  c.MP.M(62) = 500;
  c.MP.ZDANCASTM87M89() = 300;
  c.PD.DNYSICKDAYS() = 1;
  // Sick days are turned into tenths by adding this count to ten times the whole days: 1 * 10 + 5
  // = 15. The conversion is done in place, so running the step twice on one context would scale
  // the value again.
  c.PULDNYSICKDAYS = 5;
  ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(c);
  EXPECT_EQ(c.MP.MZDZAKLAD(), 25000);
  EXPECT_EQ(c.MP.SKUTUVAZVMES(), 4000);
  EXPECT_EQ(c.KD.PRACPOM(), 2);
  EXPECT_EQ(c.KD.TYPZAMSP(), 0);  // risk category 3 hours
  EXPECT_EQ(c.KD.STUPENZPS(), 1);
  EXPECT_EQ(c.KD.JEPOJISTEN(), 2);
  EXPECT_EQ(m.mz().u8(kmen::POJISTENMES), 2);
  EXPECT_EQ(c.PD.DNYSICKDAYS(), 15);
  EXPECT_EQ(c.MP.PRIJEMDPP(), 9300);
}

TEST(OutputItems, HolidayUsageAndWarningsOfTheMonth) {
  Mesic m(2026, 3);
  // State 2 ends the headcount step early and, being non-zero, opens the check of contributions.
  // The car warning does not depend on it and comes first.
  m.mz().set_u8(kmen::PRACSTAV, 2);
  m.mz().set_num(kmen::SLUZAUTO, 1200);
  pel::testsupport::SetParamNumber(m.ctx().PR, "MODIFIKACEVYPOCTU", 38);
  // The holiday record is touched only when this day count is above zero; hours and pay alone
  // would not be carried over. The month is the index, here 3.
  m.ctx().PD.DOVOLENA() = 15;
  m.ctx().MP.DOVOLENA() = 1200;
  m.ctx().MP.NAHRDOVOLENA() = 3100;
  m.ctx().MP.PRISPDPS() = 500;
  ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(m.ctx());
  EXPECT_EQ(m.ctx().DOV.i16(payrolldata::dovol::POCDNU, 3), 15);
  EXPECT_EQ(m.ctx().DOV.i16(payrolldata::dovol::POCHOD, 3), 1200);
  EXPECT_EQ(m.ctx().DOV.i32(payrolldata::dovol::NAHRADA, 3), 3100);
  const auto instr = m.Instructions();
  ASSERT_EQ(instr.size(), 2u);
  EXPECT_EQ(instr[0].text, "POZOR - Zaměstnanec nemá srážku za benzin S32");
  EXPECT_EQ(instr[1].text, "POZOR - Zaměstnanec mimo evid.stav a má příspěvek na dopl.penz.spoř. M88");
  EXPECT_EQ(instr[1].d1, "Přísp. na dopl.penz.spoř. M88 ");
  EXPECT_EQ(instr[1].k1, "   500");
}

TEST(AttendanceOfTheMonth, DeviationsCorrectTheHoursWorked) {
  struct Dev {
    std::uint16_t kod;
    std::int16_t hod;
  };
  struct Case {
    const char* name;
    std::vector<Dev> devs;
    int typ_sick, typ_free;
    std::int16_t expected;
  };
  const std::vector<Case> cases = {
      {"substitute work leaves the day", {{8, 800}}, 0, 0, 800},
      {"code 1027 leaves the day", {{1027, 300}}, 0, 0, 800},
      {"holiday and sickness both taken, clamped", {{9, 400}, {2, 600}}, 0, 0, 0},
      {"hourly holiday", {{1009, 300}}, 0, 0, 500},
      {"overtime adds", {{1024, 200}}, 0, 0, 1000},
      {"sick day not kept", {{42, 800}}, 0, 0, 800},
      {"sick day of kind 10 not kept", {{42, 800}}, 10, 0, 800},
      {"sick day kept", {{1042, 400}}, 1, 0, 400},
      {"free day not kept", {{45, 800}}, 0, 0, 800},
      {"free day kept", {{45, 800}}, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(2025, 4);
    pel::testsupport::SetParamNumber(m.ctx().PR, "TYPSICKDAYS", c.typ_sick);
    pel::testsupport::SetParamNumber(m.ctx().PR, "TYPFREEDAYS", c.typ_free);
    TVetaDochazky& vd = m.ctx().VD;
    vd.set(doch::ID_ZAM, 7);
    // April has 30 days, and the correction loop runs over the days of the processed month.
    for (int d = 1; d <= 30; ++d) vd.set(doch::ODPRACHOD, d, 800);
    // The clamp to zero applies to each day, with or without deviations, so this one must come out
    // as 0.
    vd.set(doch::ODPRACHOD, 5, -100);  // a day without deviations below nothing
    // All deviations sit on day 3, in slots 1 to 3. They are summed before the clamp: 800 - 400 -
    // 600 = -400 becomes 0. Days 4 and 5 show that other days are not affected.
    for (std::size_t i = 0; i < c.devs.size(); ++i) {
      vd.set(doch::ODCHYLKA_KOD, 3, static_cast<int>(i + 1), c.devs[i].kod);
      vd.set(doch::ODCHYLKA_HOD, 3, static_cast<int>(i + 1), c.devs[i].hod);
    }
    ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(m.ctx());
    const std::vector<TVetaDochazky> doch = m.Dochazka();
    ASSERT_EQ(doch.size(), 1u);
    EXPECT_EQ(doch[0].i32(doch::ID_ZAM), 7);
    EXPECT_EQ(doch[0].i16(doch::ODPRACHOD, 3), c.expected);
    EXPECT_EQ(doch[0].i16(doch::ODPRACHOD, 4), 800);
    EXPECT_EQ(doch[0].i16(doch::ODPRACHOD, 5), 0);
    // The correction rewrites the hours worked alone; the deviation codes go to the file as they
    // were entered.
    EXPECT_EQ(doch[0].u16(doch::ODCHYLKA_KOD, 3, 1), c.devs[0].kod);
  }
}

}  // namespace
}  // namespace pel::vypoc::outputs_test
