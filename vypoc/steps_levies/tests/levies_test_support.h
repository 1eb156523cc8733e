#pragma once
// One employee's month for the tests of the levy, tax, totals and net-pay
// steps: a run context with the processed month, the item flags of the
// insurance bases, an employee in a full-time employment contract insured
// for the whole month, and the instruction and deduction files open in a
// temporary folder so that what the steps write can be read back.

#include "vypoc/tests/step_test_support.h"

namespace pel::vypoc::levies_test {

namespace kmen = master::kmen;

class Mesic : public step_test::StepMonth {
 public:
  Mesic(int year, int month);

  TVetaMPolozek& mp() { return ctx_->MP; }

  // A child claimed from January 2020 with this order ('1'-'3') in the month.
  void Dite(int row, char order, bool ztpp = false);
  // Participation, insurance, tax, month totals and net pay, in the
  // computation's order.
  void Spocitej();
};

}  // namespace pel::vypoc::levies_test
