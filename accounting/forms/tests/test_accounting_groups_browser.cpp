// The overview of posting groups and the wage types that post to them: a
// row per group and wage type with the categories concerned, no row for a
// group or a wage type without the other, and the group's own name.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "accounting/forms/AccountingGroupsBrowser.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/wageitems/WageItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace pd = pel::payrolldata;
using namespace pel;
using namespace pel::accounting;

namespace {

// One stored wage-type row: the wage type and the groups of categories 1-6.
std::string Row(const char* wage_type, std::vector<std::uint8_t> groups) {
  // Starts as a full-length record of zero bytes, so a category not named in groups reads as group
  // 0, meaning no posting.
  std::string r(static_cast<std::size_t>(pd::kMzZuctFileRecordLength), '\0');
  // The wage type is stored as a length byte followed by its text: "10" becomes the byte 2, then
  // the characters 1 and 0.
  r[0] = static_cast<char>(std::string(wage_type).size());
  r.replace(1, static_cast<std::size_t>(r[0]), wage_type);
  // Category 1 sits at byte 48 and category 6 at byte 53, one byte each. More than six groups
  // would run on into the bytes behind them.
  for (std::size_t i = 0; i < groups.size(); ++i) r[48 + i] = static_cast<char>(groups[i]);
  return r;
}

// Puts the wage-type rows into the company's table file and builds the lists of the filter by
// hand, since the opener gets its groups and wage types from there. The filter is declared last
// and so destroyed first, while the company folder still exists.
struct AccountingGroupsBrowserTest : ::testing::Test {
  AccountingGroupsBrowserTest() {
    qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    const std::string path = fixture.company().params().GetAccountingTable1Path();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Wage type 10 posts to group 5 for categories 1 and 2 and to group 6 for category 3. Wage
    // type 12 has no group at all and must not show up.
    std::ofstream(path, std::ios::binary) << Row("10", {5, 5, 6, 0, 0, 0}) << Row("12", {0, 0, 0, 0, 0, 0});
    auto& v = view;
    v.EOLNazUt = std::make_unique<pd::TExtObjectListNazUt>();
    // This list and each group added to it are handed a plain pointer to the list made on the line
    // before, so that one has to be created first.
    v.EOLZuctSk = std::make_unique<pd::TExtObjectListZuctSk>(v.EOLNazUt.get(), 0);
    // No wage type posts to group 7, so it stands for the group that must get no row.
    for (const int n : {5, 6, 7}) {
      auto g = std::make_unique<pd::Type_ZuctSk_obj>(v.EOLNazUt.get(), 0);
      (void)g->SetItemByKey("ZuctS", std::to_string(n));
      (void)g->SetItemByKey("Nazev", "Skupina " + std::to_string(n));
      (void)g->SetItemByKey("UceMD", std::to_string(521000 + n));
      (void)g->SetItemByKey("UcetD", "331000");
      v.EOLZuctSk->Add(std::move(g));
    }
    v.EOLNazMPol2 = std::make_unique<pd::TExtObjectListNazMPol>();
    for (const int n : {10, 12}) {
      auto i = std::make_unique<pd::Type_NazMPol_obj>();
      i->SetNumber(static_cast<std::int16_t>(n));
      v.EOLNazMPol2->Add(std::move(i));
    }
    v.EOLBankyC = std::make_unique<pd::TExtObjectListBankyC>();
    v.EOLBankPrik = std::make_unique<pd::TExtObjectListBankPrik>();
    v.EOLBankPrij = std::make_unique<pd::TExtObjectListBankPrij>(v.EOLBankPrik.get(), false);
    v.EOLPojistovna = std::make_unique<pd::TExtObjectListPojistovna>();
    // Takes plain pointers to three of the lists above, which fixes the order of creation.
    v.EOLOdvodZdrPoj =
        std::make_unique<pd::TExtObjectListOdvodZdrPoj>(v.EOLBankPrij.get(), v.EOLBankyC.get(), v.EOLPojistovna.get());
  }
  ~AccountingGroupsBrowserTest() override {
    tableview::ClearTableFormOpeners();
    params::ResetCompanyParams();
  }

  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  testsupport::PeriodFilesFixture fixture{{.month = 1, .state = 1}};
  tableview::TExtTableIndexFilter view;
};

TEST_F(AccountingGroupsBrowserTest, RowPerGroupAndWageTypeWithItsCategories) {
  std::vector<std::vector<std::string>> rows;
  std::string title;
  bool editable = false;
  // Queued before the opener is called, because the opener returns after the form has closed and
  // the cells can no longer be read then.
  QTimer::singleShot(0, [&] {
    TMzZuctSKKovraRoluj* s = AccountingGroupsBrowserScreen();
    if (s == nullptr || !s->Form) return;
    title = s->Setup.Title;
    auto& g = *s->Form->Stringgrid;
    for (int c = 1; c < g.ColCount(); ++c) editable = editable || g.GetColumnEditable(c);
    for (int r = 1; r <= s->GetDataRowCount(); ++r) {
      rows.emplace_back();
      // Grid column 1 lands at index 0, so the indexes checked below are one less than the grid's
      // columns.
      for (int c = 1; c < g.ColCount(); ++c) rows.back().push_back(g.GetCells(c, r));
    }
    s->Form->close();
  });
  RegisterAccountingGroupsBrowser();
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(kAccountingGroupsBrowserForm);
  ASSERT_NE(opener, nullptr);
  tableview::TTableFormCall call;
  call.form = kAccountingGroupsBrowserForm;
  call.table_code = "W95T";
  call.read_only = true;
  // Passed by address, so the filter has to outlive the opener call. As a member of the fixture it
  // does.
  call.filter = &view;
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(title, kAccountingGroupsBrowserTitle);
  EXPECT_FALSE(editable);
  // The six categories of wage type 10 fold into two rows, one per group. Group 7 and wage type 12
  // add none.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "5");
  EXPECT_EQ(rows[0][1], "Skupina 5");
  EXPECT_EQ(rows[0][2], "521005");
  EXPECT_EQ(rows[0][4], "10");
  // Categories 1 and 2 share group 5, so their names are joined in one cell. Category 3 stands
  // alone in the row of group 6.
  EXPECT_EQ(rows[0][6], "THPr, THPp");
  EXPECT_EQ(rows[1][0], "6");
  EXPECT_EQ(rows[1][6], "Učni");
}

}  // namespace
