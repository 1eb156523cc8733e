#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/fd_io.h"
#include "platform/files/file_replacement.h"
#include "platform/files/held_replace.h"
#include "platform/files/shared_file.h"
#include "platform/files/whole_file_write.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class SharedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pel_shared_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string make(const std::string& name, const std::string& content = "data") {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

// Runs `body` in a child process and returns its exit code.
template <class F>
int in_child(F body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

}  // namespace

TEST_F(SharedFileTest, ShareModesDecideWhoMayOpenTheSameFile) {
  struct Case {
    FileAccess first_access;
    FileShare first_share;
    FileAccess second_access;
    FileShare second_share;
    bool second_opens;
  };
  const std::vector<Case> cases = {
      // a reader sharing everything lets everybody in
      {FileAccess::Read, FileShare::ReadWrite, FileAccess::ReadWrite, FileShare::ReadWrite, true},
      // deny write: further readers yes, writers no
      {FileAccess::ReadWrite, FileShare::Read, FileAccess::Read, FileShare::ReadWrite, true},
      {FileAccess::ReadWrite, FileShare::Read, FileAccess::ReadWrite, FileShare::ReadWrite, false},
      // a reader that denies write is refused while somebody writes
      {FileAccess::ReadWrite, FileShare::ReadWrite, FileAccess::Read, FileShare::Read, false},
      // exclusive keeps everybody out, and is refused when anybody is in
      {FileAccess::Read, FileShare::None, FileAccess::Read, FileShare::ReadWrite, false},
      {FileAccess::Read, FileShare::ReadWrite, FileAccess::ReadWrite, FileShare::None, false},
      // two shared read-write opens live side by side
      {FileAccess::ReadWrite, FileShare::ReadWrite, FileAccess::ReadWrite, FileShare::ReadWrite, true},
  };
  const std::string p = make("A.DTA");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SharedFile first;
    ASSERT_EQ(first.open_existing(p, c.first_access, c.first_share), OpenError::None) << i;
    // the same process ...
    SharedFile second;
    const OpenError e = second.open_existing(p, c.second_access, c.second_share);
    EXPECT_EQ(e == OpenError::None, c.second_opens) << "case " << i;
    if (!c.second_opens) {
      EXPECT_EQ(e, OpenError::SharingViolation) << i;
    }
    second.close();
    // ... and another one see the same thing
    const int code = in_child([&] {
      SharedFile other;
      return other.open_existing(p, c.second_access, c.second_share) == OpenError::None ? 1 : 0;
    });
    EXPECT_EQ(code, c.second_opens ? 1 : 0) << "case " << i << " (other process)";
  }
}

TEST_F(SharedFileTest, ClosingOneOpenKeepsTheLocksOfAnother) {
  const std::string p = make("B.LCK", std::string(16, '\0'));
  SharedFile holder;
  ASSERT_EQ(holder.open_existing(p, FileAccess::ReadWrite, FileShare::ReadWrite), OpenError::None);
  ASSERT_TRUE(holder.lock_range(3, 1));
  {
    SharedFile passer_by;
    ASSERT_EQ(passer_by.open_existing(p, FileAccess::ReadWrite, FileShare::ReadWrite),
              OpenError::None);
    EXPECT_FALSE(passer_by.lock_range(3, 1));
    EXPECT_TRUE(passer_by.lock_range(4, 1));
  }  // closing this open must not drop the holder's lock of byte 3
  EXPECT_EQ(in_child([&] {
              SharedFile other;
              if (other.open_existing(p, FileAccess::ReadWrite, FileShare::ReadWrite) !=
                  OpenError::None)
                return 2;
              return other.lock_range(3, 1) ? 1 : 0;
            }),
            0);
  holder.unlock_range(3, 1);
  SharedFile later;
  ASSERT_EQ(later.open_existing(p, FileAccess::ReadWrite, FileShare::ReadWrite), OpenError::None);
  EXPECT_TRUE(later.lock_range(3, 1));
}

TEST_F(SharedFileTest, ExistingFilesAreFoundWhateverTheirCase) {
  fs::create_directories(dir_ / "Mzdy" / "dta");
  const std::string stored = (dir_ / "Mzdy" / "dta" / "mz_kmen.dta").string();
  std::ofstream(stored) << "x";
  const std::string asked = (dir_ / "MZDY" / "DTA" / "MZ_KMEN.DTA").string();
  EXPECT_EQ(resolve_path_case(asked), stored);
  SharedFile f;
  EXPECT_EQ(f.open_existing(asked, FileAccess::Read, FileShare::ReadWrite), OpenError::None);
  EXPECT_EQ(f.path(), stored);
  // creating refuses a name that exists in another case, and keeps the
  // documented spelling otherwise
  SharedFile g;
  EXPECT_EQ(g.create_new(asked, FileShare::Read), OpenError::AlreadyExists);
  const std::string fresh = (dir_ / "Mzdy" / "dta" / "MZ_NEW.DTA").string();
  EXPECT_EQ(g.create_new(fresh, FileShare::Read), OpenError::None);
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_EQ(resolve_path_case((dir_ / "nothing" / "X").string()), (dir_ / "nothing" / "X").string());
}

// Many programs work over one data folder at once: a lookup answers with
// what the folder holds at that moment, also after another program made,
// renamed or removed a name since the lookup before. The folder's times are
// set an hour back before each lookup (as those of a folder nobody touched
// lately), so a listing kept from an earlier lookup is the one that would
// be stale.
TEST_F(SharedFileTest, LookupsFollowWhatOtherProgramsDoInTheFolder) {
  const fs::path data = dir_ / "Data";
  fs::create_directories(data);
  const auto by_other = [](auto change) { ASSERT_EQ(in_child([&] { change(); return 0; }), 0); };
  const auto put = [&](const char* name) { std::ofstream(data / name) << "x"; };
  struct Step {
    const char* what;
    std::function<void()> before;
    const char* asked;  // under dir_
    const char* found;  // under dir_; nullptr: the asked path comes back
  };
  const std::vector<Step> steps = {
      {"exact case", [&] { put("mz_kmen.dta"); }, "Data/mz_kmen.dta", "Data/mz_kmen.dta"},
      {"other case in every component", [] {}, "DATA/MZ_KMEN.DTA", "Data/mz_kmen.dta"},
      {"two names differing only in case: the first in byte order", [&] { put("MZ_Kmen.dta"); },
       "Data/MZ_KMEN.DTA", "Data/MZ_Kmen.dta"},
      {"a missing name", [] {}, "Data/MZ_PARAM.DTA", nullptr},
      {"the same name made by another program",
       [&] { by_other([&] { std::ofstream(data / "mz_param.dta") << "p"; }); }, "Data/MZ_PARAM.DTA",
       "Data/mz_param.dta"},
      {"asked again", [] {}, "data/MZ_PARAM.DTA", "Data/mz_param.dta"},
      {"renamed by another program",
       [&] { by_other([&] { fs::rename(data / "mz_param.dta", data / "Mz_Param.dta"); }); }, "Data/MZ_PARAM.DTA",
       "Data/Mz_Param.dta"},
      {"removed by another program", [&] { by_other([&] { fs::remove(data / "Mz_Param.dta"); }); },
       "Data/mz_param.dta", nullptr},
      {"the folder removed", [&] { by_other([&] { fs::remove_all(data); }); }, "DATA/MZ_KMEN.DTA", nullptr},
      {"the folder made again in other case",
       [&] {
         by_other([&] {
           fs::create_directories(dir_ / "data");
           std::ofstream(dir_ / "data" / "MZ_KMEN.DTA") << "k";
         });
       },
       "DATA/mz_kmen.dta", "data/MZ_KMEN.DTA"},
  };
  const timespec an_hour_ago[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  for (const Step& s : steps) {
    s.before();
    for (const char* folder : {"Data", "data"}) {
      if (fs::exists(dir_ / folder)) {
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / folder).c_str(), an_hour_ago, 0), 0);
      }
    }
    ASSERT_EQ(::utimensat(AT_FDCWD, dir_.c_str(), an_hour_ago, 0), 0);
    const std::string asked = (dir_ / s.asked).string();
    EXPECT_EQ(resolve_path_case(asked), s.found != nullptr ? (dir_ / s.found).string() : asked) << s.what;
  }
}

TEST_F(SharedFileTest, HeldFilesAreSeenAndStaleOnesTakenOver) {
  const std::string p = make("ROOT.M001", "");
  EXPECT_FALSE(is_file_held(p));
  // a program holds the file while it runs; when it ends the file is stale
  int to_child[2];
  int from_child[2];
  ASSERT_EQ(::pipe(to_child), 0);
  ASSERT_EQ(::pipe(from_child), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    SharedFile f;
    const bool ok = f.open_existing(p, FileAccess::ReadWrite, FileShare::Read) == OpenError::None;
    char c = ok ? 'y' : 'n';
    (void)!::write(from_child[1], &c, 1);
    (void)!::read(to_child[0], &c, 1);  // wait until told to end
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(from_child[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_TRUE(is_file_held(p));
  EXPECT_EQ(remove_if_not_held(p), RemoveUnheldResult::Held);
  EXPECT_TRUE(fs::exists(p));
  SharedFile second;
  EXPECT_EQ(second.open_existing(p, FileAccess::ReadWrite, FileShare::Read),
            OpenError::SharingViolation);
  (void)!::write(to_child[1], "x", 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_FALSE(is_file_held(p));
  EXPECT_EQ(second.open_existing(p, FileAccess::ReadWrite, FileShare::Read), OpenError::None);
  second.close();
  EXPECT_EQ(remove_if_not_held(p), RemoveUnheldResult::Removed);
  EXPECT_FALSE(fs::exists(p));
  EXPECT_EQ(remove_if_not_held(p), RemoveUnheldResult::Missing);
  for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) ::close(fd);
}

namespace {
SafeWriteStage g_fail_at = SafeWriteStage::Create;
bool fail_at_stage(SafeWriteStage s) { return s == g_fail_at; }
}  // namespace

// A large read at a position comes in pieces side by side: whatever the
// pieces, the bytes are the file's, a read past the end gives what there is,
// and the descriptor stays where it was.
TEST_F(SharedFileTest, AReadAtAPositionGivesTheFilesBytesWhateverThePieces) {
  std::string content(std::size_t{13} << 20, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 31 + i / 4099);
  const std::string p = make("MZ_KMEN.DTA", content);
  SharedFile f;
  ASSERT_EQ(f.open_existing(p, FileAccess::Read, FileShare::ReadWrite), OpenError::None);
  ASSERT_EQ(f.seek(5, SEEK_SET), 5);
  struct Case {
    std::size_t offset, count, expected;
  };
  const std::size_t size = content.size();
  const std::vector<Case> cases = {
      {0, size, size},                    // four pieces
      {3, (std::size_t{9} << 20) + 7, (std::size_t{9} << 20) + 7},  // two pieces of odd lengths
      {size - 10, 10, 10},                // one small piece at the end
      {size - (std::size_t{5} << 20), std::size_t{12} << 20, std::size_t{5} << 20},  // past the end
      {size + 1, 100, 0},                 // beyond the file
  };
  for (const Case& c : cases) {
    std::vector<char> buffer(c.count, '\x55');
    EXPECT_EQ(f.read_at(buffer.data(), c.count, static_cast<std::int64_t>(c.offset)),
              static_cast<std::int64_t>(c.expected)) << c.offset << "+" << c.count;
    EXPECT_EQ(std::string(buffer.data(), c.expected), content.substr(std::min(c.offset, size), c.expected))
        << c.offset << "+" << c.count;
  }
  EXPECT_EQ(f.seek(0, SEEK_CUR), 5);
}

TEST_F(SharedFileTest, AFailedWholeFileWriteLeavesTheOldFile) {
  const std::string p = make("MZ_PARAM.DTA", "old content");
  const std::vector<std::uint8_t> fresh = {'n', 'e', 'w'};
  for (SafeWriteStage stage : {SafeWriteStage::Create, SafeWriteStage::Write,
                               SafeWriteStage::Sync, SafeWriteStage::Rename}) {
    g_fail_at = stage;
    const auto previous = set_safe_write_failure_hook(&fail_at_stage);
    std::string why;
    EXPECT_FALSE(write_file_atomically(p, fresh, &why));
    set_safe_write_failure_hook(previous);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(slurp(p), "old content");
    // no temporary file is left behind
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  }
  EXPECT_TRUE(write_file_atomically(p, fresh));
  EXPECT_EQ(slurp(p), "new");
  // a missing folder is a failure, not a crash
  EXPECT_FALSE(write_file_atomically((dir_ / "no" / "X.DTA").string(), fresh));
}

// A large file written whole has its blocks set aside before the write: the
// new file is still exactly its bytes, never the length set aside nor what
// the file it replaces held beyond them, written fresh or held open.
TEST_F(SharedFileTest, AWholeFileWriteOfAnySizeLeavesExactlyItsBytes) {
  const std::size_t mib = std::size_t{1} << 20;
  struct Case {
    std::size_t old_size, new_size;
  };
  const std::vector<Case> cases = {
      {0, mib - 1},                // below the size that reserves
      {0, mib},                    // from it on
      {3 * mib + 5, mib + 4097},   // a shorter file over a longer one
      {10, 5 * mib + 3},           // a longer file over a short one
  };
  for (const Case& c : cases) {
    for (const bool held : {false, true}) {
      const std::string p = make("MZ_KMEN.DTA", std::string(c.old_size, 'o'));
      std::vector<std::uint8_t> bytes(c.new_size);
      for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 4096);
      if (held) {
        SharedFile f;
        ASSERT_EQ(f.open_existing(p, FileAccess::ReadWrite, FileShare::Read), OpenError::None);
        ASSERT_TRUE(replace_file_held(f, bytes, FileAccess::ReadWrite, FileShare::Read, nullptr,
                                      FileModeRule::DataFile, FileFlush::Leave));
        EXPECT_EQ(f.size(), static_cast<std::int64_t>(c.new_size)) << c.new_size;
      } else {
        ASSERT_TRUE(write_file_atomically(p, bytes));
      }
      EXPECT_EQ(fs::file_size(p), c.new_size) << c.old_size << " -> " << c.new_size << (held ? " held" : "");
      EXPECT_TRUE(slurp(p) == std::string(bytes.begin(), bytes.end()))
          << c.old_size << " -> " << c.new_size << (held ? " held" : "");
    }
  }
}

// A held file replaced from a spare: the name then leads to the spare with
// exactly the new bytes (shorter or longer than the spare was), the held
// open stands on it, and the file it replaced keeps its bytes; a spare that
// is missing cannot serve, and a write or rename that fails leaves the name
// and the held open on the old file.
TEST_F(SharedFileTest, AHeldFileReplacedFromASpareIsTheSpareWithTheNewBytes) {
  struct Case {
    std::size_t spare_size;  // 0: no spare
    std::size_t new_size;
    bool fail_write, fail_rename;
    SpareReplace expected;
  };
  const Case cases[] = {
      {5000, 3000, false, false, SpareReplace::Done},
      {3000, 5000, false, false, SpareReplace::Done},
      {0, 3000, false, false, SpareReplace::Unusable},
      {5000, 3000, true, false, SpareReplace::Failed},
      {5000, 3000, false, true, SpareReplace::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.spare_size) + " -> " + std::to_string(c.new_size));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::string p = make("MZ_KMEN.DTA", "old content");
    const std::string old_name = (dir_ / "second name").string();
    ASSERT_EQ(::link(p.c_str(), old_name.c_str()), 0);
    const std::string spare = (dir_ / "spare").string();
    if (c.spare_size > 0) make("spare", std::string(c.spare_size, 's'));
    const FileIdentity old_file = identity_at(p), spare_file = identity_at(spare);
    SharedFile f;
    ASSERT_EQ(f.open_existing(p, FileAccess::ReadWrite, FileShare::Read), OpenError::None);
    const std::vector<std::uint8_t> bytes(c.new_size, 'n');
    g_fail_at = c.fail_write ? SafeWriteStage::Write : SafeWriteStage::Rename;
    const auto previous = set_safe_write_failure_hook(c.fail_write || c.fail_rename ? &fail_at_stage : nullptr);
    const SpareReplace got = replace_file_held_from_spare(f, bytes, spare, FileAccess::ReadWrite, FileShare::Read);
    set_safe_write_failure_hook(previous);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(slurp(old_name), "old content");
    if (got != SpareReplace::Done) {
      EXPECT_EQ(slurp(p), "old content");
      EXPECT_EQ(identity_of(f.native_handle()), old_file);
      continue;
    }
    EXPECT_TRUE(slurp(p) == std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(identity_at(p), spare_file);
    EXPECT_EQ(identity_of(f.native_handle()), spare_file);
    EXPECT_EQ(f.path(), p);
    EXPECT_FALSE(fs::exists(spare));
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, kDataFileMode);
  }
}

// A few records changed in a large file: the new file is the old one with
// the patches over it, whatever their order, a patch past the end growing
// it with zeros between; a failure at any stage leaves the old file whole.
TEST_F(SharedFileTest, APatchedFileIsTheOldOneWithThePatchesOrTheOldOneWhole) {
  std::string old_content((std::size_t{3} << 20) + 11, '\0');
  for (std::size_t i = 0; i < old_content.size(); ++i) old_content[i] = static_cast<char>('a' + i % 23);
  const std::string p = make("MZ_KMEN.DTA", old_content);
  const std::vector<std::uint8_t> one = {'1', '1'}, two = {'2', '2', '2'}, three = {'3'};
  const std::int64_t end = static_cast<std::int64_t>(old_content.size());
  const FilePatch patches[] = {{end + 5, three}, {(std::int64_t{2} << 20) - 1, two}, {0, one}};
  for (SafeWriteStage stage :
       {SafeWriteStage::Create, SafeWriteStage::Write, SafeWriteStage::Sync, SafeWriteStage::Rename}) {
    g_fail_at = stage;
    const auto previous = set_safe_write_failure_hook(&fail_at_stage);
    std::string why;
    EXPECT_FALSE(patch_file_atomically(p, patches, &why));
    set_safe_write_failure_hook(previous);
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(slurp(p) == old_content);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  }
  ASSERT_TRUE(patch_file_atomically(p, patches));
  std::string expected = old_content;
  expected.replace(0, 2, "11");
  expected.replace((std::size_t{2} << 20) - 1, 3, "222");
  expected += std::string(5, '\0') + "3";
  EXPECT_TRUE(slurp(p) == expected);
  // A file that is not there yet is made of the patches alone.
  const std::string fresh = (dir_ / "MZ_KMEN2.DTA").string();
  const FilePatch at_two[] = {{2, two}};
  ASSERT_TRUE(patch_file_atomically(fresh, at_two));
  EXPECT_EQ(slurp(fresh), std::string(2, '\0') + "222");
}

// A large file rebuilt piece by piece: the old content with the writes
// over it, whatever their order and size (gathered runs longer than the
// buffer, a write larger than it, one past the end leaving zeros); or, when
// a stage fails or the replacement is dropped, the old file whole and no
// temporary beside it.
TEST_F(SharedFileTest, AFileReplacedPieceByPieceIsTheOldOneWithTheWritesOrTheOldOneWhole) {
  std::string old_content((std::size_t{3} << 20) + 7, '\0');
  for (std::size_t i = 0; i < old_content.size(); ++i) old_content[i] = static_cast<char>('a' + i % 23);
  const std::string p = make("MZ_KMEN.DTA", old_content);
  const std::vector<std::uint8_t> record(16381, 'r');
  const std::vector<std::uint8_t> large((std::size_t{1} << 20) + 3, 'L');
  const std::vector<std::uint8_t> tail = {'t', 't'};
  const std::int64_t end = static_cast<std::int64_t>(old_content.size());
  // 100 records side by side (more than one buffer), one large write, one
  // record put back at the start, a write past the end.
  auto write_all = [&](FileReplacement& r) {
    for (std::int64_t n = 1; n <= 100; ++n)
      if (!r.write_at(n * 16381, record)) return false;
    return r.write_at(1 << 21, large) && r.write_at(0, tail) && r.write_at(end + 4, tail);
  };
  std::string expected = old_content;
  for (std::size_t n = 1; n <= 100; ++n) expected.replace(n * 16381, record.size(), record.size(), 'r');
  expected.replace(std::size_t{1} << 21, large.size(), large.size(), 'L');
  expected.replace(0, 2, "tt");
  expected += std::string(4, '\0') + "tt";

  for (SafeWriteStage stage :
       {SafeWriteStage::Create, SafeWriteStage::Write, SafeWriteStage::Sync, SafeWriteStage::Rename}) {
    SCOPED_TRACE(static_cast<int>(stage));
    g_fail_at = stage;
    const auto previous = set_safe_write_failure_hook(&fail_at_stage);
    std::string why;
    {
      FileReplacement r;
      if (r.begin(p, true, FileModeRule::DataFile, &why)) {
        EXPECT_TRUE(write_all(r));
        EXPECT_FALSE(r.commit(&why));
      }
    }
    set_safe_write_failure_hook(previous);
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(slurp(p) == old_content);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  }
  {
    FileReplacement dropped;
    ASSERT_TRUE(dropped.begin(p, true));
    ASSERT_TRUE(write_all(dropped));
    ASSERT_TRUE(dropped.prepare());
  }
  EXPECT_TRUE(slurp(p) == old_content);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  FileReplacement r;
  ASSERT_TRUE(r.begin(p, true));
  ASSERT_TRUE(write_all(r));
  ASSERT_TRUE(r.commit());
  EXPECT_TRUE(slurp(p) == expected);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  // Without the old content, or of a file not there yet: the writes alone.
  for (const std::string& target : {p, (dir_ / "MZ_KMEN2.DTA").string()}) {
    ASSERT_TRUE(r.begin(target, false));
    ASSERT_TRUE(r.write_at(3, tail));
    ASSERT_TRUE(r.commit());
    EXPECT_EQ(slurp(target), std::string(3, '\0') + "tt");
  }
}

// A write that fails part way (here the file-size limit, as a full disk
// would): the writes after it and the commit fail, the old file stays whole
// and the temporary goes.
TEST_F(SharedFileTest, AReplacementWhoseWriteFailsPartWayLeavesTheOldFileWhole) {
  const std::string old_content(64 * 1024, 'o');
  const std::string p = make("MZ_MZLMP.DTA", old_content);
  const int code = in_child([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{128 * 1024, 128 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    const std::vector<std::uint8_t> block(16 * 1024, 'n');
    FileReplacement r;
    if (!r.begin(p, true)) return 11;
    bool failed_write = false;
    // Side by side past the limit: the gathered writes fail when written out.
    for (std::int64_t n = 0; n < 12 && !failed_write; ++n) failed_write = !r.write_at(n * 16 * 1024, block);
    std::string why;
    if (r.commit(&why)) return 12;
    if (why.empty()) return 13;
    // Far past the limit at once: refused at the write or its commit.
    FileReplacement far;
    if (!far.begin(p, true)) return 14;
    std::vector<std::uint8_t> huge((std::size_t{2} << 20), 'h');
    (void)far.write_at(0, huge);
    return far.commit() ? 15 : 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(slurp(p) == old_content);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

namespace {
unsigned mode_of(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 01000000;
}
}  // namespace

// A whole-file write made over a long time: until its commit the target
// is as it was (or missing), and a write that ends any other way (a failed
// stage, abandoned, destroyed) leaves the target and the folder as they
// were; committed, the target is the bytes written, with its own mode, and
// holds no blocks beyond them. A temporary without
// a name is not in the folder while it is written; any is, where the file
// system cannot make one unnamed. The caller's own unnamed file taken as
// the temporary becomes the target itself (linked, not copied), or stays
// his without a name.
TEST_F(SharedFileTest, AWholeFileWriteLeavesTheTargetAsItWasUntilItsCommit) {
  enum class End { Commit, CommitHeld, Abandon, Destroy, FailCreate, FailWrite, FailSync, FailRename };
  struct Case {
    const char* name;
    bool exists;
    End end;
  };
  const Case cases[] = {
      {"committed over the old file", true, End::Commit},
      {"committed as a new file", false, End::Commit},
      {"committed and held", true, End::CommitHeld},
      {"abandoned", true, End::Abandon},
      {"destroyed without a commit", true, End::Destroy},
      {"destroyed without a commit, no file before", false, End::Destroy},
      {"temporary not made", true, End::FailCreate},
      {"temporary not written", true, End::FailWrite},
      {"flush failed", true, End::FailSync},
      {"rename failed", true, End::FailRename},
      {"rename failed, no file before", false, End::FailRename},
  };
  const std::string content(3 * 1024 * 1024 + 17, 'n');
  const int probe = ::open(dir_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  const bool unnamed_made = probe >= 0;
  if (probe >= 0) ::close(probe);
  // The third way: the caller's own unnamed file, written before, taken
  // as the temporary (begin_with).
  for (const int way : {0, 1, 2})
  for (const Case& c : cases) {
    const TemporaryName name = way == 0 ? TemporaryName::Named : TemporaryName::NoneUntilCommit;
    const bool adopted = way == 2;
    if (adopted && !unnamed_made) continue;
    SCOPED_TRACE(std::string(c.name) + (way == 0 ? ", named" : way == 1 ? ", unnamed" : ", the caller's unnamed"));
    const std::string p = (dir_ / "VYPLATNI.QJF").string();
    if (c.exists) {
      make("VYPLATNI.QJF", "old content");
      fs::permissions(p, fs::perms(0640));
    }
    g_fail_at = c.end == End::FailCreate  ? SafeWriteStage::Create
                : c.end == End::FailWrite ? SafeWriteStage::Write
                : c.end == End::FailSync  ? SafeWriteStage::Sync
                                          : SafeWriteStage::Rename;
    const bool failing = c.end == End::FailCreate || c.end == End::FailWrite || c.end == End::FailSync ||
                         c.end == End::FailRename;
    const auto previous = set_safe_write_failure_hook(failing ? &fail_at_stage : nullptr);
    SharedFile held;
    bool committed = false;
    const int own = adopted ? ::open(dir_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) : -1;
    if (adopted) {
      ASSERT_GE(own, 0);
      ASSERT_TRUE(write_all(own, reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
    }
    {
      WholeFileWrite w;
      std::string why;
      const bool begun = adopted ? w.begin_with(p, own, FileModeRule::KeepOwn, &why) : w.begin(p, FileModeRule::KeepOwn, &why, name);
      EXPECT_EQ(begun, c.end != End::FailCreate && c.end != End::FailWrite) << why;
      if (begun) {
        EXPECT_EQ(w.target_existed(), c.exists);
        for (std::size_t at = 0; !adopted && at < content.size(); at += 1 << 20) {
          const std::size_t n = std::min<std::size_t>(1 << 20, content.size() - at);
          ASSERT_TRUE(write_all(w.fd(), reinterpret_cast<const std::uint8_t*>(content.data()) + at, n));
        }
        EXPECT_EQ(slurp(p), c.exists ? "old content" : "");
        const bool seen = name == TemporaryName::Named || !unnamed_made;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
                  (c.exists ? 1 : 0) + (seen ? 1 : 0));
        if (c.end == End::Abandon) w.abandon();
        if (c.end == End::Commit || failing) committed = w.commit(&why);
        if (c.end == End::CommitHeld) committed = w.commit(&why, true, &held, FileAccess::Read, FileShare::Read);
        EXPECT_EQ(committed, c.end == End::Commit || c.end == End::CommitHeld) << why;
        EXPECT_EQ(why.empty(), !failing);
      }
    }
    set_safe_write_failure_hook(previous);
    if (adopted) {
      // The caller's file is the new one, linked and not copied, or his as
      // it was.
      struct stat mine {}, named {};
      ASSERT_EQ(::fstat(own, &mine), 0);
      EXPECT_EQ(mine.st_size, static_cast<off_t>(content.size()));
      EXPECT_EQ(mine.st_nlink, committed ? 1u : 0u);
      if (committed) {
        ASSERT_EQ(::stat(p.c_str(), &named), 0);
        EXPECT_EQ(named.st_ino, mine.st_ino);
      }
      ::close(own);
    }
    const auto entries = std::distance(fs::directory_iterator(dir_), fs::directory_iterator());
    if (committed) {
      EXPECT_TRUE(slurp(p) == content);
      EXPECT_EQ(mode_of(p), c.exists ? 0640u : kDataFileMode);
      struct stat st {};
      ASSERT_EQ(::stat(p.c_str(), &st), 0);
      EXPECT_LE(static_cast<std::int64_t>(st.st_blocks) * 512, (st.st_size + 4095) / 4096 * 4096 + 16384);
      EXPECT_EQ(held.is_open(), c.end == End::CommitHeld);
      EXPECT_EQ(is_file_held(p), c.end == End::CommitHeld);
    } else if (c.exists) {
      EXPECT_EQ(slurp(p), "old content");
      EXPECT_EQ(mode_of(p), 0640u);
    }
    EXPECT_EQ(entries, c.exists || committed ? 1 : 0);
    (void)held.close();
    fs::remove(p);
  }
}


// A data file rewritten by the file layer or the computation is the
// group's to write again, whatever an older installation (0644) or a
// restore (0600) left it with; other files (settings holding secrets, made
// owner-only on purpose) keep their own mode without the others' bits.
TEST_F(SharedFileTest, RewriteGivesDataFilesTheGroupsModeAndKeepsOthersOwn) {
  struct Case {
    unsigned before;
    FileModeRule rule;
    unsigned after;
  };
  const Case cases[] = {
      {0644, FileModeRule::DataFile, 0660}, {0600, FileModeRule::DataFile, 0660},
      {0666, FileModeRule::DataFile, 0660}, {0600, FileModeRule::KeepOwn, 0600},
      {0644, FileModeRule::KeepOwn, 0640},  {0664, FileModeRule::KeepOwn, 0660},
  };
  const mode_t was = ::umask(077);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + (c.rule == FileModeRule::DataFile ? " data" : " own"));
    const std::string f = make("MODE.DTA");
    fs::permissions(f, fs::perms(c.before));
    const std::vector<std::uint8_t> bytes{'n'};
    EXPECT_TRUE(write_file_atomically(f, bytes, nullptr, c.rule));
    EXPECT_EQ(mode_of(f), c.after);
    fs::remove(f);
  }
  ::umask(was);
}

TEST_F(SharedFileTest, NewFilesAndFoldersGiveOthersNothingWhateverTheUmask) {
  const mode_t was = ::umask(0);  // the most permissive there is
  SharedFile created;
  EXPECT_EQ(created.create_new((dir_ / "NEW.DTA").string(), FileShare::ReadWrite), OpenError::None);
  EXPECT_EQ(mode_of(dir_ / "NEW.DTA"), 0660u);
  EXPECT_TRUE(write_file_atomically((dir_ / "FRESH.DTA").string(), {'x'}));
  EXPECT_EQ(mode_of(dir_ / "FRESH.DTA"), 0660u);
  // A file of the old kind, open to everybody, loses the others' access
  // when rewritten; the owner's and the group's stay as they were.
  const std::string old = make("OLD.DTA");
  fs::permissions(old, fs::perms(0664));
  EXPECT_TRUE(write_file_atomically(old, {'y'}));
  EXPECT_EQ(mode_of(old), 0660u);
  ::umask(022);  // the usual one: the group keeps its write access
  EXPECT_TRUE(create_data_folders((dir_ / "DATA" / "1" / "2026").string()));
  for (const fs::path& f : {dir_ / "DATA", dir_ / "DATA" / "1", dir_ / "DATA" / "1" / "2026"})
    EXPECT_EQ(mode_of(f), 0770u) << f;
  // A folder that was there keeps its mode; a file in the way is a failure.
  fs::permissions(dir_ / "DATA", fs::perms(0750));
  EXPECT_TRUE(create_data_folders((dir_ / "DATA" / "2").string()));
  EXPECT_EQ(mode_of(dir_ / "DATA"), 0750u);
  make("DATA/2/FILE");
  std::string why;
  EXPECT_FALSE(create_data_folders((dir_ / "DATA" / "2" / "FILE" / "X").string(), &why));
  EXPECT_FALSE(why.empty());
  ::umask(was);
}

TEST_F(SharedFileTest, SymbolicLinksAreNeitherOpenedNorWrittenThrough) {
  const std::string target = make("SOMEONES.TXT", "precious");
  const fs::path link = dir_ / "MZ_KMEN.DTA";
  fs::create_symlink(target, link);
  SharedFile f;
  EXPECT_EQ(f.open_existing(link.string(), FileAccess::ReadWrite, FileShare::ReadWrite), OpenError::SymbolicLink);
  EXPECT_EQ(f.create_new(link.string(), FileShare::ReadWrite), OpenError::AlreadyExists);
  std::string why;
  EXPECT_FALSE(write_file_atomically(link.string(), {'e', 'v', 'i', 'l'}, &why));
  EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
  EXPECT_EQ(slurp(target), "precious");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_FALSE(is_file_held(link.string()));
}

TEST_F(SharedFileTest, LeftoversOfStoppedWholeFileWritesAreRemovedAndNothingElse) {
  const std::string p = make("MZ_KMEN.DTA", "data");
  make(".MZ_KMEN.DTA.tmpAb12Cd", "half");
  make(".MZ_KMEN2.DTA.tmpAb12Cd", "another file's");
  make(".MZ_KMEN.DTA.tmpTooLong1", "not ours");
  remove_leftover_write_files(p);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".MZ_KMEN.DTA.tmpTooLong1", ".MZ_KMEN2.DTA.tmpAb12Cd", "MZ_KMEN.DTA"}));
}
