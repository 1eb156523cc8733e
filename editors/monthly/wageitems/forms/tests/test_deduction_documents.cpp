// The monthly deductions screen over a fixture period, offscreen: the kind
// rules on typed cells, the creditor a kind 48 row needs before the save,
// and the saved document in MZ_MESPS.DTA.
#include <gtest/gtest.h>

#include <QCheckBox>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/deviations/forms/AttendanceImportMenu.h"
#include "editors/monthly/wageitems/forms/DeductionDocuments.h"
#include "editors/monthly/wageitems/forms/tests/screen_test_fixture.h"
#include "mainwindow/frames/FrameDolni.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/layouts/PeriodLayouts.h"

namespace pel::editors::wageitems {
namespace {

// Drives the monthly deductions screen through its modal loop on a fixture company that holds one
// employee, id 11 with personal number 101, and no stored monthly items. Each test hands a
// callback that types cells, saves, imports or reads pick lists while the form is alive, and
// carries the outcome out in local variables. After the screen has closed, those locals are
// checked along with the collected messages and the written file. Fixture files a test adds, such
// as more employees, bank tables or an import file, must be written before the screen opens.
struct DeductionDocs : screentest::GridScreenTest {
  DeductionDocs() {
    fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    fixture.WriteMonthlyItems(1, {});
  }
  // Returns only after the modal screen has ended, so locals captured by reference are final by
  // then. The result of RunScreen is dropped: a callback that never ran shows up only because the
  // tests start their locals at the value that fails.
  void Open(const std::function<void(TSrZMzKovraRoluj&)>& during) {
    (void)RunScreen(MonthlyDeductionsScreen, [] { ShowMonthlyDeductions("W12T", false, "", -4, nullptr, false); },
                    during);
    (void)CloseMonthlyDeductions();
  }
};

// The deductions screen counts the employee's stored deductions only: a
// full list of wage items leaves room for deductions.
TEST_F(DeductionDocs, StoredWageItemsDoNotFillTheDeductions) {
  std::vector<testsupport::MonthlyItemSpec> items;
  // Slots 23 to 44 are 22 items, the whole wage-item part of this employee's block. Deductions are
  // counted apart from them, so number 101 must still be accepted.
  for (int slot = 23; slot <= 44; ++slot) items.push_back({.fpos = 1, .slot = slot, .id = 11, .code = 110, .kc = 100});
  fixture.WriteMonthlyItems(1, items);
  bool accepted = false;
  Open([&](TSrZMzKovraRoluj& s) { accepted = Type(s, 1, "Y1a", "101"); });
  EXPECT_TRUE(accepted) << (Messages().empty() ? std::string() : Messages().front());
}

TEST_F(DeductionDocs, KindRulesAndTheCreditorBeforeTheSave) {
  bool without_creditor = true;
  bool with_creditor = false;
  std::string kind_message;
  Open([&](TSrZMzKovraRoluj& s) {
    // The order of typing matters: a kind is refused while the row names no employee, so the
    // number goes in before the kind is tried again.
    EXPECT_FALSE(Type(s, 1, "DruhS", "3")) << "no employee yet";
    ASSERT_TRUE(Type(s, 1, "Y1a", "101"));
    ASSERT_TRUE(Type(s, 1, "Jmeno", "NOVÁK JAN"));
    EXPECT_FALSE(Type(s, 1, "DruhS", "59"));
    // Grid columns lie one to the right of the screen's column indexes, hence the + 1. The message
    // is read now, before the accepted 48 goes into the same cell.
    kind_message = s.Form->Stringgrid->GetCellMessage(s.ColumnIndexByName("DruhS") + 1, 1);
    ASSERT_TRUE(Type(s, 1, "DruhS", "48"));
    ASSERT_TRUE(Type(s, 1, "KcS", "700"));
    s.SetChangedFlag(true);
    // Two saves in one session: the first is refused for the missing creditor and leaves the row
    // in place, so adding Verit alone is enough for the second to succeed.
    without_creditor = s.Form->Edit.SaveData();
    ASSERT_TRUE(Type(s, 1, "Verit", "3"));
    with_creditor = s.Form->Edit.SaveData();
  });
  EXPECT_EQ(kind_message, "Druh srážku ze mzdy : 59 zde nelze zadat !!!");
  EXPECT_FALSE(without_creditor);
  const auto messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "Doplňte si prosím věřitele( období ) na řádku 1\r\n(pro srážky 46,48,49,50 musí být uveden "
                      "věřitel)"),
            messages.end());
  ASSERT_TRUE(with_creditor) << (messages.empty() ? "" : messages.back());
  const auto bytes = fixture.ReadFile("MZ_MESPS.DTA");
  // The file is a run of 29-byte records with a header record in front, so one saved document
  // makes 58 bytes.
  ASSERT_EQ(bytes.size(), 2U * 29);
  payrolldata::TVetaMesp v;
  std::copy_n(bytes.begin() + 29, 29, v.Bytes().begin());
  EXPECT_EQ(v.i32(payrolldata::mesp::ID_ZAM), 11);
  // The kind is stored with 200 added: 48 typed becomes 248 in the file.
  EXPECT_EQ(v.u16(payrolldata::mesp::DRUHSRAZ), 248);
  EXPECT_EQ(v.i32(payrolldata::mesp::KC), 700);
}

TEST_F(DeductionDocs, TheLowerFramesSwitchOffersEndedEmployeesToo) {
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
                       {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .pracstav = 25}});
  mainwindow::RegisterLowerFrames();
  // The destructor takes the frames out again whichever way the test is left, so the registration
  // does not reach later tests.
  struct Unregister {
    ~Unregister() { mainwindow::UnregisterLowerFrames(); }
  } unregister;
  std::vector<std::size_t> offered;
  Open([&](TSrZMzKovraRoluj& s) {
    auto* frame = s.Form->findChild<mainwindow::TFrameDolni2S*>();
    auto* box = s.Form->findChild<QCheckBox*>("ChbFiltrujZrusene");
    // Leaving early keeps `offered` empty, which fails the comparison below instead of following a
    // null pointer.
    if (frame == nullptr || box == nullptr) return;
    // The pointer is taken once and read again after the click, so the test relies on the switch
    // refilling this same list: one entry before, two after.
    const auto* numbers = s.Columns.Items(s.ColumnIndexByName("Y1a"))->ValueList;
    offered.push_back(numbers->size());
    box->click();
    offered.push_back(numbers->size());
  });
  // Employee 102 has ended: offered only with the switch on.
  EXPECT_EQ(offered, (std::vector<std::size_t>{1, 2}));
}

TEST_F(DeductionDocs, DepositedDeductionsOfferTheBanksAndTheRecipientCodes) {
  auto& sp = fixture.company().params();
  // An ofstream creates no directories, so the paths must exist before the tables are written.
  std::filesystem::create_directories(sp.GetBankTabDir());
  // The bank code list: the first entry, output code 10; the others carry
  // no output code and are not offered.
  std::vector<std::uint8_t> banks(static_cast<std::size_t>(payrolldata::kBankConsRecordLength), 0);
  const auto kb = payrolldata::Type_BankyC_obj::Make(10, 100, "KB", "Komerční banka", 0);
  // Only the start of the zeroed table is filled. This entry is what later appears as "10 [KB]":
  // its output code, then its short name.
  std::copy(kb.RecordBuffer().begin(), kb.RecordBuffer().end(), banks.begin());
  std::filesystem::create_directories(std::filesystem::path(sp.GetBankConsTablePath()).parent_path());
  std::ofstream(sp.GetBankConsTablePath(), std::ios::binary)
      .write(reinterpret_cast<const char*>(banks.data()), static_cast<std::streamsize>(banks.size()));
  // Three recipients under two codes: each code is offered once, in the
  // list's order.
  payrolldata::TExtObjectListBankPrik payers;
  ASSERT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(payers.BeginEdit());
  ASSERT_TRUE(payers.SaveAll());
  payers.EndEdit();
  payrolldata::TExtObjectListBankPrij recipients(&payers, false);
  ASSERT_EQ(recipients.Load(nullptr), core::LoadResult::Loaded);
  // Added as 12, 7, 12 and offered as 7, 12: the repeated code appears once, and the order is not
  // that of adding.
  for (const int code : {12, 7, 12}) {
    auto r = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers);
    r->SetRecipientCode(code);
    r->SetAccount("123457");
    r->SetBankCode(800);
    recipients.Add(std::move(r));
  }
  ASSERT_TRUE(recipients.BeginEdit());
  ASSERT_TRUE(recipients.SaveAll());
  recipients.EndEdit();

  // The "(none)" marker keeps a missing column, a column without a list and a callback that never
  // ran apart from a list that is merely empty.
  std::vector<std::string> bank_list{"(none)"}, recipient_list{"(none)"};
  (void)RunScreen(
      MonthlyDeductionsScreen, [] { ShowMonthlyDeductions("W132T", false, "", -4, nullptr, true); },
      std::function<void(TSrZMzKovraRoluj&)>([&](TSrZMzKovraRoluj& s) {
        const auto list = [&](const char* id) {
          const int col = s.ColumnIndexByName(id);
          // The index is tested first because a negative one means the column is not on the screen
          // and must not reach Items.
          return col >= 0 && s.Columns.Items(col)->ValueList ? *s.Columns.Items(col)->ValueList
                                                            : std::vector<std::string>{"(none)"};
        };
        bank_list = list("bcKVy");
        recipient_list = list("PjKod");
      }));
  (void)CloseMonthlyDeductions();
  EXPECT_EQ(bank_list, (std::vector<std::string>{"10 [KB]"}));
  EXPECT_EQ(recipient_list, (std::vector<std::string>{"7", "12"}));
}

// The form's menu "Import srážek" proposes the period's deduction file,
// reads it, completes the rows for the screen and puts them in the grid;
// an unknown employee's line is removed and told.
TEST_F(DeductionDocs, ADeductionFileIsImportedIntoTheGrid) {
  RegisterMonthlyDeductionTableForms();
  const std::string file = fixture.path("SR052026.TXT");
  // The first line comes out in the grid without its leading zeros: number 101, kind 7, amount
  // 300. Number 99 is not in the fixture's employee file, so one row of the two remains.
  std::ofstream(file, std::ios::binary) << "000101 0007 0000300 0000\r\n"
                                           "000099 0007 0000100 0000\r\n";
  std::string proposed, number, kind, amount;
  bool imported = false;
  std::vector<std::string> protocol;
  Open([&](TSrZMzKovraRoluj& s) {
    auto* menu = s.Form->findChild<deviations::TImportFileMenu*>("TImporttMenu2");
    ASSERT_NE(menu, nullptr);
    // Stands in for the file dialog: it records the name the menu proposes and answers with the
    // fixture's file.
    menu->FChooseFile = [&](const std::string&, const std::string& p) {
      proposed = p;
      return file;
    };
    imported = menu->ImportFile();
    // The menu is a child of the form, so its lines are copied out while the form still exists.
    for (const auto& l : menu->Protocol) protocol.push_back(l.text);
    const auto cell = [&](const char* id) { return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(id) + 1, 1); };
    number = cell("Y1a"), kind = cell("DruhS"), amount = cell("KcS");
    EXPECT_EQ(s.GetDataRowCount(), 1);
    // The imported rows are unsaved when the screen closes. This answers the exit question without
    // a user and discards them.
    s.Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitDontSave; };
  });
  EXPECT_EQ(proposed, "SR052026.TXT");
  EXPECT_TRUE(imported);
  EXPECT_EQ(number, "101");
  EXPECT_EQ(kind, "7");
  EXPECT_EQ(amount, "300");
  ASSERT_FALSE(protocol.empty());
  EXPECT_EQ(protocol.front(), "Zahájeno načtítání srážek");
  EXPECT_EQ(protocol.back(), "Import ukončen");
  EXPECT_NE(std::find(protocol.begin(), protocol.end(),
                      "Odstraněna data pro zaměstnance: 99- zaměstnanec ve mzdách nenalezen"),
            protocol.end());
}

}  // namespace
}  // namespace pel::editors::wageitems
