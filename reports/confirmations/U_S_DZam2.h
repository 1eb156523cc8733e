#pragma once
// The confirmation of the employment's duration filled into the authority's
// printed form (report 201): the scanned form is the page background, the
// months of employment are crossed.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

class DZam2TTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  void SetProcessedMonth(int month) { month_ = month; }
  // "_Jmeno", "_Prijmeni", "_Titul", "_DatNar", "_M1" .. "_M13"; any other
  // key goes to the employee's items.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

 private:
  int month_ = 0;
};

void BuildEmploymentDurationConfirmationLayout(std::ostream& out);
void PrepareEmploymentDurationConfirmationJob(printtemplates::TExtKovraSes& job);

// Report 201.
void PrintEmploymentDurationConfirmation();
void FreeEmploymentDurationConfirmation();

}  // namespace pel::reports
