/*
 * Checks the holiday overview: first its arithmetic on plain figures, then its columns and printed
 * totals, then whole runs of report 1. Hours left are computed from entitlement, transfer,
 * additional holiday and hours taken, and the mode says which part is drawn first. The view tests
 * build employees in memory, pass them through the row filter, sort them and read the cells or
 * render the pages. Row order matters there, because the department sums restart where the
 * department changes. The run tests write company files, and the report loads them itself.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "reports/timeholiday/HolidayOverview.h"
#include "reports/timeholiday/U_S_Dov.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
namespace kmen = master::kmen;
using reports::THolidayFacts;

// The common ground of the arithmetic tests: 160 + 8 = 168 hours for this year and 40 additional,
// 208 in all, with 8 hours a day. Tests vary the hours taken, so 208 means exactly used up and
// more than that is overdrawn.
THolidayFacts HolidayOverviewFacts(double taken) {
  THolidayFacts f;
  f.entitlement = 160;
  f.transfer = 8;
  f.additional = 40;
  f.taken = taken;
  f.daily_hours = 8;
  return f;
}

}  // namespace

TEST(HolidayArithmetic, TakenHoursDrawTheAdditionalOrTheBasicHolidayFirst) {
  struct Case {
    const char* what;
    double taken;
    bool basic_first;
    double this_year, additional;
  };
  // Additional first, 200 h: 40 come off the additional holiday and 160 off the 168, leaving 8.
  // Basic first: 168 are used up and the other 32 leave 8 of the 40. At 230 h both orders end the
  // same way, since the 22 missing hours are charged to this year and the additional holiday stops
  // at 0.
  const Case cases[] = {
      {"30 h, additional first", 30, false, 168, 10},
      {"30 h, basic first", 30, true, 138, 40},
      {"200 h, additional first", 200, false, 8, 0},
      {"200 h, basic first", 200, true, 0, 8},
      {"230 h overdraws, additional first", 230, false, -22, 0},
      {"230 h overdraws, basic first", 230, true, -22, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const THolidayFacts f = HolidayOverviewFacts(c.taken);
    // The first member drops the additional holiday when true; the second chooses the order of
    // drawing.
    const reports::THolidayMode mode{false, c.basic_first};
    EXPECT_DOUBLE_EQ(reports::RemainingThisYearHours(f, mode), c.this_year);
    EXPECT_DOUBLE_EQ(reports::RemainingAdditionalHours(f, mode), c.additional);
  }
  // Zero additional holiday: every taken hour comes off this year's.
  const THolidayFacts f = HolidayOverviewFacts(30);
  // With the additional holiday dropped, the 40 hours in the facts count for nothing: 168 - 30 =
  // 138.
  EXPECT_DOUBLE_EQ(reports::RemainingThisYearHours(f, {true, false}), 138);
  EXPECT_DOUBLE_EQ(reports::RemainingAdditionalHours(f, {true, false}), 0);
  // While 2020 days remain the additional holiday is not drawn.
  THolidayFacts with2020 = HolidayOverviewFacts(30);
  with2020.remainder2020 = 2;
  EXPECT_DOUBLE_EQ(reports::RemainingAdditionalHours(with2020, {}), 40);
}

TEST(HolidayArithmetic, DaysFollowTheDailyTimeAndNeverDivideByZero) {
  // Both inputs and expected results are listed, as the three functions build on each other: the
  // daily time divides the hours, and the 2020 days are added to the result.
  struct Case {
    const char* what;
    double daily, weekly, remainder2020, taken2020;
    double daily_used, days2020, total_days;
  };
  // 168 h left this year and 10 h additional, or the 40 h additional
  // undrawn while 2020 days remain: 208 h.
  const Case cases[] = {
      {"daily time 8", 8, 0, 0, 0, 8, 0, 22.0},  // 178 / 8 = 22.25 -> 22
      {"weekly 37.5 gives 7.5 a day", 0, 37.5, 0, 0, 7.5, 0, 23.5},  // 23.73 -> 23.5
      {"no daily and no weekly time", 0, 0, 3, 0, 0, 3, 0},
      {"2020 days 2.26 give a half", 8, 0, 3.26, 1, 8, 2.5, 28.5},
      {"2020 days 2.25 round down", 8, 0, 2.25, 0, 8, 2.0, 28.0},
      {"2020 days 2.76 round up", 8, 0, 2.76, 0, 8, 3.0, 29.0},
      {"more 2020 days taken than left", 8, 0, 1, 2, 8, 0, 22.0},
  };
  // The 2020 days go to the nearest half, and an exact quarter goes down: 3.26 - 1 = 2.26 gives
  // 2.5, while 2.25 gives 2.0. The total for 2.26 is 208 / 8 = 26 plus 2.5. When more 2020 days
  // are taken than left, the rest is 0 and not negative, so the additional holiday is drawn again
  // and the total is 178 / 8, cut to 22.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    THolidayFacts f = HolidayOverviewFacts(30);
    f.daily_hours = c.daily;
    f.weekly_hours = c.weekly;
    f.remainder2020 = c.remainder2020;
    f.taken2020 = c.taken2020;
    EXPECT_DOUBLE_EQ(reports::DailyWorkingHours(f), c.daily_used);
    // With neither a daily nor a weekly time the 2020 days are still reported, here 3, but the
    // total in days is 0 because there is nothing to divide the hours by.
    EXPECT_DOUBLE_EQ(reports::Remaining2020Days(f), c.days2020);
    EXPECT_DOUBLE_EQ(reports::TotalRemainingDays(f, false), c.total_days);
  }
  // An overdrawn year keeps its whole days toward zero: -22 / 8 = -2.75.
  EXPECT_DOUBLE_EQ(reports::TotalRemainingDays(HolidayOverviewFacts(230), false), -2);
}

// The reduction of 16 hours counts for category 1 and is 0 for the categories 3, 4 and 9, though
// the facts still hold it.
TEST(HolidayArithmetic, ReductionCategoriesFilterAndValuation) {
  THolidayFacts f = HolidayOverviewFacts(30);
  f.reduction = 16;
  for (const auto& [category, reduction] : {std::pair{1, 16.0}, {3, 0.0}, {4, 0.0}, {9, 0.0}}) {
    f.processing_category = static_cast<std::uint8_t>(category);
    EXPECT_DOUBLE_EQ(reports::AbsenceReductionHours(f), reduction) << category;
  }
  // Entry: any entitlement figure, additional holiday alone is not one.
  THolidayFacts only_additional;
  only_additional.additional = 40;
  EXPECT_FALSE(reports::HasHolidayFigures(only_additional));
  EXPECT_TRUE(reports::HasHolidayFigures(HolidayOverviewFacts(200)));
  // 208 hours are exactly 168 + 40. The employee still has holiday figures and so can enter the
  // overview, but has nothing unused, so the two questions give different answers.
  THolidayFacts used = HolidayOverviewFacts(208);
  EXPECT_TRUE(reports::HasHolidayFigures(used));
  EXPECT_FALSE(reports::HasUnusedHoliday(used, false));

  // The rate: the next period's average at the year's end and the quarters'
  // (its fallback when missing), the current one otherwise, 0 when used up.
  struct Case {
    bool out;
    int month;
    double taken, rate;
  };
  // The arguments after the period are the current average 200, the next period's 250 and the
  // fallback 1. Month 12 in state OUT gives 250 even with all holiday used up, while in month 5
  // the same 208 hours give 0. Month 6 takes the next average in state OUT only; in state IN it
  // stays at 200.
  for (const Case& c : {Case{true, 12, 208, 250}, Case{true, 6, 30, 250}, Case{false, 6, 30, 200},
                        Case{true, 5, 30, 200}, Case{false, 5, 208, 0}}) {
    EXPECT_DOUBLE_EQ(reports::HolidayAverageRate(HolidayOverviewFacts(c.taken), false, {c.out, c.month}, 200, 250, 1), c.rate)
        << c.month;
  }
  // A next average of 0 counts as missing, so the fallback of 180 is used.
  EXPECT_DOUBLE_EQ(reports::HolidayAverageRate(HolidayOverviewFacts(30), false, {true, 12}, 200, 0, 180), 180);
  // (168 + 10) h x 150.25 = 26 744.5: halves to the even crown.
  EXPECT_EQ(reports::HolidayAccrualAmount(HolidayOverviewFacts(30), false, 150.25), 26744);
}

namespace {

// Entitlement, additional and taken are in hours, remainder2020 is in days. The defaults describe
// someone without 2020 days and with a work status the filter lets in.
struct HolidayOverviewPerson {
  std::string surname;
  int department;
  double entitlement, additional, taken;
  double remainder2020 = 0;
  int work_status = 0;
};

// Sets no transferred holiday, so the entitlement alone is this year's holiday. The daily time is
// 8 hours for everyone, which keeps the conversion between hours and days simple.
std::unique_ptr<master::Type_Kmen_obj> MakeEmployeeHolidayOverview(const HolidayOverviewPerson& p, int id) {
  auto k = std::make_unique<master::Type_Kmen_obj>();
  k->m().set_i32(kmen::ID_ZAM, id);
  k->m().set_text(kmen::PRIJMENI, p.surname);
  k->m().set_text(kmen::KRESTNI, "Jan");
  // Checks that the record accepts each key, and names the key when it does not, so a figure that
  // was never stored does not show up later as a puzzling sum.
  auto set = [&](const char* key, double v) { EXPECT_TRUE(k->SetItemByKey(key, std::to_string(v))) << key; };
  EXPECT_TRUE(k->SetItemByKey("Y1a", std::to_string(100 + id)));
  EXPECT_TRUE(k->SetItemByKey("Y1b", std::to_string(p.department)));
  EXPECT_TRUE(k->SetItemByKey("Y10d", std::to_string(p.work_status)));
  set("Y51a", p.entitlement);
  set("Y51c", p.additional);
  set("Y51d", p.taken);
  set("Y51w", p.remainder2020);
  set("Y52e", 8);
  return k;
}

class HolidayOverview : public testsupport::ReportCompanyTest {
 protected:
  // Filters first and sorts after, as the list has to be complete before it is ordered. Rows are
  // then counted in the sorted list without the filtered people, not in the order given by the
  // test.
  std::unique_ptr<reports::DovTTableIndexFilter> View(const std::vector<HolidayOverviewPerson>& people,
                                                      reports::THolidayOverviewSettings settings) {
    auto view = std::make_unique<reports::DovTTableIndexFilter>();
    view->Settings = settings;
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    int id = 1;
    // As the run loads them: through the row filter.
    for (const auto& p : people) {
      // The id advances for people the filter turns away too, so an employee's number depends on
      // the place in the test's list alone.
      auto e = MakeEmployeeHolidayOverview(p, id++);
      if (reports::HolidayOverviewRowFilter(*e, settings)) view->EOLKmen->Add(std::move(e));
    }
    // Sort number 0 means no sorting: the order of the test's list stays.
    if (settings.sort_number != 0) view->EOLKmen->SortByIndex(settings.sort_number, -1, false);
    view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
    for (const auto& [n, name] : {std::pair{1, "Výroba"}, {2, "Správa"}}) {
      auto d = std::make_unique<payrolldata::Type_NazUt_obj>();
      d->SetNumber(n);
      d->SetName(name);
      view->Departments->Add(std::move(d));
    }
    return view;
  }
  // The job lives just for this call while the view belongs to the caller, so one view can be
  // rendered again with a new job.
  std::vector<testsupport::ReportPage> Render(reports::DovTTableIndexFilter& view) {
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildHolidayOverviewLayout, view);
    job->SetOutputFile(period.data_dir() + "dovolena.pts");
    reports::PrepareHolidayOverviewJob(*job, view);
    return testsupport::RenderReportPages(*job);
  }
  // An empty result is a valid answer, as a column may have nothing to say; a key the view does
  // not know fails the test by name.
  static std::string Cell(reports::DovTTableIndexFilter& view, int row, const char* key) {
    std::string text;
    double value = 0;
    EXPECT_TRUE(view.GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }
};

// The line must be one of those offered, 1 to 9; for another one the expectation inside fails.
reports::THolidayOverviewSettings SortedHolidayOverview(int line) {
  reports::THolidayOverviewSettings s;
  EXPECT_TRUE(reports::ApplyHolidayOverviewSortLine(line, s));
  return s;
}

}  // namespace

TEST_F(HolidayOverview, ColumnsWriteTheFiguresAsTheClerkReadsThem) {
  auto view = View({{"Adam", 1, 160, 40, 30, 3},
                    {"Bílý", 1, 160, 40, 230, 2},
                    {"Cibulka", 1, 160, 0, 160, 0}},
                   SortedHolidayOverview(5));
  EXPECT_EQ(Cell(*view, 0, "_ZbyvaPLonskeDnu"), "3.0");
  EXPECT_EQ(Cell(*view, 1, "_ZbyvaPLonskeDnu"), "2.0");
  EXPECT_EQ(Cell(*view, 0, "_DovNarokHodUpravaHod"), "160.00");
  // 168 h + 40 h undrawn + 3 days of 8 h.
  EXPECT_EQ(Cell(*view, 0, "_ZbyvaCelkemPrepocHod"), "224.00");
  // Adam's total is 160 + 40 + 3 x 8 = 224 hours, and 224 / 8 = 28 days.
  EXPECT_EQ(Cell(*view, 0, "ZbyvaCelkemPrepocDnu"), "28.0");
  EXPECT_EQ(Cell(*view, 0, "_ZbyvaDodatHod"), "40.00");  // 2020 days left: not drawn
  EXPECT_EQ(Cell(*view, 0, "_ZbyvaLetosHod"), "160.00");
  // Bílý took 230 hours: 40 come off the additional holiday and the other 190 off the 160, which
  // gives -30. The 2020 days do not soften this figure.
  EXPECT_EQ(Cell(*view, 1, "_ZbyvaLetosHod"), "-30.00");
  // Nothing left: the totals say 0, the other columns nothing.
  EXPECT_EQ(Cell(*view, 2, "_ZbyvaLetosHod"), "");
  EXPECT_EQ(Cell(*view, 2, "_ZbyvaCelkemPrepocHod"), "0");
  EXPECT_EQ(Cell(*view, 2, "ZbyvaCelkemPrepocDnu"), "0");
  EXPECT_EQ(Cell(*view, 2, "_Prumer"), "");  // no valuation asked
  // The setting is read when a cell is asked for, so changing it on the finished view turns the 0
  // of the total into an empty text. The row itself stays, since the filter ran when the view was
  // built.
  view->Settings.only_unused = true;
  EXPECT_EQ(Cell(*view, 2, "_ZbyvaCelkemPrepocHod"), "");
}

// The sums follow the order of the rows: within department 1 Adam comes before Beneš, then Dvořák
// follows alone in department 2.
TEST_F(HolidayOverview, DepartmentGroupsRestartTheirSumsAndTheCompanyTotalsAddAll) {
  // Sort by department and name: department 1 (two people), then 2.
  auto view = View({{"Dvořák", 2, 160, 0, 100},
                    {"Adam", 1, 160, 40, 30},
                    {"Beneš", 1, 160, 40, 200},
                    {"Kovář", 1, 160, 0, 0, 0, 10}},  // work status 10 never enters
                   SortedHolidayOverview(1));
  // Adam 168+10 (additional first: 160 + 0 - 0; 40 - 30), Beneš 0 + 0.
  // This year: Adam 160, Beneš 0; Dvořák 60.
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass renders the same view again and must print the same sums, so nothing may be
    // carried over from the first reading.
    SCOPED_TRACE(pass);
    const auto pages = Render(*view);
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
    const auto& page = pages[0];
    EXPECT_TRUE(PageHas(page, "Zkušební firma s.r.o."));
    EXPECT_TRUE(PageHas(page, "Přehled o čerpání dovolené k 28.02.2026"));
    // Longer texts run past the columns the layout gives them, whole.
    EXPECT_TRUE(PageHas(page, "Útvar : 1 Výroba")) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(page, "Útvar : 2 Správa"));
    // Department 1: taken 30 + 200 = 230, additional 10 + 0 = 10, this year 160 + 0 = 160. Beneš's
    // 200 hours use up his 40 additional and all 160 of this year.
    EXPECT_TRUE(PageHas(page, "Celkem za útvar 1 Výroba                          230.00 10.00           160.00"));
    EXPECT_TRUE(PageHas(page, "Celkem za útvar 2 Správa                          100.00                  60.00"));
    EXPECT_TRUE(PageHas(page, "Celkem organizace                                 330.00 10.00           0 220.00"));
    EXPECT_TRUE(PageHas(page, "* Součet dovolené letošní + min. roky"));
    EXPECT_TRUE(PageHas(page, "Zůstatek"));
    EXPECT_TRUE(PageHas(page, "Adam Jan"));
    EXPECT_FALSE(PageHas(page, "Kovář"));
  }
  // Row 1 (Beneš) closes department 1, row 2 (Dvořák) starts department 2.
  EXPECT_EQ(Cell(*view, 1, "_SumaDovCerpaniHod"), "230.00");
  EXPECT_EQ(Cell(*view, 1, "_SumaZbyvaLetosHod"), "160.00");
  EXPECT_EQ(Cell(*view, 2, "_SumaDovCerpaniHod"), "100.00");
  EXPECT_EQ(Cell(*view, 2, "_SumaZbyvaLetosHod"), "60.00");
  EXPECT_EQ(Cell(*view, 2, "_CelkDovCerpaniHod"), "330.00");
  EXPECT_EQ(Cell(*view, 2, "_CelkZbyvaLetosHod"), "220.00");
  // The company's remaining hours add this year's 220 and the additional 10.
  EXPECT_EQ(Cell(*view, 2, "_CelkZbyvaCelkemPrepocHod"), "230.00");
  // Read again out of order: the sums stay.
  EXPECT_EQ(Cell(*view, 0, "_SumaDovCerpaniHod"), "30.00");
  EXPECT_EQ(Cell(*view, 2, "_CelkDovCerpaniHod"), "330.00");

  // SortedHolidayOverview by name the subtotals never restart (a reading starts at row 0).
  view->Settings = SortedHolidayOverview(5);
  // The settings and the list are changed together: the settings tell whether the sums restart,
  // the list gives the order. By name the rows are Adam, Beneš and Dvořák, so the sum in row 2 is
  // 30 + 200 + 100 = 330.
  view->EOLKmen->SortByIndex(5, -1, false);
  EXPECT_EQ(Cell(*view, 0, "_SumaDovCerpaniHod"), "30.00");
  EXPECT_EQ(Cell(*view, 2, "_SumaDovCerpaniHod"), "330.00");
}

TEST_F(HolidayOverview, SortLinesAndCompanyFlags) {
  struct Case {
    int line, sort;
    bool list;
  };
  for (const Case& c : {Case{1, 7, false}, Case{2, 2, false}, Case{3, 12, false}, Case{4, 11, false},
                        Case{5, 5, false}, Case{6, 1, false}, Case{7, 19, false}, Case{8, 19, true},
                        Case{9, 0, false}}) {
    const auto s = SortedHolidayOverview(c.line);
    EXPECT_EQ(s.sort_number, c.sort) << c.line;
    EXPECT_EQ(s.cost_centre_list, c.list) << c.line;
  }
  reports::THolidayOverviewSettings s;
  EXPECT_FALSE(reports::ApplyHolidayOverviewSortLine(0, s));
  EXPECT_FALSE(reports::ApplyHolidayOverviewSortLine(10, s));
  struct Flags {
    std::uint8_t p124;
    int month;
    bool out, valuation, basic_first;
  };
  // The same settings object goes through all cases, so a flag has to be cleared as well as set:
  // valuation is true after the third case and must be false after the fourth, and basic_first
  // falls back after the fifth.
  for (const Flags& f : {Flags{28, 3, false, true, false}, Flags{77, 3, false, true, false},
                         Flags{0, 12, true, true, false}, Flags{82, 12, true, false, false},
                         Flags{81, 3, false, false, true}, Flags{0, 12, false, false, false}}) {
    reports::ApplyHolidayOverviewCompanyFlags(f.p124, f.month, f.out, s);
    EXPECT_EQ(s.valuation, f.valuation) << int(f.p124);
    EXPECT_EQ(s.basic_first, f.basic_first) << int(f.p124);
  }
  EXPECT_EQ(reports::HolidayOverviewAsOfDate(true, 2026, 3), "31.03.2026");
  // In state IN the overview stands at the end of the month before, so March gives the last day of
  // February. January has no earlier month in the year and gives the first of January, written
  // without leading zeros.
  EXPECT_EQ(reports::HolidayOverviewAsOfDate(false, 2026, 3), "28.02.2026");
  EXPECT_EQ(reports::HolidayOverviewAsOfDate(false, 2026, 1), "1.1.2026");
}

namespace {

class HolidayOverviewRun : public testsupport::ReportRunTest {
 protected:
  // Clears the sort chooser, as the lambdas set by the tests capture local variables and must not
  // be called after those are gone.
  void ResetHooks() override { (void)reports::SetSortChooser({}); }
};

}  // namespace

TEST_F(HolidayOverviewRun, NoSortOrNobodyWithHolidayIsSaidNeverShownEmpty) {
  samples::RunFixture run;
  samples::RunEmployee e;
  e.id = 101;
  e.personal_number = 101;
  e.name_key = "ZAMESTNANEC";
  WriteCompany(run, {e});
  reports::RegisterReportUnits();
  struct Case {
    int line;
    const char* told;
  };
  for (const Case& c : {Case{0, "Sestava nebude vytvořena - nebylo vybráno třídění"},
                        Case{1, "Pro sestavu nejsou vybrána žádná data."}}) {
    SCOPED_TRACE(c.line);
    (void)reports::SetSortChooser(
        [&](const std::vector<std::string>& lines, const std::string&, const std::string&) {
          EXPECT_EQ(lines.size(), 9u);
          return c.line;
        });
    // The dialog entries pile up over both cases, so the search below starts behind those already
    // there; the message may stand anywhere among the new ones.
    const auto before = dialogs->entries().size();
    int shown = 0;
    (void)testsupport::RunReportPages(1, &shown);
    EXPECT_EQ(shown, 0);
    bool told = false;
    for (std::size_t i = before; i < dialogs->entries().size(); ++i)
      told = told || dialogs->entries()[i].message.text == c.told;
    EXPECT_TRUE(told);
  }
}

TEST_F(HolidayOverviewRun, NumberPrintsTheEmployeesWithHolidayByDepartment) {
  // The month before its computation: the overview stands at the end of the
  // month before.
  samples::RunFixture run({.state = 1});
  std::vector<samples::RunEmployee> people;
  // Departments 1, 2, 1 in the files' order, so the sort by department has to bring 101 and 103
  // together before the filter's effect can be seen in the sums.
  for (const auto& [id, department, surname] : {std::tuple{101, 1, "Adam"}, {102, 2, "Bílý"}, {103, 1, "Cibulka"}}) {
    samples::RunEmployee e;
    e.id = id;
    e.personal_number = id;
    e.department = department;
    e.name_key = "ZAMESTNANEC";
    e.surname = surname;
    people.push_back(e);
  }
  run.write_period_files(people);
  base::StartParams().EnsureParamLockFile();
  {
    // Holiday figures for two of them; the third has none and stays out.
    // The files' labels are written for the company's period.
    base::ScopedCompanyPeriod company_period(&params::CompanyParams());
    // The figures are added to the written files by loading the list, changing it and saving it.
    // The block closes before the report runs, so the run reads the saved files and not this list.
    master::TExtObjectListKmen list;
    ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
    for (int i = 0; i < list.Count(); ++i) {
      auto* e = list.RecordAt(i, -1);
      // 103 is left without figures and so is the one the row filter has to turn away.
      if (e->PersonalNumber() == 103) continue;
      ASSERT_TRUE(e->SetItemByKey("Y51a", "160"));
      ASSERT_TRUE(e->SetItemByKey("Y51d", e->PersonalNumber() == 101 ? "40" : "100"));
      ASSERT_TRUE(e->SetItemByKey("Y52e", "8"));
    }
    ASSERT_TRUE(list.SaveAll());
  }
  reports::RegisterReportUnits();
  (void)reports::SetSortChooser([](const std::vector<std::string>&, const std::string&, const std::string&) { return 1; });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(1, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  // Department 1 holds 101 alone (103 has no holiday figures), 2 holds 102.
  EXPECT_TRUE(PageHas(pages[0], "Celkem za útvar 1                                  40.00                 120.00"));
  // This year's hours are 160 - 40 = 120 for 101 and 160 - 100 = 60 for 102. Neither has
  // additional holiday, so that column stays blank between the two sums.
  EXPECT_TRUE(PageHas(pages[0], "Celkem za útvar 2                                 100.00                  60.00"));
  EXPECT_TRUE(PageHas(pages[0], "Přehled o čerpání dovolené k 31.01.2026"));
  EXPECT_TRUE(PageHas(pages[0], "Celkem organizace                                 140.00"))
      << ::testing::PrintToString(pages);
  // The only-unused question is asked once and answered No.
  ASSERT_EQ(dialogs->entries().size(), 1u);
  EXPECT_EQ(dialogs->entries()[0].message.text, "Zobrazit pouze zaměstnance s nevyčerpanou dovolenou ?");
}
