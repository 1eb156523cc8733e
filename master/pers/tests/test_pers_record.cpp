// The personal-data record: items by key over definition file 34, the
// aliases and texts of the repeated rows, the password item, and the
// identity document, contacts and address derived from it.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "master/pers/PersonalTexts.h"
#include "platform/bytes/le_bytes.h"
#include "records/dfd/DFDFiles.h"

namespace pel::master {
namespace {

class PersRecord : public ::testing::Test {
 protected:
  void SetUp() override { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  void TearDown() override { records::FreeDfdFiles(); }

  static std::string Text(Type_Pers_obj& p, std::string_view key) {
    std::string text;
    double value = 0;
    EXPECT_TRUE(p.GetItemByKey(key, text, value)) << key;
    return text;
  }
  static std::string Stored(const Type_Pers_obj& p, std::size_t offset, std::size_t capacity) {
    return core::ToUtf8(core::CodeTable::Windows1250, p.Record().RawText(offset, capacity));
  }
  static void SetContact(Type_Pers_obj& p, int row, int kind, const std::string& text) {
    const std::string n = (row < 10 ? "0" : "") + std::to_string(row);
    ASSERT_TRUE(p.SetItemByKey("PE_KT" + n, std::to_string(kind)));
    ASSERT_TRUE(p.SetItemByKey("PE_KU" + n, text));
  }
};

// Every item lies where the personal-data stream keeps it, so that a
// record written to the file and read back answers the same items.
TEST_F(PersRecord, ItemsLieInTheStreamsFieldsAndSurviveTheFileForm) {
  struct Case { const char* key; const char* text; std::size_t offset; std::size_t capacity; };
  const Case cases[] = {
      {"PE002", "AB123456", 4, 12},          {"PE004", "Kutná Hora", 23, 40},
      {"PE005", "Žižkova", 64, 40},          {"PE010", "prace@firma.cz", 125, 50},
      {"PE011", "doma@posta.cz", 176, 50},   {"PE_KU01", "777123456", 228, 20},
      {"PE_KP10", "jen večer", 227 + 9 * 63 + 22, 40},
      {"PE028", "strojírenství", 893, 40},   {"PE022", "Nováková", 1135, 28},
      {"PE023", "Jana", 1164, 20},           {"PE032", "1234", 2047, 10},
      {"PE033", "12a", 2058, 8},             {"PE034", "284 01", 2067, 6},
      {"PE036", "P998877", 2078, 20},        {"PE038", "ŘP445566", 2103, 20},
      {"PE041", "TP1", 2129, 20},            {"PE043", "tajné", 2152, 20},
      {"PE044", "Povolení", 2173, 15},       {"PE045", "JD77", 2189, 20},
      {"PE047", "CZ", 2214, 2},              {"PE050", "SK", 2223, 2},
      {"PE051", "MÚ Kolín", 2226, 50},       {"PE052", "MÚ Kutná Hora", 2277, 50},
      {"PE054", "UA", 2332, 2},              {"PE055", "OAMP", 2335, 50},
      {"PE056", "MÚ Čáslav", 2386, 50},      {"PE057", "Úřad", 2437, 50},
  };
  Type_Pers_obj p;
  for (const Case& c : cases) {
    ASSERT_TRUE(p.SetItemByKey(c.key, c.text)) << c.key;
    EXPECT_EQ(Stored(p, c.offset, c.capacity), c.text) << c.key;
  }
  struct DateCase { const char* key; const char* text; std::size_t offset; };
  const DateCase dates[] = {{"PE012", "01.02.2025", 861}, {"PE029", "01.03.2026", 2035},
                            {"PE035", "31.12.2030", 2074}, {"PE037", "15.06.2031", 2099},
                            {"PE039", "01.01.2032", 2124}, {"PE046", "02.02.2027", 2210},
                            {"PE053", "28.02.2029", 2328}};
  for (const DateCase& d : dates) {
    ASSERT_TRUE(p.SetItemByKey(d.key, d.text)) << d.key;
    EXPECT_EQ(p.Record().U16(d.offset + 2), std::stoi(std::string(d.text).substr(6))) << d.key;
  }
  ASSERT_TRUE(p.SetItemByKey("PE001", "4711"));
  EXPECT_EQ(p.EmployeeId(), 4711);
  ASSERT_TRUE(p.SetItemByKey("PE020", "1"));

  TPersFileRecord file;
  PersRecordToFile(p.Record(), file);
  TPersMemRecord back;
  PersRecordFromFile(file, back);
  Type_Pers_obj reread(back);
  for (const Case& c : cases) EXPECT_EQ(Text(reread, c.key), c.text) << c.key;
  for (const DateCase& d : dates) EXPECT_EQ(Text(reread, d.key), d.text) << d.key;
  EXPECT_EQ(reread.EmployeeId(), 4711);
  EXPECT_EQ(reread.PersonalItemText("PE020"), "1");
}

TEST_F(PersRecord, PositionAndRowAliasesReadAsTheirTexts) {
  TPersMemRecord r;
  r.set(persmem::POZICE, 17);
  Type_Pers_obj p(r);
  std::string text;
  double value = 0;
  ASSERT_TRUE(p.GetItemByKey("PEPos", text, value));
  EXPECT_EQ(text, "17");
  EXPECT_EQ(value, 17);

  for (int kind : {0, 2, 4, 11}) {
    SetContact(p, 3, kind, "x");
    ASSERT_TRUE(p.GetItemByKey("PE_KT03", text, value));
    EXPECT_EQ(value, kind);
    EXPECT_EQ(text, ContactKindText(kind)) << kind;
  }
  // A key that names no item answers nothing, however short.
  for (const char* key : {"PE999", "P", "", "PE_R"}) {
    EXPECT_FALSE(p.GetItemByKey(key, text, value)) << key;
    EXPECT_EQ(text, key == std::string("PE_R") ? LicenceGroupText(0) : "") << key;
  }
}

TEST_F(PersRecord, PasswordItemReadsAndWritesHexadecimalBytes) {
  Type_Pers_obj p;
  ASSERT_TRUE(p.SetItemByKey("PE019", "01ff"));
  const std::string stored = p.Record().text(persmem::HESLO_PRO_PRILOHU_QJO);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(static_cast<std::uint8_t>(stored[0]), 1);
  EXPECT_EQ(static_cast<std::uint8_t>(stored[1]), 255);
  EXPECT_EQ(Text(p, "PE019"), "01FF");

  // An MD5 digest of 32 digits fills the item; longer texts are cut to it.
  const std::string digest = "0123456789ABCDEF0123456789ABCDEF";
  ASSERT_TRUE(p.SetItemByKey("PE019", digest + "AA"));
  EXPECT_EQ(Text(p, "PE019"), digest);
  // An odd last digit stands alone.
  ASSERT_TRUE(p.SetItemByKey("PE019", "41F"));
  EXPECT_EQ(Text(p, "PE019"), "410F");
  ASSERT_TRUE(p.SetItemByKey("PE019", ""));
  EXPECT_EQ(Text(p, "PE019"), "");

  // A text that is not hexadecimal stores nothing.
  ASSERT_TRUE(p.SetItemByKey("PE019", "ABCD"));
  EXPECT_THROW((void)p.SetItemByKey("PE019", "12G4"), core::RangeError);
  EXPECT_EQ(Text(p, "PE019"), "ABCD");
}

TEST_F(PersRecord, PrimaryIdentityDocumentTakesTheFirstFilledNumber) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> items;
    bool permit_counts;
    int kind;
    const char* name;
    const char* abbreviation;
    const char* number;
  };
  const std::vector<Case> cases = {
      {{}, true, 0, "", "", ""},
      {{{"PE036", "  "}, {"PE002", "OP1"}}, false, 2, "Průkaz totožnosti", "OP,PT", "OP1"},
      {{{"PE041", "TP9"}, {"PE002", "OP1"}}, false, 2, "Průkaz totožnosti", "OP,PT", "OP1"},
      {{{"PE041", "TP9"}, {"PE036", "P1"}}, true, 5, "Trvalý pobyt", "T.Pob", "TP9"},
      {{{"PE036", "P1"}, {"PE002", "OP1"}}, true, 1, "Pas", "Pas", "P1"},
      {{{"PE045", "J1"}, {"PE044", "Vízum"}}, true, 3, "Vízum", "Vízum", "J1"},
      {{{"PE045", "J1"}, {"PE044", "Povolení"}}, true, 3, "Povolení", "Průk.", "J1"},
      {{{"PE045", "J1"}}, true, 3, "Jiný doklad", "Průk.", "J1"},
      {{{"PE038", "R1"}}, true, 4, "Řidičský průkaz", "ŘP", "R1"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Type_Pers_obj p;
    for (const auto& [key, text] : cases[i].items) ASSERT_TRUE(p.SetItemByKey(key, text));
    const TPersIdentityDocument doc = p.PrimaryIdentityDocument(cases[i].permit_counts);
    EXPECT_EQ(doc.kind, cases[i].kind) << i;
    EXPECT_EQ(doc.name, cases[i].name) << i;
    EXPECT_EQ(doc.abbreviation, cases[i].abbreviation) << i;
    EXPECT_EQ(doc.number, cases[i].number) << i;
  }

  Type_Pers_obj p;
  for (const auto& [key, text] : {std::pair{"PE002", " OP1 "}, {"PE035", "31.12.2030"},
                                  {"PE047", "CZ"}, {"PE052", "MÚ Kolín "}})
    ASSERT_TRUE(p.SetItemByKey(key, text));
  const TPersIdentityDocument doc = p.PrimaryIdentityDocument(true);
  EXPECT_EQ(doc.number, "OP1");
  EXPECT_EQ(doc.valid_until.DEN, 31);
  EXPECT_EQ(doc.valid_until.MES, 12);
  EXPECT_EQ(doc.valid_until.ROK, 2030);
  EXPECT_EQ(doc.country, "CZ");
  EXPECT_EQ(doc.authority, "MÚ Kolín");
}

TEST_F(PersRecord, ContactPhoneAndEmail) {
  struct Row { int row; int kind; const char* text; };
  struct Case { std::vector<Row> rows; const char* phone; };
  const std::vector<Case> cases = {
      {{}, ""},
      {{{1, 2, "111"}, {2, 1, "x"}, {4, 2, "222"}}, "222"},
      {{{1, 4, "m1"}, {2, 4, "m2"}, {3, 2, "t1"}, {4, 4, "m3"}}, "m2"},
      {{{1, 2, "t1"}, {5, 4, " m1 "}}, "m1"},
      {{{1, 4, "  "}, {2, 2, "t1"}}, "t1"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Type_Pers_obj p;
    for (const Row& r : cases[i].rows) SetContact(p, r.row, r.kind, r.text);
    EXPECT_EQ(p.ContactPhone(), cases[i].phone) << i;
  }

  Type_Pers_obj p;
  EXPECT_EQ(p.ContactEmail(), "");
  ASSERT_TRUE(p.SetItemByKey("PE010", " prace@firma.cz "));
  EXPECT_EQ(p.ContactEmail(), "prace@firma.cz");
  ASSERT_TRUE(p.SetItemByKey("PE011", "doma@posta.cz"));
  EXPECT_EQ(p.ContactEmail(), "doma@posta.cz");
}

TEST_F(PersRecord, AddressAndItemsThroughTheEmployeeLink) {
  Type_Pers_obj p;
  for (const auto& [key, text] : {std::pair{"PE005", "Dlouhá "}, {"PE032", "12"}, {"PE033", "3"},
                                  {"PE034", "110 00"}, {"PE004", "Praha"}})
    ASSERT_TRUE(p.SetItemByKey(key, text));
  IPersonalRecord& link = p;
  EXPECT_EQ(link.AddressText(2), "Dlouhá 12/3, 110 00  Praha");
  EXPECT_EQ(link.PersonalItemText("PE005"), "Dlouhá");
  EXPECT_EQ(link.PersonalItemText("PE999"), "");
  ASSERT_TRUE(link.SetItemByKey("PE_KT02", "4"));
  std::string text;
  double value = 0;
  ASSERT_TRUE(link.GetItemByKey("PE_KT02", text, value));
  EXPECT_EQ(text, ContactKindText(4));
}

}  // namespace
}  // namespace pel::master
