// Page selection of a print job and the header and footer masks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportengine/output/PrintPlan.h"

namespace pel::reportengine {
namespace {

using Texts = std::vector<std::string>;

Texts Numbers(int from, int to) {
  Texts t;
  for (int i = from; i <= to; ++i) t.push_back(std::to_string(i));
  return t;
}

TEST(PageRange, TextsGiveThePagesSortedAsTexts) {
  Texts one_to_sixteen_but_11_to_14 = {"1", "10", "15", "16", "2", "3", "4", "5", "6", "7", "8", "9"};
  struct Case {
    const char* text;
    int limit;
    Texts pages;
  } cases[] = {
      {"1-9,10,15..16", 0, one_to_sixteen_but_11_to_14},
      {"9-1", 0, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {"3", 0, {"3"}},
      {",3, 3,", 0, {"3"}},
      {"5-", 0, {}},
      {",", 0, {}},
      {"..", 0, {}},
      {"", 0, {}},
      // A span past the report is cut to its pages, not expanded to a billion.
      {"1-999999999", 6, Numbers(1, 6)},
      {"999999999-4", 6, {"4", "5", "6"}},
      {"7-9", 6, {}},
      {"2..3,5", 6, {"2", "3", "5"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePageRange(c.text, c.limit), c.pages) << c.text;
}

TEST(PageRange, OnlyDigitsCommasDashesAndDotsAreValid) {
  for (const char* ok : {"", "1-9,10,15..16", "5-", ","}) EXPECT_TRUE(IsValidRangeText(ok)) << ok;
  for (const char* bad : {"1;2", "a", "1 - 2", "1/2"}) EXPECT_FALSE(IsValidRangeText(bad)) << bad;
}

TEST(RowList, TextsGiveTheRowsToOmitSortedAsTexts) {
  struct Case {
    const char* text;
    Texts rows;
  } cases[] = {
      {"1,3, 10..15", {"1", "10", "11", "12", "13", "14", "15", "3"}},
      {"8..6", {"6", "7", "8"}},
      {",,..,", {}},
      {"", {}},
      // Items that are not spans stay as written and match no row.
      {"abc,2", {"2", "abc"}},
      {"5-7", {"5-7"}},
      {"..4..", {"4"}},
      // A span whose bound is no number is dropped.
      {"x..3,1", {"1"}},
      // A span is listed only as far as a worksheet has rows.
      {"65535..999999999", {"65535", "65536"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRowList(c.text), c.rows) << c.text;
  int low = 0, high = 0;
  EXPECT_FALSE(ParseRowRange(".5", low, high));
  ASSERT_TRUE(ParseRowRange("9...2", low, high));
  EXPECT_EQ(low, 2);
  EXPECT_EQ(high, 9);
}

TEST(ExportNames, PagesGetNumberedNamesAndOnlyLowerCaseWmfIsAWindowsMetafile) {
  EXPECT_EQ(NumberedFileName("/tmp/out/mzdy.wmf", 1), "/tmp/out/mzdy1.wmf");
  EXPECT_EQ(NumberedFileName("/tmp/out/mzdy.WMF", 12), "/tmp/out/mzdy12.WMF");
  EXPECT_EQ(NumberedFileName("/tmp/v.1/mzdy", 3), "/tmp/v.1/mzdy3");
  EXPECT_FALSE(WantsEnhancedMetafile("a.wmf"));
  EXPECT_TRUE(WantsEnhancedMetafile("a.WMF"));
  EXPECT_TRUE(WantsEnhancedMetafile("a.emf"));
  EXPECT_TRUE(WantsEnhancedMetafile("wmf"));
}

TEST(OversizedPage, CutShrinkTilesAndTurn) {
  TOversizedPagePlan p;
  p.report_width = 1169;
  p.report_height = 1654;  // A3 portrait
  p.left = p.top = p.right = p.bottom = 50;
  p.sheet_width = 826;
  p.sheet_height = 1169;  // A4
  p.Fit();
  p.Apply(TOversizedPagePlan::Shrink);
  EXPECT_EQ(p.zoom, 70);  // min(82600 / 1169, 116900 / 1654)
  p.Apply(TOversizedPagePlan::Tiles);
  EXPECT_EQ(p.zoom, 100);
  EXPECT_EQ(p.columns, 2);
  EXPECT_EQ(p.rows, 2);
  p.Apply(TOversizedPagePlan::Cut);
  EXPECT_EQ(p.columns * p.rows * p.zoom, 100);
  // Turned while shrinking: the scale is that of the landscape sheet.
  p.Apply(TOversizedPagePlan::Shrink);
  p.Turn();
  EXPECT_TRUE(p.landscape);
  EXPECT_EQ(p.sheet_width, 1169);
  EXPECT_EQ(p.zoom, 49);  // min(116900 / 1169, 82600 / 1654)
}

TEST(OversizedPage, OneColumnUpToAHundredthOfTheSheetAndTheMarginsFit) {
  struct Case {
    int report_width, columns;
  } cases[] = {{826, 1}, {826 + 8, 1}, {826 + 9, 2}, {826 + 726 + 9, 3}};
  for (const auto& c : cases) {
    TOversizedPagePlan p;
    p.report_width = c.report_width;
    p.report_height = 1000;
    p.left = p.right = 50;
    p.sheet_width = 826;
    p.sheet_height = 1169;
    p.Apply(TOversizedPagePlan::Tiles);
    EXPECT_EQ(p.columns, c.columns) << c.report_width;
    EXPECT_EQ(p.rows, 1);
  }
  TOversizedPagePlan small;
  small.left = small.right = 300;
  small.top = small.bottom = 200;
  small.sheet_width = 500;
  small.sheet_height = 100;
  small.Fit();
  EXPECT_EQ(small.sheet_width, 601);
  EXPECT_EQ(small.sheet_height, 401);
}

TEST(PrintedPages, RangeOddEvenAndPageList) {
  struct Case {
    int first, last, count, odd_even;
    Texts list;
    std::vector<int> pages;  // from 0
  } cases[] = {
      {2, 5, 6, 1, {}, {1, 3}},           // even numbers 2 and 4
      {2, 5, 6, 2, {}, {2, 4}},           // odd numbers 3 and 5
      {4, 4, 6, 1, {}, {3}},              // a single page ignores odd/even
      {1, 9999, 6, 0, {"3"}, {2}},        // the list picks page 3 of the range
      {4, 6, 6, 0, {"3"}, {}},            // ... and nothing outside it
      {0, 999999999, 3, 0, {}, {0, 1, 2}},  // cut to the output
      {1, 5, 0, 0, {}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PrintedPages(c.first, c.last, c.count, c.odd_even, c.list), c.pages)
        << c.first << "-" << c.last << " odd/even " << c.odd_even;
}

TEST(PrintMasks, UserAndPagePlaceholders) {
  EXPECT_EQ(ExpandMask("[o]/[O] [D] [C] [U]", "17.12.2026", 2026, 3, "Jana Nováková", "20:15:00"),
            "3/2026 17.12.2026 20:15:00 Jana Nováková");
  // Page placeholders and unknown ones survive the user-side expansion.
  EXPECT_EQ(ExpandMask("[s]/[S] [N] [x]", "d", 1, 1, "u", "t"), "[s]/[S] [N] [x]");
  EXPECT_EQ(ExpandPageMask("Strana [s]/[S] - [N]", 2, 5, "Výplatní listina"), "Strana 2/5 - Výplatní listina");
  // Placeholders are case-sensitive: "[d]" is no date.
  EXPECT_EQ(ExpandMask("[d]", "x", 1, 1, "u", "t"), "[d]");
}

}  // namespace
}  // namespace pel::reportengine
