/*
 * Builds a complete run context in memory for one test employee, feeds monthly items through the
 * real input step and reads back what it wrote to the output files. The constructor lays out a
 * schedule and totals that agree with each other, Day changes single days, and Run turns test
 * items into stored records. RunCases ties these together with a new employee for each case, so no
 * balance or file content passes from one case to the next.
 */
#include "testsupport/fixtures/param_fields.h"
#include "vypoc/steps_inputs/tests/inputs_test_support.h"

#include <gtest/gtest.h>

namespace pel::vypoc::inputs_test {

using step_test::Decoded;
using step_test::ReadAll;

// For May 2025 with holidays on 1 and 8 May this gives 22 weekdays, 20 working days, a fund of
// 17600 hundredths of an hour and 1600 of paid holiday.
Employee::Employee(int year, int month, std::set<int> svatky) : ctx_(std::make_unique<TRunContext>()) {
  TRunContext& c = *ctx_;
  days_ = DnyVMesici(year, month);
  pel::testsupport::SetParamNumber(c.PR, "ROKZPRAC", year);
  pel::testsupport::SetParamNumber(c.PR, "MESZPRAC", month);
  pel::testsupport::SetParamNumber(c.PR, "MESPOCDNI", days_);

  kontroly::TKmenVeta m = c.Mz();
  // The number 7 is repeated in the attendance record and in each item that Run builds, so that
  // all of them belong to the same employee.
  m.set_i32(kmen::ID_ZAM, 7);
  m.set_i32(kmen::OSCIS, 107);
  m.set_u8(kmen::KATZPRAC, 1);
  m.set_u8(kmen::PRACSTAV, 1);
  m.set_u8(kmen::PRACPOMER, 0);
  m.set_i32(kmen::PRUMZP, 25000);  // 250.00 Kč an hour
  m.set_num(kmen::DENNIUVAZ, 800);
  m.set_num(kmen::SKUTUVAZEK, 4000);
  m.set_num(kmen::ZAKONUVAZEK, 4000);
  for (int i = 1; i <= 12; ++i) m.set_num(kmen::TYDENUVAZVMES, 4000, i);

  int fond_dny = 0;
  int svatky_dny = 0;
  c.VD.set(doch::ID_ZAM, 7);
  for (int d = 1; d <= days_; ++d) {
    const int dt = DenTydne(year, month, d);
    const bool vsedni = dt >= 1 && dt <= 5;
    std::int16_t hod = 0;
    std::uint8_t ind = 0;
    if (vsedni) {
      hod = 800;
      ++fond_dny;
      // A holiday counts only on a weekday. One on a weekend gets neither hours nor an indicator
      // and does not reduce the working days.
      if (svatky.count(d) != 0) {
        ind = 3;
        ++svatky_dny;
      }
    }
    c.KL.set(payrolldata::rozpd::DEN_HOD, d, hod);
    c.KL.set(payrolldata::rozpd::DEN_IND, d, ind);
    c.VD.set(doch::ODPRACHOD, d, hod);
    c.VD.set(doch::IND, d, ind);
    c.DNYMESICE(d) = 1;
  }
  working_days_ = fond_dny - svatky_dny;
  c.MP.ZFPDSKUTECNY() = fond_dny * 800;
  c.MP.ZFPDPLNY() = fond_dny * 800;
  c.MP.SVATEKPLAC() = svatky_dny * 800;
  c.PD.SVATEKPLAC() = static_cast<std::int16_t>(svatky_dny);
  c.KD.SVATEKPLAC() = static_cast<std::int16_t>(svatky_dny);
  c.PD.ZFPDSKUTECNY() = static_cast<std::int16_t>(fond_dny);
  c.KD.ZFPDSKUTECNY() = static_cast<std::int16_t>(days_);

  using kontroly::TPeriodFile;
  // The files are created in the employee's own temporary folder, and the read-back methods use
  // these same open files.
  c.files.INSTR = std::make_unique<TPeriodFile>(dir_.path() + "MZ_INSTR.DTA", kDelkaInstr, false,
                                                TPeriodFile::Mode::Create);
  c.files.SRAZ = std::make_unique<TPeriodFile>(dir_.path() + "MZ_SRAZ.DTA", kDelkaSraz, false,
                                               TPeriodFile::Mode::Create);
  c.files.NAHPN = std::make_unique<TPeriodFile>(dir_.path() + "MZ_NAHPN.DTA", kDelkaNahpn, false,
                                                TPeriodFile::Mode::Create);
}

// Changes the schedule and the attendance together but not the month's totals. A case that needs,
// say, night hours sets them itself.
void Employee::Day(int d, std::int16_t hod, std::uint8_t ind, std::uint8_t smena) {
  ctx_->KL.set(payrolldata::rozpd::DEN_HOD, d, hod);
  ctx_->KL.set(payrolldata::rozpd::DEN_IND, d, ind);
  ctx_->KL.set(payrolldata::rozpd::DEN_SMENA, d, smena);
  ctx_->VD.set(doch::ODPRACHOD, d, hod);
  ctx_->VD.set(doch::IND, d, ind);
}

void Employee::Run(const std::vector<Item>& items) {
  TRunContext& c = *ctx_;
  c.MVT.clear();
  for (const Item& it : items) {
    kontroly::TVetaMesp r;
    r.set(payrolldata::mesp::ID_ZAM, 7);
    r.set(payrolldata::mesp::KC, it.kc);
    r.set(payrolldata::mesp::KOD, static_cast<std::uint16_t>(it.code));
    r.set(payrolldata::mesp::ZVLDNP, static_cast<std::uint16_t>(it.word17));
    r.set(payrolldata::mesp::DENKON, static_cast<std::uint8_t>(it.denkon));
    r.set(payrolldata::mesp::DENZAC, static_cast<std::uint8_t>(it.denzac));
    r.set(payrolldata::mesp::HOD, it.hod);
    r.set(payrolldata::mesp::DNU, it.dnu);
    c.MVT.push_back(r);
  }
  // The count is held in one byte, so a list may have at most 255 items.
  c.MESPIDXBUNKA.POCET_POLOZEK = static_cast<std::uint8_t>(items.size());
  // Items are numbered from 1, and the step finds the current one through ctx.K.
  for (int k = 1; k <= c.POCET_POLOZEK(); ++k) {
    c.K = static_cast<std::uint8_t>(k);
    ZPRACOVANI_MESICNICH_VSTUPU(c);
  }
}

std::vector<Employee::Instr> Employee::Instructions() {
  std::vector<Instr> out;
  for (const TVetaMzInstr& r : ReadAll<TVetaMzInstr>(ctx_->files.INSTR)) {
    out.push_back(
        Instr{Decoded(r.text(instr::POPIS)), Decoded(r.text(instr::DETAIL_TEXT, 1)), Decoded(r.text(instr::DETAIL_VALUE, 1))});
  }
  return out;
}

std::vector<TVetaSrazekProTisk> Employee::Deductions() { return ReadAll<TVetaSrazekProTisk>(ctx_->files.SRAZ); }

std::vector<TVetaNahradPriPN> Employee::Compensations() { return ReadAll<TVetaNahradPriPN>(ctx_->files.NAHPN); }

void RunCases(const std::vector<Case>& cases, int year, void (*after)(TRunContext&)) {
  for (const Case& c : cases) {
    // Adds the case's name and year to any failure message inside the loop.
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(year));
    Employee e(year, 5, {1, 8});
    if (c.setup) c.setup(e);
    e.Run(c.items);
    // Runs between the items and the checks, so a test can add a later step whose results the
    // checks then see.
    if (after) after(e.ctx());
    c.check(e);
  }
}

}  // namespace pel::vypoc::inputs_test
