#pragma once
// Reports 96 and 97: the agreement to change the employment contract (the
// date and text of the change entered once per run) and the agreement to
// terminate employment (the last day and the leaving reason of each
// employee), one per employee marked in the selection list, both dated
// today.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "reports/personneldocs/ContractDocuments.h"

namespace pel::reports::personneldocs {

class ZmenPSTTableIndexFilter : public ContractDocumentView {};

class RozvazTTableIndexFilter : public ContractDocumentView {
 public:
  // "_Vystup" (the day before the date of leaving, "00.00.0000" without
  // one), "_vnDuvodVyst" (the leaving reason's text) and the shared
  // columns.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

// The date of the change as entered: empty for a text of nothing but
// blanks, dots and zeros.
[[nodiscard]] std::string ChangeDateText(const std::string& entered);

void BuildContractChangeLayout(std::ostream& out);
void BuildTerminationAgreementLayout(std::ostream& out);
// Columns, layout and parameters over a loaded view.
void PrepareContractChangeJob(printtemplates::TExtKovraSes& job, const std::string& date,
                              const std::string& change);
void PrepareTerminationAgreementJob(printtemplates::TExtKovraSes& job);

void RunContractChangeAgreement();
void FreeContractChangeAgreement();
void RunTerminationAgreement();
void FreeTerminationAgreement();

}  // namespace pel::reports::personneldocs
