#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/files/TFixedFileStream.h"
#include "base/files/tests/file_test_support.h"
#include "samples/TestCompanyPeriod.h"

using namespace pel::base;
using pel::base::test::FileLayerTest;
using pel::base::test::in_child;

namespace {

constexpr std::int32_t kTFixedFileStreamLen = 20;

// A stream that names its file like the master file does.
class KmenLikeStream : public TExtFixedFileStream {
 public:
  KmenLikeStream(const std::string& path, const TOpenSpec& spec)
      : TExtFixedFileStream(path, spec, kTFixedFileStreamLen) {}
  std::string GetDisplayName() const override { return "Kmen"; }
  std::string GetDisplayNameGenitive() const override { return "Kmene"; }
  std::string GetDisplayNameDative() const override { return "Kmenu"; }
};

std::string label_bytes(std::array<std::uint8_t, 13> head, std::size_t total) {
  std::string s(total, '\0');
  for (std::size_t i = 0; i < head.size(); ++i) s[i] = static_cast<char>(head[i]);
  return s;
}

std::vector<std::uint8_t> record(char fill) { return std::vector<std::uint8_t>(kTFixedFileStreamLen, static_cast<std::uint8_t>(fill)); }

}  // namespace

TEST_F(FileLayerTest, RecordsWrittenAndReadBackAreIdentical) {
  const std::string p = path("MZ_X.DTA");
  {
    auto s = TFixedFileStream::CreateNew(p, 0, kTFixedFileStreamLen);
    EXPECT_EQ(s->GetRecordCount(), 0);
    EXPECT_TRUE(s->WriteFileLabel('X', false));
    for (char c : {'a', 'b', 'c'}) {
      const std::int32_t n = s->GetRecordCount();
      EXPECT_TRUE(s->WriteRawRecord(record(c), n));
    }
    EXPECT_EQ(s->GetRecordCount(), 4);
    EXPECT_EQ(s->RecordOffset(0), 0);
    EXPECT_EQ(s->RecordOffset(3), 60);
    s->SeekRecord(2);
  }
  const std::string disk = slurp(p);
  EXPECT_EQ(disk.size(), 80u);
  EXPECT_EQ(disk.substr(0, 20), label_bytes({0, 0, 0, 0, 0, 0, 0, 'X'}, 20));
  EXPECT_EQ(disk.substr(20), std::string(20, 'a') + std::string(20, 'b') + std::string(20, 'c'));

  auto r = TFixedFileStream::CreateForRead(p, 0, kTFixedFileStreamLen);
  std::vector<std::uint8_t> buf(kTFixedFileStreamLen);
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(r->ReadRawRecord(buf, n));
    EXPECT_EQ(buf, record(static_cast<char>('a' + n - 1)));
  }
  try {
    (void)r->ReadRawRecord(buf, 4);
    ADD_FAILURE() << "read past the end";
  } catch (const TVeryCommonFileStreamException& e) {
    EXPECT_EQ(e.ErrorCode(), 8);
    EXPECT_STREQ(e.what(), "Chyba čtení z disku");
  }
  std::vector<std::uint8_t> small(5);
  EXPECT_THROW((void)r->ReadRawRecord(small, 1), std::length_error);
  // a reader may not write: the failure is code 10, the file unchanged
  try {
    (void)r->WriteRawRecord(record('z'), 1);
    ADD_FAILURE() << "write through a read-only stream";
  } catch (const TVeryCommonFileStreamException& e) {
    EXPECT_EQ(e.ErrorCode(), 10);
  }
  EXPECT_EQ(slurp(p), disk);
}

TEST_F(FileLayerTest, LabelBytesFollowTheKindLetter) {
  struct Case {
    char kind;
    std::array<std::uint8_t, 6> extra;  // in-memory bytes 8 to 13
    std::array<std::uint8_t, 13> disk;
  };
  // plant 7, 2026, month 5, state 'O'
  const std::vector<Case> cases = {
      {'K', {0x59, 0x01, 0, 0, 1, 4}, {4, 7, 26, 5, kTFixedFileStreamLen, 0, 1, 'K', 0x59, 0x01, 0, 0, 'O'}},
      {'M', {200, 9, 0, 0, 0, 0}, {0, 7, 26, 5, kTFixedFileStreamLen, 0, 9, 'M', 200, 0, 0, 0, 'O'}},
      {'H', {3, 0, 0, 0, 0, 0}, {0, 7, 26, 5, kTFixedFileStreamLen, 0, 3, 'H', 0, 0, 0, 0, 'O'}},
      {'P', {1, 0, 0, 0, 0, 0}, {0, 7, 26, 5, kTFixedFileStreamLen, 0, 0, 'P', 1, 0, 0, 0, 'O'}},
      {'Z', {9, 9, 9, 9, 9, 9}, {0, 7, 26, 5, kTFixedFileStreamLen, 0, 0, 'Z', 0, 0, 0, 0, 'O'}},
  };
  for (const Case& c : cases) {
    const std::string p = path("L.DTA");
    {
      auto s = TFixedFileStream::CreateNew(p, 1, kTFixedFileStreamLen);
      TFileLabel& l = s->EnsureLabel(c.kind);
      l.PlantNumber = 7;
      l.Year = 2026;
      l.Month = 5;
      l.StateLetter = 'O';
      l.Extra = c.extra;
      ASSERT_TRUE(s->WriteFileLabel(c.kind, false));
    }
    EXPECT_EQ(slurp(p), label_bytes(c.disk, kTFixedFileStreamLen)) << c.kind;
    auto r = TFixedFileStream::CreateForRead(p, 0, kTFixedFileStreamLen);
    ASSERT_EQ(r->ReadFileLabel(c.kind, false), TReadLockResult::Read);
    EXPECT_EQ(r->Label()->PlantNumber, 7);
    EXPECT_EQ(r->Label()->Year, 2026);
    EXPECT_EQ(r->Label()->RecordLength, kTFixedFileStreamLen);
    if (c.kind != 'Z') {
      EXPECT_EQ(r->Label()->Extra, c.extra) << c.kind;
    }
  }
  // the master file's example: 345, 1 and 4 read back as 'H' leave only byte 8
  {
    auto s = TFixedFileStream::CreateNew(path("K.DTA"), 1, kTFixedFileStreamLen);
    TFileLabel& l = s->EnsureLabel('K');
    l.Year = 2026;
    l.SetExtraValue(345);
    l.Byte(12) = 1;
    l.Byte(13) = 4;
    ASSERT_TRUE(s->WriteFileLabel('K', false));
  }
  auto k = TFixedFileStream::CreateForRead(path("K.DTA"), 0, kTFixedFileStreamLen);
  ASSERT_EQ(k->ReadFileLabel('K', false), TReadLockResult::Read);
  EXPECT_EQ(k->Label()->ExtraValue(), 345u);
  EXPECT_EQ(k->Label()->Byte(12), 1);
  EXPECT_EQ(k->Label()->Byte(13), 4);
  ASSERT_EQ(k->ReadFileLabel('H', false), TReadLockResult::Read);
  EXPECT_EQ(k->Label()->Extra, (std::array<std::uint8_t, 6>{1, 0, 0, 0, 0, 0}));
}

// The kind's 32-bit value at bytes 8 to 11 keeps its top bit: a value above
// 2^31 goes to disk and back as the same bytes, and a monthly-items value
// with that bit set is out of range rather than a negative number below 256.
TEST_F(FileLayerTest, LabelValuesWithTheTopBitSetKeepTheirBytes) {
  const struct {
    char kind;
    std::uint32_t value;
    std::array<std::uint8_t, 4> disk;  // bytes 8 to 11
  } cases[] = {{'K', 0x80000001u, {0x01, 0, 0, 0x80}}, {'P', 0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string p = path("V.DTA");
    {
      auto s = TFixedFileStream::CreateNew(p, 1, kTFixedFileStreamLen);
      TFileLabel& l = s->EnsureLabel(c.kind);
      l.Year = 2026;
      l.SetExtraValue(c.value);
      ASSERT_TRUE(s->WriteFileLabel(c.kind, false));
    }
    EXPECT_EQ(slurp(p).substr(8, 4), std::string(c.disk.begin(), c.disk.end()));
    auto r = TFixedFileStream::CreateForRead(p, 0, kTFixedFileStreamLen);
    ASSERT_EQ(r->ReadFileLabel(c.kind, false), TReadLockResult::Read);
    EXPECT_EQ(r->Label()->ExtraValue(), c.value);
  }
  const std::string m =
      make("M.DTA", label_bytes({0, 1, 26, 5, kTFixedFileStreamLen, 0, 0, 'M', 0xFF, 0xFF, 0xFF, 0xFF, 'I'}, kTFixedFileStreamLen));
  auto mm = TFixedFileStream::CreateForRead(m, 0, kTFixedFileStreamLen);
  EXPECT_THROW((void)mm->ReadFileLabel('M', false), std::range_error);
}

TEST_F(FileLayerTest, LabelsThatCannotBeStoredOrReadAreRefused) {
  auto s = TFixedFileStream::CreateNew(path("Y.DTA"), 1, kTFixedFileStreamLen);
  s->EnsureLabel('K').Year = 1999;
  EXPECT_THROW(s->WriteFileLabel('K', false), std::range_error);
  auto tiny = TFixedFileStream::CreateNew(path("T.DTA"), 1, 8);
  EXPECT_FALSE(tiny->WriteFileLabel('X', false));
  EXPECT_TRUE(dialogs_->saw("Interní chyba"));
  // a file shorter than a label: shown, result 3
  const std::string p = make("S.DTA", std::string(5, '\1'));
  auto r = TFixedFileStream::CreateForRead(p, 0, kTFixedFileStreamLen);
  dialogs_->clear();
  EXPECT_EQ(r->ReadFileLabel('K', false), TReadLockResult::NotRead);
  EXPECT_TRUE(dialogs_->saw("Přečten jiný než požadovaný počet bytů"));
  EXPECT_EQ(r->Label(), nullptr);
  // a monthly-items value above a byte is a range error
  const std::string m = make("M.DTA", label_bytes({0, 1, 26, 5, kTFixedFileStreamLen, 0, 0, 'M', 0, 1, 0, 0, 'I'}, kTFixedFileStreamLen));
  auto mm = TFixedFileStream::CreateForRead(m, 0, kTFixedFileStreamLen);
  EXPECT_THROW((void)mm->ReadFileLabel('M', false), std::range_error);
}

TEST_F(FileLayerTest, LabelCheckAgainstThePeriod) {
  const TLabelParams params{7, 2026, 6, 'O'};
  const std::string good_label = label_bytes({0, 7, 26, 6, kTFixedFileStreamLen, 0, 0, 'K', 0, 0, 0, 0, 'O'}, kTFixedFileStreamLen);
  struct Case {
    const char* what;
    std::string content;
    bool must_not_be_empty;
    bool compare_state;
    bool passes;
    const char* caption;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"empty file", "", false, false, false, "Chyba", "Kmenu chybí jmenovka"},
      {"label only, must not be empty", good_label, true, false, false, "Chyba", "Kmen je prázdný"},
      {"label only", good_label, false, true, true, "", ""},
      {"one byte too long", good_label + std::string(21, 'r'), false, false, false,
       "Kritická chyba",
       "Soubor Kmene není regulérní soubor {délka}\rInformujte nás, nemůžeme zaručit správnou "
       "funkci programu"},
      {"month 0 fits any month",
       label_bytes({0, 7, 26, 0, kTFixedFileStreamLen, 0, 0, 'K', 0, 0, 0, 0, 'O'}, kTFixedFileStreamLen) + std::string(20, 'r'),
       true, true, true, "", ""},
      {"month 5 in month 6", label_bytes({0, 7, 26, 5, kTFixedFileStreamLen, 0, 0, 'K', 0, 0, 0, 0, 'O'}, kTFixedFileStreamLen),
       false, false, false, "Chyba",
       "Kontrola jmenovky\rChybná jmenovka souboru Kmene\rHodnoty z parametrů: O ; 7 ; 06/2026\r"
       "Hodnoty ze souboru: O ; 7 ; 05/2026\rKontaktujte naši firmu"},
      {"state I against O", label_bytes({0, 7, 26, 6, kTFixedFileStreamLen, 0, 0, 'K', 0, 0, 0, 0, 'I'}, kTFixedFileStreamLen),
       false, true, false, "Chyba", "Hodnoty ze souboru: I ; 7 ; 06/2026"},
      {"state ignored", label_bytes({0, 7, 26, 6, kTFixedFileStreamLen, 0, 0, 'K', 0, 0, 0, 0, 'I'}, kTFixedFileStreamLen), false,
       false, true, "", ""},
      {"other plant", label_bytes({0, 8, 26, 6, kTFixedFileStreamLen, 0, 0, 'K', 0, 0, 0, 0, 'O'}, kTFixedFileStreamLen), false,
       false, false, "Chyba", "Hodnoty ze souboru: O ; 8 ; 06/2026"},
  };
  for (const Case& c : cases) {
    const std::string p = make("MZ_KMEN.DTA", c.content);
    KmenLikeStream s(p, TOpenSpec::ForRead(0));
    dialogs_->clear();
    EXPECT_EQ(s.CheckFileLabel(params, 'K', c.must_not_be_empty, c.compare_state), c.passes)
        << c.what;
    if (c.passes) {
      EXPECT_TRUE(dialogs_->entries().empty()) << c.what;
    } else {
      ASSERT_EQ(dialogs_->entries().size(), 1u) << c.what;
      EXPECT_EQ(dialogs_->entries()[0].message.caption, c.caption) << c.what;
      EXPECT_NE(dialogs_->entries()[0].message.text.find(c.message), std::string::npos)
          << c.what << ": " << dialogs_->entries()[0].message.text;
    }
  }
  // the check through the parameters of the running company
  KmenLikeStream s(make("MZ_KMEN.DTA", good_label), TOpenSpec::ForRead(0));
  {
    pel::samples::TestCompanyPeriod period(
        {.year = params.Year, .month = params.Month, .state = params.StateLetter, .plant = params.PlantNumber});
    const auto installed = period.Install();
    EXPECT_TRUE(s.CheckFileLabel('K', false, true));
  }
  EXPECT_THROW((void)s.CheckFileLabel('K', false, true), std::logic_error);
}

TEST_F(FileLayerTest, CheckFileLengthWithAHeaderOfItsOwn) {
  struct Case {
    std::size_t size;
    bool passes;
    bool message_without_name;
  };
  for (const Case& c : {Case{0, true, false}, Case{50, true, false}, Case{30, false, true},
                        Case{70, true, false}, Case{71, false, false}}) {
    const std::string p = make("MZ_MESP.DTA", std::string(c.size, 'x'));
    auto s = TFixedFileStream::CreateForRead(p, 0, kTFixedFileStreamLen);
    s->SetHeaderSize(50);
    dialogs_->clear();
    EXPECT_EQ(s->CheckFileLength(""), c.passes) << c.size;
    EXPECT_EQ(!dialogs_->entries().empty(), c.message_without_name) << c.size;
  }
}

TEST_F(FileLayerTest, NewRecordNumbersUnderLockAcrossStreamsAndPrograms) {
  SetNetworkLockingOn(true);
  const std::string p = make("MZ_KMEN.DTA", std::string(kTFixedFileStreamLen * 10, 'r'));  // count 10
  make("MZ_KMEN.LCK", std::string(13, '\0'));
  auto a = TFixedFileStream::CreateSharedReadWrite(p, kTFixedFileStreamLen, true);
  auto b = TFixedFileStream::CreateSharedReadWrite(p, kTFixedFileStreamLen, true);
  std::int32_t n = 0;
  ASSERT_TRUE(a->LockNewRecord(n, false));
  EXPECT_EQ(n, 10);
  EXPECT_FALSE(b->LockNewRecord(n, false));
  ASSERT_TRUE(b->LockNewRecord(n, true));
  EXPECT_EQ(n, 11);
  // another program is refused 10 and 11 and, trying on, gets 12
  EXPECT_EQ(in_child([&] {
              auto c = TFixedFileStream::CreateSharedReadWrite(p, kTFixedFileStreamLen, true);
              std::int32_t m = 0;
              if (c->LockNewRecord(m, false)) return 1;
              return c->LockNewRecord(m, true) ? m : 2;
            }),
            12);
  // 10, 11 and 12 held: a lock file of 13 bytes leaves nothing further
  auto c = TFixedFileStream::CreateSharedReadWrite(p, kTFixedFileStreamLen, true);
  ASSERT_TRUE(c->LockRecord(12));
  auto d = TFixedFileStream::CreateSharedReadWrite(p, kTFixedFileStreamLen, true);
  EXPECT_FALSE(d->LockNewRecord(n, true));

  // a set of three: all or nothing
  a->UnlockAll();
  b->UnlockAll();
  c->UnlockAll();
  std::vector<std::int32_t> set(3);
  std::vector<std::int32_t> again(3);
  EXPECT_FALSE(b->HasAnyLock());
  a->UnlockAll();
  ASSERT_TRUE(c->LockRecord(11));
  EXPECT_FALSE(b->LockRecordList({9, 10, 11}));
  EXPECT_TRUE(d->LockRecord(9));  // b let 9 go again
  EXPECT_TRUE(b->LockRecordList({8, 10}));
}

TEST_F(FileLayerTest, ReadingARecordForEditingLocksIt) {
  SetNetworkLockingOn(true);
  std::string content = label_bytes({0, 7, 26, 6, kTFixedFileStreamLen, 0, 0, 'K', 0, 0, 0, 0, 'O'}, kTFixedFileStreamLen);
  content += std::string(kTFixedFileStreamLen, 'a') + std::string(kTFixedFileStreamLen, 'b');
  const std::string p = make("MZ_KMEN.DTA", content);
  make("MZ_KMEN.LCK", std::string(100, '\0'));
  KmenLikeStream a(p, TOpenSpec::ForSharedReadWrite(p, true));
  KmenLikeStream b(p, TOpenSpec::ForSharedReadWrite(p, true));
  std::vector<std::uint8_t> buf(kTFixedFileStreamLen);
  EXPECT_EQ(a.ReadRecordAndLock(buf, 2), TReadLockResult::Read);
  std::fill(buf.begin(), buf.end(), 0);
  EXPECT_EQ(b.ReadRecordAndLock(buf, 2), TReadLockResult::ReadButLocked);
  EXPECT_EQ(buf, record('b'));  // read all the same
  EXPECT_EQ(b.ReadRecordAndLock(buf, 9), TReadLockResult::NotRead);
  EXPECT_FALSE(b.HasAnyLock());
  EXPECT_TRUE(a.WriteRecordAndUnlock(record('B'), 2));
  EXPECT_FALSE(a.HasAnyLock());
  EXPECT_EQ(b.ReadRecordAndLock(buf, 2), TReadLockResult::Read);
  // the label lock
  EXPECT_EQ(a.ReadFileLabel('K', true), TReadLockResult::Read);
  EXPECT_EQ(b.ReadFileLabel('K', true), TReadLockResult::ReadButLocked);
  EXPECT_TRUE(a.WriteFileLabel('K', true));
  EXPECT_FALSE(a.IsRecordLocked(0));
  EXPECT_EQ(b.ReadFileLabel('K', true), TReadLockResult::Read);
  EXPECT_EQ(slurp(p).substr(2 * kTFixedFileStreamLen, kTFixedFileStreamLen), std::string(kTFixedFileStreamLen, 'B'));
  a.MarkEditMode();
  EXPECT_TRUE(a.IsInEditMode());
}
