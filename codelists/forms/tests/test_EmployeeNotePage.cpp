// The note page: text beyond 508 characters is not taken and the page says
// so, "Uložit" follows the edits, and what is saved is the whole editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/EmployeeNotePage.h"
#include "codelists/forms/tests/code_list_test.h"
#include "records/notes/EmployeeNoteFile.h"
#include "ui/app/form_print.h"
#include "ui/tests/popup_choice.h"
#include "ui/tests/print_to_pdf.h"

namespace cl = pel::codelists;
namespace rec = pel::records;

namespace {

// The note list is built on the address of masters, so masters is declared first: members die in
// reverse order and the notes go before the list they point to.
struct EmployeeNotePage : pel::codelists::testing::CodeListTest {
  // The order matters: the master file is written before masters loads it, and notes is built only
  // on the loaded list. No note is written here, yet loading the notes must still report Loaded,
  // so each test starts without a stored note.
  EmployeeNotePage() {
    (void)pel::params::CompanyParams();
    // The two keys differ on purpose of the checks: tests open the note with "2" (oscis) but look
    // for the saved one under 101 (id), so mixing them up fails.
    fixture.WriteMaster({{.id = 101, .oscis = 2, .name = "NOVÁK JAN"}}, 101);
    std::filesystem::create_directories(fixture.company().params().GetModuleDataDir(2));
    EXPECT_EQ(masters.Load(nullptr), pel::core::LoadResult::Loaded);
    notes = std::make_unique<cl::TEmployeeNotes>(&masters, std::make_unique<rec::TExtObjectListMzPoznZamestnanci>());
    EXPECT_EQ(notes->Notes().Load({}), pel::core::LoadResult::Loaded);
  }
  ~EmployeeNotePage() override { pel::params::ResetCompanyParams(); }
  pel::master::TExtObjectListKmen masters;
  std::unique_ptr<cl::TEmployeeNotes> notes;
};

}  // namespace

TEST_F(EmployeeNotePage, TheEditorTakes508CharactersAndSaysWhyNoMore) {
  cl::TEmployeeNotePage page(notes.get());
  page.ShowNoteText(notes->NoteOfRow("2"));
  auto* editor = page.findChild<QPlainTextEdit*>("REPoznamka");
  auto* save = page.findChild<QPushButton*>("BtUlozitPoznamku");
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(save, nullptr);
  // Showing a stored text is not an edit, so the button stays off until the text changes.
  EXPECT_FALSE(save->isEnabled());
  // 500 letters that take two bytes each in UTF-8 make 1000 bytes, yet the count below must read
  // 500: the limit is in characters.
  editor->setPlainText(QString(500, QChar(0x17E)));  // "ž"
  EXPECT_TRUE(save->isEnabled());
  EXPECT_EQ(page.LbPocetZnaku->text(), QString::fromUtf8("Znaků: 500 z 508"));
  // setPlainText leaves the cursor at the start; without this move the typed letters would land
  // before the "ž" run and the endsWith check would fail.
  editor->moveCursor(QTextCursor::End);
  // Of the 14 letters only 8 fit, 500 + 8 = 508, so "a" to "h" stay and "i" to "n" are dropped.
  QTest::keyClicks(editor, QStringLiteral("abcdefghijklmn"));
  EXPECT_EQ(editor->toPlainText().size(), 508);
  EXPECT_TRUE(editor->toPlainText().endsWith(QStringLiteral("abcdefgh")));
  EXPECT_TRUE(page.LbPocetZnaku->text().contains(QString::fromUtf8("nejvýše 508 znaků")));
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_FALSE(save->isEnabled());
  // A second list loads the note again, so the check sees what reached the disk and not the list
  // the page works on.
  rec::TExtObjectListMzPoznZamestnanci stored;
  ASSERT_EQ(stored.Load({}), pel::core::LoadResult::Loaded);
  ASSERT_NE(stored.FindByEmployeeId(101), nullptr);
  EXPECT_EQ(QString::fromStdString(stored.FindByEmployeeId(101)->NoteText()), editor->toPlainText());
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// Leaving the editor with a change asks whether to save it: yes saves, no
// puts the shown text back; leaving it unchanged asks nothing.
TEST_F(EmployeeNotePage, LeavingAChangedNoteAsksWhetherToSaveIt) {
  cl::TEmployeeNotePage page(notes.get());
  // Each call starts from the stored note, so the result of one step is the starting text of the
  // next.
  const auto leave_with = [&](const QString& text, platform::Answer answer) {
    page.ShowNoteText(notes->NoteOfRow("2"));
    // An empty text means "leave the note as shown"; this helper cannot clear a note.
    if (!text.isEmpty()) page.REPoznamka->setPlainText(text);
    // The answer has to be queued first, because sendEvent runs the editor's handler, and with it
    // the question, before it returns.
    host->queue_answer(answer);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(page.REPoznamka, &out);
  };
  // Loads the notes anew at each call; "(none)" tells a missing record from one with an empty
  // text.
  const auto stored = [] {
    rec::TExtObjectListMzPoznZamestnanci list;
    EXPECT_EQ(list.Load({}), pel::core::LoadResult::Loaded);
    return list.FindByEmployeeId(101) ? list.FindByEmployeeId(101)->NoteText() : std::string("(none)");
  };
  leave_with(QString::fromUtf8("volat účetní"), platform::Answer::Yes);
  EXPECT_EQ(stored(), "volat účetní");
  EXPECT_FALSE(page.BtUlozitPoznamku->isEnabled());
  leave_with(QStringLiteral("omyl"), platform::Answer::No);
  EXPECT_EQ(stored(), "volat účetní");
  EXPECT_EQ(page.REPoznamka->toPlainText(), QString::fromUtf8("volat účetní"));
  EXPECT_FALSE(page.BtUlozitPoznamku->isEnabled());
  leave_with({}, platform::Answer::Yes);  // unchanged: no question
  // Two questions for three calls: the last one queued a Yes as well, but with no change nothing
  // asked for it.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Chcete poznámku uložit ? ", "Chcete poznámku uložit ? "}));
}

// The editor's popup copies and prints the note under its own title, and
// opening it on a changed note does not count as leaving the editor.
TEST_F(EmployeeNotePage, ThePopupCopiesAndPrintsWithoutLeavingTheNote) {
  cl::TEmployeeNotePage page(notes.get());
  // The page must be visible for setFocus and the key events below to act on the editor as they do
  // for a user.
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  page.ShowNoteText(notes->NoteOfRow("2"));
  page.REPoznamka->setFocus();
  QTest::keyClicks(page.REPoznamka, QStringLiteral("volat ucetni"));
  // Selects the whole note, so that copying has a selection and the clipboard can be compared with
  // the full text.
  QTest::keyClick(page.REPoznamka, Qt::Key_A, Qt::ControlModifier);
  // Returns the popup's entries joined by " | ", so one call both makes the choice and shows what
  // the menu offered.
  const auto choose = [&](const QString& entry) {
    return ChooseFromPopup(page.REPoznamka->viewport(), entry).join(" | ").toStdString();
  };

  // Emptied first, so that text left from earlier cannot pass for the copied note.
  QApplication::clipboard()->clear();
  EXPECT_EQ(choose(QString::fromUtf8("&Kopírovat")), "&Zpět | Vyj&mout | &Kopírovat | &Vložit | &Font... | Tisk");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "volat ucetni");

  {
    // Must exist before "Tisk" is chosen and outlive it, as it is asked afterwards for the title
    // and size of the print.
    const PrintIntoPdf print(::testing::TempDir() + "poznamka_zamestnance.pdf");
    (void)choose("Tisk");
    EXPECT_EQ(print.Title(), "Poznámka(Tisk)");
    EXPECT_GT(print.Size(), 0u);
  }

  // The change is still there to be saved, and nobody was asked about it.
  EXPECT_TRUE(page.BtUlozitPoznamku->isEnabled());
  EXPECT_TRUE(Messages().empty());
}
