#include "programs/wiring/FilingsWiring.h"

#include <QFileDialog>
#include <QString>
#include <filesystem>
#include <string>

#include "base/app/AppContext.h"
#include "filings/annualtax/forms/AnnualSettlementList.h"
#include "filings/annualtax/forms/AnnualSettlementMaintenance.h"
#include "filings/cssz/premiumdiscount/forms/PremiumDiscountNotice.h"
#include "filings/cssz/premiumdiscount/forms/PremiumRebateList.h"
#include "filings/cssz/registrations/forms/RegExportMenus.h"
#include "filings/cssz/registrations/forms/RegistrationList2026.h"
#include "filings/cssz/registrations/forms/OlderRegistrationList.h"
#include "filings/eldp/forms/EldpSheetList.h"
#include "filings/foreigners/forms/ForeignerExportMenuForm.h"
#include "filings/foreigners/forms/ForeignerNoticeScreenLink.h"
#include "filings/healthnotices/forms/ChangeCodeList.h"
#include "filings/healthnotices/forms/ChangeNoticePrints.h"
#include "filings/healthnotices/forms/EmployeeContextMenu.h"
#include "filings/healthnotices/forms/HealthChangeList.h"
#include "filings/healthnotices/forms/InsurerExportMenus.h"
#include "filings/healthoverview/forms/OverviewScreenLinks.h"
#include "filings/jmhz/dzmh/forms/F_MesicRok.h"
#include "filings/jmhz/screens/forms/JmhzReportListScreen.h"
#include "filings/pvpoj/forms/PvpojForms.h"
#include "filings/records/forms/JmhzCorrectionCheckWindow.h"
#include "filings/statistics/incomerequest/forms/WPrijmyXmlForm2.h"
#include "filings/statistics/isp/forms/IspTab.h"
#include "filings/statistics/ispv/forms/IspVTabMP.h"
#include "filings/statistics/p1c01/forms/TabPedPracP1C.h"
#include "filings/statistics/p204/forms/CsuP204Tab.h"
#include "filings/tax/TaxFilingExport.h"
#include "filings/tax/annexforms/WDtDPp.h"
#include "filings/tax/dpfdp6/forms/FrameExport13.h"
#include "filings/tax/forms/F_DanPrij.h"
#include "filings/tax/forms/TaxReportUnits.h"
#include "filings/withholding/forms/F_SrazDanPrij.h"
#include "programs/wiring/FilingScreensWiring.h"

namespace pel::programs {

void InstallFilingsWiring(pel::base::AppContext& context) {
  // The master editor's "Oznam. slevy" and the notice's save dialog.
  pel::filings::RegisterPremiumDiscountNotice();
  // The employees with a premium discount (form 204); its related forms go
  // through the dispatcher again.
  pel::filings::RegisterPremiumRebateList();
  pel::filings::pvpoj::RegisterPvpojDialogForm();
  pel::filings::healthoverview::RegisterHealthPaymentOverviewList(context);
  pel::filings::RegisterAnnualSettlementList();
  pel::filings::InstallAnnualSettlementMaintenance(context);
  pel::filings::RegisterJmhzCorrectionCheck();
  // The JMHZ report list screen (form 221).
  pel::filings::jmhz::screens::RegisterJmhzReportScreen();
  // The ISPV survey dialogs of the regular survey and of small enterprises
  // (forms 138 and 216).
  pel::filings::statistics::ispv::RegisterIspvDialogs();
  // The filing screens' openers: the JMHZ list's editors, the income
  // request's employee selection list.
  pel::programs::InstallFilingScreens(context);
  // The export menu of the foreigner notices' list (form 208).
  pel::filings::foreigners::RegisterForeignerExportMenu();
  pel::filings::tax::dpfdp6::RegisterDpfdp6ExportMenu();
  pel::filings::foreigners::ConnectForeignerNoticeScreens(context);
  pel::filings::healthnotices::forms::RegisterHealthChangeList();
  // The change list's prints and the VZP cover sheet of its export menu.
  pel::filings::healthnotices::forms::ConnectChangeNoticePrints(context);
  pel::filings::healthnotices::forms::RegisterChangeCodeList();
  pel::filings::healthnotices::forms::RegisterEmployeeContextMenu();
  pel::filings::healthnotices::forms::RegisterInsurerExportMenus();
  // The four annexes of the statement of withheld tax (forms 101, 100, 167, 168).
  pel::filings::tax::annexforms::RegisterTaxStatementAnnexForms();
  // The settlement of tax withheld at source (form 128).
  pel::filings::withholding::RegisterWithholdingSettlementForm();
  pel::filings::statistics::incomerequest::RegisterIncomeRequestForm();
  // The registration notices of the 2026 layout (form 219).
  pel::filings::registrations::RegisterRegistrationNoticeList();
  // The registration notices of the older layout (form 37, after the ONZ
  // builder of form 80) and the export menus of both list screens.
  pel::filings::registrations::onzlist::RegisterOnzNoticeList();
  pel::filings::registrations::RegisterRegistrationExportMenus();
  // The pension record sheets (form 36) with their Export menu.
  pel::filings::eldpforms::RegisterEldpLists();
  // The quarterly labour statement P2-04 (form 111, action 1112).
  pel::filings::statistics::p204::RegisterP204Dialog();
  // The P1c-01 teaching-staff list (form 174, action 1175).
  pel::filings::statistics::p1c01::RegisterP1cTeachingStaffList();
  // Where the tax statement's and the tax-bonus request's filings go.
  (void)pel::filings::tax::SetTaxFilingSaveChooser(
      [](std::string& name, std::string& folder, const std::string& extension) {
        // Both spellings of the extension: names on this system are case-sensitive.
        const QString ext = QString::fromStdString(extension);
        const QString filter = ext + " (*." + ext.toUpper() + " *." + ext.toLower() + ")";
        const QString chosen =
            QFileDialog::getSaveFileName(nullptr, {}, QString::fromStdString(folder + name), filter);
        if (chosen.isEmpty()) return false;
        const std::filesystem::path path(chosen.toStdString());
        name = path.filename().string();
        folder = path.parent_path().string() + "/";
        return true;
      });
  pel::filings::jmhz::dzmh::RegisterDzmhQueryTableForms();
  // The monthly tax-bonus request and the printed statement of withheld tax.
  pel::filings::tax::RegisterTaxFilingReportUnits();
  pel::filings::tax::RegisterTaxSettlementTableForm(context);
  // The ISP survey's dialog of action 1138.
  pel::filings::statistics::isp::RegisterIspTableForm();
}

}  // namespace pel::programs
