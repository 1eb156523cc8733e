// Deduction kinds: the 90 slots of MZ_UCET3.TAB read and written back, the
// built-in names, the loading modes and the kinds a save never touches.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/pattern/payroll_file.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/ucet3.h"
#include "records/layouts/ucmdsraz.h"
#include "samples/CompanyFixture.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
namespace fs = std::filesystem;

namespace {

void set_slot(TUcSrazTable& t, int n, const std::string& name, const std::string& abbreviation, std::int32_t account,
              std::int32_t centre, const std::string& personal, const std::string& month) {
  const std::span<std::uint8_t> s(t.data() + static_cast<std::size_t>(n - 1) * kUcSrazSlotLength, kUcSrazSlotLength);
  PutShortString(s, 3, 27, core::PadRightToWidth(" ", name, 27), 2);
  PutShortString(s, 31, 1, "A", 2);
  platform::ByteView(s).set(ucet3::UCETD, account);
  platform::ByteView(s).set(ucet3::NAKLS, centre);
  PutShortString(s, 45, 6, personal.empty() ? "      " : personal, 2);
  PutShortString(s, 52, 5, month.empty() ? "     " : month, 2);
  PutShortString(s, 66, 13, core::PadRightToWidth(" ", abbreviation, 13), 2);
  PutShortString(s, 80, 3, "ab ", 4);
}

struct DeductionKinds : ::testing::Test {
  void SetUp() override {
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    path = company.params().GetAccountingTable3Path();
    fs::create_directories(fs::path(path).parent_path());
    auto d = std::make_unique<Type_NazUt_obj>();
    d->SetNumber(300);
    d->SetName("Sklad");
    departments.Add(std::move(d));
  }
  void write(const TUcSrazTable& t) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(t.data()), t.size());
  }
  // The table of a new file with one kind named.
  void write_one(int n, const std::string& name, const std::string& abbreviation, std::int32_t account) {
    TUcSrazTable t = EmptyDeductionKindTable();
    set_slot(t, n, name, abbreviation, account, 0, "", "");
    write(t);
  }
  samples::CompanyFixture company{{.company = 14, .month = 2}};
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
  TExtObjectListNazUt departments;
};

}  // namespace

TEST_F(DeductionKinds, SlotsReadAndWrittenBackWithBuiltInNames) {
  TUcSrazTable table = EmptyDeductionKindTable();
  set_slot(table, 3, "Půjčka ČS", "Půjčka", 379100, 300, "  zz01", "123mm");
  set_slot(table, 1, "cokoli", "cokoli", 333, 0, "", "");
  set_slot(table, 55, "Nesahat", "Nesahat", 1, 0, "", "");
  write(table);
  TExtObjectListUcSraz list(&departments, 0);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 91);  // the empty kind first
  EXPECT_EQ(list.RecordAt(0)->GetKind(), 0);
  EXPECT_EQ(list.FindByKind(0), nullptr);
  Type_UcSraz_obj& loan = *list.FindByKind(3);
  EXPECT_EQ(loan.GetName(), "Půjčka ČS");
  EXPECT_EQ(loan.GetLongName(), "Půjčka ČS");
  EXPECT_EQ(loan.GetAbbreviation(), "Půjčka");
  EXPECT_EQ(loan.ItemText("SU"), "A");
  EXPECT_EQ(loan.ItemInteger("UcetD"), 379100);
  EXPECT_EQ(loan.ItemText("NUT02"), "Sklad");
  EXPECT_EQ(loan.ItemText("OsUc2"), "zz");
  EXPECT_EQ(loan.ItemText("FakM2"), "mm");
  EXPECT_EQ(list.GetNameOfKind(1), "Výživné");  // built in, whatever the file says
  EXPECT_EQ(list.FindByKind(15)->GetLongName(), "Životní pojištění");
  EXPECT_EQ(list.GetAbbreviationOfKind(99), "");
  list.FillCodeList();
  EXPECT_EQ(list.GetCodeList(-1)[3], "3...Půjčka");

  ASSERT_TRUE(list.FindByKind(55)->SetItemByKey("NazSr", "Změna"));
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  ASSERT_TRUE(list.EndEdit());
  // A kind is written as read (slot 3), a built-in kind with its built-in
  // names (slot 1), and slots 51-58 and 60 never (slot 55 keeps "Nesahat").
  TUcSrazTable expected = table;
  set_slot(expected, 1, "Výživné", "Výživné", 333, 0, "", "");
  const auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kUcSrazTableLength));
  for (int slot : {1, 3, 4, 55}) {
    const auto at = static_cast<std::ptrdiff_t>((slot - 1) * kUcSrazSlotLength);
    EXPECT_TRUE(std::equal(bytes.begin() + at, bytes.begin() + at + kUcSrazSlotLength, expected.begin() + at))
        << "slot " << slot;
  }
}

// A note with letters of the Czech alphabet is stored in the file's code
// page, as the slot's other texts, and reads back as it was saved.
TEST_F(DeductionKinds, ANoteWithDiacriticsReadsBackAsSaved) {
  TUcSrazTable table = EmptyDeductionKindTable();
  set_slot(table, 3, "Půjčka", "Půjčka", 379100, 0, "", "");
  write(table);
  {
    TExtObjectListUcSraz list(&departments, 0);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_TRUE(list.FindByKind(3)->SetItemByKey("Pozn", "Žď"));
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    ASSERT_TRUE(list.EndEdit());
  }
  const auto bytes = file_bytes(path);
  const auto at = static_cast<std::size_t>(2 * kUcSrazSlotLength + 80);
  const std::string stored(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                           bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1 + bytes[at]);
  EXPECT_EQ(stored, core::FromUtf8(core::CodeTable::Kamenicky, "Žď "));
  TExtObjectListUcSraz again(&departments, 0);
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(again.FindByKind(3)->ItemText("Pozn"), "Žď");
}

TEST_F(DeductionKinds, LoadingModesAndNames) {
  write(EmptyDeductionKindTable());
  struct Case {
    std::uint16_t mode;
    int count;
  };
  for (const Case c : {Case{3044, 16}, Case{3922, 1 + 17 + 3 + 15 + 1 + 30}, Case{7, 90}}) {
    TExtObjectListUcSraz list(&departments, c.mode);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(list.Count(), c.count) << c.mode;
  }
  EXPECT_EQ(DeductionVariableName(1), "S_Vyzivne");
  EXPECT_EQ(DeductionVariableName(9), "S_Srz9");
  EXPECT_EQ(DeductionVariableIndex("S_OstPenzPoj"), 75);
  EXPECT_EQ(DeductionVariableIndex("S_Srz90"), 90);
  EXPECT_EQ(DeductionVariableIndex("s_vyzivne"), 0);
}

// The monthly deductions link their kind records through the kind table: a
// slot's code 200 + kind names the record, a code the table lacks reads as
// kind 0 and is written back as it stood.
TEST_F(DeductionKinds, MonthlyDeductionsLinkTheirKinds) {
  write_one(3, "Půjčka ČS", "Půjčka", 379100);
  TExtObjectListUcSraz kinds(&departments, 0);
  ASSERT_EQ(kinds.Load(nullptr), core::LoadResult::Loaded);
  struct Case {
    std::uint16_t code;
    int kind;
    const char* abbreviation;
  };
  for (const Case c : {Case{203, 3, "Půjčka"}, Case{221, 21, "Záloha mimoř."}, Case{295, 0, ""}, Case{200, 0, ""}}) {
    auto item = Type_MSO_obj::CreateDeduction(&kinds, nullptr, nullptr);
    TVetaMesp slot;
    slot.set(mesp::ID_ZAM, 7);
    slot.set(mesp::KC, 1500);
    slot.set(mesp::DRUHSRAZ, c.code);
    item->ReadDeduction(slot);
    EXPECT_EQ(item->DeductionKind(), c.kind) << c.code;
    EXPECT_EQ(item->DeductionAccount() != nullptr, c.kind != 0) << c.code;
    std::string text;
    double value = 0;
    if (c.kind != 0) {
      EXPECT_TRUE(item->GetItemByKey("ZkrSr", text, value));
      EXPECT_EQ(core::TrimSpaces(text), c.abbreviation) << c.code;
    } else {
      EXPECT_FALSE(item->GetItemByKey("ZkrSr", text, value)) << c.code;
    }
    EXPECT_EQ(item->ToSlot().u16(mesp::DRUHSRAZ), c.code);
  }
  // Choosing a kind by its number links the record and writes its code.
  auto item = Type_MSO_obj::CreateDeduction(&kinds, nullptr, nullptr);
  ASSERT_TRUE(item->SetItemByKey("DruhS", "3"));
  EXPECT_EQ(item->DeductionAccount(), kinds.FindByKind(3));
  EXPECT_EQ(item->ToSlot().u16(mesp::DRUHSRAZ), 203);
  ASSERT_TRUE(item->SetItemByKey("DruhS", "91"));
  EXPECT_EQ(item->DeductionAccount(), nullptr);
}

TEST_F(DeductionKinds, DebitAccountsFileAndItsOlderForm) {
  const std::string accounts = company.params().GetAccountingTable5Path();
  {
    TUcMDSraz fresh;  // created with four zero accounts
    EXPECT_EQ(fresh.GetEmployeeAccount(), 0);
  }
  EXPECT_EQ(file_bytes(accounts), std::vector<std::uint8_t>(kUcMDSrazRecordLength, 0));

  // The older form: the first three accounts alone.
  std::vector<std::uint8_t> older(12, 0);
  platform::ByteView older_fields{std::span<std::uint8_t>(older)};
  older_fields.set(ucmdsraz::UCZAM, 331);
  older_fields.set(ucmdsraz::UCSPO, 365);
  older_fields.set(ucmdsraz::UCDEP, 379);
  std::ofstream(accounts, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(older.data()), older.size());
  {
    TUcMDSraz migrated;
    EXPECT_EQ(migrated.ItemText("UcSpo"), "365");
    EXPECT_EQ(migrated.GetDppAccount(), 0);
    ASSERT_TRUE(migrated.SetItemByKey("UcDPP", "333"));
    ASSERT_TRUE(migrated.OpenForWrite());
    ASSERT_TRUE(migrated.Save());
  }
  auto expected = std::vector<std::uint8_t>(kUcMDSrazRecordLength, 0);
  std::copy(older.begin(), older.end(), expected.begin());
  platform::ByteView(std::span<std::uint8_t>(expected)).set(ucmdsraz::UCDPP, 333);
  EXPECT_EQ(file_bytes(accounts), expected);
}

// The deduction-kinds screen reads the accounts when it opens: another
// user editing them must not keep it from opening, nor may the reading
// take the file away from the save that needs it.
TEST_F(DeductionKinds, DebitAccountsAreReadWhileAnotherUserEditsThem) {
  const std::string accounts = company.params().GetAccountingTable5Path();
  {
    TUcMDSraz first;
    ASSERT_TRUE(first.SetItemByKey("UcZam", "311"));
    ASSERT_TRUE(first.OpenForWrite());
    ASSERT_TRUE(first.Save());
  }
  TUcMDSraz editing;
  ASSERT_TRUE(editing.OpenForWrite());
  std::unique_ptr<TUcMDSraz> shown;
  ASSERT_NO_THROW(shown = std::make_unique<TUcMDSraz>());
  EXPECT_EQ(shown->GetEmployeeAccount(), 311);
  EXPECT_FALSE(shown->OpenForWrite()) << "two users saving the accounts at once";
  ASSERT_TRUE(editing.CloseFile());
  EXPECT_TRUE(shown->OpenForWrite());
  ASSERT_TRUE(shown->CloseFile());

  // The older form is read as it stands while the file is held, and
  // brought up to date by the next reading that can take it.
  std::vector<std::uint8_t> older(12, 0);
  platform::ByteView(std::span<std::uint8_t>(older)).set(ucmdsraz::UCSPO, 365);
  std::ofstream(accounts, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(older.data()), older.size());
  {
    platform::SharedFile hold;
    ASSERT_EQ(hold.open_existing(accounts, platform::FileAccess::ReadWrite, platform::FileShare::Read),
              platform::OpenError::None);
    std::unique_ptr<TUcMDSraz> held;
    ASSERT_NO_THROW(held = std::make_unique<TUcMDSraz>());
    EXPECT_EQ(held->ItemText("UcSpo"), "365");
    EXPECT_EQ(file_bytes(accounts), older);
  }
  { TUcMDSraz migrating; }
  EXPECT_EQ(file_bytes(accounts).size(), static_cast<std::size_t>(kUcMDSrazRecordLength));
}

// A kind answers its department's number and name while it has one and "--"
// without; the name cannot be typed, it follows the number, and "--" drops
// the department. The personal account is right-aligned to six places.
TEST_F(DeductionKinds, DepartmentItemsAndThePersonalAccount) {
  Type_UcSraz_obj kind(&departments, TWVetaUcSraz{}, "12");
  EXPECT_EQ(kind.ItemText("NUT01"), "--");
  EXPECT_EQ(kind.ItemText("NUT02"), "--");
  std::string text;
  double value = 1;
  EXPECT_TRUE(kind.GetItemByKey("OsUcP", text, value));
  EXPECT_EQ(text, "    12");
  EXPECT_EQ(value, 0);
  ASSERT_TRUE(kind.SetItemByKey("NUT01", "300"));
  EXPECT_EQ(kind.Department(), departments.FindByNumber(300));
  EXPECT_EQ(kind.ItemInteger("NUT01"), 300);
  ASSERT_TRUE(kind.SetItemByKey("NUT02", "Jinde"));
  EXPECT_EQ(kind.ItemText("NUT02"), "Sklad");
  ASSERT_TRUE(kind.SetItemByKey("NUT01", "--"));
  EXPECT_EQ(kind.Department(), nullptr);
  EXPECT_EQ(kind.ItemText("NUT02"), "--");
}

// What a bank payment file carries for a deduction: the text cut to make
// room for the kind's mark within the width.
TEST_F(DeductionKinds, PaymentTextsCarryTheMarkOfTheirKind) {
  write_one(40, "Pojištění odpovědnosti", "Poj. ručení", 0);
  TExtObjectListUcSraz kinds(&departments, 1);
  ASSERT_EQ(kinds.Load(nullptr), core::LoadResult::Loaded);
  struct Case {
    const TExtObjectListUcSraz* list;
    int kind;
    bool wages;
    const char* text;
    int width;
    bool ascii;
    const char* marked;
  };
  const Case cases[] = {
      {&kinds, 1, false, "Novotná Marie Anna", 20, false, "Novotná Mari VÝŽIVNÉ"},
      {&kinds, 2, false, "Dvořák", 35, true, "Dvorak EXEpred"},
      {&kinds, 11, false, "Dvořák", 35, false, "Dvořák VÝŽdluh"},
      {&kinds, 25, false, "Dvořák", 35, false, "Dvořák BANKROT"},
      {&kinds, 27, false, "Dvořák Petr", 10, true, "Dv EXEnepr"},
      {&kinds, 22, true, "Dvořák", 35, false, "MZDA"},
      {&kinds, 22, false, "Dvořák", 35, true, "Dvorak"},
      // The kind's abbreviation from the list.
      {&kinds, 40, false, "Šťastný Řehoř", 20, true, "Stastny  Poj. ruceni"},
      {&kinds, 40, false, "Šťastný", 35, false, "Šťastný Poj. ručení"},
      // A kind without an abbreviation, or no list: a blank in its place.
      {&kinds, 41, false, "Šťastný", 35, false, "Šťastný "},
      {nullptr, 40, false, "Šťastný", 35, false, "Šťastný "},
      // No room for the text: the mark alone.
      {&kinds, 1, false, "Novotná", 5, false, " VÝŽIVNÉ"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarkPaymentText(c.list, c.kind, c.wages, c.text, c.width, c.ascii), c.marked)
        << c.kind << " " << c.text << " " << c.width;
}
