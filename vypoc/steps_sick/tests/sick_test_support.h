#pragma once
// The employee of the month's input tests (a five-day schedule of 8 hours,
// employed all month, average earnings 250.00 Kč an hour) taken on through
// the sickness and holiday steps as the computation runs them after the
// month's inputs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kontroly/files/U_WDKJXR.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/steps_inputs/tests/inputs_test_support.h"
#include "vypoc/steps_sick/steps_sick.h"
#include "vypoc/tests/step_test_support.h"

namespace pel::vypoc::sick_test {

namespace kmen = master::kmen;
using inputs_test::Celodenni;
using inputs_test::DenTydne;
using inputs_test::Employee;
using inputs_test::Hodinova;
using inputs_test::Item;

// The month's items through the inputs and then the two sickness passes of
// the computation, with the clearing of a sickness that ended this month.
inline void RunSickness(Employee& e, const std::vector<Item>& items) {
  e.Run(items);
  TRunContext& c = e.ctx();
  for (int k = 1; k <= c.POCET_POLOZEK(); ++k) {
    c.K = static_cast<std::uint8_t>(k);
    PRACOVNI_NESCHOPNOST_JMHZ(c);
  }
  for (int k = 1; k <= c.POCET_POLOZEK(); ++k) {
    c.K = static_cast<std::uint8_t>(k);
    VYPOCET_PRACOVNI_NESCHOPNOSTI(c);
  }
  if (c.DATKONMINULE < 32) NULOVANI_HODNOT_PRO_VYPOCET_NP(c);
}

// The balances the employee set-up prepares from the master record's holiday
// fields before the month's inputs draw on them.
inline void PripravZustatky(Employee& e) {
  TRunContext& c = e.ctx();
  kontroly::TKmenVeta mz = e.mz();
  c.ZUSTATDOVHOD = mz.i32(kmen::DOVNAROKHOD) + mz.i32(kmen::DOVUPRAVAHOD) + mz.i32(kmen::DOVPREVODHOD) +
                   mz.i32(kmen::DOVDODATKOVAHOD) - mz.i32(kmen::DOVCERPANIHOD) - mz.i32(kmen::DOVKRACABSENCEHOD);
  c.ZUSTATDOV2020 = static_cast<std::int16_t>(mz.i16(kmen::DOVZUSTAT2020) - mz.i16(kmen::DOVCERPANI2020));
  c.ZUSTATDOVLONSKE = mz.i32(kmen::DOVZUSTPREDCHROKYHOD) - mz.i32(kmen::DOVCERPANILONSKEHOD);
  const std::int32_t prev = mz.i32(kmen::DOVPREVODHOD) - mz.i32(kmen::DOVCERPANIHOD);
  c.HODDOVPREV = prev > 0 ? prev : 0;
}

// One instruction line, texts decoded.
struct Instr {
  std::string text;
  std::string d[4];
  std::string k[4];
};

inline std::vector<Instr> Instructions(Employee& e) {
  using step_test::Decoded;
  std::vector<Instr> out;
  auto& file = e.ctx().files.INSTR;
  for (std::int32_t i = 0; i < file->RecordCount(); ++i) {
    TVetaMzInstr r;
    file->ReadRecord(i, r);
    Instr x;
    x.text = Decoded(r.text(instr::POPIS));
    for (int j = 0; j < 4; ++j) {
      x.d[j] = Decoded(r.text(instr::DETAIL_TEXT, j + 1));
      x.k[j] = Decoded(r.text(instr::DETAIL_VALUE, j + 1));
    }
    out.push_back(x);
  }
  return out;
}

// The instructions with that text.
inline std::vector<Instr> Find(Employee& e, const std::string& text) {
  std::vector<Instr> out;
  for (const Instr& i : Instructions(e)) {
    if (i.text == text) out.push_back(i);
  }
  return out;
}

// The first day from `from` on that is that weekday (1 Monday ... 5 Friday).
inline int Den(int year, int month, int from, int weekday) {
  int d = from;
  while (DenTydne(year, month, d) != weekday) ++d;
  return d;
}

// Monday to Friday among the days a ... b.
inline int PracovniDny(int year, int month, int a, int b) {
  int n = 0;
  for (int d = a; d <= b; ++d) {
    const int w = DenTydne(year, month, d);
    if (w >= 1 && w <= 5) ++n;
  }
  return n;
}

}  // namespace pel::vypoc::sick_test
