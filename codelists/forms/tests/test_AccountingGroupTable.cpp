// The accounting groups over a fixture table: the built-in group 101 keeps
// its number and name, typed group numbers beyond 99 are refused with the
// warning, the columns follow the accounting format, and a save writes the
// grid back with group 101 last.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codelists/forms/AccountingGroupTable.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/departments/Departments.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
using AccountingGroupTableRows = std::vector<std::vector<std::string>>;

namespace {

// Runs the accounting group screen over a group table written to the fixture's company files.
// WriteGroups stores the starting rows, Open shows the screen and runs a callback on it while it
// is up, and ReadGroups loads the file again to see what closing it wrote. The screen is gone once
// Open returns, so callbacks copy what the checks need into locals. The format opener sits in the
// shared application context, which is why the destructor clears it for the next test.
struct AccountingGroupTable : pel::codelists::testing::CodeListTest {
  pel::codelists::testing::ManualOpening manual_opening;
  AccountingGroupTable() {
    std::filesystem::create_directories(
        std::filesystem::path(fixture.company().params().GetAccountingTable2Path()).parent_path());
    // Must be in place before the screen opens; a test that needs other columns replaces it before
    // calling Open.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().accounting_group_format = [] {
      return std::pair{0, 0};
    };
  }
  ~AccountingGroupTable() override {
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().accounting_group_format = nullptr;
    pel::params::ResetCompanyParams();
  }

  // number, name, debit, credit
  void WriteGroups(const AccountingGroupTableRows& rows) {
    // Declared before the list that takes its address, so it is also destroyed after it.
    pd::TExtObjectListNazUt centres;
    pd::TExtObjectListZuctSk list(&centres, 0);
    ASSERT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    // Drops whatever the load brought in, so that the rows passed in are the only ones added.
    list.Clear();
    for (const auto& row : rows) {
      auto g = std::make_unique<pd::Type_ZuctSk_obj>(&centres, 0);
      (void)g->SetItemByKey("ZuctS", row[0]);
      (void)g->SetItemByKey("Nazev", row[1]);
      (void)g->SetItemByKey("UceMD", row[2]);
      (void)g->SetItemByKey("UcetD", row[3]);
      list.Add(std::move(g));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  // Returns number, name and debit account only. It reports a failed load with EXPECT because a
  // gtest ASSERT needs a void function.
  AccountingGroupTableRows ReadGroups() {
    pd::TExtObjectListNazUt centres;
    pd::TExtObjectListZuctSk list(&centres, 0);
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    AccountingGroupTableRows out;
    for (int i = 0; i < list.Count(); ++i) {
      auto* g = list.RecordAt(i);
      out.push_back({pel::core::TrimSpaces(g->ItemText("ZuctS")), pel::core::TrimSpaces(g->ItemText("Nazev")),
                     pel::core::TrimSpaces(g->ItemText("UceMD"))});
    }
    return out;
  }
  void Open(const std::function<void(cl::TZuctSkUcKovraRoluj&)>& during, int mode = -1) {
    // Queued before the blocking call below, so it fires inside the screen's own event loop.
    // Capturing by reference works because the locals live until that call returns.
    QTimer::singleShot(0, [&] {
      auto* s = cl::AccountingGroupScreen();
      // Without a screen the callback is skipped, and the test notices by its locals keeping their
      // starting values.
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    cl::ShowAccountingGroupTable("W9T", false, "", mode, nullptr, nullptr);
    (void)cl::CloseAccountingGroupTable();
  }
};

}  // namespace

TEST_F(AccountingGroupTable, TheBuiltInGroupKeepsItsNumberAndNameButNotItsAccounts) {
  WriteGroups({{"1", "Mzdy", "521000", "331000"}, {"2", "Odměny", "521100", "331000"}});
  AccountingGroupTableRows shown;
  std::vector<bool> last_row_editable;
  Open([&](cl::TZuctSkUcKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    // Grid row 0 is the heading, so data starts at row 1.
    for (int r = 1; r <= s.GetDataRowCount(); ++r) shown.push_back({g.GetCells(1, r), g.GetCells(2, r)});
    // IsCellEditable counts data rows from 0, unlike GetCells: with two stored groups and 101 the
    // count is 3 and the last row is 2.
    const int last = s.GetDataRowCount() - 1;
    for (int c = 1; c <= 4; ++c) last_row_editable.push_back(s.IsCellEditable(c, last));
  });
  EXPECT_EQ(shown, (AccountingGroupTableRows{{"1", "Mzdy"}, {"2", "Odměny"}, {"101", "Zák. pojištění odpovědnosti"}}));
  EXPECT_EQ(last_row_editable, (std::vector<bool>{false, false, true, true}));
}

TEST_F(AccountingGroupTable, TypedGroupNumbersAbove99AreRefusedWithTheWarning) {
  WriteGroups({{"1", "Mzdy", "521000", "331000"}});
  struct Case {
    std::string typed, stands;
    bool accepted;
  };
  // Blanks around a number are trimmed on acceptance, and 101 passes although it is above 99,
  // while its neighbours 100 and 102 do not. A refused text stays as typed.
  const std::vector<Case> cases{{" 57 ", "57", true}, {"99", "99", true},  {"101", "101", true},
                                {"100", "100", false}, {"102", "102", false}, {"255", "255", false}};
  Open([&](cl::TZuctSkUcKovraRoluj& s) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      host->clear();
      std::string text = c.typed, message;
      // Starts as true so that a refusal has to come from the call; the check of the other column
      // below starts as false for the opposite reason.
      bool accepted = true;
      s.CheckEditedCell(1, 1, true, message, accepted, "ZuctS", text, {}, {});
      EXPECT_EQ(accepted, c.accepted);
      EXPECT_EQ(text, c.stands);
      EXPECT_EQ(Messages(), c.accepted ? std::vector<std::string>{}
                                       : std::vector<std::string>{cl::kAccountingGroupNumberWarning});
    }
    // Other columns are not checked.
    std::string text = "100", message;
    bool accepted = false;
    s.CheckEditedCell(3, 1, true, message, accepted, "UceMD", text, {}, {});
    EXPECT_TRUE(accepted);
  });
}

TEST_F(AccountingGroupTable, TheAccountingFormatChoosesTheColumnsOfTheScreen) {
  WriteGroups({{"1", "Mzdy", "521000", "331000"}});
  struct Case {
    int p125, p018;
    std::vector<std::string> idents;
  };
  for (const Case& c : {Case{53, 9, {"ZuctS", "Nazev", "UceMD", "UcetD", "Vykon", "Akce", "NUT01"}},
                        Case{32, 0, {"ZuctS", "Nazev", "UceMD", "UcetD", "UMDZPO", "UMDSPO"}},
                        Case{10, 0, {"ZuctS", "Nazev", "UceMD", "UcetD", "Vykon", "Akce", "NUT01", "NUT02"}}}) {
    SCOPED_TRACE(c.p125);
    // Captures the case by value, since the opener stays in the context after this pass of the
    // loop.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().accounting_group_format = [c] {
      return std::pair{c.p125, c.p018};
    };
    std::vector<std::string> idents;
    // Starts as true so that the final check fails if the callback never ran.
    bool name_editable = true;
    Open([&](cl::TZuctSkUcKovraRoluj& s) {
      for (int i = 0; i < s.Columns.Count(); ++i) idents.push_back(s.Columns.Items(i)->Ident);
      const int name = s.ColumnIndexByName("NUT02");
      // A negative index means the column is missing, as in the first two cases, and gives false
      // at once. Only the third case has NUT02, and there the column itself must be locked.
      name_editable = name >= 0 && s.Columns.Items(name)->Editable;
    });
    EXPECT_EQ(idents, c.idents);
    EXPECT_FALSE(name_editable);
  }
}

TEST_F(AccountingGroupTable, SavingWritesTheGridBackWithTheBuiltInGroupLast) {
  WriteGroups({{"1", "Mzdy", "521000", "331000"}, {"2", "Odměny", "521100", "331000"}, {"3", "Dohody", "", ""}});
  Open([&](cl::TZuctSkUcKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    // ManualOpening keeps the screen from starting in editing, so it is switched on by hand.
    s.Form->ZapVypEditClick();
    // The second group goes, the first gets another account, 101 its own.
    g.RemoveDataRows({false, true, false, false});
    // The removal took one of four data rows, so the third group is now in grid row 2 and group
    // 101 has moved from row 4 to row 3.
    g.SetCells(3, 1, "521999  ");
    g.SetCells(3, 3, "524000");
    s.SetChangedFlag(true);
  });
  // The empty debit account of the third group reads back as 0, and 101 comes last although
  // WriteGroups was never given it.
  EXPECT_EQ(ReadGroups(), (AccountingGroupTableRows{{"1", "Mzdy", "521999"}, {"3", "Dohody", "0"},
                                {"101", "Zák. pojištění odpovědnosti", "524000"}}));
}
