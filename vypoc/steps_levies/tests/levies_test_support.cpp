/*
 * Prepares a month that the levy steps can compute without a full run. The constructor fills the
 * parameters, item flags, master record and working time; a test then changes what its case needs,
 * adds children through Dite and calls Spocitej or a single step. Changes must come before that
 * call, because the steps work on the context as it stands.
 */
#include "testsupport/fixtures/param_fields.h"
#include "vypoc/steps_levies/tests/levies_test_support.h"

#include "vypoc/steps_levies/steps_levies.h"

namespace pel::vypoc::levies_test {
namespace {

// The insurance flags of the wage items as the run fills them for the
// fixed items (the rest counts for neither insurance).
char Priznak(int code) {
  if (code == 78) return 'Z';
  if ((code >= 10 && code <= 17) || (code >= 19 && code <= 61) || code == 66 || code == 68 || code == 70 ||
      code == 75 || (code >= 80 && code <= 82) || code == 93 || code == 96)
    return 'A';
  // Item 86, the sick pay compensation, ends here and so stays out of the premium bases.
  return 'N';
}

}  // namespace

Mesic::Mesic(int year, int month) : StepMonth(year, month) {
  TRunContext& c = *ctx_;
  const int dni = step_test::DnyVMesici(year, month);
  pel::testsupport::SetParamNumber(c.PR, "MESPOCDNI", dni);
  pel::testsupport::SetParamNumber(c.PR, "MESPOCPRACDNI", 20);
  for (int code = 10; code <= 96; ++code) c.TAB_SOCPOJ[code] = std::string(1, Priznak(code));

  kontroly::TKmenVeta m = c.Mz();
  m.set_u8(kmen::SRAZITPOJISTNESOC, 1);
  m.set_u8(kmen::SRAZITZDRAVPOJ, 1);
  m.set_u8(kmen::UPLATNENISLEVY, 1);
  m.set_u8(kmen::POJISTOVNA, 111);
  // Hundredths of an hour a week: equal values mean full time, and a test makes a half-timer with
  // 2000 here.
  m.set_num(kmen::SKUTUVAZEK, 4000);
  m.set_num(kmen::ZAKONUVAZEK, 4000);
  m.set_u8(kmen::NASTUPD, 1);
  m.set_u8(kmen::NASTUPM, 1);
  m.set_u16(kmen::NASTUPR, 2020);
  // Old enough that the exception for people under 21 does not hide the discount's hour
  // conditions.
  m.set_u16(kmen::NAROZENR, 1980);
  m.set_u8(kmen::NAROZENM, 5);
  m.set_u8(kmen::NAROZEND, 5);
  for (int d = 1; d <= dni; ++d) c.DNYMESICE(d) = 1;
  c.KD.ZFPDSKUTECNY() = static_cast<std::int16_t>(dni);
  c.PD.ZFPDSKUTECNY() = 20;
  c.MP.ZFPDSKUTECNY() = 16000;
  c.MP.ZFPDPLNY() = 16000;
  // The hours LimitySlevy allows for a whole month.
  c.HODPODMINKASLEVA = 138;

  Create(c.files.INSTR, "MZ_INSTR.DTA", kDelkaInstr);
  Create(c.files.SRAZ, "MZ_SRAZ.DTA", kDelkaSraz);
}

// Rows count from 1. The order is stored as its character, not as a number, and like the ZTPP flag
// only for the processed month.
void Mesic::Dite(int row, char order, bool ztpp) {
  namespace sr = master::sleva_row;
  kontroly::TKmenVeta m = mz();
  const int mes = ctx_->PR.u8(mzparam::MESZPRAC);
  m.set_text_bytes(master::Member(kmen::SLEVANADETI, row, sr::RODCIS1), "150101");
  m.set_u16(master::Member(kmen::SLEVANADETI, row, sr::ODROK), 2020);
  m.set_u8(master::Member(kmen::SLEVANADETI, row, sr::ODMES), 1);
  m.set_u8(master::Member(kmen::SLEVANADETI, row, sr::MESVYSEDANZVYH), static_cast<std::uint8_t>(order), mes);
  m.set_u8(master::Member(kmen::SLEVANADETI, row, sr::ZTPP), ztpp ? 1 : 0, mes);
}

// The run adds to the year's totals in the master record: an advance of 10 000 becomes 13 430
// after a month with 3 430. Take a new Mesic for each computation.
void Mesic::Spocitej() {
  TRunContext& c = *ctx_;
  ZJISTENIUCASTINEMOCENSKEHOPOJISTENI(c);
  // Value 4 skips premiums and tax, while the totals and net pay still run.
  if (mz().u8(kmen::UPLATNENISLEVY) != 4) {
    SRAZKAPOJISTNEHO(c);
    ZDANENI_MZDY(c);
  }
  NAPOCET_MESICNICH_POLOZEK_DO_UHRNU(c);
  VYPOCET_MZDY_K_VYPLATE(c);
}

}  // namespace pel::vypoc::levies_test
