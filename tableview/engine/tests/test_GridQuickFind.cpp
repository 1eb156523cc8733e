#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tableview/engine/GridQuickFind.h"

using namespace pel::tableview;

TEST(GridQuickFind, NextCellBeginningWithTheText) {
  const std::vector<std::string> names{"Příjmení", "Kovanda", "  Novák", "Nováková", "ČERNÝ", "Černá", "Nov"};
  struct Case {
    int current;
    const char* text;
    int row;
  };
  const Case cases[] = {
      {1, "nov", 2},   // prefix, case and leading blanks ignored; Kovanda holds "nov" inside only
      {2, "nov", 3},   // from the row after the current one
      {3, " NOV ", 6},  // the typed text is trimmed
      {6, "nov", 2},   // after the last row the search starts at row 1
      {4, "nov", 6},   // no wrap before the last row
      {1, "čern", 4},  // Czech letters fold too
      {4, "čern", 5},
      {1, "novákovái", -1},  // longer than the cell
      {1, "x", -1},
      {1, "  ", -1},  // a blank text finds nothing
      {0, "příj", -1},  // the caption row is never searched
  };
  const auto name = [&](int r) { return names[static_cast<std::size_t>(r)]; };
  const int rows = static_cast<int>(names.size());
  for (const auto& c : cases)
    EXPECT_EQ(QuickFindRow(TQuickFindText(c.text), rows, c.current, name), c.row) << c.current << " " << c.text;
  EXPECT_EQ(QuickFindRow(TQuickFindText("a"), 1, 0, name), -1);  // an empty table
}
