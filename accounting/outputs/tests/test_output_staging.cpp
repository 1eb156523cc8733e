// The outputs of a run against a kill and against a second program: killed
// anywhere, the folders hold the earlier run's outputs or all of the new
// ones, never a mix; two programs writing the outputs of one folder at once
// leave the whole set of one of them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "accounting/outputs/output_staging.h"
#include "accounting/outputs/tests/output_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/killed_child.h"

namespace {

namespace fs = std::filesystem;
using namespace pel;
using namespace pel::accounting;
using namespace pel::accounting::outputs;
using namespace pel::accounting::outputs::testing;

// Every file of the two folders (not the staging folder) with its bytes.
using FolderState = std::map<std::string, std::string>;

struct StagedOutputs : ::testing::Test {
  StagedOutputs() {
    settings = May2026(95);
    settings.accounting_dir = dir.make_dir("ucto");
    settings.report_dir = dir.make_dir("ses");
  }
  static PostingLists Lists(int count, std::int32_t amount) {
    PostingLists lists;
    lists.wage_items.emplace();
    for (int i = 0; i < count; ++i)
      lists.wage_items->push_back(MakePosting(i % 2 == 0 ? 521000 : 331000, i % 2 == 0 ? amount : 0,
                                              i % 2 == 0 ? 0 : amount));
    lists.deductions = std::vector{MakePosting(336000, amount, 0)};
    return lists;
  }
  bool Write(const PostingLists& lists, MessageLines& window) const {
    ScriptedServices services;
    WriteOutputsAllOrNothing(settings, lists, services, window);
    for (const MessageLine& l : window.Lines())
      if (l.style == LineStyle::Error) return false;
    return true;
  }
  bool Write(const PostingLists& lists) const {
    MessageLines window;
    return Write(lists, window);
  }
  FolderState Now() const {
    FolderState state;
    for (const std::string& d : {settings.accounting_dir, settings.report_dir}) {
      std::error_code ec;
      for (fs::directory_iterator it(d, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        state[it->path().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      }
    }
    return state;
  }
  void Restore(const FolderState& state) const {
    for (const std::string& d : {settings.accounting_dir, settings.report_dir}) {
      fs::remove_all(d);
      fs::create_directories(d);
    }
    for (const auto& [path, bytes] : state) std::ofstream(path, std::ios::binary) << bytes;
  }
  bool StagingLeft() const { return fs::exists(settings.accounting_dir + kOutputStagingFolder); }

  pel::samples::TempDir dir;
  OutputSettings settings;
};

TEST_F(StagedOutputs, ARunKilledAnywhereLeavesTheEarlierOutputsOrAllTheNewOnes) {
  const PostingLists earlier = Lists(40, 100), now = Lists(4000, 700);
  ASSERT_TRUE(Write(earlier));
  const FolderState old_state = Now();
  ASSERT_GE(old_state.size(), 4u) << "records, fixed copy, control file and listing";
  EXPECT_FALSE(StagingLeft());

  const auto write_now = [&] { return Write(now); };
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(pel::testsupport::RunInChild(write_now), 0);
  const long span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  const FolderState new_state = Now();
  ASSERT_NE(new_state, old_state);
  EXPECT_EQ(new_state.size(), old_state.size());

  std::mt19937 random(66u);
  std::uniform_int_distribution<long> at(0, span + span / 10);
  int killed = 0, mixed = 0, not_repeatable = 0;
  for (int round = 0; round < 20; ++round) {
    Restore(old_state);
    if (pel::testsupport::RunInChild(write_now, at(random)) == -SIGKILL) ++killed;
    // What the next output step finds first.
    (void)RecoverAccountingOutputs(settings.accounting_dir);
    const FolderState left = Now();
    if (left != old_state && left != new_state) ++mixed;
    if (StagingLeft()) ADD_FAILURE() << "the staging folder outlived the recovery";
    if (pel::testsupport::RunInChild(write_now) != 0 || Now() != new_state) ++not_repeatable;
  }
  std::printf("accounting outputs: %d of 20 killed, %d mixed, %d not repeatable\n", killed, mixed, not_repeatable);
  EXPECT_GT(killed, 0);
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(not_repeatable, 0);
}

// The lines of the window name the folders the user knows, never the
// staging folder the files were written in.
TEST_F(StagedOutputs, TheWindowNamesTheAccountingFolder) {
  // The Money document names the file it made.
  settings.format_code = 86;
  MessageLines window;
  ASSERT_TRUE(Write(Lists(4, 100), window));
  bool names_folder = false;
  for (const MessageLine& l : window.Lines()) {
    EXPECT_EQ(l.text.find(kOutputStagingFolder), std::string::npos) << l.text;
    names_folder = names_folder || l.text.find(settings.accounting_dir) != std::string::npos ||
                   l.text.find(settings.report_dir) != std::string::npos;
  }
  EXPECT_TRUE(names_folder);
}

// An invoice run removes every invoice file of the earlier run, FAKTURY10
// and above too, together with putting its own in place.
TEST_F(StagedOutputs, AnInvoiceRunReplacesAllInvoiceFilesOfTheEarlierRun) {
  settings = May2026(51);
  settings.accounting_dir = dir.path() + "ucto/";
  settings.report_dir = dir.path() + "ses/";
  for (const char* name : {"FAKTURY1.TXT", "FAKTURY2.TXT", "FAKTURY12.TXT"})
    std::ofstream(settings.accounting_dir + name) << "earlier";
  std::ofstream(settings.accounting_dir + "JINY.TXT") << "kept";
  MessageLines window;
  (void)Write(Lists(6, 100), window);
  const FolderState after = Now();
  EXPECT_FALSE(after.count(settings.accounting_dir + "FAKTURY12.TXT"));
  EXPECT_FALSE(after.count(settings.accounting_dir + "FAKTURY2.TXT"));
  ASSERT_TRUE(after.count(settings.accounting_dir + "FAKTURY1.TXT"));
  EXPECT_NE(after.at(settings.accounting_dir + "FAKTURY1.TXT"), "earlier");
  EXPECT_EQ(after.at(settings.accounting_dir + "JINY.TXT"), "kept");
}

// Two programs writing the outputs of one accounting folder at once: one
// may be refused with its red line; the folder holds the whole set of one.
TEST_F(StagedOutputs, TwoProgramsWritingAtOnceLeaveTheWholeSetOfOne) {
  const PostingLists sets[2] = {Lists(3000, 111), Lists(2000, 222)};
  FolderState whole[2];
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(Write(sets[k]));
    whole[k] = Now();
  }
  int refused = 0;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::fflush(nullptr);
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
      children[k] = fork();
      ASSERT_GE(children[k], 0);
      if (children[k] == 0) {
        close(gate[1]);
        char c;
        (void)read(gate[0], &c, 1);
        _exit(Write(sets[k]) ? 0 : 2);
      }
    }
    close(gate[0]);
    close(gate[1]);
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      if (WEXITSTATUS(status) == 2) ++refused;
    }
    const FolderState left = Now();
    EXPECT_TRUE(left == whole[0] || left == whole[1]) << left.size() << " files";
    EXPECT_FALSE(StagingLeft());
  }
  std::printf("accounting outputs at once: %d of 20 refused\n", refused);
}

}  // namespace
