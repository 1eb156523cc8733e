// The report records and MZ_JMHZ.DTA: the layout, the item keys, and the
// file read and written back byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/records/JmhzFile.h"
#include "filings/records/tests/jmhz_file_bytes.h"
#include "filings/records/JmhzRecords.h"
#include "base/files/S_Soubor.h"
#include "platform/bytes/record.h"
#include "records/layouts/jmhzhlas.h"
#include "platform/bytes/field.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"

namespace pel::filings {
namespace {

using jmhz_bytes::Bytes;
using jmhz_bytes::FileRecord;
using jmhz_bytes::PutText;
using jmhz_bytes::ReadWholeFile;
using jmhz_bytes::WriteWholeFile;

TEST(JmhzLayout, FieldsTileTheRecordsAndLieWhereTheLayoutPutsThem) {
  const auto& fields = JmhzEmployeeFields();
  int texts = 0, dates = 0, ints = 0;
  std::size_t end = 0;
  std::set<std::string> keys;
  for (const TJmhzField& f : fields) {
    if (f.Offset == 10149) {
      // The total tax base stands behind the record number, outside the run.
      EXPECT_EQ(end, kJmhzPersistentEnd);
      EXPECT_EQ(f.Code, "2");
    } else {
      ASSERT_EQ(static_cast<std::size_t>(f.Offset), end) << "gap or overlap before " << f.Code;
    }
    end = static_cast<std::size_t>(f.Offset + f.Size());
    texts += f.Kind == TJmhzFieldKind::Text;
    dates += f.Kind == TJmhzFieldKind::Date;
    ints += f.Kind == TJmhzFieldKind::Int32;
    EXPECT_TRUE(keys.insert(f.Key).second) << "key " << f.Key << " twice";
  }
  EXPECT_EQ(end, kJmhzOffsetKmenRef);
  EXPECT_EQ(texts, 669);
  EXPECT_EQ(dates, 50);
  EXPECT_EQ(ints, 1);

  struct Where {
    const char* code;
    std::int32_t offset;
    std::int32_t capacity;
  };
  for (const Where& w : {Where{"10252_01", 571, 8}, Where{"10252_02", 580, 8},
                         Where{"10457_01", 589, 10}, Where{"10229", 293, 254},
                         Where{"10493_02", 638, 20}, Where{"10494_01", 659, 50},
                         Where{"10435_12", 1538 + 11 * 221, 100}, Where{"10538_04", 4343 + 3 * 153 + 148, 4},
                         Where{"10539_03", 5155 + 659 + 225, 100}, Where{"10542_04", 5155 + 659 + 648, 10},
                         Where{"10445_02l", 6477 + 241 + 217 + 22, 1}, Where{"10451_12l", 6959 + 11 * 265 + 241 + 22, 1},
                         Where{"10502", 10139, 1}, Where{"10068", 10141, 2}}) {
    const TJmhzField* f = FindJmhzEmployeeField(w.code);
    ASSERT_NE(f, nullptr) << w.code;
    EXPECT_EQ(f->Offset, w.offset) << w.code;
    EXPECT_EQ(f->Capacity, w.capacity) << w.code;
    EXPECT_EQ(FindJmhzEmployeeField(f->Key), f) << w.code;
  }
  EXPECT_EQ(FindJmhzEmployeeField("10437_01")->Kind, TJmhzFieldKind::Date);
  EXPECT_EQ(FindJmhzEmployeeField("10445_03a"), nullptr);
  EXPECT_EQ(FindJmhzEmployeeField("10450_13a"), nullptr);

  const auto& params = JmhzParameterFields();
  ASSERT_EQ(params.size(), 46u);
  std::size_t pend = 0;
  for (const TJmhzField& f : params) {
    ASSERT_EQ(static_cast<std::size_t>(f.Offset), pend) << f.Code;
    pend = static_cast<std::size_t>(f.Offset + f.Size());
  }
  EXPECT_EQ(pend, kJmhzParamRecordSize);
  EXPECT_EQ(FindJmhzParameterField("3E8")->Code, "10001");
  EXPECT_EQ(FindJmhzParameterField("10409")->Kind, TJmhzFieldKind::Date);
}

TEST(JmhzLayout, ItemKeysFromCodesAndTheirErrors) {
  struct Case {
    const char* code;
    const char* key;
  };
  for (const Case& c : {Case{"10016", "3E80"}, Case{"10012", "2EE0"}, Case{"10001", "3E8"},
                        Case{"10007", "1B58"}, Case{"10450_01a", "6DDDD"}, Case{" 10450_1A ", "6DDDD"},
                        Case{"10450_02a", "6DDDE"}, Case{"10451_01l", "6E249"}, Case{"10450_ ", "6DDD0"}}) {
    EXPECT_EQ(JmhzItemKeyFromCode(c.code), c.key) << c.code;
  }
  struct Bad {
    const char* code;
    const char* message;  // nullptr: the number conversion's own error
  };
  for (const Bad& b : {Bad{"10450_13", "Neplatné číslo aliasu: 13"}, Bad{"10450_00", "Neplatné číslo aliasu: 0"},
                       Bad{"9999", "Neplatná základní část položky: 9999"},
                       Bad{"11000", "BaseOffset mimo rozsah 0..999: 1000"}, Bad{"10450_0a", nullptr},
                       Bad{"1O450", nullptr}}) {
    try {
      (void)JmhzItemKeyFromCode(b.code);
      ADD_FAILURE() << b.code << " gave a key";
    } catch (const std::invalid_argument& e) {
      if (b.message != nullptr) EXPECT_EQ(std::string(e.what()), b.message);
      else EXPECT_EQ(std::string(e.what()).find("aliasu"), std::string::npos) << e.what();
    }
  }
}

// The bytes next to the items the accessors by code reach, counted by hand
// from the catalogue, so that the test sees where an accessor writes and
// not only what it reads back.
namespace by_hand {
using ::platform::Field;
using ::platform::LeCodec;
// The length byte of the entry after 10493_01 (617, 21 bytes).
inline constexpr Field<LeCodec<std::uint8_t>, 638, 1> kNextEntryLength{"10493_02"};
// The year of the date 10056 (262: day, month, then the year's 2 bytes).
inline constexpr Field<LeCodec<std::uint16_t>, 264, 2> kDateYear{"10056"};
// The parameter text 10007 (140): its length byte and first character.
inline constexpr Field<LeCodec<std::uint8_t>, 140, 1> kParamTextLength{"10007"};
inline constexpr Field<LeCodec<char>, 141, 1> kParamTextFirst{"10007"};
}  // namespace by_hand

TEST(JmhzLayout, TextsAreCutToTheirWidthAndUnknownItemsRefused) {
  TJMHZHlasRec r;
  EXPECT_EQ(r.CisloVety(), -1);
  r.SetText("10229", std::string(300, 'x'));
  EXPECT_EQ(r.Text("10229").size(), 254u);
  r.SetText("10493_01", std::string(25, 'y'));
  EXPECT_EQ(r.Text("10493_01"), std::string(20, 'y'));
  EXPECT_EQ(r.u8(by_hand::kNextEntryLength), 0) << "the next entry stays untouched";
  r.SetDate("10056", core::TYPDATUM{3, 4, 1990});
  EXPECT_EQ(r.Date("10056"), (core::TYPDATUM{3, 4, 1990}));
  EXPECT_EQ(r.u16(by_hand::kDateYear), 1990);
  EXPECT_THROW((void)r.Text("10056"), std::out_of_range);
  EXPECT_THROW((void)r.Text("10999"), std::out_of_range);
  TParJMHZHlasRec p;
  p.SetText("10007", "O");
  EXPECT_EQ(p.u8(by_hand::kParamTextLength), 1);
  EXPECT_EQ(p.ch(by_hand::kParamTextFirst), 'O');
}

class JmhzFile : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs_ = host.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    path_ = dir_.path() + "MZ_JMHZ.DTA";
  }

  // A file as another program leaves it: record 0 with the parameter
  // record, then employee records with the fields at their offsets.
  static Bytes Fixture() {
    Bytes b(3 * kJmhzFileRecordLength, 0);
    PutText(b, 0, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    PutText(b, 140, "R");
    PutText(b, 142, "03");
    PutText(b, 145, "2026");
    for (int n = 1; n <= 2; ++n) {
      const std::size_t r = static_cast<std::size_t>(n) * kJmhzFileRecordLength;
      ::platform::ByteView rec = FileRecord(b, static_cast<std::size_t>(n));
      rec.set(jmhzhlas::IDZAM, 1000 + n);
      PutText(b, r + 47, "R");
      PutText(b, r + 60, n == 1 ? "Nováková" : "Dvořák");
      PutText(b, r + 161, "Jana");
      b[r + 262] = 17; b[r + 263] = 5; b[r + 264] = 0xC4; b[r + 265] = 0x07;  // 17.5.1988
      PutText(b, r + 293, std::string(254, 'M'));
      PutText(b, r + 580, "27082440");
      PutText(b, r + 1538 + 221, "Petr");              // second child of the advance
      PutText(b, r + 6959 + 217 + 2 * 11, "A");         // 10450_01l
      PutText(b, r + 10141, "CZ");
      rec.set(jmhzhlas::CISLOVETY, n);
      PutText(b, r + 10149, "45000");
    }
    return b;
  }

  samples::TempDir dir_;
  std::string path_;
  platform::RecordingDialogHost* dialogs_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
};

TEST_F(JmhzFile, AFileReadAndWrittenBackIsTheSameBytes) {
  const Bytes original = Fixture();
  WriteWholeFile(path_, original);
  std::vector<TJMHZHlasRec> records;
  TParJMHZHlasRec header;
  {
    auto in = TJMHZHlasStream::CreateForRead(path_, 0);
    ASSERT_EQ(in->GetRecordCount(), 3);
    in->ReadParameterRecord(header);
    for (int n = 1; n < 3; ++n) {
      TJMHZHlasRec r;
      ASSERT_EQ(in->ReadRecord(r, n), kJmhzRead);
      records.push_back(r);
    }
  }
  EXPECT_EQ(header.Text("10011"), "2026");
  EXPECT_EQ(records[0].Idzam(), 1001);
  EXPECT_EQ(records[0].Text("10053"), "Nováková");
  EXPECT_EQ(records[1].Text("10252_02"), "27082440");
  EXPECT_EQ(records[1].Text("10436_02"), "");
  EXPECT_EQ(records[1].Text("10435_02"), "Petr");
  EXPECT_EQ(records[1].Text("10450_01l"), "A");
  EXPECT_EQ(records[1].Date("10056"), (core::TYPDATUM{17, 5, 1988}));
  EXPECT_EQ(records[1].Text("10068"), "CZ");
  EXPECT_EQ(records[1].Text("2"), "45000");
  EXPECT_EQ(records[1].CisloVety(), 2);

  const std::string copy = dir_.path() + "COPY.DTA";
  {
    auto out = TJMHZHlasStream::CreateForUpdate(copy, 1);
    out->WriteParameterRecord(header);
    for (TJMHZHlasRec& r : records) {
      r.SetZruseno(1);  // memory only: never reaches the file
      ASSERT_TRUE(out->WriteRecord(r));
    }
  }
  EXPECT_EQ(ReadWholeFile(copy), original);
}

TEST_F(JmhzFile, TextsLoseTheirBlanksAndOnlyNumberedRecordsAreWritten) {
  {
    auto out = TJMHZHlasStream::CreateForUpdate(path_, 1);
    out->WriteParameterRecord(TParJMHZHlasRec{});
    TJMHZHlasRec r;
    r.SetIdzam(7);
    r.SetText("10053", " 123 ");
    r.SetText("10054", "    ");
    r.SetText("10494_02", "  Firma s.r.o.");
    std::ranges::fill(r.writable_bytes(jmhzhlas::KMENREF), std::uint8_t{0x5A});  // a reference in memory
    EXPECT_TRUE(out->WriteRecord(r)) << "a record without a number is no failure";
    EXPECT_EQ(out->GetRecordCount(), 1) << "and is not written";
    r.SetCisloVety(1);
    ASSERT_TRUE(out->WriteRecord(r));
    EXPECT_EQ(out->GetRecordCount(), 2);
  }
  const Bytes file = ReadWholeFile(path_);
  ASSERT_EQ(file.size(), 2u * kJmhzFileRecordLength);
  const std::size_t r = kJmhzFileRecordLength;
  EXPECT_EQ(file[r + 60], 3);
  EXPECT_EQ(std::string(file.begin() + r + 61, file.begin() + r + 64), "123");
  EXPECT_EQ(file[r + 161], 0);
  EXPECT_EQ(file[r + 10145], 1);
  for (std::size_t i = r + kJmhzOffsetKmenRef; i < file.size(); ++i) ASSERT_EQ(file[i], 0) << i;

  // A record read back takes its number from its place, whatever it says.
  Bytes edited = file;
  FileRecord(edited, 1).set(jmhzhlas::CISLOVETY, 7);
  WriteWholeFile(path_, edited);
  auto in = TJMHZHlasStream::CreateForRead(path_, 0);
  TJMHZHlasRec back;
  back.SetZruseno(1);
  ASSERT_EQ(in->ReadRecord(back, 1), kJmhzRead);
  EXPECT_EQ(back.CisloVety(), 1);
  EXPECT_EQ(back.Zruseno(), 0);
  EXPECT_TRUE(std::ranges::all_of(back.field_bytes(jmhzhlas::KMENREF), [](std::uint8_t c) { return c == 0; }));
  EXPECT_EQ(back.Text("10494_02"), "Firma s.r.o.");
  EXPECT_EQ(back.Idzam(), 7);
}

TEST_F(JmhzFile, AShortOrDamagedFileIsToldAndLosesNothingThatIsThere) {
  Bytes cut = Fixture();
  cut.resize(kJmhzFileRecordLength + 300);  // record 1 broken off after the surname
  cut[kJmhzFileRecordLength + 60] = 250;    // and a length byte beyond its field
  WriteWholeFile(path_, cut);
  auto in = TJMHZHlasStream::CreateForRead(path_, 0);
  TJMHZHlasRec r;
  EXPECT_EQ(in->ReadRecord(r, 1), kJmhzShortRead);
  EXPECT_TRUE(dialogs_->saw("Přečten jiný než požadovaný počet bytů")) << dialogs_->texts();
  EXPECT_EQ(r.Idzam(), 1001);
  EXPECT_EQ(r.Text("10053").size(), 100u) << "a length byte never reaches past its field";
  EXPECT_EQ(r.Text("10068"), "");
  EXPECT_EQ(r.CisloVety(), 1);
  EXPECT_THROW((void)in->ReadRecord(r, 2), base::TVeryCommonFileStreamException);

  // A file shorter than the parameter record: the read error reaches the caller.
  WriteWholeFile(path_, Bytes(100, 0));
  auto tiny = TJMHZHlasStream::CreateForRead(path_, 0);
  TParJMHZHlasRec header;
  EXPECT_THROW(tiny->ReadParameterRecord(header), base::TVeryCommonFileStreamException);

  // Only record 0: one record, no employee.
  WriteWholeFile(path_, Bytes(kJmhzFileRecordLength, 0));
  EXPECT_EQ(TJMHZHlasStream::CreateForRead(path_, 0)->GetRecordCount(), 1);
  EXPECT_THROW((void)TJMHZHlasStream::CreateForUpdate(dir_.path() + "NONE.DTA", 0),
               base::TVeryCommonFileStreamException);
}

}  // namespace
}  // namespace pel::filings
