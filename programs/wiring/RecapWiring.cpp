#include "programs/wiring/RecapWiring.h"

#include "reports/childunion/ReportOrder.h"
#include "reports/childunion/forms/F_DialogSes.h"
#include "reports/frame/PeriodRange.h"
#include "reports/frame/ReportFrame.h"
#include "reports/levies/forms/F_Obdobi.h"
#include "reports/personnelcourses/CourseRange.h"
#include "reports/personnelcoursesforms/F_VseObd.h"
#include "reports/recap/WageRecap.h"
#include "ui/dialogs/F_ObecObd.h"
#include "ui/dialogs/F_OdObd_DoObd.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::programs {

void InstallRecapWiring() {
  // The numbered reports of a month range ask through the one dialog of the
  // levy reports.
  const auto ask = [](int current, int& from_month, int& to_month) {
    return reports::AskReportMonthRange(current, from_month, to_month, false);
  };
  (void)reports::SetRecapMonthAsker(ask);
  (void)reports::SetReportMonthRangeAsker(ask);
  // The shares basis: the months alone.
  (void)reports::SetReportMonthsFromToAsker(reports::ShowMonthsFromToForm);
  // The reports that reach back before the year: the period choice and the
  // from-to form between bounds.
  (void)reports::SetReportPeriodRangeResolver(ui::ResolvePeriodRange);
  (void)reports::SetPeriodRangeForm(ui::ShowPeriodRangeForm);
  // The numbered reports' sort choice: the program's selection dialog.
  (void)reports::SetSortChooser(ui::ShowSelectionDialogSimple);
  (void)reports::SetSortChooserFrom(ui::ShowSelectionDialog);
  // The order with grouping and a page per group of the children's list.
  (void)reports::childunion::SetReportOrderDialog(reports::childunion::ShowReportOrderForm);
  // All records or a range of months of the course and medical-check reports.
  (void)reports::personnelcourses::SetAllOrPeriodDialog(reports::personnelcoursesforms::ShowAllOrPeriodForm);
}

}  // namespace pel::programs
