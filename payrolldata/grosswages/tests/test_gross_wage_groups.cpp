// The gross-wage hand-over file of the period: its stream's record locks
// and label, the items of an employee's group, and the merge of the holiday
// records that rewrites the file and points the master records at the
// groups' new places; a file that is not whole is refused and kept, a
// rewrite killed anywhere leaves the old file or the new one, and two
// programs at the file at once never lose a change or merge twice.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/files/S_Soubor.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "payrolldata/grosswages/GrossWages.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/killed_child.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;
namespace fs = std::filesystem;

namespace {

std::string GrossWageGroupsHeader(std::int32_t key, std::uint16_t details, std::int32_t norm_hours = 0) {
  std::string r(18, '\0');
  std::memcpy(r.data(), &key, 4);
  std::memcpy(r.data() + 4, &details, 2);
  r[7] = 1;
  std::memcpy(r.data() + 8, &norm_hours, 4);
  return r;
}

std::string Detail(std::int32_t key, std::uint8_t kind, std::int32_t crowns, std::int32_t hundredths,
                   std::int32_t centre = 0) {
  std::string r(18, '\0');
  std::memcpy(r.data(), &key, 4);
  r[4] = static_cast<char>(kind);
  std::memcpy(r.data() + 6, &crowns, 4);
  std::memcpy(r.data() + 10, &hundredths, 4);
  std::memcpy(r.data() + 14, &centre, 4);
  return r;
}

std::string Label() {
  std::string r(18, '\0');
  r[1] = 3;
  r[2] = 26;
  r[3] = 5;
  r[4] = 18;
  r[6] = 6;
  r[7] = 'H';
  r[12] = 'I';
  return r;
}

struct GrossWageGroups : ::testing::Test {
  void SetUp() override {
    // Records are locked as a multi-user installation locks them, whatever
    // an earlier test of the process left switched.
    base::SetNetworkLockingOn(true);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    files.WriteParam();
    files.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = 1},
                       {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .hfpos = 7},
                       {.id = 13, .oscis = 103, .name = "ČERNÁ EVA", .hfpos = 8}});
  }
  void WriteFile(const std::string& bytes) {
    std::ofstream(files.path("MZ_DAZUD.DTA"), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string ReadFile() {
    std::ifstream in(files.path("MZ_DAZUD.DTA"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::uint16_t HfPosOnDisk(int record) {
    const auto r = files.ReadRecord("MZ_KMEN.DTA", static_cast<int>(master::kmen::kSize), record);
    return static_cast<std::uint16_t>(r[master::kmen::HFPOS.offset] | (r[master::kmen::HFPOS.offset + 1] << 8));
  }
  // The three employees' links as the master file holds them.
  std::vector<std::uint16_t> Links() { return {HfPosOnDisk(1), HfPosOnDisk(2), HfPosOnDisk(3)}; }
  // What one whole consolidation leaves, run in a child so that this
  // process's files stay as they are.
  struct State {
    std::string file;
    std::vector<std::uint16_t> links;
    bool operator==(const State&) const = default;
  };
  State Now() { return {ReadFile(), Links()}; }

  testsupport::PeriodFilesFixture files{{.month = 5, .plant = 3}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

TEST_F(GrossWageGroups, HolidayRecordsMergeAndTheFileIsWrittenBackWithTheMasterLinks) {
  // Jan: three holiday records around a piece wage; Petr: a header without
  // details; Eva: one holiday record only.
  const std::string jan = GrossWageGroupsHeader(11, 4) + Detail(11, 52, 100, 800, 5) + Detail(11, 10, 1000, 1000, 5) +
                          Detail(11, 52, 200, 1600, 5) + Detail(11, 52, 50, 400, 6);
  const std::string petr = GrossWageGroupsHeader(12, 0);
  const std::string eva = GrossWageGroupsHeader(13, 1) + Detail(13, 52, 70, 700);
  WriteFile(Label() + jan + petr + eva);

  ASSERT_TRUE(ConsolidateGrossWageFile(nullptr)) << host->texts();

  const std::string merged_jan =
      GrossWageGroupsHeader(11, 2) + Detail(11, 10, 1000, 1000, 5) + Detail(11, 52, 350, 2800, 6);
  // Reverse order of the groups; the group without details is gone.
  EXPECT_EQ(ReadFile(), Label() + eva + merged_jan);
  EXPECT_EQ(HfPosOnDisk(1), 3);  // Jan behind Eva's two records
  EXPECT_EQ(HfPosOnDisk(2), 7);  // Petr has no group any more: left as it was
  EXPECT_EQ(HfPosOnDisk(3), 1);
  EXPECT_TRUE(host->entries().empty()) << host->texts();
}

TEST_F(GrossWageGroups, NothingToMergeLeavesTheFileAlone) {
  const struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"only the label", Label()},
      // One group is never consolidated, however many holiday records it has.
      {"one group", Label() + GrossWageGroupsHeader(11, 2) + Detail(11, 52, 100, 800) + Detail(11, 52, 200, 1600)},
      {"single holiday records", Label() + GrossWageGroupsHeader(11, 1) + Detail(11, 52, 100, 800) + GrossWageGroupsHeader(13, 1) +
                                     Detail(13, 52, 10, 100)},
  };
  for (const Case& c : cases) {
    WriteFile(c.file);
    EXPECT_TRUE(ConsolidateGrossWageFile(nullptr)) << c.what;
    EXPECT_EQ(ReadFile(), c.file) << c.what;
    EXPECT_EQ(HfPosOnDisk(1), 1) << c.what;
  }
  // No file: nothing to do.
  fs::remove(files.path("MZ_DAZUD.DTA"));
  EXPECT_TRUE(ConsolidateGrossWageFile(nullptr));
  EXPECT_FALSE(fs::exists(files.path("MZ_DAZUD.DTA")));
  EXPECT_TRUE(host->entries().empty()) << host->texts();
}

TEST_F(GrossWageGroups, AMasterFileInAnotherUsersHandsStopsTheRewriteBeforeAnyChange) {
  const std::string file = Label() + GrossWageGroupsHeader(11, 2) + Detail(11, 52, 100, 800) + Detail(11, 52, 200, 1600) +
                           GrossWageGroupsHeader(13, 1) + Detail(13, 10, 10, 100);
  WriteFile(file);
  auto other = master::TKmenStream::CreateWithSecondFile(files.path("MZ_KMEN.DTA"));
  ASSERT_TRUE(other->LockWholeFile());
  EXPECT_FALSE(ConsolidateGrossWageFile(nullptr));
  EXPECT_EQ(host->texts().find("Chyba,nelze přihrát dazud, jiný uživatel právě edituje kmenové položky.") !=
                std::string::npos,
            true)
      << host->texts();
  EXPECT_EQ(ReadFile(), file);
  other.reset();
  host->clear();
  EXPECT_TRUE(ConsolidateGrossWageFile(nullptr)) << host->texts();
  EXPECT_EQ(ReadFile(), Label() + GrossWageGroupsHeader(13, 1) + Detail(13, 10, 10, 100) + GrossWageGroupsHeader(11, 1) +
                            Detail(11, 52, 300, 2400));
  EXPECT_EQ(HfPosOnDisk(1), 3);
  EXPECT_EQ(HfPosOnDisk(3), 1);
}

// A file the rewrite would make worse is refused with a message and left
// byte for byte, with the master links as they were.
TEST_F(GrossWageGroups, AFileThatIsNotWholeIsRefusedAndKept) {
  const std::string eva = GrossWageGroupsHeader(13, 2) + Detail(13, 52, 70, 700) + Detail(13, 52, 30, 300);
  const struct Case {
    const char* what;
    std::string file;
    const char* told;
  } cases[] = {
      {"the last record a few bytes short", Label() + eva + GrossWageGroupsHeader(11, 1) + Detail(11, 52, 100, 800).substr(0, 11),
       "Soubor HRUBÉ MZDY není regulérní soubor {délka}"},
      {"a label cut short", Label().substr(0, 10), "Soubor HRUBÉ MZDY není regulérní soubor {délka}"},
      // Whole records, but the last group's header counts three details
      // and the file ends after one: written back, the header would take
      // whatever follows for its details.
      {"a group cut short", Label() + eva + GrossWageGroupsHeader(11, 3) + Detail(11, 52, 100, 800),
       "Soubor hrubých mezd je poškozen: zaměstnanci s ID 11 chybí v souboru 2 z 3 vět"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.file);
    host->clear();
    EXPECT_FALSE(ConsolidateGrossWageFile(nullptr));
    EXPECT_NE(host->texts().find(c.told), std::string::npos) << host->texts();
    EXPECT_EQ(ReadFile(), c.file);
    EXPECT_EQ(Links(), (std::vector<std::uint16_t>{1, 7, 8}));
  }
}

// HfPos holds 16 bits: a rewrite that would put a header beyond record
// 65535 would point its employee at someone else's record, so it is
// refused before the file changes.
TEST_F(GrossWageGroups, ARewriteThatWouldPutAHeaderOutOfTheLinksReachIsRefused) {
  std::string petr = GrossWageGroupsHeader(12, 65534);
  for (int i = 0; i < 65534; ++i) petr += Detail(12, 10, 1, 100);
  const std::string start = Label() + GrossWageGroupsHeader(11, 2) + Detail(11, 52, 100, 800) + Detail(11, 52, 200, 1600) + petr +
                            GrossWageGroupsHeader(13, 1) + Detail(13, 10, 10, 100);
  WriteFile(start);
  // Rewritten, Eva would take records 1-2, Petr 3-65537, Jan's header 65538.
  EXPECT_FALSE(ConsolidateGrossWageFile(nullptr));
  EXPECT_NE(host->texts().find("Chyba, při sčítání dovolených hrubých mezd."), std::string::npos) << host->texts();
  EXPECT_TRUE(ReadFile() == start);
  EXPECT_EQ(Links(), (std::vector<std::uint16_t>{1, 7, 8}));
}

// A rewrite killed anywhere leaves the old file or the new one whole,
// never a mixture; the master links may still point at the old places
// (they live in another file), and the next consolidation puts them right.
TEST_F(GrossWageGroups, ARewriteKilledAnywhereLeavesTheOldFileOrTheNewOne) {
  // Enough records that a kill lands inside the rewrite as well as before
  // and after it.
  std::string jan = GrossWageGroupsHeader(11, 4000);
  for (int i = 0; i < 4000; ++i) jan += Detail(11, i % 2 == 0 ? 52 : 10, 10 + i, 100, i % 7);
  const std::string eva = GrossWageGroupsHeader(13, 2) + Detail(13, 52, 70, 700) + Detail(13, 52, 30, 300);
  const std::string start = Label() + jan + eva;
  WriteFile(start);
  const State old_state = Now();

  const auto consolidate = [] { return ConsolidateGrossWageFile(nullptr); };
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(testsupport::RunInChild(consolidate), 0);
  const long span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  const State new_state = Now();
  ASSERT_NE(new_state.file, old_state.file);
  ASSERT_NE(new_state.links, old_state.links);

  std::mt19937 random(57u);
  std::uniform_int_distribution<long> at(0, span + span / 10);
  int killed = 0, neither = 0, stale = 0, not_repeatable = 0;
  for (int round = 0; round < 40; ++round) {
    WriteFile(start);
    files.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = 1},
                       {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .hfpos = 7},
                       {.id = 13, .oscis = 103, .name = "ČERNÁ EVA", .hfpos = 8}});
    ASSERT_EQ(Now(), old_state);
    if (testsupport::RunInChild(consolidate, at(random)) == -SIGKILL) ++killed;
    const State left = Now();
    if (left.file == new_state.file && left.links != new_state.links) ++stale;
    else if (left != old_state && left != new_state) ++neither;
    // The program started again and the hand-over consolidated again.
    if (testsupport::RunInChild(consolidate) != 0 || Now() != new_state) ++not_repeatable;
  }
  std::printf("gross-wage rewrite: %d of 40 killed, %d left with old links, %d neither, %d not repeatable\n",
              killed, stale, neither, not_repeatable);
  EXPECT_GT(killed, 0);
  EXPECT_EQ(neither, 0);
  EXPECT_EQ(not_repeatable, 0);
}

// Two programs consolidating the same file at once: the holiday records
// are merged once (a second rewrite would reverse the groups again) and
// the links follow the file. Programs that open the file in the same
// instant may both be refused ("zkuste později"); the file is then as it
// was and the next attempt merges it.
TEST_F(GrossWageGroups, TwoProgramsConsolidatingAtOnceMergeOnce) {
  const std::string start = Label() + GrossWageGroupsHeader(11, 3) + Detail(11, 52, 100, 800) + Detail(11, 10, 1000, 1000) +
                            Detail(11, 52, 200, 1600) + GrossWageGroupsHeader(13, 2) + Detail(13, 52, 70, 700) +
                            Detail(13, 52, 30, 300);
  const State merged{Label() + GrossWageGroupsHeader(13, 1) + Detail(13, 52, 100, 1000) + GrossWageGroupsHeader(11, 2) +
                         Detail(11, 10, 1000, 1000) + Detail(11, 52, 300, 2400),
                     {3, 7, 1}};
  int both_refused = 0;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    WriteFile(start);
    files.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = 1},
                       {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .hfpos = 7},
                       {.id = 13, .oscis = 103, .name = "ČERNÁ EVA", .hfpos = 5}});
    // Both wait on the pipe and start the moment it closes.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::fflush(nullptr);
    pid_t children[2];
    for (pid_t& child : children) {
      child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(gate[1]);
        char c;
        (void)read(gate[0], &c, 1);
        _exit(ConsolidateGrossWageFile(nullptr) ? 0 : 1);
      }
    }
    close(gate[0]);
    close(gate[1]);
    int succeeded = 0;
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));  // a refusal is an answer, a crash is not
      if (WEXITSTATUS(status) == 0) ++succeeded;
    }
    if (succeeded == 0) {
      ++both_refused;
      EXPECT_EQ(ReadFile(), start);
      EXPECT_TRUE(ConsolidateGrossWageFile(nullptr)) << host->texts();
    }
    EXPECT_TRUE(Now() == merged) << ReadFile().size() << " bytes";
  }
  EXPECT_LT(both_refused, 10);
}

// While another program holds the file for a change of its own, the
// consolidation is refused and changes nothing; once that program has
// written, the consolidation builds on its change.
TEST_F(GrossWageGroups, AFileAnotherProgramIsChangingIsNotRewrittenUnderIt) {
  const std::string start = Label() + GrossWageGroupsHeader(11, 2) + Detail(11, 52, 100, 800) + Detail(11, 52, 200, 1600) +
                            GrossWageGroupsHeader(13, 1) + Detail(13, 10, 10, 100);
  WriteFile(start);
  int to_parent[2], to_child[2];
  ASSERT_EQ(pipe(to_parent), 0);
  ASSERT_EQ(pipe(to_child), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 0;
    {
      auto theirs = THrubeMzdyStream::CreateForUpdate(files.path("MZ_DAZUD.DTA"), 0);
      TVetaHrubychMezd r{};
      if (theirs->ReadRecordLocked(r.Bytes(), 2, true) != TReadLockResult::Read) code |= 1;
      (void)write(to_parent[1], "h", 1);
      char c;
      (void)read(to_child[0], &c, 1);
      r.set(dazud::KCS, 150);
      if (!theirs->WriteRecordAndUnlock(r.Bytes(), 2)) code |= 2;
    }
    _exit(code);
  }
  char c;
  ASSERT_EQ(read(to_parent[0], &c, 1), 1);
  host->clear();
  EXPECT_FALSE(ConsolidateGrossWageFile(nullptr));
  EXPECT_FALSE(host->entries().empty());  // the user is told
  EXPECT_EQ(ReadFile(), start);
  EXPECT_EQ(Links(), (std::vector<std::uint16_t>{1, 7, 8}));
  ASSERT_EQ(write(to_child[1], "g", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not locked, 2: not written";
  for (int fd : {to_parent[0], to_parent[1], to_child[0], to_child[1]}) close(fd);

  host->clear();
  EXPECT_TRUE(ConsolidateGrossWageFile(nullptr)) << host->texts();
  // 150 of the other program and 200: its change is in the sum.
  EXPECT_EQ(ReadFile(), Label() + GrossWageGroupsHeader(13, 1) + Detail(13, 10, 10, 100) + GrossWageGroupsHeader(11, 1) +
                            Detail(11, 52, 350, 2400));
  EXPECT_EQ(Links(), (std::vector<std::uint16_t>{3, 7, 1}));
}

TEST_F(GrossWageGroups, RowItemsReadBothFormsOfTheRecord) {
  WriteFile(Label() + GrossWageGroupsHeader(11, 1, 1234) + Detail(11, 52, 350, 2800, 6));
  TExtObjectListHrubeMzdyZam list;
  ASSERT_TRUE(list.LoadFromFile(files.path("MZ_DAZUD.DTA")));
  THrubeMzdyZam* g = list.FindById(11);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(list.FindById(12), nullptr);
  const struct Case {
    int row;
    const char* key;
    const char* text;
    double value;
  } cases[] = {
      {0, "Hm000", "11", 11},     {0, "Hm001", "1", 1},       {0, "Hm003", "1", 1},
      {0, "Hm004", "  12.34", 12.34}, {1, "Hm009", "52", 52},  {1, "Hm011", "350", 350},
      {1, "Hm012", "28.00", 28},  {1, "Hm013", "6", 6},       {1, "Hm005", "52", 52},
      {1, "Hm008", "6", 6},       {2, "Hm011", "", 0},        {1, "Hm099", "", 0},
  };
  for (const Case& c : cases) {
    double value = -1;
    std::string text = "x";
    EXPECT_FALSE(g->GetRowItemByKey(c.row, c.key, 0, value, text));
    EXPECT_EQ(text, c.text) << c.row << " " << c.key;
    EXPECT_DOUBLE_EQ(value, c.value) << c.row << " " << c.key;
  }
  g->SumAmountAndHours(false);
  EXPECT_EQ(g->AmountTotal, 350);
  EXPECT_DOUBLE_EQ(g->HoursTotal, 28.0);
  core::TObjectList groups(false);
  groups.AddRef(g);
  auto all = CollectDetailRecords(groups);
  ASSERT_EQ(all->RecordCount(), 1);
  EXPECT_EQ(all->RecordAt(0), g->RecordAt(1));
  // A second load lets the file go and keeps what was loaded.
  EXPECT_TRUE(list.LoadFromFile(files.path("MZ_DAZUD.DTA")));
  EXPECT_EQ(list.FileStream(), nullptr);
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(GrossWageGroups, RecordLocksOfTheStream) {
  WriteFile(Label() + GrossWageGroupsHeader(11, 1) + Detail(11, 52, 350, 2800));
  auto mine = THrubeMzdyStream::CreateForUpdate(files.path("MZ_DAZUD.DTA"), 0);
  // A reader can take no lock: it sees a record as another user's.
  auto theirs = std::make_unique<THrubeMzdyStream>(files.path("MZ_DAZUD.DTA"), base::TOpenSpec::ForRead(0));
  TVetaHrubychMezd r{};
  ASSERT_EQ(mine->ReadRecordLocked(r.Bytes(), 2, true), TReadLockResult::Read);
  EXPECT_EQ(r.i32(dazud::KCS), 350);
  host->clear();
  TVetaHrubychMezd seen{};
  EXPECT_EQ(theirs->ReadRecordLocked(seen.Bytes(), 2, true), TReadLockResult::ReadButLocked);
  EXPECT_EQ(seen.i32(dazud::KCS), 350);
  ASSERT_FALSE(host->entries().empty());
  EXPECT_EQ(host->entries().back().message.caption, "Nelze \"zamknout\"");
  mine->UnlockAll();
  EXPECT_FALSE(mine->IsRecordLocked(2));
  mine.reset();
  auto later = THrubeMzdyStream::CreateForUpdate(files.path("MZ_DAZUD.DTA"), 0);
  EXPECT_EQ(later->ReadRecordLocked(seen.Bytes(), 2, true), TReadLockResult::Read);
}

TEST_F(GrossWageGroups, TheLabelCarriesKindHAndItsByteSix) {
  WriteFile(std::string(18, '\0'));
  auto s = THrubeMzdyStream::CreateForUpdate(files.path("MZ_DAZUD.DTA"), 0);
  ASSERT_TRUE(s->WriteFileLabel('H', false));
  s.reset();
  const std::string label = ReadFile().substr(0, 18);
  EXPECT_EQ(label[7], 'H');
  EXPECT_EQ(label[6], 6);
  EXPECT_EQ(label[4], 18);
  EXPECT_EQ(label[1], 3);
  EXPECT_EQ(label[3], 5);
}

}  // namespace
