// The clerk's month as she works it at the screen, on the suite as
// `cmake --install` lays it out and the sample company as scripts/demo lays
// it (its users, rights and files): she logs in at the launcher, starts the
// payroll program on the company, and goes through the month by the tiles
// of its menu, typing into the focused fields and answering the program's
// own message boxes. Nothing is written into the program's data or called
// past its windows; what the month made is read back from its files.
//
// It needs a real X server (scripts/xvfb-month runs it under Xvfb): with
// another platform it is skipped.
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "codelists/forms/EmployeeList.h"
#include "core/text/S_STR.h"
#include "editors/master/form/F_NovZam.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/monthly/deviations/forms/MonthlyDeviations.h"
#include "launcher/forms/F_App.h"
#include "launcher/forms/FrSpust2.h"
#include "mainwindow/forms/FormMzdy.h"
#include "master/kmen/KmenLayout.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/PelmoraApp.h"
#include "platform/process/process.h"
#include "platform/state/process_state.h"
#include "programs/e2e/tests/month_files.h"
#include "programs/e2e/tests/new_employee.h"
#include "programs/e2e/tests/payroll_menus.h"
#include "programs/e2e/tests/payslip_mail.h"
#include "programs/e2e/tests/payslip_pdf.h"
#include "programs/e2e/tests/person.h"
#include "programs/wiring/PelmoraWiring.h"
#include "records/dfd/DFDFiles.h"
#include "reportdesigner/preview/SestPrev.h"
#include "reportengine/definition/ReportHost.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/main/test_dirs.h"
#include "samples/sample_company.h"
#include "ui/app/window_system.h"
#include "ui/dialogs/qt_dialog_host.h"
#include "ui/menu/TKMenu.h"
#include "ui/tests/qt_test_app.h"

namespace {

namespace fs = std::filesystem;
using namespace pel;
using pel::e2e::AnswerUntil;
using pel::e2e::FrontText;
using pel::e2e::Log;
using pel::e2e::MenusShown;
using pel::e2e::PathToAction;
using pel::e2e::PayrollWindow;
using pel::e2e::Person;
using pel::e2e::ShownMenus;

// The JMHZ report list is the modal window in front, known by its "Export"
// menu.
bool JmhzListInFront() {
  QWidget* m = QApplication::activeModalWidget();
  if (m == nullptr) return false;
  for (auto* bar : m->findChildren<QMenuBar*>())
    for (QAction* a : bar->actions())
      if (a->isVisible() && a->text().remove(QLatin1Char('&')).trimmed() == QStringLiteral("Export")) return true;
  return false;
}

using pel::e2e::kNewEmployeeClientNumber;
using pel::e2e::kNewEmploymentIdentifier;
using pel::e2e::NewEmployee;

class ClerkMonthByHand : public ::testing::Test {
 public:
  void SetUp() override {
    // What the clerk saw goes out as it happens.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    (void)qt_test_app();
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "the clerk's month by hand needs a real X server (scripts/xvfb-month)";
    // The window system as the installed programs prepare it: the wheel
    // turns only a focused control, Qt's own dialogs speak Czech.
    ui::PrepareWindowSystem(qt_test_app());
  }
  void TearDown() override {
    records::FreeDfdFiles();
    platform::reset_process_state();
  }

  // The suite as `cmake --install` lays it out and the sample company as
  // the demo lays it.
  void Install() {
    root_ = dir_.path();
    const platform::ProcessResult installed =
        platform::run_process(PEL_CMAKE_COMMAND, {"--install", PEL_BINARY_DIR, "--prefix", root_});
    ASSERT_EQ(installed.exit_code, 0);
    const platform::ProcessResult laid = platform::run_process(testsupport::BuiltPath("tools/democompany/democompany"), {"layout", root_, "1"});
    ASSERT_EQ(laid.exit_code, 0);
    kovra_ = root_ + "KOVRA/2026/GLOBAL/EXE/Kovra";
    pelmora_ = root_ + "KOVRA/2026/MZDY/Win/Pelmora";
    ASSERT_TRUE(fs::is_regular_file(pelmora_));
  }

  // The pointer rests on the menu's scroll icon (below the last column, or
  // above the first) until the tile with the caption is on the page.
  bool ScrollTowards(Person& p, ui::TCustomKovraMenu* menu, int direction, const std::string& caption) {
    QPointer<ui::TCustomKovraMenu> m(menu);
    const auto icon = [m, direction] {
      return direction > 0 ? m->CellRect(m->CountCol(), m->CountRow() + 1).center() : m->CellRect(1, 0).center();
    };
    p.Do([m, icon] {
      if (m) QTest::mouseMove(m, icon());
    });
    const bool shown = p.WaitFor(
        [&] {
          if (!m) return false;
          for (int i = 0; i < m->Items().VisibleCount(); ++i)
            if (m->Items().GetVisibleItem(i)->Caption() == caption)
              return i + 1 > m->TopItem() && i + 1 <= m->TopItem() + m->PageSize();
          return false;
        },
        10000);
    p.Do([m] {
      if (m) QTest::mouseMove(m, m->CellRect(1, 1).center());
    });
    if (!shown) ADD_FAILURE() << "the scroll icon did not bring \"" << caption << "\" into sight";
    return shown;
  }

  // Opens a menu action as the clerk does: she looks for the tile that
  // leads to it in the menus shown (the deepest first), clicks it, and goes
  // on until the action starts, in the menus her rights show. A click on a
  // menu that has no focus only focuses it; she clicks again when nothing
  // happened.
  bool OpenByTiles(Person& p, int action) {
    struct Tile {
      ui::TCustomKovraMenu* menu = nullptr;
      QPoint at;
      bool enabled = false, last = false;
      int scroll = 0;  // -1 or 1 while the tile lies above or below the page
      std::string caption, shown;
    };
    for (int step = 0; step < 10; ++step) {
      const Tile tile = p.Look([&] {
        Tile t;
        const std::vector<ui::TCustomKovraMenu*> chain = ShownMenus();
        for (auto m = chain.rbegin(); m != chain.rend() && t.menu == nullptr; ++m) {
          for (int i = 0; i < (*m)->Items().VisibleCount(); ++i) {
            ui::TKovraMenuItem* item = (*m)->Items().GetVisibleItem(i);
            std::vector<int> below;
            const bool leaf = item->Action() == action && !item->HasSubmenu();
            if (!leaf && !(item->HasSubmenu() && PathToAction(item->Submenu(), action, below))) continue;
            t.menu = *m;
            t.last = leaf;
            t.enabled = item->Enabled();
            t.caption = item->Caption();
            const int position = i + 1;
            if (position <= (*m)->TopItem()) t.scroll = -1;
            else if (position > (*m)->TopItem() + (*m)->PageSize()) t.scroll = 1;
            const QPoint cell = (*m)->indexToPos(position);
            t.at = (*m)->CellRect(cell.x(), cell.y()).center();
            break;
          }
        }
        t.shown = MenusShown();
        return t;
      });
      if (tile.menu == nullptr) {
        ADD_FAILURE() << "no tile leads to action " << action << " in the menus shown: " << tile.shown;
        return false;
      }
      // A menu with a submenu open takes no clicks: she goes back to the
      // first level by the menu bar's "1. Úroveň" and looks again.
      if (!p.Look([&] { return tile.menu->isEnabled(); })) {
        if (!p.ClickMenuBar(QStringLiteral("1. Úroveň"))) {
          ADD_FAILURE() << "no way back to the first level: " << FrontText(p);
          return false;
        }
        if (!p.WaitFor([&] { return MenusShown() != tile.shown; }, 3000)) {
          ADD_FAILURE() << "\"1. Úroveň\" did nothing: " << tile.shown;
          return false;
        }
        continue;
      }
      if (!tile.enabled) {
        ADD_FAILURE() << "\"" << tile.caption << "\" is disabled for the clerk";
        return false;
      }
      // A tile off the page: she rests the pointer on the scroll icon until
      // it comes into sight, then looks again.
      if (tile.scroll != 0) {
        if (!ScrollTowards(p, tile.menu, tile.scroll, tile.caption)) return false;
        continue;
      }
      const auto changed = [&] {
        if (tile.last) return tile.menu->ActionRunning() || QApplication::activeModalWidget() != nullptr;
        return MenusShown() != tile.shown;
      };
      p.Click(tile.menu, tile.at);
      if (!p.WaitFor(changed, 1500)) {
        ++lost_tile_clicks_;
        p.Click(tile.menu, tile.at);
        if (!p.WaitFor(changed, 3000)) {
          p.Look([] { e2e::Shot("tile-did-nothing"); });
          ADD_FAILURE() << "a click on \"" << tile.caption << "\" did nothing: " << FrontText(p);
          return false;
        }
      }
      if (tile.last) return true;
    }
    ADD_FAILURE() << "action " << action << " was not reached";
    return false;
  }

  // The launcher, as the clerk starts her day: the log-in typed into its
  // form, the company's row clicked, Enter. The payroll program it
  // starts is a stand-in that writes down its start code; the real one
  // then runs with that code in this process.
  std::string LogInAndStart(Person& p, launcher::TF_Application*& kovra) {
    const std::string record = root_ + "pelmora.txt";
    fs::rename(pelmora_, pelmora_ + ".installed");
    {
      std::ofstream out(pelmora_, std::ios::trunc);
      out << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record << "'\nexit 0\n";
    }
    fs::permissions(pelmora_, fs::perms::owner_all);
    EXPECT_TRUE(p.WaitFor([] {
      QWidget* m = QApplication::activeModalWidget();
      return m != nullptr && m->objectName() == QStringLiteral("F_EditPass");
    })) << FrontText(p);
    e2e::Shot("login");
    p.Type(QString::fromUtf8(samples::kSampleUserLogin));
    p.Key(Qt::Key_Tab);
    p.Type(QString::fromUtf8(samples::kSampleUserPassword));
    p.Key(Qt::Key_Return);
    QListView* companies = nullptr;
    EXPECT_TRUE(p.WaitFor([&] {
      if (kovra == nullptr || QApplication::activeModalWidget() != nullptr || kovra->LaunchFrame() == nullptr) return false;
      companies = kovra->LaunchFrame()->findChild<QListView*>("Lb_Multi");
      return companies != nullptr && companies->isVisible() && companies->model()->rowCount() > 0;
    })) << FrontText(p);
    if (companies == nullptr) return {};
    // The clerk's company: the row "001. ...".
    const QRect row = p.Look([&] {
      for (int r = 0; r < companies->model()->rowCount(); ++r) {
        const QModelIndex i = companies->model()->index(r, 0);
        if (i.data().toString().startsWith(QStringLiteral("001"))) return companies->visualRect(i);
      }
      return QRect();
    });
    EXPECT_FALSE(row.isNull()) << p.Look([&] { return kovra->LaunchFrame()->CompanyRows().join("|").toStdString(); });
    p.Click(companies->viewport(), row.center());
    e2e::Shot("launcher");
    // Enter on the company's row starts it, as "Spustit" does.
    EXPECT_TRUE(p.WaitFor([&] { return QApplication::focusWidget() == companies; }, 3000)) << FrontText(p);
    p.Key(Qt::Key_Return);
    EXPECT_TRUE(p.WaitFor([&] { return fs::exists(record) && !e2e::ReadAll(record).empty(); }, 20000)) << FrontText(p);
    std::string code = e2e::ReadAll(record);
    fs::remove(pelmora_);
    fs::rename(pelmora_ + ".installed", pelmora_);
    return code.substr(0, code.find('\n'));
  }

  // The payroll program with the launcher's start code, in this process:
  // what its main() installs, with the installed program's roots, and its
  // window's own message loop, which the clerk ends by closing the window.
  void RunPayroll(const std::string& code) {
    base::AppContext& context = base::CurrentAppContext();
    params::TPelmoraStartServices services;
    programs::InstallPelmoraProgram(context, services);
    reportdesigner::TPreviewHost preview_host;
    reportengine::ScopedReportHost report_host(&preview_host);
    platform::ScopedDialogHost host(std::make_unique<ui::QtDialogHost>());
    base::SetCommandLine({pelmora_, code});
    ASSERT_TRUE(base::NaplnGlobProgRootPath(pelmora_));
    base::SetStartParams(base::TParamSpust_obj::CreateForStart());
    base::StartParams().ReadSleepDelay(1);
    (void)base::StartParams().ApplyNoFileServerMarker();
    records::InitDfdFiles(base::StartParams().GetGlobalWinDir(), fs::path(pelmora_).parent_path());
    params::InitProgramWideSettings();
    // The program's own process ends its message loop when its window
    // closes; here the launcher's window is open in the same process, and
    // the loop is ended for it once the payroll window has gone.
    QTimer window_gone;
    bool shown = false;
    QObject::connect(&window_gone, &QTimer::timeout, [&shown] {
      if (PayrollWindow() != nullptr) shown = true;
      else if (shown) QApplication::exit(0);
    });
    window_gone.start(100);
    EXPECT_EQ(params::RunPelmoraMainBlock(std::move(services)), params::PelmoraExit::Ok);
  }

  // The clerk ends the payroll program: "Konec" of its window, and no to
  // whatever it asks on the way out (the backup copy among them).
  void LeavePayroll(Person& p) {
    if (left_) return;
    left_ = true;
    p.Do([] {
      if (mainwindow::TMzdyForm* form = PayrollWindow()) form->close();
    });
    for (int i = 0; i < 200 && p.Look([] { return PayrollWindow() != nullptr; }); ++i) {
      if (p.Look([] { return QApplication::activeModalWidget() != nullptr; })) {
        const std::string front = FrontText(p);
        std::cout << "on leaving: " << front << "\n";
        const bool message = p.Look([] {
          QWidget* m = QApplication::activeModalWidget();
          return qobject_cast<QMessageBox*>(m) != nullptr || m->objectName() == QStringLiteral("F_Informuj");
        });
        if (!message) p.Key(Qt::Key_Escape);
        else if (front.find("Ukončit program") != std::string::npos) (void)p.Press("Ano");
        else if (!p.Press("Ne") && !p.Press("OK")) p.Key(Qt::Key_Escape);
      }
      Person::Pause(100);
    }
  }

  // The launcher's "Konec", yes to whatever it asks; its loop ends then.
  void CloseLauncher(Person& p, launcher::TF_Application*& kovra, QEventLoop& loop) {
    if (p.WaitFor([&] { return kovra != nullptr && kovra->isVisible() && PayrollWindow() == nullptr; }, 20000)) {
      p.Click(p.Look([&] { return kovra->LaunchFrame()->findChild<QPushButton*>("b_Konec"); }));
      for (int i = 0; i < 50 && p.Look([&] { return kovra != nullptr && kovra->isVisible(); }); ++i) {
        if (p.Look([] { return QApplication::activeModalWidget() != nullptr; })) {
          Log(p, "launcher asks");
          if (!p.Press("Ano") && !p.Press("OK")) p.Key(Qt::Key_Return);
        }
        Person::Pause(100);
      }
    }
    p.Do([&loop] { loop.quit(); });
  }

  // The payslips of the month by e-mail, from their preview, as the office
  // sends them: "Odeslat sestavu e-mailem přes modul", "Všechny stránky
  // jednotlivým zaměstnancům", the office's mail server set in the mail
  // form's "Nastavení" (here the local one, as a relay of the office), and
  // "Odeslat". What the server received, read by Python's e-mail parser:
  // a mail to each employee with the letter as its body and his payslip,
  // a PDF that opens with his own password only.

  // Her payslips by e-mail, in her personnel data ("Personální data" of
  // the employee list, page "Základní údaje"): the wish, the PDF, its
  // password and her address, "Uložit", then "Zavřít".
  void GiveHerPayslipsByMail(Person& p) {
    const samples::SampleEmployee she = NewEmployee();
    const auto personnel_in_front = [] {
      QWidget* m = QApplication::activeModalWidget();
      return m != nullptr && m->objectName() == QStringLiteral("F_Aktualizace_pers");
    };
    EXPECT_TRUE(p.Press(QStringLiteral("Personální data"))) << FrontText(p);
    ASSERT_TRUE(AnswerUntil(p, personnel_in_front)) << FrontText(p);
    ASSERT_TRUE(OpenEditorPage(p, QString::fromUtf8("Základní údaje"))) << FrontText(p);
    QCheckBox* wish = p.Look([] { return QApplication::activeModalWidget()->findChild<QCheckBox*>("chb_VyplatniListkyMailem"); });
    ASSERT_NE(wish, nullptr);
    if (!p.Look([wish] { return wish->isChecked(); })) p.Click(wish, p.Look([wish] { return QPoint(8, wish->height() / 2); }));
    EXPECT_TRUE(p.WaitFor([wish] { return wish->isChecked(); }, 3000));
    EXPECT_TRUE(p.ChooseInCombo(QStringLiteral("cb_TypVyplListkuMailem"), QStringLiteral("1"))) << FrontText(p);
    for (const auto& [field, text] : std::vector<std::pair<const char*, std::string>>{
             {"se_HesloProPDF", samples::SampleCompany::PayslipPassword(she)},
             {"se_EmailZam", samples::SampleCompany::MailAddress(she)}}) {
      EXPECT_TRUE(p.ClickInto(field)) << field << " " << FrontText(p);
      p.Key(Qt::Key_A, Qt::ControlModifier);
      p.Type(QString::fromStdString(text));
    }
    p.Look([] { e2e::Shot("payslip-mail-settings"); });
    EXPECT_TRUE(p.ClickMenuBar(QStringLiteral("Uložit"))) << FrontText(p);
    EXPECT_TRUE(p.WaitFor(personnel_in_front, 5000)) << FrontText(p);
    EXPECT_TRUE(p.ClickMenuBar(QStringLiteral("Zavřít"))) << FrontText(p);
    ASSERT_TRUE(AnswerUntil(p, [] {
      QWidget* m = QApplication::activeModalWidget();
      return m == nullptr || m->objectName() != QStringLiteral("F_Aktualizace_pers");
    })) << FrontText(p);
    Log(p, "payslip mail set");
  }

  void MailThePayslips(Person& p) {
    REQUIRE_SMTP_SERVER_MODULE();
    services::mail::testing::SmtpTestServer server({});
    ASSERT_TRUE(server.ok());
    ASSERT_TRUE(OpenByTiles(p, 521));
    ASSERT_TRUE(p.WaitFor([] {
      QWidget* m = QApplication::activeModalWidget();
      return m != nullptr && m->findChild<QPushButton*>("BTiskVse") != nullptr;
    })) << FrontText(p);
    EXPECT_TRUE(p.Press(QStringLiteral("Všechny"))) << FrontText(p);
    ASSERT_TRUE(p.WaitFor([] { return qobject_cast<reportdesigner::TFormSestP*>(QApplication::activeModalWidget()) != nullptr; }))
        << FrontText(p);
    p.RightClick(p.Front());
    EXPECT_TRUE(p.ChooseInPopup(QStringLiteral("Odeslat sestavu e-mailem přes modul"))) << FrontText(p);
    EXPECT_TRUE(p.ChooseInPopup(QStringLiteral("Všechny stránky jednotlivým zaměstnancům"))) << FrontText(p);
    const auto front_is = [](const char* name) {
      return [name] {
        QWidget* m = QApplication::activeModalWidget();
        return m != nullptr && m->objectName() == QString::fromLatin1(name);
      };
    };
    ASSERT_TRUE(AnswerUntil(p, front_is("PostrelForm"))) << FrontText(p);
    const int recipients = p.Look([] {
      return QApplication::activeModalWidget()->findChild<QListView*>("LvSeznam")->model()->rowCount();
    });
    const std::string letter = p.Look([] {
      return QApplication::activeModalWidget()->findChild<QPlainTextEdit*>("MemText")->toPlainText().toStdString();
    });
    p.Look([] { e2e::Shot("mail-form"); });
    // The office's mail server, in the form's settings.
    EXPECT_TRUE(p.ClickMenuBar(QStringLiteral("Nastavení"))) << FrontText(p);
    ASSERT_TRUE(p.WaitFor(front_is("FmEmailNastav"), 5000)) << FrontText(p);
    for (const auto& [field, text] : std::vector<std::pair<const char*, std::string>>{
             {"EdSmtpServer", "localhost"}, {"EdSmtpPort", std::to_string(server.port())}}) {
      EXPECT_TRUE(p.ClickInto(field)) << field << " " << FrontText(p);
      p.Key(Qt::Key_A, Qt::ControlModifier);
      p.Type(QString::fromStdString(text));
    }
    // The relay inside the office takes mail without TLS and log-in: she
    // clicks "použít SSL (TLS)" and "vždy vyžadovat přihlášení" off.
    for (const char* name : {"ChbUseSsl", "ChbAlwaysRequireLogin"}) {
      QCheckBox* box = p.Look([name] { return QApplication::activeModalWidget()->findChild<QCheckBox*>(name); });
      ASSERT_NE(box, nullptr) << name;
      if (p.Look([box] { return box->isChecked(); })) p.Click(box, p.Look([box] { return QPoint(8, box->height() / 2); }));
      EXPECT_TRUE(p.WaitFor([box] { return !box->isChecked(); }, 3000)) << name;
    }
    p.Look([] { e2e::Shot("mail-settings"); });
    EXPECT_TRUE(p.Press(QStringLiteral("Uložit"))) << FrontText(p);
    EXPECT_TRUE(p.Press(QStringLiteral("Zavřít"))) << FrontText(p);
    ASSERT_TRUE(p.WaitFor(front_is("PostrelForm"), 5000)) << FrontText(p);
    EXPECT_TRUE(p.Press(QStringLiteral("Odeslat"))) << FrontText(p);
    // What the sending tells her on the way she reads and confirms; the
    // run ends with the form ready to send again.
    std::vector<std::string> asked;
    const auto message_in_front = [] {
      QWidget* m = QApplication::activeModalWidget();
      return m != nullptr && (qobject_cast<QMessageBox*>(m) != nullptr || m->objectName() == QStringLiteral("F_Informuj"));
    };
    const auto ready_again = [] {
      QWidget* form = QApplication::activeModalWidget();
      return form != nullptr && form->objectName() == QStringLiteral("PostrelForm") &&
             form->findChild<QPushButton*>("BtnOdeslat")->isEnabled();
    };
    Person::Pause(500);
    for (int i = 0; i < 300 && !(p.Look(ready_again) && !asked.empty()); ++i) {
      if (p.Look(message_in_front)) {
        asked.push_back(FrontText(p));
        Log(p, "mail asks");
        if (!p.Press("OK") && !p.Press("Ano")) p.Key(Qt::Key_Return);
      } else if (p.Look(ready_again) && i > 20) {
        break;
      }
      Person::Pause(200);
    }
    EXPECT_TRUE(p.Look(ready_again)) << FrontText(p);
    p.Look([] { e2e::Shot("mail-sent"); });
    for (const std::string& box : asked) std::cout << "on mailing: " << box << "\n";
    EXPECT_TRUE(p.ClickMenuBar(QStringLiteral("Zavřít"))) << FrontText(p);
    EXPECT_TRUE(AnswerUntil(p, [] { return qobject_cast<reportdesigner::TFormSestP*>(QApplication::activeModalWidget()) != nullptr; }))
        << FrontText(p);
    EXPECT_TRUE(p.Press(QStringLiteral("Zavřít náhled"))) << FrontText(p);
    AnswerUntil(p, [] { return qobject_cast<reportdesigner::TFormSestP*>(QApplication::activeModalWidget()) == nullptr; });
    Log(p, "payslips mailed");

    // Every page's employee is offered and gets his mail, each once; the
    // new one too, at the address the clerk gave her.
    auto employees = samples::SampleCompany::Employees(base::kProcessingYear, 1);
    employees.push_back(NewEmployee());
    EXPECT_EQ(recipients, static_cast<int>(employees.size()));
    for (const std::string& box : asked) EXPECT_EQ(box.find("IDZam"), std::string::npos) << box;
    EXPECT_NE(letter.find("výplatní lístek"), std::string::npos) << letter;
    const auto got = server.messages();
    ASSERT_EQ(got.size(), employees.size());
    int with_amounts = 0;
    for (const auto& e : employees) {
      SCOPED_TRACE(e.name);
      const std::string attachment = root_ + "priloha.pdf";
      ASSERT_NE(e2e::PayslipMailOf(got, e, attachment), nullptr);
      const std::string password = "--password=" + samples::SampleCompany::PayslipPassword(e);
      // His own payslip: his name on it.
      const testsupport::ToolResult text = testsupport::RunTool({"qpdf", password, "--decrypt", attachment, attachment + ".txt.pdf"});
      ASSERT_EQ(text.exit_code, 0) << text.output;
      const testsupport::ToolResult shown = testsupport::RunTool({"pdftotext", "-enc", "UTF-8", attachment + ".txt.pdf", "-"});
      EXPECT_NE(shown.output.find(e.name), std::string::npos) << shown.output.substr(0, 1000);
      // With the amounts of the computation made in this run: his taxable
      // income as the computation stored it.
      const std::string out_dir = p.Look([] { return base::StartParams().GetPeriodDataDir(0); });
      const std::string computed = e2e::MasterRecordOf(out_dir + "MZ_KMEN.DTA", e.employee.id);
      ASSERT_EQ(computed.size(), master::kmen::kSize) << e.employee.id;
      const std::int32_t taxable = e2e::Int32At(computed, master::kmen::ZDANPRIJEM.offset);
      if (taxable >= 1000) {
        ++with_amounts;
        EXPECT_TRUE(std::regex_search(shown.output, e2e::PrintedAmount(taxable))) << taxable << "\n" << shown.output.substr(0, 2000);
      }
    }
    // Every one but the agreement worker earns a month's wage.
    EXPECT_GE(with_amounts, static_cast<int>(employees.size()) - 1);
  }

  // The month's accounting postings, after the computation: "Účetní
  // sestavy", "Vytvoření nebo opětovné vytvoření podkladů", its questions
  // answered and its account of the run read and closed; then the posting
  // files read back, and the view and copy of the postings open to her.
  void PostTheMonth(Person& p) {
    ASSERT_TRUE(OpenByTiles(p, 136));
    const auto run_window = [] {
      QWidget* m = QApplication::activeModalWidget();
      return m != nullptr && m->objectName() == QStringLiteral("AccountingRunWindow");
    };
    std::vector<std::string> asked;
    for (int i = 0; i < 200 && !p.Look(run_window); ++i) {
      if (p.Look([] { return QApplication::activeModalWidget() != nullptr; })) {
        asked.push_back(FrontText(p));
        Log(p, "postings ask");
        // The employer's insurance posted too, by cost centre.
        if (!p.Press("Ano") && !p.Press("OK")) p.Key(Qt::Key_Return);
        Person::Pause(300);
      }
      Person::Pause(100);
    }
    for (const std::string& box : asked) std::cout << "on posting: " << box << "\n";
    ASSERT_TRUE(p.Look(run_window)) << FrontText(p);
    p.Look([] { e2e::Shot("postings-run"); });
    const std::string account = p.Look([] { return Person::ShownText(QApplication::activeModalWidget()).toStdString(); });
    std::cout << "postings: " << account << "\n";
    EXPECT_NE(account.find("Účetní výstup ukončen."), std::string::npos) << account;
    EXPECT_EQ(account.find("Chyb"), std::string::npos) << account;
    EXPECT_TRUE(p.Press(QStringLiteral("Zavřít"))) << FrontText(p);
    EXPECT_TRUE(AnswerUntil(p, [] { return QApplication::activeModalWidget() == nullptr && PayrollWindow() != nullptr; }))
        << FrontText(p);
    Log(p, "posted");
    // The posting records of the month (wages and deductions) and the
    // output for the company's accounting program, a CSV file that
    // Python's csv reader takes with one field count for every line: the
    // wage costs, the employer's insurance and the wages owed among its
    // accounts, each amount a whole number.
    const std::string period = p.Look([] { return base::StartParams().GetPeriodDataDir(0); });
    const std::string accounting = p.Look([] { return base::StartParams().GetAccountingDir(); });
    for (const char* file : {"MZ_UCETM.DTA", "MZ_UCETS.DTA"}) {
      std::error_code ec;
      EXPECT_GT(fs::file_size(period + file, ec), 0u) << file << " " << ec.message();
    }
    const testsupport::ToolResult csv = testsupport::RunTool(
        {testsupport::kSystemPython, "-c",
         "import csv, sys\n"
         "rows = list(csv.reader(open(sys.argv[1], encoding='cp1250', newline=''), delimiter=';'))\n"
         "head, body = rows[0], rows[1:]\n"
         "print('rows', len(body))\n"
         "print('widths', sorted(set(len(r) for r in rows)))\n"
         "ucet, kcs = head.index('Ucet'), head.index('Kcs')\n"
         "print('accounts', ' '.join(sorted(set(r[ucet] for r in body))))\n"
         "print('whole', all(r[kcs].lstrip('-').isdigit() for r in body))\n",
         accounting + "MZUCE01.CSV"});
    ASSERT_EQ(csv.exit_code, 0) << csv.output;
    std::cout << "posting output: " << csv.output;
    const std::regex rows(R"(rows (\d+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(csv.output, m, rows)) << csv.output;
    EXPECT_GE(std::stoi(m[1]), 5) << csv.output;
    EXPECT_TRUE(std::regex_search(csv.output, std::regex(R"(widths \[\d+\]\n)"))) << csv.output;
    for (const char* account : {"521100", "521300", "524100", "524200", "331000"})
      EXPECT_NE(csv.output.find(account), std::string::npos) << account << "\n" << csv.output;
    EXPECT_NE(csv.output.find("whole True"), std::string::npos) << csv.output;
    // Beside it the record file the copy of the postings offers, one
    // 82-byte record per line of the CSV file.
    std::error_code ec;
    EXPECT_EQ(fs::file_size(accounting + "M1338601.PSC", ec), 82u * static_cast<std::uintmax_t>(std::stoi(m[1])))
        << ec.message();
    // The view of the output and its copy, now open to her.
    for (const int action : {307, 308}) {
      ASSERT_TRUE(OpenByTiles(p, action));
      Person::Pause(1500);
      p.Look([action] { e2e::Shot(action == 307 ? "postings-view" : "postings-copy"); });
      Log(p, "postings window");
      p.Key(Qt::Key_Escape);
      EXPECT_TRUE(AnswerUntil(p, [] { return QApplication::activeModalWidget() == nullptr && PayrollWindow() != nullptr; }, 8000))
          << FrontText(p);
    }
  }

  // The month's payslips from their selection in front saved as one PDF,
  // Novák's and the new employee's among them, with the amounts of the
  // computation made in this run: Novák's taxable income, grouped by
  // thousands. The PDF's text.
  std::string PayslipsAsPdf(Person& p, const std::string& pdf, const std::string& shot) {
    const std::string shown = e2e::PayslipsAsPdf(p, pdf, shot);
    if (shown.empty()) return shown;
    for (const char* name : {"Novák Jan", "Nová Jana"}) EXPECT_NE(shown.find(name), std::string::npos) << pdf << " " << name;
    const std::string out_dir = p.Look([] { return base::StartParams().GetPeriodDataDir(0); });
    const std::int32_t taxable = e2e::Int32At(e2e::MasterRecordOf(out_dir + "MZ_KMEN.DTA", 101), master::kmen::ZDANPRIJEM.offset);
    EXPECT_TRUE(std::regex_search(shown, e2e::PrintedAmount(taxable))) << pdf << " " << taxable << "\n" << shown.substr(0, 3000);
    return shown;
  }

  // The JMHZ report written to its file from the report's list, as the
  // clerk sends it: the list from its tile, "Export", "--> XML",
  // "Všechny", the file's name typed into the file dialog, "Pokračovat" to
  // the parts of the filing, the export's log read and closed. The file
  // is valid against the published schema and holds one form per
  // employee of the sample, each by his employment's identifier.
  void WriteJmhzFileFromTheList(Person& p) {
    const auto list_in_front = JmhzListInFront;
    ASSERT_TRUE(OpenByTiles(p, 674));
    ASSERT_TRUE(AnswerUntil(p, list_in_front)) << FrontText(p);
    p.Look([] { e2e::Shot("jmhz-list-again"); });
    ASSERT_TRUE(p.ClickMenuBar(QStringLiteral("Export"))) << FrontText(p);
    ASSERT_TRUE(p.ChooseInPopup(QStringLiteral("--> XML"))) << FrontText(p);
    ASSERT_TRUE(p.ChooseInPopup(QStringLiteral("Všechny"))) << FrontText(p);
    const std::string file = root_ + "JMHZ_leden.XML";
    const auto log_shown = []() -> QWidget* {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QStringLiteral("ExtInfotextForm") &&
            w->windowTitle().startsWith(QStringLiteral("Výpis")))
          return w;
      return nullptr;
    };
    bool named = false, sections = false;
    for (int i = 0; i < 150 && p.Look(log_shown) == nullptr; ++i) {
      QWidget* front = p.Front();
      if (auto* dialog = p.Look([front] { return qobject_cast<QFileDialog*>(front); })) {
        e2e::NameTheFile(p, dialog, file, "jmhz-save-as");
        named = true;
      } else if (p.Look([front] { return front != nullptr && front->objectName() == QStringLiteral("VolbaExportuJMHZ"); })) {
        // The parts of the filing as the list offers them for the month.
        p.Look([] { e2e::Shot("jmhz-parts"); });
        EXPECT_TRUE(p.Press(QStringLiteral("Pokračovat"))) << FrontText(p);
        p.WaitFor([front] { return QApplication::activeModalWidget() != front; }, 3000);
        sections = true;
      } else if (p.Look([front] { return qobject_cast<QMessageBox*>(front) != nullptr; })) {
        Log(p, "jmhz export asks");
        if (!p.Press("Ano") && !p.Press("OK")) p.Key(Qt::Key_Return);
      }
      Person::Pause(100);
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(sections);
    QWidget* log = p.Look(log_shown);
    ASSERT_NE(log, nullptr) << FrontText(p);
    p.Look([] { e2e::Shot("jmhz-export-log"); });
    const std::string log_text = p.Look([log] { return Person::ShownText(log).toStdString(); });
    std::cout << "jmhz export log:\n" << log_text << "\n";
    // Each employee named in the log as he is written ("Novák", not a
    // name read in another code page than it was stored in, "NovĂˇk").
    std::vector<samples::SampleEmployee> sample = samples::SampleCompany::Employees(2026, 1);
    sample.push_back(NewEmployee());
    for (const samples::SampleEmployee& e : sample)
      EXPECT_NE(log_text.find("( " + e.name + " )"), std::string::npos) << e.name << "\n" << log_text;
    EXPECT_EQ(log_text.find("\xC4\x82"), std::string::npos) << log_text;  // "Ă"
    ASSERT_TRUE(fs::exists(file)) << log_text;
    const testsupport::ToolResult valid = testsupport::RunTool(
        {"xmllint", "--noout", "--nonet", "--schema",
         testsupport::SourcePath("filings/schemas/cssz/jmhz-1.4.3.4/jmhzPodani.xsd"), file});
    EXPECT_EQ(valid.exit_code, 0) << valid.output;
    const std::string xml = e2e::ReadAll(file);
    const std::regex form("<([A-Za-z0-9_]+:)?formularOsoby[ >]");
    const auto forms = std::distance(std::sregex_iterator(xml.begin(), xml.end(), form), std::sregex_iterator());
    EXPECT_EQ(forms, static_cast<std::ptrdiff_t>(sample.size())) << xml.substr(0, 4000);
    // Each by the identifier of his employment.
    for (const samples::SampleEmployee& e : sample) {
      const std::regex of("idPpv>2026000" + std::to_string(e.employee.id) + "<");
      EXPECT_TRUE(std::regex_search(xml, of)) << e.name;
    }
    // The log closed by its "Zavřít", then the list by its own.
    const QPoint close = p.Look([log] {
      for (auto* bar : log->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions())
          if (a->text().trimmed() == QStringLiteral("Zavřít")) return bar->actionGeometry(a).center();
      return QPoint();
    });
    p.Click(p.Look([log] { return log->findChild<QMenuBar*>(); }), close);
    EXPECT_TRUE(p.WaitFor([&] { return log_shown() == nullptr; }, 3000)) << FrontText(p);
    // Then the list by its own "Zavřít" (the log, closed, is a window of
    // the list with a menu bar of its own).
    struct Item {
      QMenuBar* bar = nullptr;
      QPoint at;
    };
    const Item list_close = p.Look([] {
      Item item;
      QWidget* list = QApplication::activeModalWidget();
      for (auto* bar : list->findChildren<QMenuBar*>())
        if (bar->window() == list)
          for (QAction* a : bar->actions())
            if (a->isVisible() && a->text().remove(QLatin1Char('&')).trimmed() == QStringLiteral("Zavřít"))
              item = {bar, bar->actionGeometry(a).center()};
      return item;
    });
    ASSERT_NE(list_close.bar, nullptr) << FrontText(p);
    p.Click(list_close.bar, list_close.at);
    const auto back_at_payroll = [] { return QApplication::activeModalWidget() == nullptr && PayrollWindow() != nullptr; };
    AnswerUntil(p, back_at_payroll, 10000);
    EXPECT_TRUE(p.Look(back_at_payroll)) << FrontText(p);
    Log(p, "jmhz file written");
  }

  samples::TempDir dir_;
  bool left_ = false;
  std::string root_, kovra_, pelmora_;
  int lost_tile_clicks_ = 0;
};

TEST_F(ClerkMonthByHand, TheClerksMonthAtTheScreen) {
  ASSERT_NO_FATAL_FAILURE(Install());
  std::cout << "installed\n";
  Person p;
  launcher::TF_Application* kovra = nullptr;
  QEventLoop kovra_loop;
  std::string code;
  std::thread clerk([&] {
    Log(p, "start");
    code = LogInAndStart(p, kovra);
    Log(p, "launched " + code);
    // The launcher stays open behind the payroll program.
    p.Do([&kovra_loop] { kovra_loop.quit(); });
    if (code.empty()) return;
    // The payroll program's window.
    if (!p.WaitFor([] { return PayrollWindow() != nullptr && QApplication::activeModalWidget() == nullptr; }, 60000)) {
      ADD_FAILURE() << "the payroll window did not come: " << FrontText(p);
      p.Do([] { QApplication::exit(1); });
      return;
    }
    // Whatever fails below, the clerk leaves the program in the end.
    struct Leave {
      ClerkMonthByHand* test;
      Person& p;
      launcher::TF_Application*& kovra;
      QEventLoop& loop;
      ~Leave() {
        test->LeavePayroll(p);
        test->CloseLauncher(p, kovra, loop);
      }
    } leave{this, p, kovra, kovra_loop};
    p.Look([] { e2e::Shot("payroll-window"); });

    // 1. A new employee into the register.
    ASSERT_TRUE(OpenByTiles(p, 2));
    EXPECT_TRUE(p.WaitFor([] {
      auto* list = codelists::EmployeeListScreen();
      return list != nullptr && list->Form && list->Form->isVisible();
    })) << FrontText(p);
    p.Look([] { e2e::Shot("employee-list"); });
    ASSERT_TRUE(e2e::OpenNewEmployeeEntry(p)) << FrontText(p);
    Log(p, "entry form");
    p.Look([] { e2e::Shot("new-employee-empty"); });
    e2e::TypeIntoFields(p, {{"se_Prijmeni", "Nová"}, {"se_Krestni", "Jana"}, {"se_RodneCis1", "955120"},
                            {"se_RodneCis2", "0010"}, {"ne_OsCis", "8"}, {"de_Nastup", "1.1.2026"}});
    p.Look([] { e2e::Shot("new-employee"); });
    // The sample company's one department, offered by its number and its
    // name as the department list holds it, its Czech letters whole.
    EXPECT_EQ(p.Look([] {
      auto* departments = QApplication::activeModalWidget()->findChild<QComboBox*>("cb_Utvar");
      return departments != nullptr ? departments->currentText().toStdString() : std::string("(none)");
    }), "1...Výroba");
    EXPECT_TRUE(p.Press("OK")) << FrontText(p);
    // The list has her, selected, in state 30; her master data next.
    ASSERT_TRUE(p.WaitFor([] {
      auto* list = codelists::EmployeeListScreen();
      return QApplication::activeModalWidget() == list->Form.get() && list->Form->Stringgrid->RowCount() == 9;
    })) << FrontText(p);
    p.Click(p.Look([] { return codelists::EmployeeListScreen()->Form->findChild<QPushButton*>("BTkmenS"); }));
    ASSERT_TRUE(p.WaitFor([] {
      return qobject_cast<editors::master::TF_Aktualizace_kmene*>(QApplication::activeModalWidget()) != nullptr;
    })) << FrontText(p);
    p.Look([] { e2e::Shot("master-editor"); });
    Log(p, "editor");
    p.Do([] { QApplication::activeModalWidget()->showMaximized(); }, 800);
    p.Click(p.Look([] { return QApplication::activeModalWidget()->findChild<QPushButton*>("bb_ZamDoStavu"); }));
    p.Pause(1000);
    Log(p, "in the register");
    std::vector<std::string> boxes_on_the_way;
    // Her state in the register: the working state 0, from its list.
    EXPECT_TRUE(p.ChooseInCombo(QStringLiteral("cb_PracStav"), QStringLiteral("0"))) << FrontText(p) << p.Look([] {
      auto* c = QApplication::activeModalWidget()->findChild<QComboBox*>("cb_PracStav");
      QStringList items;
      for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
      return (c->currentText() + " of " + items.join("|") + (c->view()->isVisible() ? " open" : " closed")).toStdString();
    });
    Log(p, "state chosen");
    p.Look([] { e2e::Shot("state-chosen"); });
    for (const auto& [field, text] : std::vector<std::pair<const char*, const char*>>{
             {"de_Nastup", "1.1.2026"}, {"ne_MzdZaklad", "32000"}, {"ne_ZakonUvazek", "40,00"},
             {"ne_SkutDenUvaz", "8,00"}, {"ne_SkutUvazek", "40,00"}, {"cb_RozvrhPracDoby", "1"}, {"cb_Pojistovna", "111"}}) {
      if (!p.ClickInto(field)) {
        // The field left refuses to be left before this one is filled: she
        // reads the box, answers it and types where it put her.
        const std::string box = FrontText(p);
        boxes_on_the_way.push_back(box);
        if (!p.Press("OK")) p.Key(Qt::Key_Return);
        const bool there = p.WaitFor([&] {
          return QApplication::activeModalWidget() != nullptr && QApplication::focusWidget() != nullptr &&
                 QApplication::focusWidget()->objectName() == QLatin1String(field);
        }, 3000);
        if (!there) {
          ADD_FAILURE() << field << " takes no click: " << box << " / " << FrontText(p);
          continue;
        }
      }
      p.Key(Qt::Key_A, Qt::ControlModifier);
      p.Type(QString::fromUtf8(text));
      Log(p, std::string(field) + " typed");
    }
    p.Look([] { e2e::Shot("register-filled"); });
    // "Uložit" runs the checks; each refusal puts her on the field it is
    // about, which she fills as she knows it and saves again.
    const std::map<std::string, std::string> she_knows{
        {"cb_KatZprac", "1"}, {"cb_KatZuct", "1"}, {"cb_Pojistovna", "111"}, {"cb_RozvrhPracDoby", "1"},
        {"cb_DruhCinnosti", "1"}, {"cb_TypZamestnani", "1"}, {"cb_UcastNaNP", "1"}};
    const auto save_through_checks = [&] {
      bool saved = false;
      for (int round = 0; round < 12 && !saved; ++round) {
        if (!p.ClickMenuBar(QStringLiteral("Uložit"))) {
          ADD_FAILURE() << "no Uložit: " << FrontText(p);
          return false;
        }
        const bool refused = p.WaitFor([] {
          QWidget* m = QApplication::activeModalWidget();
          return m != nullptr && qobject_cast<editors::master::TF_Aktualizace_kmene*>(m) == nullptr;
        }, 4000);
        if (!refused) {
          saved = true;
          break;
        }
        const std::string box = FrontText(p);
        Log(p, "save refused");
        p.Look([] { e2e::Shot("save-refused"); });
        if (!p.Press("OK") && !p.Press("Ano")) p.Key(Qt::Key_Return);
        p.Pause(500);
        const std::string field = p.Look([] {
          return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName().toStdString()
                                                         : std::string();
        });
        const auto known = she_knows.find(field);
        if (known == she_knows.end()) {
          ADD_FAILURE() << "the save refused on " << field << ": " << box;
          return false;
        }
        const bool is_combo = p.Look([&] { return qobject_cast<QComboBox*>(QApplication::focusWidget()) != nullptr; });
        if (is_combo) {
          EXPECT_TRUE(p.ChooseInCombo(QString::fromStdString(field), QString::fromStdString(known->second))) << field;
        } else {
          p.Key(Qt::Key_A, Qt::ControlModifier);
          p.Type(QString::fromStdString(known->second));
        }
      }
      return saved;
    };
    EXPECT_TRUE(save_through_checks()) << FrontText(p);
    p.Look([] { e2e::Shot("saved"); });
    Log(p, "saved");
    // What her wages are booked under and what the monthly report tells of
    // her, on their own pages: the accounting category of the monthly paid
    // (59a), her kind of activity for the social security (62m), the daily
    // hours her holiday is counted in (52e), her
    // identifier with the ministry (112a) and her employment's identifier
    // (113a).
    for (const auto& [page, field, text] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"Mzdové údaje", "cb_KatZuct", "1"},
             {"Nápočty", "cb_DruhCinnostiProCSSZ", "1"},
             {"Dovolená a nemocenská", "ne_DenniUvaz", "8,00"},
             {"JMHZ údaje", "DFDStrEdit_OIC", kNewEmployeeClientNumber},
             {"JMHZ údaje", "DFDStrEdit_IDPPV", kNewEmploymentIdentifier}}) {
      EXPECT_TRUE(e2e::OpenEditorPage(p, QString::fromUtf8(page))) << page << " " << FrontText(p);
      const bool is_combo = p.Look([field = field] {
        return QApplication::activeModalWidget()->findChild<QComboBox*>(QString::fromUtf8(field)) != nullptr;
      });
      if (is_combo) {
        EXPECT_TRUE(p.ChooseInCombo(QString::fromUtf8(field), QString::fromUtf8(text))) << field << " " << FrontText(p);
      } else {
        EXPECT_TRUE(p.ClickInto(QString::fromUtf8(field))) << field << " " << FrontText(p);
        p.Key(Qt::Key_A, Qt::ControlModifier);
        p.Type(QString::fromUtf8(text));
      }
      Log(p, std::string(field) + " filled");
      p.Look([field = field] { e2e::Shot((std::string("register-") + field).c_str()); });
    }
    EXPECT_TRUE(save_through_checks()) << FrontText(p);
    Log(p, "saved again");
    {
      // In the register, as she filled it in.
      const std::string in_dir = p.Look([] { return base::StartParams().GetPeriodDataDir(0); });
      const std::string record = e2e::MasterRecordOf(in_dir + "MZ_KMEN.DTA", 108);
      ASSERT_EQ(record.size(), master::kmen::kSize);
      EXPECT_EQ(e2e::Int32At(record, master::kmen::OSCIS.offset), 8);
      EXPECT_EQ(static_cast<int>(static_cast<std::uint8_t>(record.at(master::kmen::PRACSTAV.offset))), 0);
      EXPECT_EQ(static_cast<int>(static_cast<std::uint8_t>(record.at(master::kmen::KATZUCT.offset))), 1);
      EXPECT_NE(record.substr(master::kmen::JMHZOIC.offset, 11).find(kNewEmployeeClientNumber), std::string::npos);
    }
    // The state's own list did not refuse her while she fixed it; the
    // fields that asked for themselves on the way are told.
    for (const std::string& box : boxes_on_the_way) std::cout << "asked on the way: " << box << "\n";

    // The editor closed by its "Zavřít"; from the list her personnel data,
    // then the list by Escape.
    EXPECT_TRUE(p.ClickMenuBar(QStringLiteral("Zavřít"))) << FrontText(p);
    AnswerUntil(p, [] { return qobject_cast<editors::master::TF_Aktualizace_kmene*>(QApplication::activeModalWidget()) == nullptr; });
    ASSERT_NO_FATAL_FAILURE(GiveHerPayslipsByMail(p));
    EXPECT_TRUE(e2e::CloseEmployeeList(p)) << FrontText(p);
    Log(p, "register closed");

    // 2. The month's deviations typed into their grid as she types: a
    // holiday of Novák (1) on the 12th and 13th, a sickness of Král
    // (4) from the 19th to the 23rd, four hours of Novák's overtime on the
    // 14th; each row a fresh one she goes down into, Tab from cell to cell.
    ASSERT_TRUE(OpenByTiles(p, 6));
    ASSERT_TRUE(e2e::GridInFront(p, e2e::DeviationsGrid)) << FrontText(p);
    p.Look([] { e2e::Shot("deviations-empty"); });
    const std::vector<std::string> deviation_boxes = e2e::TypeGridRows(
        p, e2e::DeviationsGrid, {{{"Y1a", "1"}, {"OdKod", "9"}, {"DenZa", "12"}, {"DenKo", "13"}},
            {{"Y1a", "4"}, {"OdKod", "2"}, {"DenZa", "19"}, {"DenKo", "23"}},
            {{"Y1a", "1"}, {"OdKod", "1024"}, {"MPrDatum", "14"}, {"Hod", "4"}}});
    p.Look([] { e2e::Shot("deviations-typed"); });
    for (const std::string& box : deviation_boxes) std::cout << "deviation warning: " << box << "\n";
    // "Zavřít", and the rows passed into the month's items on the way out.
    EXPECT_TRUE(e2e::LeaveGrid(p, "BtMain")) << FrontText(p);
    {
      const std::string in_dir = p.Look([] { return base::StartParams().GetPeriodDataDir(0); });
      // The documents are passed: their file holds no row any more.
      EXPECT_LE(e2e::ReadAll(in_dir + "MZ_MESPO.DTA").size(), 29U);
    }
    Log(p, "deviations passed");

    // 3. The computation from its tile: the questions on the way answered
    // as a clerk does (no correction of the warnings, no backup), the
    // closing message confirmed.
    ASSERT_TRUE(OpenByTiles(p, 141));
    const std::vector<std::string> computation_boxes = e2e::AnswerTheComputation(p);
    // Her register entry is complete: the checks before the computation
    // find nothing about her.
    for (const std::string& box : computation_boxes) EXPECT_EQ(box.find("Nová Jana"), std::string::npos) << box;
    EXPECT_EQ(p.Look([] { return base::StartParams().GetState(); }), 2);
    p.Look([] { e2e::Shot("computed"); });
    Log(p, "computed");
    // "Naposledy použité" holds what she ran, the last on top: the
    // computation, the deviations before it, the register first.
    EXPECT_EQ(p.Look([] {
      std::vector<int> ran;
      const ui::TKovraMenuCollection& history = PayrollWindow()->HistorKMenu->Items();
      for (int i = 0; i < history.Count(); ++i) ran.push_back(history.Items(i)->Action());
      return ran;
    }), (std::vector<int>{141, 6, 2}));
    // Each with the way to it as the menus number their tiles: the
    // computation of all is the second tile of "Výpočet čistých mezd".
    EXPECT_EQ(p.Look([] { return PayrollWindow()->HistorKMenu->Items().Items(0)->Caption(); }),
              " -3.3.2. Výpočet - všichni zaměstnanci");
    {
      // Novák's month computed, his overtime and holiday in it.
      const std::string out_dir = p.Look([] { return base::StartParams().GetPeriodDataDir(0); });
      const std::string novak = e2e::MasterRecordOf(out_dir + "MZ_KMEN.DTA", 101);
      ASSERT_EQ(novak.size(), master::kmen::kSize) << out_dir;
      EXPECT_GT(e2e::Int32At(novak, master::kmen::ZDANPRIJEM.offset), 0);
    }
    // She closes the instructions the computation showed.
    if (QPushButton* close = p.Look([]() -> QPushButton* {
          QWidget* shown = PayrollWindow()->findChild<QWidget*>("StoredReportView");
          if (shown == nullptr) return nullptr;
          for (auto* b : shown->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Zavřít")) return b;
          return nullptr;
        }))
      p.Click(close);
    EXPECT_TRUE(p.WaitFor([] {
      QWidget* shown = PayrollWindow()->findChild<QWidget*>("StoredReportView");
      return shown == nullptr || !shown->isVisible();
    }, 3000));

    // 4. The payslips printed right after the computation, in the same run.
    ASSERT_TRUE(OpenByTiles(p, 521));
    ASSERT_TRUE(p.WaitFor([] {
      QWidget* m = QApplication::activeModalWidget();
      return m != nullptr && m->findChild<QPushButton*>("BTiskVse") != nullptr;
    })) << FrontText(p);
    p.Look([] { e2e::Shot("payslip-selection"); });
    const std::string payslips_text = PayslipsAsPdf(p, root_ + "vyplatni_listky.pdf", "payslip");
    // The payslip forms, the other payslip report, in the same run.
    ASSERT_TRUE(OpenByTiles(p, 83));
    ASSERT_TRUE(p.WaitFor([] {
      QWidget* m = QApplication::activeModalWidget();
      return m != nullptr && m->findChild<QPushButton*>("BTiskVse") != nullptr;
    })) << FrontText(p);
    (void)PayslipsAsPdf(p, root_ + "formulare_vyplatnich_listku.pdf", "payslip-form");

    // 5. The bank orders of the month, written to the bank's folder.
    ASSERT_TRUE(OpenByTiles(p, 464));
    ASSERT_TRUE(p.WaitFor([] {
      QWidget* w = QApplication::activeWindow();
      return w != nullptr && w->objectName() == QStringLiteral("F_BankMenu");
    })) << FrontText(p);
    p.Look([] { e2e::Shot("bank-module"); });
    EXPECT_TRUE(p.ClickMenuBar(QStringLiteral("Akce"))) << FrontText(p);
    EXPECT_TRUE(p.ChooseInPopup(QStringLiteral("Vytvoření příkazů"))) << FrontText(p);
    ASSERT_TRUE(p.WaitFor([] {
      QWidget* m = QApplication::activeModalWidget();
      return m != nullptr && m->objectName() == QStringLiteral("F_VyberVytvSFO");
    })) << FrontText(p);
    p.Look([] { e2e::Shot("bank-combinations"); });
    // The net pay to the accounts: "Srážky - V - výplaty, doplatek na účet".
    p.Click(p.Look([] { return QApplication::activeModalWidget()->findChild<QAbstractButton*>("chb_VyplatySrazky"); }));
    EXPECT_TRUE(p.WaitFor([] { return QApplication::activeModalWidget()->findChild<QAbstractButton*>("chb_VyplatySrazky")->isChecked(); }, 3000));
    EXPECT_TRUE(p.Press(QStringLiteral("OK"))) << FrontText(p);
    {
      std::map<std::string, int> asked;
      for (int i = 0; i < 80; ++i) {
        if (!p.Look([] { return QApplication::activeModalWidget() != nullptr; })) {
          Person::Pause(150);
          if (i > 20 && !p.Look([] { return QApplication::activeModalWidget() != nullptr; })) break;
          continue;
        }
        // Back at the module's own window: the orders are done.
        if (p.Look([] { return QApplication::activeModalWidget()->objectName() == QStringLiteral("F_BankMenu"); })) break;
        const std::string front = FrontText(p);
        if (++asked[front] == 1) {
          Log(p, "bank asks");
          p.Look([] { e2e::Shot("bank-asks"); });
        }
        if (asked[front] > 3) {
          ADD_FAILURE() << "asked again and again: " << front;
          p.Key(Qt::Key_Escape);
          break;
        }
        // The dates of the orders she types as she writes them.
        if (p.Look([] { return QApplication::activeModalWidget()->objectName() == QStringLiteral("F_EdDat"); })) {
          p.Key(Qt::Key_A, Qt::ControlModifier);
          p.Type(QStringLiteral("10.02.2026"));
        }
        if (!p.Press("OK") && !p.Press("Ano")) p.Key(Qt::Key_Return);
        Person::Pause(300);
      }
    }
    // The orders in the bank's folder, no diskette asked for: one ABO file
    // with an order per employee whose net pay goes to his account (the
    // new employee has none yet), each for his net pay, their sum in the
    // group's line.
    {
      std::vector<std::string> files;
      for (const auto& e : fs::directory_iterator(root_ + "KOVRA/DATA/BANKA"))
        if (e.path().extension() == ".KPC") files.push_back(e.path().string());
      ASSERT_EQ(files.size(), 1u);
      std::istringstream lines(e2e::ReadAll(files[0]));
      std::string line;
      std::int64_t group_total = -1, sum = 0;
      std::map<int, std::int64_t> by_number;
      const std::regex group(R"(^2 \d+ (\d+) \d+)"), item(R"(^\d{6,} (\d+) (\d+) \d+)");
      for (std::smatch m; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::regex_search(line, m, group)) group_total = std::stoll(m[1]);
        else if (std::regex_search(line, m, item)) {
          by_number[std::stoi(m[2])] = std::stoll(m[1]);
          sum += std::stoll(m[1]);
        }
      }
      EXPECT_EQ(by_number.size(), 7u) << e2e::ReadAll(files[0]);
      EXPECT_FALSE(by_number.contains(8));
      EXPECT_EQ(sum, group_total);
      // Novák's order is his net pay on the payslip, in hellers.
      const std::size_t novak_at = payslips_text.find("Novák Jan");
      ASSERT_NE(novak_at, std::string::npos);
      const std::int64_t crowns = by_number[1] / 100;
      EXPECT_EQ(by_number[1] % 100, 0);
      const std::string novak_slip = payslips_text.substr(novak_at, 4000);
      EXPECT_TRUE(std::regex_search(novak_slip, e2e::PrintedAmount(static_cast<std::int32_t>(crowns)))) << crowns << "\n" << novak_slip;
    }
    // "Konec" of the module, back to the payroll window.
    EXPECT_TRUE(p.ClickMenuBar(QStringLiteral("Konec"))) << FrontText(p);
    EXPECT_TRUE(AnswerUntil(p, [] { return QApplication::activeModalWidget() == nullptr && PayrollWindow() != nullptr; }))
        << FrontText(p);
    Log(p, "bank closed");
    ASSERT_NO_FATAL_FAILURE(MailThePayslips(p));
    ASSERT_NO_FATAL_FAILURE(PostTheMonth(p));

    // 6. The JMHZ report of the month made from its tile: the questions
    // and the protocol of the making answered and closed, its list shown.
    ASSERT_TRUE(OpenByTiles(p, 673));
    const auto jmhz_list = JmhzListInFront;
    std::vector<std::string> jmhz_boxes;
    for (int i = 0; i < 300 && !p.Look(jmhz_list); ++i) {
      if (p.Look([] { return QApplication::activeModalWidget() != nullptr; })) {
        jmhz_boxes.push_back(FrontText(p));
        Log(p, "jmhz asks");
        // The creation's protocol she reads and closes.
        if (!p.Press("Ano") && !p.Press("OK") && !p.Press("Zavřít")) p.Key(Qt::Key_Return);
        Person::Pause(300);
      }
      Person::Pause(100);
    }
    for (const std::string& box : jmhz_boxes) std::cout << "jmhz creation: " << box << "\n";
    ASSERT_TRUE(p.Look(jmhz_list)) << FrontText(p);
    p.Look([] { e2e::Shot("jmhz-list"); });
    // The report's data of the month, made for the list.
    EXPECT_GT(p.Look([] {
      std::error_code ec;
      const std::uintmax_t size = fs::file_size(base::StartParams().GetJmhzTabFilePath(), ec);
      return ec ? std::uintmax_t{0} : size;
    }), 0u);
    // The list closed by its "Zavřít".
    EXPECT_TRUE(p.ClickMenuBar(QStringLiteral("Zavřít"))) << FrontText(p);
    EXPECT_TRUE(AnswerUntil(p, [] { return QApplication::activeModalWidget() == nullptr && PayrollWindow() != nullptr; }))
        << FrontText(p);
    Log(p, "jmhz done");
    WriteJmhzFileFromTheList(p);

    // 7. The new month from its tile, confirmed: February in IN.
    ASSERT_TRUE(OpenByTiles(p, 489));
    (void)e2e::AnswerTheMonthsChange(p, "Zahájení nového měsíce proběhlo úspěšně");
    p.Look([] { e2e::Shot("new-month"); });
    EXPECT_EQ(p.Look([] { return static_cast<int>(base::StartParams().GetMonth()); }), 2);
    EXPECT_EQ(p.Look([] { return static_cast<int>(base::StartParams().GetState()); }), 1);
    {
      // The new employee goes on into February.
      const std::string in_dir = p.Look([] { return base::StartParams().GetPeriodDataDir(0); });
      EXPECT_EQ(e2e::MasterRecordOf(in_dir + "MZ_KMEN.DTA", 108).size(), master::kmen::kSize) << in_dir;
    }
  });
  {
    ASSERT_TRUE(base::NaplnGlobProgRootPath(kovra_));
    launcher::TF_Application window(launcher::TKovraAppOptions{kovra_, {}, nullptr});
    ASSERT_TRUE(window.StartedOk());
    kovra = &window;
    window.show();
    kovra_loop.exec();
    if (!code.empty()) {
      RunPayroll(code);
      // The clerk closes the launcher too.
      kovra_loop.exec();
    }
    kovra = nullptr;
  }
  clerk.join();
  EXPECT_FALSE(code.empty());
  std::cout << "tile clicks that only focused the menu: " << lost_tile_clicks_ << "\n";
}

}  // namespace
