// The wage-type table over the shipped wage-type file: which cells of which
// wage types may change (also under variant 40), what a save of the edit
// table keeps, that the list of wage types saves nothing, that closing puts
// the data object's former table back, and the picker's index list in the
// order of the marked rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/AccountingGroupTable.h"
#include "codelists/forms/CostCentreTable.h"
#include "codelists/forms/WageAccountingTable.h"
#include "codelists/forms/WageTypeTable.h"
#include "tableview/engine/TableFormOpeners.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/engine/U_WTIF.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;

namespace {

struct WageTypeTable : pel::codelists::testing::CodeListTest {
  pel::codelists::testing::ManualOpening manual_opening;
  WageTypeTable() {
    path = fixture.company().params().GetWageItemNamesFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(pd::kNazMzFileLength), '\0');
    // The opener lives in the application context, outside this fixture, so the destructor takes
    // it out again. Tests run under variant 0 unless they replace it.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().wage_type_variant_code = [] { return 0; };
  }
  ~WageTypeTable() override {
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().wage_type_variant_code = nullptr;
    pel::params::ResetCompanyParams();
  }
  // The work is queued before the blocking call that shows the table. With `keep` the table is not
  // closed here, so that its data can still be used, and the caller has to call CloseWageTypeTable
  // itself.
  void Open(int kind, const std::function<void(cl::TabMzPolKovraRoluj&)>& during, bool keep = false) {
    QTimer::singleShot(0, [&] {
      auto* s = cl::WageTypeScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    cl::ShowWageTypeTable(kind == cl::kWageTypeEditTable ? "W5T" : "W97T", false, "", -1, nullptr, &view, kind);
    if (!keep) (void)cl::CloseWageTypeTable();
  }
  std::string Bytes() {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The data row of a wage type in the edit table's load order.
  static int RowOf(int wage_type) { return wage_type == 6 ? 0 : wage_type - 9; }

  pel::tableview::TExtTableIndexFilter view;
  std::string path;
};

}  // namespace

TEST_F(WageTypeTable, OnlyTheListedCellsOfTheEditTableMayChange) {
  struct Case {
    int variant, wage_type;
    const char* column;
    bool editable;
  };
  // The variant turns some answers round: the name of wage type 13 may change under 0 but not
  // under 40, and that of 22 the other way about.
  const std::vector<Case> cases{
      {0, 13, "PruZP", true},  {0, 10, "PruZP", false}, {0, 10, "DoPod", true},  {0, 13, "Nazev", true},
      {0, 22, "Nazev", false}, {0, 63, "SocPo", true},  {0, 13, "Dan", false},   {0, 13, "Kod", false},
      {0, 6, "DoPod", false},  {0, 97, "PruZP", false}, {0, 98, "DoPod", false}, {0, 99, "ZkrMP", false},
      {40, 13, "Nazev", false}, {40, 16, "ZkrMP", false}, {40, 22, "Nazev", true}, {40, 76, "Nazev", true},
      {40, 79, "ZkrMP", true},  {40, 87, "Nazev", true},
  };
  for (const int variant : {0, 40}) {
    // Captured by value, because the opener stays in the context after this pass of the loop has
    // ended.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().wage_type_variant_code = [variant] {
      return variant;
    };
    Open(cl::kWageTypeEditTable, [&](cl::TabMzPolKovraRoluj& s) {
      // Wage type 6 and the 90 from 10 to 99 make 91 rows, which RowOf relies on.
      ASSERT_EQ(s.GetDataRowCount(), 91);
      EXPECT_EQ(s.GetGridCellText(RowOf(13) + 1, 1), "13");
      EXPECT_EQ(s.GetGridCellText(RowOf(99) + 1, 1), "99");
      for (const Case& c : cases) {
        if (c.variant != variant) continue;
        // The column index counts from 0 without the grid's leading column, hence + 1; the row is
        // the data row and stays as RowOf gives it.
        EXPECT_EQ(s.IsCellEditable(s.ColumnIndexByName(c.column) + 1, RowOf(c.wage_type)), c.editable)
            << "variant " << variant << " wage type " << c.wage_type << " " << c.column;
      }
      EXPECT_FALSE(s.Form->FRowsEditable);  // no wage type is added or removed
    });
  }
}

TEST_F(WageTypeTable, TheEditTableSavesItsIndicationsAndTheListNothing) {
  std::string before_list;
  Open(cl::kWageTypeList, [&](cl::TabMzPolKovraRoluj& s) {
    // Read with the list already open, so the comparison covers only what happens from the edit to
    // the close.
    before_list = Bytes();
    s.Form->Stringgrid->SetCells(s.ColumnIndexByName("DoPod") + 1, 3, "N");
    s.SetChangedFlag(true);
  });
  EXPECT_EQ(Bytes(), before_list);

  std::string shown;
  Open(cl::kWageTypeEditTable, [&](cl::TabMzPolKovraRoluj& s) {
    const int col = s.ColumnIndexByName("PruZP") + 1;
    // The new value depends on the one found, "A" becoming "N" and anything else "A", so the save
    // has to change something.
    shown = s.GetGridCellText(RowOf(13) + 1, col);
    s.Form->ZapVypEditClick();
    s.Form->Stringgrid->SetCells(col, RowOf(13) + 1, shown == "A" ? "N" : "A");
    s.SetChangedFlag(true);
  });
  // The file is loaded into a separate table, so the check sees what was stored and not what the
  // view still holds in memory.
  pd::TExtObjectListNazMPol table;
  table.SetLoadMode(1);
  ASSERT_EQ(table.Load(nullptr), pel::core::LoadResult::Loaded);
  ASSERT_NE(table.FindByNumber(13), nullptr);
  EXPECT_EQ(pel::core::TrimSpaces(table.FindByNumber(13)->ItemText("PruZP")), shown == "A" ? "N" : "A");
}

TEST_F(WageTypeTable, ClosingPutsTheDataObjectsFormerTableBack) {
  auto former = std::make_unique<pd::TExtObjectListNazMPol>();
  former->SetLoadMode(2);
  // Ownership moves into the view on the next line, so only the address is kept, and it is only
  // compared.
  const pd::TExtObjectListNazMPol* former_address = former.get();
  view.EOLNazMPol = std::move(former);
  bool replaced_while_open = false;
  Open(cl::kWageTypeEditTable,
       [&](cl::TabMzPolKovraRoluj&) { replaced_while_open = view.EOLNazMPol.get() != former_address; });
  EXPECT_TRUE(replaced_while_open);
  EXPECT_EQ(view.EOLNazMPol.get(), former_address);
}

TEST_F(WageTypeTable, ThePickerListsTheMarkedWageTypesInTheOrderOfTheRows) {
  Open(
      cl::kWageTypeEditTable,
      [&](cl::TabMzPolKovraRoluj& s) {
        // Wage type 20 is put above wage type 15, and both are marked.
        std::vector<int> order(static_cast<std::size_t>(s.GetDataRowCount()));
        // ApplyRowOrder is given grid row numbers, so the untouched order is 1 to 91.
        std::iota(order.begin(), order.end(), 1);
        // Wage types 15 and 20 are data rows 6 and 11, so position 6 now names grid row 12 and
        // position 11 grid row 7.
        std::swap(order[static_cast<std::size_t>(RowOf(15))], order[static_cast<std::size_t>(RowOf(20))]);
        s.Form->Stringgrid->ApplyRowOrder(order);
        // The marks are set after the reordering, so the row that used to hold 15 now marks 20,
        // and the next line marks 15.
        s.Form->Stringgrid->SetCellMarked(1, RowOf(15) + 1, 1);
        s.Form->Stringgrid->SetCellMarked(1, RowOf(20) + 1, 1);
      },
      true);
  int index_list = -1;
  std::uint8_t lock = 0;
  EXPECT_TRUE(cl::SelectMarkedWageTypes(
      "Kod",
      [](pel::core::TObject* item) { return std::to_string(static_cast<pd::Type_NazMPol_obj*>(item)->GetNumber()); },
      index_list, lock));
  ASSERT_NE(view.EOLNazMPol, nullptr);
  // The index list belongs to the table in the view, so it is read before CloseWageTypeTable puts
  // the former table back.
  pel::core::TExtObjectList* picked = view.EOLNazMPol->GetIndexList(index_list);
  ASSERT_NE(picked, nullptr);
  std::vector<int> numbers;
  for (int i = 0; i < picked->Count(); ++i)
    numbers.push_back(static_cast<pd::Type_NazMPol_obj*>(picked->Items(i))->GetNumber());
  // An order by number would give 15 before 20.
  EXPECT_EQ(numbers, (std::vector<int>{20, 15}));
  (void)cl::CloseWageTypeTable();
}

TEST_F(WageTypeTable, TheAccountingTablesOpenByTheirFormNumbers) {
  namespace tv = pel::tableview;
  // The registry is shared, so it is emptied first; each opener found below then comes from the
  // registration on the next line. It is emptied again at the end.
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  struct Case {
    int form;
    const char* code;
    std::function<bool()> screen_open;
  };
  // Each code carries the form number plus one, such as form 4 and "W5T". Forms 4 and 96 share a
  // screen and are told apart by ListMode(), while 15 and 24 both open the cost centre screen.
  const std::vector<Case> cases{
      {4, "W5T", [] { return cl::WageTypeScreen() != nullptr && !cl::WageTypeScreen()->ListMode(); }},
      {96, "W97T", [] { return cl::WageTypeScreen() != nullptr && cl::WageTypeScreen()->ListMode(); }},
      {8, "W9T", [] { return cl::AccountingGroupScreen() != nullptr; }},
      {10, "W11T", [] { return cl::WageAccountingScreen() != nullptr; }},
      {15, "W16T", [] { return cl::costcentres::CostCentreScreen() != nullptr; }},
      {24, "W25T", [] { return cl::costcentres::CostCentreScreen() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const tv::TTableFormOpener* opener = tv::TableFormOpener(c.form);
    ASSERT_NE(opener, nullptr);
    bool shown = false;
    // Queued before the opener is called, because the call waits for the table to close. The
    // screen is checked before the modal windows are closed, since afterwards it may be gone.
    QTimer::singleShot(0, [&] {
      shown = c.screen_open();
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal()) w->close();
    });
    tv::TTableFormCall call;
    call.form = c.form;
    call.table_code = c.code;
    call.read_only = true;
    call.filter = &view;
    (void)(*opener)(call);
    EXPECT_TRUE(shown);
  }
  tv::ClearTableFormOpeners();
}
