// The standing deductions of one employee: which rows are listed, who may
// reorder them, and the confirmation that brings the master rows into the
// grid's order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/overviews/engine/DeductionOrder.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::editors::overviews {
namespace {

namespace kmen = ::pel::master::kmen;
namespace sr = ::pel::master::sr_row;
using master::KmenImage;
using master::Type_Kmen_obj;

// Rows (0-based) with a kind and a note that tells them apart.
std::unique_ptr<Type_Kmen_obj> EmployeeWithRows(const std::vector<int>& rows, std::uint8_t status = 1) {
  // Row r gets the kind 10 + r, so a kind read later tells where the row came from: 14 is the row
  // that began at index 4. The default status 1 is one that permits reordering.
  KmenImage img;
  for (const int r : rows) {
    img.m().set_u8(::pel::master::Member(kmen::SR, r, sr::DRUH), static_cast<std::uint8_t>(10 + r));
    img.m().set_text(::pel::master::Member(kmen::SR, r, sr::POZNAMKA), "řádek " + std::to_string(r));
  }
  img.m().set_u8(kmen::PRACSTAV, status);
  auto k = std::make_unique<Type_Kmen_obj>();
  k->SetRecord(img, true);
  return k;
}

// Gives the kind now stored at a master row; after a reorder it names the row that was moved
// there.
int KindAt(const Type_Kmen_obj& k, int row) { return k.m().u8(::pel::master::Member(kmen::SR, row, sr::DRUH)); }
int NumberAt(const Type_Kmen_obj& k, int row) { return k.m().u8(::pel::master::Member(kmen::SR, row, sr::CISLORADKU)); }

// Rows 4, 7 and 9 each hold something besides a bare kind 25: a number, a text, or a kind together
// with a recipient. One such field is enough to list a row, and the result is in ascending row
// order.
TEST(DeductionOrder, OnlyRowsHoldingSomethingAreListed) {
  KmenImage img;
  img.m().set_u8(::pel::master::Member(kmen::SR, 2, sr::DRUH), 25);  // kind 25 alone: empty
  img.m().set_i32(::pel::master::Member(kmen::SR, 4, sr::ZUSTATEK), 1200);
  img.m().set_text(::pel::master::Member(kmen::SR, 7, sr::CISDOKL), "EX 12/2026");
  // The same kind as row 2, but the recipient set on the next line makes this row count as filled.
  img.m().set_u8(::pel::master::Member(kmen::SR, 9, sr::DRUH), 25);
  img.m().set_i16(::pel::master::Member(kmen::SR, 9, sr::PRIJEMCE), 3);
  Type_Kmen_obj k;
  k.SetRecord(img, true);
  EXPECT_EQ(DeductionRowIndex(k), (std::vector<int>{4, 7, 9}));
}

TEST(DeductionOrder, ConfirmingBringsTheShownRowsIntoGridOrderAtTheTop) {
  // The grid cells are 1-based master row numbers, while `rows` is 0-based. In the case "6", "2"
  // the cells name rows 5 and 1, so the kinds 15 and 11 are expected at rows 0 and 1. Closing gaps
  // counts as a change even when nothing was moved, as the first case shows.
  struct Case {
    const char* what;
    std::vector<int> rows;          // non-empty master rows
    std::vector<std::string> grid;  // "Ř." cells in grid order
    bool changed;
    std::vector<int> kinds;         // kinds of master rows 0.. after
  } const cases[] = {
      {"rows 1, 3 and 5, no moves", {0, 2, 4}, {"1", "3", "5"}, true, {10, 12, 14}},
      {"two rows moved into the order 2, 1", {0, 1}, {"2", "1"}, true, {11, 10}},
      {"already at the top", {0, 1, 2}, {"1", "2", "3"}, false, {10, 11, 12}},
      {"three rows reversed", {0, 1, 2}, {"3", "2", "1"}, true, {12, 11, 10}},
      {"rows 2 and 6 moved into 6, 2", {1, 5}, {"6", "2"}, true, {15, 11}},
      {"a cell that is no number is skipped", {0, 1}, {"x", "1"}, true, {11, 10}},
  };
  for (const auto& c : cases) {
    auto owned = EmployeeWithRows(c.rows);
    Type_Kmen_obj& k = *owned;
    // Works on a copy because ApplyDeductionRowOrder rewrites the cells, and the table of cases is
    // const.
    std::vector<std::string> cells = c.grid;
    EXPECT_EQ(ApplyDeductionRowOrder(k, cells), c.changed) << c.what;
    for (std::size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(KindAt(k, static_cast<int>(i)), c.kinds[i]) << c.what;
    // After a reorder the cells are expected to count 1, 2, 3 from the top. The case with "x" is
    // left out of this check; there the row named by the second cell lands at index 1 and the
    // unnamed row at index 0.
    if (std::string(c.what) != "a cell that is no number is skipped") {
      for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i], std::to_string(i + 1)) << c.what;
    }
    EXPECT_EQ(DeductionRowIndex(k).size(), c.rows.size()) << c.what << ": nothing lost";
  }
  auto owned = EmployeeWithRows({0, 1});
  Type_Kmen_obj& k = *owned;
  std::vector<std::string> cells{"2", "1"};
  (void)ApplyDeductionRowOrder(k, cells);
  // The stored row number is 0-based, unlike the grid cells: after the swap the top row holds 0
  // where its cell reads "1".
  EXPECT_EQ(NumberAt(k, 0), 0) << "each row's row-number byte holds its new index";
  EXPECT_EQ(NumberAt(k, 1), 1);
}

// Each refused case differs from the first allowed one in a single field, so a failure points at
// the condition responsible. Status 25 shows that the permitted statuses are separate values and
// not the range from 1 to 30.
TEST(DeductionOrder, ReorderingNeedsTheInputStateAndAnEmployeeInTheRecords) {
  struct Case {
    bool state_out;
    std::uint8_t status;
    bool marker;
    bool allowed;
  } const cases[] = {
      {false, 1, false, true},  {false, 10, false, true}, {false, 20, false, true}, {false, 30, false, true},
      {true, 1, false, false},  {false, 40, false, false}, {false, 25, false, false}, {false, 1, true, false},
  };
  for (const auto& c : cases) {
    auto owned = EmployeeWithRows({0}, c.status);
    Type_Kmen_obj& k = *owned;
    if (c.marker) (void)k.SetLoadMarker(1);
    EXPECT_EQ(DeductionReorderAllowed(c.state_out, k), c.allowed)
        << "out " << c.state_out << " status " << int{c.status} << " marker " << c.marker;
    // rfind with position 0 can match just at the start, so a result of 0 means the caption begins
    // with the given text. The expected flag is passed in place of the computed one, which keeps
    // the caption check independent of DeductionReorderAllowed.
    EXPECT_EQ(DeductionOrderCaption(c.allowed, k).rfind(c.allowed ? "Aktualizace pořadí kmenových srážek zaměstnance : >>>"
                                                                   : "Seznam kmenových srážek zaměstnance : >>>",
                                                         0),
              0U);
  }
}

}  // namespace
}  // namespace pel::editors::overviews
