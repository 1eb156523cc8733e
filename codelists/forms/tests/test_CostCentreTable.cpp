// The cost-centre table over a fixture file: a number 0 is refused with its
// warning and spaces around a number go, a save marks the list as changed
// and writes the grid back; in choice mode a confirmed row becomes the only
// number of the global list and the marked rows stay readable until the
// table is freed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codelists/forms/CostCentreTable.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/app/app_helpers.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/sessions/TGlobal.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "tableview/engine/U_WTIF.h"

namespace cc = pel::codelists::costcentres;
namespace pd = pel::payrolldata;
using CostCentreTableRows = std::vector<std::pair<int, std::string>>;

namespace {

struct CostCentreTable : pel::codelists::testing::CodeListTest {
  pel::codelists::testing::ManualOpening manual_opening;
  CostCentreTable() {
    std::filesystem::create_directories(fixture.data_dir());
    pd::TExtObjectListNazUt list;
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    for (const auto& [number, name] : CostCentreTableRows{{10, "Výroba"}, {20, "Sklad"}, {30, "Správa"}}) {
      auto c = std::make_unique<pd::Type_NazUt_obj>();
      c->SetNumber(number);
      c->SetName(name);
      list.Add(std::move(c));
    }
    EXPECT_TRUE(list.BeginEdit());
    EXPECT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  ~CostCentreTable() override {
    cc::CostCentreActionHandler() = nullptr;
    pel::params::ResetCompanyParams();
  }
  CostCentreTableRows Stored() {
    pd::TExtObjectListNazUt list;
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    CostCentreTableRows out;
    for (int i = 0; i < list.Count(); ++i) out.emplace_back(list.RecordAt(i)->GetNumber(), list.RecordAt(i)->GetName());
    return out;
  }
  // Runs `during` inside the modal loop; the table is not freed, so that
  // the caller can still read it.
  void Open(bool choice, int mode, const std::function<void(cc::TSesStrKovraRoluj&)>& during) {
    QTimer::singleShot(0, [&] {
      auto* s = cc::CostCentreScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      if (s->Form && s->Form->isVisible()) {
        s->SetClosedFlag(1);
        s->Form->close();
      }
    });
    if (choice)
      cc::ShowCostCentreTable("W25T", true, "", mode, nullptr, &view);
    else
      cc::ShowCostCentreUpdateTable("W16T", false, "", mode, nullptr, &view);
  }
  pel::tableview::TExtTableIndexFilter view;
};

}  // namespace

TEST_F(CostCentreTable, ANumberZeroIsRefusedAndASaveMarksTheListChanged) {
  struct Case {
    std::string typed, stands;
    bool accepted;
  };
  Open(false, -1, [&](cc::TSesStrKovraRoluj& s) {
    for (const Case& c : {Case{"0", "0", false}, Case{" 12 ", "12", true}, Case{"", "", true}}) {
      SCOPED_TRACE(c.typed);
      host->clear();
      std::string text = c.typed, message;
      bool accepted = !c.accepted;
      s.CheckEditedCell(1, 1, true, message, accepted, "NUT01", text, {}, {});
      EXPECT_EQ(accepted, c.accepted);
      EXPECT_EQ(text, c.stands);
      EXPECT_EQ(Messages(), c.accepted ? std::vector<std::string>{}
                                       : std::vector<std::string>{"Číslo střediska nesmí být nula !!!"});
    }
    // Only a name changes.
    s.Form->ZapVypEditClick();
    s.Form->Stringgrid->SetCells(2, 2, "Sklad a expedice");
    s.SetChangedFlag(true);
  });
  ASSERT_NE(view.EOLNazUt, nullptr);
  EXPECT_TRUE(view.EOLNazUt->Changed);
  EXPECT_TRUE(cc::CloseCostCentreTable());
  EXPECT_EQ(Stored(), (CostCentreTableRows{{10, "Výroba"}, {20, "Sklad a expedice"}, {30, "Správa"}}));
}

TEST_F(CostCentreTable, AChoiceWithoutAHandlerStoresTheRowAndCloses) {
  struct Case {
    int row;
    std::string number_text;  // what the number cell shows at the choice
    std::vector<std::int32_t> chosen, marked;  // rows 1 and 3 are marked
  };
  for (const Case& c : {Case{2, "20", {20}, {10, 30}}, Case{3, "", {0}, {10, 0}}}) {
    SCOPED_TRACE(c.row);
    pel::core::GlobalIntList() = {7, 8};
    bool closed_by_choice = false;
    Open(true, 4, [&](cc::TSesStrKovraRoluj& s) {
      auto& g = *s.Form->Stringgrid;
      g.SetCells(1, c.row, c.number_text);
      g.SetRow(c.row);
      g.SetCellMarked(1, 1, 1);
      g.SetCellMarked(1, 3, 1);
      s.ExecuteAction(0);
      closed_by_choice = !s.Form->isVisible();
    });
    EXPECT_TRUE(closed_by_choice);
    EXPECT_EQ(pel::core::GlobalIntList(), c.chosen);
    // The marks are still there after the form has closed.
    std::vector<std::int32_t> marked;
    std::uint8_t lock = 0;
    EXPECT_TRUE(cc::CostCentreTableMarkedColumnIntegers("NUT01", marked, lock));
    EXPECT_EQ(marked, c.marked);
    (void)cc::CloseCostCentreTable();
    EXPECT_FALSE(cc::CostCentreTableMarkedColumnIntegers("NUT01", marked, lock));
  }
}

TEST_F(CostCentreTable, WithAHandlerEachChoiceRunsItAndTheTableStaysOpen) {
  std::vector<int> calls;
  cc::CostCentreActionHandler() = [&](int index) { calls.push_back(index); };
  bool still_open = false;
  Open(true, 14, [&](cc::TSesStrKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(1);
    s.ExecuteAction(0);
    still_open = s.Form->isVisible();
    bool result = false;
    s.ProcessSelection(5, "", result);
    EXPECT_TRUE(result);
  });
  (void)cc::CloseCostCentreTable();
  EXPECT_TRUE(still_open);
  EXPECT_EQ(calls, (std::vector<int>{0, 5}));
  EXPECT_EQ(pel::core::GlobalIntList(), std::vector<std::int32_t>{10});
}

// Under network locking an editable opening reads the centres anew: the
// deduction accounts and accounting centres that point into the old list
// must not outlive it.
// The deduction accounts and accounting centres point into the cost-centre
// list, and monthly items into them: a fresh read keeps them and the old
// list alive instead of leaving pointers into freed lists.
TEST_F(CostCentreTable, AFreshReadKeepsTheOldCentresAliveForTheListsOverThem) {
  const bool was_locking = pel::base::IsNetworkLockingOn();
  pel::base::SetNetworkLockingOn(true);
  view.EOLNazUt = std::make_unique<pd::TExtObjectListNazUt>();
  ASSERT_EQ(view.EOLNazUt->Load(nullptr), pel::core::LoadResult::Loaded);
  view.EOLUcSraz = std::make_unique<pd::TExtObjectListUcSraz>(view.EOLNazUt.get(), 1);
  view.EOLZuctSk = std::make_unique<pd::TExtObjectListZuctSk>(view.EOLNazUt.get(), 0);
  const pd::TExtObjectListUcSraz* accounts = view.EOLUcSraz.get();
  const pd::TExtObjectListNazUt* old_centres = view.EOLNazUt.get();
  int rows = 0;
  Open(false, -1, [&](cc::TSesStrKovraRoluj& s) { rows = s.RowSource(); });
  (void)cc::CloseCostCentreTable();
  pel::base::SetNetworkLockingOn(was_locking);
  ASSERT_NE(view.EOLNazUt, nullptr);
  EXPECT_EQ(rows, 3);
  EXPECT_NE(view.EOLNazUt.get(), old_centres);
  EXPECT_EQ(view.EOLUcSraz.get(), accounts);
  EXPECT_NE(view.EOLZuctSk, nullptr);
  EXPECT_EQ(view.RetainedLists(), 1U);
}

// While the virtual master is in use the table opens over the shared
// departments; a row the user adds is the table's own, the save writes it
// and the departments loaded afterwards show it.
TEST_F(CostCentreTable, WithTheVirtualMasterInUseARowAddedAndSavedReachesTheSharedDepartments) {
  pel::tableview::InstallSharedMasterLoader();
  pel::base::TGlobal global;
  pel::base::TGlobal* before = pel::base::SetGlobal(&global);
  pel::tableview::TExtTableIndexFilter shared;
  (void)pel::tableview::SetSharedMasterView(&shared);
  global.UseVirtualMaster = global.VirtualMasterLoaded = global.CacheUnits = true;
  pd::TExtObjectListNazUt earlier;
  ASSERT_EQ(earlier.Load(nullptr), pel::core::LoadResult::Loaded);
  ASSERT_FALSE(earlier.OwnsObjects());
  ASSERT_NE(shared.EOLNazUt, nullptr);

  Open(false, -1, [&](cc::TSesStrKovraRoluj& s) {
    auto& f = *s.Form;
    auto& g = *f.Stringgrid;
    QApplication::setActiveWindow(&f);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(f.Edit.EditMode());
    const auto type = [&](int col, int row, const QString& text) {
      g.SetRow(row);
      g.SetCol(col);
      g.setFocus();
      QTest::keyClick(&g, Qt::Key_Return);
      ASSERT_NE(g.InplaceEditor(), nullptr);
      QTest::keyClicks(g.InplaceEditor(), text);
      QTest::keyClick(g.InplaceEditor(), Qt::Key_Return);
    };
    g.SetRow(3);
    QTest::keyClick(&g, Qt::Key_V, Qt::AltModifier);  // a new row above the last one
    type(1, 3, "25");
    type(2, 3, "Jidelna");
    QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
  });
  (void)cc::CloseCostCentreTable();
  pd::TExtObjectListNazUt later;
  ASSERT_EQ(later.Load(nullptr), pel::core::LoadResult::Loaded);
  EXPECT_FALSE(later.OwnsObjects());
  CostCentreTableRows shown;
  for (int i = 0; i < later.Count(); ++i) shown.emplace_back(later.RecordAt(i)->GetNumber(), later.RecordAt(i)->GetName());
  EXPECT_EQ(shown, (CostCentreTableRows{{10, "Výroba"}, {20, "Sklad"}, {25, "Jidelna"}, {30, "Správa"}}));
  EXPECT_EQ(earlier.Count(), 3);  // still over the shared departments it was loaded with
  EXPECT_EQ(earlier.RecordAt(2)->GetName(), "Jidelna");

  view.EOLNazUt.reset();
  (void)pel::tableview::SetSharedMasterView(nullptr);
  pel::base::SetGlobal(before);
  pel::base::SetDefaultVirtualMasterHooks({}, {});
  EXPECT_EQ(Stored(), (CostCentreTableRows{{10, "Výroba"}, {20, "Sklad"}, {25, "Jidelna"}, {30, "Správa"}}));
}
