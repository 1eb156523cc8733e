#pragma once
// A run context of one employee for the tests of the month's input steps:
// the processed month with a five-day schedule of 8 hours (public holidays
// marked with their hours), an employee of category 1 employed all month,
// and the output files (instructions, deductions, compensations) open in a
// temporary folder so that what the steps write can be read back.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "kontroly/files/KmenVeta.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/U_WDKJXR.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/param_fields.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputRecords.h"
#include "vypoc/steps_inputs/steps_inputs.h"
#include "vypoc/tests/step_test_support.h"

namespace pel::vypoc::inputs_test {

namespace kmen = master::kmen;

// 0 Sunday ... 6 Saturday.
inline int DenTydne(int y, int m, int d) {
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

using step_test::DnyVMesici;

// One monthly item as the input stores it.
struct Item {
  int code = 0;           // type x 1000 + code
  int kc = 0;             // KC
  int word17 = 0;         // ZVLDNP / OBDOBI / VERITEL
  int denkon = 0;         // byte 19: DENKON / day / KODVYSTB
  int denzac = 0;         // byte 20
  std::int32_t hod = 0;   // bytes 21-24: HODODCH / KODPRIJ
  std::int16_t dnu = 0;   // bytes 25-26: POCDNU
};

// Full-day deviation from day `od` to day `do_` (32 = month edge).
inline Item Celodenni(int code, int od, int do_, int zvldnp = 0) {
  return Item{code, 0, zvldnp, do_, od, 0, 0};
}
// Hourly deviation of `hod` hundredths on a day.
inline Item Hodinova(int code, int den, std::int32_t hod, int zvldnp = 0) {
  return Item{1000 + code, 0, zvldnp, den, 0, hod, 0};
}

class Employee {
 public:
  // year/month; public holidays of the month (their schedule days carry
  // indicator 3 and 8 hours).
  Employee(int year, int month, std::set<int> svatky);

  TRunContext& ctx() { return *ctx_; }
  kontroly::TKmenVeta mz() { return ctx_->Mz(); }

  void SetPR(const std::string& field, int value) { pel::testsupport::SetParamNumber(ctx_->PR, field, value); }
  // Runs the items through ZPRACOVANI_MESICNICH_VSTUPU in order.
  void Run(const std::vector<Item>& items);
  // A schedule day changed (hours, indicator, shift).
  void Day(int d, std::int16_t hod, std::uint8_t ind, std::uint8_t smena = 0);

  // The instruction lines written so far (texts decoded).
  struct Instr {
    std::string text;
    std::string d1, k1;
  };
  std::vector<Instr> Instructions();
  std::vector<TVetaSrazekProTisk> Deductions();
  std::vector<TVetaNahradPriPN> Compensations();

  int days() const { return days_; }
  int working_days() const { return working_days_; }

 private:
  samples::TempDir dir_;
  std::unique_ptr<TRunContext> ctx_;
  int days_ = 0;
  int working_days_ = 0;
};

// One case of a table: what it shows, how the employee is prepared, the
// month's items in input order and the checks on what they left.
struct Case {
  const char* what;
  std::function<void(Employee&)> setup;
  std::vector<Item> items;
  std::function<void(Employee&)> check;
};

// Each case on a fresh employee of May of the year (public holidays on 1 and
// 8 May): prepared, its items run, then `after` (when given) on the run
// context, then checked.
void RunCases(const std::vector<Case>& cases, int year = 2025, void (*after)(TRunContext&) = nullptr);

// The attendance code and hours of a day's slot.
inline std::uint16_t Kod(Employee& e, int d, int slot) { return e.ctx().VD.u16(doch::ODCHYLKA_KOD, d, slot); }
inline std::int16_t Hod(Employee& e, int d, int slot) { return e.ctx().VD.i16(doch::ODCHYLKA_HOD, d, slot); }

}  // namespace pel::vypoc::inputs_test
