// The payroll's main window on the sample company: caption, period, state,
// user and month-cycle buttons found by their names; menu commands refused
// while one runs; the own tabs.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"
#include "reportengine/dispatch/ReportDispatcher.h"

#include <QAction>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinter>
#include <QTextEdit>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <map>
#include <set>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "mainwindow/engine/AnonymousMode.h"
#include "mainwindow/engine/MonthCycleJournal.h"
#include "testsupport/fixtures/killed_child.h"
#include "mainwindow/engine/DataMaintenance.h"
#include "mainwindow/engine/BulkCancellation.h"
#include "mainwindow/forms/FormMzdy.h"
#include "mainwindow/engine/HelpFile.h"
#include "mainwindow/engine/ActionTable.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "mainwindow/forms/MainWindowRun.h"
#include "mainwindow/forms/MonthStartForms.h"
#include "mainwindow/forms/ServiceCodeForms.h"
#include "mainwindow/engine/SalaryHistoryFill.h"
#include "records/instr/AccountantInstructions.h"
#include "records/logs/company_log.h"
#include "records/logs/gdpr_log.h"
#include "records/notes/EmployeeNoteFile.h"
#include "ui/app/form_print.h"
#include "ui/dialogs/U_Infotext.h"
#include "mainwindow/forms/OwnMenus.h"
#include "mainwindow/engine/PeriodPreparation.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "base/sessions/TGlobal.h"
#include "tableview/engine/U_WTIF.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/monthly/month_input_file.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/DataFileNames.h"
#include "params/users/user_rights.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/drives/drives.h"
#include "services/backup/PayrollMaintenance.h"
#include "params/startup/PelmoraApp.h"
#include "base/app/AppContext.h"
#include "records/calendar/RocKal.h"
#include "records/dfd/DFDFiles.h"
#include "base/start/StartContext.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/TempDir.h"
#include "samples/sample_company.h"
#include "ui/menu/FindMenu.h"
#include "ui/menu/TKMenu.h"
#include <QComboBox>
#include "ui/tests/popup_choice.h"
#include "ui/tests/print_to_pdf.h"
#include "ui/tests/qt_test_app.h"
#include "ui/viewers/FPoznamka.h"
#include "ui/viewers/HtmlHelp.h"
#include "records/layouts/vystu.h"
#include "samples/stored_records.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

using namespace pel;
using mainwindow::TMzdyForm;

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    // a company in a temporary root holds its user's session itself
    company_.lay_out();
    base::SetNetworkLockingOn(false);
    records::InitDfdFiles(std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN", std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN");
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << Told();
    (void)params::CompanyParams();  // the start-up makes the company's parameters first
  }
  void TearDown() override {
    params::ResetCompanyParams();
    params::ResetLoggedInUser();
    records::FreeDfdFiles();
  }
  std::string Told() const {
    std::string all;
    for (const auto& e : recorder_->entries()) all += e.message.text + "\n";
    return all;
  }
  template <class T>
  T* find(TMzdyForm& f, const char* name) {
    T* w = f.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Three items of a main menu, one with a submenu.
  static void FillMenu(ui::TCustomKovraMenu& m) {
    auto& items = m.Items();
    items.InsertItem(0, "Kmenová data", "kmen", 2, "");
    items.InsertItem(1, "Mzdové listy", "ml", 362, "");
    ui::TKovraMenuItem* sub = items.InsertItem(2, "Sestavy", "s", -1, "");
    sub->Submenu().InsertItem(0, "Protokol instrukcí", "instr", 604, "");
  }

  platform::RecordingDialogHost* recorder_ = new platform::RecordingDialogHost;
  platform::ScopedDialogHost host_{std::unique_ptr<platform::RecordingDialogHost>(recorder_)};
  samples::SampleCompany company_{};
};

}  // namespace

// The start tells of a master file whose label names another period.
TEST_F(MainWindowTest, AMasterFileOfAnotherPeriodIsToldAtTheStart) {
  {
    auto stream = master::TKmenStream::CreateWithSecondFile(base::StartParams().GetMasterFilePath());
    ASSERT_EQ(stream->ReadFileLabel('K', true), base::TReadLockResult::Read);
    base::TFileLabel& label = stream->EnsureLabel('K');
    label.Month = label.Month == 1 ? 2 : 1;
    ASSERT_TRUE(stream->base::TFixedFileStream::WriteFileLabel('K', true));
  }
  TMzdyForm form;
  EXPECT_NE(Told().find("Kontrola jmenovky\rChybná jmenovka souboru"), std::string::npos) << Told();
}

// The month's actions free the company parameters for fresh values just
// before the window shows the period they leave: the panel reads them again.
TEST_F(MainWindowTest, ThePanelShowsTheComputedMonthAfterTheParametersWereFreed) {
  TMzdyForm form;
  form.Activate();
  ASSERT_EQ(find<QLabel>(form, "L_Stav")->text().toStdString(), "IN - před výpočtem");
  {
    // What the console leaves: the month computed.
    std::fstream par(base::StartParams().GetParamFilePath(), std::ios::binary | std::ios::in | std::ios::out);
    par.seekp(params::mzparam::VYPOCETMEZD.file_offset);
    par.put(1);
  }
  params::ResetCompanyParams();
  form.ZobrazMesRokInOut();
  EXPECT_EQ(find<QLabel>(form, "L_Stav")->text().toStdString(), "OUT - po výpočtu");
  EXPECT_TRUE(find<QPushButton>(form, "b_PredVypocet")->isEnabled());
  EXPECT_TRUE(Told().empty()) << Told();
}

// The desktop shows the program by its name and year; the settings keep
// the name their paths have always had.
TEST_F(MainWindowTest, TheProgramIsShownWithItsYear) {
  base::AppContext context;
  params::TPelmoraStartServices services;
  mainwindow::InstallMainWindow(services, context);
  ::setenv("PEL_DIALOG_HOST", "console", 1);
  testing::internal::CaptureStdout();
  const bool ran = services.run_main_window([](const char*) {});
  (void)testing::internal::GetCapturedStdout();
  ::unsetenv("PEL_DIALOG_HOST");
  EXPECT_TRUE(ran);
  EXPECT_EQ(QApplication::applicationDisplayName().toStdString(), "Mzdy Kovra 2026");
  EXPECT_EQ(QApplication::applicationName().toStdString(), "Mzdy");
}

TEST_F(MainWindowTest, ShowsCaptionPeriodStateAndUserOfTheCompany) {
  TMzdyForm form;
  form.Activate();
  const std::string caption = form.windowTitle().toStdString();
  EXPECT_EQ(caption.rfind("Mzdy  2026   " + company_.run().company().root() + " 001   ", 0), 0u) << caption;
  EXPECT_NE(caption.find("Ukázková firma s.r.o."), std::string::npos) << caption;
  EXPECT_EQ(find<QLabel>(form, "L_MesicRok")->text().toStdString(), "01 / 2026");
  // the sample's parameters say the month is not computed yet
  EXPECT_EQ(find<QLabel>(form, "L_Stav")->text().toStdString(), "IN - před výpočtem");
  EXPECT_TRUE(find<QLabel>(form, "L_Sestavy")->isHidden());
  EXPECT_EQ(find<QLabel>(form, "L_MesicRokTitulek")->text().toStdString(), "Měsíc/Rok:");
  EXPECT_EQ(find<QLabel>(form, "L_StavTitulek")->text().toStdString(), "Stav:");
  EXPECT_EQ(find<QLabel>(form, "L_Uziv")->text().toStdString(), samples::kSampleUserLogin);
  EXPECT_EQ(find<QLabel>(form, "L_UzivInfo")->text().toStdString(), "Eva Nováková");
  EXPECT_FALSE(find<QPushButton>(form, "b_PredVypocet")->isEnabled());
  EXPECT_TRUE(find<QPushButton>(form, "b_ZmenaObdobi")->isEnabled());
  EXPECT_FALSE(find<QPushButton>(form, "b_PomocnaEditaceVypocet")->isEnabled());
  EXPECT_FALSE(find<QPushButton>(form, "b_SkupZamVyp_PredVyp")->isEnabled());
  EXPECT_TRUE(find<QWidget>(form, "gb_Aktualne")->isHidden());
  EXPECT_EQ(form.PoslMes, 1);
  EXPECT_EQ(form.PoslStav(), 2);
  EXPECT_EQ(form.Multi, "001");
  EXPECT_FALSE(form.TimereNeschopenky->isActive());
  // the start chooses the help file the windows' help contexts open
  EXPECT_FALSE(form.HelpFile().empty());
  EXPECT_EQ(mainwindow::ApplicationHelpFile(), form.HelpFile());
  mainwindow::ApplicationHelpFile().clear();
}

// The program's icon is on its main window and on the dialogs it opens
// later, drawn at the sizes a task bar and a caption ask for.
TEST_F(MainWindowTest, TheProgramsIconIsOnTheMainWindowAndItsLaterDialogs) {
  TMzdyForm form;
  const QIcon icon = form.windowIcon();
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 32, 48}) {
    const QImage drawn = icon.pixmap(size, size).toImage();
    ASSERT_EQ(drawn.width(), size);
    EXPECT_NE(drawn.pixelColor(size / 2, 1).alpha(), 0) << size;  // the frame
    EXPECT_EQ(drawn.pixelColor(0, 0).alpha(), 0) << size;         // the rounded corner
  }
  QMessageBox later(QMessageBox::Information, QStringLiteral("Info"), QStringLiteral("text"));
  EXPECT_EQ(later.windowIcon().cacheKey(), icon.cacheKey());
}

// The shipped menu's first level has more groups than a screen's two columns
// hold: the last ones must scroll into sight, not lie below the window.
TEST_F(MainWindowTest, EveryGroupOfTheShippedMenuScrollsIntoSight) {
  const std::string win = base::StartParams().GetPayrollWinDir();
  std::filesystem::create_directories(win);
  std::filesystem::copy_file(testsupport::BuiltPath(PEL_MENU_RES), win + "Menu.res",
                             std::filesystem::copy_options::overwrite_existing);
  TMzdyForm form;
  form.Activate();
  ui::TKovraMenu* menu = form.KovraMenu1;
  form.resize(1600, 1000);
  form.show();
  QApplication::processEvents();
  const int groups = menu->VisibleItemCount();
  ASSERT_GT(groups, 2 * menu->CountRow());
  EXPECT_LE(11 + 23 * menu->CountRow(), menu->height());
  EXPECT_TRUE(menu->CanScrollDown());

  menu->setFocus();
  QTest::keyClick(menu, Qt::Key_End);
  EXPECT_EQ(menu->ItemIndex(), groups);
  EXPECT_EQ(menu->TopItem() + menu->PageSize(), groups);
  const QPoint cell = menu->FocusedCell();
  EXPECT_EQ(menu->PosToIndex(cell.x(), cell.y()), groups);
  EXPECT_LE(cell.y(), menu->CountRow());
}

// A backup medium that is not attached: "Ne" to "Vložit jiné médium?" opens
// the program's folder window, and the folder picked there is taken.
TEST_F(MainWindowTest, AMissingMediumCanBeReplacedByAFolderPickedInTheFolderWindow) {
  base::AppContext context;
  params::TPelmoraStartServices services;
  mainwindow::InstallMainWindow(services, context);
  platform::DriveMap map = platform::drive_map();
  map.set_drive('E', company_.run().company().root() + "drive-e");  // not attached
  platform::ScopedDriveMap drives(std::move(map));
  const std::string other = company_.run().company().root() + "jinde";
  std::filesystem::create_directories(other);

  recorder_->queue_answer(platform::Answer::No);
  QString asked;
  QTimer look;
  // As a person does: the folder is typed once the window has listed its
  // start folder (the list, filled in the background, sets the name field
  // when it arrives), and Enter pressed once the name stands in the field.
  bool listed = false;
  bool typed = false;
  int ticks = 0;
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    if (asked.isEmpty()) {
      asked = dialog->windowTitle();
      if (auto* model = dialog->findChild<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog, [&] { listed = true; });
    }
    if (!listed && ++ticks < 50) return;  // the list may have come before we looked
    // Keys reach the dialog once it is the active window; typed before,
    // they leave the folders the partial path named selected in its list.
    if (!dialog->isActiveWindow()) {
      dialog->activateWindow();
      return;
    }
    if (!typed || name->text() != QString::fromStdString(other)) {
      name->setFocus();
      name->clear();
      QTest::keyClicks(name, QString::fromStdString(other));
      typed = true;
      return;
    }
    look.stop();
    QTest::keyClick(name, Qt::Key_Return);
  });
  look.start(20);
  std::string folder = "E:\\ZALOHA";
  ASSERT_TRUE(services::OsetriUpravVratZalozniDisk(folder, true, true)) << Told();
  EXPECT_EQ(asked.toStdString(), "Výběr adresáře - Vyberte disk, adresář (archivace)");
  EXPECT_EQ(folder, other + "/");
  services::SetChooseFolder({});
}

TEST_F(MainWindowTest, CommandsAreRefusedWhileOneRunsAndTheWindowRefreshesAfterwards) {
  std::vector<int> ran;
  mainwindow::TMzdyFormHooks hooks;
  TMzdyForm* self = nullptr;
  hooks.run_action = [&](TMzdyForm& f, ui::TCustomKovraMenu*, int action, ui::TKovraMenuItem*) {
    ran.push_back(action);
    EXPECT_TRUE(f.JeSpustenaUlohaMenu);
    EXPECT_EQ(f.AktualAkNum, action);
    // a second command chosen during the first (the window keeps serving
    // its events while it waits for an outside program) is ignored
    f.RunMainMenuShortcut(362);
    self = &f;
  };
  int enabled_by_rights = 0;
  hooks.enable_by_rights = [&](ui::TCustomKovraMenu& m) {
    ++enabled_by_rights;
    if (ui::TKovraMenuItem* it = m.Items().FindByAction(362)) it->SetEnabled(false);
  };
  TMzdyForm form(hooks);
  FillMenu(*form.KovraMenu1);
  form.Activate();
  const int before = enabled_by_rights;

  QAction* jump = form.findChild<QAction*>("Pejdinakmenovdata1");
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(jump->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
  jump->trigger();
  EXPECT_EQ(ran, std::vector<int>{2});
  EXPECT_EQ(self, &form);
  EXPECT_FALSE(form.JeSpustenaUlohaMenu);
  EXPECT_EQ(form.AktualAkNum, 0);
  EXPECT_GT(enabled_by_rights, before);
  // the item went into the history
  ASSERT_EQ(form.HistorKMenu->Items().Count(), 1);
  EXPECT_EQ(form.HistorKMenu->Items().Items(0)->Caption(), " -1. Kmenová data");

  // disabled by the rights: neither the shortcut nor a click runs it
  form.RunMainMenuShortcut(362);
  EXPECT_EQ(ran, std::vector<int>{2});
  // a submenu's item is found too
  form.RunMainMenuShortcut(604);
  EXPECT_EQ(ran, (std::vector<int>{2, 604}));
  // the history copy takes the disabled state of the main menu
  EXPECT_FALSE(form.HistorKMenu->Items().Count() == 0);
}

// An item clicked in a submenu of the main tile menu goes into the history
// as the main menu's item.
TEST_F(MainWindowTest, AnItemClickedInASubmenuGoesIntoTheHistory) {
  std::vector<int> ran;
  mainwindow::TMzdyFormHooks hooks;
  hooks.run_action = [&](TMzdyForm&, ui::TCustomKovraMenu*, int action, ui::TKovraMenuItem*) { ran.push_back(action); };
  TMzdyForm form(hooks);
  FillMenu(*form.KovraMenu1);
  form.Activate();
  form.KovraMenu1->SetCountRow(2);  // the three items in two columns
  form.show();
  QApplication::setActiveWindow(&form);
  QApplication::processEvents();
  // The middle of the tile at a menu position, found through the menu's own
  // map of points to cells.
  const auto click = [](ui::TCustomKovraMenu* menu, int position) {
    const QPoint cell = menu->indexToPos(position);
    ASSERT_NE(cell, QPoint(0, 0));
    const int w = menu->width() / std::max(1, menu->CountCol());
    const int x = (cell.x() - 1) * w + w / 2;
    int y = 0;
    while (y < menu->height() && menu->CellAt({x, y}) != cell) ++y;
    ASSERT_LT(y, menu->height());
    menu->setFocus();
    QTest::mouseClick(menu, Qt::LeftButton, {}, {x, y + 2});
    QApplication::processEvents();
  };
  ASSERT_EQ(form.HistorKMenu->Items().Count(), 0);
  click(form.KovraMenu1, 3);  // "Sestavy" opens its submenu
  ui::TCustomKovraMenu* sub = form.KovraMenu1->ChildMenu();
  ASSERT_NE(sub, nullptr);
  click(sub, 2);  // "Protokol instrukcí" under the submenu's heading
  EXPECT_EQ(ran, std::vector<int>{604});
  ASSERT_EQ(form.HistorKMenu->Items().Count(), 1);
  EXPECT_EQ(form.HistorKMenu->Items().Items(0)->Action(), 604);
  // The path is the main menu's, numbered as the menus show it: the third
  // group, its first item below the heading.
  EXPECT_EQ(form.HistorKMenu->Items().Items(0)->Caption(), " -3.1. Protokol instrukcí");
  EXPECT_TRUE(form.HistorKMenu->isVisible());
}

TEST_F(MainWindowTest, LowerPanelToggleAndNoteInItsOwnWindow) {
  TMzdyForm form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(form.PnDolni->isVisible());
  form.ZobDolMeni->trigger();
  EXPECT_FALSE(form.PnDolni->isVisible());
  form.ZobDolMeni->trigger();
  EXPECT_TRUE(form.PnDolni->isVisible());

  form.PageControlMenu->setCurrentIndex(4);
  form.SetNotePanelInline(false);
  EXPECT_TRUE(form.LbInfoPoznamka->isVisible());
  EXPECT_TRUE(form.findChild<QWidget*>("REPoznamka")->isHidden());
  form.SetNotePanelInline(true);
  EXPECT_FALSE(form.LbInfoPoznamka->isVisible());
  EXPECT_TRUE(form.findChild<QWidget*>("REPoznamka")->isVisible());
}

TEST_F(MainWindowTest, SickLeaveTimerIsArmedOnlyForAnOldDownload) {
  struct Case {
    const char* name;
    bool automatic;
    double last;
    bool armed;
  };
  const double now = 46000.5;
  const Case cases[] = {
      {"never downloaded", true, 0, true},
      {"11 minutes ago", true, now - 11.0 / 1440, true},
      {"9 minutes ago", true, now - 9.0 / 1440, false},
      {"automatic download off", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMzdyForm form;
    form.TimereNeschopenky->stop();
    form.ArmSickLeaveTimer(c.automatic, c.last, now);
    EXPECT_EQ(form.TimereNeschopenky->isActive(), c.armed);
    EXPECT_TRUE(form.TimereNeschopenky->isSingleShot());
    EXPECT_EQ(form.TimereNeschopenky->interval(), 3000);
  }
}

TEST_F(MainWindowTest, OwnTabsCollectMoveRemoveAndRename) {
  TMzdyForm form;
  FillMenu(*form.KovraMenu1);
  form.RememberActiveMenu(form.KovraMenu1);
  form.KovraMenu1->setItemIndex(2);
  form.PridatVlastniPolozku(2);
  form.KovraMenu1->setItemIndex(1);
  form.PridatVlastniPolozku(2);
  auto& own = form.KMenuVlastni[1]->Items();
  ASSERT_EQ(own.Count(), 2);
  EXPECT_EQ(own.Items(0)->Action(), 2);
  EXPECT_EQ(own.Items(1)->Action(), 362);

  form.PageControlMenu->setCurrentIndex(2);
  form.KMenuVlastni[1]->setItemIndex(1);
  form.PosunPolozku(+1);
  EXPECT_EQ(own.Items(0)->Action(), 362);
  EXPECT_EQ(own.Items(1)->Action(), 2);
  EXPECT_EQ(own.Count(), 2);
  form.PosunPolozku(+1);  // the last one stays
  EXPECT_EQ(own.Items(1)->Action(), 2);

  form.PrejmenovatZ("  Moje  ");
  EXPECT_EQ(form.PageControlMenu->tabText(2).toStdString(), "Moje(2)");
  form.PrejmenovatZ("");
  EXPECT_EQ(form.PageControlMenu->tabText(2).toStdString(), "Vlastní(2)");

  form.KMenuVlastni[1]->setItemIndex(1);
  form.OdstanPolozku();
  form.OdstanPolozku();
  EXPECT_EQ(own.Count(), 0);
  EXPECT_TRUE(form.KMenuVlastni[1]->isHidden());
}

// Action 604 goes through the command table ("Tallyhub.exe" "R0 3202"), the
// parser and the action-code router to the period's instruction protocol;
// an action whose function is missing says so and leaves the window free.
TEST_F(MainWindowTest, InstructionProtocolThroughTheParserAndTheRouter) {
  const std::string text = "INSTRUKCE PRO MZDOVOU ÚČTÁRNU";
  {
    const std::string path = records::InstructionReportPath(0);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : {text, std::string("Nováková Eva: dovolená")})
      out << core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Windows1250, line)) << "\r\n";
  }
  TMzdyForm form(mainwindow::MainWindowHooks());
  form.KovraMenu1->Items().InsertItem(0, "Protokol instrukcí", "", 604, "");
  form.KovraMenu1->Items().InsertItem(1, "Optimalizace", "", 2, "");
  form.Activate();
  form.RunMainMenuShortcut(604);
  auto* view = form.findChild<ui::TInfotextForm*>("StoredReportView");
  ASSERT_NE(view, nullptr) << Told();
  ASSERT_EQ(view->ShownLines().size(), 2u);
  EXPECT_EQ(view->ShownLines()[0].text, text);
  EXPECT_FALSE(form.JeSpustenaUlohaMenu);
  EXPECT_EQ(form.RekurzeChodu, 0);
  // the router frees the parameters; the panel reads them again
  EXPECT_NE(params::CompanyParamsOrNull(), nullptr);
  EXPECT_EQ(form.L_MesicRok->text().toStdString(), "01 / 2026");
}

// Menu action 98 "Obnova jmenovek souborů" (code 1127, form 126) writes the
// data files' labels again, the master file's among them: a blanked master
// label gets its plant, year and month back.
TEST_F(MainWindowTest, TheLabelRestoreOfTheMenuRunsEveryStep) {
  const std::string master = base::StartParams().GetMasterFilePath();
  const auto label = [&] {
    std::ifstream f(master, std::ios::binary);
    std::string b(6, '\0');
    f.read(b.data(), 6);
    return b;
  };
  const std::string kept = label();
  ASSERT_NE(kept.substr(1, 3), std::string(3, '\0'));
  {
    std::fstream f(master, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(1);
    f.write(std::string(5, '\0').data(), 5);
  }
  mainwindow::RegisterFileLabelRestoreTableForm();
  TMzdyForm form;
  mainwindow::TMainWindowFunctions functions(form);
  const mainwindow::MenuAction* action = mainwindow::FindMenuAction(98);
  ASSERT_NE(action, nullptr);
  const mainwindow::ParsedActionCommand parsed = mainwindow::ParseActionCommand(action->command);
  EXPECT_EQ(parsed.code, 1127);
  EXPECT_EQ(mainwindow::RunActionCode(functions, parsed.code, parsed.parameter, -1), 0);
  tableview::ClearTableFormOpeners();
  EXPECT_NE(Told().find("Obnova jmenovek byla v pořádku provedena."), std::string::npos) << Told();
  EXPECT_EQ(label().substr(1, 3), kept.substr(1, 3));  // plant, year, month
}

// Menu action 39 "Optimalizace tabulky příjemců" (code 2501) moves the
// recipients nobody names from the company's table into its archive; the
// one an employee's deduction pays stays.
TEST_F(MainWindowTest, TheRecipientCleanUpOfTheMenuArchivesTheUnusedRecipients) {
  const base::TParamSpust_obj& sp = base::StartParams();
  const auto payee = [](std::int32_t code) {
    std::string r(static_cast<std::size_t>(payrolldata::kPayeeFileRecordLength), '\0');
    for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(i)] = static_cast<char>(code >> (8 * i));
    return r;
  };
  std::filesystem::create_directories(std::filesystem::path(sp.GetNewRecipientsTablePath()).parent_path());
  std::ofstream(sp.GetBankOrderersTablePath(), std::ios::binary | std::ios::trunc);
  std::ofstream(sp.GetNewRecipientsTablePath(), std::ios::binary | std::ios::trunc) << payee(30) << payee(7) << payee(12);
  std::ofstream(sp.GetRecipientsArchiveTablePath(), std::ios::binary | std::ios::trunc) << payee(3);
  {
    master::TExtObjectListKmen list;
    ASSERT_EQ(list.LoadWithStatuses(nullptr, 31, true, true, true), core::LoadResult::Loaded);
    ASSERT_GT(list.Count(), 0);
    list.RecordAt(0)->m().set_i16(master::Member(master::kmen::SR, 3, master::sr_row::PRIJEMCE), 30);
    ASSERT_TRUE(list.SaveAll());
  }
  const auto codes = [](bool archive) {
    payrolldata::TExtObjectListBankPrik payers;
    payrolldata::TExtObjectListBankPrij list(&payers, archive);
    EXPECT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    std::vector<std::int32_t> out;
    for (int i = 0; i < list.Count(); ++i)
      if (list.RecordAt(i)->RecipientCode() != 0) out.push_back(list.RecordAt(i)->RecipientCode());
    return out;
  };
  const mainwindow::MenuAction* action = mainwindow::FindMenuAction(39);
  ASSERT_NE(action, nullptr);
  TMzdyForm form(mainwindow::MainWindowHooks());
  recorder_->queue_answer(platform::Answer::Yes);
  mainwindow::RunMenuCommand(form, 39);
  EXPECT_NE(Told().find("Optimalizace v pořádku provedena"), std::string::npos) << Told();
  EXPECT_EQ(Told().find("není v této verzi"), std::string::npos) << Told();
  EXPECT_EQ(codes(false), (std::vector<std::int32_t>{30}));
  EXPECT_EQ(codes(true), (std::vector<std::int32_t>{3, 7, 12}));
}

TEST_F(MainWindowTest, ReportCodesReachTheInstalledDispatcher) {
  TMzdyForm form;
  mainwindow::TMainWindowFunctions functions(form);
  // Without a dispatcher the report says it is not there.
  EXPECT_EQ(mainwindow::RunActionCode(functions, 105, 0, -1), mainwindow::kFunctionNotAvailable);
  EXPECT_EQ(Told(), "Sestava 105 není v této verzi programu k dispozici.\n");

  recorder_->clear();
  std::vector<std::int32_t> codes;
  form.Context().openers.run_report = [&](std::int32_t code) { codes.push_back(code); };
  for (std::int32_t code : {1, 105, 1000}) EXPECT_EQ(mainwindow::RunActionCode(functions, code, 2, -1), 0);
  form.Context().openers.run_report = nullptr;
  EXPECT_EQ(codes, (std::vector<std::int32_t>{1, 105, 1000}));
  EXPECT_EQ(base::StartParams().GetActionParameter(), 2);
  EXPECT_EQ(Told(), "");
}

// The special sick-leave annex item runs the annex report and the meal
// allowance item its own, through the report dispatcher the program uses:
// the unit that runs is the one each item names.
TEST_F(MainWindowTest, TheSpecialAnnexItemRunsTheAnnexReport) {
  TMzdyForm form(mainwindow::MainWindowHooks());
  std::vector<std::string> ran;
  for (const char* unit : {"U_S_DpnPpN", "U_S_StravPaus"})
    reportengine::dispatch::RegisterReportUnit(unit, reportengine::dispatch::PlainReportUnit([&ran, unit] { ran.push_back(unit); }, {}));
  std::filesystem::create_directories(base::StartParams().GetTestsDir());
  { std::ofstream marker(base::StartParams().GetTestsDir() + "SpecPril.txt"); }
  form.Context().openers.run_report = reportengine::dispatch::RunReportByActionCode;
  mainwindow::RunMenuCommand(form, 597);
  mainwindow::RunMenuCommand(form, 598);
  form.Context().openers.run_report = nullptr;
  for (const char* unit : {"U_S_DpnPpN", "U_S_StravPaus"}) reportengine::dispatch::UnregisterReportUnit(unit);
  std::filesystem::remove(base::StartParams().GetTestsDir() + "SpecPril.txt");
  EXPECT_EQ(ran, (std::vector<std::string>{"U_S_DpnPpN", "U_S_StravPaus"})) << Told();
}

TEST_F(MainWindowTest, StoredReportCodesReachTheInstalledLauncher) {
  TMzdyForm form;
  mainwindow::TMainWindowFunctions functions(form);
  std::vector<std::int32_t> codes;
  form.Context().openers.run_stored_report = [&](std::int32_t code) { codes.push_back(code); };
  for (std::int32_t code : {3622, 3999}) EXPECT_EQ(mainwindow::RunActionCode(functions, code, 0, -1), 0);
  form.Context().openers.run_stored_report = nullptr;
  EXPECT_EQ(codes, (std::vector<std::int32_t>{3622, 3999}));
  EXPECT_EQ(Told(), "");
}

TEST_F(MainWindowTest, ModuleTaskCodesReachTheInstalledModules) {
  TMzdyForm form;
  mainwindow::TMainWindowFunctions functions(form);
  // Before the program installs them the modules say they are not there.
  EXPECT_EQ(mainwindow::RunActionCode(functions, 4101, 0, -1), mainwindow::kFunctionNotAvailable);
  EXPECT_EQ(mainwindow::RunActionCode(functions, 4151, 0, -1), mainwindow::kFunctionNotAvailable);
  recorder_->clear();
  std::vector<std::string> opened;
  form.Context().openers.run_postal_task = [&](base::OwnerWindow owner) {
    opened.push_back(static_cast<QWidget*>(owner) == &form ? "postal over the window" : "postal");
    return 0;
  };
  form.Context().openers.run_funds_task = [&](base::OwnerWindow) {
    opened.push_back("funds");
    return 0;
  };
  for (std::int32_t code : {4101, 4150, 4151, 4199}) EXPECT_EQ(mainwindow::RunActionCode(functions, code, 0, -1), 0);
  form.Context().openers.run_postal_task = nullptr;
  form.Context().openers.run_funds_task = nullptr;
  EXPECT_EQ(opened, (std::vector<std::string>{"postal over the window", "postal over the window", "funds", "funds"}));
  EXPECT_EQ(Told(), "");
}

// Two windows handed two contexts: each action code reaches the opener of
// its own window's context, never the other's nor the current one's.
TEST_F(MainWindowTest, EachWindowReachesTheOpenersOfItsOwnContext) {
  base::AppContext first, second;
  std::vector<std::string> reached;
  for (auto* c : {&first, &second}) {
    const std::string name = c == &first ? "first" : "second";
    c->openers.run_report = [&reached, name](std::int32_t code) { reached.push_back(name + " " + std::to_string(code)); };
    c->openers.run_postal_task = [&reached, name](base::OwnerWindow) {
      reached.push_back(name + " postal");
      return 0;
    };
  }
  TMzdyForm one({}, first);
  TMzdyForm other({}, second);
  mainwindow::TMainWindowFunctions one_functions(one), other_functions(other);
  EXPECT_EQ(mainwindow::RunActionCode(other_functions, 105, 0, -1), 0);
  EXPECT_EQ(mainwindow::RunActionCode(one_functions, 4101, 0, -1), 0);
  EXPECT_EQ(mainwindow::RunActionCode(one_functions, 1000, 0, -1), 0);
  EXPECT_EQ(reached, (std::vector<std::string>{"second 105", "first postal", "first 1000"}));
  // The current context has no opener: its window says the report is not there.
  TMzdyForm current;
  mainwindow::TMainWindowFunctions current_functions(current);
  EXPECT_EQ(mainwindow::RunActionCode(current_functions, 105, 0, -1), mainwindow::kFunctionNotAvailable);
  EXPECT_EQ(reached.size(), 3u);
}

TEST(StoredReport, LinesAreUnscrambledAndConverted) {
  const std::string a = core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Windows1250, "Příjmení"));
  const std::string b = core::ScrambleStoredText("x");
  EXPECT_EQ(mainwindow::StoredReportLines(a + "\r\n" + b), (std::vector<std::string>{"Příjmení", "x"}));
  EXPECT_EQ(mainwindow::StoredReportLines(a + "\r\n\r\n"), (std::vector<std::string>{"Příjmení", ""}));
  EXPECT_TRUE(mainwindow::StoredReportLines("").empty());
}

// Closing: the backup question only in the current period, then "Ukončit
// program?", then the automatic safety copy unless a copy was just made,
// the parameters forbid it or a user other than the personnel one works
// after the computation.
TEST_F(MainWindowTest, ClosingAsksAndMakesTheBackupsItShould) {
  struct Case {
    const char* name;
    int run_mode;
    bool state_out;
    std::vector<platform::Answer> answers;
    bool backup_made;
    bool closes;
    int backups, safety_copies, questions;
  };
  using A = platform::Answer;
  const Case cases[] = {
      {"current period, copy made", 0, false, {A::Yes, A::Yes}, true, true, 1, 0, 2},
      {"current period, copy refused", 0, false, {A::No, A::Yes}, true, true, 0, 1, 2},
      {"current period, copy failed", 0, false, {A::Yes, A::Yes}, false, true, 1, 1, 2},
      {"current period, stays open", 0, false, {A::No, A::No}, true, false, 0, 0, 2},
      {"after the computation", 0, true, {A::No, A::Yes}, true, true, 0, 0, 2},
      {"period change", 1, false, {A::Yes}, true, true, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sp = std::make_unique<base::TParamSpust_obj>(base::StartParams());
    // the run mode is the start code's
    std::string code = sp->BuildStartArgument();
    code[code.find('*') + 4] = static_cast<char>('0' + c.run_mode);
    sp->ParseStartArgument(code);
    ASSERT_EQ(sp->GetRunMode(), c.run_mode);
    auto previous = base::SetStartParams(std::move(sp));
    // the state as the parameters in memory say it
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P023", c.state_out ? "1" : "0"));
    ASSERT_EQ(params::CompanyParams().IsStateOut(), c.state_out);
    int backups = 0, safety_copies = 0;
    mainwindow::TMzdyFormHooks hooks;
    hooks.backup_before_action = [&](int kind) {
      EXPECT_EQ(kind, 0);
      ++backups;
      return c.backup_made;
    };
    hooks.safety_copy = [&] { ++safety_copies; };
    for (A a : c.answers) recorder_->queue_answer(a);
    const std::size_t before = recorder_->entries().size();
    {
      TMzdyForm form(hooks);
      EXPECT_EQ(form.FormCloseQuery(), c.closes);
    }
    EXPECT_EQ(backups, c.backups);
    EXPECT_EQ(safety_copies, c.safety_copies);
    EXPECT_EQ(static_cast<int>(recorder_->entries().size() - before), c.questions) << Told();
    base::SetStartParams(std::move(previous));
  }
  TMzdyForm form;
  form.CloseWithoutQuestions();
  const std::size_t before = recorder_->entries().size();
  EXPECT_TRUE(form.FormCloseQuery());
  EXPECT_EQ(recorder_->entries().size(), before);
}

TEST(HelpFile, SharedOrLocalCopy) {
  samples::TempDir dir;
  const std::string global = dir.make_dir("GLOBAL/WIN");
  dir.write_file("GLOBAL/WIN/Kovradesk.chm", "nápověda 2026");
  struct Case {
    const char* name;
    std::string local;        // P316
    std::string present;      // a local copy present before, empty: none
    bool local_used;
    std::string content_after;
  };
  const std::string local = dir.path() + "LOCAL/";
  const Case cases[] = {
      {"empty", "  ", "", false, ""},
      {"a lone backslash", "\\", "", false, ""},
      {"the shared folder itself", global, "", false, ""},
      {"fresh copy", local, "", true, "nápověda 2026"},
      {"same size stays even when older", local, "jinánápověda", true, "jinánápověda"},
      {"other size is replaced", local, "stará", true, "nápověda 2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(local);
    if (!c.present.empty()) dir.write_file("LOCAL/Kovradesk.chm", c.present);
    const std::string chosen = mainwindow::ChooseHelpFile(global, c.local);
    EXPECT_EQ(chosen, (c.local_used ? local : global) + "Kovradesk.chm");
    if (c.local_used) {
      std::ifstream in(chosen, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content_after);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(global + "LOCAL"));
}

// The own tabs, their captions, the history and the lower panel come back
// in the next window from MainTab.ini; numbers the menu lost are skipped.
TEST_F(MainWindowTest, OwnTabsAndHistoryPersistInMainTab) {
  {
    TMzdyForm form;
    FillMenu(*form.KovraMenu1);
    form.RememberActiveMenu(form.KovraMenu1);
    for (int position : {2, 1}) {  // 362, then 2 on top
      form.KovraMenu1->setItemIndex(position);
      form.PridatVlastniPolozku(3);
    }
    form.PageControlMenu->setCurrentIndex(3);
    form.PrejmenovatZ("Moje");
    form.RunMainMenuShortcut(362);
    form.ZobDolMeni->trigger();  // the lower panel hidden
    form.ChbnastavovatMenu->setChecked(false);
  }
  TMzdyForm again;
  FillMenu(*again.KovraMenu1);
  again.LoadSettings();
  auto actions = [](ui::TKovraMenu* m) {
    std::vector<int> v;
    for (int i = 0; i < m->Items().Count(); ++i) v.push_back(m->Items().Items(i)->Action());
    return v;
  };
  EXPECT_EQ(actions(again.KMenuVlastni[2]), (std::vector<int>{2, 362}));
  EXPECT_EQ(again.PageControlMenu->tabText(3).toStdString(), "Moje(3)");
  EXPECT_EQ(actions(again.HistorKMenu), std::vector<int>{362});
  EXPECT_TRUE(again.PnDolni->isHidden());
  EXPECT_FALSE(again.ZobDolMeni->isChecked());
  EXPECT_FALSE(again.ChbnastavovatMenu->isChecked());

  // a menu without item 362 leaves it out
  TMzdyForm smaller;
  smaller.KovraMenu1->Items().InsertItem(0, "Kmenová data", "kmen", 2, "");
  smaller.LoadSettings();
  EXPECT_EQ(actions(smaller.KMenuVlastni[2]), std::vector<int>{2});
}

// The note goes to the program's notes window and comes back into the tab
// when that window closes; an own tab is renamed through the input dialog.
TEST_F(MainWindowTest, NoteInTheNotesWindowAndRenamedOwnTab) {
  TMzdyForm form;
  form.show();
  ui::NotesSettings settings;
  settings.ini_path = base::StartParams().GetGlobalWinDir() + "MainTab.ini";
  auto* notes = new ui::TFormPoznamka(settings, true);
  form.ShowNotesWindow();
  EXPECT_TRUE(notes->isVisible());
  EXPECT_FALSE(form.LbInfoPoznamka->isHidden());
  EXPECT_TRUE(form.NotePanel->REPoznamka->isHidden());
  notes->close();
  EXPECT_TRUE(form.LbInfoPoznamka->isHidden());
  EXPECT_FALSE(form.NotePanel->REPoznamka->isHidden());
  delete notes;

  form.PageControlMenu->setCurrentIndex(1);
  recorder_->queue_text(std::string("  Banka "));
  form.AskRenameOwnTab();
  EXPECT_EQ(form.PageControlMenu->tabText(1).toStdString(), "Banka(1)");
  recorder_->queue_text(std::nullopt);  // cancelled: the caption stays
  form.AskRenameOwnTab();
  EXPECT_EQ(form.PageControlMenu->tabText(1).toStdString(), "Banka(1)");
}

// The company note's popup: the editing commands, the font, the print under
// the note's own title and the way into the notes window.
TEST_F(MainWindowTest, TheNotesPopupCopiesPrintsAndOpensTheNotesWindow) {
  TMzdyForm form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.PageControlMenu->setCurrentIndex(4);
  QTextEdit* note = form.NotePanel->REPoznamka;
  ASSERT_TRUE(note->isVisible());
  const auto choose = [note](const QString& entry) { return ChooseFromPopup(note->viewport(), entry); };

  note->setFocus();
  QTest::keyClicks(note, QStringLiteral("Porada v utery"));
  QTest::keyClick(note, Qt::Key_A, Qt::ControlModifier);
  QApplication::clipboard()->clear();
  EXPECT_EQ(choose(QString::fromUtf8("&Kopírovat")).join(" | ").toStdString(),
            "&Předchozí | Vyj&mout | &Kopírovat | &Vložit | &Font... | Tisk | Zobrazit poznámky v okně");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Porada v utery");

  {
    const PrintIntoPdf print(::testing::TempDir() + "poznamka_tisk.pdf");
    (void)choose("Tisk");
    EXPECT_EQ(print.Title(), "Poznámka(Tisk)");
    EXPECT_GT(print.Size(), 0u);
  }

  ui::NotesSettings settings;
  settings.ini_path = base::StartParams().GetGlobalWinDir() + "MainTab.ini";
  auto* notes = new ui::TFormPoznamka(settings, true);
  (void)choose(QString::fromUtf8("Zobrazit poznámky v okně"));
  EXPECT_TRUE(notes->isVisible());
  EXPECT_TRUE(note->isHidden());
  notes->close();
  delete notes;
}

// An own tab exported from tab 2 comes back into tab 3 with its items in
// order and its caption's number changed to 3; an existing export file is
// replaced.
TEST_F(MainWindowTest, OwnTabExportedAndImportedIntoAnotherTab) {
  samples::TempDir dir;
  const std::string file = dir.write_file("vyber.Dat", "stary obsah");
  TMzdyForm form;
  FillMenu(*form.KovraMenu1);
  form.RememberActiveMenu(form.KovraMenu1);
  for (int position : {2, 1}) {
    form.KovraMenu1->setItemIndex(position);
    form.PridatVlastniPolozku(2);
  }
  form.PageControlMenu->setCurrentIndex(2);
  form.PrejmenovatZ("Banka");
  ASSERT_TRUE(form.ExportOwnTab(file)) << Told();

  form.PageControlMenu->setCurrentIndex(3);
  ASSERT_TRUE(form.ImportOwnTab(file)) << Told();
  auto& own = form.KMenuVlastni[2]->Items();
  ASSERT_EQ(own.Count(), 2);
  EXPECT_EQ(own.Items(0)->Action(), 2);
  EXPECT_EQ(own.Items(1)->Action(), 362);
  EXPECT_EQ(form.PageControlMenu->tabText(3).toStdString(), "Banka(3)");
  EXPECT_EQ(mainwindow::OwnTabCaptionForTab("Vlastní(1)", 2), "Vlastní(2)");
}

// The menu font: a changed font sets the tiles' height, an unchanged one
// only closes the submenus; the basic font is 13 pixels.
TEST_F(MainWindowTest, MenuFontFollowsTheDialog) {
  TMzdyForm form;
  FillMenu(*form.KovraMenu1);
  QFont big = form.KovraMenu1->font();
  big.setPixelSize(20);
  EXPECT_TRUE(form.ApplyMenuFont(big, false));
  EXPECT_EQ(form.KovraMenu1->FontHeight(), -20);
  EXPECT_FALSE(form.ApplyMenuFont(big, true));
  EXPECT_EQ(form.KovraMenu1->FontHeight(), -20);
  form.MFontMenuZakladniClick();
  EXPECT_EQ(form.KovraMenu1->FontHeight(), -13);
  EXPECT_EQ(form.KovraMenu1->font().pixelSize(), 13);
}

// The period's preparation makes the missing folders of the period and
// reads the parameters once; a parameter file that cannot be read is told
// and stops the start, the folders made all the same.
TEST_F(MainWindowTest, PeriodPreparationMakesTheFoldersAndReadsTheParameters) {
  const base::TParamSpust_obj& sp = base::StartParams();
  std::filesystem::remove_all(sp.GetPeriodSesDir());
  std::filesystem::remove_all(sp.GetPersonnelArchiveDir());
  EXPECT_TRUE(mainwindow::PripRestrukturaPlusObnovyIndexu()) << Told();
  for (const std::string& folder : mainwindow::PeriodFolders(sp)) EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
  EXPECT_TRUE(std::filesystem::is_directory(sp.GetPersonnelArchiveDir()));
  EXPECT_TRUE(std::filesystem::is_directory(sp.GetBankTabDir()));
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);

  std::filesystem::resize_file(sp.GetParamFilePath(), 100);  // a file of wrong size
  std::filesystem::remove_all(sp.GetPeriodSesDir());
  EXPECT_FALSE(mainwindow::PripRestrukturaPlusObnovyIndexu());
  EXPECT_NE(Told().find("Nelze otevřít nebo načíst soubor parametrů"), std::string::npos) << Told();
  EXPECT_TRUE(std::filesystem::is_directory(sp.GetPeriodSesDir()));
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);
}

// The search opens again after each chosen item until it is closed without
// a choice; an item whose window stays open (a protocol to read) is where
// the user goes next, and the search does not open again over it.
TEST_F(MainWindowTest, TheMenuSearchRunsEachChosenItemAndOpensAgainUnlessItsWindowStaysOpen) {
  for (const bool window_stays : {false, true}) {
    SCOPED_TRACE(window_stays ? "a window stays open" : "no window");
    std::vector<int> ran;
    QWidget opened_by_item;
    mainwindow::TMzdyFormHooks hooks;
    hooks.run_action = [&](TMzdyForm&, ui::TCustomKovraMenu*, int action, ui::TKovraMenuItem*) {
      ran.push_back(action);
      if (window_stays) opened_by_item.show();
    };
    samples::TempDir dir;  // outlives the form: the search keeps its history there at the end
    TMzdyForm form(hooks);
    FillMenu(*form.KovraMenu1);
    form.Activate();
    form.FindHistoryPath = dir.path() + "PHist.INI";

    // Each time the search is open: first search and choose the protocol,
    // the second time choose nothing.
    int opened = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&opened] {
      auto* dialog = qobject_cast<ui::TFFindMenu*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      if (++opened == 1) {
        dialog->EdTextPol->setCurrentText("instrukc");
        dialog->BtHledat->click();
        ui::TKovraMenuItem* hit = dialog->pouzite->Items().Items(0);
        dialog->pouziteMenuAction(dialog->pouzite, hit->Action(), hit);
      } else {
        dialog->reject();
      }
    });
    timer.start(0);
    form.findChild<QAction*>("Najdipoloku1")->trigger();
    timer.stop();
    EXPECT_EQ(opened, window_stays ? 1 : 2);
    EXPECT_EQ(ran, std::vector<int>{604});
    EXPECT_EQ(opened_by_item.isVisible(), window_stays);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_NE(form.FindMenuDialog(), nullptr);
    EXPECT_FALSE(form.FindMenuDialog()->isVisible());
    EXPECT_FALSE(form.JeSpustenaUlohaMenu);
    EXPECT_EQ(Told(), "");
  }
}

// "REINDAR.EXE" rebuilds the master records' positions into the period's
// files: a stale output-items position is set to the employee's block.
TEST_F(MainWindowTest, TheRestoreOfTheInputTablesRepairsTheMasterRecordsPositions) {
  const std::string dir = company_.run().data_dir();
  std::string items(18, '\0');  // the first employee's block: header and two items
  ::platform::ByteView header = samples::WritableView(items);
  header.set(vypoc::vystu::ID_ZAM, 101);
  header.set(vypoc::vystu::POCPOL, 2);
  std::ofstream(dir + "MZ_VYSTU.DTA", std::ios::binary | std::ios::trunc) << items;
  constexpr std::size_t kKmen = 16381;
  auto master = [&] {
    std::ifstream in(dir + "MZ_KMEN.DTA", std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  std::string m = master();
  const auto first = [](std::string& bytes) {
    return master::StoredFieldBytes(samples::WritableView(bytes).Span().subspan(kKmen, kKmen));
  };
  first(m).set_i32(master::kmen::VFPOS, 9);
  std::ofstream(dir + "MZ_KMEN.DTA", std::ios::binary | std::ios::trunc) << m;

  TMzdyForm form(mainwindow::MainWindowHooks());
  mainwindow::TMainWindowCommandHost host(form);
  const mainwindow::RunnerCommand restore{mainwindow::BuiltInAction::RestoreInputTables, 1, true, "1"};
  EXPECT_EQ(host.RunBuiltInAction(restore.action, restore), 0);
  EXPECT_EQ(Told(), "");
  m = master();
  EXPECT_EQ(first(m).i32(master::kmen::VFPOS), 0);
}

// "VOIDELK.EXE" and "VOIDAMP.EXE" reach their actions: the archive move asks
// first, the marked codes' cancellation goes to its code choice, and a
// number neither knows is refused.
TEST_F(MainWindowTest, TheArchiveAndBulkCancellationCommandsRunTheirActions) {
  TMzdyForm form(mainwindow::MainWindowHooks());
  mainwindow::TMainWindowCommandHost host(form);
  recorder_->queue_answer(platform::Answer::No);
  const mainwindow::RunnerCommand archive{mainwindow::BuiltInAction::ArchiveCancelled, 2, true, "2"};
  EXPECT_EQ(host.RunBuiltInAction(archive.action, archive), 0);
  EXPECT_TRUE(recorder_->saw("Chcete přesunout zrušené zaměstnance do archívu?")) << Told();

  int asked = 0;
  const auto before = mainwindow::SetSelectedCancellationSteps(
      {.choose_codes = [&asked](int kind) {
         asked = kind;
         return std::optional<std::vector<int>>();
       },
       .choose_employees = {}});
  const mainwindow::RunnerCommand selected{mainwindow::BuiltInAction::BulkCancellation, 15, true, "15"};
  EXPECT_EQ(host.RunBuiltInAction(selected.action, selected), 0);
  EXPECT_EQ(asked, 2);
  const mainwindow::RunnerCommand unknown{mainwindow::BuiltInAction::BulkCancellation, 9, true, "9"};
  EXPECT_EQ(host.RunBuiltInAction(unknown.action, unknown), 0);
  EXPECT_TRUE(recorder_->saw("Nesprávně předaný parametr akce")) << Told();
  (void)mainwindow::SetSelectedCancellationSteps(before);
}

// The window's own hooks: closing and the data-maintenance commands make
// data-maintenance requests; the month-cycle buttons run their commands.
TEST_F(MainWindowTest, BackupsAndMonthCycleGoThroughTheWindowsHooks) {
  std::vector<mainwindow::TManipRequest> ran;
  (void)mainwindow::SetMaintenanceRunner([&ran](const mainwindow::TManipRequest& r) {
    ran.push_back(r);
    return false;  // not done: closing then makes the safety copy
  });
  // copies to the backup folder only
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P081", "0"));
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P082", "0"));
  {
    TMzdyForm form(mainwindow::MainWindowHooks());
    recorder_->queue_answer(platform::Answer::Yes);  // the copy
    recorder_->queue_answer(platform::Answer::Yes);  // the end
    EXPECT_TRUE(form.FormCloseQuery());
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_TRUE(ran[0] == (mainwindow::TManipRequest{4, 1, "", 1}));
    EXPECT_TRUE(ran[1] == mainwindow::SafetyCopyAtCloseRequest());

    // "SHIFTOR.EXE" without a number is the annual settlement backup, with
    // one the restore of that number; "SHIFTOW.EXE" a copy or restore.
    mainwindow::TMainWindowCommandHost host(form);
    mainwindow::RunnerCommand plain{mainwindow::BuiltInAction::AnnualSettlementBackup, 0, false, ""};
    mainwindow::RunnerCommand numbered{mainwindow::BuiltInAction::AnnualSettlementBackup, 2152, true, "2152"};
    mainwindow::RunnerCommand copy{mainwindow::BuiltInAction::DataMaintenance, 2004, true, "2004"};
    for (const auto* c : {&plain, &numbered, &copy}) EXPECT_EQ(host.RunBuiltInAction(c->action, *c), 0);
    ASSERT_EQ(ran.size(), 5u);
    EXPECT_EQ(ran[2].code, 5);
    EXPECT_EQ(ran[3].code, 152);
    EXPECT_EQ(ran[4].code, 4);
    EXPECT_EQ(Told().find("není v této verzi"), std::string::npos) << Told();

    // The auxiliary edit in the current month asks first; declined, the
    // program stays where it was and the window goes on.
    form.Activate();
    recorder_->queue_answer(platform::Answer::No);
    form.MonthCycleButtonClick(find<QPushButton>(form, "b_PomocnaEditaceVypocet"));
    EXPECT_TRUE(recorder_->saw("Chcete si skutečně vyzkoušet paralelní pokusný výpočet?")) << Told();
    EXPECT_EQ(base::StartParams().GetRunMode(), 0);
    EXPECT_FALSE(form.JeSpustenaUlohaMenu);
  }
  (void)mainwindow::SetMaintenanceRunner({});

  // Without a runner the requests are refused with a message, and closing
  // still asks only whether to end.
  TMzdyForm form(mainwindow::MainWindowHooks());
  recorder_->queue_answer(platform::Answer::Yes);
  recorder_->queue_answer(platform::Answer::No);
  const std::size_t before = recorder_->entries().size();
  EXPECT_FALSE(form.FormCloseQuery());
  ASSERT_EQ(recorder_->entries().size(), before + 3) << Told();
  EXPECT_EQ(recorder_->entries()[before + 1].message.text,
            "Archívní a bezpečnostní kopie nejsou v této verzi programu k dispozici.");
}

TEST_F(MainWindowTest, TheAnonymisedBackupItemExportsTheArchiveAndReturnsToTheCompany) {
  const std::string company_data = base::StartParams().GetPeriodDataDir(0);
  const std::string target = company_.run().company().root() + "export/";
  base::StartParams().EnsurePayrollLockFiles();  // as the start-up does
  // The sample lays out what its computation reads; a real period also has
  // the other files the registry requires.
  for (const base::TObecSouborIndikRec& e : base::ObecSouborRegistry()) {
    const std::string path = base::StartParams().VratCestuDleTypObecSoubor(e.Folder) + e.FileName;
    if (e.Mandatory && !std::filesystem::exists(path)) std::ofstream(path, std::ios::binary).flush();
  }
  std::vector<std::string> run_in;
  (void)mainwindow::SetMaintenanceRunner([&](const mainwindow::TManipRequest& r) {
    // The backup of the anonymous mode packs its archive into the temporary folder.
    base::TParamSpust_obj& sp = base::StartParams();
    run_in.push_back(sp.GetPeriodDataDir(0));
    std::filesystem::create_directories(sp.GetTempDir());
    std::ofstream(sp.GetTempDir() + params::PeriodArchiveZipName(params::CompanyParams(), sp.GetState() == 1, true))
        << "PK";
    return r.code == 4;
  });
  (void)mainwindow::SetChooseBackupFolder([&](const std::string&) { return target; });
  {
    TMzdyForm form(mainwindow::MainWindowHooks());
    form.Activate();
    recorder_->queue_answer(platform::Answer::Yes);  // state OUT: the OUT data
    find<QAction>(form, "mExportAnonym")->trigger();
    ASSERT_EQ(run_in.size(), 1u) << Told();
    EXPECT_NE(run_in[0], company_data);
    EXPECT_NE(run_in[0].find("/ANN/"), std::string::npos) << run_in[0];
    EXPECT_TRUE(recorder_->saw("Data zálohy byla vytvořena.")) << Told();
    std::size_t exported = 0;
    for (const auto& e : std::filesystem::directory_iterator(target))
      exported += e.path().filename().string().find("an.ZIP") != std::string::npos ? 1 : 0;
    EXPECT_EQ(exported, 1u);
    // Back on the company's own data, the menu free again.
    EXPECT_FALSE(mainwindow::AnonymousModeSaved());
    EXPECT_EQ(base::StartParams().GetPeriodDataDir(0), company_data);
    EXPECT_FALSE(form.JeSpustenaUlohaMenu);
    EXPECT_FALSE(find<QGroupBox>(form, "gb_Anonym")->isVisible());
  }
  (void)mainwindow::SetChooseBackupFolder({});
  (void)mainwindow::SetMaintenanceRunner({});
}

TEST_F(MainWindowTest, AMonthCycleButtonRunsItsHookOnlyWhenNothingElseRuns) {
  std::vector<std::string> pressed;
  mainwindow::TMzdyFormHooks hooks;
  hooks.month_cycle = [&pressed](TMzdyForm& f, const std::string& button) {
    pressed.push_back(button);
    EXPECT_TRUE(f.JeSpustenaUlohaMenu);
  };
  TMzdyForm form(hooks);
  form.Activate();
  find<QPushButton>(form, "b_ZmenaObdobi")->click();
  form.JeSpustenaUlohaMenu = true;  // a menu command runs
  find<QPushButton>(form, "b_ZmenaObdobi")->click();
  form.JeSpustenaUlohaMenu = false;
  EXPECT_EQ(pressed, std::vector<std::string>{"b_ZmenaObdobi"});
  EXPECT_FALSE(form.JeSpustenaUlohaMenu);
}

TEST_F(MainWindowTest, Form84OpensTheHelpFileOfTheHelpFolderElseTheSharedOne) {
  std::string opened;
  mainwindow::RegisterHelpFileTableForm([&](const std::string& path) { opened = path; });
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(84);
  ASSERT_NE(opener, nullptr);
  EXPECT_FALSE((*opener)({}));
  EXPECT_EQ(opened, base::StartParams().GetGlobalWinDir() + "Kovradesk.chm");
  samples::TempDir help{samples::TempDir::Short{}};  // a folder the item holds whole
  std::ofstream(help.path() + "Kovradesk.chm") << "x";
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P316", help.path()));
  EXPECT_FALSE((*opener)({}));
  EXPECT_EQ(opened, help.path() + "Kovradesk.chm");
  tableview::ClearTableFormOpeners();
}

// The windows' help contexts open their page of the program's help file
// (the one the calendar set), and nothing when that file is missing.
TEST_F(MainWindowTest, AHelpContextOpensTheProgramsHelpFileWhenItIsThere) {
  struct Recorder : ui::IHtmlHelpControl {
    std::vector<std::pair<std::string, long>> calls;
    void HtmlHelp(const std::string& f, int command, const std::string&, long n) override {
      if (command == ui::HH_HELP_CONTEXT) calls.emplace_back(f, n);
    }
  };
  auto rec = std::make_shared<Recorder>();
  auto& context = base::CurrentAppContext();
  context.openers.show_help = mainwindow::HelpViewer(rec);
  ASSERT_TRUE(context.openers.show_help);
  samples::TempDir help;
  const std::string file = help.path() + "Kovradesk.chm";
  mainwindow::ApplicationHelpFile() = file;
  context.ShowHelp(50000);
  EXPECT_TRUE(rec->calls.empty());  // not there yet
  std::ofstream(file) << "ITSF";
  context.ShowHelp(50000);
  EXPECT_EQ(rec->calls, (std::vector<std::pair<std::string, long>>{{file, 50000}, {file, 50000}}));
  mainwindow::ApplicationHelpFile().clear();
  context.openers.show_help = nullptr;
}

namespace {

// "MONTIVO.EXE 0" on a computed January with its reports built: the window
// opens February in IN, and the master file there is the new month's.
TEST_F(MainWindowTest, TheNewMonthCommandOpensFebruaryWithTheEmployeesPrepared) {
  const std::string january = company_.run().data_dir();
  auto set_byte = [&](int offset, char value) {
    std::fstream f(january + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    f.put(value);
  };
  set_byte(params::mzparam::VYPOCETMEZD.file_offset, 1);
  set_byte(params::mzparam::VYTVORENISESTAVVYUCTOVANI.file_offset, 1);
  for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
    if (!std::filesystem::exists(january + name)) std::ofstream(january + name, std::ios::binary);
  (void)records::TRocKalData_obj::Create(2026, true, january + "MZ_RKAL.DTA");
  base::StartParams().EnsurePayrollLockFiles();
  // the closed month's counter of an employee
  constexpr std::size_t kKmen = 16381;
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  std::string m = read(january + "MZ_KMEN.DTA");
  m[kKmen + master::kmen::MESP.offset] = 4;
  std::ofstream(january + "MZ_KMEN.DTA", std::ios::binary | std::ios::trunc) << m;
  params::ResetCompanyParams();
  // A general schedule laid out by its weekly template, and one of an employee.
  ASSERT_TRUE(payrolldata::EnsureScheduleFileLabel());
  {
    auto schedules = payrolldata::TRozvrhPDStream::CreateForUpdate(payrolldata::ScheduleFilePath(), 0);
    payrolldata::Type_RozvrhPD_obj four, employee;
    four.SetNumber(4);
    four.SetUseTemplate(true);
    for (int day = 1; day <= 5; ++day) four.SetTemplateDay(day, 8, 0, 0);
    employee.SetNumber(120);
    employee.SetScheduleKind(5);
    ASSERT_TRUE(schedules->WriteRecord(four, 4, false));
    ASSERT_TRUE(schedules->WriteRecord(employee, 100, false));
  }
  params::ResetCompanyParams();

  TMzdyForm form(mainwindow::MainWindowHooks());
  // Where the month back lies in the menu: its groups enable it again.
  ui::TKovraMenuItem* copies = form.KovraMenu1->Items().InsertItem(0, "Kopie a obnovy datových souborů", "k", 370, "");
  ui::TKovraMenuItem* special =
      copies->Submenu().InsertItem(0, "Speciální akce - manipulace se soubory", "s", 485, "");
  ui::TKovraMenuItem* back = special->Submenu().InsertItem(0, "Návrat o měsíc zpět", "zpet", 487, "");
  mainwindow::TMainWindowCommandHost host(form);
  recorder_->queue_answer(platform::Answer::Yes);  // start the new month
  recorder_->queue_answer(platform::Answer::Yes);  // go on without the backup
  const mainwindow::RunnerCommand start{mainwindow::BuiltInAction::NewMonth, 0, true, "0"};
  EXPECT_EQ(host.RunBuiltInAction(start.action, start), 0);
  EXPECT_NE(Told().find("Zahájení nového měsíce proběhlo úspěšně"), std::string::npos) << Told();
  // February's general schedules are its own days from the templates; the
  // employees' schedules of January are gone.
  {
    payrolldata::TExtObjectListRozvrhPD february;
    ASSERT_EQ(february.LoadAll(), payrolldata::TScheduleLoadResult::Writable);
    const payrolldata::Type_RozvrhPD_obj* four = february.FindByNumber(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->DayHours(2), 8);  // Monday 2 February
    EXPECT_EQ(four->DayHours(1), 0);  // Sunday
    EXPECT_EQ(february.FindByNumber(120), nullptr);
    february.CloseFile();
  }
  // The month back is offered from February, whose January holds its data,
  // and not while a later month's data are there.
  form.RefreshMenuAfterAction();
  EXPECT_TRUE(back->Enabled());
  base::TParamSpust_obj march(base::StartParams());
  march.SetPeriod(3, 1);
  std::filesystem::create_directories(march.GetPeriodDataDir(0));
  std::ofstream(march.GetPeriodDataDir(0) + "MZ_KMEN.DTA", std::ios::binary);
  form.RefreshMenuAfterAction();
  EXPECT_FALSE(back->Enabled());
  std::filesystem::remove_all(march.GetPeriodDataDir(0));
  form.RefreshMenuAfterAction();
  EXPECT_TRUE(back->Enabled());
  const base::TParamSpust_obj& sp = base::StartParams();
  EXPECT_EQ(sp.GetMonth(), 2);
  EXPECT_EQ(sp.GetState(), 1);
  EXPECT_EQ(form.PoslMes, 2);
  const std::string february = read(sp.GetPeriodDataDir(0) + "MZ_KMEN.DTA");
  ASSERT_GT(february.size(), 2 * kKmen);
  EXPECT_EQ(february[3], 2);  // the label's month
  EXPECT_EQ(february[kKmen + master::kmen::MESP.offset], 0);
  EXPECT_EQ(read(january + "MZ_KMEN.DTA")[kKmen + master::kmen::MESP.offset], 4);
  EXPECT_EQ(params::CompanyParams().GetMonth(), 2);
  // February is prepared as a start prepares a period: its monthly items
  // are there, so the checks before its computation pass without a new
  // start of the program.
  EXPECT_TRUE(std::filesystem::exists(sp.GetPeriodDataDir(0) + "MZ_MESP.DTA"));
  EXPECT_TRUE(payrolldata::CheckMonthlyItemsMatchMaster()) << Told();
}

// "MONTIVO.EXE 1": the personnel accountant's February opens in IPE while
// the payroll stays in January; the window says so and closes, so that the
// program is started again in the new period.
TEST_F(MainWindowTest, ThePersonnelMonthCommandOpensFebruaryInIpeAndClosesTheWindow) {
  const std::string january = company_.run().data_dir();
  for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
    if (!std::filesystem::exists(january + name)) std::ofstream(january + name, std::ios::binary);
  base::StartParams().EnsurePayrollLockFiles();
  params::ResetCompanyParams();
  const int january_state = base::StartParams().GetState();

  TMzdyForm form(mainwindow::MainWindowHooks());
  form.show();
  const mainwindow::TFormsBack forms_back = mainwindow::InstallMonthStartForms();
  mainwindow::TMainWindowCommandHost host(form);
  // The warning is answered in its window, the question after it here.
  bool warned = false;
  QTimer::singleShot(0, [&warned] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName().toStdString(), "F_VarovaniNovMPe");
    warned = true;
    w->findChild<QPushButton*>(QStringLiteral("b_Yes"))->click();
  });
  recorder_->queue_answer(platform::Answer::Yes);  // really
  const mainwindow::RunnerCommand start{mainwindow::BuiltInAction::NewMonth, 1, true, "1"};
  EXPECT_EQ(host.RunBuiltInAction(start.action, start), 0);
  EXPECT_NE(Told().find("Zahájení nového personálního měsíce proběhlo úspěšně"), std::string::npos) << Told();
  EXPECT_NE(Told().find("Vše v pořádku - pokud se po odkliknutí této zprávy program neukončí"), std::string::npos);
  const base::TParamSpust_obj& sp = base::StartParams();
  EXPECT_EQ(sp.GetMonth(), 2);
  EXPECT_EQ(sp.GetState(), 3);
  EXPECT_EQ(form.PoslMes, 2);
  EXPECT_EQ(form.PoslStav(), 3);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(std::filesystem::exists(sp.GetMasterFilePath()));
  base::TParamSpust_obj payroll(sp);
  payroll.SetPeriod(1, static_cast<std::uint8_t>(january_state));
  EXPECT_TRUE(std::filesystem::exists(payroll.GetMasterFilePath()));
  EXPECT_TRUE(warned);
  (void)mainwindow::InstallMonthStartWarningForm(nullptr);
  (void)mainwindow::InstallSameEmployeeForm(nullptr);
  (void)mainwindow::InstallSalaryHistoryForm(nullptr);
}

// The payroll's new month after the personnel accountant's, both from the
// menu (items 490 and 489): "MONTIVO.EXE 0" in January shows the month
// start's warning, asks in its window whether the two accountants' new
// "Jan Malý" are one person, fills the salary history, and merges
// February's IPE work copy into February's master, so the personnel change
// made in IPE is there and both new employees are.
TEST_F(MainWindowTest, TheNewMonthCommandMergesThePersonnelWorkCopyIntoTheNewMonth) {
  const std::string january = company_.run().data_dir();
  for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
    if (!std::filesystem::exists(january + name)) std::ofstream(january + name, std::ios::binary);
  (void)records::TRocKalData_obj::Create(2026, true, january + "MZ_RKAL.DTA");
  base::StartParams().EnsurePayrollLockFiles();
  const base::TParamSpust_obj payroll_january(base::StartParams());
  auto set_byte = [&](int offset, char value) {
    std::fstream f(january + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    f.put(value);
  };
  params::ResetCompanyParams();
  TMzdyForm form(mainwindow::MainWindowHooks());
  recorder_->queue_answer(platform::Answer::Yes);  // the warning
  recorder_->queue_answer(platform::Answer::Yes);  // really
  mainwindow::RunMenuCommand(form, 490);  // "MONTIVO.EXE 1"
  ASSERT_NE(Told().find("Zahájení nového personálního měsíce proběhlo úspěšně"), std::string::npos) << Told();
  const base::TParamSpust_obj ipe(base::StartParams());
  ASSERT_EQ(ipe.GetState(), 3);

  // The personnel accountant renames his first employee in the work copy.
  std::int32_t renamed = 0;
  {
    params::ResetCompanyParams();
    (void)params::CompanyParams();
    master::TExtObjectListKmen list;
    ASSERT_EQ(list.LoadWithStatuses(nullptr, 31, true, true, true), core::LoadResult::Loaded);
    ASSERT_GT(list.Count(), 0);
    master::FieldBytes m = list.RecordAt(0)->m();
    renamed = m.i32(master::kmen::ID_ZAM);
    m.set_text(master::kmen::PRIJMENI, "Nováček");
    ASSERT_TRUE(list.SaveAll());
  }
  // Both accountants take on a "Jan Malý": two people, as the window is told.
  std::uint32_t last_id = 0;
  for (const std::string& path : {ipe.GetMasterFilePath(), payroll_january.GetMasterFilePath()}) {
    auto stream = master::TKmenStream::CreateForRead(path);
    ASSERT_EQ(stream->ReadFileLabel('K', false), base::TReadLockResult::Read);
    last_id = std::max(last_id, stream->Label()->ExtraValue());
  }
  const auto take_on = [](const std::string& path, std::int32_t id, std::int32_t number) {
    auto stream = master::TKmenStream::CreateForUpdate(path, 0);
    ASSERT_EQ(stream->ReadFileLabel('K', false), base::TReadLockResult::Read);
    master::KmenImage image;
    ASSERT_EQ(stream->ReadRecord(image, 1, false, true), base::TReadLockResult::Read);
    master::FieldBytes m = image.m();
    m.set_u16(master::kmen::FPOS, static_cast<std::uint16_t>(stream->GetRecordCount()));
    m.set_u8(master::kmen::PRACSTAV, 0);
    m.set_i32(master::kmen::ID_ZAM, id);
    m.set_i32(master::kmen::OSCIS, number);
    m.set_text(master::kmen::PRIJMENI, "Malý");
    m.set_text(master::kmen::KRESTNI, "Jan");
    ASSERT_TRUE(stream->WriteRecord(image, false));
    if (stream->Label()->ExtraValue() < static_cast<std::uint32_t>(id))
      stream->Label()->SetExtraValue(static_cast<std::uint32_t>(id));
    ASSERT_TRUE(stream->WriteFileLabel('K', false));
  };
  const auto payroll_new = static_cast<std::int32_t>(last_id + 1), personnel_new = payroll_new + 1;
  take_on(payroll_january.GetMasterFilePath(), payroll_new, 900);
  take_on(ipe.GetMasterFilePath(), personnel_new, 901);

  // Back in the payroll's January, computed with its reports.
  (void)base::SetStartParams(std::make_unique<base::TParamSpust_obj>(payroll_january));
  set_byte(params::mzparam::VYPOCETMEZD.file_offset, 1);
  set_byte(params::mzparam::VYTVORENISESTAVVYUCTOVANI.file_offset, 1);
  params::ResetCompanyParams();
  (void)params::CompanyParams();
  auto protocol = std::make_unique<core::RecordingProtocolViewer>();
  core::ScopedProtocolViewer shown_protocol(std::move(protocol));
  recorder_->clear();
  recorder_->queue_answer(platform::Answer::Yes);  // go on without the backup
  recorder_->queue_answer(platform::Answer::Yes);  // two people, confirmed
  TMzdyForm payroll(mainwindow::MainWindowHooks());
  const mainwindow::TFormsBack forms_back = mainwindow::InstallMonthStartForms();
  // The month start's warning is its own window, answered there.
  std::vector<std::string> windows;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&windows] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) return;
    const std::string name = w->objectName().toStdString();
    if (windows.empty() || windows.back() != name) windows.push_back(name);
    if (name == "F_VarovaniNovMes") w->findChild<QPushButton*>(QStringLiteral("b_Yes"))->click();
    if (name == "F_Ipe2InNovZam") w->findChild<QPushButton*>(QStringLiteral("b_No"))->click();
  });
  watch.start(0);
  mainwindow::RunMenuCommand(payroll, 489);  // "MONTIVO.EXE 0"
  watch.stop();
  (void)mainwindow::InstallMonthStartWarningForm(nullptr);
  (void)mainwindow::InstallSameEmployeeForm(nullptr);
  (void)mainwindow::InstallSalaryHistoryForm(nullptr);
  // then the salary history's fill, which closes by itself
  EXPECT_EQ(windows, (std::vector<std::string>{"F_VarovaniNovMes", "F_Ipe2InNovZam", "FormMMZVH"}));
  EXPECT_NE(Told().find("Zahájení nového měsíce proběhlo úspěšně"), std::string::npos) << Told();
  EXPECT_EQ(Told().find("Nezdařilo se sloučit data OUT a IPE do IN"), std::string::npos) << Told();
  const base::TParamSpust_obj& sp = base::StartParams();
  ASSERT_EQ(sp.GetMonth(), 2);
  ASSERT_EQ(sp.GetState(), 1);
  master::TExtObjectListKmen february;
  february.SourceKind = 3;
  february.SetFileName(sp.GetMasterFilePath());
  ASSERT_EQ(february.LoadWithStatuses(nullptr, 31, true, true, true), core::LoadResult::Loaded);
  std::string surname;
  std::vector<std::int32_t> namesakes;
  for (int i = 0; i < february.Count(); ++i) {
    const master::FieldBytes m = february.RecordAt(i)->m();
    if (m.i32(master::kmen::ID_ZAM) == renamed) surname = m.text(master::kmen::PRIJMENI);
    if (m.text(master::kmen::PRIJMENI) == "Malý") namesakes.push_back(m.i32(master::kmen::ID_ZAM));
  }
  EXPECT_EQ(surname, "Nováček");
  EXPECT_EQ(namesakes, (std::vector<std::int32_t>{payroll_new, personnel_new}));
}

// The payroll's new month with a personnel work copy, run from its menu
// item (489, "MONTIVO.EXE 0") in a child process killed at points spread
// over its whole run: after the next start's recovery the company is as it
// was (January, the work copy with it) or February is whole, with the
// personnel accountant's change merged; a month left as it was opens again.
TEST_F(MainWindowTest, TheNewMonthMenuItemKilledAnywhereLeavesJanuaryOrTheWholeMergedFebruary) {
  namespace fs = std::filesystem;
  const std::string january = company_.run().data_dir();
  for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
    if (!fs::exists(january + name)) std::ofstream(january + name, std::ios::binary);
  (void)records::TRocKalData_obj::Create(2026, true, january + "MZ_RKAL.DTA");
  base::StartParams().EnsurePayrollLockFiles();
  const base::TParamSpust_obj payroll_january(base::StartParams());
  params::ResetCompanyParams();
  {
    TMzdyForm form(mainwindow::MainWindowHooks());
    recorder_->queue_answer(platform::Answer::Yes);  // the warning
    recorder_->queue_answer(platform::Answer::Yes);  // really
    mainwindow::RunMenuCommand(form, 490);  // "MONTIVO.EXE 1"
  }
  const base::TParamSpust_obj ipe(base::StartParams());
  ASSERT_EQ(ipe.GetState(), 3) << Told();
  {
    params::ResetCompanyParams();
    (void)params::CompanyParams();
    master::TExtObjectListKmen list;
    ASSERT_EQ(list.LoadWithStatuses(nullptr, 31, true, true, true), core::LoadResult::Loaded);
    ASSERT_GT(list.Count(), 0);
    list.RecordAt(0)->m().set_text(master::kmen::PRIJMENI, "Nováček");
    ASSERT_TRUE(list.SaveAll());
  }
  // January computed with its reports, as a new month asks; its GDPR log
  // made.
  for (const params::ParamField* field :
       {&params::mzparam::VYPOCETMEZD, &params::mzparam::VYTVORENISESTAVVYUCTOVANI,
        &params::mzparam::GDPRLOGRESTRUKTURA}) {
    std::fstream f(january + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(field->file_offset));
    f.put(1);
  }
  base::TParamSpust_obj february(payroll_january);
  february.SetPeriod(2, 1);
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  using Files = std::map<std::string, std::string>;
  const std::string root = payroll_january.GetCompanyRootDir();
  const auto files = [&read](const std::string& dir) {
    Files out;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (!e.is_directory()) out[fs::relative(e.path(), dir).string()] = read(e.path().string());
    return out;
  };
  const auto put = [&root](const Files& all) {
    fs::remove_all(root);
    for (const auto& [name, bytes] : all) {
      fs::create_directories(fs::path(root + name).parent_path());
      std::ofstream(root + name, std::ios::binary) << bytes;
    }
  };
  const auto back_in_january = [&] {
    (void)base::SetStartParams(std::make_unique<base::TParamSpust_obj>(payroll_january));
    params::ResetCompanyParams();
  };
  // The program as the user runs it: the window, then the menu item; every
  // question answered yes.
  const std::function<bool()> from_the_menu = [this] {
    for (int i = 0; i < 8; ++i) recorder_->queue_answer(platform::Answer::Yes);
    core::ScopedProtocolViewer quiet(std::make_unique<core::RecordingProtocolViewer>());
    TMzdyForm payroll(mainwindow::MainWindowHooks());
    mainwindow::RunMenuCommand(payroll, 489);
    return base::StartParams().GetMonth() == 2 && base::StartParams().GetState() == 1;
  };
  back_in_january();
  {
    // The program was started in January: its GDPR log is there, with its
    // first entries made (the start makes them once).
    const std::string gdpr = payroll_january.GetGdprLogFilePath(0);
    fs::create_directories(fs::path(gdpr).parent_path());
    std::ofstream(gdpr, std::ios::binary) << std::string(records::kGdprLogRecordSize, '\0');
  }
  const Files start = files(root);
  const Files ipe_start = files(ipe.GetPeriodDir(0));

  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(testsupport::RunInChild(from_the_menu), 0) << "an uninterrupted run fails";
  const long span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  const std::string whole_master = read(february.GetMasterFilePath());
  {
    master::TExtObjectListKmen merged;
    merged.SourceKind = 3;
    merged.SetFileName(february.GetMasterFilePath());
    ASSERT_EQ(merged.LoadWithStatuses(nullptr, 31, true, true, true), core::LoadResult::Loaded);
    bool renamed = false;
    for (int i = 0; i < merged.Count(); ++i)
      renamed = renamed || merged.RecordAt(i)->m().text(master::kmen::PRIJMENI) == "Nováček";
    ASSERT_TRUE(renamed) << "the work copy's change is in the merged month";
  }
  std::set<std::string> whole_names;
  for (const auto& [name, bytes] : files(february.GetPeriodDataDir(0))) whole_names.insert(name);

  enum class Stands { January, WholeFebruary, Neither };
  const auto after_the_next_start = [&] {
    back_in_january();
    (void)mainwindow::RecoverInterruptedMonthCycle(base::StartParams());
    params::ResetCompanyParams();
    base::TParamSpust_obj found(payroll_january);
    found.FindCurrentPeriod(true);
    if (files(root) == start) return Stands::January;
    std::set<std::string> names;
    for (const auto& [name, bytes] : files(february.GetPeriodDataDir(0))) names.insert(name);
    if (found.GetMonth() == 2 && found.GetState() == 1 && read(february.GetMasterFilePath()) == whole_master &&
        names == whole_names && files(ipe.GetPeriodDir(0)) == ipe_start)
      return Stands::WholeFebruary;
    return Stands::Neither;
  };
  constexpr int kKills = 12;
  int killed = 0, neither = 0, not_repeatable = 0;
  for (int k = 0; k < kKills; ++k) {
    put(start);
    back_in_january();
    if (testsupport::RunInChild(from_the_menu, span * k / kKills) == -SIGKILL) ++killed;
    const Stands stands = after_the_next_start();
    if (stands == Stands::Neither) ++neither;
    if (stands == Stands::January) {
      back_in_january();
      if (testsupport::RunInChild(from_the_menu) != 0 || after_the_next_start() != Stands::WholeFebruary)
        ++not_repeatable;
    }
  }
  std::cout << "new month from the menu: kill -9 at " << kKills << " points (" << killed
            << " killed before their end): " << neither << " left neither January nor the whole February, "
            << not_repeatable << " could not be repeated\n";
  EXPECT_GT(killed, 0);
  EXPECT_EQ(neither, 0);
  EXPECT_EQ(not_repeatable, 0);
}

// The window's start loads the shared in-memory copy of the master data
// once for the run, with the caching switches on; the run's end frees it.
TEST_F(MainWindowTest, TheWindowsStartLoadsTheSharedMasterCopy) {
  tableview::InstallSharedMasterLoader();
  {
    base::TGlobal global;
    base::TGlobal* before = base::SetGlobal(&global);
    {
      TMzdyForm form(mainwindow::MainWindowHooks());
      EXPECT_TRUE(global.VirtualMasterLoaded) << Told();
      EXPECT_TRUE(global.CacheUnits);
      EXPECT_TRUE(global.CacheWageItemNames);
      tableview::TExtTableIndexFilter* shared = tableview::SharedMasterView();
      ASSERT_NE(shared, nullptr);
      ASSERT_NE(shared->EOLKmen, nullptr);
      EXPECT_GT(shared->EOLKmen->Count(), 0);
    }
    global.FreeVirtualMaster();
    EXPECT_EQ(tableview::SharedMasterView(), nullptr);
    base::SetGlobal(before);
  }
  base::SetDefaultVirtualMasterHooks({}, {});
}

// The menu's "Kopie personálních souborů" ("SHIFTOW.EXE 2006") copies the
// data where the dialog says: the diskette and the other medium only where
// the company enables them, nothing when the choice is cancelled, and no
// dialog when neither is enabled.
TEST_F(MainWindowTest, TheCopyToArchiveGoesWhereTheCopyTargetDialogSays) {
  std::vector<mainwindow::TManipRequest> ran;
  (void)mainwindow::SetMaintenanceRunner([&ran](const mainwindow::TManipRequest& r) {
    ran.push_back(r);
    return true;
  });
  const mainwindow::TFormsBack forms_back = mainwindow::InstallServiceCodeForms();
  struct Case {
    const char* name;
    const char *diskette, *medium;
    std::vector<const char*> tick;  // empty with `cancel`: none
    bool cancel;
    bool asked;
    int code;  // 0: nothing run
  };
  const Case cases[] = {
      {"neither enabled", "0", "0", {}, false, false, 6},
      {"diskette", "1", "1", {"chb_Disketa"}, false, true, 26},
      {"medium", "1", "1", {"chb_Medium"}, false, true, 36},
      {"both", "1", "1", {"chb_Disketa", "chb_Medium"}, false, true, 236},
      {"backup folder only", "1", "0", {}, false, true, 6},
      {"cancelled", "1", "1", {"chb_Disketa"}, true, true, 0},
  };
  TMzdyForm form(mainwindow::MainWindowHooks());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P081", c.diskette));
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P082", c.medium));
    bool asked = false;
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr) return;  // no dialog: the command already ran
      asked = true;
      EXPECT_EQ(w->objectName().toStdString(), "F_VyberKopie");
      EXPECT_EQ(w->windowTitle().toStdString(), "Vyberte umístění");
      EXPECT_FALSE(w->findChild<QCheckBox*>("chb_ZalAdr")->isEnabled());
      EXPECT_TRUE(w->findChild<QCheckBox*>("chb_ZalAdr")->isChecked());
      EXPECT_EQ(w->findChild<QCheckBox*>("chb_Medium")->isEnabled(), std::string(c.medium) == "1");
      for (const char* box : c.tick) w->findChild<QCheckBox*>(box)->setChecked(true);
      w->findChild<QPushButton*>(c.cancel ? "b_Cancel" : "b_OK")->click();
    });
    mainwindow::RunMenuCommand(form, 400);  // "R0 SHIFTOW.EXE 2006"
    QApplication::processEvents();
    EXPECT_EQ(asked, c.asked);
    if (c.code == 0) {
      EXPECT_TRUE(ran.empty());
      continue;
    }
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].code, c.code);
    EXPECT_EQ(ran[0].flag, 0);
  }
  (void)mainwindow::SetMaintenanceRunner({});
}

// The restore in the period-change mode asks the window's dialog for the
// service code: a wrong code brings it back, the code for the date and time
// it shows unlocks, "Storno" does not.
TEST_F(MainWindowTest, TheServiceCodeDialogUnlocksOnlyWithTheCodeForItsDateAndTime) {
  const mainwindow::TFormsBack forms_back = mainwindow::InstallServiceCodeForms();
  TMzdyForm form(mainwindow::MainWindowHooks());
  mainwindow::TMainWindowCommandHost host(form);
  // Types into the dialog once it is up: the code it shows the date for, a
  // wrong one first.
  int shown = 0;
  const auto type = [&](bool right, bool cancel) {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    ++shown;
    EXPECT_EQ(w->objectName().toStdString(), "F_EdKeyCode");
    auto* edit = w->findChild<QLineEdit*>("e_TextEdit");
    EXPECT_EQ(edit->maxLength(), 6);
    if (cancel) {
      w->findChild<QPushButton*>("b_Cancel")->click();
      return;
    }
    const std::string label = w->findChild<QLabel*>("L_DatumCas")->text().toStdString();
    const std::string prefix = "Datum a čas pro kód: ";
    ASSERT_EQ(label.rfind(prefix, 0), 0u) << label;
    const std::string date_time = label.substr(prefix.size());
    const std::size_t blank = date_time.find(' ');
    edit->setText(right ? QString::fromStdString(mainwindow::DeriveServiceCode(date_time.substr(0, blank),
                                                                               date_time.substr(blank + 1)))
                        : QStringLiteral("ZZZZZZ"));
    w->findChild<QPushButton*>("b_OK")->click();
  };
  // The wrong code's message is answered by the recorder; the dialog comes
  // back and gets the right code.
  QTimer::singleShot(0, [&] {
    type(false, false);
    QTimer::singleShot(0, [&] { type(true, false); });
  });
  EXPECT_TRUE(host.CheckServiceAccessCode());
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(recorder_->saw("Chybný kód, zkuste znovu")) << Told();
  QTimer::singleShot(0, [&] { type(false, true); });
  EXPECT_FALSE(host.CheckServiceAccessCode());
  EXPECT_EQ(shown, 3);
  (void)mainwindow::InstallServiceCodeForm(nullptr);
  (void)mainwindow::InstallCopyTargetsForm(nullptr);
}

// A restore from the menu ("SHIFTOW.EXE 2102") in the period-change mode:
// after its question the window's service-code dialog decides; "Storno"
// restores nothing, the code for the date and time it shows restores.
TEST_F(MainWindowTest, AMenuRestoreInThePeriodChangeModeRunsOnlyWithTheServiceCode) {
  std::vector<mainwindow::TManipRequest> ran;
  (void)mainwindow::SetMaintenanceRunner([&ran](const mainwindow::TManipRequest& r) {
    ran.push_back(r);
    return true;
  });
  const mainwindow::TFormsBack forms_back = mainwindow::InstallServiceCodeForms();
  const base::TParamSpust_obj own(base::StartParams());
  (void)base::SetStartParams(own.WithRunMode(1));
  TMzdyForm form(mainwindow::MainWindowHooks());
  for (const bool with_code : {false, true}) {
    SCOPED_TRACE(with_code ? "the code" : "Storno");
    ran.clear();
    recorder_->clear();
    recorder_->queue_answer(platform::Answer::Yes);  // restore in a month already computed
    bool asked = false;
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      ASSERT_NE(w, nullptr);
      asked = true;
      EXPECT_EQ(w->objectName().toStdString(), "F_EdKeyCode");
      if (!with_code) {
        w->findChild<QPushButton*>("b_Cancel")->click();
        return;
      }
      const std::string label = w->findChild<QLabel*>("L_DatumCas")->text().toStdString();
      const std::string date_time = label.substr(std::string("Datum a čas pro kód: ").size());
      const std::size_t blank = date_time.find(' ');
      w->findChild<QLineEdit*>("e_TextEdit")
          ->setText(QString::fromStdString(
              mainwindow::DeriveServiceCode(date_time.substr(0, blank), date_time.substr(blank + 1))));
      w->findChild<QPushButton*>("b_OK")->click();
    });
    mainwindow::RunMenuCommand(form, 374);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(recorder_->saw("Jste v režimu: Změna období")) << Told();
    EXPECT_EQ(ran.size(), with_code ? 1u : 0u) << Told();
  }
  (void)base::SetStartParams(std::make_unique<base::TParamSpust_obj>(own));
  (void)mainwindow::SetMaintenanceRunner({});
  (void)mainwindow::InstallServiceCodeForm(nullptr);
  (void)mainwindow::InstallCopyTargetsForm(nullptr);
}

// "Nástroje": "Přepnout do "anonymního" režimu" moves the window onto the
// anonymised copy with the month cycle and the backups off and the way back
// on; "Přepnout zpět z anonymního režimu" returns to the company's own data.
// Each switch is an event of the company log.
TEST_F(MainWindowTest, TheAnonymousModeIsSwitchedOnAndOffFromTheToolsMenu) {
  const std::string own_dir = base::StartParams().GetPeriodDataDir(0);
  for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
    if (!std::filesystem::exists(own_dir + name)) std::ofstream(own_dir + name, std::ios::binary);
  base::StartParams().EnsurePayrollLockFiles();
  auto log_events = [] {
    std::vector<int> events;
    records::TExtObjectListFirmaLog log;
    if (log.Load({}) != core::LoadResult::Loaded) return events;
    for (int i = 0; i < log.Count(); ++i) events.push_back(log.RecordAt(i)->ActionCode());
    return events;
  };
  TMzdyForm form(mainwindow::MainWindowHooks());
  form.Activate();
  auto* on = form.findChild<QAction*>(QStringLiteral("mZapnoutAnonym"));
  auto* off = form.findChild<QAction*>(QStringLiteral("mVypnoutAnonym"));
  ASSERT_NE(on, nullptr);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(on->text().toStdString(), "Přepnout do \"anonymního\" režimu");
  EXPECT_EQ(off->text().toStdString(), "Přepnout zpět z anonymního režimu");
  EXPECT_FALSE(off->isEnabled());
  ASSERT_TRUE(on->isEnabled());
  const std::size_t logged = log_events().size();

  on->trigger();
  const base::TParamSpust_obj& sp = base::StartParams();
  ASSERT_EQ(sp.GetRunMode(), 3) << Told();
  EXPECT_NE(sp.GetPeriodDataDir(0), own_dir);
  EXPECT_TRUE(find<QGroupBox>(form, "gb_Anonym")->isVisibleTo(&form));
  EXPECT_TRUE(off->isEnabled());
  EXPECT_FALSE(on->isEnabled());
  for (const char* name : {"OdeslatzlohudatemailemproKovrasro1", "mExportovatSifrZal", "mOdeslatAnonym", "mExportAnonym",
                           "MPredVypocet", "MZmenaObdobi", "MPomocnaEditace"})
    EXPECT_FALSE(form.findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
  for (const char* name : {"b_PredVypocet", "b_ZmenaObdobi", "b_PomocnaEditaceVypocet", "b_SkupZamVyp_PredVyp"})
    EXPECT_FALSE(find<QPushButton>(form, name)->isEnabled()) << name;

  off->trigger();
  EXPECT_EQ(base::StartParams().GetRunMode(), 0);
  EXPECT_EQ(base::StartParams().GetPeriodDataDir(0), own_dir);
  EXPECT_FALSE(find<QGroupBox>(form, "gb_Anonym")->isVisibleTo(&form));
  EXPECT_FALSE(off->isEnabled());
  EXPECT_TRUE(on->isEnabled());
  std::vector<int> events = log_events();
  ASSERT_EQ(events.size(), logged + 2);
  EXPECT_EQ(events[logged], 10);
  EXPECT_EQ(events[logged + 1], 11);
}

// The period change on a company with January and February: the
// dialog's choice moves the window into February (the "Aktuálně" group, the
// auxiliary edit free), a month without its folder is refused, a cancelled
// dialog changes nothing, and January brings the current period back.
TEST_F(MainWindowTest, ThePeriodChangeMovesTheWindowBetweenThePeriodFolders) {
  base::TParamSpust_obj& sp = base::StartParams();
  const std::string january = sp.GetPeriodDataDir(0);
  const int state = sp.GetState();
  base::TParamSpust_obj february(sp);
  february.SetPeriod(2, static_cast<std::uint8_t>(state));
  const std::string february_dir = february.GetPeriodDataDir(0);
  std::filesystem::create_directories(february_dir);
  for (const auto& e : std::filesystem::directory_iterator(january))
    if (e.is_regular_file()) std::filesystem::copy_file(e.path(), february_dir + e.path().filename().string());
  {
    std::fstream f(february_dir + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(params::mzparam::MESZPRAC.file_offset);
    f.put(2);
  }
  // The dialog offers the periods whose table folder holds tables too.
  for (int m : {1, 2}) {
    base::TParamSpust_obj period(sp);
    period.SetPeriod(static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(state));
    std::filesystem::create_directories(period.GetPeriodTabDir(true));
    std::ofstream(period.GetPeriodTabDir(true) + "ZKOUSKA.TAB").put('x');
  }
  params::ResetCompanyParams();
  (void)params::CompanyParams();

  TMzdyForm form(mainwindow::MainWindowHooks());
  form.Activate();
  // Picks the month in the dialog by its names, or cancels it.
  auto choose = [&](int month) {
    QTimer::singleShot(0, [month, state] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle().toStdString(), "Vyberte období a stav");
      auto* months = dialog->findChild<QComboBox*>(QStringLiteral("stcb_Obdobi"));
      const int entry = months->findText(QStringLiteral("%1/2026").arg(month, 2, 10, QLatin1Char('0')));
      if (month == 0 || entry < 0) {
        dialog->findChild<QPushButton*>(QStringLiteral("b_Storno"))->click();
        return;
      }
      months->setCurrentIndex(entry);
      auto* chosen = dialog->findChild<QRadioButton*>(state == 1 ? QStringLiteral("rb_IN") : QStringLiteral("rb_OUT"));
      ASSERT_TRUE(chosen->isEnabled());
      chosen->click();
      dialog->findChild<QPushButton*>(QStringLiteral("b_OK"))->click();
    });
    find<QPushButton>(form, "b_ZmenaObdobi")->click();
  };
  auto log_events = [] {
    std::vector<int> events;
    records::TExtObjectListFirmaLog log;
    if (log.Load({}) != core::LoadResult::Loaded) return events;
    for (int i = 0; i < log.Count(); ++i) events.push_back(log.RecordAt(i)->ActionCode());
    return events;
  };
  const std::size_t logged = log_events().size();

  choose(2);
  EXPECT_EQ(base::StartParams().GetMonth(), 2);
  EXPECT_EQ(base::StartParams().GetRunMode(), 1);
  EXPECT_EQ(base::StartParams().GetPeriodDataDir(0), february_dir);
  EXPECT_EQ(params::CompanyParams().GetMonth(), 2);
  EXPECT_TRUE(find<QGroupBox>(form, "gb_Aktualne")->isVisibleTo(&form));
  EXPECT_EQ(find<QLabel>(form, "L_AktualMesRok")->text().toStdString(), "02 / 2026");
  EXPECT_TRUE(find<QPushButton>(form, "b_PomocnaEditaceVypocet")->isEnabled());
  EXPECT_TRUE(find<QAction>(form, "MPomocnaEditace")->isEnabled());
  EXPECT_FALSE(form.JeSpustenaUlohaMenu);

  // April has no folder: not offered, February stays.
  choose(4);
  EXPECT_EQ(base::StartParams().GetMonth(), 2);
  EXPECT_EQ(base::StartParams().GetRunMode(), 1);
  // Cancelled: nothing changes.
  choose(0);
  EXPECT_EQ(base::StartParams().GetMonth(), 2);

  // Back in January, the current period again.
  choose(1);
  EXPECT_EQ(base::StartParams().GetMonth(), 1);
  EXPECT_EQ(base::StartParams().GetRunMode(), 0);
  EXPECT_EQ(base::StartParams().GetPeriodDataDir(0), january);
  EXPECT_FALSE(find<QGroupBox>(form, "gb_Aktualne")->isVisibleTo(&form));
  EXPECT_FALSE(find<QPushButton>(form, "b_PomocnaEditaceVypocet")->isEnabled());
  EXPECT_EQ(find<QLabel>(form, "L_MesicRok")->text().toStdString(), "01 / 2026");
  const std::vector<int> events = log_events();
  ASSERT_EQ(events.size(), logged + 2) << Told();
  EXPECT_EQ(events[logged], 8);
  EXPECT_EQ(events[logged + 1], 9);
}

// The group computation's result in the user's group folder: the group
// button shows it and brings the month back, each switch logged.
TEST_F(MainWindowTest, TheGroupButtonSwitchesBetweenTheMonthAndTheGroupsResult) {
  base::TParamSpust_obj& sp = base::StartParams();
  const int state = sp.GetState();
  const std::string month_dir = sp.GetPeriodDataDir(0);
  base::TParamSpust_obj group(sp);
  group.SetPeriod(sp.GetMonth(), 2);
  group.SetKindDigit(2);
  const std::string group_dir = group.GetPeriodDataDir(0);
  std::filesystem::create_directories(group_dir);
  for (const auto& e : std::filesystem::directory_iterator(month_dir))
    if (e.is_regular_file()) std::filesystem::copy_file(e.path(), group_dir + e.path().filename().string());
  {
    std::fstream f(group_dir + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(params::mzparam::VYPOCETMEZD.file_offset);  // computed
    f.put(1);
  }
  auto log_events = [] {
    std::vector<int> events;
    records::TExtObjectListFirmaLog log;
    if (log.Load({}) != core::LoadResult::Loaded) return events;
    for (int i = 0; i < log.Count(); ++i) events.push_back(log.RecordAt(i)->ActionCode());
    return events;
  };
  const std::size_t logged = log_events().size();
  TMzdyForm form(mainwindow::MainWindowHooks());
  form.Activate();
  auto* button = find<QPushButton>(form, "b_SkupZamVyp_PredVyp");
  ASSERT_TRUE(button->isEnabled()) << Told();
  EXPECT_EQ(find<QLabel>(form, "L_SkupZamVyp")->text().toStdString(), "Částečný výpočet k disp.");

  button->click();
  EXPECT_EQ(base::StartParams().GetKindDigit(), 2) << Told();
  EXPECT_EQ(base::StartParams().GetPeriodDataDir(0), group_dir);
  EXPECT_EQ(find<QLabel>(form, "L_AktualPomEdVyp")->text().toStdString(), "OUT - výpočet skupiny");
  EXPECT_FALSE(find<QPushButton>(form, "b_ZmenaObdobi")->isEnabled());
  EXPECT_NE(button->text().toStdString(), "Vypočteno za skupinu");
  ASSERT_TRUE(button->isEnabled());

  button->click();
  EXPECT_EQ(base::StartParams().GetKindDigit(), 0) << Told();
  EXPECT_EQ(base::StartParams().GetState(), state);
  EXPECT_EQ(base::StartParams().GetPeriodDataDir(0), month_dir);
  EXPECT_EQ(button->text().toStdString(), "Vypočteno za skupinu");
  EXPECT_TRUE(find<QPushButton>(form, "b_ZmenaObdobi")->isEnabled());
  const std::vector<int> events = log_events();
  ASSERT_EQ(events.size(), logged + 2) << Told();
  EXPECT_EQ(events[logged], 19);
  EXPECT_EQ(events[logged + 1], 20);
}

}  // namespace

namespace {
// What the listing window would show, taken instead of showing it.
struct TakenListing : core::IProtocolViewer {
  std::vector<std::string>* lines;
  core::TProtocolWindowSettings* settings;
  TakenListing(std::vector<std::string>* l, core::TProtocolWindowSettings* s) : lines(l), settings(s) {}
  int ShowProtocol(const core::TExtInfotext& p, const core::TProtocolWindowSettings& s) override {
    for (const core::TInfoDruh& line : p.Lines()) lines->push_back(line.Text);
    *settings = s;
    return 1;
  }
};
}  // namespace

// The note tab's listing button: nothing to list is told; otherwise every
// note of an employee still in the master file, with his name and the
// time it was saved, and no block for a note of a removed employee.
TEST_F(MainWindowTest, TheNoteTabListsEveryEmployeesNote) {
  // The sample company's own notes go: the company starts without any.
  std::filesystem::remove(records::TExtObjectListMzPoznZamestnanci().GetFileName());
  TMzdyForm form;
  form.show();
  form.PageControlMenu->setCurrentIndex(4);
  QPushButton* listing = find<QPushButton>(form, "btnPoznamkyZam");
  ASSERT_NE(listing, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(listing->isVisible());
  std::vector<std::string> lines;
  core::TProtocolWindowSettings settings;
  core::ScopedProtocolViewer viewer(std::make_unique<TakenListing>(&lines, &settings));
  recorder_->clear();
  QTest::mouseClick(listing, Qt::LeftButton);
  ASSERT_EQ(recorder_->entries().size(), 1u) << Told();
  EXPECT_EQ(recorder_->entries()[0].message.caption, "Info");
  EXPECT_EQ(recorder_->entries()[0].message.text, "Nejsou dostupné žádné poznámky zaměstnanců.");
  EXPECT_TRUE(lines.empty());

  master::TExtObjectListKmen masters;
  ASSERT_EQ(masters.Load({}), core::LoadResult::Loaded);
  ASSERT_GT(masters.Count(), 0);
  master::Type_Kmen_obj& first = *masters.RecordAt(0);
  {
    records::TExtObjectListMzPoznZamestnanci notes;
    ASSERT_EQ(notes.Load({}), core::LoadResult::Loaded);
    ASSERT_NE(notes.AddNote(15, first.EmployeeId(), false, "Nástup po mateřské", 46023.5), nullptr);
    ASSERT_NE(notes.AddNote(15, 987654, false, "Odešel", 46023.5), nullptr);
  }
  recorder_->clear();
  QTest::mouseClick(listing, Qt::LeftButton);
  EXPECT_TRUE(recorder_->entries().empty()) << Told();
  EXPECT_EQ(settings.caption, "Výpis poznámek zaměstnanců");
  EXPECT_EQ(settings.height, 450);
  const std::vector<std::string> expected = {
      "Výpis poznámek zaměstnanců :", "-----------------------------", "",
      first.FullName(false) + "(Idzam " + std::to_string(first.EmployeeId()) + " uloženo 01.01.2026 12:00:00):",
      "Nástup po mateřské", ""};
  EXPECT_EQ(lines, expected);
}
