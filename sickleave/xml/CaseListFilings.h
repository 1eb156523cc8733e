#pragma once
// The stored sick-leave cases of a case list, of either generation, as the
// filings and the annex print read them: the cases of the list's current
// index list (the rows a list screen chose) in its order, each answering by
// item code through the part of the case that holds the code, and the
// employee's own items through his master record.

#include <functional>
#include <memory>
#include <vector>

#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/DpnCase.h"
#include "sickleave/xml/CaseItems.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::params {
class TParam;
}

namespace pel::sickleave::xml {

// The employee's master record of a case; by default the one the notices
// were linked to when the list was loaded.
using EmployeeOfCase25 = std::function<const master::Type_Kmen_obj*(const dpn25::Type_Neschopenka_obj&)>;
using EmployeeOfCase20 = std::function<const master::Type_Kmen_obj*(const dpn::Type_Neschopenka_obj&)>;

// How the cases answer a code: `selector` picks the part of the case as
// the records' CaseItemByCode does (0 by the code; 4 the attachment, where
// the annex reads its benefit-claim data); `own_selector` the part that
// answers OwnItemValue (the older cases answer from their start notice).
struct CaseFilingReading {
  int selector = 0;
  int own_selector = 0;
};

class TStoredCaseFilings : public IFilingCases {
 public:
  TStoredCaseFilings(std::vector<std::unique_ptr<IFilingCase>> cases, std::function<void()> restore);
  ~TStoredCaseFilings() override;

  [[nodiscard]] int CurrentCount() const override { return static_cast<int>(cases_.size()); }
  [[nodiscard]] bool HasIndexToRestore() const override { return static_cast<bool>(restore_); }
  // Runs the caller's restore once; later calls do nothing.
  void RestoreIndex() override;
  [[nodiscard]] const IFilingCase& CaseAt(int position) const override;

 private:
  std::vector<std::unique_ptr<IFilingCase>> cases_;
  std::function<void()> restore_;
};

// The cases of the list's current index list. `restore`, when given, is
// what the writer's closing step runs to give the list its previous index
// list back.
[[nodiscard]] std::unique_ptr<TStoredCaseFilings> FilingCasesOfList(dpn25::TExtObjectListNeschopenka25& list,
                                                                    EmployeeOfCase25 employee_of = {},
                                                                    std::function<void()> restore = {},
                                                                    CaseFilingReading reading = {});
[[nodiscard]] std::unique_ptr<TStoredCaseFilings> FilingCasesOfList(dpn::TExtObjectListNeschopenka& list,
                                                                    EmployeeOfCase20 employee_of = {},
                                                                    std::function<void()> restore = {},
                                                                    CaseFilingReading reading = {0, 1});

// The company parameters the filings need (P001, P002, P015, P016, P059,
// P088, P407).
[[nodiscard]] FilingCompany FilingCompanyOf(params::TParam& company);

}  // namespace pel::sickleave::xml
