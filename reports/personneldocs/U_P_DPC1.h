#pragma once
// Reports 106, 107 and 108: the boxed forms of the agreement to perform
// work activity, of the agreement to complete a job and of the amendment
// to the employment contract, one per employee marked in the selection
// list: the employee's identity filled in, the terms left as empty boxes
// for the pen. Nothing is asked and no stamp is printed.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "reports/personneldocs/ContractDocuments.h"

namespace pel::reports::personneldocs {

// Every employee whose work status (Y10d) is not 20.
[[nodiscard]] bool AcceptContractAmendmentEmployee(master::Type_Kmen_obj& e);

// The identity boxes of the forms.
class BoxedFormView : public ContractDocumentView {
 public:
  // "_Uvazek" (Y5a and " / 5"), "_RodneCis" (the insurance number for a
  // foreigner marked Y2h 1, else the birth number), "_CisOP" (series and
  // number of the identity card) and the shared columns.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};
class DPC1TTableIndexFilter : public BoxedFormView {};
class DPP1TTableIndexFilter : public BoxedFormView {};
class DodPSTTableIndexFilter : public BoxedFormView {};

// The employer's street line ("P011" and the house numbers) and town line
// ("P012", ", PSČ  " and the postcode split 3 + 2).
[[nodiscard]] std::string EmployerStreetLine();
[[nodiscard]] std::string EmployerTownLine();

void BuildWorkActivityAgreementFormLayout(std::ostream& out);
void BuildJobAgreementFormLayout(std::ostream& out);
void BuildContractAmendmentLayout(std::ostream& out);
// Columns, layout and parameters over a loaded view; `kind` 106, 107 or 108.
void PrepareBoxedFormJob(printtemplates::TExtKovraSes& job, int kind);

void RunWorkActivityAgreementForm();
void FreeWorkActivityAgreementForm();
void RunJobAgreementForm();
void FreeJobAgreementForm();
void RunContractAmendment();
void FreeContractAmendment();

}  // namespace pel::reports::personneldocs
