#pragma once
// The deduction kinds as the monthly items look them up: the record of a
// kind (its items "DruhS", "ZkrSr", "NazSr"). Kept apart from the kind
// table so that the monthly items need not include its file classes.

namespace pel::records {
class Type_Data_obj;
}

namespace pel::payrolldata {

class IDeductionAccounts {
 public:
  virtual ~IDeductionAccounts();
  // The record of kind 1-255, nullptr when there is none.
  [[nodiscard]] virtual records::Type_Data_obj* FindDeductionAccount(int kind) = 0;
};

}  // namespace pel::payrolldata
