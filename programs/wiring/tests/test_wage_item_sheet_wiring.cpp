// The wage-item sheets reached from the windows on the computed quarter:
// the employee list's action 116 for its current row, and report 17 with
// the month dialog and the employees marked in the selection list "S1T".
#include "programs/wiring/WageItemSheetWiring.h"
#include "testsupport/main/test_dirs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "codelists/forms/EmployeeList.h"
#include "core/text/S_STR.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/BankCodeList.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "programs/wiring/PayslipWiring.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "reports/levies/forms/F_Mesic.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/PlainPayslip.h"
#include "reports/wageitems/U_S_Proh.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;
using testsupport::PageHas;

// Answers the month dialog once it is shown: "Aktuální" for 0, else
// "Ostatní" with that month; counts the dialogs answered.
void AnswerMonthDialog(int month, int* answered, int tries = 200) {
  // Looks for the dialog every 5 ms and gives up without a word after 200 retries, about a second,
  // leaving the counter as it was; the callers therefore check it. One call answers one dialog,
  // and `answered` has to live until then.
  QTimer::singleShot(5, [month, answered, tries] {
    auto* d = qobject_cast<reports::TF_VyberMesic*>(QApplication::activeModalWidget());
    if (d == nullptr) {
      if (tries > 0) AnswerMonthDialog(month, answered, tries - 1);
      return;
    }
    ++*answered;
    if (month != 0) {
      d->findChild<QRadioButton*>("rb_OstatniMes")->click();
      // The number goes in without a leading zero, so February is picked as "2", although the
      // sheet prints "02/2026".
      d->findChild<QComboBox*>("cb_Mesic")->setCurrentText(QString::number(month));
    }
    d->findChild<QPushButton*>("b_OK")->click();
  });
}

class WageItemSheetWiring : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    // The base class sets up the company first, because the parameter file changed below belongs
    // to it.
    QuarterCompanyTest::SetUp();
    WriteEmptyBankCodeList();
    // March's reports are made: the sheets may show March.
    {
      // The whole record is read, one item is changed in its buffer and the record is written
      // back, so the other items keep their values. The braces release the file's object before
      // the report units and wirings are set up.
      std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
      ASSERT_TRUE(p && p->ReadRecord(true) == base::TReadLockResult::Read);
      params::SetMemI32(p->RecordBuffer(), params::item::P024, 20260401);
      ASSERT_TRUE(p->WriteRecord(true));
    }
    reports::RegisterReportUnits();
    programs::InstallPayslipWiring();
    programs::InstallWageItemSheetWiring();
    // Messages from the preparation are dropped, so the tests see only their own.
    dialogs->clear();
  }
  void TearDown() override {
    // The hooks are process-wide and the selection hook captures a test's locals by reference, so
    // they are all removed before the company goes.
    mainwindow::SetEmployeeSelectionShow(nullptr);
    codelists::TabAkKmUdKovraRoluj::Operations().EmployeeReport = {};
    (void)reports::SetEmployeeChooser({});
    (void)reports::SetEmployeeChoiceKeys({});
    (void)reports::SetPlainPayslipEmployeeChooser({});
    (void)reports::SetWageItemSheetEmployeeChooser({});
    (void)reports::SetWageItemSheetMonthChooser({});
    reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }
  // Counts pages, not occurrences: a name printed twice on one page adds 1.
  static int PagesNaming(const std::vector<testsupport::ReportPage>& pages, const std::string& name) {
    int on = 0;
    for (const auto& page : pages) on += PageHas(page, name) ? 1 : 0;
    return on;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& e : dialogs->entries()) m.push_back(e.message.text);
    return m;
  }

};

}  // namespace

TEST_F(WageItemSheetWiring, TheEmployeeListShowsTheWageItemsOfTheCurrentRow) {
  const auto& people = company->employees();
  ASSERT_GE(people.size(), 2u);
  // The first and the last employee, which differ because at least two are required above. A sheet
  // fixed to one row would fail one of the two passes.
  for (const std::size_t which : {std::size_t{0}, people.size() - 1}) {
    const std::int32_t chosen = people[which].employee.id;
    SCOPED_TRACE(people[which].name);
    dialogs->clear();
    bool on_row = false;
    int shown = 0, answered = 0;
    const auto pages = testsupport::CapturePreviewPages(
        [&] {
          // Queued before the list opens, since the call below returns only once the list is
          // closed.
          QTimer::singleShot(0, [&] {
            codelists::TabAkKmUdKovraRoluj* s = codelists::EmployeeListScreen();
            ASSERT_NE(s, nullptr);
            auto& grid = *s->Form->Stringgrid;
            // The grid has one column ahead of the list's own, hence the + 1, and its row 0 is the
            // header, hence the search from 1.
            const int col = s->ColumnIndexByName("Y1e") + 1;
            for (int r = 1; r < grid.RowCount(); ++r)
              if (core::TrimSpaces(grid.GetCells(col, r)) == std::to_string(chosen)) {
                grid.SetRow(r);
                on_row = true;
              }
            // Has to be queued before the action, which waits in the modal month dialog.
            AnswerMonthDialog(2, &answered);
            s->ExecuteAction(116);
            s->Form->close();
          });
          codelists::OpenEmployeeListFull("W8T", true, "", false, true, nullptr, nullptr, -9);
          (void)codelists::CloseEmployeeList();
        },
        &shown);
    ASSERT_TRUE(on_row);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(shown, 1);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(PageHas(pages.front(), "Prohlížení mzdových položek"));
    EXPECT_TRUE(PageHas(pages.front(), "02/2026"));
    // Compares both ways: the chosen employee has to be named on some page and nobody else on any.
    for (const auto& e : people) EXPECT_EQ(PagesNaming(pages, e.name) > 0, e.employee.id == chosen) << e.name;
    EXPECT_EQ(Messages(), std::vector<std::string>{});
  }
}

TEST_F(WageItemSheetWiring, ReportSeventeenShowsTheEmployeesMarkedInTheSelectionList) {
  struct Case {
    const char* what;
    int marked;  // the first rows of the list
    bool confirmed;
    const char* message;
  };
  for (const Case& c : {Case{"two marked", 2, true, nullptr},
                        Case{"confirmed without a mark", 0, true, "Pro sestavu nejsou vybrána žádná data."},
                        Case{"closed", 1, false, nullptr}}) {
    SCOPED_TRACE(c.what);
    dialogs->clear();
    std::string code;
    int offered = 0, answered = 0;
    std::set<std::string> chosen;
    // Runs where the selection list would be shown to the user, and is replaced in each pass
    // because it captures that pass's locals.
    mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
      code = s.Form->FTableId;
      tableview::TRolTexts numbers;
      (void)s.GetAllColumnValues("Y1a", numbers);
      offered = static_cast<int>(numbers.size());
      for (int row = 1; row <= c.marked; ++row) {
        s.Form->Stringgrid->MarkRow(row, 1);
        // Grid row 1 is numbers[0], so the index is one less than the row.
        chosen.insert(core::TrimSpaces(numbers[static_cast<std::size_t>(row - 1)]));
      }
      // Without this call the selection counts as closed: the third case has a mark and still
      // prints nothing.
      if (c.confirmed) s.Form->PovolitTisk();
    });
    AnswerMonthDialog(0, &answered);
    int shown = 0;
    const auto pages = testsupport::RunReportPages(17, &shown);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(code, "S1T");
    // More than two are offered, so marking two leaves at least one employee who must not be
    // printed.
    EXPECT_GT(offered, 2);
    // Needs both the confirmation and a mark: of the three cases only "two marked" prints, and
    // then exactly two employees are named.
    const bool printed = c.confirmed && c.marked > 0;
    EXPECT_EQ(shown, printed ? 1 : 0);
    int named = 0;
    for (const auto& e : company->employees()) named += PagesNaming(pages, e.name) > 0 ? 1 : 0;
    EXPECT_EQ(named, printed ? c.marked : 0);
    for (const auto& page : pages) EXPECT_TRUE(PageHas(page, "03/2026"));
    // Only confirming without a mark brings a message; closing the list is silent.
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}
