#pragma once
// Reports 94 and 95: the agreement to perform work activity (employees of
// activity kind 1) and the agreement to complete a job (kinds 2 and 22),
// one per employee marked in the selection list, with the subject the user
// enters once per run printed in every copy.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "reports/personneldocs/ContractDocuments.h"

namespace pel::reports::personneldocs {

// Work status (Y10d) not 20 and activity kind (Y3f) 1, resp. 2 or 22.
[[nodiscard]] bool AcceptWorkActivityAgreementEmployee(master::Type_Kmen_obj& e);
[[nodiscard]] bool AcceptJobAgreementEmployee(master::Type_Kmen_obj& e);

// The clause texts "_Text1".."_Text7" of report 94 (1 and 5 are the
// employee's own sentences) and "_Text1".."_Text3" of report 95.
[[nodiscard]] std::string WorkActivityAgreementClause(int n);
[[nodiscard]] std::string JobAgreementClause(int n);

class DPCTTableIndexFilter : public ContractDocumentView {
 public:
  // "_Text1".."_Text7" (1 the workplace, 5 the reward sentence),
  // "_Nastup", "_Uvazek" and the shared columns.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

class DPPTTableIndexFilter : public ContractDocumentView {
 public:
  // "_Text1".."_Text3", "_Nastup" and the shared columns; "_Odmena" is
  // the employee's item (he has none).
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

void BuildWorkActivityAgreementLayout(std::ostream& out);
void BuildJobAgreementLayout(std::ostream& out);
// Columns, layout and the six parameters (4 the subject) over a loaded view.
void PrepareWorkActivityAgreementJob(printtemplates::TExtKovraSes& job, const std::string& subject);
void PrepareJobAgreementJob(printtemplates::TExtKovraSes& job, const std::string& subject);

void RunWorkActivityAgreement();
void FreeWorkActivityAgreement();
void RunJobAgreement();
void FreeJobAgreement();

}  // namespace pel::reports::personneldocs
