// The designer's settings dialog, driven offscreen with mouse and keys.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/ini/ini_file.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/design/forms/sestepr.h"
#include "reportengine/definition/SestavaTyp.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner::design {
namespace {

// Looks the control up by object name at any depth below parent, so the dialog must give its
// controls exactly the names used in these tests. A miss is reported with the name, and the test
// goes on with the null pointer.
template <class W>
W* Find(QWidget& parent, const char* name) {
  W* w = parent.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Real key events are sent, so the field's own editing signals fire as they would for a user. The
// old text is deleted first because an empty text sends no keys at all: Type(e, "") must still
// leave the field empty.
void Type(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, text);
}

// Picks item i of a combo box by keys, as a user would.
void Choose(QComboBox* box, int i) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Home);
  // Home makes item 0 current, so i presses of Down land on item i whatever was chosen before. The
  // check below ends only this helper when it fails, not the calling test.
  for (int k = 0; k < i; ++k) QTest::keyClick(box, Qt::Key_Down);
  ASSERT_EQ(box->currentIndex(), i);
}

// Each test gets its own folder, record and message recorder. The dialogs are locals of the test
// bodies, so they are gone before record_, whose address they hold. messages_ only observes: the
// recorder belongs to scoped_.
class DesignerSettingsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because no widget can be created without a QApplication.
    qt_test_app();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // The pointer has to be taken before the move below, which leaves host empty.
    messages_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  std::string Ini(const std::string& text) { return dir_.write_file("Moje.ini", text); }
  // Loading comes before showing, as in the designer. A test may call this again on the same
  // dialog to fill the controls afresh from the file; the full path is the folder's path directly
  // followed by the INI name.
  void Open(TSestKonfigDlg& dlg) {
    definition_.IniFileName = "Moje.ini";
    dlg.LoadSettings(definition_, dir_.path());
    dlg.show();
  }

  samples::TempDir dir_;
  reportengine::TSestavaTyp definition_;
  DesignerSettings record_;
  platform::RecordingDialogHost* messages_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(DesignerSettingsDialog, ShowsTheRecordInTheChosenUnits) {
  Ini("[EditorSestav]\r\nUseUnits=1\r\nPocetUndo=7\r\nShowTree=1\r\nMazaniVice=0\r\nRastrX=5\r\n"
      "[Oddily]\r\nImplZarovnani=2\r\nImplVyskaFontu=-13\r\nImplStylFontu=1\r\n");
  TSestKonfigDlg dlg(nullptr, &record_);
  Open(dlg);
  EXPECT_EQ(dlg.windowTitle(), "Prostředí editoru sestav");
  EXPECT_EQ(dlg.IniPath(), dir_.path() + "Moje.ini");
  EXPECT_EQ(Find<QComboBox>(dlg, "CBUseUnits")->currentText(), "0,1 mm");
  EXPECT_EQ(Find<QComboBox>(dlg, "CBUseUnits")->count(), 5);
  // The file has no width, so the record's 200 report units are shown in tenths of a millimetre:
  // 200 * 2.54 = 508. The height below is 20 * 2.54 = 50.8, shown as 51.
  EXPECT_EQ(Find<QLineEdit>(dlg, "EImplSirka")->text(), "508");
  EXPECT_EQ(Find<QLineEdit>(dlg, "EImplVyska")->text(), "51");
  EXPECT_EQ(Find<QLineEdit>(dlg, "EPocetUndo")->text(), "7");
  EXPECT_EQ(Find<QLineEdit>(dlg, "ERastrX")->text(), "5");  // the number as stored
  EXPECT_TRUE(Find<QCheckBox>(dlg, "CBShowTree")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(dlg, "CBMazaniVice")->isChecked());
  EXPECT_EQ(Find<QComboBox>(dlg, "CBImplZarovnani")->currentText(), "Uprostřed");
  // The stored font height of -13 comes out as a positive size of 9, so the sign and the scale are
  // both resolved while loading.
  EXPECT_EQ(dlg.SampleFont().size, 9);
  QLabel* sample = Find<QLabel>(dlg, "LVzorek");
  EXPECT_EQ(sample->text(), "ÁBČDábčd");
  // The sample follows the stored keys: style 1 is bold, and alignment 2 both selects "Uprostřed"
  // in the list and centres this label.
  EXPECT_TRUE(sample->font().bold());
  EXPECT_TRUE(sample->alignment() & Qt::AlignHCenter);
  EXPECT_FLOAT_EQ(record_.zoom_x, 1.0f);
  EXPECT_FALSE(Find<QPushButton>(dlg, "BTiskarna")->isEnabled());  // no printer set-up installed
}

TEST_F(DesignerSettingsDialog, ChangingTheUnitsReExpressesTheSizes) {
  Ini("[EditorSestav]\r\nUseUnits=1\r\n");
  TSestKonfigDlg dlg(nullptr, &record_);
  Open(dlg);
  Choose(Find<QComboBox>(dlg, "CBUseUnits"), 3);  // "1 point"
  // The size itself is unchanged and only its expression differs: 200 report units * 0.72 = 144
  // points.
  EXPECT_EQ(Find<QLineEdit>(dlg, "EImplSirka")->text(), "144");
  EXPECT_EQ(Find<QLineEdit>(dlg, "EImplVyska")->text(), "14");  // 20 * 0.72 = 14.4
  EXPECT_EQ(dlg.CurrentUnit(), 3);
  // The sample is as large as the typed size, in report units as pixels.
  Type(Find<QLineEdit>(dlg, "EImplSirka"), "72");
  // The unit is still points, so 72 / 0.72 = 100 report units and as many pixels. The label
  // follows the typing at once, without "&Konec".
  EXPECT_EQ(Find<QLabel>(dlg, "LVzorek")->width(), 100);
}

TEST_F(DesignerSettingsDialog, KonecStoresWhatWasTypedAndKeepsTheFile) {
  // The section Jine and the key Cizi mean nothing to the dialog. They are there to show that
  // storing merges into the file instead of replacing it.
  const std::string path = Ini("[Jine]\r\nA=1\r\n[EditorSestav]\r\nImplMeritko=3\r\nUseUnits=1\r\nCizi=x\r\n");
  TSestKonfigDlg dlg(nullptr, &record_);
  Open(dlg);
  Type(Find<QLineEdit>(dlg, "EImplSirka"), "100");
  Type(Find<QLineEdit>(dlg, "ERastrX"), "abc");
  Type(Find<QLineEdit>(dlg, "ERastrY"), "12");
  Type(Find<QLineEdit>(dlg, "EPocetUndo"), "4");
  // A click flips the box, so the result depends on the start: UndoSave is off and RastrZobrazovat
  // on when the file names neither.
  QTest::mouseClick(Find<QCheckBox>(dlg, "CBUndoSave"), Qt::LeftButton);
  QTest::mouseClick(Find<QCheckBox>(dlg, "CBRastrZobrazovat"), Qt::LeftButton);
  Choose(Find<QComboBox>(dlg, "CBImplZarovnaniCi"), 2);
  QTest::mouseClick(Find<QPushButton>(dlg, "BKonec"), Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(dlg.isVisible());

  // The typed 100 is in tenths of a millimetre: 100 / 2.54 = 39.37, stored as 39 report units. The
  // untouched height survives its rounded display: 51 / 2.54 = 20.08, again 20.
  EXPECT_EQ(record_.ImplSirka, 39);
  EXPECT_EQ(record_.ImplVyska, 20);
  // A raster that cannot be read does not refuse the store, unlike the undo count; the value is
  // simply 8.
  EXPECT_EQ(record_.RastrX, 8);  // not a number
  EXPECT_EQ(record_.RastrY, 12);
  EXPECT_EQ(record_.PocetUndo, 4);
  EXPECT_TRUE(record_.UndoSave);
  EXPECT_FALSE(record_.RastrZobrazovat);
  EXPECT_EQ(record_.ImplZarovnaniCi, 2);
  EXPECT_EQ(record_.UseUnits, 1);

  core::IniFile back;
  ASSERT_TRUE(back.Load(path));
  EXPECT_EQ(back.ReadString("Jine", "A"), "1");
  EXPECT_EQ(back.ReadString("EditorSestav", "Cizi"), "x");
  EXPECT_EQ(back.ReadString("EditorSestav", "ImplMeritko"), "3");
  // The file gets the size in report units, 39, and not the 100 that was typed, so it does not
  // depend on the unit shown.
  EXPECT_EQ(back.ReadString("Oddily", "ImplSirka"), "39");
  EXPECT_EQ(back.ReadString("EditorSestav", "UndoSave"), "1");
  // The font name was not in the file before: storing writes keys the file lacked, too.
  EXPECT_EQ(back.ReadString("Oddily", "ImplNazevFontu"), "Arial");
  EXPECT_TRUE(messages_->entries().empty());
}

TEST_F(DesignerSettingsDialog, StornoChangesNothingButTheControlsKeepTheirText) {
  const std::string path = Ini("[EditorSestav]\r\nPocetUndo=6\r\n");
  TSestKonfigDlg dlg(nullptr, &record_);
  Open(dlg);
  Type(Find<QLineEdit>(dlg, "EPocetUndo"), "2");
  QTest::mouseClick(Find<QPushButton>(dlg, "BStorno"), Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(record_.PocetUndo, 6);
  core::IniFile back;
  ASSERT_TRUE(back.Load(path));
  // Still the single key PocetUndo. A store would have added the others, so this proves that the
  // file was not rewritten.
  EXPECT_EQ(back.ReadSection("EditorSestav").size(), 1u);
  // Shown again without loading: what was typed is still there.
  dlg.show();
  EXPECT_EQ(Find<QLineEdit>(dlg, "EPocetUndo")->text(), "2");
  // Loading again fills the controls from the file.
  Open(dlg);
  EXPECT_EQ(Find<QLineEdit>(dlg, "EPocetUndo")->text(), "6");
}

TEST_F(DesignerSettingsDialog, AnUndoCountThatIsNoNumberIsRefused) {
  Ini("");
  TSestKonfigDlg dlg(nullptr, &record_);
  Open(dlg);
  // Two texts that are no number and two whole numbers below 1: all four are refused in the same
  // way.
  for (const char* typed : {"x", "", "0", "-3"}) {
    SCOPED_TRACE(typed);
    messages_->clear();
    // Another page is put in front first, so that the check for page 0 below proves that the
    // refusal itself switches back.
    Find<QTabWidget>(dlg, "PageControl")->setCurrentIndex(2);
    Type(Find<QLineEdit>(dlg, "EPocetUndo"), QString::fromLatin1(typed));
    QTest::mouseClick(Find<QPushButton>(dlg, "BKonec"), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Find<QTabWidget>(dlg, "PageControl")->currentIndex(), 0);
    ASSERT_EQ(messages_->entries().size(), 1u);
    EXPECT_EQ(messages_->entries()[0].message.caption, "Chyba");
    // The file is empty, so 10 is the value loaded. The refused text must not reach the record.
    EXPECT_EQ(record_.PocetUndo, 10);
  }
  std::ifstream in(dir_.path() + "Moje.ini", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // The check of the count comes before the write, so four refusals leave the file without a
  // single byte.
  EXPECT_EQ(ss.str(), "");
}

TEST_F(DesignerSettingsDialog, TheChosenFontGoesIntoTheRecord) {
  Ini("");
  TSestKonfigDlg dlg(nullptr, &record_);
  Open(dlg);
  int asked = 0;
  dlg.OnChooseFont = [&](reportengine::TFontSpec& f, QWidget*) {
    ++asked;
    // The callback is handed the font now in the sample, not a blank one, and edits it in place.
    EXPECT_EQ(f.name, "Arial");
    f.name = std::string(40, 'N');
    f.size = 14;
    f.style = reportengine::kStyleItalic | reportengine::kStyleUnderline;
    f.colour = 0x0000FF;  // red, a standard colour
    f.charset = 238;
    return true;
  };
  QTest::mouseClick(Find<QPushButton>(dlg, "BPismo"), Qt::LeftButton);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Find<QLabel>(dlg, "LVzorek")->font().italic());
  int printer = 0;
  dlg.SetPrinterSetup([&](QWidget*) { ++printer; });
  QTest::mouseClick(Find<QPushButton>(dlg, "BTiskarna"), Qt::LeftButton);
  EXPECT_EQ(printer, 1);
  QTest::mouseClick(Find<QPushButton>(dlg, "BKonec"), Qt::LeftButton);
  // The name is cut to 32 characters on its way into the record.
  EXPECT_EQ(record_.ImplNazevFontu, std::string(32, 'N'));
  EXPECT_EQ(record_.ImplVyskaFontu, 14);
  // Italic is 2 and underline 4, together 6. The colour goes in as a number from the standard
  // colours, here 9 for red, and not as its RGB value.
  EXPECT_EQ(record_.ImplStylFontu, 6);
  EXPECT_EQ(record_.ImplBarvaFontu, 9u);
  EXPECT_EQ(record_.ImplSkriptFontu, 238);
  // A cancelled choice leaves the sample.
  dlg.show();
  dlg.OnChooseFont = [](reportengine::TFontSpec& f, QWidget*) {
    // The callback changes the font before it reports a cancel, so the dialog must not let the
    // edited value through: the size stays 14, not 30.
    f.size = 30;
    return false;
  };
  QTest::mouseClick(Find<QPushButton>(dlg, "BPismo"), Qt::LeftButton);
  EXPECT_EQ(dlg.SampleFont().size, 14);
}

TEST_F(DesignerSettingsDialog, AFileThatCannotBeWrittenKeepsTheDialogOpen) {
  // The INI path is a folder: the write must fail and say so.
  dir_.make_dir("Moje.ini");
  TSestKonfigDlg dlg(nullptr, &record_);
  // A folder cannot be read as an INI file either, so the record holds its defaults here, among
  // them an undo count of 10.
  Open(dlg);
  Type(Find<QLineEdit>(dlg, "EPocetUndo"), "3");
  QTest::mouseClick(Find<QPushButton>(dlg, "BKonec"), Qt::LeftButton);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(record_.PocetUndo, 10);  // the record still matches the file
  ASSERT_EQ(messages_->entries().size(), 1u);
  EXPECT_EQ(messages_->entries()[0].message.caption, "Chyba");
}

}  // namespace
}  // namespace pel::reportdesigner::design
