// The payee and payer tables: file layouts byte for byte, the placeholder
// payee, payer links and the collected report of missing payers, the
// virtual items, the lookups' messages, a damaged file, a failed write and
// two users editing at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "platform/files/shared_file.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::joined;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::write_bytes_making_folder;

namespace {

using PayeesBytes = std::vector<std::uint8_t>;

void put_text(PayeesBytes& r, std::size_t at, const std::string& latin) {
  r[at] = static_cast<std::uint8_t>(latin.size());
  std::copy(latin.begin(), latin.end(), r.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// A payer record as the file holds it.
PayeesBytes payer_record(std::uint8_t code, const std::string& prefix6, const std::string& account10,
                   std::uint16_t bank, const std::string& bank_name, const std::string& iban34) {
  PayeesBytes r(kPayerFileRecordLength, 0);
  r[0] = code;
  put_text(r, 1, prefix6);
  put_text(r, 8, account10);
  r[19] = static_cast<std::uint8_t>(bank);
  r[20] = static_cast<std::uint8_t>(bank >> 8);
  put_text(r, 21, bank_name);
  r[42] = 0;
  put_text(r, 63, iban34);
  put_text(r, 98, std::string(11, ' '));
  return r;
}

// A payee record as the file holds it (texts given at their full width).
PayeesBytes payee_record(std::int32_t code, const std::string& prefix6, const std::string& account10,
                   std::uint16_t bank, std::uint8_t payer, const std::string& vars, std::int32_t kons,
                   const std::string& souct, const std::string& note25) {
  PayeesBytes r(kPayeeFileRecordLength, 0);
  for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(code >> (8 * i));
  put_text(r, 4, prefix6);
  put_text(r, 11, account10);
  r[22] = static_cast<std::uint8_t>(bank);
  r[23] = static_cast<std::uint8_t>(bank >> 8);
  r[24] = payer;
  put_text(r, 25, vars);
  for (int i = 0; i < 4; ++i) r[36 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(kons >> (8 * i));
  put_text(r, 40, souct);
  put_text(r, 42, note25);
  put_text(r, 68, std::string(11, ' '));
  put_text(r, 80, std::string(34, ' '));
  return r;
}

struct BankTables : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    dir = company.root() + "banktab/";
    std::filesystem::create_directories(dir);
    payers_path = dir + "PRIKAZCI.TAB";
    payees_path = dir + "PRIJNOVA.TAB";
  }
  void TearDown() override { (void)platform::set_safe_write_failure_hook(nullptr); }

  void write_default_files() {
    write_bytes_making_folder(
        payers_path, joined({payer_record(2, "    19", "    123457", 800, "Ceska sporitelna", std::string(34, ' ')),
                             payer_record(1, "      ", "  55667788", 100, "Komercni banka", std::string(34, ' '))}));
    write_bytes_making_folder(
        payees_path, joined({payee_record(30, "      ", "  88776655", 300, 1, "1234", 558, "A", pad("Pojišťovna", 25)),
                             payee_record(0, "", "", 0, 0, "", 0, "", ""),
                             payee_record(7, "     0", " 123456789", 100, 2, "MMRRRR", 0, "N", pad("Exekutor", 25)),
                             payee_record(12, "    35", "      4455", 2010, 9, "", 8, "A", pad("", 25))}));
  }
  // Kamenický and Windows-1250 agree on ASCII; the notes' accents are
  // written through the list itself below.
  static std::string pad(const std::string& text, std::size_t width) {
    std::string t = text;
    // the test texts are ASCII on disk: replace the accented letters
    std::string ascii;
    for (std::size_t i = 0; i < t.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(t[i]);
      if (c < 0x80) ascii.push_back(t[i]);
      else if ((c & 0xE0) == 0xC0) { ascii.push_back('?'); ++i; }
    }
    ascii.resize(width, ' ');
    return ascii;
  }
  std::string last_text() const {
    return host->entries().empty() ? std::string() : host->entries().back().message.text;
  }

  samples::CompanyFixture company{};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string dir, payers_path, payees_path;
};

}  // namespace

TEST_F(BankTables, LoadLinksPayersReportsMissingOnesOnceAndSaveWritesTheSameBytes) {
  write_default_files();
  const PayeesBytes payees_before = file_bytes(payees_path);
  TExtObjectListBankPrik payers;
  payers.SetFileName(payers_path);
  ASSERT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(payers.Count(), 2);
  EXPECT_EQ(payers.RecordAt(0)->PayerCode(), 1);  // sorted by code
  EXPECT_EQ(payers.RecordAt(1)->ItemText("Pk_Uc"), "19-123457/0800");

  TExtObjectListBankPrij payees(&payers, false);
  payees.SetFileName(payees_path);
  ASSERT_EQ(payees.Load(nullptr), core::LoadResult::Loaded);
  // One message for the one missing payer code (9), after the load.
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(last_text(), "Nenašli jsme v tabulce příkazců\rKód příkazce: 9\rPočet dalších podobných chyb: 1");

  ASSERT_EQ(payees.Count(), 4);  // placeholder + three; the empty slot is left out
  EXPECT_EQ(payees.RecordAt(0)->RecipientCode(), 0);
  EXPECT_EQ(payees.RecordAt(0)->ItemText("Pozn"), "NEPOUŽIT");
  EXPECT_EQ(payees.DistinctRecipientCodes(), (std::vector<std::string>{"0", "7", "12", "30"}));
  Type_BankPrij_obj* seven = payees.FindByRecipientCode(7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->ItemText("PkKod"), "2");
  EXPECT_EQ(seven->ItemText("PkBan"), "Ceska sporitelna");
  EXPECT_EQ(seven->ItemText("Pj_Uc"), "123456789/0100");  // prefix "0" gives no prefix part
  EXPECT_EQ(seven->ItemText("Souct"), "N");
  EXPECT_EQ(seven->ItemText("Fpos"), "2");
  Type_BankPrij_obj* twelve = payees.FindByRecipientCode(12);
  EXPECT_EQ(twelve->Payer(), nullptr);
  EXPECT_EQ(twelve->ItemText("PkKod"), "");
  EXPECT_EQ(twelve->ItemText("Pj_Uc"), "35-4455/2010");
  EXPECT_EQ(payees.FindByRecipientCode(30)->ItemText("KonS"), "0558");

  // Saved unchanged: the same records in code order, the placeholder and
  // the empty slot gone, the unknown payer code kept.
  ASSERT_TRUE(payees.BeginEdit());
  ASSERT_TRUE(payees.SaveAll());
  ASSERT_TRUE(payees.EndEdit());
  const PayeesBytes after = file_bytes(payees_path);
  ASSERT_EQ(after.size(), 3u * 401u);
  auto record_of = [](const PayeesBytes& all, int i) {
    return PayeesBytes(all.begin() + i * 401, all.begin() + (i + 1) * 401);
  };
  EXPECT_EQ(record_of(after, 0), record_of(payees_before, 2));
  EXPECT_EQ(record_of(after, 1), record_of(payees_before, 3));
  EXPECT_EQ(record_of(after, 2), record_of(payees_before, 0));

  // The payers come back as they were, in code order.
  ASSERT_TRUE(payers.BeginEdit());
  ASSERT_TRUE(payers.SaveAll());
  ASSERT_TRUE(payers.EndEdit());
  const PayeesBytes payers_after = file_bytes(payers_path);
  ASSERT_EQ(payers_after.size(), 2u * 199u);
  EXPECT_EQ(PayeesBytes(payers_after.begin(), payers_after.begin() + 199),
            payer_record(1, "      ", "  55667788", 100, "Komercni banka", std::string(34, ' ')));
  EXPECT_EQ(PayeesBytes(payers_after.begin() + 199, payers_after.end()),
            payer_record(2, "    19", "    123457", 800, "Ceska sporitelna", std::string(34, ' ')));

  // A bank name of 25 characters keeps its first 20 in the file.
  ASSERT_TRUE(payers.RecordAt(0)->SetItemByKey("PkBan", "Raiffeisenbank a.s. Praha"));
  EXPECT_EQ(payers.RecordAt(0)->ItemText("PkBan"), "Raiffeisenbank a.s. Praha");
  ASSERT_TRUE(payers.BeginEdit());
  ASSERT_TRUE(payers.SaveAll());
  ASSERT_TRUE(payers.EndEdit());
  const PayeesBytes renamed = file_bytes(payers_path);
  EXPECT_EQ(renamed[21], 20);
  EXPECT_EQ(std::string(renamed.begin() + 22, renamed.begin() + 42), "Raiffeisenbank a.s. ");
}

TEST_F(BankTables, EditedValuesAreStoredAsTheFileWantsThem) {
  write_default_files();
  samples::TestCompanyPeriod period({.year = 2026, .month = 4});
  auto installed = period.Install();
  TExtObjectListBankPrik payers;
  payers.SetFileName(payers_path);
  ASSERT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
  TExtObjectListBankPrij payees(&payers, false);
  payees.SetFileName(payees_path);
  ASSERT_EQ(payees.Load(nullptr), core::LoadResult::Loaded);
  Type_BankPrij_obj* p = payees.FindByRecipientCode(30);

  struct Case {
    const char* key;
    const char* typed;
    const char* read_key;
    const char* read;
  };
  const std::vector<Case> cases = {
      {"HddVS", "mmrrrr", "VarS", "042026"},
      {"HddVS", "mmrrrr", "HddVS", "MMRRRR"},
      {"VarS", "RRMM", "VarS", "2604"},
      {"VarS", "778899", "VarS", "778899"},
      {"KonS", "  ", "KonS", "0000"},
      {"KonS", "308", "KonS", "0308"},
      {"PjSmK", "100", "PjSmK", "0100"},
      {"PkKod", "2", "Pk_Uc", "19-123457/0800"},
      {"IBAN", "CZ65 0800 0000 1920 0014 5399", "IBAN", "CZ6508000000192000145399"},
      {"Pozn", "Soudní exekutor Čech", "Pozn", "Soudní exekutor Čech"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.typed);
    ASSERT_TRUE(p->SetItemByKey(c.key, c.typed));
    EXPECT_EQ(p->ItemText(c.read_key), c.read);
  }
  EXPECT_EQ(p->VariableSymbol(), "778899");
  ASSERT_TRUE(p->SetItemByKey("HddVS", "MMrrRR"));
  EXPECT_EQ(p->VariableSymbol(), "MMRRRR    ");
  EXPECT_FALSE(p->SetItemByKey("KonS", "12a"));

  // Through the file: the note in Kamenický, IBAN without blanks, the payer
  // code of the linked payer.
  ASSERT_TRUE(payees.BeginEdit());
  ASSERT_TRUE(payees.SaveAll());
  ASSERT_TRUE(payees.EndEdit());
  TExtObjectListBankPrij again(&payers, false);
  again.SetFileName(payees_path);
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  Type_BankPrij_obj* q = again.FindByRecipientCode(30);
  EXPECT_EQ(q->ItemText("Pozn"), "Soudní exekutor Čech");
  EXPECT_EQ(q->ItemText("IBAN"), "CZ6508000000192000145399");
  EXPECT_EQ(q->ItemText("PkKod"), "2");
  EXPECT_EQ(q->ItemText("VarS"), "042026");
  const PayeesBytes raw = file_bytes(payees_path);
  const std::size_t at = 2 * 401;  // code 30 is the third record
  EXPECT_EQ(raw[at + 24], 2);
  EXPECT_EQ(raw[at + 42], 25);                        // the note at its full width
  EXPECT_EQ(raw[at + 43 + 5], 0xA1);  // "í" of "Soudní" in Kamenický
}

TEST_F(BankTables, ArchiveHasNoPlaceholderAndLookupsReportMisses) {
  write_default_files();
  std::filesystem::copy_file(payees_path, dir + "PRIJARCH.TAB");
  TExtObjectListBankPrik payers;
  payers.SetFileName(payers_path);
  ASSERT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
  TExtObjectListBankPrij archive(&payers, true);
  archive.SetFileName(dir + "PRIJARCH.TAB");
  ASSERT_EQ(archive.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(archive.Count(), 3);
  EXPECT_EQ(archive.FindByRecipientCodeAnyReported(0), nullptr);

  TExtObjectListBankPrij payees(&payers, false);
  payees.SetFileName(payees_path);
  ASSERT_EQ(payees.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(payees.FindByRecipientCodeAnyReported(0), payees.RecordAt(0));
  host->clear();
  EXPECT_EQ(payees.FindByRecipientCodeReported(55), nullptr);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "CHYBA");
  EXPECT_EQ(last_text(), "Data odkazují na Kód příjemce: 55\ra tato hodnota v Tabulce příjemců neexistuje");
  EXPECT_EQ(payers.FindByPayerCode(77), nullptr);
  EXPECT_EQ(last_text(), "Data odkazují na Kód příkazce: 77\ra tato hodnota v Tabulce příkazců neexistuje");
  EXPECT_EQ(payers.RecordAt(2), nullptr);
  EXPECT_EQ(last_text(), "CHYBA: Počet prvků \"TExtObjectListBankPrik\" je menší než hledaný Index: 1 < 2");
  EXPECT_EQ(payees.RecordAt(4), nullptr);
  EXPECT_EQ(last_text(), "CHYBA: Počet prvků je menší než hledaný Index: 3 < 4");
}

TEST_F(BankTables, SaveWritesExactlyThePayeesWithCodesAndCutsTheRest) {
  // A long file of five records; the list keeps three payees.
  write_bytes_making_folder(payees_path, joined({payee_record(1, "", "1", 100, 0, "", 0, "A", pad("", 25)),
                                                 payee_record(2, "", "2", 100, 0, "", 0, "A", pad("", 25)),
                                                 payee_record(3, "", "3", 100, 0, "", 0, "A", pad("", 25)),
                                                 payee_record(4, "", "4", 100, 0, "", 0, "A", pad("", 25)),
                                                 payee_record(5, "", "5", 100, 0, "", 0, "A", pad("", 25))}));
  TExtObjectListBankPrik payers;
  payers.SetFileName(payers_path);  // missing: created empty
  ASSERT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_TRUE(std::filesystem::exists(payers_path));
  TExtObjectListBankPrij payees(&payers, false);
  payees.SetFileName(payees_path);
  ASSERT_EQ(payees.Load(nullptr), core::LoadResult::Loaded);
  payees.Delete(5);
  payees.Delete(1);
  ASSERT_EQ(payees.Count(), 4);  // the placeholder and three payees
  EXPECT_FALSE(payees.SaveAll());  // not open for update
  ASSERT_TRUE(payees.BeginEdit());
  ASSERT_TRUE(payees.SaveAll());
  ASSERT_TRUE(payees.EndEdit());
  const PayeesBytes after = file_bytes(payees_path);
  ASSERT_EQ(after.size(), 1203u);
  EXPECT_EQ(after[0], 2);
  EXPECT_EQ(after[401], 3);
  EXPECT_EQ(after[802], 4);
  EXPECT_EQ(after[24], 0);                                  // no payer
  EXPECT_EQ(std::string(after.begin() + 12, after.begin() + 22), "         2");  // right-aligned
  EXPECT_EQ(std::string(after.begin() + 5, after.begin() + 11), "      ");
}

TEST_F(BankTables, DamagedFileFailedWriteAndASecondEditorLeaveTheTableAlone) {
  write_default_files();
  TExtObjectListBankPrik payers;
  payers.SetFileName(payers_path);
  ASSERT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);

  // A payee file cut inside a record is not loaded and stays as it is.
  PayeesBytes cut = file_bytes(payees_path);
  cut.resize(cut.size() - 100);
  const std::string cut_path = dir + "CUT.TAB";
  write_bytes_making_folder(cut_path, cut);
  {
    TExtObjectListBankPrij damaged(&payers, false);
    damaged.SetFileName(cut_path);
    EXPECT_EQ(damaged.Load(nullptr), core::LoadResult::NotLoaded);
    EXPECT_EQ(damaged.Count(), 0);
  }
  EXPECT_EQ(file_bytes(cut_path), cut);

  const PayeesBytes before = file_bytes(payees_path);
  TExtObjectListBankPrij payees(&payers, false);
  payees.SetFileName(payees_path);
  ASSERT_EQ(payees.Load(nullptr), core::LoadResult::Loaded);
  payees.FindByRecipientCode(7)->SetNote("Změněno");

  // A second user cannot edit while the first one does.
  TExtObjectListBankPrij other(&payers, false);
  other.SetFileName(payees_path);
  ASSERT_EQ(other.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(payees.BeginEdit());
  EXPECT_FALSE(other.BeginEdit());

  // Each stage of the write failing in turn leaves the old file.
  for (int stage = 0; stage < 4; ++stage) {
    SCOPED_TRACE(stage);
    static int failing;
    failing = stage;
    (void)platform::set_safe_write_failure_hook(
        [](platform::SafeWriteStage s) { return static_cast<int>(s) == failing; });
    EXPECT_FALSE(payees.SaveAll());
    EXPECT_EQ(file_bytes(payees_path), before);
  }
  (void)platform::set_safe_write_failure_hook(nullptr);
  ASSERT_TRUE(payees.SaveAll());
  EXPECT_FALSE(other.BeginEdit());  // still held after the save
  ASSERT_TRUE(payees.EndEdit());
  EXPECT_TRUE(other.BeginEdit());
  EXPECT_NE(file_bytes(payees_path), before);
}

// A print in code mode asks the payer by item code; the codes reach the
// same items as their keys, and a payee hands only the payer's account
// items on to it.
TEST(PayerItems, PrintCodesReachTheKeysItemsAndThePayeeForwardsOnlyTheAccountItems) {
  const auto filled = [](bool code_mode) {
    Type_BankPrik_obj p(code_mode);
    p.SetPayerCode(7);
    p.SetPrefix("19");
    p.SetAccount("2000145399");
    p.SetBankCode(800);
    p.SetBankName("Česká spořitelna");
    p.SetRecordNumber(3);
    return p;
  };
  Type_BankPrik_obj coded = filled(true);
  struct Case {
    int code;
    const char* key;
    const char* text;
    double value;
  };
  for (const Case& c : {Case{6601, "PkKod", "7", 7}, Case{6602, "PkPre", "19", 0}, Case{6603, "PkCUc", "2000145399", 0},
                        Case{6604, "PkSmK", "0800", 800}, Case{6611, "PkMEN", "CZK", 0},
                        Case{6699, "Pk_Uc", "19-2000145399/0800", 0}}) {
    SCOPED_TRACE(c.code);
    std::string text;
    double value = -1;
    ASSERT_TRUE(coded.GetItem("PkBan", c.code, value, text, 0));  // the code wins over the key
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(value, c.value);
    ASSERT_TRUE(coded.GetItemByKey(c.key, text, value));
    EXPECT_EQ(text, c.text);
  }
  std::string text;
  double value = 0;
  EXPECT_FALSE(coded.GetItem("PkBan", 6605, value, text, 0));  // a code the payer has no item for
  ASSERT_TRUE(coded.GetItem("PkBan", 0, value, text, 0));      // no code: the key
  EXPECT_EQ(text, "Česká spořitelna");
  Type_BankPrik_obj plain = filled(false);
  ASSERT_TRUE(plain.GetItem("PkFpo", 6601, value, text, 0));  // outside code mode the key decides
  EXPECT_EQ(text, "3");
  EXPECT_FALSE(plain.GetItemByKey("pkkod", text, value));
  EXPECT_FALSE(plain.SetItemByKey("PkFpo", "9"));  // the record number is the file's

  TExtObjectListBankPrik payers;
  Type_BankPrij_obj payee(&payers);
  payee.SetPayer(&plain);
  EXPECT_TRUE(payee.GetItemByKey("Pk_Uc", text, value));
  EXPECT_EQ(text, "19-2000145399/0800");
  EXPECT_FALSE(payee.GetItemByKey("PkFpo", text, value));
  EXPECT_FALSE(payee.GetItemByKey("PkMEN", text, value));
  payee.SetPayer(nullptr);
  EXPECT_TRUE(payee.GetItemByKey("PkKod", text, value));  // no payer: an empty answer
  EXPECT_EQ(text, "");
}
