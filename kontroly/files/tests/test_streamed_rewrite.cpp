// A run's master and holiday files rewritten through one block of records
// into their spares: every record reads and ends as with a whole copy,
// whatever order the run reaches them in.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/SeznamPracovniku.h"
#include "kontroly/files/StagedRun.h"
#include "platform/files/handed_bytes.h"
#include "platform/files/shared_file.h"
#include "platform/memory/mapped_file_guard.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::kontroly {
namespace {

namespace fs = std::filesystem;
using testsupport::EmployeeSpec;
using testsupport::PeriodFilesFixture;
using Mode = TPeriodFile::Mode;
using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kLength = 100;
constexpr std::int32_t kRecords = 70;  // the label and 69 records: four blocks and a part

Bytes Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Patterned(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + i / kLength);
  return b;
}

// The period's file, its staged second name and (with_spare) a spare the
// last commit kept aside, as a run finds them; the staged path.
std::string Stage(const std::string& data_dir, const std::string& name, const Bytes& bytes, bool with_spare) {
  Put(data_dir + name, bytes);
  fs::create_directories(data_dir + kStagingFolderName);
  const std::string staged = data_dir + kStagingFolderName + "/" + name;
  EXPECT_EQ(::link((data_dir + name).c_str(), staged.c_str()), 0);
  if (with_spare) {
    fs::create_directories(data_dir + kSpareFolderName);
    Put(SpareOf(staged), Bytes(bytes.size() / 3, 0xEE));
  }
  return staged;
}

// A folder of its own under the fixture's, emptied: two runs side by side.
std::string Fresh(const PeriodFilesFixture& f, const char* name) {
  const std::string dir = f.data_dir() + name + "/";
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A refused rewrite leaves the staged name on the period's own file.
void ExpectTheStagedNameIsThePeriodsFile(const PeriodFilesFixture& f, const std::string& staged, const char* why) {
  struct stat own {}, at_staged {};
  ASSERT_EQ(::stat((f.data_dir() + kSouborDovol).c_str(), &own), 0);
  ASSERT_EQ(::stat(staged.c_str(), &at_staged), 0);
  EXPECT_EQ(at_staged.st_ino, own.st_ino) << why;
}

// Every guard of mapped files the process has left taken while it lives:
// a spare cannot be mapped then, and the records the loop's order writes
// out go into it one write each.
class NoGuardLeft {
 public:
  NoGuardLeft() {
    while (taken_ < sizeof(spots_) && platform::GuardMappedRange(&spots_[taken_], 1)) ++taken_;
  }
  ~NoGuardLeft() {
    for (std::size_t i = 0; i < taken_; ++i) platform::ReleaseMappedRange(&spots_[i]);
  }
  NoGuardLeft(const NoGuardLeft&) = delete;
  NoGuardLeft& operator=(const NoGuardLeft&) = delete;

 private:
  char spots_[64]{};
  std::size_t taken_ = 0;
};

struct Op {
  enum Kind { Change, Read, Peek, Write } kind;
  std::int32_t n;
  std::uint8_t tag = 0;
};

// What the run's steps do with a record: change it in place where the file
// offers it (else read, change and write, as TKmenFile::ChangeEmployee),
// read it, read it in place where offered, write it whole.
std::vector<Bytes> Play(TPeriodFile& file, const std::vector<Op>& ops) {
  std::vector<Bytes> seen;
  for (const Op& op : ops) {
    Bytes record(kLength, 0);
    switch (op.kind) {
      case Op::Change: {
        const std::span<std::uint8_t> place = file.RecordInMemoryToChange(op.n);
        if (!place.empty()) {
          place[3] = op.tag;
          place[kLength - 1] ^= op.tag;
          break;
        }
        file.Read(op.n, record);
        record[3] = op.tag;
        record[kLength - 1] ^= op.tag;
        file.Write(op.n, record);
        break;
      }
      case Op::Read: file.Read(op.n, record); seen.push_back(record); break;
      case Op::Peek: {
        const std::span<const std::uint8_t> place = file.RecordInMemory(op.n);
        if (place.empty()) file.Read(op.n, record);
        else record.assign(place.begin(), place.end());
        seen.push_back(record);
        break;
      }
      case Op::Write: file.Write(op.n, Bytes(kLength, op.tag)); break;
    }
  }
  return seen;
}

std::vector<Op> InFileOrder(std::int32_t from, std::int32_t to, std::uint8_t tag) {
  std::vector<Op> ops;
  for (std::int32_t n = from; n <= to; ++n) ops.push_back({Op::Change, n, tag});
  return ops;
}

// A loop by department: every third record from 1, then from 2, then from
// 3, record 10 left out (no employee of the list).
std::vector<std::int32_t> ByThirds() {
  std::vector<std::int32_t> order;
  for (std::int32_t from = 1; from <= 3; ++from)
    for (std::int32_t n = from; n < kRecords; n += 3)
      if (n != 10) order.push_back(n);
  return order;
}

std::vector<Op> InOrder(const std::vector<std::int32_t>& order, std::size_t from, std::size_t to, std::uint8_t tag) {
  std::vector<Op> ops;
  for (std::size_t i = from; i < to && i < order.size(); ++i) ops.push_back({Op::Change, order[i], tag});
  return ops;
}

std::vector<Op> Join(std::initializer_list<std::vector<Op>> parts) {
  std::vector<Op> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Every script ends with the same file and reads the same bytes at every
// step as the whole copy gives, the period's own file untouched; a record
// of another employee read before and after it is changed among them.
TEST(StreamedRewrite, EveryRecordReadsAndEndsAsWithAWholeCopy) {
  if (platform::RunEndedInProcess()) GTEST_SKIP() << "the block serves a program's first run only";
  struct Case {
    const char* name;
    std::vector<Op> ops;
    std::vector<std::int32_t> order{};  // the loop's order given to the block; none: file order
  };
  const std::vector<std::int32_t> thirds = ByThirds();
  const std::size_t all = thirds.size();
  const std::vector<Case> cases = {
      {"every record in file order", InFileOrder(1, kRecords - 1, 1)},
      {"a later record read before and after it is changed",
       Join({InFileOrder(1, 5, 2), {{Op::Read, 40}, {Op::Peek, 40}}, InFileOrder(6, 40, 2),
             {{Op::Read, 40}, {Op::Peek, 40}, {Op::Read, 3}, {Op::Peek, 3}}, InFileOrder(41, kRecords - 1, 2),
             {{Op::Read, 40}}})},
      {"records written ahead of the block and behind it",
       Join({InFileOrder(1, 20, 3), {{Op::Write, 50, 0xA1}, {Op::Write, 2, 0xA2}, {Op::Peek, 50}, {Op::Read, 2}},
             {{Op::Change, 2, 9}}, InFileOrder(21, kRecords - 1, 3), {{Op::Read, 50}, {Op::Read, 2}}})},
      {"a loop out of file order",
       {{Op::Change, 60, 4}, {Op::Change, 3, 4}, {Op::Change, 61, 4}, {Op::Change, 1, 4}, {Op::Peek, 2},
        {Op::Change, 35, 4}, {Op::Read, 3}}},
      {"few records changed, the label last",
       {{Op::Peek, 5}, {Op::Change, 5, 5}, {Op::Change, 66, 5}, {Op::Peek, 0}, {Op::Change, 0, 5}, {Op::Read, 0}}},
      {"the file grown past its end",
       Join({InFileOrder(1, 30, 6), {{Op::Write, kRecords + 2, 0xB1}, {Op::Read, kRecords}, {Op::Peek, kRecords + 2}},
             InFileOrder(31, kRecords + 1, 6), {{Op::Read, kRecords + 2}}})},
      {"nothing changed", {{Op::Peek, 1}, {Op::Read, kRecords - 1}}},
      {"every record in the loop's order", InOrder(thirds, 0, all, 7), thirds},
      {"a record reached twice, one the order leaves out changed",
       Join({InOrder(thirds, 0, 30, 8), {{Op::Change, 4, 0x31}, {Op::Peek, 4}, {Op::Change, 10, 0x32}, {Op::Peek, 10}},
             InOrder(thirds, 30, all, 8), {{Op::Read, 4}, {Op::Read, 10}}}),
       thirds},
      {"a record read by another step before and after its turn",
       Join({InOrder(thirds, 0, 5, 9), {{Op::Read, 2}, {Op::Peek, 2}, {Op::Peek, 4}}, InOrder(thirds, 5, 40, 9),
             {{Op::Read, 2}, {Op::Peek, 2}, {Op::Read, 4}, {Op::Peek, 4}}, InOrder(thirds, 40, all, 9),
             {{Op::Read, 2}}}),
       thirds},
      {"writes ahead of their turn, behind it and where the order never comes",
       Join({InOrder(thirds, 0, 20, 10),
             {{Op::Write, 50, 0xD1}, {Op::Write, 7, 0xD2}, {Op::Write, 10, 0xD3}, {Op::Peek, 50}, {Op::Read, 7}},
             InOrder(thirds, 20, all, 10), {{Op::Read, 50}, {Op::Read, 7}, {Op::Peek, 10}}}),
       thirds},
      {"the loop stopping halfway, the file grown",
       Join({InOrder(thirds, 0, 30, 11), {{Op::Write, kRecords + 1, 0xE1}, {Op::Read, kRecords}, {Op::Change, kRecords, 3}}}),
       thirds},
  };
  const Bytes bytes = Patterned(static_cast<std::size_t>(kRecords) * kLength);
  PeriodFilesFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string whole_dir = Fresh(f, "whole");
    const std::string whole_at = Stage(whole_dir, kSouborDovol, bytes, true);
    std::vector<Bytes> whole_seen;
    {
      TPeriodFile whole(whole_at, kLength, true, Mode::Update);
      whole_seen = Play(whole, c.ops);
      whole.Close();
    }
    // In the loop's order the spare is mapped, or where it cannot be, written
    // record by record.
    for (const bool mappable : {true, false}) {
      if (c.order.empty() && !mappable) continue;
      SCOPED_TRACE(mappable ? "the spare mapped" : "the spare written record by record");
      const std::string block_dir = Fresh(f, "block");
      const std::string block_at = Stage(block_dir, kSouborDovol, bytes, true);
      std::vector<Bytes> block_seen;
      {
        TPeriodFile block(block_at, kLength, true, Mode::UpdateInOrder);
        {
          const std::unique_ptr<NoGuardLeft> taken = mappable ? nullptr : std::make_unique<NoGuardLeft>();
          if (!c.order.empty()) block.TakeLoopOrder(c.order);
        }
        block_seen = Play(block, c.ops);
        block.Close();
      }
      EXPECT_EQ(block_seen, whole_seen);
      EXPECT_EQ(Slurp(block_at), Slurp(whole_at));
      EXPECT_EQ(Slurp(block_dir + kSouborDovol), bytes) << "the run wrote into the period's file";
      EXPECT_FALSE(fs::exists(SpareOf(block_at))) << "the spare took the working file's name";
    }
  }
}

// The block is what serves: a record it has passed is offered in place no
// more, and each record written out gets the last change once, in file
// order, which a record written behind the block afterwards loses.
TEST(StreamedRewrite, RecordsLeaveTheBlockOnceInFileOrderWithTheirLastChange) {
  if (platform::RunEndedInProcess()) GTEST_SKIP() << "the block serves a program's first run only";
  PeriodFilesFixture f;
  const std::string staged = Stage(f.data_dir(), kSouborDovol, Patterned(kRecords * kLength), true);
  TPeriodFile file(staged, kLength, true, Mode::UpdateInOrder);
  std::vector<std::int32_t> left;
  file.SetLastChange([&left](std::int32_t n, std::span<std::uint8_t> record) {
    left.push_back(n);
    record[0] = 0x5A;
  });
  ASSERT_FALSE(file.RecordInMemoryToChange(40).empty());
  EXPECT_TRUE(file.RecordInMemory(1).empty()) << "a record behind the block offered in place";
  EXPECT_TRUE(file.IsWrittenOut(1));
  EXPECT_FALSE(file.IsWrittenOut(40));
  file.Write(2, Bytes(kLength, 0x11));
  EXPECT_FALSE(file.IsWrittenOut(2)) << "written again behind the block";
  file.Close();
  std::vector<std::int32_t> every;
  for (std::int32_t n = 1; n < kRecords; ++n) every.push_back(n);
  EXPECT_EQ(left, every);
  const Bytes after = Slurp(staged);
  EXPECT_EQ(after[1 * kLength], 0x5A);
  EXPECT_EQ(after[2 * kLength], 0x11);
  EXPECT_EQ(after[(kRecords - 1) * kLength], 0x5A);
}

// Given the loop's order, records leave the block in that order with their
// last change; a record the order leaves out gets none and goes into the
// new file as the working file has it.
TEST(StreamedRewrite, RecordsLeaveTheBlockInTheLoopsOrderWithTheirLastChange) {
  if (platform::RunEndedInProcess()) GTEST_SKIP() << "the block serves a program's first run only";
  PeriodFilesFixture f;
  const Bytes bytes = Patterned(kRecords * kLength);
  const std::string staged = Stage(f.data_dir(), kSouborDovol, bytes, true);
  const std::vector<std::int32_t> thirds = ByThirds();
  TPeriodFile file(staged, kLength, true, Mode::UpdateInOrder);
  file.TakeLoopOrder(thirds);
  std::vector<std::int32_t> left;
  file.SetLastChange([&left](std::int32_t n, std::span<std::uint8_t> record) {
    left.push_back(n);
    record[0] = 0x5A;
  });
  ASSERT_FALSE(file.RecordInMemoryToChange(thirds[20]).empty());
  EXPECT_TRUE(file.RecordInMemory(thirds[0]).empty()) << "a record behind the block offered in place";
  EXPECT_TRUE(file.IsWrittenOut(thirds[0]));
  EXPECT_FALSE(file.RecordInMemory(thirds[40]).empty()) << "a record ahead of the block not offered in place";
  EXPECT_FALSE(file.IsWrittenOut(thirds[20]));
  EXPECT_FALSE(file.IsWrittenOut(10));
  file.Write(thirds[1], Bytes(kLength, 0x11));
  EXPECT_FALSE(file.IsWrittenOut(thirds[1])) << "written again behind the block";
  file.Close();
  EXPECT_EQ(left, thirds);
  const Bytes after = Slurp(staged);
  EXPECT_EQ(after[static_cast<std::size_t>(thirds[0]) * kLength], 0x5A);
  EXPECT_EQ(after[static_cast<std::size_t>(thirds[1]) * kLength], 0x11);
  EXPECT_EQ(after[static_cast<std::size_t>(thirds.back()) * kLength], 0x5A);
  EXPECT_TRUE(std::equal(after.begin() + 10 * kLength, after.begin() + 11 * kLength, bytes.begin() + 10 * kLength))
      << "the record the order leaves out changed";
}

// Where the block cannot serve the file is a whole copy as before: no spare,
// a file not of whole records; a whole copy asked for before anything left
// the block keeps what was written. The bytes are those of a whole copy.
TEST(StreamedRewrite, WithoutAUsableSpareOrAskedForAWholeCopyTheBytesAreTheSame) {
  struct Case {
    const char* name;
    bool spare;
    std::size_t size;
    bool keep_whole;
  };
  const std::vector<Case> cases = {
      {"no spare", false, kRecords * kLength, false},
      {"a file not of whole records", true, kRecords * kLength + 7, false},
      {"a whole copy asked for", true, kRecords * kLength, true},
  };
  const std::vector<Op> ops = {{Op::Change, 0, 1}, {Op::Write, 30, 0xC1}, {Op::Change, 4, 1}, {Op::Change, 31, 1}};
  PeriodFilesFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = Patterned(c.size);
    const std::string whole_dir = Fresh(f, "whole"), block_dir = Fresh(f, "block");
    const std::string whole_at = Stage(whole_dir, kSouborDovol, bytes, c.spare);
    const std::string block_at = Stage(block_dir, kSouborDovol, bytes, c.spare);
    {
      TPeriodFile whole(whole_at, kLength, true, Mode::Update);
      (void)Play(whole, ops);
      whole.Close();
    }
    {
      TPeriodFile block(block_at, kLength, true, Mode::UpdateInOrder);
      (void)Play(block, std::vector<Op>(ops.begin(), ops.begin() + 2));
      if (c.keep_whole) {
        block.KeepWholeCopy();
        EXPECT_FALSE(block.RecordInMemory(1).empty()) << "no whole copy taken";
      }
      (void)Play(block, std::vector<Op>(ops.begin() + 2, ops.end()));
      block.Close();
    }
    EXPECT_EQ(Slurp(block_at), Slurp(whole_at));
    EXPECT_EQ(Slurp(block_dir + kSouborDovol), bytes);
  }
}

// The period's file cut under the run (another program): the rewrite is
// refused and the working file keeps the period's inode, never a file with
// the zeros of the cut.
TEST(StreamedRewrite, APeriodFileCutUnderTheRunFailsTheRewrite) {
  if (platform::RunEndedInProcess()) GTEST_SKIP() << "the block serves a program's first run only";
  const Bytes bytes = Patterned(kRecords * kLength);
  // In file order, and in the loop's order with records past the cut that
  // the order reaches and that it leaves out.
  for (const bool loop_order : {false, true}) {
    SCOPED_TRACE(loop_order ? "the loop's order" : "file order");
    PeriodFilesFixture f;
    const std::string staged = Stage(f.data_dir(), kSouborDovol, bytes, true);
    {
      TPeriodFile file(staged, kLength, true, Mode::UpdateInOrder);
      if (loop_order) file.TakeLoopOrder(ByThirds());
      (void)file.RecordInMemoryToChange(3);
      ASSERT_EQ(::truncate((f.data_dir() + kSouborDovol).c_str(), 20 * kLength), 0);
      (void)file.RecordInMemory(50);
      EXPECT_THROW(file.Close(), TGorvaxFileError);
    }
    ExpectTheStagedNameIsThePeriodsFile(f, staged, "a file with the cut's zeros took the staged name");
  }
}

// The spare cut under a run that writes into it through its mapping (in the
// loop's order): the records that went into the lost pages are never taken
// for written; the rewrite is refused and the working file is still the
// period's file with the period's bytes.
TEST(StreamedRewrite, ASpareCutUnderTheRunFailsTheRewrite) {
  if (platform::RunEndedInProcess()) GTEST_SKIP() << "the block serves a program's first run only";
  const Bytes bytes = Patterned(kRecords * kLength);
  const std::vector<std::int32_t> thirds = ByThirds();
  PeriodFilesFixture f;
  const std::string staged = Stage(f.data_dir(), kSouborDovol, bytes, true);
  {
    TPeriodFile file(staged, kLength, true, Mode::UpdateInOrder);
    file.TakeLoopOrder(thirds);
    (void)Play(file, InOrder(thirds, 0, 10, 1));
    ASSERT_EQ(::truncate(SpareOf(staged).c_str(), 0), 0);
    (void)Play(file, InOrder(thirds, 10, thirds.size(), 1));
    EXPECT_THROW(file.Close(), TGorvaxFileError);
  }
  ExpectTheStagedNameIsThePeriodsFile(f, staged, "the cut spare took the staged name");
  EXPECT_EQ(Slurp(staged), bytes);
}

// The filled spare that cannot take the working file's name (a failed
// rename): the rewrite is refused, and the working file is still the
// period's file with the period's bytes, in either order.
TEST(StreamedRewrite, ASpareThatCannotTakeTheNameFailsTheRewrite) {
  if (platform::RunEndedInProcess()) GTEST_SKIP() << "the block serves a program's first run only";
  const Bytes bytes = Patterned(kRecords * kLength);
  for (const bool loop_order : {false, true}) {
    SCOPED_TRACE(loop_order ? "the loop's order" : "file order");
    PeriodFilesFixture f;
    const std::string staged = Stage(f.data_dir(), kSouborDovol, bytes, true);
    {
      TPeriodFile file(staged, kLength, true, Mode::UpdateInOrder);
      if (loop_order) file.TakeLoopOrder(ByThirds());
      (void)file.RecordInMemoryToChange(3)[0]++;
      const auto previous = platform::set_safe_write_failure_hook(
          [](platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; });
      EXPECT_THROW(file.Close(), TGorvaxFileError);
      platform::set_safe_write_failure_hook(previous);
    }
    ExpectTheStagedNameIsThePeriodsFile(f, staged, "the spare took the name after all");
    EXPECT_EQ(Slurp(staged), bytes);
  }
}

// The employee list's positions reach every master record as a pass after
// the loop would write them, the loop in file order or not, an entry
// changed after its record left the block among them.
TEST(StreamedRewrite, TheListsPositionsEndAsAPassAfterTheLoopWritesThem) {
  if (platform::RunEndedInProcess()) GTEST_SKIP() << "the block serves a program's first run only";
  std::vector<EmployeeSpec> staff;
  for (int i = 1; i <= 40; ++i) staff.push_back({.id = i, .oscis = i, .utvar = i % 3, .pracstav = static_cast<std::uint8_t>(i == 7 ? 40 : 1)});
  PeriodFilesFixture f;
  f.WriteMaster(staff);
  const Bytes master = f.ReadFile(kSouborKmen);
  const auto run = [&](Mode mode, bool file_order, bool give_order = false) {
    const std::string staged = Stage(Fresh(f, "run"), kSouborKmen, master, true);
    {
      TKmenFile kmen(staged, mode);
      TSeznamPracovniku list;
      const int n = list.CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN(kmen);
      // By department first, as the computation sorts: out of file order.
      if (!file_order) list.SETRID_SEZNAM_PRACOVNIKU(9, n);
      EXPECT_EQ(list.IsInFileOrder(n), file_order);
      list.INICIALIZACE_POZICE_VYSTUPU_V_SEZNAMU_PRACOVNIKU(n);
      if (give_order) kmen.File().TakeLoopOrder(list.RecordsInOrder(n));
      list.WritePositionsAsRecordsLeave(kmen, n);
      TKmenRecord buffer;
      for (int i = 1; i <= n; ++i) {
        TMzdyNdxVeta& e = list.Entry(i);
        e.VFPOS = 100 + i;
        // The step reaches the employee's record, which moves the block.
        kmen.ChangeEmployee(e.FPOS, buffer, [](TKmenVeta) {});
        // An entry of an employee long passed changes again.
        if (i == 30) list.Entry(2).HFPOS = 9;
      }
      list.PIS_SEZNAM_PRACOVNIKU_DO_SOUBORU_KMEN(kmen, n);
      kmen.Close();
    }
    return Slurp(staged);
  };
  const Bytes expected = run(Mode::Update, true);
  EXPECT_EQ(run(Mode::UpdateInOrder, true), expected);
  const Bytes by_department = run(Mode::Update, false);
  EXPECT_EQ(run(Mode::UpdateInOrder, false), by_department);
  EXPECT_EQ(run(Mode::UpdateInOrder, false, true), by_department);
}

}  // namespace
}  // namespace pel::kontroly
