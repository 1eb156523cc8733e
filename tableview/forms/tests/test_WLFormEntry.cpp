#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "core/text/S_STR.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::THrprik;
using pel::tableview::TPickItem;
using ui::TSloupecRol;

namespace {

// Name (text), amount (number with a "#" mask) and a town picked from a
// list, over three rows, in edit mode.
struct EntryForm {
  EntryForm() {
    App();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs = host.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    form = std::make_unique<THrprik>();
    auto& g = *form->Stringgrid;
    g.SetColObjectCount(4);
    name = TSloupecRol::Create("JMENO", "Jméno", "", 80, 0, "F1", 1, 10, true, 0, 228, nullptr, "Jméno", "",
                               nullptr, false, false);
    amount = TSloupecRol::Create("CASTKA", "Částka", "####", 60, 1, "F2", 5, 6, true, 0, 228, nullptr,
                                 "Částka", "", nullptr, false, false);
    town = TSloupecRol::Create("OBEC", "Obec", "", 80, 0, "F3", 1, 20, true, 1, 228, &towns, "Obec", "", nullptr,
                               false, false);
    g.GetColumnParams(1)->Definition = name.get();
    g.GetColumnParams(2)->Definition = amount.get();
    g.GetColumnParams(3)->Definition = town.get();
    g.SetRowObjectCount(4);
    for (int c = 1; c <= 3; ++c) g.ReloadCellParams(c, 0);
    g.SetColumnName(1, "JMENO");
    g.SetColumnName(2, "CASTKA");
    g.SetColumnName(3, "OBEC");
    const char* rows[3][3] = {{"Novák", "10", "Praha"}, {"Adam", "9", "Brno"}, {"Čech", "100", ""}};
    for (int r = 1; r <= 3; ++r) {
      g.SetCells(0, r, std::to_string(r));
      for (int c = 1; c <= 3; ++c) g.SetCells(c, r, rows[r - 1][c - 1]);
    }
    form->FOnGetPickList = [this](std::vector<TPickItem>& list, int, const std::string& ident, std::string&) {
      ++pick_lists;
      last_pick_ident = ident;
      return !list.empty();
    };
    form->show();
    QApplication::setActiveWindow(form.get());
    g.setFocus();
    QApplication::processEvents();
    form->Editace->trigger();
  }
  void GoTo(int col, int row) {
    form->Stringgrid->SetRow(row);
    form->Stringgrid->SetCol(col);
    form->Stringgrid->setFocus();
  }
  QWidget* Editor() const { return form->Stringgrid->InplaceEditor(); }
  bool EditorShown() const { return Editor() && Editor()->isVisible(); }
  std::string Cell(int col, int row) const { return form->Stringgrid->GetCells(col, row); }
  QLineEdit* PickEdit() const { return form->Nabidka->lineEdit(); }
  std::string PickText() const { return PickEdit()->text().toStdString(); }

  std::vector<std::string> towns{"Praha", "Brno", "Beroun", "A [jedna]", "A [dva]", "Plzeň"};
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::unique_ptr<TSloupecRol> name, amount, town;
  std::unique_ptr<THrprik> form;
  int pick_lists = 0;
  std::string last_pick_ident;
};

}  // namespace

TEST(THrprikEntry, TypingEnterCommitsAndEscRestoresTheCellAsEntered) {
  EntryForm f;
  std::vector<std::string> checked;
  f.form->FOnCheckEditedCell = [&](int, int, bool, std::string& message, const std::string& ident,
                                   std::string& text) {
    checked.push_back(ident + "=" + text);
    if (text == "NovákX") return true;
    message = "Chybné jméno";
    return false;
  };
  f.GoTo(1, 1);
  QTest::keyClick(f.form->Stringgrid, Qt::Key_Return);  // opens the editor
  ASSERT_TRUE(f.EditorShown());
  QTest::keyClicks(f.Editor(), "Y");
  EXPECT_EQ(f.Cell(1, 1), "NovákY");
  // A refused value keeps the editor, flags the cell and holds the cursor.
  QTest::keyClick(f.Editor(), Qt::Key_Return);
  EXPECT_TRUE(f.EditorShown());
  EXPECT_EQ(f.form->Stringgrid->GetCellMessage(1, 1), "Chybné jméno");
  EXPECT_EQ(f.form->Stringgrid->GetCellErrorLevel(1, 1), 1);
  f.form->Stringgrid->SetRow(2);
  EXPECT_EQ(f.form->Stringgrid->Row(), 1);
  // Esc brings back text, value and message of the cell as it was entered.
  QTest::keyClick(f.Editor(), Qt::Key_Escape);
  EXPECT_FALSE(f.EditorShown());
  EXPECT_EQ(f.Cell(1, 1), "Novák");
  EXPECT_EQ(f.form->Stringgrid->GetCellMessage(1, 1), "");
  EXPECT_EQ(f.form->Stringgrid->GetCellErrorLevel(1, 1), 0);
  EXPECT_FALSE(f.form->Edit.DataChanged());

  QTest::keyClick(f.form->Stringgrid, Qt::Key_Return);
  QTest::keyClicks(f.Editor(), "X");
  QTest::keyClick(f.Editor(), Qt::Key_Return);
  EXPECT_EQ(f.Cell(1, 1), "NovákX");
  EXPECT_TRUE(f.form->Edit.DataChanged());
  EXPECT_TRUE(f.form->MUlozitZmeny->isEnabled());
  EXPECT_EQ(checked, (std::vector<std::string>{"JMENO=NovákY", "JMENO=NovákY", "JMENO=NovákX"}));
}

// A refusal shown in a box over the form: the box takes the focus while it
// is shown; when it goes the cell's editor is where it was, the focus back
// in it, the refused text selected, and what she types replaces it.
TEST(THrprikEntry, ARefusalInABoxLeavesTheEditorOnTheCellToTypeOver) {
  EntryForm f;
  QWidget box;
  auto* ok = new QPushButton("OK", &box);
  f.form->FOnCheckEditedCell = [&](int, int, bool, std::string& message, const std::string&, std::string& text) {
    if (text == "Svoboda") return true;
    box.show();
    QApplication::setActiveWindow(&box);
    ok->setFocus();
    message = "Chybné jméno";
    return false;
  };
  f.GoTo(1, 1);
  QTest::keyClick(f.form->Stringgrid, Qt::Key_Return);
  ASSERT_TRUE(f.EditorShown());
  QTest::keyClicks(f.Editor(), "X");
  QTest::keyClick(f.Editor(), Qt::Key_Tab);
  // The window system gives the form back its activation once the box is gone.
  box.hide();
  QApplication::setActiveWindow(f.form.get());
  ASSERT_TRUE(f.EditorShown());
  EXPECT_EQ(f.form->Stringgrid->Col(), 1);
  EXPECT_EQ(QApplication::focusWidget(), f.Editor());
  QTest::keyClicks(QApplication::focusWidget(), "Svoboda");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(f.Cell(1, 1), "Svoboda");
  EXPECT_EQ(f.form->Stringgrid->Col(), 2);
}

TEST(THrprikEntry, CellCheckRules) {
  EntryForm f;
  f.form->Stringgrid->GetColumnParams(1)->Definition->Unique = true;
  f.form->Stringgrid->ReloadCellParams(1, 0);
  struct Case {
    int col;
    const char* text;
    bool ok;
    const char* message;
  } cases[] = {
      {2, "-12", true, ""},
      {2, " +12", true, ""},
      {2, "-12-", false, "Špatně zadáné záporné znaménko!!!"},
      {2, "1-2", false, "Špatně zadáné záporné znaménko!!!"},
      {1, "Adam", false, "V tomto sloupci nesmí být více stejných položek !!!"},
      {1, "Novák", true, ""},  // its own row does not count
      {1, "Bílý", true, ""},
  };
  for (const auto& c : cases) {
    f.dialogs->clear();
    std::string text = c.text;
    EXPECT_EQ(f.form->CheckAndCommitCell(c.col, 1, true, "X", text), c.ok) << c.text;
    EXPECT_EQ(f.form->Stringgrid->GetCellMessage(c.col, 1), c.message) << c.text;
    EXPECT_EQ(f.dialogs->saw(c.message), !c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(f.Cell(c.col, 1), pel::core::TrimSpaces(c.text));
    }
  }
  // A message beginning with a double quote takes the value and flags it;
  // a check that throws refuses without a message.
  f.form->FOnCheckEditedCell = [](int, int, bool, std::string& m, const std::string&, std::string& t) {
    if (t == "boom") throw std::runtime_error("x");
    m = "\"jen upozornění";
    return false;
  };
  std::string text = "7";
  EXPECT_TRUE(f.form->CheckAndCommitCell(2, 2, true, "X", text));
  EXPECT_EQ(f.Cell(2, 2), "7");
  EXPECT_EQ(f.form->Stringgrid->GetCellErrorLevel(2, 2), 1);
  text = "boom";
  EXPECT_FALSE(f.form->CheckAndCommitCell(2, 2, true, "X", text));
  EXPECT_EQ(f.Cell(2, 2), "7");
}

TEST(THrprikEntry, NumbersAreStoredInTheirFullFormAndTextsTrimmed) {
  EntryForm f;
  struct Case {
    int col;
    const char* typed;
    const char* stored;
  } cases[] = {
      {2, "12,5", "12,50"},  {2, "12, 5", "12,05"}, {2, ",5", "0,50"},
      {2, " -3,25 ", "-3,25"}, {2, "40", "40"},     {1, "  Jan  Novák ", "Jan  Novák"},
  };
  for (const auto& c : cases) {
    std::string text = c.typed;
    EXPECT_TRUE(f.form->CheckAndCommitCell(c.col, 2, true, "X", text)) << c.typed;
    EXPECT_EQ(text, c.stored) << c.typed;
    EXPECT_EQ(f.Cell(c.col, 2), c.stored) << c.typed;
  }
}

TEST(THrprikEntry, PickListCompletesRefusesAmbiguousValuesAndEscRestores) {
  EntryForm f;
  f.form->Stringgrid->SetCellData(3, 1, 42);
  f.GoTo(3, 1);
  QTest::keyClicks(f.form->Stringgrid, "b");
  ASSERT_TRUE(f.form->Nabidka->isVisible());
  EXPECT_EQ(f.last_pick_ident, "OBEC");
  EXPECT_TRUE(f.form->Stringgrid->ComboShown);
  // "b" completes to the first item, the tail selected for further typing.
  EXPECT_EQ(f.PickText(), "Brno");
  EXPECT_EQ(f.PickEdit()->selectedText().toStdString(), "rno");
  QTest::keyClicks(f.form->Nabidka, "e");
  EXPECT_EQ(f.PickText(), "Beroun");
  // Backspace deletes the tail and does not complete again.
  QTest::keyClick(f.form->Nabidka, Qt::Key_Backspace);
  EXPECT_EQ(f.PickText(), "Be");
  // While the pick list is open no other cell may be selected.
  f.form->Stringgrid->SetRow(2);
  EXPECT_EQ(f.form->Stringgrid->Row(), 1);

  // An ambiguous value is refused and the pick list stays.
  f.PickEdit()->setText("a");
  QTest::keyClick(f.form->Nabidka, Qt::Key_Return);
  EXPECT_TRUE(f.dialogs->saw("Zadaná hodnota položky \"Obec\" není jednoznačná, ukončete ESC , nebo vyberte jinou hodnotu"));
  EXPECT_TRUE(f.form->Nabidka->isVisible());
  f.PickEdit()->setText("Kolín");
  QTest::keyClick(f.form->Nabidka, Qt::Key_Return);
  EXPECT_TRUE(f.dialogs->saw("\"Obec\" ve výběru nenalezena"));
  EXPECT_EQ(f.Cell(3, 1), "Praha");

  // Esc after several completions restores text and attached value.
  QTest::keyClick(f.form->Nabidka, Qt::Key_Escape);
  EXPECT_FALSE(f.form->Nabidka->isVisible());
  EXPECT_FALSE(f.form->Stringgrid->ComboShown);
  EXPECT_EQ(f.Cell(3, 1), "Praha");
  EXPECT_EQ(f.form->Stringgrid->GetCellData(3, 1), 42);
  EXPECT_FALSE(f.form->Edit.DataChanged());

  // A value matching up to " [" is taken, the cell gets the item's own text.
  QTest::keyClick(f.form->Stringgrid, Qt::Key_Return);
  ASSERT_TRUE(f.form->Nabidka->isVisible());
  EXPECT_EQ(f.PickText(), "Praha");
  f.PickEdit()->setText("a [DVA]");
  QTest::keyClick(f.form->Nabidka, Qt::Key_Return);
  EXPECT_FALSE(f.form->Nabidka->isVisible());
  EXPECT_EQ(f.Cell(3, 1), "A");
  EXPECT_TRUE(f.form->Edit.DataChanged());
}

TEST(THrprikEntry, PickListThatCannotBeMadeSaysSo) {
  EntryForm f;
  f.form->FOnGetPickList = nullptr;
  f.GoTo(3, 2);
  QTest::keyClicks(f.form->Stringgrid, "p");
  EXPECT_FALSE(f.form->Nabidka->isVisible());
  EXPECT_FALSE(f.form->Stringgrid->ComboShown);
  EXPECT_TRUE(f.dialogs->saw("Chybné naplnění rozbalovací nabídky."));
  // An empty list shows the list screen's own message.
  f.form->FOnGetPickList = [](std::vector<TPickItem>& list, int, const std::string&, std::string& m) {
    list.clear();
    m = "Číselník obcí je prázdný";
    return true;
  };
  QTest::keyClicks(f.form->Stringgrid, "p");
  EXPECT_FALSE(f.form->Nabidka->isVisible());
  EXPECT_TRUE(f.dialogs->saw("Číselník obcí je prázdný"));
}

TEST(THrprikEntry, ArrowsAutoAdvanceAndStatusText) {
  EntryForm f;
  std::string status = "unset";
  f.form->FOnStatusText = [&](const std::string& s) { status = s; };
  f.form->ZapisStatusTextForm();
  EXPECT_EQ(status, "");
  f.form->MInsMode->trigger();
  f.form->MPosunZad->trigger();
  EXPECT_EQ(status, "Přepis/ Posun zapnut");
  EXPECT_TRUE(f.form->MInsMode->isChecked());
  EXPECT_TRUE(f.form->Stringgrid->LInsert);
  f.form->MInsMode->trigger();
  EXPECT_EQ(status, "/ Posun zapnut");

  // Without an editor Right and Left move by one cell across rows.
  f.GoTo(3, 1);
  QTest::keyClick(f.form->Stringgrid, Qt::Key_Right);
  EXPECT_EQ(f.form->Stringgrid->Col(), 1);
  EXPECT_EQ(f.form->Stringgrid->Row(), 2);
  QTest::keyClick(f.form->Stringgrid, Qt::Key_Left);
  EXPECT_EQ(f.form->Stringgrid->Col(), 3);
  EXPECT_EQ(f.form->Stringgrid->Row(), 1);

  // Enter commits and moves on; the last cell of the last row stays.
  f.GoTo(1, 1);
  QTest::keyClick(f.form->Stringgrid, Qt::Key_Return);
  QTest::keyClick(f.Editor(), Qt::Key_Return);
  EXPECT_EQ(f.form->Stringgrid->Col(), 2);
  EXPECT_FALSE(f.EditorShown());
  f.GoTo(2, 3);
  f.form->FMaxRows = 3;  // no trailing row to move on to
  f.form->Stringgrid->GetColumnParams(3)->Definition->Editable = false;
  for (int r = 1; r <= 3; ++r) f.form->Stringgrid->SetCellEditable(3, r, false);
  QTest::keyClick(f.form->Stringgrid, Qt::Key_Return);
  ASSERT_TRUE(f.EditorShown());
  QTest::keyClick(f.Editor(), Qt::Key_Return);
  EXPECT_EQ(f.form->Stringgrid->Col(), 2);
  EXPECT_EQ(f.form->Stringgrid->Row(), 3);
}

TEST(THrprikEntry, APickedItemFillsTheLinkedColumnsOfItsGroup) {
  EntryForm f;
  // Town (look-up "OBEC") fills the postcode column (look-up "PSC") of its
  // group 5 from the postcode list's item at the same position.
  std::vector<std::string> links{"PSC"}, zips{"110 00", "602 00"}, short_zips{"110 00"};
  f.town->FormGroup = 5;
  f.town->LookupForm = "OBEC";
  f.town->LookupList = &links;
  f.amount->FormGroup = 5;
  f.amount->LookupForm = "PSC";
  f.amount->ValueList = &zips;
  f.form->Stringgrid->ReloadCellParams(2, 0);
  f.form->Stringgrid->ReloadCellParams(3, 0);
  f.form->FOnGetPickList = [](std::vector<TPickItem>& list, int, const std::string&, std::string&) {
    list = {{"Praha", true, 0, 11}, {"Brno", true, 1, 12}};
    return true;
  };
  f.GoTo(3, 2);
  QTest::keyClicks(f.form->Stringgrid, "pr");
  QTest::keyClick(f.form->Nabidka, Qt::Key_Return);
  EXPECT_EQ(f.Cell(3, 2), "Praha");
  EXPECT_EQ(f.form->Stringgrid->GetCellData(3, 2), 11);
  EXPECT_EQ(f.Cell(2, 2), "110 00");
  EXPECT_EQ(f.Cell(1, 2), "Adam");  // another group

  // Lists of different lengths: nothing half-written, the cell restored.
  f.amount->ValueList = &short_zips;
  f.form->Stringgrid->ReloadCellParams(2, 0);
  f.GoTo(3, 1);
  QTest::keyClicks(f.form->Stringgrid, "b");
  QTest::keyClick(f.form->Nabidka, Qt::Key_Return);
  EXPECT_TRUE(f.dialogs->saw("nejsou stejně dlouhe"));
  EXPECT_EQ(f.Cell(3, 1), "Praha");
  EXPECT_EQ(f.Cell(2, 1), "10");

  // The list screen's text for the chosen value.
  f.form->FOnPickObjectText = [](int value, const std::string& ident) { return ident + ":" + std::to_string(value); };
  f.GoTo(3, 1);
  QTest::keyClicks(f.form->Stringgrid, "b");
  QTest::keyClick(f.form->Nabidka, Qt::Key_Return);
  EXPECT_EQ(f.Cell(3, 1), "Brno");
  EXPECT_EQ(f.Cell(2, 1), "CASTKA:12");
  EXPECT_EQ(f.form->Stringgrid->GetCellData(2, 1), 12);
}

TEST(THrprikEntry, PreviousRowOfferAndTheCheckOfLoadedCells) {
  EntryForm f;
  f.form->FOfferPrevious = true;
  f.form->FOnGetPickList = [](std::vector<TPickItem>& list, int, const std::string&, std::string&) {
    return !list.empty();
  };
  // Row 3's empty town starts from the row above's "Brno".
  f.GoTo(3, 3);
  QTest::keyClick(f.form->Stringgrid, Qt::Key_Return);
  ASSERT_TRUE(f.form->Nabidka->isVisible());
  EXPECT_EQ(f.PickText(), "Brno");
  // The first key typed replaces the offer and completes from itself.
  QTest::keyClicks(f.form->Nabidka, "p");
  EXPECT_EQ(f.PickText(), "Praha");
  QTest::keyClick(f.form->Nabidka, Qt::Key_Escape);
  EXPECT_EQ(f.Cell(3, 3), "");
  // The list screen may answer the offer itself.
  f.form->FOnPreviousRowValue = [](const std::string& alias, std::string& text) {
    text = alias + "?";
    return 1;
  };
  QTest::keyClick(f.form->Stringgrid, Qt::Key_Return);
  EXPECT_EQ(f.PickText(), "OBEC?");
  QTest::keyClick(f.form->Nabidka, Qt::Key_Escape);
  f.form->ZapisStatusTextForm();
  EXPECT_EQ(f.form->StatusLine(), "/ Doplňování povoleno");

  // After loading: the listed invalid row goes, rejected cells are flagged.
  f.form->FOnRemoveInvalidRows = [](std::vector<int>& rows) {
    rows = {2};
    return false;
  };
  f.form->FOnCheckLoadedCell = [](int, int, std::string& m, const std::string& ident, const std::string& text) {
    if (ident == "CASTKA" && text == "100") {
      m = "Příliš mnoho";
      return false;
    }
    return true;
  };
  f.form->NactiObjektyDoStringGridu1(true);
  EXPECT_EQ(f.Cell(1, 2), "Čech");
  EXPECT_EQ(f.form->Stringgrid->GetCellMessage(2, 2), "Příliš mnoho");
  EXPECT_EQ(f.form->Stringgrid->GetCellErrorLevel(2, 2), 1);
  EXPECT_TRUE(f.form->Edit.DataChanged());
}

// A filled masked number cell ("10__") opened by Enter: the keys typed at
// once go on after its value in their order (as in a text cell), and Tab
// takes it and goes on to the next cell, the focus staying in the grid.
TEST(THrprikEntry, TypingIntoAFilledMaskedCellThenTabMovesOn) {
  EntryForm f;
  f.GoTo(2, 1);
  QTest::keyClick(f.form->Stringgrid, Qt::Key_Return);
  ASSERT_TRUE(f.EditorShown());
  ASSERT_EQ(QApplication::focusWidget(), f.Editor());
  QTest::keyClicks(QApplication::focusWidget(), "25");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(f.Cell(2, 1), "1025");
  EXPECT_EQ(f.form->Stringgrid->Col(), 3);
  EXPECT_EQ(f.form->Stringgrid->Row(), 1);
  EXPECT_TRUE(QApplication::focusWidget() == f.form->Stringgrid || QApplication::focusWidget() == f.Editor() ||
              QApplication::focusWidget() == f.form->Nabidka);
  // Typed straight onto the cell, without Enter, and Shift+Tab goes back.
  f.GoTo(2, 2);
  QTest::keyClicks(f.form->Stringgrid, "31");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(f.Cell(2, 2), "931");
  EXPECT_EQ(f.form->Stringgrid->Col(), 1);
  EXPECT_EQ(f.form->Stringgrid->Row(), 2);
  EXPECT_EQ(QApplication::focusWidget(), f.form->Stringgrid);
}
