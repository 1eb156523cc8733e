// The employee's documents: descriptions beside the documents, importing
// with free names, copying with the description, deleting both to the
// trash after one question, a list that never shows descriptions, and the
// menu bar's commands carrying the descriptions along.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTimer>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/files/file_utils.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"
#include "ui/viewers/DatView3.h"

using namespace ui;
namespace fs = std::filesystem;

namespace {
// The names the window's list shows, sorted.
std::vector<std::string> ListedNames(const TFileViewFormDokumenty& viewer) {
  std::vector<std::string> names;
  const auto* list = viewer.findChild<QTreeView*>("List");
  // Without the list the result is empty, so a caller sees a failed comparison and not a crash.
  if (list == nullptr) return names;
  // Rows are counted under the view's root index, so only the folder on show is listed, whatever
  // else the model holds.
  const QModelIndex root = list->rootIndex();
  for (int r = 0; r < list->model()->rowCount(root); ++r)
    names.push_back(list->model()->index(r, 0, root).data().toString().toStdString());
  // The order is by byte value, capitals before small letters: "Smlouva_dodatek.pdf" comes before
  // "smlouva.pdf". Expected lists have to be written in that order.
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test its own folder tree, a private trash and a recording dialog host whose answers
// are queued in advance. docs_ is the root the viewers get, and outside_ holds files to bring in.
// Ownership of the host moves from owned_ to host_ in SetUp, while tests keep reaching it through
// rec_, so rec_ is for use in the test body and not after TearDown has reset host_.
class Documents : public ::testing::Test {
 protected:
  // The process number keeps test processes running side by side apart. Within one process the
  // name is the same for each test, so TearDown has to clear the tree for the next one.
  fs::path root_ = fs::temp_directory_path() / ("pel_docs_" + std::to_string(::getpid()));
  fs::path docs_ = root_ / "Dokumenty";
  fs::path outside_ = root_ / "jinde";
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  // Bound to the object and not to the pointer, so it stays valid when owned_ is moved from.
  // owned_ must stay declared above it, since members are initialised in that order.
  platform::RecordingDialogHost& rec_ = *owned_;
  std::unique_ptr<platform::ScopedDialogHost> host_;
  void SetUp() override {
    // Comes first because Qt widgets cannot be made without an application object.
    qt_test_app();
    fs::create_directories(docs_);
    fs::create_directories(outside_);
    // The desktop trash keeps the items in files and, in info, a record of where each came from.
    fs::create_directories(root_ / "data" / "Trash" / "files");
    fs::create_directories(root_ / "data" / "Trash" / "info");
    // The trash of this test, not the user's.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root_ / "data").string()));
    // owned_ is null from here on; use rec_ instead.
    host_ = std::make_unique<platform::ScopedDialogHost>(std::move(owned_));
  }
  void TearDown() override {
    host_.reset();
    // With an error code remove_all does not throw, so a leftover that cannot be removed does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string write(const fs::path& p, const std::string& content) const {
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // disk before the path is returned. Binary mode keeps the bytes as given.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  static std::string read(const fs::path& p) { return pel::core::ReadFileToString(p.string()); }
  // The viewer shown and active, its list filled.
  void show(TFileViewFormDokumenty& viewer, std::size_t rows) {
    viewer.show();
    QApplication::setActiveWindow(&viewer);
    // Focus and shortcuts work only in the active window, so this is awaited before any key is
    // sent. A failed ASSERT leaves this helper alone; the calling test runs on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    // The folder model fills its rows in the background, so the count is polled. rows takes in
    // folders as well as documents, but no descriptions.
    QTRY_COMPARE(ListedNames(viewer).size(), rows);
    viewer.List->setFocus();
  }
  // A click on the row of the name in the list, with the modifier.
  static void click(TFileViewFormDokumenty& viewer, const std::string& name,
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTreeView* list = viewer.List;
    const QModelIndex root = list->rootIndex();
    for (int r = 0; r < list->model()->rowCount(root); ++r) {
      const QModelIndex i = list->model()->index(r, 0, root);
      // The whole name has to match, so "a.pdf" does not hit "a(1).pdf".
      if (i.data().toString().toStdString() != name) continue;
      // visualRect is in the viewport's coordinates, so the click has to go to the viewport and
      // not to the view around it.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualRect(i).center());
      return;
    }
    ADD_FAILURE() << "not listed: " << name;
  }
  // Opens the menu of the bar and clicks its item, as the user does.
  static void choose(TFileViewFormDokumenty& viewer, const char* menu_name, const QString& item) {
    // Menus are found by object name, but their items by the full text, ampersand included.
    auto* menu = viewer.findChild<QMenu*>(menu_name);
    ASSERT_NE(menu, nullptr) << menu_name;
    QMenuBar* bar = viewer.Menu;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    // The item's place in the menu is asked for only after the menu is on screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    for (QAction* a : menu->actions())
      if (a->text() == item) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
        // Lets events posted by the chosen command run before the test looks at its effect.
        QApplication::processEvents();
        return;
      }
    ADD_FAILURE() << "no item " << item.toStdString();
  }
};
}  // namespace

// Follows one description from creation through two saves. The description's name replaces the
// document's extension instead of being added to it: smlouva.pdf goes with smlouva.LINF.
TEST_F(Documents, DescriptionIsCreatedReadAndSaved) {
  const std::string doc = write(docs_ / "smlouva.pdf", "pdf");
  EXPECT_EQ(DescriptionPath(doc), (docs_ / "smlouva.LINF").string());
  ASSERT_TRUE(CreateDescription(doc, "Účetní ( ID: 7 )"));
  TDocDescription d = ReadDescription(doc);
  EXPECT_TRUE(d.exists);
  EXPECT_EQ(d.owner, "Účetní ( ID: 7 )");
  EXPECT_GT(d.time, 40000);
  EXPECT_EQ(d.note, "");
  // An empty note still has its line in the file. The same line must come back at the end of the
  // test, when a note is overwritten with blanks.
  EXPECT_NE(read(docs_ / "smlouva.LINF").find("Poznamka=A===\r\n"), std::string::npos);
  // Windows-1250 on disk.
  EXPECT_NE(read(docs_ / "smlouva.LINF").find("Owner=\xda\xe8" "etn\xed"), std::string::npos);

  // The name passed here becomes the last editor, while the owner set at creation stays. The
  // blanks around the note are cut before it is stored.
  ASSERT_TRUE(SaveDescriptionNote(doc, "Mzdová", "  podepsáno  "));
  d = ReadDescription(doc);
  EXPECT_EQ(d.note, "podepsáno");
  EXPECT_EQ(d.last_editor, "Mzdová");
  EXPECT_EQ(d.owner, "Účetní ( ID: 7 )");
  // Cut in the same way, three blanks leave nothing, so the earlier note is removed and not kept.
  ASSERT_TRUE(SaveDescriptionNote(doc, "Mzdová", "   "));
  EXPECT_EQ(ReadDescription(doc).note, "");
  EXPECT_NE(read(docs_ / "smlouva.LINF").find("Poznamka=A===\r\n"), std::string::npos);
}

// Goes through the three answers to a name that is already taken. No puts the new file beside the
// old one, Yes replaces the document and its description, and Cancel ends the whole batch.
TEST_F(Documents, ImportProposesAFreeNameOrReplaces) {
  write(docs_ / "report.pdf", "old");
  write(docs_ / "report(1).pdf", "one");
  // report.pdf and report(1).pdf are both taken, so the count goes on to 2.
  EXPECT_EQ(ProposeFreeName(docs_.string(), "report.pdf"), "report(2).pdf");
  const std::string incoming = write(outside_ / "report.pdf", "new");
  TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");

  // Answers are queued before the call that asks, because ImportFiles returns only after the
  // question has been answered.
  rec_.queue_answer(platform::Answer::No);
  viewer.ImportFiles({incoming});
  EXPECT_EQ(read(docs_ / "report(2).pdf"), "new");
  EXPECT_EQ(ReadDescription((docs_ / "report(2).pdf").string()).owner, "Novák");
  EXPECT_TRUE(rec_.saw("Chcete jej přepsat původní soubor report.pdf? Pokud zvolíte ne, tak bude nový "
                       "automaticky přejmenován na report(2).pdf."));

  // The old document first gets a description with another owner. Finding "Novák" afterwards
  // proves that the description was replaced together with the file.
  CreateDescription((docs_ / "report.pdf").string(), "původní");
  rec_.queue_answer(platform::Answer::Yes);
  viewer.ImportFiles({incoming});
  EXPECT_EQ(read(docs_ / "report.pdf"), "new");
  EXPECT_EQ(ReadDescription((docs_ / "report.pdf").string()).owner, "Novák");

  // The question arises over report.pdf, the first of the two. dalsi.txt has a free name and would
  // need no question, so its absence shows that Cancel stopped the rest of the batch too.
  rec_.queue_answer(platform::Answer::Cancel);
  const std::string other = write(outside_ / "dalsi.txt", "x");
  viewer.ImportFiles({incoming, other});
  EXPECT_FALSE(fs::exists(docs_ / "dalsi.txt"));
}

// Sources and targets are matched by position. a.pdf has a description and b.pdf has none, so one
// call covers both cases.
TEST_F(Documents, CopyTakesTheDescriptionAlong) {
  const std::string with = write(docs_ / "a.pdf", "a");
  CreateDescription(with, "x");
  const std::string without = write(docs_ / "b.pdf", "b");
  fs::create_directories(root_ / "kopie");
  ASSERT_TRUE(ShellFileOperationDual(TShellOperation::Copy, {with, without},
                                     {(root_ / "kopie" / "a.pdf").string(), (root_ / "kopie" / "b.pdf").string()},
                                     true));
  EXPECT_TRUE(fs::exists(root_ / "kopie" / "a.LINF"));
  EXPECT_TRUE(fs::exists(root_ / "kopie" / "b.pdf"));
  // A document without a description must not gain one by being copied.
  EXPECT_FALSE(fs::exists(root_ / "kopie" / "b.LINF"));
  // The copy left a.pdf and its description in place, so the same document can now be renamed;
  // this time nothing may remain under the old name.
  ASSERT_TRUE(ShellFileOperationDual(TShellOperation::Rename, {with}, {(docs_ / "c.pdf").string()}, true));
  EXPECT_TRUE(fs::exists(docs_ / "c.LINF"));
  EXPECT_FALSE(fs::exists(docs_ / "a.LINF"));
}

// Calls the deletion twice on the same selection, first refused and then confirmed, and looks into
// the test's own trash for the result.
TEST_F(Documents, DeleteAsksOnceAndTrashesDocumentsWithDescriptions) {
  const std::string a = write(docs_ / "a.pdf", "a");
  const std::string b = write(docs_ / "b.pdf", "b");
  CreateDescription(a, "x");
  CreateDescription(b, "x");
  TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");
  QTRY_COMPARE(ListedNames(viewer).size(), std::size_t{2});
  // Four files are in the folder by now, but the two descriptions must not appear as rows.
  EXPECT_EQ(ListedNames(viewer), (std::vector<std::string>{"a.pdf", "b.pdf"}));
  auto* list = viewer.findChild<QTreeView*>("List");
  ASSERT_NE(list, nullptr);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);  // both documents
  ASSERT_EQ(viewer.SelectedPaths().size(), 2u);

  // No must leave documents and descriptions alone, and the selection too: the second call deletes
  // the same two without choosing them again.
  rec_.queue_answer(platform::Answer::No);
  viewer.DeleteToRecycleBin();
  EXPECT_TRUE(fs::exists(a));
  EXPECT_TRUE(fs::exists(docs_ / "b.LINF"));

  rec_.queue_answer(platform::Answer::Yes);
  viewer.DeleteToRecycleBin();
  // Two calls over two documents must leave exactly two questions in the record, the refused one
  // included. Asking for each document would give more.
  int questions = 0;
  for (const auto& e : rec_.entries())
    if (e.question && e.message.text == "Chcete položku opravdu vymazat do koše ?") ++questions;
  EXPECT_EQ(questions, 2);
  for (const char* gone : {"a.pdf", "b.pdf", "a.LINF", "b.LINF"}) EXPECT_FALSE(fs::exists(docs_ / gone)) << gone;
  EXPECT_TRUE(fs::exists(root_ / "data" / "Trash" / "files" / "a.LINF"));
  // The trash keeps where each came from, so the desktop can put both back.
  for (const char* name : {"a.pdf", "a.LINF"}) {
    // The record is named after the trashed item with ".trashinfo" added, so the description has
    // one of its own: a.LINF.trashinfo.
    const std::string info = read(root_ / "data" / "Trash" / "info" / (std::string(name) + ".trashinfo"));
    EXPECT_NE(info.find("Path=" + (docs_ / name).string()), std::string::npos) << info;
  }
}

// Covers the two ways a changed note reaches the disk: the shortcut, which saves without a
// question, and leaving the memo, which asks first.
TEST_F(Documents, NoteIsSavedWithCtrlSAndAfterTheQuestionOnLeaving) {
  const std::string a = write(docs_ / "a.pdf", "a");
  TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");
  viewer.ShowDescription(a, false);
  EXPECT_EQ(ReadDescription(a).owner, "-");  // a description is made for a document without one
  viewer.MemoPoznamka->setPlainText(QStringLiteral("první"));
  // The key goes to the window and not to the memo, so saving must not depend on which control has
  // the focus.
  QTest::keyClick(&viewer, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadDescription(a).note, "první");
  EXPECT_EQ(ReadDescription(a).last_editor, "Novák");
  // After a save there is nothing left to store, and the button shows it.
  EXPECT_FALSE(viewer.BtUlozit->isEnabled());

  viewer.MemoPoznamka->setPlainText(QStringLiteral("druhá"));
  rec_.queue_answer(platform::Answer::Yes);
  // The window is never shown here, so the loss of focus is sent by hand. sendEvent delivers at
  // once and does not take ownership, which is why the event may live on the stack; postEvent
  // would need one from the heap.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(viewer.MemoPoznamka, &out);
  EXPECT_TRUE(rec_.saw("Chcete poznámku uložit ? "));
  EXPECT_EQ(ReadDescription(a).note, "druhá");
}

// Pins the texts, the order and the shortcuts of the menus. The other tests choose items by these
// exact texts, so a changed text has to be changed there as well.
TEST_F(Documents, MenuBarHoldsTheFileListCommands) {
  TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");
  struct Case {
    const char* menu;
    std::vector<std::pair<QString, QKeySequence>> items;
  };
  // An empty second value means a command without a shortcut, and the check then demands that it
  // has none.
  const Case cases[] = {
      {"MnSoubor",
       {{QString::fromUtf8("&Otevřít"), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {QString::fromUtf8("&Vlastnosti"), {}},
        {QString::fromUtf8("&Nový adresář"), QKeySequence(Qt::Key_F7)}}},
      {"MnUprava",
       {{QString::fromUtf8("&Vyjmout"), QKeySequence(Qt::CTRL | Qt::Key_X)},
        {QString::fromUtf8("&Kopírovat"), QKeySequence(Qt::CTRL | Qt::Key_C)},
        {QString::fromUtf8("&Vložit"), QKeySequence(Qt::CTRL | Qt::Key_V)},
        {QString::fromUtf8("S&mazat"), QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {QString::fromUtf8("Označit vše"), QKeySequence(Qt::CTRL | Qt::Key_A)},
        {QString::fromUtf8("&Přejmenovat"), {}}}},
      {"MnZobrazeni",
       {{QString::fromUtf8("Velké ikony"), {}},
        {QString::fromUtf8("Malé ikony"), {}},
        {QStringLiteral("List"), {}},
        {QStringLiteral("Detail"), {}},
        {QStringLiteral("Obnovit   F5"), QKeySequence(Qt::Key_F5)}}},
  };
  for (const Case& c : cases) {
    auto* menu = viewer.findChild<QMenu*>(c.menu);
    ASSERT_NE(menu, nullptr) << c.menu;
    std::vector<std::pair<QString, QKeySequence>> items;
    // Separators are skipped, so the grouping may change freely while a missing, added or moved
    // command fails the comparison below.
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) items.emplace_back(a->text(), a->shortcut());
    EXPECT_EQ(items, c.items) << c.menu;
  }
  // The last entry is a command in the bar itself and not a menu; the rename test relies on it
  // being last when it closes the window.
  QStringList top;
  for (QAction* a : viewer.Menu->actions()) top << a->text();
  EXPECT_EQ(top, (QStringList{QStringLiteral("&Soubor"), QString::fromUtf8("&Úprava"), QString::fromUtf8("Zobrazení"),
                              QString::fromUtf8("Zavřít")}));
}

// One window goes through a chain of steps in which each builds on the files the step before left,
// so steps cannot be reordered or dropped alone. a.pdf starts with a description owned by
// "Účetní", and that owner is the mark by which it is recognised after each copy and move.
TEST_F(Documents, CopyCutAndPasteTakeTheDescriptionsAlong) {
  write(docs_ / "a.pdf", "a");
  CreateDescription((docs_ / "a.pdf").string(), "Účetní");
  write(docs_ / "b.pdf", "b");
  fs::create_directories(docs_ / "sub");
  TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");
  // a.pdf, b.pdf and sub make 3 rows; a.LINF is on disk but is not counted.
  show(viewer, 3);

  // Sizes in bytes, times in full.
  const QModelIndex root = viewer.List->rootIndex();
  for (int r = 0; r < viewer.List->model()->rowCount(root); ++r) {
    const QAbstractItemModel* m = viewer.List->model();
    // Rows come in the view's order, so the document is looked up by name and not by a fixed row.
    if (m->index(r, 0, root).data().toString() != QStringLiteral("a.pdf")) continue;
    // The file holds the single letter "a", hence 1, with no unit in this column. The properties
    // message below writes the same size as "1 B".
    EXPECT_EQ(m->index(r, 1, root).data().toString(), QStringLiteral("1"));
    EXPECT_TRUE(QDateTime::fromString(m->index(r, 3, root).data().toString(), QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                    .isValid());
  }

  // The properties of the chosen document.
  click(viewer, "a.pdf");
  choose(viewer, "MnSoubor", QString::fromUtf8("&Vlastnosti"));
  EXPECT_TRUE(rec_.saw("a.pdf\r" + docs_.string() + "\r1 B\r"));

  // A copy into the same folder takes a free name, its description with it.
  click(viewer, "a.pdf");
  // No answer is queued for this paste: the taken name leads straight to a(1).pdf.
  QTest::keyClick(viewer.List, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(viewer.List, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(read(docs_ / "a(1).pdf"), "a");
  EXPECT_EQ(ReadDescription((docs_ / "a(1).pdf").string()).owner, "Účetní");
  EXPECT_TRUE(fs::exists(docs_ / "a.pdf"));

  // Cut two documents, enter the folder, paste: both move with their
  // descriptions (showing b.pdf gave it one).
  QTRY_COMPARE(ListedNames(viewer).size(), std::size_t{4});
  // The plain click starts a new selection and the Ctrl click adds to it, so the cut takes both
  // documents.
  click(viewer, "a.pdf");
  click(viewer, "b.pdf", Qt::ControlModifier);
  QTest::keyClick(viewer.List, Qt::Key_X, Qt::ControlModifier);
  // Choosing sub replaces the selection, yet the paste must still bring the two documents. What
  // was cut therefore has to be remembered apart from the selection.
  click(viewer, "sub");
  QTest::keyClick(viewer.List, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(viewer.Folder(), (docs_ / "sub").string());
  QTest::keyClick(viewer.List, Qt::Key_V, Qt::ControlModifier);
  for (const char* moved : {"a.pdf", "a.LINF", "b.pdf", "b.LINF"})
    EXPECT_TRUE(fs::exists(docs_ / "sub" / moved)) << moved;
  EXPECT_EQ(ReadDescription((docs_ / "sub" / "a.pdf").string()).owner, "Účetní");
  // A cut is a move, so neither the documents nor their descriptions may stay behind in the root.
  for (const char* gone : {"a.pdf", "a.LINF", "b.pdf", "b.LINF"}) EXPECT_FALSE(fs::exists(docs_ / gone)) << gone;

  // Back up to the root and no further.
  QTest::keyClick(viewer.List, Qt::Key_Backspace);
  EXPECT_EQ(viewer.Folder(), docs_.string());
  QTest::keyClick(viewer.List, Qt::Key_Backspace);
  EXPECT_EQ(viewer.Folder(), docs_.string());

  // A folder pasted into itself is refused, by copy and by cut alike.
  for (const auto& [keys, why] : {std::pair{Qt::Key_C, "Adresář nelze zkopírovat sám do sebe: "},
                                  std::pair{Qt::Key_X, "Adresář nelze přesunout sám do sebe: "}}) {
    QTRY_VERIFY(!ListedNames(viewer).empty());
    // sub is copied or cut first and then entered with Ctrl+O, which makes the source of the paste
    // its own target.
    click(viewer, "sub");
    QTest::keyClick(viewer.List, keys, Qt::ControlModifier);
    QTest::keyClick(viewer.List, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(viewer.Folder(), (docs_ / "sub").string());
    // Empties the record, so that a message from an earlier step cannot satisfy the check that
    // follows.
    rec_.clear();
    QTest::keyClick(viewer.List, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(rec_.saw(why + (docs_ / "sub").string())) << why;
    EXPECT_FALSE(fs::exists(docs_ / "sub" / "sub"));
    // a.pdf was moved here earlier in the test; it must survive the refused cut as well as the
    // refused copy.
    EXPECT_TRUE(fs::exists(docs_ / "sub" / "a.pdf"));
    // Goes back to the root, where the next round expects to find sub in the list.
    QTest::keyClick(viewer.List, Qt::Key_Backspace);
  }
}

// Works through the editing commands in one window, from renaming to deletion in the icon view,
// and finally closes the window from its menu bar.
TEST_F(Documents, RenameNewFolderSelectAllAndDeleteFromTheMenu) {
  write(docs_ / "a.pdf", "a");
  CreateDescription((docs_ / "a.pdf").string(), "Účetní");
  TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");
  show(viewer, 1);

  click(viewer, "a.pdf");
  choose(viewer, "MnUprava", QString::fromUtf8("&Přejmenovat"));
  ASSERT_NE(QApplication::focusWidget(), viewer.List);  // the name's editor
  // Selects the whole name in the editor, extension included, so that the typed name replaces all
  // of it whatever part was selected before.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("smlouva.pdf"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTRY_VERIFY(fs::exists(docs_ / "smlouva.pdf"));
  // The old owner under the new name shows that the description was renamed along and not made
  // afresh.
  EXPECT_EQ(ReadDescription((docs_ / "smlouva.pdf").string()).owner, "Účetní");
  EXPECT_FALSE(fs::exists(docs_ / "a.LINF"));

  // F7 makes a folder and edits its name; Escape keeps the name offered.
  QTest::keyClick(viewer.List, Qt::Key_F7);
  EXPECT_TRUE(fs::is_directory(docs_ / "Nový adresář"));
  // After F7 the name's editor has the focus, so Escape goes there and not to the list. The events
  // are then processed so that the editor is gone before the next F7.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  QTest::keyClick(viewer.List, Qt::Key_F7);
  // The first name is taken by the folder just made. Folders go on with " (2)" after a space,
  // whereas documents start with "(1)" directly after the name.
  EXPECT_TRUE(fs::is_directory(docs_ / "Nový adresář (2)"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();

  // The icon views show the same items; Ctrl+A there, Ctrl+Del, one question.
  choose(viewer, "MnZobrazeni", QString::fromUtf8("Velké ikony"));
  EXPECT_TRUE(viewer.Icons->isVisible());
  EXPECT_FALSE(viewer.List->isVisible());
  EXPECT_EQ(viewer.Icons->iconSize(), QSize(32, 32));
  viewer.Icons->setFocus();
  // The folder model learns of the new folders from its own thread; a
  // select-all before it has them all selects fewer.
  QTRY_COMPARE(viewer.Icons->model()->rowCount(viewer.Icons->rootIndex()), 3);
  QTest::keyClick(viewer.Icons, Qt::Key_A, Qt::ControlModifier);
  // The three are smlouva.pdf and the two new folders; the description is on disk but cannot be
  // selected.
  ASSERT_EQ(viewer.SelectedPaths().size(), 3u);
  rec_.queue_answer(platform::Answer::Yes);
  QTest::keyClick(viewer.Icons, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(rec_.saw("Chcete položku opravdu vymazat do koše ?"));
  // smlouva.LINF was not among the selected paths, so its absence shows that it followed its
  // document.
  for (const char* gone : {"smlouva.pdf", "smlouva.LINF", "Nový adresář"})
    EXPECT_FALSE(fs::exists(docs_ / gone)) << gone;
  choose(viewer, "MnZobrazeni", QStringLiteral("Detail"));
  EXPECT_TRUE(viewer.List->isVisible());

  // The last action of the bar is "Zavřít", which acts directly, so the click closes the window
  // without opening a menu.
  QTest::mouseClick(viewer.Menu, Qt::LeftButton, Qt::NoModifier,
                    viewer.Menu->actionGeometry(viewer.Menu->actions().back()).center());
  QApplication::processEvents();
  EXPECT_FALSE(viewer.isVisible());
}

// Copies a folder with a subfolder through the button's own dialog, then tries two folders that
// must be refused.
TEST_F(Documents, AddingAFolderCopiesItWholeWithoutDescriptions) {
  fs::create_directories(outside_ / "skeny" / "duben");
  write(outside_ / "skeny" / "a.pdf", "a");
  write(outside_ / "skeny" / "duben" / "b.pdf", "b");
  TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");
  show(viewer, 0);
  // The folder dialog is answered with the path and Enter (set whole: the
  // name completer would turn typed keys into other folders).
  auto add_folder = [&](const fs::path& chosen) {
    bool answered = false;
    // The button's click returns only when the dialog is closed, so the answer is arranged
    // beforehand: the zero timer fires inside the dialog's event loop. Capturing by reference
    // works because the click ends before answered and chosen go out of scope.
    QTimer::singleShot(0, [&] {
      // Only a dialog drawn by Qt can be found this way; with none there, answered stays false and
      // the caller's ASSERT fails.
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      // "fileNameEdit" is the name Qt gives the path field inside its own file dialog, not a name
      // from this program.
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (name == nullptr) return;
      name->setFocus();
      name->setText(QString::fromStdString(chosen.string()));
      QTest::keyClick(name, Qt::Key_Return);
      answered = true;
    });
    viewer.BtPridejAdresar->click();
    return answered;
  };
  rec_.clear();
  // True tells only that the dialog was found and filled in; whether the folder was copied or
  // refused is checked separately.
  ASSERT_TRUE(add_folder(outside_ / "skeny"));
  // The copy runs under its progress window, source and target named.
  EXPECT_EQ(rec_.progress_captions(), std::vector<std::string>{"Kopie adresářů"});
  EXPECT_NE(rec_.last_progress_text().find((outside_ / "skeny").string() + " => " + docs_.string()),
            std::string::npos)
      << rec_.last_progress_text();
  EXPECT_EQ(read(docs_ / "skeny" / "a.pdf"), "a");
  EXPECT_EQ(read(docs_ / "skeny" / "duben" / "b.pdf"), "b");
  // Imported single files get a description with an owner; files that arrive inside a folder get
  // none.
  EXPECT_FALSE(fs::exists(docs_ / "skeny" / "a.LINF"));
  QTRY_COMPARE(ListedNames(viewer), std::vector<std::string>{"skeny"});

  // The documents' own folder, or one above it, is refused, not copied
  // into itself without end.
  for (const fs::path& chosen : {docs_, root_}) {
    // Cleared in each round, so that the message is known to belong to the folder just chosen.
    rec_.clear();
    ASSERT_TRUE(add_folder(chosen));
    EXPECT_TRUE(rec_.saw("Adresář nelze zkopírovat sám do sebe: " + chosen.string())) << chosen;
  }
  // The earlier copy is still the only entry, so neither refusal left anything behind.
  EXPECT_EQ(ListedNames(viewer), std::vector<std::string>{"skeny"});
}

// The list's attributes column reads the file's mode and name; hidden files
// are listed too, marked "H".
TEST_F(Documents, AttributesColumnMarksReadOnlyHiddenAndRunnableFiles) {
  // letters is the expected text in the fixed order R, H, X. ".jen_cist.sh" shows all three: no
  // write permission gives R, the leading dot H and the owner's execute permission X.
  struct Case {
    const char* name;
    fs::perms mode;
    const char* letters;
  } cases[] = {
      {"smlouva.pdf", fs::perms::owner_read | fs::perms::owner_write, ""},
      {"archiv.pdf", fs::perms::owner_read | fs::perms::group_read, "R"},
      {".skryty.txt", fs::perms::owner_read | fs::perms::owner_write, "H"},
      {"spust.sh", fs::perms::owner_all | fs::perms::group_read, "X"},
      {".jen_cist.sh", fs::perms::owner_read | fs::perms::owner_exec, "RHX"},
  };
  for (const Case& c : cases) {
    // The mode is set after the content is written, because a file without write permission could
    // not be opened for writing by an ordinary user.
    fs::permissions(write(docs_ / c.name, "x"), c.mode);
  }
  fs::create_directories(docs_ / "slozka");
  TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");
  // Five files and the folder slozka make six rows, the two hidden files included.
  show(viewer, std::size(cases) + 1);
  QTreeView* list = viewer.List;
  // A name without a row gives the text "not listed" and not an empty one, since empty is the
  // right answer for an ordinary file and would hide the miss.
  auto letters_of = [list](const std::string& name) {
    const QModelIndex root = list->rootIndex();
    for (int r = 0; r < list->model()->rowCount(root); ++r) {
      const QModelIndex i = list->model()->index(r, 0, root);
      if (i.data().toString().toStdString() == name) return i.siblingAtColumn(4).data().toString().toStdString();
    }
    return std::string("not listed");
  };
  EXPECT_EQ(list->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Atributy"));
  EXPECT_EQ(list->columnWidth(4), 20);
  for (const Case& c : cases) EXPECT_EQ(letters_of(c.name), c.letters) << c.name;
  EXPECT_EQ(letters_of("slozka"), "");  // a folder's search bit does not make it runnable
  for (const Case& c : cases) fs::permissions(docs_ / c.name, fs::perms::owner_all);
}

// F3 in the list asks for a name and selects what matches: a part of the
// name anywhere in it, or a whole-name mask; a folder without a match
// hands the search to the first folder below it that has one.
TEST_F(Documents, F3SelectsTheMatchingDocumentsOfTheFolderOrOfTheFirstFolderBelow) {
  // Two names share "smlouva" in different case, and vyplata.pdf is there to be left out by that
  // search but caught by the "*.PDF" mask.
  for (const char* name : {"smlouva.pdf", "Smlouva_dodatek.pdf", "vyplata.pdf"}) write(docs_ / name, "x");
  CreateDescription((docs_ / "smlouva.pdf").string(), "x");
  fs::create_directories(docs_ / "a_starsi" / "hluboko");
  fs::create_directories(docs_ / "b_skeny");
  // posudek.txt is in two branches. a_starsi comes first by name, but holds the file only one
  // level further down, so the result shows whether its depth is searched before b_skeny.
  write(docs_ / "a_starsi" / "hluboko" / "posudek.txt", "x");
  write(docs_ / "b_skeny" / "posudek.txt", "x");
  write(docs_ / "b_skeny" / "zprava.txt", "x");
  // folder is where the viewer must stand after the search, and selected the names chosen there in
  // byte order. An empty selected means nothing is found and the folder stays. "smlouva*." finds
  // nothing because, as a mask for the whole name, it asks for a full stop at the end.
  struct Case {
    const char* typed;
    fs::path folder;
    std::vector<std::string> selected;
  } cases[] = {
      {"smlouva", docs_, {"Smlouva_dodatek.pdf", "smlouva.pdf"}},  // any case, anywhere in the name
      {"*.PDF", docs_, {"Smlouva_dodatek.pdf", "smlouva.pdf", "vyplata.pdf"}},
      {"smlouva*.", docs_, {}},                                     // a mask is the whole name
      {"posudek", docs_ / "a_starsi" / "hluboko", {"posudek.txt"}},  // depth first, in name order
      {"LINF", docs_, {}},                                          // descriptions are never found
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case gets a new viewer, because a search may change both the folder and the selection.
    TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");
    // Three documents and two folders make 5; smlouva.LINF is not listed.
    show(viewer, 5);
    rec_.clear();
    // Counted before the key press and compared as a difference, so requests from earlier cases do
    // not matter and exactly one new one is demanded.
    const std::size_t asked = rec_.text_requests().size();
    rec_.queue_text(std::string(c.typed));
    QTest::keyClick(viewer.List, Qt::Key_F3);
    ASSERT_EQ(rec_.text_requests().size(), asked + 1);
    EXPECT_EQ(viewer.Folder(), c.folder.string());
    if (c.selected.empty()) {
      EXPECT_TRUE(rec_.saw(std::string("Soubor nenalezen: ") + c.typed));
      EXPECT_TRUE(viewer.SelectedPaths().empty());
      continue;
    }
    EXPECT_FALSE(rec_.saw("Soubor nenalezen"));
    std::vector<std::string> selected;
    // The search may have entered another folder, whose rows arrive in the background, so the
    // selection is awaited before its names are read.
    QTRY_COMPARE(viewer.SelectedPaths().size(), c.selected.size());
    for (const std::string& p : viewer.SelectedPaths()) selected.push_back(fs::path(p).filename().string());
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, c.selected);
  }
}
