// Action 1214's table form over the company whose first quarter the
// computation console computed: the employee found by the request's birth
// number among the period's employees, and the months filled from the wage
// lists the opener loaded (A1 the net wage less the reward item, AB the
// wage compensation), which the month's net wage of the confirmations
// gives as well.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "filings/statistics/incomerequest/forms/WPrijmyXmlForm2.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/confirmations/SheetItems.h"
#include "tableview/engine/TableFormOpeners.h"
#include "samples/TempDir.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::statistics::incomerequest {
namespace {

// Opens table form 213 through the registered opener, over a company with computed wage lists, and
// compares what the form fills in with figures worked out by the confirmations' own functions. The
// opener runs the form modally and returns after it closes, so the steps sit in a zero-delay timer
// queued before the call, which fires inside the dialog's event loop. Results are copied into
// locals there and checked afterwards. The openers are process-wide state, cleared before and
// after a test.
class IncomeRequestOpener : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    QuarterCompanyTest::SetUp();
    tableview::ClearTableFormOpeners();
    RegisterIncomeRequestForm();
    // Any answer but 0, 6 and 106 discards, so a changed form can close without waiting for a
    // user.
    base::CurrentAppContext().LayerOpeners<TIncomeRequestFormOpeners>().ask_leave = [](QWidget*) { return 107; };
  }
  void TearDown() override {
    base::CurrentAppContext().ClearLayerOpeners();
    tableview::ClearTableFormOpeners();
    QuarterCompanyTest::TearDown();
  }
  samples::TempDir dir_;
};

TEST_F(IncomeRequestOpener, TheMonthsOfTheComputedWageLists) {
  // The first employee is the one looked up; the last one is chosen from the list further down, so
  // the two selections differ.
  const samples::RunEmployee& e = company->employees().front().employee;
  const std::string birth = e.birth_number_first + e.birth_number_second;
  ASSERT_FALSE(birth.empty());
  const std::string path = dir_.path() + "zadost.xml";
  std::ofstream(path) << "<PoskytnutiPrijmuRequest><UUID>u</UUID><cisloJednaci>1</cisloJednaci><rodneCislo>" << birth
                      << "</rodneCislo><prijmy><MesicniPrijemDTO><mesic>1</mesic><rok>2026</rok></MesicniPrijemDTO>"
                         "<MesicniPrijemDTO><mesic>2</mesic><rok>2026</rok></MesicniPrijemDTO></prijmy>"
                         "</PoskytnutiPrijmuRequest>";
  bool shown = false;
  int all_items = 0;
  tableview::TExtTableIndexFilter* chooser_view = nullptr;
  std::string chosen_text, chosen_expected;
  std::vector<std::string> items, a1, ab, expected_a1, expected_ab;
  QTimer::singleShot(0, [&] {
    auto* form = dynamic_cast<TZadostPrijemXmlForm*>(QApplication::activeModalWidget());
    if (form == nullptr) return;
    shown = true;
    form->EdSoubor->setText(QString::fromStdString(path));
    form->BtPrenacist->click();
    // Taken before the fill and before the second load, which replaces the offered employees.
    items = form->Request().EmployeeItems();
    form->BtDoplnit->click();
    for (int i = 0; i < 2; ++i) {
      a1.push_back(form->EdA1[i]->text().toStdString());
      ab.push_back(form->EdAB[i]->text().toStdString());
    }
    // The expected values are worked out while the form is open, because the candidates and their
    // records are reached through its engine.
    for (const TCandidate& c : form->Request().Candidates()) {
      if (c.id != e.id) continue;
      for (int month : {1, 2}) {
        namespace rc = reports::confirmations;
        // The sheet value is rounded to a whole number before it is taken off the net wage. A
        // reward above the net wage gives 0, not a negative amount.
        const auto reward = static_cast<std::int64_t>(std::nearbyint(rc::SheetValue(*c.record, month, "M_OdmenaUcnu")));
        expected_a1.push_back(std::to_string(std::max<std::int64_t>(0, rc::NetWageOfMonth(*c.record, month) - reward)));
        expected_ab.push_back(std::to_string(std::max<std::int64_t>(
            0, static_cast<std::int64_t>(std::nearbyint(rc::SheetValue(*c.record, month, "M_NahrNPVZakVysi"))))));
      }
    }
    // Without a birth number every employee of the period is offered; the
    // selection list's choice is selected in the drop-down.
    std::ofstream(path) << "<PoskytnutiPrijmuRequest><UUID>u</UUID><cisloJednaci>1</cisloJednaci><prijmy>"
                           "<MesicniPrijemDTO><mesic>2</mesic><rok>2026</rok></MesicniPrijemDTO></prijmy>"
                           "</PoskytnutiPrijmuRequest>";
    const std::int32_t last = company->employees().back().employee.id;
    // Set before the request is loaded again, since the selection button depends on this callback
    // and click() does nothing on a disabled button.
    base::CurrentAppContext().LayerOpeners<TIncomeRequestFormOpeners>().choose_employee =
        [&](tableview::TExtTableIndexFilter* view, std::int32_t) {
          chooser_view = view;
          return std::optional<std::int32_t>(last);
        };
    form->BtPrenacist->click();
    all_items = static_cast<int>(form->Request().EmployeeItems().size());
    form->BtVyberZam->click();
    chosen_text = form->CbZamestnanec->currentText().toStdString();
    chosen_expected = std::to_string(last) + "...";
    // The callback refers to locals of this test, so it is dropped as soon as it has served.
    base::CurrentAppContext().LayerOpeners<TIncomeRequestFormOpeners>().choose_employee = nullptr;
    // Closing ends the modal loop; until then the opener call below does not return.
    form->MnZavrit->trigger();
  });
  tableview::TTableFormCall call;
  call.form = 213;
  call.table_code = "W214T";
  (void)(*tableview::TableFormOpener(213))(call);
  ASSERT_TRUE(shown);
  ASSERT_EQ(items.size(), 1u);
  // rfind with position 0 is a prefix test: the item has to begin with the ID followed by three
  // dots.
  EXPECT_EQ(items[0].rfind(std::to_string(e.id) + "...", 0), 0u) << items[0];
  EXPECT_EQ(a1, expected_a1);
  EXPECT_EQ(ab, expected_ab);
  // More than two means the placeholder and at least two employees.
  EXPECT_GT(all_items, 2);
  EXPECT_NE(chooser_view, nullptr);
  EXPECT_EQ(chosen_text.rfind(chosen_expected, 0), 0u) << chosen_text;
  // A computed month of a paid employee is not nothing.
  ASSERT_EQ(a1.size(), 2u);
  EXPECT_GT(std::stoll(a1[0]), 0);
}

// The annual close's month cannot answer a request.
TEST_F(IncomeRequestOpener, RefusedInMonthThirteen) {
  base::TParamSpust_obj& start = base::StartParams();
  // The start parameters are shared by the whole process, so the period is remembered here and put
  // back before the checks.
  const std::uint8_t month = start.GetMonth(), state = start.GetState();
  start.SetPeriod(13, state);
  bool shown = false;
  // If a form did open, this closes it so that the test fails instead of hanging.
  QTimer::singleShot(0, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      shown = true;
      w->close();
    }
  });
  tableview::TTableFormCall call;
  call.form = 213;
  (void)(*tableview::TableFormOpener(213))(call);
  // With no dialog there was no event loop to run the timer. It has to run here, while the local
  // it refers to still exists and month 13 is still set.
  QApplication::processEvents();
  start.SetPeriod(month, state);
  EXPECT_FALSE(shown);
  ASSERT_EQ(dialogs->entries().size(), 1u);
  EXPECT_EQ(dialogs->entries()[0].message.text, kMonth13);
}

}  // namespace
}  // namespace pel::filings::statistics::incomerequest
