// The expression editor: the lists a definition fills, inserting entries,
// built-in functions and operators at the caret, the remembered list, the
// caret position label and the check by the engine's evaluator.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "reportdesigner/forms/ExpressionEditor.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/expression/SestCalc.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner::forms {
namespace {

namespace re = pel::reportengine;

// Drives the expression editor by keyboard, mouse and direct calls, then reads back its edit
// field, lists, buttons and position label. The fixture hands a definition with twelve fields, two
// parameters and two groups, and a list of two functions, to Prepare and shows the window. From
// there Pick chooses a list entry, and a button click or InsertChosen moves it into the
// expression. Messages from the check land in the recording host, where the tests count and read
// them. ComboTexts turns a list into strings so that it can be compared in one step.
QStringList ComboTexts(QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

// The editor is declared last and so destroyed first, ahead of the host scope and of the
// definition whose address Prepare was given.
struct ExpressionEditorTest : ::testing::Test {
  re::TSestavaTyp definition;
  re::TListFunkci functions;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::unique_ptr<TSest_FnEditVyraz> editor;

  void SetUp() override {
    qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    std::vector<std::string> names = {"Cislo", "Prijmeni", "Jmeno"};
    // Fills up to twelve fields so that references with two digits occur too, "#10" to "#12".
    for (int i = 4; i <= 12; ++i) names.push_back("Pole" + std::to_string(i));
    definition.SetFieldNames(names);
    definition.Parametry = {"2026", "leden"};
    definition.AddGroup(0, "#1", true, 24, true, 24, false);
    definition.AddGroup(1, "#2", true, 24, true, 24, false);
    functions.Add(std::make_unique<re::TRadekFunkce>(1)).name = "Suma";
    functions.Add(std::make_unique<re::TRadekFunkce>(2)).name = "Pocet";
    editor = std::make_unique<TSest_FnEditVyraz>();
    // The third argument restricts the editor, switching off variables and functions; the fourth
    // is the initial state of "CBPodle", references by name.
    editor->Prepare(&definition, functions, false, false);
    editor->show();
    QApplication::processEvents();
  }
  template <typename T>
  T* c(const char* name) {
    // Null for a wrong name or a wrong type; the failure is recorded and null is returned.
    T* w = editor->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* edit() { return c<QLineEdit>("EditVyraz"); }
  // Enters a list and picks entry `index` with the keyboard, as a user
  // walking down the closed list does.
  void Pick(const char* list, int index) {
    QComboBox* combo = c<QComboBox>(list);
    combo->setFocus();
    QApplication::processEvents();
    // A list starts without a selection (-1), so the first press reaches row 0 and entry 2 takes
    // three presses. This holds only while the list has no selection left from before.
    for (int i = 0; i <= index; ++i) QTest::keyClick(combo, Qt::Key_Down);
  }
};

TEST_F(ExpressionEditorTest, ListsShowTheDefinitionsFieldsParametersVariablesAndFunctions) {
  EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Tvorba výrazu pro výpočet funkce"));
  const QStringList fields = ComboTexts(c<QComboBox>("CBFields"));
  ASSERT_EQ(fields.size(), 12);
  EXPECT_EQ(fields[0], "#1  Cislo");
  EXPECT_EQ(fields[2], "#3  Jmeno");
  // The reference column is four characters wide: "#1" is followed by two spaces and "#12" by one,
  // so the names line up.
  EXPECT_EQ(fields[11], "#12 Pole12");
  EXPECT_EQ(ComboTexts(c<QComboBox>("CBParameters")), QStringList({"&1  Parametr 1", "&2  Parametr 2"}));
  EXPECT_EQ(ComboTexts(c<QComboBox>("CBFunctions")), QStringList({"@1  Suma", "@2  Pocet"}));
  // There is no %5. Group g has its row counter at 4 + 2g and its group number at 5 + 2g: 6 and 7
  // for group 1, 8 and 9 for group 2.
  EXPECT_EQ(ComboTexts(c<QComboBox>("CBVariables")),
            QStringList({QString::fromUtf8("%1  Datum tisku"), QString::fromUtf8("%2  Čas tisku"),
                         QString::fromUtf8("%3  Číslo řádku"), QString::fromUtf8("%4  Číslo stránky"),
                         QString::fromUtf8("%6  Číslo ř. ve sk.1"), QString::fromUtf8("%7  Číslo skupiny 1"),
                         QString::fromUtf8("%8  Číslo ř. ve sk.2"), QString::fromUtf8("%9  Číslo skupiny 2")}));
  // The built-in lists in their order, each entry the engine's own template.
  const QStringList math = ComboTexts(c<QComboBox>("CBFx1"));
  ASSERT_EQ(math.size(), 17);
  EXPECT_EQ(math[0], "ABS()");
  EXPECT_EQ(math[5], "ROUND()");
  EXPECT_EQ(math[6], "EXROUND(,)");
  EXPECT_EQ(math[16], "ACOTG()");
  const QStringList text = ComboTexts(c<QComboBox>("CBFx2"));
  ASSERT_EQ(text.size(), 15);
  EXPECT_EQ(text[2], "SUBSTR(,,)");
  EXPECT_EQ(text[4], "POS(,)");
  EXPECT_EQ(ComboTexts(c<QComboBox>("CBFx3")).front(), "FORMATDT(,)");
  EXPECT_EQ(ComboTexts(c<QComboBox>("CBFx3")).size(), 7);
  EXPECT_EQ(ComboTexts(c<QComboBox>("CBFx4")), QStringList({"IIF(,,)", "ISNULL()"}));
}

TEST_F(ExpressionEditorTest, VariableNumbersFollowTheKindAndGroupsOfTheDefinition) {
  struct Case {
    bool detail;
    int groups;
    std::vector<std::string> numbers;
  };
  // A detail definition lacks %4, the page number, and the numbers after it do not move up. Each
  // group adds two entries.
  const Case cases[] = {
      {false, 2, {"%1", "%2", "%3", "%4", "%6", "%7", "%8", "%9"}},
      {true, 2, {"%1", "%2", "%3", "%6", "%7", "%8", "%9"}},
      {false, 0, {"%1", "%2", "%3", "%4"}},
      {true, 1, {"%1", "%2", "%3", "%6", "%7"}},
  };
  for (const Case& k : cases) {
    re::TSestavaTyp master, d;
    for (int g = 0; g < k.groups; ++g) d.AddGroup(g, "#1", false, 24, false, 24, false);
    if (k.detail) d.SetMaster(&master);
    std::vector<std::string> got;
    // Cuts the entry to its reference column: "%1  Datum tisku" becomes "%1  " and, trimmed, "%1".
    for (const std::string& e : SystemVariableEntries(d)) got.push_back(QString::fromStdString(e).left(4).trimmed().toStdString());
    EXPECT_EQ(got, k.numbers) << "detail " << k.detail << " groups " << k.groups;
    // Unlinks the master before both definitions go out of scope.
    d.SetMaster(nullptr);
  }
}

TEST_F(ExpressionEditorTest, RestrictedEditorDisablesVariablesAndFunctions) {
  editor->Prepare(&definition, functions, true, true);
  EXPECT_FALSE(c<QComboBox>("CBVariables")->isEnabled());
  EXPECT_FALSE(c<QComboBox>("CBFunctions")->isEnabled());
  EXPECT_TRUE(c<QComboBox>("CBFields")->isEnabled());
  EXPECT_TRUE(c<QCheckBox>("CBPodle")->isChecked());
  // Preparing the same editor again must undo the restriction and the tick, not only set them.
  editor->Prepare(&definition, functions, false, false);
  EXPECT_TRUE(c<QComboBox>("CBVariables")->isEnabled());
  EXPECT_FALSE(c<QCheckBox>("CBPodle")->isChecked());
}

TEST_F(ExpressionEditorTest, InsertingAnEntryPutsItsReferenceAtTheCaret) {
  struct Case {
    const char* list;
    int index;
    bool by_name;
    const char* before;
    int caret;
    const char* after;
    int caret_after;
  };
  // A reference leaves the caret behind it: "#12" put in at 2 ends at 5. A built-in function
  // leaves it just after the opening bracket: "SUBSTR(,,)" put in at 3 ends at 3 + 7 = 10. By name
  // changes only fields and functions; parameters and variables keep their numbers. Row 5 of the
  // variables is %7, because %5 does not exist.
  const Case cases[] = {
      {"CBFields", 2, false, "", 0, "#3", 2},
      {"CBFields", 2, true, "", 0, "#Jmeno", 6},
      {"CBFields", 11, false, "1+", 2, "1+#12", 5},
      {"CBFields", 11, true, "1+", 2, "1+#Pole12", 9},
      {"CBParameters", 1, true, "x", 0, "&2x", 2},
      {"CBVariables", 5, true, "", 0, "%7", 2},
      {"CBFunctions", 0, false, "ab", 1, "a@1b", 3},
      {"CBFunctions", 1, true, "ab", 1, "a@Pocetb", 7},
      {"CBFx2", 2, false, "abcdef", 3, "abcSUBSTR(,,)def", 10},
      {"CBFx1", 6, true, "", 0, "EXROUND(,)", 8},
      {"CBFx4", 0, false, "1", 1, "1IIF(,,)", 5},
      {"CBFx3", 0, false, "", 0, "FORMATDT(,)", 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.list) + " " + k.after);
    c<QCheckBox>("CBPodle")->setChecked(k.by_name);
    edit()->setText(k.before);
    edit()->setCursorPosition(k.caret);
    Pick(k.list, k.index);
    QTest::mouseClick(c<QPushButton>("BtnVlozit"), Qt::LeftButton);
    EXPECT_EQ(edit()->text(), QString::fromUtf8(k.after));
    EXPECT_EQ(edit()->cursorPosition(), k.caret_after);
    EXPECT_TRUE(edit()->hasFocus());
    // The list is forgotten: its selection is cleared, nothing more goes in.
    EXPECT_EQ(c<QComboBox>(k.list)->currentIndex(), -1);
    EXPECT_FALSE(c<QPushButton>("BtnVlozit")->isEnabled());
    // The button is disabled by now, so the method is called directly: without a chosen entry it
    // must leave the text alone.
    editor->InsertChosen();
    EXPECT_EQ(edit()->text(), QString::fromUtf8(k.after));
  }
}

TEST_F(ExpressionEditorTest, InsertReplacesTheSelectionAndTheListsOwnButtonInsertsToo) {
  edit()->setText("#1+#2");
  edit()->setFocus();
  // Selects "#2", two characters from position 3. Pick then moves the focus to the list, and the
  // selection has to survive that until the insertion.
  edit()->setSelection(3, 2);
  Pick("CBFields", 2);
  QPushButton* own = c<QPushButton>("BtnFields");
  EXPECT_TRUE(own->isEnabled());
  QTest::mouseClick(own, Qt::LeftButton);
  EXPECT_EQ(edit()->text(), "#1+#3");
  EXPECT_FALSE(own->isEnabled());
}

TEST_F(ExpressionEditorTest, EnteringAnotherListForgetsTheChosenOne) {
  QPushButton* insert = c<QPushButton>("BtnVlozit");
  EXPECT_FALSE(insert->isEnabled());
  Pick("CBFields", 1);
  EXPECT_TRUE(insert->isEnabled());
  EXPECT_TRUE(insert->isDefault());
  EXPECT_TRUE(c<QPushButton>("BtnFields")->isEnabled());
  // Focus alone is enough to forget the earlier choice; nothing is picked in the new list.
  c<QComboBox>("CBFx1")->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(insert->isEnabled());
  EXPECT_FALSE(c<QPushButton>("BtnFields")->isEnabled());
  EXPECT_EQ(c<QComboBox>("CBFields")->currentIndex(), -1);
  edit()->setText("x");
  editor->InsertChosen();
  EXPECT_EQ(edit()->text(), "x");
}

TEST_F(ExpressionEditorTest, OperatorsInsertTheirTextAndAdvanceTheCaret) {
  struct Case {
    const char* caption;
    const char* inserted;
    int advance;
  };
  // The caret moves by the full length of the inserted text except for "()", which is two
  // characters long but advances by one, leaving the caret between the brackets.
  const Case cases[] = {
      {"()", "()", 1}, {"+", "+", 1},   {"-", "-", 1},   {"*", "*", 1},       {"/", "/", 1},
      {"^", "^", 1},   {"=", "=", 1},   {"<", "<", 1},   {">", ">", 1},       {"<>", "<>", 2},
      {"<=", "<=", 2}, {">=", ">=", 2}, {" NOT ", " NOT ", 5}, {" AND ", " AND ", 5},
      {" OR ", " OR ", 4}, {" IN ", " IN[]", 5},
  };
  const auto buttons = editor->findChildren<QPushButton*>(QRegularExpression("^BtnOp"));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.caption);
    QPushButton* b = nullptr;
    for (QPushButton* x : buttons)
      if (x->text() == k.caption) b = x;
    ASSERT_NE(b, nullptr);
    // Chosen first, so that the end of the loop can show that an operator also forgets the
    // remembered entry.
    Pick("CBFx1", 0);
    edit()->setText("ab");
    edit()->setCursorPosition(1);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(edit()->text(), QString("a") + k.inserted + "b");
    EXPECT_EQ(edit()->cursorPosition(), 1 + k.advance);
    EXPECT_FALSE(c<QPushButton>("BtnVlozit")->isEnabled());
    EXPECT_EQ(c<QComboBox>("CBFx1")->currentIndex(), -1);
  }
}

TEST_F(ExpressionEditorTest, PositionLabelFollowsTheCaretAndReadsZeroWithoutFocus) {
  QLabel* label = c<QLabel>("LabelPosition");
  edit()->setText("ABS(#1)");
  QTest::mouseClick(edit(), Qt::LeftButton);
  // Where the click puts the caret depends on font and width, so the label is compared with the
  // actual position, counted from 1.
  EXPECT_EQ(label->text(), QString::number(edit()->cursorPosition() + 1));
  edit()->setCursorPosition(0);
  QTest::keyClick(edit(), Qt::Key_Right);
  QTest::keyClick(edit(), Qt::Key_Right);
  EXPECT_EQ(label->text(), "3");
  c<QComboBox>("CBFields")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(label->text(), "0");
}

TEST_F(ExpressionEditorTest, CheckReportsValidAndInvalidExpressionsAtTheirPlace) {
  struct Case {
    const char* text;
    bool valid;
    int position;  // 1-based, as the message shows it
  };
  // In "1+*2" the fault is the third character. In the last row the asterisk is letter 8 but byte
  // 10, since "Ž" and "ť" take two bytes each in UTF-8.
  const Case cases[] = {
      {"ABS(#1)+#Jmeno", true, 0},
      {"SUBSTR('abc',1,2)", true, 0},
      {"1+*2", false, 3},
      // The engine counts bytes; the caret and the message count letters.
      {"'Žluť'+*", false, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    // Each round expects exactly one message, so those of the round before have to go.
    host->clear();
    edit()->setText(QString::fromUtf8(k.text));
    QTest::mouseClick(c<QPushButton>("BtnKontrola"), Qt::LeftButton);
    ASSERT_EQ(host->entries().size(), 1u);
    const auto& m = host->entries().front().message;
    if (k.valid) {
      EXPECT_EQ(m.caption, "Informace");
      EXPECT_EQ(m.text, "Výraz je v pořádku.");
      EXPECT_EQ(m.kind, 'I');
    } else {
      EXPECT_EQ(m.caption, "Chyba");
      EXPECT_EQ(m.kind, 'W');
      EXPECT_EQ(m.text, "Chyba : \"\" na pozici " + std::to_string(k.position));
      EXPECT_EQ(edit()->cursorPosition(), k.position - 1);
      // The label reads 0 while the edit field lacks focus, so this also shows that the check
      // gives the focus back after the button was clicked.
      EXPECT_EQ(c<QLabel>("LabelPosition")->text(), QString::number(k.position));
    }
  }
  // The check lends the definition to the evaluator only for its run.
  EXPECT_EQ(re::CalcResolver(), nullptr);
}

TEST_F(ExpressionEditorTest, AnAbortedEvaluationIsNotPassedAsValid) {
  // Both texts are well formed, 41 nested brackets around a 1 and a number of 260 digits, yet the
  // evaluator gives up on them. That has to be reported as an error although there is no syntax
  // error to point at.
  const std::string deep = std::string(41, '(') + "1" + std::string(41, ')');
  for (const std::string& text : {deep, std::string(260, '1')}) {
    host->clear();
    edit()->setText(QString::fromStdString(text));
    editor->CheckNow();
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(host->entries().front().message.caption, "Chyba");
    EXPECT_NE(host->texts().find("výraz nelze vyhodnotit"), std::string::npos);
  }
}

TEST_F(ExpressionEditorTest, DefinitionsOfAnyContentPrepareWithoutACrash) {
  const std::vector<std::vector<std::string>> texts = {
      {},
      {"I,6,1", "garbage", "F,\"", "S,99,-5", "G,,,,", ",,,,", "I,2,x,y,z"},
      {std::string(5000, 'F'), "P,1,1,1", "\x01\x02\xff"},
  };
  for (const auto& lines : texts) {
    re::TSestavaTyp d;
    d.SetPredloha(lines);
    TSest_FnEditVyraz e;
    e.Prepare(&d, d.functions, false, true);
    e.SetExpression("#1");
    e.CheckNow();
    // %1 to %3 exist for every kind of definition, so three is the lowest count whatever the lines
    // contain.
    EXPECT_GE(e.findChild<QComboBox*>("CBVariables")->count(), 3);
  }
  TSest_FnEditVyraz no_definition;
  // A null definition is allowed: the field list stays empty, and an expression without references
  // can still be checked.
  no_definition.Prepare(nullptr, functions, false, false);
  no_definition.SetExpression("1+1");
  no_definition.CheckNow();
  EXPECT_EQ(no_definition.findChild<QComboBox*>("CBFields")->count(), 0);
}

}  // namespace
}  // namespace pel::reportdesigner::forms
