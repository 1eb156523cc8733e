#include <gtest/gtest.h>

#include <map>

#include "tableview/engine/GridCellEntry.h"

using namespace pel::tableview;
using pel::core::TTypDat;

namespace {

std::vector<TPickItem> Items(std::initializer_list<const char*> texts) {
  std::vector<TPickItem> out;
  for (const char* t : texts) out.push_back({t});
  return out;
}

}  // namespace

TEST(GridCellEntry, PickItemLookUpCutsAtTheBracketAndFallsBackToWholeTexts) {
  const auto items = Items({"101 [Praha]", "A [jedna]", "A [dva]", "b", "A [dva] x"});
  struct Case {
    const char* value;
    int want;
  } cases[] = {
      {"101", 0},            // the part before " ["
      {" 101 ", 0},          // trimmed
      {"101 [Brno]", 0},     // the typed description does not matter
      {"B", 3},              // case-insensitive
      {"a", kAmbiguousPickItem},  // three "A [" and no whole text "A"
      {"A [dva]", 2},             // settled by the one whole text
      {"A [tri]", kAmbiguousPickItem},
      {"999", kNoPickItem},
  };
  for (const auto& c : cases) EXPECT_EQ(FindPickItem(items, c.value), c.want) << c.value;
  // An ambiguous cut part settles on the one whole text that equals it.
  EXPECT_EQ(FindPickItem(Items({"X [1]", "X"}), "X"), 1);
}

TEST(GridCellEntry, CompletionFindsTheFirstItemByPrefixIgnoringCase) {
  const auto items = Items({"Brno", "Praha 1", "praha 2", "Čáslav"});
  EXPECT_EQ(CompletePickItem(items, "pr"), 1);
  EXPECT_EQ(CompletePickItem(items, "PRAHA 2"), 2);
  EXPECT_EQ(CompletePickItem(items, "č"), 3);
  EXPECT_EQ(CompletePickItem(items, "x"), kNoPickItem);
}

TEST(GridCellEntry, BlankEmptyAndMinusRules) {
  for (const char* t : {"", " ", ".", " : ", "00:00", "00000.00.00"}) {
    EXPECT_TRUE(IsBlankCellText(t)) << t;
    EXPECT_TRUE(IsEmptyCellText(t)) << t;
  }
  for (const char* t : {"0", "0.00", "a", "-"}) EXPECT_FALSE(IsEmptyCellText(t)) << t;
  EXPECT_FALSE(IsEmptyColumnText("0", false));
  for (const char* t : {"0", "0.00", "0.0", "00:00"}) EXPECT_TRUE(IsEmptyColumnText(t, true)) << t;
  EXPECT_FALSE(IsEmptyColumnText("0.01", true));

  struct Case {
    const char* text;
    bool ok;
  } minus[] = {{"-12", true}, {"  -12", true}, {"+12", true}, {"12", true},
               {"-12-", false}, {"1-2", false}, {"--12", false}};
  for (const auto& c : minus) EXPECT_EQ(MinusSignOk(c.text), c.ok) << c.text;
}

TEST(GridCellEntry, PickExitDecisions) {
  const std::vector<TPickItem> items{{"1 [Praha]", true, 0, 11}, {"2 [Brno]", true, 1, 12},
                                     {"A [jedna]", true, 2, 13}, {"A [dva]", true, 3, 14}};
  struct Case {
    const char* name;
    int key;
    const char* text;
    int editor_kind;
    TTypDat kind;
    TPickExit action;
    const char* cell;
    int value;
    const char* message;
  } cases[] = {
      {"esc restores", 27, "garbage", 0, TTypDat::TDString, TPickExit::Restore, "", 0, ""},
      {"item by code", 0, "2", 0, TTypDat::TDString, TPickExit::AcceptItem, "2", 12, ""},
      {"item text completes", 0, "1 [Praha]", 0, TTypDat::TDString, TPickExit::AcceptItem, "1", 11, ""},
      {"ambiguous", 0, "A", 0, TTypDat::TDString, TPickExit::Refuse, "", 0,
       "Zadaná hodnota položky \"Obec\" není jednoznačná, ukončete ESC , nebo vyberte jinou hodnotu"},
      {"not found", 0, "9", 0, TTypDat::TDString, TPickExit::Refuse, "", 0,
       "Zadaná hodnota položky \"Obec\" ve výběru nenalezena,\n\rzadejte jinou hodnotu nebo ukončete ESC"},
      {"free number comma", 0, "1,5", 4, TTypDat::TDCurrency, TPickExit::AcceptFree, "1,5", 0, ""},
      {"free number dot", 0, "1.5", 4, TTypDat::TDCurrency, TPickExit::AcceptFree, "1.5", 0, ""},
      {"free minus", 0, "-", 4, TTypDat::TDCurrency, TPickExit::AcceptFree, "-", 0, ""},
      {"free empty", 0, "", 4, TTypDat::TDCurrency, TPickExit::AcceptFree, "", 0, ""},
      {"free not a number", 0, "x", 4, TTypDat::TDCurrency, TPickExit::Refuse, "", 0, kNotNumberMessage},
      {"free text", 0, "x", 4, TTypDat::TDString, TPickExit::AcceptFree, "x", 0, ""},
  };
  for (const auto& c : cases) {
    TPickExitInput in;
    in.key = c.key;
    in.combo_text = c.text;
    in.editor_kind = c.editor_kind;
    in.kind = c.kind;
    in.short_caption = "Obec";
    const TPickExitResult r = DecidePickExit(items, in);
    EXPECT_EQ(r.action, c.action) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
    if (c.action == TPickExit::AcceptItem || c.action == TPickExit::AcceptFree) {
      EXPECT_EQ(r.cell_text, c.cell) << c.name;
      EXPECT_EQ(r.value, c.value) << c.name;
    }
  }
}

TEST(GridCellEntry, PickExitRunsTheCellCheckWhichMayRefuseOrCorrect) {
  const std::vector<TPickItem> items{{"1 [Praha]", true, 0, 11}, {"2 [Brno]", true, 1, 12}};
  TPickExitInput in;
  in.combo_text = "1";
  in.check = [](std::string& v, std::string& m) {
    if (v == "1") {
      v = "2";
      return true;
    }
    m = "no";
    return false;
  };
  TPickExitResult r = DecidePickExit(items, in);
  EXPECT_EQ(r.action, TPickExit::AcceptItem);
  EXPECT_EQ(r.cell_text, "2");
  EXPECT_EQ(r.value, 12);
  EXPECT_EQ(r.position, 1);
  in.combo_text = "2";
  r = DecidePickExit(items, in);
  EXPECT_EQ(r.action, TPickExit::Refuse);
  EXPECT_EQ(r.message, "no");
  // Editor kind 5 takes an unlisted value only through the check.
  in.editor_kind = 5;
  in.combo_text = "77";
  EXPECT_EQ(DecidePickExit(items, in).action, TPickExit::Refuse);
  in.check = [](std::string&, std::string&) { return true; };
  r = DecidePickExit(items, in);
  EXPECT_EQ(r.action, TPickExit::AcceptFree);
  EXPECT_EQ(r.cell_text, "77");
}

TEST(GridCellEntry, PickExitTakesTheChosenItemsOwnValueInASortedList) {
  // Built as Praha(0, 11), Brno(1, 12) and shown sorted: the positions no
  // longer match the indexes.
  const std::vector<TPickItem> items{{"Brno", true, 1, 12}, {"Praha", true, 0, 11}};
  TPickExitInput in;
  in.combo_text = "praha";
  const TPickExitResult r = DecidePickExit(items, in);
  EXPECT_EQ(r.cell_text, "Praha");
  EXPECT_EQ(r.value, 11);
  EXPECT_EQ(r.position, 0);
}

TEST(GridCellEntry, AdvanceWalksEditableCellsAndKeepsUnitsTogether) {
  // Columns 1..5 over rows 1..2; column 3 not editable, column 4 is "Y1a".
  // Columns 1 and 2 form unit 7 with different look-ups; column 5 unit 7.
  std::map<int, TAdvanceCell> cols{{1, {true, 228, "", false, "A"}},
                                   {2, {true, 228, "", false, "B"}},
                                   {3, {false, 228, "", false, "C"}},
                                   {4, {true, 228, "", false, "Y1a"}},
                                   {5, {true, 228, "", false, "E"}}};
  TAdvanceGrid g{6, 3, [&](int c, int) { return cols[c]; }};
  using P = std::pair<int, int>;
  EXPECT_EQ(NextAdvanceCell(g, 1, 1, false), P(2, 1));
  EXPECT_EQ(NextAdvanceCell(g, 2, 1, false), P(4, 1));
  EXPECT_EQ(NextAdvanceCell(g, 2, 1, true), P(5, 1));
  EXPECT_EQ(NextAdvanceCell(g, 5, 1, false), P(1, 2));
  EXPECT_EQ(NextAdvanceCell(g, 5, 2, false), std::nullopt);  // the last cell stays

  // Units: starting in column 1 (unit 7, look-up "Obec"), column 2 of the
  // same unit with a value list of another look-up is passed over in this
  // row, and so is column 4 of unit 8 because column 3 left of it (unit 8)
  // has another look-up; in the next row nothing is skipped.
  cols[1] = {true, 7, "Obec", true, "A"};
  cols[2] = {true, 7, "Ulice", true, "B"};
  cols[3] = {false, 8, "Jine", false, "C"};
  cols[4] = {true, 8, "", false, "D"};
  EXPECT_EQ(NextAdvanceCell(g, 1, 1, false), P(5, 1));
  cols[5].editable = false;
  EXPECT_EQ(NextAdvanceCell(g, 1, 1, false), P(1, 2));
  // Column 2 without a value list belongs with its unit.
  cols[2].has_value_list = false;
  EXPECT_EQ(NextAdvanceCell(g, 1, 1, false), P(2, 1));
}

TEST(GridCellEntry, StatusText) {
  EXPECT_EQ(StatusText(false, false, false, ""), "");
  EXPECT_EQ(StatusText(true, true, false, ""), "Přepis/ Posun zapnut");
  EXPECT_EQ(StatusText(true, true, true, "x"), "Přepis/ Posun zapnut/ Doplňování povoleno | x");
  EXPECT_EQ(StatusText(false, false, false, "x"), " | x");
}

// The number masks that are typed as numbers, with what they may hold; the
// masks of codes, dates and texts are left to the mask editor.
TEST(GridCellEntry, DecimalNumberMasksAreTypedAsNumbers) {
  struct Case {
    const char* mask;
    bool decimal;
    int whole, decimals;
    bool signed_number;
  } cases[] = {
      {"#999.90", true, 4, 2, true},  {"999.99", true, 3, 2, false}, {"!999.90", true, 3, 2, false},
      {"99.00", true, 2, 2, false},   {"0,0", true, 1, 1, false},    {"!#######", false, 0, 0, false},
      {"!0000", false, 0, 0, false},  {"!99.99.9999", false, 0, 0, false}, {"!Cccc.cc", false, 0, 0, false},
      {".99", false, 0, 0, false},    {"99.", false, 0, 0, false},   {"", false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    const auto shape = DecimalNumberMask(c.mask);
    ASSERT_EQ(shape.has_value(), c.decimal);
    if (!shape) continue;
    EXPECT_EQ(shape->whole_digits, c.whole);
    EXPECT_EQ(shape->decimals, c.decimals);
    EXPECT_EQ(shape->signed_number, c.signed_number);
  }
}
