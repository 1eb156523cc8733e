// The probable-earnings calculator without its window: the three variants
// and their formulas, the period a fill works on, the whole fill over a
// quarter's record, and the lists of the quarters' last months.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "editors/master/engine/ProbableEarnings.h"
#include "testsupport/editors/editor_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using testing::EditorCompany;
using testing::Person;

// The decimal separator is shared by the whole process and the expected texts, such as "172,49",
// depend on it. The fixture sets the comma for each test and puts the former separator back, so
// that tests run later are not affected.
class DecimalComma : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the change; otherwise TearDown would restore the comma instead of the
    // former separator.
    saved_ = core::DecimalSeparator();
    core::SetDecimalSeparator(',');
  }
  void TearDown() override { core::SetDecimalSeparator(saved_); }
  char saved_ = ',';
};

using EarningsVariants = DecimalComma;

// Variant 1 divides the quarter's gross wage by its hours, variant 2 the monthly wage by the
// weekly hours and 4,348, and variant 3 three monthly wages by the hours of the quarter's working
// days. A zero divisor gives the result "0" while the formula is still written out with its zeros.
TEST_F(EarningsVariants, EachWageFormHasItsFormulasAndResults) {
  struct Case {
    const char* name;
    TEarningsNumbers n;
    std::array<int, 3> days;
    TEarningsVariants want;
  };
  // Working days of the quarter's three months. At 40 hours a week a day has 40 / 5 = 8 hours,
  // hence 176+160+176 in the formulas; at 20 hours it has 4, hence 88+80+88.
  const std::array<int, 3> q2{22, 20, 22};
  // The monthly wage takes the rating in: 28000 + 2000 = 30000, then 30000 / 40 / 4,348 = 172,49
  // and 90000 / 512 = 175,78. The hourly rate leaves its rating of 10 out and stays 150,5. A wage
  // for full time is scaled to the actual week: 30000 / 40 * 20 = 15000, and 45000 / 256 is again
  // 175,78.
  const std::vector<Case> cases = {
      {"monthly wage",
       {.actual_weekly = 40, .base_wage = 28000, .rating = 2000, .wage_form = 0},
       q2,
       {.formula1 = "(0+0)/0=", .formula2 = "30000:40:4,348 = ", .formula3 = "3x30000:(176+160+176) =",
        .result1 = "0", .result2 = "172,49", .result3 = "175,78"}},
      {"monthly wage without actual hours: formulas, no results",
       {.actual_weekly = 0, .base_wage = 30000, .wage_form = 0},
       q2,
       {.formula1 = "(0+0)/0=", .formula2 = "30000:0:4,348 = ", .formula3 = "3x30000:(0+0+0) =", .result1 = "0",
        .result2 = "0", .result3 = "0"}},
      {"monthly wage without working days",
       {.actual_weekly = 40, .base_wage = 30000, .wage_form = 0},
       {0, 0, 0},
       {.formula1 = "(0+0)/0=", .formula2 = "30000:40:4,348 = ", .formula3 = "3x30000:(0+0+0) =", .result1 = "0",
        .result2 = "172,49", .result3 = "0"}},
      {"hourly rate: the rate itself, variant 1 as usual",
       {.actual_weekly = 40, .base_wage = 150.5, .rating = 10, .quarter_hours = 400, .quarter_gross = 60000,
        .wage_form = 1},
       q2,
       {.formula1 = "(60000+0)/400=", .formula2 = kEarningsHourlyRate, .formula3 = kEarningsHourlyRate,
        .result1 = "150", .result2 = "150,5", .result3 = "150,5"}},
      {"monthly for full time",
       {.actual_weekly = 20, .legal_weekly = 40, .base_wage = 30000, .wage_form = 2},
       q2,
       {.formula1 = "(0+0)/0=", .formula2 = "30000:40:4,348 = ", .formula3 = "3x30000:40*20:(88+80+88) =",
        .result1 = "0", .result2 = "172,49", .result3 = "175,78"}},
      {"monthly for full time without legal hours",
       {.actual_weekly = 20, .legal_weekly = 0, .base_wage = 30000, .wage_form = 2},
       q2,
       {.formula1 = "(0+0)/0=", .formula2 = "30000:0:4,348 = ", .formula3 = "3x30000:0*20:(88+80+88) =",
        .result1 = "0", .result2 = "0", .result3 = "0"}},
      {"an unknown wage form leaves variants 2 and 3 empty",
       {.actual_weekly = 40, .base_wage = 30000, .wage_form = 5},
       q2,
       {.formula1 = "(0+0)/0=", .formula2 = " ", .formula3 = " ", .result1 = "0", .result2 = "0", .result3 = "0"}},
      {"the longer period's wage by the share of its hours worked",
       {.quarter_hours = 400, .quarter_gross = 60000, .longer_period = 12000, .quarter_fund = 480, .wage_form = 9},
       q2,
       {.formula1 = "(60000+(12000/480*400))/400=", .formula2 = " ", .formula3 = " ", .result1 = "175",
        .result2 = "0", .result3 = "0"}},
      {"without fund hours the whole longer period's wage",
       {.quarter_hours = 400, .quarter_gross = 60000, .longer_period = 12000, .wage_form = 9},
       q2,
       {.formula1 = "(60000+12000)/400=", .formula2 = " ", .formula3 = " ", .result1 = "180", .result2 = "0",
        .result3 = "0"}},
      {"no hours worked: the formula and 0",
       {.quarter_hours = 0, .quarter_gross = 60000, .longer_period = 12000, .quarter_fund = 480, .wage_form = 9},
       q2,
       {.formula1 = "(60000+(12000/480*0))/0=", .formula2 = " ", .formula3 = " ", .result1 = "0", .result2 = "0",
        .result3 = "0"}},
      {"a half of a heller goes to the even heller",
       {.quarter_hours = 8, .quarter_gross = 1, .wage_form = 9},
       q2,
       {.formula1 = "(1+0)/8=", .formula2 = " ", .formula3 = " ", .result1 = "0,12", .result2 = "0",
        .result3 = "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The longer period's wage counts by the hours worked: 12000 / 480 * 400 = 10000, so (60000 +
    // 10000) / 400 = 175; without fund hours all 12000 count and the result is 180. The rounding
    // case is 1 / 8 = 0,125, which goes to 0,12, where rounding halves up would give 0,13.
    const TEarningsVariants got = ComputeEarningsVariants(c.n, c.days);
    EXPECT_EQ(got.formula1, c.want.formula1);
    EXPECT_EQ(got.formula2, c.want.formula2);
    EXPECT_EQ(got.formula3, c.want.formula3);
    EXPECT_EQ(got.result1, c.want.result1);
    EXPECT_EQ(got.result2, c.want.result2);
    EXPECT_EQ(got.result3, c.want.result3);
  }
}

// For purpose 0 the period is the quarter before the processing month, or before the last day when
// the employment has ended: August leads to June, November 2025 to September 2025. Purpose 1 takes
// the quarter of the processing month, and its quarter_end is that month itself, 5 for May, not 6.
// A new employee asked for with purpose 0 comes back with purpose 1 and first_month 4, while
// quarter_end stays 3.
TEST(EarningsPeriod, TheQuarterFollowsTheProcessingMonthTheEndOfEmploymentAndANewEntry) {
  using core::PackDate;
  struct Case {
    const char* name;
    TEarningsFacts facts;
    int purpose, quarter_end, quarter_year, first_month, calendar_year;
    bool new_employee;
    // BeforeHeaders leaves every number at 0, as there is no date to find a quarter from.
    // AfterHeaders still gives the quarter's end and year for the header, but no first month or
    // calendar year.
    TEarningsStop stop;
    const char* right_header;  // empty: hidden
  };
  const std::vector<Case> cases = {
      {"February: the previous year's last quarter",
       {.purpose = 0, .processing_month = 2, .entry = PackDate(1, 3, 2020)},
       0, 12, 2025, 10, 2025, false, TEarningsStop::None, "Za období: 10-12/2025"},
      {"May, entry in April: a new employee on the current quarter",
       {.purpose = 0, .processing_month = 5, .entry = PackDate(10, 4, 2026)},
       1, 3, 2026, 4, 2026, true, TEarningsStop::None, ""},
      {"February, entry in January: not new",
       {.purpose = 0, .processing_month = 2, .entry = PackDate(15, 1, 2026)},
       0, 12, 2025, 10, 2025, false, TEarningsStop::None, "Za období: 10-12/2025"},
      {"ended in August: the quarter ending in June",
       {.purpose = 0, .processing_month = 10, .work_status = 25, .last_day = PackDate(15, 8, 2026),
        .entry = PackDate(1, 1, 2019)},
       0, 6, 2026, 4, 2026, false, TEarningsStop::None, "Za období: 4-6/2026"},
      {"ended without an end date: nothing is computed",
       {.purpose = 0, .processing_month = 5, .work_status = 20},
       0, 0, 0, 0, 0, false, TEarningsStop::BeforeHeaders, ""},
      {"ended in the previous year: the headers of that quarter only",
       {.purpose = 0, .processing_month = 5, .work_status = 22, .last_day = PackDate(20, 11, 2025),
        .entry = PackDate(1, 1, 2019)},
       0, 9, 2025, 0, 0, false, TEarningsStop::AfterHeaders, "Za období: 7-9/2025"},
      {"the next quarter's average: the quarter of the processing month",
       {.purpose = 1, .processing_month = 5, .entry = PackDate(10, 4, 2026)},
       1, 5, 2026, 4, 2026, false, TEarningsStop::None, "Za období: 4-6/2026"},
      {"annual processing counts as December",
       {.purpose = 1, .processing_month = 13, .entry = PackDate(1, 1, 2019)},
       1, 12, 2026, 10, 2026, false, TEarningsStop::None, "Za období: 10-12/2026"},
      {"work status 28 is no ended employment",
       {.purpose = 0, .processing_month = 5, .work_status = 28, .entry = PackDate(1, 1, 2019)},
       0, 3, 2026, 1, 2026, false, TEarningsStop::None, "Za období: 1-3/2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TEarningsPeriod p = EarningsPeriodOf(c.facts);
    EXPECT_EQ(p.purpose, c.purpose);
    EXPECT_EQ(p.quarter_end, c.quarter_end);
    EXPECT_EQ(p.quarter_year, c.quarter_year);
    EXPECT_EQ(p.first_month, c.first_month);
    EXPECT_EQ(p.calendar_year, c.calendar_year);
    EXPECT_EQ(p.new_employee, c.new_employee);
    EXPECT_EQ(p.stop, c.stop);
    // An empty expected header stands for a hidden one, so its text is compared only when it is
    // shown.
    EXPECT_EQ(p.right_header_shown, std::string(c.right_header) != "");
    if (p.right_header_shown) {
      EXPECT_EQ(p.right_header, c.right_header);
    }
    // A period that stops brings its own text for the formulas, since nothing will be computed.
    if (c.stop != TEarningsStop::None) {
      EXPECT_EQ(p.formulas, kEarningsOutsideYear);
    }
    // The left header is not compared for a stop before the headers. In the other cases it tells a
    // new employee from a current one.
    if (c.stop != TEarningsStop::BeforeHeaders) {
      EXPECT_EQ(p.left_header, c.new_employee ? "Aktuální kmenové údaje zaměstnance (nový nástup):" : "Aktuální data:");
    }
  }
}

// An employee of May 2026 with his quarter's values, and the same man as
// the March master file holds him.
class EarningsFill : public DecimalComma {
 protected:
  // Only the gross wage differs between the records made here, so a result tells which record it
  // came from: 60000 / 400 hours is 150, while 99999 would give about 250.
  static pel::master::KmenImage Employee(std::int32_t gross) {
    auto image = testing::ImageOf({.id = 101, .number = 7, .surname = "Zikmund", .status = 1,
                                   .entry = core::PackDate(1, 1, 2019), .weekly_hundredths = 4000,
                                   .actual_weekly_hundredths = 4000});
    image.m().set_date(kmen::VSTUP, core::PackDate(1, 1, 2019));
    // Whole crowns under a monthly wage; the test with the hourly rate stores hellers in the same
    // item.
    image.m().set_i32(kmen::MZDZAKLAD, 30000);
    image.m().set_i32(kmen::HODCTVRTLETI, 40000);  // 400 hours
    image.m().set_i32(kmen::HRUBAMZDACTVRTLETI, gross);
    image.m().set_i16(kmen::DNYCTVRTLETI, 50);
    return image;
  }
  TEarningsSources Sources() {
    TEarningsSources s;
    // The record stays owned by the fixture. Null, for another employee or while quarter is empty,
    // means there is no data for that quarter.
    s.quarter_record = [this](int end, std::int32_t id) -> const pel::master::Type_Kmen_obj* {
      asked.push_back(end);
      return id == 101 && quarter ? quarter.get() : nullptr;
    };
    s.weekdays = [this](int year, int month) {
      // Year and month go into one number, January 2026 as 202601, so the order and the year can
      // be compared at once.
      months.push_back(year * 100 + month);
      return 20;
    };
    s.guaranteed_wage = [](const pel::master::Type_Kmen_obj&) { return 124.4; };
    return s;
  }
  EditorCompany company;
  std::unique_ptr<pel::master::Type_Kmen_obj> quarter;
  // Both lists grow with every fill within a test; nothing empties them between the calls, so an
  // expected list covers all the fills so far.
  std::vector<int> asked;
  std::vector<int> months;
};

TEST_F(EarningsFill, TheCurrentQuarterTakesItsValuesFromThePreviousQuartersRecord) {
  // The edited record carries a gross wage of its own, which must not show up in the results for
  // purpose 0.
  auto edited = pel::master::Type_Kmen_obj::CreateFromRecord(Employee(99999));
  // Purpose 0 in May: the record of March; none there is no data.
  TEarningsView view = FillProbableEarnings(*edited, 0, 5, 2026, nullptr, Sources());
  // Processing May asks for the record of March, the last month of the quarter before, and asks
  // just once.
  EXPECT_EQ(asked, std::vector<int>{3});
  EXPECT_EQ(view.variants.formula1, kEarningsNoData);
  EXPECT_EQ(view.variants.result1, "0");
  EXPECT_FALSE(view.numbers_shown);

  quarter = pel::master::Type_Kmen_obj::CreateFromRecord(Employee(60000));
  view = FillProbableEarnings(*edited, 0, 5, 2026, nullptr, Sources());
  EXPECT_EQ(view.title, "Kalkulačka pravděpodobného výdělku - " + edited->FullName(false) + " (os.číslo 7)");
  EXPECT_TRUE(view.numbers_shown);
  EXPECT_EQ(view.numbers.quarter_gross, 60000);  // the quarter's record, not the edited one
  EXPECT_EQ(view.numbers.quarter_hours, 400);
  EXPECT_EQ(view.numbers.quarter_days, 50);
  EXPECT_EQ(view.numbers.actual_weekly, 40);
  EXPECT_EQ(view.numbers.base_wage, 30000);
  // 60000 / 400 = 150, from the quarter's record.
  EXPECT_EQ(view.variants.result1, "150");
  EXPECT_EQ(view.guaranteed_wage, 124.4);
  // The working days of January to March.
  EXPECT_EQ(months, (std::vector<int>{202601, 202602, 202603}));
  EXPECT_EQ(view.variants.formula3, "3x30000:(160+160+160) =");
  // Twenty days of 8 hours make 160 a month, so 3 * 30000 / 480 = 187,5. The three months noted
  // above are from this fill alone: the one without data never reached the calendar.
  EXPECT_EQ(view.variants.result3, "187,5");

  // A recomputation takes the typed numbers.
  TEarningsNumbers typed = view.numbers;
  // 80000 / 400 = 200, so the typed gross wage wins over the 60000 of the record, which is still
  // available. The numbers are then not shown again, as they are the ones already typed.
  typed.quarter_gross = 80000;
  view = FillProbableEarnings(*edited, 0, 5, 2026, &typed, Sources());
  EXPECT_FALSE(view.numbers_shown);
  EXPECT_EQ(view.variants.result1, "200");
}

// Purpose 1 works from the edited record, so no quarter's record is asked for. An hourly rate is
// its own result in variants 2 and 3, so the working days are not needed either.
TEST_F(EarningsFill, TheNextQuarterAndAnHourlyRateUseTheEditedRecordAndNoCalendar) {
  auto image = Employee(60000);
  // Must go with the amount below: under wage form 1 the stored 15050 is read as hellers, 150,5
  // crowns, while under the monthly form 30000 means crowns.
  image.m().set_u8(kmen::MZDSOUST, 1);
  image.m().set_i32(kmen::MZDZAKLAD, 15050);  // hellers under the hourly wage
  auto edited = pel::master::Type_Kmen_obj::CreateFromRecord(image);
  const TEarningsView view = FillProbableEarnings(*edited, 1, 5, 2026, nullptr, Sources());
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(months.empty());
  EXPECT_EQ(view.numbers.base_wage, 150.5);
  EXPECT_EQ(view.variants.result2, "150,5");
  EXPECT_EQ(view.variants.result1, "150");
}

TEST_F(EarningsFill, TheQuarterEndListsAreReadOnceAndAgainWhenTheirFileChanges) {
  // The lists are kept outside the fixture and outlive a test, so what an earlier one may have
  // loaded is dropped first.
  ReleaseQuarterEndMasterLists();
  // April ends no quarter, so there is no list, and the user gets one message. Month 0 below gives
  // no list either.
  EXPECT_EQ(QuarterEndMasterList(4, false), nullptr);
  EXPECT_EQ(company.Messages(), std::vector<std::string>{std::string("Kovra info :: ") + kEarningsBadMonth})
      << company.host().texts();
  EXPECT_EQ(QuarterEndMasterList(0, false), nullptr);

  const std::string path = base::StartParams().GetYearModulePeriodDataDir(3, 2) + "MZ_KMEN.DTA";
  // The folder has to exist before the master file can be written into it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  company.WriteMasterFileAt(path, {{.id = 101, .number = 1, .surname = "Zikmund", .status = 1}});
  pel::master::TExtObjectListKmen* march = QuarterEndMasterList(3, false);
  ASSERT_NE(march, nullptr);
  EXPECT_NE(march->FindById(101), nullptr);
  // The same pointer shows that an unchanged file is not read again. The list is owned by the
  // cache, so callers must not delete it.
  EXPECT_EQ(QuarterEndMasterList(3, false), march);  // kept

  company.WriteMasterFileAt(path, {{.id = 102, .number = 2, .surname = "Novák", .status = 1}});
  // Two writes in quick succession can get the same time from the file system, and the change
  // could then go unnoticed. An hour ahead makes the difference certain.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
  // The pointer is fetched anew, because the list obtained before the change may no longer exist.
  march = QuarterEndMasterList(3, false);
  ASSERT_NE(march, nullptr);
  // Employee 101 must be gone: the new content replaces the old list and is not added to it.
  EXPECT_EQ(march->FindById(101), nullptr);
  EXPECT_NE(march->FindById(102), nullptr);
  // Leaves no list of this test's company behind for the tests that follow.
  ReleaseQuarterEndMasterLists();
}

}  // namespace
}  // namespace pel::editors::master
