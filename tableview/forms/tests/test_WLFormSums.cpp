/*
 * Runs the form's summing commands on a real grid and checks the texts and total-row marks they
 * leave: grouping by the focused column, appended group rows, totals over marked rows and column
 * statistics. SumsForm builds the form and fills its grid. A test then focuses the cell a command
 * works from, runs the command and reads the whole grid back. Total rows carry a mark that later
 * commands look at, so the order of commands within a test matters. Messages land in a recording
 * host, where the tests search them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <memory>
#include <vector>

#include "core/text/S_NUM.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::THrprik;
using ui::TSloupecRol;

namespace {

// A form over the columns Dept, Name, Amount, Note with the given rows.
struct SumsForm {
  explicit SumsForm(const std::vector<std::vector<std::string>>& rows) {
    App();
    // The separator is set outside the form, and expected texts such as "101,5" depend on it.
    pel::core::SetDecimalSeparator(',');
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    form = std::make_unique<THrprik>();
    auto& g = *form->Stringgrid;
    const char* idents[] = {"Dept", "Name", "Amount", "Note"};
    g.SetColObjectCount(5);
    for (int c = 1; c <= 4; ++c) {
      defs.push_back(TSloupecRol::Create(idents[c - 1], idents[c - 1], "", 60, 0, "F", 1, 20, true, 0, 228, nullptr,
                                         idents[c - 1], "", nullptr, false, false));
      g.GetColumnParams(c)->Definition = defs.back().get();
      g.SetColumnName(c, idents[c - 1]);
      g.SetCells(c, 0, idents[c - 1]);
    }
    // Row 0 holds the captions and column 0 the row numbers, so rows[0][2] of the input lands in
    // column 3 of row 1.
    g.SetRowObjectCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        g.SetCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    form->Ciselnik();
  }
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> out;
    auto& g = *form->Stringgrid;
    for (int r = 1; r < g.RowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 1; c < g.ColCount(); ++c) row.push_back(g.GetCells(c, r));
      out.push_back(row);
    }
    return out;
  }
  // The rows without the blank row the form keeps at the end for new entries.
  std::vector<std::vector<std::string>> Filled() const {
    // Only blank rows at the end are dropped; one between filled rows stays and would fail a
    // comparison.
    auto out = Rows();
    while (!out.empty() && out.back() == std::vector<std::string>(out.back().size())) out.pop_back();
    return out;
  }
  // Entry 0 stands for grid row 1, and a trailing blank row counts too, so the result can be
  // longer than Filled().
  std::vector<bool> SumRows() const {
    std::vector<bool> out;
    for (int r = 1; r < form->Stringgrid->RowCount(); ++r) out.push_back(form->IsSumRow(r));
    return out;
  }
  void Focus(int col, int row) { form->Stringgrid->FocusCell(col, row, true); }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  // The grid's columns hold plain pointers to these definitions. Members are destroyed in reverse
  // order, so the form declared below goes before them.
  std::vector<std::unique_ptr<TSloupecRol>> defs;
  std::unique_ptr<THrprik> form;
};

using Rows = std::vector<std::vector<std::string>>;

// The amounts mix "20,50", "1.5" and an empty text, so a sum is right only if both separators are
// read and a blank adds nothing.
const Rows kStaff{
    {"A", "Novák", "100", "x"},
    {"B", "Kovanda", "20,50", "y"},
    {"A", "Novák", "1.5", "z"},
    {"A", "Dvořák", "", "w"},
};

}  // namespace

TEST(WLFormSums, GroupingInPlaceMergesRowsAndMarksThemAsTotals) {
  SumsForm f(kStaff);
  f.form->FSumDashColumns = {"note"};
  f.Focus(1, 1);
  f.form->SoucetStejnPolSloupec();
  // Rows 1, 3 and 4 share "A": 100 + 1.5 + blank gives 101,5, and their differing names become
  // "--". The single "B" row becomes a total too, with its note dashed. "note" finds the column
  // "Note", so case does not matter.
  EXPECT_EQ(f.Rows(), (Rows{{"A", "--", "101,5", "-"}, {"B", "Kovanda", "20,50", "-"}}));
  EXPECT_EQ(f.SumRows(), (std::vector<bool>{true, true}));
  EXPECT_EQ(f.form->Stringgrid->GetCells(0, 2), "2");
  // a second run merges nothing: every row is a total row already
  f.form->SoucetStejnPolSloupec();
  EXPECT_EQ(f.Rows().size(), 2u);
  f.form->RemoveSumRows();  // empties the table down to one blank row
  EXPECT_EQ(f.Rows(), (Rows{{"", "", "", ""}}));
}

TEST(WLFormSums, AppendedGroupsGoBelowTheCurrentRowLastGroupFirst) {
  SumsForm f(kStaff);
  f.form->FSumKeepColumns = {"NAME"};
  f.form->FSumDashColumns = {"Name", "Note"};  // kept wins over dash
  f.Focus(1, 2);
  f.form->SoucetStejnPolSloupecAPridej();
  EXPECT_EQ(f.Filled(), (Rows{kStaff[0], kStaff[1], {"B", "Kovanda", "20,50", "-"}, {"A", "Novák", "101,5", "-"},
                            kStaff[2], kStaff[3]}));
  // Six filled rows and the trailing blank one make seven entries.
  EXPECT_EQ(f.SumRows(), (std::vector<bool>{false, false, true, true, false, false, false}));
  // the group rows already there take no part in the next grouping or total
  f.Focus(1, 6);
  f.form->FnPridejSoucetRadek();
  ASSERT_EQ(f.Filled().size(), 7u);
  // 100 + 20,50 + 1.5 is 122; counting the two group rows as well would double it to 244.
  EXPECT_EQ(f.Filled()[6], (std::vector<std::string>{"--", "Novák", "122", "-"}));
  f.form->RemoveSumRows();
  EXPECT_EQ(f.Filled(), kStaff);
}

TEST(WLFormSums, TotalOverMarkedRowsNeedsTwoRows) {
  SumsForm f(kStaff);
  f.Focus(3, 1);
  f.form->Stringgrid->MarkRow(2, 1);
  f.form->FnPridejSoucetRadekVybrani();
  EXPECT_EQ(f.Filled(), kStaff);
  EXPECT_NE(f.host->texts().find("Řádky pro součet nenalezeny."), std::string::npos);
  f.form->Stringgrid->MarkRow(3, 1);
  f.form->FnPridejSoucetRadekVybrani();
  ASSERT_EQ(f.Filled().size(), 5u);
  // Rows 2 and 3 give 20,50 + 1.5 = 22, placed below the focused row 1, not below the marked rows.
  EXPECT_EQ(f.Filled()[1], (std::vector<std::string>{"--", "--", "22", "--"}));
}

TEST(WLFormSums, StatisticsSkipTotalRowsAndUnmarkedCells) {
  SumsForm f({{"A", "x", "1"}, {"A", "y", "2"}, {"B", "z", "abc"}, {"B", "w", " "}});
  EXPECT_EQ(f.form->ShowColumnAverage(3, false), "1");
  EXPECT_EQ(f.form->ShowColumnSum(3, false), "3");
  // The third argument asks for the smallest value. It is 0 and not 1, so a text that is no number
  // can count as zero here although it adds nothing to the sum.
  EXPECT_EQ(f.form->ShowColumnExtreme(3, false, true), "0");
  EXPECT_NE(f.host->texts().find("Součet hodnot ve sloupci \"Amount\" je :"), std::string::npos);
  f.form->Stringgrid->SetCellMarked(3, 2, 1);
  EXPECT_EQ(f.form->ShowColumnExtreme(3, true, false), "2");
  f.form->SetSumMark(2, 1, 1);  // row 2 now counts as a total row
  EXPECT_EQ(f.form->ShowColumnSum(3, false), "1");
  // The only marked cell now lies in a total row, so no cell is left and the answer is 0.
  EXPECT_EQ(f.form->ShowColumnExtreme(3, true, false), "0");
  // the pop-up submenu carries both branches
  auto* menu = f.form->findChild<QMenu*>("ZobrazitHodnoty");
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(f.form->findChild<QAction*>("Souethodnotsloupce2"), nullptr);
}
