// The taxpayer's declaration and the request for the annual settlement run
// by number: page 1 and the blank page 2 for each employee, the children
// claimed in the processed month with their marks, and the year of the
// form.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/QjfMemberSet.h"
#include "printtemplates/StoredReports.h"
#include "reports/frame/CompositeReport.h"
#include "reports/taxdeclarations/TaxForms.h"
#include "reports/taxdeclarations/tests/taxdecl_fixture.h"

namespace {

using pel::testsupport::PageHas;
using pel::testsupport::ReportPage;
using pel::testsupport::RunReportPages;
using pel::testsupport::taxdecl::Child;
using pel::testsupport::taxdecl::Children;

// Fixture for the reports run by number. Start sets up the month and the people, RunReportPages
// returns the previewed pages as lists of text lines, and the two helpers judge such a page.
class TaxpayerDeclaration : public pel::testsupport::taxdecl::TaxDeclarationRun {
 protected:
  // The selector is set through a free function and outlives the test that set it. One of the
  // tests installs a lambda that refers to its own loop variable, so it has to be cleared together
  // with the base fixture's hooks.
  void ResetHooks() override {
    TaxDeclarationRun::ResetHooks();
    (void)pel::reports::taxdecl::SetTaxFormSelector({});
  }
  // Every page's text joined, to tell page 1 from the blank page 2.
  static bool Blank(const ReportPage& page) {
    // A page without lines counts as blank too, as all_of is true for an empty range.
    return std::all_of(page.begin(), page.end(),
                       [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; });
  }
  // Counts the character on the whole page. With 'X' it gives the number of crosses, provided that
  // no name or caption in the test data contains a capital X.
  static int CountOf(const ReportPage& page, char c) {
    int n = 0;
    for (const std::string& l : page) n += static_cast<int>(std::count(l.begin(), l.end(), c));
    return n;
  }
};

TEST_F(TaxpayerDeclaration, ThreeEmployeesGiveSixPagesEachPageOneThenPageTwo) {
  // One child, none and two children: the number of children must not change the number of pages.
  Start(6, {{Children(1)}, {}, {Children(2)}});
  for (int report : {194, 199}) {
    SCOPED_TRACE(report);
    int shown = 0;
    const auto pages = RunReportPages(report, &shown);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(pages.size(), 6u) << ::testing::PrintToString(pages);
    // Employee i has page 1 at 2 * i and page 2 right after it, so the third one has pages 4 and
    // 5.
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(PageHas(pages[static_cast<std::size_t>(2 * i)], "Zamestnanec" + std::to_string(i + 1)));
      EXPECT_TRUE(Blank(pages[static_cast<std::size_t>(2 * i + 1)])) << ::testing::PrintToString(pages);
    }
  }
}

// Page 2 once after all first pages: the forms are stored, not shown, each
// first page keyed by its employee's ID and page 2 last.
TEST_F(TaxpayerDeclaration, PageTwoOnceAfterAllFirstPagesGoesToTheStoredReports) {
  Start(6, {{}, {}, {}});
  // A reference to the shared slot itself, so the assignment below puts the new set where the run
  // will find it.
  std::unique_ptr<pel::printtemplates::IReportMemberSet>& stored = pel::reports::CompositeStoredReportSet();
  // Has to be in place before the run, which then stores its pages in it and opens no preview.
  stored = pel::printtemplates::NewQjfMemberSet();
  int shown = 0;
  const auto pages = pel::testsupport::CapturePreviewPages(
      [] { pel::reports::taxdecl::RunTaxpayerDeclaration(nullptr, 0, true); }, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(pages.empty());
  // The slot holds the interface; the file set can be reached through the concrete class alone.
  auto* made = dynamic_cast<pel::printtemplates::TQjfMemberSet*>(stored.get());
  ASSERT_NE(made, nullptr);
  const pel::printtemplates::TQJFFileSetObject& set = made->FileSet();
  // Three first pages and one common page 2, against the six pages of the preview in the test
  // above.
  ASSERT_EQ(set.StreamCount(), 4);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(set.GetHeaderValue("I" + std::to_string(i)), std::to_string(101 + i)) << i;
  // Empties the slot so that later runs do not find this set. It comes last because the reference
  // "set" points into the object destroyed here.
  stored.reset();
}

// The cross goes to a child who is at least 17 and not yet 27 in the processed month. The four
// children stand one month to either side of both limits. In a woman's birth number 50 is added to
// the month, so 095615 means 15 June 2009.
TEST_F(TaxpayerDeclaration, AChildInEducationIsMarkedFromSeventeenToTwentySix) {
  // June 2026: born July 2009 is 16 years and 11 months, June 2009 17,
  // June 1999 27, July 1999 26 years and 11 months.
  std::vector<Child> children = {
      {"Adam", "Novak", "..............", "090715", "0007"},
      {"Bara", "Novakova", "..............", "095615", "0007"},
      {"Cyril", "Novak", "..............", "990615", "007"},
      {"Dana", "Novakova", "..............", "995715", "007"},
  };
  // Replaces the fourteen dots by a dot and thirteen claims, so that all four children are claimed
  // and age alone decides about the cross.
  for (auto& c : children) c.marks = "." + std::string(13, '1');
  Start(6, {{children}});
  const auto pages = RunReportPages(194);
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  const ReportPage& page = pages[0];
  // Counted over the whole page first, so a cross printed outside the children's rows would be
  // noticed as well.
  EXPECT_EQ(CountOf(page, 'X'), 2) << ::testing::PrintToString(page);
  const struct {
    const char* name;
    const char* birth;
    bool crossed;
  } cases[] = {{"Adam", "090715/0007", false}, {"Bara", "095615/0007", true}, {"Cyril", "990615/007", false},
               {"Dana", "995715/007", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Finds the child's row by first name; the ASSERT after it keeps the end iterator from being
    // dereferenced.
    const auto line = std::find_if(page.begin(), page.end(),
                                   [&c](const std::string& l) { return l.find(c.name) != std::string::npos; });
    ASSERT_NE(line, page.end());
    EXPECT_NE(line->find(c.birth), std::string::npos) << *line;
    // The row: name, surname, birth number, the mark "1" and the cross.
    EXPECT_EQ(line->ends_with("X"), c.crossed) << *line;
  }
}

TEST_F(TaxpayerDeclaration, OnlyAForeignerShowsHisDateOfBirth) {
  pel::testsupport::taxdecl::Person foreigner;
  // The flag is the one thing set on an otherwise default person, and the first employee is a
  // default person too. Their first pages are 0 and 2.
  foreigner.foreign = true;
  Start(6, {{}, foreigner});
  const auto pages = RunReportPages(194);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_FALSE(PageHas(pages[0], "01.01.1980")) << ::testing::PrintToString(pages[0]);
  EXPECT_TRUE(PageHas(pages[2], "01.01.1980")) << ::testing::PrintToString(pages[2]);
}

TEST_F(TaxpayerDeclaration, OnlyTheChildrenClaimedInTheMonthAndNoneWithoutChildren) {
  // The position in the marks string is the month, with position 0 unused. For June position 6
  // counts: Adam has '1' there, Bara '-' and Cyril '2', so Bara is left out and the other two are
  // printed.
  std::vector<Child> children = {
      {"Adam", "Novak", ".111111111111", "150101", "0007"},
      {"Bara", "Novakova", ".11111-111111", "160101", "0007"},  // not in June
      {"Cyril", "Novak", ".111112111111", "170101", "0007", 6},  // ZTP/P in June
  };
  Start(6, {{children}});
  auto pages = RunReportPages(194);
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Adam"));
  EXPECT_FALSE(PageHas(pages[0], "Bara"));
  EXPECT_TRUE(PageHas(pages[0], "Cyril"));
  // The single cross is Cyril's. Adam, born in 2015, is claimed but far below the age of 17 that
  // would give him one.
  EXPECT_EQ(CountOf(pages[0], 'X'), 1) << ::testing::PrintToString(pages[0]);
  // Report 195: the same employee, his children rows empty.
  pages = RunReportPages(195);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(PageHas(pages[0], "Zamestnanec1"));
  EXPECT_FALSE(PageHas(pages[0], "Adam"));
  EXPECT_FALSE(PageHas(pages[0], "Cyril"));
}

TEST_F(TaxpayerDeclaration, MoreThanFiveChildrenAreToldAndTheFirstFivePrinted) {
  // One child more than the form has rows for.
  Start(6, {{Children(6)}});
  const auto pages = RunReportPages(194);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(PageHas(pages[0], "Dite5"));
  EXPECT_FALSE(PageHas(pages[0], "Dite6"));
  // The message is compared in full, including the employee's number, and has to come exactly
  // once; other dialogs do not count.
  int told = 0;
  for (const auto& e : dialogs->entries())
    told += e.message.text == "Upozornění - počet dětí přesahuje počet 5-ti řádků formuláře (Os.číslo 101)" ? 1 : 0;
  EXPECT_EQ(told, 1);
}

TEST_F(TaxpayerDeclaration, TheYearOfTheFormAndNothingChosenNothingPrinted) {
  Start(6, {{}});
  // Asking for the other year moves the two forms in opposite directions: from 2026 the
  // declaration (194) goes on to 2027 and the request (199) back to 2025.
  const struct {
    int report;
    bool other_year;
    const char* year;
  } cases[] = {{194, false, "2026"}, {194, true, "2027"}, {199, false, "2026"}, {199, true, "2025"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.report << " " << c.other_year);
    (void)pel::reports::taxdecl::SetTaxFormSelector(
        [&c](auto&, const std::string& key, int mode, int& list, pel::reports::taxdecl::TTaxFormOptions& o) {
          // The selector gets a key and a mode that tell the two forms apart, and hands its choice
          // back through the references. Returning true lets the run go on; the selector set after
          // the loop returns false, and then nothing is printed.
          EXPECT_EQ(key, c.report == 194 ? "S195T" : "S200T");
          EXPECT_EQ(mode, c.report == 194 ? 41 : 42);
          o.other_year = c.other_year;
          list = -1;
          return true;
        });
    // The selector runs inside this call, while the loop variable it refers to is still alive.
    const auto pages = RunReportPages(c.report);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(PageHas(pages[0], c.year)) << ::testing::PrintToString(pages[0]);
  }
  (void)pel::reports::taxdecl::SetTaxFormSelector([](auto&, const std::string&, int, int&, auto&) { return false; });
  // The preview must not be opened at all, which an empty list of pages alone would not prove.
  int shown = 0;
  EXPECT_TRUE(RunReportPages(194, &shown).empty());
  EXPECT_EQ(shown, 0);
}

}  // namespace

namespace {

TEST_F(TaxpayerDeclaration, ThePrintedFormsReadBackFromTheirPdf) {
  std::vector<Child> children = {{"Adam", "Novak", "." + std::string(13, '2'), "095615", "0007"}};
  Start(6, {{children}, {}});
  for (int report : {194, 199}) {
    SCOPED_TRACE(report);
    // Both employees go into one PDF, so there is one text for each report.
    const auto texts = pel::testsupport::taxdecl::RunReportPdfTexts(report, run->data_dir());
    ASSERT_EQ(texts.size(), 1u);
    // Four pages, each page 1 followed by the blank page 2.
    const std::string& printed = texts[0];
    // The text has a form feed after each page, including the blank ones: two employees with two
    // pages each give four.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 4) << printed;
    const auto first = printed.find("Zamestnanec1");
    const auto second = printed.find("Zamestnanec2");
    ASSERT_NE(first, std::string::npos) << printed;
    ASSERT_NE(second, std::string::npos) << printed;
    // A page break lies before the second name, so the two employees do not share a page.
    EXPECT_LT(printed.find('\f'), second);
    for (const char* expected : {"Zkusebni firma s.r.o.", "2026"})
      EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
    // The request has no children's rows, so the birth number and the cross are looked for in the
    // declaration alone.
    if (report == 194) {
      EXPECT_NE(printed.find("095615/0007"), std::string::npos) << printed;
      EXPECT_NE(printed.find("X"), std::string::npos) << printed;
    }
  }
}

}  // namespace
