// The template choice dialog on real folders: what the lists show, the note
// of the selected template, choosing, deleting and a file from elsewhere.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "core/rtf/rtf.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/output/FVolbaSablony.h"
#include "printtemplates/output/KovraShelCTRL.h"
#include "printtemplates/rtf/TemplateFile.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::printtemplates::output {
namespace {

namespace fs = std::filesystem;

// Makes the folders on the way. The stream is a temporary, closed at the end of its statement, so
// the bytes are in the file before a dialog reads it.
void WriteBytes(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// The body is the same each time and the note alone varies, so a test can tell templates apart by
// their notes.
std::string TemplateWithNote(const std::string& note) {
  rtf::TemplateDocument doc;
  doc.body_rtf = core::PlainTextToRtf("Vážený pane <vPříjmení>,");
  doc.note = note;
  return rtf::WriteTemplateBytes(doc);
}

// Gives each test its own temporary root with a preset and an own folder path. SetUp does not
// create these folders; a test makes them by writing files, or leaves that to the dialog.
class TemplateChoiceDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    root = fs::path(dir.path().toStdString());
    preset = root / "SPOL" / "VYBSABLONY" / "PREDNASTAVENE";
    own = root / "SPOL" / "VYBSABLONY" / "VLASTNI";
  }
  // A test's chooser may capture that test's local variables, so it must not stay installed after
  // the test.
  void TearDown() override { SetTemplateOpenChooser(nullptr); }

  std::unique_ptr<TFVyberSablony> Dialog() {
    return std::make_unique<TFVyberSablony>(Q(preset), Q(own), QStringLiteral(".RTF"));
  }
  static QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }
  // Widgets are looked up by object name; renaming one in the dialog makes findChild return null
  // and the tests crash here.
  static QString Note(TFVyberSablony& d) {
    return d.findChild<QPlainTextEdit*>(QStringLiteral("MemoPoznamka"))->toPlainText();
  }
  static QPushButton* Button(TFVyberSablony& d, const char* name) {
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
  }
  // The list has to be on the visible tab of a shown dialog, since the presses go to the item's
  // place in the viewport. A failed ASSERT leaves just this helper, and the calling test runs on.
  static void DoubleClick(TKovraShellListView* list, const QString& name) {
    QApplication::processEvents();
    ASSERT_TRUE(list->selectName(name)) << name.toStdString();
    const QRect r = list->visualItemRect(list->currentItem());
    ASSERT_FALSE(r.isEmpty());
    // The view opens an item only when the second press hits what the first did.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
  }

  QTemporaryDir dir;
  fs::path root, preset, own;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
};

TEST_F(TemplateChoiceDialog, MissingFoldersAreMadeAndListedEmpty) {
  auto d = Dialog();
  EXPECT_TRUE(fs::is_directory(preset));
  EXPECT_TRUE(fs::is_directory(own));
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Výběr šablony"));
  EXPECT_TRUE(d->presetList()->names().isEmpty());
  EXPECT_TRUE(d->ownList()->names().isEmpty());
  EXPECT_EQ(fs::path(d->ownList()->folder().toStdString()), own);
  // This text stands in the note box before anything has been selected; later selections without a
  // note give an empty box instead.
  EXPECT_EQ(Note(*d), QStringLiteral("Zatím nezadáno"));
  // The dialog is not shown here, so isVisible would be false for every child; isVisibleTo tells
  // whether the panel itself is hidden.
  EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("PanelNahoru1"))->isVisibleTo(d.get()));
  EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("PanelNahoru2"))->isVisibleTo(d.get()));
  EXPECT_EQ(d->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->tabText(1), QStringLiteral("Vlastní"));
}

TEST_F(TemplateChoiceDialog, OnlyTemplatesAndFoldersAreListed) {
  WriteBytes(own / "Dopis.RTF", TemplateWithNote("n"));
  WriteBytes(own / "poznamka.txt", "text");
  WriteBytes(own / "archiv" / "stary.rtf", TemplateWithNote("n"));
  WriteBytes(own / "bez_pripony", "x");
  auto d = Dialog();
  // The text file and the name without an extension are left out, and the template inside "archiv"
  // is not listed at this level.
  EXPECT_EQ(d->ownList()->names(), (QStringList{"archiv", "Dopis.RTF"}));

  // The list's own mask, without the dialog's test.
  struct Case {
    QString mask;
    QStringList names;
  } cases[] = {
      {QStringLiteral(".rtf"), {"archiv", "Dopis.RTF"}},
      {QStringLiteral(".TXT"), {"archiv", "poznamka.txt"}},
      {QStringLiteral("*.*"), {"archiv", "bez_pripony", "Dopis.RTF", "poznamka.txt"}},
      {QString(), {"archiv", "bez_pripony", "Dopis.RTF", "poznamka.txt"}},
  };
  TKovraShellListView list;
  ASSERT_TRUE(list.setRoot(Q(own)));
  int fills = 0;
  QObject::connect(&list, &TKovraShellListView::listFilled, [&](TKovraShellListView*) { ++fills; });
  for (const auto& c : cases) {
    list.setMask(c.mask);
    // The mask is kept in capitals, yet ".rtf" and ".TXT" match names in either case.
    EXPECT_EQ(list.mask(), c.mask.toUpper());
    list.refresh();
    EXPECT_EQ(list.names(), c.names) << c.mask.toStdString();
  }
  // At least one fill for each of the four refresh calls; further fills, for instance from
  // setMask, are allowed.
  EXPECT_GE(fills, 4);
  EXPECT_FALSE(list.setRoot(Q(own / "Dopis.RTF")));  // a file is no folder
}

TEST_F(TemplateChoiceDialog, SelectedTemplateShowsItsNote) {
  WriteBytes(preset / "Banka.rtf", TemplateWithNote("Dopis pro banku\nse dvěma řádky"));
  WriteBytes(preset / "Prazdna.rtf", TemplateWithNote(""));
  {
    // A body of 200000 letters checks that the note is found in a large file as well.
    rtf::TemplateDocument big;
    big.body_rtf = core::PlainTextToRtf(std::string(200000, 'x'));
    big.note = "Velká šablona";
    WriteBytes(preset / "Velka.rtf", rtf::WriteTemplateBytes(big));
  }
  WriteBytes(preset / "Obycejny.rtf", core::PlainTextToRtf("jen text"));
  // Damaged files: garbage, a comment that is no Base64, a comment cut off,
  // no bytes at all.
  WriteBytes(preset / "Smeti.rtf", std::string("\x00\xff{\\rtf1\\doccomm \x01\x02", 20));
  WriteBytes(preset / "Spatny.rtf", "{\\rtf1 a{\\info {\\doccomm ###!!!}}}");
  WriteBytes(preset / "Useknuty.rtf", "{\\rtf1 a{\\info {\\doccomm QUJD");
  WriteBytes(preset / "Nula.rtf", "");
  fs::create_directories(preset / "slozka");
  auto d = Dialog();
  auto* list = d->presetList();
  ASSERT_TRUE(list->selectName("Banka.rtf"));
  EXPECT_EQ(Note(*d), QStringLiteral("Dopis pro banku\nse dvěma řádky"));
  ASSERT_TRUE(list->selectName("Velka.rtf"));
  EXPECT_EQ(Note(*d), QStringLiteral("Velká šablona"));
  for (const char* name : {"Prazdna.rtf", "Obycejny.rtf", "Smeti.rtf", "Spatny.rtf", "Useknuty.rtf", "Nula.rtf"}) {
    // Selecting a template with a note first fills the box, so an empty box afterwards proves that
    // it was cleared and not just left alone.
    ASSERT_TRUE(list->selectName("Banka.rtf"));
    ASSERT_TRUE(list->selectName(name));
    EXPECT_EQ(Note(*d), QString()) << name;
  }
  ASSERT_TRUE(list->selectName("Banka.rtf"));
  ASSERT_TRUE(list->selectName("slozka"));
  EXPECT_EQ(Note(*d), QString());
  ASSERT_TRUE(list->selectName("Banka.rtf"));
  // Losing the selection clears the note as well; the opening text does not come back.
  list->clearSelection();
  EXPECT_EQ(Note(*d), QString());
}

TEST_F(TemplateChoiceDialog, FoldersOpenAndTheUpPanelLeadsBack) {
  WriteBytes(own / "archiv" / "stary.rtf", TemplateWithNote("n"));
  auto d = Dialog();
  // Mouse events and item rectangles need a shown dialog, and the own list must be on the current
  // tab before it is clicked.
  d->show();
  auto* panel = d->findChild<QPushButton*>(QStringLiteral("PanelNahoru2"));
  d->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
  DoubleClick(d->ownList(), "archiv");
  EXPECT_EQ(d->ownList()->names(), QStringList{"stary.rtf"});
  EXPECT_TRUE(panel->isVisible());
  // Opening a folder must not end the dialog: the result is still its initial value, Rejected.
  EXPECT_EQ(d->result(), QDialog::Rejected);
  QTest::mouseClick(panel, Qt::LeftButton);
  // Back at the root the folder is listed again and the panel disappears, so the user cannot climb
  // above the root.
  EXPECT_EQ(d->ownList()->names(), QStringList{"archiv"});
  EXPECT_FALSE(panel->isVisible());
  // A double-click on a file chooses it.
  DoubleClick(d->ownList(), "archiv");
  DoubleClick(d->ownList(), "stary.rtf");
  EXPECT_EQ(d->result(), QDialog::Accepted);
  // The path includes the opened subfolder, not just the root and the file's name.
  EXPECT_EQ(fs::path(d->chosenPath().toStdString()), own / "archiv" / "stary.rtf");
}

TEST_F(TemplateChoiceDialog, ChooseAndDeleteActOnTheActiveTabsFilesOnly) {
  WriteBytes(preset / "Predvolena.rtf", TemplateWithNote("p"));
  WriteBytes(own / "Moje.rtf", TemplateWithNote("m"));
  fs::create_directories(own / "slozka");
  auto d = Dialog();
  auto* tabs = d->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  // This selection stays while the other tab is active, so a button that looked at both lists
  // would choose or delete this file.
  ASSERT_TRUE(d->presetList()->selectName("Predvolena.rtf"));
  tabs->setCurrentIndex(1);
  // The own tab has nothing selected: neither button does anything.
  Button(*d, "BtnVybrat")->click();
  Button(*d, "BtnVymazat")->click();
  EXPECT_TRUE(d->chosenPath().isEmpty());
  EXPECT_TRUE(host->entries().empty());
  // A folder is neither chosen nor deleted.
  ASSERT_TRUE(d->ownList()->selectName("slozka"));
  Button(*d, "BtnVybrat")->click();
  Button(*d, "BtnVymazat")->click();
  EXPECT_TRUE(d->chosenPath().isEmpty());
  EXPECT_TRUE(fs::is_directory(own / "slozka"));
  EXPECT_TRUE(host->entries().empty());
  // A file goes at once, without a question.
  ASSERT_TRUE(d->ownList()->selectName("Moje.rtf"));
  Button(*d, "BtnVymazat")->click();
  EXPECT_FALSE(fs::exists(own / "Moje.rtf"));
  // The list is filled again after the deletion, so the deleted name is gone without a refresh by
  // the test.
  EXPECT_EQ(d->ownList()->names(), QStringList{"slozka"});
  EXPECT_TRUE(host->entries().empty());
  EXPECT_TRUE(fs::exists(preset / "Predvolena.rtf"));
  // "Vybrat" on the preset tab takes its selected file.
  tabs->setCurrentIndex(0);
  // Nothing is selected anew here: the choice made at the start of the test has survived the
  // change of tabs.
  Button(*d, "BtnVybrat")->click();
  EXPECT_EQ(fs::path(d->chosenPath().toStdString()), preset / "Predvolena.rtf");
  EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(TemplateChoiceDialog, ChosenThroughTheModalDialog) {
  WriteBytes(own / "Dopis.RTF", TemplateWithNote("n"));
  WriteBytes(root / "jinde" / "dopis.txt", "Vážený pane");
  // Each case is one full run of the modal dialog. An empty expected path means that nothing was
  // chosen.
  struct Case {
    std::string elsewhere;  // what the open dialog gives; empty: "Vybrat" on Dopis.RTF
    fs::path expected;
  } cases[] = {
      {"", own / "Dopis.RTF"},
      {(root / "jinde" / "dopis.txt").string(), root / "jinde" / "dopis.txt"},  // a text file like a template
      {(root / "jinde" / "neni.rtf").string(), fs::path()},                    // must exist
  };
  for (const auto& c : cases) {
    SetTemplateOpenChooser([&](QWidget*, const QString& filter) {
      EXPECT_EQ(filter, QStringLiteral("RichText soubory (*.RTF);;Text soubory (*.TXT)"));
      return QString::fromStdString(c.elsewhere);
    });
    bool seen = false;
    // Queued before the call that blocks: the timer fires inside the dialog's own event loop, and
    // can then find it as the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<TFVyberSablony*>(QApplication::activeModalWidget());
      // With no dialog open, seen stays false and the test reports it after the call.
      if (!d) return;
      seen = true;
      if (c.elsewhere.empty()) {
        d->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        d->ownList()->selectName("Dopis.RTF");
        Button(*d, "BtnVybrat")->click();
      } else {
        Button(*d, "BtnJinde")->click();
      }
    });
    // Returns once the dialog has closed. For the missing file "neni.rtf" this also shows that the
    // dialog ends after the one click, since nothing else here closes it.
    const QString got = ChooseTemplateFile(Q(preset), Q(own), QStringLiteral(".RTF"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(fs::path(got.toStdString()), c.expected) << c.elsewhere;
  }
  // Closing the dialog otherwise chooses nothing.
  QTimer::singleShot(0, [] {
    // Closing the window plays a user who leaves without choosing.
    if (auto* d = QApplication::activeModalWidget()) d->close();
  });
  EXPECT_TRUE(ChooseTemplateFile(Q(preset), Q(own), QStringLiteral(".RTF")).isEmpty());
  // Without either folder no dialog opens and nothing is made.
  EXPECT_TRUE(ChooseTemplateFile(QString(), Q(root / "nove"), QStringLiteral(".RTF")).isEmpty());
  // The own folder was named but absent; it must not be created when the preset folder is empty.
  EXPECT_FALSE(fs::exists(root / "nove"));
}

}  // namespace
}  // namespace pel::printtemplates::output
