#pragma once
// A deduction of the month's file over an empty payee list and without bank
// or creditor lists, for tests that read a record with no payee into it and
// set the links they need themselves.

#include <memory>

#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/deductions/DeductionRecords.h"

namespace pel::payrolldata::deduction_test {

inline std::unique_ptr<Type_Srazky_obj> UnlinkedDeduction() {
  static TExtObjectListBankPrik payers;
  static TExtObjectListBankPrij payees(&payers, false);
  return std::make_unique<Type_Srazky_obj>(&payees, nullptr, nullptr);
}

}  // namespace pel::payrolldata::deduction_test
