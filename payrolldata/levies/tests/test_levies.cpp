// The levy recipients file: a missing file, the skipped insurer codes and
// the one recipient of the unset insurer, each list saving only its own
// half, the payment variable symbol, the code lists, a short file and too
// many recipients; and the built-in insurer list they link to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "params/users/installation_switches.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/files/shared_file.h"
#include "samples/CompanyFixture.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::write_bytes_making_folder;

namespace {

using LeviesBytes = std::vector<std::uint8_t>;

// One item of every insurer, in list order.
std::vector<std::string> ItemOfEach(const TExtObjectListOdvodZdrPoj& list, const char* key) {
  std::vector<std::string> out;
  // The cast is unchecked, so the helper fits only lists whose items are all Type_OdvodZdrPoj_obj.
  // Values come back as text in list order, so one comparison covers order, count and content.
  for (int i = 0; i < list.Count(); ++i) out.push_back(static_cast<Type_OdvodZdrPoj_obj*>(list.Items(i))->ItemText(key));
  return out;
}

// Writes insurer entry n, counted from 1, into the part of the file behind the first 50 bytes.
// Entry 2 starts at 50 + 37 * 1 = 87. Within the 37 bytes the code is at +0, low byte first, the
// short name's length at +23 with its text from +24, the payee at +32 and the output at +36. The
// short name must fit the eight bytes before the payee. The bytes from +2 to +22 are left as they
// were.
void put_health(LeviesBytes& file, int n, std::uint16_t code, const std::string& short_name, std::int32_t payee,
                std::uint8_t output) {
  const std::size_t at = 50 + 37 * static_cast<std::size_t>(n - 1);
  file[at] = static_cast<std::uint8_t>(code);
  file[at + 1] = static_cast<std::uint8_t>(code >> 8);
  file[at + 23] = static_cast<std::uint8_t>(short_name.size());
  std::copy(short_name.begin(), short_name.end(), file.begin() + static_cast<std::ptrdiff_t>(at + 24));
  // The payee is stored as four bytes, low byte first, whatever the byte order of the machine
  // running the test.
  for (int i = 0; i < 4; ++i) file[at + 32 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(payee >> (8 * i));
  file[at + 36] = output;
}

// Writes entry n, counted from 1, into the first 50 bytes, which hold ten entries of five bytes: a
// four-byte payee and the output. Entry 7 takes bytes 30 to 34. There is no code in the entry: its
// position is the recipient code.
void put_other(LeviesBytes& file, int n, std::int32_t payee, std::uint8_t output) {
  const std::size_t at = 5 * static_cast<std::size_t>(n - 1);
  for (int i = 0; i < 4; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(payee >> (8 * i));
  file[at + 4] = output;
}

// Builds the code lists that recipients link to, then hands out fresh recipient lists over one
// shared path. A test can therefore hold two lists on the same file at once, or reload it to see
// what a save really wrote.
struct Levies : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    const std::string dir = company.root() + "tab/";
    path = dir + "MZ_ODVOD.TAB";
    // Bank code list: entries 0 (output 0) and 5 (output 3).
    LeviesBytes banks;
    for (int i = 0; i < kBankFormatCount; ++i) {
      const Type_BankyC_obj& f = BankFormatTable(i);
      // The remaining entries get output 200, so a lookup of 3 can only end at entry 5, the one
      // also marked as installed below.
      const auto e = Type_BankyC_obj::Make(i == 5 ? 3 : (i == 0 ? 0 : 200), f.BankCode(), f.ShortName(), f.Name(),
                                           f.KindByte());
      banks.insert(banks.end(), e.RecordBuffer().begin(), e.RecordBuffer().end());
    }
    write_bytes_making_folder(dir + "TBANCONS.TAB", banks);
    bank_list.SetFileName(dir + "TBANCONS.TAB");
    bank_list.SetInstalledFormats(std::bitset<kBankFormatCount>().set(5));
    EXPECT_EQ(bank_list.Load(nullptr), core::LoadResult::Loaded);
    payer_list.SetFileName(dir + "PRIKAZCI.TAB");
    EXPECT_EQ(payer_list.Load(nullptr), core::LoadResult::Loaded);
    // Payees 40 and 41.
    write_bytes_making_folder(dir + "PRIJNOVA.TAB", LeviesBytes(2 * 401, 0));
    LeviesBytes payees(2 * 401, 0);
    // A payee record is 401 bytes long and begins with its code, so byte 0 belongs to the first
    // payee and byte 401 to the second.
    payees[0] = 40;
    payees[401] = 41;
    write_bytes_making_folder(dir + "PRIJNOVA.TAB", payees);
    payee_list.SetFileName(dir + "PRIJNOVA.TAB");
    EXPECT_EQ(payee_list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(insurer_list.Load(nullptr), core::LoadResult::Loaded);
    // Messages raised while the code lists load are dropped here, so a test that counts dialogs
    // sees only its own.
    host->clear();
  }
  // The new list gets pointers to the fixture's lists, which must outlive it. It is not loaded
  // yet, so a test can write the file first.
  std::unique_ptr<TExtObjectListOdvodZdrPoj> health() {
    auto l = std::make_unique<TExtObjectListOdvodZdrPoj>(&payee_list, &bank_list, &insurer_list);
    l->SetFileName(path);
    return l;
  }
  std::unique_ptr<TExtObjectListOdvodSocPoj> other() {
    auto l = std::make_unique<TExtObjectListOdvodSocPoj>(&payee_list, &bank_list);
    l->SetFileName(path);
    return l;
  }
  // Gives the text of the newest dialog, or an empty string when none was recorded, so a
  // comparison fails cleanly instead of reading past an empty list.
  std::string last_text() const {
    return host->entries().empty() ? std::string() : host->entries().back().message.text;
  }

  samples::CompanyFixture company{};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
  TExtObjectListBankyC bank_list;
  TExtObjectListBankPrik payer_list;
  // payer_list is declared first because payee_list holds its address: members are destroyed in
  // reverse order, so the payers outlive the payees.
  TExtObjectListBankPrij payee_list{&payer_list, false};
  TExtObjectListPojistovna insurer_list;
};

}  // namespace

TEST_F(Levies, MissingFileIsCreatedEmpty) {
  auto h = health();
  ASSERT_EQ(h->Load(nullptr), core::LoadResult::Loaded);
  // The size is the sum of both halves: 10 * 5 + 50 * 37 = 1900 bytes, all zero. The unset insurer
  // is not in the new file, so the one entry counted next exists in memory only.
  EXPECT_EQ(file_bytes(path), LeviesBytes(1900, 0));
  ASSERT_EQ(h->Count(), 1);
  EXPECT_EQ(h->RecordAt(0)->InsurerShortName(), "Nenastav");
  EXPECT_EQ(h->RecordAt(0)->InsurerCode(), 99);
  EXPECT_EQ(h->RecordAt(0)->ItemText("PjKod"), "0");
  auto o = other();
  ASSERT_EQ(o->Load(nullptr), core::LoadResult::Loaded);
  // The file has room for ten of these entries, but the list shows just the five that are in use,
  // with codes 1 to 5 taken from their positions.
  ASSERT_EQ(o->Count(), 5);
  const std::vector<std::string> labels = {"Sociální pojištění", "Záloha na daň", "Daň srážkou", "Příspěvek odborům",
                                           "Zákonné pojištění"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(o->RecordAt(i)->RecipientCode(), i + 1);
    EXPECT_EQ(o->RecordAt(i)->ItemText("SpNaz"), labels[static_cast<std::size_t>(i)]);
    EXPECT_EQ(o->RecordAt(i)->LinkedPayee(), nullptr);
  }
}

TEST_F(Levies, LoadSkipsRetiredCodesKeepsOneUnsetInsurerAndReportsMissingPayeesOnce) {
  LeviesBytes file(1900, 0);
  put_health(file, 1, 99, "Nenast", 0, 0);
  put_health(file, 2, 111, "VZP", 40, 3);
  // Codes 217 here and 228 below must vanish on load, while payees 77 and 78 are not in the payee
  // table and must be reported.
  put_health(file, 3, 217, "M-A", 0, 0);
  put_health(file, 4, 205, "CPZP", 77, 0);
  put_health(file, 5, 228, "x", 0, 0);
  put_health(file, 6, 207, "OZP", 78, 0);
  put_other(file, 1, 41, 3);
  write_bytes_making_folder(path, file);
  auto h = health();
  ASSERT_EQ(h->Load(nullptr), core::LoadResult::Loaded);
  // Known insurers keep their file order, but 99 moves from first place to last. Its stored short
  // name "Nenast" also gives way to the built-in "Nenastav".
  EXPECT_EQ(ItemOfEach(*h, "KodPojistovna"), (std::vector<std::string>{"111", "205", "207", "99"}));
  EXPECT_EQ(ItemOfEach(*h, "ZpZkr"), (std::vector<std::string>{"VZP", "CPZP", "OZP", "Nenastav"}));
  // Two payees are missing, yet one dialog appears: it names the first, 77, and only counts the
  // rest.
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Info");
  EXPECT_EQ(last_text(),
            "ZP (2.6.1) - nenašli jsme v tabulce příjemců, doplňte si\rKód příjemce: 77\r"
            "Počet dalších podobných chyb: 2");
  Type_OdvodZdrPoj_obj* vzp = h->FindByInsurerCode(111);
  EXPECT_EQ(vzp->RecipientPayeeCode(), 40);
  EXPECT_EQ(vzp->OutputCode(), 3);
  // Output 3 from the file has been resolved through the bank list, so the bank's own short name
  // can be read from the recipient.
  EXPECT_EQ(vzp->ItemText("bcZkr"), "KB");
  EXPECT_EQ(vzp->ItemText("TxtPojistovna"), "Všeobecná zdravotní pojišťovna ČR");
  EXPECT_EQ(h->FindByInsurerCode(205)->ItemText("PjKod"), "0");  // payee missing

  EXPECT_EQ(h->InsurerPickList(true), (std::vector<std::string>{"111 [Všeobecná zdravotní pojišťovna ČR]",
                                                                 "205 [Česká průmyslová zdravotní pojišťovna]",
                                                                 "207 [Oborová zdravotní pojišťovna zaměstnanců bank, pojišťoven a stavebnictví]"}));
  // The flag decides whether the unset insurer is offered: true leaves it out, false puts it at
  // the end.
  EXPECT_EQ(h->InsurerPickList(false).back(), "99 [Zatím nenastavená zdravotní pojišťovna]");

  auto o = other();
  ASSERT_EQ(o->Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(o->FindByRecipientCode(1)->RecipientPayeeCode(), 41);
  EXPECT_EQ(o->FindByRecipientCode(1)->ItemText("bcKVy"), "3");
  EXPECT_EQ(o->FindByRecipientCode(2)->ItemText("Fpos"), "0");
}

TEST_F(Levies, EachListSavesItsOwnHalfAndTheUnsetInsurerOnce) {
  LeviesBytes file(1900, 0);
  put_health(file, 1, 111, "VZP", 40, 3);
  put_other(file, 1, 41, 3);
  put_other(file, 7, 99, 9);  // entries 6..10 are not in use: zero after a save
  write_bytes_making_folder(path, file);

  auto h = health();
  ASSERT_EQ(h->Load(nullptr), core::LoadResult::Loaded);
  auto added = std::make_unique<Type_OdvodZdrPoj_obj>(&payee_list, &bank_list, &insurer_list);
  ASSERT_TRUE(added->SetItemByKey("KodPojistovna", "99"));
  ASSERT_TRUE(added->SetItemByKey("ZpZkr", "druhá nenastavená"));
  // The load has already supplied an unset insurer, so the list now holds 99 twice. The save must
  // write the first and drop this one.
  h->Add(std::move(added));
  auto third = std::make_unique<Type_OdvodZdrPoj_obj>(&payee_list, &bank_list, &insurer_list);
  ASSERT_TRUE(third->SetItemByKey("KodPojistovna", "213"));
  ASSERT_TRUE(third->SetItemByKey("ZpZkr", "RBP"));
  ASSERT_TRUE(third->SetItemByKey("PjKod", "41"));
  ASSERT_TRUE(third->SetItemByKey("bcKVy", "3"));
  EXPECT_EQ(third->ItemText("ZpZkr"), "RBP");  // stored as "RBP     ", read trimmed
  EXPECT_EQ(third->InsurerShortName(), "RBP");
  h->Add(std::move(third));
  ASSERT_TRUE(h->BeginEdit());
  ASSERT_TRUE(h->SaveAll());
  ASSERT_TRUE(h->EndEdit());
  LeviesBytes after = file_bytes(path);
  // The insurer list must not touch the first 50 bytes, not even the unused entry 7, which is
  // cleared only when the other list saves.
  EXPECT_EQ(LeviesBytes(after.begin(), after.begin() + 50), LeviesBytes(file.begin(), file.begin() + 50));
  // 111, the first 99, 213; "Vojenská" etc. as Kamenický short names.
  EXPECT_EQ(after[50 + 37 * 1], 99);
  // Byte +2 is the length of the insurer's full name, here 14 characters at one byte each.
  EXPECT_EQ(after[50 + 37 * 1 + 2], 14);  // "Nenastavená ZP"
  EXPECT_EQ(after[50 + 37 * 2], 213);
  EXPECT_EQ(after[50 + 37 * 2 + 32], 41);
  EXPECT_EQ(after[50 + 37 * 2 + 36], 3);
  // A zero code in the fourth entry shows that the second 99 was not written.
  EXPECT_EQ(after[50 + 37 * 3], 0);

  auto reloaded = health();
  ASSERT_EQ(reloaded->Load(nullptr), core::LoadResult::Loaded);
  // The file now holds 111, 99, 213, and loading again moves 99 behind 213.
  EXPECT_EQ(ItemOfEach(*reloaded, "KodPojistovna"), (std::vector<std::string>{"111", "213", "99"}));

  auto o = other();
  ASSERT_EQ(o->Load(nullptr), core::LoadResult::Loaded);
  // Index 2 is recipient code 3, stored in bytes 10 to 14. Only the payee is set, so the output is
  // expected to stay 0.
  ASSERT_TRUE(o->RecordAt(2)->SetItemByKey("PjKod", "40"));
  ASSERT_TRUE(o->BeginEdit());
  ASSERT_TRUE(o->SaveAll());
  ASSERT_TRUE(o->EndEdit());
  const LeviesBytes after_other = file_bytes(path);
  EXPECT_EQ(LeviesBytes(after_other.begin() + 50, after_other.end()), LeviesBytes(after.begin() + 50, after.end()));
  // Built from zeros, not from the old file, because the leftover in entry 7 has to be gone after
  // this save.
  LeviesBytes expected_other(50, 0);
  put_other(expected_other, 1, 41, 3);
  put_other(expected_other, 3, 40, 0);
  EXPECT_EQ(LeviesBytes(after_other.begin(), after_other.begin() + 50), expected_other);
}

TEST_F(Levies, PaymentVariableSymbol) {
  LeviesBytes file(1900, 0);
  put_health(file, 1, 111, "VZP", 40, 0);
  write_bytes_making_folder(path, file);
  auto h = health();
  ASSERT_EQ(h->Load(nullptr), core::LoadResult::Loaded);
  // The recipient links to this payee object and does not copy it, so each variable symbol set in
  // the loop is seen through the list that is already loaded.
  Type_BankPrij_obj* payee = payee_list.FindByRecipientCode(40);
  params::SetClientIdList(params::ClientIdSet::Test, {"00000001"});
  // The client id lists are global. The destructor resets them even when an ASSERT leaves the test
  // early, so later tests are not affected.
  struct Reset {
    ~Reset() { params::ResetClientIdLists(); }
  } reset;
  struct Case {
    const char* name;
    const char* vars;
    std::uint16_t insurer;
    TLevyCompany company;
    const char* expected;
  };
  // Ten characters at the payee are split as eight and two. Otherwise the company number is used
  // with the plant padded or cut to two characters: "1" becomes "01" and "345" becomes "34". A
  // test company falls back to the payee's own symbol, padded to eight, and a company number above
  // eight digits returns that symbol unchanged. Insurer 201 is not in the file, which still gives
  // the company number.
  const std::vector<Case> cases = {
      {"ten characters", "1234567890", 111, {12345678, "12345678", "1"}, "12345678 90"},
      {"company number", "123", 111, {12345678, "12345678", "1"}, "12345678 01"},
      {"test company", "123", 111, {12345678, "00000001", "1"}, "00000123 01"},
      {"no recipient", "123", 201, {12345678, "12345678", "1"}, "12345678 01"},
      {"number above eight digits", "123", 111, {123456789, "12345678", "1"}, "123"},
      {"long organisation number", "123", 111, {4567, "00004567", "345"}, "00004567 34"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(payee->SetItemByKey("VarS", c.vars));
    EXPECT_EQ(h->PaymentVariableSymbol(c.insurer, c.company), c.expected);
  }
}

TEST_F(Levies, CodeListsMessagesAndShortNames) {
  LeviesBytes file(1900, 0);
  put_health(file, 1, 111, "VZP", 0, 0);
  write_bytes_making_folder(path, file);
  auto h = health();
  ASSERT_EQ(h->Load(nullptr), core::LoadResult::Loaded);
  h->FillCodeTexts(false);
  EXPECT_EQ(h->GetCodeList(-1), (std::vector<std::string>{"111...VZP", "99...Nenastav"}));
  // With two entries loaded, -1 and 2 are the nearest indexes outside the list. Both give null and
  // a message, not an exception.
  for (int index : {-1, 2}) {
    EXPECT_EQ(h->RecordAt(index), nullptr);
    EXPECT_EQ(last_text(), "Interní CHYBA: Poradi OdvodZdrPoj: " + std::to_string(index) +
                               " neni v intervalu: < 0 .. 2 >");
  }
  Type_OdvodZdrPoj_obj* r = h->RecordAt(0);
  ASSERT_TRUE(r->SetItemByKey("ZpZkr", "Všeobecná"));
  // "Všeobecná" has nine characters and the field holds eight. The cut counts characters, not the
  // UTF-8 bytes of this source.
  EXPECT_EQ(r->InsurerShortName(), "Všeobecn");
  // The output is stored in one byte and the insurer code in two, so 256 and 65536 are the first
  // values that no longer fit.
  EXPECT_THROW((void)r->SetItemByKey("bcKVy", "256"), std::out_of_range);
  EXPECT_THROW((void)r->SetItemByKey("KodPojistovna", "65536"), std::out_of_range);
  // 77 fits the byte but no bank entry has it. The call still returns true; the failure shows as a
  // message and a missing link.
  ASSERT_TRUE(r->SetItemByKey("bcKVy", "77"));
  EXPECT_EQ(last_text(), "CHYBA: Nenašel jsem KodVyst: 77");
  EXPECT_EQ(r->LinkedBank(), nullptr);

  // A missing payee list is reported by the constructor itself. Setting a known code such as 111
  // then returns true but links no insurer.
  auto orphan = std::make_unique<Type_OdvodZdrPoj_obj>(nullptr, &bank_list, &insurer_list);
  EXPECT_EQ(last_text(), "Interní chyba, nealokováno \"zvenku\": Příjemci");
  ASSERT_TRUE(orphan->SetItemByKey("KodPojistovna", "111"));
  EXPECT_EQ(orphan->LinkedInsurer(), nullptr);
  // A recipient without insurer is found by code 0.
  h->Add(std::move(orphan));
  EXPECT_EQ(h->FindByInsurerCode(0), h->RecordAt(2));
}

TEST_F(Levies, ShortFileAndTooManyRecipientsLeaveTheFileAlone) {
  // One byte less than the full 1900 is enough to refuse the file.
  const LeviesBytes shortfile(1899, 7);
  write_bytes_making_folder(path, shortfile);
  auto h = health();
  EXPECT_EQ(h->Load(nullptr), core::LoadResult::NotLoaded);
  // After a failed load even the unset insurer is missing, unlike after loading an all-zero file.
  EXPECT_EQ(h->Count(), 0);
  EXPECT_NE(last_text().find("Chyba čtení z disku"), std::string::npos);
  EXPECT_EQ(file_bytes(path), shortfile);

  LeviesBytes file(1900, 0);
  put_health(file, 1, 111, "VZP", 0, 0);
  write_bytes_making_folder(path, file);
  auto full = health();
  ASSERT_EQ(full->Load(nullptr), core::LoadResult::Loaded);
  // The load gives two entries, 111 and the unset insurer, so 49 more make 51, one above the fifty
  // the file can hold. Repeated codes such as these 201s each take a place.
  for (int i = 0; i < 49; ++i) {
    auto r = std::make_unique<Type_OdvodZdrPoj_obj>(&payee_list, &bank_list, &insurer_list);
    ASSERT_TRUE(r->SetItemByKey("KodPojistovna", "201"));
    full->Add(std::move(r));
  }
  ASSERT_EQ(full->Count(), 51);
  ASSERT_TRUE(full->BeginEdit());
  // The exception comes before anything reaches the disk, and the edit stays open, so the save
  // below works without a second BeginEdit.
  EXPECT_THROW((void)full->SaveAll(), std::out_of_range);
  EXPECT_EQ(file_bytes(path), file);
  full->Delete(50);  // the unset insurer: fifty entries fit
  EXPECT_TRUE(full->SaveAll());
}

TEST_F(Levies, ASecondEditorIsRefusedAndAFailedWriteKeepsTheFile) {
  LeviesBytes file(1900, 0);
  put_health(file, 1, 111, "VZP", 40, 3);
  put_other(file, 1, 41, 3);
  write_bytes_making_folder(path, file);
  auto h = health();
  auto o = other();
  ASSERT_EQ(h->Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(o->Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(h->BeginEdit());
  // Both lists save into the same file, so an edit of one half locks out an editor of the other.
  EXPECT_FALSE(o->BeginEdit());  // the other half waits until the first editor is done
  h->Delete(0);
  (void)platform::set_safe_write_failure_hook([](platform::SafeWriteStage s) {
    return s == platform::SafeWriteStage::Rename;
  });
  // The rename is the step that puts the new file in place of the old. Failing there must leave
  // the old bytes whole and the list still changed and in edit, so the next SaveAll can simply
  // repeat the work.
  EXPECT_FALSE(h->SaveAll());
  (void)platform::set_safe_write_failure_hook(nullptr);
  EXPECT_EQ(file_bytes(path), file);
  ASSERT_TRUE(h->SaveAll());
  ASSERT_TRUE(h->EndEdit());
  EXPECT_TRUE(o->BeginEdit());
  const LeviesBytes after = file_bytes(path);
  EXPECT_EQ(after[50], 99);  // only the unset insurer is left
  EXPECT_EQ(LeviesBytes(after.begin(), after.begin() + 50), LeviesBytes(file.begin(), file.begin() + 50));
}

// An insurer code the built-in table does not know (a new insurer, a code
// typed in) stays with its recipient: its payee, output and short name
// survive a load and a save, and the item answers the code.
TEST_F(Levies, AnUnknownInsurerKeepsItsCodeAndPayeeThroughASave) {
  LeviesBytes file(1900, 0);
  put_health(file, 1, 333, "NOVA", 40, 3);
  put_health(file, 2, 111, "VZP", 41, 0);
  write_bytes_making_folder(path, file);
  auto h = health();
  ASSERT_EQ(h->Load(nullptr), core::LoadResult::Loaded);
  Type_OdvodZdrPoj_obj* unknown = h->FindByInsurerCode(333);
  // Asserted, not expected, because the lines below dereference the pointer.
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->LinkedInsurer(), nullptr);
  EXPECT_EQ(unknown->ItemText("KodPojistovna"), "333");
  EXPECT_EQ(unknown->ItemText("TxtPojistovna"), "");
  // The kept code means that 333 does not pass for a recipient without an insurer, which would be
  // found under 0.
  EXPECT_EQ(h->FindByInsurerCode(0), nullptr);
  auto typed = std::make_unique<Type_OdvodZdrPoj_obj>(&payee_list, &bank_list, &insurer_list);
  ASSERT_TRUE(typed->SetItemByKey("KodPojistovna", "444"));
  ASSERT_TRUE(typed->SetItemByKey("PjKod", "41"));
  h->Add(std::move(typed));
  ASSERT_TRUE(h->BeginEdit());
  ASSERT_TRUE(h->SaveAll());
  ASSERT_TRUE(h->EndEdit());
  const LeviesBytes after = file_bytes(path);
  // 333 as it was (no insurer name to write), 111, the unset insurer, 444.
  EXPECT_EQ(LeviesBytes(after.begin() + 50, after.begin() + 50 + 37), LeviesBytes(file.begin() + 50, file.begin() + 50 + 37));
  // The code is put together from its low and high byte: 188 + 1 * 256 = 444.
  EXPECT_EQ(after[50 + 37 * 3] | (after[50 + 37 * 3 + 1] << 8), 444);
  EXPECT_EQ(after[50 + 37 * 3 + 32], 41);
  auto reloaded = health();
  ASSERT_EQ(reloaded->Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(ItemOfEach(*reloaded, "KodPojistovna"), (std::vector<std::string>{"333", "111", "444", "99"}));
  EXPECT_EQ(reloaded->FindByInsurerCode(444)->RecipientPayeeCode(), 41);
  // Linking a known insurer afterwards drops the kept code.
  ASSERT_TRUE(reloaded->FindByInsurerCode(444)->SetItemByKey("KodPojistovna", "201"));
  // The entry now answers to 201 alone, and its payee 41 stays because only the insurer was
  // changed.
  EXPECT_EQ(reloaded->FindByInsurerCode(444), nullptr);
  EXPECT_EQ(reloaded->FindByInsurerCode(201)->RecipientPayeeCode(), 41);
}

// A half saved while another program has put a new file in the place of
// the one the editor opened (a copy of the levy table from another period)
// keeps that program's other half: the record is read as the file lies now.
TEST_F(Levies, AHalfSaveReadsTheOtherHalfAsTheFileHoldsItNow) {
  LeviesBytes file(1900, 0);
  put_health(file, 1, 111, "VZP", 40, 3);
  put_other(file, 1, 41, 3);
  write_bytes_making_folder(path, file);
  auto h = health();
  ASSERT_EQ(h->Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(h->BeginEdit());
  LeviesBytes replaced = file;
  // Entries 2 and 5 are new in the replaced file. The insurer list loaded before they existed, so
  // they can survive only if SaveAll reads the file again.
  put_other(replaced, 2, 40, 0);
  put_other(replaced, 5, 41, 3);
  std::string error;
  ASSERT_TRUE(platform::write_file_atomically(path, replaced, &error)) << error;
  // Deleting 111 makes the insurer half differ from both versions of the file, so the check of
  // byte 50 proves that this half came from the editor.
  h->Delete(0);
  ASSERT_TRUE(h->SaveAll());
  const LeviesBytes after = file_bytes(path);
  EXPECT_EQ(LeviesBytes(after.begin(), after.begin() + 50), LeviesBytes(replaced.begin(), replaced.begin() + 50));
  EXPECT_EQ(after[50], 99);
  // The editor still holds the file it saved: a second editor waits.
  auto o = other();
  ASSERT_EQ(o->Load(nullptr), core::LoadResult::Loaded);
  EXPECT_FALSE(o->BeginEdit());
  ASSERT_TRUE(h->EndEdit());
  EXPECT_TRUE(o->BeginEdit());
}

TEST(InsurerList, BuiltInTableAndLookups) {
  TExtObjectListPojistovna list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.DistinctCodeList(),
            (std::vector<std::string>{"111", "201", "205", "207", "209", "211", "213", "99"}));
  Type_Pojistovna_obj* unset = list.FindByInsurerCode(99);
  ASSERT_NE(unset, nullptr);
  EXPECT_EQ(unset->InsurerId(), 8);
  EXPECT_EQ(unset->InsurerShortName(), "Nenastavená ZP");
  EXPECT_EQ(list.FindByInsurerCode(217), nullptr);
  std::int32_t position = 0;
  // The position goes in as the index to start from and comes out as the index found; the entry at
  // the start itself counts, so it stays 0.
  EXPECT_EQ(list.FindNextByInsurerCode(111, position), list.RecordAt(0));
  EXPECT_EQ(position, 0);
  position = 8;
  // A start behind the last entry finds nothing and leaves the position as it was.
  EXPECT_EQ(list.FindNextByInsurerCode(111, position), nullptr);
  EXPECT_EQ(position, 8);
  EXPECT_EQ(list.RecordAt(8), nullptr);

  TExtObjectListPojistovna none;
  // The callback decides for each entry whether it is kept. Rejecting them all still counts as a
  // successful load.
  ASSERT_EQ(none.Load([](core::TObject*, int) { return false; }), core::LoadResult::Loaded);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(none.RecordAt(0), nullptr);

  Type_Pojistovna_obj empty;
  // A default object has no insurer: its code reads as 0, but asking for the full name throws
  // because there is no table entry to take it from.
  EXPECT_EQ(empty.ItemText("KodPojistovna"), "0");
  std::string text;
  double value = 1;
  EXPECT_THROW((void)empty.GetItemByKey("TxtPojistovna", text, value), std::out_of_range);
  // An unknown key is not an error: the call returns true and overwrites both outputs, which is
  // why value starts at 1.
  EXPECT_TRUE(unset->GetItemByKey("Jiný", text, value));
  EXPECT_EQ(text, "");
  EXPECT_EQ(value, 0);
}
