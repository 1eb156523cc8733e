/*
 * Drives the JMHZ documents browser over a temporary folder with four files: a raw answer, a
 * protocol, and an XML and a PDF that share a base name. The fixture replaces the hooks for
 * previews, the system's application and web pages with recorders, and the dialog host with one
 * that takes queued answers. Tests select rows by real clicks, then check both what the hooks
 * received and what changed on disk. The file list is filled in the background, so checks that
 * depend on it wait for it to catch up.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/ini/ini_file.h"
#include "filings/jmhz/dzmh/forms/DatView4JMHZ.h"
#include "filings/jmhz/dzmh/forms/DzmhFormOpeners.h"
#include "base/app/AppContext.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "reportengine/run/TSestava.h"
#include "samples/TempDir.h"
#include "testsupport/main/test_dirs.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::jmhz::dzmh {
namespace {

namespace fs = std::filesystem;

// The names the file list LVDat shows, in name order.
std::vector<std::string> listed_names(const QWidget& window) {
  // Reads through the view's own model and root index, so filtered files do not count. Sorting
  // makes the result independent of the view's order; capitals sort first, so JME.123.xml comes
  // before a.pdf.
  const auto* view = window.findChild<QTreeView*>(QStringLiteral("LVDat"));
  std::vector<std::string> names;
  if (view == nullptr) return names;
  const QModelIndex root = view->rootIndex();
  for (int r = 0; r < view->model()->rowCount(root); ++r)
    names.push_back(view->model()->index(r, 0, root).data().toString().toStdString());
  std::sort(names.begin(), names.end());
  return names;
}

// Reads the sample byte for byte. If it cannot be opened the result is an empty string, and the
// failure shows up only in the tests that use the answer.
std::string RawAnswer() {
  std::ifstream in(testsupport::SourcePath("filings/jmhz/xml/tests/data/dzmh_answer.xml"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a preview saw at the moment it ran. raw_present has to be taken then, because the raw
// answer is deleted once the preview is over.
struct Previewed {
  std::string report_name, report_dir;
  std::size_t fields = 0;
  bool raw_present = false;
};

// Gives each test a fresh folder and recording hooks. preview_ok is the answer of the preview
// hook; setting it to false plays a report that could not be shown.
class JmhzDocumentsBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    TJmhzBrowserHooks& hooks = base::CurrentAppContext().LayerOpeners<TDzmhFormOpeners>().browser;
    hooks.open_with_system = [this](const std::string& path) { system_opened.push_back(path); };
    hooks.preview = [this](reportengine::TSestava& report) {
      previews.push_back({report.ReportName(), report.ReportDir(), report.field_names.size(),
                          fs::exists(dir.path() + "odpoved.xml")});
      return preview_ok;
    };
    hooks.open_url = [this](const std::string& address) { urls.push_back(address); };
    // The trailing slash is deliberate: the catalogue path begins with one too, and the opened
    // address must have just one between them.
    hooks.web_host = "https://maker.example/";
    hooks.report_dir = dir.path() + "PTS/";
    dir.write_file("odpoved.xml", RawAnswer());
    dir.write_file("JME.123.xml", "<Details><Item sqnr='a' result='OK'/></Details>");
    dir.write_file("a.xml", "<a/>");
    dir.write_file("a.pdf", "%PDF-1.4");
  }
  void TearDown() override { base::CurrentAppContext().ClearLayerOpeners(); }

  std::unique_ptr<TFileViewFormDokumentyJMHZ> Open() {
    auto w = std::make_unique<TFileViewFormDokumentyJMHZ>(dir.path(), "Editorka", nullptr);
    // The file model loads its folder asynchronously, so the window is used only after all four
    // files are listed. The wait sits in a lambda because the macro may return without a value,
    // which this function's return type does not allow.
    [&] { QTRY_COMPARE(listed_names(*w).size(), std::size_t{4}); }();
    w->resize(800, 600);
    w->show();
    return w;
  }
  // A click on the file's row of the list.
  static void Select(TFileViewFormDokumentyJMHZ& w, const std::string& name) {
    const QAbstractItemModel* model = w.LVDat->model();
    const QModelIndex root = w.LVDat->rootIndex();
    for (int r = 0; r < model->rowCount(root); ++r) {
      const QModelIndex i = model->index(r, 0, root);
      if (i.data().toString().toStdString() != name) continue;
      // A row outside the visible area has no usable rectangle to click, so it is scrolled into
      // view first.
      w.LVDat->scrollTo(i);
      QTest::mouseClick(w.LVDat->viewport(), Qt::LeftButton, {}, w.LVDat->visualRect(i).center());
      return;
    }
    // Reached only when no row matched, since a match returns from the loop.
    ADD_FAILURE() << name << " is not listed";
  }
  // Selects with a real click, then emits the signal directly, which keeps the test free of
  // double-click timing.
  void DoubleClick(TFileViewFormDokumentyJMHZ& w, const std::string& name) {
    Select(w, name);
    const QModelIndex at = w.LVDat->currentIndex();
    ASSERT_TRUE(at.isValid()) << name;
    emit w.LVDat->doubleClicked(at);
  }

  platform::ScopedDialogHost dialogs{std::make_unique<platform::RecordingDialogHost>()};
  samples::TempDir dir;
  std::vector<std::string> system_opened, urls;
  std::vector<Previewed> previews;
  bool preview_ok = true;
};

TEST_F(JmhzDocumentsBrowser, ARawAnswerBecomesItsReportAndIsDeletedOnlyAfterward) {
  auto w = Open();
  DoubleClick(*w, "odpoved.xml");
  ASSERT_EQ(previews.size(), 1U);
  EXPECT_EQ(previews[0].report_name, "DZMHOdpoved.pts");
  EXPECT_EQ(previews[0].report_dir, dir.path() + "PTS/");
  EXPECT_EQ(previews[0].fields, 10U);
  // The raw file was still there during the preview and is gone afterwards, replaced by
  // odpoved_.xml. That order matters, because a failed preview must leave the original to open.
  EXPECT_TRUE(previews[0].raw_present);
  EXPECT_FALSE(fs::exists(dir.path() + "odpoved.xml"));
  EXPECT_TRUE(fs::exists(dir.path() + "odpoved_.xml"));
  EXPECT_TRUE(system_opened.empty());
  const auto listed = [&] {
    const std::vector<std::string> names = listed_names(*w);
    return std::find(names.begin(), names.end(), "odpoved_.xml") != names.end();
  };
  // The disk has already changed here, but the list learns of the new file later.
  [&] { QTRY_VERIFY(listed()); }();

  // The converted file opens the same report again, so nothing is lost with the raw answer.
  DoubleClick(*w, "odpoved_.xml");
  ASSERT_EQ(previews.size(), 2U);
  EXPECT_EQ(previews[1].report_name, "DZMHOdpoved.pts");
}

TEST_F(JmhzDocumentsBrowser, ProtocolsOpenTheirReportAndFailuresGoToTheSystem) {
  auto w = Open();
  // The dots in the name are part of the case: only the last one starts the extension.
  DoubleClick(*w, "JME.123.xml");
  ASSERT_EQ(previews.size(), 1U);
  EXPECT_EQ(previews[0].report_name, "MHProtokol.pts");
  EXPECT_EQ(previews[0].fields, 15U);

  // A PDF has no report, so a double click falls through to the system's application.
  DoubleClick(*w, "a.pdf");
  EXPECT_EQ(system_opened, std::vector<std::string>{dir.path() + "a.pdf"});

  // A preview that fails leaves the answer in place for the system.
  preview_ok = false;
  DoubleClick(*w, "odpoved.xml");
  EXPECT_EQ(system_opened.back(), dir.path() + "odpoved.xml");
  EXPECT_TRUE(fs::exists(dir.path() + "odpoved.xml"));

  // "Otevřít ve WWW prohlížeči" always hands the file to the system.
  const std::size_t before = previews.size();
  Select(*w, "JME.123.xml");
  QTest::mouseClick(w->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
  EXPECT_EQ(system_opened.back(), dir.path() + "JME.123.xml");
  EXPECT_EQ(previews.size(), before);

  // Enter opens the report and goes no further.
  preview_ok = true;
  Select(*w, "JME.123.xml");
  QTest::keyClick(w->LVDat, Qt::Key_Return);
  // Exactly one more preview: the key must not also open the file a second time through the view's
  // own handling.
  EXPECT_EQ(previews.size(), before + 1);

  w->findChild<QLabel*>("L_Web")->setFocus();
  QTest::mouseClick(w->findChild<QLabel*>("L_Web"), Qt::LeftButton);
  EXPECT_EQ(urls, std::vector<std::string>{"https://maker.example/web/MH_katalog_kontrol_kovra.html"});
}

TEST_F(JmhzDocumentsBrowser, NotesAreCreatedOnFirstSelectionSharedByExtensionAndSaved) {
  auto w = Open();
  EXPECT_EQ(listed_names(*w), (std::vector<std::string>{"JME.123.xml", "a.pdf", "a.xml", "odpoved.xml"}));
  Select(*w, "a.xml");
  // Selecting a file is enough to write its note, before anything is typed.
  EXPECT_TRUE(fs::exists(dir.path() + "a.LINF"));
  auto* owner = w->findChild<QLabel*>("EdKomentar1");
  auto* time = w->findChild<QLabel*>("EdKomentar2");
  auto* memo = w->findChild<QTextEdit*>("MemoPopisSouboru");
  auto* save = w->findChild<QPushButton*>("ButtonSave");
  EXPECT_EQ(owner->text().toStdString(), "-");
  EXPECT_FALSE(time->text().isEmpty());
  EXPECT_TRUE(memo->toPlainText().isEmpty());
  // Showing a note fills the text box too, and that must not count as an edit.
  EXPECT_FALSE(save->isEnabled());

  // The outer spaces are dropped on saving, as the text read back through a.pdf shows.
  memo->setPlainText(QString::fromUtf8("  Opraveno v únoru  "));
  EXPECT_TRUE(save->isEnabled());
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_FALSE(save->isEnabled());
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(dir.path() + "a.LINF"));
  // Saving changes the last editor but leaves the owner the note was created with.
  EXPECT_EQ(ini.ReadString("Info", "Owner"), "-");
  EXPECT_EQ(ini.ReadString("Info", "LastEditor"), "Editorka");
  EXPECT_FALSE(ini.ReadString("Info", "LastTime").empty());

  // The PDF of the same name shows and edits the same note.
  Select(*w, "a.pdf");
  EXPECT_EQ(memo->toPlainText().toStdString(), "Opraveno v únoru");
  memo->clear();
  QTest::mouseClick(save, Qt::LeftButton);
  // Loaded again because the object still holds the earlier state of the file.
  ASSERT_TRUE(ini.Load(dir.path() + "a.LINF"));
  // An emptied note is still written under its key, and the next selection shows it as empty text.
  EXPECT_EQ(ini.ReadString("Info", "Poznamka"), "A===");
  Select(*w, "a.xml");
  EXPECT_TRUE(memo->toPlainText().isEmpty());
  // The notes themselves are never listed.
  EXPECT_EQ(listed_names(*w).size(), 4U);
}

TEST_F(JmhzDocumentsBrowser, LeavingAnUnsavedNoteAsksUnlessTheMouseIsOnSave) {
  // The fixture installed this host; the cast gives access to its record and its queued answers.
  auto* host = dynamic_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  ASSERT_NE(host, nullptr);
  auto w = Open();
  Select(*w, "a.xml");
  auto* memo = w->findChild<QTextEdit*>("MemoPopisSouboru");
  auto* save = w->findChild<QPushButton*>("ButtonSave");
  const auto leave = [&] {
    // The event is sent straight to the text box, so the test does not depend on the desktop
    // really moving the focus.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(memo, &out);
  };
  memo->setPlainText(QStringLiteral("k uložení"));
  // Sets the flag behind underMouse() without moving the pointer. Focus also leaves the text when
  // Save itself is clicked, and a question then would come in the way of the click.
  save->setAttribute(Qt::WA_UnderMouse, true);
  leave();
  EXPECT_FALSE(host->saw("Chcete poznámku uložit ?"));
  EXPECT_TRUE(save->isEnabled());

  save->setAttribute(Qt::WA_UnderMouse, false);
  // Queued before the focus leaves, because the question is asked and answered within that event.
  host->queue_answer(platform::Answer::Yes);
  leave();
  EXPECT_TRUE(host->saw("Chcete poznámku uložit ?"));
  EXPECT_FALSE(save->isEnabled());
  // Selecting the PDF reads the note back from the shared file, so the text proves that Yes really
  // saved it.
  Select(*w, "a.pdf");
  EXPECT_EQ(memo->toPlainText().toStdString(), "k uložení");
}

TEST_F(JmhzDocumentsBrowser, CopyCutAndPasteByKeyTakeTheNotesAlongAndF2Renames) {
  // The month's answers are copied (or moved) into another month's folder.
  const std::string other = dir.path() + "26_2/";
  // The subfolder lies inside the browsed folder, yet Open() still waits for exactly four names,
  // so folders must stay out of the list.
  fs::create_directories(other);
  auto w = Open();
  // Built directly, since Open() would wait for four files and this folder is empty.
  TFileViewFormDokumentyJMHZ target(other, "Editorka", nullptr);
  target.show();

  struct Case {
    const char* file;
    Qt::Key key;
    const char* note;
    bool source_stays;
  };
  // Copying keeps the file and its note in the source, cutting removes both. For JME.123.xml the
  // note is JME.123.LINF, with only the last extension replaced.
  const Case cases[] = {{"a.xml", Qt::Key_C, "a.LINF", true}, {"JME.123.xml", Qt::Key_X, "JME.123.LINF", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Select(*w, c.file);  // the first selection writes the file's note
    ASSERT_TRUE(fs::exists(dir.path() + c.note));
    QTest::keyClick(w->LVDat, c.key, Qt::ControlModifier);
    target.LVDat->setFocus();
    QTest::keyClick(target.LVDat, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(fs::exists(other + c.file));
    EXPECT_TRUE(fs::exists(other + c.note));
    EXPECT_EQ(fs::exists(dir.path() + c.file), c.source_stays);
    EXPECT_EQ(fs::exists(dir.path() + c.note), c.source_stays);
  }
  [&] { QTRY_COMPARE(listed_names(target), (std::vector<std::string>{"JME.123.xml", "a.xml"})); }();

  // Pasting a.xml again finds the name taken and proposes a free one.
  Select(*w, "a.xml");
  QTest::keyClick(w->LVDat, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(target.LVDat, Qt::Key_V, Qt::ControlModifier);
  // The note takes the new base name together with its file; otherwise the copy would share the
  // note of the first a.xml.
  EXPECT_TRUE(fs::exists(other + "a(1).xml"));
  EXPECT_TRUE(fs::exists(other + "a(1).LINF"));

  Select(*w, "a.pdf");
  QTest::keyClick(w->LVDat, Qt::Key_F2);
  // Renaming happens in place, in a line edit that the view creates inside its viewport.
  auto* editor = w->LVDat->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // Selecting everything makes the typed name replace the old one whole, extension included.
  QTest::keySequence(editor, QKeySequence::SelectAll);
  QTest::keyClicks(editor, "b.pdf");
  QTest::keyClick(editor, Qt::Key_Return);
  [&] { QTRY_VERIFY(fs::exists(dir.path() + "b.pdf")); }();
  EXPECT_FALSE(fs::exists(dir.path() + "a.pdf"));
}

TEST_F(JmhzDocumentsBrowser, AMissingFolderOpensNothing) {
  // The call must return at once: a dialog opened modally here would wait for a user and stop the
  // test run.
  ShowJmhzDocuments(nullptr, dir.path() + "missing/", " ", "Výsledky JMHZ podání", "", nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace pel::filings::jmhz::dzmh
