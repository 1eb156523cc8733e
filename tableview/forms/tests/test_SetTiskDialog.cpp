/*
 * Exercises the print settings dialog, which loads a TGridPrintSettings into its controls and
 * writes them back on a successful OK. SetSettings hands over the object and NastavData then fills
 * the controls, so both come before any check of a loaded value. After a refused OK or a cancel,
 * SameSettings compares the object with a copy taken beforehand. The last test goes through
 * OpenTablePrintSettings, with a table form and an ini file in a temporary folder.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "testsupport/fixtures/recording_dialog_host.h"
#include "tableview/engine/GridSettings.h"
#include "core/ini/ini_file.h"
#include "tableview/forms/SetTiskDialog.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "samples/TempDir.h"

using namespace pel::tableview;
using pel::tableview::THrprik;

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }

// Compares field by field, with the four-element arrays in the loop and the rest in one
// expression. A setting added to the structure has to be added here as well, or the tests that
// expect no change will not notice it.
bool SameSettings(const TGridPrintSettings& a, const TGridPrintSettings& b) {
  for (int i = 0; i < 4; ++i)
    if (a.PT_RamNadpisSloupcu[i] != b.PT_RamNadpisSloupcu[i] || a.PT_RamTeloTabulky[i] != b.PT_RamTeloTabulky[i] ||
        a.PT_StrankaOkraj[i] != b.PT_StrankaOkraj[i])
      return false;
  return a.PT_Orientace == b.PT_Orientace && a.PT_ZobrazInfText == b.PT_ZobrazInfText &&
         a.PT_DefaultInfoText == b.PT_DefaultInfoText && a.PT_UmisteniInfText == b.PT_UmisteniInfText &&
         a.PT_InfTextFont == b.PT_InfTextFont && a.PT_DefaultNadpisSloupcu == b.PT_DefaultNadpisSloupcu &&
         a.PT_ZarovnaniTextuNadpisSloupcu == b.PT_ZarovnaniTextuNadpisSloupcu &&
         a.PT_PoziceTextuNadpisSloupcu == b.PT_PoziceTextuNadpisSloupcu &&
         a.PT_NadpisSloupcuFont == b.PT_NadpisSloupcuFont && a.PT_DefaultTeloTabulky == b.PT_DefaultTeloTabulky &&
         a.PT_ZarovnaniTextuTeloTabulky == b.PT_ZarovnaniTextuTeloTabulky &&
         a.PT_TeloTabulkyFont == b.PT_TeloTabulkyFont && a.PT_SirkySloupcuDleTabulky == b.PT_SirkySloupcuDleTabulky &&
         a.PT_UmisteniZapatiStranek == b.PT_UmisteniZapatiStranek &&
         a.PT_UmisteniZahlaviStranek == b.PT_UmisteniZahlaviStranek && a.PT_ZapatiStranek == b.PT_ZapatiStranek &&
         a.PT_ZahlaviStranek == b.PT_ZahlaviStranek;
}

// Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is raised by
// hand to run the handlers connected to it.
void ChooseIndex(QComboBox* c, int index) {
  c->setCurrentIndex(index);
  emit c->activated(index);
}
}  // namespace

TEST(TFSetTiskDialog, LoadsAndSavesTheSettings) {
  App();
  TGridPrintSettings s;
  s.PT_Orientace = 1;
  // Margins are stored in quarters of a millimetre: 21 / 4 = 5.25, and the field shows whole
  // millimetres.
  s.PT_StrankaOkraj[0] = 21;  // 5.25 mm shows as 5
  s.PT_ZahlaviStranek = "Období mzdy";
  s.PT_ZapatiStranek = "vlastní text";
  s.PT_UmisteniZapatiStranek = 2;
  s.PT_DefaultTeloTabulky = false;
  s.PT_RamTeloTabulky[1] = true;
  // The fourth part is the point size and the last one the style. Here 10 is the size and 1 gives
  // bold, while an italic font is stored with 2 further down.
  s.PT_TeloTabulkyFont = "Arial,238,0,10,1";
  TFSetTiskDialog d;
  d.SetSettings(&s);
  d.NastavData();
  EXPECT_TRUE(d.RBNaSirku->isChecked());
  EXPECT_EQ(d.EdOkrajeVlevo->text(), T("5"));
  EXPECT_EQ(d.EdOkrajeDole->text(), T("5"));
  EXPECT_EQ(d.EdZahlavi->currentText(), T("Období mzdy"));
  EXPECT_EQ(d.EdZapati->currentText(), T("vlastní text"));
  EXPECT_TRUE(d.SBTTT->isChecked());
  EXPECT_FALSE(d.SBTTL->isChecked());
  EXPECT_TRUE(d.BtFontTeloSestavy->isEnabled());
  EXPECT_EQ(d.LbTeloTabulky->font().family(), T("Arial"));
  EXPECT_TRUE(d.LbTeloTabulky->font().bold());

  d.EdOkrajeVpravo->setText("60");  // beyond 50 mm: 200 units
  d.EdOkrajeNahore->setText("0");
  d.RBNaVysku->setChecked(true);
  d.SBTTD->setChecked(true);
  d.EdZapati->setEditText(T("Číslo stránky"));
  EXPECT_TRUE(d.OKBtnClick());
  EXPECT_EQ(s.PT_Orientace, 0);
  // Loading 21 and saving without touching the field gives 5 * 4 = 20, so the fraction lost on
  // display is lost in the settings too.
  EXPECT_EQ(s.PT_StrankaOkraj[0], 20);  // 5 mm
  // The typed 60 is cut to 50 mm, and 50 * 4 = 200.
  EXPECT_EQ(s.PT_StrankaOkraj[1], 200);
  EXPECT_EQ(s.PT_StrankaOkraj[2], 0);
  EXPECT_TRUE(s.PT_RamTeloTabulky[3]);
  EXPECT_EQ(s.PT_ZapatiStranek, "Číslo stránky");
  EXPECT_EQ(s.PT_TeloTabulkyFont, "Arial,238,0,10,1");
  EXPECT_FALSE(s.PT_DefaultTeloTabulky);
}

TEST(TFSetTiskDialog, MarginEditsTakeDigitsOnly) {
  App();
  TGridPrintSettings s;
  TFSetTiskDialog d;
  d.SetSettings(&s);
  d.NastavData();
  d.show();
  d.EdOkrajeVlevo->clear();
  // The letters, the minus and the comma are dropped, leaving 1, 2, 3, 4 and 5. The limit of four
  // then refuses the 5.
  QTest::keyClicks(d.EdOkrajeVlevo, "1a-2,3x45");
  EXPECT_EQ(d.EdOkrajeVlevo->text(), T("1234"));  // four digits at most
  // Backspace must pass the digit filter, or a wrong digit could not be removed.
  QTest::keyClick(d.EdOkrajeVlevo, Qt::Key_Backspace);
  EXPECT_EQ(d.EdOkrajeVlevo->text(), T("123"));
}

TEST(TFSetTiskDialog, AnEmptyMarginChangesNothing) {
  App();
  // The guard takes ownership, and the raw pointer is kept to read the recorded messages. It stays
  // valid until the guard goes at the end of the test.
  auto* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost guard{std::unique_ptr<platform::DialogHost>(host)};
  TGridPrintSettings s;
  const TGridPrintSettings before = s;
  TFSetTiskDialog d;
  d.SetSettings(&s);
  d.NastavData();
  d.show();
  // Valid changes are made before the margin is emptied, so a save that stored fields one by one
  // before finding the empty margin would show up in the comparison.
  d.RBNaSirku->setChecked(true);
  d.EdZahlavi->setEditText("Datum");
  d.EdOkrajeDole->clear();
  d.OKBtn->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(host->entries().size(), 1u);
  EXPECT_TRUE(SameSettings(s, before));
}

TEST(TFSetTiskDialog, CancelLeavesTheSettings) {
  App();
  TGridPrintSettings s;
  const TGridPrintSettings before = s;
  TFSetTiskDialog d;
  d.SetSettings(&s);
  d.NastavData();
  d.show();
  d.RBNaSirku->setChecked(true);
  // click() is used instead of setChecked(), because only a click emits clicked and runs the
  // handlers behind it.
  d.CBZobrInfPanel->click();
  d.RBNadpisSlupcuVlastni->click();
  d.SBNSL->setChecked(true);
  d.EdOkrajeVlevo->setText("9");
  d.CancelBtn->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_TRUE(SameSettings(s, before));
}

TEST(TFSetTiskDialog, GroupsFollowTheChoices) {
  App();
  TGridPrintSettings s;  // standard everything, no information block
  TFSetTiskDialog d;
  d.SetSettings(&s);
  d.NastavData();
  EXPECT_FALSE(d.RBInfTextStandard->isEnabled());
  EXPECT_FALSE(d.GBInfText->isEnabled());
  EXPECT_FALSE(d.CBNadpisSloucuPoziceTextuIndex->isEnabled());
  EXPECT_FALSE(d.BtFontNadpisSloupcu->isEnabled());
  EXPECT_FALSE(d.SBNSL->isEnabled());

  // The information box enables both radio buttons and the details, even
  // while "Standardní" is checked; the headings stay as they were.
  d.CBZobrInfPanel->click();
  EXPECT_TRUE(d.RBInfTextStandard->isChecked());
  EXPECT_TRUE(d.RBInfTextVlastni->isEnabled());
  EXPECT_TRUE(d.GBInfText->isEnabled());
  EXPECT_TRUE(d.BtFontInfText->isEnabled());
  EXPECT_FALSE(d.SBNSL->isEnabled());
  EXPECT_FALSE(d.CBNapisSloupcuZarovnaniTextuIndex->isEnabled());

  d.RBNadpisSlupcuVlastni->click();
  EXPECT_TRUE(d.SBNSL->isEnabled());
  EXPECT_TRUE(d.CBNapisSloupcuZarovnaniTextuIndex->isEnabled());
  d.CBNapisSloupcuZarovnaniTextuIndex->setCurrentIndex(0);
  ChooseIndex(d.CBNadpisSloucuPoziceTextuIndex, 1);  // "Svisle"
  // Vertical text forces the alignment to "Na střed" and locks the box. Going back to horizontal
  // unlocks it but does not bring the earlier alignment back.
  EXPECT_FALSE(d.CBNapisSloupcuZarovnaniTextuIndex->isEnabled());
  EXPECT_EQ(d.CBNapisSloupcuZarovnaniTextuIndex->currentText(), T("Na střed"));
  ChooseIndex(d.CBNadpisSloucuPoziceTextuIndex, 0);  // "Vodorovně"
  EXPECT_TRUE(d.CBNapisSloupcuZarovnaniTextuIndex->isEnabled());
  EXPECT_EQ(d.CBNapisSloupcuZarovnaniTextuIndex->currentText(), T("Na střed"));
}

TEST(TFSetTiskDialog, FontButtonsUseTheirPart) {
  App();
  TGridPrintSettings s;
  s.PT_DefaultNadpisSloupcu = false;
  s.PT_NadpisSloupcuFont = "Courier New,238,0,14,0";
  TFSetTiskDialog d;
  d.SetSettings(&s);
  d.NastavData();
  QString started;
  bool cancel = false;
  // Stands in for the font dialog. Both locals are captured by reference, so the test can read the
  // starting font and switch to cancelling between two clicks; nullopt means cancelled.
  d.FontChooser = [&](const QFont& start, QWidget* owner) -> std::optional<QFont> {
    EXPECT_EQ(owner, &d);
    started = start.family();
    if (cancel) return std::nullopt;
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(9);
    f.setItalic(true);
    return f;
  };
  d.BtFontNadpisSloupcu->click();
  EXPECT_EQ(started, T("Courier New"));
  EXPECT_EQ(d.LbNadpisSloupcu->font().family(), T("Times New Roman"));
  cancel = true;
  d.BtFontNadpisSloupcu->click();  // a cancelled choice keeps the font
  EXPECT_EQ(d.LbNadpisSloupcu->font().family(), T("Times New Roman"));
  ASSERT_TRUE(d.OKBtnClick());
  // The chosen 9 points and italic appear as the fourth part 9 and the style 2.
  EXPECT_EQ(s.PT_NadpisSloupcuFont, "Times New Roman,238,0,9,2");
  EXPECT_EQ(s.PT_InfTextFont, "MS Sans Serif,238,0,8,0");  // the fallback font, now stored
}

TEST(TFSetTiskDialog, HelpIsNotThereYet) {
  App();
  auto* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost guard{std::unique_ptr<platform::DialogHost>(host)};
  TFSetTiskDialog d;
  d.HelpBtn->click();
  EXPECT_TRUE(host->saw("Zatím není k dispozici."));
}

TEST(TFSetTiskDialog, TheOpenerSavesThePrintPartAfterOkAndCancel) {
  App();
  auto* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost guard{std::unique_ptr<platform::DialogHost>(host)};
  pel::samples::TempDir dir;
  THrprik form;
  form.FKeepSettings = true;
  form.FSettingsPlace.folder = dir.path() + "/";
  form.FSettingsPlace.company = 12;
  form.FSettingsPlace.user_id = 3;
  form.FTableId = "W24T";
  form.FFormKind = -2;
  // The opener blocks in the modal dialog, so the clicks are queued before it is called. The same
  // steps run for both buttons, which makes the button the only difference between the two runs.
  auto run = [&](bool ok) {
    QTimer::singleShot(0, [ok] {
      auto* d = qobject_cast<TFSetTiskDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->RBNaSirku->setChecked(true);
      d->EdOkrajeVlevo->setText("7");
      (ok ? d->OKBtn : d->CancelBtn)->click();
    });
    OpenTablePrintSettings(form);
  };
  const std::string path = dir.path() + "/MainTab.ini";
  // Cancelling comes first, while the settings still hold the default orientation, so a leaked
  // RBNaSirku would turn the 0 into 1.
  run(false);
  EXPECT_EQ(form.FSettings.print.PT_Orientace, 0);
  pel::core::IniFile ini;
  ASSERT_TRUE(ini.Load(path));
  // The section carries the company number 12, and the key joins the table id W24T, the form kind
  // -2 and the setting's name.
  EXPECT_EQ(ini.ReadString("M12PrintTab", "W24T_-2_PT_Orientace"), "0");  // saved after Cancel too
  run(true);
  EXPECT_EQ(form.FSettings.print.PT_Orientace, 1);
  // The typed 7 mm is stored as 7 * 4 = 28 units.
  EXPECT_EQ(form.FSettings.print.PT_StrankaOkraj[0], 28);
  pel::core::IniFile again;
  ASSERT_TRUE(again.Load(path));
  EXPECT_EQ(again.ReadString("M12PrintTab", "W24T_-2_PT_Orientace"), "1");
}
