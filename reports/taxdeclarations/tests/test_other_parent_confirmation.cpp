// The confirmations for the other parent run by number: seven children a
// form, the further ones on a page of their own, the month a claim runs
// from, the form without children, and the year form made only in
// December.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "reports/taxdeclarations/U_S_PZDZ.h"
#include "reports/taxdeclarations/tests/taxdecl_fixture.h"

namespace {

using pel::testsupport::PageHas;
using pel::testsupport::RunReportPages;
using pel::testsupport::taxdecl::Child;
using pel::testsupport::taxdecl::Children;
using pel::testsupport::taxdecl::PagesWith;

class OtherParentConfirmation : public pel::testsupport::taxdecl::TaxDeclarationRun {};

// Start numbers the employees from 1 in their surnames, so the first has seven children and fits
// one form while the second has eight and overflows by one.
TEST_F(OtherParentConfirmation, SevenChildrenFillOneFormTheEighthGoesOnAFurtherPage) {
  Start(6, {{Children(7)}, {Children(8)}});
  SetActionValue(1);
  int shown = 0;
  const auto pages = RunReportPages(181, &shown);
  ASSERT_EQ(pages.size(), 3u) << ::testing::PrintToString(pages);
  // Two outputs for three pages: the first holds the opening form of both employees, the second
  // the further form of employee 2.
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(PageHas(pages[0], "Zamestnanec1"));
  EXPECT_TRUE(PageHas(pages[0], "Dite7"));
  EXPECT_TRUE(PageHas(pages[1], "Zamestnanec2"));
  EXPECT_FALSE(PageHas(pages[1], "Dite8"));
  // The further page: the second employee again, with his eighth child only.
  EXPECT_TRUE(PageHas(pages[2], "Zamestnanec2"));
  EXPECT_TRUE(PageHas(pages[2], "Dite8"));
  EXPECT_FALSE(PageHas(pages[2], "Dite1 "));
  EXPECT_FALSE(PageHas(pages[2], "Zamestnanec1"));
  EXPECT_EQ(PagesWith(pages, "150108/0007"), 1);
}

// The identifier the saved form of each employee is filed under; it and the
// address are empty past the last employee.
TEST_F(OtherParentConfirmation, TheFormsIdentifierOfEachEmployee) {
  Start(6, {{Children(1)}, {Children(2)}});
  pel::reports::taxdecl::PZDZTableIndexFilter view;
  view.Settings.month = 6;
  view.Settings.year = 2026;
  view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
  (void)view.EOLKmen->Load({});
  struct Cell {
    int row;
    const char* key;
    const char* text;
  };
  for (const Cell& c : {Cell{0, "_OsCisId", "OsCis_101 [101]"}, Cell{1, "_OsCisId", "OsCis_102 [102]"},
                        Cell{2, "_OsCisId", ""}, Cell{2, "STR_Adresa", ""}}) {
    // Non-empty start values show that the call itself clears both results, also in row 2, which
    // lies past the two employees.
    std::string text = "x";
    double value = 1;
    EXPECT_TRUE(view.GetRowItemByKey(c.row, c.key, -1, value, text)) << c.key;
    EXPECT_EQ(text, c.text) << c.row << c.key;
    EXPECT_EQ(value, 0) << c.row << c.key;
  }
}

TEST_F(OtherParentConfirmation, TwelveChildrenAreAllPrintedOnTwoPages) {
  Start(6, {{Children(12)}});
  SetActionValue(1);
  const auto pages = RunReportPages(181);
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  // The space after the number keeps "Dite1" from matching "Dite10" to "Dite12" as well.
  for (int k = 1; k <= 12; ++k)
    EXPECT_EQ(PagesWith(pages, "Dite" + std::to_string(k) + " "), 1) << k;
  EXPECT_TRUE(PageHas(pages[1], "Dite12"));
}

TEST_F(OtherParentConfirmation, TheClaimRunsFromTheFirstMonthOfTheSameMark) {
  // The first character of the marks is month 0, so in "..111222222222" the 1s stand for months 2
  // to 4 and the 2s for months 5 to 13.
  std::vector<Child> children = {
      {"Petr", "Novak", "..111111111111", "150101", "0007"},   // since February
      {"Jana", "Novakova", "..111222222222", "160101", "0"},  // second child since May
      {"Ema", "Svobodova", ".111-11111111", "170101", ""},    // a break in April
  };
  // The claim is followed back from the processed month 8 while the mark stays the same: Jana's
  // run of 2s reaches back to month 5, and so do Ema's 1s, because month 4 is "-".
  Start(8, {{children}});
  SetActionValue(1);
  const auto pages = RunReportPages(181);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  const struct {
    const char* name;
    const char* since;
    const char* birth;
  } cases[] = {{"Petr", "02/2026", "150101/0007"}, {"Jana", "05/2026", "160101"}, {"Ema", "05/2026", "170101"}};
  // Month and birth number are looked for in the child's own line: Jana and Ema both show 05/2026,
  // so a search of the whole page could not tell them apart.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool found = false;
    for (const std::string& line : pages[0])
      if (line.find(c.name) != std::string::npos) {
        found = true;
        EXPECT_NE(line.find(c.since), std::string::npos) << line;
        EXPECT_NE(line.find(c.birth), std::string::npos) << line;
      }
    EXPECT_TRUE(found) << ::testing::PrintToString(pages);
  }
  // A second part of "0" is dropped with its slash; the search for "160101" in the loop would
  // accept "160101/0" too.
  EXPECT_FALSE(PageHas(pages[0], "160101/"));
}

TEST_F(OtherParentConfirmation, DecemberOffersTheNextJanuaryShownAsTheNextYear) {
  // The only claimed month is 13; the twelve dashes before it leave December unclaimed, so the
  // form has a child to show only when the choice of 13 is used.
  Start(12, {{{{"Petr", "Novak", ".------------1", "150101", "0007"}}}});
  SetActionValue(1);
  int asked = 0;
  (void)pel::reports::taxdecl::SetMonth13Dialog([&asked](int& month, int year, const auto& allowed) {
    ++asked;
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 2026);
    EXPECT_TRUE(allowed[12]);
    month = 13;
    return true;
  });
  const auto pages = RunReportPages(181);
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "01/2027"));
  EXPECT_TRUE(PageHas(pages[0], "Petr"));
}

// A child on record is not enough to count as a claim: employee 3 has Petr, but Petr's mark for
// June is "-", so this employee gets the form along with employee 2, who has no children.
TEST_F(OtherParentConfirmation, TheVariantWithoutChildrenPrintsOnlyThoseWhoClaimNone) {
  Start(6, {{Children(2)}, {}, {{{"Petr", "Novak", ".------------", "150101", "0007"}}}});
  SetActionValue(0);
  const auto pages = RunReportPages(181);
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  for (const auto& page : pages) {
    EXPECT_TRUE(PageHas(page, "Neuplatňuje daňové zvýhodnění na žádné dítě"));
    EXPECT_FALSE(PageHas(page, "Zamestnanec1"));
    EXPECT_FALSE(PageHas(page, "Petr"));
  }
  EXPECT_TRUE(PageHas(pages[0], "Zamestnanec2"));
  EXPECT_TRUE(PageHas(pages[1], "Zamestnanec3"));
}

TEST_F(OtherParentConfirmation, NothingToChooseOrNothingChosenPrintsNothing) {
  // Nobody claims a child: the selection list is not even shown.
  Start(6, {{}, {}});
  SetActionValue(1);
  int listed = 0;
  (void)pel::reports::SetReportEmployeeSelector([&listed](auto&, const std::string&, int&) {
    ++listed;
    return false;
  });
  int shown = 0;
  EXPECT_TRUE(RunReportPages(181, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(listed, 0);

  // No month allowed cannot happen here; the month dialog's Storno ends.
  Start(6, {{Children(1)}});
  SetActionValue(1);
  (void)pel::reports::taxdecl::SetMonth13Dialog([](int&, int, const auto&) { return false; });
  EXPECT_TRUE(RunReportPages(181, &shown).empty());
  // The month is asked before the employees, so a cancelled month dialog ends the run with the
  // selector still not called.
  EXPECT_EQ(listed, 0);
}

TEST_F(OtherParentConfirmation, TheYearFormIsRefusedOutsideDecember) {
  Start(11, {{Children(2)}});
  int shown = 0;
  EXPECT_TRUE(RunReportPages(186, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.caption, "Info");
  EXPECT_EQ(dialogs->entries().back().message.text,
            "Sestava se vytváří až za celý rok - v měsíci 12(prosinec).Sestava nebude vytvořena.");
}

TEST_F(OtherParentConfirmation, TheYearFormCountsTheMonthsOfEachOrder) {
  // Petr's marks give 4 months of "1" (1 to 4), 4 of "2" (5 to 8) and 2 of "3" (9 and 10); the "N"
  // of month 11 and the "X" of month 12 add to no order.
  std::vector<Child> children = {
      {"Petr", "Novak", ".1111222233NX", "150101", "0007"},
      {"Jana", "Novakova", ".NNNNNNNNNNNN", "160101", "0007"},  // "N" counts the child, no month
      {"Ema", "Svobodova", ".XXXXXXXXXXXX", "170101", "0007"},  // never claimed: left out
  };
  std::vector<Child> eight = Children(8);
  // The third employee has no children and gets no form, which leaves two first pages and one
  // further page.
  Start(12, {{children}, {eight}, {{}}});
  int shown = 0;
  const auto pages = RunReportPages(186, &shown);
  ASSERT_EQ(pages.size(), 3u) << ::testing::PrintToString(pages);
  EXPECT_EQ(shown, 2);
  const auto line_of = [&pages](int page, const std::string& name) {
    for (const std::string& line : pages[static_cast<std::size_t>(page)])
      if (line.find(name) != std::string::npos) return line;
    return std::string();
  };
  // Petr: four months first, four second, two third and further.
  EXPECT_NE(line_of(0, "Petr").find("4  "), std::string::npos) << line_of(0, "Petr");
  // The months as third and further child end the line: 2 for Petr, 0 for Jana.
  EXPECT_TRUE(line_of(0, "Petr").ends_with("2")) << line_of(0, "Petr");
  EXPECT_TRUE(line_of(0, "Jana").ends_with("0")) << line_of(0, "Jana");
  EXPECT_FALSE(PageHas(pages[0], "Ema"));
  EXPECT_TRUE(PageHas(pages[0], "2026"));
  // The second employee's eighth child on the further page, twelve months first.
  EXPECT_TRUE(PageHas(pages[2], "Zamestnanec2"));
  // Children marks months 1 to 13, yet the count is 12: month 13 belongs to the next year.
  EXPECT_TRUE(line_of(2, "Dite8").find("12") != std::string::npos) << line_of(2, "Dite8");
  EXPECT_FALSE(PageHas(pages[2], "Dite7"));
}

}  // namespace
