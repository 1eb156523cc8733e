#include "programs/wiring/ReportsWiring.h"

#include <QFileDialog>
#include <QString>
#include <filesystem>
#include <string>

#include "base/app/AppContext.h"
#include "programs/wiring/HolidayReportWiring.h"
#include "programs/wiring/PayslipWiring.h"
#include "programs/wiring/RecapWiring.h"
#include "programs/wiring/ReportChoiceWiring.h"
#include "programs/wiring/WageItemSheetWiring.h"
#include "reports/foreignnoticeforms/ForeignNoticeList.h"
#include "reports/frame/ReportUnits.h"
#include "reports/hourlywages/HourlyWageReports.h"
#include "reports/incomeconfirm/IncomeConfirmationFile.h"
#include "reports/incomeconfirmforms/F_24PotZdP.h"
#include "reports/incomeconfirmprintforms/IncomeConfirmationList.h"
#include "reports/leavercertforms/CertificateActions.h"
#include "reports/payslips/PayslipCsv.h"
#include "reports/personnelpay/u_P_MVyv.h"
#include "reports/statementforms/P104FinancovaniForm.h"
#include "reports/statementforms/PolOdmenyVyb.h"
#include "reports/wageforms/F_KonstSraz.h"
#include "reports/wagelettersforms/WageLetterList.h"
#include "reports/wagelettersforms/NetWageScreen.h"
#include "reports/wagerefund/RefundRequestRun.h"
#include "reports/wagerefundforms/U_ZADForm.h"
#include "reports/withholdingconfirm/WithholdingConfirmationFile.h"
#include "reports/withholdingconfirmforms/WithholdingConfirmationList.h"

namespace pel::programs {

void InstallReportsWiring(pel::base::AppContext& context) {
  // The taxable-income confirmations (form 93) and their print; the list's
  // update opens the confirmation's editor.
  pel::reports::RegisterIncomeConfirmationList();
  context.LayerOpeners<pel::reports::TIncomeConfirmationOpeners>().open_confirmation_editor =
      [](pel::payrolldata::TExtObjectListPotZdP& list, pel::payrolldata::Type_PotZdP_obj& confirmation) {
        pel::reports::ShowIncomeConfirmationEditor(list, confirmation.PersonalNumber());
      };
  pel::reports::RegisterIncomeConfirmationPreparations();
  // The withholding income confirmations' list (form 156), its editor and print.
  pel::reports::withholdingconfirmforms::RegisterWithholdingConfirmationList();
  pel::reports::withholdingconfirm::RegisterWithholdingConfirmationCreation();
  // The net wages of chosen months (form 158); its related forms go through
  // the dispatcher again.
  pel::reports::wagelettersforms::RegisterNetWageList();
  // The wage assessment letters (form 177) and their parameter letter (179).
  pel::reports::wagelettersforms::RegisterWageAssessmentForms();
  pel::reports::leavercertforms::RegisterCertificateForms();
  pel::reports::foreignnoticeforms::RegisterForeignerNoticeList();
  // The staff-financing screen opens the P1-04 financing form of an employee.
  pel::reports::InstallP104FinancingForm();
  pel::reports::RegisterReportUnits();
  // Form 193: the holiday entitlement computed again, then the holiday overview.
  pel::reports::RegisterHolidayRecalculationForm();
  // The children's-events wage-refund request and its data window.
  pel::reports::RegisterWageRefundReportUnits();
  pel::reports::InstallWageRefundForm();
  pel::reports::RegisterHourlyWageReportUnits();
  pel::reports::InstallConstantDeductionsDialog();
  // The wage items of the labour-cost statement's rows.
  pel::reports::InstallUnp4ItemDialog();
  // The payslips' choice of employees and the form payslip's CSV file.
  // The employee selection of the payslip runs without a view, and the
  // distribution screen's payslip runs.
  pel::programs::InstallPayslipWiring();
  // The wage-item sheets' month, employees and the employee list's 116.
  pel::programs::InstallWageItemSheetWiring();
  // The month range of the payment and other-deduction recapitulations.
  pel::programs::InstallRecapWiring();
  // The confirmations' employee selection list and quarter dialog.
  pel::programs::InstallReportChoiceWiring();
  // The employee selection of the holiday overview and the holiday reserve.
  pel::programs::InstallHolidayReportWiring();
  (void)pel::reports::SetPayslipCsvFileChooser([](std::string& name, std::string& folder) {
    const QString chosen = QFileDialog::getSaveFileName(nullptr, {}, QString::fromStdString(folder + name),
                                                        QStringLiteral("CSV (*.CSV *.csv)"));
    if (chosen.isEmpty()) return false;
    const std::filesystem::path path(chosen.toStdString());
    name = path.filename().string();
    folder = path.parent_path().string() + "/";
    return true;
  });
  // Report 114's spreadsheet asks for its file here.
  (void)pel::reports::personnelpay::SetPayDevelopmentSheetChooser([](const std::string& folder,
                                                                      const std::string& name) {
    const QString chosen = QFileDialog::getSaveFileName(nullptr, QString::fromUtf8("Výběr souboru"),
                                                        QString::fromStdString(folder + name + ".xls"),
                                                        QString::fromUtf8("Soubor XLS (*.xls *.XLS);;Všechny soubory (*)"));
    return chosen.toStdString();
  });
}

}  // namespace pel::programs
