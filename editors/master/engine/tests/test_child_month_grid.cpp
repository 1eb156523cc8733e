/*
 * Checks which month columns of the child grid are visible and which are editable for a given
 * status, month, claim and set of view flags. Each case builds one grid, and Shown reduces its
 * cells to column numbers that can be compared with the expected lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/master/engine/ChildMonthGrid.h"

namespace pel::editors::master {
namespace {

// The columns a grid shows, and those of them the clerk may edit.
std::vector<int> Shown(const TChildMonthGrid& g, bool editable_only) {
  std::vector<int> out;
  // Columns count from 1 and cells from 0, so column 13 is cells[12].
  for (int m = 1; m <= kChildMonthColumns; ++m) {
    const TChildMonthCell& cell = g.cells[static_cast<std::size_t>(m - 1)];
    // A hidden cell is left out even if it is marked editable.
    if (cell.visible && (!editable_only || cell.editable)) out.push_back(m);
  }
  return out;
}

TEST(ChildMonthGrid, EachViewShowsItsMonthsAndLetsOnlyTheCorrectionsViewEditThem) {
  struct Case {
    const char* name;
    int status, month, claim;
    bool show, corrections, read_only;
    std::vector<int> shown, editable;
  };
  // With month 4 and claim 3 the overview gives 1, 2, 3 and 5: the months before the processed
  // one, then 4 + 1, without 4 itself. Status 10 with month 12 gives only 12 + 1 = 13.
  const Case cases[] = {
      {"basic view of an employee", 0, 5, 1, false, false, false, {}, {}},
      {"overview: the months before the processed one", 0, 5, 1, true, false, false, {1, 2, 3, 4}, {}},
      {"corrections: the same months, editable", 0, 5, 1, true, true, false, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"in the archive never a month", 30, 5, 1, true, true, false, {}, {}},
      {"in the archive, basic view", 30, 5, 3, false, false, false, {}, {}},
      {"entering in January after December: column 13 only", 10, 12, 0, false, false, false, {13}, {}},
      {"the same in the overview", 10, 12, 0, true, false, false, {13}, {}},
      {"the same in the corrections view", 10, 12, 0, true, true, false, {13}, {13}},
      {"the same read-only", 10, 12, 0, true, true, true, {13}, {}},
      {"a claim from next month, basic view", 0, 4, 3, false, false, false, {5}, {}},
      {"a claim from next month, overview", 0, 4, 3, true, false, false, {1, 2, 3, 5}, {}},
      {"a claim from next month, corrections", 0, 4, 3, true, true, false, {1, 2, 3, 5}, {1, 2, 3, 5}},
      {"a claim from next month, corrections read-only", 0, 4, 3, true, true, true, {1, 2, 3, 5}, {}},
      {"January: no month before it", 0, 1, 1, true, true, false, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const TChildMonthGrid g = ChildMonthGridOf(k.status, k.month, k.claim, k.show, k.corrections, k.read_only);
    // Labels follow the show flag alone, even where no month is visible, as with status 30.
    EXPECT_EQ(g.labels_visible, k.show);
    EXPECT_EQ(Shown(g, false), k.shown);
    EXPECT_EQ(Shown(g, true), k.editable);
  }
  // Status 30 yields the no-column constant, while status 10 in month 5 starts at 5 + 1 = 6.
  EXPECT_EQ(ChildMonthGridOf(30, 5, 0, true, false, false).first_column, kNoChildMonthColumn);
  EXPECT_EQ(ChildMonthGridOf(10, 5, 0, true, false, false).first_column, 6);
}

}  // namespace
}  // namespace pel::editors::master
