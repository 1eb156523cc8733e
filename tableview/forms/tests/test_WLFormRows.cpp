#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::THrprik;
using ui::TSloupecRol;
using Texts = std::vector<std::string>;

namespace {

// Two editable text columns; the rows are given as "a|b".
struct RowsForm {
  explicit RowsForm(const Texts& rows) {
    App();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs = host.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    form = std::make_unique<THrprik>();
    auto& g = *form->Stringgrid;
    g.SetColObjectCount(3);
    for (int c = 1; c <= 2; ++c) {
      defs.push_back(TSloupecRol::Create("C" + std::to_string(c), "C", "", 60, 0, "F", 1, 10, true, 0, 228, nullptr,
                                         "Sloupec " + std::to_string(c), "", nullptr, false, c == 2));
      g.GetColumnParams(c)->Definition = defs.back().get();
      g.SetColumnName(c, "C" + std::to_string(c));
    }
    g.SetRowObjectCount(static_cast<int>(rows.size()) + 1);
    for (int c = 1; c <= 2; ++c) g.ReloadCellParams(c, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto bar = rows[i].find('|');
      g.SetCells(1, static_cast<int>(i) + 1, rows[i].substr(0, bar));
      g.SetCells(2, static_cast<int>(i) + 1, rows[i].substr(bar + 1));
    }
    form->Ciselnik();
    form->show();
    QApplication::setActiveWindow(form.get());
    g.setFocus();
    QApplication::processEvents();
  }
  Texts Rows() const {
    Texts out;
    auto& g = *form->Stringgrid;
    for (int r = 1; r < g.RowCount(); ++r)
      out.push_back(g.GetCells(0, r) + ":" + g.GetCells(1, r) + "|" + g.GetCells(2, r));
    return out;
  }
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::vector<std::unique_ptr<TSloupecRol>> defs;
  std::unique_ptr<THrprik> form;
};

}  // namespace

TEST(THrprikRows, EmptyCellsRowsAndColumns) {
  RowsForm f({".|00:00", ":|00000.00.00", "0|", " | ", "x|"});
  EXPECT_TRUE(f.form->JeprazdnyRadek(1));
  EXPECT_TRUE(f.form->JeprazdnyRadek(2));
  EXPECT_FALSE(f.form->JeprazdnyRadek(3));  // "0" is a value
  EXPECT_TRUE(f.form->JeprazdnyRadek(4));
  EXPECT_TRUE(f.form->JeprazdnyRadek(0));
  EXPECT_FALSE(f.form->IsTableEmpty());
  EXPECT_TRUE(f.form->JePrazdnySloupec(2, false));
  EXPECT_FALSE(f.form->JePrazdnySloupec(1, true));  // "x"
  f.form->Stringgrid->SetCells(1, 5, "0.00");
  EXPECT_TRUE(f.form->JePrazdnySloupec(1, true));
  EXPECT_FALSE(f.form->JePrazdnySloupec(1, false));
}

TEST(THrprikRows, InsertAndDeleteRowsByTheirKeys) {
  RowsForm f({"a|1", "b|2", "c|3"});
  std::vector<std::pair<int, int>> positions;
  f.form->FOnRowPosition = [&](int row, int rows) { positions.emplace_back(row, rows); };
  auto& g = *f.form->Stringgrid;
  g.SetRow(2);
  QTest::keyClick(&g, Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(f.Rows(), (Texts{"1:a|1", "2:|", "3:b|2", "4:c|3"}));
  EXPECT_TRUE(f.form->MUlozitZmeny->isEnabled());
  EXPECT_FALSE(f.form->Edit.DataChanged());

  // Rows are deleted only in edit mode.
  QTest::keyClick(&g, Qt::Key_Z, Qt::AltModifier);
  EXPECT_EQ(f.Rows().size(), 4U);
  f.form->Editace->trigger();
  g.SetRow(3);
  positions.clear();
  QTest::keyClick(&g, Qt::Key_Y, Qt::AltModifier);
  EXPECT_EQ(f.Rows(), (Texts{"1:a|1", "2:|", "3:c|3"}));
  EXPECT_TRUE(f.form->Edit.DataChanged());
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.back(), std::make_pair(3, 3));
  // The last row is emptied, never deleted.
  g.SetRow(3);
  QTest::keyClick(&g, Qt::Key_Z, Qt::AltModifier);
  QTest::keyClick(&g, Qt::Key_Z, Qt::AltModifier);
  EXPECT_EQ(f.Rows(), (Texts{"1:a|1", "2:|", "3:|"}));
  EXPECT_TRUE(g.IsCellEditable(1, 3));
}

TEST(THrprikRows, MaximumRowsAndTheTrailingRow) {
  RowsForm f({"a|1", "b|2", "c|3", "d|4", "e|5"});
  f.form->FMaxRows = 5;
  f.form->Stringgrid->SetRow(1);
  f.form->VloztRadek->trigger();
  EXPECT_TRUE(f.dialogs->saw("Již načteno maximum řádků"));
  EXPECT_EQ(f.Rows().size(), 5U);
  f.form->EnsureTrailingRow();
  EXPECT_EQ(f.Rows().size(), 5U);
  f.form->FMaxRows = 10;
  f.form->EnsureTrailingRow();
  f.form->EnsureTrailingRow();  // the last row is empty now: no second one
  EXPECT_EQ(f.Rows().back(), "6:|");
  EXPECT_EQ(f.Rows().size(), 6U);

  RowsForm ro({});
  ro.form->FReadOnly = true;
  ro.form->EnsureTrailingRow();
  EXPECT_EQ(ro.Rows(), (Texts{"1:|"}));
  ro.form->EnsureTrailingRow();
  EXPECT_EQ(ro.Rows().size(), 1U);
}

TEST(THrprikRows, CommittingTheLastRowAddsAnEmptyRow) {
  RowsForm f({"a|1"});
  f.form->Editace->trigger();
  auto& g = *f.form->Stringgrid;
  g.SetCol(1);
  g.SetRow(1);
  QTest::keyClick(&g, Qt::Key_Return);
  ASSERT_TRUE(g.InplaceEditor() && g.InplaceEditor()->isVisible());
  QTest::keyClicks(g.InplaceEditor(), "z");
  QTest::keyClick(g.InplaceEditor(), Qt::Key_Return);
  EXPECT_EQ(f.Rows(), (Texts{"1:az|1", "2:|"}));
}

TEST(THrprikRows, InvalidAndEmptyRowsAreRemovedInOnePass) {
  RowsForm two({"a|1", "b|2"});
  int current = 2;
  two.form->OdstranNeplatneRadky({"2", "2"}, current);
  EXPECT_EQ(two.Rows(), (Texts{"1:|"}));  // the first deleted, the second cleared
  EXPECT_TRUE(two.form->Stringgrid->isVisible());

  RowsForm f({"a|1", "b|2", "c|3", "d|4"});
  current = 4;
  f.form->OdstranNeplatneRadky({"0", "2", "1", "2"}, current);
  EXPECT_EQ(f.Rows(), (Texts{"1:a|1", "2:c|3", "3:|"}));
  EXPECT_EQ(current, 3);

  RowsForm e({"a|1", "|", "b|2", " .|", "c|3"});
  e.form->Stringgrid->SetCellMessage(1, 3, "hlášení");
  e.form->OdstranPrazDneRadky();
  EXPECT_EQ(e.Rows(), (Texts{"1:a|1", "2:b|2", "3:c|3", "4:|"}));
  EXPECT_EQ(e.form->Stringgrid->GetCellMessage(1, 2), "hlášení");  // the state moved with its row
  EXPECT_EQ(e.form->Stringgrid->GetCellMessage(1, 4), "");

  // Before a save the first blank required cell of a used row is found.
  e.form->Stringgrid->SetCells(2, 2, "");
  const auto missing = e.form->FirstEmptyRequiredCell();
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->row, 2);
  EXPECT_EQ(missing->col, 2);
  EXPECT_EQ(missing->caption, "Sloupec 2");
}

TEST(THrprikRows, RowItemsFollowTheEditingState) {
  struct Case {
    const char* name;
    bool second;  // DisEnableBitBTn2
    bool on, rows_editable;
    bool rows_on;  // the four main-menu row items and the two pop-up ones
  };
  const Case cases[] = {
      {"on", false, true, true, true},         {"on, rows fixed", false, true, false, false},
      {"off", false, false, true, false},      {"second on", true, true, true, true},
      {"second on, rows fixed", true, true, false, false}, {"second off", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowsForm f({"a|1"});
    THrprik& form = *f.form;
    // Start from the opposite state, so that every switch shows.
    for (QAction* a : {form.VymRadek, form.ADellAllRows, form.ADelSelRows, form.VloztRadek, form.PVymRadek,
                       form.PVloztRadek})
      a->setEnabled(!c.on);
    for (QAction* a : {form.PVymRadek, form.PVloztRadek}) a->setVisible(!c.on);
    form.OtevritNavData->setEnabled(!c.on);
    form.FRowsEditable = c.rows_editable;
    if (c.second) form.DisEnableBitBTn2(c.on);
    else form.DisEnableBitBTn(c.on);
    for (QAction* a : {form.VymRadek, form.ADellAllRows, form.ADelSelRows, form.VloztRadek, form.PVymRadek,
                       form.PVloztRadek})
      EXPECT_EQ(a->isEnabled(), c.rows_on) << a->objectName().toStdString();
    EXPECT_EQ(form.PVymRadek->isVisible(), c.rows_on);
    EXPECT_EQ(form.PVloztRadek->isVisible(), c.rows_on);
    // Only the first offers supplying related data; only the second opens it.
    EXPECT_EQ(form.PDodatNavazujcData->isVisible(), !c.second && c.on);
    EXPECT_EQ(form.OtevritNavData->isEnabled(), c.second);
    EXPECT_EQ(form.POtevtriNavazujcData->isEnabled(), c.second && c.on);
  }
}

// The row items follow the edit switch "Zap/Vyp  editace ": on while editing,
// off when it is switched off again or the lock is refused.
TEST(THrprikRows, RowItemsFollowTheEditSwitch) {
  const auto rows_on = [](THrprik& form) {
    bool all = form.PVymRadek->isVisible() && form.PVloztRadek->isVisible();
    for (QAction* a : {form.VymRadek, form.ADellAllRows, form.ADelSelRows, form.VloztRadek, form.PVymRadek,
                       form.PVloztRadek})
      all = all && a->isEnabled();
    return all;
  };
  RowsForm f({"a|1"});
  THrprik& form = *f.form;
  form.FRowsEditable = true;
  form.Edit.callbacks.FOnLockData = [] { return true; };
  form.Editace->trigger();
  ASSERT_TRUE(form.Edit.EditMode());
  EXPECT_TRUE(rows_on(form));
  form.Editace->trigger();
  ASSERT_FALSE(form.Edit.EditMode());
  EXPECT_FALSE(rows_on(form));
  EXPECT_FALSE(form.PVymRadek->isVisible());

  RowsForm refused({"a|1"});
  THrprik& other = *refused.form;
  other.FRowsEditable = true;
  other.DisEnableBitBTn(true);
  other.Edit.callbacks.FOnLockData = [] { return false; };
  other.Editace->trigger();
  ASSERT_FALSE(other.Edit.EditMode());
  EXPECT_FALSE(rows_on(other));
  EXPECT_FALSE(other.PVloztRadek->isVisible());
}

// "Vložit prázdný  řádek" of "Editace" is offered while rows may change and
// puts an empty row in at the current one.
TEST(THrprikRows, TheEditMenusInsertEntryInsertsAnEmptyRow) {
  RowsForm f({"a|1", "b|2"});
  THrprik& form = *f.form;
  QAction* entry = form.findChild<QAction*>("MVloztRadek");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(form.MEditace->actions().contains(entry));
  EXPECT_EQ(entry->text().toStdString(), "Vložit prázdný  řádek");
  form.FRowsEditable = true;
  form.Edit.callbacks.FOnLockData = [] { return true; };
  form.Editace->trigger();
  ASSERT_TRUE(form.Edit.EditMode());
  EXPECT_TRUE(entry->isEnabled());
  form.Stringgrid->SetRow(2);
  QMenuBar* bar = form.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(form.MEditace->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.MEditace));
  QTest::mouseClick(form.MEditace, Qt::LeftButton, Qt::NoModifier, form.MEditace->actionGeometry(entry).center());
  QApplication::processEvents();
  EXPECT_EQ(f.Rows(), (Texts{"1:a|1", "2:|", "3:b|2"}));
  form.Editace->trigger();
  ASSERT_FALSE(form.Edit.EditMode());
  EXPECT_FALSE(entry->isEnabled());
}

TEST(THrprikRows, EmptyAndZeroColumnsHideAndLowerTotalsFollowTheRows) {
  RowsForm zeros({"a|0", "b|0.00", "|"});
  zeros.form->Stringgrid->SetColWidths(1, 60);
  zeros.form->Stringgrid->SetColWidths(2, 70);
  zeros.form->SkryjPrazdneANuloveSloupce();
  EXPECT_EQ(zeros.form->Stringgrid->ColWidths(1), 60);
  EXPECT_EQ(zeros.form->Stringgrid->ColWidths(2), 0);
  EXPECT_EQ(zeros.defs[1]->Width, 70);  // kept for showing the column again

  RowsForm f({"1|10", "2|20", "3|30"});
  std::map<int, std::string> shown;
  f.form->FLowerTotals.cols[0] = 1;
  f.form->FLowerTotals.cols[1] = 2;
  f.form->FLowerTotals.show = [&](int field, const std::string& text) { shown[field] = text; };
  // The frame computes its own value for column 1 only.
  f.form->FLowerTotals.own_value = [](int col) -> std::optional<double> {
    if (col == 1) return 7;
    return std::nullopt;
  };
  f.form->Editace->trigger();
  f.form->DeleteGridRow(1);
  // After a deletion the first field is the column's sum, whatever the frame computes.
  EXPECT_EQ(shown, (std::map<int, std::string>{{0, "5"}, {1, "50"}}));
  f.form->ZarovnejAUlozData(1, 2, 0, false, "5");
  EXPECT_EQ(shown, (std::map<int, std::string>{{0, "7"}, {1, "35"}}));
}

// "Speciální třídění" is offered only once a screen gives its order. The
// empty rows the order brings to the top go, the cursor stays on its data
// row, and the table keeps its empty row for typing at the end; a table
// that may not be sorted keeps its order.
TEST(THrprikRows, TheSpecialSortDropsTheEmptyRowsItBringsToTheTop) {
  struct Case {
    const char* what;
    int empty_rows;  // typed in with Alt+V above the first row
    bool sort_allowed;
    Texts rows;
  };
  const std::vector<Case> cases{
      {"one empty row", 1, true, {"1:a|1", "2:b|2", "3:c|3", "4:|"}},
      {"two empty rows", 2, true, {"1:a|1", "2:b|2", "3:c|3"}},
      {"sorting not allowed", 1, false, {"1:|", "2:c|3", "3:a|1", "4:b|2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RowsForm f({"c|3", "a|1", "b|2"});
    auto& g = *f.form->Stringgrid;
    EXPECT_FALSE(f.form->SpecSort->isVisible());
    EXPECT_FALSE(f.form->SpecSort->isEnabled());
    f.form->FSortAllowed = c.sort_allowed;
    for (int i = 0; i < c.empty_rows; ++i) {
      g.SetRow(1);
      QTest::keyClick(&g, Qt::Key_V, Qt::AltModifier);
    }
    f.form->SetSpecialSort([](const Texts& a, const Texts& b) { return a.at(1).compare(b.at(1)); });
    EXPECT_TRUE(f.form->SpecSort->isVisible());
    EXPECT_TRUE(f.form->SpecSort->isEnabled());
    g.SetRow(c.empty_rows + 2);  // on "a"
    f.form->SpecSort->trigger();
    Texts rows = f.Rows();
    // Sizing may leave an empty row for typing at the end.
    if (rows.size() > c.rows.size() && rows.back() == std::to_string(rows.size()) + ":|") rows.pop_back();
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(g.GetCells(1, g.Row()), "a");
  }
}
