// The start-time registry: item numbers by position for the owners of this
// layer, and the template-variable names of the levy lines and the funds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "payrolldata/accounting/record_sheets.h"
#include "payrolldata/startmaps/start_maps.h"

using namespace pel;
using namespace pel::payrolldata;

TEST(StartMaps, TheOverviewMapsHoldTwelveNumbersEachAndShareNone) {
  EXPECT_EQ(ItemMap("Type_PrehledPlatPoj_obj", "Radek1").size(), 12u);
  // The three interleaved maps of the overview never share a number.
  std::set<std::uint16_t> seen;
  for (const char* map : {"Radek1", "Radek2", "Radek3"})
    for (std::uint16_t n : ItemMap("Type_PrehledPlatPoj_obj", map)) EXPECT_TRUE(seen.insert(n).second) << n;
}

// The reconciliation record's 38 tables: telling entries of each kind of
// table, the ends of every table, and no code in two places.
TEST(StartMaps, ReconciliationItemTables) {
  struct Case {
    int table, index, column;
    std::uint16_t code;
  };
  const Case cases[] = {
      {1, 1, 0, 9528},    {1, 12, 0, 9539},   {2, 1, 0, 9552},    {5, 5, 0, 9571},   {6, 1, 0, 9584},
      {14, 1, 0, 9592},   {6, 12, 0, 9683},   {14, 12, 0, 9691},  {15, 1, 0, 9692},  {15, 1, 13, 9705},
      {15, 12, 13, 9859}, {16, 1, 0, 9860},   {16, 12, 13, 10027}, {17, 1, 0, 10031}, {17, 12, 0, 10042},
      {18, 1, 0, 10043},  {18, 12, 0, 10054}, {19, 1, 0, 10055},  {24, 2, 0, 10075}, {25, 1, 0, 10061},
      {25, 2, 2, 10078},  {26, 1, 0, 10064},  {31, 2, 0, 10084},  {32, 1, 0, 10085}, {37, 3, 0, 10130},
      {38, 1, 0, 10091},  {38, 3, 13, 10144},
      // Outside a table: an index, a column or a table that is not there.
      {1, 13, 0, 0},      {2, 6, 0, 0},       {15, 1, 14, 0},     {25, 1, 3, 0},     {37, 4, 0, 0},
      {38, 0, 0, 0},      {0, 1, 0, 0},       {39, 1, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReconciliationItemCode(c.table, c.index, c.column), c.code) << c.table << " " << c.index << " " << c.column;

  // Every code from the first table's to the last table's stands in exactly
  // one place, and the place leads back to the code.
  std::set<int> codes;
  for (int table = 1; table <= kReconciliationItemTables; ++table)
    for (int index = 0; index <= 13; ++index)
      for (int column = 0; column <= 14; ++column)
        if (const std::uint16_t code = ReconciliationItemCode(table, index, column)) {
          EXPECT_TRUE(codes.insert(code).second) << code;
          const TReconciliationItemPlace at = ReconciliationItemPlaceOf(code);
          EXPECT_EQ(at.table, table) << code;
          EXPECT_EQ(at.index, index) << code;
          EXPECT_EQ(at.column, column) << code;
        }
  EXPECT_EQ(codes.size(), 590u);
  EXPECT_EQ(*codes.begin(), 9528);
  EXPECT_EQ(*codes.rbegin(), 10144);
  // The single items between the tables belong to none.
  for (int code : {9527, 9540, 9551, 9572, 9583, 10028, 10030, 10145})
    EXPECT_EQ(ReconciliationItemPlaceOf(code).table, 0) << code;
}
