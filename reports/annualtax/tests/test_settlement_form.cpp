// Report 134: the rows that are sums or conditional, the benefit block
// switching rows 24 and 25 to 34, the birth number printed as a date, the
// form's date, a page per refund of the file through the dispatcher, and
// the list screen's chosen employees in the order chosen.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reports/annualtax/U_S_RZDF.h"
#include "reports/annualtax/tests/refund_fixture.h"
#include "reports/frame/ReportUnits.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using pel::payrolldata::Type_VypRZD_obj;
using pel::reports::AnnualSettlementFormColumn;

namespace vyprzd = pel::payrolldata::vyprzd;

// A refund with the given items (all of them whole numbers), each written
// to the field of the refund's kind whose key is the item's number.
Type_VypRZD_obj Refund(const std::map<int, std::int32_t>& items) {
  // The 7, the 3 and the name come back in the sums test, as "Novak Jan" under key 5354 and
  // "OsCis_3 [7]" under key 10998.
  Type_VypRZD_obj r = pel::testsupport::annualtax::MakeRefund({7, 3, "Novak", 0, 0});
  for (const auto& [item, value] : items) {
    const platform::FieldInfo* f = platform::FindFieldByKey(vyprzd::kFields, std::to_string(item));
    // The ASSERT macros need a function that returns void, so a failure here does not stop the
    // helper and the next line has to test the pointer again.
    EXPECT_TRUE(f != nullptr && f->type == "i32") << item;
    if (f != nullptr) r.Fields().SetI32(f->offset, value);
  }
  return r;
}

}  // namespace

// Row 24 goes blank as soon as the block is filled, and the block stays blank for a plain refund.
// In the child rebate case 20000 less 15204 is the 4796 of row 28, and 15204 plus 2000 is the
// 17204 of rows 29 and 32. The two bonus cases sit on either side of the limit: 30 + 20 = 50
// leaves rows 33 and 34 empty, while 30 + 21 = 51 fills them with 30 and 21.
TEST(SettlementFormRows, TheBenefitBlockTakesRowTwentyFoursPlaceAndRowsThirtyThreeAndFourNeedFiftyOne) {
  struct Case {
    const char* what;
    std::map<int, std::int32_t> items;
    std::string row24;
    // Rows 25 to 34 (columns 65004 to 65013).
    std::vector<std::string> block;
  };
  const std::vector<std::string> empty(10, "");
  const Case cases[] = {
      {"overpaid, no benefit", {{5327, 1200}}, "+ 1200", empty},
      {"underpaid, no benefit", {{5327, -300}, {5332, 400}}, "- 300", empty},
      {"settled even", {}, "0", empty},
      {"child rebate",
       {{5324, 20000}, {5326, 22000}, {5327, 2000}, {5328, 15204}, {5329, 15204}, {5330, 0}, {5332, 0}},
       "",
       {"15204", "15204", "0", "4796", "17204", "0", "0", "17204", "2000", "0"}},
      {"bonus paid only, 50 back",
       {{5327, 30}, {5331, 6000}, {5332, 20}, {5330, 6020}},
       "",
       {"0", "0", "6020", "0", "0", "6000", "20", "20", "", ""}},
      {"bonus paid only, 51 back",
       {{5327, 30}, {5331, 6000}, {5332, 21}, {5330, 6021}},
       "",
       {"0", "0", "6021", "0", "0", "6000", "21", "21", "30", "21"}},
  };
  for (const Case& c : cases) {
    // The six cases share the same checking lines, so the trace tells which one failed.
    SCOPED_TRACE(c.what);
    const Type_VypRZD_obj r = Refund(c.items);
    EXPECT_EQ(AnnualSettlementFormColumn(r, 65003), c.row24);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(AnnualSettlementFormColumn(r, 65004 + k), c.block[k]) << "row " << 25 + k;
  }
}

TEST(SettlementFormRows, SumsOfTheDeductionsAndRebatesAndTheOwnItems) {
  // The first nine items are distinct powers of two that add up to 511, so an item left out or
  // counted twice changes the sum by an amount that names it. The other six add up to 80380: 30840
  // + 24840 + 2520 + 5040 + 16140 + 1000.
  const Type_VypRZD_obj r =
      Refund({{5318, 1}, {5319, 2}, {5341, 4}, {5333, 8}, {5321, 16}, {5343, 32}, {5322, 64}, {5344, 128},
              {5340, 256}, {5311, 30840}, {5314, 24840}, {5316, 2520}, {5317, 5040}, {5315, 16140}, {5342, 1000}});
  EXPECT_EQ(AnnualSettlementFormColumn(r, 65001), "511");
  EXPECT_EQ(AnnualSettlementFormColumn(r, 65002), "80380");
  EXPECT_EQ(AnnualSettlementFormColumn(r, 65015), "6");
  EXPECT_EQ(AnnualSettlementFormColumn(r, 5311), "30840");
  EXPECT_EQ(AnnualSettlementFormColumn(r, 5354), "Novak Jan");
  EXPECT_EQ(AnnualSettlementFormColumn(r, 10998), "OsCis_3 [7]");
}

TEST(SettlementFormRows, BirthNumberWithZeroSuffixPrintsAsTheDate) {
  struct Case {
    const char* first;
    const char* second;
    const char* printed;
  };
  // A Czech birth number holds year, month and day, with 50 added to the month for women: 855112
  // is month 51 - 50 = 1 and day 12, hence 12.1.1985. With any other suffix than the zeros, as in
  // the third case, both parts print joined by a slash.
  const Case cases[] = {{"850101", "0000", "1.1.1985"}, {"855112", "0000", "12.1.1985"}, {"850101", "1234", "850101/1234"}};
  for (const Case& c : cases) {
    Type_VypRZD_obj r = Refund({});
    r.Fields().set(vyprzd::RC1, c.first);
    r.Fields().set(vyprzd::RC2, c.second);
    EXPECT_EQ(AnnualSettlementFormColumn(r, 65014), c.printed) << c.first << "/" << c.second;
  }
}

TEST(SettlementFormRows, DatedTheLastDayOfMarchOnceItHasPassed) {
  using pel::core::PackDate;
  // From 31 March on the form carries 31.03. of the year given as the second argument, however
  // late in the year it is printed; before that it carries the day itself, as 15 February shows.
  EXPECT_EQ(pel::reports::AnnualSettlementFormDate(PackDate(1, 4, 2026), 2026), "31.03.2026");
  EXPECT_EQ(pel::reports::AnnualSettlementFormDate(PackDate(29, 12, 2026), 2026), "31.03.2026");
  EXPECT_EQ(pel::reports::AnnualSettlementFormDate(PackDate(31, 3, 2026), 2026), "31.03.2026");
  EXPECT_EQ(pel::reports::AnnualSettlementFormDate(PackDate(15, 2, 2026), 2026), "15.02.2026");
}

class SettlementFormByNumber : public pel::testsupport::ReportRunTest {};

TEST_F(SettlementFormByNumber, APagePerRefundOfTheFileInFileOrder) {
  pel::samples::RunFixture run;
  WriteCompany(run, {});
  // Zeman is written before Adam, so pages sorted by name would fail the checks below.
  Type_VypRZD_obj plain = pel::testsupport::annualtax::MakeRefund({11, 1, "Zeman", 1200, 0});
  Type_VypRZD_obj child = pel::testsupport::annualtax::MakeRefund({12, 1, "Adam", 2000, 0});
  child.Fields().set(vyprzd::SLEVA_DETI, 15204);
  child.Fields().set(vyprzd::SLEVA_DETI_UPLATNENA, 15204);
  pel::testsupport::annualtax::WriteRefundFile({plain, child});
  // The units have to be registered before report 134 can be run by its number.
  pel::reports::RegisterReportUnits();
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(134, &shown);
  EXPECT_EQ(shown, 1);
  // This has to be an ASSERT: the checks below index both pages, and with fewer of them they would
  // read past the end.
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Zeman Jan")) << ::testing::PrintToString(pages[0]);
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "+ 1200"));
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "2025"));
  EXPECT_TRUE(pel::testsupport::PageHas(pages[1], "Adam Jan"));
  EXPECT_TRUE(pel::testsupport::PageHas(pages[1], "15204"));
  // Adam's 2000 would print as "+ 2000" in row 24 if the child rebate did not blank that row.
  EXPECT_FALSE(pel::testsupport::PageHas(pages[1], "+ 2000"));
  // A dialog raised during the run fails the test and shows its caption and text.
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}

TEST_F(SettlementFormByNumber, TheListScreensChosenEmployeesInTheOrderChosen) {
  pel::samples::RunFixture run;
  WriteCompany(run, {});
  const std::vector<Type_VypRZD_obj> refunds = {pel::testsupport::annualtax::MakeRefund({11, 1, "Zeman", 1200, 0}),
                                                pel::testsupport::annualtax::MakeRefund({12, 1, "Adam", 800, 0}),
                                                pel::testsupport::annualtax::MakeRefund({13, 1, "Hora", 500, 0})};
  // 99 has no refund; 12 is not chosen.
  const std::vector<std::int32_t> ids = {13, 99, 11};
  int shown = 0;
  const auto pages = pel::testsupport::CapturePreviewPages(
      [&] { pel::reports::PrintAnnualSettlementForm(&refunds, &ids); }, &shown);
  // The form is released only after its pages have been captured.
  pel::reports::FreeAnnualSettlementForm();
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Hora Jan")) << ::testing::PrintToString(pages[0]);
  EXPECT_TRUE(pel::testsupport::PageHas(pages[1], "Zeman Jan")) << ::testing::PrintToString(pages[1]);
  for (const auto& page : pages) EXPECT_FALSE(pel::testsupport::PageHas(page, "Adam Jan"));
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}
