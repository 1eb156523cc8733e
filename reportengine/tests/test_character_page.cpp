// The character page a text file or a text-only printer gets: rows that
// stand apart on the page stay apart in the text, and no text loses a
// letter where it runs past its box or into another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"

using namespace pel::reportengine;

namespace {

using Placement = TZnakovePole::Placement;

// An 8-point text (17 characters an inch) in the box, one line.
Placement Small(int left, int top, int width, const std::string& text, int alignment = 0) {
  return {Bounds(left, top, width, 10), text, 0, 8, 0, alignment};
}

// The written lines of one page, blanks at their ends cut.
std::vector<std::string> Write(TZnakovePole& page, const std::vector<Placement>& texts, bool used_only = true) {
  page.PlacePage(texts);
  std::string out;
  page.WriteLines(out, TSestLanguage::slUndefined, used_only);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find("\r\n", start);
    std::string line = out.substr(start, end - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> Write(const std::vector<Placement>& texts, int spacing = 0) {
  TZnakovePole page;
  page.Init(1169, spacing);
  return Write(page, texts);
}

std::string At(int column, const std::string& text) { return std::string(static_cast<std::size_t>(column), ' ') + text; }

struct RowsCase {
  const char* what;
  int spacing;
  std::vector<Placement> texts;
  std::vector<std::string> lines;
};

TEST(CharacterPage, RowsThatStandApartKeepLinesOfTheirOwn) {
  const std::vector<RowsCase> cases = {
      {"rows 12 units apart at six lines an inch",
       0,
       {Small(0, 0, 100, "A1"), Small(0, 12, 100, "B22"), Small(0, 24, 100, "C3"), Small(0, 36, 100, "D4")},
       {"A1", "B22", "C3", "D4"}},
      {"rows 11 units apart at three lines an inch",
       2,
       {Small(0, 0, 100, "1"), Small(0, 11, 100, "2"), Small(0, 22, 100, "3")},
       {"1", "2", "3"}},
      {"a page number over its count, 12 units apart",
       0,
       {Small(100, 12, 30, "10", 1), Small(100, 0, 30, "1", 1)},
       {At(21, "1"), At(20, "10")}},
      {"texts of one row share its line, whatever their order",
       0,
       {Small(200, 0, 60, "76000", 1), Small(0, 0, 100, "Mzda")},
       {"Mzda" + At(35, "76000")}},
      {"a text a few units lower joins the line",
       0,
       {Small(0, 0, 60, "left"), Small(100, 5, 60, "right")},
       {"left" + At(13, "right")}},
      {"rows far apart keep their places on the grid",
       0,
       {Small(0, 0, 100, "top"), Small(0, 50, 100, "lower")},
       {"top", "", "", "lower"}},
      {"the lines of a two-line text, then a row just below it",
       0,
       {{Bounds(0, 0, 100, 24), "first", 0, 8, 0, 0},
        {Bounds(0, 0, 100, 24), "second", 1, 8, 0, 0},
        Small(0, 25, 100, "next")},
       {"first", "second", "next"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Write(c.texts, c.spacing), c.lines) << c.what;
}

struct OverlapCase {
  const char* what;
  std::vector<Placement> texts;
  std::vector<std::string> lines;
};

TEST(CharacterPage, AFigureAndATitleThatRunsIntoItKeepEveryCharacter) {
  // The title box runs across the total's box (columns 25 to 34), as a
  // ledger row's title does; the total is right-aligned to column 34.
  const Placement total = Small(150, 0, 60, "76000", 1);
  const Placement padded = Small(0, 0, 300, "Zakladni mzda" + std::string(40, ' '));
  const Placement long_title = Small(0, 0, 300, "Osvobozene prispevky na penzijni pripojisteni");
  // The title whole, the total moved on after a blank.
  const std::string cut = "Osvobozene prispevky na penzijni pripojisteni 76000";
  const std::vector<OverlapCase> cases = {
      {"the title's blanks, placed after the total", {total, padded}, {"Zakladni mzda" + At(17, "76000")}},
      {"the title's blanks, placed before the total", {padded, total}, {"Zakladni mzda" + At(17, "76000")}},
      {"a title longer than its room, placed after the total", {total, long_title}, {cut}},
      {"a title longer than its room, placed before the total", {long_title, total}, {cut}},
      {"a bold total over a regular title",
       {long_title, {Bounds(150, 0, 60, 10), "76000", 0, 8, 1, 1}},
       {cut}},
      {"a right-aligned figure wider than its box takes blank columns to its left",
       {Small(100, 0, 10, "10", 1), Small(0, 12, 100, "x"), Small(100, 12, 10, "123", 1), Small(106, 12, 10, "/")},
       {At(16, "10"), "x" + At(14, "123 /")}},
      {"but not the columns of another text: it follows that one",
       {Small(0, 0, 100, "pages"), Small(40, 0, 10, "123", 1)},
       {"pages 123"}},
      {"figures that would touch keep a blank between them, placed first",
       {Small(0, 0, 60, "360000", 1), Small(60, 0, 36, "180000", 1)},
       {At(4, "360000 180000")}},
      {"the same, placed last",
       {Small(60, 0, 36, "180000", 1), Small(0, 0, 60, "360000", 1)},
       {At(4, "360000 180000")}},
      {"a text at the column of another follows it, in the order they are printed",
       {Small(0, 0, 100, "abcdef"), Small(0, 0, 100, "xy")},
       {"abcdef xy"}},
      {"the same text printed again where it stands is written once",
       {Small(0, 0, 100, "abcdef"), Small(0, 0, 100, "abcdef")},
       {"abcdef"}},
      {"a 14-point heading over an 8-point figure takes the next line",
       {{Bounds(0, 0, 400, 20), "Mzdovy list", 0, 14, 1, 2}, Small(120, 0, 80, "1234"), Small(0, 17, 100, "row")},
       {At(14, "Mzdovy list"), At(20, "1234"), "row"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Write(c.texts), c.lines) << c.what;
}

TEST(CharacterPage, ATextWiderThanItsBoxKeepsEveryLetter) {
  // "Datum vytvoření" in a box of 14 columns, its value in the box beside
  // it: the label runs on past its box, the value after it and a blank.
  const Placement label = Small(0, 0, 85, "Datum vytvoreni");
  const Placement date = Small(85, 0, 80, "05.03.2026");
  const std::vector<OverlapCase> cases = {
      {"a label wider than its box, placed before its value", {label, date}, {"Datum vytvoreni 05.03.2026"}},
      {"the same, placed after its value", {date, label}, {"Datum vytvoreni 05.03.2026"}},
      {"a label that fits its box keeps every letter", {Small(0, 0, 85, "Vytvoreno"), date},
       {"Vytvoreno" + At(5, "05.03.2026")}},
      {"a label wider than its box with nothing beside it", {label}, {"Datum vytvoreni"}},
      {"a heading wider than its box before the next one",
       {Small(0, 0, 30, "11."), Small(60, 0, 12, "12."), Small(72, 0, 60, "Prumer")},
       {"11.       12. Prumer"}},
      {"a right-aligned text that runs left over another follows it",
       {Small(0, 0, 40, "Celkem"), Small(40, 0, 18, "Mzda hruba", 1)},
       {"Celkem Mzda hruba"}},
      {"a figure keeps every digit: one less would read as another amount",
       {Small(0, 0, 40, "Celkem"), Small(40, 0, 18, "1234567", 1), Small(0, 12, 41, "1000.00"),
        Small(36, 12, 36, "-12.50")},
       {"Celkem 1234567", "1000.00 -12.50"}},
      {"a row of boxes each too narrow for its text keeps its order",
       {Small(0, 0, 6, "10"), Small(6, 0, 6, "11"), Small(12, 0, 6, "12"), Small(18, 0, 6, "13"), Small(24, 0, 6, "14")},
       {"10 11 12 13 14"}},
      {"the texts after one that runs on move only as far as they must",
       {Small(0, 0, 60, "Organizace celkem"), Small(60, 0, 30, "146", 1), Small(150, 0, 30, "2.75", 1)},
       {"Organizace celkem 146" + At(5, "2.75")}},
      {"a centred text wider than its box between two others",
       {Small(0, 0, 30, "AAAAA"), Small(30, 0, 30, "xxabcdefgyy", 2), Small(60, 0, 30, "BBBBB")},
       {"AAAAA xxabcdefgyy BBBBB"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Write(c.texts), c.lines) << c.what;
}

TEST(CharacterPage, APageThatRunsOnTakesWholeSheets) {
  // A sheet of one inch holds six lines; eight rows 12 units apart need
  // eight, so the page is written as two sheets and the next page still
  // starts at the top of one.
  TZnakovePole page;
  page.Init(100, 0);
  std::vector<Placement> rows;
  for (int i = 0; i < 8; ++i) rows.push_back(Small(0, 12 * i, 100, std::to_string(i + 1)));
  const auto lines = Write(page, rows, false);
  ASSERT_EQ(lines.size(), 12u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], std::to_string(i + 1));
  page.ClearTexts();
  EXPECT_EQ(page.lines.size(), 6u);
  EXPECT_EQ(Write(page, {Small(0, 0, 100, "next")}, false).size(), 6u);
}

}  // namespace
