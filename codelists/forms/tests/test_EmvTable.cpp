// The converter table of outside wage types over a fixture table: what
// saving leaves in the file after rows are deleted, appended or typed with
// blanks, the row limit, a refused lock, and the lists a negative mode
// gives the columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <QComboBox>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/EmvTable.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
using EmvTableRows = std::vector<std::vector<std::string>>;

namespace {


// One 109-byte record: the code, the name and the wage item as short
// strings in Kamenický.
std::string EmvTableRecord(const std::vector<std::string>& row) {
  // Starts as zero bytes; the three fields fill bytes 0 to 78 and the rest of the record stays
  // zero.
  std::string r(static_cast<std::size_t>(pd::kEmvFileRecordLength), '\0');
  // Writes one short string: a length byte at `at`, then the text. The length is taken after the
  // conversion, because a letter such as "ě" is two bytes in UTF-8 but one in the file.
  const auto put = [&](std::size_t at, const std::string& text, int width, bool left_pad) {
    const std::string padded = left_pad ? pel::core::PadLeftToWidth(" ", text, width)
                                        : pel::core::PadRightToWidth(" ", text, width);
    const std::string bytes = pel::core::FromUtf8(2, padded);
    r[at] = static_cast<char>(bytes.size());
    r.replace(at + 1, bytes.size(), bytes);
  };
  // Right-aligned: "5" is stored as length 3 and "  5". An empty wage item likewise becomes three
  // blanks, not length 0.
  put(0, row[0], 3, true);
  // The length byte at 4 and 70 characters at 5 to 74 end just before the next field at 75.
  put(4, row[1], 70, false);
  put(75, row[2], 3, true);
  return r;
}

// The codes are deliberately not in ascending order, so a load or save that sorted them would show
// up in the comparisons. One entry has no wage item, and the names carry accented letters that
// must survive the code page both ways.
const EmvTableRows kFive{{"101", "Přesčasy ve výrobě", "12"},
                 {"17", "Noční směny", "14"},
                 {"5", "Bez položky", ""},
                 {"230", "Prémie mistrů", "20"},
                 {"999", "Odměna", "21"}};

// Tests write a table file, drive the real screen through Open or Edit, and then compare the file
// through ReadTable. Results pass through the disk, so a test sees what was saved and not what the
// grid showed.
struct EmvTable : pel::codelists::testing::CodeListTest {
  // These cases read the rows in the file's order and switch editing on
  // themselves.
  pel::codelists::testing::ManualOpening manual_opening;
  EmvTable() {
    // The wage items as the program ships them: an item file without own texts.
    std::ofstream(fixture.company().params().GetWageItemNamesFilePath(), std::ios::binary)
        << std::string(static_cast<std::size_t>(pd::kNazMzFileLength), '\0');
    path = fixture.company().params().GetPrevTablePath();
    // The hook sits in the application context, outside the fixture, so it outlives a test unless
    // the destructor takes it back.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
  }
  ~EmvTable() override {
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::params::ResetCompanyParams();
  }

  void WriteTable(const EmvTableRows& rows) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Truncating matters: a test may write the table several times, and a shorter one must not
    // keep the tail of the longer.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& row : rows) out << EmvTableRecord(row);
  }
  // The table as the suite reads it: code, name, wage-item number.
  EmvTableRows ReadTable() {
    // The table list gets the address of items, so items is declared first and is destroyed last.
    pd::TExtObjectListNazMPol items;
    EXPECT_EQ(items.Load(nullptr), pel::core::LoadResult::Loaded);
    // No Load call follows; the records are counted and read straight after construction.
    pd::TObjectListEmv list(&items);
    EmvTableRows out;
    for (int i = 0; i < list.Count(); ++i) {
      auto* r = list.RecordAt(i);
      out.push_back({r->ItemText("EmvEm"), r->ItemText("EmvNa"), r->ItemText("Kod")});
    }
    return out;
  }
  // Opens the screen, runs `during` inside its modal loop, closes and frees it.
  void Open(const std::function<void(cl::TEmvKovraRoluj&)>& during, int mode = -1) {
    // OpenWageConverterTable blocks until the form closes, so the work is posted beforehand and
    // runs once the modal loop spins. Capturing by reference holds because Open does not return
    // before that loop has ended.
    QTimer::singleShot(0, [&] {
      auto* s = cl::WageConverterScreen();
      // Without a screen `during` never runs and the caller's variables keep their starting
      // values, so choose starting values that make the test fail.
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      // Leaving through the exit dialog's "save and close" answer.
      s->SetClosedFlag(1);
      // The flag is set before close(), so the closing already finds its answer. Edit relies on
      // this: it makes no save call of its own.
      s->Form->close();
    });
    cl::OpenWageConverterTable("W6T", false, "", nullptr, nullptr, mode);
    (void)cl::CloseWageConverterTable();
  }
  // Switches editing on, edits the grid and marks the change.
  void Edit(const std::function<void(ui::TKovraGrid&)>& edit, bool* edit_mode = nullptr) {
    // Order counts: editing is switched on, its outcome is read, the grid is changed, and the
    // change is flagged before Open closes the form and lets it save.
    Open([&](cl::TEmvKovraRoluj& s) {
      s.Form->ZapVypEditClick();
      // Read right after the switch, since a refused lock shows here as false.
      if (edit_mode) *edit_mode = s.Form->Edit.EditMode();
      // Runs even when edit mode was refused; the lock test uses that to show that such changes do
      // not reach the file.
      edit(*s.Form->Stringgrid);
      // The grid is changed by code and not by keystrokes, so the change is flagged by hand.
      s.SetChangedFlag(true);
    });
  }

  std::string path;
};

}  // namespace

TEST_F(EmvTable, ShowsEveryEntryUnderTheColumnCaptions) {
  WriteTable(kFive);
  EmvTableRows grid;
  Open([&](cl::TEmvKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    for (int r = 0; r < g.RowCount(); ++r) {
      grid.emplace_back();
      // Column 0 is skipped, so index 0 of a collected row is grid column 1, the code.
      for (int c = 1; c < g.ColCount(); ++c) grid.back().push_back(g.GetCells(c, r));
    }
  });
  // Five entries and the caption row make six. It is an ASSERT because the loop below indexes up
  // to grid[5], and the grid may hold more rows than that.
  ASSERT_GE(grid.size(), 6U);
  EXPECT_EQ(grid[0], (std::vector<std::string>{"EMV", "Název mzdové položky EMV", "Mz. pol.", "Zkratka kódu m.pol"}));
  // Entry i stands in grid row i + 1, below the captions. The fourth column, the abbreviation, is
  // not compared.
  for (std::size_t i = 0; i < kFive.size(); ++i) {
    EXPECT_EQ(grid[i + 1][0], kFive[i][0]) << "row " << i + 1;
    EXPECT_EQ(grid[i + 1][1], kFive[i][1]) << "row " << i + 1;
    EXPECT_EQ(grid[i + 1][2], kFive[i][2]) << "row " << i + 1;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(EmvTable, SavingWritesTheGridOverTheRecordsDeletingAndAppending) {
  // `edit` changes the open grid and `expected` is what the file must hold after the form has
  // closed.
  struct Case {
    const char* what;
    std::function<void(ui::TKovraGrid&)> edit;
    EmvTableRows expected;
  };
  // Grid rows count from 1 under the captions, so DeleteRow(3) takes out kFive[2], code 5.
  const std::vector<Case> cases{
      {"every row deleted",
       [](auto& g) {
         // Goes from the bottom up, because a deletion moves the rows below it up by one; counting
         // upwards would skip every second row. Row 0, the captions, stays.
         for (int r = g.RowCount() - 1; r >= 1; --r) g.DeleteRow(r);
       },
       EmvTableRows{}},
      {"the middle row deleted", [](auto& g) { g.DeleteRow(3); },
       EmvTableRows{kFive[0], kFive[1], kFive[3], kFive[4]}},
      {"three rows appended to five",
       [](auto& g) {
         // Ten is more than the eight entries there will be, so the case also shows that unfilled
         // rows are not saved: the expected table has eight records.
         g.SetRowObjectCount(10);
         // The five entries fill grid rows 1 to 5, so these go to rows 6, 7 and 8. The second has
         // no wage item, which must not keep it from being saved.
         const EmvTableRows added{{"301", "Příplatek A", "30"}, {"302", "Příplatek B", ""}, {"303", "Příplatek C", "31"}};
         for (int i = 0; i < 3; ++i)
           for (int c = 0; c < 3; ++c) g.SetCells(c + 1, 6 + i, added[i][c]);
       },
       [] {
         EmvTableRows r = kFive;
         r.push_back({"301", "Příplatek A", "30"});
         r.push_back({"302", "Příplatek B", ""});
         r.push_back({"303", "Příplatek C", "31"});
         return r;
       }()},
      {"values typed with blanks around them",
       [](auto& g) {
         // Grid row 2 is kFive[1]; its three values get blanks before and after.
         g.SetCells(1, 2, "  18 ");
         g.SetCells(2, 2, "   Noční směny ve skladu   ");
         g.SetCells(3, 2, " 15  ");
       },
       [] {
         EmvTableRows r = kFive;
         // Only the outer blanks go: the ones between the words of the name stay.
         r[1] = {"18", "Noční směny ve skladu", "15"};
         return r;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture, so the table and the recorded messages are set back before each
    // of them.
    WriteTable(kFive);
    host->clear();
    bool edit_mode = false;
    Edit(c.edit, &edit_mode);
    EXPECT_TRUE(edit_mode);
    EXPECT_EQ(ReadTable(), c.expected);
    // The size shows what reading the records may not, such as leftover bytes after the table
    // shrank: four records must give four record lengths, and none an empty file.
    EXPECT_EQ(std::filesystem::file_size(path),
              c.expected.size() * static_cast<std::size_t>(pd::kEmvFileRecordLength));
  }
}

TEST_F(EmvTable, ARefusedLockKeepsTheFormOutOfEditModeAndTheFileUnchanged) {
  WriteTable(kFive);
  pd::TExtObjectListNazMPol items;
  ASSERT_EQ(items.Load(nullptr), pel::core::LoadResult::Loaded);
  pd::TObjectListEmv other(&items);
  // A second list takes the lock before the form opens, so the form's own attempt must be refused.
  ASSERT_TRUE(other.BeginEdit());
  // Starts as true, so only a value really read from the form can make the check below pass.
  bool edit_mode = true;
  Edit([](auto& g) { g.DeleteRow(1); }, &edit_mode);
  EXPECT_FALSE(edit_mode);
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages()[0].find("Tabulku nelze upravit"), std::string::npos);
  other.EndEdit();
  // The row deleted in the grid is still in the file, although the change was flagged and the form
  // closed with the saving answer.
  EXPECT_EQ(ReadTable(), kFive);
}

TEST_F(EmvTable, NoRowIsAddedBeyondNineHundredNinetyNine) {
  struct Case {
    int records;
    int rows_after;
  };
  // With 998 records one more row fits, 998 + 1 = 999; with 999 the count must stay where it is.
  for (const Case& c : {Case{998, 999}, Case{999, 999}}) {
    SCOPED_TRACE(c.records);
    // Every record is the same, as only their number matters here.
    WriteTable(EmvTableRows(static_cast<std::size_t>(c.records), {"1", "Položka", "12"}));
    int data_rows = 0;
    Open([&](cl::TEmvKovraRoluj& s) {
      s.Form->KontrPridaniRadku();
      // Counted at once, while the form is open, so that neither closing nor saving can alter the
      // result.
      data_rows = s.Form->DataRows();
    });
    EXPECT_EQ(data_rows, c.rows_after);
  }
}

TEST_F(EmvTable, OnlyANegativeModeGivesTheColumnsTheirLists) {
  WriteTable(kFive);
  for (const int mode : {-1, 0, 4}) {
    SCOPED_TRACE(mode);
    bool emv_list = false, item_list = false;
    Open(
        [&](cl::TEmvKovraRoluj& s) {
          // Columns are counted from 0 here: 0 is the code and 2 the wage item. The list pointer
          // is tested before its size because a column may have no list, and the 999 values match
          // the row limit.
          emv_list = s.Columns.Items(0)->ValueList != nullptr && s.Columns.Items(0)->ValueList->size() == 999;
          // The wage item needs a second list besides its values, the one used for looking entries
          // up.
          item_list = s.Columns.Items(2)->ValueList != nullptr && !s.Columns.Items(2)->ValueList->empty() &&
                      s.Columns.Items(2)->LookupList != nullptr;
        },
        mode);
    EXPECT_EQ(emv_list, mode < 0);
    EXPECT_EQ(item_list, mode < 0);
  }
}

TEST_F(EmvTable, AUserWithoutTheEditRightOnlyViewsTheTable) {
  WriteTable(kFive);
  // Replaces the fixture's hook before the form opens; the flag is then read from the open form.
  pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return false; };
  bool read_only = false;
  Open([&](cl::TEmvKovraRoluj& s) { read_only = s.Form->FReadOnly; });
  EXPECT_TRUE(read_only);
}

TEST_F(EmvTable, ChoosingAWageItemInEitherColumnFillsTheOther) {
  WriteTable(kFive);
  struct Result {
    std::string number, abbreviation;
  };
  // Chooses, in `col` on row 2, the last wage item whose abbreviation no
  // other item has, and reads both cells.
  const auto choose = [&](int col, std::string& wanted_number, std::string& wanted_abbreviation) {
    Result r;
    bool opened = false;
    Open([&](cl::TEmvKovraRoluj& s) {
      // The two lists run in parallel: index k means the same wage item in both, which is why
      // their sizes are compared first.
      const ui::TStringList& numbers = *s.Columns.Items(2)->ValueList;
      const ui::TStringList& abbreviations = *s.Columns.Items(3)->ValueList;
      ASSERT_EQ(numbers.size(), abbreviations.size());
      // The size serves as "none found"; the ASSERT_LT below stops the callback before such an
      // index is used.
      std::size_t k = numbers.size();
      // The abbreviation must be unique, or choosing by it could lead to another number than
      // numbers[k]. The loop does not stop at a match, so the last one wins.
      for (std::size_t i = 0; i < abbreviations.size(); ++i)
        if (!pel::core::TrimSpaces(abbreviations[i]).empty() &&
            std::count(abbreviations.begin(), abbreviations.end(), abbreviations[i]) == 1)
          k = i;
      ASSERT_LT(k, numbers.size());
      // Trimmed here and again when the cells are read, so padding in the lists or the grid does
      // not affect the comparison.
      wanted_number = pel::core::TrimSpaces(numbers[k]);
      wanted_abbreviation = pel::core::TrimSpaces(abbreviations[k]);
      s.Form->ZapVypEditClick();
      auto& g = *s.Form->Stringgrid;
      // The cell is selected and focused before any key is sent, and processEvents lets the grid
      // handle that first.
      g.SetRow(2);
      g.SetCol(col);
      g.setFocus();
      QCoreApplication::processEvents();
      // Column 3 is filled by number and column 4 by abbreviation.
      const QString wanted = QString::fromStdString(pel::core::TrimSpaces(col == 3 ? numbers[k] : abbreviations[k]));
      // One typed character is enough to open the drop-down over the cell; the whole value is
      // entered there.
      QTest::keyClicks(&g, wanted.left(1));
      QCoreApplication::processEvents();
      opened = s.Form->Nabidka->isVisible();
      if (opened) {
        s.Form->Nabidka->setEditText(wanted);
        QTest::keyClick(s.Form->Nabidka, Qt::Key_Return);
      }
      // Both cells are read although only one was chosen: the other must have been filled by the
      // form.
      r = {pel::core::TrimSpaces(g.GetCells(3, 2)), pel::core::TrimSpaces(g.GetCells(4, 2))};
    });
    // When the drop-down did not open, the last recorded message is printed as a hint to the
    // reason.
    EXPECT_TRUE(opened) << (Messages().empty() ? std::string() : Messages().back());
    return r;
  };
  for (const int col : {3, 4}) {
    SCOPED_TRACE(col == 3 ? "by number" : "by abbreviation");
    std::string number, abbreviation;
    const Result r = choose(col, number, abbreviation);
    // If the callback had stopped early, wanted and read values would all be empty and equal; this
    // keeps such a run from passing.
    ASSERT_FALSE(abbreviation.empty());
    EXPECT_EQ(r.number, number);
    EXPECT_EQ(r.abbreviation, abbreviation);
  }
}
