#pragma once
// The code columns of a month's deviation screen: what they offer and what
// choosing the holiday code from the grid's pick list brings into a row.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::editors::codechoice {

struct THolidayCodeChoice {
  std::vector<std::string> codes, abbreviations;
  std::string holiday_line, code, abbreviation;
  bool list_shown = false;
};

// Reads the two columns' lists, then types "9 [" into the code cell of
// `row` and takes the entry the pick list offers.
inline THolidayCodeChoice ChooseHolidayCode(tableview::TKovraRol& s, int row) {
  THolidayCodeChoice c;
  const auto values = [&](const char* id) {
    const auto* v = s.Columns.Items(s.ColumnIndexByName(id))->ValueList;
    return v ? *v : std::vector<std::string>{};
  };
  c.codes = values("OdKod"), c.abbreviations = values("OdZkr");
  for (const std::string& l : c.codes)
    if (l.starts_with("9 [")) c.holiday_line = l;
  auto& g = *s.Form->Stringgrid;
  QApplication::setActiveWindow(s.Form.get());
  g.setFocus();
  g.SetRow(row);
  g.SetCol(s.ColumnIndexByName("OdKod") + 1);
  QApplication::processEvents();
  QTest::keyClicks(&g, "9 [");
  c.list_shown = s.Form->Nabidka->isVisible();
  if (c.list_shown) QTest::keyClick(s.Form->Nabidka, Qt::Key_Return);
  c.code = g.GetCells(s.ColumnIndexByName("OdKod") + 1, row);
  c.abbreviation = g.GetCells(s.ColumnIndexByName("OdZkr") + 1, row);
  return c;
}

// Every code is offered as "code [abbreviation]" beside its abbreviation,
// and the holiday code chosen brings its abbreviation.
inline void ExpectHolidayCodeChosen(const THolidayCodeChoice& c) {
  ASSERT_FALSE(c.codes.empty());
  EXPECT_EQ(c.codes.size(), c.abbreviations.size());
  ASSERT_FALSE(c.holiday_line.empty());
  const auto at = static_cast<std::size_t>(std::find(c.codes.begin(), c.codes.end(), c.holiday_line) - c.codes.begin());
  EXPECT_EQ(c.holiday_line, "9 [" + c.abbreviations[at] + "]");
  EXPECT_TRUE(c.list_shown);
  EXPECT_EQ(c.code, "9");
  EXPECT_EQ(c.abbreviation, c.abbreviations[at]);
}

}  // namespace pel::editors::codechoice
