#pragma once
// The two printed documents of a leaving employee's certificate record:
// the employer's confirmation for the labour office, written over the
// picture of the paper form, and the credit certificate "Zápočtový list",
// drawn whole by its template with up to 17 open wage deductions. Both are
// one run of a print job over the certificate list screen's table view; the
// records printed are those of the current index list of the certificate
// list, in its order, one employee per page. No Qt.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"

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

// One printed deduction row; amounts in whole crowns.
struct TCreditDeduction {
  bool present = false;
  int order = 0;  // the printed order number
  std::string kind;
  std::int32_t balance = 0, instalment = 0, paid = 0;
  std::string decision, account;
};
using TCreditDeductions = std::array<TCreditDeduction, kCreditDeductionRows>;
// One entry per printed certificate, in the order of the current index list.
using TCreditDeductionTable = std::vector<TCreditDeductions>;

// Prints the certificates of the current index list of `certificates` over
// `view`, with the checks of the confirmation.
void PrintCreditCertificate(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListPotUP& certificates);
// Frees the running job, the deduction table and the company parameters the
// job created.
void FreeCreditCertificateJob();
void BuildCreditCertificateLayout(std::ostream& out);
// The deduction table of the chosen certificates (the job builds it before
// it runs): the linked employee's open deductions (his deduction rows of
// selection 7 with the insolvency row, built when not built yet), the first
// 17 in their sort order, each creditor's account from `payees`.
const TCreditDeductionTable& BuildCreditDeductionTable(payrolldata::TExtObjectListPotUP& certificates,
                                                       payrolldata::TExtObjectListBankPrij* payees);
[[nodiscard]] std::string CreditCertificateItemValue(payrolldata::TExtObjectListPotUP& certificates, int record,
                                                     int column);
// The 17 × 7 deduction columns.
void DeclareDeductionColumns(printtemplates::TExtKovraSes& job);
// The printed order numbers of deductions of these "Poradi" in turn: a
// counter from 0 that grows whenever the "Poradi" differs from the one
// before (the first compared with 0).
[[nodiscard]] std::vector<int> DeductionOrderNumbers(const std::vector<int>& orders);
// The row anchors of deduction band n (1..17) and of its text row.
[[nodiscard]] std::string DeductionBand(int n);
[[nodiscard]] std::string DeductionTextRow(int n);

// The job's column of a variable code (the template's default naming).
[[nodiscard]] std::string LeaverCertificateColumn(int code);

}  // namespace pel::reports
