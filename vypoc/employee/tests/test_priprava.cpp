// Set-up of one employee: day classes, the minimum average, the month's
// rates and fund, the unpacking of an item and the corrections.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/U_WDKJXR.h"
#include "params/company/ParamLayout.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/param_fields.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/output/OutputRecords.h"

using namespace pel::vypoc;
using pel::kontroly::TKmenVeta;
using pel::kontroly::TPeriodFile;
namespace kmen = pel::master::kmen;

namespace {

// Fixture for one employee in February 2026. dir is declared before ctx, so on destruction the
// context, which holds the open instruction file, goes first and the directory after it; keep that
// order.
struct EmployeeCase {
  pel::samples::TempDir dir;
  std::unique_ptr<TRunContext> ctx = std::make_unique<TRunContext>();
  EmployeeCase() {
    pel::testsupport::SetParamNumber(ctx->PR, "ROKZPRAC", 2026);
    pel::testsupport::SetParamNumber(ctx->PR, "MESZPRAC", 2);
    // TABMMHOD column 1: rows 4000, 3875, 3750, 3500 hours.
    const std::int16_t rows[5] = {12440, 12840, 13270, 14220, 0};
    // Element counts rows and columns from 1 while the C++ array starts at 0, hence rows[r - 1].
    // Row 5 is set to 0.
    for (int r = 1; r <= 5; ++r) {
      pel::testsupport::SetParamNumber(ctx->PR, pel::params::mzparam::Element(pel::params::mzparam::TABMMHOD, r, 1),
                                       rows[r - 1]);
    }
    ctx->files.INSTR =
        std::make_unique<TPeriodFile>(dir.path() + "MZ_INSTR.DTA", kDelkaInstr, false, TPeriodFile::Mode::Create);
    // The rates come to 13440, 16130, 18820, 21510 and 24200. The guaranteed-wage case further
    // down depends on level 3.
    for (int level = 1; level <= 5; ++level) ctx->TABZARMZD(level).SAZBA_HOD = 13440 + (level - 1) * 2690;
    ctx->TABZARMZD(3).SAZBA_HOD = 18820;
    // mz works as a handle onto the context's own record: the set-up functions read what is set
    // through it, and their changes show through it in turn. The baseline employee started and
    // entered in January 2020 with a 40-hour week (4000, in hundredths of an hour), so a test sets
    // just the fields its case needs.
    TKmenVeta mz = ctx->Mz();
    mz.set_u8(kmen::VSTUPD, 1);
    mz.set_u8(kmen::VSTUPM, 1);
    mz.set_u16(kmen::VSTUPR, 2020);
    mz.set_u8(kmen::NASTUPD, 1);
    mz.set_u8(kmen::NASTUPM, 1);
    mz.set_u16(kmen::NASTUPR, 2020);
    mz.set_i16(kmen::ZAKONUVAZEK, 4000);
    mz.set_u8(kmen::KATZPRAC, 3);
  }
  TKmenVeta Mz() { return ctx->Mz(); }
  // Closes the context's instruction file before reopening it for reading, so call this after the
  // set-up has run: INSTR is empty from then on. The texts are decoded from their stored form but
  // stay in the Kamenicky code page, and the caller converts them.
  std::vector<std::string> Instructions() {
    ctx->files.INSTR.reset();
    TPeriodFile f(dir.path() + "MZ_INSTR.DTA", kDelkaInstr, false, TPeriodFile::Mode::Read);
    std::vector<std::string> out;
    for (int n = 0; n < f.RecordCount(); ++n) {
      TVetaMzInstr r;
      f.Read(n, r.Span());
      out.push_back(pel::kontroly::JXRDEKODUJSTR(r.text(instr::POPIS)));
    }
    return out;
  }
};

// Lists 31 entries whatever the month, so for February the entries past the 28th are compared too.
std::string Classes(const TRunContext& ctx) {
  std::string s;
  for (int d = 1; d <= 31; ++d) s += std::to_string(ctx.DNYMESICE(d)) + (d < 31 ? "," : "");
  return s;
}

// Expands runs into the format of Classes: {{9, 3}, {22, 1}} gives nine 3s and then twenty-two 1s.
// The counts must add up to 31 for a match.
std::string Days(std::vector<std::pair<int, int>> runs) {  // (count, class)
  std::string s;
  for (auto [n, c] : runs)
    for (int i = 0; i < n; ++i) s += (s.empty() ? "" : ",") + std::to_string(c);
  return s;
}

}  // namespace

TEST(EmployeeSetUp, DayClassesOfTheMonth) {
  struct Case {
    const char* what;
    int stav;
    int nastup_d, nastup_m, nastup_r;
    int vstup_d, vstup_m, vstup_r;
    int vystup_d;  // exit in February, 0 none
    int narok_d;   // pension entitlement in February, 0 none
    std::string expected;
  };
  // A boundary day belongs to the later run: a start on the 10th gives nine days of class 3 and
  // then class 1, and an exit on the 15th leaves 14 days of class 1, with the 15th itself already
  // 0. Days between start and entry are class 2 in the cases that start in 2026, but 0 in the one
  // that started in December 2025. Pension entitlement turns class 1 into 11 from its own day on.
  const std::vector<Case> cases = {
      {"employed all month", 0, 1, 1, 2020, 1, 1, 2020, 0, 0, Days({{31, 1}})},
      {"starts on the 10th", 0, 10, 2, 2026, 10, 2, 2026, 0, 0, Days({{9, 3}, {22, 1}})},
      {"started on the 5th, entered on the 12th", 0, 5, 2, 2026, 12, 2, 2026, 0, 0,
       Days({{4, 3}, {7, 2}, {20, 1}})},
      {"started in January, enters on the 12th", 0, 5, 1, 2026, 12, 2, 2026, 0, 0, Days({{11, 2}, {20, 1}})},
      {"started last year, enters on the 12th", 0, 5, 12, 2025, 12, 2, 2026, 0, 0, Days({{11, 0}, {20, 1}})},
      {"started this month, enters next month", 0, 10, 2, 2026, 1, 3, 2026, 0, 0, Days({{9, 3}, {22, 2}})},
      {"leaves on the 15th", 0, 1, 1, 2020, 1, 1, 2020, 15, 0, Days({{14, 1}, {17, 0}})},
      {"work state 10", 10, 1, 1, 2020, 1, 1, 2020, 0, 0, Days({{31, 3}})},
      {"pension from the 10th", 0, 1, 1, 2020, 1, 1, 2020, 0, 10, Days({{9, 1}, {22, 11}})},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps an exit or entitlement date from leaking into the next
    // one, since those fields are written only when the case gives a day.
    EmployeeCase s;
    TKmenVeta mz = s.Mz();
    mz.set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(c.stav));
    mz.set_u8(kmen::NASTUPD, static_cast<std::uint8_t>(c.nastup_d));
    mz.set_u8(kmen::NASTUPM, static_cast<std::uint8_t>(c.nastup_m));
    mz.set_u16(kmen::NASTUPR, static_cast<std::uint16_t>(c.nastup_r));
    mz.set_u8(kmen::VSTUPD, static_cast<std::uint8_t>(c.vstup_d));
    mz.set_u8(kmen::VSTUPM, static_cast<std::uint8_t>(c.vstup_m));
    mz.set_u16(kmen::VSTUPR, static_cast<std::uint16_t>(c.vstup_r));
    if (c.vystup_d != 0) {
      mz.set_u8(kmen::VYSTUPD, static_cast<std::uint8_t>(c.vystup_d));
      mz.set_u8(kmen::VYSTUPM, 2);
      mz.set_u16(kmen::VYSTUPR, 2026);
    }
    if (c.narok_d != 0) {
      mz.set_u8(kmen::NAROKD, static_cast<std::uint8_t>(c.narok_d));
      mz.set_u8(kmen::NAROKM, 2);
      mz.set_u16(kmen::NAROKR, 2026);
    }
    NULOVANI_PRACOVNICH_POLI(*s.ctx);
    EXPECT_EQ(Classes(*s.ctx), c.expected) << c.what;
    EXPECT_EQ(s.ctx->HODPODMINKASLEVA, 138) << c.what;
  }
}

TEST(EmployeeSetUp, AverageBelowTheLowestHourlyWageIsRaised) {
  struct Case {
    const char* what;
    int typorg;
    int pracpomer;
    int tarif;
    int zakon;
    std::int32_t prumzp;
    std::int32_t after;
    std::string text;
  };
  // Without a guaranteed wage the limit is the TABMMHOD row for the weekly hours: 3750 finds
  // 13270, while 3600 has no row of its own and takes 12440 from the 4000 row. For group 3 the
  // level rate 18820 is scaled to the shorter week, 18820 * 4000 / 3750 = 20074.67, and the
  // expected 20080 is that amount taken up to the next ten. An average of 0 stays 0 and gives no
  // message.
  const std::vector<Case> cases = {
      {"agreement", 0, 2, 0, 4000, 10000, 12440,
       "POZOR! Průměrný hod.výdělek zaměstnance na DPP (DPČ) je menší než min.hod.mzda"},
      {"36 hours use the 40-hour row", 0, 0, 0, 3600, 12000, 12440,
       "POZOR! Průměrný hod.výdělek zaměstnance je menší než min.hod.mzda"},
      {"37.5 hours", 4, 0, 0, 3750, 13000, 13270,
       "POZOR! Průměrný hod.výdělek zaměstnance je menší než min.hod.mzda"},
      {"guaranteed wage of group 3", 2, 0, 7, 3750, 15000, 20080,
       "POZOR! Průměrný hod.výdělek zaměstnance je menší než zaručená hod.mzda"},
      {"tariff class without a group", 1, 0, 20, 4000, 12000, 12440,
       "POZOR! Průměrný hod.výdělek zaměstnance je menší než zaručená hod.mzda"},
      {"no tariff class", 3, 0, 0, 4000, 12000, 12440,
       "POZOR! Průměrný hod.výdělek zaměstnance je menší než minimální hod.mzda"},
      {"above the minimum", 0, 0, 0, 4000, 20000, 20000, ""},
      {"no average", 0, 0, 0, 4000, 0, 0, ""},
  };
  for (const Case& c : cases) {
    EmployeeCase s;
    pel::testsupport::SetParamNumber(s.ctx->PR, "TYPORGANIZACE", c.typorg);
    TKmenVeta mz = s.Mz();
    mz.set_u8(kmen::PRACPOMER, static_cast<std::uint8_t>(c.pracpomer));
    mz.set_u8(kmen::TARIFTRIDA, static_cast<std::uint8_t>(c.tarif));
    mz.set_i16(kmen::ZAKONUVAZEK, static_cast<std::int16_t>(c.zakon));
    mz.set_i32(kmen::PRUMZP, c.prumzp);
    NULOVANI_PRACOVNICH_POLI(*s.ctx);
    EXPECT_EQ(mz.i32(kmen::PRUMZP), c.after) << c.what;
    const std::vector<std::string> instr = s.Instructions();
    // A raised average must leave exactly one message and an untouched one none. The assertion
    // also stops the test before instr[0] could be read from an empty list.
    ASSERT_EQ(instr.size(), c.text.empty() ? 0u : 1u) << c.what;
    if (!c.text.empty()) {
      EXPECT_EQ(pel::core::ToUtf8(pel::core::CodeTable::Kamenicky, instr[0]), c.text) << c.what;
    }
  }
}

TEST(EmployeeSetUp, RatesAndFundOfTheMonth) {
  struct Case {
    const char* what;
    int form;
    std::int32_t zaklad;
    std::int16_t zakon, skut;
    std::int32_t fund;
    std::int32_t rate, basic;
  };
  // The monthly rate is the wage in hundredths over the fund in hours: 42000 * 100 / 160.00 =
  // 26250. Shorter hours first scale the wage, 42000 * 2000 / 4000 = 21000, and then divide to
  // 13125. A fund of 0 gives rate 0 instead of a division by zero, and the basic wage is still
  // set. An hourly wage is taken over as the rate, with basic wage 0.
  const std::vector<Case> cases = {
      {"monthly wage", 0, 42000, 4000, 4000, 16000, 26250, 42000},
      {"monthly wage, no fund", 0, 42000, 4000, 4000, 0, 0, 42000},
      {"hourly wage", 1, 21000, 4000, 2000, 16000, 21000, 0},
      {"shorter hours", 2, 42000, 4000, 2000, 16000, 13125, 21000},
      {"shorter hours, no fund", 2, 42000, 4000, 2000, 0, 0, 21000},
      {"other form", 5, 42000, 4000, 4000, 16000, 0, 0},
  };
  for (const Case& c : cases) {
    EmployeeCase s;
    TKmenVeta mz = s.Mz();
    mz.set_u8(kmen::MZDSOUST, static_cast<std::uint8_t>(c.form));
    mz.set_i32(kmen::MZDZAKLAD, c.zaklad);
    mz.set_i16(kmen::ZAKONUVAZEK, c.zakon);
    mz.set_i16(kmen::SKUTUVAZEK, c.skut);
    s.ctx->KL.set(pel::payrolldata::rozpd::HODZFPDPLNY, c.fund);
    // The actual fund differs from the full one so that a mix-up of the two shows: dividing by
    // 15200 instead of 16000 would give 27631, not 26250. With a fund of 0 it is -800, and that is
    // expected to be carried over unchanged.
    s.ctx->KL.set(pel::payrolldata::rozpd::HODZFPDSKUT, c.fund - 800);
    s.ctx->KL.set(pel::payrolldata::rozpd::DNYPRAC, 19);
    s.ctx->KL.set(pel::payrolldata::rozpd::DNYKALEND, 28);
    ZAKLADNI_CASOVE_INFORMACE(*s.ctx);
    EXPECT_EQ(s.ctx->MZDAZAHOD, c.rate) << c.what;
    EXPECT_EQ(s.ctx->ZAKLADNIMZDA, c.basic) << c.what;
    EXPECT_EQ(s.ctx->MP.ZFPDPLNY(), c.fund) << c.what;
    EXPECT_EQ(s.ctx->MP.ZFPDSKUTECNY(), c.fund - 800) << c.what;
    EXPECT_EQ(s.ctx->PD.ZFPDSKUTECNY(), 19) << c.what;
    EXPECT_EQ(s.ctx->KD.ZFPDSKUTECNY(), 28) << c.what;
  }
}

TEST(EmployeeSetUp, ItemsAndCorrections) {
  EmployeeCase s;
  pel::kontroly::TVetaMesp odchylka;
  odchylka.set(pel::payrolldata::mesp::ID_ZAM, 1);
  // The code holds two values: 1009 is unpacked as type 1 in the thousands and code 9 in the rest.
  // The second item's 221 has no thousands and comes out whole.
  odchylka.set(pel::payrolldata::mesp::KOD, 1009);
  odchylka.set(pel::payrolldata::mesp::DEN, 7);
  odchylka.set(pel::payrolldata::mesp::HOD, 400);
  odchylka.set(pel::payrolldata::mesp::DNU, 1);
  odchylka.set(pel::payrolldata::mesp::KC, 55);
  pel::kontroly::TVetaMesp srazka;
  srazka.set(pel::payrolldata::mesp::ID_ZAM, 1);
  srazka.set(pel::payrolldata::mesp::KOD, 221);
  srazka.set(pel::payrolldata::mesp::VERITEL, 2026);
  srazka.set(pel::payrolldata::mesp::KODPRIJ, 987654);
  srazka.set(pel::payrolldata::mesp::KODVYSTB, 3);
  srazka.set(pel::payrolldata::mesp::KC, 1500);
  s.ctx->MVT = {odchylka, srazka};
  s.ctx->K = 1;
  PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH(*s.ctx);
  EXPECT_EQ(s.ctx->KODODCH, 9);
  EXPECT_EQ(s.ctx->TYPODCH, 1);
  EXPECT_EQ(s.ctx->DENKON, 7);
  EXPECT_EQ(s.ctx->HODODCH, 400);
  EXPECT_EQ(s.ctx->POCDNU, 1);
  EXPECT_EQ(s.ctx->KCODCH, 55);
  s.ctx->K = 2;
  PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH(*s.ctx);
  EXPECT_EQ(s.ctx->KODODCH, 221);
  EXPECT_EQ(s.ctx->VERITEL, 2026);
  EXPECT_EQ(s.ctx->KODPRIJ, 987654);
  EXPECT_EQ(s.ctx->KODVYSTB, 3);
  // K counts from 1. 0 lies below the range, 3 is past the two items loaded here, and 71 is past
  // the fixed limit of 70.
  for (int k : {0, 3, 71}) {
    s.ctx->K = static_cast<std::uint8_t>(k);
    EXPECT_THROW(PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH(*s.ctx), pel::core::RangeError) << k;
  }

  // Elements 24 and 26 feed PRESCAS1 and PRESCAS3. Total hours take both overtime corrections and
  // the hour correction, 16000 + 100 - 50 + 800 = 16850; shift hours take only the latter, 15000 +
  // 800 = 15800.
  s.ctx->OPRAVYPRESCAS_(24) = 100;
  s.ctx->OPRAVYPRESCAS_(26) = -50;
  s.ctx->OPRAVAHOD = 800;
  s.ctx->OPRAVADNU = 1;
  s.ctx->MP.HODCELKEM() = 16000;
  s.ctx->MP.HODSMENA() = 15000;
  s.ctx->PD.POCETODPRDNU() = 19;
  OPRAVYODPRACDOBY(*s.ctx);
  EXPECT_EQ(s.ctx->MP.PRESCAS1(), 100);
  EXPECT_EQ(s.ctx->MP.PRESCAS3(), -50);
  EXPECT_EQ(s.ctx->MP.HODCELKEM(), 16850);
  EXPECT_EQ(s.ctx->MP.HODSMENA(), 15800);
  EXPECT_EQ(s.ctx->PD.POCETODPRDNU(), 20);
  EXPECT_THROW((void)s.ctx->OPRAVYPRESCAS_(27), pel::core::RangeError);
  // The named fields and the arrays are the same elements.
  s.ctx->MP.M(10) = 42;
  EXPECT_EQ(s.ctx->MP.MESMZD(), 42);
  // Written by name and read back by index, the reverse of the check before it, so the aliasing is
  // shown in both directions.
  s.ctx->KD.NEMOC() = 3;
  EXPECT_EQ(s.ctx->KD.K(2), 3);
  EXPECT_THROW((void)s.ctx->MP.H(81), pel::core::RangeError);
}
