/*
 * Checks the wage recapitulation at three levels: items worked out from one employee's month,
 * running sums per department and company, and rows as printed. Invented wage sheets go in through
 * View, which builds and fills the filter that the other helpers read, so it has to come before
 * Column or Render. Column also needs PrepareSums, while Render goes through
 * PreparePaymentRecapJob. The last test turns to the liability insurance report and stores its own
 * quarterly bases for it. The recapitulation keeps state outside the fixture, which TearDown
 * resets between tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "payrolldata/accounting/liability_insurance_bases.h"
#include "payrolldata/constants/LegalConstants.h"
#include "reports/recap/WageRecap.h"
#include "reports/recap/tests/recap_fixture.h"

namespace {

using namespace pel;
using testsupport::recap::Person;
using testsupport::recap::TrailingFigures;
using testsupport::recap::Value;

class PaymentRecap : public testsupport::recap::RecapPeriod {
 protected:
  // The job goes before the view because it was created over *view. The recapitulation's own state
  // outlives both, so it is set back to its default here; otherwise what one test left there could
  // reach the next.
  void TearDown() override {
    job.reset();
    view.reset();
    reports::PaymentRecapState() = {};
    RecapPeriod::TearDown();
  }

  // Replaces the current view by one over the given people for months from..to of 2026. The mode
  // follows the range: equal months give 1, a real range gives 3. The defaults stand for March
  // alone with variant 0.
  reports::RVLTTableIndexFilter& View(const std::vector<Person>& people, int from = 3, int to = 3, int variant = 0) {
    view = std::make_unique<reports::RVLTTableIndexFilter>();
    view->FromMonth = from;
    view->ToMonth = to;
    view->Mode = from == to ? 1 : 3;
    view->Variant = variant;
    view->Year = 2026;
    return Fill(*view, people);
  }

  // Reads one cell of the sums by its key. Column 1 is DPP, 2 DPČ, 3 OSTATNÍ and 4 their total;
  // company picks the company's running sum instead of the department's. A key that is not found
  // fails the expectation without ending the test.
  std::int32_t Column(int row, int item, int column, bool company) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByKey(row, reports::RecapColumnName(item, column, company), -1, value, text));
    return static_cast<std::int32_t>(value);
  }

  // Lays the current view out as a job and returns its pages as lines of text. The job stays in
  // the fixture until the next Render or TearDown.
  std::vector<testsupport::ReportPage> Render() {
    job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaymentRecapLayout, *view);
    job->SetOutputFile(period.data_dir() + "recap.pts");
    reports::PreparePaymentRecapJob(*job, *view);
    return testsupport::recap::RenderRowLines(*job);
  }

  // Declared before job, so that plain destruction of the fixture also takes the job down first.
  std::unique_ptr<reports::RVLTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

TEST_F(PaymentRecap, ItemValuesFollowTheVariantCodeAndTheActivity) {
  // One person's sheet for March and the items expected of it. Items that a case does not list are
  // not checked.
  struct Case {
    const char* what;
    int variant;
    // The key "M_VyplacenaMzd " carries a trailing blank, which belongs to the name. A payout of
    // 500 with M_CistaPronajemZam 7 and S_DoplatekNaUc 3 makes item 82 500 + 7 + 3 = 510, while
    // -500 turns into 500 in item 81 and leaves 82 at 0.
    std::vector<Value> sheet;
    // Expected figure by item number. A base of 30 000 may be split: with 5 000 in
    // M_VZSocPojRizikoveZam, 25 000 stays in item 87 and 5 000 goes to 88. When M_VZSocPojHasic or
    // M_VZSocPojSleva covers the whole base, 87 is 0 and the amount stands in 89 or 90.
    std::map<int, std::int32_t> items;
  };
  // The amounts are distinct, so one that moves between items can be followed. Without a variant,
  // item 14 is 5 + 7 + 11 + 2 + 13 = 38; code 30 moves the 7 to item 9, giving 10 + 7 = 17 there
  // and leaving 31.
  const std::vector<Value> supplements = {{"M_PripPresc", 10}, {"M_PripSobNed", 5}, {"M_PripPreferen", 7},
                                          {"M_PripProstredi", 11}, {"M_PripVedeni", 2}, {"M_PripValor", 13},
                                          {"M_PripSvatek", 50}};
  // Without a variant, item 17 is 1 + 2 + 4 = 7. Code 70 leaves the 2 out and gives 5; code 72
  // moves the 4 to item 41, so 17 falls to 3 and 41 grows from 10 to 14.
  const std::vector<Value> premiums = {{"M_Prem_Nakl", 1}, {"M_Premie1", 2}, {"M_Premie7", 4}, {"M_Odstupne_Ost", 10}};
  // Two cases turn on rounding up. The employee's social insurance is 7.1 % of 30 001, or 2
  // 130.071, hence 2 131, and less the discount of 100 it is 2 031; for the remainder of a
  // concurrent employment the fraction is dropped, giving 2 130. The employer's health insurance
  // is the whole premium less the employee's share: 13.5 % of 30 001 is 4 050.135, hence 4 051,
  // and minus 1 350 that is 2 701.
  const Case cases[] = {
      {"other base pay", 0, {{"M_PodilMzd", 100}, {"M_StalaMzda", 20}, {"M_ZaklMzdOstat", 3}}, {{4, 123}, {6, 3}}},
      {"other base pay, code 51", 51, {{"M_PodilMzd", 100}, {"M_StalaMzda", 20}, {"M_ZaklMzdOstat", 3}}, {{4, 120}}},
      {"supplements", 0, supplements, {{8, 50}, {9, 10}, {14, 38}}},
      {"supplements, code 30", 30, supplements, {{9, 17}, {14, 31}}},
      {"supplements, code 70", 70, supplements, {{9, 10}, {14, 18}}},
      {"a statutory body's member gets no supplements, and his remuneration counts",
       0,
       [&] {
         // The seven supplements make 98, so item 38 is 1 000 + 20 000 + 98 = 21 098. The 70 goes
         // to item 39, and item 3 still shows the monthly wage although 38 counts it too. Activity
         // 4 brings this about: the next case has no activity and expects 0 in both items.
         auto v = supplements;
         v.push_back({"KD_DruhCinnosti", 4});
         v.push_back({"M_OdmenyStatOrg", 1000});
         v.push_back({"M_MesMzd", 20000});
         v.push_back({"M_TantiemyStatOrg", 70});
         return v;
       }(),
       // The remuneration and every wage item of the first list, supplements included.
       {{8, 0}, {9, 0}, {14, 0}, {38, 21098}, {39, 70}, {3, 20000}}},
      {"remuneration of the board only for its members", 0, {{"M_OdmenyStatOrg", 1000}, {"M_MesMzd", 20000}},
       {{38, 0}, {39, 0}}},
      {"premiums", 0, premiums, {{17, 7}, {19, 2}, {41, 10}}},
      {"premiums, code 70", 70, premiums, {{17, 5}, {41, 10}}},
      {"premiums, code 72", 72, premiums, {{17, 3}, {41, 14}}},
      {"employee social insurance: a fraction above a thousandth is a crown",
       0,
       {{"M_ZaklPojSoc", 30001}, {"KD_SrazitPojistneSoc", 1}, {"M_SlevaDuch", 100}},
       {{58, 2031}}},
      {"employee social insurance of a concurrent employment's remainder",
       0,
       {{"M_ZaklPojSoc", 30001}, {"M_ZaklSocPojSoubeh", 1}, {"KD_SrazitPojistneSoc", 1}},
       {{58, 2130}}},
      {"employer health insurance", 0, {{"M_ZaklPojZdrav", 30001}, {"S_ZdrPoj", 1350}}, {{94, 2701}}},
      {"employer health insurance of a concurrent employment", 0,
       {{"M_ZaklPojZdrav", 30001}, {"KD_Soubeh", 1}}, {{94, 0}}},
      {"a negative payout is an overpayment", 0, {{"M_VyplacenaMzd ", -500}, {"S_DoplatekNaUc", 3}},
       {{81, 500}, {82, 0}, {83, 0}, {85, 3}}},
      {"a payout", 0, {{"M_VyplacenaMzd ", 500}, {"M_CistaPronajemZam", 7}, {"S_DoplatekNaUc", 3}},
       {{81, 0}, {82, 510}, {83, 500}, {84, 0}, {86, 7}}},
      {"refunds lower the sums", 0, {{"S_VratkaDane", 200}, {"S_Srz46", 30}}, {{77, -200}, {78, -30}}},
      {"ordinary base", 0, {{"KD_JePojisten", 1}, {"M_ZaklPojSoc", 30000}}, {{87, 30000}, {88, 0}, {89, 0}}},
      {"high-risk part of the base", 0,
       {{"KD_JePojisten", 4}, {"M_ZaklPojSoc", 30000}, {"M_VZSocPojRizikoveZam", 5000}}, {{87, 25000}, {88, 5000}}},
      {"rescue service", 0, {{"KD_JePojisten", 1}, {"M_ZaklPojSoc", 30000}, {"M_VZSocPojHasic", 30000}},
       {{87, 0}, {89, 30000}}},
      {"discounted base", 0, {{"KD_JePojisten", 1}, {"M_ZaklPojSoc", 30000}, {"M_VZSocPojSleva", 30000}},
       {{87, 0}, {90, 30000}}},
      {"no base of the uninsured", 0, {{"KD_JePojisten", 0}, {"M_ZaklPojSoc", 30000}}, {{87, 0}, {90, 0}}},
      {"item 32 is always 0", 0, {{"M_NahrPriVyluce", 40}}, {{31, 40}, {32, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The items are computed straight from the record, without PrepareSums, so a failure here
    // points at the rule for one month and not at the summing.
    auto& v = View({{1, c.sheet}}, 3, 3, c.variant);
    reports::TRecapMonthValues values;
    reports::RecapMonthValuesOf(*v.EOLKmen->RecordAt(0, -1), 3, c.variant, 2026, values);
    for (const auto& [item, expected] : c.items) EXPECT_EQ(values.item[static_cast<std::size_t>(item)], expected) << item;
  }
}

TEST_F(PaymentRecap, WhoIsListed) {
  struct Case {
    const char* what;
    Person person;
    // The mode goes to the row filter directly: 1 for one month, 3 for a range, 2 for the
    // liability insurance. The view below is built for March in each case.
    int mode, from, to;
    bool listed;
  };
  // The first two cases share one sheet with a wage in month 2: it lies outside 3..3 but inside
  // 1..3. Later ones show that sick days, or a Y10d entry with no figure at all, are enough to be
  // listed.
  const Case cases[] = {
      {"nothing in the months", {1, {{"M_MesMzd", 1000, 2}}}, 1, 3, 3, false},
      {"a wage item", {1, {{"M_MesMzd", 1000, 2}}}, 3, 1, 3, true},
      {"sick days", {1, {{"KD_Nemoc", 5}}}, 1, 3, 3, true},
      {"maternity leave without a figure", {1, {}, {{"Y10d", "3"}}}, 1, 3, 3, true},
      {"the discounted base", {1, {{"M_VZSocPojSleva", 20000}}}, 1, 3, 3, true},
      // Not only the first 50 deductions: a numbered one adds to item 75.
      {"only a numbered deduction", {1, {{"S_Srz60", 150}}}, 1, 3, 3, true},
      {"the liability insurance lists everyone", {1, {}}, 2, 3, 3, true},
  };
  for (const Case& c : cases) {
    auto& v = View({c.person});
    EXPECT_EQ(reports::PaymentRecapRowFilter(*v.EOLKmen->RecordAt(0, -1), c.mode, c.from, c.to), c.listed) << c.what;
  }
}

TEST_F(PaymentRecap, PrintedItemsByVariantCode) {
  struct Case {
    int variant;
    // Items that must be missing from the page. Each number up to kRecapItemCount is tested, so an
    // item not named here must be printed.
    std::set<int> hidden;
  };
  // Items 87 to 92 stay off the page under each code tested here. Item 87, for one, is computed
  // all the same, as the item values above show.
  std::set<int> bases;
  for (int i = 87; i <= 92; ++i) bases.insert(i);
  auto with = [&](std::set<int> s) {
    s.insert(bases.begin(), bases.end());
    return s;
  };
  // Code 53 differs from 0 in item 6 alone, which it prints. Code 70 brings back rows such as 12
  // and 13 and hides 35, 36 and 53 instead.
  const Case cases[] = {
      {0, with({6, 12, 13, 18, 19, 20, 23, 32, 34, 49, 50, 51, 52, 68, 69, 70, 71})},
      {53, with({12, 13, 18, 19, 20, 23, 32, 34, 49, 50, 51, 52, 68, 69, 70, 71})},
      {70, with({6, 32, 35, 36, 53})},
  };
  for (const Case& c : cases)
    for (int i = 1; i <= reports::kRecapItemCount; ++i)
      EXPECT_EQ(reports::IsRecapItemPrinted(i, c.variant), !c.hidden.contains(i)) << c.variant << " item " << i;
}

TEST_F(PaymentRecap, TheActivityOfEachMonthChoosesTheColumn) {
  // Activity and wage are set for the same month, because the activity is looked up month by
  // month.
  auto wage = [](std::int32_t activity, std::int32_t amount, int month = 3) {
    return std::vector<Value>{{"KD_DruhCinnosti", activity, month}, {"M_MesMzd", amount, month}};
  };
  auto join = [](std::vector<Value> a, const std::vector<Value>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Each amount has its own decimal place, so a sum shows who went into it. Column 1 gets 1 + 10 +
  // 100 000 of January, column 2 gets 100 + 200 000 of February, column 3 gets 1 000 + 10 000. The
  // last person counts in two columns because the activity changes between the months.
  View({{1, wage(2, 1)}, {1, wage(22, 10)}, {1, wage(1, 100)}, {1, wage(4, 1000)}, {1, wage(0, 10000)},
        {1, join(wage(2, 100000, 1), wage(1, 200000, 2))}},
       1, 3);
  view->PrepareSums(-1);
  // The sums run on from row to row, so the last of the six rows holds them complete. With a
  // single department, the company's total equals the department's.
  const int last = 5;
  // DPP takes activities 2 and 22, DPČ 1, OSTATNÍ the rest; the range adds
  // each month in the column of that month's activity.
  EXPECT_EQ(Column(last, 3, 1, false), 100011);
  EXPECT_EQ(Column(last, 3, 2, false), 200100);
  EXPECT_EQ(Column(last, 3, 3, false), 11000);
  EXPECT_EQ(Column(last, 3, 4, false), 311111);
  EXPECT_EQ(Column(last, 3, 4, true), 311111);
}

TEST_F(PaymentRecap, DepartmentSumsStartAgainWhereverTheDepartmentChanges) {
  // The base is needed beside the wage, as item 93 is worked out from it, and KD_JePojisten 1
  // makes it count.
  auto wage = [](std::int32_t amount) {
    return std::vector<Value>{{"M_MesMzd", amount}, {"KD_JePojisten", 1}, {"M_ZaklPojSoc", amount}};
  };
  // Department 1 comes back after department 2, and its second run starts from zero: the last row
  // shows 8 000, not 3 000 + 8 000, while the company goes on from 43 000 to 51 000.
  View({{1, wage(1000)}, {1, wage(2000)}, {2, wage(40000)}, {1, wage(8000)}});
  view->PrepareSums(-1);
  struct Expected {
    std::int32_t department, company;
  };
  const Expected rows[] = {{1000, 1000}, {3000, 3000}, {40000, 43000}, {8000, 51000}};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Column(r, 3, 3, false), rows[r].department) << r;
    EXPECT_EQ(Column(r, 3, 4, false), rows[r].department) << r;
    EXPECT_EQ(Column(r, 3, 3, true), rows[r].company) << r;
  }
  // The employer's levy is worked out on the bases summed, not summed
  // employee by employee.
  const std::int32_t levy = payrolldata::EmployerSocialLevy(51000, 0, 0, 0, 0, 0, core::TYPOBDOBI{3, 2026});
  // Without this, a levy of 0 on both sides would pass the comparisons below.
  EXPECT_GT(levy, 0);
  EXPECT_EQ(Column(3, 93, 4, true), levy);
  EXPECT_EQ(Column(3, 93, 3, true), levy);
  EXPECT_EQ(Column(3, 93, 4, false), payrolldata::EmployerSocialLevy(8000, 0, 0, 0, 0, 0, core::TYPOBDOBI{3, 2026}));
}

TEST_F(PaymentRecap, ASumBeyond32BitsStopsTheReportInsteadOfWrapping) {
  // Each amount, and so each department's sum, fits into 32 bits, whose limit is 2 147 483 647.
  // The company's 4 000 000 000 does not; wrapped, it would read -294 967 296.
  View({{1, {{"M_MesMzd", 2'000'000'000}}}, {2, {{"M_MesMzd", 2'000'000'000}}}});
  job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaymentRecapLayout, *view);
  try {
    reports::PreparePaymentRecapJob(*job, *view);
    FAIL() << "no overflow error";
  } catch (const core::RangeError& e) {
    // The message must name the true sum, which shows that the addition ran in a wider type.
    EXPECT_NE(std::string(e.what()).find("4000000000"), std::string::npos) << e.what();
  }
}

TEST_F(PaymentRecap, BlocksOfEachDepartmentAndOfTheCompanyAddUpOnThePage) {
  const std::vector<Person> people = {
      {1, {{"M_MesMzd", 25000}, {"M_VyplacenaMzd ", 19000}, {"KD_DruhCinnosti", 0}, {"S_Zaloha", 2000}}},
      {1, {{"M_OdmDohPrace", 9000}, {"KD_DruhCinnosti", 2}, {"M_VyplacenaMzd ", 9000}}},
      {2, {{"M_OdmDohCinn", 4000}, {"KD_DruhCinnosti", 1}, {"M_VyplacenaMzd ", 3500}, {"M_MesMzd", 1234567}}},
  };
  View(people);
  const auto pages = Render();
  ASSERT_FALSE(pages.empty());
  const auto lines = testsupport::recap::AllLines(pages);
  // The expected number of rows in a block comes from the print rule itself, so it follows a
  // change of the item list.
  int printed = 0;
  for (int i = 1; i <= reports::kRecapItemCount; ++i) printed += reports::IsRecapItemPrinted(i, 0) ? 1 : 0;
  // The blocks in page order: two departments, then the company.
  std::vector<std::vector<std::vector<long long>>> blocks;
  int headings = 0;
  bool title = false;
  for (const auto& line : lines) {
    // Either heading opens a new block. Lines with four figures ahead of the first heading are
    // left out, as there is no block to take them.
    if (line.find("ÚTVAR:") != std::string::npos || line.find("Organizace:") != std::string::npos) blocks.emplace_back();
    if (line.find("DPP") != std::string::npos && line.find("DPČ") != std::string::npos &&
        line.find("OSTATNÍ") != std::string::npos && line.find("CELKEM") != std::string::npos)
      ++headings;
    title = title || line.find("Rekapitulace výplat za období 03/2026") != std::string::npos;
    const auto figures = TrailingFigures(line);
    if (figures.size() == 4 && !blocks.empty()) blocks.back().push_back(figures);
  }
  EXPECT_TRUE(title);
  EXPECT_EQ(headings, 3);
  ASSERT_EQ(blocks.size(), 3u);
  for (const auto& b : blocks) {
    ASSERT_EQ(static_cast<int>(b.size()), printed);
    for (const auto& row : b) EXPECT_EQ(row[0] + row[1] + row[2], row[3]);
  }
  // This holds for the levy's row too, because no one here has an insurance base. With bases,
  // rounding could part the company's levy from the sum of the departments'.
  for (std::size_t r = 0; r < blocks[2].size(); ++r)
    for (std::size_t c = 0; c < 4; ++c) EXPECT_EQ(blocks[0][r][c] + blocks[1][r][c], blocks[2][r][c]) << r << "/" << c;
  // "měsíční" with its thousands: 25 000 + 1 234 567, the agreements in their columns.
  EXPECT_EQ(blocks[2][2], (std::vector<long long>{0, 1234567, 25000, 1259567}));
  const auto pays = testsupport::recap::PageNumbers(pages);
  for (std::size_t p = 0; p < pays.size(); ++p)
    EXPECT_EQ(pays[p], (std::pair<int, int>{static_cast<int>(p) + 1, static_cast<int>(pages.size())}));
}

TEST_F(PaymentRecap, Code70PrintsItsOwnRows) {
  // Under this code the 700 of M_PripPreferen comes out in the row "nájemné", and the agreements'
  // row must not appear even though 300 is there for it.
  View({{1, {{"M_PripPreferen", 700}, {"M_OdmDohCinn", 300}}}}, 3, 3, 70);
  const auto lines = testsupport::recap::AllLines(Render());
  int rows = 0, rent = 0, agreements = 0;
  for (const auto& line : lines) {
    if (TrailingFigures(line).size() == 4) ++rows;
    // The two blanks mark the end of the label, so a longer label that begins with the same word
    // does not count.
    if (line.starts_with("nájemné  ")) rent += TrailingFigures(line).back() == 700 ? 1 : 0;
    agreements += line.starts_with("Dohody o pracovní činnosti") ? 1 : 0;
  }
  // 93 rows in the department's block and in the company's.
  EXPECT_EQ(rows, 2 * 93);
  EXPECT_EQ(rent, 2);
  EXPECT_EQ(agreements, 0);
}

TEST_F(PaymentRecap, ARangeOfMonthsTitlesItsPeriodAndLeavesTheLeaseOutEmpty) {
  // January's 1 000 and March's 2 000 make 3 000 in one row. The lease amount lies in February,
  // inside the range, so its row is empty because of the range and not for want of a figure.
  View({{1, {{"M_MesMzd", 1000, 1}, {"M_CistaPronajemZam", 700, 2}, {"M_MesMzd", 2000, 3}}}}, 1, 3);
  const auto lines = testsupport::recap::AllLines(Render());
  bool title = false;
  int lease_rows = 0, monthly = 0;
  for (const auto& line : lines) {
    title = title || line.find("Rekapitulace výplat za období 01 - 03/2026") != std::string::npos;
    if (line.find("mezinárodní pronájem prac. síly") != std::string::npos) {
      ++lease_rows;
      EXPECT_TRUE(TrailingFigures(line).empty()) << line;
    }
    if (line.find("měsíční") != std::string::npos && TrailingFigures(line).size() == 4) {
      ++monthly;
      EXPECT_EQ(TrailingFigures(line).back(), 3000) << line;
    }
  }
  EXPECT_TRUE(title);
  EXPECT_EQ(lease_rows, 2);
  EXPECT_EQ(monthly, 2);
}

TEST_F(PaymentRecap, BonusesBeyondTheTaxWithheldAreWarnedOfBelowTheCompany) {
  struct Case {
    std::vector<Value> sheet;
    const char* second_line;
  };
  // Bonuses of 2 000 against 500 withheld leave 1 500 uncovered, the amount in the warning's
  // second line. With 2 500 withheld nothing is left over, and null means that no warning may
  // appear.
  const Case cases[] = {
      {{{"S_DanZeMzdy", 500}, {"M_DanBonus", 2000}}, "záloh na daň o 1500,- Kč"},
      {{{"S_DanZeMzdy", 2500}, {"M_DanBonus", 2000}}, nullptr},
  };
  for (const Case& c : cases) {
    View({{1, c.sheet}});
    const auto lines = testsupport::recap::AllLines(Render());
    int warned = 0, second = 0;
    for (const auto& line : lines) {
      warned += line.find("Úhrn  vyplacených  daňových  bonusů") != std::string::npos ? 1 : 0;
      second += c.second_line && line.find(c.second_line) != std::string::npos ? 1 : 0;
    }
    // One warning is expected, although the page holds a department's block as well as the
    // company's.
    EXPECT_EQ(warned, c.second_line ? 1 : 0);
    EXPECT_EQ(second, c.second_line ? 1 : 0);
  }
}

TEST_F(PaymentRecap, TheLiabilityInsurancePrintsTheMinimumPremiumBelow100) {
  // The premium's rate in per mille, on which the expected figures below rest.
  Set("P041", "4");
  struct Case {
    std::int32_t base1, base2, base3;
    const char* premium;
    bool minimum;
  };
  // 14 250 at 4 per mille gives 57; 30 000 gives 120.
  const Case cases[] = {{5000, 5250, 4000, "57", true}, {10000, 10000, 10000, "120", false}};
  View({{1, {}}});  // the period's wage sheets
  for (const Case& c : cases) {
    {
      // The list is saved and destroyed at the end of this inner block, before the report runs, so
      // the report works from the stored bases.
      payrolldata::TExtObjectListUceZakPoj bases;
      ASSERT_EQ(bases.Load({}), core::LoadResult::Loaded);
      // Drops the bases saved by the previous case; otherwise the quarter would add up both cases.
      bases.Clear();
      const std::int32_t amounts[] = {c.base1, c.base2, c.base3};
      for (int m = 1; m <= 3; ++m) {
        auto base = std::make_unique<payrolldata::Type_UceZakPoj_obj>();
        ASSERT_TRUE(base->SetItemByCode(5403, 0, std::to_string(m)));
        ASSERT_TRUE(base->SetItemByCode(5404, 0, std::to_string(amounts[m - 1])));
        ASSERT_TRUE(base->SetItemByCode(5406, 0, "41"));
        bases.Add(std::move(base));
      }
      ASSERT_TRUE(bases.SaveAll());
    }
    int shown = 0;
    const auto pages = testsupport::recap::CaptureRowLines(
        [] {
          reports::RunLiabilityInsuranceReport(3);
          reports::FreeLiabilityInsuranceReport();
        },
        &shown);
    EXPECT_EQ(shown, 1);
    const auto lines = testsupport::recap::AllLines(pages);
    bool premium = false, minimum = false, quarter = false;
    // Whether the line has the cell, cells two spaces apart.
    const auto has_cell = [](const std::string& line, const std::string& cell) {
      // Padding both ends lets the first and last cell match too. "100" is not found in "1 100",
      // where a single blank parts the thousands.
      return ("  " + line + "  ").find("  " + cell + "  ") != std::string::npos;
    };
    for (const auto& line : lines) {
      // The search minds the case, so the line "Minimální pojistné :" does not match here.
      if (line.find("Pojistné :") != std::string::npos) premium = has_cell(line, c.premium);
      if (line.find("Minimální pojistné :") != std::string::npos) minimum = has_cell(line, "100");
      quarter = quarter || line.find("Úhrn vyměřovací základů za I. čtvrtletí:") != std::string::npos;
    }
    EXPECT_TRUE(premium) << ::testing::PrintToString(lines);
    EXPECT_EQ(minimum, c.minimum) << ::testing::PrintToString(lines);
    EXPECT_TRUE(quarter) << ::testing::PrintToString(lines);
  }
}

}  // namespace
