// The personal-data file: conversion between the stored 3000-byte record and
// the working record, the one-time document move, and the stream's reads,
// writes and appends.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "master/kmen/tests/master_test_support.h"
#include "master/pers/TPersStream.h"
#include "params/files/S_Soubor.h"

namespace pel::master {
namespace {

using testing::MasterEnv;

std::string Padded(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// A working record with every kind of field filled.
TPersMemRecord Sample(std::int32_t id) {
  TPersMemRecord m;
  m.SetI32(0, id);
  m.SetRawText(4, 12, "AB123");
  m.SetRawText(23, 40, "Brno");
  m.SetI32(116, 60200);
  m.SetRawText(125, 50, "jana@prace.cz");
  m.SetU8(227, 4);
  m.SetRawText(228, 20, "777 123 456");
  m.SetI32(861, 12345);       // file 857
  m.SetU16(886, 321);         // file 882
  m.SetI32(1130, 99);         // file 929
  m.SetI32(870, 0x07E50F06);  // education completed on (PE017), file 866
  m.SetI32(874, 12);          // field of education (PE018), file 870
  m.SetU8(857, 3);            // children raised (PE021), file 889
  m.SetRawText(893, 40, "Strojírenství");  // file 1130
  m.SetI32(1364 - 1314 + 1135, 7);         // inside the related person
  m.SetRawText(1196, 16, "raw ");          // file 1375, copied as it is
  m.SetU8(1213, 1);                        // flag, file 1392
  m.SetRawText(2047, 10, "800101");
  m.SetRawText(2058, 8, "1234");
  m.SetRawText(2067, 6, "602 00");
  m.SetRawText(2078, 20, "P998877");
  m.SetRawText(2214, 2, "SK");
  m.SetRawText(2217, 2, "--");
  m.SetRawText(2220, 2, "05");
  m.SetRawText(2226, 50, "MV ČR");
  m.SetI32(2328, -5);
  // The areas the program never writes back.
  for (std::size_t off : {934u, 2003u, 1214u, 1775u, 1971u}) m.SetU8(off, 0xAB);
  m.SetI32(kPersPositionOffset, 3);
  return m;
}

TEST(PersStream, RecordRoundTripsAndReadOnlyAreasStayZero) {
  const TPersMemRecord m = Sample(18);
  TPersFileRecord f;
  PersRecordToFile(m, f);
  EXPECT_EQ(f.I32(0), 18);
  EXPECT_EQ(f.RawText(4, 12), Padded("AB123", 12)) << "texts are padded in the file";
  EXPECT_EQ(f.RawText(1130, 40), Padded("Strojírenství", 40).substr(0, 40));
  EXPECT_EQ(f.I32(857), 12345);
  EXPECT_EQ(f.U16(882), 321);
  EXPECT_EQ(f.I32(929), 99);
  EXPECT_EQ(f.I32(866), 0x07E50F06);
  EXPECT_EQ(f.I32(870), 12);
  EXPECT_EQ(f.U8(889), 3);
  EXPECT_EQ(f.RawText(1375, 16), "raw ");
  EXPECT_EQ(f.U8(1392), 1);
  EXPECT_EQ(f.RawText(2361, 2), "SK");
  EXPECT_EQ(f.RawText(2364, 2), "  ") << "-- is stored blank";
  EXPECT_EQ(f.RawText(2367, 2), "  ") << "a code starting with 0 is stored blank";
  struct Area { std::size_t off, width; };
  for (const Area& a : {Area{934, 196}, {1171, 32}, {1393, 560}, {1954, 196}, {2150, 32},
                        Area{890, 39}, {1203, 111}, {2635, 365}}) {
    const auto* p = f.At(a.off, a.width);
    EXPECT_EQ(std::accumulate(p, p + a.width, 0), 0) << "area at " << a.off;
  }

  TPersMemRecord back;
  PersRecordFromFile(f, back);
  EXPECT_EQ(back.I32(kPersPositionOffset), -1);
  EXPECT_EQ(back.RawText(4, 12), "AB123") << "trailing blanks go on reading";
  EXPECT_EQ(back.RawText(2214, 2), "SK");
  EXPECT_EQ(back.RawText(2217, 2), "--");
  EXPECT_EQ(back.RawText(2220, 2), "--");
  for (std::size_t off : {934u, 2003u, 1214u, 1775u, 1971u}) EXPECT_EQ(back.U8(off), 0) << off;
  // Everything else comes back as it was.
  TPersMemRecord expected = m;
  for (std::size_t off : {2220u, 2223u, 2332u}) expected.SetRawText(off, 2, "--");  // blank reads as --
  for (std::size_t off : {934u, 2003u, 1214u, 1775u, 1971u}) expected.SetU8(off, 0);
  expected.SetI32(kPersPositionOffset, -1);
  for (std::size_t i = 0; i < kPersMemorySize; ++i)
    EXPECT_EQ(back.U8(i), expected.U8(i)) << "working byte " << i;
}

TEST(PersStream, OldRecordsGetSplitNumberAndPostCodeText) {
  struct Case {
    const char* combined;
    std::int32_t post_number;
    const char* stored_post_text;  // nullptr: never stored (length 0)
    const char* first;
    const char* second;
    const char* post_text;
  };
  const Case cases[] = {
      {"800101/123", 60200, nullptr, "800101", "123", "602 00"},
      {" 12 / 34 ", 149, nullptr, "12", "34", "149"},
      {"", 0, "11000 ", "", "", "11000 "},
  };
  for (const Case& c : cases) {
    TPersFileRecord f;
    f.SetRawText(105, 10, c.combined);
    f.SetI32(116, c.post_number);
    if (c.stored_post_text) f.SetRawText(2214, 6, c.stored_post_text);
    TPersMemRecord m;
    PersRecordFromFile(f, m);
    EXPECT_EQ(m.RawText(2047, 10), c.first) << c.combined;
    EXPECT_EQ(m.RawText(2058, 8), c.second) << c.combined;
    EXPECT_EQ(m.RawText(2067, 6), c.post_text) << c.combined;
    TPersFileRecord again;
    PersRecordToFile(m, again);
    EXPECT_EQ(again.RawText(2214, 6).size(), 6u) << "a written post-code text is never empty";
  }
  // Parts stored already win over the combined number.
  TPersFileRecord f;
  f.SetRawText(105, 10, "111111/222");
  f.SetRawText(2194, 10, Padded("800101", 10));
  TPersMemRecord m;
  PersRecordFromFile(f, m);
  EXPECT_EQ(m.RawText(2047, 10), "800101");
  EXPECT_EQ(m.RawText(2058, 8), "");
}

TEST(PersStream, DocumentMove) {
  struct Case {
    const char* country;
    int kind;
    const char* card;
    const char* passport;
    int flag;
    const char* card_after;
    const char* passport_after;
    int flag_after;
  };
  const Case cases[] = {
      {"CZ", 1, "AB1", "", 0, "", "AB1", 1},
      {"SK", 1, "AB1", "", 0, "AB1", "", 1},
      {"sk", 1, "AB1", "", 0, "AB1", "", 1},
      {"SK", 2, "AB1", "", 0, "", "AB1", 1},
      {"CZ", 1, "AB1", "P1", 0, "AB1", "P1", 1},
      {"CZ", 3, "AB1", "", 0, "AB1", "", 1},
      {"CZ", 1, "AB1", "", 1, "AB1", "", 1},
      {"XX", 1, "AB1", "", 0, "AB1", "", 0},
  };
  for (const Case& c : cases) {
    TPersMemRecord m;
    m.SetRawText(4, 12, c.card);
    m.SetRawText(2078, 20, c.passport);
    m.SetU8(2150, static_cast<std::uint8_t>(c.flag));
    ApplyDocumentMove(m, c.country, c.kind);
    const std::string what = std::string(c.country) + " kind " + std::to_string(c.kind);
    EXPECT_EQ(m.RawText(4, 12), c.card_after) << what;
    EXPECT_EQ(m.RawText(2078, 20), c.passport_after) << what;
    EXPECT_EQ(m.U8(2150), c.flag_after) << what;
  }
}

class PersFile : public ::testing::Test {
 protected:
  std::string path() const { return env.dir().path() + "WP_KMEN.DTA"; }
  void WriteFile(const std::vector<TPersMemRecord>& records) {
    env.dir().write_file("WP_KMEN.LCK", "");
    auto s = TPersStream::Create(path(), 1);
    ASSERT_TRUE(s->WriteFileLabel('W', false));
    for (const auto& r : records) ASSERT_TRUE(s->WriteRecord(r, false));
  }
  MasterEnv env;
};

TEST_F(PersFile, ReadsWritesAndReportsAForeignRecord) {
  TPersMemRecord a = Sample(17);
  a.SetI32(kPersPositionOffset, 1);
  TPersMemRecord b = Sample(18);
  b.SetI32(kPersPositionOffset, 2);
  WriteFile({a, b});

  auto s = TPersStream::CreateShared(path());
  TPersMemRecord out = Sample(5);
  EXPECT_EQ(s->ReadRecord(out, -1, 17, true, "CZ", 1), TPersReadResult::Read);
  EXPECT_EQ(out.I32(0), 0);
  EXPECT_EQ(out.I32(kPersPositionOffset), -1);
  EXPECT_TRUE(s->WriteRecord(out, false)) << "a record without a place is not written";
  EXPECT_EQ(s->GetRecordCount(), 3);

  EXPECT_EQ(s->ReadRecord(out, 1, 17, false, "XX", 1), TPersReadResult::Read);
  EXPECT_EQ(out.I32(0), 17);
  EXPECT_EQ(out.I32(kPersPositionOffset), 1);
  EXPECT_EQ(out.RawText(2078, 20), "P998877");
  EXPECT_TRUE(env.host().entries().empty());

  EXPECT_EQ(s->ReadRecord(out, 2, 17, false, "XX", 1), TPersReadResult::IdMismatch);
  EXPECT_EQ(out.I32(0), 18) << "the record is delivered all the same";
  EXPECT_TRUE(env.host().saw("PPos: 2;  KmenID: 17;  PersID: 18"));

  EXPECT_EQ(s->ReadRecord(out, 7, -1, false, "XX", 1), TPersReadResult::NotRead);
}

TEST_F(PersFile, TwoAppendersGetDifferentRecords) {
  TPersMemRecord a = Sample(17);
  a.SetI32(kPersPositionOffset, 1);
  WriteFile({a});
  params::SetNetworkLockingOn(true);
  auto first = TPersStream::CreateShared(path());
  auto second = TPersStream::CreateShared(path());
  std::int32_t p1 = -1, p2 = -1;
  ASSERT_TRUE(first->AppendRecord(30, p1, false));
  ASSERT_TRUE(second->AppendRecord(31, p2, false));
  EXPECT_NE(p1, p2);
  EXPECT_EQ(p1, 2);
  first->UnlockAll();
  second->UnlockAll();
  params::SetNetworkLockingOn(false);

  auto reader = TPersStream::CreateForRead(path());
  TPersMemRecord out;
  EXPECT_EQ(reader->ReadRecord(out, p1, 30, false, "XX", 1), TPersReadResult::Read);
  EXPECT_EQ(reader->ReadRecord(out, p2, 31, false, "XX", 1), TPersReadResult::Read);
}

}  // namespace
}  // namespace pel::master
