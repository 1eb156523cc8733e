// The deduction kinds screen over a fixture table: which cells of the
// built-in kinds stay fixed in the full and the filtered lists, the checks
// of typed account cells, the whole-grid check of the low kinds, what
// saving writes and a refused lock.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <QLabel>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/DeductionKindTable.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;

namespace {


// The constructor writes a complete table of deduction kinds to the company's files, Open shows it
// in the modal screen and lets a test act on the grid, and Stored loads the file again to see what
// was kept. Grid rows and columns count from 1 after the heading, whereas data rows and column
// indexes count from 0, so most tests convert between the two. The accounting code comes from an
// opener in the application context; it decides which columns exist and must be set before Open.
struct DeductionKindTable : pel::codelists::testing::CodeListTest {
  pel::codelists::testing::ManualOpening manual_opening;
  DeductionKindTable() {
    const std::string centres = fixture.company().params().GetDepartmentsFilePath();
    std::filesystem::create_directories(std::filesystem::path(centres).parent_path());
    // This only creates an empty file, so the company has no cost centres and the lists over them
    // load with none.
    std::ofstream(centres, std::ios::binary | std::ios::trunc);
    path = fixture.company().params().GetAccountingTable3Path();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Every kind with an abbreviation and a name, so that only the cells
    // the test empties are missing.
    pd::TUcSrazTable table = pd::EmptyDeductionKindTable();
    pd::TExtObjectListNazUt none;
    for (int n = 1; n <= pd::kDeductionKinds; ++n) {
      auto r = pd::GetKindRecord(table, n, &none);
      (void)r->SetItemByKey("ZkrSr", "Zkr" + std::to_string(n));
      (void)r->SetItemByKey("NazSr", "Srážka " + std::to_string(n));
      // The changed record has to be put back into the table, because it is the table's bytes that
      // go to the file below.
      pd::PutKindRecord(table, n, *r);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size()));
    // Code 15 gives the screen its full set of columns. Under code 1 there would be no OsUc1 to
    // OsUc3, Vykon or NUT01, which several tests look up by name.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().deduction_accounting_code = [] {
      return std::uint8_t{15};
    };
  }
  ~DeductionKindTable() override {
    // Some tests replace this opener with a lambda that refers to their own loop variable, so it
    // must not remain in the context after the test.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().deduction_accounting_code = nullptr;
    pel::params::ResetCompanyParams();
  }

  // Opens the screen, runs `during` inside its modal loop, closes and frees it.
  void Open(const std::function<void(cl::TATabDrSrKovraRoluj&)>& during, int list_kind = 0,
            bool read_only = false) {
    // Queued before the screen opens, since the opening call blocks until the form closes. A
    // failed ASSERT inside `during` leaves only that function, so the form is still closed below
    // and the modal loop ends.
    QTimer::singleShot(0, [&] {
      auto* s = cl::DeductionKindScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    // The list kind chooses the rows: 0 shows the full table, while 3922 and 3044 show filtered
    // lists headed by kind 0.
    cl::OpenDeductionKindTable("W15T", read_only, "", list_kind, nullptr, nullptr, -1);
    (void)cl::CloseDeductionKindTable();
  }
  // The stored kind's item, as the payroll reads it.
  std::string Stored(int kind, const char* item) {
    pd::TExtObjectListNazUt centres;
    pd::TExtObjectListUcSraz list(&centres, 1);
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    auto* r = list.FindByKind(kind);
    return r ? pel::core::TrimSpaces(r->ItemText(item)) : "<none>";
  }
  // The data row (0-based) showing `kind`, -1 when none does.
  static int RowOfKind(cl::TATabDrSrKovraRoluj& s, int kind) {
    auto& g = *s.Form->Stringgrid;
    // The search starts below the heading row and reads the kind number from column 1. In the full
    // list kind 5 is on grid row 5 and gives 4; callers that write to the grid add 1 again. For a
    // missing kind that sum is 0, the heading row.
    for (int r = 1; r < g.RowCount(); ++r)
      if (pel::core::TrimSpaces(g.GetCells(1, r)) == std::to_string(kind)) return r - 1;
    return -1;
  }

  std::string path;
};

}  // namespace

// The built-in kinds keep their names in every list: a filtered list fixes
// the cells of the same kinds as the full one, not of the kinds that happen
// to stand on the same rows.
TEST_F(DeductionKindTable, BuiltInKindsAreFixedByTheirNumberInEveryList) {
  struct Case {
    int list_kind;
    int kind;
    const char* column;
    bool editable;
  };
  // Fixing goes by cell and not by whole row: kind 17 has a fixed abbreviation and name but an
  // editable SU, and kind 55 also has a fixed account UcetD. In the full list 17 and 55 are built
  // in while 16 and 61 are not, so neighbouring numbers show where the limits lie.
  const std::vector<Case> cases{
      {0, 17, "ZkrSr", false}, {0, 17, "NazSr", false}, {0, 17, "SU", true},     {0, 16, "ZkrSr", true},
      {0, 55, "ZkrSr", false}, {0, 55, "UcetD", false}, {0, 55, "NazSr", false}, {0, 60, "NUT01", false},
      {0, 61, "UcetD", true},  {0, 76, "NazSr", false}, {0, 77, "NazSr", true},
      // kind 1 stands on row 1 and kind 16 on row 16 of the choice list
      {3922, 1, "ZkrSr", false}, {3922, 2, "NazSr", false}, {3922, 16, "ZkrSr", true},
      {3922, 59, "ZkrSr", false}, {3922, 61, "ZkrSr", true},
      // kinds 30-44: none of them is built in
      {3044, 31, "ZkrSr", true}, {3044, 32, "NazSr", true}, {3044, 41, "ZkrSr", true}, {3044, 0, "ZkrSr", true},
  };
  // Each list is opened once and its cases are evaluated inside the loop, then compared after
  // closing. The pointers kept in `seen` refer to `cases`, which outlives them.
  for (const int list_kind : {0, 3922, 3044}) {
    std::vector<std::pair<const Case*, bool>> seen;
    int first_kind = -1;
    Open(
        [&](cl::TATabDrSrKovraRoluj& s) {
          first_kind = s.Kinds().RecordAt(0)->GetKind();
          for (const Case& c : cases) {
            if (c.list_kind != list_kind) continue;
            const int row = RowOfKind(s, c.kind);
            const int col = s.ColumnIndexByName(c.column) + 1;
            ASSERT_GE(row, 0) << c.kind;
            ASSERT_GT(col, 0) << c.column;
            seen.emplace_back(&c, s.IsCellEditable(col, row));
          }
        },
        list_kind);
    EXPECT_EQ(first_kind, list_kind == 0 ? 1 : 0) << list_kind;
    for (const auto& [c, editable] : seen)
      EXPECT_EQ(editable, c->editable) << "list " << c->list_kind << " kind " << c->kind << " " << c->column;
    // Without this, a screen that never opened would leave nothing to compare and the loop above
    // would pass.
    EXPECT_FALSE(seen.empty());
  }
}

TEST_F(DeductionKindTable, TypedAccountCellsAreCheckedAndCorrected) {
  struct Case {
    const char* column;
    const char* typed;
    bool accepted;
    const char* left;     // the cell's text after the check
    const char* message;  // empty: none
  };
  const char* one = "V toto poli lze pouze zapsat číslo, mezeru, ZZ nebo SS !!!";
  const char* two = "V toto poli lze pouze zapsat číslo, 2 mezery, ZZ nebo SS !!!";
  // OsUc1 takes one character and its message speaks of one space; OsUc2 takes two and its message
  // speaks of two. "S1" is refused as neither a number nor SS, while "ss" passes in lower case and
  // stays so. Accounts lose their leading zeros, so "000120" becomes "120" and "000" becomes
  // empty. NazSr is plain text and keeps "0070".
  const std::vector<Case> cases{
      {"OsUc2", "S1", false, "S1", two}, {"OsUc2", "ss", true, "ss", ""},   {"OsUc2", " 7", true, " 7", ""},
      {"OsUc3", "ZZ", true, "ZZ", ""},   {"OsUc1", "X", false, "X", one},   {"OsUc1", "4", true, "4", ""},
      {"OsUc1", "", true, "", ""},       {"UcetD", "000120", true, "120", ""}, {"UcetD", "000", true, "", ""},
      {"UcPMD", "0070", true, "70", ""}, {"NazSr", "0070", true, "0070", ""},
  };
  Open([&](cl::TATabDrSrKovraRoluj& s) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.column) + " '" + c.typed + "'");
      host->clear();
      std::string text = c.typed, message;
      bool accepted = !c.accepted;
      // `text` goes in as typed and comes back corrected, and `accepted` starts at the wrong
      // answer so that the check has to set it.
      s.CheckEditedCell(s.ColumnIndexByName(c.column) + 1, 3, true, message, accepted, c.column, text, {}, {});
      EXPECT_EQ(accepted, c.accepted);
      EXPECT_EQ(text, c.left);
      if (*c.message) {
        ASSERT_EQ(Messages().size(), 1U);
        EXPECT_EQ(Messages()[0], c.message);
      } else {
        EXPECT_TRUE(Messages().empty());
      }
    }
  });
}

TEST_F(DeductionKindTable, KindsBelowThirtyOneNeedAnAbbreviationAndAName) {
  struct Case {
    int kind;
    const char* emptied;
    bool accepted;
    const char* message;
  };
  // Kinds 30 and 31 lie on the two sides of the limit for the name; 5 and 90 do the same for the
  // abbreviation from further away.
  const std::vector<Case> cases{
      {30, "NazSr", false, "Pro druh srážky menší než 31,\r\nmusí být vždy vyplněna položka pro plný název !!!"},
      {31, "NazSr", true, ""},
      {5, "ZkrSr", false, "Pro druh srážky menší než 31,\r\nmusí být vždy vyplněna položka pro zkratku !!!"},
      {90, "ZkrSr", true, ""},
  };
  Open([&](cl::TATabDrSrKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.kind);
      host->clear();
      const int row = RowOfKind(s, c.kind) + 1;
      const int col = s.ColumnIndexByName(c.emptied) + 1;
      const std::string kept = g.GetCells(col, row);
      // Two spaces stand for an emptied cell, so the check has to treat blanks as missing.
      g.SetCells(col, row, "  ");
      bool accepted = !c.accepted;
      int at_col = 0, at_row = 0;
      s.CheckBeforeSave(&g, accepted, at_col, at_row);
      EXPECT_EQ(accepted, c.accepted);
      if (!c.accepted) {
        // The refusal reports the offending cell in grid coordinates, the same ones used to empty
        // it.
        EXPECT_EQ(at_row, row);
        EXPECT_EQ(at_col, col);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages()[0], c.message);
      }
      // The check covers the whole grid, so the cell must be restored: a blank name left at kind
      // 30 would also refuse the next case, kind 31, which has to pass.
      g.SetCells(col, row, kept);
    }
  });
  // The empty kind 0 that heads a filtered list is a kind below 31 too.
  Open(
      [&](cl::TATabDrSrKovraRoluj& s) {
        bool accepted = true;
        int at_col = 0, at_row = 0;
        s.CheckBeforeSave(s.Form->Stringgrid, accepted, at_col, at_row);
        EXPECT_FALSE(accepted);
        // The constructor fills kinds from 1 upwards, so kind 0 has neither abbreviation nor name
        // and the check stops on the first data row.
        EXPECT_EQ(at_row, 1);
      },
      3044);
}

TEST_F(DeductionKindTable, SavingWritesTrimmedCellsAndZeroForEmptyAccounts) {
  bool edit_mode = false;
  Open([&](cl::TATabDrSrKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    edit_mode = s.Form->Edit.EditMode();
    auto& g = *s.Form->Stringgrid;
    const int row = RowOfKind(s, 5) + 1;
    // One save covers several situations: spaces around a text, an emptied account, an account of
    // blanks only, and an account on another row. Kind 7 is not touched and must come back
    // unchanged.
    g.SetCells(s.ColumnIndexByName("ZkrSr") + 1, row, "  Pojistka ");
    g.SetCells(s.ColumnIndexByName("UcetD") + 1, row, "");
    g.SetCells(s.ColumnIndexByName("Vykon") + 1, row, "  ");
    g.SetCells(s.ColumnIndexByName("SU") + 1, row, "N");
    g.SetCells(s.ColumnIndexByName("UcetD") + 1, RowOfKind(s, 6) + 1, "379100");
    s.SetChangedFlag(true);
  });
  EXPECT_TRUE(edit_mode);
  EXPECT_EQ(Stored(5, "ZkrSr"), "Pojistka");
  EXPECT_EQ(Stored(5, "UcetD"), "0");
  EXPECT_EQ(Stored(5, "Vykon"), "0");
  EXPECT_EQ(Stored(6, "UcetD"), "379100");
  EXPECT_EQ(Stored(7, "ZkrSr"), "Zkr7");
  // The constructor writes only the file at `path`; saving is expected to leave this second one
  // too.
  EXPECT_TRUE(std::filesystem::exists(fixture.company().params().GetAccountingTable5Path()));
}

// Every account column, and only those, stands for 0 by an empty cell:
// saved as 0 and shown empty; a column left out of that set would store
// blanks the payroll cannot post to.
TEST_F(DeductionKindTable, EveryAccountColumnSavesAnEmptyCellAsZeroAndShowsZeroEmpty) {
  struct Case {
    const char* column;
    bool account;
  };
  // The saving steps use only the columns marked as accounts; the other three serve the display
  // check at the end, where their "0" must stay visible.
  const Case cases[] = {{"UcPMD", true}, {"UcPD", true}, {"Vykon", true}, {"UcetD", true},
                        {"NazSr", false}, {"OsUc1", false}, {"ZkrSr", false}};
  const auto save_accounts = [&](const char* typed) {
    Open([&](cl::TATabDrSrKovraRoluj& s) {
      s.Form->ZapVypEditClick();
      auto& g = *s.Form->Stringgrid;
      for (const Case& c : cases)
        if (c.account) g.SetCells(s.ColumnIndexByName(c.column) + 1, RowOfKind(s, 5) + 1, typed);
      s.SetChangedFlag(true);
    });
  };
  // A real account is stored first, so that the "0" found after the second save must come from the
  // blank cell and not from a value that was there before.
  save_accounts("379100");
  for (const Case& c : cases) {
    if (c.account) {
      EXPECT_EQ(Stored(5, c.column), "379100") << c.column;
    }
  }
  save_accounts(" ");
  for (const Case& c : cases) {
    if (c.account) {
      EXPECT_EQ(Stored(5, c.column), "0") << c.column;
    }
  }
  Open([&](cl::TATabDrSrKovraRoluj& s) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.column);
      std::string text = "0";
      // The text is changed in place: "0" in an account column becomes empty, which is the reverse
      // of what saving does.
      s.FormatCellText(c.column, 0, text);
      EXPECT_EQ(text, c.account ? "" : "0");
    }
  });
}

TEST_F(DeductionKindTable, ARefusedLockKeepsTheFormOutOfEditModeAndTheFileUnchanged) {
  pd::TExtObjectListNazUt centres;
  pd::TExtObjectListUcSraz other(&centres, 1);
  ASSERT_EQ(other.Load(nullptr), pel::core::LoadResult::Loaded);
  // A second list over the same table begins an edit first and so holds the lock that the screen
  // will ask for.
  ASSERT_TRUE(other.BeginEdit());
  // Starts as true, so the final check also fails if the screen never opened.
  bool edit_mode = true;
  Open([&](cl::TATabDrSrKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    edit_mode = s.Form->Edit.EditMode();
    // The cell and the changed flag are set despite the refusal, to show that closing the form
    // writes nothing without the lock.
    s.Form->Stringgrid->SetCells(s.ColumnIndexByName("ZkrSr") + 1, RowOfKind(s, 5) + 1, "Jiná");
    s.SetChangedFlag(true);
  });
  // Released only after Open has returned, so the lock also covers the closing of the form, when a
  // save would happen.
  other.EndEdit();
  EXPECT_FALSE(edit_mode);
  EXPECT_EQ(Stored(5, "ZkrSr"), "Zkr5");
}

TEST_F(DeductionKindTable, TheAccountingOutputDecidesTheAccountColumns) {
  struct Case {
    std::uint8_t code;
    std::vector<std::string> columns;
    int account_length;
  };
  // Codes 89 and 15 give the same columns and differ only in the account length, 9 against 7. Code
  // 1 drops OsUc1 to OsUc3, FakM1, FakM2, Vykon, NUT01 and NUT02 but keeps the length of 9.
  const std::vector<Case> cases{
      {89, {"DruhS", "ZkrSr", "SU", "UcetD", "OsUc1", "OsUc2", "OsUc3", "FakM1", "FakM2", "Vykon", "UcPMD", "UcPD",
            "NUT01", "NUT02", "NazSr"}, 9},
      {15, {"DruhS", "ZkrSr", "SU", "UcetD", "OsUc1", "OsUc2", "OsUc3", "FakM1", "FakM2", "Vykon", "UcPMD", "UcPD",
            "NUT01", "NUT02", "NazSr"}, 7},
      {1, {"DruhS", "ZkrSr", "SU", "UcetD", "UcPMD", "UcPD", "NazSr"}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.code});
    // The lambda refers to `c` of this pass, so a new one is installed for each case before the
    // screen opens.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().deduction_accounting_code = [&] {
      return c.code;
    };
    std::vector<std::string> columns;
    int account_length = 0;
    Open([&](cl::TATabDrSrKovraRoluj& s) {
      for (int i = 0; i < s.Columns.Count(); ++i) columns.push_back(s.Columns.Items(i)->Ident);
      // The Columns collection counts from 0, so the index is used here without the +1 that grid
      // cells need.
      account_length = s.Columns.Items(s.ColumnIndexByName("UcetD"))->MaxLength;
    });
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(account_length, c.account_length);
  }
}

// The lower frame shows the four general accounts of deductions, and the
// band over the columns names their groups as the account columns go.
TEST_F(DeductionKindTable, TheLowerFrameShowsTheGeneralAccountsAndTheBandTheColumnGroups) {
  pel::mainwindow::RegisterListFrames();
  pel::mainwindow::RegisterLowerFrames();
  {
    // The block saves and closes the accounts file before any screen is opened to show its values.
    pd::TUcMDSraz accounts;
    ASSERT_TRUE(accounts.OpenForWrite());
    for (const auto& [key, value] : {std::pair{"UcZam", "331000"}, std::pair{"UcSpo", "365000"},
                                     std::pair{"UcDep", "379100"}, std::pair{"UcDPP", "333000"}})
      ASSERT_TRUE(accounts.SetItemByKey(key, value));
    ASSERT_TRUE(accounts.Save());
    accounts.CloseFile();
  }
  struct Case {
    std::uint8_t code;
    std::vector<std::string> band;
  };
  // Empty captions stand over columns without a group. Read along the columns of code 15, they
  // cover DruhS to UcetD, then Vykon, then NUT01 to NazSr. Under code 1 the personal account and
  // FakM columns are missing, so their captions go and three entries remain.
  for (const Case& c : {Case{15, {"", "Osobní účet", "Fakt. Měs.", "", "Podrozvahové účty", ""}},
                        Case{1, {"", "Podrozvahové účty", ""}}}) {
    SCOPED_TRACE(int{c.code});
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().deduction_accounting_code = [&] {
      return c.code;
    };
    std::vector<std::string> texts, band;
    bool ended_offered = true;
    Open([&](cl::TATabDrSrKovraRoluj& s) {
      auto* ended = s.Form->findChild<QWidget*>("ChbFiltrujZrusene");
      ASSERT_NE(ended, nullptr);
      // isHidden asks whether the box itself was hidden; isVisible would also be false because of
      // a hidden parent.
      ended_offered = !ended->isHidden();
      // Labels and edit fields go into one list, so the test does not depend on which kind of
      // widget shows a caption or an account.
      for (auto* l : s.Form->findChildren<QLabel*>()) texts.push_back(l->text().toStdString());
      for (auto* e : s.Form->findChildren<QLineEdit*>()) texts.push_back(e->text().toStdString());
      auto* settings = s.Form->FFrameParams;
      ASSERT_NE(settings, nullptr);
      // The band is looked up by its position among the frames. If another frame stood at 5, the
      // cast would give null and the ASSERT would stop here.
      auto* strip = dynamic_cast<pel::mainwindow::TFHStrNastav*>(settings->At(5));
      ASSERT_NE(strip, nullptr);
      // Copied out, because the form is freed before Open returns.
      band = strip->Captions;
    });
    for (const char* shown : {"Účty - MD Zaměstnanci:", "MD Společníci:", "D pro Deponaci:", "MD DPP:", "331000",
                              "365000", "379100", "333000"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
    EXPECT_EQ(band, c.band);
    EXPECT_FALSE(ended_offered);
  }
}

TEST_F(DeductionKindTable, OpensByFormNumberWithItsListKind) {
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  struct Case {
    int form;
    const char* code;
    int rows;
    const char* title;
  };
  // A row count of 0 means that only a non-empty list is required. The 16 rows of form 75 fit the
  // kinds 30 to 44, which are fifteen, plus the kind 0 at their head.
  for (const Case& c : {Case{14, "W15T", 90, cl::kDeductionKindTitle}, Case{38, "W15T", 0, cl::kDeductionKindChoiceTitle},
                        Case{75, "W76T", 16, cl::kDeductionKindTitle}}) {
    SCOPED_TRACE(c.form);
    const tv::TTableFormOpener* opener = tv::TableFormOpener(c.form);
    ASSERT_NE(opener, nullptr);
    int rows = -1;
    std::string title;
    QTimer::singleShot(0, [&] {
      auto* s = cl::DeductionKindScreen();
      if (s == nullptr || !s->Form) return;
      rows = s->GetDataRowCount();
      title = s->Setup.Title;
      s->Form->close();
    });
    tv::TTableFormCall call;
    call.form = c.form;
    call.table_code = c.code;
    call.read_only = true;
    call.mode = -1;
    EXPECT_FALSE((*opener)(call));
    if (c.rows > 0) {
      EXPECT_EQ(rows, c.rows);
    }
    EXPECT_GT(rows, 0);
    // The title is searched for the expected text and not compared whole, so it may contain more
    // than that.
    EXPECT_NE(title.find(c.title), std::string::npos) << title;
  }
  tv::ClearTableFormOpeners();
}
