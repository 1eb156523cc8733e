// The launcher on the suite as `cmake --install` lays it out, with the sample
// company: the log-in answered by the test, the company row with its period
// and state, "Spustit" starting the installed payroll program (a stand-in
// that records what it was given) with the packed start code, the session
// file held while the user is logged in, and the launcher log's events.
#include <QPushButton>
#include "testsupport/main/test_dirs.h"
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "launcher/forms/F_App.h"
#include "launcher/forms/FrSpust2.h"
#include "launcher/forms/tests/kovra_window_support.h"
#include "base/start/StartContext.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/process/process.h"
#include "records/logs/event_log.h"
#include "samples/sample_company.h"
#include "samples/sample_users.h"
#include "samples/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace pel::launcher;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(KovraInstalled, LogsInAndStartsThePayrollOfTheSampleCompany) {
  (void)kovra_test::App();
  pel::samples::TempDir dir;
  const std::string root = dir.path();
  const platform::ProcessResult installed =
      platform::run_process("/usr/bin/cmake", {"--install", PEL_BINARY_DIR, "--prefix", root});
  ASSERT_EQ(installed.status, platform::ProcessStatus::Exited);
  ASSERT_EQ(installed.exit_code, 0);
  const std::string kovra = root + "KOVRA/2026/GLOBAL/EXE/Kovra";
  ASSERT_TRUE(fs::is_regular_file(kovra));

  {
    pel::samples::SampleCompany sample({.root = root});
    sample.lay_out();
  }
  // The installation's users as its administration makes them, and a rights
  // record of the user for the sample company.
  auto sp = pel::base::TParamSpust_obj::CreateForCompanyAndYear(root, root, 0, 2026);
  fs::remove(sp->GetUserLoginFilePath());
  fs::remove(sp->GetUserRightsFilePath());
  kovra_test::CreateUsers(*sp, "novak", "heslo1");
  pel::samples::WriteRights(*sp, {{.user = 2, .company = 12345678, .rights = 127}});

  // The payroll program is another helper's window; a stand-in records its
  // arguments, whether it got the session's token and whether the session
  // file was there while it ran.
  const std::string pelmora = root + "KOVRA/2026/MZDY/Win/Pelmora";
  const std::string record = root + "pelmora.txt";
  {
    std::ofstream out(pelmora, std::ios::trunc);
    out << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record << "'\n"
        << "[ -n \"$KOVRA_SESSION_TOKEN\" ] && echo token >> '" << record << "'\n"
        << "[ -e '" << root << "KOVRA/NOVAK.USR' ] && echo session >> '" << record << "'\n"
        << "exit 0\n";
  }
  fs::permissions(pelmora, fs::perms::owner_all);

  auto* host = new platform::RecordingDialogHost;
  const platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(host)};
  ASSERT_TRUE(pel::base::NaplnGlobProgRootPath(kovra));
  kovra_test::ScriptedDialogs dialogs;
  {
    TF_Application window(TKovraAppOptions{kovra, {}, &dialogs});
    ASSERT_TRUE(window.StartedOk()) << host->texts();
    dialogs.Answer("novak", "heslo1");
    ASSERT_TRUE(window.LogIn()) << host->texts();
    EXPECT_TRUE(fs::exists(root + "KOVRA/NOVAK.USR"));
    Tfr_Spust2* frame = window.LaunchFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->CompanyRows(), QStringList{"001. Ukázková firma s.r.o.    IN 01/2026"});
    window.show();

    QTest::mouseClick(window.findChild<QPushButton*>("b_Spustit"), Qt::LeftButton);
    EXPECT_EQ(Read(record), "C001@002#00127*01200\ntoken\nsession\n") << host->texts();
    EXPECT_TRUE(host->entries().empty()) << host->texts();
    EXPECT_TRUE(fs::exists(root + "KOVRA/NOVAK.USR"));
    // Enter on the company's row starts it as the button does.
    fs::remove(record);
    auto* companies = frame->findChild<QListView*>("Lb_Multi");
    ASSERT_NE(companies, nullptr);
    companies->setFocus();
    QTest::keyClick(companies, Qt::Key_Return);
    EXPECT_EQ(Read(record), "C001@002#00127*01200\ntoken\nsession\n") << host->texts();
    window.close();
  }
  EXPECT_FALSE(fs::exists(root + "KOVRA/NOVAK.USR"));

  pel::base::SetStartParams(std::move(sp));
  pel::records::TExtObjectListKovraLog log;
  ASSERT_EQ(log.LoadYear({}, 2026), pel::core::LoadResult::Loaded);
  std::vector<int> events;
  for (int i = 0; i < log.Count(); ++i) events.push_back(log.RecordAt(i)->ActionCode());
  // Both starts, by the button and by Enter, are logged.
  EXPECT_EQ(events, (std::vector<int>{1, 3, 4, 3, 4, 2}));
  EXPECT_EQ(log.RecordAt(1)->TaskText(), "Ukázková firma s.r.o.");
  EXPECT_EQ(log.RecordAt(1)->CompanyNumber(), 1);
  pel::base::ResetStartContext();
}

TEST(KovraInstalled, TheSampleCompanysUsersLogInWithTheirPasswords) {
  (void)kovra_test::App();
  pel::samples::TempDir dir;
  const std::string root = dir.path();
  const platform::ProcessResult installed =
      platform::run_process("/usr/bin/cmake", {"--install", PEL_BINARY_DIR, "--prefix", root});
  ASSERT_EQ(installed.status, platform::ProcessStatus::Exited);
  ASSERT_EQ(installed.exit_code, 0);
  {
    pel::samples::SampleCompany sample({.root = root});
    sample.lay_out();
  }
  const std::string kovra = root + "KOVRA/2026/GLOBAL/EXE/Kovra";
  auto* host = new platform::RecordingDialogHost;
  const platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(host)};
  ASSERT_TRUE(pel::base::NaplnGlobProgRootPath(kovra));
  struct Case {
    const char* login;
    const char* password;
    int state;
  };
  for (const Case& c : {Case{pel::samples::kSampleUserLogin, pel::samples::kSampleUserPassword, 2},
                        Case{"admin", pel::samples::kSampleAdminPassword, 127}}) {
    SCOPED_TRACE(c.login);
    host->clear();
    kovra_test::ScriptedDialogs dialogs;
    TF_Application window(TKovraAppOptions{kovra, {}, &dialogs});
    ASSERT_TRUE(window.StartedOk()) << host->texts();
    dialogs.Answer(c.login, c.password);
    ASSERT_TRUE(window.LogIn()) << host->texts();
    EXPECT_EQ(window.LoginState(), c.state);
    EXPECT_EQ(host->texts().find("Chyb"), std::string::npos) << host->texts();
    window.close();
  }
  {
    // The launcher's own log-in form: the clerk types her login, Tab, her
    // password and Enter into the form's edits.
    host->clear();
    TF_Application window(TKovraAppOptions{kovra, {}, nullptr});
    ASSERT_TRUE(window.StartedOk()) << host->texts();
    bool typed = false;
    QTimer::singleShot(0, [&typed] {
      QWidget* form = QApplication::activeModalWidget();
      if (form == nullptr || form->objectName() != QStringLiteral("F_EditPass")) return;
      auto* login = form->findChild<QLineEdit*>("ed_Login");
      ASSERT_NE(login, nullptr);
      EXPECT_GE(login->width(), login->fontMetrics().horizontalAdvance(QStringLiteral("mzdy2026")));
      QApplication::setActiveWindow(form);
      login->setFocus();
      QApplication::processEvents();
      ASSERT_EQ(QApplication::focusWidget(), login);
      QTest::keyClicks(QApplication::focusWidget(), pel::samples::kSampleUserLogin);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClicks(QApplication::focusWidget(), pel::samples::kSampleUserPassword);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      typed = true;
    });
    ASSERT_TRUE(window.LogIn()) << host->texts();
    EXPECT_TRUE(typed);
    EXPECT_EQ(window.LoginState(), 2);
    window.close();
  }
  {
    host->clear();
    kovra_test::ScriptedDialogs dialogs;
    TF_Application window(TKovraAppOptions{kovra, {}, &dialogs});
    dialogs.Answer(pel::samples::kSampleUserLogin, pel::samples::kSampleAdminPassword);
    EXPECT_FALSE(window.LogIn());
    EXPECT_TRUE(host->saw("Chybně zadané uživatelské jméno nebo heslo")) << host->texts();
  }
  pel::base::ResetStartContext();
}

}  // namespace
