// What the payroll program plugs in before its first window: the openers
// of the action ranges, the report units, the table forms and their
// preparations, the screens' choices and the files' save dialogs.
#include "programs/wiring/PelmoraWiring.h"

#include <QApplication>
#include <QFileDialog>
#include <array>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "accounting/forms/AccountingCopyForm.h"
#include "accounting/forms/AccountingFileList.h"
#include "accounting/forms/AccountingGroupsBrowser.h"
#include "accounting/forms/AccountingRunWindow.h"
#include "accounting/forms/PostingTemplatesScreen.h"
#include "accounting/forms/RePostedItemsScreen.h"
#include "accounting/loader/accounting_loader.h"
#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/EmployeeCsvExportForm.h"
#include "editors/master/newemployee/NewEmploymentVariants.h"
#include "codelists/forms/EmployeeList.h"
#include "worktickets/forms/WtTableForms.h"
#include "editors/bulk/forms/BulkTableForms.h"
#include "exchange/itemimport/forms/F_MesDbf.h"
#include "exchange/scheduleimport/forms/F_RPD.h"
#include "exchange/viewers/forms/DatView2.h"
#include "exchange/viewers/forms/U_IferDbfRoluj.h"
#include "filings/annualtax/forms/AnnualSettlementList.h"
#include "filings/annualtax/forms/AnnualSettlementMaintenance.h"
#include "filings/cssz/premiumdiscount/forms/PremiumDiscountNotice.h"
#include "filings/cssz/premiumdiscount/forms/PremiumRebateList.h"
#include "filings/cssz/registrations/forms/U_SocPO26Roluj.h"
#include "filings/cssz/registrations/forms/U_SocPORoluj.h"
#include "filings/cssz/registrations/forms/RegExportMenus.h"
#include "filings/eldp/forms/U_EldpVRoluj.h"
#include "filings/healthoverview/forms/OverviewScreenLinks.h"
#include "filings/pvpoj/forms/PvpojForms.h"
#include "filings/foreigners/forms/ForeignerExportMenuForm.h"
#include "filings/statistics/isp/forms/IspTab.h"
#include "filings/tax/dpfdp6/forms/FrameExport13.h"
#include "filings/statistics/incomerequest/forms/WPrijmyXmlForm2.h"
#include "filings/foreigners/forms/ForeignerNoticeScreenLink.h"
#include "filings/healthnotices/forms/ChangeCodeList.h"
#include "filings/healthnotices/forms/ChangeNoticePrints.h"
#include "filings/healthnotices/forms/EmployeeContextMenu.h"
#include "filings/healthnotices/forms/HealthChangeList.h"
#include "filings/healthnotices/forms/InsurerExportMenus.h"
#include "filings/records/forms/JmhzCorrectionCheckWindow.h"
#include "filings/jmhz/editors/forms/JmhzEditorForms.h"
#include "filings/jmhz/screens/forms/U_JMHZHlasRoluj.h"
#include "filings/tax/TaxFilingExport.h"
#include "filings/tax/forms/F_DanPrij.h"
#include "filings/tax/annexforms/WDtDPp.h"
#include "filings/tax/forms/TaxReportUnits.h"
#include "filings/withholding/forms/F_SrazDanPrij.h"
#include "filings/jmhz/dzmh/forms/F_MesicRok.h"
#include "filings/jmhz/selection/forms/TVyberTabKovraRoluj.h"
#include "filings/statistics/ispv/forms/IspVTabMP.h"
#include "editors/master/form/F_NovZam.h"
#include "editors/master/form/ListActionsRun.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "reports/wages/U_S_VypS.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "editors/monthly/deviations/forms/U_MonthlyDeviations.h"
#include "editors/monthly/overviews/engine/WageAssessmentDocuments.h"
#include "editors/monthly/overviews/forms/DeductionOrderScreen.h"
#include "editors/monthly/overviews/forms/MonthlyItemSelection.h"
#include "editors/monthly/wageitems/forms/AdvanceChanges.h"
#include "editors/monthly/wageitems/forms/DeductionDocuments.h"
#include "editors/monthly/wageitems/forms/EmployeeMonthlyItems.h"
#include "editors/monthly/wageitems/forms/WageAdvanceRun.h"
#include "editors/monthly/wageitems/forms/WageItemDocuments.h"
#include "editors/params/U_Par123.h"
#include "exchange/monthexport/forms/F_ExportDbCsv.h"
#include "exchange/reportmail/forms/U_ReportMailLists.h"
#include "editors/personnel/editor/F_Pers1_6.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/FrameEdVybMzdUd.h"
#include "mainwindow/frames/FrameDolni3S.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "mainwindow/frames/FrameKmen.h"
#include "mainwindow/frames/FZobrZamTyp.h"
#include "mainwindow/frames/ListFrames.h"
#include "mainwindow/forms/MainWindowRun.h"
#include "mainwindow/forms/wPodminky.h"
#include "printtemplates/forms/PdfSignForm.h"
#include "printtemplates/forms/TestTisk.h"
#include "printtemplates/forms/U_QJKIMP.h"
#include "printtemplates/forms/U_VlOdeslani.h"
#include "programs/wiring/PayslipWiring.h"
#include "programs/wiring/FilingScreensWiring.h"
#include "programs/wiring/HolidayReportWiring.h"
#include "programs/wiring/MonthCycleWiring.h"
#include "programs/wiring/RecapWiring.h"
#include "programs/wiring/PersonnelCodeWiring.h"
#include "programs/wiring/PersonnelEditorWiring.h"
#include "programs/wiring/SickLeaveWiring.h"
#include "programs/wiring/TaxMailWiring.h"
#include "programs/wiring/ReportChoiceWiring.h"
#include "programs/wiring/WageItemSheetWiring.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/startup/PelmoraApp.h"
#include "payments/forms/F_BankMenu.h"
#include "params/company/param_services.h"
#include "payrolldata/activity/KmenDerivedItems.h"
#include "payrolldata/codelists/U_Cis.h"
#include "payrolldata/startcheck/StartupDataCheck.h"
#include "printtemplates/InfoTextReport.h"
#include "printtemplates/QjfMemberSet.h"
#include "printtemplates/WPRollpts.h"
#include "printtemplates/window/TemplateWindowOpener.h"
#include "reportdesigner/designer/DesignerHost.h"
#include "reportdesigner/designer/FormSestE.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportdesigner/preview/SestPrev.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "reportengine/definition/SestavaTyp.h"
#include "payments/fundforms/FormFondy.h"
#include "payments/fundforms/PostalForms.h"
#include "reports/frame/ReportUnits.h"
#include "sickleave/prints/SickBenefitAnnexReport.h"
#include "reports/hourlywages/U_S_HMz.h"
#include "reports/levies/forms/F_Mesic.h"
#include "reports/foreignnoticeforms/U_NastVystCizRoluj.h"
#include "reports/incomeconfirmprintforms/U_PotZdPRoluj.h"
#include "filings/statistics/p204/forms/CsuP204Tab.h"
#include "filings/statistics/p1c01/forms/TabPedPracP1C.h"
#include "exchange/exports/forms/F_CSVImport.h"
#include "exchange/exports/forms/F_ExpTQ.h"
#include "exchange/masterchanges/forms/F_ZmenUd.h"
#include "editors/personnel/paydev/forms/PayHistoryScreen.h"
#include "reports/personnelpay/u_P_MVyv.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"
#include "reports/withholdingconfirm/WithholdingConfirmationFile.h"
#include "reports/withholdingconfirmforms/U_PotZdPsRoluj.h"
#include "reports/incomeconfirm/IncomeConfirmationFile.h"
#include "reports/incomeconfirmforms/F_24PotZdP.h"
#include "reports/leavercertforms/CertificateActions.h"
#include "reports/wagelettersforms/U_MzdVymRoluj.h"
#include "reports/wagelettersforms/U_NetWageRoluj.h"
#include "reports/payslips/PayslipCsv.h"
#include "reports/payslips/U_S_VlF.h"
#include "reports/wageforms/F_KonstSraz.h"
#include "reports/statementforms/P104FinancovaniForm.h"
#include "reports/statementforms/PolOdmenyVyb.h"
#include "reports/wagerefund/U_S_ZadostAkceDetiRun.h"
#include "reports/wagerefundforms/U_ZADForm.h"
#include "services/windows/F_DownLoad.h"
#include "services/windows/F_IsirFind.h"
#include "services/backup/U_ManipRun.h"
#include "services/windows/F_ManipS.h"
#include "services/windows/F_NastavPrip.h"
#include "services/windows/ServiceTableForms.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ComputationErrorList.h"
#include "tableview/forms/F_InpHrM.h"
#include "tableview/forms/GridImportMenus.h"
#include "tableview/forms/OpenSources.h"
#include "tableview/forms/TableScreens.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"
#include "ui/app/window_system.h"
#include "ui/dialogs/InfoTextReports.h"
#include "ui/dialogs/qt_dialog_host.h"
#include "ui/viewers/DatView3.h"

namespace pel::programs {

void InstallMasterEditorReports(pel::params::AppContext& context) {
  context.LayerOpeners<pel::editors::master::TMasterEditorReports>().constant_deductions =
      [](pel::master::Type_Kmen_obj* employee) {
        struct TFree {
          ~TFree() { pel::reports::FreeConstantDeductionsReport(); }
        } free_job;
        pel::reports::PrintConstantDeductionsList(employee);
      };
}

void InstallInfoTextReports(pel::params::AppContext& context) {
  context.LayerOpeners<ui::TInfoTextReports>().info_text = [](const ui::TInfoTextReportText& text, bool to_viewer) {
    pel::printtemplates::TInfoTextBox box;
    box.FontName = text.FontName;
    box.Lines = text.Lines;
    try {
      (void)pel::printtemplates::ShowInfoTextReport(&box, to_viewer);
    } catch (const std::exception& e) {
      pel::core::ShowReportStartError(e.what());
    }
    pel::printtemplates::FreeInfoTextReport();
  };
}

void InstallPelmoraProgram(pel::params::AppContext& context, pel::params::TPelmoraStartServices& services) {
  InstallMasterEditorReports(context);
  InstallInfoTextReports(context);
  // Action codes 1-2999: the numbered reports through the report dispatcher.
  context.openers.run_report = pel::reportdesigner::RunReportByActionCode;
  // Action codes 3001-3999: the stored text reports.
  context.openers.run_stored_report = pel::printtemplates::RunStoredTextReport;
  // Action codes 4001-4100 from the payroll window: the module modal over it.
  context.openers.run_bank_task = [](pel::params::OwnerWindow owner) {
    (void)pel::payments::forms::RunBankTask(static_cast<QWidget*>(owner));
    return 0;
  };
  // Action codes 4101-4150 and 4151-4199: the postal task and the fund
  // module over the payroll window.
  context.openers.run_postal_task = [](pel::params::OwnerWindow) {
    (void)pel::payments::fundforms::RunVeveviTask();
    return 0;
  };
  context.openers.run_funds_task = [](pel::params::OwnerWindow) {
    (void)pel::payments::fundforms::RunFundsTask(true);
    return 0;
  };
  services.check_data_files = pel::payrolldata::CheckDataFilesAgainstMaster;
  // The parameters keep the representative's function as its number in
  // the period's job-function table; its text comes from that table, read
  // when it is asked for, so an entry the user just added shows at once.
  pel::params::SetExtCodeListHook([](int kind, std::int32_t id) {
    if (kind != 1) return std::string();
    pel::payrolldata::TExtObjectListExtMzdyCis functions(1);
    if (functions.Load(nullptr) != pel::core::LoadResult::Loaded) return std::string();
    return functions.ContentById(id);
  });
  pel::payrolldata::InstallKmenDerivedItems();
  pel::mainwindow::InstallMainWindow(services, context);
  // The preview offers saving into the employee's and the company's
  // documents while the main window runs, under the company's documents
  // folder; the window's end takes it back.
  services.run_main_window = [run = std::move(services.run_main_window)](
                                 const std::function<void(const char*)>& set_step) {
    pel::params::TParam* param = pel::params::CompanyParamsOrNull();
    pel::reportdesigner::SetDocumentsFolder(param ? pel::core::TrimSpaces(param->ItemText("P329")) : std::string());
    struct Cleared {
      ~Cleared() { pel::reportdesigner::SetDocumentsFolder({}); }
    } cleared;
    return run(set_step);
  };
  services.run_postal_task = [] { return pel::payments::fundforms::RunVeveviTask(); };
  services.run_funds_task = [] { return pel::payments::fundforms::RunFundsTask(false); };
  // Tasks 4001-4100: the bank module window is the program's main window.
  services.run_bank_task = pel::payments::forms::RunBankTaskAsProgram;
  // Tasks 4102-4150: the change-log list of the task's year is the program.
  services.open_change_log = [](int year) {
    pel::mainwindow::OpenTableForm(188, false, std::to_string(year), nullptr, nullptr, -1);
    return true;
  };
  // The engine's edit operations open the report designer.
  pel::reportdesigner::designer::InstallDesignerHost();
  pel::services::InstallDownloadWindows(nullptr);
  pel::services::InstallMaintenanceRunner();
  {
    // A table restore asks for its month in the report-month dialog.
    pel::services::TManipChoices choices;
    choices.month = [](std::uint8_t& month, const std::array<bool, 13>& available) {
      pel::reports::TAvailableMonths months{};
      for (int m = 1; m <= 12; ++m) months[static_cast<std::size_t>(m - 1)] = available[static_cast<std::size_t>(m)];
      return pel::reports::ChooseMonthForReport(month, months);
    };
    (void)pel::services::SetManipChoices(std::move(choices));
  }
  pel::services::InstallConnectionSettingsEditor();
  pel::tableview::InstallComputationErrorTable();
  pel::tableview::InstallSharedMasterLoader();
  // The table screens built so far, by form number.
  pel::tableview::RegisterTableScreens();
  static pel::filings::jmhzselection::SelectionOutputBuilder selection_output;
  pel::tableview::SetViewOutputBuilder(&selection_output);
  pel::mainwindow::RegisterHelpFileTableForm();
  pel::mainwindow::RegisterFileLabelRestoreTableForm();
  // Form 202: the settings of the electronic signature of PDF documents.
  pel::tableview::RegisterTableFormOpener(202, [](const pel::tableview::TTableFormCall&) {
    (void)pel::printtemplates::EnsurePdfSignForm(true);
    return false;
  });
  context.openers.show_help = pel::mainwindow::HelpViewer();
  // The report designer's help key opens the program's help at its
  // contents, as the other windows' "Obsah" does: the designer's own WinHelp
  // file has no viewer here.
  pel::reportdesigner::designer::TFormSestE::SetHelpOpener(
      [&context](const std::string&) { context.ShowHelp(pel::mainwindow::kHelpContentsContext); });
  context.openers.edit_item_conditions = pel::mainwindow::ItemConditionsDialogEditor();
  pel::printtemplates::RegisterQJKImportTableForm();
  // "Přes tiskovou šablonu" of every list screen opens the RTF template window.
  context.LayerOpeners<pel::tableview::TGridFormOpeners>().template_window =
      pel::printtemplates::window::TemplateWindowOpener();
  // A list screen's related form opens through the table dispatcher, read-only
  // where the screen's cell may not be edited. The column's alias goes as the
  // parameter and the asking grid form as the link, so that the related table
  // starts on the cell's value and its "Převzít" hands the row back to it.
  context.LayerOpeners<pel::tableview::TGridFormOpeners>().table_form =
      [](int unit, bool editable, pel::tableview::TExtTableIndexFilter* data, pel::tableview::THrprik* form, int mode,
         const std::string& alias) {
        pel::tableview::TParentFormOpenSource opener;
        opener.Parent = form;
        pel::mainwindow::OpenTableForm(unit, !editable, alias, data, nullptr, mode,
                                       form != nullptr ? &opener : nullptr);
      };
  pel::exchange::masterchanges::RegisterMasterDataChangeImportTableForm();
  pel::exchange::exports::RegisterCsvPersonalNumberTableForm();
  pel::exchange::exports::RegisterStaffExportTableForm();
  pel::printtemplates::RegisterPayslipDistributionTableForm();
  pel::exchange::reportmail::RegisterReportMailTableForms();
  // The declarations' and the requests' lists print and fill through the
  // tax forms.
  pel::programs::InstallTaxFormMailRuns();
  pel::exchange::monthexport::RegisterMonthExportTableForm();
  pel::editors::RegisterComputationParametersTableForm();
  pel::editors::bulk::RegisterBulkChangeTableForms();
  pel::exchange::itemimport::RegisterMonthlyDbfImportForm();
  pel::exchange::scheduleimport::RegisterScheduleImportForm();
  pel::exchange::viewers::RegisterDataFileViewerForm();
  pel::exchange::viewers::RegisterDbfSummaryTableForm();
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
  // The taxable-income confirmations (form 93) and their print; the list's
  // update opens the confirmation's editor.
  pel::reports::RegisterIncomeConfirmationList();
  pel::filings::statistics::incomerequest::RegisterIncomeRequestForm();
  // The registration notices of the 2026 layout (form 219).
  pel::filings::registrations::RegisterRegistrationNoticeList();
  // The registration notices of the older layout (form 37, after the ONZ
  // builder of form 80) and the export menus of both list screens.
  pel::filings::registrations::onzlist::RegisterOnzNoticeList();
  pel::filings::registrations::RegisterRegistrationExportMenus();
  // The pension record sheets (form 36) with their Export menu.
  pel::filings::eldpforms::RegisterEldpLists();
  // The pay and function history of one employee (form 67).
  pel::personnel::paydev::RegisterPayHistoryScreen();
  // The 2025 sick-leave cases (form 215, action 640).
  pel::sickleave::screens::RegisterSickLeaveCaseList();
  // The quarterly labour statement P2-04 (form 111, action 1112).
  pel::filings::statistics::p204::RegisterP204Dialog();
  // The P1c-01 teaching-staff list (form 174, action 1175).
  pel::filings::statistics::p1c01::RegisterP1cTeachingStaffList();
  pel::programs::InstallSickLeaveScreens(context);
  // The withholding income confirmations' list (form 156), its editor and print.
  pel::reports::withholdingconfirm::RegisterWithholdingConfirmationList();
  context.LayerOpeners<pel::reports::TIncomeConfirmationOpeners>().open_confirmation_editor =
      [](pel::payrolldata::TExtObjectListPotZdP& list, pel::payrolldata::Type_PotZdP_obj& confirmation) {
        pel::reports::ShowIncomeConfirmationEditor(list, confirmation.PersonalNumber());
      };
  // The net wages of chosen months (form 158); its related forms go through
  // the dispatcher again.
  pel::reports::wageletters::RegisterNetWageList();
  // The wage assessment letters (form 177) and their parameter letter (179).
  pel::reports::wageletters::RegisterWageAssessmentForms();
  pel::reports::leavercertforms::RegisterCertificateForms();
  pel::reports::foreignnoticeforms::RegisterForeignerNoticeList();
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
  // The accounting run's files and groups, read-only.
  pel::accounting::RegisterAccountingFileLists();
  pel::accounting::RegisterAccountingGroupsBrowser();
  // The re-posted wage items (forms 171 and 175).
  pel::accounting::RegisterRePostedItemsScreens();
  pel::accounting::RegisterPostingTemplateTable();
  // The accounting run ("W145T") over the company's month, ending with the
  // output of the company's accounting format.
  pel::accounting::RegisterAccountingRunForm({.load_input = pel::accounting::LoadAccountingRunInputOfCompany,
                                              .output = pel::accounting::CompanyOutputStep(),
                                              .open_copy = [](const pel::accounting::AccountingRunInput&) {
                                                (void)pel::accounting::OpenAccountingCopyOfCompany();
                                              }});
  // The copy of the output files ("W128T", form 127).
  pel::accounting::RegisterAccountingCopyForm();
  pel::editors::RegisterEmployeeSelectionTableForm();
  pel::editors::wageitems::RegisterWageItemTableForms();
  pel::editors::wageitems::RegisterWageAdvanceTableForm();
  pel::editors::wageitems::RegisterMonthlyDeductionTableForms();
  pel::editors::wageitems::RegisterEmployeeItemTableForms();
  pel::editors::wageitems::RegisterAdvanceChangesTableForm();
  pel::editors::overviews::RegisterOverviewTableForms();
  pel::editors::overviews::RegisterDeductionOrderTableForm();
  pel::editors::overviews::RegisterWageAssessmentPreparations();
  pel::reports::RegisterIncomeConfirmationPreparations();
  pel::reports::withholdingconfirm::RegisterWithholdingConfirmationCreation();
  pel::services::RegisterServiceTableForms();
  pel::codelists::RegisterCodeListTableForms();
  // The staff-financing screen opens the P1-04 financing form of an employee.
  pel::reports::InstallP104FinancingForm();
  pel::worktickets::forms::RegisterWorkTicketTableForms();
  pel::editors::deviations::RegisterDeviationTableForms();
  pel::filings::jmhz::dzmh::RegisterDzmhQueryTableForms();
  // The follow-up the user chose in the employee list, with the employees
  // it chose, goes on to the main window's loop round form 7.
  if (const auto* list = pel::tableview::TableFormOpener(7)) {
    pel::tableview::RegisterTableFormOpener(7, [open = *list](const pel::tableview::TTableFormCall& call) {
      const bool again = open(call);
      pel::mainwindow::SetEmployeeListFollowUp(pel::codelists::GetEmployeeListResult(),
                                               pel::tableview::SelectedEmployees().list);
      return again;
    });
  }
  // "Kmenová data" of every list screen opens the master-record editor over
  // the screen's own employee list.
  context.LayerOpeners<pel::tableview::TGridFormOpeners>().master_record_editor =
      [](pel::tableview::TExtTableIndexFilter* holder, int id, pel::tableview::THrprik*, int personal_number) {
        if (holder == nullptr || !holder->EOLKmen) return std::vector<int>{};
        return pel::editors::master::OpenMasterEditorForEmployee(*holder->EOLKmen, id, personal_number, "", holder);
      };
  // "Tisk tabulky" of the grid forms: the grid as it stands, through the
  // report engine's preview.
  context.LayerOpeners<pel::tableview::TGridFormOpeners>().table_print =
      [](pel::tableview::THrprik& form, bool only_marked, const std::vector<std::string>& info_lines) {
        (void)pel::printtemplates::WPRollpts::PrintGrid(
            std::make_unique<pel::printtemplates::WPRollpts::TSnapshotPrintSource>(
                form.ExportSnapshot(), form.FSettings.print, form.NadpisTabulky(),
                pel::printtemplates::WPRollpts::ProcessingPeriodText(), info_lines, only_marked));
      };

  // "Nový zaměstnanec" of the employee list adds employees to its list.
  pel::codelists::TabAkKmUdKovraRoluj::AddNewEmployeeAction() = pel::editors::master::AddNewEmployeeFromList;
  // The employee list's buttons that have their operations so far.
  {
    using Employees = pel::codelists::TabAkKmUdKovraRoluj;
    using View = pel::tableview::TExtTableIndexFilter;
    auto on_list = [](bool (*action)(pel::master::TExtObjectListKmen&, std::int32_t)) {
      return [action](View* data, std::int32_t number) { return data && data->EOLKmen && action(*data->EOLKmen, number); };
    };
    Employees::Operations().CancelOrRestoreEmployee = on_list(pel::editors::master::ToggleCancelEmployeeOfRun);
    Employees::Operations().RestoreEmployment = on_list(pel::editors::master::RestoreEmploymentOfRun);
    Employees::Operations().CancelDepartment = on_list(pel::editors::master::CancelUnitOfRun);
    Employees::Operations().RestoreDepartment = on_list(pel::editors::master::RestoreUnitOfRun);
    Employees::Operations().RenumberDepartment = on_list(pel::editors::master::RenumberUnitOfRun);
    // The master data as they were before the computation, read-only.
    Employees::Operations().MasterDataBeforeComputation = [](View*, std::int32_t number) {
      pel::editors::master::PreviewMasterINOfRun(number);
      return false;
    };
    // "Personální data": the personnel data editor over the current employee,
    // with the pages built in folders of their own.
    pel::programs::InstallPersonnelEditorPages();
    Employees::Operations().PersonnelData = [](View* data, std::int32_t id) {
      pel::editors::personnel::OpenPersonnelEditorForEmployee(nullptr, data, id);
    };
    Employees::Operations().DeleteArchivedEmployees = [](View* data, const std::vector<std::int32_t>& ids) {
      return data && data->EOLKmen && pel::editors::master::DeleteEmployeesFromArchiveOfRun(*data->EOLKmen, ids);
    };
    pel::codelists::InstallEmployeeScreenOperations();
    // "Export pro Tollerwick" of the list's pop-up menu.
    Employees::Operations().ExportEmployees = pel::codelists::ExportEmployeesCsv;
    Employees::Operations().ShowDocuments = [](const std::string& folder, const std::string& user_text,
                                             const std::string& name, const std::string& id_text) {
      ui::ShowEmployeeDocuments(0, nullptr, folder, user_text, name, id_text);
    };
  }
  // A new employment of a known person asks which of his data to carry over.
  pel::editors::master::SetNewEmploymentCopies(
      [](const pel::master::Type_Kmen_obj& fresh, const pel::master::Type_Kmen_obj& source, std::uint8_t kind) {
        pel::editors::master::TCopyFlags flags{};
        const pel::codelists::TVariantFlags chosen = pel::codelists::AskVariants(fresh, source, kind);
        for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = chosen[i];
        return flags;
      },
      [](const pel::editors::master::TCopyFlags& flags, const pel::master::Type_Kmen_obj& source,
         const pel::master::Type_Kmen_obj& fresh) {
        pel::codelists::TVariantFlags chosen{};
        for (std::size_t i = 0; i < chosen.size(); ++i) chosen[i] = flags[i];
        pel::codelists::CopyChosenPersonnelFiles(chosen, source, fresh);
      });
  // The frames the list screens dock around their grids.
  pel::mainwindow::RegisterListFrames();
  pel::mainwindow::RegisterEmployeeFrames();
  // The employee frame's "hidden employees" button asks the kinds' dialog.
  context.LayerOpeners<pel::mainwindow::TFrameOpeners>().hidden_kinds_dialog = pel::mainwindow::AskHiddenEmployeeKinds;
  pel::mainwindow::RegisterButtonFrames();
  pel::tableview::RegisterGridImportMenus();
  pel::mainwindow::RegisterLowerFrames();
  pel::mainwindow::RegisterColumnChoiceFrames();
  pel::mainwindow::RegisterCalendarFrame();
  (void)pel::printtemplates::SetMemberSetFactory(pel::printtemplates::NewQjfMemberSet);
  pel::printtemplates::RegisterInfoTextReport();
  pel::reports::RegisterReportUnits();
  // Form 193: the holiday entitlement computed again, then the holiday overview.
  pel::reports::RegisterHolidayRecalculationForm();
  // The children's-events wage-refund request and its data window.
  pel::reports::RegisterWageRefundReportUnits();
  pel::reports::InstallWageRefundForm();
  pel::reports::RegisterHourlyWageReportUnits();
  // The annex to a benefit claim for chosen employees (report 208).
  pel::sickleaveprints::RegisterSickBenefitAnnexReportUnit();
  // The monthly tax-bonus request and the printed statement of withheld tax.
  pel::filings::tax::RegisterTaxFilingReportUnits();
  pel::filings::tax::RegisterTaxSettlementTableForm(context);
  // The ISP survey's dialog of action 1138.
  pel::filings::statistics::isp::RegisterIspTableForm();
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
  // The personnel code lists' table forms and report 155's course choice.
  pel::programs::InstallPersonnelCodeWiring();
  // The employee selection of the holiday overview and the holiday reserve.
  pel::programs::InstallHolidayReportWiring();
  // The cancelled employees' move to the archive chooses in "W14T".
  pel::programs::InstallMonthCycleWiring();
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
