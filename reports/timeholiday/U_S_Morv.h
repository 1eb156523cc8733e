#pragma once
// Report 144 "Souhrnná výčetka mezd": the ruled form of the processing
// month on which a department fills in by hand, per employee and day, the
// attendance marks and, per employee, the days, hours and pay of the
// month. Report variant 1 prints the department's employees on it; any
// other variant a blank form of 18 double rows. Each department has a page
// of its own, ending with the legend and the signature lines.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The rows of a blank form.
inline constexpr int kTallyBlankRows = 18;

class MorvanTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  MorvanTTableIndexFilter();
  ~MorvanTTableIndexFilter() override;
  int Variant = 0;
  // The employees of the list with variant 1, else kTallyBlankRows.
  int RowCount(int list) override;
  // Column 60001: "Středisko: " and the row's department. A row of a blank
  // form beyond the employees of the list answers empty, but for the
  // department (1, 60001) of the list's last employee.
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;
};

// The employee test: not cancelled, and a work status below 8, or of 20
// and more with "Y10g" 2.
[[nodiscard]] bool TallySheetEmployee(master::Type_Kmen_obj& e);

// The number of days of the month the layout builder gives boxes to.
void SetTallySheetDays(int days);
[[nodiscard]] int TallySheetDays();
// The report variant the layout builder reads (taken from the job's view
// when the job is prepared).
[[nodiscard]] int TallySheetVariant();
void BuildTallySheetLayout(std::ostream& out);
// Columns, layout and the header parameters of a month of `days` days;
// the footer names the company's town ("P012").
void PrepareTallySheetJob(printtemplates::TExtKovraSes& job, int days);

void RunTallySheet();
void FreeTallySheet();

}  // namespace pel::reports
