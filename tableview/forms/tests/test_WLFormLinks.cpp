// Related data handed back: the opener's "Dodat navazující data" opens a
// related table, whose "Převzít" hands the chosen row back into the cell
// and its linked cells.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QtTest/QTest>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::THrprik;
using ui::TSloupecRol;
using Texts = std::vector<std::string>;

namespace {

// The opener: a cost centre picked from a related table ("STR", linked to
// its name "NAZEV") over two rows; the related table lists centres.
struct LinkedForms {
  LinkedForms() {
    App();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs = host.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    centre = TSloupecRol::Create("STR", "Středisko", "", 80, 0, "F1", 1, 10, true, 1, 5, &picks, "Středisko", "STR",
                                 &linked, false, false);
    name = TSloupecRol::Create("NAZEV", "Název", "", 80, 0, "F2", 1, 20, true, 0, 5, nullptr, "Název", "NAZEV",
                               nullptr, false, false);
    opener = NewForm({{"P1", "Praha"}, {"ZZ", "Zrušené"}});
    related = NewForm({{"B2", "Brno"}, {"X9", "Nikde"}, {"C3", "Cheb"}});
    related->FOpenerForm = opener.get();
    opener->FOnOpenRelatedForm = [this](int unit, int mode, const std::string& lookup) {
      calls.push_back(std::to_string(unit) + "," + std::to_string(mode) + "," + lookup);
      if (choices.empty()) return;  // closed without taking a row
      related->Stringgrid->SetRow(choices.front());
      choices.pop_front();
      related->BPrevzitClick();
    };
    opener->FOnCheckEditedCell = [this](int, int, bool, std::string& message, const std::string&,
                                        std::string& text) {
      if (text != refused) return true;
      message = "Středisko je uzavřené";
      return false;
    };
  }
  std::unique_ptr<THrprik> NewForm(const std::vector<Texts>& rows) {
    auto form = std::make_unique<THrprik>();
    auto& g = *form->Stringgrid;
    g.SetColObjectCount(3);
    g.GetColumnParams(1)->Definition = centre.get();
    g.GetColumnParams(2)->Definition = name.get();
    g.SetColumnName(1, "STR");
    g.SetColumnName(2, "NAZEV");
    g.SetRowObjectCount(static_cast<int>(rows.size()) + 1);
    for (int c = 1; c <= 2; ++c) g.ReloadCellParams(c, 0);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int c = 1; c <= 2; ++c) g.SetCells(c, static_cast<int>(r) + 1, rows[r][static_cast<std::size_t>(c - 1)]);
    form->Ciselnik();
    return form;
  }
  Texts Row(int row) const {
    return {opener->Stringgrid->GetCells(1, row), opener->Stringgrid->GetCells(2, row)};
  }

  ui::TStringList picks{"P1 [Praha]", "B2 [Brno]", "C3 [Cheb]"};
  ui::TStringList linked{"NAZEV"};
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::unique_ptr<TSloupecRol> centre, name;
  std::unique_ptr<THrprik> opener, related;
  std::deque<int> choices;  // the related table's rows the user takes, in turn
  std::string refused;      // a centre the opener's cell check refuses
  Texts calls;
};

}  // namespace

TEST(THrprikLinks, RelatedDataFillsTheCellAndItsLinkedCells) {
  struct Case {
    const char* name;
    int row;
    std::deque<int> choices;
    std::string refused;
    Texts cells;
    int opened;
    bool changed;
  };
  const Case cases[] = {
      {"a row taken", 1, {1}, "", {"B2", "Brno"}, 1, true},
      // Taken again while the check refuses the value.
      {"a refused value asks again", 1, {1, 3}, "B2", {"C3", "Cheb"}, 2, true},
      // A value the pick list does not hold is not taken; the old value stays.
      {"a value outside the pick list", 1, {2}, "", {"P1", "Praha"}, 1, false},
      {"nothing taken keeps a listed value", 1, {}, "", {"P1", "Praha"}, 1, false},
      // An old value that is no longer in the pick list is cleared.
      {"nothing taken clears an unlisted value", 2, {}, "", {"", "Zrušené"}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkedForms f;
    f.choices = c.choices;
    f.refused = c.refused;
    f.opener->Stringgrid->SetRow(c.row);
    f.opener->Stringgrid->SetCol(1);
    f.opener->PDodatNavazujcDataClick();
    EXPECT_EQ(f.Row(c.row), c.cells);
    EXPECT_EQ(f.calls, Texts(static_cast<std::size_t>(c.opened), "5,3,STR"));
    EXPECT_EQ(f.opener->Edit.DataChanged(), c.changed);
    EXPECT_FALSE(f.opener->FChoiceList.has_value());
  }
}

// The pop-up's "Dodat navazující data" is offered on a cell that opens a
// related table, in edit mode, and runs the supply from there; on a plain
// column and outside edit mode it is not.
TEST(THrprikLinks, ThePopUpSuppliesRelatedDataOnACellThatOpensARelatedTable) {
  LinkedForms f;
  f.opener->FFormKind = 4;
  f.opener->resize(400, 200);
  f.opener->show();
  auto& g = *f.opener->Stringgrid;
  auto* supply = f.opener->findChild<QAction*>("PDodatNavazujcData");
  auto* open = f.opener->findChild<QAction*>("POtevtriNavazujcData");
  ASSERT_NE(supply, nullptr);
  ASSERT_NE(open, nullptr);
  const auto click = [&g](int col, int row) {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                      g.CellRect(col, row).center() - g.viewport()->geometry().topLeft());
  };
  click(1, 1);
  EXPECT_TRUE(open->isEnabled());
  EXPECT_FALSE(supply->isEnabled());  // not while editing is off
  f.opener->Editace->trigger();
  ASSERT_TRUE(f.opener->Edit.EditMode());
  click(2, 1);
  EXPECT_FALSE(open->isEnabled());
  EXPECT_FALSE(supply->isEnabled());
  click(1, 1);
  EXPECT_TRUE(open->isEnabled());
  ASSERT_TRUE(supply->isEnabled());
  EXPECT_TRUE(supply->isVisible());
  f.choices = {1};
  supply->trigger();
  EXPECT_EQ(f.Row(1), (Texts{"B2", "Brno"}));
  EXPECT_EQ(f.calls, Texts{"5,3,STR"});
}

TEST(THrprikLinks, APlainColumnOpensNothingAndTheLastRowGetsANewRowAfter) {
  LinkedForms f;
  auto& g = *f.opener->Stringgrid;
  g.SetRow(2);
  g.SetCol(2);
  f.opener->PDodatNavazujcDataClick();
  EXPECT_TRUE(f.calls.empty());
  EXPECT_EQ(g.RowCount(), 4);  // the header, two rows and a new empty one
  EXPECT_EQ(f.opener->FFollowUpValue, "Zrušené");
}

TEST(THrprikLinks, TakingARowWaitsForSavedChangesAndHandsTheWholeRow) {
  LinkedForms f;
  f.related->Editace->trigger();
  f.related->NastavPriznakEdit(true);
  f.opener->FChoiceList.emplace();
  f.related->BPrevzitClick();
  EXPECT_TRUE(f.dialogs->saw("Nejprve uložte data a pak dejte převzít !!!"));
  EXPECT_TRUE(f.opener->FChoiceList->empty());

  LinkedForms g;
  g.opener->FChoiceList.emplace();
  g.related->Stringgrid->SetRow(3);
  g.related->BPrevzitClick();
  ASSERT_EQ(g.opener->FChoiceList->size(), 3U);
  EXPECT_EQ((*g.opener->FChoiceList)[1].text, "C3");
  EXPECT_EQ(THrprik::NajdiPoziciAliasu(*g.opener->FChoiceList, " nazev "), 2);
  EXPECT_EQ(THrprik::NajdiPoziciAliasu(*g.opener->FChoiceList, "OBEC"), -1);
  g.opener->FChoiceList->push_back({"x", "STR", -1});
  EXPECT_EQ(THrprik::NajdiPoziciAliasu(*g.opener->FChoiceList, "STR"), -2);
}

// In a follow-up table Enter takes the current row over as "Převzít" does,
// and closes it; while editing is on it leaves the row where it is.
TEST(THrprikLinks, EnterInAFollowUpTableTakesTheRowOver) {
  LinkedForms f;
  f.related->FFormKind = 3;
  f.related->show();
  f.opener->FChoiceList.emplace();
  f.related->Stringgrid->SetRow(3);
  QTest::keyClick(f.related->Stringgrid, Qt::Key_Return);
  ASSERT_EQ(f.opener->FChoiceList->size(), 3U);
  EXPECT_EQ((*f.opener->FChoiceList)[1].text, "C3");
  EXPECT_FALSE(f.related->isVisible());

  LinkedForms g;
  g.related->FFormKind = 3;
  g.related->show();
  g.related->Editace->trigger();
  g.opener->FChoiceList.emplace();
  g.related->Stringgrid->SetRow(1);
  QTest::keyClick(g.related->Stringgrid, Qt::Key_Return);
  EXPECT_TRUE(g.opener->FChoiceList->empty());
  EXPECT_TRUE(g.related->isVisible());
}
