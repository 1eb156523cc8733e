#pragma once
// Report 92: the employment contract, one filled-in contract for every
// employee marked in the selection list, in the list's order: the parties,
// five clauses with the employee's start, job, workplace, term and
// probation, the weekly working time and the fixed clauses, then the place
// and date and the signatures.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "reports/personneldocs/ContractDocuments.h"

namespace pel::reports::personneldocs {

// The thirteen clause texts ("_Text1" .. "_Text13"); empty outside 1..13.
[[nodiscard]] std::string EmploymentContractClause(int n);

class PracSmlTTableIndexFilter : public ContractDocumentView {
 public:
  // "_Text1".."_Text13", "_Nastup", "_Funkce", "_PracText", "_ZkusDoba",
  // "_PracPom", "_Uvazek" and the shared columns; other keys go to the
  // employee's items.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

void BuildEmploymentContractLayout(std::ostream& out);
// Columns, layout and the five parameters of a job over a loaded view.
void PrepareEmploymentContractJob(printtemplates::TExtKovraSes& job);

void RunEmploymentContract();
void FreeEmploymentContract();

}  // namespace pel::reports::personneldocs
