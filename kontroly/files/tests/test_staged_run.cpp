// The staging of a run's period files: nothing reaches the period before
// the commit, an interrupted commit is finished by the next run, leftovers
// of an interrupted run are discarded, and one run at a time works over a
// period.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <thread>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/StagedRun.h"
#include "platform/files/folder_lock.h"
#include "platform/files/shared_file.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/killed_child.h"

namespace pel::kontroly {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A staged copy is the run's alone: its records are kept in memory, read
// back from there, and reach the file at Close. A file of the period folder
// itself is written record by record as ever, for other users to see.
TEST(StagedRun, AStagedCopyIsWrittenAtCloseAndAPeriodFileAtOnce) {
  struct Case {
    bool staged;
    const char* before_close;
  };
  for (const Case c : {Case{true, "AAAABBBB"}, Case{false, "AAAAxyzw"}}) {
    SCOPED_TRACE(c.staged);
    samples::TempDir dir;
    if (c.staged) fs::create_directory(dir.path() + kStagingFolderName);
    const std::string path = (c.staged ? dir.path() + kStagingFolderName + "/" : dir.path()) + "MZ_MESP.DTA";
    std::ofstream(path, std::ios::binary) << "AAAABBBB";
    TPeriodFile file(path, 4, true, TPeriodFile::Mode::Update);
    const std::vector<std::uint8_t> rec{'x', 'y', 'z', 'w'};
    file.Write(1, rec);
    file.Write(3, rec);  // record 2 becomes a free (zero) record
    std::vector<std::uint8_t> back(4);
    file.Read(1, back);
    EXPECT_EQ(back, rec);
    EXPECT_EQ(file.RecordCount(), 4);
    EXPECT_EQ(Read(path).substr(0, 8), c.before_close);
    file.Close();
    EXPECT_EQ(Read(path), std::string("AAAAxyzw") + std::string(4, '\0') + "xyzw");
  }
}

TEST(StagedRun, PutsChangedFilesInPlaceOnlyAtTheCommit) {
  samples::TempDir dir;
  const std::string kmen = dir.write_file("MZ_KMEN.DTA", "master");
  const std::string mesp = dir.write_file("mz_mesp.dta", "items");
  dir.write_file("MZ_ZALOH.DTA", "not a file of the run");
  ::chmod(kmen.c_str(), 0640);
  const std::string staging = dir.path() + kStagingFolderName + "/";
  {
    StagedRun run(dir.path());
    EXPECT_EQ(run.StagingDir(), staging);
    EXPECT_EQ(Read(staging + "MZ_KMEN.DTA"), "master");
    EXPECT_EQ(Read(staging + "mz_mesp.dta"), "items");
    EXPECT_FALSE(fs::exists(staging + "MZ_ZALOH.DTA"));
    samples::write_file_at(staging + "MZ_KMEN.DTA", "computed");
    samples::write_file_at(staging + "MZ_SRAZ.DTA", "new");
    // Not committed: the period stays as it was and the staging goes.
  }
  EXPECT_EQ(Read(kmen), "master");
  EXPECT_FALSE(fs::exists(dir.path() + "MZ_SRAZ.DTA"));
  EXPECT_FALSE(fs::exists(staging));

  const auto mesp_rights = fs::status(mesp).permissions();
  {
    StagedRun run(dir.path());
    samples::write_file_at(staging + "MZ_KMEN.DTA", "computed");
    samples::write_file_at(staging + "MZ_SRAZ.DTA", "new");
    run.Commit();
  }
  EXPECT_EQ(Read(kmen), "computed");
  EXPECT_EQ(Read(dir.path() + "MZ_SRAZ.DTA"), "new");
  EXPECT_EQ(Read(mesp), "items");
  EXPECT_FALSE(fs::exists(dir.path() + "MZ_MESP.DTA")) << "the file keeps the letter case it had";
  EXPECT_EQ(fs::status(mesp).permissions(), mesp_rights);
  struct stat st {};
  ASSERT_EQ(::stat(kmen.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u) << "a replaced data file is the group's to write";
  EXPECT_FALSE(fs::exists(staging));
}

// A folder may hold one file of the run in two spellings (copied in from a
// case-blind share). The run takes the one a lookup by name would: the exact
// spelling, else the first in byte order; it works on that one and puts it
// back under its own name, and leaves the other alone. A folder lacking some
// of the run's files stages the others.
TEST(StagedRun, TakesTheSpellingALookupByNameFinds) {
  struct Case {
    std::vector<const char*> present;
    const char* taken;
  };
  const std::vector<Case> cases = {
      {{"MZ_KMEN.DTA", "mz_kmen.dta"}, "MZ_KMEN.DTA"},
      {{"mz_kmen.dta", "MZ_KMEN.DTA"}, "MZ_KMEN.DTA"},
      {{"mz_kmen.dta", "Mz_Kmen.dta"}, "Mz_Kmen.dta"},
      {{"mz_kmen.dta"}, "mz_kmen.dta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken);
    samples::TempDir dir;
    for (const char* name : c.present) dir.write_file(name, name);
    dir.write_file("mz_mesp.DTA", "items");
    {
      StagedRun run(dir.path());
      std::vector<std::string> staged;
      for (const auto& e : fs::directory_iterator(run.StagingDir())) staged.push_back(e.path().filename().string());
      std::sort(staged.begin(), staged.end());
      EXPECT_EQ(staged, (std::vector<std::string>{c.taken, "mz_mesp.DTA"}));
      EXPECT_EQ(Read(run.StagingDir() + c.taken), c.taken);
      samples::write_file_at(run.StagingDir() + c.taken, "computed");
      run.Commit();
    }
    for (const char* name : c.present)
      EXPECT_EQ(Read(dir.path() + name), std::string(name) == c.taken ? "computed" : name) << name;
    EXPECT_EQ(Read(dir.path() + "mz_mesp.DTA"), "items");
  }
}

// Before, a file the run replaced kept the mode it had: 0644 of an older
// installation or 0600 of a restore, so the other clerks could no longer
// write the period. What the run puts in place is a data file of the group
// (0660); what it leaves alone keeps its mode.
TEST(StagedRun, ReplacedFilesBecomeTheGroupsDataFiles) {
  for (const unsigned before : {0644u, 0600u, 0640u, 0666u}) {
    SCOPED_TRACE(before);
    samples::TempDir dir;
    const std::string kmen = dir.write_file("MZ_KMEN.DTA", "master");
    const std::string mesp = dir.write_file("MZ_MESP.DTA", "items");
    ::chmod(kmen.c_str(), before);
    ::chmod(mesp.c_str(), before);
    {
      StagedRun run(dir.path());
      samples::write_file_at(run.StagingDir() + "MZ_KMEN.DTA", "computed");
      run.Commit();
    }
    struct stat st {};
    ASSERT_EQ(::stat(kmen.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    ASSERT_EQ(::stat(mesp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, before) << "a file the run did not change is not touched";
  }
}

// The large files are copied side by side. A copy that fails, whichever of
// them it is, stops the run before it starts: the staging folder goes, the
// copies that succeeded with it, and the period's files are as they were.
TEST(StagedRun, AFailedCopyAmongTheLargeFilesLeavesNoStagingAndThePeriodAsItWas) {
  const std::string large(3 << 20, 'k');
  for (const char* broken : {"MZ_KMEN.DTA", "MZ_DOVOL.DTA", "MZ_PARAM.DTA"}) {
    SCOPED_TRACE(broken);
    samples::TempDir dir;
    samples::TempDir elsewhere;
    for (const char* name : {"MZ_KMEN.DTA", "MZ_DOVOL.DTA", "MZ_MESP.DTA", "MZ_PARAM.DTA"}) {
      if (std::string(name) == broken) continue;
      dir.write_file(name, std::string(name) == "MZ_PARAM.DTA" ? std::string("param") : large + name);
    }
    // A link in place of the file: it looks like a file of the run, but a
    // staged copy is never made through a link.
    // The small parameter file is copied on the run's own thread.
    const std::string content = std::string(broken) == "MZ_PARAM.DTA" ? std::string("param") : large;
    const std::string target = elsewhere.write_file("target", content);
    fs::create_symlink(target, dir.path() + broken);
    const std::string staging = dir.path() + kStagingFolderName;
    try {
      StagedRun run(dir.path());
      ADD_FAILURE() << "the run started";
    } catch (const TGorvaxFileError& e) {
      EXPECT_NE(std::string(e.what()).find(broken), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_EQ(Read(dir.path() + "MZ_MESP.DTA"), large + "MZ_MESP.DTA");
    EXPECT_TRUE(fs::is_symlink(dir.path() + broken));
    EXPECT_EQ(Read(target), content);
    // Nothing of the failed start stays in the way of the next run.
    fs::remove(dir.path() + broken);
    StagedRun next(dir.path());
    EXPECT_EQ(Read(next.StagingDir() + "MZ_MESP.DTA"), large + "MZ_MESP.DTA");
  }
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The commit finds every change the run made to a staged copy, however it
// wrote it (a byte in place with the length kept, a truncation, a new file
// renamed over the copy), and leaves a file the run did not touch or wrote
// with the bytes it had where it is: the period's own file, not a copy.
TEST(StagedRun, FindsEveryChangeHoweverTheRunWroteIt) {
  samples::TempDir dir;
  struct Case {
    const char* name;
    void (*write)(const std::string& staged);
    const char* expected;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"MZ_KMEN.DTA",
       [](const std::string& staged) {
         std::fstream f(staged, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(2);
         f.put('X');
       },
       "01X3456789", true},
      {"MZ_MESP.DTA", [](const std::string& staged) { fs::resize_file(staged, 0); }, "", true},
      {"MZ_SRAZ.DTA",
       [](const std::string& staged) {
         samples::write_file_at(staged + ".new", "9876543210");
         fs::rename(staged + ".new", staged);
       },
       "9876543210", true},
      {"MZ_DOVOL.DTA", [](const std::string& staged) { samples::write_file_at(staged, "0123456789"); },
       "0123456789", false},
      {"MZ_VYSTU.DTA", [](const std::string&) {}, "0123456789", false},
  };
  std::vector<ino_t> before;
  for (const auto& c : cases) before.push_back(InodeOf(dir.write_file(c.name, "0123456789")));
  const std::string staging = dir.path() + kStagingFolderName + "/";
  {
    StagedRun run(dir.path());
    for (const auto& c : cases) c.write(staging + c.name);
    run.Commit();
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::string path = dir.path() + cases[i].name;
    EXPECT_EQ(Read(path), cases[i].expected);
    EXPECT_EQ(InodeOf(path) != before[i], cases[i].replaced);
  }
}

struct FileIdentity {
  ino_t inode = 0;
  nlink_t links = 0;
};
FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? FileIdentity{st.st_ino, st.st_nlink} : FileIdentity{};
}

// A large file is staged without a copy: a clone where the file system has
// them, else a second name (hard link) of the period's own file. The run's
// writers then put a new file in the staged name, so the period's file
// keeps its bytes and its inode until the commit, and for good when there
// is none.
TEST(StagedRun, ALargeFileStagedWithoutACopyKeepsThePeriodsFileUntilTheCommit) {
  const std::string large(3 << 20, 'k');
  struct Case {
    TPeriodFile::Mode mode;
    bool commit;
  };
  for (const Case c : {Case{TPeriodFile::Mode::Update, false}, Case{TPeriodFile::Mode::Update, true},
                       Case{TPeriodFile::Mode::Create, false}, Case{TPeriodFile::Mode::Create, true}}) {
    SCOPED_TRACE(std::string(c.mode == TPeriodFile::Mode::Create ? "created anew" : "updated") +
                 (c.commit ? ", committed" : ", not committed"));
    samples::TempDir dir;
    const std::string kmen = dir.write_file("MZ_KMEN.DTA", large);
    ::chmod(kmen.c_str(), 0644);
    const FileIdentity before = IdentityOf(kmen);
    const std::vector<std::uint8_t> rec{'x', 'y', 'z', 'w'};
    {
      StagedRun run(dir.path());
      const std::string staged = run.StagingDir() + "MZ_KMEN.DTA";
      EXPECT_EQ(Read(staged), large);
      if (IdentityOf(staged).inode == before.inode) {
        EXPECT_EQ(IdentityOf(kmen).links, 2u) << "a hard link";
      }
      TPeriodFile file(staged, 4, true, c.mode);
      file.Write(2, rec);
      file.Close();
      EXPECT_EQ(Read(kmen), large);
      EXPECT_EQ(IdentityOf(kmen).inode, before.inode);
      EXPECT_EQ(Read(staged).substr(8, 4), "xyzw");
      if (c.commit) run.Commit();
    }
    const std::string after = Read(kmen);
    if (!c.commit) {
      EXPECT_EQ(after, large);
      EXPECT_EQ(IdentityOf(kmen).inode, before.inode);
      EXPECT_EQ(IdentityOf(kmen).links, 1u);
      continue;
    }
    const std::string expected = c.mode == TPeriodFile::Mode::Create ? std::string(8, '\0') + "xyzw"
                                                                     : large.substr(0, 8) + "xyzw" + large.substr(12);
    EXPECT_TRUE(after == expected) << after.size();
    struct stat st {};
    ASSERT_EQ(::stat(kmen.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
  }
}

// A writer that changed a staged large file in place would have changed the
// period's own file through the link: the commit finds it and the run ends
// as a failure instead of reporting the damage as a result.
TEST(StagedRun, AWriteThroughTheLinkFailsTheRun) {
  samples::TempDir dir;
  const std::string kmen = dir.write_file("MZ_KMEN.DTA", std::string(2 << 20, 'k'));
  const ino_t before = IdentityOf(kmen).inode;
  StagedRun run(dir.path());
  const std::string staged = run.StagingDir() + "MZ_KMEN.DTA";
  if (IdentityOf(staged).inode != before) GTEST_SKIP() << "staged as a copy or a clone: nothing shared";
  {
    std::fstream f(staged, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(10);
    f.put('X');
  }
  EXPECT_THROW(run.Commit(), TGorvaxFileError);
  EXPECT_FALSE(fs::exists(dir.path() + kStagingFolderName));
}

// A large period file that a commit replaces is kept aside as the spare of
// its name; the next run's writer writes the file's new bytes into the spare
// (no new file) and it becomes the period's file at that run's commit. The
// period's file of the moment keeps its bytes and inode until then.
TEST(StagedRun, AReplacedLargeFileIsTheSpareTheNextRunWritesInto) {
  samples::TempDir dir;
  const std::string large(3 << 20, 'k');
  const std::string kmen = dir.write_file("MZ_KMEN.DTA", large);
  const std::string spare = dir.path() + kSpareFolderName + "/MZ_KMEN.DTA";
  const std::vector<std::uint8_t> rec{'x', 'y', 'z', 'w'};
  // Each run writes record n of the master file.
  auto run_writing = [&](std::int32_t n) {
    StagedRun run(dir.path());
    const std::string staged = run.StagingDir() + "MZ_KMEN.DTA";
    TPeriodFile file(staged, 4, true, TPeriodFile::Mode::Update);
    file.Write(n, rec);
    file.Close();
    const FileIdentity written = IdentityOf(staged);
    run.Commit();
    return written;
  };
  const FileIdentity first = IdentityOf(kmen);
  EXPECT_FALSE(fs::exists(spare));
  run_writing(1);
  const FileIdentity second = IdentityOf(kmen);
  EXPECT_EQ(Read(kmen), large.substr(0, 4) + "xyzw" + large.substr(8));
  EXPECT_EQ(Read(spare), large);
  EXPECT_EQ(IdentityOf(spare).inode, first.inode);
  EXPECT_EQ(IdentityOf(spare).links, 1u);

  const FileIdentity written = run_writing(2);
  EXPECT_EQ(written.inode, first.inode) << "the new bytes went into the spare";
  EXPECT_EQ(IdentityOf(kmen).inode, first.inode);
  EXPECT_EQ(Read(kmen), large.substr(0, 4) + "xyzwxyzw" + large.substr(12));
  EXPECT_EQ(IdentityOf(spare).inode, second.inode);
  EXPECT_EQ(Read(spare), large.substr(0, 4) + "xyzw" + large.substr(8));
  struct stat st {};
  ASSERT_EQ(::stat(kmen.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
}

// A run killed after its writer put the new bytes into the spare and the
// spare into the staging folder, before the commit: the period keeps its
// file, the next run throws the leftovers away (the spare with them) and
// writes a new file, and its commit keeps the period's file aside again.
TEST(StagedRun, ARunKilledAfterWritingIntoTheSpareLeavesThePeriodAsItWas) {
  samples::TempDir dir;
  const std::string large(3 << 20, 'k');
  const std::string kmen = dir.write_file("MZ_KMEN.DTA", large);
  const std::string spare = dir.path() + kSpareFolderName + "/MZ_KMEN.DTA";
  const std::string staged = dir.path() + kStagingFolderName + "/MZ_KMEN.DTA";
  const std::vector<std::uint8_t> rec{'x', 'y', 'z', 'w'};
  auto write_record = [&](std::int32_t n, bool commit) {
    StagedRun run(dir.path());
    TPeriodFile file(staged, 4, true, TPeriodFile::Mode::Update);
    file.Write(n, rec);
    file.Close();
    if (!commit) std::this_thread::sleep_for(std::chrono::seconds(30));
    run.Commit();
    return true;
  };
  write_record(1, true);
  const std::string first = Read(kmen);
  const ino_t period = IdentityOf(kmen).inode, kept = IdentityOf(spare).inode;
  const int rc = testsupport::RunInChildUntil([&] { return write_record(2, false); },
                                              [&] { return IdentityOf(staged).inode == kept; });
  ASSERT_EQ(rc, -SIGKILL);
  EXPECT_FALSE(fs::exists(spare));
  EXPECT_EQ(Read(kmen), first);
  EXPECT_EQ(IdentityOf(kmen).inode, period);
  write_record(3, true);
  EXPECT_EQ(Read(kmen), first.substr(0, 12) + "xyzw" + first.substr(16));
  EXPECT_EQ(Read(spare), first);
  EXPECT_EQ(IdentityOf(spare).inode, period);
}

// A spare is written into only when it is nobody's file: not when it is a
// second name of the period's file (a run killed while keeping it aside) or
// of any other, not when a program holds it open, not through a symbolic
// link. The run
// then writes a new file as ever and leaves such a spare's bytes alone;
// what is not the spare of a run file goes at the next run's start.
TEST(StagedRun, ASpareThatIsSomebodysFileIsLeftAlone) {
  const std::string large(2 << 20, 'k');
  enum class Spare { PeriodsOwn, SecondName, Held, Link };
  for (const Spare c : {Spare::PeriodsOwn, Spare::SecondName, Spare::Held, Spare::Link}) {
    SCOPED_TRACE(static_cast<int>(c));
    samples::TempDir dir;
    const std::string kmen = dir.write_file("MZ_KMEN.DTA", large);
    const std::string other = dir.write_file("other.dta", large);
    const std::string folder = dir.path() + kSpareFolderName + "/";
    fs::create_directory(folder);
    const std::string spare = folder + "MZ_KMEN.DTA";
    if (c == Spare::PeriodsOwn || c == Spare::SecondName) {
      ASSERT_EQ(::link((c == Spare::PeriodsOwn ? kmen : other).c_str(), spare.c_str()), 0);
    }
    if (c == Spare::Held) samples::write_file_at(spare, large);
    if (c == Spare::Link) fs::create_symlink(other, spare);
    samples::write_file_at(folder + ".keep-MZ_KMEN.DTA", "left by a kill");
    samples::write_file_at(folder + "MZ_ZALOH.DTA", "not a run file");
    platform::SharedFile holder;
    if (c == Spare::Held) {
      ASSERT_EQ(holder.open_existing(spare, platform::FileAccess::Read, platform::FileShare::ReadWrite),
                platform::OpenError::None);
    }
    const FileIdentity before = IdentityOf(spare);
    {
      StagedRun run(dir.path());
      EXPECT_FALSE(fs::exists(folder + ".keep-MZ_KMEN.DTA"));
      EXPECT_FALSE(fs::exists(folder + "MZ_ZALOH.DTA"));
      EXPECT_EQ(fs::exists(fs::symlink_status(spare)), c != Spare::Link) << "a link is no spare";
      TPeriodFile file(run.StagingDir() + "MZ_KMEN.DTA", 4, true, TPeriodFile::Mode::Update);
      file.Write(1, std::vector<std::uint8_t>{'x', 'y', 'z', 'w'});
      file.Close();
      EXPECT_NE(IdentityOf(run.StagingDir() + "MZ_KMEN.DTA").inode, before.inode);
      EXPECT_EQ(Read(kmen), large);
      if (c != Spare::Link) {
        EXPECT_EQ(Read(spare), large);
      }
    }
    EXPECT_EQ(Read(kmen), large);
    EXPECT_EQ(Read(other), large);
  }
}

// Kills at each step of keeping a replaced file aside, during a commit: the
// commit list is written, so the next run finishes the commit, and keeps
// the replaced file aside as the commit would have, whatever was done.
TEST(StagedRun, ACommitKilledWhileKeepingASpareIsFinishedWithTheSpare) {
  const std::string master(2 << 20, 'm');
  const std::string computed(2 << 20, 'c');
  enum class Killed { BeforeKeepingAside, WithASecondName, WithTheSpareInPlace, AfterTheRename };
  for (const Killed c :
       {Killed::BeforeKeepingAside, Killed::WithASecondName, Killed::WithTheSpareInPlace, Killed::AfterTheRename}) {
    SCOPED_TRACE(static_cast<int>(c));
    samples::TempDir dir;
    const std::string kmen = dir.write_file("MZ_KMEN.DTA", master);
    const std::string staging = dir.path() + kStagingFolderName + "/";
    const std::string folder = dir.path() + kSpareFolderName + "/";
    samples::write_file_at(staging + "MZ_KMEN.DTA", computed);
    samples::write_file_at(staging + "COMMIT", "MZ_KMEN.DTA\n");
    fs::create_directory(folder);
    if (c == Killed::WithASecondName) {
      ASSERT_EQ(::link(kmen.c_str(), (folder + ".keep-MZ_KMEN.DTA").c_str()), 0);
    }
    if (c == Killed::WithTheSpareInPlace || c == Killed::AfterTheRename) {
      ASSERT_EQ(::link(kmen.c_str(), (folder + "MZ_KMEN.DTA").c_str()), 0);
    }
    if (c == Killed::AfterTheRename) fs::rename(staging + "MZ_KMEN.DTA", kmen);
    const ino_t old_master =
        c == Killed::AfterTheRename ? IdentityOf(folder + "MZ_KMEN.DTA").inode : IdentityOf(kmen).inode;
    {
      StagedRun run(dir.path());
      EXPECT_EQ(Read(kmen), computed);
      EXPECT_EQ(Read(folder + "MZ_KMEN.DTA"), master);
      EXPECT_EQ(IdentityOf(folder + "MZ_KMEN.DTA").inode, old_master);
      EXPECT_EQ(IdentityOf(folder + "MZ_KMEN.DTA").links, 1u);
      EXPECT_FALSE(fs::exists(folder + ".keep-MZ_KMEN.DTA"));
    }
    EXPECT_EQ(Read(kmen), computed);
    EXPECT_FALSE(fs::exists(staging));
  }
}

TEST(StagedRun, LeftoversOfAnInterruptedRunAreFinishedOrDiscarded) {
  struct Case {
    const char* what;
    const char* commit_list;  // nullptr: none
    const char* master_after;
  };
  const Case cases[] = {
      {"killed before the commit list", nullptr, "master"},
      {"killed while putting the files in place", "MZ_KMEN.DTA\nMZ_INSTR.DTA\n", "computed"},
  };
  for (const Case& c : cases) {
    samples::TempDir dir;
    const std::string kmen = dir.write_file("MZ_KMEN.DTA", "master");
    const std::string staging = dir.path() + kStagingFolderName + "/";
    samples::write_file_at(staging + "MZ_KMEN.DTA", "computed");
    // MZ_INSTR.DTA was already renamed into place before the kill.
    dir.write_file("MZ_INSTR.DTA", "instructions");
    if (c.commit_list != nullptr) samples::write_file_at(staging + "COMMIT", c.commit_list);
    {
      StagedRun run(dir.path());
      EXPECT_EQ(Read(kmen), c.master_after) << c.what;
      EXPECT_EQ(Read(run.StagingDir() + "MZ_KMEN.DTA"), c.master_after) << c.what;
    }
    EXPECT_EQ(Read(kmen), c.master_after) << c.what;
    EXPECT_EQ(Read(dir.path() + "MZ_INSTR.DTA"), "instructions") << c.what;
    EXPECT_FALSE(fs::exists(staging)) << c.what;
  }
}

TEST(StagedRun, OneRunAtATime) {
  samples::TempDir dir;
  dir.write_file("MZ_KMEN.DTA", "master");
  platform::FolderLock other;
  ASSERT_TRUE(other.try_lock(dir.path()));
  EXPECT_THROW(StagedRun run(dir.path()), TGorvaxFileError);
  other.unlock();
  StagedRun run(dir.path());
  platform::FolderLock second;
  EXPECT_FALSE(second.try_lock(dir.path()));
}

}  // namespace
}  // namespace pel::kontroly
