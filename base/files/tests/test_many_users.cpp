// Several processes changing one shared file at once, each through a stream
// it opened once: what one of them writes under a lock, the next one reads
// under its own lock, so no increment is ever lost.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/files/TFixedFileStream.h"
#include "base/files/tests/file_test_support.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/concurrent_rounds.h"
#include "samples/stored_records.h"

using namespace pel::base;
using pel::base::test::FileLayerTest;
using pel::testsupport::ConcurrentWorker;
using pel::testsupport::RunConcurrentIncrements;

namespace {

constexpr int kProcesses = 4;
constexpr int kRounds = 200;
constexpr std::int32_t kManyUsersLen = 16;
// The test's own record: a counter in its first four bytes; and the value
// the label keeps after its kind letter, which the label stream counts up
// (the file layer stands below the record kinds, so it names the place).
constexpr ::platform::Field<::platform::LeCodec<std::uint32_t>, 0, 4> kCounter{"COUNTER", 1};
constexpr ::platform::Field<::platform::LeCodec<std::uint32_t>, 8, 4> kLabelValue{"LABELVALUE", 2};

// A file of a label record and one data record, and its lock companion.
std::string label_and_record() {
  std::string bytes(2 * kManyUsersLen, '\0');
  bytes[2] = 26;  // 2026
  bytes[3] = 5;
  bytes[7] = 'P';
  return bytes;
}

struct ManyUsersCase {
  const char* what;
  // Reads the counter from the file's bytes.
  std::function<std::uint32_t(const std::string&)> counter;
  std::function<ConcurrentWorker(const std::string&)> worker;
};

// The counter of the data record, or the label's month position, read from
// the file's bytes; a file too short for it counts nothing.
std::uint32_t data_counter(const std::string& bytes) {
  return bytes.size() < kManyUsersLen + kCounter.kWidth
             ? 0
             : ::pel::samples::StoredView(std::string_view(bytes).substr(kManyUsersLen)).u32(kCounter);
}
std::uint32_t label_counter(const std::string& bytes) {
  return bytes.size() < kLabelValue.kOffset + kLabelValue.kWidth ? 0
                                                                 : ::pel::samples::StoredView(bytes).u32(kLabelValue);
}

}  // namespace

TEST_F(FileLayerTest, ManyUsersIncrementingUnderLocksLoseNothing) {
  const std::vector<ManyUsersCase> cases = {
      {"plain shared stream, record lock, read and write at an offset",
       data_counter,
       [](const std::string& p) {
         auto s = std::make_shared<std::unique_ptr<TCommonFileStream>>();
         return ConcurrentWorker{
             [s, p] { *s = TCommonFileStream::CreateSharedReadWrite(p, true); },
             [s] {
               TCommonFileStream& f = **s;
               if (!f.LockRecord(1)) return false;
               std::uint8_t v[4];
               f.ReadAt(v, 4, kManyUsersLen);
               ::platform::ByteView counter{std::span<std::uint8_t>(v)};
               counter.set(kCounter, counter.u32(kCounter) + 1);
               f.WriteAt(v, 4, kManyUsersLen);
               f.UnlockAll();
               return true;
             }};
       }},
      {"fixed-record stream, ReadRecordAndLock and WriteRecordAndUnlock",
       data_counter,
       [](const std::string& p) {
         auto s = std::make_shared<std::unique_ptr<TFixedFileStream>>();
         return ConcurrentWorker{
             [s, p] { *s = TFixedFileStream::CreateSharedReadWrite(p, kManyUsersLen, true); },
             [s] {
               TFixedFileStream& f = **s;
               std::array<std::uint8_t, kManyUsersLen> rec{};
               if (f.ReadRecordAndLock(rec, 1) != TReadLockResult::Read) return false;
               ::platform::ByteView counter(rec);
               counter.set(kCounter, counter.u32(kCounter) + 1);
               return f.WriteRecordAndUnlock(rec, 1);
             }};
       }},
      {"fixed-record stream, the label read with its lock and written with the release",
       label_counter,
       [](const std::string& p) {
         auto s = std::make_shared<std::unique_ptr<TFixedFileStream>>();
         return ConcurrentWorker{
             [s, p] { *s = TFixedFileStream::CreateSharedReadWrite(p, kManyUsersLen, true); },
             [s] {
               TFixedFileStream& f = **s;
               if (f.ReadFileLabel('P', true) != TReadLockResult::Read) return false;
               f.Label()->SetExtraValue(f.Label()->ExtraValue() + 1);
               return f.WriteFileLabel('P', true);
             }};
       }},
  };
  for (const ManyUsersCase& c : cases) {
    const std::string p = make("MZ_TEST.DTA", label_and_record());
    make("MZ_TEST.LCK", std::string(16, '\0'));
    const int failed = RunConcurrentIncrements(kProcesses, kRounds, [&](int) { return c.worker(p); });
    EXPECT_EQ(failed, 0) << c.what;
    const int lost = kProcesses * kRounds - static_cast<int>(c.counter(slurp(p)));
    EXPECT_EQ(lost, 0) << c.what << ": " << lost << " of " << kProcesses * kRounds << " increments lost";
  }
}

TEST_F(FileLayerTest, AFileReplacedWholeIsFollowedOnceALockIsTaken) {
  const std::string p = make("MZ_TEST.DTA", "old-old-");
  make("MZ_TEST.LCK", std::string(16, '\0'));
  auto s = TCommonFileStream::CreateSharedReadWrite(p, true);
  ASSERT_TRUE(::platform::write_file_atomically(p, {'n', 'e', 'w', '-', 'n', 'e', 'w', '-'}));
  char b[5] = {};
  // Without a lock the stream reads what it took at open.
  s->ReadAt(b, 4, 0);
  EXPECT_STREQ(b, "old-");
  // Under a lock it reads and writes the file now at its path.
  ASSERT_TRUE(s->LockRecord(1));
  s->ReadAt(b, 4, 4);
  EXPECT_STREQ(b, "new-");
  s->WriteAt("mine", 4, 4);
  s->UnlockAll();
  EXPECT_EQ(slurp(p), "new-mine");
  // A new file that another program holds shut keeps the lock from being
  // taken: the stream cannot stand on it.
  ASSERT_TRUE(::platform::write_file_atomically(p, {'t', 'h', 'i', 'r', 'd', '-', '-', '-'}));
  ::platform::SharedFile exclusive;
  ASSERT_EQ(exclusive.open_existing(p, ::platform::FileAccess::ReadWrite, ::platform::FileShare::None),
            ::platform::OpenError::None);
  EXPECT_FALSE(s->LockRecord(1));
  EXPECT_FALSE(s->HasAnyLock());
}

TEST_F(FileLayerTest, ReleasingOneLockSlotKeepsARecordAnotherSlotHolds) {
  const std::string p = make("MZ_TEST.DTA", label_and_record());
  make("MZ_TEST.LCK", std::string(16, '\0'));
  auto s = TCommonFileStream::CreateSharedReadWrite(p, true);
  s->InitLockSlots(2);
  ASSERT_TRUE(s->LockRegionInSlot(0, 5, 1));
  ASSERT_TRUE(s->LockRegionInSlot(1, 0, 100));
  s->UnlockSlot(1);
  auto other = TCommonFileStream::CreateSharedReadWrite(p, true);
  EXPECT_FALSE(other->LockRecord(5));
  EXPECT_TRUE(other->LockRecord(6));
}
