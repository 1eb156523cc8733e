// The bulk cancellation of marked codes from the main window's command,
// with the lists the program installs: the wage types marked in their list
// "W14T", the employees chosen in the employee selection "W14T", and only
// the chosen employees' items of the marked codes cleared.
#include "programs/wiring/MonthCycleWiring.h"
#include "testsupport/main/test_dirs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "codelists/forms/WageTypeTable.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "mainwindow/engine/ArchiveMove.h"
#include "mainwindow/engine/BulkCancellation.h"
#include "mainwindow/engine/EmployeeSelection.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/monthly_item_blocks.h"
#include "samples/run_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;

// Runs cancellation 14 over a prepared period of three employees and compares the stored codes,
// the item counts and the files with what each case expects. SetUp writes the period, its items
// and counts and then installs the wiring; TearDown takes all this back. The wage type list is
// modal, so its marking is queued before the command starts, while a callback stands in for
// showing the employee selection. The fixture is rebuilt for each case, so no case sees what
// another one cleared.
constexpr int kDeviations = 1, kWageItems = 2;

// Binary mode keeps the bytes as they are on disk, so two readings can be compared exactly. A file
// that can't be opened reads as an empty string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MonthCycleWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    // The plain pointer is taken before the host moves into the scope, which owns it from then on;
    // it is valid until TearDown resets the scope.
    auto d = std::make_unique<platform::RecordingDialogHost>();
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 1});
    run->write_period_files(samples::RunFixture::three_employees());
    run->write_wage_item_names();
    base::StartParams().EnsurePayrollLockFiles();
    // File names are appended to this path directly, so it has to end with a separator.
    data = base::StartParams().GetPeriodDataDir(0);
    testsupport::ResetMonthlyItemBlocks(data + "MZ_MESP.DTA", 3);
    // Wage types 10 and 15 for the first (with a deviation), 10 and 20 for
    // the second, 15 for the third.
    put(1, kDeviations, 1, 30);
    // A wage type is stored as its number plus 100: type 10 is code 110, type 15 is 115.
    put(1, kWageItems, 1, 110);
    put(1, kWageItems, 2, 115);
    put(2, kWageItems, 1, 110);
    put(2, kWageItems, 2, 120);
    put(3, kWageItems, 1, 115);
    // The counts must agree with the items put above: the first employee has one deviation and two
    // wage items, so 3; the others have 2 and 1.
    set_counts({3, 2, 1});
    base::CurrentAppContext().LayerOpeners<codelists::TCodeListFormOpeners>().wage_type_variant_code = [] { return 0; };
    programs::InstallMonthCycleWiring();
    // Messages from the preparation are dropped, because a case may expect that the command says
    // nothing at all.
    dialogs->clear();
  }
  // Also called from the test body between cases. The run goes before the DFD files it was set up
  // after, and the dialog host goes last, so it is still there for a message from the steps
  // before.
  void TearDown() override {
    mainwindow::SetEmployeeSelectionShow(nullptr);
    (void)mainwindow::SetSelectedCancellationSteps({});
    (void)mainwindow::SetArchiveEmployeeChooser({});
    (void)mainwindow::SetGroupRunChoosers({});
    base::CurrentAppContext().LayerOpeners<codelists::TCodeListFormOpeners>().wage_type_variant_code = nullptr;
    params::ResetCompanyParams();
    run.reset();
    records::FreeDfdFiles();
    scope.reset();
  }
  void put(int fpos, int group, int position, int code) {
    testsupport::PutMonthlyEntry(data + "MZ_MESP.DTA", fpos, group, position, code);
  }
  std::vector<int> codes(int fpos, int group) { return testsupport::MonthlyEntryCodes(data + "MZ_MESP.DTA", fpos, group); }
  // A failed ASSERT leaves only this helper; SetUp would go on after it, with the test already
  // marked as failed.
  void set_counts(const std::vector<int>& counts) { ASSERT_TRUE(testsupport::SetMonthlyItemCounts(counts)) << dialogs->texts(); }
  std::vector<int> counts() { return testsupport::MonthlyItemCounts(); }
  // Marks the rows of the wage types in the list once it is shown, and
  // closes it.
  static void MarkWageTypes(const std::vector<int>& marked, std::string* table_id) {
    // The zero timer fires once the list's modal loop runs. This function has returned by then, so
    // the marks are captured by value, while the string behind table_id must live until the list
    // closes.
    QTimer::singleShot(0, [marked, table_id] {
      codelists::TabMzPolKovraRoluj* s = codelists::WageTypeScreen();
      QWidget* form = QApplication::activeModalWidget();
      if (s == nullptr || form == nullptr) return;
      if (auto* hr = dynamic_cast<tableview::THrprik*>(form)) *table_id = hr->FTableId;
      auto* grid = form->findChild<tableview::TRolGrid*>("Stringgrid");
      // Row 0 is the heading, so the search starts at 1; column 1 holds the wage type number as
      // text.
      for (int r = 1; grid != nullptr && r < grid->RowCount(); ++r) {
        int error = 0;
        const int number = core::ValInt(core::TrimSpaces(grid->GetCells(1, r)), error);
        for (const int m : marked)
          if (error == 0 && number == m) grid->SetCellMarked(1, r, 1);
      }
      // Closing ends the modal loop and lets the waiting command go on with the marks.
      form->close();
    });
  }

  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<samples::RunFixture> run;
  std::string data;
};

}  // namespace

TEST_F(MonthCycleWiring, CodeFourteenClearsTheMarkedWageTypesOfTheChosenEmployeesOnly) {
  struct Case {
    const char* what;
    std::vector<int> marked;        // wage types marked in the list
    std::vector<std::int32_t> chosen;  // employee IDs marked in the selection
    bool done;
    // Wage item codes expected to remain for each employee; deviations are checked apart, as they
    // must never change.
    std::vector<int> first, second, third;
    std::vector<int> counts;
  };
  // In the first case types 10 and 15 go from employees 101 and 103. The first loses 110 and 115
  // and keeps the deviation, so the count falls from 3 to 1; the third loses 115 and falls to 0.
  // The second keeps 110 although type 10 is marked, because 102 is not chosen.
  const Case cases[] = {
      {"wage types 10 and 15 for the first and the third", {15, 10}, {101, 103}, true, {}, {110, 120}, {}, {1, 2, 0}},
      {"nothing marked", {}, {101, 102, 103}, false, {110, 115}, {110, 120}, {115}, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already run SetUp once, so each case first takes that state down and
    // builds fresh files; the last case is left to the framework's own TearDown.
    TearDown();
    SetUp();
    const std::string master = read_file(data + "MZ_KMEN.DTA");
    const std::string items = read_file(data + "MZ_MESP.DTA");
    std::string table_id;
    std::set<std::int32_t> offered;
    bool selection_shown = false;
    // The callback refers to locals of this pass, and TearDown removes it before the next pass
    // starts.
    mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
      selection_shown = true;
      tableview::TRolTexts ids;
      (void)s.GetAllColumnValues("Y1e", ids);
      // The IDs count from 0 but the grid has a heading row, so the ID at index 2 is marked in row
      // 3.
      for (std::size_t row = 0; row < ids.size(); ++row) {
        int error = 0;
        const std::int32_t id = core::ValInt(core::TrimSpaces(ids[row]), error);
        offered.insert(id);
        for (const std::int32_t chosen : c.chosen)
          if (id == chosen) s.Form->Stringgrid->MarkRow(static_cast<int>(row) + 1, 1);
      }
      s.Form->PovolitTisk();
    });
    // Must come before the command, which does not return while the list is open.
    MarkWageTypes(c.marked, &table_id);
    EXPECT_EQ(mainwindow::RunCancellation(14), c.done) << dialogs->texts();
    EXPECT_EQ(table_id, "W14T");
    EXPECT_EQ(codes(1, kDeviations), std::vector<int>{30});
    EXPECT_EQ(codes(1, kWageItems), c.first);
    EXPECT_EQ(codes(2, kWageItems), c.second);
    EXPECT_EQ(codes(3, kWageItems), c.third);
    EXPECT_EQ(counts(), c.counts);
    if (c.done) {
      EXPECT_TRUE(selection_shown);
      EXPECT_EQ(offered, (std::set<std::int32_t>{101, 102, 103}));
      EXPECT_NE(dialogs->texts().find(" ukončeno v pořádku"), std::string::npos) << dialogs->texts();
    } else {
      // A choice without a code asks for no employee, writes nothing and
      // says nothing.
      EXPECT_FALSE(selection_shown);
      EXPECT_EQ(dialogs->texts(), "");
      // Compared inside EXPECT_TRUE, so a failure doesn't print whole binary files.
      EXPECT_TRUE(read_file(data + "MZ_KMEN.DTA") == master);
      EXPECT_TRUE(read_file(data + "MZ_MESP.DTA") == items);
    }
    // Whether the command was done or not, the list must have given up its screen.
    EXPECT_EQ(codelists::WageTypeScreen(), nullptr);
  }
}
