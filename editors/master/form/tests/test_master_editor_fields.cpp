/*
 * Checks how the editor presents and protects its fields: locking, focus frame, tab stops, item
 * search, period rows, fields hidden from a clerk, and the transfer of deduction rows between
 * controls and record. The common fixture writes a file with one employee, opens it as a list and
 * hands record 101 to a form that the test owns. Tests that depend on the focus also show the form
 * and wait until its window is active. A lock is visible in a control's Tag property, which is
 * negative while the control is locked. The deduction tests build on the same fixture and add
 * combo entries and a filled sample row.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "editors/master/engine/EditorBindings.h"
#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenItems.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/rows/DeductionRowRecords.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::master {
namespace {

using testing::EditorCompany;

class EditorFields : public ::testing::Test {
 protected:
  // The application object has to exist before a test creates its first form.
  EditorFields() { (void)qt_test_app(); }
  // Network locking is switched on before the list is opened, so that a second list on the same
  // file finds the record held. The list stays in the fixture because the form goes on working
  // with its record after this method returns.
  void Open(TF_Aktualizace_kmene& f, std::uint8_t status = 1, const TOpeningFacts& facts = {}) {
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = status, .ppos = 1}});
    base::SetNetworkLockingOn(true);
    list = company.OpenList();
    f.OpenRecord(*list, *list->FindById(101), facts, env);
  }
  // Focus checks mean something only in an active window, so this waits for the activation instead
  // of trusting show() alone.
  static void Show(TF_Aktualizace_kmene& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // A control without the property reads as 0, the same as one designed with tag 0.
  static int Tag(QWidget* w) { return w->property("Tag").toInt(); }
  static QColor Base(QWidget* w) { return w->palette().color(QPalette::Base); }

  EditorCompany company;
  // Declared after the company, so it is destroyed first and lets go of the file before the
  // company goes.
  std::unique_ptr<pel::master::TExtObjectListKmen> list;
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
};

TEST_F(EditorFields, ReadOnlyMarksKeepDesignTagsAndLockEachKindOfControlItsOwnWay) {
  TF_Aktualizace_kmene f;
  Open(f);
  auto* combo = f.findChild<ui::TDFDCmbBxEdit*>("cb_PracStav");
  auto* edit = f.findChild<QLineEdit*>("ne_OsCis");
  // These two get the form as parent, which deletes them with itself.
  auto* check = new QCheckBox(&f);
  check->setObjectName("chb_Zkouska");
  auto* button = new QPushButton(&f);
  button->setObjectName("b_Zkouska");
  button->setProperty("Tag", 5);
  struct Case {
    QWidget* control;
    int tag_before, tag_locked;
  };
  // Locking negates the design tag, 5 to -5. Zero has no negative, so it becomes -99999, and
  // unlocking turns that back into 0.
  for (const Case c : {Case{combo, 0, -99999}, Case{edit, 0, -99999}, Case{check, 0, -99999}, Case{button, 5, -5}}) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    ASSERT_EQ(Tag(c.control), c.tag_before);
    f.SetControlReadOnly(c.control, true);
    f.SetControlReadOnly(c.control, true);  // a second call changes nothing
    // Had the second call negated again, -5 would be 5 and the button would pass for unlocked.
    EXPECT_EQ(Tag(c.control), c.tag_locked);
    // A check box has no read-only state in Qt, so it is the one control that gets disabled.
    EXPECT_EQ(c.control->isEnabled(), c.control != check);  // a button keeps working
    f.SetControlReadOnly(c.control, false);
    f.SetControlReadOnly(c.control, false);
    EXPECT_EQ(Tag(c.control), c.tag_before);
    EXPECT_TRUE(c.control->isEnabled());
  }
  f.SetControlReadOnly(edit, true);
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(Base(edit), QColor(192, 220, 193));
  f.SetControlReadOnly(edit, false);
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_EQ(Base(edit), QColor(Qt::white));

  // A locked combo box ignores typing and Up/Down.
  Show(f);
  combo->SetItemsFromArray({"1 - činný", "2 - mateřská", "3 - ukončený"});
  // The middle entry, so that both Up and Down would have somewhere to go.
  combo->setCurrentIndex(1);
  f.SetControlReadOnly(combo, true);
  combo->setFocus();
  // A free combo box would also react to the 3, which begins its third entry.
  for (int key : {int(Qt::Key_Down), int(Qt::Key_Up), int(Qt::Key_A), int(Qt::Key_3)}) {
    QTest::keyClick(combo, static_cast<Qt::Key>(key));
    EXPECT_EQ(combo->currentIndex(), 1) << key;
  }
  EXPECT_EQ(Base(combo), QColor(50, 255, 28));  // focused and locked
  f.close();
}

TEST_F(EditorFields, TheFrameFollowsTheFocusAndTurnsRedOnlyWhereACheckSendsTheUserBack) {
  TF_Aktualizace_kmene f;
  Open(f);
  auto* number = f.findChild<QWidget*>("ne_OsCis");
  auto* status = f.findChild<QWidget*>("cb_PracStav");
  auto* surname = f.findChild<QWidget*>("se_Prijmeni");
  // Not shown: nothing moves.
  EXPECT_FALSE(f.FocusWithErrorFrame(status));

  Show(f);
  number->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Base(number), QColor(255, 255, 176));
  EXPECT_TRUE(f.Ramecek->isVisible());
  // The frame is a sibling of the field, so both geometries use the same coordinates. It stands
  // out by one pixel on each side: a field of 100 x 20 gets a frame of 102 x 22.
  EXPECT_EQ(f.Ramecek->parentWidget(), number->parentWidget());
  EXPECT_EQ(f.Ramecek->geometry(), number->geometry().adjusted(-1, -1, 1, 1));
  EXPECT_FALSE(f.Ramecek->property("error").toBool());

  // The return value tells whether the control could take the focus; the error state comes only
  // this way, not from an ordinary focus change as above.
  ASSERT_TRUE(f.FocusWithErrorFrame(status));
  EXPECT_EQ(QApplication::focusWidget(), status);
  EXPECT_EQ(f.Ramecek->geometry(), status->geometry().adjusted(-1, -1, 1, 1));
  EXPECT_TRUE(f.Ramecek->property("error").toBool());
  // The field left: normal colour, frame hidden and blue again.
  number->setFocus();
  QApplication::processEvents();
  EXPECT_NE(Base(status), QColor(255, 255, 176));
  EXPECT_FALSE(f.Ramecek->property("error").toBool());

  // A control on a page that is not shown cannot take the focus.
  EXPECT_FALSE(f.FocusWithErrorFrame(surname));
  // A refused call leaves the focus where it was.
  EXPECT_EQ(QApplication::focusWidget(), number);
  f.close();
}

TEST_F(EditorFields, TabStopsOnLockedFieldsOnlyWhenTheWholeRecordIsReadOnly) {
  TF_Aktualizace_kmene f;
  Open(f);
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  auto* id = f.findChild<QWidget*>("ne_ID_Zam");
  auto* exit = f.findChild<QLineEdit*>("de_Vystup");
  auto* surname = f.findChild<QLineEdit*>("se_Prijmeni");
  // The display-only fields stay locked in an editable record and Tab skips them.
  EXPECT_LT(Tag(id), 0);
  EXPECT_TRUE(exit->isReadOnly());
  // Tab passes such a field by, but a mouse click can still enter it.
  EXPECT_EQ(exit->focusPolicy(), Qt::ClickFocus);
  EXPECT_FALSE(surname->isReadOnly());

  // Another user holds the record: everything is locked and Tab walks it.
  auto other = company.OpenList();
  TF_Aktualizace_kmene g;
  // The first window is still open and holds record 101, which is what makes this opening
  // read-only. Closing it earlier would make the record free.
  g.OpenRecord(*other, *other->FindById(101), {}, env);
  ASSERT_TRUE(g.Session().ReadOnlyMode);
  auto* their_surname = g.findChild<QLineEdit*>("se_Prijmeni");
  EXPECT_TRUE(their_surname->isReadOnly());
  // With every field locked, skipping the locked ones would leave Tab nowhere to go, so here they
  // stay tab stops.
  EXPECT_EQ(their_surname->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(Base(their_surname), QColor(192, 220, 193));
  g.close();
  f.close();

  // The same window opened editable again unlocks all but the display-only fields.
  f.OpenRecord(*list, *list->FindById(101), {}, env);
  EXPECT_FALSE(surname->isReadOnly());
  EXPECT_TRUE(exit->isReadOnly());
  f.close();
}

TEST_F(EditorFields, ItemSearchFindsByKeyOrValueAndNamesThePageOfAHiddenField) {
  TF_Aktualizace_kmene f;
  Open(f);
  Show(f);
  auto* number = f.findChild<QWidget*>("ne_OsCis");
  number->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(f.Hledat1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  QTest::keyClick(number, Qt::Key_F, Qt::ControlModifier);
  ASSERT_NE(f.FindMenuForm, nullptr);
  EXPECT_TRUE(f.FindMenuForm->isVisible());
  // The user is back on the field he left, inside a red frame.
  EXPECT_EQ(QApplication::focusWidget(), number);
  EXPECT_TRUE(f.Ramecek->property("error").toBool());

  auto* text = f.FindMenuForm->findChild<QLineEdit*>("e_Hledat");
  auto* values = f.FindMenuForm->findChild<QCheckBox*>("chb_HledatHodnotu");
  auto* found = f.FindMenuForm->findChild<QListWidget*>("lb_Polozky");
  ASSERT_TRUE(text && values && found);
  // The first word of a field's hint is its item key, and the search list is made of such hints.
  const QString key = number->toolTip().section(' ', 0, 0);
  ASSERT_FALSE(key.isEmpty());
  // Typed in capitals to show that the search ignores case.
  text->setText(key.toUpper());
  ASSERT_GE(found->count(), 1);
  // "1a" also lies inside "11a - Záloha": the number's own entry is among them.
  EXPECT_FALSE(found->findItems(key + " ", Qt::MatchStartsWith).isEmpty());

  // An entry on the page shown takes the user to its control.
  auto* status = f.findChild<QWidget*>("cb_PracStav");
  text->setText(status->toolTip().trimmed());
  // The whole hint is matched exactly, so entries that merely contain it do not count.
  const QList<QListWidgetItem*> status_hits = found->findItems(status->toolTip().trimmed(), Qt::MatchExactly);
  ASSERT_EQ(status_hits.size(), 1);
  // The row chosen by key says where its control lies: the page, then its
  // place on the page.
  found->setFocus();
  // Home makes the first row current from the keyboard, and the place is filled in for the current
  // row.
  QTest::keyClick(found, Qt::Key_Home);
  auto* place = f.FindMenuForm->findChild<QPlainTextEdit*>("MemoUmisteni");
  ASSERT_NE(place, nullptr);
  // The expected page is looked up in the form itself, so moving the field to another page does
  // not break the test.
  int status_page = -1;
  for (int p = 0; p < f.PageControl1->count(); ++p)
    if (f.PageControl1->widget(p)->isAncestorOf(status)) status_page = p;
  ASSERT_GE(status_page, 0);
  EXPECT_TRUE(place->toPlainText().startsWith(f.PageControl1->tabText(status_page) + " - ")) << place->toPlainText().toStdString();
  // The 3 is the length of " - ": some text has to follow the page name and the separator.
  EXPECT_GT(place->toPlainText().size(), f.PageControl1->tabText(status_page).size() + 3);
  emit found->itemDoubleClicked(status_hits[0]);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), status);

  // Nothing found says so; the value option finds the surname by its value,
  // shows the value column and greys the row of a field on a page not shown.
  auto* not_found = f.FindMenuForm->findChild<QLabel*>("LbIndikace");
  auto* value_heading = f.FindMenuForm->findChild<QLabel*>("LbHodnota");
  auto* search = f.FindMenuForm->findChild<QPushButton*>("BtHledat");
  ASSERT_TRUE(not_found && value_heading && search);
  EXPECT_EQ(search->text(), QString::fromUtf8("&Hledat"));
  EXPECT_FALSE(not_found->isVisible());
  // The surname is a value and not part of a hint, so without the value option it is not found.
  text->setText("zikmund");
  EXPECT_EQ(found->count(), 0);
  EXPECT_TRUE(not_found->isVisible());
  EXPECT_EQ(not_found->text(), QString::fromUtf8("...Nenalezeno"));
  EXPECT_FALSE(value_heading->isVisible());
  // Ticking the option repeats the search by itself; the text is not touched and the notice still
  // disappears.
  values->setChecked(true);
  EXPECT_TRUE(value_heading->isVisible());
  EXPECT_FALSE(not_found->isVisible());
  auto* surname = qobject_cast<QLineEdit*>(f.findChild<QWidget*>("se_Prijmeni"));
  ASSERT_NE(surname, nullptr);
  const QString surname_hint = surname->toolTip().trimmed();
  // With values shown, a row reads as the hint, then " =" and the value of the control.
  QList<QListWidgetItem*> hits = found->findItems(surname_hint + " =" + surname->text(), Qt::MatchExactly);
  ASSERT_EQ(hits.size(), 1);
  EXPECT_EQ(hits[0]->foreground().color(), QColor(Qt::gray));
  // The button searches again what the edit holds.
  found->clear();
  QTest::mouseClick(search, Qt::LeftButton);
  hits = found->findItems(surname_hint + " =", Qt::MatchStartsWith);
  ASSERT_EQ(hits.size(), 1);
  company.host().clear();
  emit found->itemDoubleClicked(hits[0]);
  // The field lies on a page not shown and cannot take the focus, so the user is told which page
  // to go to.
  EXPECT_TRUE(company.host().saw("Přejděte si na záložku...Osobní údaje"));

  f.close();
  // The search window belongs to the editor's session on screen and disappears when the editor
  // closes.
  EXPECT_FALSE(f.FindMenuForm->isVisible());
}

TEST_F(EditorFields, AssessmentBaseRowsShowTheirPeriodsAndLockForWorkStatus30) {
  struct Case {
    std::uint8_t status;
    int month, year;
    const char* row0;
    const char* row12;
    int days_row1;
    bool locked;
  };
  // Row 1 is the first month of the period, row 0 the month before it and row 12 eleven months
  // after it: a start in 12/2024 gives 11/2024 and 11/2025. An unset period shows zeros and has no
  // days. February 2024 has 29 days, being in a leap year.
  const Case cases[] = {
      {1, 12, 2024, "11/2024", "11/2025", 31, false},
      {1, 0, 0, "00/0", "00/0", 0, false},
      {30, 2, 2024, "01/2024", "01/2025", 29, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row0);
    TF_Aktualizace_kmene f;
    // The list of the case before must let go of the file before it is written anew.
    list.reset();
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = c.status, .ppos = 1}});
    base::SetNetworkLockingOn(true);
    list = company.OpenList();
    f.OpenRecord(*list, *list->FindById(101), {}, env);
    // The decisive period as the record holds it after the opening read it.
    auto* record = f.Session().EditedRecord();
    record->m().set_u8(pel::master::kmen_items::SicknessBaseFirstMonth, static_cast<std::uint8_t>(c.month));
    record->m().set_u16(pel::master::kmen_items::SicknessBaseFirstYear, static_cast<std::uint16_t>(c.year));
    // Called again by hand, because the opening filled the rows before the period was changed
    // here.
    f.SetSicknessBasePeriods();
    EXPECT_EQ(f.findChild<QLabel*>("L_ObdobiNP_0")->text().toStdString(), c.row0);
    EXPECT_EQ(f.findChild<QLabel*>("L_ObdobiNP_12")->text().toStdString(), c.row12);
    // Row 13 does not follow the decisive period; it shows the processed month.
    EXPECT_EQ(f.findChild<QLabel*>("L_ObdobiNP_13")->text(), "05/2026");
    // The combo offers 0 up to the days of the month, one entry more than there are days: 30
    // entries for 29 days.
    EXPECT_EQ(f.findChild<QComboBox*>("cb_KdnyPrumNP_1")->count(), c.days_row1 + 1);
    EXPECT_EQ(Tag(f.findChild<QWidget*>("cb_KdnyPrumNP_13")) < 0, c.locked);
    EXPECT_EQ(f.findChild<QLineEdit*>("ne_VymZaklNP_0")->isReadOnly(), c.locked);
    EXPECT_EQ(f.findChild<QLabel*>("L_TydenUvazVMes_03")->text(), "03/2026");
    EXPECT_EQ(f.SB_AktKmene->currentMessage().left(2), "  ");
    f.close();
  }
}

TEST_F(EditorFields, APersonnelClerkSeesNoPayrollFieldsAndKeepsTheRestEditable) {
  TF_Aktualizace_kmene f;
  TOpeningFacts facts;
  facts.personnel_clerk = true;
  Open(f, 1, facts);
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  // The hidden controls still exist and are found by name, so code that reads or writes them goes
  // on working. The names include the first and the last deduction row, 0 and 49.
  for (const char* hidden : {"cb_SR_Druh_0", "ne_SR_Sazba_49", "ne_SazbaBankrot", "cb_PP_Druh_3", "ne_DanZaklad",
                             "cb_KdnyPrumNP_13"}) {
    QWidget* w = f.findChild<QWidget*>(hidden);
    ASSERT_NE(w, nullptr) << hidden;
    // isHidden() is asked because the form is never shown in this test, and isVisible() would be
    // false for every control.
    EXPECT_TRUE(w->isHidden()) << hidden;
  }
  EXPECT_FALSE(f.findChild<QWidget*>("se_Prijmeni")->isHidden());
  EXPECT_FALSE(f.findChild<QLineEdit*>("se_Prijmeni")->isReadOnly());
  // The opening as a clerk leaves this field locked although the record as a whole can be edited.
  EXPECT_LT(Tag(f.findChild<QWidget*>("cb_SlevaMes_12")), 0);
  f.close();
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

namespace sr = pel::master::sr_row;
using payrolldata::Type_WKmenRadekSrazky_obj;

class DeductionRows : public EditorFields {
 protected:
  // Combo entries for the numbers the rows use; a code list of the fixture
  // may be empty.
  void OfferNumbers(TF_Aktualizace_kmene& f, int r) {
    // These are the five combo boxes of one deduction row; the row number completes their names.
    for (const char* prefix : {"cb_SR_Poradi_", "cb_SR_Druh_", "cb_SR_Prijemce_", "cb_SR_Zapis_", "cb_SR_PenUstav_"}) {
      f.findChild<ui::TDFDCmbBxEdit*>(QString(prefix) + QString::number(r))
          ->SetItemsFromArray({"0", "3 - exekuce", "12 - věřitel", "250 - výstup", "123456 - příjemce", "-7"});
    }
    for (const char* combo : {"cb_PrijemceBankrot", "cb_ZapisBankrot", "cb_PenUstavBankrot"})
      f.findChild<ui::TDFDCmbBxEdit*>(combo)->SetItemsFromArray({"0", "12 - věřitel", "250", "123456"});
  }
  // Values every control of a row can show (some take only a few digits).
  static Type_WKmenRadekSrazky_obj Row(std::uint8_t number) {
    Type_WKmenRadekSrazky_obj row;
    // Fields() gives access to the row's own bytes, so what is set through it lands in the row
    // returned.
    auto f = row.Fields();
    f.set_u8(sr::PORADI, 3);
    f.set_u8(sr::DRUH, 12);
    f.set_i16(sr::PRIJEMCE, 12);
    f.set_u8(sr::ZAPIS, 250);
    f.set_i32(sr::PENUSTAV, 123456);
    f.set_i32(sr::SAZBA, 150);
    f.set_i32(sr::ZUSTATEK, 200);
    f.set_i32(sr::DOSUDUHRAZENO, 45);
    f.set_i32(sr::DEPONOVANO, 30);
    f.set_date(sr::DATUMDORUCENI, core::TYPDATUM{17, 4, 2026});
    // The spaces around the text are intended: a deduction row has to keep them, while the
    // bankruptcy group shows the text trimmed.
    f.set_text(sr::CISDOKL, " EX1 ");
    f.set_text(sr::DOPLNENI, "Soud");
    f.set_text(sr::POZNAMKA, "Ano");
    f.set_u8(sr::BEZNARIZENI, 1);
    // The number decides where the row belongs: 100 marks the bankruptcy row, 7 an ordinary one.
    f.set_u8(sr::CISLORADKU, number);
    return row;
  }
};

TEST_F(DeductionRows, ARowWrittenAndReadBackKeepsItsValuesAndTextsAreCutToTheRecord) {
  TF_Aktualizace_kmene f;
  Open(f);
  OfferNumbers(f, 7);
  Type_WKmenRadekSrazky_obj in = Row(7);
  f.WriteDeductionRow(7, in);
  Type_WKmenRadekSrazky_obj out;
  f.ReadDeductionRow(7, out);
  // Everything but the row number, which the controls do not hold.
  Type_WKmenRadekSrazky_obj expected = Row(0);
  // Compared byte by byte, so a field left out of either direction would show up along with its
  // position.
  for (std::size_t i = 0; i < out.Record().size(); ++i) EXPECT_EQ(out.Record()[i], expected.Record()[i]) << i;
  EXPECT_EQ(out.Fields().text(sr::CISDOKL), " EX1 ");
  // Long texts in the controls: document number and supplement to 50, the note to 90.
  const std::string long_text(120, 'x');
  for (const char* text : {"se_SR_CisDokl_7", "se_SR_Doplneni_7", "se_SR_Poznamka_7"}) {
    auto* edit = f.findChild<ui::TDFDStrEdit*>(text);
    // The limit of the control is raised above 120 characters, so the cut can only come from
    // reading into the record.
    edit->setMaxLength(200);
    edit->setText(QString::fromStdString(long_text));
  }
  f.ReadDeductionRow(7, out);
  EXPECT_EQ(out.Fields().text(sr::CISDOKL), long_text.substr(0, 50));
  EXPECT_EQ(out.Fields().text(sr::DOPLNENI), long_text.substr(0, 50));
  EXPECT_EQ(out.Fields().text(sr::POZNAMKA), long_text.substr(0, 90));

  // Emptying the row.
  f.ClearDeductionRow(7);
  // The target still holds the long texts of the reading before, so the reading must overwrite
  // them with the emptied values.
  f.ReadDeductionRow(7, out);
  Type_WKmenRadekSrazky_obj empty;
  EXPECT_TRUE(std::ranges::equal(out.Record(), empty.Record()));

  // Rows outside 0..49 are refused.
  for (int r : {-1, 50}) {
    // The nearest numbers outside the range on either side, tried with all three methods.
    EXPECT_THROW(f.ReadDeductionRow(r, out), core::RangeError) << r;
    EXPECT_THROW(f.WriteDeductionRow(r, in), core::RangeError) << r;
    EXPECT_THROW(f.ClearDeductionRow(r), core::RangeError) << r;
  }
  f.close();
}

TEST_F(DeductionRows, TheBankruptcyGroupTakesOnlyTheBankruptcyRow) {
  TF_Aktualizace_kmene f;
  Open(f);
  OfferNumbers(f, 0);
  auto* rate = f.findChild<ui::TDFDNumEdit*>("ne_SazbaBankrot");
  auto* document = f.findChild<QLineEdit*>("se_CisDoklBankrot");
  auto* bonus = f.findChild<ui::TDFDYesNoEdit*>("yn_BankrotSrazetBonus");
  // Set beforehand to show later that filling the group leaves this answer alone.
  bonus->SetYes(true);

  Type_WKmenRadekSrazky_obj wrong = Row(7);
  company.host().clear();
  // A row with another number is reported with that number and the method's name, and the group
  // stays as it was, so the rate is still 0.
  f.NastavBankrotDleBankrotWKmenRadekSrazky(wrong);
  EXPECT_TRUE(company.host().saw("neodkazuje Číslo řádku: 7 na Bankrot: 100"));
  EXPECT_TRUE(company.host().saw("TF_Aktualizace_kmene.NastavBankrotDleBankrotWKmenRadekSrazky"));
  EXPECT_EQ(rate->AsInteger(), 0);

  Type_WKmenRadekSrazky_obj bankruptcy = Row(100);
  // The row carries no such value. The 99 is put in so that the reset to 0 can be seen.
  f.findChild<ui::TDFDNumEdit*>("ne_VydajeISbankrot")->SetAsInteger(99);
  f.NastavBankrotDleBankrotWKmenRadekSrazky(bankruptcy);
  EXPECT_EQ(rate->AsInteger(), 150);
  EXPECT_EQ(f.findChild<ui::TDFDNumEdit*>("ne_DluhBankrot")->AsInteger(), 200);
  EXPECT_EQ(f.findChild<ui::TDFDCmbBxEdit*>("cb_PenUstavBankrot")->SelectedNumber(), 123456);
  EXPECT_EQ(f.findChild<ui::TDFDDateEdit*>("de_ZacatekBankrotu")->AsDate(), (core::TYPDATUM{17, 4, 2026}));
  EXPECT_EQ(document->text(), "EX1");
  EXPECT_EQ(f.findChild<ui::TDFDNumEdit*>("ne_VydajeISbankrot")->AsInteger(), 0);
  EXPECT_TRUE(bonus->IsYes());  // not touched

  f.close();
}

TEST_F(DeductionRows, TheWithoutOrderMarkIsShownFromTheRecordAndSaved) {
  TF_Aktualizace_kmene f;
  Open(f);
  auto* mark = f.findChild<QCheckBox*>("chb_SR_BezNarizeni_4");
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->isChecked());
  mark->setChecked(true);
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved);
  f.close();
  // Read from the file after the form has closed, so the mark must have reached the stored record
  // and not just the control.
  const auto image = company.ReadBack(1);
  EXPECT_TRUE(image.m().flag(pel::master::Member(pel::master::kmen::SR, 4, sr::BEZNARIZENI)));

  // A new list and a new form take the mark from the file again, and the neighbouring row 5 shows
  // that it went to row 4 alone.
  auto again = company.OpenList();
  TF_Aktualizace_kmene g;
  g.OpenRecord(*again, *again->FindById(101), {}, env);
  EXPECT_TRUE(g.findChild<QCheckBox*>("chb_SR_BezNarizeni_4")->isChecked());
  EXPECT_FALSE(g.findChild<QCheckBox*>("chb_SR_BezNarizeni_5")->isChecked());
  g.close();
}

}  // namespace
}  // namespace pel::editors::master
