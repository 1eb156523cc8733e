// The fund code list and the company's fund table over a fixture with the
// funds 4, 11 and 17 installed, two banks and three payees: the rows a
// deactivation fixes, the payment rule that refuses a save with its row,
// what a save writes, the picks that fill a row, and the read-only cases.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/FundTables.h"
#include "codelists/forms/tests/code_list_test.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "tableview/engine/TableFormOpeners.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;
namespace fs = std::filesystem;
using FundTablesRows = std::vector<std::vector<std::string>>;

namespace {

// Builds a new, complete set at each call and loads the fund table from disk. The form gets one
// through the hook and Stored takes another, so what a test reads back cannot come from the form's
// memory.
std::unique_ptr<cl::TCreditorFunds> FixtureFunds() {
  auto f = std::make_unique<cl::TCreditorFunds>();
  f->payers = std::make_unique<pd::TExtObjectListBankPrik>();
  // The lists are linked by plain pointers: payees refer to payers, and the funds to payees, codes
  // and banks. The build order follows that, and the returned struct keeps all of them together.
  f->payees = std::make_unique<pd::TExtObjectListBankPrij>(f->payers.get(), false);
  // Two payees share code 12: the pick list offers each code once.
  for (const int code : {40, 12, 12, 13}) {
    auto p = std::make_unique<pd::Type_BankPrij_obj>(f->payers.get());
    p->SetRecipientCode(code);
    f->payees->Add(std::move(p));
  }
  pd::TInstalledFunds installed;
  // These numbers decide the rows of the fund table: it has 4, 11 and 17 in grid rows 1, 2 and 3,
  // which the tests rely on.
  installed.funds = {4, 11, 17};
  f->fund_codes = std::make_unique<pd::TExtObjectListFondyC>(installed);
  // Needs the code list file that the FundTables constructor writes, so FixtureFunds must not be
  // called before that.
  EXPECT_EQ(f->fund_codes->Load(nullptr), pel::core::LoadResult::Loaded);
  f->banks = std::make_unique<pd::TExtObjectListBankyC>();
  // Bank 7 is added before bank 3, so the order of the list differs from the order by value and a
  // test can tell which one a pick list follows.
  f->banks->Add(std::make_unique<pd::Type_BankyC_obj>(pd::Type_BankyC_obj::Make(7, 800, "ČS", "Česká spořitelna", 0)));
  f->banks->Add(std::make_unique<pd::Type_BankyC_obj>(pd::Type_BankyC_obj::Make(3, 100, "KB", "Komerční banka", 0)));
  f->funds = std::make_unique<pd::TExtObjectListSpolFond>(f->payees.get(), f->fund_codes.get(), f->banks.get());
  EXPECT_EQ(f->funds->Load(nullptr), pel::core::LoadResult::Loaded);
  return f;
}

// The constructor saves a known table to disk; tests open the form over it with Open and compare
// with Stored. Editable and Type hide the difference between grid positions and the indexes the
// screen counts from 0.
struct FundTables : pel::codelists::testing::CodeListTest {
  pel::codelists::testing::ManualOpening manual_opening;
  FundTables() {
    auto& p = fixture.company().params();
    fs::create_directories(p.GetGlobalTabDir());
    // Written out from the built-in list, since FixtureFunds loads its fund codes and expects the
    // load to succeed.
    const auto codes = pd::BuiltInFundCodeList();
    std::ofstream(p.GetGlobalTabDir() + "TFONCONS.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(codes.data()), static_cast<std::streamsize>(codes.size()));
    fs::create_directories(p.GetModuleDir(5));
    fs::create_directories(fs::path(p.GetFundsTablePath()).parent_path());
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
    // The form calls this hook for its lists. It is a plain function and keeps no state between
    // openings.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().fund_table_funds = &FixtureFunds;
    // Every fund pays collectively through bank output 3 ("KB"), each by
    // its rule; fund 11 starts deactivated.
    auto f = FixtureFunds();
    for (const auto& [fund, employee, employer] :
         {std::tuple{4, "12", "12"}, std::tuple{11, "12", "13"}, std::tuple{17, "40", "40"}}) {
      // Dereferenced without a test, so each number listed here must also be among the installed
      // funds.
      pd::Type_SpolFond_obj& record = *f->funds->FindByFundNumber(fund);
      EXPECT_TRUE(record.SetItemByKey("bcKVy", "3"));
      EXPECT_TRUE(record.SetItemByKey("PjKod@1", employee));
      EXPECT_TRUE(record.SetItemByKey("PjKod@2", employer));
    }
    // Its payees, 12 and 13, were set above and stay stored, so the tests can check that a save
    // keeps the values of a deactivated fund.
    EXPECT_TRUE(f->funds->FindByFundNumber(11)->SetItemByKey("DeaF", "Ano"));
    // The lock is taken, the table written and the lock released again; still held, it could stand
    // in the way of the form's own editing.
    EXPECT_TRUE(f->funds->BeginEdit());
    EXPECT_TRUE(f->funds->SaveAll());
    (void)f->funds->EndEdit();
  }
  // The hooks belong to the application context and the company parameters are shared too, so all
  // of them are put back for the next test.
  ~FundTables() override {
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().fund_table_funds = nullptr;
    pel::params::ResetCompanyParams();
  }

  void Open(const std::function<void(cl::TSpolFondKovraRoluj&)>& during, bool read_only = false) {
    // Posted before the form opens, because OpenFundTable returns only after the form has closed.
    // A callback that never runs leaves the caller's variables as they were.
    QTimer::singleShot(0, [&] {
      auto* s = cl::FundTableScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      // Set before close() as the answer for leaving; a flagged change is saved on the way out, so
      // a test that wants no save has to clear the flag.
      s->SetClosedFlag(1);
      s->Form->close();
    });
    cl::OpenFundTable("W27T", read_only, "", nullptr, nullptr, -1);
    (void)cl::CloseFundTable();
  }
  // Per fund: number, deactivated, single, creditor code, bank output, payees.
  static FundTablesRows Stored() {
    // Calls FixtureFunds directly and not through the hook, so it lists deactivated funds even
    // when a test gives the form a filtered table.
    auto f = FixtureFunds();
    FundTablesRows out;
    for (int i = 0; i < f->funds->Count(); ++i) {
      auto* fund = f->funds->RecordAt(i);
      out.push_back({fund->ItemText("fCisF"), fund->ItemText("DeaF"), fund->ItemText("JPlat"),
                     fund->ItemText("KodF"), fund->ItemText("bcKVy"), fund->ItemText("PjKod@1"),
                     fund->ItemText("PjKod@2")});
    }
    return out;
  }
  // Takes a grid row, with the captions as row 0, and passes on a data row counted from 0: grid
  // row 1 becomes 0. Columns are counted from 1 here.
  static std::vector<bool> Editable(cl::TSpolFondKovraRoluj& s, int grid_row) {
    std::vector<bool> out;
    for (int c = 1; c <= s.Columns.Count(); ++c) out.push_back(s.IsCellEditable(c, grid_row - 1));
    return out;
  }
  // Finds the column by its key, so tests do not depend on the column order; the index counts from
  // 0 and the grid column is one higher. It writes the cell only and does not flag a change.
  static void Type(cl::TSpolFondKovraRoluj& s, int grid_row, const std::string& ident, const std::string& text) {
    s.Form->Stringgrid->SetCells(s.ColumnIndexByName(ident) + 1, grid_row, text);
  }
};

const std::vector<bool> kActive{false, false, true, true, true, true, true, true, true};
// One entry per column, from the first. The first two are closed in both lists, and the third
// stays open for a deactivated fund, which leaves a way to activate it again.
const std::vector<bool> kDeactivated{false, false, true, false, false, false, false, false, false};

}  // namespace

TEST_F(FundTables, DeactivatingAFundFixesItsRowAndActivatingOpensItAgain) {
  Open([&](cl::TSpolFondKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 3);
    EXPECT_EQ(Editable(s, 1), kActive);
    EXPECT_EQ(Editable(s, 2), kDeactivated);  // fund 11, loaded deactivated
    struct Case {
      int row;
      const char* value;
      const std::vector<bool>& after;
    };
    // The cases build on each other. Row 2 starts deactivated and is opened by "Ne"; row 1 is
    // closed by "Ano", must stay closed after a blank value, and opens only with "Ne".
    for (const Case& c : {Case{2, "Ne", kActive}, Case{1, "Ano", kDeactivated}, Case{1, "", kDeactivated},
                          Case{1, "Ne", kActive}}) {
      SCOPED_TRACE(std::to_string(c.row) + " '" + c.value + "'");
      std::string text = c.value, message;
      // Starts as false, so the check itself has to accept the value.
      bool accepted = false;
      // Called directly with the new value instead of typing it, to test what the check does to
      // the row's cells.
      s.CheckEditedCell(s.ColumnIndexByName("DeaF") + 1, c.row, true, message, accepted, "DeaF", text, {}, {});
      EXPECT_TRUE(accepted);
      EXPECT_EQ(Editable(s, c.row), c.after);
    }
  });
}

TEST_F(FundTables, ARowAgainstItsFundsPaymentRuleRefusesTheSaveAndNamesTheRow) {
  // Taken before the form opens, to show at the end that the refused save left the whole table
  // alone.
  const FundTablesRows before = Stored();
  bool accepted = true;
  int at_col = 0, at_row = 0, payee_col = -1;
  std::vector<std::string> messages;
  Open([&](cl::TSpolFondKovraRoluj& s) {
    host->clear();
    s.Form->ZapVypEditClick();
    // Fund 17 (third row) paid singly must pay both parts to one payee.
    Type(s, 3, "JPlat", "Ano");
    Type(s, 3, "PjKod@1", "12");
    // 12 and 13 differ, which breaks the rule for single payments; the stored pair 40 and 40 would
    // have met it.
    Type(s, 3, "PjKod@2", "13");
    s.SetChangedFlag(true);
    s.Form->Edit.MUlozitZmenyClick();
    // Copied before the direct call below, so the comparison covers only what the save attempt
    // reported.
    messages = Messages();
    // Asks the same check again for the place of the error, which it returns as a grid column and
    // row.
    s.CheckBeforeSave(s.Form->Stringgrid, accepted, at_col, at_row);
    payee_col = s.ColumnIndexByName("PjKod@1") + 1;
    // Without this, closing the form would try to save the refused row once more.
    s.SetChangedFlag(false);
  });
  EXPECT_FALSE(accepted);
  // Fund 17 is the third data row, and grid row 3 because the captions are row 0. The column is
  // that of the first payee.
  EXPECT_EQ(at_row, 3);
  EXPECT_EQ(at_col, payee_col);
  EXPECT_EQ(messages, std::vector<std::string>{"CPZ pro jednotlivé platby musí být shodný kód příjemce za zam. i org.; "
                                               "oba KS doporučeno 3558 - řádek (3)"});
  EXPECT_EQ(Stored(), before);
}

TEST_F(FundTables, SavingWritesEveryRowTrimmedAndAPickFillsTheBankPair) {
  std::string picked_output, picked_name;
  std::vector<std::string> picked_payees;
  Open([&](cl::TSpolFondKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    // The output codes are offered by value: 3 ("KB", the list's second
    // bank) first, then 7 ("ČS", its first).
    const int output_col = s.ColumnIndexByName("bcKVy") + 1;
    // The index counts from 0 in the offered order: 3 comes before 7, so index 1 is bank 7,
    // although that bank is first in the list itself.
    pel::core::TObject* bank = s.GetPickListObject(output_col, 1, {});
    // One picked object fills both cells of the pair, so the code "7" and the abbreviation "ČS"
    // come from the same bank.
    s.PickObjectToCellText(bank, "bcKVy", picked_output);
    s.PickObjectToCellText(bank, "bcZkr", picked_name);
    // The payee codes are offered once each and by value: 12, 13, 40.
    const int payee_col = s.ColumnIndexByName("PjKod@1") + 1;
    // The payees were added as 40, 12, 12, 13. Three picks giving 12, 13 and 40 show both the
    // sorting and the dropped duplicate.
    for (const int index : {0, 1, 2}) {
      std::string code;
      s.PickObjectToCellText(s.GetPickListObject(payee_col, index, {}), "PjKod@1", code);
      picked_payees.push_back(code);
    }
    Type(s, 3, "bcKVy", picked_output);
    // The blanks around this and the next two values must be gone in the file: " 3001 " is
    // expected back as "3001".
    Type(s, 3, "KodF", " 3001 ");
    Type(s, 3, "JPlat", " Ano ");
    Type(s, 3, "PjKod@1", " 40 ");
    // Equals the first payee, as a fund paid singly requires; otherwise the save on closing would
    // be refused.
    Type(s, 3, "PjKod@2", "40");
    // No save is called here; the flag makes Open's closing step write the table.
    s.SetChangedFlag(true);
  });
  EXPECT_EQ(picked_payees, (std::vector<std::string>{"12", "13", "40"}));
  EXPECT_EQ(picked_output, "7");
  EXPECT_EQ(picked_name, "ČS");
  // Only fund 17 differs from the starting table. Fund 11 keeps its deactivation and its payees 12
  // and 13.
  EXPECT_EQ(Stored(), (FundTablesRows{{"4", "Ne", "Ne", "0", "3", "12", "12"},
                            {"11", "Ano", "Ne", "0", "3", "12", "13"},
                            {"17", "Ne", "Ano", "3001", "7", "40", "40"}}));
}

TEST_F(FundTables, ATableThatCannotBeWrittenIsNotTakenForSaved) {
  // Loaded without the deactivated funds, the table refuses to be written:
  // their entries would be lost.
  pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().fund_table_funds = [] {
    auto f = FixtureFunds();
    // Shares the payees, codes and banks of the set it goes into, so its pointers stay valid when
    // it takes the place of the full table.
    auto active = std::make_unique<pd::TExtObjectListSpolFond>(f->payees.get(), f->fund_codes.get(), f->banks.get());
    EXPECT_EQ(active->Load(pd::FilterActiveFund), pel::core::LoadResult::Loaded);
    f->funds = std::move(active);
    return f;
  };
  // Has all three funds, because Stored does not use the filtered hook.
  const FundTablesRows before = Stored();
  bool saved = true;
  Open([&](cl::TSpolFondKovraRoluj& s) {
    // Of the three funds only 4 and 17 pass the filter; two rows prove that the form got the
    // filtered table.
    ASSERT_EQ(s.GetDataRowCount(), 2);
    // The lock is held during the save, so a false result comes from the table's refusal and not
    // from a missing lock.
    ASSERT_TRUE(s.LockData());
    saved = s.SaveChanges();
    (void)s.UnlockData();
  });
  EXPECT_FALSE(saved);
  // A refusal must also be reported to the user and not only returned.
  EXPECT_FALSE(Messages().empty());
  EXPECT_EQ(Stored(), before);
}

TEST_F(FundTables, OpensReadOnlyWithoutTheRightOrWhenAsked) {
  struct Case {
    const char* what;
    bool may_edit;
    bool asked;
    bool read_only;
  };
  // Covers a user with the right, one without it, and one who has it but asked for viewing only.
  for (const Case& c : {Case{"editor", true, false, false}, Case{"no right", false, false, true},
                        Case{"asked", true, true, true}}) {
    SCOPED_TRACE(c.what);
    const bool may = c.may_edit;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [may] { return may; };
    // Starts as the opposite of the expected value, so the case fails if the form never opened.
    bool read_only = !c.read_only;
    Open([&](cl::TSpolFondKovraRoluj& s) { read_only = s.Form->FReadOnly; }, c.asked);
    EXPECT_EQ(read_only, c.read_only);
  }
  // In state IN the payment file does not fix the table; in state OUT it does.
  const auto payments_file = [] {
    // Writes a single byte; the checks below depend on the file being there.
    const std::string path = pel::base::StartParams().GetFundsFilePath();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "x";
  };
  // Three steps show that both conditions are needed: no file gives false, a file in state IN
  // still false, and a file in state OUT true.
  EXPECT_FALSE(cl::TSpolFondKovraRoluj::FundPaymentsMade());
  payments_file();
  EXPECT_FALSE(cl::TSpolFondKovraRoluj::FundPaymentsMade());
  // The computation date puts the period in state OUT.
  ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P023", "20260131"));
  ASSERT_TRUE(pel::params::CompanyParams().IsStateOut());
  EXPECT_TRUE(cl::TSpolFondKovraRoluj::FundPaymentsMade());
  // With the right granted and viewing not asked for, the payments made are the only reason left
  // for the form to be read-only.
  pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
  bool read_only = false;
  Open([&](cl::TSpolFondKovraRoluj& s) { read_only = s.Form->FReadOnly; });
  EXPECT_TRUE(read_only);
}

TEST_F(FundTables, BothFormsOpenByNumber) {
  // The registry is shared by the whole program. It is emptied here so that only the openers
  // registered next can be found, and again at the end so that none are left for other tests.
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  struct Case {
    int form;
    const char* key;
    const char* title;
    int rows;
  };
  // The code list shows every fund the payroll knows, the table the installed ones.
  for (const Case& c : {Case{25, "W26T", cl::kFundCodeListTitle, -1}, Case{26, "W27T", cl::kFundTableTitle, 3}}) {
    SCOPED_TRACE(c.form);
    const tv::TTableFormOpener* opener = tv::TableFormOpener(c.form);
    ASSERT_NE(opener, nullptr);
    int rows = -1;
    std::string title, first_fund;
    const int form = c.form;
    QTimer::singleShot(0, [&] {
      // The two screens have different types; through their common base the same lines can read
      // the rows, the title and the first cell.
      tv::TKovraRol* s = form == 25 ? static_cast<tv::TKovraRol*>(cl::FundCodeListScreen())
                                    : static_cast<tv::TKovraRol*>(cl::FundTableScreen());
      if (s == nullptr || !s->Form) return;
      rows = s->GetDataRowCount();
      title = s->Setup.Title;
      first_fund = s->Form->Stringgrid->GetCells(1, 1);
      // Nothing was changed, so the form is closed without setting an answer for leaving.
      s->Form->close();
    });
    tv::TTableFormCall call;
    call.form = c.form;
    call.table_code = c.key;
    call.mode = -1;
    // Returns only after the posted callback has closed the form, so title, rows and first_fund
    // are filled by the time they are checked.
    EXPECT_FALSE((*opener)(call));
    EXPECT_EQ(title, c.title);
    if (c.rows >= 0) {
      EXPECT_EQ(rows, c.rows);
      // The first data row starts with the lowest of the installed funds.
      EXPECT_EQ(first_fund, "4");
    } else {
      // More rows than the three installed funds shows that this list is not limited to them; the
      // upper bound is the form's own row limit.
      EXPECT_GT(rows, 3);
      EXPECT_LE(rows, cl::kFundCodeListMaxRows);
    }
  }
  // The test called no closing function for this screen, so the opener itself must have released
  // it.
  EXPECT_EQ(cl::FundCodeListScreen(), nullptr);
  tv::ClearTableFormOpeners();
}
