// Report 18: which children count in each variant, the three lines of a
// child, and the employee's block printed by number after the selection
// list "S19T".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/childunion/U_S_PNS.h"
#include "reports/childunion/tests/child_rows.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using pel::reports::childunion::PNSTTableIndexFilter;
using pel::reports::childunion::UnclaimedListRun;
using pel::testsupport::childunion::ChildRow;
using pel::testsupport::PageHas;

// Covers the list of children whose tax benefit was not claimed, from the check of one employee up
// to the printed page. The processed month reaches the checks through the shared UnclaimedListRun,
// which the direct tests must set before calling them. OneEmployee builds a view around a single
// employee in memory, and Key reads its child lines as text. The run by number works on children
// stored in the master file and compares variants 1 and 2 on the same data.
std::string Key(PNSTTableIndexFilter& view, int row, const std::string& key) {
  std::string text;
  double value = 0;
  EXPECT_TRUE(view.GetRowItemByKey(row, key, -1, value, text));
  return text;
}

// An employee of the children given, in a view of his own.
struct OneEmployee {
  PNSTTableIndexFilter view;
  explicit OneEmployee(const std::vector<ChildRow>& children) {
    view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    auto e = std::make_unique<pel::master::Type_Kmen_obj>();
    // Child positions in the record count from 1, hence i + 1.
    for (std::size_t i = 0; i < children.size(); ++i)
      pel::testsupport::childunion::PutChild(*e, static_cast<int>(i + 1), children[i]);
    // The employee is filled before the move, since e is null afterwards; later access goes
    // through employee().
    view.EOLKmen->Add(std::move(e));
  }
  pel::master::Type_Kmen_obj& employee() { return *view.EOLKmen->RecordAt(0); }
};

TEST(UnclaimedChildBenefit, TheVariantsLookAtTheMonthsUpToOrAtTheProcessedOne) {
  // Each character of marks is one month from January on, and N means not claimed. With March
  // processed, 1N11N counts for any month through February but not for the processed month, where
  // it has 1.
  const struct {
    std::string marks;
    const char* surname;
    bool any_month, processed_month;
  } cases[] = {
      // March: May is not looked at; February is.
      {"1111N", "Novak", false, false},
      {"1N11N", "Novak", true, false},
      {"11N", "Novak", true, true},
      // Without a surname a child never counts.
      {"NNN", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marks + c.surname);
    // Assigns the shared run state through the returned reference; the 3 is March. It is set again
    // for each row so that no row relies on an earlier one.
    UnclaimedListRun() = {1, 3};
    OneEmployee one({{"150101", "1234", c.surname, "Eva", c.marks}});
    EXPECT_EQ(pel::reports::childunion::HasChildUnclaimedInAnyMonth(one.employee()), c.any_month);
    EXPECT_EQ(pel::reports::childunion::HasChildUnclaimedInProcessedMonth(one.employee()), c.processed_month);
  }
}

TEST(UnclaimedChildBenefit, ChildLinesOfThePositionsOfTheFilteredList) {
  UnclaimedListRun() = {1, 3};
  OneEmployee one({{"150101", "1234", "Novakova", "Eva", "1N11N"},
                   {"160202", "0", "Novak", "Petr", "111"},
                   {"170303", "", "Novak", "Jan", "NN1"},
                   {"180404", "   ", "Novak", "Ota", "11N"}});
  ASSERT_TRUE(pel::reports::childunion::HasChildUnclaimedInAnyMonth(one.employee()));
  auto& view = one.view;
  // The second child claims every month: the list holds three.
  EXPECT_EQ(Key(view, 0, "_Jmeno1"), "1. Novakova Eva");
  EXPECT_EQ(Key(view, 0, "_RodCis1"), "150101/1234");
  // Every month of the year, May too.
  EXPECT_EQ(Key(view, 0, "_Datum1"), "2,5");
  // Jan is the third child stored but the second listed, because Petr is left out. The number
  // printed is the place in the filtered list.
  EXPECT_EQ(Key(view, 0, "_Jmeno2"), "2. Novak Jan");
  // With the second part of the number empty, the slash is dropped as well; the next employee's
  // child below shows the same for a part made of blanks.
  EXPECT_EQ(Key(view, 0, "_RodCis2"), "170303");
  EXPECT_EQ(Key(view, 0, "_Datum2"), "1,2");
  EXPECT_EQ(Key(view, 0, "_RodCis3"), "180404");
  // Positions past the third child are still answered, with an empty text; Key would fail if the
  // view refused them.
  for (const char* empty : {"_Jmeno4", "_RodCis4", "_Datum12"}) EXPECT_EQ(Key(view, 0, empty), "") << empty;
  // While the selection list shows the employees, the base answers.
  view.Selecting = true;
  std::string text;
  double value = 0;
  (void)view.GetRowItemByKey(0, "_Jmeno1", -1, value, text);
  EXPECT_NE(text, "1. Novakova Eva");
}

class UnclaimedChildBenefitByNumber : public pel::testsupport::ReportRunTest {
 protected:
  // Removes the selector, whose lambda refers to a local variable of the test.
  void ResetHooks() override { (void)pel::reports::SetReportEmployeeSelector({}); }
};

TEST_F(UnclaimedChildBenefitByNumber, ABlockPerEmployeeWithHisChildrenAndMonths) {
  pel::samples::RunOptions options;
  options.month = 3;
  pel::samples::RunFixture run(options);
  WriteCompany(run, {pel::testsupport::NumberedEmployee(101), pel::testsupport::NumberedEmployee(102),
                     pel::testsupport::NumberedEmployee(103)});
  const std::string master = pel::base::StartParams().GetMasterFilePath();
  // Children are written into the master file that WriteCompany has just created, by record
  // position: 1 is employee 101 and 3 is employee 103. Employee 102 stays without children.
  pel::testsupport::childunion::PutChildrenInFile(
      master, 1, {{"150101", "1234", "Novakova", "Eva", "1N1"}, {"160202", "2345", "Novak", "Petr", "111"}});
  pel::testsupport::childunion::PutChildrenInFile(master, 3, {{"170303", "3456", "Dvorak", "Jan", "11N"}});
  pel::reports::RegisterReportUnits();
  std::string key;
  (void)pel::reports::SetReportEmployeeSelector(
      [&key](pel::tableview::TExtTableIndexFilter&, const std::string& selection_key, int& list) {
        key = selection_key;
        // Returning true with -1 goes on without narrowing the choice, so both employees with
        // children remain available to the variants.
        list = -1;
        return true;
      });
  for (const int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    pel::base::StartParams().SetActionParameter(variant);
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(18, &shown);
    EXPECT_EQ(key, "S19T");
    // The blocks follow each other on one page, also when variant 1 prints two employees.
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    for (const char* text : {"Seznam dětí s neuplatněným daňovým zvýhodněním", "1. Dvorak Jan", "170303/3456"})
      EXPECT_TRUE(PageHas(page, text)) << text << "\n" << ::testing::PrintToString(page);
    // Petr's benefit is claimed in all three months, so he is missing from both variants even
    // though his sister is listed in variant 1.
    EXPECT_FALSE(PageHas(page, "Novak Petr")) << ::testing::PrintToString(page);
    // Variant 1 prints the months; variant 2 knows only March.
    EXPECT_EQ(PageHas(page, "1. Novakova Eva"), variant == 1) << ::testing::PrintToString(page);
    EXPECT_EQ(PageHas(page, "Neuplatněno v m"), variant == 1);
  }
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
  pel::base::StartParams().SetActionParameter(0);
}

}  // namespace
