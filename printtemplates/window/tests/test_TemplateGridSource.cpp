/*
 * Checks how a grid form becomes the input of a template merge and how its menu actions pass the
 * form on. Each test builds a real form with three rows of data, changes column widths and row
 * marks, and then either converts the form directly or triggers an action and catches the
 * resulting call. The callbacks sit in the current app context, which the tests share, so the
 * fixture clears them when it goes. Dialogs go to a recording host, where a test can compare the
 * texts shown.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/rtf/TemplateMerge.h"
#include "printtemplates/window/TemplateGridSource.h"
#include "printtemplates/window/tests/window_test_app.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::tableview::template_grid_testing {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// A form with the columns "Příjmení", "Útvar" and "Částka" over three
// employees' rows.
struct TemplateForm {
  // App() comes before the form because Qt widgets need an application object. The host is given
  // away to the scoped holder, so the raw pointer is taken first and stays usable only as long as
  // that holder lives.
  TemplateForm() {
    printtemplates::window::testing::App();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    form = std::make_unique<THrprik>();
    auto& g = *form->Stringgrid;
    const std::vector<std::string> captions{"Příjmení", "Útvar", "Částka"};
    const Cells rows{{"Novák", "12", "1234567"}, {"Dvořák", "3", "800"}, {"Malá", "12", "15"}};
    // Four by four leaves column 0 for the row numbers and row 0 for the captions around the 3 x 3
    // data. Data indexes are therefore one lower than grid indexes: cell (3, 1) takes rows[0][2],
    // "1234567".
    g.SetColObjectCount(4);
    g.SetRowObjectCount(4);
    for (int c = 1; c <= 3; ++c) g.SetCells(c, 0, captions[static_cast<std::size_t>(c - 1)]);
    for (int r = 1; r <= 3; ++r) {
      g.SetCells(0, r, std::to_string(r));
      for (int c = 1; c <= 3; ++c) g.SetCells(c, r, rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]);
    }
    // A non-zero width makes each column count as shown; the tests hide a column by setting its
    // width to 0.
    for (int c = 0; c <= 3; ++c) g.SetColWidths(c, 60);
  }
  // The callbacks installed by the tests capture locals by reference. Left in the shared context,
  // they would outlive those locals and could be called from the next test.
  ~TemplateForm() { pel::base::CurrentAppContext().ClearLayerOpeners(); }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  // Declared last so that it is destroyed first, while the recording host is still installed.
  std::unique_ptr<THrprik> form;
};

TEST(TemplateGridOf, TheShownColumnsInTheirOrderWithTheMarkedRows) {
  struct Case {
    const char* name;
    std::vector<int> hidden;
    std::vector<int> marked;
    Cells cells;
    std::vector<bool> marks;
  };
  // Both expected lists start with the caption row, so marks has one entry more than there are
  // data rows. Marking rows 1 and 3 gives {false, true, false, true}, with index 0 for the
  // captions.
  const Case cases[] = {
      {"every column, no mark",
       {},
       {},
       {{"", "Příjmení", "Útvar", "Částka"},
        {"1", "Novák", "12", "1234567"},
        {"2", "Dvořák", "3", "800"},
        {"3", "Malá", "12", "15"}},
       {false, false, false, false}},
      {"a hidden column is left out, the next keeps its place",
       {2},
       {1, 3},
       {{"", "Příjmení", "Částka"}, {"1", "Novák", "1234567"}, {"2", "Dvořák", "800"}, {"3", "Malá", "15"}},
       {false, true, false, true}},
      {"the number column stays even when hidden",
       {0, 1},
       {2},
       {{"", "Útvar", "Částka"}, {"1", "12", "1234567"}, {"2", "3", "800"}, {"3", "12", "15"}},
       {false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh form for each case keeps the widths and marks of one case out of the next.
    TemplateForm f;
    for (int col : c.hidden) f.form->Stringgrid->SetColWidths(col, 0);
    for (int row : c.marked) f.form->MarkRow(row);
    const printtemplates::rtf::TemplateGrid grid = printtemplates::window::TemplateGridOf(*f.form);
    EXPECT_EQ(grid.cells, c.cells);
    EXPECT_EQ(grid.marked, c.marks);
  }
}

TEST(TemplateGridOf, TheMergeFindsTheShownColumnsByTheirCaptions) {
  TemplateForm f;
  f.form->Stringgrid->SetColWidths(2, 0);
  f.form->MarkRow(2);
  const printtemplates::rtf::TemplateGrid grid = printtemplates::window::TemplateGridOf(*f.form);
  const printtemplates::rtf::TemplateValues values(&grid, {}, {});
  // The tag spells the caption with a small p and still finds the column. P08 pads the five
  // letters of "Novák" with three spaces.
  EXPECT_EQ(values.Value(printtemplates::rtf::TemplateValues::ParseTag("vpříjmení-P08"), 1), "Novák   ");
  // The grouped number has nine characters and P05 asks for five: the width pads short values but
  // does not cut long ones.
  EXPECT_EQ(values.Value(printtemplates::rtf::TemplateValues::ParseTag("vČástka-P05-M02"), 1), "1 234 567");
  // Hidden: not offered, not filled.
  EXPECT_EQ(values.Value(printtemplates::rtf::TemplateValues::ParseTag("vÚtvar"), 1), "...");
  EXPECT_EQ(printtemplates::rtf::EligibleRows(grid, true), std::vector<int>{2});
  // The widths come from the longest cell of a column: "Dvořák" gives 06 and "1234567" gives 07.
  // The hidden column has no entry.
  EXPECT_EQ(printtemplates::rtf::GridItemList(grid),
            (std::vector<std::string>{"Poř.-P03", "Příjmení-P06", "Částka-P07"}));
}

TEST(THrprikTemplateWindow, TheCommandHandsTheGridToTheWindow) {
  TemplateForm f;
  f.form->show();
  std::vector<printtemplates::window::TGridTemplateRequest> opened;
  auto& openers = pel::base::CurrentAppContext().LayerOpeners<pel::tableview::TGridFormOpeners>();
  // The request the template window builds from the form it is handed.
  openers.template_window = [&](THrprik& form, bool only_selected) {
    EXPECT_EQ(&form, f.form.get());
    opened.push_back(printtemplates::window::TemplateRequestOf(form, only_selected));
  };
  f.form->Ve1->trigger();
  f.form->JenVybran1->trigger();  // no marked row: refused before the window
  // The comparison covers the whole recorded text, so it also proves that the first action, for
  // all rows, showed no message.
  EXPECT_EQ(f.host->texts(), "Pro tisk není vybrán žádný řádek.");
  f.form->MarkRow(3);
  f.form->JenVybran1->trigger();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_FALSE(opened[0].only_selected);
  EXPECT_TRUE(opened[1].only_selected);
  EXPECT_EQ(opened[1].grid.cells.size(), 4u);
  EXPECT_EQ(printtemplates::rtf::EligibleRows(opened[1].grid, opened[1].only_selected), std::vector<int>{3});
  EXPECT_EQ(opened[1].grid.cells[3][1], "Malá");
  EXPECT_FALSE(opened[0].item_texts);  // a form without a table view
}

TEST(THrprikTemplateWindow, TheListScreensViewGivesTheItemTexts) {
  TemplateForm f;
  TExtTableIndexFilter view;
  f.form->FTemplateItemView = &view;
  std::shared_ptr<printtemplates::rtf::ItemTextSource> texts;
  auto& openers = pel::base::CurrentAppContext().LayerOpeners<pel::tableview::TGridFormOpeners>();
  openers.template_window = [&](THrprik& form, bool only_selected) {
    // Only the text source is kept from the request. The lookups below run after the callback has
    // returned, so the shared pointer must keep the source usable by itself.
    texts = printtemplates::window::TemplateRequestOf(form, only_selected).item_texts;
  };
  f.form->Ve1->trigger();
  ASSERT_TRUE(texts);
  EXPECT_EQ(printtemplates::rtf::TextItemValue("TXT_2e", "1", *texts), "žena");
  EXPECT_EQ(texts->WorkStateName(7), "mimo evidenční stav");
}

TEST(THrprikTemplateWindow, AScreensOwnHandOverComesFirstAndNothingOpensWithoutAWindow) {
  TemplateForm f;
  int own = 0, window = 0;
  f.form->Ve1->trigger();  // neither installed: nothing happens
  auto& openers = pel::base::CurrentAppContext().LayerOpeners<pel::tableview::TGridFormOpeners>();
  openers.template_window = [&](THrprik&, bool) { ++window; };
  // With both callbacks installed, the form's own one must take the call and the shared opener
  // must not run as well.
  f.form->FOnPrintThroughTemplate = [&](bool) { ++own; };
  f.form->Ve1->trigger();
  EXPECT_EQ(own, 1);
  EXPECT_EQ(window, 0);
  EXPECT_EQ(f.host->texts(), "");
}

}  // namespace
}  // namespace pel::tableview::template_grid_testing
