// The new month over a company whose January is computed with its reports
// built (state OUT, P023 and P024 set).
#include "mainwindow/engine/NewMonth.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/backup/PayrollMaintenance.h"
#include "samples/run_fixture.h"
#include "samples/sample_users.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace fs = std::filesystem;
using namespace pel;
using mainwindow::TNewMonthSteps;

namespace {

// Binary mode keeps each byte as stored, so results can be compared for equality. A file that
// cannot be opened gives an empty string and no error, so two absent files would compare as equal.
std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening with both in and out neither truncates nor creates the file, so one byte changes and the
// rest of the record stays. If the file does not exist, nothing is written and nothing is
// reported; the file must be there first.
void put_byte(const std::string& path, int offset, char value) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  f.put(value);
}

// Fixture with a company in January and the folder of the coming February known but not yet made.
// Tests alter the files or one of the steps, call StartNewMonth, and then look at both folders,
// the start parameters and the recorded dialogs.
class NewMonthTest : public ::testing::Test {
 public:
  // Also called by hand: tests that loop over cases run TearDown and SetUp before each one, since
  // a month that was opened or half refused is no starting point for the next case.
  void SetUp() override {
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 1});
    run_->write_period_files(samples::RunFixture::three_employees());
    // Created empty, because their presence is what counts here. A later case removes MZ_RKAL.DTA
    // and expects the month to be refused for want of a mandatory file.
    for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZMZ.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
      std::ofstream(run_->data_dir() + name, std::ios::binary);
    sp().EnsurePayrollLockFiles();
    // Has to be known before set_param is used, which writes into this folder's MZ_PARAM.DTA.
    out_dir_ = sp().GetPeriodDataDir(0);
    set_param(params::mzparam::VYPOCETMEZD.file_offset, 1);
    set_param(params::mzparam::VYTVORENISESTAVVYUCTOVANI.file_offset, 1);
    // Rights of -1 have every bit set, and the task number 15 must be the one LoadLoggedInUser is
    // given on the next line.
    samples::WriteRights(sp(), {{.user = samples::kRunUserId, .rights = -1, .task = 15}});
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
    params::ResetCompanyParams();
    // A copy of the start parameters is moved to February, state 1, just to learn its folder. The
    // program's own start parameters stay on January, state 2.
    base::TParamSpust_obj next(sp());
    next.SetPeriod(2, 1);
    next_dir_ = next.GetPeriodDataDir(0);
    steps_ = {};  // a case before may have left a step of its own
    steps_.confirm = [] { return true; };
    steps_.backup = [](int) { return true; };
    // Does nothing to the data and only notes which branch it was called for. An empty
    // initialised_ therefore proves that the new month stopped before this step.
    steps_.initialise = [this](bool december) {
      initialised_ = december ? "december" : "month";
      return true;
    };
  }
  // The logged-in user and the company parameters are global and outlive a fixture, so both are
  // dropped here before the company's folder goes.
  void TearDown() override {
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    run_.reset();
  }
  base::TParamSpust_obj& sp() { return base::StartParams(); }
  // The cast holds because host_ installs a RecordingDialogHost for as long as the fixture lives.
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  void set_param(int offset, char value) { put_byte(out_dir_ + "MZ_PARAM.DTA", offset, value); }
  // The initialisation as a year change makes it: the new month asks for
  // its data files to be checked before indexing (P080).
  static bool initialise_as_year_change(bool) {
    // While the step runs, the start parameters already lead to the new month's parameter file, so
    // the mark is set there and January's file is not touched. A file that cannot be opened or
    // read makes the step fail, and the month with it.
    std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
    if (!p || p->ReadRecord(true) != base::TReadLockResult::Read) return false;
    params::SetMemU8(p->RecordBuffer(), params::item::P080, 1);
    return p->WriteRecord(true);
  }
  // Still the computed January, with nothing of February left.
  void expect_january_out() {
    EXPECT_EQ(sp().GetMonth(), 1);
    // State 2 is OUT, the closed side of a month; state 1 is IN, the one being worked on. A
    // refused or failed new month must leave both the month number and this state alone.
    EXPECT_EQ(sp().GetState(), 2);
    EXPECT_TRUE(fs::exists(out_dir_ + "MZ_KMEN.DTA"));
    EXPECT_FALSE(fs::exists(next_dir_ + "MZ_PARAM.DTA"));
    EXPECT_FALSE(fs::exists(next_dir_ + "MZ_KMEN.DTA"));
  }

  // Declared first and so destroyed last: dialogs raised while the other members go still reach
  // the recorder.
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<samples::RunFixture> run_;
  TNewMonthSteps steps_;
  std::string out_dir_, next_dir_, initialised_;
};

TEST_F(NewMonthTest, FebruaryOpensInInWithTheFilesTheRegistryCarries) {
  ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
  EXPECT_EQ(sp().GetMonth(), 2);
  EXPECT_EQ(sp().GetState(), 1);
  // The word "month" shows that the step was called with december false, as it should be for a
  // January being closed.
  EXPECT_EQ(initialised_, "month");
  // MZ_MESP.LCK is expected although MZ_MESP.DTA is not: the lock file is present in the new month
  // without its data file.
  for (const char* carried : {"MZ_PARAM.DTA", "MZ_KMEN.DTA", "MZ_ROZPD.DTA", "MZ_RKAL.DTA", "MZ_DOVOL.DTA",
                              "MZ_MESP.LCK", "MZ_KMEN.LCK"})
    EXPECT_TRUE(fs::exists(next_dir_ + carried)) << carried;
  // the month's items belong to January alone
  EXPECT_FALSE(fs::exists(next_dir_ + "MZ_MESP.DTA"));
  // The items must still stand in January, which tells "not carried" from "moved away".
  EXPECT_TRUE(fs::exists(out_dir_ + "MZ_MESP.DTA"));
  EXPECT_NE(dialogs().texts().find("Zahájení nového měsíce proběhlo úspěšně"), std::string::npos);
}

// The month a year change opens has its master file and not yet its
// monthly items (they are never carried over): the check it asks for makes
// them, one empty block per employee, and the month opens. A month that
// does not ask opens without the check, as every month always did.
TEST_F(NewMonthTest, TheCheckAYearChangeAsksForCompletesTheOpenedMonth) {
  // Both kinds run on a company of their own. The first TearDown undoes the SetUp that the
  // framework has already run.
  for (const bool year_change : {false, true}) {
    SCOPED_TRACE(year_change ? "year change" : "new month");
    TearDown();
    SetUp();
    // Must follow SetUp, which puts back a set of default steps and would wipe out the
    // replacement.
    if (year_change) steps_.initialise = &NewMonthTest::initialise_as_year_change;
    ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
    EXPECT_EQ(sp().GetMonth(), 2);
    EXPECT_EQ(sp().GetState(), 1);
    EXPECT_EQ(dialogs().texts().find("Chyba"), std::string::npos) << dialogs().texts();
    if (year_change) {
      // The label and the three employees' blocks.
      ASSERT_TRUE(fs::exists(next_dir_ + "MZ_MESP.DTA"));
      // With a label of 29 bytes and blocks of 1914 bytes, three employees give 29 + 5742 = 5771
      // bytes.
      EXPECT_EQ(fs::file_size(next_dir_ + "MZ_MESP.DTA"), 29u + 3u * 1914u);
    } else {
      EXPECT_FALSE(fs::exists(next_dir_ + "MZ_MESP.DTA"));
    }
    // Once made, the month passes the check as a month worked in does.
    EXPECT_TRUE(services::CheckPeriodDataIntegrity("(init před razizuza ) nelze zahájit měsíc")) << dialogs().texts();
    // Holds for both kinds: in the ordinary month the file was absent a moment ago, so it is the
    // check just run that made it.
    EXPECT_TRUE(fs::exists(next_dir_ + "MZ_MESP.DTA"));
  }
}

// The opened month carries the day it was started (P077), written with
// P080 cleared before the initialisation runs.
TEST_F(NewMonthTest, TheOpenedMonthKeepsTheDayItWasStarted) {
  // January's own mark is set to 1 on purpose. The 0 read inside the step then proves that the
  // mark was cleared for the new month and was not simply 0 all along.
  set_param(params::mzparam::REINITSOUBORU.file_offset, 1);
  bool initialised = false;
  steps_.initialise = [&initialised](bool) {
    std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
    EXPECT_EQ(params::MemU8(p->Record(), params::item::P080), 0);
    EXPECT_EQ(params::MemI32(p->Record(), params::item::P077), core::TodayDmyNumber());
    // The assignment both notes that the step ran and returns true, which lets the month go on.
    return initialised = true;
  };
  ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
  EXPECT_TRUE(initialised);
  EXPECT_EQ(sp().GetMonth(), 2);
  const std::string february = read_bytes(next_dir_ + "MZ_PARAM.DTA");
  std::int32_t day = 0;
  // Copied out with memcpy, as the number may lie at any offset in the file and need not be
  // aligned for an int32_t. It must equal the P077 that the step saw in the record.
  std::memcpy(&day, february.data() + params::mzparam::DATUMZALOHY.file_offset, 4);
  EXPECT_EQ(day, core::TodayDmyNumber());
}

// Two entries are written into January's protocol in a block of their own, so that the list is
// destroyed before the file is read back. Both lists are told to leave the file on disk, because
// it is still needed after they go.
TEST_F(NewMonthTest, TheNewMonthKeepsOnlyTheProtocolEntriesMeantForIt) {
  {
    payrolldata::TExtObjectListMzErrorLog protocol(false, out_dir_ + "WM_CHYBY.DTA");
    protocol.SetDeleteFileOnDestroy(false);
    ASSERT_TRUE(protocol.BeginWriting());
    // Only this entry, written with 2 where the other has 1, is found in February. Its wording
    // changes on the way, from a deduction put off to "next month" to one for "this month".
    ASSERT_TRUE(protocol.AddEntry(0, 1, "A", 1, "Srážka až příští měsíc", 2, 0));
    ASSERT_TRUE(protocol.AddEntry(0, 2, "B", 1, "Chyba", 1, 0));
  }
  // Kept before the month is opened, to prove byte for byte that picking entries for February
  // takes nothing out of January's file.
  const std::string january = read_bytes(out_dir_ + "WM_CHYBY.DTA");
  ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
  payrolldata::TExtObjectListMzErrorLog carried(false, next_dir_ + "WM_CHYBY.DTA");
  carried.SetDeleteFileOnDestroy(false);
  ASSERT_EQ(carried.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(carried.Count(), 1);
  EXPECT_EQ(carried.RecordAt(0)->MzErrorLogMessage(), "Srážka až tento měsíc");
  // January's protocol is the closed month's record and stays whole.
  EXPECT_EQ(read_bytes(out_dir_ + "WM_CHYBY.DTA"), january);
}

TEST_F(NewMonthTest, RefusalsBeforeAnythingIsCopied) {
  struct Case {
    const char* name;
    // Takes the fixture as an argument because the table is built once while SetUp runs again for
    // each case. Paths and steps must be looked up when the case runs.
    std::function<void(NewMonthTest&)> arrange;
    std::string message;
  };
  const Case cases[] = {
      {"not computed", [](NewMonthTest& t) { t.set_param(params::mzparam::VYPOCETMEZD.file_offset, 0); },
       "Nelze zahájit nový měsíc - nebyl proveden výpočet !"},
      {"reports not built",
       [](NewMonthTest& t) { t.set_param(params::mzparam::VYTVORENISESTAVVYUCTOVANI.file_offset, 0); },
       "Nebyly vytvořeny sestavy - nelze zahájit nový měsíc !"},
      {"short parameter file",
       [](NewMonthTest& t) { std::ofstream(t.out_dir_ + "MZ_PARAM.DTA", std::ios::binary) << "short"; },
       "Chybná délka souboru parametrů"},
      {"next month already there",
       [](NewMonthTest& t) {
         // The test makes the February folder itself, with both the parameter file and the master
         // file in it, so the refusal can be tied to files that were there before.
         fs::create_directories(t.next_dir_);
         std::ofstream(t.next_dir_ + "MZ_PARAM.DTA") << "other";
         std::ofstream(t.next_dir_ + "MZ_KMEN.DTA") << "other";
       },
       "V adresáři již existují důležité soubory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange(*this);
    EXPECT_FALSE(mainwindow::StartNewMonth(steps_));
    EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    EXPECT_EQ(sp().GetMonth(), 1);
    EXPECT_EQ(sp().GetState(), 2);
    // SetUp does not clear this string, so an empty one here covers the present case and those
    // before it: no refusal came as late as the initialisation.
    EXPECT_TRUE(initialised_.empty());
  }
  // the refused next month keeps what it held
  std::ifstream in(next_dir_ + "MZ_KMEN.DTA");
  // Read from the folder the last case left behind. The case "next month already there" must
  // therefore stay last in the table.
  std::string held;
  std::getline(in, held);
  EXPECT_EQ(held, "other");
}

// Each case breaks one stage, and the same state is expected after all of them. An initialise step
// that is not set at all counts as a failure, whereas the restructure step, which SetUp leaves
// unset, may be absent.
TEST_F(NewMonthTest, AFailureAtEachStageLeavesJanuaryAndNoHalfMadeFebruary) {
  struct Case {
    const char* name;
    std::function<void(NewMonthTest&)> arrange;
    std::string message;
  };
  const Case cases[] = {
      {"mandatory file missing", [](NewMonthTest& t) { fs::remove(t.out_dir_ + "MZ_RKAL.DTA"); },
       "Soubor je povinný: "},
      {"initialisation", [](NewMonthTest& t) { t.steps_.initialise = [](bool) { return false; }; },
       "Zahájení se nezdařilo"},
      {"initialisation throws",
       [](NewMonthTest& t) { t.steps_.initialise = [](bool) -> bool { throw std::runtime_error("x"); }; },
       "BUĎ nelze pracovat se souborem parametrů"},
      {"personnel copy not merged",
       [](NewMonthTest& t) {
         // February's work copy with a parameter file cut short.
         base::TParamSpust_obj ipe(t.sp());
         // State 3 of February is the folder of the personnel copy, the IPE data that the new
         // month merges with January's OUT data.
         ipe.SetPeriod(2, 3);
         fs::create_directories(ipe.GetPeriodDataDir(0));
         fs::copy_file(t.out_dir_ + "MZ_KMEN.DTA", ipe.GetMasterFilePath());
         // The master file beside it is a whole copy, so the parameter file cut to 100 bytes is
         // the one thing that can stop the merge.
         std::ofstream(ipe.GetParamFilePath(), std::ios::binary) << read_bytes(t.out_dir_ + "MZ_PARAM.DTA").substr(0, 100);
       },
       "Nezdařilo se sloučit data OUT a IPE do IN"},
      {"restructure", [](NewMonthTest& t) { t.steps_.restructure = [] { return false; }; },
       "Nepodařilo se inicializovat mzdy na nový měsíc (restruktura)"},
      {"no employee initialisation built", [](NewMonthTest& t) { t.steps_.initialise = nullptr; },
       "Zahájení se nezdařilo"},
      {"data files checked for the year change",
       [](NewMonthTest& t) {
         t.steps_.initialise = &NewMonthTest::initialise_as_year_change;
         // The holiday draws carried over lack the last employee's record.
         const std::string draws = read_bytes(t.out_dir_ + "MZ_DOVOL.DTA");
         // The content was read before this line, because opening with trunc empties the file.
         // Dropping 6301 bytes removes one record, so the draws no longer match the master file in
         // number.
         std::ofstream(t.out_dir_ + "MZ_DOVOL.DTA", std::ios::binary | std::ios::trunc)
             << draws.substr(0, draws.size() - 6301);
       },
       "Soubor Čerpání dovolené nemá shodný počet položek jako Kmenový soubor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange(*this);
    EXPECT_FALSE(mainwindow::StartNewMonth(steps_));
    EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    expect_january_out();
  }
}

// Once the month is open the work folders of the closed months go; a month
// folder that is a link, or a link inside one, never takes what lies
// behind it, and what could not go is one line of the non-critical window.
TEST_F(NewMonthTest, TheOpenedMonthClearsTheWorkFoldersButNothingBehindALink) {
  // Lies outside the company's folders and is reached only through the two links made below. What
  // it holds must survive the clean-up.
  samples::TempDir outside;
  const fs::path elsewhere = fs::path(outside.path()) / "elsewhere";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "precious.dta") << "precious";
  const fs::path acc = sp().GetAccountingRootDir();
  const fs::path payroll = sp().GetCompanyPayrollDir(false), bank = sp().GetModuleDir(3);
  // Makes the parent folders as well, so each call yields a work folder that is not empty.
  const auto touch = [](const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  };
  touch(acc / "V005" / "MZ_KMEN.DTA");
  touch(payroll / "01_20260131_10000000" / "MZ_KMEN.DTA");
  touch(payroll / "02_20260228_10000000" / "MZ_KMEN.DTA");  // a month not closed yet
  touch(bank / "01_20260131_10000000" / "B.DTA");
  // This folder belongs to a closed month and is to go, link included, without the deletion
  // following the link into the folder outside.
  fs::create_directory_symlink(elsewhere, bank / "01_20260131_10000000" / "linked");
  fs::create_directory_symlink(elsewhere, payroll / "01_aaaaaaaa_bbbbbbbb");

  // A new month that fails cleans nothing.
  steps_.restructure = [] { return false; };
  EXPECT_FALSE(mainwindow::StartNewMonth(steps_));
  EXPECT_TRUE(fs::exists(acc / "V005" / "MZ_KMEN.DTA"));
  EXPECT_TRUE(fs::exists(payroll / "01_20260131_10000000"));

  // The second attempt runs on the same company, so it also proves that a failed new month can
  // simply be started again.
  steps_.restructure = nullptr;
  auto recorder = std::make_unique<core::RecordingProtocolViewer>();
  // Taken before the recorder is moved into the scoped viewer. The reference stays good as long as
  // that viewer is in place.
  core::RecordingProtocolViewer& viewer = *recorder;
  core::ScopedProtocolViewer scoped(std::move(recorder));
  ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
  EXPECT_NE(dialogs().texts().find("Zahájení nového měsíce proběhlo úspěšně"), std::string::npos);
  EXPECT_FALSE(fs::exists(acc));
  EXPECT_FALSE(fs::exists(bank / "01_20260131_10000000"));
  EXPECT_FALSE(fs::exists(payroll / "01_20260131_10000000"));
  EXPECT_TRUE(fs::exists(payroll / "02_20260228_10000000" / "MZ_KMEN.DTA"));
  // Looks at the link itself and does not follow it, so a link that still exists is told from a
  // mere folder behind it.
  EXPECT_TRUE(fs::is_symlink(payroll / "01_aaaaaaaa_bbbbbbbb"));
  std::ifstream kept(elsewhere / "precious.dta");
  std::string precious;
  std::getline(kept, precious);
  EXPECT_EQ(precious, "precious");

  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_EQ(viewer.shown[0].settings.caption, "Úklid/čištění složek - nekritické, nedůležité chyby");
  std::vector<std::string> lines;
  for (const core::TInfoDruh& l : viewer.shown[0].lines) lines.push_back(l.Text);
  // One heading and one line per kind of folder. The line gives the pattern and not the folder
  // that stayed, so several leftovers of a kind would not lengthen the window.
  EXPECT_EQ(lines, (std::vector<std::string>{"Nekritické, nedůležité chyby při úklidu/čištění složek",
                                             "Nepodařilo se promazat/vyčistit složku/složky typu: " +
                                                 payroll.string() + "01_????????_????????"}));
}

}  // namespace

namespace {

// The opened month brings every employee's salary history up to it, unless
// the company keeps the history by hand (P304); a failed new month does not.
TEST_F(NewMonthTest, TheOpenedMonthFillsTheSalaryHistoryUnlessTheCompanyKeepsItByHand) {
  // The three cases separate the two reasons for no fill: the company's own setting in January's
  // parameter file, and a month that failed at the restructure step.
  struct Case {
    const char* name;
    char by_hand;
    bool fails;
    int fills;
  };
  for (const Case c : {Case{"filled", 0, false, 1}, Case{"kept by hand", 1, false, 0}, Case{"failed", 0, true, 0}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Written after SetUp, which creates the parameter file anew for each case.
    set_param(params::mzparam::VYNECHATWINMZVH.file_offset, c.by_hand);
    int fills = 0;
    steps_.fill_salary_history = [&fills] {
      ++fills;
      return true;
    };
    if (c.fails) steps_.restructure = [] { return false; };
    EXPECT_EQ(mainwindow::StartNewMonth(steps_), !c.fails) << dialogs().texts();
    EXPECT_EQ(fills, c.fills);
  }
}

}  // namespace

namespace {

// From December with the next year's suite installed beside this one the
// new month asks first, No first; elsewhere, or with the tests folder's
// "NovyRok.txt", it goes on unasked.
TEST(NewMonthBesideNextYear, DecemberWithTheNextYearInstalledAsksFirst) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  auto& dialogs = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  samples::RunFixture run(samples::RunOptions{.month = 12});
  base::TParamSpust_obj& sp = base::StartParams();
  const int year = sp.GetYear();
  // The path is derived for year + 1; a file at that place is what counts as "next year
  // installed".
  const std::string launcher = sp.GetLauncherExePath(static_cast<std::uint16_t>(year + 1));
  const std::string marker = sp.GetTestsDir() + "NovyRok.txt";
  struct Case {
    const char* name;
    int month;
    bool installed, marker;
    std::optional<platform::Answer> answer;  // none: not asked
    bool go_on;
  };
  const Case cases[] = {
      {"December, answered Yes", 12, true, false, platform::Answer::Yes, true},
      {"December, answered No", 12, true, false, platform::Answer::No, false},
      {"December, next year not installed", 12, false, false, std::nullopt, true},
      {"December with the marker", 12, true, true, std::nullopt, true},
      {"November", 11, true, false, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sp.SetPeriod(static_cast<std::uint8_t>(c.month), 2);
    // Both files are removed first, so each case starts from neither being there and then makes
    // only what it names.
    fs::remove(launcher);
    fs::remove(marker);
    if (c.installed) {
      fs::create_directories(fs::path(launcher).parent_path());
      std::ofstream(launcher) << "exe";
    }
    if (c.marker) {
      fs::create_directories(fs::path(marker).parent_path());
      std::ofstream(marker) << "";
    }
    // The dialog host is shared by all cases and its entries pile up, so the check counts from
    // here.
    const std::size_t before = dialogs.entries().size();
    // Queued only where a question is expected. An answer nobody asked for would remain in the
    // queue and be given to a later case.
    if (c.answer) dialogs.queue_answer(*c.answer);
    EXPECT_EQ(mainwindow::ConfirmNewMonthBesideNextYear(), c.go_on);
    // An ASSERT, because back() below needs an entry that this case has really added.
    ASSERT_EQ(dialogs.entries().size(), before + (c.answer ? 1 : 0)) << dialogs.texts();
    if (!c.answer) continue;
    const auto& asked = dialogs.entries().back();
    EXPECT_TRUE(asked.question);
    // No is the default, so confirming without reading does not start the month.
    EXPECT_EQ(asked.default_answer, platform::Answer::No);
    EXPECT_EQ(asked.message.caption, "Zahájit do 01/" + std::to_string(year + 1) + "?");
    EXPECT_EQ(asked.message.text, "Zdá se, že používáte náš program nainstalovaný už i v roce " +
                                      std::to_string(year + 1) + "\rNyní jste zvolili akci zahájit data verze " +
                                      std::to_string(year) + " do období 01/" + std::to_string(year + 1) +
                                      "\rJste si tímto postupem jistí?");
  }
  // Neither file may stay behind, or it would decide the question for a test that runs later.
  fs::remove(launcher);
  fs::remove(marker);
}

}  // namespace
