#pragma once
// Report 137: the archive of the table of payment recipients, the payees
// whose accounts the data optimisation cancelled: one line per archived
// recipient in the order of the recipient codes.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// Every cell asked of a row is the archived payee's item of that key.
class TabPZrTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TabPZrTTableIndexFilter();
  ~TabPZrTTableIndexFilter() override;
  int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

void BuildCancelledPayeesLayout(std::ostream& out);
void PrepareCancelledPayeesJob(printtemplates::TExtKovraSes& job, int year);

void RunCancelledPayeesReport();
void FreeCancelledPayeesReport();

}  // namespace pel::reports
