// The standing deductions of one employee offscreen, opened as the master
// editor opens it over its own employees: the rows listed, a row moved
// down and the order confirmed into the master record, and the list
// without buttons for an employee out of the records.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/overviews/forms/DeductionOrderScreen.h"
#include "editors/monthly/wageitems/forms/tests/screen_test_fixture.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::overviews {
namespace {

namespace kmen = ::pel::master::kmen;
namespace sr = ::pel::master::sr_row;

// Runs the deduction-order screen of one employee through opener 180, over an employee list that
// the fixture keeps in memory. The constructor writes two master records, loads them into the
// view's list and gives each employee three deductions with an empty row between them. Open makes
// the call an editor would make and runs a callback on the screen. The screen works on the same
// list, so a test can read the confirmed order from the records afterwards. The opener table is
// shared, which is why the destructor clears it.
struct DeductionOrderScreen : wageitems::screentest::GridScreenTest {
  DeductionOrderScreen() {
    fixture.WriteMaster({{.id = 111, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 112, .oscis = 102, .pracstav = 25}});
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    std::ofstream(fixture.path("MZ_KMEN.LCK"), std::ios::binary) << std::string(64, ' ');
    (void)params::CompanyParams();
    (void)view.EOLKmen->Load(nullptr);
    // Deductions of kinds 10, 12 and 14 in master rows 1, 3 and 5.
    for (const int id : {111, 112}) {
      master::Type_Kmen_obj* e = view.EOLKmen->FindById(id);
      if (e == nullptr) {
        // ASSERT_ macros cannot be used in a constructor, so a missing employee is added as a
        // failure and skipped; without the skip the loop below would go through a null pointer.
        ADD_FAILURE() << "employee " << id << " not loaded, " << view.EOLKmen->Count() << " in the list";
        continue;
      }
      for (const int r : {0, 2, 4}) {
        e->m().set_u8(master::Member(kmen::SR, r, sr::DRUH), static_cast<std::uint8_t>(10 + r));
        // The balance carries the master row counted from 1: r = 2 gets kind 12 and 3000. Kind and
        // balance together show whether a grid row came from the right master row.
        e->m().set_i32(master::Member(kmen::SR, r, sr::ZUSTATEK), 1000 * (r + 1));
      }
    }
    RegisterDeductionOrderTableForm();
  }
  ~DeductionOrderScreen() override { tableview::ClearTableFormOpeners(); }
  bool Open(int id, const std::function<void(TabAkSrZamUdKovraRoluj&)>& during) {
    tableview::TTableFormCall call;
    call.form = 180;
    call.table_code = "W181T";
    call.read_only = true;
    call.filter = &view;
    call.row_id = id;
    return RunScreen<TabAkSrZamUdKovraRoluj>(
        EmployeeDeductionOrderScreen, [&] { (void)(*tableview::TableFormOpener(180))(call); }, during);
  }
  // Rows count from 0 here, while the grid's "KknSR_Radek" shows them from 1. The id has to be one
  // of the loaded employees, as the result of FindById is used unchecked.
  int KindAt(int id, int row) {
    return view.EOLKmen->FindById(id)->m().u8(master::Member(kmen::SR, row, sr::DRUH));
  }
  static std::vector<std::string> Column(tableview::TKovraRol& s, const std::string& key) {
    std::vector<std::string> out;
    // Column 0 of the grid is no data column, hence + 1; the data rows likewise run from 1 up to
    // and including the row count.
    const int col = s.ColumnIndexByName(key) + 1;
    for (int r = 1; r <= s.GetDataRowCount(); ++r) out.push_back(s.Form->Stringgrid->GetCells(col, r));
    return out;
  }
  tableview::TExtTableIndexFilter view;
};

using Texts = std::vector<std::string>;

TEST_F(DeductionOrderScreen, AMovedRowIsConfirmedIntoTheMasterRecord) {
  std::string title;
  Texts rows_before, kinds_before, rows_after, balances;
  bool confirm_enabled_after = true;
  ASSERT_TRUE(Open(111, [&](TabAkSrZamUdKovraRoluj& s) {
    title = s.TitleText();
    rows_before = Column(s, "KknSR_Radek");
    kinds_before = Column(s, "KknSR_Druh");
    balances = Column(s, "KknSR_Zustatek");
    // The move acts on the grid's current row, so the first data row is made current before
    // "BtDolu" is clicked.
    s.Form->Stringgrid->SetRow(1);
    s.Form->findChild<QPushButton*>("BtDolu")->click();
    auto* confirm = s.Form->findChild<QPushButton*>("BtPotvrdit");
    // A failed ASSERT leaves only this lambda; the test then goes on and fails at the expectations
    // below.
    ASSERT_TRUE(confirm->isEnabled());
    confirm->click();
    confirm_enabled_after = confirm->isEnabled();
    rows_after = Column(s, "KknSR_Radek");
  }));
  // rfind from position 0 matches only at the very start, so this checks how the title begins.
  EXPECT_EQ(title.rfind("Aktualizace pořadí kmenových srážek zaměstnance : >>>", 0), 0U) << title;
  EXPECT_NE(title.find(" os.čis.: 101 ( id.: 111 )"), std::string::npos) << title;
  EXPECT_EQ(rows_before, (Texts{"1", "3", "5"}));
  EXPECT_EQ(kinds_before, (Texts{"10", "12", "14"}));
  EXPECT_EQ(balances, (Texts{"1000", "3000", "5000"}));
  EXPECT_EQ(rows_after, (Texts{"1", "2", "3"}));
  EXPECT_FALSE(confirm_enabled_after);
  // Grid order 3, 1, 5 now stands in master rows 1 to 3.
  EXPECT_EQ(KindAt(111, 0), 12);
  EXPECT_EQ(KindAt(111, 1), 10);
  EXPECT_EQ(KindAt(111, 2), 14);
  // The three deductions are packed into rows 1 to 3: kind 14 moved up from row 5, which has to be
  // emptied or the deduction would stand there twice.
  EXPECT_EQ(KindAt(111, 4), 0);
}

TEST_F(DeductionOrderScreen, AnEmployeeOutOfTheRecordsIsOnlyListedAndAnUnknownOneOpensNothing) {
  std::string title;
  bool buttons = true;
  ASSERT_TRUE(Open(112, [&](TabAkSrZamUdKovraRoluj& s) {
    title = s.TitleText();
    buttons = s.Form->findChild<QPushButton*>("BtPotvrdit") != nullptr;
  }));
  EXPECT_EQ(title.rfind("Seznam kmenových srážek zaměstnance : >>>", 0), 0U) << title;
  EXPECT_FALSE(buttons);
  // Listing leaves the record alone: kind 10 is still in the first row.
  EXPECT_EQ(KindAt(112, 0), 10);

  EXPECT_FALSE(Open(999, nullptr));
  EXPECT_FALSE(Open(99, nullptr)) << "an ID below 100 opens nothing";
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

}  // namespace
}  // namespace pel::editors::overviews
