// The accounting code tables' rules without a window: typed group numbers,
// the columns per accounting format, the save check of the wage types to
// groups, the cost-centre number and which wage-type indications may change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codelists/engine/AccountingTables.h"

namespace cl = pel::codelists;
using Texts = std::vector<std::string>;

// The accepted numbers are not one range: 100 is refused between 99 and 101. An empty text, "0"
// and a lone "-" pass as well, while "-5" does not.
TEST(AccountingTables, GroupNumbersUpTo99AndTheBuiltIn101AreAccepted) {
  for (const char* t : {"1", "57", "99", "101", "0", "", "-"}) EXPECT_TRUE(cl::AccountingGroupNumberAccepted(t)) << t;
  for (const char* t : {"100", "102", "255", "1000", "x1", "-5"})
    EXPECT_FALSE(cl::AccountingGroupNumberAccepted(t)) << t;
}

// Runs the two steps as a chain: the pair P125 and P018 picks a layout, then the layout together
// with P125 gives the columns. The order of the columns is part of what is compared.
TEST(AccountingTables, TheAccountingFormatChoosesTheColumns) {
  struct Case {
    int p125, p018;
    Texts idents;
    int account_width;  // of "UceMD", 0 when not shown
  };
  // 10 and 89 share the same eight columns and differ only in the account width, 80 against 100,
  // which is why P125 is passed to both steps.
  const std::vector<Case> cases{
      {10, 0, {"ZuctS", "Nazev", "UceMD", "UcetD", "Vykon", "Akce", "NUT01", "NUT02"}, 80},
      {89, 0, {"ZuctS", "Nazev", "UceMD", "UcetD", "Vykon", "Akce", "NUT01", "NUT02"}, 100},
      {99, 11, {"ZuctS", "Nazev", "Vykon", "Akce", "NUT01"}, 0},
      {53, 9, {"ZuctS", "Nazev", "UceMD", "UcetD", "Vykon", "Akce", "NUT01"}, 80},  // not the performance layout
      {32, 9, {"ZuctS", "Nazev", "UceMD", "UcetD", "UMDZPO", "UMDSPO"}, 100},
      {20, 9, {"ZuctS", "Nazev", "UceMD", "UcetD"}, 100},
      {0, 0, {"ZuctS", "Nazev", "UceMD", "UcetD"}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "P125 " << c.p125 << " P018 " << c.p018);
    const auto columns = cl::AccountingGroupColumns(cl::AccountingGroupLayoutFor(c.p125, c.p018), c.p125);
    Texts idents;
    // Stays 0 when no "UceMD" column turns up, which is what the case without account columns
    // expects.
    int width = 0;
    for (const auto& col : columns) {
      idents.emplace_back(col.ident);
      if (std::string(col.ident) == "UceMD") {
        width = col.width;
        // Eight digits must be filled, six may stay empty.
        EXPECT_EQ(col.required, col.width == 100);
        // The mask goes with the width: a column of 100 takes eight digits, one of 80 takes six.
        EXPECT_EQ(col.mask, col.width == 100 ? "!99999990" : "!999990");
      }
    }
    EXPECT_EQ(idents, c.idents);
    EXPECT_EQ(width, c.account_width);
  }
  const auto means = cl::AccountingGroupColumns(cl::TAccountingGroupLayout::Means, 53);
  EXPECT_STREQ(means.back().long_caption, "Prostředek");
  // Positions 6 and 7 are where the eight-column lists above hold "NUT01" and "NUT02". The index
  // is unchecked, so a layout with fewer columns would be read past its end.
  const auto full = cl::AccountingGroupColumns(cl::TAccountingGroupLayout::CostCentres, 10);
  EXPECT_TRUE(full[6].centre_pick && full[6].editable);
  EXPECT_TRUE(full[7].centre_pick && !full[7].editable);  // the name follows the number
}

// The second argument is the text allowed to repeat: "98" occurs twice in the first list and is
// left out. A text given three times is still listed once.
TEST(AccountingTables, RepeatedTextsAreListedOnceInDescendingOrder) {
  EXPECT_EQ(cl::DuplicateTexts({"10", "20", "98", "10", "98", "20", "30"}, "98"), (Texts{"20", "10"}));
  EXPECT_EQ(cl::DuplicateTexts({"10", "11", "12"}, "98"), Texts{});
  EXPECT_EQ(cl::DuplicateTexts({"10", "10", "10"}, "98"), Texts{"10"});
}

// Row numbers count from 1, and 0 goes with an accepted table. With several repeated values the
// row is the first one holding the value named first in the message: in 10, 11, 20, 10, 20 the
// message lists 20 before 10, and 20 first stands on row 3.
TEST(AccountingTables, TheSaveCheckOfWageTypesToGroups) {
  struct Case {
    const char* name;
    Texts wage_types, insurers;
    bool accepted;
    std::string column;
    int row;
    std::string message;
  };
  // Wage type 98 may repeat as long as its insurers differ, so its faults are reported in
  // "KodPojistovna" and those of other wage types in "Kod". Blanks around a code do not hide a
  // repeat, as " 98 " shows. One repeated value and several have differently worded messages.
  const std::vector<Case> cases{
      {"98 split over insurers", {"10", "98", "98", "98"}, {"--", "111", "201", "99"}, true, "", 0, ""},
      {"98 twice with one insurer", {"98", " 98 "}, {"111", "111"}, false, "KodPojistovna", 1,
       "Chyba - máte dvakrát zadanou stejnou zdravotní pojišťovnu 111...opravte si"},
      {"the smallest wage type twice", {"10", "11", "10"}, {"--", "--", "--"}, false, "Kod", 1,
       "Chyba - zadáno více řádků s kódem(druhem) mzdy 10 ( může být uveden pouze jednou )."},
      {"two wage types twice", {"10", "11", "20", "10", "20"}, {"--", "--", "--", "--", "--"}, false, "Kod", 3,
       "Chyba - duplicitní řádky s kódem(druhem) mzdy (20,10)"},
      {"two insurers twice", {"98", "98", "98", "98"}, {"111", "201", "201", "111"}, false, "KodPojistovna", 2,
       "Chyba - máte zadáno více stejných zdravotních pojišťoven (201,111)"},
      {"98 on a single insurer", {"10", "98"}, {"--", "111"}, false, "KodPojistovna", 2,
       cl::kWageType98SingleInsurerWarning},
      {"98 on the collective insurer", {"10", "98"}, {"--", "99"}, true, "", 0, ""},
      {"no rows", {}, {}, true, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto v = cl::CheckWageAccountingRows(c.wage_types, c.insurers);
    EXPECT_EQ(v.accepted, c.accepted);
    EXPECT_EQ(v.column, c.column);
    EXPECT_EQ(v.row, c.row);
    EXPECT_EQ(v.message, c.message);
  }
}

// The text is compared, not its numeric value: "00" passes although it is zero as well. An empty
// result means the number is accepted.
TEST(AccountingTables, ACostCentreNumberedZeroIsRefused) {
  EXPECT_EQ(cl::CostCentreNumberRefusal("0"), "Číslo střediska nesmí být nula !!!");
  for (const char* t : {"", "10", "00"}) EXPECT_EQ(cl::CostCentreNumberRefusal(t), "") << t;
}

TEST(AccountingTables, OnlyTheListedIndicationsOfWageTypesMayChange) {
  struct Case {
    const char* column;
    int wage_type, variant;
    bool editable;
  };
  // A cell depends on column, wage type and variant together. "DoPod" is open for 49 and closed
  // for 50, which marks the upper edge of its range, and wage type 13 opens "PruZP" but not
  // "SocPo".
  const std::vector<Case> cases{
      {"PruZP", 13, 0, true},  {"PruZP", 10, 0, false}, {"DoPod", 10, 0, true},   {"DoPod", 49, 0, true},
      {"DoPod", 50, 0, false}, {"SocPo", 63, 0, true},  {"SocPo", 13, 0, false},  {"ZkrMP", 13, 0, true},
      {"Nazev", 16, 0, true},  {"Nazev", 22, 0, false}, {"Kod", 13, 0, false},    {"Dan", 90, 0, false},
      // Variant 40 fixes the names of 13 and 16 and frees those of 22, 76, 79, 87.
      {"Nazev", 13, 40, false}, {"ZkrMP", 16, 40, false}, {"Nazev", 22, 40, true}, {"Nazev", 76, 40, true},
      {"ZkrMP", 79, 40, true},  {"Nazev", 87, 40, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cl::WageTypeCellEditable(c.column, c.wage_type, c.variant), c.editable)
        << c.column << " " << c.wage_type << " variant " << c.variant;
  // Wage types 6, 97, 98 and 99 have no cell that may change.
  for (const int w : {6, 97, 98, 99})
    for (const char* col : {"ZkrMP", "Nazev", "SocPo", "PruZP", "DoPod"})
      EXPECT_FALSE(cl::WageTypeCellEditable(col, w, 0)) << col << " " << w;
}
