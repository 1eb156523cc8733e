// The probable-earnings calculator's window, offscreen: the fill of a new
// employee, a recomputation from typed numbers, "Převzít" and closing, and
// the editor's "K" buttons with the guaranteed wages of its table view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/text/S_NUM.h"
#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/U_PravdepodForm.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;

// Runs `act` on the calculator once it is shown modally.
void WhenCalculatorShows(std::function<void(TPVForm&)> act) {
  // The zero timer fires when an event loop next runs, which is the one exec() starts for the
  // modal window. So this must be called before the click or exec() that opens the calculator.
  // With no modal TPVForm on top, the assertion leaves the lambda and `act` is not run. Whatever
  // `act` captures by reference must live until the window closes.
  QTimer::singleShot(0, [act] {
    auto* form = qobject_cast<TPVForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    act(*form);
  });
}

// The quarter record, the weekdays and the guaranteed wage come from stubs, so the expected
// figures can be worked out from the numbers in SetUp.
class PVFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The separator is shared by the whole program, so the old one is kept for TearDown. Expected
    // texts such as "60000,00" need the comma.
    separator_ = core::DecimalSeparator();
    core::SetDecimalSeparator(',');
    auto image = testing::ImageOf({.id = 101, .number = 7, .surname = "Zikmund", .status = 1,
                                   .entry = core::PackDate(10, 4, 2026), .weekly_hundredths = 4000,
                                   .actual_weekly_hundredths = 4000});
    image.m().set_date(kmen::VSTUP, core::PackDate(10, 4, 2026));
    // The quarter's hours are in hundredths: 40000 is 400 hours, so with a gross of 60000 the
    // third formula gives 60000/400 = 150.
    image.m().set_i32(kmen::MZDZAKLAD, 30000);
    image.m().set_i32(kmen::HODCTVRTLETI, 40000);
    image.m().set_i32(kmen::HRUBAMZDACTVRTLETI, 60000);
    record = pel::master::Type_Kmen_obj::CreateFromRecord(image);
    form.Record = record.get();
    form.ProcessingMonth = 5;
    form.ProcessingYear = 2026;
    // Nobody has a record in the quarters file, so an average comes from the employee's own record
    // or is missing.
    form.Sources.quarter_record = [](int, std::int32_t) { return nullptr; };
    // Twenty weekdays a month at 40/5 = 8 hours make the 160 hours that the second formula shows
    // three times.
    form.Sources.weekdays = [](int, int) { return 20; };
    form.Sources.guaranteed_wage = [](const pel::master::Type_Kmen_obj&) { return 124.4; };
  }
  void TearDown() override { core::SetDecimalSeparator(separator_); }
  template <typename T>
  T* Named(const char* name) {
    auto* w = form.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Declared ahead of `form`: members are initialised in this order, and a widget needs the
  // application object to exist first.
  bool app_ = (static_cast<void>(qt_test_app()), true);
  char separator_ = ',';
  testing::EditorCompany company;
  // Declared ahead of `form`, so it is destroyed after it; the form keeps a plain pointer to this
  // object.
  std::unique_ptr<pel::master::Type_Kmen_obj> record;
  TPVForm form;
};

TEST_F(PVFormTest, ANewEmployeeIsComputedFromHisOwnQuarterAndRecomputedFromTypedNumbers) {
  form.Purpose = 0;
  form.FillCalculation();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle().toStdString(),
            "Kalkulačka pravděpodobného výdělku - " + record->FullName(false) + " (os.číslo 7)");
  EXPECT_EQ(Named<QLabel>("LabelNadpisVlevo")->text().toStdString(), "Aktuální kmenové údaje zaměstnance (nový nástup):");
  EXPECT_FALSE(Named<QLabel>("LabelNadpisVpravo")->isVisible());
  EXPECT_FALSE(Named<QWidget>("BevelObdobi")->isVisible());
  EXPECT_FALSE(Named<QWidget>("GBDohoda")->isVisible());
  EXPECT_EQ(Named<QLineEdit>("ne_HrubaMzdaCtvrtleti")->text(), "60000,00");
  EXPECT_EQ(Named<QLineEdit>("ne_SkutUvazek")->text(), "40,00");
  EXPECT_EQ(Named<QComboBox>("cb_MzdSoust")->currentIndex(), 0);
  EXPECT_EQ(Named<QLabel>("LbVzorec3")->text(), "(60000+0)/400=");
  EXPECT_EQ(Named<QLineEdit>("LEVz3")->text(), "150");
  EXPECT_EQ(Named<QLineEdit>("LEVz1")->text(), "172,49");
  // Three base wages over three months of hours: 90000/480 = 187.5.
  EXPECT_EQ(Named<QLabel>("LbVzorec2")->text(), "3x30000:(160+160+160) =");
  EXPECT_EQ(Named<QLineEdit>("LEVz2")->text(), "187,5");
  EXPECT_TRUE(Named<QLineEdit>("DFDNumMinZarMzda")->isVisible());
  EXPECT_EQ(Named<QLineEdit>("DFDNumMinZarMzda")->text(), "124,40");

  auto* recompute = Named<QPushButton>("BtnPrepocitat");
  EXPECT_FALSE(recompute->isEnabled());
  auto* gross = Named<QLineEdit>("ne_HrubaMzdaCtvrtleti");
  // The whole text is selected so that the typed digits replace 60000,00 instead of being inserted
  // into it. Sending keys makes the change the way a user would, and that is what must enable the
  // button.
  gross->setFocus();
  gross->selectAll();
  QTest::keyClicks(gross, "80000");
  EXPECT_TRUE(recompute->isEnabled());
  QTest::mouseClick(recompute, Qt::LeftButton);
  EXPECT_FALSE(recompute->isEnabled());
  // The new gross over the unchanged hours: (80000+0)/400 = 200.
  EXPECT_EQ(Named<QLineEdit>("LEVz3")->text(), "200");
  // The window now works on the next quarter: the processing month's.
  EXPECT_EQ(form.Purpose, 1);
  EXPECT_EQ(Named<QLabel>("LabelNadpisVlevo")->text().toStdString(), "Aktuální data:");
  // Processing month 5 lies in the quarter from April to June, hence 4-6.
  EXPECT_EQ(Named<QLabel>("LabelNadpisVpravo")->text().toStdString(), "Za období: 4-6/2026");
  EXPECT_TRUE(Named<QLabel>("LabelNadpisVpravo")->isVisible());
}

TEST_F(PVFormTest, AnEmployeeMissingFromTheQuartersFileHasNoData) {
  // Entered long ago: the current quarter's average comes from March's file.
  auto image = record->Image();
  image.m().set_date(kmen::VSTUP, core::PackDate(1, 1, 2019));
  // The assignment destroys the object that `form.Record` still points to, so the pointer must be
  // set again before the form computes anything.
  record = pel::master::Type_Kmen_obj::CreateFromRecord(image);
  form.Record = record.get();
  form.Purpose = 0;
  form.FillCalculation();
  // The base wage of 30000 is still in the record, yet the second formula shows no data either:
  // without a quarter record the three of them go blank together.
  for (const char* label : {"LbVzorec1", "LbVzorec2", "LbVzorec3"})
    EXPECT_EQ(Named<QLabel>(label)->text().toStdString(), kEarningsNoData) << label;
  EXPECT_EQ(Named<QLineEdit>("LEVz3")->text(), "0");
}

TEST_F(PVFormTest, TakingOverHandsBackTheFieldsValueAndClosingHandsBackMinusOne) {
  struct Case {
    const char* button;
    const char* field;
    const char* typed;  // nothing: as filled
    double want;
  };
  // The typed "163,2" is read with the comma set in SetUp. The "0" case shows that a zero taken
  // over is handed back as 0, distinct from the -1 of a closed window.
  for (const Case& c : {Case{"BtnPrevzitV3", "LEVz3", nullptr, 150}, Case{"BtnPrevzitV1", "LEVz1", nullptr, 172.49},
                        Case{"BtnPrevzitV2", "LEVz2", "163,2", 163.2}, Case{"BtnPrevzitV3", "LEVz3", "0", 0},
                        Case{"BtnPrevzitMinPrumer", "DFDNumMinZarMzda", nullptr, 124.4}}) {
    SCOPED_TRACE(c.button);
    form.Purpose = 1;
    // The same form serves each case, so the result is put back to -1; otherwise a button that did
    // nothing could pass on the value of the case before.
    form.Result = -1;
    form.FillCalculation();
    if (c.typed != nullptr) Named<QLineEdit>(c.field)->setText(QString::fromUtf8(c.typed));
    WhenCalculatorShows([&c](TPVForm& f) { QTest::mouseClick(f.findChild<QPushButton*>(c.button), Qt::LeftButton); });
    (void)form.exec();
    EXPECT_DOUBLE_EQ(form.Result, c.want);
  }
  form.Result = -1;
  WhenCalculatorShows([](TPVForm& f) { QTest::keyClick(&f, Qt::Key_Escape); });
  (void)form.exec();
  EXPECT_EQ(form.Result, -1);
  // No callback is waiting to close a window here, so without a record the call must answer -1
  // without opening one.
  EXPECT_EQ(RunProbableEarningsCalculator(nullptr, nullptr, 0), -1);
}

using ProbableEarningsButtons = testing::EditorFormTest;

TEST_F(ProbableEarningsButtons, TheNextQuartersButtonPutsTheTakenValueIntoItsField) {
  OpenEmployee(1);
  auto* next = Control<ui::TDFDNumEdit>("ne_PrumZPNaslQ");
  const double before = next->Value();
  // Closed without a value, or a value of 0: the field keeps its value.
  WhenCalculatorShows([](TPVForm& f) { f.reject(); });
  // The click returns only after the calculator has closed, so the field can be compared straight
  // away.
  QTest::mouseClick(Control<QPushButton>("b_pravdepPrumPristi"), Qt::LeftButton);
  EXPECT_EQ(next->Value(), before);
  WhenCalculatorShows([](TPVForm& f) {
    f.findChild<QLineEdit*>("LEVz3")->setText("0");
    QTest::mouseClick(f.findChild<QPushButton*>("BtnPrevzitV3"), Qt::LeftButton);
  });
  QTest::mouseClick(Control<QPushButton>("b_pravdepPrumPristi"), Qt::LeftButton);
  EXPECT_EQ(next->Value(), before);
  WhenCalculatorShows([](TPVForm& f) {
    // Written with a dot: PVFormTest puts back the separator it found, so its comma does not reach
    // this test.
    f.findChild<QLineEdit*>("LEVz3")->setText("187.5");
    QTest::mouseClick(f.findChild<QPushButton*>("BtnPrevzitV3"), Qt::LeftButton);
  });
  QTest::mouseClick(Control<QPushButton>("b_pravdepPrumPristi"), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(next->Value(), 187.5);
  EXPECT_TRUE(f.PageChecks().PageChanged[3]);
  // Kept in hellers.
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved);
  // 187.5 times 100 gives 18750.
  EXPECT_EQ(company.ReadBack(1).m().i32(kmen::PRUMZPNASLQ), 18750);
  EXPECT_NE(Control<QPushButton>("b_pravdepPrumAkt"), nullptr);
}

// The editor opened on a table view: its opening reads the guaranteed-wage
// groups into the view, and the calculator raises through that list.
class ProbableEarningsOfTheTableView : public testing::EditorFormTest {
 protected:
  // `table` belongs to this class and is destroyed before the base's `f`, so the editor must let
  // go of it first. A destructor body runs before the members are destroyed, which makes this the
  // place.
  ~ProbableEarningsOfTheTableView() override { f.EditorTable = nullptr; }
  // What the calculator shows as the minimum or guaranteed hourly wage.
  std::string MinimumShown() {
    std::string shown;
    // The window is rejected after the text is read, so asking for the minimum leaves the editor's
    // field alone. The comma is turned into a dot to make the result independent of the separator.
    WhenCalculatorShows([&shown](TPVForm& pv) {
      shown = pv.findChild<QLineEdit*>("DFDNumMinZarMzda")->text().replace(',', '.').toStdString();
      pv.reject();
    });
    QTest::mouseClick(Control<QPushButton>("b_pravdepPrumPristi"), Qt::LeftButton);
    return shown;
  }
  tableview::TExtTableIndexFilter table;
};

TEST_F(ProbableEarningsOfTheTableView, TheOpeningReadsTheGroupsAnewAndTheCalculatorRaisesThroughThem) {
  // The table must be attached before the employee is opened, because the opening is what fills
  // its groups.
  f.EditorTable = &table;
  OpenEmployee(1);
  ASSERT_NE(table.EOLZarucMzd, nullptr);
  EXPECT_EQ(table.EOLZarucMzd->GetCodeList(-1), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  // Group 1 of the view's list, for his 40 hours a week.
  EXPECT_EQ(MinimumShown(), "134.40");
  // 20000 comes back as 200.00, so the list is in hundredths, and the calculator reads it afresh
  // at each opening.
  table.EOLZarucMzd->FindByGroup(1)->Set(1, 33000, 20000);
  EXPECT_EQ(MinimumShown(), "200.00");
  // The next opening puts the statutory groups back.
  f.Session().Close();
  OpenWritten(101);
  EXPECT_EQ(MinimumShown(), "134.40");
  // A view without them gets them from the calculator and keeps them.
  table.EOLZarucMzd.reset();
  EXPECT_EQ(MinimumShown(), "134.40");
  EXPECT_NE(table.EOLZarucMzd, nullptr);
}

}  // namespace
}  // namespace pel::editors::master
