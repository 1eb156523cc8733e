#pragma once
// Pictures of the window programs' main forms on the sample company of an
// installed suite, built offscreen and saved with QWidget::grab. One small
// function per picture; the program runs them in order.
//
//   shots <suite root> <output folder> [month]

#include <string>
#include <vector>

namespace pel::tools {

struct ShotTarget {
  std::string root;        // installed suite root, ending with '/'
  std::string output_dir;  // ending with '/'
  int month = 1;
  int company = 1;  // the sample company's number in the data folder
};

// Pelmora's main window on the sample company: pelmora.png. False (after a
// line on standard error) when it could not be made.
bool ShotPelmora(const ShotTarget& target);

// The employee list of the sample company (employees.png) and the
// master-record editor over its first employee (master.png).
bool ShotEmployeeListAndEditor(const ShotTarget& target);

// The month's time deviations of all employees ("W24T"): deviations.png.
bool ShotMonthlyDeviations(const ShotTarget& target);

// Kovra's company list after the sample user's log-in: kovra.png.
bool ShotKovra(const ShotTarget& target);

// Refresko's update window over the installed versions: refresko.png.
bool ShotRefresko(const ShotTarget& target);

// Viewora's stored-report viewer over two page pictures: viewora.png.
bool ShotViewora(const ShotTarget& target);

// The report designer over a sample definition with a group, texts, data
// fields, a frame and a line, one element selected: designer.png.
bool ShotReportDesigner(const ShotTarget& target);

// The RTF template window over a small grid, a template with texts and
// tags in its three editors: templatewindow.png.
bool ShotTemplateWindow(const ShotTarget& target);

// The monthly calendar of the general work schedules on schedule 1:
// calendar-month.png.
bool ShotMonthCalendar(const ShotTarget& target);
// The yearly work calendar: calendar-year.png.
bool ShotYearCalendar(const ShotTarget& target);
// The employer's paying accounts of the bank tables: banks.png.
bool ShotBankPayers(const ShotTarget& target);
// The wage types to accounting groups: accounting.png.
bool ShotWageAccounting(const ShotTarget& target);
// The company's own re-posted wage items ("W172T"): reposted.png.
bool ShotRePostedItems(const ShotTarget& target);
// The monthly items of the employee with most of them side by side
// ("W47T"): items.png.
bool ShotItemsOverview(const ShotTarget& target);
// The payslip distribution list with its mail frame: distribution.png.
bool ShotPayslipDistribution(const ShotTarget& target);
// The mail settings of the sample user: mail.png.
bool ShotMailSettings(const ShotTarget& target);
// The text viewer over the month's instruction protocol: textviewer.png.
bool ShotTextViewer(const ShotTarget& target);
// The first page of the form payslip's preview of the first employee, drawn
// as a picture: payslip.png. The month's report sets are made first.
bool ShotPayslipPage(const ShotTarget& target);

// The dialogs of the month cycle and the reports: the period choice of the
// main window (period.png) and a report's month range (monthrange.png).
bool ShotPeriodDialogs(const ShotTarget& target);
// The item choice of the employee selection table ("W14T"): itemchoice.png.
bool ShotTableItemChoice(const ShotTarget& target);

// The probable-earnings calculator over the first employee of the master
// file: earnings.png.
bool ShotEarningsCalculator(const ShotTarget& target);

// The piece-rate tariff of the work-ticket module (form 105), over three
// sample rows laid into the module's table folder when it has no tariff:
// worktickets.png.
bool ShotWorkTicketTariff(const ShotTarget& target);

// The sick-leave client over a few queries and kept notifications in
// folders of its own: its query list (zorvik.png), the notification tab
// (zorvik-notifications.png), the settings form (zorvik-settings.png) and
// the import form over a query named at the start (import.png).
bool ShotZorvik(const ShotTarget& target);
// The e-submission client's main window over a few items: kovralink.png.
bool ShotKovralink(const ShotTarget& target);
// The registration notices of the entries built from the sample company
// (table form 219, registrations.png) and the item editor of the first
// (registration-item.png).
bool ShotRegistrationList(const ShotTarget& target);

// The computation parameters (table form 61) at its first page, its fields
// in their captioned groups: parameters.png.
bool ShotComputationParameters(const ShotTarget& target);

// The program; the exit code.
int RunShots(const std::vector<std::string>& args);

}  // namespace pel::tools
