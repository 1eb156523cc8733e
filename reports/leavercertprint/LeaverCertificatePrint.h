#pragma once
// The two printed documents of a leaving employee's certificate record:
// the employer's confirmation for the labour office, written over the
// picture of the paper form, and the credit certificate "Zápočtový list",
// drawn whole by its template with up to 17 open wage deductions. Both are
// one run of a print job over the certificate list screen's table view; the
// records printed are those of the current index list of the certificate
// list, in its order, one employee per page. No Qt.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace pel::payrolldata {
class TExtObjectListPotUP;
class Type_PotUP_obj;
}  // namespace pel::payrolldata
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports {

// The variable code both prints group their pages by.
inline constexpr int kLeaverGroupKey = 10998;

// ---- labour-office confirmation ---------------------------------------------------

// Prints the certificates of the current index list of `certificates` over
// `view`. Without a view: "Interní chyba"; with nothing chosen the warning
// "Výběru neodpovídají žádné položky." and no job.
void PrintLabourOfficeConfirmation(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListPotUP& certificates);
// Frees the running job (and the company parameters the job created).
void FreeLabourOfficeConfirmationJob();
// The template of the confirmation page.
void BuildConfirmationLayout(std::ostream& out);
// The text of variable `column` for record `record` of the current index list.
[[nodiscard]] std::string ConfirmationItemValue(payrolldata::TExtObjectListPotUP& certificates, int record,
                                                int column);
// Report parameter 5: the representative and the text of his function.
[[nodiscard]] std::string ConfirmationRepresentative();

// ---- credit certificate -----------------------------------------------------------

inline constexpr int kCreditDeductionRows = 17;

void PrintCreditCertificate(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListPotUP& certificates);
void FreeCreditCertificateJob();
void BuildCreditCertificateLayout(std::ostream& out);
[[nodiscard]] std::string CreditCertificateItemValue(payrolldata::TExtObjectListPotUP& certificates, int record,
                                                     int column);

// The job's column of a variable code (the template's default naming).
[[nodiscard]] std::string LeaverCertificateColumn(int code);

}  // namespace pel::reports
