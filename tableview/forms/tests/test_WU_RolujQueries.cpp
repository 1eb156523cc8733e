// What list screens read back from their form (current row, marked and
// bookmarked rows, keys of two columns, the selection lock), the cell
// operations, copying rows from another grid, and the form's column,
// hiding and sort services.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ini/ini_file.h"
#include "tableview/forms/GridFormServices.h"
#include "tableview/forms/WU_Roluj.h"
#include "tableview/forms/tests/test_app.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::TKovraRol;
using pel::tableview::TKovraRolArgs;
using ui::TSloupecRol;

namespace {

// A screen held in memory: RowSource gives the row count and GetCellText serves the cells from
// rows, both counted from 0. The grid adds a title row and a leading column, so JMENO is 3 in
// Columns but grid column 4. RowSource captures this, so a copied Screen would go on counting the
// rows of the original.
class Screen : public TKovraRol {
 public:
  Screen() : TKovraRol(TKovraRolArgs::CreateFull(0, {}, nullptr, {}, false, false, true, false)) {
    RowSource = [this] { return static_cast<int>(rows.size()); };
    for (const char* id : {"Y1a", "CIS", "PORADI", "JMENO"})
      AddColumn(TSloupecRol::Create(id, id, "", 40, 0, id, 1, 10, true, 0, 228, nullptr, id, "", nullptr, false,
                                    false));
  }
  // at() makes a wrong index, or a row with fewer cells than there are columns, throw instead of
  // reading past the end.
  void GetCellText(int row, int col, std::string& text) override {
    text = rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
  }
  // Fill rows first: the tests read the grid straight after this call, with no refresh in between.
  void Build(bool rows_deletable = false) {
    BuildForm("W97T", "", "Dotazy", false, 1000, false, rows_deletable, true, 0, 0, "", 0, nullptr, {}, nullptr, 0,
              false);
  }
  // Valid only after Build, because it dereferences Form.
  ui::TKovraGrid& G() { return *Form->Stringgrid; }
  std::vector<std::vector<std::string>> rows;
};

// The data is chosen for its edge cases: two rows share CIS 10, two share the name Adam, and the
// last has empty numbers and a name padded with spaces.
struct Queries : ::testing::Test {
  Queries() {
    App();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    s.rows = {{"101", "345", "3", "Adam"},
              {"102", "10", "1", "Bedřich"},
              {"103", "10", "2", "Cyril"},
              {"104", "11", "2", "Adam"},
              {"105", "", "", " Eva "}};
    s.Build();
  }
  // Declared before s, so it is destroyed after it and the recording host stays in place while the
  // screen is torn down.
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  Screen s;
};

TEST_F(Queries, WithoutAFormEveryQueryAnswersItsEmptyValue) {
  Screen none;
  // The lists start non-empty, so the checks prove that the query clears them and does not merely
  // leave them alone.
  std::vector<std::string> texts{"x"};
  std::vector<std::int32_t> ints{7};
  std::vector<int> rows{7};
  none.GetCurrentRowValue("Y1a", texts, rows);
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(rows.empty());
  EXPECT_FALSE(none.GetAllColumnValues("Y1a", texts));
  EXPECT_EQ(none.GetCurrentRowRecordIndex(), -1);
  EXPECT_EQ(none.GetDataRowCount(), 0);
  EXPECT_FALSE(none.HasMarkedRows());
  EXPECT_EQ(none.RowRecordIndexList(), nullptr);
  // Answered from Columns, which the constructor fills, so no form is needed.
  EXPECT_EQ(none.ColumnIndexByName("PORADI"), 2);
  EXPECT_EQ(none.GetGridCellText(1, 1), "");
  EXPECT_TRUE(none.IsValueInPickList(1, 0, "x"));
}

TEST_F(Queries, CurrentRowValuesAndKeys) {
  s.G().SetRow(1);
  std::vector<std::string> texts;
  std::vector<std::int32_t> ints;
  std::vector<int> rows;
  s.GetCurrentRowValue("y1A", texts, rows);
  EXPECT_EQ(texts, std::vector<std::string>{"101"});
  // This is the record index, one less than the grid row set above; GetColumnValues reports grid
  // rows instead.
  EXPECT_EQ(rows, std::vector<int>{0});
  s.GetCurrentRowKeyPair("CIS", "PORADI", ints, rows);
  // 345 and 3 join to 3453. Its partner 3454 comes along and stands first.
  EXPECT_EQ(ints, (std::vector<std::int32_t>{3454, 3453}));
  s.GetCurrentRowCompositeKey("CIS", "PORADI", ints, rows, 10);
  // 345 * 100 + 3. GetCompositeKeysMatching gets the same key with 100 as its last argument, so
  // the two arguments do not read alike.
  EXPECT_EQ(ints, std::vector<std::int32_t>{34503});
  EXPECT_EQ(s.GetCurrentRowRecordIndex(), 0);
  s.G().SetRow(4);
  // Text that is no number throws, while the empty cell of row 5 below reads as 0.
  EXPECT_THROW(s.GetCurrentRowInteger("JMENO", ints), std::invalid_argument);
  s.G().SetRow(5);
  s.GetCurrentRowInteger("CIS", ints);
  EXPECT_EQ(ints, std::vector<std::int32_t>{0});
}

TEST_F(Queries, RowSetsMarkedBookmarkedAndTheSelectionLock) {
  auto& g = s.G();
  // Marks on rows 2 and 4 and a check mark on row 5 are kept apart: GetColumnValues returns the
  // first two rows, GetColumnValuesBookmarked only the last.
  g.SetCellMarked(1, 2, 1);
  g.SetCellMarked(1, 4, 1);
  g.SetCellCheckMark(0, 5, 1);
  std::vector<std::string> texts;
  std::vector<std::int32_t> ints;
  std::vector<int> rows;
  s.GetColumnValues("JMENO", texts, rows, false);
  EXPECT_EQ(texts, (std::vector<std::string>{"Bedřich", "Adam"}));
  EXPECT_EQ(rows, (std::vector<int>{2, 4}));
  s.GetColumnValuesBookmarked("JMENO", texts, rows, false);
  EXPECT_EQ(texts, std::vector<std::string>{"Eva"});
  EXPECT_EQ(s.GetMarkedIntegers("Y1a", ints), 2);
  EXPECT_EQ(ints, (std::vector<std::int32_t>{102, 104}));
  EXPECT_EQ(s.GetAllColumnIntegers("CIS", ints), 5);
  EXPECT_EQ(ints, (std::vector<std::int32_t>{345, 10, 10, 11, 0}));
  s.GetMarkedRowsJoinedValues("Y1a", "CIS", "PORADI", texts, rows);
  // The three texts are joined without a separator: "102", "10" and "1" give "102101".
  EXPECT_EQ(texts, (std::vector<std::string>{"102101", "104112"}));
  EXPECT_TRUE(s.HasMarkedRows());
  // Row 5 has only the check mark, yet it counts as marked here. Row 6 lies past the last row and
  // answers false.
  EXPECT_TRUE(s.IsRowMarked(5));
  EXPECT_FALSE(s.IsRowMarked(3));
  EXPECT_FALSE(s.IsRowMarked(6));

  std::uint8_t lock = 0;
  EXPECT_TRUE(s.GetMarkedColumnValues("Y1a", texts, lock));
  s.SetSelectionLock(5);
  // With a lock set, the call fails, empties the list and passes the lock value out. It is reset
  // to 0 below to show that the integer variant writes it too.
  EXPECT_FALSE(s.GetMarkedColumnValues("Y1a", texts, lock));
  EXPECT_EQ(lock, 5);
  EXPECT_TRUE(texts.empty());
  lock = 0;
  EXPECT_FALSE(s.GetMarkedColumnIntegers("Y1a", ints, lock));
  EXPECT_EQ(lock, 5);
  EXPECT_TRUE(ints.empty());
}

TEST_F(Queries, KeySetsTakeTheSelectedRowsAndTheirPartners) {
  auto& g = s.G();
  g.SetCellMarked(1, 2, 1);  // 10/1: its partner is 10/2 (row 3), not 11/2 (row 4)
  std::vector<std::int32_t> keys;
  std::vector<int> rows;
  s.GetPairKeys("CIS", "PORADI", keys, rows, false);
  // These are CIS and PORADI joined, not values of Y1a: 10 and 1 give 101, and the unmarked
  // partner row 3 gives 102.
  EXPECT_EQ(keys, (std::vector<std::int32_t>{101, 102}));
  EXPECT_EQ(rows, (std::vector<int>{2, 3}));

  // Rows are picked by the name, not by marks: 345 * 100 + 3 from row 1 and 11 * 100 + 2 from row
  // 4.
  s.GetCompositeKeysMatching("CIS", "PORADI", "JMENO", "Adam", keys, rows, 100);
  EXPECT_EQ(keys, (std::vector<std::int32_t>{34503, 1102}));
  EXPECT_EQ(rows, (std::vector<int>{1, 4}));
}

TEST_F(Queries, CellOperationsAndPickLists) {
  EXPECT_TRUE(s.IsCellEditable(2, 0));
  s.SetCellEditable(2, 0, false);
  EXPECT_FALSE(s.IsCellEditable(2, 0));
  EXPECT_FALSE(s.IsCellEditable(-1, 0));
  s.SetRowEditable(3, false);
  // The single cell locked above does not count; only a row locked as a whole does.
  EXPECT_EQ(s.FirstNonEditableRow(), 3);

  const ui::TStringList list{"Praha [hlavní]", "brno"};
  s.SetCellPickList(4, 0, &list);
  // The match ignores case, outer spaces and the bracketed part of the item. A cell without a
  // list, as at (4, 1), accepts any value.
  EXPECT_TRUE(s.IsValueInPickList(4, 0, "praha"));
  EXPECT_TRUE(s.IsValueInPickList(4, 0, " BRNO "));
  EXPECT_FALSE(s.IsValueInPickList(4, 0, "Ostrava"));
  EXPECT_TRUE(s.IsValueInPickList(4, 1, "Ostrava"));
  s.SetGridCellText(2, 4, "  Nový ");
  EXPECT_EQ(s.GetGridCellText(2, 4), "Nový");
}

TEST_F(Queries, CopyingRowsFromAnotherGridReplacesOrAppends) {
  ui::TKovraGrid source;
  source.SetColObjectCount(3);
  source.SetRowObjectCount(4);
  // Row 0 holds the column names that pair the two grids. Their order differs from the screen's,
  // so copying by position would put names into Y1a.
  source.SetCells(1, 0, "JMENO");
  source.SetCells(2, 0, "Y1a");
  for (int r = 1; r <= 3; ++r) {
    source.SetCells(1, r, "Z" + std::to_string(r));
    source.SetCells(2, r, std::to_string(200 + r));
  }
  struct Case {
    bool append, rows_deletable;
    int rows_after;
    std::string first_name;
  };
  // Row counts include the title row. Replacing gives 1 + 3 copied + 1 empty = 5 when rows are
  // deletable; otherwise the count stays at 1 + 5 = 6. Appending gives 1 + 5 + 3 = 9.
  for (const Case& c : {Case{false, true, 5, "Z1"}, Case{false, false, 6, "Z1"}, Case{true, false, 9, "Adam"}}) {
    SCOPED_TRACE(std::to_string(c.append) + std::to_string(c.rows_deletable));
    Screen t;
    t.rows = s.rows;
    t.Build(c.rows_deletable);
    t.AppendRowsFromGrid(&source, c.append);
    EXPECT_EQ(t.G().RowCount(), c.rows_after);
    // A table whose rows may change keeps its empty row for typing last.
    if (c.rows_deletable) {
      EXPECT_TRUE(t.G().GetCells(1, t.G().RowCount() - 1).empty());
    }
    EXPECT_EQ(t.G().GetCells(4, 1), c.first_name);
    // Appended rows start after the title row and the five existing ones, at row 6.
    const int copied = c.append ? 6 : 1;
    EXPECT_EQ(t.G().GetCells(1, copied), "201");
    // When replacing, this cell held "345" before, so a column missing from the source is blanked,
    // not kept.
    EXPECT_EQ(t.G().GetCells(2, copied), "");  // the source has no such column
    EXPECT_TRUE(t.Form->Edit.DataChanged());
    EXPECT_TRUE(t.AutoRefresh);
  }
}

TEST_F(Queries, ColumnLookupsHidingAndLocking) {
  auto& f = *s.Form;
  EXPECT_EQ(pel::tableview::ZjistiPoradiSloupce(f, "y1a", false), 1);
  // Case is ignored but the whole name must match. The result is a grid column, one more than
  // ColumnIndexByName gives.
  EXPECT_EQ(pel::tableview::ZjistiPoradiSloupce(f, "Y1", false), -1);
  EXPECT_EQ(s.ColumnIndexByName("JMENO"), 3);

  const int width = s.G().ColWidths(2);
  pel::tableview::HideColumn(f, 2);
  EXPECT_EQ(s.G().ColWidths(2), 0);
  pel::tableview::ShowHiddenColumns(f);
  // Hiding sets the width to 0, so the old width has to be remembered for showing the column
  // again.
  EXPECT_EQ(s.G().ColWidths(2), width);

  pel::tableview::LockColumnsUpTo(f, 2);
  // Columns 0, 1 and 2 are fixed. Unlocking still leaves column 0 fixed, hence the 1 below.
  EXPECT_EQ(s.G().FixedCols(), 3);
  pel::tableview::LockColumnsUpTo(f, 4);  // the last column cannot be fixed
  EXPECT_EQ(s.G().FixedCols(), 3);
  pel::tableview::UnlockColumns(f);
  EXPECT_EQ(s.G().FixedCols(), 1);
}

}  // namespace

namespace {

// The screen is never built here: saved items are added to Columns without a form.
TEST(SavedSearchColumns, ASavedItemBecomesANonEditableColumnOfItsLength) {
  pel::samples::TempDir dir;
  pel::core::IniFile ini;
  ini.WriteInteger("W24T", "VybCount", 2);
  ini.WriteString("W24T", "1_IdentPol", "X12a");
  ini.WriteInteger("W24T", "1_DFDNameId", 1);
  ini.WriteString("W24T", "1_Format", "Rok");
  const std::string path = dir.path() + "PolTabulky.dat";
  ASSERT_TRUE(ini.SaveAtomically(path));
  const pel::tableview::TSearchItemLookup lookup = [](int, const std::string& ident, pel::tableview::TSearchItem& item) {
    item = {ident, "Rok narození", 41, 10, 0, 0};
    return true;
  };
  Screen s;
  const int before = s.Columns.Count();
  s.LoadSearchFromIni(path, "W24T", false, lookup);
  // With false as the third argument the same file adds no column.
  EXPECT_EQ(s.Columns.Count(), before);
  s.LoadSearchFromIni(path, "W24T", true, lookup);
  // Only item 1 is stored, so one column is added although VybCount is 2. The assertion also
  // guards the access to Items(before) that follows.
  ASSERT_EQ(s.Columns.Count(), before + 1);
  const TSloupecRol& c = *s.Columns.Items(before);
  // The saved X12a comes back with Y as its first letter, in both Ident and FieldName.
  EXPECT_EQ(c.Ident, "Y12a");
  EXPECT_EQ(c.FieldName, "Y12a");
  EXPECT_EQ(c.MaxLength, 5);
  EXPECT_EQ(c.Width, 32);
  EXPECT_FALSE(c.Editable);
  EXPECT_EQ(c.FormatCode, 0);
  EXPECT_EQ(c.Alignment, 1);
  EXPECT_EQ(c.NumericId, 41);
  // The long caption comes from the lookup, not from the "Rok" stored in the file.
  EXPECT_EQ(c.LongCaption, "Rok narození");
  EXPECT_EQ(c.FormGroup, 228);
}

}  // namespace
