// The output records of the computation run: stored layouts read back byte
// for byte, and the writers of instructions, compensations and deduction
// lines as the payroll program reads them.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/U_WDKJXR.h"
#include "platform/bytes/field.h"
#include "records/instr/AccountantInstructions.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/param_fields.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputRecords.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_outputs/VetaVystupu.h"

using namespace pel::vypoc;
using pel::kontroly::TPeriodFile;
namespace kmen = pel::master::kmen;

namespace {

// Writes the record into a file of its length, reads it back and returns it.
template <class Rec>
Rec RoundTrip(const pel::samples::TempDir& dir, const Rec& r, const char* name) {
  const std::string path = dir.path() + name;
  {
    TPeriodFile f(path, static_cast<std::int32_t>(Rec::kSize), false, TPeriodFile::Mode::Create);
    f.Write(0, r.Span());
  }
  TPeriodFile f(path, static_cast<std::int32_t>(Rec::kSize), false, TPeriodFile::Mode::Read);
  EXPECT_EQ(f.RecordCount(), 1) << name;
  Rec back;
  f.Read(0, back.Span());
  return back;
}

// A run context with its output files created in a temporary folder and a
// current employee.
struct WriterContext {
  pel::samples::TempDir dir;
  std::unique_ptr<TRunContext> ctx = std::make_unique<TRunContext>();
  WriterContext() {
    ctx->folders = {dir.path(), dir.path()};
    auto create = [&](const char* name, std::int32_t len) {
      return std::make_unique<TPeriodFile>(dir.path() + name, len, false, TPeriodFile::Mode::Create);
    };
    ctx->files.INSTR = create("MZ_INSTR.DTA", kDelkaInstr);
    ctx->files.NAHPN = create("MZ_NAHPN.DTA", kDelkaNahpn);
    ctx->files.SRAZ = create("MZ_SRAZ.DTA", kDelkaSraz);
    pel::kontroly::TKmenVeta mz = ctx->Mz();
    mz.set_i32(kmen::ID_ZAM, 4711);
    mz.set_i32(kmen::UTVAR, 12);
    mz.set_i32(kmen::OSCIS, 345);
    mz.set_text_bytes(kmen::JMENOIDX, pel::kontroly::JXRKODUJSTR("NOVAK JAN"));
    mz.set_u8(kmen::NAROZEND, 3);
    mz.set_u8(kmen::NAROZENM, 4);
    mz.set_u16(kmen::NAROZENR, 1985);
    mz.set_u8(kmen::POHLAVI, 1);
    mz.set_u8(kmen::KATZUCT, 6);
    pel::testsupport::SetParamNumber(ctx->PR, "MESZPRAC", 5);
  }
  // Closes the files so that what was written is on disk.
  void Close() { ctx->files.CloseAll(); }
};

// Places counted by hand, to see that the layouts put the fields where the
// payroll program reads them.
namespace by_hand {
using ::platform::Field;
using ::platform::LeCodec;
// The tax without deduction, after the agreement's 47 bytes of fields.
inline constexpr Field<LeCodec<std::int32_t>, 48, 4> kTaxWithoutDeduction{"DANBEZODSTUP"};
// The hours worked on day 31: the employee ID, then 30 days of 24 bytes.
inline constexpr Field<LeCodec<std::int16_t>, 4 + 30 * 24, 2> kHoursOfDay31{"ODPRACHOD"};
// The code of the third deviation of day 31: past the day's hours, shift,
// mark and two deviations (hours and code each).
inline constexpr Field<LeCodec<std::uint16_t>, 4 + 30 * 24 + 4 + 2 * 4 + 2, 2> kThirdCodeOfDay31{"ODCHYLKA_KOD"};
}  // namespace by_hand

}  // namespace

TEST(OutputRecords, EveryRecordReadsBackByteForByte) {
  pel::samples::TempDir dir;

  TVetaMzInstr instr;
  instr.set(instr::UTVAR, -7);
  instr.set(instr::OSCIS, 123456);
  instr.set(instr::JMENOIDX, "JMENO");
  instr.set(instr::POPIS, std::string(300, 'x'));  // cut to the field's 255
  instr.set(instr::DETAIL_TEXT, 4, "D4");
  instr.set(instr::DETAIL_VALUE, 4, "K4");
  instr.set(instr::TYPINSTR, 20);
  const TVetaMzInstr instr_back = RoundTrip(dir, instr, "MZ_INSTR.DTA");
  EXPECT_TRUE(instr_back == instr);
  EXPECT_EQ(instr_back.text(instr::POPIS).size(), 255u);
  EXPECT_EQ(instr_back.text(instr::DETAIL_VALUE, 4), "K4");
  EXPECT_EQ(instr_back.Bytes()[pel::records::instr::TYPINSTR.kOffset], 20);
  EXPECT_EQ(instr_back.Bytes()[520 + 3 * 512 + 256], 2);  // length byte of DETAIL[4].K
  EXPECT_THROW((void)instr.text(instr::DETAIL_TEXT, 5), pel::core::RangeError);

  TVetaNahradPriPN nahr;
  nahr.set(pel::payrolldata::nahpn::MESIC, 5);
  nahr.set(pel::payrolldata::nahpn::ID_ZAM, -1);
  nahr.set(pel::payrolldata::nahpn::KODODCH, 2);
  nahr.set(pel::payrolldata::nahpn::NAHRADAVYPLAC, 12345);
  nahr.set(pel::payrolldata::nahpn::KODM, 'V');
  nahr.set(pel::payrolldata::nahpn::DOS_NAROZENR, 1985);
  nahr.set(pel::payrolldata::nahpn::DAT21DNE, {21, 5, 2026});
  nahr.set(pel::payrolldata::nahpn::ZVLDNP, 999);
  const TVetaNahradPriPN nahr_back = RoundTrip(dir, nahr, "MZ_NAHPN.DTA");
  EXPECT_TRUE(nahr_back == nahr);
  EXPECT_EQ(nahr_back.Bytes()[49], 'V');
  EXPECT_EQ(nahr_back.Bytes()[68], 21);
  EXPECT_EQ(nahr_back.Bytes()[70], 2026 & 0xFF);  // the year, little-endian
  EXPECT_EQ(nahr_back.Bytes()[71], 2026 >> 8);
  EXPECT_EQ(nahr_back.u16(pel::payrolldata::nahpn::ZVLDNP), 999);

  TVetaSrazekProTisk sraz;
  sraz.set(pel::payrolldata::sraz::ID_ZAM, 1);
  sraz.set(pel::payrolldata::sraz::JMENO, "NOVAK");
  sraz.set(pel::payrolldata::sraz::DRUH, 21);
  sraz.set(pel::payrolldata::sraz::SRAZKA, -500);
  sraz.set(pel::payrolldata::sraz::VERITEL, -2);
  sraz.set(pel::payrolldata::sraz::CISDOKL, std::string(60, '9'));  // cut to 50
  sraz.set(pel::payrolldata::sraz::POZNAMKA, "pozn");
  sraz.set(pel::payrolldata::sraz::DATUMDORUCENI, {1, 2, 2025});
  sraz.set(pel::payrolldata::sraz::CISLORADKU, 50);
  const TVetaSrazekProTisk sraz_back = RoundTrip(dir, sraz, "MZ_SRAZ.DTA");
  EXPECT_TRUE(sraz_back == sraz);
  EXPECT_EQ(sraz_back.i32(pel::payrolldata::sraz::SRAZKA), -500);
  EXPECT_EQ(sraz_back.text(pel::payrolldata::sraz::CISDOKL).size(), 50u);
  EXPECT_EQ(sraz_back.Bytes()[263], 1);
  EXPECT_EQ(sraz_back.Bytes()[267], 50);

  TVetaVzDohod vz;
  vz.set(vzdpp::IDZAMHPP, 77);
  vz.set(vzdpp::SUMATYDUVAZ, 3100);
  vz.set(vzdpp::SUMAODPRDOBY, 65535);
  vz.set(vzdpp::PRISPRIZIKOKAT3, true);
  vz.set(vzdpp::DANBEZODSTUP, -3);
  const TVetaVzDohod vz_back = RoundTrip(dir, vz, "MZ_VZDPP.DTA");
  EXPECT_TRUE(vz_back == vz);
  EXPECT_EQ(vz_back.u16(vzdpp::SUMAODPRDOBY), 65535);
  EXPECT_EQ(vz_back.Bytes()[47], 1);
  EXPECT_EQ(vz_back.i32(by_hand::kTaxWithoutDeduction), -3);

  TVetaDochazky doch;
  doch.set(doch::ID_ZAM, 9);
  doch.set(doch::ODPRACHOD, 31, 800);
  doch.set(doch::IND, 1, 4);
  doch.set(doch::ODCHYLKA_HOD, 31, 3, -400);
  doch.set(doch::ODCHYLKA_KOD, 31, 3, 1009);
  const TVetaDochazky doch_back = RoundTrip(dir, doch, "MZ_DOCH.DTA");
  EXPECT_TRUE(doch_back == doch);
  EXPECT_EQ(doch_back.i16(by_hand::kHoursOfDay31), 800);
  EXPECT_EQ(doch_back.u16(by_hand::kThirdCodeOfDay31), 1009);
  EXPECT_THROW(doch.set(doch::IND, 32, 0), pel::core::RangeError);
  EXPECT_THROW((void)doch.u16(doch::ODCHYLKA_KOD, 1, 4), pel::core::RangeError);
}

// The record classes are the lengths the files keep, and an output item
// puts its value, index and kind where the payroll program reads them
// (counted by hand): a header, an amount, and a days item whose working
// and calendar days take the value's bytes.
TEST(OutputRecords, EachRecordIsItsFilesLengthAndItemsLieWhereTheyAreRead) {
  EXPECT_EQ(sizeof(TVetaMzInstr), 3001u);
  EXPECT_EQ(sizeof(TVetaVzDohod), 61u);
  EXPECT_EQ(sizeof(TVetaDochazky), 756u);
  EXPECT_EQ(sizeof(TVetaVystupu), 6u);
  EXPECT_EQ(kDelkaInstr, 3001);
  EXPECT_EQ(kDelkaVzdpp, 61);
  EXPECT_EQ(kDelkaDoch, 756);

  TVetaVystupu header;
  header.set(vystu::ID_ZAM, 0x01020304);
  header.set(vystu::POCPOL, 15);
  struct Case {
    const char* name;
    TVetaVystupu record;
    std::array<std::uint8_t, 6> bytes;
  };
  const Case cases[] = {
      {"header", header, {0x04, 0x03, 0x02, 0x01, 15, 0}},
      {"amount", TVetaVystupu::Polozka(-2, 10, TVetaVystupu::kCastka), {0xFE, 0xFF, 0xFF, 0xFF, 10, 1}},
      {"code", TVetaVystupu::Polozka(0x0A0B, 4, TVetaVystupu::kKod), {0x0B, 0x0A, 0, 0, 4, 5}},
      {"days", TVetaVystupu::Dny(21, -1, 37), {21, 0, 0xFF, 0xFF, 37, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.record.Bytes(), c.bytes);
  }
  const TVetaVystupu days = TVetaVystupu::Dny(21, -1, 37);
  EXPECT_EQ(days.i16(vystu::PD), 21);
  EXPECT_EQ(days.i16(vystu::KD), -1);
  EXPECT_EQ(days.u8(vystu::TYP), TVetaVystupu::kDny);

  // An instruction's fourth detail value and its kind; the last day's
  // first deviation of the attendance.
  TVetaMzInstr instr;
  instr.set(instr::DETAIL_VALUE, 4, "K");
  instr.set(instr::TYPINSTR, 7);
  EXPECT_EQ(instr.Bytes()[520 + 3 * 512 + 256], 1);
  EXPECT_EQ(instr.Bytes()[520 + 3 * 512 + 257], 'K');
  EXPECT_EQ(instr.Bytes()[2568], 7);
  TVetaDochazky att;
  att.set(doch::ODCHYLKA_HOD, 31, 1, 0x0102);
  EXPECT_EQ(att.Bytes()[4 + 30 * 24 + 4], 0x02);
  EXPECT_EQ(att.Bytes()[4 + 30 * 24 + 5], 0x01);
}

TEST(OutputWriters, InstructionsReadBackInThePayrollProgram) {
  WriterContext w;
  ZAPIS_INSTRUKCE(*w.ctx, "Jen text");
  w.ctx->VYPOCETHRUBYCHMEZD = true;
  ZAPIS_INSTRUKCE(*w.ctx, "Hrubé mzdy", "Uhrazeno", "   100");
  w.ctx->KONCIPP = true;
  ZAPIS_INSTRUKCE(*w.ctx, "Konec", "a", "b", "c", "d", "e", "f", "g", "h");
  w.Close();

  pel::records::TInstrZamStream stream(w.dir.path() + "MZ_INSTR.DTA", 0);
  ASSERT_EQ(stream.GetRecordCount(), 3);
  const std::vector<std::uint8_t> expected_type = {1, 2, 20};
  for (int n = 0; n < 3; ++n) {
    pel::records::TInstrRecord record{::platform::ForOverwrite{}};
    ASSERT_TRUE(stream.SeekRecord(n));
    ASSERT_TRUE(stream.ReadRecord(record));
    const pel::records::TVETAMZINSTR& rec = record.Bytes();
    EXPECT_EQ(rec[pel::records::instr::TYPINSTR.kOffset], expected_type[n]);
    EXPECT_EQ(rec[0], 12);
    EXPECT_EQ(rec[4] | (rec[5] << 8), 345);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&rec[9]), rec[8]), "NOVAK JAN");
  }
  // The texts are stored in the program's code page, scrambled.
  TPeriodFile file(w.dir.path() + "MZ_INSTR.DTA", kDelkaInstr, false, TPeriodFile::Mode::Read);
  TVetaMzInstr first;
  file.Read(0, first.Span());
  EXPECT_EQ(pel::kontroly::JXRDEKODUJSTR(first.text(instr::POPIS)),
            pel::core::FromUtf8(pel::core::CodeTable::Kamenicky, "Jen text"));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(first.text(instr::DETAIL_TEXT, i), pel::kontroly::JXRKODUJSTR(""));
    EXPECT_EQ(first.text(instr::DETAIL_VALUE, i), pel::kontroly::JXRKODUJSTR(""));
  }
  TVetaMzInstr second;
  file.Read(1, second.Span());
  EXPECT_EQ(pel::kontroly::JXRDEKODUJSTR(second.text(instr::POPIS)),
            pel::core::FromUtf8(pel::core::CodeTable::Kamenicky, "Hrubé mzdy"));
  EXPECT_EQ(pel::kontroly::JXRDEKODUJSTR(second.text(instr::DETAIL_VALUE, 1)), "   100");
}

TEST(OutputWriters, CompensationRecordAndItsRunningNumber) {
  struct Case {
    char kodm;
    std::int32_t paid;
    std::uint8_t numbering;
    std::int32_t number_after;
  };
  const std::vector<Case> cases = {
      {'V', 500, 1, 8}, {'V', 0, 1, 7}, {'X', 500, 1, 7}, {'V', 500, 0, 7},
  };
  for (const Case& c : cases) {
    WriterContext w;
    w.ctx->PR.set_i32(mzparam::PORCISNAHRMES, 7);
    pel::testsupport::SetParamNumber(w.ctx->PR, "CISLOVATNAHR", c.numbering);
    w.ctx->NAHPN.Clear();
    w.ctx->NAHPN.set(pel::payrolldata::nahpn::KODM, c.kodm);
    w.ctx->NAHPN.set(pel::payrolldata::nahpn::NAHRADAVYPLAC, c.paid);
    ZAPIS_VETY_NAHRAD(*w.ctx, 23456);
    EXPECT_EQ(w.ctx->PR.i32(mzparam::PORCISNAHRMES), c.number_after) << c.kodm << c.paid;
    w.Close();
    TPeriodFile file(w.dir.path() + "MZ_NAHPN.DTA", kDelkaNahpn, false, TPeriodFile::Mode::Read);
    TVetaNahradPriPN r;
    file.Read(0, r.Span());
    EXPECT_EQ(r.u8(pel::payrolldata::nahpn::MESIC), 5);
    EXPECT_EQ(r.i32(pel::payrolldata::nahpn::ID_ZAM), 4711);
    EXPECT_EQ(r.i32(pel::payrolldata::nahpn::UTVAR), 12);
    EXPECT_EQ(r.u8(pel::payrolldata::nahpn::DOS_NAROZEND), 3);
    EXPECT_EQ(r.u8(pel::payrolldata::nahpn::DOS_NAROZENM), 4);
    EXPECT_EQ(r.u16(pel::payrolldata::nahpn::DOS_NAROZENR), 1985);
    EXPECT_EQ(r.u8(pel::payrolldata::nahpn::DOS_POHLAVI), 1);
    EXPECT_EQ(r.i32(pel::payrolldata::nahpn::VYPPRUMNP), 23456);
  }
}

TEST(OutputWriters, DeductionLinesAndTheirWarnings) {
  struct Case {
    std::uint8_t druh;
    std::int32_t srazka, nedoplatek, zustatek;
    std::uint8_t modifikace;
    std::vector<std::string> instructions;
  };
  const std::vector<Case> cases = {
      {5, 100, 50, 0, 0, {"POZOR! Srážka  5 nebyla uhrazena v plné výši"}},
      {11, 100, 50, 0, 0, {}},
      {25, 100, 50, 0, 0, {}},
      {61, 100, 0, 0, 0, {}},
      {24, 100, 50, 300, 0, {"POZOR! Srážka 24 nebyla uhrazena v plné výši"}},
      {24, 100, 50, 300, 40, {"POZOR! Srážka 24 nebyla uhrazena v plné výši", "UPOZORNĚNÍ!"}},
      {74, 100, 50, 300, 40, {"POZOR! Srážka 74 nebyla uhrazena v plné výši", "UPOZORNĚNÍ!"}},
      {74, 400, 50, 300, 40, {"POZOR! Srážka 74 nebyla uhrazena v plné výši"}},
      {74, 100, 0, 300, 40, {}},
  };
  for (const Case& c : cases) {
    WriterContext w;
    pel::testsupport::SetParamNumber(w.ctx->PR, "MODIFIKACEVYPOCTU", c.modifikace);
    TSrazkaProTisk s;
    s.DRUH = c.druh;
    s.SRAZKA = c.srazka;
    s.NEDOPLATEK = c.nedoplatek;
    s.ZUSTATEK = c.zustatek;
    s.CISDOKL = " ";
    ZAPIS_VETY_SRAZEK_SRT(*w.ctx, s);
    w.Close();
    TPeriodFile sraz(w.dir.path() + "MZ_SRAZ.DTA", kDelkaSraz, false, TPeriodFile::Mode::Read);
    ASSERT_EQ(sraz.RecordCount(), 1);
    TVetaSrazekProTisk r;
    sraz.Read(0, r.Span());
    EXPECT_EQ(r.i32(pel::payrolldata::sraz::ID_ZAM), 4711);
    EXPECT_EQ(r.i32(pel::payrolldata::sraz::OSCIS), 345);
    EXPECT_EQ(r.text(pel::payrolldata::sraz::JMENO).size(), 28u);
    EXPECT_EQ(r.u8(pel::payrolldata::sraz::DRUHZAM), 3);  // accounting category 6
    EXPECT_EQ(r.u8(pel::payrolldata::sraz::DRUH), c.druh);
    TPeriodFile instr(w.dir.path() + "MZ_INSTR.DTA", kDelkaInstr, false, TPeriodFile::Mode::Read);
    ASSERT_EQ(instr.RecordCount(), static_cast<std::int32_t>(c.instructions.size())) << int(c.druh);
    for (std::size_t i = 0; i < c.instructions.size(); ++i) {
      TVetaMzInstr in;
      instr.Read(static_cast<std::int32_t>(i), in.Span());
      EXPECT_EQ(pel::core::ToUtf8(pel::core::CodeTable::Kamenicky, pel::kontroly::JXRDEKODUJSTR(in.text(instr::POPIS))),
                c.instructions[i]);
    }
  }
}
