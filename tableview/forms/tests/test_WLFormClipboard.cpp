/*
 * Checks the grid form's clipboard commands on small grids of three text columns: the passphrase
 * that unlocks them, pasting rows and columns, and copying rows, columns and marked rows. ClipForm
 * fills the grid and Cells() reads the data back without headers and row numbers. Pastes start at
 * the focused cell, so each test sets the focus and the clipboard before it calls a command. The
 * clipboard is shared by the whole application, so every check follows directly on its own copy or
 * paste.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <memory>
#include <vector>

#include "core/text/S_NUM.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::THrprik;
using pel::tableview::TPasteColumnMode;
using ui::TSloupecRol;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A form of three editable columns, the second of which can be made read-only.
struct ClipForm {
  explicit ClipForm(const Rows& rows) {
    App();
    // Sets the separator for the whole program, so that "2,5" in the tests reads as two and a half
    // whatever ran before.
    pel::core::SetDecimalSeparator(',');
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    form = std::make_unique<THrprik>();
    auto& g = *form->Stringgrid;
    g.SetColObjectCount(4);
    for (int c = 1; c <= 3; ++c) {
      const std::string id = "C" + std::to_string(c);
      defs.push_back(TSloupecRol::Create(id, id, "", 60, 0, "F", 1, 20, true, 0, 228, nullptr, id, "", nullptr, false,
                                         false));
      // The grid gets a plain pointer; defs keeps the definition alive and, being declared before
      // form, is destroyed after it.
      g.GetColumnParams(c)->Definition = defs.back().get();
      g.SetColumnName(c, id);
      g.SetCells(c, 0, id);
    }
    g.SetRowObjectCount(static_cast<int>(rows.size()) + 1);
    // Parameters are reloaded for every cell, header row included, once the row count is final.
    for (int c = 1; c <= 3; ++c)
      for (int r = 0; r <= static_cast<int>(rows.size()); ++r) g.ReloadCellParams(c, r);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        g.SetCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    form->Ciselnik();
  }
  Rows Cells() const {
    // Row r and column c of the grid come back as [r - 1][c - 1], as row 0 and column 0 are left
    // out.
    Rows out;
    auto& g = *form->Stringgrid;
    for (int r = 1; r < g.RowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 1; c < g.ColCount(); ++c) row.push_back(g.GetCells(c, r));
      out.push_back(row);
    }
    return out;
  }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::vector<std::unique_ptr<TSloupecRol>> defs;
  std::unique_ptr<THrprik> form;
};

void SetClipboard(const char* text) { QApplication::clipboard()->setText(QString::fromUtf8(text)); }

}  // namespace

TEST(WLFormClipboard, ReplaceAndPasteNeedThePassphrase) {
  ClipForm f({{"a", "b", "c"}});
  auto& form = *f.form;
  const auto allowed = [&] {
    return form.MNahradtext->isEnabled() && form.VlozRdSchranka->isVisible() && form.MnVlozitRadkySchr->isVisible() &&
           form.MnVlozitSloupecSchr->isVisible();
  };
  EXPECT_FALSE(form.MNahradtext->isEnabled());
  EXPECT_FALSE(form.MnVlozitSloupecSchr->isVisible());
  // The comparison is exact: capitals, a trailing space or an empty answer leave everything
  // locked.
  for (const char* wrong : {"TEVUN", "tevun ", ""}) {
    f.host->queue_text(std::string(wrong));
    form.MPovolReplaceExecute();
    EXPECT_FALSE(form.MNahradtext->isEnabled()) << wrong;
  }
  // No answer is queued for this call, which the host reports as a cancelled prompt.
  form.MPovolReplaceExecute();  // cancelled
  EXPECT_FALSE(form.MNahradtext->isEnabled());
  f.host->queue_text(std::string("tevun"));
  form.MPovolReplaceExecute();
  EXPECT_TRUE(allowed());
  form.MPovolVkladatSchranku(false);
  EXPECT_FALSE(allowed());
}

TEST(WLFormClipboard, PastedRowsStayInsideTheGridAndSkipReadOnlyCells) {
  ClipForm f({{"a", "b", "c"}, {"d", "e", "f"}});
  auto& g = *f.form->Stringgrid;
  g.SetCellEditable(2, 1, false);
  g.FocusCell(1, 1, true);
  // Four lines of uneven length for a grid with two rows and three data columns, pasted from its
  // first cell.
  SetClipboard("1\t2\r\n3\t4\t5\t6\r\n7\t8\r\nlast");
  f.form->MnVlozitRadkySchrClick();
  // "2" is dropped at the read-only cell without shifting its neighbours, "6" falls beyond the
  // last column, and the third and fourth lines beyond the last row.
  EXPECT_EQ(f.Cells(), (Rows{{"1", "b", "c"}, {"3", "4", "5"}}));
  // a 3 x 3 block at the last row writes its first line only
  g.FocusCell(1, 2, true);
  SetClipboard("x\ty\tz\r\nq\tq\tq\r\nq\tq\tq\r\n");
  f.form->MnVlozitRadkySchrClick();
  EXPECT_EQ(f.Cells(), (Rows{{"1", "b", "c"}, {"x", "y", "z"}}));
}

TEST(WLFormClipboard, PastedColumnCombinesAndCopiesUseTabsAndCrLf) {
  ClipForm f({{"Novák", "2,5", ""}, {"Kovanda", "2", ""}, {"Dvořák", "5", ""}});
  auto& g = *f.form->Stringgrid;
  g.FocusCell(2, 1, true);
  SetClipboard("1\r\n1\r\nx");  // the last line without a line end counts here
  f.form->VlozSloupecSchranky(TPasteColumnMode::Add);
  // 2,5 + 1 is written back with a point although the separator is a comma.
  EXPECT_EQ(f.Cells()[0][1], "3.5");
  EXPECT_EQ(f.Cells()[1][1], "3");
  // "x" is not a number, so adding it leaves the 5 as it was.
  EXPECT_EQ(f.Cells()[2][1], "5");
  g.FocusCell(1, 2, true);
  f.form->KopirovatRadek();
  // Tabs stand between the cells, so the empty third cell shows as a trailing tab; a copied row
  // ends with CR LF.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Kovanda\t3\t\r\n");
  f.form->KopirovatSloupecClick();
  // The whole column is copied whichever row has the focus, with CR LF between the values but none
  // after the last.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Novák\r\nKovanda\r\nDvořák");
}

TEST(WLFormClipboard, PasteModeIsChosenAndMarkedRowsAreCopied) {
  ClipForm f({{"Novák", "ab", ""}, {"Kovanda", "5", ""}, {"Dvořák", "1", ""}});
  auto& g = *f.form->Stringgrid;
  std::vector<std::string> offered;
  int choice = 0;
  // Stands in for the popup menu: it keeps the offered captions and answers with choice, counted
  // from 1, where 0 means closed without choosing.
  f.form->FChoosePasteMode = [&](const std::vector<std::string>& items) {
    offered = items;
    return choice;
  };
  g.FocusCell(2, 1, true);
  SetClipboard("X\r\n");
  f.form->MnVlozitSloupecSchrClick();  // closed without a choice
  EXPECT_EQ(offered, (std::vector<std::string>{"Nahradit", "Přičíst", "Odečíst", "Přidat za", "Přidat před"}));
  EXPECT_EQ(f.Cells()[0][1], "ab");
  EXPECT_FALSE(f.form->Edit.DataChanged());
  choice = 5;  // "Přidat před"
  f.form->MnVlozitSloupecSchrClick();
  // The pasted text goes in front of the old one: "X" and "ab" give "Xab".
  EXPECT_EQ(f.Cells()[0][1], "Xab");
  EXPECT_TRUE(f.form->Edit.DataChanged());

  // Marked rows by their first data column; none marked gives an empty text.
  f.form->Koprovatoznaendky1Click();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "");
  // The arguments are column, row and mark, so rows 1 and 3 are marked here in their first data
  // column.
  g.SetCellMarked(1, 1, 1);
  g.SetCellMarked(1, 3, 1);
  g.SetCellMarked(2, 2, 1);  // not in column 1: not copied
  f.form->Koprovatoznaendky1->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Novák\tXab\t\r\nDvořák\t1\t\r\n");
}
