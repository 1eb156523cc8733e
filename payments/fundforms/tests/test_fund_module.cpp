// The fund module's window and its commands: controls found by name, the
// command table and the outside programs' argument vectors, run through
// stand-in programs that write what they were given.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "mainwindow/engine/MainTabSettings.h"
#include "mainwindow/engine/MenuDefinition.h"
#include "base/start/TParamSpust_obj.h"
#include "payments/fundforms/FormFondy.h"
#include "payments/funds/engine/U_KonkrF.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payments/fundforms/FundCommands.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/CompanyFixture.h"
#include "samples/run_fixture.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "testsupport/main/test_dirs.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/menu/TKMenu.h"
#include "ui/menu/TVMenuClasses.h"
#include "ui/tests/qt_test_app.h"

namespace pel::payments::fundforms {
namespace {

// Drives the fund module through a real TFondyForm over a company folder made for the test. A
// recording dialog host takes the messages and gives the queued answers, so a refusal shows in its
// texts rather than in the command's return value, which is 0 for those too. Outside programs are
// replaced by shell scripts that log their arguments, and the tests compare that log.
// FundModuleTest serves the cases that need no parameter file; FundModuleParams builds a run with
// period files. Start and company parameters are shared by the whole process, so tests that change
// them put them back or reset them at their end.
std::string ReadTextFundModule(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A stand-in for an outside program: writes its arguments, one a line, and
// ends with the code given.
void WriteStandIn(const std::string& path, const std::string& log, int code) {
  // The output stream below makes no folders, so without this the script would be missing without
  // any error here.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The quoted "$@" keeps an argument with blanks on one line. The single > empties the log first,
  // so it holds the last run only. The temporary stream closes at the end of this statement, so
  // the script is complete before it is started.
  std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << log << "'\nexit " << code << "\n";
  // A file made by a stream is not executable; the start would fail without this right.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The company is made before the constructor's body runs, so the host records nothing from its
// making. Members go in reverse order: the dialog scope ends first, while the company's folder
// still exists.
struct FundModuleTest : ::testing::Test {
  FundModuleTest() {
    (void)qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer is taken before the move, which leaves h empty. It owns nothing and may be
    // used only while scope lives.
    host = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // The expected texts below come from these values: "03/2026" from month and year, "F" from the
  // drive, "001" from the company and the OUT label from state 2.
  samples::CompanyFixture company{{.company = 1, .year = 2026, .month = 3, .state = 2, .drive = 'F'}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

TEST(FundCommandTable, CodesOfTheArguments) {
  // Letter case does not matter, and an argument of digits alone is its own code, so "3641" gives
  // 3641. A number with a letter in it, an empty argument and the postal program all give 0, which
  // therefore means no fund command.
  const struct {
    const char* argument;
    int code;
  } cases[] = {{"SPF.EXE", 2}, {"spf.exe", 2}, {"PENSVAL.EXE 3", 30}, {"PENSVOID.EXE", 40}, {"3641", 3641},
               {"1027", 1027}, {"36x", 0},     {"", 0},              {"CURIVEL.EXE", 0}};
  for (const auto& c : cases) EXPECT_EQ(FundCommandCode(c.argument), c.code) << c.argument;
  ASSERT_NE(FindFundCommand(50), nullptr);
  EXPECT_STREQ(FindFundCommand(50)->argument, "R0 3639");
  EXPECT_STREQ(FindFundCommand(3)->program, kKickRun);
  // Action numbers and argument codes are separate numberings: SPF.EXE has code 2, yet no command
  // stands under action 2.
  EXPECT_EQ(FindFundCommand(2), nullptr);
}

// The shipped tile menu offers every command of the module and nothing the
// command table does not run; loaded as the window loads it.
TEST(FundMenu, TheShippedMenuHoldsEveryCommandAndLoadsIntoTheTileMenu) {
  std::ifstream in(testsupport::SourcePath(PEL_FUND_MENU_SOURCE));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<int> actions = mainwindow::MenuActionNumbers(mainwindow::ParseMenuSource(text));
  // Kept by hand. A command added to the table but not here or in the menu goes unnoticed, so
  // extend this list along with the table.
  const int commands[] = {1,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                          24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 41, 43, 45, 50, 51, 77, 78};
  for (int a : commands) {
    EXPECT_NE(std::find(actions.begin(), actions.end(), a), actions.end()) << a;
    EXPECT_NE(FindFundCommand(a), nullptr) << a;
  }
  // The opposite direction: each action of the menu needs a command. Negative numbers are passed
  // over, as submenu headings carry -1, and so is 5, which the command table need not know.
  for (int a : actions)
    if (a != 5 && a >= 0) {
      EXPECT_NE(FindFundCommand(a), nullptr) << a;
    }

  (void)qt_test_app();
  ui::TKovraMenu menu;
  // Reads the built resource, not the source parsed above, so a menu that parses but was built
  // wrongly fails here.
  ASSERT_TRUE(menu.LoadFromFile(testsupport::BuiltPath("suite/FONDY/WIN/FMenu.res")));
  for (int a : {3, 77, 30, 11, 1}) EXPECT_NE(menu.FindItemByActionQuiet(a), nullptr) << a;
}

TEST_F(FundModuleTest, OutsideStartsAreArgumentVectors) {
  const base::TParamSpust_obj& sp = company.params();
  // The postal task's example: year, drive, company, module, folder, program,
  // user, month, state and the program's own words.
  TOutsideStart postal = BuildOutsideStart(sp, "KICKRUN.EXE", "CURIVEL.EXE 6 2", 7, "246", "VEVEVI\\EXE\\");
  // The command text is split at blanks. Its first word takes the program's place and the rest, 6
  // and 2, go to the very end. Company 1 and user 7 are padded to three digits and month 3 to two,
  // while the state stays a single digit.
  EXPECT_EQ(postal.arguments, (std::vector<std::string>{"2026", "F", "001", "246", "VEVEVI\\EXE\\", "CURIVEL.EXE",
                                                        "007", "03", "2", "6", "2"}));
  EXPECT_TRUE(postal.direct);
  EXPECT_TRUE(postal.exclusive);
  EXPECT_EQ(postal.folder, sp.GetGlobalExeDir());
  TOutsideStart report = BuildOutsideStart(sp, "Tallyhub.exe", "R0 3639", 12, "248", "MZDY\\EXE\\");
  // Drive and company run together as F001 and user 12 becomes 012, all in one word. The leading
  // R0 is not passed on, nor are the module number and folder that KICKRUN.EXE gets.
  EXPECT_EQ(report.arguments, (std::vector<std::string>{"F001@012*0320", "3639"}));
  EXPECT_FALSE(report.direct);
  EXPECT_FALSE(report.exclusive);
  EXPECT_EQ(report.folder, sp.GetGlobalWinDir());
  // A word with a quote or a semicolon stays one argument of its own.
  TOutsideStart odd = BuildOutsideStart(sp, "KICKRUN.EXE", "A.EXE x;rm 'y'", 1, "248", "MZDY\\EXE\\");
  // Only blanks divide the words: "x;rm 'y'" gives x;rm and 'y', with the quotes still in place
  // because no shell reads them.
  EXPECT_EQ(odd.arguments.back(), "'y'");
  EXPECT_EQ(odd.arguments[odd.arguments.size() - 2], "x;rm");
}

TEST_F(FundModuleTest, TheWindowShowsThePeriodAndRunsTheOutsidePrograms) {
  TFondyForm form(true);
  EXPECT_EQ(form.findChild<QLabel*>("L_MesicRok")->text(), "03/2026");
  EXPECT_EQ(form.findChild<QLabel*>("L_Stav")->text(), "OUT - po výpočtu");
  EXPECT_EQ(form.findChild<QLabel*>("L_AktDisk")->text(), "F");
  EXPECT_EQ(form.findChild<QLabel*>("L_AktMulti")->text(), "001");
  EXPECT_NE(form.findChild<QPushButton*>("b_ZmenaObdobi"), nullptr);
  EXPECT_NE(form.findChild<ui::TKovraMenu*>("KovraFMenu"), nullptr);
  // Only the start is compared; what follows the bracket is left open.
  EXPECT_TRUE(form.windowTitle().startsWith("Fondy 2026 ("));

  const base::TParamSpust_obj& sp = company.params();
  const std::string log = company.root() + "args.txt";
  WriteStandIn(sp.GetGlobalWinDir() + "Tallyhub.exe", log, 0);
  host->clear();  // the start's company log needs a user, which this company lacks
  EXPECT_EQ(form.RunMenuCommand("Tallyhub.exe", "R0 3639"), 0);
  // The user is 000 here because none is loaded, where the test above passed 12 and got 012.
  EXPECT_EQ(ReadTextFundModule(log), "F001@000*0320\n3639\n");
  // A program that ends with 0 must leave no message behind.
  EXPECT_TRUE(host->entries().empty()) << host->texts();

  // A program that fails is told with its path, and the window is usable again.
  WriteStandIn(sp.GetGlobalExeDir() + "KICKRUN.EXE", log, 3);
  // The script in place would end with 3, so the 0 shows that it was not started: PENSVAL.EXE is
  // carried out inside the module.
  EXPECT_EQ(form.RunMenuCommand("KICKRUN.EXE", "PENSVAL.EXE 3"), 0) << "the outputs run is the program's own";
  // The outputs run above may have left messages of its own; cleared so that the next checks see
  // only those of PENSX.EXE.
  host->clear();
  EXPECT_EQ(form.RunMenuCommand("KICKRUN.EXE", "PENSX.EXE 3"), 3);
  EXPECT_TRUE(host->saw("Nepodařilo se najít NEBO spustit NEBO")) << host->texts();
  EXPECT_TRUE(host->saw(sp.GetGlobalExeDir() + "KICKRUN.EXE"));
  // The log was emptied by this start, so the two lines of the report program are gone. The last
  // line, 3, is the word after PENSX.EXE.
  EXPECT_EQ(ReadTextFundModule(log), "2026\nF\n001\n248\nMZDY\\EXE\\\nPENSX.EXE\n000\n03\n2\n3\n");
  // The busy mark must be taken off after a failed program as well.
  EXPECT_FALSE(form.Busy());
}

// March opened with an empty funds table folder goes on with February's
// fund parameter files; a month that has its own keeps them.
TEST_F(FundModuleTest, AMonthWithoutFundTablesTakesThoseOfTheMonthBefore) {
  auto& sp = company.params();
  // A copy, so moving it to month 2 leaves the start parameters in March.
  base::TParamSpust_obj february(sp);
  february.SetPeriod(2, sp.GetState());
  std::filesystem::create_directories(february.GetFundsTabDir());
  std::ofstream(february.GetFundsTabDir() + "1_NF.TAB", std::ios::binary) << "fond 1 unor";
  // Takes away the folder itself, so the form has to make it before it can carry anything over.
  std::filesystem::remove_all(sp.GetFundsTabDir());
  {
    // Making the form is all that is needed to carry the files over; no command is run.
    TFondyForm form(false);
  }
  std::ifstream carried(sp.GetFundsTabDir() + "1_NF.TAB", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(carried), {}), "fond 1 unor");

  // Now both months have a file and February's text has changed. Had it been copied again, March
  // would read "fond 1 unor 2" instead of its own text.
  std::ofstream(sp.GetFundsTabDir() + "1_NF.TAB", std::ios::binary) << "fond 1 brezen";
  std::ofstream(february.GetFundsTabDir() + "1_NF.TAB", std::ios::binary) << "fond 1 unor 2";
  {
    TFondyForm form(false);
  }
  std::ifstream own(sp.GetFundsTabDir() + "1_NF.TAB", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(own), {}), "fond 1 brezen");
}

TEST_F(FundModuleTest, TheOutputsRunNeedsTheReportsOfTheMonth) {
  TFondyForm form(false);
  host->clear();
  // State 2 alone is not enough: this company is past the computation, yet its reports were not
  // made. The command returns 0 even when refused, so the message is the only sign.
  EXPECT_EQ(form.RunMenuCommand("KICKRUN.EXE", "PENSVAL.EXE 3"), 0);
  EXPECT_TRUE(host->saw("Pro zpracování fondů je nutné, aby byly mzdy po výpočtu")) << host->texts();
}

// With PEL_SHOTS_DIR set (run under xvfb-run), the window with a few items
// of the module menu is shown and its picture saved there.
TEST_F(FundModuleTest, PictureOfTheWindow) {
  const char* shots = std::getenv("PEL_SHOTS_DIR");
  // An empty value counts as not set, so the picture is not written to the root folder by mistake.
  if (shots == nullptr || *shots == '\0') GTEST_SKIP() << "no PEL_SHOTS_DIR";
  TFondyForm form(false);
  ui::TKovraMenu* menu = form.ModuleMenu();
  const struct {
    const char* caption;
    int action;
  } items[] = {{"Tabulka fondů a pojišťoven", 1}, {"Zpracování fondů", 3}, {"Zrušení zpracování", 77},
               {"SPF - parametry", 11},          {"SPF - seznam", 30},   {"CPZ - parametry", 23}};
  for (const auto& i : items) (void)menu->Items().InsertItem(menu->Items().Count(), i.caption, "", i.action, "");
  // The items were put straight into the list; the tiles are brought in line with it before the
  // window is shown.
  menu->RefreshChain();
  form.show();
  // Layout and painting come as several rounds of events, so a picture taken right after show()
  // could be unfinished.
  for (int n = 0; n < 20; ++n) QApplication::processEvents();
  QThread::msleep(200);
  QApplication::processEvents();
  const QString path = QString::fromStdString(std::string(shots) + "/fondy.png");
  EXPECT_TRUE(form.grab().save(path, "PNG"));
}

TEST_F(FundModuleTest, TheHistoryIsKeptInTheSharedSettingsFile) {
  const base::TParamSpust_obj& sp = company.params();
  const auto fill = [](ui::TKovraMenu* menu) {
    // The first entry names std::pair so that the type of the whole list can be deduced; the
    // others are converted to it.
    for (const auto& [caption, action] : {std::pair{"Tabulka fondů", 1}, {"SPF - seznam", 30}, {"CPZ", 23}})
      (void)menu->Items().InsertItem(menu->Items().Count(), caption, "", action, "");
  };
  {
    // The block ends the form before the settings file is read, so whatever is saved on closing is
    // already there.
    TFondyForm form(false);
    fill(form.ModuleMenu());
    // Action 23 runs twice. The second run moves its entry to the top instead of adding a third,
    // hence a count of 2.
    for (int action : {23, 1, 23})
      form.MenuAction(form.ModuleMenu(), action, form.ModuleMenu()->FindItemByActionQuiet(action));
    EXPECT_EQ(form.findChild<ui::TKovraMenu*>("HistorKMenu")->Items().Count(), 2);
  }
  const std::string ini = ReadTextFundModule(sp.GetGlobalWinDir() + "MainTab.ini");
  // The file lists the oldest entry first, "1,23,", while the list read back below has the newest
  // first, {23, 1}.
  EXPECT_NE(ini.find("Penvik_ChbHistorPol=1,23,"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Penvik_ChbHistorCount=2"), std::string::npos) << ini;
  // Read back through the same lists: the order of the history, and the main
  // window's own keys untouched.
  mainwindow::TModuleTabSettings back;
  // The function passed last accepts any action, so no entry is dropped while reading and the
  // result shows what the file holds.
  ASSERT_TRUE(mainwindow::LoadModuleTabSettings(sp.GetGlobalWinDir() + "MainTab.ini", sp.GetCompanyNumber(), "Penvik_",
                                                back, [](int) { return true; }));
  EXPECT_EQ(back.history, (std::vector<int>{23, 1}));  // the last used on top
  // Keys are told apart by their prefix; the fund module may write only its own, Penvik_.
  EXPECT_EQ(ini.find("Pelmora_ChbHistorPol"), std::string::npos);
}

// A tile run from a submenu goes into the history by its place in the
// module menu, numbered as the tiles show it, and the history's copy opens
// that place again.
TEST_F(FundModuleTest, ASubmenuTileGoesIntoTheHistoryByItsPlace) {
  TFondyForm form(false);
  ui::TKovraMenu* menu = form.ModuleMenu();
  // Starts from an empty menu, so the positions clicked below are known whatever the form loaded.
  menu->Items().Clear();
  (void)menu->Items().InsertItem(0, "Tabulka fondů", "", 901, "");
  // The heading has action -1 and serves only to hold the submenu.
  ui::TKovraMenuItem* group = menu->Items().InsertItem(1, "Sestavy", "", -1, "");
  (void)group->Submenu().InsertItem(0, "Měsíční", "", 911, "");
  (void)group->Submenu().InsertItem(1, "Roční", "", 912, "");
  menu->RefreshChain();
  form.show();
  // Mouse clicks and keyboard focus need a window that is really on the screen, so the test stops
  // here if it never appears.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QApplication::setActiveWindow(&form);
  QApplication::processEvents();
  // A click in the middle of the tile at a menu position.
  const auto click = [](ui::TCustomKovraMenu* m, int position) {
    // Positions count from 1, and the point (0, 0) means that the position has no cell. The ASSERT
    // leaves only this lambda, so the checks after each click must catch what did not happen.
    const QPoint cell = m->indexToPos(position);
    ASSERT_NE(cell, QPoint(0, 0));
    m->setFocus();
    QTest::mouseClick(m, Qt::LeftButton, {}, m->CellRect(cell.x(), cell.y()).center());
    QApplication::processEvents();
  };
  click(menu, 2);  // "Sestavy" opens its submenu
  ASSERT_NE(menu->ChildMenu(), nullptr);
  // Position 1 of the submenu is its heading, so "Měsíční" is at 2 and "Roční" at 3.
  click(menu->ChildMenu(), 3);  // "Roční", the second below the heading
  ui::TKovraMenu* history = form.findChild<ui::TKovraMenu*>("HistorKMenu");
  ASSERT_EQ(history->Items().Count(), 1);
  EXPECT_EQ(history->Items().Items(0)->Action(), 912);
  // The first 2 is the place of "Sestavy" in the module menu, the second that of "Roční" in its
  // submenu with the heading not counted.
  EXPECT_EQ(history->Items().Items(0)->Caption(), " -2.2. Roční");

  // Closed first, so that a submenu found open after the next click was opened by the history.
  menu->CloseSubmenus();
  QApplication::processEvents();
  click(history, 1);
  ui::TCustomKovraMenu* opened = menu->ChildMenu();
  ASSERT_NE(opened, nullptr);
  // ItemIndex counts from 1 and the visible items from 0, hence the one taken off.
  ui::TKovraMenuItem* chosen = opened->Items().GetVisibleItem(opened->ItemIndex() - 1);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Action(), 912);
  EXPECT_EQ(history->Items().Count(), 1) << "a run from the history is no new entry";
}

TEST_F(FundModuleTest, CancellingTheOutputsRemovesTheJointFileAfterAsking) {
  TFondyForm form(false);
  const std::string joint = company.params().GetFundsFilePath();
  // The funds folder need not exist yet, and the stream below would then write nothing.
  std::filesystem::create_directories(std::filesystem::path(joint).parent_path());
  std::ofstream(joint) << "x";
  // The question comes up while the command runs, so its answer has to be queued beforehand.
  host->queue_answer(platform::Answer::No);
  EXPECT_EQ(form.RunMenuCommand("KICKRUN.EXE", "PENSVOID.EXE"), 0);
  // Both answers return 0; whether the file is still there is what tells them apart.
  EXPECT_TRUE(std::filesystem::exists(joint)) << host->texts();
  host->queue_answer(platform::Answer::Yes);
  EXPECT_EQ(form.RunMenuCommand("KICKRUN.EXE", "PENSVOID.EXE"), 0);
  EXPECT_FALSE(std::filesystem::exists(joint)) << host->texts();
  EXPECT_TRUE(host->saw("Skutečně chcete výstupy (sestavy a soubor pro banku) zrušit"));
}

// A module menu holding every fund's pair, as the shipped menu does.
void FillFundPairs(ui::TKovraMenu& menu) {
  // These two belong to no fund; they go by the joint payment file. Captions are just the numbers,
  // since the tests look items up by action.
  for (int action : {5, 77})
    (void)menu.Items().InsertItem(menu.Items().Count(), std::to_string(action), "", action, "");
  for (const TFundMenuPair& p : FundMenuPairs())
    for (int action : {p.params_action, p.list_action})
      (void)menu.Items().InsertItem(menu.Items().Count(), std::to_string(action), "", action, "");
}

TEST_F(FundModuleTest, TheFundItemsFollowTheInstallationAndTheFundCompanies) {
  (void)qt_test_app();
  payrolldata::TInstalledFunds installed = payrolldata::TInstalledFunds::All();
  // Two funds are left out of the installation, which must cost the menu four items: the
  // parameters and the list of each. The items of other funds and the two that belong to none
  // stay.
  installed.funds.erase(4);
  installed.funds.erase(27);
  payrolldata::TExtObjectListFondyC codes(installed);
  ASSERT_EQ(codes.Load(nullptr), core::LoadResult::Loaded);
  ui::TKovraMenu menu;
  FillFundPairs(menu);
  PruneFundMenuItems(menu, codes);
  for (int gone : {12, 31, 29, 33}) EXPECT_EQ(menu.FindItemByActionQuiet(gone), nullptr) << gone;
  for (int kept : {11, 30, 4, 7, 5, 77}) EXPECT_NE(menu.FindItemByActionQuiet(kept), nullptr) << kept;

  // Only fund 21 (RPS) has a company; no joint payment file yet.
  payrolldata::TExtObjectListSpolFond companies(nullptr, nullptr, nullptr);
  payrolldata::TWVetaSpolFond entry;
  entry.Fund = payrolldata::FindFundByNumberQuiet(codes, 21);
  ASSERT_NE(entry.Fund, nullptr);
  companies.Add(std::make_unique<payrolldata::Type_SpolFond_obj>(nullptr, entry, &codes, nullptr));
  UpdateFundMenuEnabling(menu, companies, false);
  // The item found is used without a check, so ask only for actions that the pruning left in the
  // menu.
  const auto enabled = [&](int action) { return menu.FindItemByActionQuiet(action)->Enabled(); };
  EXPECT_TRUE(enabled(4));
  EXPECT_TRUE(enabled(7));
  // Off for two reasons: 11, 30, 20 and 43 because their funds have no company, 5 and 77 because
  // there is no joint file.
  for (int off : {11, 30, 20, 43, 5, 77}) EXPECT_FALSE(enabled(off)) << off;
  // The same menu is updated again, so enabling must also switch items back on, not only off.
  UpdateFundMenuEnabling(menu, companies, true);
  EXPECT_TRUE(enabled(5));
  EXPECT_TRUE(enabled(77));
}

// Over a company with its parameter file, which the fund table needs.
TEST(FundModuleParams, AFundsParametersOpenUnlessItPaysPerEmployee) {
  (void)qt_test_app();
  auto recording = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* host = recording.get();
  platform::ScopedDialogHost scope(std::move(recording));
  // Made after the dialog scope, so messages raised while it is set up go to the recording host.
  samples::RunFixture run(samples::RunOptions{.month = 3});
  run.write_period_files({});
  base::TParamSpust_obj& sp = base::StartParams();
  sp.EnsurePayrollLockFiles();
  std::filesystem::create_directories(sp.GetFundsTabDir());
  {
    // Each list is given pointers to the ones before it, so they are declared in this order and go
    // in reverse. All are gone before the form is made, which then has to read the saved table.
    payrolldata::TExtObjectListFondyC codes;
    ASSERT_EQ(codes.Load(nullptr), core::LoadResult::Loaded);
    payrolldata::TExtObjectListBankPrik payers;
    payrolldata::TExtObjectListBankPrij payees(&payers, false);
    payrolldata::TExtObjectListSpolFond funds(&payees, &codes, nullptr);
    ASSERT_EQ(funds.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_NE(funds.FindByFundNumber(2), nullptr);
    // Marks fund 2, SPF, as processed per employee. The change is only in memory until SaveAll,
    // which BeginEdit and EndEdit enclose.
    ASSERT_TRUE(funds.FindByFundNumber(2)->SetItemByKey("JPlat", "Ano"));
    ASSERT_TRUE(funds.BeginEdit());
    ASSERT_TRUE(funds.SaveAll());
    (void)funds.EndEdit();
  }
  TFondyForm form(false);
  std::vector<int> opened;
  // Takes the place of the parameter form, which would wait for a user, and notes which fund was
  // to be opened.
  form.ShowFundParams = [&](TKonkrF& writer) { opened.push_back(writer.FundNumber()); };
  host->clear();
  EXPECT_EQ(form.RunMenuCommand("KICKRUN.EXE", "SPF.EXE"), 0);
  EXPECT_TRUE(host->saw("Fond má v tabulce nastaveno zpracování po jednotlivcích")) << host->texts();
  EXPECT_TRUE(opened.empty());
  // Fund 5 still has the ordinary processing, so its form opens. The return value is 0 as for the
  // refused SPF; only the noted numbers differ.
  EXPECT_EQ(form.RunMenuCommand("KICKRUN.EXE", "cpf.exe"), 0);
  EXPECT_EQ(opened, std::vector<int>{5});
  // The writer was made with its parameter file, which the form edits.
  EXPECT_TRUE(std::filesystem::exists(FundParamTablePath(5, sp.GetFundsTabDir()))) << host->texts();
  // The company parameters kept for the process were read from this run's folder; dropped so that
  // the next test reads its own.
  params::ResetCompanyParams();
}

// "Tabulka fondů a pojišťoven" from the module menu opens the fund table
// through the table dispatcher; what is saved there reaches the module's
// fund lists at once.
TEST(FundModuleParams, TheFundTableOpensFromTheMenuAndItsChangesReachTheFunds) {
  (void)qt_test_app();
  auto recording = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* host = recording.get();
  platform::ScopedDialogHost scope(std::move(recording));
  samples::RunFixture run(samples::RunOptions{.month = 3});
  run.write_period_files({});
  base::TParamSpust_obj& sp = base::StartParams();
  sp.EnsurePayrollLockFiles();
  std::filesystem::create_directories(sp.GetFundsTabDir());
  const std::string win = sp.GetModuleWinDir(5);  // the fund module's folder
  std::filesystem::create_directories(win);
  // Puts the shipped menu where the form loads it from, so that item 1 is there with its real
  // caption.
  std::filesystem::copy_file(testsupport::BuiltPath("suite/FONDY/WIN/FMenu.res"), win + "FMenu.res",
                             std::filesystem::copy_options::overwrite_existing);
  // The openers are kept outside the test, and the one below refers to its local variables. A
  // destructor removes it even when an ASSERT ends the test early.
  struct ClearOpeners {
    ~ClearOpeners() { tableview::ClearTableFormOpeners(); }
  } clear_openers;
  std::vector<tableview::TTableFormCall> calls;
  // The user marks SPF as paid per employee and saves the table.
  tableview::RegisterTableFormOpener(26, [&](const tableview::TTableFormCall& call) {
    calls.push_back(call);
    payrolldata::TExtObjectListFondyC codes;
    // EXPECT is used here because ASSERT returns without a value, which a function returning bool
    // does not allow.
    EXPECT_EQ(codes.Load(nullptr), core::LoadResult::Loaded);
    payrolldata::TExtObjectListBankPrik payers;
    payrolldata::TExtObjectListBankPrij payees(&payers, false);
    payrolldata::TExtObjectListSpolFond funds(&payees, &codes, nullptr);
    EXPECT_EQ(funds.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_TRUE(funds.BeginEdit());
    EXPECT_TRUE(funds.FindByFundNumber(2)->SetItemByKey("JPlat", "Ano"));
    EXPECT_TRUE(funds.SaveAll());
    (void)funds.EndEdit();
    // False although the table was saved: the module has to take up the change whatever the opener
    // returns.
    return false;
  });

  TFondyForm form(false);
  std::vector<int> opened;
  form.ShowFundParams = [&](TKonkrF& writer) { opened.push_back(writer.FundNumber()); };
  // Before the change SPF still opens its parameters, which makes the refusal at the end a result
  // of the table edit alone.
  EXPECT_EQ(form.RunMenuCommand("KICKRUN.EXE", "SPF.EXE"), 0);
  EXPECT_EQ(opened, std::vector<int>{2}) << host->texts();

  ui::TKovraMenuItem* item = form.ModuleMenu()->FindItemByActionQuiet(1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Caption(), "Tabulka fondů a pojišťoven");
  // Goes the way of a clicked tile, from the item's action through the command table to the
  // registered opener.
  form.MenuAction(form.ModuleMenu(), 1, item);
  ASSERT_EQ(calls.size(), 1u) << host->texts();
  EXPECT_EQ(calls[0].table_code, "W27T");
  EXPECT_EQ(calls[0].mode, -1);
  EXPECT_NE(calls[0].filter, nullptr);
  EXPECT_FALSE(host->saw("není k dispozici")) << host->texts();

  host->clear();
  EXPECT_EQ(form.RunMenuCommand("KICKRUN.EXE", "SPF.EXE"), 0);
  EXPECT_TRUE(host->saw("Fond má v tabulce nastaveno zpracování po jednotlivcích")) << host->texts();
  // Still the one entry from the first run: the second start was refused before the form.
  EXPECT_EQ(opened, std::vector<int>{2});
  params::ResetCompanyParams();
}

TEST_F(FundModuleTest, AStartInAnotherModeIsToldAndMarked) {
  // The run mode and the kind are independent. Mode 1 marks going back, mode 2 going back with an
  // auxiliary computation, and kind 1 selected employees, so mode 2 with kind 1 shows all three
  // labels.
  const struct {
    int run_mode;
    std::uint8_t kind;
    const char* notice;  // nullptr: nothing told
    bool back, auxiliary, selected;
  } cases[] = {
      {0, 0, nullptr, false, false, false},
      {1, 0, "Období zpět", true, false, false},
      {2, 1, "Období zpět, pomocný výpočet, pouze vybraní zaměstnanci", true, true, true},
      {0, 1, "Pouze vybraní zaměstnanci", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice ? c.notice : "plain start");
    (void)base::SetStartParams(base::StartParams().WithRunMode(c.run_mode));
    // Set after SetStartParams, because that call puts new start parameters in place of those that
    // would have carried the digit.
    base::StartParams().SetKindDigit(c.kind);
    host->clear();
    // The notice is given while the form is being made, so the host is cleared before this line
    // and not after it.
    TFondyForm form(false);
    const std::string told = c.notice ? std::string("Pouze upozornění\rSpouštíte modul Fondy v režimu:\r") + c.notice +
                                            "\rBuďte si prosím dostatečně jistí svým postupem, případně nás kontaktujte"
                                      : std::string();
    EXPECT_EQ(host->saw("Spouštíte modul Fondy"), c.notice != nullptr) << host->texts();
    if (c.notice) {
      EXPECT_TRUE(host->saw(told)) << host->texts();
    }
    // The form is never shown, so isVisible would be false for every label; isVisibleTo tells
    // whether the label would appear along with the form.
    EXPECT_EQ(form.findChild<QLabel*>("L_ObdobiZpet")->isVisibleTo(&form), c.back);
    EXPECT_EQ(form.findChild<QLabel*>("L_PomVypoc")->isVisibleTo(&form), c.auxiliary);
    EXPECT_EQ(form.findChild<QLabel*>("L_JenVybraniZam")->isVisibleTo(&form), c.selected);
  }
  (void)base::SetStartParams(base::StartParams().WithRunMode(0));
  // Back to a plain start, as later tests in the process would otherwise begin in the last mode
  // tried.
  base::StartParams().SetKindDigit(0);
}

TEST_F(FundModuleTest, APeriodChangeIsRefusedOrCancelledOrGoesBack) {
  const struct {
    int run_mode;
    std::uint8_t kind;
    bool chosen;
    const char* told;  // nullptr: nothing
  } cases[] = {
      {2, 0, true, "V režimu pomocného výpočtu nelze změnit období"},
      {0, 1, true, "V režimu práce jenom s vybranými zaměstnanci nelze změnit období"},
      {0, 0, false, nullptr},
      // February cannot be worked on here (no parameters of it): March stays.
      {0, 0, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told ? c.told : "asked");
    (void)base::SetStartParams(base::StartParams().WithRunMode(c.run_mode));
    base::StartParams().SetKindDigit(c.kind);
    {
      TFondyForm form(false);
      int asked = 0;
      // Stands in for the period dialog. It fills in February even when it returns false, so the
      // third case also checks that the values of a cancelled choice are ignored.
      form.ChoosePeriod = [&](int& month, int& state) {
        ++asked;
        month = 2;
        state = 2;
        return c.chosen;
      };
      host->clear();
      form.findChild<QPushButton*>("b_ZmenaObdobi")->click();
      // In the two restricted modes the refusal must come before the dialog, so the chooser is not
      // called at all.
      EXPECT_EQ(asked, c.told ? 0 : 1);
      if (c.told) {
        EXPECT_TRUE(host->saw(c.told)) << host->texts();
      }
      EXPECT_EQ(base::StartParams().GetMonth(), 3);
      EXPECT_EQ(form.findChild<QLabel*>("L_MesicRok")->text(), "03/2026");
    }
    // Whatever the module did, the run goes on in the period it had.
    EXPECT_EQ(base::StartParams().GetMonth(), 3);
    EXPECT_EQ(base::StartParams().GetState(), 2);
  }
}

// From the payroll in March, the module changed to February: its labels
// and fund table follow February, and the payroll finds March again.
TEST(FundModuleParams, APeriodChangeWorksOnTheChosenMonthAndEndsInThePayrollsOwn) {
  (void)qt_test_app();
  platform::ScopedDialogHost scope(std::make_unique<platform::RecordingDialogHost>());
  samples::RunFixture run(samples::RunOptions{.month = 3});
  run.write_period_files({});
  base::StartParams().EnsurePayrollLockFiles();
  base::TParamSpust_obj february(base::StartParams());
  february.SetPeriod(2, 2);
  const std::string march_dir = base::StartParams().GetPeriodDataDir(0);
  const std::string february_dir = february.GetPeriodDataDir(0);
  std::filesystem::create_directories(february_dir);
  // February gets all of March's period files, so that the module finds a month it can work on.
  for (const auto& e : std::filesystem::directory_iterator(march_dir))
    if (e.is_regular_file()) std::filesystem::copy_file(e.path(), february_dir + e.path().filename().string());
  {
    // Opened for reading as well as writing: with out alone the file would be emptied. One raw
    // byte, the value 2 and not the digit, is changed so that the copy belongs to February.
    std::fstream f(february_dir + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(params::mzparam::MESZPRAC.file_offset);
    f.put(2);
  }
  {
    TFondyForm form(true);
    form.ChoosePeriod = [](int& month, int& state) {
      month = 2;
      state = 2;
      return true;
    };
    form.findChild<QPushButton*>("b_ZmenaObdobi")->click();
    EXPECT_EQ(form.findChild<QLabel*>("L_MesicRok")->text(), "02/2026");
    // Going to an earlier month turns the back label on within the running form, though it was
    // started in the payroll's own month.
    EXPECT_FALSE(form.findChild<QLabel*>("L_ObdobiZpet")->isHidden());
    EXPECT_EQ(base::StartParams().GetMonth(), 2);
    // The fund writers of February keep their parameters in February's folder.
    std::vector<std::string> folders;
    // The path is copied out inside the call, since the writer is only lent to it.
    form.ShowFundParams = [&](TKonkrF& writer) { folders.push_back(writer.ParamFilePath()); };
    EXPECT_EQ(form.RunMenuCommand("KICKRUN.EXE", "CPF.EXE"), 0);
    ASSERT_EQ(folders.size(), 1u);
    // rfind from position 0 giving 0 means that the path begins with the folder, which is
    // February's while the form lives.
    EXPECT_EQ(folders[0].rfind(base::StartParams().GetFundsTabDir(), 0), 0u) << folders[0];
  }
  // The form is gone by now; ending it is what brings March back.
  EXPECT_EQ(base::StartParams().GetMonth(), 3);
  EXPECT_EQ(base::StartParams().GetPeriodDataDir(0), march_dir);
  params::ResetCompanyParams();
}

TEST_F(FundModuleTest, StartWithoutAUserIsRefused) {
  // The fixture's company has no user loaded. The refusal must also be told, hence the check that
  // something was recorded.
  EXPECT_FALSE(CheckFundsTaskStart());
  EXPECT_FALSE(host->entries().empty());
}

}  // namespace
}  // namespace pel::payments::fundforms
