// The code lists the main window marks codes in: each shown as "W14T" in
// marking mode hands back the codes of the marked rows in the order of the
// rows, and nothing marked hands back nothing; the lists' files stay as
// they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "codelists/forms/CodePickers.h"
#include "codelists/forms/DeductionKindTable.h"
#include "codelists/forms/DeviationCodeList.h"
#include "codelists/forms/WageTypeTable.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/forms/WLForm.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;

namespace {

// Shows the wage type, deduction kind and deviation code lists in marking mode and checks the
// codes they hand back. The fixture writes the files the lists load and sets the openers they ask
// for settings. A queued timer reorders and marks rows in the open list and closes it, which lets
// the blocking pick call return its result. The bytes of the names and kinds files are compared
// before and after, since marking must not save anything.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes missing folders first and replaces old content. The temporary stream closes at the end of
// its statement, so the bytes are on disk when this returns.
void Write(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct CodePickers : cl::testing::CodeListTest {
  pel::codelists::testing::ManualOpening manual_opening;
  CodePickers() {
    wage_names = fixture.company().params().GetWageItemNamesFilePath();
    // A file of full length holding only zero bytes, so the list loads without stored names.
    Write(wage_names, std::string(static_cast<std::size_t>(pd::kNazMzFileLength), '\0'));
    Write(fixture.company().params().GetDepartmentsFilePath(), "");
    kinds = fixture.company().params().GetAccountingTable3Path();
    pd::TUcSrazTable table = pd::EmptyDeductionKindTable();
    Write(kinds, std::string(reinterpret_cast<const char*>(table.data()), table.size()));
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().wage_type_variant_code = [] { return 0; };
    // The value is spelled as uint8_t because a plain 15 would make the lambda return int.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().deduction_accounting_code = [] {
      return std::uint8_t{15};
    };
  }
  ~CodePickers() override {
    // The openers outlive the fixture in the application context, so they are taken out again
    // here.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().wage_type_variant_code = nullptr;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().deduction_accounting_code = nullptr;
    pel::params::ResetCompanyParams();
  }
  // The grid row (1-based) whose first column shows the code.
  static int RowOfCode(pel::tableview::TRolGrid& g, int code) {
    for (int r = 1; r < g.RowCount(); ++r) {
      // Tells a cell that is not a number from a real code, so a blank cell is not taken for code
      // 0.
      int error = 0;
      if (pel::core::ValInt(pel::core::TrimSpaces(g.GetCells(1, r)), error) == code && error == 0) return r;
    }
    return -1;
  }

  std::string wage_names, kinds;
};

}  // namespace

TEST_F(CodePickers, TheMarkedRowsHandBackTheirCodesInTheOrderOfTheRows) {
  struct Case {
    const char* name;
    std::function<std::optional<std::vector<int>>()> pick;
    std::vector<int> marked;  // the second is moved above the first and both are marked
    std::optional<std::vector<int>> expected;
  };
  // The expected order is that of the rows, not of the marking or the numbers: 15 is marked before
  // 20, but 20 has been moved above it, so the result is 20, 15. With nothing marked the result is
  // nullopt, not an empty vector.
  const std::vector<Case> cases{
      {"wage types", &cl::PickWageItemCodes, {15, 20}, std::vector<int>{20, 15}},
      {"wage types, nothing marked", &cl::PickWageItemCodes, {}, std::nullopt},
      {"deduction kinds", &cl::PickDeductionKinds, {5, 30}, std::vector<int>{30, 5}},
      {"deduction kinds, nothing marked", &cl::PickDeductionKinds, {}, std::nullopt},
      {"deviation codes", &cl::PickDeviationCodes, {9, 1009}, std::vector<int>{1009, 9}},
      {"deviation codes, nothing marked", &cl::PickDeviationCodes, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string names_before = Bytes(wage_names), kinds_before = Bytes(kinds);
    bool shown = false;
    std::string table_id;
    QTimer::singleShot(0, [&] {
      // The pick functions show the list themselves, so it is found as the active modal window,
      // which works alike for the three lists.
      QWidget* form = QApplication::activeModalWidget();
      auto* grid = form != nullptr ? form->findChild<pel::tableview::TRolGrid*>("Stringgrid") : nullptr;
      if (grid == nullptr) {
        // Closes whatever came up instead, so that the pick call can return and the checks fail.
        if (form != nullptr) form->close();
        return;
      }
      shown = true;
      if (auto* hr = dynamic_cast<pel::tableview::THrprik*>(form)) table_id = hr->FTableId;
      if (c.marked.size() == 2) {
        const int a = RowOfCode(*grid, c.marked[0]), b = RowOfCode(*grid, c.marked[1]);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        // Lists the grid rows 1 to the last in order and swaps two of them. With five data rows
        // and the codes in rows 2 and 4 this gives 1, 4, 3, 2, 5.
        std::vector<int> order(static_cast<std::size_t>(grid->RowCount() - 1));
        std::iota(order.begin(), order.end(), 1);
        std::swap(order[static_cast<std::size_t>(a - 1)], order[static_cast<std::size_t>(b - 1)]);
        grid->ApplyRowOrder(order);
        // Rows are looked up again because the reordering has made the earlier positions stale.
        for (const int code : c.marked) grid->SetCellMarked(1, RowOfCode(*grid, code), 1);
      }
      form->close();
    });
    // The timer callback runs inside this call, so what it recorded can be checked only
    // afterwards.
    EXPECT_EQ(c.pick(), c.expected);
    EXPECT_TRUE(shown);
    EXPECT_EQ(table_id, "W14T");
    // The screens must be gone once the codes are handed back, whichever list was shown.
    EXPECT_EQ(cl::WageTypeScreen(), nullptr);
    EXPECT_EQ(cl::DeductionKindScreen(), nullptr);
    EXPECT_EQ(cl::DeviationCodeListScreen(), nullptr);
    // Compared inside EXPECT_TRUE so that a difference does not print whole binary files.
    EXPECT_TRUE(Bytes(wage_names) == names_before);
    EXPECT_TRUE(Bytes(kinds) == kinds_before);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
  }
}
