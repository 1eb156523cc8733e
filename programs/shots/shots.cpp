/*
 * Draws the payroll suite's windows on an installed sample company and saves them as PNG files.
 * RunShots checks the arguments, sets up one QApplication with a console dialog host and then
 * calls the shot functions in turn; a failed shot turns the exit status to 1 but does not stop the
 * rest. Shots that need the company's data run inside OnSampleCompany, which sets up process-wide
 * state (start parameters, logged-in user, record files) and clears it afterwards. Windows whose
 * opening call blocks are pictured from a timer queued before that call, which also closes them so
 * that the call returns. Because the shots share one process, each has to undo the global settings
 * it makes.
 */
#include "programs/shots/shots.h"

#include "exchange/itemimport/forms/F_MesDbf.h"
#include "exchange/masterchanges/forms/F_ZmenUd.h"
#include "exchange/monthexport/forms/MonthCsvExport.h"
#include "exchange/scheduleimport/forms/F_RPD.h"
#include "exchange/viewers/forms/DatView2.h"
#include "filings/statistics/incomerequest/forms/WPrijmyXmlForm2.h"
#include "filings/statistics/isp/forms/IspTab.h"
#include "filings/statistics/ispv/forms/IspVTabMP.h"
#include "filings/statistics/p1c01/forms/TabPedPracP1C.h"
#include "filings/statistics/p204/forms/CsuP204Tab.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "accounting/forms/RePostedItemsScreen.h"
#include "clients/kovralink/SubmissionItems.h"
#include "clients/kovralink/forms/BentrixForm.h"
#include "clients/security/forms/Fnastav.h"
#include "clients/store/QueryList.h"
#include "clients/zorvik/app/ZorvikClient.h"
#include "clients/zorvik/notifications/forms/NotificationListPage.h"
#include "filings/cssz/registrations/regbuilder/RegistrationBuilder.h"
#include "filings/cssz/registrations/forms/RegistrationList2026.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "tableview/engine/TableFormOpeners.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/designer/FormSestE.h"
#include "printtemplates/window/TemplateEditor.h"
#include "printtemplates/window/WSablonaForm.h"
#include "reportengine/run/TSestava.h"
#include "samples/TempDir.h"
#include "codelists/forms/EmployeeList.h"
#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/BankTables.h"
#include "codelists/forms/FundTables.h"
#include "codelists/forms/MonthlyCalendar.h"
#include "codelists/forms/WageAccountingTable.h"
#include "codelists/forms/WKalF.h"
#include "core/codepages/code_pages.h"
#include "editors/monthly/overviews/forms/MonthlyItemOverviews.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/master/form/U_PravdepodForm.h"
#include "programs/wiring/PersonnelEditorWiring.h"
#include "editors/personnel/editor/F_Pers1_6.h"
#include "editors/personnel/forms/FOboryVyb.h"
#include "filings/cssz/premiumdiscount/OzuspojExport.h"
#include "filings/annualtax/forms/RZDForm.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "filings/cssz/premiumdiscount/forms/F_OZUSPOJ23.h"
#include "filings/tax/TaxStatement.h"
#include "filings/tax/forms/TaxStatementPages.h"
#include "filings/withholding/WithholdingSettlement.h"
#include "filings/withholding/forms/F_SrazDanPrij.h"
#include "editors/monthly/deviations/forms/MonthlyDeviations.h"
#include "launcher/engine/InstalledVersions.h"
#include "launcher/forms/F_App.h"
#include "mainwindow/forms/FormMzdy.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/FrameDolni3S.h"
#include "mainwindow/frames/FrameEdVybMzdUd.h"
#include "mainwindow/frames/FrameKmen.h"
#include "mainwindow/frames/ListFrames.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "mainwindow/forms/PeriodChoice.h"
#include "editors/params/U_Par123.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payments/forms/F_BankMenu.h"
#include "payments/fundforms/FormFondy.h"
#include "payments/fundforms/PostalForms.h"
#include "payments/postal/PostalParams.h"
#include "payrolldata/banks/BankFolders.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "platform/dialogs/console_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "printtemplates/TextReportLauncher.h"
#include "printtemplates/forms/FMailNastav.h"
#include "printtemplates/forms/TiskEd.h"
#include "printtemplates/forms/ReportDistributionList.h"
#include "printtemplates/forms/U_WinProhl.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "reports/levies/forms/F_Ctvrt2.h"
#include "reports/levies/forms/F_Obdobi.h"
#include "ui/dialogs/F_OdObd_DoObd.h"
#include "reports/payslips/FormPayslip.h"
#include "tableview/engine/SelectedEmployees.h"
#include "samples/emf_page.h"
#include "tableview/forms/TabVyberKmenF.h"
#include "tableview/forms/WU_Roluj.h"
#include "samples/sample_company.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "reports/foreignnoticeforms/F_24NastVystCiz.h"
#include "reports/incomeconfirmforms/F_24PotZdP.h"
#include "reports/leavercertforms/F_14PotUP.h"
#include "reports/statementforms/P104FinancovaniForm.h"
#include "reports/wagelettersforms/WageLetterForm.h"
#include "payrolldata/certificates/withholding_certificates.h"
#include "reports/withholdingconfirmforms/F_21PotZdPs.h"
#include "reports/statementforms/PolOdmenyVyb.h"
#include "reports/statements/Unp4ItemSelection.h"
#include "tools/refresko/engine/U_Refresko.h"
#include "tools/refresko/window/U_UpdateForm.h"
#include "worktickets/files/tariff.h"
#include "worktickets/statistics/p204.h"
#include "worktickets/forms/TariffScreens.h"
#include "worktickets/forms/WtModule.h"
#include "reportengine/definition/TakingReportHost.h"

namespace fs = std::filesystem;

namespace pel::tools {

namespace {

// Renders the widget into a pixmap, which works for a window that was never shown too. An empty
// picture and a failed write are reported alike and give false. The folder of `path` must exist
// already; RunShots creates it.
bool Save(QWidget& w, const std::string& path) {
  const QPixmap picture = w.grab();
  if (picture.isNull() || !picture.save(QString::fromStdString(path), "PNG")) {
    std::cerr << "shots: " << path << " se nepodařilo uložit.\n";
    return false;
  }
  std::cout << "Obrázek " << path << " (" << picture.width() << " x " << picture.height() << ")\n";
  return true;
}

// A window drawn only once it is shown: a menu bar places its corner item
// (the version at the right end) when bar and item are visible, so an
// unshown window's picture has it over the first menu items.
bool SaveShown(QWidget& w, const std::string& path) {
  w.show();
  // Several rounds, because an event handled in one of them can leave more layout or painting work
  // for the next.
  for (int n = 0; n < 20; ++n) QApplication::processEvents();
  const bool saved = Save(w, path);
  w.hide();
  return saved;
}

}  // namespace

namespace {

// Runs `shoot` with the sample company as the demo laid it out, its start
// parameters the run's as if Pelmora were started on it and its user
// logged in.
// The state the demo left the company's month in: OUT once computed, else
// IN (the clerk's company before its computation).
int SampleState(const ShotTarget& target) {
  // For company 5 and month 3 the path ends in DATA/005, the year, MZDY/03/OUT/DTA/MZ_PARAM.DTA.
  // With a three-digit company and a four-digit year it takes 48 characters and the closing zero,
  // so it fits the 64; RunShots keeps the company within 999 and the month within 12.
  char folder[64];
  std::snprintf(folder, sizeof folder, "KOVRA/DATA/%03d/%d/MZDY/%02d/OUT/DTA/MZ_PARAM.DTA", target.company,
                base::kProcessingYear, target.month);
  std::error_code ec;
  // The root is joined without a separator and must end in a slash. An error while looking counts
  // as "not there" and gives state 1.
  return fs::exists(target.root + folder, ec) ? 2 : 1;
}

bool OnSampleCompany(const ShotTarget& target, const std::function<bool()>& shoot) {
  // `company` lives until this function returns, so the start parameters that `shoot` reads stay
  // valid during the whole shot.
  samples::SampleCompany company(
      {.root = target.root, .company = target.company, .month = target.month, .state = SampleState(target)});
  const std::string global_win = company.run().company().params().GetGlobalWinDir();
  records::InitDfdFiles(global_win, global_win);
  base::SetNetworkLockingOn(false);
  // Kept in a named variable so that the session lasts until the end of the function; a discarded
  // result would end it at once.
  auto session = company.hold_session();
  // Without a logged-in user `shoot` is not called and the shot counts as failed.
  if (!params::LoadLoggedInUser(15)) {
    std::cerr << "shots: uživatel ukázkové firmy se nepřihlásil.\n";
    return false;
  }
  (void)params::CompanyParams();
  // The result is kept rather than returned directly, since the parameters, the user and the
  // record files are process-wide and have to be cleared before the next shot sets up its own.
  const bool saved = shoot();
  params::ResetCompanyParams();
  params::ResetLoggedInUser();
  records::FreeDfdFiles();
  return saved;
}

// The window a modal opening shows, once its loop runs: saved at `size`,
// then closed so that the opening returns.
void ShootModalWhenShown(const std::string& path, QSize size, bool& saved) {
  // A zero timer fires as soon as an event loop runs, here the one of the modal window, so this
  // has to be called just before the blocking opening call. Path and size are copied because this
  // function returns before the timer fires; `saved` is a reference and must still be alive then.
  QTimer::singleShot(0, [path, size, &saved] {
    QWidget* w = QApplication::activeModalWidget();
    // Nothing modal is open when the opening refused or only gave a message. `saved` then keeps
    // the caller's value, which is why callers start it at false.
    if (w == nullptr) {
      std::cerr << "shots: okno " << path << " se neotevřelo.\n";
      return;
    }
    w->resize(size);
    saved = Save(*w, path);
    // Closing comes last: it ends the modal loop and lets the blocked opening call return to the
    // shot.
    w->close();
  });
}

}  // namespace

bool ShotPelmora(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // The main window is built without hooks and is not shown; Activate prepares it and Save draws
    // it unshown.
    mainwindow::TMzdyForm form(mainwindow::MainWindowHooks());
    form.resize(1041, 818);
    form.Activate();
    return Save(form, target.output_dir + "pelmora.png");
  });
}

bool ShotEmployeeListAndEditor(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // "Kmenová data" of the list opens the editor over the list's employees.
    base::CurrentAppContext().LayerOpeners<tableview::TGridFormOpeners>().master_record_editor =
        [](tableview::TExtTableIndexFilter* holder, int id, tableview::THrprik*, int personal_number) {
          // Without a loaded employee list there is nothing to open the editor over, and an empty
          // result is given back.
          if (holder == nullptr || !holder->EOLKmen) return std::vector<int>{};
          return editors::master::OpenMasterEditorForEmployee(*holder->EOLKmen, id, personal_number, "");
        };
    bool list_saved = false, editor_saved = false;
    // Queued first, because OpenEmployeeListFull below blocks until the list is closed. The
    // captured references stay valid, as the locals outlive that call.
    QTimer::singleShot(0, [&] {
      // The opening call does not return while the list is open, so the screen is fetched through
      // its accessor.
      auto* screen = codelists::EmployeeListScreen();
      if (screen == nullptr || !screen->Form) {
        std::cerr << "shots: seznam zaměstnanců se neotevřel.\n";
        return;
      }
      screen->Form->resize(1000, 600);
      list_saved = Save(*screen->Form, target.output_dir + "employees.png");
      auto& grid = *screen->Form->Stringgrid;
      // Row 0 is the heading, so row 1 is the first employee; a grid with the heading alone is
      // left as it is.
      if (grid.RowCount() > 1) grid.SetRow(1);
      // A second timer inside the first: OpenMasterData runs a modal loop of its own, in which the
      // editor is pictured and closed. Control then comes back here and the list itself is closed.
      ShootModalWhenShown(target.output_dir + "master.png", QSize(1000, 720), editor_saved);
      (void)screen->OpenMasterData(0);
      screen->Form->close();
    });
    // Blocks until the timer's work closes the list.
    codelists::OpenEmployeeListFull("W8T", true, "", false, true, nullptr, nullptr, -9);
    (void)codelists::CloseEmployeeList();
    // The opener sits in the application context, which outlives this shot; left in place, it
    // would answer for later screens too.
    base::CurrentAppContext().LayerOpeners<tableview::TGridFormOpeners>().master_record_editor = nullptr;
    return list_saved && editor_saved;
  });
}

bool ShotMonthlyDeviations(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    bool saved = false;
    // The same pattern as for the employee list: this runs within the loop that
    // OpenMonthlyDeviations starts, and closing the form ends that loop.
    QTimer::singleShot(0, [&] {
      auto* screen = editors::deviations::MonthlyDeviationsScreen();
      if (screen == nullptr || !screen->Form) {
        std::cerr << "shots: odchylky měsíce se neotevřely.\n";
        return;
      }
      screen->Form->resize(1000, 600);
      saved = Save(*screen->Form, target.output_dir + "deviations.png");
      screen->Form->close();
    });
    editors::deviations::OpenMonthlyDeviations("W24T", true, "", nullptr, nullptr, -1);
    (void)editors::deviations::CloseMonthlyDeviations();
    // Still false when the screen did not open or the picture could not be written.
    return saved;
  });
}

bool ShotKovra(const ShotTarget& target) {
  // The launcher finds its suite from its own place; a re-login of a known
  // login asks no password, so nobody has to answer the log-in.
  const std::string kovra = target.root + "KOVRA/" + std::to_string(base::kProcessingYear) + "/GLOBAL/EXE/Kovra";
  bool saved = false;
  // The launcher is not run under OnSampleCompany: it sets up its own start from the path of its
  // program, and no window is built when that path is not accepted.
  if (base::NaplnGlobProgRootPath(kovra)) {
    launcher::TF_Application window(launcher::TKovraAppOptions{kovra, {}, nullptr});
    // The log-in is tried only after a good start, as the condition stops at the first false.
    if (window.StartedOk() && window.Prihlas(false, samples::kSampleUserLogin)) {
      window.show();  // the stored placement first, then the picture's size
      window.resize(1000, 560);
      saved = Save(window, target.output_dir + "kovra.png");
      window.close();
    } else {
      std::cerr << "shots: Kovra se na ukázkové firmě nespustil.\n";
    }
  }
  // Done on failure as well, so that the launcher's start context does not carry over into the
  // following shots.
  base::ResetStartContext();
  return saved;
}

bool ShotRefresko(const ShotTarget& target) {
  // The update window over the versions the installation recorded; with
  // no portal to ask, every row says what the window shows before a list
  // was fetched.
  const std::string exe = target.root + "KOVRA/" + std::to_string(base::kProcessingYear) + "/GLOBAL/EXE/";
  refresko::UpdaterRunState run;
  // Nobody is there to answer, so the updater is told that its run is not interactive.
  run.interactive = false;
  refresko::TUpdater updater(run, refresko::UpdaterSettings{}, exe + "Refresko");
  // The recorded versions are put in before BuildRows is called, and the form is built after both,
  // so it opens over finished rows.
  updater.versions = std::make_unique<launcher::TAktVerzionSet>(exe + "SETLOOM.EXE", true);
  updater.BuildRows(false);
  // Built from the updater and declared after it, so the form is destroyed first.
  refresko::TUpdateForm form(updater);
  form.resize(760, 520);
  form.show();
  const bool saved = Save(form, target.output_dir + "refresko.png");
  form.close();
  return saved;
}

bool ShotViewora(const ShotTarget& target) {
  // The stored-report viewer over two page pictures as a container carries
  // them (the sample suite stores no report yet).
  printtemplates::TQJMain window;
  const int header[4] = {600, 500, 4500, 800}, body[4] = {600, 1000, 4500, 5800};
  // Each stream is one page picture. Both are made in memory and added before RenderPages, so no
  // report file is needed.
  window.AddPageStream(samples::MakeEmfPage(5100, 6600, header, 0x00C08040), ".EMF");
  window.AddPageStream(samples::MakeEmfPage(5100, 6600, body, 0x0040A0E0), ".EMF");
  window.resize(900, 640);
  window.show();
  // Called once the streams are in and the window has its size; the picture is taken right
  // afterwards.
  window.RenderPages();
  const bool saved = Save(window, target.output_dir + "viewora.png");
  window.close();
  return saved;
}

bool ShotReportDesigner(const ShotTarget& target) {
  // A definition of its own: the picture reads and writes no suite file.
  reportengine::TSestava definition;
  // The definition is complete before LoadReportType gets a pointer to it. It is declared ahead of
  // the window, so it is still there when the window is destroyed.
  definition.SetFieldNames({"Cislo", "Prijmeni", "Jmeno", "Stredisko", "Hruba"});
  definition.Popis = "Přehled hrubých mezd";
  definition.Predloha = {
      "I,0,\"Přehled hrubých mezd\"", "I,1,6,50,10", "I,3,0,1,70,0", "I,3,1,1,40,0", "I,3,2,1,30,0",
      "I,3,3,1,40,0", "I,3,4,1,30,0", "I,4,0,\"#4\",1,30,1,30,0", "I,5,0", "I,6,0,8,8,0,1,1,1",
      "Z,1,0,8,8,400,32,Arial,16,0,1,0,0,238,\"Přehled hrubých mezd\",0,0,0,\"\",0,\"\"",
      "Z,5,0,560,16,100,20,Arial,9,0,0,1,0,238,\"\",0,0,0,\"\",0,\"\"",
      "H,3,0,8,8,120,20,Arial,10,0,1,0,0,238,\"\",0,0,0,\"\",0,\"\"",
      "H,3,1,136,8,200,20,Arial,10,0,1,0,0,238,\"\",0,0,0,\"\",0,\"\"",
      "H,3,4,520,8,140,20,Arial,10,0,1,1,0,238,\"\",0,0,0,\"\",0,\"\"",
      "H,7,0,8,32,652,3,,1,0,0,2,15,0",
      "S0,2,3,8,6,300,20,Arial,10,0,1,0,0,238,\"\",0,0,0,\"\",0,\"\"",
      "T,2,0,8,4,120,20,Arial,10,0,0,0,0,238,\"\",0,0,0,\"\",0,\"\"",
      "T,2,1,136,4,200,20,Arial,10,0,0,0,0,238,\"\",0,0,0,\"\",0,\"\"",
      "T,2,4,520,4,140,20,Arial,10,0,0,1,0,238,\"\",0,0,0,\"\",0,\"\"",
      "U0,8,0,400,4,260,24,,1,0,0,15,15,0",
      "K,1,0,8,8,200,20,Arial,10,0,1,0,0,238,\"Konec přehledu\",0,0,0,\"\",0,\"\"",
      "P,5,3,560,4,100,20,Arial,9,0,0,1,0,238,\"\",0,0,0,\"\",0,\"\"",
  };
  (void)target;
  reportdesigner::design::DesignerSettings settings;
  // The settings go in by pointer, and their declaration before the window keeps that pointer
  // valid. They are changed again further down, after the definition has been loaded.
  reportdesigner::designer::TFormSestE window(nullptr, &settings);
  if (!window.LoadReportType(&definition, false)) {
    std::cerr << "shots: návrhář sestav se neotevřel.\n";
    return false;
  }
  // The rulers are switched on in the shared settings, and LayoutSections is called afterwards so
  // that the sections are placed with them.
  settings.ShowRulesLR = settings.ShowRulesTB = true;
  window.LayoutSections();
  window.resize(1100, 760);
  window.show();
  if (window.Model() && !window.Model()->sections[2].elements.empty())
    window.SelectElement(window.Model()->sections[2].elements[1].get());
  // Lets the pending layout and repaint from showing and selecting take place before the picture.
  QApplication::processEvents();
  const bool saved = Save(window, target.output_dir + "designer.png");
  window.hide();
  return saved;
}

bool ShotTemplateWindow(const ShotTarget& target) {
  // The RTF template window over a small grid of its own, its folders in a
  // temporary folder: the picture reads and writes no suite file.
  const samples::TempDir folders;
  printtemplates::rtf::TemplateGrid grid;
  // The first row holds the headings, which the placeholders in the texts below name in their
  // angle brackets.
  grid.cells = {{"Poř.", "Příjmení", "Jméno", "Částka"},
                {"1", "Novák", "Jan", "24500"},
                {"2", "Dvořáková", "Eva", "31200"},
                {"3", "Černý", "Petr", "19850"}};
  // One flag for each row of `cells`, the heading included: index 0 is the heading and stays
  // false, and the marked rows 1 and 3 are Novák and Černý. A row added above needs its flag here.
  grid.marked = {false, true, false, true};
  printtemplates::window::TemplateWindowSetup setup;
  // The paths are joined without a separator, so the temporary folder's path has to end in one.
  // The folder object is declared before the window and so outlives it.
  setup.preset_dir = folders.path() + "PREDNASTAVENE";
  setup.own_dir = folders.path() + "VLASTNI";
  setup.default_template = folders.path() + "sDefault.rtf";
  setup.settings_dir = folders.path() + "NASTAVENI";
  setup.export_dir = folders.path() + "EXPORT";
  setup.company.company_name = "Ukázková firma s.r.o.";
  // The grid is moved into the window and must not be used after this.
  printtemplates::window::TSestSablonaForm window(std::move(grid), setup);
  // A cursor made from the document stands at its start, so the text goes in front of anything the
  // editor already holds. The literals are UTF-8 and are converted as such, which keeps the Czech
  // letters intact.
  auto write = [](QTextEdit* editor, const char* text) {
    QTextCursor c(editor->document());
    c.insertText(QString::fromUtf8(text));
  };
  write(window.FirstPageEditor(), "Přehled odměn – <zFirma>, <zDD.MM.RRRR>");
  write(window.BodyEditor(), "Pan(í) <vPříjmení-P12> <vJméno>: odměna <vČástka-P08-M02> Kč");
  write(window.LastPageEditor(), "Vyřizuje: mzdová účetní");
  window.resize(1000, 640);
  window.show();
  window.BodyEditor()->setFocus();
  for (int n = 0; n < 20; ++n) QApplication::processEvents();
  const bool saved = Save(window, target.output_dir + "templatewindow.png");
  window.hide();
  return saved;
}

bool ShotMonthCalendar(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // Read-only: the picture writes nothing into the schedules.
    bool saved = false;
    QTimer::singleShot(0, [&] {
      // Here the accessor gives the window itself, not a screen object with a form inside as for
      // the list screens.
      codelists::TMesKalend* form = codelists::MonthlyCalendarWindow();
      if (form == nullptr) {
        std::cerr << "shots: měsíční kalendář se neotevřel.\n";
        return;
      }
      form->resize(1000, 640);
      (void)form->ShowSchedule(1, true);
      saved = Save(*form, target.output_dir + "calendar-month.png");
      form->close();
    });
    // Blocks until the timer has closed the calendar; only then does `saved` hold the result.
    codelists::ShowGeneralCalendar(true);
    return saved;
  });
}

bool ShotYearCalendar(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    bool saved = false;
    QTimer::singleShot(0, [&] {
      codelists::TKalend* form = codelists::YearCalendarWindow();
      if (form == nullptr) {
        std::cerr << "shots: roční kalendář se neotevřel.\n";
        return;
      }
      form->resize(1100, 640);
      saved = Save(*form, target.output_dir + "calendar-year.png");
      form->close();
      // Should the close be refused and the dialog stay visible, reject ends it all the same;
      // otherwise OpenYearCalendar would not return and the shots after it would wait.
      if (form->isVisible()) form->reject();
    });
    codelists::OpenYearCalendar("W49T", true, 48);
    (void)codelists::CloseYearCalendar();
    return saved;
  });
}

bool ShotBankPayers(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    bool saved = false;
    QTimer::singleShot(0, [&] {
      auto* screen = codelists::BankPayersScreen();
      if (screen == nullptr || !screen->Form) {
        std::cerr << "shots: tabulka příkazců se neotevřela.\n";
        return;
      }
      screen->Form->resize(1000, 420);
      saved = Save(*screen->Form, target.output_dir + "banks.png");
      // Set before the close, which ends OpenBankPayers. This screen is opened directly; the fund
      // table, opened through the dispatcher, gets 0 at the same place.
      screen->SetClosedFlag(1);
      screen->Form->close();
    });
    codelists::OpenBankPayers("W2T", true, "", nullptr, nullptr, -1);
    (void)codelists::CloseBankPayers();
    return saved;
  });
}

bool ShotBankModule(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    (void)payrolldata::EnsureBankFolders(base::StartParams());
    // The bank folders were made ready just before, as the window is built on the company's
    // folders. It is built unshown and saved that way.
    payments::forms::TF_BankMenu window(nullptr, true);
    // The first bank of the menu chosen, as a clerk would start.
    if (!window.mMainBanka->actions().isEmpty()) window.SelectBank(window.mMainBanka->actions().front());
    window.resize(900, 560);
    return Save(window, target.output_dir + "bankmodule.png");
  });
}

bool ShotFundModule(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // SaveShown is used below instead of Save, so that the form is visible and laid out when its
    // picture is taken.
    payments::fundforms::TFondyForm form(true);
    form.resize(900, 600);
    return SaveShown(form, target.output_dir + "fundmodule.png");
  });
}

bool ShotFundTable(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // "Tabulka fondů a pojišťoven" as the fund module opens it: through
    // the table dispatcher, the screen Pelmora registers.
    codelists::RegisterCodeListTableForms();
    // This form is not shown; it serves to run the menu command that opens the table.
    payments::fundforms::TFondyForm form(true);
    bool saved = false;
    // The screen loads its lists before it shows: wait for it.
    std::function<void(int)> shoot = [&](int tries) {
      // Tries again every 20 milliseconds until the form is visible. Started with 100 tries, it
      // waits about two seconds in all before it gives up with a message. The function captures
      // itself by reference, so `shoot` has to outlive the last timer.
      auto* screen = codelists::FundTableScreen();
      if (screen == nullptr || !screen->Form || !screen->Form->isVisible()) {
        if (tries > 0) QTimer::singleShot(20, [&shoot, tries] { shoot(tries - 1); });
        else std::cerr << "shots: tabulka fondů a pojišťoven se neotevřela.\n";
        return;
      }
      screen->Form->resize(1100, 520);
      saved = Save(*screen->Form, target.output_dir + "fundtable.png");
      // Closed for good: through the dispatcher a set flag opens it again.
      screen->SetClosedFlag(0);
      screen->Form->close();
    };
    // Queued before the menu command, whose event loop runs the first try and the later ones.
    QTimer::singleShot(0, [&shoot] { shoot(100); });
    (void)form.RunMenuCommand("Tallyhub.exe", "R0 1027");
    return saved;
  });
}

bool ShotPostalTask(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // The postal module's table folder may not exist in a fresh company, so it is made before
    // TNParam is created over it. An error from creating it is not reported here.
    const std::string tab = base::StartParams().GetModuleTabDir(payments::postal::kPostalModule, false);
    std::error_code ec;
    std::filesystem::create_directories(tab, ec);
    payments::fundforms::TVeveviForm form(payments::postal::TNParam::Create(tab));
    form.resize(1001, 694);
    return SaveShown(form, target.output_dir + "postaltask.png");
  });
}

bool ShotWageAccounting(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    bool saved = false;
    QTimer::singleShot(0, [&] {
      // Asked for inside the timer, because the screen does not exist until
      // ShowWageAccountingTable below has begun.
      auto* screen = codelists::WageAccountingScreen();
      if (screen == nullptr || !screen->Form) {
        std::cerr << "shots: druhy mezd - zúčtovací skupiny se neotevřely.\n";
        return;
      }
      screen->Form->resize(1000, 560);
      saved = Save(*screen->Form, target.output_dir + "accounting.png");
      // The flag goes in before the close, so that it is already set when the form handles its
      // closing.
      screen->SetClosedFlag(1);
      screen->Form->close();
    });
    codelists::ShowWageAccountingTable("W11T", true, "", -1, nullptr, nullptr);
    (void)codelists::CloseWageAccountingTable();
    return saved;
  });
}

bool ShotRePostedItems(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    bool saved = false;
    // Runs while OpenRePostedItems blocks. The wider size gives the table's columns room in the
    // picture.
    QTimer::singleShot(0, [&] {
      auto* screen = accounting::RePostedItemsScreen();
      if (screen == nullptr || !screen->Form) {
        std::cerr << "shots: přeúčtované mzdové položky se neotevřely.\n";
        return;
      }
      screen->Form->resize(1200, 520);
      saved = Save(*screen->Form, target.output_dir + "reposted.png");
      screen->SetClosedFlag(1);
      screen->Form->close();
    });
    // Editable, as the clerk opens it: with its menu "Import".
    accounting::OpenRePostedItems("W172T", false, "", -1, nullptr);
    (void)accounting::CloseRePostedItems();
    return saved;
  });
}

bool ShotItemsOverview(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // The employee of the sample with the most monthly items, as if marked
    // in the employee list.
    const auto employees = samples::SampleCompany::Employees(base::kProcessingYear, target.month);
    // Needs at least one employee, as the result is dereferenced at once. max_element returns the
    // first of equals: with 3, 5 and 5 items the second employee is shown, so repeated runs
    // picture the same person.
    const auto& shown = *std::max_element(employees.begin(), employees.end(), [](const auto& a, const auto& b) {
      return a.employee.wage_items.size() < b.employee.wage_items.size();
    });
    // The selection is shared by the whole program and stands in for the marks a user would make.
    // It has to be set before the overview opens.
    tableview::SelectedEmployees().numbers = {shown.employee.personal_number};
    bool saved = false;
    QTimer::singleShot(0, [&] {
      auto* screen = editors::overviews::EmployeeItemsOverviewScreen();
      if (screen == nullptr || !screen->Form) {
        std::cerr << "shots: přehled položek se neotevřel.\n";
        return;
      }
      screen->Form->resize(1100, 480);
      saved = Save(*screen->Form, target.output_dir + "items.png");
      screen->SetClosedFlag(1);
      screen->Form->close();
    });
    editors::overviews::ShowEmployeeItemsOverview("W47T", true, "", -1, nullptr);
    (void)editors::overviews::CloseEmployeeItemsOverview();
    // Emptied again, or the screens of later shots would find this employee still marked.
    tableview::SelectedEmployees().numbers.clear();
    return saved;
  });
}

bool ShotPayslipDistribution(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // Each employee's row as his personal record in the sample gives it.
    std::vector<printtemplates::DistributionRow> rows;
    for (const auto& e : samples::SampleCompany::Employees(base::kProcessingYear, target.month)) {
      printtemplates::DistributionRow r;
      // The sample has one record per person, so the same id serves both as the row's and as the
      // personal one.
      r.id = r.personal_id = e.employee.id;
      r.items[printtemplates::kColJmeno] = e.name;
      r.items[printtemplates::kColY1e] = std::to_string(e.employee.id);
      r.items[printtemplates::kColY1a] = std::to_string(e.employee.personal_number);
      r.items[printtemplates::kColPE010] = samples::SampleCompany::MailAddress(e);
      // Even ids get "1" and odd ones "0", for example 4 gives "1" and 5 gives "0", so the picture
      // can show both values of the column.
      r.items[printtemplates::kColPE042] = r.id % 2 == 0 ? "1" : "0";
      r.wants_mail = true;
      rows.push_back(std::move(r));
    }
    // The screen receives the address of this filter; declared first, it stays valid as long as
    // the screen.
    tableview::TExtTableIndexFilter view;
    printtemplates::TabAkKmUdKovraRoluj screen(&view, std::move(rows), target.root, printtemplates::DistributionHooks{});
    const printtemplates::TPostrelContext context = printtemplates::ProgramPostrelContext();
    // Folder and user come from the program's context, which the start parameters of
    // OnSampleCompany have filled. The mail frame is bound before the screen opens.
    screen.BindMailFrame(context.set_dir, context.user_id);
    bool saved = false;
    QTimer::singleShot(0, [&] {
      // The screen object exists from the start, but its form is tested here because it belongs to
      // the opening, and without one there is nothing to picture or close.
      if (!screen.Form) {
        std::cerr << "shots: seznam pro odeslání sestavy se neotevřel.\n";
        return;
      }
      screen.Form->resize(1100, 640);
      saved = Save(*screen.Form, target.output_dir + "distribution.png");
      screen.SetClosedFlag(1);
      screen.Form->close();
    });
    printtemplates::ShowPayslipDistributionScreen(screen, "W56T", true, "", 8, true);
    return saved;
  });
}

bool ShotMailSettings(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    const printtemplates::TPostrelContext context = printtemplates::ProgramPostrelContext();
    printtemplates::TFmEmailNastav form(context.set_dir, context.user_id);
    form.resize(640, 480);
    // Shown without a modal loop: show returns at once, so this picture needs no timer.
    form.show();
    const bool saved = Save(form, target.output_dir + "mail.png");
    form.close();
    return saved;
  });
}

bool ShotTextViewer(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // The month's instruction protocol the demo printed, through the
    // report menu's launcher (report 202); the viewer is shown, not run.
    bool saved = false;
    printtemplates::TextReportHooks hooks;
    // Takes the place of the program's viewer. It runs during RunTextReportNumber, so `saved` is
    // settled when that call returns; if the report never asks for a viewer, the shot fails.
    hooks.show = [&](const printtemplates::TextFileRequest& request) {
      // No lines means that the file could not be read. False goes back to the launcher and
      // `saved` remains false.
      auto lines = printtemplates::ReadTextFileLines(request);
      if (!lines) return false;
      printtemplates::TEditForm form(std::move(*lines), printtemplates::ViewerProgramFolder());
      // The font size and the text come from the launcher's request, so the form shows the report
      // as the menu would have opened it.
      form.SetFontSize(request.font_size);
      form.LoadLines(request.path, request.position, request.convert);
      form.setWindowTitle(QStringLiteral("Instrukce"));
      form.resize(900, 560);
      form.show();
      saved = Save(form, target.output_dir + "textviewer.png");
      form.close();
      return true;
    };
    printtemplates::RunTextReportNumber(202, printtemplates::TextReportFoldersFromStart(), hooks);
    return saved;
  });
}

namespace {

// The preview of a report run, taken over: its first page drawn into a
// picture as the preview draws it, at 100 dots per inch.
class PagePictureHost : public reportengine::TTakingReportHost {
 public:
  explicit PagePictureHost(std::string path) : path_(std::move(path)) {}
  bool saved = false;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    QPicture picture;
    // A later request is ignored once a picture is saved. The tests go from left to right, so the
    // output is known to exist and to hold a page before page 0 is rendered. When one of them
    // fails, nothing is saved and the shot reports it.
    if (saved || r.output == nullptr || r.output->PageCount() < 1 || !r.output->RenderPage(0, true, 1.0, picture))
      return;
    const QRect drawn = picture.boundingRect();
    // QRect::right() is the last column drawn, so adding 21 leaves 20 blank pixels beyond it: with
    // right() at 799 the image is 820 wide. The height works the same way. The page is drawn at
    // 0,0, so its own left and top margins are kept.
    QImage image(drawn.right() + 21, drawn.bottom() + 21, QImage::Format_RGB32);
    // A new QImage holds arbitrary pixels, and the page does not paint its background.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    // The painter is ended before the image is saved, so that all its drawing is finished by then.
    painter.end();
    saved = image.save(QString::fromStdString(path_), "PNG");
    if (saved) std::cout << "Obrázek " << path_ << " (" << image.width() << " x " << image.height() << ")\n";
  }
  std::string path_;
};

}  // namespace

bool ShotPayslipPage(const ShotTarget& target) {
  // The month's report sets, made as the payroll program makes them after
  // the computation (once): the payslips read the wage sheets they fill.
  params::ResetCompanyParams();
  {
    // This company lives only inside the block and is gone before OnSampleCompany below builds its
    // own over the same folders.
    samples::SampleCompany company(
        {.root = target.root, .company = target.company, .month = target.month, .state = SampleState(target)});
    const base::TParamSpust_obj& sp = company.run().company().params();
    records::InitDfdFiles(sp.GetGlobalWinDir(), sp.GetGlobalWinDir());
    base::SetNetworkLockingOn(false);
    // An existing wage list means that the report sets were made earlier, and the creation is
    // skipped. A second run over the same company therefore leaves them alone.
    const bool made = fs::exists(sp.GetWageListFilePath(false)) || payrolldata::CreateComputationReportSets();
    // Cleared before `made` is tested, so that the failure path leaves no parameters or record
    // files behind either.
    params::ResetCompanyParams();
    records::FreeDfdFiles();
    if (!made) {
      std::cerr << "shots: sestavy měsíce se nevytvořily.\n";
      return false;
    }
  }
  return OnSampleCompany(target, [&] {
    PagePictureHost host(target.output_dir + "payslip.png");
    // While this object lives, reports hand their preview to `host` instead of opening one. It is
    // declared after the host and so lets go of it first.
    reportengine::ScopedReportHost scope(&host);
    const auto employees = samples::SampleCompany::Employees(base::kProcessingYear, target.month);
    // The report of the sample's first employee; the host's Take is called during the run, so
    // `host.saved` can be read after it.
    reports::RunPayslipReport(employees.front().employee.id, nullptr, 0);
    reports::FreePayslipReport();
    if (!host.saved) std::cerr << "shots: výplatní lístek se nevykreslil.\n";
    return host.saved;
  });
}

bool ShotPeriodDialogs(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    bool period_saved = false, range_saved = false;
    // Each timer is queued directly before its own dialog. Two queued together would both fire in
    // the first dialog's loop, and the second picture would show the wrong window.
    ShootModalWhenShown(target.output_dir + "period.png", QSize(360, 180), period_saved);
    int month = target.month, state = 1;
    (void)mainwindow::ChoosePeriodAndState(nullptr, "Změna období", 0, 1, 2, month, state);
    ShootModalWhenShown(target.output_dir + "monthrange.png", QSize(360, 220), range_saved);
    // The dialog is offered at least two months: in January, max(1, 2) gives 2, so there is still
    // a range to choose from.
    int first = 1, last = 1;
    (void)reports::AskReportMonthRange(std::max(target.month, 2), first, last, false);
    // The quarter of the confirmations, in the year's last month, and the
    // from-to form of the reports that reach back before the year.
    bool quarter_saved = false, across_saved = false;
    ShootModalWhenShown(target.output_dir + "quarter.png", QSize(300, 220), quarter_saved);
    (void)reports::ShowQuarterDialog(12);
    ShootModalWhenShown(target.output_dir + "periodrange.png", QSize(380, 200), across_saved);
    // The period runs from January 2025 to March 2026, across the turn of the year, and equals the
    // limits passed with it.
    core::TYPOBDOBI from = core::MakePeriod(1, 2025), to = core::MakePeriod(3, 2026);
    (void)::ui::ShowPeriodRangeForm("", from, to, core::MakePeriod(1, 2025), core::MakePeriod(3, 2026));
    // All four dialogs are opened whatever happened to the earlier ones; the results are joined
    // only here.
    return period_saved && range_saved && quarter_saved && across_saved;
  });
}

bool ShotTableItemChoice(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // Over a settings file of its own: the picture must not leave a column
    // choice behind in the sample company.
    const std::string settings = (fs::temp_directory_path() / "shots-PolTabulky.dat").string();
    std::error_code ec;
    // A file left by an interrupted run would bring its stored column choice into the picture.
    // Removing a file that is not there is no error.
    fs::remove(settings, ec);
    tableview::TVybtabKmen form(settings, "W14T", "1");
    form.resize(1100, 640);
    form.show();
    // "Všechny položky", the last group, lists every item of the master
    // record.
    if (const int last = form.LbVybPol->count() - 1; last >= 0) {
      // The index is the count less one, so an empty list gives -1 and is passed over. The item
      // list is then filled by an explicit call, not left to the row change.
      form.LbVybPol->setCurrentRow(last);
      form.FillItemList(last);
    }
    const bool saved = Save(form, target.output_dir + "itemchoice.png");
    form.hide();
    // Removed once more after the picture, so that no settings file stays in the temporary folder.
    fs::remove(settings, ec);
    return saved;
  });
}

bool ShotEarningsCalculator(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    master::TExtObjectListKmen list;
    // The employee record used below belongs to this list, so the list has to live until the
    // calculator has returned.
    if (list.LoadWithStatuses(nullptr, 0, true, false, false) != core::LoadResult::Loaded) {
      std::cerr << "shots: kmen ukázkové firmy se nenačetl.\n";
      return false;
    }
    const master::Type_Kmen_obj* first = list.RecordAt(0);
    if (first == nullptr) {
      std::cerr << "shots: ukázková firma nemá zaměstnance.\n";
      return false;
    }
    bool saved = false;
    // Queued before the calculator opens, since that call blocks until its window closes.
    ShootModalWhenShown(target.output_dir + "earnings.png", QSize(900, 860), saved);
    (void)editors::master::RunProbableEarningsCalculator(nullptr, first, 0);
    return saved;
  });
}

bool ShotDiscountNotice(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    master::TExtObjectListKmen list;
    // The load is tested before the count, and an empty list ends the shot here, so record 0 can
    // be used below without a further test.
    if (list.LoadWithStatuses(nullptr, 0, true, false, false) != core::LoadResult::Loaded || list.Count() == 0) {
      std::cerr << "shots: kmen ukázkové firmy se nenačetl.\n";
      return false;
    }
    master::Type_Kmen_obj* first = list.RecordAt(0);
    // A shared record made by the program, not a local one. It is filled before the form is built,
    // and FreeOzuspojRecObj ends its life, so `notice` must not be used after that call.
    filings::TOzuspojRecObj& notice = filings::CreateOzuspojRecObj();
    notice.SubmissionType = 1;
    // The same employee the form is built over; the two have to agree.
    notice.EmployeeId = first->EmployeeId();
    filings::TF_OzusPoj form(*first);
    form.show();
    const bool saved = Save(form, target.output_dir + "discount.png");
    form.hide();
    filings::FreeOzuspojRecObj();
    return saved;
  });
}

bool ShotEducationField(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    editors::personnel::TOboryVybForm form;
    // The code is entered before the search is called, and both come before the window is shown,
    // so the picture has the search done.
    form.EdOborVzdelani->setText("2010.00000.110SSS00.00000.0000");
    (void)form.VyhledePolozkyDleOboruVzdelani();
    form.show();
    const bool saved = Save(form, target.output_dir + "education.png");
    form.hide();
    return saved;
  });
}

// The statements' windows: the financing sources of one employee for
// P1-04, and the wage items of the labour-cost statement's rows.
bool ShotStatementWindows(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    master::TExtObjectListKmen list;
    if (list.LoadWithStatuses(nullptr, 0, true, false, false) != core::LoadResult::Loaded || list.Count() == 0) {
      std::cerr << "shots: kmen ukázkové firmy se nenačetl.\n";
      return false;
    }
    reports::TP104FinancingContext context;
    // Holds the list by reference. The list is declared before the context and the form, so the
    // callback stays valid while either can use it.
    context.employee_at = [&list](int row) { return list.RecordAt(row); };
    context.rows = {"0", "1"};
    reports::TFormP104Financovani financing(context);
    financing.show();
    bool saved = Save(financing, target.output_dir + "financing.png");
    financing.hide();
    reports::TVybPolOdmenForm items;
    items.SetTexts(reports::DefaultUnp4ItemTexts());
    items.show();
    // Save stands on the left so that the second picture is taken even when the first failed; the
    // other way round, && would skip it.
    saved = Save(items, target.output_dir + "unp4items.png") && saved;
    items.hide();
    return saved;
  });
}

bool ShotWorkTicketTariff(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    const worktickets::forms::TWtModule module = worktickets::forms::CurrentModule();
    std::error_code ec;
    fs::create_directories(module.Folders.Table, ec);
    // An existing tariff is left untouched. The three rows below are written when there is none,
    // and the file then stays in the company's folder, so later runs picture the same table.
    if (!fs::exists(worktickets::JoinPath(module.Folders.Table, worktickets::kTariffFileName), ec)) {
      worktickets::TObjectListHsazby tariff(module.Folders.Table, module.Label, module.VariantCode);
      const auto row = [](int code, const char* name, const char* norm_type, int norm, int rate, int premium) {
        worktickets::Type_Hsazby_obj r;
        r.WorkType = code;
        r.WorkName = name;
        r.NormType = norm_type;
        r.NormTime = norm;
        r.Rate = rate;
        r.Premium = premium;
        return r;
      };
      tariff.Rows() = {row(701, "Soustružení čepů", "M", 12000, 12050, 250),
                       row(702, "Frézování drážek", "H", 150, 14500, 0),
                       row(815, "Montáž převodovek", "M", 4500, 16800, 500)};
      // Saved before the screen opens, since the screen is not given these rows and has to find
      // them in the table folder.
      tariff.SaveAll(module.Label);
    }
    bool saved = false;
    QTimer::singleShot(0, [&] {
      // Fetched inside the loop that ShowTariffScreen starts below; closing the form lets that
      // call return.
      auto* screen = worktickets::forms::TariffScreen();
      if (screen == nullptr || !screen->Form) {
        std::cerr << "shots: sazebník úkolové mzdy se neotevřel.\n";
        return;
      }
      screen->Form->resize(1000, 520);
      saved = Save(*screen->Form, target.output_dir + "worktickets.png");
      screen->Form->close();
    });
    worktickets::forms::ShowTariffScreen("W106T", true, "", nullptr, nullptr, -1);
    (void)worktickets::forms::CloseTariffScreen();
    return saved;
  });
}

// The forms of the employees' documents: the taxable-income confirmation,
// the labour-office certificate of a leaver, a wage assessment letter and a
// foreigner's start notice,
// each over the first employee of the sample company.
bool ShotEmployeeDocuments(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    master::TExtObjectListKmen list;
    if (list.LoadWithStatuses(nullptr, 0, true, false, false) != core::LoadResult::Loaded || list.Count() == 0) {
      std::cerr << "shots: kmen ukázkové firmy se nenačetl.\n";
      return false;
    }
    master::Type_Kmen_obj* first = list.RecordAt(0);
    // Starts at true and turns false with the first picture that fails. Each form has a block of
    // its own, so its records are gone before the next one is built.
    bool saved = true;
    {
      payrolldata::TExtObjectListPotZdP confirmations;
      auto record = std::make_unique<payrolldata::Type_PotZdP_obj>();
      record->SetPersonalNumber(first->PersonalNumber());
      // The reference is taken before the record is moved into the list. Moving a unique_ptr
      // passes on ownership but not the object's address, so `confirmation` stays valid while the
      // list keeps the record.
      payrolldata::Type_PotZdP_obj& confirmation = *record;
      (void)confirmations.Add(std::move(record));
      reports::TF_24PZP form(confirmations, confirmation);
      form.show();
      saved = Save(form, target.output_dir + "incomeconfirmation.png") && saved;
      form.hide();
    }
    {
      payrolldata::TExtObjectListPotUP certificates;
      auto record = std::make_unique<payrolldata::Type_PotUP_obj>();
      record->SetEmployeeId(first->EmployeeId());
      // The certificate is tied to the employee record itself as well as to its id, so `list` has
      // to outlive this block's form.
      record->SetEmployee(first);
      payrolldata::Type_PotUP_obj& certificate = *record;
      (void)certificates.Add(std::move(record));
      reports::leavercertforms::CertificateFormFacts facts;
      // The year and the month are narrowed to the fields' types; the month was checked by
      // RunShots to be 1 to 12.
      facts.year = static_cast<std::uint16_t>(base::kProcessingYear);
      facts.month = static_cast<std::uint8_t>(target.month);
      reports::leavercertforms::TF_14PUP form(nullptr, false, certificate, certificates, facts);
      form.show();
      saved = Save(form, target.output_dir + "leavercertificate.png") && saved;
      form.hide();
    }
    {
      payrolldata::TExtObjectListMzdVym letters;
      auto record = std::make_unique<payrolldata::Type_MzdVym_obj>();
      record->SetEmployeeId(first->EmployeeId());
      // Again taken before the move below, after which `record` is empty and the list is the
      // owner.
      payrolldata::Type_MzdVym_obj& letter = *record;
      (void)letters.Add(std::move(record));
      reports::wagelettersforms::TF_MzVym form(nullptr, letter, letters);
      form.show();
      saved = Save(form, target.output_dir + "wageletter.png") && saved;
      form.hide();
    }
    {
      // The notice form works on an empty filter and a new notice. Both are locals declared before
      // it, so they outlive it.
      tableview::TExtTableIndexFilter view;
      payrolldata::Type_NastVystCiz_obj notice;
      reports::foreignnoticeforms::TF_24NVC form(nullptr, false, 3, 3, notice, view);
      form.show();
      saved = Save(form, target.output_dir + "foreignernotice.png") && saved;
      form.hide();
    }
    return saved;
  });
}

// The personnel data editor over the sample company's first employee: its
// basic page and the courses page.
bool ShotPersonnelEditor(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    tableview::TExtTableIndexFilter view;
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    // The order of the tests matters: the personal data are loaded only for a list that loaded and
    // is not empty, and record 0 is asked for its personal record only after that.
    if (view.EOLKmen->Load({}) != core::LoadResult::Loaded || view.EOLKmen->Count() == 0 ||
        !view.LoadPersonalData(false, false, -1) || view.EOLKmen->RecordAt(0)->PersonalRecord() == nullptr) {
      std::cerr << "shots: osobní údaje ukázkové firmy se nenačetly.\n";
      return false;
    }
    // The editor's pages come from factories registered for the whole program, so they have to be
    // in place before the editor is built.
    programs::InstallPersonnelEditorPages();
    editors::personnel::TF_Aktualizace_pers form(nullptr, *view.EOLKmen->RecordAt(0), view);
    form.show();
    bool saved = Save(form, target.output_dir + "personneleditor.png");
    // Looked up by its Qt object name. If no such tab widget is found, the courses picture is
    // skipped and the result rests on the first one.
    if (auto* pages = form.findChild<QTabWidget*>("PageControl1")) {
      pages->setCurrentIndex(editors::personnel::TF_Aktualizace_pers::kCourses);
      saved = Save(form, target.output_dir + "personnelcourses.png") && saved;
    }
    form.hide();
    // Takes the page factories out again, as they would otherwise stay registered after the shot.
    editors::personnel::SetPersonnelPageFactories(nullptr, nullptr);
    return saved;
  });
}

// The annual tax forms: the employee's annual settlement editor, the month
// tables of the employer's two settlements and the confirmation of income
// taxed by withholding.
bool ShotComputationParameters(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    bool saved = false;
    // Has its own timer instead of ShootModalWhenShown, because that one ends with close(), while
    // this dialog must be ended by done(). The window also keeps its own size.
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr) {
        std::cerr << "shots: parametry výpočtu se neotevřely.\n";
        return;
      }
      saved = Save(*w, target.output_dir + "parameters.png");
      // Closing asks the page's checks, which the sample company's blank
      // fields would refuse; the picture is all that is wanted here.
      if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->done(QDialog::Rejected);
    });
    editors::ShowComputationParametersForm(nullptr);
    return saved;
  });
}

bool ShotTaxForms(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    bool saved = true;
    {
      payrolldata::TExtObjectListRZD settlements(static_cast<std::uint16_t>(base::kProcessingYear));
      (void)settlements.Add(std::make_unique<payrolldata::Type_RZD_obj>());
      filings::TRZDForm form;
      // The form gets the address of the list, which therefore has to outlive it. List and
      // navigation order are set before ShowRecordAt, and the single entry 0 is the one record
      // added above.
      form.SetExtObjectListRZD(&settlements);
      form.SetNavigationList({0});
      form.ShowRecordAt(0);
      form.show();
      saved = Save(form, target.output_dir + "annualsettlement.png") && saved;
      form.hide();
    }
    {
      // A new statement without figures is enough: the picture shows the page's layout. It is
      // declared ahead of the page that works on it.
      filings::tax::TDanPrijVyuct_obj statement;
      filings::tax::TF_VyuctDPstr2 page(nullptr, statement);
      page.show();
      saved = Save(page, target.output_dir + "taxsettlementmonths.png") && saved;
      page.hide();
    }
    {
      filings::withholding::TSrazDanPrijVyuct_obj settlement;
      filings::withholding::TF_VyuctSDPstr2 page(nullptr, settlement);
      page.show();
      saved = Save(page, target.output_dir + "withholdingmonths.png") && saved;
      page.hide();
    }
    {
      payrolldata::TExtObjectListPotZdPs confirmations;
      auto record = std::make_unique<payrolldata::Type_PotZdPs_obj>();
      // Taken before the move below gives the record to the list, which keeps it alive for the
      // form.
      payrolldata::Type_PotZdPs_obj& confirmation = *record;
      (void)confirmations.Add(std::move(record));
      reports::withholdingconfirmforms::TF_21PZPs form(confirmations, confirmation);
      form.show();
      saved = Save(form, target.output_dir + "withholdingconfirmation.png") && saved;
      form.hide();
    }
    return saved;
  });
}

namespace {

// Makes the folders on the way and replaces a file already there. Binary mode writes the bytes
// exactly as given, line ends included. Empty content still makes an empty file, as for SOFF.SET.
// Errors are not reported.
void WriteClientFile(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteClientList(const std::string& path, const std::vector<clients::store::QueryItem>& items, int values) {
  // `values` is how many values an item has in the stored list; callers pass the constant that
  // belongs to their client's kind of item.
  const std::vector<std::uint8_t> bytes = clients::store::SerializeQueryList(items, values);
  WriteClientFile(path, std::string(bytes.begin(), bytes.end()));
}

clients::store::MessageSeams ConsoleSeams() {
  clients::store::MessageSeams seams;
  // Boxes go to the console and count as confirmed, questions are answered with no and notices are
  // dropped, so the client does not stop to wait for anyone.
  seams.show_box = [](const std::string& text, char kind, const void*) {
    std::cerr << "shots: (" << kind << ") " << text << "\n";
    return true;
  };
  seams.ask_yes_no = [](const std::string&) { return false; };
  seams.notify = [](const std::string&, const std::string&, const std::string&) {};
  return seams;
}

// The sick-leave client's query list: the monthly queries of two months,
// a range query answered, one waiting for its answer, one that failed.
std::vector<clients::store::QueryItem> SampleQueries(int year) {
  namespace st = clients::store;
  const std::string y = std::to_string(year);
  struct Row {
    std::string name;
    int state;
    const char* created;
    const char* notices;
    const char* note;
  };
  const Row rows[] = {
      {"M" + y + "-01_A", st::kStateDone, "01.02.", "2", ""},
      {"N" + y + "-01_B", st::kStateDone, "01.02.", "0", ""},
      {y + "-02-01_" + y + "-02-28", st::kStateDone, "03.03.", "3", ""},
      {y + "-02-01__" + y + "-02-28", st::kStateFailed, "03.03.", "0", "Chyba 1046"},
      {y + "-02-04_" + y + "-03-06", st::kStateWaiting, "06.03.", "", "Čeká na odpověď"},
  };
  std::vector<st::QueryItem> items;
  int n = 0;
  for (const Row& r : rows) {
    st::QueryItem item;
    item.name = r.name;
    // `n` counts from 0 here and is raised for the ident below: the first query is created at
    // 08:10:00 with ident Q1, the fifth at 08:14:00 with Q5. It fills the last digit of the
    // minutes, so ten rows are the limit.
    item.created = std::string(r.created) + y + " 08:1" + std::to_string(n) + ":00";
    item.state = r.state;
    item.state_text = st::QueryStateText(r.state);
    item.result = r.notices;
    item.note = r.note;
    item.sent = item.created;
    // Only the query still waiting has a place to ask for its answer; the others carry "-1".
    item.server = r.state == st::kStateWaiting ? "https://portal.example/poll" : "-1";
    item.file_ident = "Q" + std::to_string(++n);
    item.correlation_id = "-";
    items.push_back(item);
  }
  return items;
}

std::string KeptElement(std::string_view tag, std::string_view text) {
  // The text goes in unescaped, which is what lets one element be nested in another. Plain text
  // passed here must therefore hold no characters that XML reserves.
  return "<" + std::string(tag) + ">" + std::string(text) + "</" + std::string(tag) + ">";
}

// Kept notifications of the sick-leave client, as its decoding keeps them.
std::string SampleKeptAnswers(int year) {
  const std::string y = std::to_string(year);
  struct Row {
    // Serves as the name of the element that wraps the notification, so it decides what kind of
    // notice the row is.
    const char* list;
    const char* id;
    const char* decision;
    const char* surname;
    const char* first;
    const char* birth;
    const char* read;
  };
  const Row rows[] = {
      {"VznikDpnInfo", "9001", "E1234567", "Nováková", "Eva", "8551011234", "1"},
      {"TrvaniDpnInfo", "9002", "E1234567", "Nováková", "Eva", "8551011234", "0"},
      {"VznikDpnInfo", "9003", "E2345678", "Dvořák", "Jiří", "8003121234", "0"},
      {"UkonceniDpnInfo", "9004", "E0987654", "Malý", "Petr", "7507071111", "1"},
  };
  // The rows are joined into one string and wrapped together below. The first two share a decision
  // number and an employee, so one case shows both its start and its duration notice.
  std::string notifications;
  for (const Row& r : rows)
    notifications += KeptElement(
        r.list, KeptElement("IdNotifikace", r.id) + KeptElement("CisloRozhodnuti", r.decision) +
                    KeptElement("Zamestnanec", KeptElement("Jmeno", r.first) + KeptElement("Prijmeni", r.surname) +
                                                   KeptElement("RodneCislo", r.birth)) +
                    KeptElement("DatumNeschopenOd", y + "-02-16") + KeptElement("DatumVznikuNotifikace", y + "-02-17") +
                    KeptElement("CasStazeni", y + "-03-03 08:12:00") + KeptElement("StavZpracovaniNotifikace", r.read));
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZDPNOdpoved LastUpdate=\"" + y + "-03-06 08:14\" xmlns=\"" +
         sickleave::xml::kDzdpn20V2Namespace + "\">" + KeptElement("Notifikace", notifications) + "</DZDPNOdpoved>";
}

// The sick-leave client of the sample company over folders of its own
// below the temporary folder, so the pictures leave nothing behind.
clients::zorvik::app::ZorvikClientSetup ZorvikSetup(const ShotTarget& target, const std::string& root,
                                                    std::vector<std::string> arguments) {
  clients::zorvik::app::ZorvikClientSetup setup;
  // The client's folders hang below `root`, which has to end in a slash because the parts are
  // simply joined.
  const std::string client = root + "Febrix/";
  auto& w = setup.window;
  w.places = {client, client + "Archiv/", client + "Data/", client + "Data/Set/"};
  w.folders = {client + "Data/In/", client + "Data/Out/", client + "Data/Rep/", client + "Data/Set/",
               client + "Export/"};
  w.key_dir = root + "Key/";
  w.dzdpn_dir = root + "DZDPN/";
  // Moved out of the parameter, which is empty from here on.
  w.arguments = std::move(arguments);
  w.year = base::kProcessingYear;
  char company[8];
  // Padded to three digits, so company 7 becomes "007"; the number itself is stored in the setup
  // as well.
  std::snprintf(company, sizeof company, "%03d", target.company);
  w.company = company;
  w.seams = ConsoleSeams();
  setup.hand_over = {root + "DZDPN/", root + "DZDPN25/"};
  setup.settings_folders.set_dir = client + "Data/Set/";
  setup.settings_folders.users_dir = root + "Users/";
  setup.settings_folders.authority_cert_dir = root + "Cer/";
  setup.certificate_stores = {root + "Stores/", root + "user/", {}};
  setup.options.secret_key_file = root + "private/secret.key";
  setup.options.private_folder = root + "private/";
  setup.company = target.company;
  // The client takes no outside commands and believes itself offline, so a picture neither waits
  // for another program nor reaches for the network.
  setup.listen_for_commands = false;
  setup.is_online = [] { return false; };
  std::error_code ec;
  // The two hand-over folders named above are made in advance; errors in doing so are not
  // reported.
  for (const std::string& dir : {root + "DZDPN/", root + "DZDPN25/"}) fs::create_directories(dir, ec);
  return setup;
}

}  // namespace

bool ShotZorvik(const ShotTarget& target) {
  // Declared first, so the folder outlives both clients that work in it.
  const samples::TempDir dir;
  const std::string root = dir.path();
  // The client's files are laid down before it is created, since Start is where it begins to work
  // with them.
  WriteClientFile(root + "Febrix/SOFF.SET", "");
  WriteClientList(root + "Febrix/Data/Set/main.dat", SampleQueries(base::kProcessingYear),
                  clients::store::kQueryItemValues);
  WriteClientFile(root + "Febrix/Data/Set/Odpovedy.xml", SampleKeptAnswers(base::kProcessingYear));
  bool saved = false;
  {
    // The block ends this client before the second one is started over the same folders.
    clients::zorvik::app::ZorvikClient client(ZorvikSetup(target, root, {"code"}));
    if (!client.Start()) {
      std::cerr << "shots: Zorvik se nespustil.\n";
      return false;
    }
    auto& window = client.window();
    window.resize(1100, 620);
    saved = SaveShown(window, target.output_dir + "zorvik.png");
    // SaveShown hid the window after the first picture. It is shown again before the pages are
    // switched, so that the change happens in a visible window.
    window.show();
    if (auto* pages = window.findChild<QTabWidget*>("PageControl")) pages->setCurrentIndex(2);
    auto& notices = window.notification_list();
    // The filter is set before the last notification is selected, so that the selection is made in
    // the list as it will be pictured.
    if (auto* tabs = notices.findChild<QTabBar*>("PgNotFilter")) tabs->setCurrentIndex(0);
    notices.SelectLastNotification();
    saved = SaveShown(window, target.output_dir + "zorvik-notifications.png") && saved;
    auto& settings = client.settings_form();
    (void)settings.ReadAndShow();
    saved = SaveShown(settings, target.output_dir + "zorvik-settings.png") && saved;
    window.close();
  }
  // The import form as a filing named at the start opens it.
  const std::string filing = root + "dotaz-dzdpn.xml";
  const std::string y = std::to_string(base::kProcessingYear);
  // The interval, 4 February to 6 March, is that of the query waiting for its answer in
  // SampleQueries.
  WriteClientFile(filing, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DZDPN verze=\"2020.1\"><Zamestnavatel>"
                          "<VS>1234567890</VS></Zamestnavatel><IntervalNotifikaci><DatumOd>" + y +
                          "-02-04</DatumOd><DatumDo>" + y + "-03-06</DatumDo></IntervalNotifikaci>"
                          "<SifrovaciCertifikat>MIIB</SifrovaciCertifikat></DZDPN>\r\n");
  bool import_saved = false;
  {
    // The second argument carries the path of the filing right behind the letters "TT", with no
    // space between.
    clients::zorvik::app::ZorvikClient client(ZorvikSetup(target, root, {"code", "TT" + filing}));
    if (!client.Start()) return false;
    // Queued before the window is shown: the import form opens while the events below are
    // processed, and the timer has to be waiting when its modal loop begins.
    ShootModalWhenShown(target.output_dir + "import.png", QSize(900, 620), import_saved);
    client.window().show();
    for (int n = 0; n < 20; ++n) QApplication::processEvents();
    client.window().close();
  }
  // The first client's pictures and the import form all have to succeed.
  return saved && import_saved;
}

bool ShotKovralink(const ShotTarget& target) {
  namespace kl = clients::kovralink;
  const samples::TempDir dir;
  char number[8];
  std::snprintf(number, sizeof number, "%03d", target.company);
  kl::forms::BentrixSetup setup;
  // The company's folder has the number padded to three digits, as the suite's own data folders
  // do, but lies under the temporary folder.
  setup.company_dir = dir.path() + "KOVRA/DATA/" + number + "/";
  setup.program_year_dir = dir.path() + "KOVRA/" + std::to_string(base::kProcessingYear) + "/";
  setup.arguments = {"code"};
  setup.company = target.company;
  setup.year = base::kProcessingYear;
  setup.seams = ConsoleSeams();
  WriteClientFile(setup.company_dir + "Kovrawire/SOFF.SET", "");
  const std::string y = std::to_string(base::kProcessingYear);
  struct Row {
    const char* name;
    int kind;
    int state;
    const char* created;
  };
  const Row rows[] = {
      {"Přehled o výši pojistného 01", kl::kKindOzuspoj, kl::kStateAccepted, "19.02."},
      {"Přihlášky zaměstnanců 02", kl::kKindRegzec, kl::kStateAccepted, "04.03."},
      {"Měsíční hlášení 02", kl::kKindJmhz, kl::kStatePartlyAccepted, "05.03."},
      {"Měsíční hlášení 02 opravné", kl::kKindJmhz, kl::kStateWaiting, "06.03."},
      {"Přehled o výši pojistného 02", kl::kKindOzuspoj, kl::kStateReady, "06.03."},
  };
  std::vector<kl::SubmissionItem> items;
  int n = 0;
  for (const Row& r : rows) {
    kl::SubmissionItem item;
    item.name = r.name;
    kl::SetItemState(item, r.state);
    item.created = std::string(r.created) + y + " 09:3" + std::to_string(n) + ":00";
    // An item that is ready has not been sent and shows "-"; any other counts as sent when it was
    // created. The fifth row is thus created at 09:34:00, with "-" for sent and the ident K5.
    item.sent = r.state == kl::kStateReady ? "-" : *item.created;
    item.file_ident = "K" + std::to_string(++n);
    item.server = r.state == kl::kStateWaiting ? "https://portal.example/poll" : "-";
    item.kind = r.kind;
    item.kind_text = kl::KindName(r.kind);
    items.push_back(item);
  }
  // Has to be written before the window is made, both because the window reads its list at the
  // start and because `setup` is moved away below.
  WriteClientList(setup.company_dir + "Kovrawire/Data/Set/main.dat", items, clients::store::kSubmissionItemValues);
  kl::forms::TBentrixForm window(std::move(setup));
  // FormCreate is called by hand as the window's start; when it fails, the shot ends without a
  // picture.
  if (!window.FormCreate()) {
    std::cerr << "shots: Kovralink se nespustil.\n";
    return false;
  }
  window.resize(1100, 600);
  const bool saved = SaveShown(window, target.output_dir + "kovralink.png");
  window.close();
  return saved;
}

bool ShotRegistrationList(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    constexpr int kEntries = 3;  // "nástup"
    // The notices are built as the payroll program builds them before the
    // list; files that were not there before go again afterwards, so the
    // picture leaves the sample company as it was.
    const std::string built = base::StartParams().GetPrh26FilePath(kEntries);
    const std::string edited = base::StartParams().GetPrha26FilePath(kEntries);
    std::error_code ec;
    // Noted before the notices are built, as afterwards it could not be told which files the build
    // had made.
    const bool had_built = fs::exists(built, ec), had_edited = fs::exists(edited, ec);
    struct Tidy {
      std::function<void()> run;
      // The clean-up runs from the destructor, so it happens on whichever way the function is
      // left. `tidy` is declared after the paths and flags it refers to, so they are still alive
      // then.
      ~Tidy() { run(); }
    } tidy{[&] {
      std::error_code e;
      if (!had_built) fs::remove(built, e);
      if (!had_edited) fs::remove(edited, e);
    }};
    (void)filings::regbuilder::BuildRegZecRecords(kEntries);
    filings::registrations::RegisterRegistrationNoticeList();
    bool list_saved = false, editor_saved = false;
    QTimer::singleShot(0, [&] {
      auto* screen = filings::registrations::RegistrationNoticeListScreen();
      // When the list did not open, both flags stay false and the shot fails; the opened files are
      // still tidied.
      if (screen == nullptr || !screen->Form) {
        std::cerr << "shots: seznam registrací se neotevřel.\n";
        return;
      }
      screen->Form->resize(1100, 560);
      list_saved = Save(*screen->Form, target.output_dir + "registrations.png");
      // With the heading alone there is no notice to edit; the editor's part is skipped and the
      // shot counts as failed.
      if (screen->Form->Stringgrid->RowCount() > 1) {
        screen->Form->Stringgrid->SetRow(1);
        // The item names are long: the editor's tree gets room for them.
        QTimer::singleShot(0, [&] {
          // Runs in the editor's own modal loop, inside the list's one. It was queued before
          // ExecuteAction, which blocks until the editor is closed here.
          QWidget* w = QApplication::activeModalWidget();
          if (w == nullptr) {
            std::cerr << "shots: editor registrace se neotevřel.\n";
            return;
          }
          w->resize(1000, 640);
          if (auto* tree = w->findChild<QTreeWidget*>()) tree->setColumnWidth(0, 430);
          editor_saved = Save(*w, target.output_dir + "registration-item.png");
          w->close();
        });
        screen->ExecuteAction(1);
      } else {
        std::cerr << "shots: ukázková firma nemá žádnou přihlášku.\n";
      }
      screen->Form->close();
    });
    // The list is opened through the registered opener, so the registration above has to come
    // first. `variant` carries the same kind of notice for which the files were built.
    tableview::TTableFormCall call;
    call.form = filings::registrations::kRegistrationListForm;
    call.table_code = "W220T";
    call.variant = static_cast<std::uint8_t>(kEntries);
    call.mode = 36;
    const tableview::TTableFormOpener* open = tableview::TableFormOpener(call.form);
    // An unregistered form leaves both flags false. Otherwise the call returns when the timer has
    // closed the list.
    if (open != nullptr) (void)(*open)(call);
    return list_saved && editor_saved;
  });
}

// The returns' dialogs and the imports' windows, each opened through its
// table form as the payroll program opens it and pictured as it shows; a
// form that refuses the sample month says why on the console.
bool ShotReturnsAndImports(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // These calls put the openers into the table that TableFormOpener searches below; a form left
    // out here would be reported as not registered.
    filings::statistics::ispv::RegisterIspvDialogs();
    filings::statistics::isp::RegisterIspTableForm();
    filings::statistics::p204::RegisterP204Dialog();
    filings::statistics::p1c01::RegisterP1cTeachingStaffList();
    filings::statistics::incomerequest::RegisterIncomeRequestForm();
    exchange::scheduleimport::RegisterScheduleImportForm();
    exchange::itemimport::RegisterMonthlyDbfImportForm();
    exchange::viewers::RegisterDataFileViewerForm();
    exchange::monthexport::RegisterMonthExportTableForm();
    exchange::masterchanges::RegisterMasterDataChangeImportTableForm();
    struct Form {
      int number;
      const char* table_code;
      const char* picture;
      QSize size;
    };
    // In each row the table code is the form number plus one, for example 138 with W139T. The last
    // value is the size the window is given before its picture.
    const Form forms[] = {
        {138, "W139T", "ispv.png", {620, 460}},           {137, "W138T", "isp.png", {620, 460}},
        {111, "W112T", "p204.png", {620, 460}},           {174, "W175T", "p1c01.png", {1000, 560}},
        {213, "W214T", "income-request.png", {900, 640}}, {207, "W208T", "schedule-import.png", {760, 560}},
        {102, "W103T", "item-import.png", {760, 560}},    {104, "W105T", "data-files.png", {900, 560}},
        {197, "W198T", "month-export.png", {700, 520}},   {192, "W193T", "master-changes.png", {760, 560}},
    };
    int shown = 0;
    for (const Form& f : forms) {
      // The quarterly statement exists once a quarter has ended: in January
      // and February the dialog says so and opens nothing.
      if (f.number == 111 && worktickets::P204QuarterOfMonth(target.month) == 0) {
        std::cout << "Obrázek " << target.output_dir << f.picture << " se v měsíci " << target.month
                  << " nedělá: výkaz P-204 je až po skončení 1. čtvrtletí.\n";
        continue;
      }
      const tableview::TTableFormOpener* open = tableview::TableFormOpener(f.number);
      if (open == nullptr) {
        std::cerr << "shots: formulář " << f.number << " není zaregistrován.\n";
        continue;
      }
      // Fresh for each form. The timer keeps a reference to it, so a timer that has not fired yet
      // must be run before this turn of the loop ends; the processEvents call below sees to that.
      bool saved = false;
      ShootModalWhenShown(target.output_dir + f.picture, f.size, saved);
      tableview::TTableFormCall call;
      call.form = f.number;
      call.table_code = f.table_code;
      // An exception from one form is printed and the loop goes on with the next.
      try {
        (void)(*open)(call);
      } catch (const std::exception& e) {
        std::cerr << "shots: formulář " << f.number << ": " << e.what() << "\n";
      }
      // A form that only told why it does not open leaves the timer's
      // picture to the next modal window: the next form gets a fresh one.
      QApplication::processEvents();
      if (saved) ++shown;
    }
    // One picture is enough for success, since forms may have good reason to refuse the sample
    // month.
    return shown > 0;
  });
}

int RunShots(const std::vector<std::string>& args) {
  // The first argument is the program's own name, so three entries mean that the root and the
  // picture folder were given. Wrong arguments return 2, a failed shot 1, and a full success 0.
  if (args.size() < 3) {
    std::cerr << "použití: shots <kořen sady> <složka obrázků> [měsíc] [číslo firmy]\n";
    return 2;
  }
  std::error_code ec;
  ShotTarget target;
  // Made absolute here, because the working folder is changed further down and a relative path
  // would then point elsewhere. The same goes for the output folder.
  target.root = fs::weakly_canonical(fs::absolute(args[1], ec), ec).string();
  if (target.root.empty() || !fs::is_directory(target.root + "/KOVRA/" + std::to_string(base::kProcessingYear))) {
    std::cerr << "V " << args[1] << " není nainstalovaná sada.\n";
    return 2;
  }
  // The shots join their paths straight onto the root and the output folder, so both must end in a
  // slash.
  if (target.root.back() != '/') target.root += '/';
  fs::create_directories(args[2], ec);
  target.output_dir = fs::absolute(args[2], ec).string();
  if (target.output_dir.back() != '/') target.output_dir += '/';
  // atoi gives 0 for a text that is no number, which the range check then refuses. Without the
  // argument the target's default month is used and goes through the same check.
  if (args.size() > 3) target.month = std::atoi(args[3].c_str());
  if (target.month < 1 || target.month > 12) {
    std::cerr << "Měsíc musí být 1 až 12.\n";
    return 2;
  }
  if (args.size() > 4) target.company = std::atoi(args[4].c_str());
  // The upper limit keeps the number to three digits, the width of the company folders and of the
  // path buffer in SampleState.
  if (target.company < 1 || target.company > 999) {
    std::cerr << "Číslo firmy musí být 1 až 999.\n";
    return 2;
  }

  // A list screen opened without a settings place keeps its settings in
  // the working folder: the temporary folder, not the caller's checkout.
  fs::current_path(fs::temp_directory_path(), ec);

  // Has to be set before the QApplication is built, as Qt chooses its platform there. A value the
  // caller has set is kept, so the windows can also be watched on a real screen.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // QApplication keeps references to argc and argv for its whole life, hence static storage. The
  // name is an array because argv takes pointers to writable characters.
  static int argc = 1;
  static char name[] = "shots";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  // Nothing waits for an answer: every message goes to the console.
  platform::ScopedDialogHost host(std::make_unique<platform::ConsoleDialogHost>());
  // The frames the list screens dock around their grids, as Pelmora
  // registers them.
  mainwindow::RegisterListFrames();
  // The registrations come after the application and before the first shot, since the list screens
  // ask for these frames when they open.
  mainwindow::RegisterEmployeeFrames();
  mainwindow::RegisterButtonFrames();
  mainwindow::RegisterLowerFrames();
  mainwindow::RegisterColumnChoiceFrames();
  mainwindow::RegisterCalendarFrame();

  int status = 0;
  // The shots run in the order of this list. A failure is remembered and the rest still run, so
  // one call shows everything that does not work. A new shot has to be added here to be run at
  // all.
  for (bool (*shot)(const ShotTarget&) : {ShotPelmora, ShotEmployeeListAndEditor, ShotMonthlyDeviations, ShotKovra, ShotRefresko, ShotViewora, ShotReportDesigner, ShotTemplateWindow,
                                             ShotMonthCalendar, ShotYearCalendar, ShotBankPayers, ShotWageAccounting,
                                             ShotRePostedItems, ShotItemsOverview, ShotPayslipDistribution, ShotMailSettings,
                                             ShotTextViewer, ShotPayslipPage, ShotPeriodDialogs,
                                             ShotTableItemChoice, ShotEarningsCalculator, ShotDiscountNotice,
                                             ShotEducationField, ShotBankModule, ShotFundModule,
                                             ShotFundTable, ShotPostalTask, ShotWorkTicketTariff, ShotStatementWindows,
                                             ShotEmployeeDocuments, ShotTaxForms, ShotPersonnelEditor,
                                             ShotZorvik, ShotKovralink, ShotRegistrationList, ShotReturnsAndImports,
                                             ShotComputationParameters})
    if (!shot(target)) status = 1;
  return status;
}

}  // namespace pel::tools
