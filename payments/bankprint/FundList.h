#pragma once
// The fund module's list of one fund's deductions and contributions
// ("Seznam srážek a příspěvků za: ..."), printed through the print job over
// the fund's deduction list kept by its writer.

#include <iosfwd>
#include <string>
#include <string_view>

#include "payments/bankprint/BankPrint.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::payrolldata {
class TExtObjectListSpolFond;
}

namespace pel::payments {
class TFondy_obj;
class TExtObjectListFondDSes;
}  // namespace pel::payments

namespace pel::payments::bankprint {

// The rows of one fund's deduction list: the records' own items, the kind
// in words ("DruhP") and the sum of both parts ("SumaZ").
class TFondyTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  explicit TFondyTableIndexFilter(const TExtObjectListFondDSes* list) : list_(list) {}
  void Forget() { list_ = nullptr; }
  int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

 private:
  const TExtObjectListFondDSes* list_;
};

// The kind of insurance in words: 15 "životní", 24 "transform.", 74
// "účastnický", else empty.
[[nodiscard]] std::string FundKindText(int kind);

void BuildFundDeductionListLayout(std::ostream& out);

// Makes the fund's writer, loads its deduction list unless it has one, and
// prints the list for the period with the company's and plant's names.
// False (after "Nepodařilo se vytvořit vše správně") when that fails.
bool RunFundDeductionList(TFondy_obj& all, payrolldata::TExtObjectListSpolFond& companies, int fund,
                          const TBankPrintOptions& options = {});

}  // namespace pel::payments::bankprint
