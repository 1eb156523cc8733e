// The launcher's window on a small suite: the start-up check of its folder,
// the log-in with its session file, the company list, the log-out.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QListView>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "core/app/map_links.h"
#include "core/dates/S_CALENDAR.h"
#include "launcher/engine/RightsRevisions.h"
#include "services/net/portal_files.h"
#include "launcher/engine/WTichyUpdate.h"
#include "launcher/forms/F_App.h"
#include "launcher/forms/VersionHistoryForm.h"
#include "launcher/forms/F_UzivH.h"
#include "launcher/forms/FrSpust2.h"
#include "launcher/engine/tests/revision_records.h"
#include "launcher/forms/KovraLED.h"
#include "launcher/forms/tests/kovra_window_support.h"
#include "base/start/StartContext.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/files/shared_file.h"
#include "platform/session/session_token.h"
#include "records/logs/event_log.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/second_account.h"

namespace {

namespace fs = std::filesystem;
using namespace pel::launcher;

std::string launcher_test_read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ParamRecord(const std::string& name, std::int32_t id, std::uint8_t month) {
  std::string rec(3000, '\0');
  rec[0] = static_cast<char>(name.size());
  rec.replace(1, name.size(), name);
  for (int i = 0; i < 4; ++i) rec[static_cast<std::size_t>(71 + i)] = static_cast<char>((id >> (8 * i)) & 0xFF);
  rec[627] = static_cast<char>(2026 & 0xFF);
  rec[628] = static_cast<char>(2026 >> 8);
  rec[629] = static_cast<char>(month);
  return rec;
}

class KovraWindow : public ::testing::Test {
 protected:
  pel::samples::TempDir dir;
  std::string root = dir.path();
  std::string program = root + "KOVRA/2026/GLOBAL/EXE/Kovra";
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(host)};
  kovra_test::ScriptedDialogs dialogs;
  std::unique_ptr<pel::base::TParamSpust_obj> sp;

  void SetUp() override {
    (void)kovra_test::App();
    dir.write_file("KOVRA/2026/GLOBAL/EXE/Kovra", "");
    dir.write_file("KOVRA/2026/MZDY/Win/Pelmora", "");
    dir.write_file("KOVRA/DATA/001/2026/MZDY/02/IN/DTA/MZ_PARAM.DTA", ParamRecord("Alfa a.s.", 111, 2));
    dir.write_file("KOVRA/DATA/003/2026/MZDY/04/OUT/DTA/MZ_PARAM.DTA", ParamRecord("Beta s.r.o.", 333, 4));
    ASSERT_TRUE(pel::base::NaplnGlobProgRootPath(program));
    sp = pel::base::TParamSpust_obj::CreateForCompanyAndYear(root, root, 0, 2026);
    kovra_test::CreateUsers(*sp, "novak", "heslo1");
  }
  void TearDown() override { pel::base::ResetStartContext(); }

  std::unique_ptr<TF_Application> Window() {
    return std::make_unique<TF_Application>(TKovraAppOptions{program, {}, &dialogs});
  }
  std::vector<int> LoggedEvents() const {
    pel::base::SetStartParams(std::make_unique<pel::base::TParamSpust_obj>(*sp));
    pel::records::TExtObjectListKovraLog log;
    std::vector<int> events;
    if (log.LoadYear({}, 2026) == pel::core::LoadResult::Loaded)
      for (int i = 0; i < log.Count(); ++i) events.push_back(log.RecordAt(i)->ActionCode());
    pel::base::ResetStartParams();
    return events;
  }
};

TEST_F(KovraWindow, RefusesToRunOutsideItsFolder) {
  const std::string elsewhere = root + "KOVRA/2026/MZDY/Win/Kovra";
  TF_Application w(TKovraAppOptions{elsewhere, {}, &dialogs});
  EXPECT_FALSE(w.StartedOk());
  EXPECT_EQ(host->texts(), "Program KOVRA.EXE spouštíte v  " + root + "KOVRA/2026/MZDY/Win/\r" +
                               "a měl by být spuštěn v  " + root + "KOVRA/2026/GLOBAL/EXE/\r" +
                               "Případně kontaktujte naši firmu");
}

TEST_F(KovraWindow, LogsInUnderASessionFileAndShowsTheCompanies) {
  auto w = Window();
  ASSERT_TRUE(w->StartedOk());
  dialogs.Answer("novak", "heslo1");
  ASSERT_TRUE(w->LogIn());
  EXPECT_EQ(dialogs.last_caption, "Přihlaste se prosím do aplikace KOVRA");
  EXPECT_EQ(w->LoginState(), 2);
  EXPECT_TRUE(fs::exists(root + "KOVRA/NOVAK.USR"));
  EXPECT_EQ(w->findChild<QAction*>("msp_User")->text(), "Uživatel: novak");
  EXPECT_FALSE(w->findChild<QAction*>("msp_Rights")->isEnabled());
  Tfr_Spust2* frame = w->LaunchFrame();
  ASSERT_NE(frame, nullptr);
  // Empty positions are hidden; the rows carry state and period.
  EXPECT_EQ(frame->CompanyRows(), (QStringList{"001. Alfa a.s.    IN 02/2026", "003. Beta s.r.o.    IN 04/2026"}));

  // The wheel moves the company selection a row per notch, never past the ends.
  auto* companies = frame->findChild<QListView*>("Lb_Multi");
  ASSERT_NE(companies, nullptr);
  const auto wheel = [companies](int delta) {
    QWheelEvent e(QPointF(5, 5), companies->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(companies->viewport(), &e);
  };
  EXPECT_EQ(frame->SelectedCompany(), 1);
  wheel(-120);
  EXPECT_EQ(frame->SelectedCompany(), 3);
  wheel(-360);
  EXPECT_EQ(frame->SelectedCompany(), 3);
  wheel(120);
  EXPECT_EQ(frame->SelectedCompany(), 1);

  // The same login cannot log in a second time.
  auto second = Window();
  dialogs.Answer("novak", "heslo1");
  EXPECT_FALSE(second->LogIn());
  EXPECT_TRUE(host->saw("Uživatel: \"novak\" je již přihlášen nebo jiná chyba"));
  second.reset();

  w->close();
  EXPECT_FALSE(fs::exists(root + "KOVRA/NOVAK.USR"));
  EXPECT_EQ(LoggedEvents(), (std::vector<int>{1, 2, 2}));
}

// The right password of a user this account of the computer is not mapped
// to logs nobody in: the administrator maps the office's accounts.
TEST_F(KovraWindow, AUserNotMappedToThisAccountDoesNotLogIn) {
  {
    pel::params::TWPassStream users(sp->GetUserLoginFilePath());
    pel::params::TWPassRecord r;
    ASSERT_EQ(users.ReadRecord(r, 1, true), 0);
    r.OsAccounts = {static_cast<std::uint32_t>(::geteuid()) + 1};
    ASSERT_TRUE(users.WriteRecord(r));
  }
  auto w = Window();
  ASSERT_TRUE(w->StartedOk());
  dialogs.Answer("novak", "heslo1");
  EXPECT_FALSE(w->LogIn());
  EXPECT_TRUE(host->saw(
      "Uživatel není přiřazen účtu počítače, pod kterým program běží - přiřazení provede administrátor."));
  EXPECT_FALSE(fs::exists(root + "KOVRA/NOVAK.USR"));
  // The administrator, mapped to the installing account, still logs in.
  auto admin = Window();
  dialogs.Answer("admin", "heslo1");
  EXPECT_TRUE(admin->LogIn());
}

// Kovra run by another account of the office (the second account of the
// tests): the right password of a user that account is not mapped to logs
// nobody in; once the administrator maps the account to the user, it logs
// in, under a session file of its own account.
TEST_F(KovraWindow, AnotherAccountOfTheOfficeLogsInOnlyWhenMappedToTheUser) {
  std::string why;
  const std::optional<pel::testsupport::OfficeAccount> office = pel::testsupport::SecondOfficeAccount(&why);
  if (!office) GTEST_SKIP() << why;
  // The suite open to the office as a shared installation is; the users
  // file stays the installing account's.
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_symlink()) continue;
    ::chmod(e.path().c_str(), e.is_directory() ? 01777 : 0644);
  }
  ::chmod(root.c_str(), 01777);
  const auto as_office = [&](bool mapped) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child != 0) {
      int status = 0;
      if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
      return WEXITSTATUS(status);
    }
    if (::setgroups(0, nullptr) != 0 || ::setgid(office->gid) != 0 || ::setuid(office->uid) != 0) ::_exit(3);
    auto w = Window();
    if (!w->StartedOk()) ::_exit(4);
    dialogs.Answer("novak", "heslo1");
    if (w->LogIn() != mapped) ::_exit(5);
    if (!mapped) {
      const bool told = host->saw(
          "Uživatel není přiřazen účtu počítače, pod kterým program běží - přiřazení provede administrátor.");
      // The account then puts a session file of its own under the user's
      // name, to keep her out.
      platform::SharedFile planted;
      const bool held = platform::hold_session_file(planted, root + "KOVRA/NOVAK.USR", "cizi") ==
                        platform::SessionFileState::Live;
      ::_exit(told && held ? 0 : 6);
    }
    struct stat st {};
    const std::string session = root + "KOVRA/NOVAK.USR";
    if (::lstat(session.c_str(), &st) != 0 || st.st_uid != office->uid) ::_exit(7);
    ::_exit(0);
  };
  EXPECT_EQ(as_office(false), 0);
  // The planted file neither keeps the user out of her own account's
  // Kovra nor is it her session.
  struct stat planted {};
  ASSERT_EQ(::lstat((root + "KOVRA/NOVAK.USR").c_str(), &planted), 0);
  ASSERT_EQ(planted.st_uid, office->uid);
  {
    auto own = Window();
    dialogs.Answer("novak", "heslo1");
    ASSERT_TRUE(own->LogIn()) << host->texts();
    own->close();
  }
  ASSERT_EQ(::lstat((root + "KOVRA/NOVAK.USR").c_str(), &planted), 0);
  EXPECT_EQ(planted.st_uid, office->uid) << "another account's file is left as it is";
  {
    pel::params::TWPassStream users(sp->GetUserLoginFilePath());
    pel::params::TWPassRecord r;
    ASSERT_EQ(users.ReadRecord(r, 1, true), 0);
    ASSERT_TRUE(pel::params::MapOsAccount(r, static_cast<std::uint32_t>(office->uid)));
    ASSERT_TRUE(users.WriteRecord(r));
  }
  EXPECT_EQ(as_office(true), 0);
}

TEST_F(KovraWindow, AFailedLogInIsToldAndLogged) {
  struct Case {
    const char* login;
    const char* password;
    int event;
  };
  for (const Case& c : {Case{"novak", "spatne", 6}, Case{"nikdo", "heslo1", 5}}) {
    SCOPED_TRACE(c.login);
    host->clear();
    auto w = Window();
    dialogs.Answer(c.login, c.password);
    EXPECT_FALSE(w->LogIn());
    EXPECT_LT(w->LoginState(), 0);
    EXPECT_FALSE(w->StartedOk());
    EXPECT_TRUE(host->saw("Chybně zadané uživatelské jméno nebo heslo")) << host->texts();
    EXPECT_EQ(w->LaunchFrame(), nullptr);
    EXPECT_FALSE(fs::exists(root + "KOVRA/NOVAK.USR"));
    w.reset();  // nobody logged in: the log-out is logged with "???"
    EXPECT_EQ(LoggedEvents(), (std::vector<int>{c.event, 2}));
    fs::remove(sp->GetProgramLogFilePath(2026));
  }
}

TEST_F(KovraWindow, WithoutThePasswordSettingsTheLogInSaysWhyAndNothingElse) {
  fs::remove(pel::params::PasswordSettingsPath(*sp));
  auto w = Window();
  dialogs.Answer("novak", "heslo1");
  EXPECT_FALSE(w->LogIn());
  EXPECT_TRUE(host->saw("Hesla nelze ověřit.")) << host->texts();
  // Neither an internal error nor a wrong password: the user typed nothing wrong.
  EXPECT_EQ(host->texts().find("Interní chyba"), std::string::npos) << host->texts();
  EXPECT_EQ(host->texts().find("Chybně zadané"), std::string::npos) << host->texts();
  EXPECT_EQ(w->LaunchFrame(), nullptr);
  EXPECT_FALSE(fs::exists(root + "KOVRA/NOVAK.USR"));
}

TEST_F(KovraWindow, TheAdministratorWorksAloneAndStartsNothing) {
  auto user = Window();
  dialogs.Answer("novak", "heslo1");
  ASSERT_TRUE(user->LogIn());
  auto admin = Window();
  dialogs.Answer("admin", "heslo1");
  EXPECT_FALSE(admin->LogIn());
  EXPECT_TRUE(host->saw("musí být přihlášen \"výlučně\"")) << host->texts();
  admin.reset();
  user.reset();

  admin = Window();
  dialogs.Answer("admin", "heslo1");
  ASSERT_TRUE(admin->LogIn());
  EXPECT_EQ(admin->LoginState(), 127);
  EXPECT_EQ(admin->LaunchFrame(), nullptr);
  EXPECT_TRUE(admin->findChild<QAction*>("msp_Rights")->isEnabled());
  EXPECT_TRUE(fs::exists(root + "KOVRA/ROOT.USR"));
  auto late = Window();
  dialogs.Answer("novak", "heslo1");
  EXPECT_FALSE(late->LogIn());
  EXPECT_TRUE(host->saw("K programu je přihlášen administrátor"));
}

TEST(KovraLED, TheLampTakesItsColourWhenTheStateIsWritten) {
  (void)kovra_test::App();
  TKovraLED led;
  EXPECT_EQ(led.LampColor(), QColor(Qt::green));
  led.SetColorOn(Qt::blue);  // on: the control's colour changes, the lamp not yet
  EXPECT_EQ(led.ControlColor(), QColor(Qt::blue));
  EXPECT_EQ(led.LampColor(), QColor(Qt::green));
  led.SetColorOff(Qt::yellow);
  EXPECT_EQ(led.ControlColor(), QColor(Qt::blue));
  led.SetStatus(false);
  EXPECT_EQ(led.LampColor(), QColor(Qt::yellow));
  led.SetStatus(true);
  EXPECT_EQ(led.LampColor(), QColor(Qt::blue));
}

}  // namespace

namespace {

TEST(KovraSettings, StoredPlacementIsReadAndPulledBackOnScreen) {
  pel::samples::TempDir dir;
  const std::string path = dir.write_file("Kovra.INI",
                                          "[Kovrahub]\r\nLR_Height=300\r\nLR_Width =400\r\nLR_Left=-500\r\n"
                                          "LR_Top=5000\r\nLR_SortByName=1\r\n");
  const TLauncherSettings s = LoadLauncherSettings(path);
  EXPECT_EQ(s.left, -100);  // far left is read as -100
  EXPECT_EQ(s.width, 400);
  EXPECT_TRUE(s.sort_by_name);
  EXPECT_FALSE(s.show_empty);

  struct Case {
    int left, top;
    QRect placed;
  };
  for (const Case& c : {Case{-1, -1, QRect(0, 0, 400, 300)}, Case{100, 50, QRect(100, 50, 400, 300)},
                        Case{1800, 1000, QRect(1520, 780, 400, 300)}, Case{-100, 5000, QRect(-100, 780, 400, 300)}}) {
    TLauncherSettings placed = s;
    placed.left = c.left;
    placed.top = c.top;
    EXPECT_EQ(PlaceWindow(placed, QSize(1920, 1080)), c.placed) << c.left << " " << c.top;
  }
  const TLauncherSettings none = LoadLauncherSettings(dir.path() + "missing.INI");
  EXPECT_EQ(PlaceWindow(none, QSize(1920, 1080)), QRect(0, 0, 800, 500));
}

}  // namespace

TEST_F(KovraWindow, KeepsItsPlacementAndListOptionsBetweenRuns) {
  QSize size;
  {
    auto w = Window();
    dialogs.Answer("novak", "heslo1");
    ASSERT_TRUE(w->LogIn());
    w->show();
    w->resize(900, 620);
    size = w->size();
    w->findChild<QToolButton*>("SBSortName")->click();
    w->close();
  }
  const TLauncherSettings s = LoadLauncherSettings(root + "KOVRA/2026/GLOBAL/EXE/Kovra.INI");
  EXPECT_EQ(s.width, size.width());
  EXPECT_EQ(s.height, size.height());
  EXPECT_FALSE(s.maximised);
  EXPECT_TRUE(s.sort_by_name);
  EXPECT_FALSE(s.show_empty);
  auto again = Window();
  dialogs.Answer("novak", "heslo1");
  ASSERT_TRUE(again->LogIn());
  EXPECT_TRUE(again->LaunchFrame()->SortsByName());
}

TEST_F(KovraWindow, TheUpdaterGetsAPlainFileNameAsOneArgument) {
  const std::string record = root + "refresko.txt";
  const std::string refresko =
      dir.write_file("KOVRA/2026/GLOBAL/WIN/Refresko", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + ".part'\n"
                                                       "mv '" + record + ".part' '" + record + "'\n");
  fs::permissions(refresko, fs::perms::owner_all);
  auto w = Window();
  dialogs.Answer("novak", "heslo1");
  ASSERT_TRUE(w->LogIn());
  for (const char* refused : {"../../etc/passwd", "a/b.zip", ".."}) {
    host->queue_text(std::string(refused));
    EXPECT_FALSE(w->StartUpdater('S')) << refused;
  }
  host->queue_text(std::string("   "));  // nothing given: nothing happens
  EXPECT_FALSE(w->StartUpdater('I'));
  EXPECT_TRUE(fs::exists(root + "KOVRA/NOVAK.USR"));
  EXPECT_FALSE(fs::exists(record));

  host->queue_text(std::string("aktualizace 2026.zip"));
  ASSERT_TRUE(w->StartUpdater('S'));
  EXPECT_FALSE(fs::exists(root + "KOVRA/NOVAK.USR"));  // logged out before it runs
  for (int i = 0; i < 500 && !fs::exists(record); ++i) QTest::qWait(20);
  EXPECT_EQ(launcher_test_read(record), "C\nS\naktualizace 2026.zip\nnovak\n");
}

TEST_F(KovraWindow, TheLogViewIsThePayrollProgramsWithTheUsersCode) {
  const std::string record = root + "log.txt";
  const std::string pelmora = dir.write_file("KOVRA/2026/MZDY/Win/Pelmora",
                                             "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + "'\n");
  fs::permissions(pelmora, fs::perms::owner_all);
  auto w = Window();
  dialogs.Answer("novak", "heslo1");
  ASSERT_TRUE(w->LogIn());
  w->findChild<QAction*>("msp_Log")->trigger();
  EXPECT_EQ(launcher_test_read(record), "C000@002*01100\n4111\n");
  EXPECT_TRUE(host->entries().empty()) << host->texts();
}

namespace {

// The users window the menu opens, looked at and closed while it is modal.
struct SeenUsersWindow {
  bool opened = false;
  QStringList companies;
};

SeenUsersWindow TriggerAndLook(TF_Application& w, const char* action) {
  SeenUsersWindow seen;
  QTimer::singleShot(0, [&seen] {
    auto* window = qobject_cast<TF_Uzivatele*>(QApplication::activeModalWidget());
    if (window == nullptr) return;
    seen.opened = true;
    for (int i = 0; i < window->cb_FirmyJednoznacne->count(); ++i)
      seen.companies << window->cb_FirmyJednoznacne->itemText(i);
    window->reject();
  });
  w.findChild<QAction*>(action)->trigger();
  return seen;
}

}  // namespace

TEST_F(KovraWindow, TheAdministrationMenuOpensTheUsersWindowOverTheCompanies) {
  auto w = Window();
  dialogs.Answer("novak", "heslo1");
  ASSERT_TRUE(w->LogIn());
  const SeenUsersWindow own = TriggerAndLook(*w, "msp_User");
  EXPECT_TRUE(own.opened);
  EXPECT_EQ(own.companies.size(), 2);
  EXPECT_TRUE(own.companies.join("|").contains("Alfa a.s.")) << own.companies.join("|").toStdString();
  EXPECT_TRUE(own.companies.join("|").contains("Beta s.r.o.")) << own.companies.join("|").toStdString();
  // The launch frame is made again afterwards and still lists the companies.
  ASSERT_NE(w->LaunchFrame(), nullptr);
  EXPECT_EQ(w->LaunchFrame()->CompanyRows().size(), 2);
  // The administration is the administrator's alone.
  EXPECT_FALSE(w->findChild<QAction*>("msp_Rights")->isEnabled());
  w->close();
}

namespace {

// A modal dialog of the given kind, looked at and closed while it is open.
template <class Dialog, class Look>
bool TriggerAndLookAt(TF_Application& w, const char* action, Look look) {
  bool opened = false;
  QTimer::singleShot(0, [&opened, &look] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    opened = true;
    look(*dialog);
    dialog->reject();
  });
  w.findChild<QAction*>(action)->trigger();
  return opened;
}

}  // namespace

TEST_F(KovraWindow, TheUpdatesMenuShowsTheInstalledVersionsAndTheirTexts) {
  auto w = Window();
  dialogs.Answer("novak", "heslo1");
  ASSERT_TRUE(w->LogIn());
  struct Case {
    const char* action;
    int page;
  } const cases[] = {{"mse_SeznamAktualizaci", 0}, {"mse_TextyAktualizaci", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    int page = -1;
    EXPECT_TRUE(TriggerAndLookAt<TFDosVerForm>(*w, c.action,
                                               [&page](TFDosVerForm& d) { page = d.pc_Stranky->currentIndex(); }));
    EXPECT_EQ(page, c.page);
  }
  w->close();
}

TEST_F(KovraWindow, RightsRevisionsNarrowTheCompaniesTheyDoNotName) {
  // novak (user 2) works on the payroll of company 1 only; another user's
  // revision names company 3.
  std::string bytes;
  const std::vector<TRevWRightRecord> records = {{2, 15, 1, 0}, {7, 15, 3, 1}};
  for (std::size_t n = 0; n < records.size(); ++n) {
    const auto b = EncodeRevisionRecord(records[n], TRevisionEncoding{});
    bytes.append(b.begin(), b.end());
  }
  dir.write_file("KOVRA/DATA/GLOBAL/REVZRQ.EXE", bytes);
  auto w = Window();
  dialogs.Answer("novak", "heslo1");
  ASSERT_TRUE(w->LogIn());
  Tfr_Spust2* frame = w->LaunchFrame();
  ASSERT_NE(frame, nullptr);
  struct Case {
    int company;
    bool narrowed;
  } const cases[] = {{1, false}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.company);
    ASSERT_TRUE(frame->SelectCompany(c.company));
    Type_KovraInstUloha_obj* task = frame->ChosenTask();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Rights() == 0 && task->NoPre(), c.narrowed);
  }
  EXPECT_TRUE(host->entries().empty()) << host->texts();
  w->close();
}

TEST_F(KovraWindow, TheUpdateCheckRunsInTheBackgroundAndItsResultIsShown) {
  int checks = 0;
  TUpdateCheckResult answer{"-MZDY", ""};
  TKovraAppOptions options{program, {}, &dialogs};
  options.update_check = [&checks, &answer](const TUpdatePaths& paths) {
    ++checks;
    (void)WriteUpdateResult(paths.result, answer.new_versions, answer.errors);
    return answer;
  };
  TF_Application w(options);
  dialogs.Answer("novak", "heslo1");
  ASSERT_TRUE(w.LogIn());
  // Nothing was ever checked and nothing failed: no check is due yet.
  w.WaitForUpdateCheck();
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(w.UpdatePanelState(), 0);
  EXPECT_EQ(w.findChild<QLabel*>("L_StavAkt")->text(), "Zapnuto");

  // Switching automatic searching off and on forces a check.
  QAction* automatic = w.findChild<QAction*>("mseai_ASpustInternet");
  ASSERT_TRUE(automatic->isChecked());
  automatic->trigger();
  EXPECT_EQ(w.UpdatePanelState(), 1);
  EXPECT_EQ(w.findChild<QLabel*>("L_StavAkt")->text(), "Vypnuto");
  EXPECT_EQ(checks, 0);
  automatic->trigger();
  w.WaitForUpdateCheck();
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(w.UpdatePanelState(), 2);
  EXPECT_TRUE(w.findChild<QLabel*>("StatusPanel1")->text().startsWith("Nová aktualizace -MZDY  Nová aktualizace -MZDY  "))
      << w.findChild<QLabel*>("StatusPanel1")->text().toStdString();
  EXPECT_FALSE(w.findChild<QLabel*>("L_Aktualizujte")->isHidden());

  // A failed check is shown and makes the next one due at once.
  answer = {"", " - chyba"};
  automatic->trigger();
  automatic->trigger();
  w.WaitForUpdateCheck();
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(w.UpdatePanelState(), 0);
  EXPECT_TRUE(w.findChild<QLabel*>("StatusPanel1")->text().startsWith("Chyba při hledání dostupných aktualizací :  - chyba"));
  answer = {"", ""};
  w.StartUpdateCheck(false);
  w.WaitForUpdateCheck();
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(w.findChild<QLabel*>("StatusPanel1")->text(), "");
  // The choice is kept between runs.
  automatic->trigger();
  w.close();
  EXPECT_FALSE(LoadLauncherSettings(root + "KOVRA/2026/GLOBAL/EXE/Kovra.INI").automatic_updates);
  EXPECT_TRUE(host->entries().empty()) << host->texts();
}

TEST_F(KovraWindow, AWaitingUpdateIsHandedToTheUpdaterByAClickOnThePanel) {
  const std::string record = root + "args.txt";
  const std::string updater =
      dir.write_file("KOVRA/2026/GLOBAL/WIN/Refresko", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + ".part'\n"
                                                       "mv '" + record + ".part' '" + record + "'\n");
  fs::permissions(updater, fs::perms::owner_all);
  dir.write_file("KOVRA/2026/GLOBAL/WIN/Skyhop.INI",
                 "[WebUpdate]\r\nNewVezionB=1\r\nNewVezionS=-MZDY\r\nErrorVezionS=\r\n");
  auto w = Window();
  dialogs.Answer("novak", "heslo1");
  ASSERT_TRUE(w->LogIn());
  ASSERT_EQ(w->UpdatePanelState(), 2);
  QTest::mouseClick(w->findChild<QWidget*>("L_Aktualizujte"), Qt::LeftButton);
  for (int i = 0; i < 500 && !fs::exists(record); ++i) QTest::qWait(20);
  EXPECT_EQ(launcher_test_read(record), "C\nD\nnovak\n");
  // The result stays for the updater's own run; the user is logged out.
  EXPECT_NE(launcher_test_read(root + "KOVRA/2026/GLOBAL/WIN/Skyhop.INI").find("NewVezionB=1"), std::string::npos);
  EXPECT_FALSE(fs::exists(root + "KOVRA/NOVAK.USR"));
}

TEST_F(KovraWindow, TheOptimisationRemovesEmptyCompanyFoldersAndSaysItEnded) {
  dir.write_file("KOVRA/DATA/007/MZ_PARAM.DTA", "x");
  dir.write_file("KOVRA/DATA/002/2026/ACC/a.txt", "x");
  auto w = Window();
  dialogs.Answer("novak", "heslo1");
  ASSERT_TRUE(w->LogIn());
  w->findChild<QAction*>("Optimalizacestartu1")->trigger();
  EXPECT_FALSE(fs::exists(root + "KOVRA/DATA/007"));
  EXPECT_FALSE(fs::exists(root + "KOVRA/DATA/002/2026/ACC"));
  EXPECT_TRUE(fs::exists(root + "KOVRA/DATA/001/2026/MZDY/02/IN/DTA/MZ_PARAM.DTA"));
  EXPECT_EQ(host->texts(), "Optimalizace ukončena");
  w->close();
}

namespace {

std::vector<std::vector<std::string>> g_started;
int RecordStart(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> call{program};
  call.insert(call.end(), args.begin(), args.end());
  g_started.push_back(call);
  return 42;
}

}  // namespace

TEST_F(KovraWindow, ShowsTodaysNameDayTheClockAndTheMakersLinks) {
  const std::string portal = pel::services::PortalBaseAddress();
  pel::services::SetPortalBaseAddress("https://portal.example/new1/Tarnel/");
  // The chosen browser is found on the path; its start is only recorded.
  const std::string browser = dir.write_file("bin/firefox", "#!/bin/sh\n");
  fs::permissions(browser, fs::perms::owner_all);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (root + "bin:" + path).c_str(), 1);
  pel::core::SetPreferredBrowser("firefox");
  const auto previous = pel::core::SetBrowserLauncher(&RecordStart);
  g_started.clear();
  {
    auto w = Window();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w->findChild<QLabel*>("L_Datum")->text(), today.toString("dd.MM.yyyy"));
    EXPECT_EQ(w->findChild<QLabel*>("L_Svatek")->text().toStdString(),
              pel::core::NameDayOf(today.day(), today.month(), today.year()));
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(w->findChild<QLabel*>("L_Cas")->text()).hasMatch());
    auto* mail = w->findChild<QLabel*>("L_Mail");
    auto* web = w->findChild<QLabel*>("L_Web");
    ASSERT_NE(mail, nullptr);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->text(), "https://portal.example");
    // Red under the mouse, blue again when it leaves.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(mail, &enter);
    EXPECT_TRUE(mail->styleSheet().contains("red"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(mail, &leave);
    EXPECT_TRUE(mail->styleSheet().contains("blue"));
    QTest::mouseClick(web, Qt::LeftButton);
    QTest::mouseClick(mail, Qt::LeftButton);
    ASSERT_EQ(g_started.size(), 2u);
    EXPECT_EQ(g_started[0].back(), "https://portal.example/new1/index.php?idmenu=5");
    EXPECT_EQ(g_started[1].back(), "mailto:" + mail->text().toStdString() + "?subject=Dotaz");
  }
  (void)pel::core::SetBrowserLauncher(previous);
  pel::core::SetPreferredBrowser("");
  setenv("PATH", path.c_str(), 1);
  pel::services::SetPortalBaseAddress(portal);
}
