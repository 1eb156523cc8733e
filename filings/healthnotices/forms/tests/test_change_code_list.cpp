// The change-code list opened as form 85 through the table dispatcher: the
// 23 built-in codes in their order, and no cell that can be typed into.
#include <gtest/gtest.h>

#include <QTimer>

#include <string>
#include <vector>

#include "filings/healthnotices/forms/ChangeCodeList.h"
#include "mainwindow/engine/TableDispatch.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/editors/editor_test_support.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::healthnotices::forms {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads the whole grid from the open screen and compares it with a code list built separately, so
// order, texts and number of rows are checked at once.
TEST(ChangeCodeListScreen, ShowsTheTwentyThreeCodesReadOnly) {
  (void)qt_test_app();
  editors::master::testing::EditorCompany company;
  company.WriteParamFile();
  tableview::ClearTableFormOpeners();
  RegisterChangeCodeList();
  Rows grid;
  bool shown = false, read_only = false, rows_editable = true;
  std::vector<bool> editable;
  // Queued before the form is opened and run by its event loop; everything needed later is copied
  // out here, before the close.
  QTimer::singleShot(0, [&] {
    THrOzZamSKovraRoluj* s = ChangeCodeListScreen();
    if (s == nullptr || !s->Form) return;
    shown = true;
    ui::TKovraGrid& g = *s->Form->Stringgrid;
    for (int r = 1; r < g.RowCount(); ++r) {
      std::vector<std::string> row;
      for (const char* ident : {"KodHOZ", "ZkrHOZ", "TxtHOZ"}) row.push_back(g.GetCells(s->ColumnIndexByName(ident) + 1, r));
      // Grid rows without a code are left out, so an empty row the grid may keep does not count as
      // a code.
      if (!row[0].empty()) grid.push_back(row);
    }
    // Starts at 1, past the fixed column.
    for (int c = 1; c < g.ColCount(); ++c) editable.push_back(g.GetColumnEditable(c));
    read_only = s->Form->FReadOnly;
    rows_editable = s->Form->FRowsEditable;
    s->Form->close();
  });
  mainwindow::OpenTableForm(kChangeCodeListForm, false, "", nullptr, nullptr, -1);
  // Cleared ahead of the first assertion, which would leave the test early and keep the
  // registration for the tests after it.
  tableview::ClearTableFormOpeners();
  ASSERT_TRUE(shown) << ::testing::PrintToString(company.Messages());
  // The expected rows come from the list object by the same three keys the grid columns are named
  // with.
  payrolldata::TObjectListHrOzZamS codes;
  Rows expected;
  for (int i = 0; i < codes.Count(); ++i) {
    std::vector<std::string> row;
    for (const char* key : {"KodHOZ", "ZkrHOZ", "TxtHOZ"}) {
      std::string text;
      double value = 0;
      (void)codes.ItemAt(i)->GetItemByKey(key, text, value);
      row.push_back(text);
    }
    expected.push_back(row);
  }
  // Fixes the number on its own, since the comparison below would also hold if both sides lost a
  // code.
  EXPECT_EQ(codes.Count(), 23);
  EXPECT_EQ(grid, expected);
  EXPECT_TRUE(read_only);
  EXPECT_FALSE(rows_editable);
  // Compares with a list of the same length holding false for every column read.
  EXPECT_EQ(editable, std::vector<bool>(editable.size(), false));
}

}  // namespace
}  // namespace pel::filings::healthnotices::forms
