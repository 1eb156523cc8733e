// Report 52: which employees and children the list keeps for the month
// range (the 18th birthday by the range's end in variant 1), the months
// text of a claim, the employee's number and name on his first child's
// line only, and the run by number with its refusal when nobody is listed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/childunion/ReportOrder.h"
#include "reports/childunion/U_S_PSt.h"
#include "reports/childunion/tests/child_rows.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using pel::reports::childunion::StudyListRun;
using pel::testsupport::PageHas;

using pel::testsupport::childunion::ChildRow;
using pel::testsupport::childunion::PutChild;

// Puts one child into an otherwise blank employee and reads it back through the rebate list, so
// the checks see a row built the way the report builds it. The row is returned by value because
// the employee ends with this function.
pel::payrolldata::Type_SlevaDeti_obj StudyConfirmationChildrenRow(const ChildRow& c) {
  pel::master::Type_Kmen_obj e;
  // Children are numbered from 1 in the record, while the list built from it counts from 0.
  PutChild(e, 1, c);
  auto& list = pel::payrolldata::BuildChildRebateList(e);
  EXPECT_EQ(list.Count(), 1);
  return *list.RecordAt(0);
}

// Replaces the whole run state that the report's functions share, grouping and page break
// included. A test that needs those flags has to set them after this call. The year 2026 is also
// the one PutChild writes into the claims.
void SetRange(int from, int to, int processed = 6, int variant = 1) {
  auto& run = StudyListRun();
  run = {};
  run.variant = variant;
  run.from = {static_cast<std::uint8_t>(from), 2026};
  run.to = {static_cast<std::uint8_t>(to), 2026};
  run.processed = {static_cast<std::uint8_t>(processed), 2026};
}

TEST(StudyListChildMonths, MarksOfTheRangeWithTheSevereDisabilityFlags) {
  // Each character stands for a month from January. In the marks a '0' is written for a blank; in
  // the flags a '1' stands for a set one. The second case has mark 1 and the flag in March and 'N'
  // in April, so March alone is listed, as "3zt".
  const struct {
    int from, to;
    std::string marks, ztpp;
    const char* expected;
  } cases[] = {
      {3, 4, "001N", "", "3"},
      {3, 4, "001N", "001", "3zt"},
      {3, 5, "00123", "0001", "3,4zt,5"},
      {1, 3, "111", "xxx", "1,2,3 (ztpp v celém období)"},
      // Nothing claimed: no text, not even the whole-period note.
      {1, 2, "NN", "xx", ""},
      // A single month shows its mark.
      {4, 4, "0002", "", "2"},
      {4, 4, "0002", "000x", "2 (ztpp)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Working copies, since the table is constant and the readable digits still have to be turned
    // into stored values.
    std::string marks = c.marks, ztpp = c.ztpp;
    for (char& ch : marks)
      if (ch == '0') ch = ' ';
    // A '0' may stay as it is, because PutChild sets the flag for 'x' alone.
    for (char& ch : ztpp)
      if (ch == '1') ch = 'x';
    SetRange(c.from, c.to);
    EXPECT_EQ(pel::reports::childunion::ClaimedMonthsText(StudyConfirmationChildrenRow({"100101", "1234", "Malá", "Eva", marks, ztpp})),
              c.expected);
  }
}

TEST(StudyListChildMonths, AChildCountsWithABirthNumberAndAClaimInTheRange) {
  // March and April, the third and fourth characters of the marks below.
  SetRange(3, 4);
  using pel::reports::childunion::IsChildClaimedInRange;
  // Claimed in the first month of the range only, and in the next check in the last one only;
  // either is enough.
  EXPECT_TRUE(IsChildClaimedInRange(StudyConfirmationChildrenRow({"100101", "1234", "A", "B", "  1"})));
  EXPECT_TRUE(IsChildClaimedInRange(StudyConfirmationChildrenRow({"100101", "1234", "A", "B", "   3"})));
  // Marked in January, February and June, but 'N' in both months of the range.
  EXPECT_FALSE(IsChildClaimedInRange(StudyConfirmationChildrenRow({"100101", "1234", "A", "B", "11NNN1"})));
  // Claimed in both months, yet a birth number of zeros counts as none.
  EXPECT_FALSE(IsChildClaimedInRange(StudyConfirmationChildrenRow({"000000", "", "A", "B", "1111"})));
}

TEST(StudyListOrder, OrdersGiveTheirSortAndTheVariantsTheirOrders) {
  using pel::reports::childunion::StudyListSortNumber;
  // The order the user picks and the sort number of the list are two numberings, and each of the
  // four pairs is pinned here.
  EXPECT_EQ(StudyListSortNumber(1), 7);
  EXPECT_EQ(StudyListSortNumber(2), 2);
  EXPECT_EQ(StudyListSortNumber(3), 5);
  EXPECT_EQ(StudyListSortNumber(4), 1);
  using pel::reports::childunion::ReportOrderRefusal;
  const pel::reports::childunion::TReportOrderRules rules{{1, 2}, {1, 2}};
  EXPECT_EQ(ReportOrderRefusal(3, true, false, rules), "Zvolené třídění neodpovídá možnosti sdružovat do skupiny");
  // Both variants clash with order 3, but a single text comes back and grouping is the one
  // reported.
  EXPECT_EQ(ReportOrderRefusal(3, true, true, rules), "Zvolené třídění neodpovídá možnosti sdružovat do skupiny");
  EXPECT_EQ(ReportOrderRefusal(3, false, true, rules), "Zvolené třídění neodpovídá možnosti stránkování");
  // Order 3 is fine as long as neither variant is chosen.
  EXPECT_EQ(ReportOrderRefusal(3, false, false, rules), "");
  EXPECT_EQ(ReportOrderRefusal(2, true, true, rules), "");
}

class StudyListRendered : public pel::testsupport::recap::RecapPeriod {};

TEST_F(StudyListRendered, EighteenByTheEndOfTheRangeAndTheEmployeeOnHisFirstLine) {
  // January to June 2026 in variant 1, so a child has to reach eighteen by the end of June.
  SetRange(1, 6);
  pel::reports::childunion::PstTTableIndexFilter view;
  // Two employees of the same department, numbered 501 and 502.
  Fill(view, {{1, {}, {{"Y1a", "501"}}}, {1, {}, {{"Y1a", "502"}}}});
  const std::string six = "111111";
  // Born in June and July of 2008.
  PutChild(*view.EOLKmen->RecordAt(0), 1, {"080615", "1234", "Juniova", "Ema", six});
  // Eighteen on 15 July 2026, after the range ends, so this child is left out, while the one born
  // on 15 June 2008 is kept.
  PutChild(*view.EOLKmen->RecordAt(0), 2, {"080715", "2345", "Juliova", "Iva", six});
  // The claim ends in May, which gives the row an end to print; the other children have open
  // claims.
  PutChild(*view.EOLKmen->RecordAt(0), 3, {"070115", "3456", "Starsi", "Jan", six, "", 1, 5});
  // The second part of the birth number is empty and the child is still listed. The marks start
  // with two blanks, so the claim covers March and April.
  PutChild(*view.EOLKmen->RecordAt(1), 1, {"080115", "", "Lednova", "Ada", "  11"});
  view.ResetAliases();
  auto job = std::make_unique<pel::reports::childunion::TPstKovraSes>(
      pel::reports::childunion::BuildStudyConfirmationChildLayout, &view, false);
  ASSERT_TRUE(pel::reports::childunion::PrepareStudyConfirmationChildJob(*job));
  // Four children were written and the one born in July is missing.
  ASSERT_EQ(job->RowTable()->Count(), 3);
  const auto cell = [&job](int row, int column) { return job->RowTable()->GetCellText(row, column); };
  // Sorted by birth number: 070115 before 080615.
  EXPECT_EQ(cell(0, 5), "Starsi Jan");
  // The employee's number stands on his first child in sorted order, not on the first one written.
  EXPECT_EQ(cell(0, 3), "501");
  EXPECT_EQ(cell(0, 9), "05/2026");
  EXPECT_EQ(cell(1, 5), "Juniova Ema");
  // The second child of the same employee has neither number nor name of the employee, but the
  // department number is repeated.
  EXPECT_EQ(cell(1, 3), "");
  EXPECT_EQ(cell(1, 4), "");
  EXPECT_EQ(cell(1, 1), "1");
  // An open claim shows dashes instead of an end.
  EXPECT_EQ(cell(1, 9), "--");
  EXPECT_EQ(cell(2, 5), "Lednova Ada");
  // A new employee starts, so the number is printed again.
  EXPECT_EQ(cell(2, 3), "502");
  EXPECT_EQ(cell(2, 10), "3,4");
  const auto pages = pel::testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  for (const char* text : {"Seznam dětí pro potvrzení o studiu v období: 01/2026 - 06/2026", "Juniova Ema", "080615",
                           "1,2,3,4,5,6", "Uplatněné mě"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << ::testing::PrintToString(pages[0]);
  // The child was dropped from the table, and this confirms that no other part of the page names
  // her.
  EXPECT_FALSE(PageHas(pages[0], "Juliova")) << ::testing::PrintToString(pages[0]);

  // Variant 2 lists every claimed child.
  SetRange(1, 6, 6, 2);
  // The view and its employees are used again for a second job, with just the run's variant
  // changed.
  view.ResetAliases();
  auto all = std::make_unique<pel::reports::childunion::TPstKovraSes>(
      pel::reports::childunion::BuildStudyConfirmationChildLayout, &view, false);
  ASSERT_TRUE(pel::reports::childunion::PrepareStudyConfirmationChildJob(*all));
  // The three from before and the child who turns eighteen in July.
  EXPECT_EQ(all->RowTable()->Count(), 4);
}

TEST_F(StudyListRendered, GroupedByDepartmentWithItsNameAndAPageEach) {
  pel::reports::childunion::PstTTableIndexFilter view;
  // Two employees in department 3 and one in department 8, so a break by department gives two
  // groups.
  Fill(view, {{3, {}, {{"Y1a", "501"}}}, {3, {}, {{"Y1a", "502"}}}, {8, {}, {{"Y1a", "503"}}}});
  // The birth numbers 150101 to 150103 rise with the employees, which keeps 503 in the last row.
  // These children are far from eighteen, so the test runs in variant 2.
  for (int i = 0; i < 3; ++i)
    PutChild(*view.EOLKmen->RecordAt(i), 1, {"15010" + std::to_string(i + 1), "1234", "Dite", "Ema", "111"});
  // The view owns the department names and finds them by number.
  view.EOLNazUt = std::make_unique<pel::payrolldata::TExtObjectListNazUt>();
  for (const auto& [number, name] : {std::pair{3, "Dílna"}, {8, "Sklad"}}) {
    auto unit = std::make_unique<pel::payrolldata::Type_NazUt_obj>();
    unit->SetNumber(number);
    unit->SetName(name);
    view.EOLNazUt->Add(std::move(unit));
  }
  // The page count follows the page break alone: two departments give two pages with or without
  // grouping.
  const struct {
    bool grouping, page_break;
    std::size_t pages;
  } cases[] = {{true, false, 1}, {true, true, 2}, {false, true, 2}, {false, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.grouping) + std::to_string(c.page_break));
    // Has to come before the two flags, as it resets the whole run.
    SetRange(2, 3, 6, 2);
    StudyListRun().grouping = c.grouping;
    StudyListRun().page_break = c.page_break;
    view.ResetAliases();
    auto job = std::make_unique<pel::reports::childunion::TPstKovraSes>(
      pel::reports::childunion::BuildStudyConfirmationChildLayout, &view, false);
    ASSERT_TRUE(pel::reports::childunion::PrepareStudyConfirmationChildJob(*job));
    // The name and number of the department are in the table in all four cases; grouping changes
    // only how they are printed.
    EXPECT_EQ(job->RowTable()->GetCellText(2, 0), "Sklad");
    EXPECT_EQ(job->RowTable()->GetCellText(1, 1), "3");
    const auto pages = pel::testsupport::RenderReportPages(*job);
    ASSERT_EQ(pages.size(), c.pages) << ::testing::PrintToString(pages);
    const auto lines = pel::testsupport::recap::AllLines(pages);
    // Counts lines, not occurrences, so a text found twice in one line counts once.
    const auto count = [&lines](const std::string& text) {
      return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
    };
    // The department heads its group; without grouping the number is on
    // the employee's line instead.
    EXPECT_EQ(count("Dílna"), c.grouping ? 1 : 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(count("Sklad"), c.grouping ? 1 : 0);
    // Each child is claimed from January to March, and the range cuts that to February and March
    // on all three lines.
    EXPECT_EQ(count("2,3"), 3);
    if (c.page_break) {
      // The second page belongs to department 8, so its one employee has to be on it.
      EXPECT_TRUE(PageHas(pages[1], "503"));
    }
  }
}

TEST_F(StudyListRendered, LeaversWithinTheRangeOnlyAmongTheFormerEmployees) {
  SetRange(3, 5);
  pel::master::Type_Kmen_obj e;
  // The range is March to May. States 0 and 7 are listed without an end date, 8 and 28 are not
  // listed. States 21 and 27 depend on the date: for 21 an end on 1 April is listed, but one on 1
  // March, the first day of the range, is not, and neither is a missing date. For 27 an end on 1
  // June, the day after the range, is listed.
  const struct {
    int state;
    const char* end;
    bool listed;
  } cases[] = {{0, "", true},          {7, "", true},           {8, "", false},          {21, "01.04.2026", true},
               {21, "01.03.2026", false}, {27, "01.06.2026", true}, {28, "01.04.2026", false}, {21, "", false}};
  // One record serves all cases. Both items are written on each pass, so no case inherits the
  // state or date of the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + c.end);
    ASSERT_TRUE(e.SetItemByKey("Y10d", std::to_string(c.state)));
    ASSERT_TRUE(e.SetItemByKey("Y10abc", c.end));
    EXPECT_EQ(pel::reports::childunion::IsStudyListEmployee(e), c.listed);
  }
}

class StudyListByNumber : public pel::testsupport::ReportRunTest {
 protected:
  // The hooks installed by the tests capture their local variables by reference, so they must not
  // stay installed after the test.
  void ResetHooks() override {
    (void)pel::reports::SetReportMonthRangeAsker({});
    (void)pel::reports::childunion::SetReportOrderDialog({});
  }
};

TEST_F(StudyListByNumber, AllClaimsOfTheMonthAndNobodyOfAgeRefused) {
  pel::samples::RunOptions options;
  options.month = 3;
  pel::samples::RunFixture run(options);
  auto a = pel::testsupport::NumberedEmployee(101);
  a.children = "12";
  auto b = pel::testsupport::NumberedEmployee(102);
  WriteCompany(run, {a, b});
  // Report 52 is started by its number, which works only once the units are registered.
  pel::reports::RegisterReportUnits();
  int asked = 0;
  (void)pel::reports::SetReportMonthRangeAsker([&asked](int current, int& from, int& to) {
    ++asked;
    // Takes the offered month as both ends, so the range is March alone.
    from = to = current;
    return true;
  });
  std::vector<std::string> names;
  bool cancel = false;
  (void)pel::reports::childunion::SetReportOrderDialog(
      [&](const std::vector<std::string>& order_names, const std::string&, const std::string&, bool& page_break,
          bool& grouping, int& order, const pel::reports::childunion::TReportOrderRules&) {
        // Keeps the offered names for the check below; the dialog itself is never shown.
        names = order_names;
        // Order 3 is allowed only without grouping and page break, so both are switched off with
        // it.
        order = 3;
        page_break = grouping = false;
        return !cancel;
      });
  // The action parameter gives the report its variant.
  pel::base::StartParams().SetActionParameter(2);
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(52, &shown);
  // The range is asked for because the processed month is March; the next test shows that January
  // goes without the question.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(names, (std::vector<std::string>{"1...Útvar + Jméno", "2...Útvar + Osobní číslo", "3...Jméno",
                                             "4...Osobní číslo"}));
  ASSERT_EQ(pages.size(), 1u);
  // The processed month alone: the claim's period and its mark.
  for (const char* text :
       {"Seznam uplatňovaného zvýhodnění na děti v měsíci: 03/2026", "150101 / 1006", "150102 / 1005", "Výše zvýh. na dítě", "01/2020 --"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << ::testing::PrintToString(pages[0]);
  // A run that prints must not leave any message behind.
  EXPECT_TRUE(dialogs->entries().empty());

  // None of the children is eighteen.
  pel::base::StartParams().SetActionParameter(1);
  // Variant 1 over the same data: the listed children are born in 2015 and are eleven in 2026, so
  // nobody qualifies and a message takes the place of the pages.
  EXPECT_TRUE(pel::testsupport::RunReportPages(52, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u);
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Informace");
  EXPECT_EQ(dialogs->entries()[0].message.text, "Sestavě nevyhovuje ani jeden zaměstnanec");
  // Emptied so that the last check sees only what the cancelled run adds.
  dialogs->clear();

  // Cancelling the order ends the run silently.
  cancel = true;
  // The variant is still 1, which would end in the message about no employee. Its absence shows
  // that the cancelled order stops the run before that point.
  EXPECT_TRUE(pel::testsupport::RunReportPages(52, &shown).empty());
  EXPECT_TRUE(dialogs->entries().empty());
  // The start parameters are shared by the whole process, so the variant is put back for the tests
  // that follow.
  pel::base::StartParams().SetActionParameter(0);
}

TEST_F(StudyListByNumber, JanuaryIsTheRangeWithoutAskingAndACancelledRangeEndsTheRun) {
  // January and April run through the same steps, and just the processed month decides whether the
  // range is asked for.
  for (const int month : {1, 4}) {
    SCOPED_TRACE(month);
    pel::samples::RunOptions options;
    options.month = month;
    // Made anew on each pass, so the second month does not work on the files of the first.
    pel::samples::RunFixture run(options);
    auto a = pel::testsupport::NumberedEmployee(101);
    a.children = "3";
    WriteCompany(run, {a});
    pel::reports::RegisterReportUnits();
    int asked = 0;
    (void)pel::reports::SetReportMonthRangeAsker([&asked](int, int&, int&) {
      ++asked;
      // Answers as a cancelled question; January must print in spite of it.
      return false;
    });
    pel::base::StartParams().SetActionParameter(2);
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(52, &shown);
    if (month == 1) {
      // The range can only be January to January here, so there is nothing to ask.
      EXPECT_EQ(asked, 0);
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_TRUE(PageHas(pages[0], "Seznam uplatňovaného zvýhodnění na děti v měsíci: 01/2026"))
          << ::testing::PrintToString(pages[0]);
    } else {
      // April asks once, and the refusal ends the run without a page shown.
      EXPECT_EQ(asked, 1);
      EXPECT_TRUE(pages.empty());
      EXPECT_EQ(shown, 0);
    }
    // Neither the printed nor the cancelled run may show a message.
    EXPECT_TRUE(dialogs->entries().empty());
    pel::base::StartParams().SetActionParameter(0);
    // The next pass registers the units again, so the ones from this pass are removed first.
    pel::reportengine::dispatch::ClearReportUnits();
    (void)pel::reports::SetReportMonthRangeAsker({});
  }
}

}  // namespace
