#pragma once
// The employer's confirmation for the labour office that a severance
// payment was paid after the employment ended (report 160): the multiple of
// the average earnings and the payment date stay blanks for the pen.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

class PoUP2TTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // 65001 the date of birth line, 65002 the address; other codes go to the
  // base.
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;
};

// The company's address on one line, from its parts.
[[nodiscard]] std::string CompanyAddressLine();

void BuildSeverancePaymentConfirmationLayout(std::ostream& out);
void PrepareSeverancePaymentConfirmationJob(printtemplates::TExtKovraSes& job);

// Report 160.
void PrintSeverancePaymentConfirmation();
void FreeSeverancePaymentConfirmation();

}  // namespace pel::reports
