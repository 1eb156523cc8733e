/*
 * Runs the cash reports on a few hand-made employees and checks them at three depths: the sums and
 * note counts of each row, the columns read by key, and the text of the finished page. View builds
 * the rows for one member; the count tests then call PrepareDenominationCounts before they read
 * Rows() or an item, while the page tests hand a layout builder to Render and search the lines it
 * returns. Where a test sets a switch such as P028 or P019, it does so before View or before it
 * asks for the rules. The last test starts the reports by number instead, so it registers the
 * report units itself and clears them again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/kmen_sort.h"
#include "reports/cash/U_S_VlZ.h"
#include "reports/cash/tests/cash_fixture.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportUnits.h"

namespace {

using namespace pel;
using reports::TCashMember;
using testsupport::PageHas;
using testsupport::cash::CashPerson;
using testsupport::cash::LinesWith;

// Adds nothing to its base; googletest names the suite after this class.
class CashReports : public testsupport::cash::CashPeriod {};

// Each row is checked with the sums as they stand after its own amount, so a broken rule shows at
// the row that causes it and not only in the last sum. The two switches are set first because the
// counts of 1000 notes depend on them: without 2000 notes, 12 300 would need two notes of 1000
// instead of none.
TEST_F(CashReports, RunningSumsAndCountsFollowEachMembersRule) {
  Set("P028", "A");
  Set("P019", "A");
  struct Expected {
    // The group sum starts again when the payment place differs from that of the row above; the
    // total runs on through the whole list.
    std::int32_t group, total;
    // Compared with index 2 of the row's count arrays. The first count starts again with the place
    // like the group sum, the second runs on.
    std::int32_t place_1000, total_1000;  // running counts of the 1000 note
  };
  struct Case {
    const char* what;
    TCashMember member;
    // After the name come the payment place, the personal number, the wage, the extraordinary
    // advance and, as text, the advance. A case fills only the amount its member reads and leaves
    // or zeroes the others.
    std::vector<CashPerson> people;
    std::vector<Expected> rows;
  };
  // In the wage case D returns to place 1 after C in place 2, so the group is 1 200 and not 14
  // 500. With the negative extraordinary advance the group goes 1 500, 1 200, 2 200 while the
  // total goes 1 500, 1 500, 2 500. A negative amount in the very first row counts as 0, but one
  // that opens a later place is kept: -300, then -300 + 500 = 200. The recapitulation passes over
  // the negative amount in both sums.
  const Case cases[] = {
      {"wages: a place that comes back after another starts again",
       TCashMember::WageList,
       {{"A", 1, 1, 12'300}, {"B", 1, 2, 1'000}, {"C", 2, 3, 500}, {"D", 1, 4, 1'200}},
       {{12'300, 12'300, 0, 0}, {13'300, 13'300, 1, 1}, {500, 13'800, 0, 1}, {1'200, 15'000, 1, 2}}},
      {"extraordinary advances: a negative one lowers the group, not the total",
       TCashMember::ExtraAdvanceList,
       {{"A", 1, 1, 0, 1'500}, {"B", 1, 2, 0, -300}, {"C", 1, 3, 0, 1'000}},
       {{1'500, 1'500, 1, 1}, {1'200, 1'500, 1, 1}, {2'200, 2'500, 2, 2}}},
      {"extraordinary advances: a negative first row counts as nothing",
       TCashMember::ExtraAdvanceList,
       {{"A", 1, 1, 0, -300}, {"B", 1, 2, 0, 1'000}},
       {{0, 0, 0, 0}, {1'000, 1'000, 1, 1}}},
      {"extraordinary advances: a later place starts at its negative first amount",
       TCashMember::ExtraAdvanceList,
       {{"A", 1, 1, 0, 1'000}, {"B", 2, 2, 0, -300}, {"C", 2, 3, 0, 500}},
       {{1'000, 1'000, 1, 1}, {-300, 1'000, 0, 1}, {200, 1'500, 0, 1}}},
      {"recapitulation of extraordinary advances: the wage rule",
       TCashMember::ExtraAdvanceRecap,
       {{"A", 1, 1, 0, 1'500}, {"B", 1, 2, 0, -300}},
       {{1'500, 1'500, 1, 1}, {1'500, 1'500, 1, 1}}},
      {"advances add without a test of the sign",
       TCashMember::AdvanceRecap,
       {{"A", 3, 1, 0, 0, "4000"}, {"B", 3, 2, 0, 0, "1000"}, {"C", 4, 3, 0, 0, "2500"}},
       {{4'000, 4'000, 0, 0}, {5'000, 5'000, 1, 1}, {2'500, 7'500, 0, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& v = View(c.member, c.people);
    v.PrepareDenominationCounts(-1);
    // Has to be an ASSERT: the loop indexes both row lists with the same r, so a differing length
    // must end the test before it.
    ASSERT_EQ(v.Rows().size(), c.rows.size());
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      SCOPED_TRACE(r);
      const auto& row = v.Rows()[r];
      EXPECT_EQ(row.group_sum, c.rows[r].group);
      EXPECT_EQ(row.grand_total, c.rows[r].total);
      EXPECT_EQ(row.place_counts[2], c.rows[r].place_1000);
      EXPECT_EQ(row.total_counts[2], c.rows[r].total_1000);
    }
  }
}

// The same keys mean different things for the two kinds of report. In a list _M5000 is the row's
// own count and _MS5000 the running one; in the denomination recapitulation _M5000 runs over all
// rows and _MS5000 belongs to the place. A layout that moves a key from one kind to the other
// would print the wrong number.
TEST_F(CashReports, CountColumnsOfTheListsAndOfTheRecapitulations) {
  Set("P028", "A");
  Set("P019", "A");
  auto& v = View(TCashMember::WageList, {{"A", 1, 1, 12'300}, {"B", 1, 2, 7'000}});
  v.PrepareDenominationCounts(-1);
  std::string text;
  double value = 0;
  // Returns a copy, since every call writes into the one shared text. If a key is refused, the
  // EXPECT reports it and the comparison after it may still see the text of the call before.
  const auto item = [&](int row, const char* key) {
    EXPECT_TRUE(v.GetRowItemByKey(row, key, -1, value, text));
    return text;
  };
  // 12 300 with "P028" 'A' and "P019": 2 x 5000, 2000, 200, 100.
  EXPECT_EQ(item(0, "_M5000"), "2");
  EXPECT_EQ(item(0, "_M2000"), "1");
  EXPECT_EQ(item(0, "_M1000"), "0");
  EXPECT_EQ(item(0, "_M200"), "1");
  EXPECT_EQ(item(0, "_M100"), "1");
  // 7 000 is 5000 + 2000, so this row has one note of 5000 itself, and the running count below is
  // 2 + 1 = 3.
  EXPECT_EQ(item(1, "_M5000"), "1");
  EXPECT_EQ(item(1, "_MS5000"), "3");
  EXPECT_EQ(item(1, "_SumaDoplatekSkupina"), "19300");
  EXPECT_EQ(item(1, "_OsCis"), "2");
  EXPECT_EQ(item(1, "_VyplacenaMzd"), "7000");

  // The two employees are in different places here, so the place's own figures (7 000, one note of
  // 5000) differ from the running ones (19 300, three notes) and a mix-up cannot pass.
  auto& recap = View(TCashMember::DenominationRecap, {{"A", 1, 1, 12'300}, {"B", 2, 2, 7'000}});
  recap.PrepareDenominationCounts(-1);
  EXPECT_TRUE(recap.GetRowItemByKey(1, "_M5000", -1, value, text));
  EXPECT_EQ(text, "3");  // the running total over all rows
  EXPECT_TRUE(recap.GetRowItemByKey(1, "_MS5000", -1, value, text));
  EXPECT_EQ(text, "1");  // the place's own
  EXPECT_TRUE(recap.GetRowItemByKey(1, "_SlovySkupina", -1, value, text));
  EXPECT_EQ(text, "sedmtisíc");
  EXPECT_TRUE(recap.GetRowItemByKey(1, "_Slovy", -1, value, text));
  EXPECT_EQ(text, "devatenácttisíctřista");
}

// The rules are asked for anew after each Set, so the answer has to follow the current value of
// P019. ExtraAdvanceRecap is checked with "A" only.
TEST_F(CashReports, TwoThousandNotesByTextOrByValueOfTheSwitch) {
  Set("P019", "A");
  for (TCashMember m : {TCashMember::WageList, TCashMember::DenominationRecap, TCashMember::AdvanceList,
                        TCashMember::ExtraAdvanceRecap})
    EXPECT_TRUE(reports::CashDenominationRules(m).notes2000) << static_cast<int>(m);
  Set("P019", "N");
  for (TCashMember m : {TCashMember::WageList, TCashMember::DenominationRecap, TCashMember::AdvanceList})
    EXPECT_FALSE(reports::CashDenominationRules(m).notes2000) << static_cast<int>(m);
  // This flag goes with the negative amounts in the first test: the extraordinary advance list is
  // the member that lets them lower a place's sum.
  EXPECT_TRUE(reports::CashDenominationRules(TCashMember::WageList).positive_only);
  EXPECT_FALSE(reports::CashDenominationRules(TCashMember::ExtraAdvanceList).positive_only);
}

// The limit applies to the count of a single note value, not to the amount. 255 000 gives exactly
// 255 notes of 1000 and must still pass, 300 000 gives 300 and must throw, and the same 300 notes
// are accepted for wages.
TEST_F(CashReports, AnAdvanceCountAbove255StopsTheAdvanceReportsOnly) {
  // 300 000 without 5000 and 2000 notes: 300 notes of 1000.
  Set("P028", " ");
  Set("P019", "N");
  auto& advances = View(TCashMember::AdvanceList, {{"A", 1, 7, 0, 0, "300000"}});
  EXPECT_THROW(advances.PrepareDenominationCounts(-1), core::RangeError);
  auto& recap = View(TCashMember::AdvanceRecap, {{"A", 1, 7, 0, 0, "255000"}});
  EXPECT_NO_THROW(recap.PrepareDenominationCounts(-1));
  EXPECT_EQ(recap.Rows()[0].counts[2], 255);
  auto& wages = View(TCashMember::WageList, {{"A", 1, 7, 300'000}});
  EXPECT_NO_THROW(wages.PrepareDenominationCounts(-1));
  EXPECT_EQ(wages.Rows()[0].counts[2], 300);
}

// Each amount fits in 32 bits alone, but together they make 4 000 000 000, above the limit of 2
// 147 483 647. Both rows share place 1, so the group sum would pass the limit as well.
TEST_F(CashReports, AGrandTotalBeyond32BitsIsAnErrorNotAWrappedSum) {
  auto& v = View(TCashMember::WageList, {{"A", 1, 1, 2'000'000'000}, {"B", 1, 2, 2'000'000'000}});
  EXPECT_THROW(v.PrepareDenominationCounts(-1), core::RangeError);
}

TEST_F(CashReports, SortsByPaymentPlaceOrByTheOptionTable) {
  // Chosen so that the possible orders all differ: by loading Malý, Adam, Zelený; by name Adam,
  // Malý, Zelený; by personal number alone Zelený, Malý, Adam; by place and then number Zelený,
  // Adam, Malý. Keep that property when changing the data, or a wrong sort key could pass.
  const std::vector<CashPerson> people{{"Malý", 2, 5, 100}, {"Adam", 1, 9, 100}, {"Zelený", 1, 3, 100}};
  const auto order = [&](TCashMember m) {
    auto& v = View(m, people, true);
    std::vector<std::string> names;
    for (int r = 0; r < v.RowCount(-1); ++r) names.push_back(master::SortName(*v.EOLKmen->RecordAt(r, -1)));
    return names;
  };
  // Recapitulations: payment place, then personal number.
  EXPECT_EQ(order(TCashMember::DenominationRecap),
            (std::vector<std::string>{"Zelený Jan", "Adam Jan", "Malý Jan"}));
  // No option code: the loading order.
  EXPECT_EQ(order(TCashMember::WageList), (std::vector<std::string>{"Malý Jan", "Adam Jan", "Zelený Jan"}));
}

// Place 1 must foot with 12 300 + 7 000 = 19 300 and place 2 with 2 915, both on a single page.
// The place heading is counted too, so a group that lost its heading fails even if its sum is
// right.
TEST_F(CashReports, WageSignatureListGroupsByPaymentPlaceWithItsSums) {
  Set("P006", "Závod Brno");
  Set("P028", "A");
  Set("P019", "A");
  View(TCashMember::WageList, {{"Novák", 1, 11, 12'300}, {"Svoboda", 1, 12, 7'000}, {"Dvořák", 2, 13, 2'915}});
  const auto pages = Render(reports::BuildWageSignatureListLayout);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Zkušební firma s.r.o."));
  EXPECT_TRUE(PageHas(pages[0], "Závod Brno"));
  EXPECT_TRUE(PageHas(pages[0], "Podpisová listina za období 3/2026"));
  EXPECT_TRUE(PageHas(pages[0], "Výplatní listina"));
  EXPECT_TRUE(PageHas(pages[0], "Novák Jan"));
  EXPECT_TRUE(PageHas(pages[0], "12 300"));
  // Each place's footer holds the sum of its printed rows.
  const auto footers = LinesWith(pages, "Celkem místo výp ");
  // The footers are indexed by place next, so the number must be right first. The blank that ends
  // the search text counts: a line whose caption ran on past "výp" is not found.
  ASSERT_EQ(footers.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_NE(footers[0].find("19 300"), std::string::npos) << footers[0];
  EXPECT_NE(footers[1].find("2 915"), std::string::npos) << footers[1];
  EXPECT_EQ(LinesWith(pages, "Místo výplaty pokla ").size(), 2u) << ::testing::PrintToString(pages);
}

// Variant 2 (one employee a page) is the action's second value, read by the
// run: its test runs report 38 on the computed quarter.
TEST_F(CashReports, WageSignatureListWithoutNames) {
  // The same three employees as in the test above, where "Novák Jan" is printed; the missing name
  // therefore comes from P124 and not from the data.
  const std::vector<CashPerson> people{{"Novák", 1, 11, 12'300}, {"Svoboda", 1, 12, 7'000}, {"Dvořák", 2, 13, 2'915}};
  Set("P124", "86");
  View(TCashMember::WageList, people);
  auto pages = Render(reports::BuildWageSignatureListLayout);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "12 300"));
  EXPECT_FALSE(PageHas(pages[0], "Novák"));
}

// Place 1 adds up to 12 300 + 2 915 = 15 215, place 2 holds 215, and the total is 15 430. That
// makes three lines in words, in the order of the places with the total last.
TEST_F(CashReports, DenominationRecapWritesEveryPlaceAndTheTotalInWords) {
  Set("P028", "A");
  Set("P019", "1");
  View(TCashMember::DenominationRecap, {{"Novák", 1, 11, 12'300}, {"Svoboda", 1, 12, 2'915}, {"Dvořák", 2, 13, 215}},
       true);
  const auto pages = Render(reports::BuildDenominationRecapLayout);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Rekapitulace výčetky platidel za období 3/2026"));
  EXPECT_FALSE(PageHas(pages[0], "Novák"));  // no line per employee
  const auto words = LinesWith(pages, "SLOV");
  ASSERT_EQ(words.size(), 3u) << ::testing::PrintToString(pages);
  // AmountInWords supplies the expected text here, so this checks which sum is printed where. The
  // wording itself is checked by the literal for 215 in the next line.
  EXPECT_NE(words[0].find(reports::AmountInWords(15'215)), std::string::npos) << words[0];
  EXPECT_NE(words[1].find("dvěstěpatnáct"), std::string::npos) << words[1];
  EXPECT_NE(words[2].find(reports::AmountInWords(15'430)), std::string::npos) << words[2];
  EXPECT_FALSE(LinesWith(pages, "15 215").empty());
  EXPECT_FALSE(LinesWith(pages, "15 430").empty());
  EXPECT_EQ(LinesWith(pages, "Pokladnou").size(), 2u);  // the title and the total
}

// 4 000 + 3 500 = 7 500 must stand both at the cash desk caption and at the organisation's. Two
// places and the total give the three lines in words.
TEST_F(CashReports, RecapOfAdvancesStatesTheCashTotalTwice) {
  View(TCashMember::AdvanceRecap, {{"Novák", 1, 11, 0, 0, "4000"}, {"Svoboda", 2, 12, 0, 0, "3500"}}, true);
  const auto pages = Render(reports::BuildAdvanceRecapLayout);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Rekapitulace podpisové listiny záloh za období 3/2026"));
  const auto total = LinesWith(pages, "POKLADNOU");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_NE(total[0].find("7 500"), std::string::npos) << total[0];
  // The organisation's total, printed larger, takes the line below its
  // caption where the whole caption reaches its columns.
  const auto organisation = LinesWith(pages, "Organizace");
  ASSERT_EQ(organisation.size(), 1u) << ::testing::PrintToString(pages);
  // The position in the page is needed, not just the text, because the amount may stand in the
  // following line. That line is read only after the check that the caption is not the last one.
  const auto at = std::find(pages[0].begin(), pages[0].end(), organisation[0]);
  ASSERT_NE(at, pages[0].end());
  EXPECT_TRUE(at->find("7 500") != std::string::npos || (at + 1 != pages[0].end() && (at + 1)->find("7 500") != std::string::npos))
      << ::testing::PrintToString(pages);
  EXPECT_EQ(LinesWith(pages, "SLOV").size(), 3u);
}

}  // namespace

namespace {

// The lists and the recapitulation share one table, but their sums are looked for differently: a
// list has one "Celkem" line per place and no total, a recapitulation has a line in words per
// place and one more for the total.
TEST_F(CashReports, AdvanceListsAndTheirRecapFootEachPlaceWithItsRows) {
  struct Case {
    const char* what;
    TCashMember member;
    void (*layout)(std::ostream&);
    std::vector<CashPerson> people;
    const char* title;
    // The blanks around a sum belong to the search text; without them " 4 000 " would also be
    // found inside 14 000.
    std::vector<const char*> footers;  // the group sums, in order
  };
  // The sums by place are 800 - 300 = 500 and 900, then 4 000 and 2 500 + 1 500 = 4 000, then 3
  // 000 + 2 000 = 5 000 and 1 200. Since both advance footers read 4 000, that case does not tell
  // the order of its places.
  const Case cases[] = {
      {"extraordinary advances: a negative one lowers its place's sum",
       TCashMember::ExtraAdvanceList,
       reports::BuildExtraAdvanceSignatureListLayout,
       // (the amount column of this list holds four digits)
       {{"Novák", 1, 11, 0, 800}, {"Svoboda", 1, 12, 0, -300}, {"Dvořák", 2, 13, 0, 900}},
       "Podpisová listina mimořádných záloh za období 3/2026",
       {" 500 ", " 900 "}},
      {"advances", TCashMember::AdvanceList, reports::BuildAdvanceSignatureListLayout,
       {{"Novák", 1, 11, 0, 0, "4000"}, {"Svoboda", 2, 12, 0, 0, "2500"}, {"Dvořák", 2, 13, 0, 0, "1500"}},
       "Podpisová listina záloh za období 3/2026", {" 4 000 ", " 4 000 "}},
      {"recapitulation of extraordinary advances", TCashMember::ExtraAdvanceRecap,
       reports::BuildExtraAdvanceRecapLayout,
       {{"Novák", 1, 11, 0, 3'000}, {"Svoboda", 1, 12, 0, 2'000}, {"Dvořák", 2, 13, 0, 1'200}},
       "podpisové listiny mimořádných záloh za období", {"5 000", "1 200"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    View(c.member, c.people);
    const auto pages = Render(c.layout);
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], c.title)) << ::testing::PrintToString(pages);
    std::vector<std::string> footers;
    for (const auto& line : pages[0])
      if (line.find("Celkem") != std::string::npos || line.find("SLOV") != std::string::npos) footers.push_back(line);
    if (reports::IsCashRecap(c.member)) {
      // Each place's sum above its words, then the total.
      const auto words = LinesWith(pages, "SLOV");
      // One line more than there are sums, for the total. The three texts below are those of the
      // one recapitulation in the table, 5 000, 1 200 and 6 200; a second such case would need
      // words of its own.
      ASSERT_EQ(words.size(), c.footers.size() + 1);
      EXPECT_NE(words[0].find("pěttisíc"), std::string::npos) << words[0];
      EXPECT_NE(words[1].find("jedentisícdvěstě"), std::string::npos) << words[1];
      EXPECT_NE(words[2].find("šesttisícdvěstě"), std::string::npos) << words[2];
      for (const char* sum : c.footers) EXPECT_FALSE(LinesWith(pages, sum).empty()) << sum;
    } else {
      // Footer i is compared with sum i, so the order of the places counts here, while the
      // recapitulation's figures may stand anywhere on the page.
      const auto sums = LinesWith(pages, "Celkem");
      ASSERT_EQ(sums.size(), c.footers.size()) << ::testing::PrintToString(pages);
      for (std::size_t i = 0; i < sums.size(); ++i)
        EXPECT_NE(sums[i].find(c.footers[i]), std::string::npos) << sums[i];
      EXPECT_TRUE(PageHas(pages[0], "Novák Jan"));
    }
  }
}

}  // namespace

namespace {

// A run that stops early is recognised by three things together: nothing shown, no pages, and
// exactly one message.
TEST_F(CashReports, WithoutTheWageSheetFileTheWageMembersSaySoAndStop) {
  reports::RegisterReportUnits();
  for (int number : {38, 37, 70, 36}) {
    SCOPED_TRACE(number);
    // Emptied in each round, so that the single entry expected below is the message of this report
    // and not of the one before.
    dialogs->clear();
    int shown = 0;
    const auto pages = testsupport::RunReportPages(number, &shown);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(dialogs->entries().size(), 1u);
    EXPECT_EQ(dialogs->entries()[0].message.text, "Neexistuje soubor mzdových listů. Sestava nebude vytvořena.");
  }
  reportengine::dispatch::ClearReportUnits();
}

}  // namespace
