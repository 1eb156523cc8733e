// The building of a period's report: the state and the questions that
// stop it, the backups, the submission record, the GUIDs of a rebuilt
// month, the lock between two programs and a run killed part way.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "filings/jmhz/creation/JmhzCreation.h"
#include "filings/jmhz/creation/JmhzGuidRegister.h"
#include "filings/jmhz/creation/JmhzLock.h"
#include "filings/jmhz/creation/tests/jmhz_creation_fixture.h"
#include "filings/records/JmhzFile.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/killed_child.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::filings::jmhzcreation {
namespace {

namespace fs = std::filesystem;
using testing::FakeEmployee;

// Byte-exact content for comparing whole reports; a missing file reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct ReadBack {
  TParJMHZHlasRec header;
  std::vector<TJMHZHlasRec> records;
};

ReadBack Read(const std::string& path) {
  ReadBack out;
  auto in = TJMHZHlasStream::CreateForRead(path, 0);
  in->ReadParameterRecord(out.header);
  // Record 0 is the submission record and is read as the header, so the employees start at 1 and a
  // file with one record gives none.
  for (int n = 1; n < in->GetRecordCount(); ++n) {
    TJMHZHlasRec r;
    EXPECT_EQ(in->ReadRecord(r, n), kJmhzRead);
    out.records.push_back(r);
  }
  return out;
}

// Builds reports in a temporary folder with three prepared employees, a GUID register in memory
// and a dialog host whose answers are queued beforehand. Folder, register and counter live through
// one test, so a second Create there is a rebuild that finds the report and the GUIDs of the
// first.
class JmhzCreation : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the host is moved into the guard, which owns it from then on; the pointer is
    // good as long as guard_ lives.
    dialogs_ = host.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    path_ = dir_.path() + "MZ_JMHZ.DTA";
    for (int i = 1; i <= 3; ++i) people_.push_back(std::make_unique<FakeEmployee>(100 + i));
    // 1000 and 2500 add up to the 3500 expected in item 10034 of the submission record.
    people_[0]->named_s["S_DanZeMzdy"] = 1000;
    people_[1]->named_s["S_DanZeMzdy"] = 2500;
    people_[2]->items["Y62m"] = "98";  // not reported
  }
  // Made anew for each call, since the tests change their copy. It points to people_ and to the
  // fixture itself, so a test that replaces the employees has to call it after doing so. April
  // keeps January's certificates and December's share out of the way.
  JmhzCreationInputs Inputs() {
    JmhzCreationInputs in;
    in.report_path = path_;
    in.state_out = true;
    in.month = 4;
    in.year = 2026;
    in.p924 = "A";
    // Thirteen characters, of which item 10221 takes the first ten: "1234567890".
    in.p088 = "1234567890XYZ";
    in.guid_register = &reg_;
    in.save_register = [this] {
      ++saves_;
      return true;
    };
    in.pvpoj = [](JmhzPvpojTotals& t) {
      t.base_a = 42000;
      t.premium_a = 10416;
      t.employer_discount_count = 2;
      t.premium_to_pay = 13398;
      return true;
    };
    // A fixed time makes item 10005 comparable.
    in.now = [] { return std::string("2026-05-04T10:00:00+02:00"); };
    for (auto& p : people_) in.employees.push_back(p.get());
    return in;
  }
  bool Create(JmhzCreationInputs in) {
    // Cleared first, so that a built flag or protocol line of an earlier run cannot pass for one
    // of this run.
    result_ = JmhzCreationResult{};
    return CreateJmhzReport(0, in, result_);
  }

  samples::TempDir dir_;
  std::string path_;
  payrolldata::TExtObjectListCis reg_{10};
  int saves_ = 0;
  std::vector<std::unique_ptr<FakeEmployee>> people_;
  JmhzCreationResult result_;
  platform::RecordingDialogHost* dialogs_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
};

TEST_F(JmhzCreation, BuildsTheSubmissionAndOneRecordPerReportedEmployee) {
  ASSERT_TRUE(Create(Inputs())) << dialogs_->texts();
  EXPECT_TRUE(result_.built);
  const ReadBack f = Read(path_);
  ASSERT_EQ(f.records.size(), 2u) << "activity type 98 gets no record";
  EXPECT_EQ(f.records[0].Idzam(), 101);
  EXPECT_EQ(f.records[1].Idzam(), 102);
  const TParJMHZHlasRec& h = f.header;
  EXPECT_EQ(h.Text("10034"), "3500");
  // A GUID as text: 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(h.Text("10001").size(), 36u);
  EXPECT_EQ(h.Text("10007"), "R");
  EXPECT_EQ(h.Text("10470"), "#OK");
  EXPECT_EQ(h.Text("10010"), "4");
  EXPECT_EQ(h.Text("10011"), "2026");
  EXPECT_EQ(h.Text("10005"), "2026-05-04T10:00:00+02:00");
  EXPECT_EQ(h.Text("10221"), "1234567890");
  EXPECT_EQ(h.Text("10023"), "42000");
  EXPECT_EQ(h.Text("10030"), "2");
  EXPECT_EQ(h.Text("10033"), "13398");
  EXPECT_EQ(h.Text("10006"), "###");
  EXPECT_EQ(h.Text("10452"), "") << "the mandatory share only in December";
  EXPECT_EQ(saves_, 1);
  EXPECT_FALSE(JmhzGuidRegisterChanged());
  // The register keeps the GUID and the type letter in one text joined by a slash, here with the R
  // of item 10007.
  EXPECT_EQ(reg_.ContentByNumber(FormGuidKey(kSubmissionOwnerId, 4, 0)), h.Text("10001") + "/R");

  // Nobody reported: only the submission record.
  people_.clear();
  // The report exists by now, so the question about building it again comes and takes this answer.
  dialogs_->queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(Create(Inputs()));
  // One record length means record 0 alone.
  EXPECT_EQ(fs::file_size(path_), static_cast<std::uintmax_t>(kJmhzFileRecordLength));
}

// The register lives through both builds, and the second must take the forms from it: employee
// 102, whose entry is set to O in between, comes back with O and the same GUID, while 101 keeps R.
TEST_F(JmhzCreation, ARebuiltMonthKeepsEveryFormsGuidAndTypeLetter) {
  ASSERT_TRUE(Create(Inputs()));
  const ReadBack first = Read(path_);
  // The editors changed one form to a correction in between.
  reg_.SetEntry(FormGuidKey(102, 4, 0), first.records[1].Text("10012") + "/O");
  dialogs_->queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(Create(Inputs()));
  EXPECT_TRUE(dialogs_->saw("Opravdu chcete znovu vytvořit a naplnit soubor JMHZ ?"));
  const ReadBack again = Read(path_);
  EXPECT_EQ(again.header.Text("10001"), first.header.Text("10001"));
  ASSERT_EQ(again.records.size(), 2u);
  EXPECT_EQ(again.records[0].Text("10012"), first.records[0].Text("10012"));
  EXPECT_EQ(again.records[0].Text("10016"), "R");
  EXPECT_EQ(again.records[1].Text("10012"), first.records[1].Text("10012"));
  EXPECT_EQ(again.records[1].Text("10016"), "O");
}

TEST_F(JmhzCreation, DeclinedRebuildWrongStateOrRefusedQuestionsLeaveTheReport) {
  ASSERT_TRUE(Create(Inputs()));
  const std::string before = ReadAll(path_);
  dialogs_->queue_answer(platform::Answer::No);
  // True says that there is a report to show, not that one was built, so declining the rebuild is
  // no failure.
  EXPECT_TRUE(Create(Inputs())) << "the existing report may be shown";
  EXPECT_EQ(ReadAll(path_), before);

  dialogs_->queue_answer(platform::Answer::Yes);
  JmhzCreationInputs not_out = Inputs();
  // The rebuild is agreed to, so it is the state alone that stops this run.
  not_out.state_out = false;
  EXPECT_FALSE(Create(not_out));
  EXPECT_TRUE(dialogs_->saw(kJmhzNotOutMessage));
  EXPECT_EQ(ReadAll(path_), before);

  // January without last year's certificates, the question declined.
  dialogs_->clear();
  dialogs_->queue_answer(platform::Answer::Yes);
  // Answers are used in the order queued: Yes to the rebuild, then No to going on without the
  // certificates.
  dialogs_->queue_answer(platform::Answer::No);
  JmhzCreationInputs january = Inputs();
  january.month = 1;
  EXPECT_FALSE(Create(january));
  EXPECT_TRUE(dialogs_->saw("(4.4.1.1) vytvořit a znovu pustit plnění JMHZ }"));
  EXPECT_EQ(ReadAll(path_), before);

  // The statement failing stops the creation as well.
  dialogs_->queue_answer(platform::Answer::Yes);
  JmhzCreationInputs no_pvpoj = Inputs();
  no_pvpoj.pvpoj = [](JmhzPvpojTotals&) { return false; };
  EXPECT_FALSE(Create(no_pvpoj));
  EXPECT_EQ(ReadAll(path_), before);
  EXPECT_FALSE(fs::exists(dir_.path() + "MZ_JMHZ2.DTA")) << "nothing copied before the creation could go on";
}

TEST_F(JmhzCreation, JanuaryAndDecemberAddTheirProtocolLines) {
  // No report exists yet, so this Yes goes to the question about the missing certificates. Only
  // the withholding ones are present, and so only the advance ones get a line.
  dialogs_->queue_answer(platform::Answer::Yes);
  JmhzCreationInputs january = Inputs();
  january.month = 1;
  january.withholding_certificates = true;
  ASSERT_TRUE(Create(january));
  // The line names December of the year before the report: 12/2025 for January 2026.
  EXPECT_TRUE(result_.protocol.Has("Leden - plnění dat z potvrzení o zdanitelných příjmech (zálohová + srážková) ( 12/2025) "));
  EXPECT_TRUE(result_.protocol.Has("JMHZ nebude obsahovat \"Potvrzení o zdanitelných příjmech (zálohová) loňského roku.\""));
  EXPECT_FALSE(result_.protocol.Has("(srážková) loňského roku.\""));

  struct Case {
    bool computed;
    const char* text;
    bool line;
  };
  // A computed share gives "###" in the three items, not the 4.1 handed over; a failed one gives
  // "0" in each of them and adds the protocol line.
  for (const Case& c : {Case{true, "###", false}, Case{false, "0", true}}) {
    dialogs_->queue_answer(platform::Answer::Yes);
    JmhzCreationInputs december = Inputs();
    december.month = 12;
    december.disabled_share = [&c](JmhzDisabledShare& s) {
      s.share = "4.1";
      return c.computed;
    };
    ASSERT_TRUE(Create(december));
    const ReadBack f = Read(path_);
    for (const char* code : {"10452", "10038", "10039"}) EXPECT_EQ(f.header.Text(code), c.text) << code;
    EXPECT_EQ(result_.protocol.Has("Chyba plnění povinného podílu, kontaktujte firmu Kovra, s.r.o."), c.line);
  }
}

TEST_F(JmhzCreation, EveryRebuildKeepsTheLastReportAsANumberedBackup) {
  ASSERT_TRUE(Create(Inputs()));
  EXPECT_FALSE(fs::exists(dir_.path() + "MZ_JMHZ1.DTA")) << "nothing to keep on the first build";
  // Read before the rebuild, because the backup has to equal the report as it was then. The first
  // rebuild fills number 1, the next one number 2.
  const std::string first = ReadAll(path_);
  dialogs_->queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(Create(Inputs()));
  EXPECT_EQ(ReadAll(dir_.path() + "MZ_JMHZ1.DTA"), first);
  const std::string second = ReadAll(path_);
  dialogs_->queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(Create(Inputs()));
  EXPECT_EQ(ReadAll(dir_.path() + "MZ_JMHZ2.DTA"), second);

  // Numbers 1 and 2 are taken by the rebuilds above; the loop occupies the rest, so that no number
  // is free for another copy.
  for (int n = 3; n <= kJmhzBackupCount; ++n) samples::write_file_at(dir_.path() + "MZ_JMHZ" + std::to_string(n) + ".DTA", "x");
  EXPECT_FALSE(CopyToNumberedBackup(path_));
  dialogs_->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(Create(Inputs())) << "all backups used: the creation goes on";
  EXPECT_FALSE(fs::exists(dir_.path() + "MZ_JMHZ41.DTA"));
}

TEST_F(JmhzCreation, AFailedEmployeeWriteLeavesThePreviousReportWhole) {
  ASSERT_TRUE(Create(Inputs()));
  const std::string before = ReadAll(path_);
  std::vector<std::unique_ptr<FakeEmployee>> four;
  for (int i = 0; i < 4; ++i) four.push_back(std::make_unique<FakeEmployee>(200 + i));
  // A disk that takes the old report's size and a record more: the fourth
  // employee's record cannot be written.
  const int rc = testsupport::RunInChild([&] {
    // A write past the limit raises SIGXFSZ, which would end the child. Ignored, it makes the
    // write itself fail, and the creation gets to handle the error.
    std::signal(SIGXFSZ, SIG_IGN);
    // The old report has three records. Four employees need five, so four record lengths and 10
    // bytes let record 0 and three employees through and cut the fourth. The limit is set in a
    // child because the lowered hard limit would stay with the process.
    const rlim_t limit = static_cast<rlim_t>(kJmhzFileRecordLength) * 4 + 10;
    const rlimit lim{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return false;
    dialogs_->queue_answer(platform::Answer::Yes);
    JmhzCreationInputs in = Inputs();
    in.employees.clear();
    for (auto& p : four) in.employees.push_back(p.get());
    const bool ok = Create(in);
    // Checked inside the child, since its dialogs and counters do not come back to the parent. The
    // 2 is one save from the first build, inherited by the child, and one from the failed run: the
    // register is saved even then.
    return !ok && dialogs_->saw("Nepodařilo se uložit záznam zaměstnance:\rNovák Jan\rdo souboru:\r" + path_) &&
           result_.protocol.Has("Interní zápisu věty JMHZ zaměstnance") && saves_ == 2;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(ReadAll(path_), before) << "the previous report stays, record 0 and all";
  for (const auto& e : fs::directory_iterator(dir_.path()))
    EXPECT_EQ(e.path().filename().string().find(".new"), std::string::npos) << e.path();

  // A folder in the way of the new file stops the creation the same way.
  fs::create_directories(path_ + ".new/x");
  // The folder has an entry inside, so a plain remove cannot clear it out of the way.
  dialogs_->queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(Create(Inputs()));
  EXPECT_TRUE(dialogs_->saw("Nepodařilo se vytvořit vše správně"));
  EXPECT_EQ(ReadAll(path_), before);
}

TEST_F(JmhzCreation, KilledAnywhereTheReportIsTheOldOneOrTheWholeNewOne) {
  ASSERT_TRUE(Create(Inputs()));
  const std::string before = ReadAll(path_);
  std::vector<std::unique_ptr<FakeEmployee>> many;
  for (int i = 0; i < 2000; ++i) many.push_back(std::make_unique<FakeEmployee>(1000 + i));
  // Record 0 and one record for each of the 2000 employees, 2001 in all.
  const std::uintmax_t whole = static_cast<std::uintmax_t>(kJmhzFileRecordLength) * (many.size() + 1);
  // The fixed seed repeats the same delays from run to run; how far a child gets in that time
  // still depends on the machine.
  std::mt19937 rng(78);
  int old_seen = 0, new_seen = 0;
  for (int round = 0; round < 8; ++round) {
    const long delay = std::uniform_int_distribution<long>(0, 60000)(rng);
    const int rc = testsupport::RunInChild(
        [&] {
          dialogs_->queue_answer(platform::Answer::Yes);
          JmhzCreationInputs in = Inputs();
          in.employees.clear();
          for (auto& p : many) in.employees.push_back(p.get());
          return Create(in);
        },
        delay);
    ASSERT_NE(rc, -1000);
    const std::string now = ReadAll(path_);
    if (now == before) {
      ++old_seen;
      continue;
    }
    // A file that differs from the old one must be complete, in its length and in a readable
    // header; a part of the new report fails here.
    ++new_seen;
    EXPECT_EQ(fs::file_size(path_), whole) << "round " << round << " rc " << rc;
    EXPECT_EQ(Read(path_).header.Text("10011"), "2026");
    // The old report is put back, so that the next round starts from it and the comparison with
    // before stays valid.
    samples::write_file_at(path_, before);
  }
  // The next creation (holding the lock) starts from a clean folder again.
  dialogs_->queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(Create(Inputs()));
  for (const auto& e : fs::directory_iterator(dir_.path()))
    EXPECT_EQ(e.path().filename().string().find(".new"), std::string::npos) << e.path();
  // Recorded and not asserted, because which of the two a round meets is a matter of timing.
  RecordProperty("old", old_seen);
  RecordProperty("new", new_seen);
}

TEST(JmhzLock, ASecondProgramIsRefusedWhileTheFirstHoldsTheLock) {
  samples::TempDir dir;
  const std::string ready = dir.path() + "ready";
  bool refused = false, checked = false;
  // The first function runs in the child, which takes the lock and sleeps on it; the second is
  // tried in the parent until it returns true, and then the child is killed with the lock still
  // held.
  const int rc = testsupport::RunInChildUntil(
      [&] {
        std::unique_ptr<platform::SharedFile> holder;
        bool created = false;
        if (!AcquireJmhzLock(holder, dir.path(), kJmhzLockName, created) || !created) return false;
        // Written only after the lock was taken, so the parent cannot make its attempt too early.
        samples::write_file_at(ready, "1");
        std::this_thread::sleep_for(std::chrono::seconds(20));
        return true;
      },
      [&] {
        if (!fs::exists(ready)) return false;
        std::unique_ptr<platform::SharedFile> mine;
        bool created = true;
        refused = !AcquireJmhzLock(mine, dir.path(), kJmhzLockName, created);
        checked = true;
        return true;
      });
  EXPECT_LT(rc, 0) << "the holder was killed while holding";
  // Tells a real refusal from a parent that never got to try, as refused is false in both the
  // untried and the granted case.
  ASSERT_TRUE(checked);
  EXPECT_TRUE(refused);

  // The lock died with its holder; the file left behind is replaced.
  std::unique_ptr<platform::SharedFile> mine;
  bool created = false;
  ASSERT_TRUE(AcquireJmhzLock(mine, dir.path(), kJmhzLockName, created));
  EXPECT_TRUE(created);
  // Starts as true, so the check for false shows that the call itself has set it.
  bool again = true;
  EXPECT_TRUE(AcquireJmhzLock(mine, dir.path(), kJmhzLockName, again)) << "held here already";
  EXPECT_FALSE(again);
  // An empty holder means a new open of the file, and that is refused even within the same
  // program. Reentry works only through a holder that already has the lock.
  std::unique_ptr<platform::SharedFile> other;
  bool other_created = true;
  EXPECT_FALSE(AcquireJmhzLock(other, dir.path(), kJmhzLockName, other_created)) << "a second open in one program";
  // Letting go closes the file but does not delete it, so the presence of the file says nothing
  // about the lock.
  mine.reset();
  EXPECT_TRUE(fs::exists(dir.path() + kJmhzLockName)) << "the file stays after the release";

  auto host = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* dialogs = host.get();
  platform::ScopedDialogHost guard(std::move(host));
  {
    JmhzLockGuard first(dir.path());
    ASSERT_TRUE(first.held());
    std::unique_ptr<platform::SharedFile> outside;
    bool c = false;
    EXPECT_FALSE(AcquireJmhzLock(outside, dir.path(), kJmhzLockName, c));
    // Finds the program's holder filled by the first guard, so it counts as held without taking
    // anything, and the lock stays with the first.
    JmhzLockGuard nested(dir.path());
    EXPECT_TRUE(nested.held()) << "reentrant for this program";
  }
  EXPECT_FALSE(dialogs->saw(kJmhzLockedMessage));
  EXPECT_EQ(JmhzLockHolder(), nullptr);

  // Another user holds it: the guard tells so and holds nothing.
  std::unique_ptr<platform::SharedFile> someone;
  bool someone_created = false;
  // The lock goes into a holder of the test's own and not into JmhzLockHolder, so to the guard it
  // looks like one held by another program.
  ASSERT_TRUE(AcquireJmhzLock(someone, dir.path(), kJmhzLockName, someone_created));
  {
    JmhzLockGuard refused(dir.path());
    EXPECT_FALSE(refused.held());
  }
  EXPECT_TRUE(dialogs->saw(kJmhzLockedMessage));
  EXPECT_EQ(JmhzLockHolder(), nullptr);
}

}  // namespace
}  // namespace pel::filings::jmhzcreation
