#pragma once
// "Výplatní lístek do formuláře": the payslip printed onto the company's
// pre-printed form, one payslip per employee of the processed month who
// passes the payslip employee test. Reports 12 and 78 (when "P124" is 'X'),
// the employee list's payslip of one employee and the e-mail distribution
// (stored one member per employee into the data set) run it; output mode 99
// writes the payslip CSV file instead.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "reports/payslips/PayslipBlocks.h"
#include "reports/payslips/VlFView.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::printtemplates {
class TExtKovraSes;
class IReportMemberSet;
}  // namespace pel::printtemplates

namespace pel::reports {

// ---- run settings (module state of the report) ----------------------------------
// 1 continuous, 2 one per employee, 51 address block first, 99 CSV only.
[[nodiscard]] std::uint8_t PayslipOutputMode();
// 0 to 10, the client variant.
[[nodiscard]] std::uint8_t PayslipVariant();
[[nodiscard]] bool PayslipHoliday2020Column();
// Test and bench hooks: the settings as a run sets them.
void SetPayslipRunSettings(std::uint8_t mode, std::uint8_t variant, bool holiday_2020_column);

// The client variant of the company parameters: P124 11 → 4, 12 → 6,
// 21 → 3, 81 → 7, 85 → 8, 89 → 2; another P124 with P018 27 → 1; else
// P125 32 → 9; else 0. A company in the first list of payslip company IDs
// gets 10 whatever the rest says.
[[nodiscard]] std::uint8_t DecidePayslipVariant(std::uint8_t p124, std::uint8_t p018, std::uint8_t p125,
                                                std::string_view company_id);

// The two installation lists of company IDs the payslip reads (the client
// lists "E" and "F" of DISTRIB.INI, empty by default): the first gives
// variant 10 and the caption "Osobní ohod.", the second the "Pevná složka
// mzdy" wording.
[[nodiscard]] bool IsPayslipVariant10Company(std::string_view company_id);
[[nodiscard]] bool IsFixedWagePartCompany(std::string_view company_id);

// The holiday values several columns share, from the master record's
// holiday items: the balance in hours and in days (halves by the shift of
// kind 1, plus what is left of 2020), and the days left of 2020.
struct TPayslipHoliday {
  double balance_hours = 0;
  double balance_days = 0;
  double remaining_2020_days = 0;
};
[[nodiscard]] TPayslipHoliday PayslipHolidayOf(master::Type_Kmen_obj& employee);
// The same from his holiday items as payrolldata::HolidayItemsOf reads
// them, for a payslip that shows some of them too.
[[nodiscard]] TPayslipHoliday PayslipHolidayOf(master::Type_Kmen_obj& employee,
                                               const payrolldata::THolidayItems& items);
// The days left of 2020 alone, as PayslipHolidayOf gives them: all a run
// asks of each employee it passes over to learn whether the payslips show
// the 2020 column, without reading his other holiday items.
[[nodiscard]] double PayslipRemaining2020Days(master::Type_Kmen_obj& employee);

// The wage-box caption with the basic wage W ("Y12a") of the wage form, into
// `out`, whose room is kept.
void BasicWageCaptionInto(double wage, bool hourly, bool fixed_wage_part_wording, std::string& out);
// The compensations caption with the average hourly earnings ("Y38c").
void CompensationsCaptionInto(double average, std::string& out);

// The first pass of a block-wise run: the period's master file read in
// order with each employee's wage sheets of months 1 .. last_month, kept
// only as long as the payslip employee test and the holiday check of 2020
// look at him; the employees who pass, in file order, and whether any of
// them has holiday left of 2020. False when the view would not read the
// files (the shared master serves it, or there is no wage-list file): the
// run then loads its employees whole.
// With an offer, each employee who passes is also added to it, in the
// same order, for a selection list to show; with a list, only the listed
// employees are kept and looked at, in the list's order.
bool FindPayslipEmployees(VlFTTableIndexFilter& view, int last_month, std::vector<TPayslipBlockRow>& rows,
                          bool& holiday_2020, tableview::TEmployeeChoiceRows* offer = nullptr,
                          const TListedEmployees* listed = nullptr);

// The layout builder (the "VlF_Pts" unit) and the report's slot for it.
void BuildPayslipLayout(std::ostream& out);
using TPayslipLayoutProc = void (*)(std::ostream&);

// Columns, layout and parameters of a job over a loaded and narrowed view
// (the run settings already set); variant 6's free text is given.
void PreparePayslipJob(printtemplates::TExtKovraSes& job, const std::string& free_text);

// Stores a prepared job into the data set, one member per employee keyed
// by his ID ("Y1e"), with the print option (P124 in variants 7 and 8).
// The engine stops laying out at its last page (9999 unless a range says
// otherwise); a set needs every employee's page, so the range is widened
// to the rows first. False when nothing was stored.
bool StorePayslips(printtemplates::TExtKovraSes& job, std::unique_ptr<printtemplates::IReportMemberSet>& set,
                   int print_option);

// The run: choice 0 → mode 1, 51, 99, anything else → mode 2 (2 or more,
// other than 51 and 99, stores into the data set). The caller's view, when
// given, must be a payslip view; it keeps its rows and index lists after
// the free procedure.
void RunPayslipReport(std::int32_t employee_id, tableview::TExtTableIndexFilter* view, int choice);
// The run over the employees of a caller's rows (their IDs in the rows'
// order), read from the period's files a block at a time into the run's own
// view, the caller's view untouched. False when the files cannot be read so
// (the shared master serves the views, or there is no wage-list file):
// nothing was run then, and the caller runs over its view instead.
bool RunPayslipReportOf(const std::vector<std::int32_t>& employee_ids, int choice);
// The dispatcher's and the employee list's run: the start parameters'
// second action value 1 → choice 0, 51, 99, anything else → 1.
void RunPayslipReportByAction(std::int32_t employee_id);
void FreePayslipReport();

[[nodiscard]] VlFTTableIndexFilter* PayslipView();
// The run employee ID: -1 outside a run.
[[nodiscard]] std::int32_t PayslipRunEmployeeId();
// The data set of the last store-mode run (the e-mail distribution's).
[[nodiscard]] std::unique_ptr<printtemplates::IReportMemberSet>& PayslipMemberSet();

}  // namespace pel::reports
