// The editor offscreen: the holiday entitlement recomputed when a field it
// rests on is left, and the sickness-insurance base of an employee put into
// the register, as the saved record holds it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <string>

#include "editors/master/engine/DerivedValues.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"

namespace pel::editors::master::testing {
namespace {

namespace kmen = pel::master::kmen;
namespace items = pel::master::kmen_items;

class EditorActivation : public EditorFormTest {
 protected:
  // The holiday computation reads the company's settings.
  EditorActivation() {
    company.WriteParamFile();
    samples::write_file_at(company.dir() + "MZ_PARAM.LCK", "");
  }
  // The control's page shown, so that it can take the focus.
  void ShowPageOf(QWidget* control) {
    for (int p = 0; p < f.PageControl1->count(); ++p) {
      if (f.PageControl1->widget(p)->isAncestorOf(control)) f.PageControl1->setCurrentIndex(p);
    }
    QApplication::processEvents();
  }
  void Leave(QWidget* control, QWidget* next) {
    ShowPageOf(control);
    control->setFocus();
    QApplication::processEvents();
    next->setFocus();
    QApplication::processEvents();
  }
};

// Each field the entitlement rests on recomputes it when it is left
// changed (any field of them in check-all mode), and then counts as
// loaded; the fields of the employment only while the checks are on.
TEST_F(EditorActivation, LeavingAChangedHolidayInputRecomputesTheEntitlement) {
  OpenEmployee(0);
  auto* entitlement = Control<ui::TDFDNumEdit>("ne_DovNarokHod");
  auto* holiday_page_other = Control<QWidget>("ne_DovCerpaniHod");
  auto* basic_page_other = Control<QWidget>("ne_MzdZaklad");
  struct Case {
    const char* control;
    const char* typed;  // a number or date typed; "" for a combo
    int selected;       // the combo's number
    bool checks_off;
    bool check_all;
    bool recomputed;
  };
  const Case cases[] = {
      {"ne_RocniNarokDov", "25", 0, false, false, true},
      {"ne_RocniNarokDov", nullptr, 0, false, false, false},  // left unchanged
      {"ne_RocniNarokDov", nullptr, 0, false, true, true},    // check-all mode
      {"ne_DovAbsenceHod", "8", 0, false, false, true},
      {"ne_DovHodOdprac", "160", 0, true, false, true},  // the holiday items whatever the checks
      {"ne_DovHodNeodprac", "16", 0, false, false, true},
      {"cb_KatProDov", "", 2, false, false, true},
      {"cb_KatZprac", "", 2, true, false, false},  // the employment's items not with the checks off
      {"cb_KatZprac", "", 1, false, false, true},
      {"cb_PracStav", "", 1, false, false, true},
      {"de_Nastup", "01.02.2026", 0, true, false, false},
      {"de_Nastup", "01.03.2026", 0, false, false, true},
      {"de_SkutVystup", "31.12.2026", 0, false, false, true},
      {"de_KonRD", "31.01.2026", 0, false, false, true},
      {"ne_SkutUvazek", "37.50", 0, false, false, true},  // after the daily hours follow
      {"ne_DovCerpaniHod", "4", 0, false, false, false},  // no input of the entitlement
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.control) + (k.typed != nullptr ? std::string(" ") + k.typed : " unchanged") +
                 (k.checks_off ? " checks off" : "") + (k.check_all ? " check-all" : ""));
    f.PageChecks().Modes.checks_off = k.checks_off;
    f.PageChecks().Modes.check_all = k.check_all;
    ShowPageOf(entitlement);
    TypeAndLeave(entitlement, "999", holiday_page_other);
    auto* control = Control<QWidget>(k.control);
    QWidget* next = f.PageControl1->widget(2)->isAncestorOf(control) ? Control<QWidget>("ne_DovUpravaHod") : basic_page_other;
    if (k.typed == nullptr) {
      Leave(control, next);
    } else if (*k.typed == '\0') {
      // A combo counts as changed against what it showed when it got the focus.
      ShowPageOf(control);
      control->setFocus();
      QApplication::processEvents();
      Select(k.control, k.selected);
      next->setFocus();
      QApplication::processEvents();
    } else {
      ShowPageOf(control);
      TypeAndLeave(qobject_cast<QLineEdit*>(control), QString::fromUtf8(k.typed), next);
    }
    ASSERT_EQ(QApplication::focusWidget(), next) << "the field was left";
    EXPECT_EQ(entitlement->Value() != 999, k.recomputed) << company.host().texts();
    EXPECT_EQ(entitlement->ValueChanged(), !k.recomputed);
    if (auto* number = dynamic_cast<ui::TDFDNumEdit*>(control); number != nullptr && k.recomputed) {
      EXPECT_FALSE(number->ValueChanged()) << "taken as loaded";
    }
  }
  f.PageChecks().Modes.checks_off = f.PageChecks().Modes.check_all = false;
  // The weeks beside the annual entitlement follow its whole days.
  const int annual = Control<ui::TDFDNumEdit>("ne_RocniNarokDov")->AsInteger();
  EXPECT_EQ(Control<QLabel>("L_RocniNarokDov_dnu_tydnu")->text().toStdString(),
            AnnualEntitlementWeeksText(annual));
}

// A page checked while a changed holiday input still has the focus (a
// save from the field) recomputes as leaving it would; the absence hours
// are no item of the page's check.
TEST_F(EditorActivation, ThePageCheckRecomputesForTheHolidayInputFocused) {
  OpenEmployee(0);
  auto* entitlement = Control<ui::TDFDNumEdit>("ne_DovNarokHod");
  f.PageControl1->setCurrentIndex(2);
  QApplication::processEvents();
  for (const auto& [control, recomputed] : {std::pair{"ne_DovHodOdprac", true}, std::pair{"ne_DovAbsenceHod", false}}) {
    SCOPED_TRACE(control);
    TypeAndLeave(entitlement, "999", Control<QWidget>("ne_DovCerpaniHod"));
    auto* edit = Control<QLineEdit>(control);
    edit->setFocus();
    QApplication::processEvents();
    edit->selectAll();
    QTest::keyClicks(edit, "120");
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(f.CheckShownPage()) << company.host().texts();
    EXPECT_EQ(entitlement->Value() != 999, recomputed);
  }
}

// The holiday category chosen from its list recomputes at once.
TEST_F(EditorActivation, ChoosingAHolidayCategoryRecomputesTheEntitlement) {
  OpenEmployee(0);
  auto* entitlement = Control<ui::TDFDNumEdit>("ne_DovNarokHod");
  f.PageControl1->setCurrentIndex(2);
  TypeAndLeave(entitlement, "999", Control<QWidget>("ne_DovCerpaniHod"));
  auto* category = Control<ui::TDFDCmbBxEdit>("cb_KatProDov");
  category->SetItemsFromArray({"0 - žádná", "1 - první", "2 - druhá"});
  category->SelectByNumber(0);
  category->setFocus();
  QApplication::processEvents();
  QTest::keyClick(category, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(category->SelectedNumber(), 1);
  EXPECT_NE(entitlement->Value(), 999);
}

// Kind 22 is reported only from April 2026: choosing the kind for the
// social-security office of such an employee in March tells so, and the
// choice stays.
TEST_F(EditorActivation, ChoosingTheReportedKindOfAKind22EmployeeInMarchTellsItStartsInApril) {
  samples::TestCompanyPeriod march({.year = 2026, .month = 3});
  const auto installed = march.Install();
  OpenEmployee(0);
  auto* kind = Control<ui::TDFDCmbBxEdit>("cb_DruhCinnosti");
  kind->SetItemsFromArray({"0 - pracovní poměr", "22 - dohoda"});
  kind->SelectByNumber(22);
  auto* reported = Control<ui::TDFDCmbBxEdit>("cb_DruhCinnostiProCSSZ");
  f.PageControl1->setCurrentIndex(4);
  reported->setFocus();
  QApplication::processEvents();
  company.host().clear();
  const int before = reported->currentIndex();
  QTest::keyClick(reported, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_NE(reported->currentIndex(), before);
  EXPECT_TRUE(company.host().saw("Druh činnosti 22 lze používat až od 04/2026")) << company.host().texts();
  EXPECT_EQ(QApplication::focusWidget(), reported);
}

// Put into the register in May 2026 and given working state 0: the base
// starts in May 2025, its rows follow and stay locked, and the save writes
// the period into the record.
TEST_F(EditorActivation, AnEmployeePutIntoTheRegisterGetsTheFirstPeriodOfHisSicknessBase) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Nový", .status = 30, .ppos = 1,
                            .entry = core::PackDate(4, 5, 2026), .born = core::PackDate(15, 3, 1980),
                            .birth_number1 = "800315", .birth_number2 = "0001"}});
  OpenWritten(101);
  ASSERT_EQ(company.ReadBack(1).m().u8(items::SicknessBaseFirstMonth), 0);
  QTest::mouseClick(Control<QPushButton>("bb_ZamDoStavu"), Qt::LeftButton);
  QApplication::processEvents();
  auto* status = Control<ui::TDFDCmbBxEdit>("cb_PracStav");
  ASSERT_EQ(QApplication::focusWidget(), status);
  status->SelectByNumber(0);
  Control<QWidget>("ne_MzdZaklad")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(f.Session().EditedRecord()->m().u8(items::SicknessBaseFirstMonth), 5) << company.host().texts();
  EXPECT_EQ(f.Session().EditedRecord()->m().u16(items::SicknessBaseFirstYear), 2025);
  EXPECT_EQ(Control<QLabel>("L_ObdobiNP_1")->text(), "05/2025");
  EXPECT_EQ(Control<QLabel>("L_ObdobiNP_0")->text(), "04/2025");
  EXPECT_TRUE(Control<QLineEdit>("ne_VymZaklNP_1")->isReadOnly());
  // The test company holds no code lists for the page checks of "Uložit".
  f.PageChecks().Modes.check_all = false;
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << company.host().texts();
  const pel::master::KmenImage saved = company.ReadBack(1);
  EXPECT_EQ(saved.m().u8(kmen::PRACSTAV), 0);
  EXPECT_EQ(saved.m().u8(items::SicknessBaseFirstMonth), 5);
  EXPECT_EQ(saved.m().u16(items::SicknessBaseFirstYear), 2025);
  // The insured days after the pension entitlement, over which the base
  // period's item codes lie, are not touched.
  EXPECT_EQ(saved.m().i16(kmen::KDNYNEMPONAROKU), 0);
  f.Session().Close();
}

// Put into the register, the employee is checked page by page; a page
// that is refused keeps the clerk on it. Whatever the refusal names, the
// field to mend is on the page shown and has the focus: a click on another
// tab never leaves her on a page whose fault she cannot see.
TEST_F(EditorActivation, ARefusedPageAfterThePutIntoTheRegisterShowsTheFieldToMend) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Nový", .status = 30, .ppos = 1,
                            .entry = core::PackDate(4, 5, 2026), .born = core::PackDate(15, 3, 1980),
                            .birth_number1 = "800315", .birth_number2 = "0001"}});
  OpenWritten(101);
  QTest::mouseClick(Control<QPushButton>("bb_ZamDoStavu"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(f.PageChecks().Modes.check_all);
  QTabBar* bar = f.PageControl1->tabBar();
  for (int tab = 1; tab < f.PageControl1->count(); ++tab) {
    SCOPED_TRACE(tab);
    const int before = f.PageControl1->currentIndex();
    if (tab == before) continue;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QApplication::processEvents();
    if (f.PageControl1->currentIndex() == tab) continue;  // the page passed
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << company.host().texts();
    EXPECT_TRUE(f.PageControl1->currentWidget()->isAncestorOf(focus))
        << focus->objectName().toStdString() << " " << company.host().texts();
  }
  f.Session().Close();
}

}  // namespace
}  // namespace pel::editors::master::testing
