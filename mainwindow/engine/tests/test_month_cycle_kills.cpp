// The month cycle killed part way: a new month (and a year change), a month
// back and a return to IN run in a child process that is killed with
// SIGKILL as it reaches a stage or at a random point of its run; then the
// next start sorts out
// what it left. The company must then stand in the old state or in the whole
// new one, each company-log event must be there exactly when its action
// counts as done, and an action that counts as not done must run again.
#include <gtest/gtest.h>
#include "core/files/file_utils.h"
#include "testsupport/fixtures/interrupted_write.h"
#include "testsupport/fixtures/killed_child.h"
#include "platform/clock/clock.h"
#include "testsupport/main/test_dirs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "mainwindow/engine/ComputationRun.h"
#include "mainwindow/engine/MonthBack.h"
#include "mainwindow/engine/MonthCycleJournal.h"
#include "mainwindow/engine/NewMonth.h"
#include "mainwindow/engine/NewMonthInit.h"
#include "mainwindow/engine/PeriodLogEvent.h"
#include "mainwindow/engine/PeriodPreparation.h"
#include "mainwindow/engine/PersonnelMonth.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/startcheck/StartupDataCheck.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/calendar/RocKal.h"
#include "records/dfd/DFDFiles.h"
#include "platform/bytes/record.h"
#include "records/logs/company_log.h"
#include "records/logs/gdpr_log.h"
#include "samples/run_fixture.h"
#include "testsupport/fixtures/file_tree.h"
#include "samples/sample_users.h"
#include "records/layouts/mzlmp.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace fs = std::filesystem;
using namespace pel;
namespace kf = master::kmen;

namespace {

using Tree = testsupport::FileTree;

void put_byte(const std::string& path, int offset, char value) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  f.put(value);
}

// The events of the company log, in order.
std::vector<int> log_events(const base::TParamSpust_obj& sp) {
  std::vector<int> events;
  const std::string path = sp.GetCompanyLogFilePath(0);
  if (!fs::exists(path)) return events;
  auto stream = records::TFirmaLogStream::CreateShared(path);
  for (std::int32_t n = 0; n < stream->GetRecordCount(); ++n) {
    records::TFirmaLogEntry e{};
    if (stream->ReadEntry(e, n)) events.push_back(records::logs::Fields(e).u8(records::firmalog::EVENT));
  }
  return events;
}

// The entries of the GDPR log (its label record not counted).
std::size_t gdpr_count(const base::TParamSpust_obj& sp) {
  const std::string path = sp.GetGdprLogFilePath(0);
  if (!fs::exists(path)) return 0;
  records::TExtObjectListGdprLog gdpr;
  (void)gdpr.Load(nullptr);
  return static_cast<std::size_t>(gdpr.Count());
}

// What the kills left, counted.
struct KillCounts {
  int stages = 0, kills = 0, killed = 0, neither = 0, not_repeatable = 0, events_wrong = 0;
  void report(const std::string& action) const {
    std::cout << action << ": kill -9 at " << stages << " stages and " << kills - stages << " random points (" << killed
              << " killed before their end): " << neither << " left neither the old state nor the whole new one, "
              << events_wrong << " with the company-log event wrong, " << not_repeatable
              << " could not be repeated\n";
  }
};

// How the company stands after a kill and the next start.
enum class Outcome { Old, New, Neither };

class MonthCycleKillTest : public ::testing::Test {
 protected:
  void open(int month) {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = month});
    auto employees = samples::RunFixture::three_employees();
    employees[0].work_state = 10;  // entered in the closed month: a GDPR entry
    run_->write_period_files(employees);
    for (const char* name : {"MZ_NAZMZ.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
      std::ofstream(run_->data_dir() + name, std::ios::binary);
    sp().EnsurePayrollLockFiles();
    closed_dir_ = sp().GetPeriodDataDir(0);
    {
      // The month's tables: the code list of job functions goes with it.
      const std::string tables = sp().GetPeriodTabDir(true);
      fs::create_directories(tables);
      std::ofstream(tables + "MZ_EFUNC.TAB", std::ios::binary) << std::string(199, 'F') + std::string(199, 'G');
      std::ofstream(tables + "MZ_SKZAM.TAB", std::ios::binary) << std::string(97, 'S');
    }
    (void)records::TRocKalData_obj::Create(2026, true, closed_dir_ + "MZ_RKAL.DTA");
    for (const params::ParamField* f : {&params::mzparam::VYPOCETMEZD, &params::mzparam::VYTVORENISESTAVVYUCTOVANI,
                                        &params::mzparam::GDPRLOGRESTRUKTURA})
      put_byte(closed_dir_ + "MZ_PARAM.DTA", static_cast<int>(f->file_offset), 1);
    samples::WriteRights(sp(), {{.user = samples::kRunUserId, .rights = -1, .task = 15}});
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
    params::ResetCompanyParams();
    // The program was started in the month: its logs are there.
    ASSERT_TRUE(mainwindow::AddPeriodLogEvent(1)) << dialogs().texts();
    {
      // The GDPR log with its label record, as the month back reads it.
      const std::string gdpr = sp().GetGdprLogFilePath(0);
      fs::create_directories(fs::path(gdpr).parent_path());
      std::ofstream(gdpr, std::ios::binary) << std::string(records::kGdprLogRecordSize, '\0');
    }
    params::ResetCompanyParams();
    closed_ = std::make_unique<base::TParamSpust_obj>(sp());
    steps_.confirm = [] { return true; };
    steps_.backup = [](int) { return true; };
    steps_.initialise = [](bool december) { return mainwindow::InitNewMonthData(december); };
  }
  // December with the closed year's wage lists and last year's in the archive.
  void open_december() {
    ASSERT_NO_FATAL_FAILURE(open(12));
    params::ResetCompanyParams();
    (void)params::CompanyParams();
    {
      master::TExtObjectListKmen list;
      (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
      auto stream = payrolldata::TMzlPolStream::CreateForUpdate(closed_dir_ + "MZ_MZLMP.DTA", 1);
      ASSERT_TRUE(stream->WriteFileLabel('L', false));
      for (int i = 0; i < list.Count(); ++i) {
        master::Type_Kmen_obj* e = list.RecordAt(i);
        e->m().set_i32(kf::MZLPOSMINROK, 9);
        payrolldata::TWageListDRecord r{};
        ::platform::ByteView(r).set(payrolldata::mzlmp::ID_ZAM, e->m().i32(kf::ID_ZAM));
        ASSERT_TRUE(stream->WriteRecord(r, e->m().u16(kf::FPOS)));
      }
      ASSERT_TRUE(list.SaveAll()) << dialogs().texts();
    }
    params::ResetCompanyParams();
    fs::create_directories(sp().GetArchiveDir());
    std::ofstream(sp().GetArchiveDir() + "MZ_MLMPL.DTA", std::ios::binary) << "the wage lists of 2025";
    std::ofstream(sp().GetArchiveDir() + "MZ_ML13.DTA", std::ios::binary) << "last change's wage lists";
  }
  // The closed month of a new month's case: January, or December with the
  // year change's files; with the window's restructure as the new month's
  // step, in a month without the job functions, whose shipped default
  // `functions` the restructure copies into the new month.
  void open_new_month_case(bool december, bool window_restructure, const std::string& functions) {
    if (december)
      ASSERT_NO_FATAL_FAILURE(open_december());
    else
      ASSERT_NO_FATAL_FAILURE(open(1));
    if (!window_restructure) return;
    fs::remove(sp().GetPeriodTabDir(true) + "MZ_EFUNC.TAB");
    fs::create_directories(sp().GetGlobalTabDir());
    std::ofstream(sp().GetGlobalTabDir() + "MZ_EFUNC.TAB", std::ios::binary) << functions;
    steps_.restructure = [] {
      return mainwindow::PripRestrukturaPlusObnovyIndexu(payrolldata::CheckDataFilesAgainstMaster);
    };
  }
  void TearDown() override {
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    run_.reset();
    records::FreeDfdFiles();
  }
  base::TParamSpust_obj& sp() { return base::StartParams(); }
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  std::string company_root() { return closed_->GetCompanyRootDir(); }
  // The start parameters back on the closed month, as a new start has them.
  void start_again() {
    (void)base::SetStartParams(std::make_unique<base::TParamSpust_obj>(*closed_));
    params::ResetCompanyParams();
  }
  // The next start: what was stopped is sorted out, then the period the
  // launcher offers.
  base::TParamSpust_obj next_start() {
    start_again();
    dialogs().clear();
    (void)mainwindow::RecoverInterruptedMonthCycle(sp());
    params::ResetCompanyParams();
    base::TParamSpust_obj found(*closed_);
    found.FindCurrentPeriod(false);
    return found;
  }

  // Kills `action` as it reaches each of `stages` (asked while it runs),
  // then at random points; `judge` says how the company stands after the
  // next start, `done` whether the repeated action reached the new state.
  // Each round starts from `start`.
  KillCounts kill_at_random(const Tree& start, const std::function<bool()>& action,
                            const std::function<Outcome(const base::TParamSpust_obj&)>& judge,
                            const std::function<bool(Outcome)>& events_right, int kills, unsigned seed,
                            const std::vector<std::pair<std::string, std::function<bool()>>>& stages = {}) {
    // The span of one uninterrupted run.
    testsupport::PutFileTree(company_root(), start);
    start_again();
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(testsupport::RunInChild(action), 0) << "an uninterrupted run fails";
    const long span =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> at(0, span + span / 10);
    KillCounts counts;
    const auto round = [&](const std::string& what, const std::function<int()>& killed_run) {
      SCOPED_TRACE(what);
      testsupport::PutFileTree(company_root(), start);
      start_again();
      ++counts.kills;
      if (killed_run() == -SIGKILL) ++counts.killed;
      const base::TParamSpust_obj found = next_start();
      const Outcome outcome = judge(found);
      EXPECT_NE(outcome, Outcome::Neither);
      if (outcome == Outcome::Neither) ++counts.neither;
      if (!events_right(outcome)) ++counts.events_wrong;
      if (outcome == Outcome::Old) {
        start_again();
        if (testsupport::RunInChild(action) != 0 || judge(next_start()) != Outcome::New) ++counts.not_repeatable;
      }
    };
    for (const auto& [what, reached] : stages) {
      round(what, [&] { return testsupport::RunInChildUntil(action, reached); });
      ++counts.stages;
    }
    for (int i = 0; i < kills; ++i) {
      const long when = at(random);
      round("killed after " + std::to_string(when) + " us", [&] { return testsupport::RunInChild(action, when); });
    }
    return counts;
  }

  void kill_before_writes(const std::string& what, const std::function<bool()>& action);

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<samples::RunFixture> run_;
  std::unique_ptr<base::TParamSpust_obj> closed_;
  mainwindow::TNewMonthSteps steps_;
  std::string closed_dir_;
};

// The new month's state: `month` open in IN with exactly the files one
// uninterrupted new month leaves, or the closed month untouched and nothing
// of the next one.
struct NewMonthStates {
  Tree closed_month, archive, next_files, next_tables;
  std::string next_master;
  std::size_t gdpr_before = 0, gdpr_after = 0;
};

// The files of a folder without their bytes (the dates they hold differ
// from run to run).
Tree names_only(const Tree& t) {
  Tree names;
  for (const auto& [name, bytes] : t) names[name] = bytes == "<dir>" ? bytes : "";
  return names;
}

// The new months the kill tests kill.
struct NewMonthCase {
  const char* name;
  bool december;
  // The window's restructure as the new month's step.
  bool window_restructure;
};
constexpr NewMonthCase kNewMonthCases[] = {{"new month", false, false},
                                           {"year change", true, false},
                                           {"new month with the window's restructure", false, true}};

TEST_F(MonthCycleKillTest, ANewMonthAndAYearChangeKilledAnywhereLeaveTheClosedMonthOrTheWholeNewOne) {
  const std::string default_functions = std::string(199, 'D') + std::string(199, 'E');
  for (const NewMonthCase& c : kNewMonthCases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(open_new_month_case(c.december, c.window_restructure, default_functions));
    const Tree start = testsupport::ReadFileTree(company_root());
    base::TParamSpust_obj next(*closed_);
    next.SetPeriod(static_cast<std::uint8_t>(closed_->GetMonth() + 1), 1);
    const std::string closed_month = closed_->GetMonthDir(true), archive = closed_->GetArchiveDir();
    const auto new_month = [this] { return mainwindow::StartNewMonth(steps_); };

    // What one uninterrupted new month leaves.
    ASSERT_EQ(testsupport::RunInChild(new_month), 0) << dialogs().texts();
    NewMonthStates states;
    states.next_files = names_only(testsupport::ReadFileTree(next.GetPeriodDataDir(0)));
    // The month's tables are copies of the closed month's, byte for byte.
    states.next_tables = testsupport::ReadFileTree(next.GetPeriodTabDir(true));
    ASSERT_EQ(states.next_tables.count("MZ_EFUNC.TAB"), 1u);
    if (c.window_restructure) {
      EXPECT_EQ(states.next_tables["MZ_EFUNC.TAB"], default_functions);
    }
    // The year change has its data files checked and completed before
    // indexing: its January has the monthly items a new month gets later
    // (the window's restructure checks and completes them in every month).
    EXPECT_EQ(states.next_files.count("MZ_MESP.DTA"), c.december || c.window_restructure ? 1u : 0u);
    states.next_master = core::ReadFileToString(next.GetMasterFilePath());
    states.archive = testsupport::ReadFileTree(archive);
    states.gdpr_after = gdpr_count(*closed_);
    const std::vector<int> events_after = log_events(*closed_);
    testsupport::PutFileTree(company_root(), start);
    states.closed_month = testsupport::ReadFileTree(closed_month);
    states.gdpr_before = gdpr_count(*closed_);
    const Tree archive_before = testsupport::ReadFileTree(archive);
    const std::vector<int> events_before = log_events(*closed_);
    ASSERT_EQ(events_after.size(), events_before.size() + 1);
    ASSERT_EQ(events_after.back(), 6);

    const auto judge = [&](const base::TParamSpust_obj& found) {
      if (found.GetMonth() == closed_->GetMonth() && found.GetState() == 2 &&
          testsupport::ReadFileTree(closed_month) == states.closed_month && testsupport::ReadFileTree(archive) == archive_before &&
          !fs::exists(next.GetPeriodDataDir(0)) && !fs::exists(next.GetPeriodTabDir(true)) &&
          !fs::exists(next.GetBankTabDir()) &&
          gdpr_count(*closed_) == states.gdpr_before)
        return Outcome::Old;
      if (found.GetMonth() == next.GetMonth() && found.GetState() == 1 &&
          names_only(testsupport::ReadFileTree(next.GetPeriodDataDir(0))) == states.next_files &&
          testsupport::ReadFileTree(next.GetPeriodTabDir(true)) == states.next_tables &&
          core::ReadFileToString(next.GetMasterFilePath()) == states.next_master && testsupport::ReadFileTree(archive) == states.archive &&
          testsupport::ReadFileTree(closed_month) == states.closed_month && gdpr_count(*closed_) == states.gdpr_after)
        return Outcome::New;
      return Outcome::Neither;
    };
    const auto events_right = [&](Outcome o) {
      const std::vector<int> events = log_events(*closed_);
      if (o == Outcome::Old) return events == events_before;
      return events == events_after;
    };
    const auto exists = [](const std::string& path) {
      std::error_code ec;
      return fs::exists(path, ec);
    };
    const std::string journal = mainwindow::NewMonthJournalPath(next), tables = next.GetPeriodTabDir(true);
    const std::vector<std::pair<std::string, std::function<bool()>>> stages = {
        {"the journal begun", [&] { return exists(journal); }},
        {"the bank's tables", [&] { return exists(next.GetBankTabDir()); }},
        {"the month's data folder", [&] { return exists(next.GetPeriodDataDir(0)); }},
        {"the month's tables", [&] { return exists(tables); }},
        {"the job functions", [&] { return exists(tables + "MZ_EFUNC.TAB"); }},
        {"the last table", [&] { return exists(tables + "MZ_SKZAM.TAB"); }},
        {"the month's protocols", [&] { return exists(next.GetPeriodSesDir()); }},
        {"the master file", [&] { return exists(next.GetMasterFilePath()); }},
        {"the month whole", [&] { return exists(mainwindow::NewMonthDoneJournalPath(next)); }},
        {"the journal gone", [&] { return exists(next.GetMasterFilePath()) && !exists(journal); }},
    };
    const KillCounts counts =
        kill_at_random(start, new_month, judge, events_right, 30, c.december ? 1228u : 128u, stages);
    counts.report(c.name);
    EXPECT_EQ(counts.neither, 0);
    EXPECT_EQ(counts.events_wrong, 0);
    EXPECT_EQ(counts.not_repeatable, 0);

    // The next start killed too while it discards what a killed new month
    // left: the start after it finishes the discard.
    const auto recovery = [this] {
      start_again();
      return mainwindow::RecoverInterruptedMonthCycle(sp());
    };
    std::mt19937 random(c.december ? 4412u : 412u);
    int stopped = 0, recoveries_killed = 0, left_wrong = 0;
    for (int i = 0; i < 12; ++i) {
      testsupport::PutFileTree(company_root(), start);
      start_again();
      if (testsupport::RunInChildUntil(new_month, [&] { return exists(tables + "MZ_SKZAM.TAB"); }) != -SIGKILL ||
          !exists(journal))
        continue;
      ++stopped;
      const Tree left = testsupport::ReadFileTree(company_root());
      const auto t0 = std::chrono::steady_clock::now();
      ASSERT_EQ(testsupport::RunInChild(recovery), 0);
      const long span =
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
      testsupport::PutFileTree(company_root(), left);
      if (testsupport::RunInChild(recovery, std::uniform_int_distribution<long>(0, span)(random)) == -SIGKILL)
        ++recoveries_killed;
      const base::TParamSpust_obj found = next_start();
      if (judge(found) != Outcome::Old || !events_right(Outcome::Old)) ++left_wrong;
    }
    std::cout << c.name << ": the next start killed in " << stopped << " rounds (" << recoveries_killed
              << " killed before their end): " << left_wrong << " left other than the closed month\n";
    EXPECT_GT(stopped, 0);
    EXPECT_EQ(left_wrong, 0);
    TearDown();
  }
}

// The kills of one action spread over its writes: killed just before its
// write number 1 + i * writes / kills for each i, so every stretch of the
// run is met the same way on every machine and in every run of the test.
struct WriteKillCounts {
  long writes = 0;
  int kills = 0, killed = 0, old_state = 0, new_state = 0, neither = 0;
  void report(const std::string& action) const {
    std::cout << action << ": " << kills << " kills spread over the " << writes << " writes of one run (" << killed
              << " killed before their end): " << old_state << " as before, " << new_state
              << " as one uninterrupted run, " << neither << " neither\n";
  }
};

// `action` killed before writes spread over one uninterrupted run, then the
// next start: the whole installation stands byte for byte as before it or
// as one uninterrupted run left it (the caller fixes the clock, so that the
// dates it writes are the same in every run). Then the next start killed
// too, before each of its writes while it takes away a run stopped a third
// or two thirds of the way, or at the last write a kill before which is
// still taken away (everything to take away made, a year change's archive
// moves among it, wherever in the run they fall): the start after it
// leaves the installation as before.
void MonthCycleKillTest::kill_before_writes(const std::string& what, const std::function<bool()>& action) {
  const std::string root = closed_->GetDataRoot();
  const Tree before = testsupport::ReadFileTree(root);
  start_again();
  const testsupport::ChildWrites whole = testsupport::RunInChildCountingWrites(action);
  if (whole.writes < 0) GTEST_SKIP() << "the system lets no process watch its child's system calls";
  ASSERT_EQ(whole.status, 0) << dialogs().texts();
  (void)next_start();
  const Tree after = testsupport::ReadFileTree(root);
  ASSERT_NE(before, after);

  WriteKillCounts counts;
  counts.writes = whole.writes;
  const int kills = static_cast<int>(std::min(100L, whole.writes));
  for (int i = 0; i < kills; ++i) {
    const long at = 1 + static_cast<long>(i) * whole.writes / kills;
    testsupport::PutFileTree(root, before);
    start_again();
    const testsupport::ChildWrites killed = testsupport::RunInChildCountingWrites(action, at);
    ++counts.kills;
    if (killed.status == -SIGKILL)
      ++counts.killed;
    else
      ADD_FAILURE() << "the run to be killed before write " << at << " ended after " << killed.writes;
    (void)next_start();
    const Tree left = testsupport::ReadFileTree(root);
    if (left == before) {
      ++counts.old_state;
    } else if (left == after) {
      ++counts.new_state;
    } else {
      ++counts.neither;
      ADD_FAILURE() << "killed before write " << at << " of " << whole.writes << ", against one run:\n"
                    << testsupport::FileTreeDifference(after, left) << "against before it:\n"
                    << testsupport::FileTreeDifference(before, left);
    }
  }
  counts.report(what);
  EXPECT_EQ(counts.killed, kills) << "every kill lands inside the run";
  EXPECT_EQ(counts.neither, 0);

  const auto recovery = [this] {
    start_again();
    return mainwindow::RecoverInterruptedMonthCycle(sp());
  };
  const auto taken_away = [&](long at) {
    testsupport::PutFileTree(root, before);
    start_again();
    (void)testsupport::RunInChildCountingWrites(action, at);
    (void)next_start();
    return testsupport::ReadFileTree(root) == before;
  };
  // Killed before its first write a run is taken away, before its last it
  // is completed.
  long last_taken_away = 1, first_completed = whole.writes;
  while (first_completed - last_taken_away > 1) {
    const long mid = (last_taken_away + first_completed) / 2;
    (taken_away(mid) ? last_taken_away : first_completed) = mid;
  }
  int recoveries = 0, recoveries_killed = 0, recovered_wrong = 0;
  for (const long at : {whole.writes / 3, whole.writes * 2 / 3, last_taken_away}) {
    testsupport::PutFileTree(root, before);
    start_again();
    ASSERT_EQ(testsupport::RunInChildCountingWrites(action, at).status, -SIGKILL);
    const Tree left = testsupport::ReadFileTree(root);
    const testsupport::ChildWrites once = testsupport::RunInChildCountingWrites(recovery);
    ASSERT_EQ(once.status, 0);
    // A run whose writes mostly complete it may be past that point two
    // thirds of the way: its next start completes it, as the kills above ask.
    const Tree recovered = testsupport::ReadFileTree(root);
    if (recovered == after) continue;
    ASSERT_EQ(recovered, before) << "killed before write " << at;
    constexpr long kRecoveryKills = 50;
    const long step = std::max(1L, once.writes / kRecoveryKills);
    for (long k = 1; k <= once.writes; k += step) {
      testsupport::PutFileTree(root, left);
      ++recoveries;
      if (testsupport::RunInChildCountingWrites(recovery, k).status == -SIGKILL) ++recoveries_killed;
      (void)next_start();
      const Tree now = testsupport::ReadFileTree(root);
      if (now != before) {
        ++recovered_wrong;
        ADD_FAILURE() << "the run killed before write " << at << ", its next start before write " << k << " of "
                      << once.writes << ":\n"
                      << testsupport::FileTreeDifference(before, now);
      }
    }
  }
  std::cout << what << ": the next start killed " << recoveries << " times spread over its writes ("
            << recoveries_killed << " killed before their end): " << recovered_wrong << " left other than before\n";
  EXPECT_GT(recoveries, 0);
  EXPECT_EQ(recoveries_killed, recoveries);
  EXPECT_EQ(recovered_wrong, 0);
}

// A new month and a year change killed before any of their writes, then
// the next start (killed too): the whole installation ends byte for byte as
// before them or as one uninterrupted run left it.
TEST_F(MonthCycleKillTest, ANewMonthAndAYearChangeKilledBeforeAnyWriteEndAsBeforeOrAsOneRun) {
  for (const NewMonthCase& c : kNewMonthCases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(open_new_month_case(c.december, c.window_restructure, std::string(398, 'D')));
    // Fixed once the company is laid out (its fixture starts from a clean
    // process state).
    const platform::ScopedFixedClock clock(std::chrono::sys_days{std::chrono::year{2026} / 1 / 28} +
                                           std::chrono::hours{10});
    ASSERT_NO_FATAL_FAILURE(kill_before_writes(c.name, [this] { return mainwindow::StartNewMonth(steps_); }));
    if (IsSkipped()) return;
    TearDown();
  }
}

// A month back from the January a year change opened, killed before any of
// its writes, then the next start (killed too): the closed year's wage
// lists back in December's place and January set aside, or January as it
// was with the wage lists it moved, byte for byte.
TEST_F(MonthCycleKillTest, AMonthBackOverAYearChangeKilledBeforeAnyWriteEndsAsBeforeOrAsOneRun) {
  ASSERT_NO_FATAL_FAILURE(open_december());
  const platform::ScopedFixedClock clock(std::chrono::sys_days{std::chrono::year{2026} / 1 / 28} +
                                         std::chrono::hours{10});
  ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
  const base::TParamSpust_obj january(sp());
  ASSERT_NO_FATAL_FAILURE(kill_before_writes("month back over a year change", [this, &january] {
    (void)base::SetStartParams(std::make_unique<base::TParamSpust_obj>(january));
    params::ResetCompanyParams();
    dialogs().queue_answer(platform::Answer::Yes);
    return mainwindow::MonthBack(false);
  }));
}

// A month back from a month the new month opened, and a return from OUT to
// IN, killed anywhere: the previous month (or IN) with its event, or the
// month as it was without it; the month back of a year change puts the
// closed year's wage lists back with it.
TEST_F(MonthCycleKillTest, AMonthBackAndAReturnToInKilledAnywhereAreWholeWithTheirEvent) {
  struct Case {
    const char* name;
    bool december;
    bool return_to_in;
  };
  for (const Case c : {Case{"month back", false, false}, Case{"month back over a year change", true, false},
                       Case{"return to IN", false, true}}) {
    SCOPED_TRACE(c.name);
    if (c.december)
      ASSERT_NO_FATAL_FAILURE(open_december());
    else
      ASSERT_NO_FATAL_FAILURE(open(1));
    const std::string closed_month = closed_->GetMonthDir(true), archive = closed_->GetArchiveDir();
    const Tree closed_month_tree = testsupport::ReadFileTree(closed_month);
    const Tree archive_tree = testsupport::ReadFileTree(archive);
    const std::size_t gdpr_before = gdpr_count(*closed_);

    // The state the action starts from: the next month open (month back),
    // or the closed month in OUT as it is (return to IN).
    std::unique_ptr<base::TParamSpust_obj> from;
    if (c.return_to_in) {
      // IN of the month beside the OUT, as the OUT preparation left it.
      base::TParamSpust_obj in(*closed_);
      in.SetPeriod(closed_->GetMonth(), 1);
      fs::create_directories(in.GetPeriodDataDir(0));
      fs::copy(closed_dir_, in.GetPeriodDataDir(0), fs::copy_options::recursive);
      from = std::make_unique<base::TParamSpust_obj>(*closed_);
    } else {
      ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
      from = std::make_unique<base::TParamSpust_obj>(sp());
    }
    const Tree start = testsupport::ReadFileTree(company_root());
    const std::vector<int> events_before = log_events(*closed_);
    const std::uint8_t event = c.return_to_in ? 5 : 7;
    const std::string from_dir = from->GetPeriodDataDir(0);

    // The action runs over the start parameters of `from`.
    const auto action = [&] {
      (void)base::SetStartParams(std::make_unique<base::TParamSpust_obj>(*from));
      params::ResetCompanyParams();
      dialogs().queue_answer(platform::Answer::Yes);
      return c.return_to_in ? mainwindow::ReturnToStateIn(true) : mainwindow::MonthBack(false);
    };
    const auto judge = [&](const base::TParamSpust_obj& found) {
      if (found.GetMonth() == from->GetMonth() && found.GetState() == from->GetState() &&
          testsupport::ReadFileTree(company_root()) == start)
        return Outcome::Old;
      const bool in_now = c.return_to_in ? found.GetMonth() == closed_->GetMonth() && found.GetState() == 1 &&
                                               !fs::exists(from_dir)
                                         : found.GetMonth() == closed_->GetMonth() && found.GetState() == 2 &&
                                               testsupport::ReadFileTree(closed_month) == closed_month_tree &&
                                               testsupport::ReadFileTree(archive) == archive_tree &&
                                               gdpr_count(*closed_) == gdpr_before;
      return in_now ? Outcome::New : Outcome::Neither;
    };
    const auto events_right = [&](Outcome o) {
      // The next start finished or undid the action: its journal is gone.
      if (!c.return_to_in && fs::exists(mainwindow::MonthBackJournalPath(*closed_))) return false;
      std::vector<int> events = log_events(*closed_);
      if (o == Outcome::Old) return events == events_before;
      return events.size() == events_before.size() + 1 && events.back() == event;
    };
    // The old state of these actions is the start of the next round, so a
    // repeat is judged from the start again.
    const KillCounts counts = kill_at_random(start, action, judge, events_right, 30, 71u + event);
    counts.report(c.name);
    EXPECT_EQ(counts.neither, 0);
    EXPECT_EQ(counts.events_wrong, 0);
    EXPECT_EQ(counts.not_repeatable, 0);
    TearDown();
  }
}

// A year change killed part way whose journal was then damaged (cut short,
// overwritten): the next start says so and changes nothing of the company,
// the month being made stays out of the periods offered, and with the
// journal whole again the next start sorts the year change out as always.
TEST_F(MonthCycleKillTest, ADamagedJournalOfAStoppedYearChangeIsToldAndLosesNothing) {
  ASSERT_NO_FATAL_FAILURE(open_december());
  const Tree start = testsupport::ReadFileTree(company_root());
  base::TParamSpust_obj next(*closed_);
  next.SetPeriod(static_cast<std::uint8_t>(closed_->GetMonth() + 1), 1);
  const std::string journal = mainwindow::NewMonthJournalPath(next);
  const auto new_month = [this] { return mainwindow::StartNewMonth(steps_); };
  start_again();
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(testsupport::RunInChild(new_month), 0) << dialogs().texts();
  const long span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  // Killed until a kill leaves the year change's journal behind.
  std::mt19937 random(55u);
  std::uniform_int_distribution<long> at(span / 10, span);
  bool stopped = false;
  for (int i = 0; i < 60 && !stopped; ++i) {
    testsupport::PutFileTree(company_root(), start);
    start_again();
    stopped = testsupport::RunInChild(new_month, at(random)) == -SIGKILL && fs::exists(journal);
  }
  // A loaded machine can stretch the run past every point drawn from the
  // first run's span: then the kill waits for the journal itself.
  if (!stopped) {
    testsupport::PutFileTree(company_root(), start);
    start_again();
    stopped = testsupport::RunInChildUntil(new_month, [&] { return fs::exists(journal); }) == -SIGKILL &&
              fs::exists(journal);
  }
  ASSERT_TRUE(stopped) << "no kill stopped the year change with its journal";
  // A kill inside a rewrite of the journal leaves that write's temporary
  // beside it, which the next start clears with every interrupted write's;
  // what is asked here is what a damaged journal itself does.
  for (const std::string& temporary : testsupport::LeftoverWriteFiles(journal)) fs::remove(temporary);
  const std::string whole = core::ReadFileToString(journal);
  const Tree left = testsupport::ReadFileTree(company_root());
  for (const std::string& damaged : {whole.substr(0, whole.size() * 2 / 3), std::string(whole.size(), '\xA5')}) {
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << damaged;
    const Tree damaged_tree = testsupport::ReadFileTree(company_root());
    const base::TParamSpust_obj found = next_start();
    EXPECT_TRUE(dialogs().saw("Deník přerušené akce nelze použít")) << dialogs().texts();
    EXPECT_EQ(testsupport::ReadFileTree(company_root()), damaged_tree) << "nothing undone or finished";
    EXPECT_FALSE(found.GetMonth() == next.GetMonth() && found.GetState() == 1) << "the month being made is offered";
  }
  std::ofstream(journal, std::ios::binary | std::ios::trunc) << whole;
  ASSERT_EQ(testsupport::ReadFileTree(company_root()), left);
  const base::TParamSpust_obj found = next_start();
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_TRUE((found.GetMonth() == closed_->GetMonth() && found.GetState() == 2 &&
               !fs::exists(next.GetPeriodDataDir(0))) ||
              (found.GetMonth() == next.GetMonth() && found.GetState() == 1))
      << "the closed year or the new one";
  TearDown();
}

// The files of a tree without its folders (an empty folder holds nothing).
Tree files_only(const Tree& t) {
  Tree files;
  for (const auto& [name, bytes] : t)
    if (bytes != "<dir>") files[name] = bytes;
  return files;
}

// The personnel month, and the payroll's new month that merges the work
// copy it made, killed anywhere: the company as it was (the work copy with
// it), or the whole new month; the merged month takes the personnel
// accountant's change and the employee entered in IPE.
TEST_F(MonthCycleKillTest, APersonnelMonthAndTheNewMonthMergingItKilledAnywhereAreWholeOrNotThere) {
  struct Case {
    const char* name;
    bool merge;
  };
  for (const Case c : {Case{"personnel month", false}, Case{"new month merging the work copy", true}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(open(1));
    core::ScopedProtocolViewer quiet(std::make_unique<core::RecordingProtocolViewer>());
    base::TParamSpust_obj ipe(*closed_), in(*closed_);
    ipe.SetPeriod(2, 3);
    in.SetPeriod(2, 1);
    const auto personnel_month = [] {
      mainwindow::TPersonnelMonthSteps steps;
      steps.confirm = [] { return true; };
      return mainwindow::StartNewPersonnelMonth(steps);
    };
    if (c.merge) {
      ASSERT_TRUE(personnel_month()) << dialogs().texts();
      // The personnel accountant renames one employee and enters another.
      {
        master::TExtObjectListKmen list;
        ASSERT_EQ(list.LoadIncludingStatus30(nullptr), core::LoadResult::Loaded);
        list.RecordAt(1)->m().set_text(kf::PRIJMENI, "Nová");
        ASSERT_TRUE(list.SaveAll());
        (void)params::CompanyParams();
        auto stream = master::TKmenStream::CreateWithSecondFile(ipe.GetMasterFilePath());
        ASSERT_EQ(stream->ReadFileLabel('K', false), base::TReadLockResult::Read);
        master::KmenImage image;
        ASSERT_EQ(stream->ReadRecord(image, 1, false, true), base::TReadLockResult::Read);
        const std::int32_t id = static_cast<std::int32_t>(stream->Label()->ExtraValue()) + 1;
        image.m().set_u16(kf::FPOS, static_cast<std::uint16_t>(stream->GetRecordCount()));
        image.m().set_i32(kf::ID_ZAM, id);
        image.m().set_i32(kf::OSCIS, 99);
        image.m().set_text(kf::PRIJMENI, "Kubát");
        image.m().set_u8(kf::PRACSTAV, 0);
        ASSERT_TRUE(stream->WriteRecord(image, false));
        stream->Label()->SetExtraValue(static_cast<std::uint32_t>(id));
        ASSERT_TRUE(stream->WriteFileLabel('K', false));
      }
      start_again();
    }
    {
      // The master file's companion, as any use of the closed month makes it.
      master::TExtObjectListKmen list;
      ASSERT_EQ(list.LoadIncludingStatus30(nullptr), core::LoadResult::Loaded);
    }
    const Tree start = testsupport::ReadFileTree(company_root());
    const Tree ipe_start = testsupport::ReadFileTree(ipe.GetPeriodDir(0));
    const std::vector<int> events_before = log_events(*closed_);
    const std::function<bool()> action =
        c.merge ? std::function<bool()>([this] { return mainwindow::StartNewMonth(steps_); }) : personnel_month;
    const base::TParamSpust_obj& made = c.merge ? in : ipe;

    // What one uninterrupted run leaves.
    ASSERT_EQ(testsupport::RunInChild(action), 0) << dialogs().texts();
    const std::string made_master = core::ReadFileToString(made.GetMasterFilePath());
    const Tree made_files = names_only(testsupport::ReadFileTree(made.GetPeriodDataDir(0)));
    const std::vector<int> events_after = log_events(*closed_);
    if (c.merge) {
      master::TExtObjectListKmen merged;
      merged.SourceKind = 3;
      merged.SetFileName(made.GetMasterFilePath());
      ASSERT_EQ(merged.LoadIncludingStatus30(nullptr), core::LoadResult::Loaded);
      ASSERT_EQ(merged.Count(), 4);
      EXPECT_EQ(merged.RecordAt(1)->m().text(kf::PRIJMENI), "Nová");
      EXPECT_EQ(merged.RecordAt(3)->m().i32(kf::OSCIS), 99);
    }
    testsupport::PutFileTree(company_root(), start);

    const auto judge = [&](const base::TParamSpust_obj&) {
      base::TParamSpust_obj found(*closed_);
      found.FindCurrentPeriod(true);
      if (files_only(testsupport::ReadFileTree(company_root())) == files_only(start)) return Outcome::Old;
      if (found.GetMonth() == 2 && found.GetState() == (c.merge ? 1 : 3) &&
          core::ReadFileToString(made.GetMasterFilePath()) == made_master &&
          names_only(testsupport::ReadFileTree(made.GetPeriodDataDir(0))) == made_files &&
          (!c.merge || testsupport::ReadFileTree(ipe.GetPeriodDir(0)) == ipe_start))
        return Outcome::New;
      return Outcome::Neither;
    };
    const auto events_right = [&](Outcome o) {
      return log_events(*closed_) == (o == Outcome::Old ? events_before : events_after);
    };
    const KillCounts counts = kill_at_random(start, action, judge, events_right, 30, c.merge ? 3313u : 3303u);
    counts.report(c.name);
    EXPECT_EQ(counts.neither, 0);
    EXPECT_EQ(counts.events_wrong, 0);
    EXPECT_EQ(counts.not_repeatable, 0);
    TearDown();
  }
}

}  // namespace
