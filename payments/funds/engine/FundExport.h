#pragma once
// The generic fund writer: the table of the funds' writers (numbers 1 to
// 40), the month's deductions handed to them, the export of every fund into
// one protocol and one joint payment-order working file ("_ALL_1.DTA"),
// the judgement of the protocol, the copies of the funds' files and the
// delivery of the joint file as MZ_FOND.DTA for the bank payments. A
// protocol with an error line withholds every copy and removes an existing
// MZ_FOND.DTA.

#include <array>
#include <memory>
#include <vector>

#include "payments/funds/engine/U_KonkrF.h"

namespace pel::payrolldata {
class TExtObjectListSpolFond;
}

namespace pel::payments {

class TFondy_obj : public TKonkrF {
 public:
  explicit TFondy_obj(const TFundEnvironment& env);
  ~TFondy_obj() override;

  // The writer of a fund number 1-40, nullptr when none.
  [[nodiscard]] TKonkrF* Writer(int fund) const;
  // Creates the writers of the fund companies (all numbers for 0, else the
  // one) and opens their parameters.
  [[nodiscard]] bool NaplnData(int fund, payrolldata::TExtObjectListSpolFond& companies);
  void LoadFundDeductions(int fund);
  void DistributeDeductions(const std::vector<TFundDeduction*>& deductions);
  void ReleaseDeductionLists();
  [[nodiscard]] bool ExportAllFunds();

  // The path of MZ_FOND.DTA.
  [[nodiscard]] std::string OutputFileName(int target) override;
  // The joint working file over MZ_FOND.DTA.
  [[nodiscard]] bool CopyToMedium() override;

 private:
  std::array<std::unique_ptr<TKonkrF>, 40> writers_;
};

}  // namespace pel::payments
