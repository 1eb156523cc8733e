// The confirmations choose their employees in the selection list the wiring
// installs, under the report's own key, and their quarter in the quarter
// dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codelists/forms/CostCentreTable.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "payrolldata/departments/Departments.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "programs/wiring/ReportChoiceWiring.h"
#include "reports/frame/ReportSelection.h"
#include "reports/statements/U_S_PMP.h"
#include "reports/statements/U_S_PMPZ.h"
#include "reports/taxdeclarations/U_S_PZDZ.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WU_Roluj.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;

// The fixture puts the program's own choice hooks over a made-up company with three employees. The
// tests then call the reports' side and answer the selection, the quarter dialog or the
// cost-centre table in the user's place. The hooks are process-wide, so SetUp installs them afresh
// for each test and TearDown empties them.
class ReportChoiceWiring : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    qt_test_app();
    ReportCompanyTest::SetUp();
    programs::InstallReportChoiceWiring();
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    for (int id = 1; id <= 3; ++id) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      // Row, employee id and personal number all differ: row 1 is id 41 with number 101, row 3 is
      // id 43 with number 103. A check on the id therefore can't pass on a row number by accident.
      k->m().set_i32(master::kmen::ID_ZAM, 40 + id);
      k->m().set_i32(master::kmen::OSCIS, 100 + id);
      k->m().set_text(master::kmen::PRIJMENI, "Zaměstnanec " + std::to_string(id));
      view.EOLKmen->Add(std::move(k));
    }
  }
  void TearDown() override {
    // The show callbacks of the tests may capture their locals by reference, so none may stay
    // installed after the test body has ended.
    mainwindow::SetEmployeeSelectionShow(nullptr);
    (void)reports::SetReportEmployeeSelector({});
    (void)reports::SetReportQuarterDialog({});
    (void)reports::SetReportMonthDialog({});
    (void)reports::p104departments::SetP104DepartmentChooser({});
    (void)reports::SetP104DepartmentChooser({});
    (void)reports::taxdecl::SetPZDZSelectionList({});
    view.EOLKmen.reset();
    ReportCompanyTest::TearDown();
  }
  tableview::TExtTableIndexFilter view;
};

TEST_F(ReportChoiceWiring, TheMarkedEmployeesUnderTheReportsKeyOrNothingWhenLeft) {
  for (const bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed);
    std::string code;
    // The callback stands in for showing the window: returning from it without PovolitTisk is the
    // user leaving the list. Rows are marked in both passes, so the unconfirmed one proves that
    // marks alone choose nothing.
    mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
      code = s.Form->FTableId;
      s.Form->Stringgrid->MarkRow(1, 1);
      s.Form->Stringgrid->MarkRow(3, 1);
      if (confirmed) s.Form->PovolitTisk();
    });
    // -1 means that no index list is active. It is set before each call so that a change can come
    // only from this choice.
    view.AktIndexOL = -1;
    EXPECT_EQ(reports::SelectReportEmployees(view, "S25T"), confirmed);
    EXPECT_EQ(code, "S25T");
    if (!confirmed) {
      EXPECT_EQ(view.AktIndexOL, -1);
      continue;
    }
    ASSERT_NE(view.AktIndexOL, -1);
    ASSERT_EQ(view.RowCount(view.AktIndexOL), 2);
    // Grid rows count from 1, positions in the index list from 0: marked rows 1 and 3 become
    // positions 0 and 1, which are ids 41 and 43.
    EXPECT_EQ(view.EOLKmen->RecordAt(0, view.AktIndexOL)->EmployeeId(), 41);
    EXPECT_EQ(view.EOLKmen->RecordAt(1, view.AktIndexOL)->EmployeeId(), 43);
  }
}

// The withholding statements' "ticked" choice takes the rows ticked in the
// selection, not the marked ones.
TEST_F(ReportChoiceWiring, TheTickedChoiceTakesTheTickedRows) {
  mainwindow::SetEmployeeSelectionShow([](mainwindow::TabAkKmUdKovraRoluj& s) {
    // The marked row and the ticked rows don't overlap, so taking the marks by mistake would give
    // id 41 instead of 42 and 43.
    s.Form->Stringgrid->MarkRow(1, 1);
    s.Form->SetCheckMark(2);
    s.Form->SetCheckMark(3);
    s.Form->PovolitTisk();
  });
  mainwindow::SelectEmployees("S1T", true, "", 4, nullptr, &view, 0);
  // The setter returns what was installed before. Swapping in an empty value is how the test gets
  // at the wiring's callbacks, and the next line puts them back.
  const reports::taxdecl::TPzdzSelectionList list = reports::taxdecl::SetPZDZSelectionList({});
  (void)reports::taxdecl::SetPZDZSelectionList(list);
  ASSERT_TRUE(list.ticked);
  int index_list = -1;
  // The callback reports the choice through index_list, which numbers an index list in the view
  // and not a row.
  ASSERT_TRUE(list.ticked(index_list));
  ASSERT_EQ(view.RowCount(index_list), 2);
  EXPECT_EQ(view.EOLKmen->RecordAt(0, index_list)->EmployeeId(), 42);
  EXPECT_EQ(view.EOLKmen->RecordAt(1, index_list)->EmployeeId(), 43);
  (void)mainwindow::CloseEmployeeSelection();
}

TEST_F(ReportChoiceWiring, TheQuarterComesFromTheDialog) {
  // Queued before the call below, because the dialog blocks its caller; the timer fires once the
  // dialog's own event loop runs.
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), "F_VyberCtvrtletiRB");
    d->findChild<QRadioButton*>("rb_2ctvrtleti")->click();
    d->findChild<QPushButton*>("b_OK")->click();
  });
  // Month 8 lies in the third quarter, while the expected 2 is the button clicked above.
  EXPECT_EQ(reports::ChooseQuarterOfProcessedMonth(8, false, true), 2);
}

// The P1-04 statement by departments takes the rows marked in the
// cost-centre table; closing the table is no choice at all.
TEST_F(ReportChoiceWiring, TheStatementsDepartmentsAreTheMarkedCostCentres) {
  namespace cc = codelists::costcentres;
  {
    // The list lives only in this block, so the table opened later can't share the object and
    // depends on what SaveAll stored.
    payrolldata::TExtObjectListNazUt list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (int number : {10, 20, 30}) {
      auto c = std::make_unique<payrolldata::Type_NazUt_obj>();
      c->SetNumber(number);
      c->SetName("Útvar " + std::to_string(number));
      list.Add(std::move(c));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  // The statement by departments and the whole facility's statement by
  // cost centres both choose in the table the program installs.
  const auto by_departments = reports::p104departments::SetP104DepartmentChooser({});
  // Both choosers are taken out of their hooks and called directly below; they aren't put back,
  // since TearDown empties the hooks anyway.
  const auto by_cost_centres = reports::SetP104DepartmentChooser({});
  ASSERT_TRUE(by_departments);
  ASSERT_TRUE(by_cost_centres);
  for (const bool whole_facility : {false, true}) {
    for (const bool confirmed : {true, false}) {
      SCOPED_TRACE(std::to_string(whole_facility) + " " + std::to_string(confirmed));
      bool choice_mode = false;
      QTimer::singleShot(0, [&] {
        cc::TSesStrKovraRoluj* s = cc::CostCentreScreen();
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->Form, nullptr);
        choice_mode = s->ChoiceMode();
        // Column 1 of rows 1 and 3 is marked before the branch, so closing the table has marks to
        // ignore.
        s->Form->Stringgrid->SetCellMarked(1, 1, 1);
        s->Form->Stringgrid->SetCellMarked(1, 3, 1);
        if (confirmed) {
          s->Form->Stringgrid->SetRow(1);
          s->ExecuteAction(0);
        } else {
          s->SetClosedFlag(1);
          s->Form->close();
        }
      });
      // One chooser fills a vector and returns a bool, the other returns an optional. Both are
      // brought to an optional, so that "no choice" stays distinct from an empty choice.
      std::optional<std::vector<std::int32_t>> chosen;
      if (whole_facility) {
        std::vector<std::int32_t> list;
        if (by_cost_centres(list)) chosen = list;
      } else {
        tableview::TExtTableIndexFilter choice;
        chosen = by_departments(choice);
      }
      // The flag starts as false, so this also fails when the timer's code never reached the
      // table.
      EXPECT_TRUE(choice_mode);
      if (confirmed) {
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(*chosen, (std::vector<std::int32_t>{10, 30}));
      } else {
        EXPECT_FALSE(chosen.has_value());
      }
    }
  }
}

}  // namespace
