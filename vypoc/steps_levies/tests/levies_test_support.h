#pragma once
// One employee's month for the tests of the levy, tax, totals and net-pay
// steps: a run context with the processed month, the item flags of the
// insurance bases, an employee in a full-time employment contract insured
// for the whole month, and the instruction and deduction files open in a
// temporary folder so that what the steps write can be read back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kontroly/files/KmenVeta.h"
#include "testsupport/fixtures/TempDir.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputRecords.h"

namespace pel::vypoc::levies_test {

namespace kmen = master::kmen;

class Mesic {
 public:
  Mesic(int year, int month);

  TRunContext& ctx() { return *ctx_; }
  kontroly::TKmenVeta mz() { return ctx_->Mz(); }
  TVetaMPolozek& mp() { return ctx_->MP; }

  // A child claimed from January 2020 with this order ('1'-'3') in the month.
  void Dite(int row, char order, bool ztpp = false);
  // Participation, insurance, tax, month totals and net pay, in the
  // computation's order.
  void Spocitej();

  struct Instr {
    std::string text;
    std::string d1, k1;
  };
  [[nodiscard]] std::vector<Instr> Instructions();
  [[nodiscard]] bool HasInstruction(const std::string& prefix);
  [[nodiscard]] std::vector<TVetaSrazekProTisk> Deductions();

 private:
  testsupport::TempDir dir_;
  std::unique_ptr<TRunContext> ctx_;
};

}  // namespace pel::vypoc::levies_test
