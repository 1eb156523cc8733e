// The personal-data file: conversion between the stored 3000-byte record and
// the working record, the one-time document move, and the stream's reads,
// writes and appends.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "master/kmen/tests/master_test_support.h"
#include "master/pers/TPersStream.h"
#include "base/files/S_Soubor.h"
#include "core/dates/S_DATE.h"

namespace pel::master {
namespace {

using testing::MasterEnv;
namespace wpkmen = records::wpkmen;

std::string PaddedPersStream(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// A working record with every kind of field filled. The dates are written
// as the words the test once gave them, so the stored bytes stay the same.
// The file places in the comments are where the stream's table of moves
// puts each field; the file's layout holds most of them as reserve.
TPersMemRecord Sample(std::int32_t id) {
  TPersMemRecord m;
  m.set(persmem::ID_ZAMESTNANCE, id);
  m.set(persmem::CISLO_OBCANSKEHO_PRUKAZU, "AB123");
  m.set(persmem::OBEC, "Brno");
  m.set(persmem::PSC_CISLEM, 60200);
  m.set(persmem::E_MAIL_ZAMESTNANCE, "jana@prace.cz");
  m.set(persmem::KONTAKT_1_TYP, 4);
  m.set(persmem::KONTAKT_1_HODNOTA, "777 123 456");
  m.set(persmem::POSLEDNI_DODATEK_SMLOUVY, core::WordToDate(12345));  // file 857
  // Two numbers that are no items and the stream copies as they stand.
  m.set(persmem::VZDELANI_DOPLNEK, 321);  // file 882
  m.set(persmem::KOPIROVANE_CISLO, 99);   // file 929
  m.set(persmem::VZDELANI_UKONCENO, core::WordToDate(0x07E50F06));  // file 866
  m.set(persmem::OBOR_VZDELANI, 12);                                  // file 870
  m.set(persmem::POCET_VYCHOVANYCH_DETI, 3);                          // file 889
  m.set(persmem::OBOR_UPRESNENI, "Strojírenství");                    // file 1130
  m.set(persmem::MANZEL_KA_NAROZEN, core::WordToDate(7));  // inside the related person
  m.set(persmem::HESLO_PRO_PRILOHU_QJO, "raw ");           // file 1375, copied as it is
  m.set(persmem::VYPLATNI_LISTKY_E_MAILEM, 1);             // flag, file 1392
  m.set(persmem::CISLO_POPISNE, "800101");
  m.set(persmem::CISLO_ORIENTACNI, "1234");
  m.set(persmem::PSC, "602 00");
  m.set(persmem::CISLO_PASU, "P998877");
  m.set(persmem::STAT_VYDANI_OP, "SK");
  m.set(persmem::STAT_VYDANI_PASU, "--");
  m.set(persmem::STAT_VYDANI_RP, "05");
  m.set(persmem::ORGAN_KTERY_VYDAL_PAS, "MV ČR");
  m.set(persmem::PLATNOST_TRV_POBYTU_DO, core::WordToDate(static_cast<std::uint32_t>(-5)));
  // The areas the program never writes back: reserve in the working record,
  // so counted by hand.
  for (std::size_t off : {934u, 2003u, 1214u, 1775u, 1971u}) m.SetU8(off, 0xAB);
  m.set(persmem::POZICE, 3);
  return m;
}

TEST(PersStream, RecordRoundTripsAndReadOnlyAreasStayZero) {
  const TPersMemRecord m = Sample(18);
  TPersFileRecord f;
  PersRecordToFile(m, f);
  EXPECT_EQ(f.i32(wpkmen::ID_ZAM), 18);
  EXPECT_EQ(f.text(wpkmen::IDENTITY_CARD), PaddedPersStream("AB123", 12)) << "texts are padded in the file";
  // The field of education is a text the file's layout reads in its code
  // page while the stream copies the bytes: its stored bytes are compared,
  // the length byte and the text padded to the field.
  const auto study = f.field_bytes(wpkmen::FIELD_OF_STUDY);
  EXPECT_EQ(std::string(study.begin(), study.end()), std::string(1, static_cast<char>(40)) + PaddedPersStream("Strojírenství", 40));
  EXPECT_EQ(core::DateToWord(f.get(wpkmen::POSLEDNI_DODATEK_SMLOUVY)), 12345u);
  EXPECT_EQ(f.u16(wpkmen::VZDELANI_DOPLNEK), 321);
  EXPECT_EQ(f.i32(wpkmen::KOPIROVANE_CISLO), 99);
  EXPECT_EQ(core::DateToWord(f.get(wpkmen::VZDELANI_UKONCENO)), 0x07E50F06u);
  EXPECT_EQ(f.i32(wpkmen::OBOR_VZDELANI), 12);
  EXPECT_EQ(f.u8(wpkmen::POCET_VYCHOVANYCH_DETI), 3);
  EXPECT_EQ(f.text(wpkmen::HESLO_PRO_PRILOHU_QJO), "raw ");
  EXPECT_EQ(f.u8(wpkmen::VYPLATNI_LISTKY_E_MAILEM), 1);
  EXPECT_EQ(f.text(wpkmen::STAT_VYDANI_OP), "SK");
  EXPECT_EQ(f.text(wpkmen::STAT_VYDANI_PASU), "  ") << "-- is stored blank";
  EXPECT_EQ(f.text(wpkmen::STAT_VYDANI_RP), "  ") << "a code starting with 0 is stored blank";
  struct Area { std::size_t off, width; };
  for (const Area& a : {Area{934, 196}, {1171, 32}, {1393, 560}, {1954, 196}, {2150, 32},
                        Area{890, 39}, {1203, 111}, {2635, 365}}) {
    const auto* p = f.At(a.off, a.width);
    EXPECT_EQ(std::accumulate(p, p + a.width, 0), 0) << "area at " << a.off;
  }

  TPersMemRecord back;
  PersRecordFromFile(f, back);
  EXPECT_EQ(back.i32(persmem::POZICE), -1);
  EXPECT_EQ(back.text(persmem::CISLO_OBCANSKEHO_PRUKAZU), "AB123") << "trailing blanks go on reading";
  EXPECT_EQ(back.text(persmem::STAT_VYDANI_OP), "SK");
  EXPECT_EQ(back.text(persmem::STAT_VYDANI_PASU), "--");
  EXPECT_EQ(back.text(persmem::STAT_VYDANI_RP), "--");
  for (std::size_t off : {934u, 2003u, 1214u, 1775u, 1971u}) EXPECT_EQ(back.U8(off), 0) << off;
  // Everything else comes back as it was.
  TPersMemRecord expected = m;
  // A blank code reads as --.
  expected.set(persmem::STAT_VYDANI_RP, "--");
  expected.set(persmem::STAT_VYDANI_JINEHO_DOKLADU, "--");
  expected.set(persmem::STAT_VYDANI_TRVALEHO_POBYTU, "--");
  for (std::size_t off : {934u, 2003u, 1214u, 1775u, 1971u}) expected.SetU8(off, 0);
  expected.set(persmem::POZICE, -1);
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
    f.set(wpkmen::CISLO_DOMU, c.combined);
    f.set(wpkmen::PSC_CISLO, c.post_number);
    if (c.stored_post_text) f.set(wpkmen::PSC, c.stored_post_text);
    TPersMemRecord m;
    PersRecordFromFile(f, m);
    EXPECT_EQ(m.text(persmem::CISLO_POPISNE), c.first) << c.combined;
    EXPECT_EQ(m.text(persmem::CISLO_ORIENTACNI), c.second) << c.combined;
    EXPECT_EQ(m.text(persmem::PSC), c.post_text) << c.combined;
    TPersFileRecord again;
    PersRecordToFile(m, again);
    EXPECT_EQ(again.text(wpkmen::PSC).size(), 6u) << "a written post-code text is never empty";
  }
  // Parts stored already win over the combined number.
  TPersFileRecord f;
  f.set(wpkmen::CISLO_DOMU, "111111/222");
  f.set(wpkmen::CISLO_POPISNE, PaddedPersStream("800101", 10));
  TPersMemRecord m;
  PersRecordFromFile(f, m);
  EXPECT_EQ(m.text(persmem::CISLO_POPISNE), "800101");
  EXPECT_EQ(m.text(persmem::CISLO_ORIENTACNI), "");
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
    m.set(persmem::CISLO_OBCANSKEHO_PRUKAZU, c.card);
    m.set(persmem::CISLO_PASU, c.passport);
    m.set(persmem::PRESUN_PRUKAZU, static_cast<std::uint8_t>(c.flag));
    ApplyDocumentMove(m, c.country, c.kind);
    const std::string what = std::string(c.country) + " kind " + std::to_string(c.kind);
    EXPECT_EQ(m.text(persmem::CISLO_OBCANSKEHO_PRUKAZU), c.card_after) << what;
    EXPECT_EQ(m.text(persmem::CISLO_PASU), c.passport_after) << what;
    EXPECT_EQ(m.u8(persmem::PRESUN_PRUKAZU), c.flag_after) << what;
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
  a.set(persmem::POZICE, 1);
  TPersMemRecord b = Sample(18);
  b.set(persmem::POZICE, 2);
  WriteFile({a, b});

  auto s = TPersStream::CreateShared(path());
  TPersMemRecord out = Sample(5);
  EXPECT_EQ(s->ReadRecord(out, -1, 17, true, "CZ", 1), TPersReadResult::Read);
  EXPECT_EQ(out.i32(persmem::ID_ZAMESTNANCE), 0);
  EXPECT_EQ(out.i32(persmem::POZICE), -1);
  EXPECT_TRUE(s->WriteRecord(out, false)) << "a record without a place is not written";
  EXPECT_EQ(s->GetRecordCount(), 3);

  EXPECT_EQ(s->ReadRecord(out, 1, 17, false, "XX", 1), TPersReadResult::Read);
  EXPECT_EQ(out.i32(persmem::ID_ZAMESTNANCE), 17);
  EXPECT_EQ(out.i32(persmem::POZICE), 1);
  EXPECT_EQ(out.text(persmem::CISLO_PASU), "P998877");
  EXPECT_TRUE(env.host().entries().empty());

  EXPECT_EQ(s->ReadRecord(out, 2, 17, false, "XX", 1), TPersReadResult::IdMismatch);
  EXPECT_EQ(out.i32(persmem::ID_ZAMESTNANCE), 18) << "the record is delivered all the same";
  EXPECT_TRUE(env.host().saw("PPos: 2;  KmenID: 17;  PersID: 18"));

  EXPECT_EQ(s->ReadRecord(out, 7, -1, false, "XX", 1), TPersReadResult::NotRead);
}

TEST_F(PersFile, TwoAppendersGetDifferentRecords) {
  TPersMemRecord a = Sample(17);
  a.set(persmem::POZICE, 1);
  WriteFile({a});
  base::SetNetworkLockingOn(true);
  auto first = TPersStream::CreateShared(path());
  auto second = TPersStream::CreateShared(path());
  std::int32_t p1 = -1, p2 = -1;
  ASSERT_TRUE(first->AppendRecord(30, p1, false));
  ASSERT_TRUE(second->AppendRecord(31, p2, false));
  EXPECT_NE(p1, p2);
  EXPECT_EQ(p1, 2);
  first->UnlockAll();
  second->UnlockAll();
  base::SetNetworkLockingOn(false);

  auto reader = TPersStream::CreateForRead(path());
  TPersMemRecord out;
  EXPECT_EQ(reader->ReadRecord(out, p1, 30, false, "XX", 1), TPersReadResult::Read);
  EXPECT_EQ(reader->ReadRecord(out, p2, 31, false, "XX", 1), TPersReadResult::Read);
}

}  // namespace
}  // namespace pel::master
