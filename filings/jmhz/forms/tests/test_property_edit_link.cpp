// The in-place editor of the property trees, driven through the tree as the
// forms use it: the editor of each data type, the code-list drop-down, the
// keys, the attachment chooser and the place of its button.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"
#include "filings/jmhz/forms/tests/property_tree_fixture.h"

namespace pel::filings::jmhz::forms {
namespace {

using testing::AddItem;
using testing::PropertyTreeFixture;

// What a case expects to find in the cell; None means that the edit must be refused.
enum class Control { None, Line, List, FreeList, Date, DateTime, Attachment };

struct KindCase {
  // An empty string is not the same as nullptr: it is still looked up as a type name, and the case
  // expects no editor for it.
  const char* data_type;  // nullptr: the kind is set directly
  int kind;
  std::string value;
  // Position in the fixture's code lists, 0 for the insurers and 1 for yes/no; -1 where the case
  // needs no list.
  std::int32_t position;
  Control control;
  std::string shown;  // the text the editor holds
};

// Runs the way from type name to kind to editor in one go. The odd spelling "čísELNík" shows that
// type names are matched regardless of case, and the value "a" shown as "A...Ano" shows the same
// for codes. The last four cases, an empty name, an unknown name and the kinds 0 and 12, must open
// no editor at all.
TEST(PropertyEditLink, EachDataTypeGetsItsEditorHoldingTheValue) {
  const std::vector<KindCase> cases = {
      {"text", 0, "Novák", -1, Control::Line, "Novák"},
      {"číslo", 0, "12,5", -1, Control::Line, "12,5"},
      {"čísloR", 0, "-3", -1, Control::Line, "-3"},
      {"čísELNík", 0, "111", 0, Control::List, "111...Všeobecná zdravotní pojišťovna ČR"},
      {"příznak", 0, "a", 1, Control::List, "A...Ano"},
      {"datum", 0, "2025-01-31", -1, Control::Date, "2025-01-31"},
      {"datumčas", 0, "2025-01-31 08:30:05", -1, Control::DateTime, "2025-01-31 08:30:05"},
      {"soubor", 0, "/tmp/příloha.pdf", -1, Control::Attachment, "/tmp/příloha.pdf"},
      {nullptr, 7, "volný", -1, Control::FreeList, "volný"},
      {nullptr, 8, "jediný", -1, Control::FreeList, "jediný"},
      {"", 0, "x", -1, Control::None, ""},
      {"obrázek", 0, "x", -1, Control::None, ""},
      {nullptr, 0, "x", -1, Control::None, ""},
      {nullptr, 12, "x", -1, Control::None, ""},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(std::string(c.data_type != nullptr ? c.data_type : "kind ") + std::to_string(c.kind));
    // A fresh tree for each case, so an editor left from the case before cannot be found by
    // mistake.
    PropertyTreeFixture f;
    // Named types go through UserDataTypeCode, so a changed code there fails here as well; the
    // cases with nullptr set the kind themselves.
    const int kind = c.data_type != nullptr ? core::UserDataTypeCode(c.data_type) : c.kind;
    TPropertyNode* node = AddItem(f.section, "Položka", static_cast<std::uint8_t>(kind), c.value, c.position);
    const bool editing = f.tree.EditNode(node, 1);
    EXPECT_EQ(editing, c.control != Control::None);
    QWidget* editor = f.Editor();
    if (c.control == Control::None) {
      EXPECT_EQ(editor, nullptr);
      EXPECT_FALSE(f.tree.IsEditing());
      continue;
    }
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), f.tree.viewport());
    // The check runs for each control, so a button that appears beside another kind of editor
    // fails too.
    EXPECT_EQ(f.VisibleAttachmentButton() != nullptr, c.control == Control::Attachment);
    switch (c.control) {
      case Control::Line:
      case Control::Date:
      case Control::Attachment: {
        auto* line = qobject_cast<QLineEdit*>(editor);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text().toStdString(), c.shown);
        EXPECT_TRUE(line->inputMask().isEmpty());
        // The calendar action must be there for a date and absent for plain text and attachments,
        // which share the QLineEdit branch.
        EXPECT_EQ(editor->findChild<QAction*>("CalendarButton") != nullptr, c.control == Control::Date);
        if (c.control == Control::Attachment) {
          EXPECT_TRUE(testing::Focused(line));
          // The whole path is selected on opening, so typing replaces it.
          EXPECT_EQ(line->selectedText(), line->text());
          auto* button = qobject_cast<QToolButton*>(f.VisibleAttachmentButton());
          ASSERT_NE(button, nullptr);
          EXPECT_EQ(button->text(), "...");
          EXPECT_EQ(button->toolTip().toStdString(), "Výběr přílohy");
        }
        break;
      }
      case Control::List:
      case Control::FreeList: {
        auto* combo = qobject_cast<QComboBox*>(editor);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->isEditable(), c.control == Control::FreeList);
        EXPECT_EQ(combo->maxVisibleItems(), 15);
        EXPECT_EQ(combo->currentText().toStdString(), c.shown);
        // Both fixture lists have 3 rows, counting "0...Nezadáno". Kind 8 offers just its own
        // value and kind 7 starts with an empty drop-down, though its text is shown.
        const int entries = c.control == Control::List ? 3 : (kind == 8 ? 1 : 0);
        EXPECT_EQ(combo->count(), entries);
        break;
      }
      case Control::DateTime: {
        auto* picker = editor->findChild<QDateTimeEdit*>("DateTimePicker");
        auto* check = editor->findChild<QCheckBox*>("DateTimeCheck");
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(picker->displayFormat(), "yyyy-MM-dd hh:mm:ss");
        EXPECT_EQ(picker->text().toStdString(), c.shown);
        EXPECT_TRUE(check->isChecked());
        break;
      }
      case Control::None:
        break;
    }
  }
}

// The stored form is the code, three dots and the name. A bare "111" is therefore rewritten and
// marked as changed even when the user picks nothing, while a value already in the full form stays
// unchanged.
TEST(PropertyEditLink, CodeListValueComesBackAsCodeDotsAndName) {
  struct Case {
    const char* what;
    std::string value;
    // Values from 0 up are set as the current index of the drop-down.
    int choose;  // -1: leave the entry as selected; -2: the user takes the first entry
    std::string stored;
    int changed;
  };
  const std::vector<Case> cases = {
      {"code and name kept", "111...Všeobecná zdravotní pojišťovna ČR", -1, "111...Všeobecná zdravotní pojišťovna ČR", 0},
      {"bare code", "111", -1, "111...Všeobecná zdravotní pojišťovna ČR", 1},
      {"another entry", "111", 2, "201...Vojenská zdravotní pojišťovna ČR", 1},
      // The list lacks the value: the entry it shows is nobody's choice, so
      // leaving the cell keeps the value and asks for no save.
      {"unknown code left", "999", -1, "999", 0},
      {"unknown code, the first entry taken", "999", -2, "0...Nezadáno", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PropertyTreeFixture f;
    TPropertyNode* node = AddItem(f.section, "Zdravotní pojišťovna", 3, c.value, 0);
    ASSERT_TRUE(f.tree.EditNode(node, 1));
    auto* combo = qobject_cast<QComboBox*>(f.Editor());
    ASSERT_NE(combo, nullptr);
    if (c.choose >= 0) combo->setCurrentIndex(c.choose);
    // The signal is sent by hand because setting an index from code does not emit activated, and
    // that signal is what tells a choice of the first entry from an entry merely shown.
    if (c.choose == -2) emit combo->activated(0);  // as the drop-down reports her choice
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(f.tree.IsEditing());
    EXPECT_EQ(node->Data.Value, c.stored);
    EXPECT_EQ(node->Data.Changed, c.changed);
    // The cell's text and the stored value must agree after the edit, as the tree displays the
    // first and the node keeps the second.
    EXPECT_EQ(node->text(1).toStdString(), c.stored);
  }
}

// Position 2 gives a name that the look-up answers with nullopt. The edit still opens, with an
// empty drop-down and a message, and accepting it must not replace the value with the empty text.
TEST(PropertyEditLink, UnknownCodeListIsSaidAndKeepsTheValue) {
  PropertyTreeFixture f;
  TPropertyNode* node = AddItem(f.section, "Druh", 3, "B...Něco", 2);
  ASSERT_TRUE(f.tree.EditNode(node, 1));
  auto* combo = qobject_cast<QComboBox*>(f.Editor());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 0);
  EXPECT_TRUE(f.messages->saw("Číselník \"CIS Neznámý\" nenalezen."));
  QTest::keyClick(combo, Qt::Key_Return);
  EXPECT_EQ(node->Data.Value, "B...Něco");
  EXPECT_EQ(node->Data.Changed, 0);
}

// Three edits of one node in a row: accepted unchanged, cancelled, and accepted with a new text.
// Changed stays 0 through the first two, so the 1 at the end can come from the third alone.
TEST(PropertyEditLink, EnterStoresEscapeCancelsAndAnEqualTextChangesNothing) {
  PropertyTreeFixture f;
  TPropertyNode* node = AddItem(f.section, "Příjmení", 2, "Novák");

  ASSERT_TRUE(f.tree.EditNode(node, 1));
  auto* line = qobject_cast<QLineEdit*>(f.Editor());
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(testing::Focused(line));
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_FALSE(f.tree.IsEditing());
  EXPECT_EQ(node->Data.Changed, 0);
  EXPECT_EQ(f.Editor(), nullptr);
  // Focus has to return to the tree, or the keyboard would no longer move between the rows.
  EXPECT_TRUE(testing::Focused(&f.tree));

  ASSERT_TRUE(f.tree.EditNode(node, 1));
  // The editor is looked up again after each EditNode, because the fixture hands out a new edit
  // link for each edit and the old pointer may no longer be valid.
  line = qobject_cast<QLineEdit*>(f.Editor());
  ASSERT_NE(line, nullptr);
  line->setText("Nováková");
  // Press and release are sent apart, since the edit has to outlive the press and end on the
  // release; keyClick would hide the difference.
  QTest::keyPress(line, Qt::Key_Escape);
  EXPECT_TRUE(f.tree.IsEditing()) << "the edit ends when Escape is let go";
  QTest::keyRelease(line, Qt::Key_Escape);
  EXPECT_FALSE(f.tree.IsEditing());
  EXPECT_EQ(node->Data.Value, "Novák");
  EXPECT_EQ(node->Data.Changed, 0);
  EXPECT_EQ(f.Editor(), nullptr);

  ASSERT_TRUE(f.tree.EditNode(node, 1));
  line = qobject_cast<QLineEdit*>(f.Editor());
  ASSERT_NE(line, nullptr);
  // Selecting first makes the typed keys replace "Novák" instead of being added to it.
  line->selectAll();
  QTest::keyClicks(line, "Dvorak");
  // Key_Enter is the keypad's key, a different code from the Key_Return used above; both must
  // accept.
  QTest::keyClick(line, Qt::Key_Enter);
  EXPECT_EQ(node->Data.Value, "Dvorak");
  EXPECT_EQ(node->Data.Changed, 1);
  EXPECT_EQ(node->text(1).toStdString(), "Dvorak");
}

// Leaving a cell by an arrow key accepts the edit as Return does. The rows lie in the order
// section, first, second, third, which the expected current items follow.
TEST(PropertyEditLink, UpAndDownMoveToTheNeighbourRowTakingTheValue) {
  PropertyTreeFixture f;
  TPropertyNode* first = AddItem(f.section, "Jméno", 2, "Jan");
  TPropertyNode* second = AddItem(f.section, "Příjmení", 2, "Novák");
  TPropertyNode* third = AddItem(f.section, "Pojišťovna", 3, "111", 0);

  ASSERT_TRUE(f.tree.EditNode(second, 1));
  auto* line = qobject_cast<QLineEdit*>(f.Editor());
  ASSERT_NE(line, nullptr);
  line->setText("Dvořák");
  QTest::keyClick(line, Qt::Key_Down, Qt::ShiftModifier);
  // Running the pending events gives a queued move the chance to happen, so finding the same row
  // afterwards means that Shift+Down did not ask for one.
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.tree.IsEditing()) << "Shift+Down stays in the editor";
  EXPECT_EQ(f.tree.currentItem(), second);
  QTest::keyClick(line, Qt::Key_Down);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.tree.currentItem(), third);
  EXPECT_FALSE(f.tree.IsEditing());
  EXPECT_EQ(second->Data.Value, "Dvořák");
  EXPECT_EQ(second->Data.Changed, 1);

  ASSERT_TRUE(f.tree.EditNode(third, 1));
  auto* combo = qobject_cast<QComboBox*>(f.Editor());
  ASSERT_NE(combo, nullptr);
  QTest::keyClick(combo, Qt::Key_Up);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.tree.currentItem(), second);
  // Moving away also completes the bare code "111" to its full text, as accepting does.
  EXPECT_EQ(third->Data.Value, "111...Všeobecná zdravotní pojišťovna ČR");

  ASSERT_TRUE(f.tree.EditNode(first, 1));
  line = qobject_cast<QLineEdit*>(f.Editor());
  ASSERT_NE(line, nullptr);
  // Above the first item lies its section row, so Up leads to the parent. The name was not touched
  // and Changed stays 0.
  QTest::keyClick(line, Qt::Key_Up);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.tree.currentItem(), f.section);
  EXPECT_EQ(first->Data.Changed, 0);
}

// While a drop-down or calendar is open, the arrows belong to it, and the link must not use them
// to change the row. The same key is tried with the list open and then closed, for a code list
// (3), a list of one value (8) and a date with time (10).
TEST(PropertyEditLink, OpenListKeepsUpAndDownForItself) {
  struct Case {
    std::uint8_t kind;
    std::string value;
  };
  for (const Case& c : std::vector<Case>{{3, "111"}, {8, "jediný"}, {10, "2025-01-31 08:30:05"}}) {
    SCOPED_TRACE(c.kind);
    PropertyTreeFixture f;
    TPropertyNode* node = AddItem(f.section, "Položka", c.kind, c.value, 0);
    // Gives the closing Down a row to move to; without it the last check could not succeed.
    AddItem(f.section, "Další", 2, "");
    ASSERT_TRUE(f.tree.EditNode(node, 1));
    QWidget* editor = f.Editor();
    ASSERT_NE(editor, nullptr);
    QWidget* list = nullptr;
    // The two list editors are combo boxes themselves, while the date and time editor is a
    // container whose picker owns the calendar.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      combo->showPopup();
      list = combo->view();
    } else {
      list = editor->findChild<QDateTimeEdit*>("DateTimePicker")->calendarWidget();
      // The calendar sits in a popup window of its own, so that window is shown and later hidden,
      // not the calendar alone.
      list->window()->show();
    }
    ASSERT_TRUE(list->isVisible());
    auto* link = dynamic_cast<TPropertyEditLink*>(f.tree.EditLink());
    ASSERT_NE(link, nullptr);
    // KeyDown is called directly to see its answer: false leaves the key to the control, true
    // means that the link has used it.
    EXPECT_FALSE(link->KeyDown(editor, Qt::Key_Down, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.tree.currentItem(), node);
    list->window()->hide();
    EXPECT_TRUE(link->KeyDown(editor, Qt::Key_Down, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_NE(f.tree.currentItem(), node);
  }
}

// Two things on one edit: an event passed to ProcessMessage reaches the line, and a text over 1024
// characters is cut when stored.
TEST(PropertyEditLink, LongTextIsCutAndMessagesReachTheEditor) {
  PropertyTreeFixture f;
  TPropertyNode* node = AddItem(f.section, "Poznámka", 2, "");
  ASSERT_TRUE(f.tree.EditNode(node, 1));
  auto* line = qobject_cast<QLineEdit*>(f.Editor());
  ASSERT_NE(line, nullptr);
  // Raises the field's own limit so that all 1101 characters fit; the cut seen at the end then
  // comes from storing and not from the field.
  line->setMaxLength(5000);
  line->setText(QString(1100, QChar(u'ž')));
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  f.tree.EditLink()->ProcessMessage(&typed);
  // setText leaves the caret at the end, so the "a" lands as character 1101 and falls away with
  // the cut.
  EXPECT_EQ(line->text().size(), 1101);
  ASSERT_TRUE(f.tree.EndEditNode());
  // The limit counts characters, not bytes: 1024 times "ž" takes 2048 bytes in UTF-8.
  EXPECT_EQ(QString::fromStdString(node->Data.Value), QString(1024, QChar(u'ž')));
}

TEST(PropertyEditLink, DateAndTimeCalendarColours) {
  PropertyTreeFixture f;
  TPropertyNode* node = AddItem(f.section, "Okamžik", 10, "2025-01-31 08:30:05");
  ASSERT_TRUE(f.tree.EditNode(node, 1));
  QCalendarWidget* calendar = f.Editor()->findChild<QDateTimeEdit*>("DateTimePicker")->calendarWidget();
  // Expected colours are taken from the application's palette, not written as constants, so the
  // test holds under any style; black is the exception.
  const QPalette base = QApplication::palette(calendar);
  const QPalette pal = calendar->palette();
  EXPECT_EQ(pal.color(QPalette::Active, QPalette::Base), base.color(QPalette::Window));
  EXPECT_EQ(pal.color(QPalette::Active, QPalette::Text), QColor(Qt::black));
  EXPECT_EQ(pal.color(QPalette::Disabled, QPalette::Text), base.color(QPalette::Button));
  // This is the name Qt itself gives the calendar's title bar. If a Qt version names it
  // differently, the assertion below stops the test before the pointer is used.
  QWidget* title = calendar->findChild<QWidget*>("qt_calendar_navigationbar");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->palette().color(QPalette::Window), base.color(QPalette::Dark));
  EXPECT_EQ(title->palette().color(QPalette::ButtonText), QColor(Qt::black));
}

// Covers the three ways a value can come in: unreadable, empty, and set by the user. An unreadable
// one is refused before any editor opens, so the text in the cell cannot be overwritten by a
// guess.
TEST(PropertyEditLink, DateAndTimeValueIsReadStrictly) {
  PropertyTreeFixture f;
  TPropertyNode* bad = AddItem(f.section, "Okamžik", 10, "31.01.2025 08:30");
  // The day-first order and the missing seconds both differ from the form yyyy-MM-dd hh:mm:ss.
  EXPECT_FALSE(f.tree.EditNode(bad, 1));
  EXPECT_FALSE(f.tree.IsEditing());
  EXPECT_TRUE(f.messages->saw("'31.01.2025 08:30' není platný datum a čas"));

  // An empty value shows an unchecked picker, and leaving it stores nothing.
  TPropertyNode* empty = AddItem(f.section, "Okamžik", 10, "");
  ASSERT_TRUE(f.tree.EditNode(empty, 1));
  QWidget* editor = f.Editor();
  ASSERT_NE(editor, nullptr);
  auto* check = editor->findChild<QCheckBox*>("DateTimeCheck");
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->isChecked());
  ASSERT_TRUE(f.tree.EndEditNode());
  EXPECT_EQ(empty->Data.Value, "");
  EXPECT_EQ(empty->Data.Changed, 0);

  ASSERT_TRUE(f.tree.EditNode(empty, 1));
  editor = f.Editor();
  ASSERT_NE(editor, nullptr);
  // The tick is what turns the empty value into a date; the unticked picker just above was left
  // without storing anything.
  editor->findChild<QCheckBox*>("DateTimeCheck")->setChecked(true);
  editor->findChild<QDateTimeEdit*>("DateTimePicker")->setDateTime(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)));
  ASSERT_TRUE(f.tree.EndEditNode());
  // Each part is padded to two digits: 4:05:06 on 3 February is stored as "2026-02-03 04:05:06".
  EXPECT_EQ(empty->Data.Value, "2026-02-03 04:05:06");
  EXPECT_EQ(empty->Data.Changed, 1);
}

// The calendar keeps the style of the text it finds: an ISO date stays ISO, a dotted one stays
// dotted. The dotted form is read without leading zeros ("31.1.2025") but written with them
// ("14.02.2025").
TEST(PropertyEditLink, DateCalendarWritesTheDayInTheFormOfTheText) {
  for (const auto& [value, written] : std::vector<std::pair<std::string, std::string>>{{"2025-01-31", "2025-02-14"}, {"31.1.2025", "14.02.2025"}}) {
    SCOPED_TRACE(value);
    PropertyTreeFixture f;
    TPropertyNode* node = AddItem(f.section, "Datum nástupu", 9, value);
    ASSERT_TRUE(f.tree.EditNode(node, 1));
    auto* date = qobject_cast<QLineEdit*>(f.Editor());
    ASSERT_NE(date, nullptr);
    date->findChild<QAction*>("CalendarButton")->trigger();
    // The calendar is looked up after the trigger, since opening it is the action's work.
    auto* calendar = date->findChild<QCalendarWidget*>("DateCalendar");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 1, 31));
    // Emitting clicked stands for the user's click on a day. The line takes the new text at once,
    // but the node gets it when Return accepts the edit.
    emit calendar->clicked(QDate(2025, 2, 14));
    EXPECT_EQ(date->text().toStdString(), written);
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(node->Data.Value, written);
  }
}

TEST(PropertyEditLink, AttachmentChooserAsksWithTheEditsFileAndTakesTheChoice) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const QString in_folder = QString::fromStdString((folder / "smlouva.pdf").string());
  std::vector<TAttachmentChoice> asked;
  std::optional<QString> answer = QString("/data/prilohy/nova smlouva.docx");
  // Replaces the file dialog, which would wait for a user. The function refers to the two locals
  // above, so changing answer later changes the next reply.
  SetAttachmentAsk([&](const TAttachmentChoice& choice, QWidget*) {
    asked.push_back(choice);
    return answer;
  });
  PropertyTreeFixture f;
  // The spaces around the path are there on purpose: the proposed name must come without them.
  TPropertyNode* node = AddItem(f.section, "Příloha", 11, "  " + in_folder.toStdString() + " ");
  ASSERT_TRUE(f.tree.EditNode(node, 1));
  auto* edit = qobject_cast<QLineEdit*>(f.Editor());
  ASSERT_NE(edit, nullptr);

  QTest::keyClick(edit, Qt::Key_F4);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Title.toStdString(), "Vyberte soubor přílohy");
  EXPECT_EQ(asked[0].ProposedName, in_folder);
  // Compared as QDir, so a different spelling of the same folder, such as a closing slash, does
  // not fail the test.
  EXPECT_EQ(QDir(asked[0].StartFolder), QDir(QString::fromStdString(folder.string())));
  EXPECT_EQ(asked[0].Filter.toStdString(),
            "Všechny povolené (*.DOC *.DOCX *.PDF *.RTF *.TXT *.XLS *.XLSX *.JPG);;"
            "Dokument( doc, docx, pdf, rtf, txt ) (*.DOC *.DOCX *.PDF *.RTF *.TXT);;"
            "Obrázek( jpg ) (*.JPG);;Tabulku( xls, xlsx ) (*.XLS *.XLSX)");
  EXPECT_EQ(edit->text(), *answer);
  EXPECT_TRUE(testing::Focused(edit));
  // The caret goes behind the chosen path with the focus back in the line, so the user can go on
  // typing.
  EXPECT_EQ(edit->cursorPosition(), edit->text().size());
  EXPECT_TRUE(f.tree.IsEditing()) << "F4 does not end the edit";

  // The button asks too; the folder of a proposed file that is not there is no start folder.
  answer = std::nullopt;
  auto* button = qobject_cast<QToolButton*>(f.VisibleAttachmentButton());
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].ProposedName.toStdString(), "/data/prilohy/nova smlouva.docx");
  // Relies on /data/prilohy not existing on the machine that runs the test; the temporary folder
  // used before does exist and was passed on.
  EXPECT_TRUE(asked[1].StartFolder.isEmpty());
  EXPECT_EQ(edit->text().toStdString(), "/data/prilohy/nova smlouva.docx") << "a cancelled choice keeps the text";

  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(node->Data.Value, "/data/prilohy/nova smlouva.docx");
  EXPECT_EQ(node->Data.Changed, 1);
  EXPECT_EQ(f.VisibleAttachmentButton(), nullptr);
  // An empty function takes the place of the one that refers to this test's locals.
  SetAttachmentAsk({});
}

// The edit and the button share the column with no gap: in each case edit_width plus shown_width
// is the column's width, and button_left equals edit_width.
TEST(PropertyEditLink, AttachmentButtonTakesTheRightEndOfTheColumn) {
  struct Case {
    int column_width, row_height;
    // The button's left is counted from the column and its top from the row, so the expected
    // rectangle adds column_left and 30.
    int edit_width, button_left, shown_width, button_top, shown_height;
  };
  const std::vector<Case> cases = {
      // A column 40 wide cannot give 42 to the button: it gets 16.
      {40, 20, 24, 24, 16, 0, 20},
      {100, 20, 58, 58, 42, 0, 20},
      {20, 20, 8, 8, 12, 0, 20},  // the edit keeps 8
      {100, 8, 58, 58, 42, -2, 12},  // at least 12 high, centred on a lower row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column_width) + " " + std::to_string(c.row_height));
    PropertyTreeFixture f;
    f.tree.header()->resizeSection(1, c.column_width);
    TPropertyNode* node = AddItem(f.section, "Příloha", 11, "a.pdf");
    ASSERT_TRUE(f.tree.EditNode(node, 1));
    auto* link = dynamic_cast<TPropertyEditLink*>(f.tree.EditLink());
    ASSERT_NE(link, nullptr);
    const int column_left = f.tree.ColumnLeft(1);
    // The left of 0 and width of 999 are wrong on purpose: the link must take both from the tree's
    // column and use just the top and height it is given.
    link->SetBounds(QRect(0, 30, 999, c.row_height));
    EXPECT_EQ(link->GetBounds(), QRect(column_left, 30, c.edit_width, c.row_height));
    EXPECT_EQ(link->AttachmentButton()->geometry(),
              QRect(column_left + c.button_left, 30 + c.button_top, c.shown_width, c.shown_height));
  }
}

TEST(PropertyEditLink, EditorsOfOtherKindsTakeTheEditedCell) {
  PropertyTreeFixture f;
  TPropertyNode* node = AddItem(f.section, "Příjmení", 2, "Novák");
  ASSERT_TRUE(f.tree.EditNode(node, 1));
  QRect cell = f.tree.NodeRect(node);
  // The order matters: setLeft keeps the right edge and so changes the width, which setWidth then
  // puts right.
  cell.setLeft(f.tree.ColumnLeft(1));
  cell.setWidth(f.tree.ColumnWidth(1));
  EXPECT_EQ(f.tree.EditLink()->GetBounds(), cell);

  // A link that was never prepared for a tree and a node must refuse each step and report an empty
  // rectangle.
  TPropertyEditLink unprepared;
  EXPECT_FALSE(unprepared.BeginEdit());
  EXPECT_FALSE(unprepared.EndEdit());
  EXPECT_FALSE(unprepared.CancelEdit());
  EXPECT_EQ(unprepared.GetBounds(), QRect());
}

}  // namespace
}  // namespace pel::filings::jmhz::forms
