#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>
#include <filesystem>
#include <functional>
#include <vector>

#include "base/files/S_Soubor.h"
#include "base/files/tests/file_test_support.h"
#include "platform/files/handed_bytes.h"
#include "platform/memory/huge_pages.h"

using namespace pel::base;
using pel::base::test::FileLayerTest;
using pel::base::test::HeldByChild;
using pel::base::test::in_child;

namespace {

using Opener = std::function<std::unique_ptr<TCommonFileStream>(const std::string&)>;

// An opening with the access kind and the two actions set as they come, not
// through a named constructor: the combinations the file layer refuses.
Opener Combination(std::uint8_t kind, std::uint8_t exists_action, std::uint8_t missing_action) {
  return [=](const std::string& p) {
    TOpenSpec spec;
    spec.kind = kind;
    spec.exists_action = exists_action;
    spec.missing_action = missing_action;
    return std::make_unique<TCommonFileStream>(p, spec);
  };
}

// The code of the exception an opening raises, 0 when it opens.
int open_code(const Opener& open, const std::string& p, std::string* message = nullptr) {
  try {
    auto s = open(p);
    return 0;
  } catch (const TCommonException& e) {
    if (message != nullptr) *message = e.what();
    return e.ErrorCode();
  }
}

// A period file's bytes, none of them zero, so that a zero read back is a
// cut and not the file.
std::string Patterned(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(1 + i % 251);
  return bytes;
}

// The file the linked working file tests' run leaves: "ab" at 5000 and
// "end" ten bytes past the old end.
std::string WrittenAsTheRunWrites(std::string bytes) {
  bytes.replace(5000, 2, "ab");
  bytes.append(10, '\0');
  bytes.append("end");
  return bytes;
}

}  // namespace

TEST_F(FileLayerTest, OpenModesCheckTheFileAndTheCombination) {
  struct Case {
    const char* what;
    Opener open;
    bool file_exists;
    int code;                   // expected exception code, 0 = opens
    const char* content_after;  // nullptr = file must not exist
  };
  const std::vector<Case> cases = {
      {"new, mode 0, existing", [](auto& p) { return TCommonFileStream::CreateNew(p, 0); }, true, 2, "old"},
      {"new, mode 0, missing", [](auto& p) { return TCommonFileStream::CreateNew(p, 0); }, false, 0, ""},
      {"new, mode 1, existing", [](auto& p) { return TCommonFileStream::CreateNew(p, 1); }, true, 0, ""},
      {"update, mode 0, missing", [](auto& p) { return TCommonFileStream::CreateForUpdate(p, 0); }, false, 3, nullptr},
      {"update, mode 1, missing", [](auto& p) { return TCommonFileStream::CreateForUpdate(p, 1); }, false, 0, ""},
      {"update, mode 0, existing", [](auto& p) { return TCommonFileStream::CreateForUpdate(p, 0); }, true, 0, "old"},
      {"read, mode 0, missing", [](auto& p) { return TCommonFileStream::CreateForRead(p, 0); }, false, 3, nullptr},
      {"read, mode 1, existing", [](auto& p) { return TCommonFileStream::CreateForRead(p, 1); }, true, 0, "old"},
      {"shared, missing", [](auto& p) { return TCommonFileStream::CreateShared(p); }, false, 3, nullptr},
      {"forbidden combination", Combination(0, 2, 1), true, 1, "old"},
      {"a mode other than 0 or 1", [](auto& p) { return TCommonFileStream::CreateNew(p, 7); }, false, 1, nullptr},
      {"kind 4 may not empty", Combination(4, 2, 0), true, 1, "old"},
  };
  for (const Case& c : cases) {
    const std::string p = path("MZ_TEST.DTA");
    std::filesystem::remove(p);
    if (c.file_exists) make("MZ_TEST.DTA", "old");
    EXPECT_EQ(open_code(c.open, p), c.code) << c.what;
    if (c.content_after == nullptr) {
      EXPECT_FALSE(std::filesystem::exists(p)) << c.what;
    } else {
      EXPECT_EQ(slurp(p), c.content_after) << c.what;
    }
  }
}

TEST_F(FileLayerTest, MessagesOfAMissingFileNameTheModes) {
  std::string message;
  EXPECT_EQ(open_code([](auto& p) { return TCommonFileStream::CreateForRead(p, 0); },
                      path("X.DTA"), &message),
            3);
  EXPECT_EQ(message, "Soubor neexistuje\r" + path("X.DTA") +
                         "\r\r Podrobněji ... [  - Ex_Reset - NEx_Error ] ");
  EXPECT_EQ(FileOpenDetailText("A", 3, 2, 1), "A\r\r Podrobněji ... [ RW_W - Ex_Rewrite - NEx_Create ] ");
}

TEST_F(FileLayerTest, AFileHeldExclusivelyElsewhereRefusesEveryOpening) {
  const std::string p = make("MZ_KMEN.DTA", "abc");
  const std::vector<Opener> openers = {
      [](auto& q) { return TCommonFileStream::CreateForRead(q, 0); },
      [](auto& q) { return TCommonFileStream::CreateForRead(q, 1); },
      [](auto& q) { return TCommonFileStream::CreateNew(q, 1); },
      [](auto& q) { return TCommonFileStream::CreateForUpdate(q, 0); },
      [](auto& q) { return TCommonFileStream::CreateShared(q); },
      [](auto& q) { return TCommonFileStream::CreateSharedReadWrite(q, false); },
  };
  const std::string blocked = "Soubor je otevřen (blokován) jiným uživatelem - zkuste později ...\r\r";
  {  // another program
    std::unique_ptr<TCommonFileStream> held;
    HeldByChild child([&] {
      held = TCommonFileStream::CreateForRead(p, 1);
      return true;
    });
    ASSERT_TRUE(child.ok());
    for (std::size_t i = 0; i < openers.size(); ++i) {
      std::string message;
      EXPECT_EQ(open_code(openers[i], p, &message), 7) << i;
      EXPECT_EQ(message.rfind(blocked, 0), 0u) << i;
    }
  }
  {  // another stream of this program
    auto held = TCommonFileStream::CreateForRead(p, 1);
    for (std::size_t i = 0; i < openers.size(); ++i) EXPECT_EQ(open_code(openers[i], p), 7) << i;
  }
  for (std::size_t i = 0; i < openers.size(); ++i) EXPECT_EQ(open_code(openers[i], p), 0) << i;
  EXPECT_EQ(slurp(p), "");  // the last "create or empty" emptied it
}

TEST_F(FileLayerTest, MemoryCopyServesReadsWhileWritesReachTheDisk) {
  const std::string p = make("A.DTA", "0123456789");
  auto reader = TCommonFileStream::CreateShared(p);
  auto writer = TCommonFileStream::CreateSharedReadWrite(p, false);
  char buf[4] = {};
  writer->WriteAt("WXYZ", 4, 2);
  EXPECT_EQ(slurp(p), "01WXYZ6789");
  // the reader's copy is the snapshot taken at open ...
  reader->ReadAt(buf, 4, 2);
  EXPECT_EQ(std::string(buf, 4), "2345");
  // ... until it reads through to the disk, which refreshes the copy too
  reader->SetReadThrough(true);
  reader->ReadAt(buf, 4, 2);
  EXPECT_EQ(std::string(buf, 4), "WXYZ");
  reader->SetReadThrough(false);
  reader->ReadAt(buf, 4, 2);
  EXPECT_EQ(std::string(buf, 4), "WXYZ");
  // the writer's own copy follows its writes
  writer->ReadAt(buf, 4, 2);
  EXPECT_EQ(std::string(buf, 4), "WXYZ");
  EXPECT_EQ(writer->GetFileSize(), 10);
}

TEST_F(FileLayerTest, ShortReadsAndWritesRaiseTheirCodes) {
  const std::string p = make("B.DTA", "0123456789");
  auto s = TCommonFileStream::CreateForUpdate(p, 0);
  char buf[8];
  struct Case {
    std::int64_t position;
    int code;
    const char* text;
  };
  for (const Case& c : {Case{10, 6, "Přečteno NULA bytů - Konec souboru"},
                        Case{6, 5, "Přečten jiný než požadovaný počet bytů"}}) {
    try {
      s->ReadAt(buf, 8, c.position);
      ADD_FAILURE() << "no exception at " << c.position;
    } catch (const TCommonFileStreamException& e) {
      EXPECT_EQ(e.ErrorCode(), c.code);
      EXPECT_EQ(e.Stream(), s.get());
      EXPECT_EQ(std::string(e.what()), s->GetErrorDetail() + "\r" + c.text);
    }
  }
  EXPECT_THROW(s->SeekChecked(-1), TVeryCommonFileStreamException);
  // the stream stays usable
  s->ReadAt(buf, 2, 0);
  EXPECT_EQ(std::string(buf, 2), "01");

  // A disk that takes only part of a write: the copy keeps its old content.
  s.reset();
  const int result = in_child([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    auto t = TCommonFileStream::CreateForUpdate(p, 0);
    rlimit lim{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    try {
      t->WriteAt("ABCDEFGHIJKLMNOPQRST", 20, 10);
      return 1;
    } catch (const TCommonFileStreamException& e) {
      if (e.ErrorCode() != 4) return 2;
      if (std::string(e.what()).find("( zapsáno 6z 20 )") == std::string::npos) return 3;
    }
    return t->GetSize() == 10 ? 0 : 4;
  });
  EXPECT_EQ(result, 0);
}

// A placed read gives the bytes and the errors a read at the place gives,
// from a stream where the file lies and from one with its memory copy; where
// the file lies, the position stays where it was, so that the stream's own
// reads go on from there.
TEST_F(FileLayerTest, APlacedReadGivesWhatAReadAtThePlaceGives) {
  const std::string p = make("P.DTA", "0123456789");
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "memory copy" : "in place");
    TOpenSpec spec = TOpenSpec::ForRead(0);
    spec.memory_copy = copy;
    TCommonFileStream s(p, spec);
    char buf[16] = {};
    s.ReadAt(buf, 2, 0);
    s.ReadPlaced(buf, 4, 5);
    EXPECT_EQ(std::string(buf, 4), "5678");
    if (!copy) {
      EXPECT_EQ(s.GetPosition(), 2);
      ASSERT_EQ(s.Read(buf, 3), 3);
      EXPECT_EQ(std::string(buf, 3), "234");
    }
    struct Case {
      std::int64_t position;
      int code;
    };
    for (const Case c : {Case{10, 6}, Case{6, 5}, Case{40, 6}}) {
      int placed = 0, at = 0;
      try {
        s.ReadPlaced(buf, 8, c.position);
      } catch (const TCommonFileStreamException& e) {
        placed = e.ErrorCode();
      }
      try {
        s.ReadAt(buf, 8, c.position);
      } catch (const TCommonFileStreamException& e) {
        at = e.ErrorCode();
      }
      EXPECT_EQ(placed, c.code) << c.position;
      EXPECT_EQ(placed, at) << c.position;
    }
    s.ReadPlaced(buf, 10, 0);
    EXPECT_EQ(std::string(buf, 8), "01234567");
  }
}

// A work copy written record after record in blocks ends byte for byte as
// if every write had gone to the disk at once, whatever the writer does in
// between: overwrites behind the end, reads, sizes, positions.
TEST_F(FileLayerTest, SequentialWritesEndAsTheSameFileAsDirectWrites) {
  struct Case {
    const char* what;
    const char* existing;  // nullptr: a new file
    bool memory_copy;
  };
  for (const Case& c : {Case{"a new file read from the disk", nullptr, false},
                        Case{"a new file with a memory copy", nullptr, true},
                        Case{"an existing file emptied", "old content of the file", true}}) {
    SCOPED_TRACE(c.what);
    const std::string p = path("SEQ.DTA");
    std::filesystem::remove(p);
    if (c.existing != nullptr) make("SEQ.DTA", c.existing);
    {
      TOpenSpec spec = TOpenSpec::ForNew(1);
      spec.memory_copy = c.memory_copy;
      TCommonFileStream s(p, spec);
      s.BeginSequentialWrites(8);
      s.WriteAt("AAAA", 4, 0);
      s.WriteAt("BBBB", 4, 4);  // a full block
      s.WriteAt("CC", 2, 8);
      EXPECT_EQ(s.GetPosition(), 10);
      s.WriteAt("x", 1, 1);  // behind the end
      s.WriteAt("DDD", 3, 10);
      char buf[4] = {};
      s.ReadAt(buf, 4, 7);
      EXPECT_EQ(std::string(buf, 4), "BCCD");
      EXPECT_EQ(s.GetFileSize(), 13);
      s.SeekChecked(13);
      s.WriteText("EE");
      EXPECT_TRUE(s.FlushSequentialWrites());
      if (!s.IsRewriteStaged()) {
        EXPECT_EQ(slurp(p), "AxAABBBBCCDDDEE");
      }
    }
    EXPECT_EQ(slurp(p), "AxAABBBBCCDDDEE");
  }
  EXPECT_FALSE(dialogs_->saw("Zavření souboru - Destroy"));
}

// Writes the disk refuses after the stream took them are never reported as
// done: the flush says so, and so does every later use of the stream.
TEST_F(FileLayerTest, ASequentialWriteTheDiskRefusedFailsTheFlushAndWhatFollows) {
  const std::string p = path("SEQFULL.DTA");
  for (const bool memory_copy : {false, true}) {
    SCOPED_TRACE(memory_copy ? "with a memory copy" : "without a memory copy");
    std::filesystem::remove(p);
    const int result = in_child([&] {
      std::signal(SIGXFSZ, SIG_IGN);
      TOpenSpec spec = TOpenSpec::ForNew(1);
      spec.memory_copy = memory_copy;
      TCommonFileStream s(p, spec);
      s.BeginSequentialWrites(64);
      rlimit lim{16, 16};
      ::setrlimit(RLIMIT_FSIZE, &lim);
      for (int i = 0; i < 5; ++i) s.WriteText("12345");  // taken, the disk not asked yet
      if (s.FlushSequentialWrites()) return 1;
      if (s.FlushSequentialWrites()) return 2;
      try {
        char buf[5];
        s.ReadAt(buf, 5, 0);
        if (!memory_copy) return 3;
      } catch (const TVeryCommonFileStreamException& e) {
        if (e.ErrorCode() != 10) return 4;
      }
      try {
        s.WriteText("more");
        return 5;
      } catch (const TCommonFileStreamException& e) {
        if (e.ErrorCode() != 4) return 6;
      }
      return 0;
    });
    EXPECT_EQ(result, 0);
  }
}

TEST_F(FileLayerTest, WriteLineEndsItsLineTheWindowsWay) {
  auto w = TCommonFileStream::CreateNew(path("W.TXT"), 1);
  w->WriteLine("první");
  w->WriteText("");
  w->WriteText("x");
  w.reset();
  EXPECT_EQ(slurp(path("W.TXT")), "první\r\nx");
}

namespace {
bool fail_rename(platform::SafeWriteStage s) { return s == platform::SafeWriteStage::Rename; }
}  // namespace

TEST_F(FileLayerTest, RewritingAFileNeverLeavesItHalfWritten) {
  const std::string p = make("MZ_PARAM.DTA", "old content");
  {
    auto s = TCommonFileStream::CreateNew(p, 1);
    EXPECT_TRUE(s->IsRewriteStaged());
    s->WriteText("new");
    EXPECT_EQ(s->GetFileSize(), 3);
    EXPECT_EQ(slurp(p), "old content");  // nothing on disk until it is whole
    // a reader meanwhile sees the old file, not a half-written one
    auto r = TCommonFileStream::CreateForRead(p, 0);
    EXPECT_EQ(r->GetFileSize(), 11);
  }
  EXPECT_EQ(slurp(p), "new");

  const auto previous = platform::set_safe_write_failure_hook(&fail_rename);
  {
    auto s = TCommonFileStream::CreateNew(p, 1);
    s->WriteText("lost");
    EXPECT_FALSE(s->CommitRewrite());
  }
  platform::set_safe_write_failure_hook(previous);
  EXPECT_EQ(slurp(p), "new");
  EXPECT_TRUE(dialogs_->saw("Zavření souboru - Destroy"));
}

// A run's private working copy is rewritten in place: the same file (no
// temporary beside it, nothing renamed), cut to the new length, and a file
// the stream left untouched is not written at all.
TEST_F(FileLayerTest, PrivateRewriteWritesInPlaceAndCutsTheRest) {
  const std::string p = make("MZ_KMEN.DTA", "0123456789");
  struct stat before {};
  ASSERT_EQ(::stat(p.c_str(), &before), 0);
  {
    auto s = TCommonFileStream::CreateForUpdate(p, 0);
    s->BeginPrivateRewrite();
    s->WriteAt("ab", 2, 1);
    ASSERT_EQ(s->Seek(4, 0), 4);
    s->TruncateAtPosition();
    EXPECT_EQ(slurp(p), "0123456789");  // nothing reaches the file before the commit
    ASSERT_TRUE(s->CommitRewrite());
  }
  EXPECT_EQ(slurp(p), "0ab3");
  struct stat after {};
  ASSERT_EQ(::stat(p.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("")), {}), 1);

  const timespec old_times[2] = {{0, UTIME_OMIT}, {1, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), old_times, 0), 0);
  {
    auto s = TCommonFileStream::CreateForUpdate(p, 0);
    s->BeginPrivateRewrite();
    char b[2] = {};
    s->ReadAt(b, 2, 1);
  }
  ASSERT_EQ(::stat(p.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, 1);  // read only: not written again
}

// A large private rewrite has the file's missing blocks set aside before it
// is written: the file is still exactly the new bytes, whether it grew into
// blocks it never had or shrank below what it held.
TEST_F(FileLayerTest, ALargePrivateRewriteLeavesExactlyTheNewBytes) {
  const std::size_t mib = std::size_t{1} << 20;
  struct Case {
    std::size_t old_size, new_size;
  };
  for (const Case& c : std::vector<Case>{{0, 2 * mib + 3}, {10, mib}, {3 * mib, mib + 4097}, {mib + 1, 4 * mib}}) {
    const std::string p = make("MZ_INSTR.DTA", std::string(c.old_size, 'o'));
    std::string fresh(c.new_size, '\0');
    for (std::size_t i = 0; i < fresh.size(); ++i) fresh[i] = static_cast<char>(i * 13 + i / 4096);
    {
      auto s = TCommonFileStream::CreateForUpdate(p, 0);
      s->BeginPrivateRewrite();
      s->WriteAt(fresh.data(), static_cast<std::int32_t>(fresh.size()), 0);
      s->TruncateAtPosition();
      ASSERT_TRUE(s->CommitRewrite());
    }
    EXPECT_EQ(std::filesystem::file_size(p), c.new_size) << c.old_size << " -> " << c.new_size;
    EXPECT_TRUE(slurp(p) == fresh) << c.old_size << " -> " << c.new_size;
  }
}

// A file emptied to be written again is staged in a copy with room for its
// old length; written record by record to less, as much or more than that
// (past the room, where the copy grows on), it holds exactly the new bytes.
TEST_F(FileLayerTest, AFileWrittenAgainHoldsExactlyItsNewRecords) {
  const std::int32_t record = 100;
  for (const std::size_t records : {std::size_t{3}, std::size_t{50}, std::size_t{51}, std::size_t{5000}}) {
    const std::string p = make("MZ_INSTR.DTA", std::string(50 * record, 'o'));
    std::string fresh(records * record, '\0');
    for (std::size_t i = 0; i < fresh.size(); ++i) fresh[i] = static_cast<char>(i * 13 + i / 4096);
    {
      auto s = TCommonFileStream::CreateNew(p, 1);
      for (std::size_t r = 0; r < records; ++r) s->WriteExact(fresh.data() + r * record, record);
      EXPECT_EQ(slurp(p), std::string(50 * record, 'o')) << records;  // nothing reaches the file before the close
    }
    EXPECT_TRUE(slurp(p) == fresh) << records << " records";
  }
}

// Room asked for in a memory copy is only room: smaller or larger than
// what is then written, or asked for again part way, the file holds exactly
// the bytes written, the gaps a write past the end or a cut leaves read as
// zeros although the room behind them held other bytes, and the size the
// stream shows is what was written, never the room.
TEST_F(FileLayerTest, RoomAskedForInAMemoryCopyLeavesExactlyTheBytesWritten) {
  const std::int32_t record = 100;
  const std::size_t records = 40;
  struct Case {
    const char* name;
    std::int64_t room;        // asked for before the first write, 0 none
    std::int64_t room_later;  // asked for after half of the records, 0 none
  };
  const Case cases[] = {
      {"none", 0, 0},
      {"smaller than written", 7 * record + 1, 0},
      {"larger than written", 100 * record, 0},
      {"asked again part way, smaller and then larger", 3 * record, 90 * record},
  };
  std::string fresh(records * record, '\0');
  for (std::size_t i = 0; i < fresh.size(); ++i) fresh[i] = static_cast<char>(i * 13 + i / 4096);
  // Every record, then a cut back to 30 records, a write past the end and a
  // cut beyond it.
  std::string expected = fresh.substr(0, 30 * record);
  expected.append(5, '\0');
  expected.append("z");
  expected.append(4, '\0');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = make("MZ_INSTR.DTA", "");
    {
      auto s = TCommonFileStream::CreateForUpdate(p, 0);
      s->BeginPrivateRewrite();
      s->ReserveCopy(c.room);
      for (std::size_t r = 0; r < records; ++r) {
        if (r == records / 2) s->ReserveCopy(c.room_later);
        s->WriteExact(fresh.data() + r * record, record);
      }
      EXPECT_EQ(s->GetSize(), static_cast<std::int64_t>(fresh.size()));
      ASSERT_EQ(s->Seek(30 * record, 0), 30 * record);
      s->TruncateAtPosition();
      s->WriteAt("z", 1, 30 * record + 5);
      ASSERT_EQ(s->Seek(30 * record + 10, 0), 30 * record + 10);
      s->TruncateAtPosition();
      EXPECT_EQ(s->GetSize(), static_cast<std::int64_t>(expected.size()));
      ASSERT_TRUE(s->CommitRewrite());
    }
    EXPECT_TRUE(slurp(p) == expected);
  }
}

// A memory copy grows without being zeroed first, yet what a write past its
// end or a cut beyond it leaves between reads as zeros, as on a disk, also
// where the copy held other bytes before it was cut.
TEST_F(FileLayerTest, GapsLeftInAMemoryCopyReadAsZeros) {
  const std::string expected("0123\0\0\0\0z\0\0\0", 12);
  const std::string p = make("MZ_KMEN.DTA", "0123456789");
  {
    auto s = TCommonFileStream::CreateForUpdate(p, 0);
    s->BeginPrivateRewrite();
    ASSERT_EQ(s->Seek(4, 0), 4);
    s->TruncateAtPosition();
    s->WriteAt("z", 1, 8);
    ASSERT_EQ(s->Seek(12, 0), 12);
    s->TruncateAtPosition();
    char b[12] = {};
    s->ReadAt(b, 12, 0);
    EXPECT_EQ(std::string(b, 12), expected);
    ASSERT_TRUE(s->CommitRewrite());
  }
  EXPECT_EQ(slurp(p), expected);
  {
    auto s = TCommonFileStream::CreateNew(p, 1);  // emptied, staged in memory
    s->WriteAt("z", 1, 8);
  }
  EXPECT_EQ(slurp(p), std::string("\0\0\0\0\0\0\0\0z", 9));
}

// A run's file made afresh is written straight through in blocks instead of
// growing a memory copy of its own: most of it is on the disk before the
// close, and the bytes, the size the stream shows and what it reads back are
// those of the same writes into a memory copy (a file emptied to be written
// again): records appended at the size, one written again, one past the end
// with a gap before it.
TEST_F(FileLayerTest, ARunsNewFileIsWrittenThroughWithTheBytesOfAMemoryCopy) {
  const std::int32_t record = 1000;
  const std::int32_t records = 1500;  // some blocks of the writes
  std::string fresh(static_cast<std::size_t>(records * record), '\0');
  for (std::size_t i = 0; i < fresh.size(); ++i) fresh[i] = static_cast<char>(i * 13 + i / 4096);
  const auto write = [&](TCommonFileStream& s) {
    for (std::int32_t r = 0; r < records; ++r) s.WriteAt(fresh.data() + r * record, record, s.GetSize());
    s.WriteAt("again", 5, 10 * record);
    s.WriteAt("z", 1, s.GetSize() + 7);
    std::string back(3000, '\0');
    s.ReadAt(back.data(), 3000, 262000);  // across the first block's end
    return back + "|" + std::to_string(s.GetSize());
  };
  const std::string through = make("MZ_INSTR.DTA", "");
  const std::string copied = make("MZ_DOCH.DTA", "old bytes");
  std::string read_through, read_copied;
  {
    auto s = TCommonFileStream::CreateForUpdate(through, 0);
    s->BeginPrivateRewrite();
    auto c = TCommonFileStream::CreateNew(copied, 1);
    read_through = write(*s);
    read_copied = write(*c);
    EXPECT_GE(std::filesystem::file_size(through), fresh.size() / 2);
    EXPECT_EQ(slurp(copied), "old bytes");  // the memory copy's writes wait for the close
    ASSERT_TRUE(s->CommitRewrite());
    ASSERT_TRUE(s->FlushSequentialWrites());
  }
  EXPECT_EQ(read_through, read_copied);
  EXPECT_EQ(std::filesystem::file_size(through), fresh.size() + 8);
  EXPECT_TRUE(slurp(through) == slurp(copied));
}

// A run's working file that is another name of the period's file (a large
// file staged as a hard link) is read through a private mapping: the
// period's name keeps its bytes while the run changes its copy, a copy
// grown past its end keeps what was changed, and a file another program
// cuts short meanwhile reads as zeros past its new end instead of ending
// the program, and the copy is never written out: the run fails even where
// the period's file is grown back and looks as it was staged.
TEST_F(FileLayerTest, ALinkedWorkingFileKeepsThePeriodsBytesAndSurvivesACut) {
  const std::size_t size = 3 * 4096 + 100;
  const std::string bytes = Patterned(size);
  const std::string period = make("MZ_KMEN.DTA", bytes);
  std::filesystem::create_directory(path(".gorvax-run"));
  const std::string staged = path(".gorvax-run/MZ_KMEN.DTA");
  ASSERT_EQ(::link(period.c_str(), staged.c_str()), 0);
  {
    auto s = TCommonFileStream::CreateForUpdate(staged, 0);
    s->BeginPrivateRewrite({}, true);
    s->WriteAt("ab", 2, 5000);
    s->WriteAt("end", 3, static_cast<std::int64_t>(size) + 10);
    char b[4] = {};
    s->ReadAt(b, 4, 4999);
    EXPECT_EQ(std::string(b, 4), std::string(1, bytes[4999]) + "ab" + bytes[5002]);
    EXPECT_TRUE(slurp(period) == bytes);
    ASSERT_TRUE(s->CommitRewrite());
  }
  EXPECT_TRUE(slurp(staged) == WrittenAsTheRunWrites(bytes));
  EXPECT_TRUE(slurp(period) == bytes);

  ASSERT_EQ(::unlink(staged.c_str()), 0);
  ASSERT_EQ(::link(period.c_str(), staged.c_str()), 0);
  {
    auto s = TCommonFileStream::CreateForUpdate(staged, 0);
    s->BeginPrivateRewrite({}, true);
    s->WriteAt("ab", 2, 10);
    ASSERT_EQ(::truncate(period.c_str(), 4096), 0);
    std::string tail(100, 'x');
    s->ReadAt(tail.data(), 100, 3 * 4096);
    EXPECT_EQ(tail, std::string(100, '\0'));
    char b[2] = {};
    s->ReadAt(b, 2, 10);
    EXPECT_EQ(std::string(b, 2), "ab");
    // The file grown back to its size and time hides the cut from the
    // commit's look at the period's file; the copy itself still knows it
    // lost bytes, and its zeros are never written as the run's file.
    ASSERT_EQ(::truncate(period.c_str(), static_cast<off_t>(size)), 0);
    EXPECT_FALSE(s->CommitRewrite());
    s->DiscardRewrite();
  }
  EXPECT_EQ(std::filesystem::file_size(period), size);
  struct stat own {}, at_staged {};
  ASSERT_EQ(::stat(period.c_str(), &own), 0);
  ASSERT_EQ(::stat(staged.c_str(), &at_staged), 0);
  EXPECT_EQ(at_staged.st_ino, own.st_ino) << "a file with the lost page's zeros took the staged name";
}

// A linked working file of a huge page or more is read whole into huge
// pages instead of mapped: the period's name keeps its bytes while the run
// changes its copy, the copy grown past its end keeps what was changed, and
// a cut of the period's file meanwhile costs the copy nothing, so the run's
// file is the copy's bytes and never zeros.
TEST_F(FileLayerTest, ALargeLinkedWorkingFileIsACopyOfItsOwn) {
  if (platform::HugePageSize() == 0 || !platform::HugePagesFree(4)) GTEST_SKIP() << "the system has no huge pages free";
  const std::size_t size = platform::HugePageSize() + 3 * 4096 + 100;
  const std::string bytes = Patterned(size);
  const std::string period = make("MZ_KMEN.DTA", bytes);
  std::filesystem::create_directory(path(".gorvax-run"));
  const std::string staged = path(".gorvax-run/MZ_KMEN.DTA");
  ASSERT_EQ(::link(period.c_str(), staged.c_str()), 0);
  {
    auto s = TCommonFileStream::CreateForUpdate(staged, 0);
    s->BeginPrivateRewrite({}, true);
    s->WriteAt("ab", 2, 5000);
    ASSERT_EQ(::truncate(period.c_str(), 4096), 0);
    s->WriteAt("end", 3, static_cast<std::int64_t>(size) + 10);
    char b[4] = {};
    s->ReadAt(b, 4, 4999);
    EXPECT_EQ(std::string(b, 4), std::string(1, bytes[4999]) + "ab" + bytes[5002]);
    std::string tail(100, 'x');
    s->ReadAt(tail.data(), 100, static_cast<std::int64_t>(size) - 100);
    EXPECT_EQ(tail, bytes.substr(size - 100)) << "the cut reached the copy";
    ASSERT_TRUE(s->CommitRewrite());
  }
  EXPECT_TRUE(slurp(staged) == WrittenAsTheRunWrites(bytes));
  EXPECT_EQ(std::filesystem::file_size(period), 4096U) << "the run wrote into the period's file";
}

// A stream opened without a copy takes one when asked, from where it stands,
// and reads on from it even after the file changed underneath.
TEST_F(FileLayerTest, ReadCopyTakenLaterKeepsThePosition) {
  const std::string p = make("MZ_MESP.DTA", "abcdefgh");
  TOpenSpec spec = TOpenSpec::ForRead(0);
  spec.memory_copy = false;
  TCommonFileStream s(p, spec);
  char b[3] = {};
  s.ReadAt(b, 2, 0);
  EXPECT_EQ(std::string(b, 2), "ab");
  s.LoadReadCopy();
  EXPECT_EQ(s.GetPosition(), 2);
  make("MZ_MESP.DTA", "ABCDEFGH");
  s.ReadAt(b, 3, 5);
  EXPECT_EQ(std::string(b, 3), "fgh");
}

TEST_F(FileLayerTest, FolderAndLengthChecks) {
  EXPECT_TRUE(ValidateFolderEntry("", "Info", false, 0, false, false));
  EXPECT_TRUE(dialogs_->entries().empty());
  EXPECT_FALSE(ValidateFolderEntry("", "Info", true, 0, false, false));
  EXPECT_TRUE(dialogs_->saw("Tento údaj není vyplněn a je povinný\rZadejte adresář\rInfo"));
  EXPECT_FALSE(ValidateFolderEntry(path("ŽŽŽ"), "Info", false, 3, true, true));
  EXPECT_TRUE(dialogs_->saw("Údaj má počet znaků delší než \"3\", což není povoleno"));
  EXPECT_FALSE(ValidateFolderEntry(path("new"), "Info", false, 0, false, false));
  dialogs_->queue_answer(platform::Answer::No);
  EXPECT_FALSE(ValidateFolderEntry(path("new"), "Info", false, 0, true, false));
  EXPECT_FALSE(std::filesystem::exists(path("new")));
  EXPECT_TRUE(ValidateFolderEntry(path("new/sub"), "Info", false, 0, true, false));  // default Yes
  EXPECT_TRUE(std::filesystem::is_directory(path("new/sub")));
  EXPECT_TRUE(CheckTextLengthLimit("čtyři", "", 5));
  EXPECT_FALSE(CheckTextLengthLimit("čtyřiš", "", 5));
  EXPECT_TRUE(CheckTextLengthLimit("anything at all", "", 0));
}

TEST_F(FileLayerTest, PendingReplacementIsCompleted) {
  // nothing pending: nothing changes
  make("MZ_A.DTA", "current");
  EXPECT_TRUE(CompletePendingFileReplace(path("MZ_A.DTA")));
  EXPECT_EQ(slurp(path("MZ_A.DTA")), "current");
  // only the new file: renamed into place
  make("MZ_B.New", "fresh");
  EXPECT_TRUE(CompletePendingFileReplace(path("MZ_B.DTA")));
  EXPECT_EQ(slurp(path("MZ_B.DTA")), "fresh");
  EXPECT_FALSE(std::filesystem::exists(path("MZ_B.New")));
  // both: the current one becomes .Old
  make("MZ_A.New", "fresh");
  make("MZ_A.Old", "older");
  EXPECT_TRUE(CompletePendingFileReplace(path("MZ_A.DTA")));
  EXPECT_EQ(slurp(path("MZ_A.DTA")), "fresh");
  EXPECT_EQ(slurp(path("MZ_A.Old")), "current");
}

// ---- record locks ----------------------------------------------------------

TEST_F(FileLayerTest, WithoutTheMultiUserSwitchEveryLockSucceedsAtOnce) {
  SetNetworkLockingOn(false);
  const std::string p = make("MZ_MESP.DTA", "data");  // no lock file at all
  auto s = TCommonFileStream::CreateSharedReadWrite(p, true);
  EXPECT_FALSE(s->HasLockStream());
  EXPECT_TRUE(s->LockRecord(5));
  EXPECT_TRUE(s->IsRecordLocked(5));
  auto t = TCommonFileStream::CreateSharedReadWrite(p, true);
  EXPECT_TRUE(t->LockRecord(5));
  EXPECT_TRUE(t->LockWholeFile());
  EXPECT_EQ(t->GetLockSlots()[0].length, 99999998);
}

TEST_F(FileLayerTest, AMissingLockFileInMultiUserModeIsAnError) {
  SetNetworkLockingOn(true);
  const std::string p = make("MZ_MESP.DTA", "data");
  std::string message;
  EXPECT_EQ(open_code([](auto& q) { return TCommonFileStream::CreateSharedReadWrite(q, true); }, p,
                      &message),
            3);
  EXPECT_NE(message.find("MZ_MESP.LCK"), std::string::npos);
}

TEST_F(FileLayerTest, RecordLocksOfTwoStreamsAndTwoProgramsExcludeEachOther) {
  SetNetworkLockingOn(true);
  const std::string p = make("MZ_KMEN.DTA", "data");
  make("MZ_KMEN.LCK", std::string(100, '\0'));
  auto a = TCommonFileStream::CreateSharedReadWrite(p, true);
  auto b = TCommonFileStream::CreateSharedReadWrite(p, true);
  ASSERT_TRUE(a->HasLockStream());
  EXPECT_TRUE(a->LockRecord(3));
  EXPECT_FALSE(b->LockRecord(3));
  EXPECT_FALSE(b->IsRecordLocked(3));
  EXPECT_TRUE(b->LockRecord(4));
  // another program sees the same
  auto other_locks = [&](int n) {
    return in_child([&] {
      auto c = TCommonFileStream::CreateSharedReadWrite(p, true);
      return c->LockRecord(n) ? 1 : 0;
    });
  };
  EXPECT_EQ(other_locks(3), 0);
  EXPECT_EQ(other_locks(4), 0);
  EXPECT_EQ(other_locks(5), 1);
  // a slot that holds the record already answers for every slot
  a->AddLockSlot();
  EXPECT_TRUE(a->LockRecord(7));
  EXPECT_TRUE(a->LockRecordInSlot(1, 7));
  EXPECT_FALSE(a->IsRecordLockedInSlot(1, 7));
  a->UnlockAll();
  EXPECT_EQ(a->GetLockSlots().size(), 1u);
  EXPECT_FALSE(a->HasAnyLock());
  EXPECT_EQ(other_locks(3), 1);
  EXPECT_TRUE(a->LockRecord(7));
  // freeing a stream frees its locks, and only its own
  b.reset();
  EXPECT_EQ(other_locks(4), 1);
  EXPECT_EQ(other_locks(7), 0);
}

TEST_F(FileLayerTest, AWholeFileLockCoversEveryRecordWhateverTheLockFilesLength) {
  SetNetworkLockingOn(true);
  const std::string p = make("MZ_KMEN.DTA", "data");
  for (const std::string& lock : {std::string(), std::string(1, '\0'), std::string(64, ' ')}) {
    SCOPED_TRACE(lock.size());
    make("MZ_KMEN.LCK", lock);
    auto a = TCommonFileStream::CreateSharedReadWrite(p, true);
    ASSERT_TRUE(a->HasLockStream());
    ASSERT_TRUE(a->LockWholeFile());
    auto other_locks = [&](int n) {
      return in_child([&] {
        auto c = TCommonFileStream::CreateSharedReadWrite(p, true);
        return c->LockRecord(n) ? 1 : 0;
      });
    };
    // Records inside and far beyond the lock file's length are held.
    EXPECT_EQ(other_locks(0), 0);
    EXPECT_EQ(other_locks(500), 0);
    a->UnlockAll();
    EXPECT_EQ(other_locks(500), 1);
  }
}

TEST_F(FileLayerTest, SemaphoreKeepsASecondWriterOut) {
  const std::string p = make("MZ_KMEN.DTA", "data");
  auto a = TCommonFileStream::CreateForRead(p, 0);
  EXPECT_FALSE(a->LockSemaphore(1, 0, false));
  EXPECT_TRUE(dialogs_->saw("Tento soubor není \"zamčen\"."));
  ASSERT_TRUE(a->LockSemaphore(0, 1, false));
  EXPECT_FALSE(a->LockSemaphore(0, 1, false));
  EXPECT_TRUE(dialogs_->saw("Tento soubor již \"zamčen\" je."));
  auto b = TCommonFileStream::CreateForRead(p, 0);
  dialogs_->queue_answer(platform::Answer::No);
  EXPECT_FALSE(b->LockSemaphore(0, 1, true));
  EXPECT_TRUE(dialogs_->saw("nelze \"zamknout\" pro uložení vašich změn."));
  EXPECT_EQ(dialogs_->entries().back().message.caption, "Zkusit znovu?");
  EXPECT_TRUE(b->LockSemaphore(0, 0, false));  // a reader and a writer live side by side
  EXPECT_TRUE(b->LockSemaphore(1, 0, false));
  a.reset();  // releases the semaphore and removes its file
  EXPECT_FALSE(std::filesystem::exists(path("MZ_KMEN.LCS")));
}

// A file a run has rewritten serves the program's next run from memory only
// while it is still what the run wrote and put there: a file written or
// replaced by another program in between, or one the run never put in place
// (it failed before), is read afresh.
TEST_F(FileLayerTest, ARewrittenFileServesTheNextRunOnlyWhileItIsWhatWasWritten) {
  const std::size_t size = platform::kHandedBytesMinimum + 4099;
  struct Case {
    const char* what;
    bool sealed;                                      // the run put its files in place
    std::function<void(const std::string&)> between;  // another program, before the next run
    bool served;
  };
  const auto overwrite = [size](const std::string& p) {
    const int fd = ::open(p.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "Z", 1, static_cast<off_t>(size / 2)), 1);
    ::close(fd);
  };
  const auto replace = [size](const std::string& p) {
    const std::string other = p + ".other";
    std::ofstream(other, std::ios::binary) << std::string(size, 'r');
    ASSERT_EQ(std::rename(other.c_str(), p.c_str()), 0);
  };
  const std::vector<Case> cases = {
      {"untouched", true, [](const std::string&) {}, true},
      {"a byte written in its middle", true, overwrite, false},
      {"replaced by a file of the same size", true, replace, false},
      {"the run failed before putting it in place", false, [](const std::string&) {}, false},
  };
  for (const Case& c : cases) {
    const std::string p = make("MZ_KMEN.DTA", std::string(size, 'o'));
    std::string fresh(size, '\0');
    for (std::size_t i = 0; i < fresh.size(); ++i) fresh[i] = static_cast<char>('a' + i % 23);
    {
      platform::HandedBytesScope run;
      {
        auto s = TCommonFileStream::CreateForUpdate(p, 0);
        s->BeginPrivateRewrite();
        s->WriteAt(fresh.data(), static_cast<std::int32_t>(fresh.size()), 0);
        ASSERT_TRUE(s->CommitRewrite());
      }
      // Past the clock tick of the write, as a run's flushes are.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      if (c.sealed) platform::SealHandedBytes({p});
    }
    c.between(p);
    const std::string on_disk = slurp(p);
    platform::HandedBytesScope next;
    const int fd = ::open(p.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(platform::HoldsHandedBytes(fd), c.served) << c.what;
    {
      auto s = TCommonFileStream::CreateForUpdate(p, 0);
      s->BeginPrivateRewrite();
      std::string got(size, '\0');
      s->ReadAt(got.data(), static_cast<std::int32_t>(size), 0);
      EXPECT_TRUE(got == on_disk) << c.what;
    }
    // Taken by the stream that read it: nothing is left for a second one.
    EXPECT_FALSE(platform::HoldsHandedBytes(fd)) << c.what;
    ::close(fd);
  }
}

// A stream kept open stands on its files only while the file and its lock
// file are the ones at their paths: a whole-file save renames a new one
// over either, and a removal leaves none.
TEST_F(FileLayerTest, AStreamStandsOnItsFilesOnlyWhileTheyLieAtTheirPaths) {
  SetNetworkLockingOn(true);
  struct Case {
    const char* name;
    const char* replaced;  // renamed over by a new file
    const char* removed;
  };
  const Case cases[] = {
      {"nothing changed", nullptr, nullptr},
      {"the file saved whole", "MZ_KMEN.DTA", nullptr},
      {"the lock file made anew", "MZ_KMEN.LCK", nullptr},
      {"the file removed", nullptr, "MZ_KMEN.DTA"},
      {"the lock file removed", nullptr, "MZ_KMEN.LCK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = make("MZ_KMEN.DTA", "data");
    make("MZ_KMEN.LCK", std::string(100, '\0'));
    auto locked = TCommonFileStream::CreateSharedReadWrite(p, true);
    auto plain = TCommonFileStream::CreateForRead(p, 0);
    ASSERT_TRUE(locked->HasLockStream());
    ASSERT_TRUE(locked->StandsOnFilesAtPaths());
    if (c.replaced != nullptr) {
      const std::string fresh = make("nova.tmp", "jiná data");
      std::filesystem::rename(fresh, path(c.replaced));
    }
    if (c.removed != nullptr) std::filesystem::remove(path(c.removed));
    const bool file_stays = (c.replaced == nullptr || std::string(c.replaced) != "MZ_KMEN.DTA") &&
                            (c.removed == nullptr || std::string(c.removed) != "MZ_KMEN.DTA");
    EXPECT_EQ(locked->StandsOnFilesAtPaths(), c.replaced == nullptr && c.removed == nullptr);
    EXPECT_EQ(plain->StandsOnFilesAtPaths(), file_stays);
  }
}
