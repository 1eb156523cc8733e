/*
 * Drives a THrprik grid form with keys, clicks, menu actions and direct calls, then checks row
 * marks, bookmarks, check marks, unread flags, printing and cell editing. MarksForm builds a
 * visible form from column and row tables, and the tests read the state back from the grid. Row
 * marks belong to rows, while bookmarks and check marks show in column 0 and are kept as key
 * texts, so two rows with the same key share a bookmark. Kept marks need an order: table id and
 * settings place first, then LoadSettings, then the ZobrazUlozene calls that put them on the grid.
 * Unread flags take their own route through FReadMarks and an index file.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QClipboard>
#include <QTest>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/files/file_utils.h"
#include "core/ini/ini_file.h"
#include "core/text/S_NUM.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::THrprik;
using ui::TSloupecRol;

namespace {

// Describes one test column. A nonzero max_length pads copied text, so "Adam" with 6 is copied as
// "Adam" and two blanks; 0 adds no padding. The summed flag decides whether the print sum row
// holds a total or "--" for the column.
struct Col {
  const char* ident;
  const char* caption;
  int max_length;
  std::uint8_t alignment;
  bool summed;
};

// A form over the given columns and rows (one text per column).
struct MarksForm {
  // The dialog host is installed before the form exists. Columns get their definitions and names
  // before the row texts go in, and Ciselnik runs once the grid is filled.
  MarksForm(const std::vector<Col>& cols, const std::vector<std::vector<std::string>>& rows, int kind = 0) {
    App();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    form = std::make_unique<THrprik>();
    form->FFormKind = kind;
    auto& g = *form->Stringgrid;
    // One more than the given columns, because column 0 is reserved for bookmarks and check marks;
    // cols[i] therefore lands in grid column i + 1.
    g.SetColObjectCount(static_cast<int>(cols.size()) + 1);
    for (std::size_t i = 0; i < cols.size(); ++i) {
      defs.push_back(TSloupecRol::Create(cols[i].ident, cols[i].caption, "", 60, cols[i].alignment, "F", 1,
                                         cols[i].max_length, true, 0, 228, nullptr, cols[i].caption, "", nullptr,
                                         false, false));
      defs.back()->Summed = cols[i].summed;
      const int c = static_cast<int>(i) + 1;
      // The grid gets a plain pointer while defs keeps ownership. Growing the vector moves the
      // unique_ptrs but not the objects they point to, so earlier pointers stay valid.
      g.GetColumnParams(c)->Definition = defs.back().get();
      g.SetColumnName(c, cols[i].ident);
      g.SetCells(c, 0, cols[i].caption);
    }
    // Row 0 holds the captions, hence the extra row; rows[r] lands in grid row r + 1.
    g.SetRowObjectCount(static_cast<int>(rows.size()) + 1);
    for (int c = 1; c <= static_cast<int>(cols.size()); ++c) g.ReloadCellParams(c, 0);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        g.SetCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    form->Ciselnik();
    form->show();
    // Cut, paste and undo depend on which widget has focus, so the window is activated, the grid
    // focused and pending events handled before a test sends input.
    QApplication::setActiveWindow(form.get());
    g.setFocus();
    QApplication::processEvents();
  }
  // Returns marked row numbers in ascending order, starting at 1 to leave out the caption row.
  std::vector<int> Marked() const {
    std::vector<int> out;
    for (int r = 1; r < form->Stringgrid->RowCount(); ++r)
      if (form->IsRowMarked(r)) out.push_back(r);
    return out;
  }
  // A bookmark is recognised by a positive tab value in column 0, which is separate from both the
  // row mark and the check mark.
  std::vector<int> Bookmarked() const {
    std::vector<int> out;
    for (int r = 1; r < form->Stringgrid->RowCount(); ++r)
      if (form->Stringgrid->GetCellTab(0, r) > 0) out.push_back(r);
    return out;
  }
  void Click(int col, int row, Qt::KeyboardModifiers mods) {
    auto& g = *form->Stringgrid;
    // mouseClick expects viewport coordinates, so the viewport's own offset within the grid is
    // taken off the cell's centre.
    const QPoint at = g.CellRect(col, row).center() - g.viewport()->geometry().topLeft();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, at);
  }
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  // Members are destroyed in reverse order: the form goes first, while the definitions it points
  // to still exist, and the dialog host goes last. Moving form above defs would leave the grid
  // with dangling pointers during its destruction.
  std::vector<std::unique_ptr<TSloupecRol>> defs;
  std::unique_ptr<THrprik> form;
};

const std::vector<Col> kPeople{{"JMENO", "Jméno", 6, 0, false}, {"Y1a", "Os.Číslo", 0, 0, false},
                               {"Y1e", "Id Zam.", 0, 0, false}, {"CASTKA", "Částka", 0, 0, true}};
// The data carries edge cases: rows 1 and 4 share key 101, the names hold multi-byte letters,
// "2,5" has a decimal comma, and "x" cannot be summed.
const std::vector<std::vector<std::string>> kRows{
    {"Adam", "101", "7", "10"}, {"Bílý", "102", "8", "2,5"}, {"Čech", "103", "9", "x"}, {"Adam", "101", "7", "1"}};

}  // namespace

TEST(THrprikMarks, KeysMarkRowsAndCopyEndsEveryRow) {
  MarksForm f(kPeople, kRows);
  auto& g = *f.form->Stringgrid;
  g.SetRow(1);
  QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);  // marks row 1, moves on
  EXPECT_EQ(g.Row(), 2);
  QTest::keyClick(&g, Qt::Key_Insert, Qt::ShiftModifier);  // the same as Shift+Down
  EXPECT_EQ(f.Marked(), (std::vector<int>{1, 2}));
  // Shift+Up toggles the current row before moving, just as Shift+Down does. The current row is 3
  // here, so 3 becomes marked; the next Shift+Up starts on the already marked row 2 and clears it.
  QTest::keyClick(&g, Qt::Key_Up, Qt::ShiftModifier);  // row 3 marked, back to row 2
  g.SetRow(2);
  QTest::keyClick(&g, Qt::Key_Up, Qt::ShiftModifier);  // row 2 unmarked again
  EXPECT_EQ(f.Marked(), (std::vector<int>{1, 3}));

  // Marked cells without the last column still give one line per row.
  for (int r : {1, 3}) {
    // Takes columns 3 and 4 out of the marked rows, leaving the name and the number to copy.
    g.SetCellMarked(3, r, 0);
    g.SetCellMarked(4, r, 0);
  }
  f.form->MKopirovat->trigger();
  // Padding counts letters, not bytes: "Čech" is five bytes in UTF-8 but still gets two blanks to
  // reach 6. The last row ends with a line break too.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Adam  101\r\nČech  103\r\n");
  f.form->OdznacVse();
  g.SetCol(1);
  g.SetRow(2);
  f.form->MKopirovat->trigger();
  // With nothing marked, the copy falls back to the current cell, without padding or a line break.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Bílý");

  // Ctrl+A marks all, the second Ctrl+A unmarks all.
  QTest::keyClick(&g, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(f.Marked(), (std::vector<int>{1, 2, 3, 4}));
  QTest::keyClick(&g, Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(f.Marked().empty());
  f.form->MInvertVybClick();
  // Inverting an empty selection marks all four data rows.
  EXPECT_EQ(f.Marked().size(), 4U);
}

// The key column depends on the form kind: for row 2, kind 0 keeps "102" under "OC" while kind 16
// keeps "8" under "ID". The third case has an unrelated identifier, so its column is found by the
// caption "Oscis". Without a key column no bookmark can be set.
TEST(THrprikMarks, BookmarkKeysFollowTheKeyColumns) {
  struct Case {
    std::vector<Col> cols;
    int kind;
    const char* key_kind;
    const char* key;
  } cases[] = {
      {kPeople, 0, "OC", "102"},
      {kPeople, 16, "ID", "8"},
      {{{"JMENO", "Jméno", 0, 0, false}, {"X", "Oscis", 0, 0, false}}, 0, "OC", "102"},
      {{{"JMENO", "Jméno", 0, 0, false}}, 0, "", nullptr},
  };
  for (const auto& c : cases) {
    MarksForm f(c.cols, kRows, c.kind);
    f.form->SetBookmark(2);
    EXPECT_EQ(f.form->FBookmarks.kind, c.key_kind);
    // A null key stands for a form that cannot identify its rows; there the list must stay absent,
    // not merely empty.
    if (c.key) {
      ASSERT_TRUE(f.form->FBookmarks.items.has_value());
      EXPECT_EQ(*f.form->FBookmarks.items, (std::vector<std::string>{c.key}));
      EXPECT_EQ(f.Bookmarked(), (std::vector<int>{2}));
    } else {
      EXPECT_FALSE(f.form->FBookmarks.items.has_value());
      EXPECT_TRUE(f.Bookmarked().empty());
    }
  }
  // Ctrl+click toggles a bookmark in column 0 only.
  MarksForm f(kPeople, kRows);
  f.Click(1, 3, Qt::ControlModifier);
  EXPECT_TRUE(f.Bookmarked().empty());
  f.Click(0, 3, Qt::ControlModifier);
  EXPECT_EQ(f.Bookmarked(), (std::vector<int>{3}));
  f.Click(0, 3, Qt::ControlModifier);
  EXPECT_TRUE(f.Bookmarked().empty());
  // Removing the last bookmark leaves an empty list in place, unlike the form without a key
  // column, where the optional has no value.
  EXPECT_TRUE(f.form->FBookmarks.items->empty());
  // A plain click beside the check box moves to the row and ticks nothing.
  f.Click(0, 4, Qt::NoModifier);
  EXPECT_EQ(f.form->Stringgrid->Row(), 4);
  EXPECT_EQ(f.form->Stringgrid->GetCellCheckMark(0, 4), 0);
}

TEST(THrprikMarks, BookmarksAndCheckMarksSurviveAClose) {
  pel::samples::TempDir dir;
  const std::string folder = dir.path() + "/";
  const pel::tableview::TGridSettingsPlace place{folder, 3, 7, "", 0, "/data/", folder};
  {
    // This form lives in its own block, so it is closed and destroyed before the files are read
    // and a second form loads them.
    MarksForm f(kPeople, kRows);
    f.form->FTableId = "W24T";
    f.form->FKeepSettings = true;
    f.form->FSettingsPlace = place;
    f.form->LoadSettings();
    f.form->SetBookmark(1);
    f.form->SetCheckMark(3);
    EXPECT_TRUE(f.form->close());
  }
  pel::core::IniFile marks;
  ASSERT_TRUE(marks.Load(folder + "MarkFile.ini"));
  // The file holds the row's key, not its number: ticking row 3 stores "103", and the bookmark on
  // row 1 stores "101" in the other file.
  EXPECT_EQ(marks.ReadString("W24T_0_*", "MarkStrings"), "103");
  pel::core::IniFile books;
  ASSERT_TRUE(books.Load(folder + "BookFile.ini"));
  EXPECT_EQ(books.ReadString("M3Uc7*", "BookStrings"), "101");

  MarksForm f(kPeople, kRows);
  f.form->FTableId = "W24T";
  f.form->FKeepSettings = true;
  f.form->FSettingsPlace = place;
  // Loading needs the table id and the folder, so they are set first. The two calls after it turn
  // the loaded keys into marks on the grid.
  f.form->LoadSettings();
  f.form->ZobrazUlozeneZalozky();
  f.form->ZobrazUlozeneTrueZalozky();
  EXPECT_EQ(f.Bookmarked(), (std::vector<int>{1, 4}));  // one key, two rows
  EXPECT_TRUE(f.form->FGoToBookmark);
  EXPECT_EQ(f.form->Stringgrid->GetCellCheckMark(0, 3), 1);
  EXPECT_TRUE(f.form->ZjistiZdaMaCTrueZalozku("103"));
  EXPECT_TRUE(f.form->mnBookmarZamestnanec->isEnabled());
  f.form->Stringgrid->SetRow(3);
  EXPECT_TRUE(f.form->PresunRadekNazalozku());
  // Rows 1 and 4 are both bookmarked, and from row 3 the jump goes back to row 1 instead of on to
  // row 4.
  EXPECT_EQ(f.form->Stringgrid->Row(), 1);
  // The blanks around the searched text do not count: " 9 " finds "9" in column Y1e, which is row
  // 3. An unknown column name gives false.
  EXPECT_TRUE(f.form->PresunRadekNaPolozkuvAliasSloupci("Y1e", " 9 "));
  EXPECT_EQ(f.form->Stringgrid->Row(), 3);
  EXPECT_FALSE(f.form->PresunRadekNaPolozkuvAliasSloupci("NIC", "9"));
  // Check marks become the marked rows.
  f.form->findChild<QAction*>("OznacitTrueMarkTabulka")->trigger();
  EXPECT_EQ(f.Marked(), (std::vector<int>{3}));
  // The lock must be off again after a bulk change of marks.
  EXPECT_FALSE(f.form->FSelectionLock);
  // The marks kept before a reload come back after it.
  f.form->UlozOznacene();
  f.form->OdznacVse();
  f.form->ZobrazUlozeneOznaceneRadky();
  EXPECT_EQ(f.Marked(), (std::vector<int>{3}));
}

// The selection commands are items of "Editace", of the pop-up and of
// "Tisk" a user can choose, and act on the rows marked with Shift+arrows.
TEST(THrprikMarks, TheMenusHoldTheSelectionCommandsAndTheyActOnTheMarkedRows) {
  MarksForm f(kPeople, kRows);
  f.form->ZobrazUlozeneZalozky();
  f.form->ZobrazUlozeneTrueZalozky();
  // Searches the direct items of one menu by object name, so an action that exists elsewhere in
  // the form does not satisfy the check. Returns null when the menu lacks it.
  const auto item = [&f](const char* menu, const char* name) -> QAction* {
    for (QAction* a : f.form->findChild<QMenu*>(menu)->actions())
      if (a->objectName() == name) return a;
    return nullptr;
  };
  for (const auto& [menu, name] : std::vector<std::pair<const char*, const char*>>{
           {"MEditace", "MInvertVyb"}, {"MEditace", "MOznacitVe1"}, {"MEditace", "MOznaceneDoTrueMarkTabulky"},
           {"PopMemu", "mnBookmarZamestnanec"}, {"PopMemu", "mnCancelBookmarZamestnanec"},
           {"PopMemu", "OznacitBookMarkTabulka"}, {"PopMemu", "MnNastavitZalVybr"},
           {"PopMemu", "mnCancelTrueMarkTabulka"}, {"PopMemu", "OznacitTrueMarkTabulka"},
           {"PopMemu", "mnOznacitZatrhnute"}, {"PopMemu", "MPrectenaAkt"}, {"MTiskMenu", "TiskJenVybran"}})
    EXPECT_NE(item(menu, name), nullptr) << menu << " " << name;
  auto& g = *f.form->Stringgrid;
  f.Click(1, 2, Qt::NoModifier);
  QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);  // marks row 2, moves on
  QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(f.Marked(), (std::vector<int>{2, 3}));
  // The marked rows become bookmarks, and the rows no longer marked lose theirs.
  f.form->SetBookmark(4);
  item("PopMemu", "MnNastavitZalVybr")->trigger();
  EXPECT_EQ(f.Bookmarked(), (std::vector<int>{2, 3}));
  EXPECT_FALSE(f.form->FSelectionLock);
  // The marked rows are ticked and their keys kept.
  item("MEditace", "MOznaceneDoTrueMarkTabulky")->trigger();
  // The unmarked rows are checked too, to show that ticks go to rows 2 and 3 alone.
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(g.GetCellCheckMark(0, r), r == 2 || r == 3 ? 1 : 0) << r;
  ASSERT_TRUE(f.form->FCheckMarks.items.has_value());
  EXPECT_EQ(*f.form->FCheckMarks.items, (std::vector<std::string>{"102", "103"}));
  // Ticked rows are marked again after the marks went.
  f.form->OdznacVse();
  item("PopMemu", "OznacitTrueMarkTabulka")->trigger();
  EXPECT_EQ(f.Marked(), (std::vector<int>{2, 3}));
}

// The sum row exists in the grid just for the duration of the print job: it is the last row inside
// the callback and gone afterwards, even when the job throws.
TEST(THrprikMarks, PrintHandOffWithTheSumRowOfMarkedRows) {
  MarksForm f(kPeople, kRows);
  f.form->FPrintWithoutSumRow = false;
  auto& g = *f.form->Stringgrid;
  std::vector<std::string> info, sums;
  bool sum_row_marked = false;
  f.form->FOnPrintTable = [&](bool only_marked, const std::vector<std::string>& lines) {
    EXPECT_TRUE(only_marked);
    info = lines;
    const int last = g.RowCount() - 1;
    for (int c = 1; c < g.ColCount(); ++c) sums.push_back(g.GetCells(c, last));
    sum_row_marked = f.form->IsRowMarked(last);
    // The callback records what it saw before throwing. The checks after trigger() depend on the
    // form absorbing the exception and still removing the sum row and the info lines.
    throw std::runtime_error("printer gone");
  };
  f.form->MarkRow(1);
  f.form->MarkRow(2);
  f.form->findChild<QAction*>("TiskJenVybran")->trigger();
  EXPECT_EQ(info, (std::vector<std::string>{"Počet vyb. řádků : 2"}));
  // Rows 1 and 2 add up to 10 + 2,5. The expected text is built with the program's decimal
  // separator, so it does not depend on the locale.
  const std::string twelve_half = std::string("12") + pel::core::DecimalSeparator() + "5";
  EXPECT_EQ(sums, (std::vector<std::string>{"--", "--", "--", twelve_half}));
  EXPECT_TRUE(sum_row_marked);
  EXPECT_EQ(g.RowCount(), 5);  // the sum row is gone again
  EXPECT_FALSE(f.form->FPrintInfoLines.has_value());
  // All rows: the "x" cannot be added up.
  f.form->FOnPrintTable = [&](bool, const std::vector<std::string>& lines) {
    info = lines;
    sums = {g.GetCells(4, g.RowCount() - 1)};
  };
  f.form->MTisk->trigger();
  // The count covers the rows printed, four here, and leaves out the sum row.
  EXPECT_EQ(info, (std::vector<std::string>{"Počet vyb. řádků : 4"}));
  EXPECT_EQ(sums, (std::vector<std::string>{"Nelze sečíst"}));
}

TEST(THrprikMarks, FormsWithoutTheirOwnJobUseTheProgramsTablePrint) {
  MarksForm f(kPeople, kRows);
  int calls = 0;
  bool marked_only = false;
  auto& openers = f.form->Context().LayerOpeners<pel::tableview::TGridFormOpeners>();
  // This job is shared through the form's context, so it receives the form as an argument, which
  // the form's own FOnPrintTable does not.
  openers.table_print = [&](THrprik& form, bool only_marked, const std::vector<std::string>&) {
    EXPECT_EQ(&form, f.form.get());
    marked_only = only_marked;
    ++calls;
  };
  f.form->findChild<QAction*>("TiskJenVybran")->trigger();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(marked_only);
  f.form->FOnPrintTable = [](bool, const std::vector<std::string>&) {};  // the form's own job wins
  f.form->MTisk->trigger();
  EXPECT_EQ(calls, 1);
  // The registered job refers to local variables of this test, so it is removed before they go out
  // of scope.
  f.form->Context().ClearLayerOpeners();
}

// Alignment 0 keeps the text as given and 3 strips the blanks around it. Alignment 1 fits it to
// four characters for a max_length of 5: "ab" gains two blanks and "abcdef" is cut to "abcd".
TEST(THrprikMarks, AlignAndStore) {
  MarksForm f({{"A", "a", 5, 0, false}, {"B", "b", 5, 1, false}, {"C", "c", 5, 3, false}}, {{"", "", ""}});
  struct Case {
    int col;
    const char* text;
    const char* stored;
  } cases[] = {{1, " ab ", " ab "}, {2, "ab", "ab  "}, {2, "abcdef", "abcd"}, {3, " ab ", "ab"}};
  for (const auto& c : cases) {
    // The row comes before the column here, the reverse of GetCells and GetCellData below. The
    // third argument ends up as the cell's data value.
    f.form->ZarovnejAUlozPaint(1, c.col, 33, c.text);
    EXPECT_EQ(f.form->Stringgrid->GetCells(c.col, 1), c.stored) << c.text;
    EXPECT_EQ(f.form->Stringgrid->GetCellData(c.col, 1), 33);
  }
}

TEST(THrprikMarks, ReadMarksGoToTheIndexFileAndComeBackChanged) {
  pel::samples::TempDir dir;
  const std::string path = dir.path() + "/UnReadNotIndex.DTA";
  MarksForm f({{"CISLO", "Číslo", 0, 0, false}, {"NAZEV", "Název", 0, 0, false}}, {{"1", "N1"}, {"2", "N2"}, {"3", ""}});
  auto& rm = f.form->FReadMarks;
  // An entry joins the two columns as mark text, "=", key: row 1 gives "N1=1".
  rm.FReadMarkColumn = 2;
  rm.FReadKeyColumn = 1;
  // The new folder holds no index file yet, and loading still succeeds.
  ASSERT_TRUE(rm.NactiIndexFile(path));
  f.form->MarkRowUnread(1, true);
  f.form->MarkRowUnread(3, true);  // no name: flagged, not listed
  EXPECT_EQ(f.form->Stringgrid->IsCellUnread(1, 3), 1);
  EXPECT_EQ(rm.Entries(), (std::vector<std::string>{"N1=1"}));
  f.form->Stringgrid->SetRow(1);
  f.form->MPrectenaAktClick();
  EXPECT_EQ(f.form->Stringgrid->IsCellUnread(2, 1), 0);
  EXPECT_TRUE(rm.Entries().empty());
  // Passing false still lists the row as unread, as the N2=2 in the file shows, so the second
  // argument is not an on/off switch for the flag.
  f.form->MarkRowUnread(2, false);
  f.form.reset();  // written when the form goes
  EXPECT_EQ(pel::core::ReadFileToString(path), "N2=2\r\n");

  MarksForm g({{"CISLO", "Číslo", 0, 0, false}, {"NAZEV", "Název", 0, 0, false}}, {{"1", "N1"}, {"2", "N2"}});
  g.form->FReadMarks.FReadMarkColumn = 2;
  g.form->FReadMarks.FReadKeyColumn = 1;
  g.form->FReadMarks.NactiIndexFile(path);
  // Loading fills the list; the refresh carries it over to the cells.
  g.form->RefreshReadMarks();
  EXPECT_EQ(g.form->Stringgrid->IsCellUnread(1, 2), 1);
  EXPECT_EQ(g.form->Stringgrid->IsCellUnread(1, 1), 0);
  // Another user's form changes the file: the next refresh shows it.
  ASSERT_TRUE(pel::core::WriteStringToFile(path, "N1=1\r\n"));
  // Moves the file time three seconds ahead, so the change is noticeable even if both writes fall
  // within the same tick of the file system's clock.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(3));
  g.form->RefreshReadMarks();
  EXPECT_EQ(g.form->Stringgrid->IsCellUnread(1, 1), 1);
  // The refresh also clears flags whose entry has left the file, rather than just adding new ones.
  EXPECT_EQ(g.form->Stringgrid->IsCellUnread(1, 2), 0);
}

TEST(THrprikMarks, CutPasteUndoAndClearActOnTheFocusedEditor) {
  MarksForm f(kPeople, kRows);
  auto& g = *f.form->Stringgrid;
  // Switches editing on first, as the paste has to open a cell editor.
  f.form->Editace->trigger();
  g.SetCol(3);
  g.SetRow(2);
  // With the grid focused a paste opens the current cell's editor and goes in.
  QApplication::clipboard()->setText("Nová");
  f.form->AVlozit->trigger();
  auto* editor = g.InplaceEditor();
  ASSERT_TRUE(editor && editor->isVisible() && editor->hasFocus());
  // Checks that the pasted text is contained, since the cell already held "8" and the result need
  // not equal the clipboard.
  EXPECT_NE(editor->text().indexOf("Nová"), -1);

  editor->setText("Bílý Jan");
  // Selects the four letters of "Bílý"; the cut leaves the blank before "Jan", and a single undo
  // restores the whole text.
  editor->setSelection(0, 4);
  f.form->AVyjmout->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Bílý");
  EXPECT_EQ(editor->text().toStdString(), " Jan");
  f.form->AZpet1->trigger();
  EXPECT_EQ(editor->text().toStdString(), "Bílý Jan");
  // Clearing takes only the selection away; without one nothing changes.
  editor->setSelection(4, 4);
  f.form->AOdstranit->trigger();
  EXPECT_EQ(editor->text().toStdString(), "Bílý");
  // Setting the cursor leaves no selection, so the clear command must not delete the letter next
  // to it.
  editor->setCursorPosition(0);
  f.form->AOdstranit->trigger();
  EXPECT_EQ(editor->text().toStdString(), "Bílý");
}
