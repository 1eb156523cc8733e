/*
 * Checks the holiday reserve at three depths: the bare arithmetic, a table view filled with
 * employees made in memory, and report 172 run over a company written to disk. The arithmetic
 * tests fix the rounding and the choice of variant, on which the amounts expected further down
 * rest. The view tests read the same rows both as single cells and as rendered pages, so a
 * difference between calculation and layout shows up. The run tests add what only a whole run has:
 * the start parameter that picks the variant, the dialogs, and the employee file, which must keep
 * its stored entitlement.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/departments/Departments.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "reports/timeholiday/U_S_DoA.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
namespace kmen = master::kmen;
namespace doa = reports::doa;

// The employer's rate is looked up for March 2026 with its three switches off. The arithmetic test
// and the views both take it from here, so their expected levies belong to one rate.
double SocialRate2026() {
  return static_cast<double>(payrolldata::EmployerSocialRate(false, false, false, core::TYPOBDOBI{3, 2026}));
}

}  // namespace

// The reserve is rounded first, half to even, and the levies are taken from the rounded amount.
// With 0.5 h at 5 the product 2.5 becomes 2 and the social levy 0.496, hence 0; taken from 2.5 it
// would be 0.62 and print as 1.
TEST(HolidayReserveArithmetic, ReserveAndLeviesInWholeCrowns) {
  // The expected crowns below are worked out with 24.8 %. Another rate ends the test here instead
  // of failing in every case with misleading amounts.
  ASSERT_NEAR(SocialRate2026(), 0.248, 1e-9);
  struct Case {
    double hours, average;
    std::int64_t reserve, social, health, sum;
  };
  // 10 h at 1 000 Kč; 10 h at 100.2 Kč; 2.5 crowns to the even crown, the
  // sum over the unrounded levies.
  for (const Case& c : {Case{10, 1000, 10000, 2480, 900, 13380}, Case{10, 100.2, 1002, 248, 90, 1341},
                        Case{0.5, 5, 2, 0, 0, 3}, Case{1.5, 1, 2, 0, 0, 3}}) {
    SCOPED_TRACE(c.average);
    const auto m = doa::ReserveMoney(c.hours, c.average, SocialRate2026());
    // The reserve comes back already whole, while levies and sum keep their fractions and are
    // rounded only for the comparison. For 1002 the sum is 1002 + 248.496 + 90.18 = 1340.676, so
    // 1341, although the rounded parts add up to 1340.
    EXPECT_EQ(m.reserve, c.reserve);
    EXPECT_EQ(core::RoundHalfEvenToInt64(m.social), c.social);
    EXPECT_EQ(core::RoundHalfEvenToInt64(m.health), c.health);
    EXPECT_EQ(core::RoundHalfEvenToInt64(m.sum), c.sum);
  }
}

// The rest of 2020 is kept in days and goes to the nearest half day before it becomes hours: 3.3 -
// 1 = 2.3 gives 2.5 days, times 8 is 20 h. The remaining hours are then 160 - 8 - 100 + 20 = 72.
TEST(HolidayReserveArithmetic, RemainingHoursAndVariants) {
  struct Case {
    const char* what;
    double remainder2020, taken2020, taken;
    std::uint8_t category;
    bool overdrawn;
    double hours2020, remaining;
  };
  // 160 h this year, 8 h reduction, 8 h daily time from 40 h a week.
  const Case cases[] = {
      {"2.3 days give 2.5", 3.3, 1, 100, 1, false, 20, 72},
      {"2.2 days stay 2", 2.2, 0, 100, 1, false, 16, 68},
      {"2.8 days give 3", 2.8, 0, 100, 1, false, 24, 76},
      {"category 3 keeps the reduction out", 0, 0, 100, 3, false, 0, 60},
      {"over-drawn is 0", 0, 0, 200, 1, false, 0, 0},
      {"over-drawn kept in its variant", 0, 0, 200, 1, true, 0, -48},
      {"2020 over-taken counts negative", 0, 1, 100, 1, true, -8, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reports::THolidayFacts f;
    f.entitlement = 160;
    f.reduction = 8;
    f.weekly_hours = 40;
    f.remainder2020 = c.remainder2020;
    f.taken2020 = c.taken2020;
    f.taken = c.taken;
    f.processing_category = c.category;
    EXPECT_DOUBLE_EQ(doa::Reserve2020Hours(f), c.hours2020);
    // The floor at zero applies to the final result and only without the over-drawn variant: 160 -
    // 8 - 200 = -48 gives 0 or -48. Category 3 skips the reduction, so 160 - 100 leaves 60.
    EXPECT_DOUBLE_EQ(doa::ReserveRemainingHours(f, c.overdrawn), c.remaining);
  }
  struct Variant {
    int action, month;
    bool out, overdrawn, year_end;
    const char* date;
  };
  // Action 1 keeps over-drawn hours, 2 values at the year's end, 3 does both, and the unknown 7
  // acts like 0. A computed December is a year end even under action 0. Otherwise the date is the
  // end of the month if computed, else of the month before, which for January falls into the
  // previous year.
  for (const Variant& v : {Variant{0, 3, false, false, false, "28.02.2026"}, Variant{1, 3, true, true, false, "31.03.2026"},
                           Variant{2, 3, false, false, true, "31.12.2026"}, Variant{3, 3, false, true, true, "31.12.2026"},
                           Variant{0, 1, false, false, false, "31.12.2025"}, Variant{0, 12, true, false, true, "31.12.2026"},
                           Variant{7, 12, false, false, false, "30.11.2026"}}) {
    SCOPED_TRACE(v.action * 100 + v.month);
    const auto variant = doa::VariantOf(v.action, v.month, v.out);
    EXPECT_EQ(variant.overdrawn, v.overdrawn);
    EXPECT_EQ(variant.year_end, v.year_end);
    EXPECT_EQ(doa::ReserveReferenceDate(variant, v.out, 2026, v.month), v.date);
  }
  // The next quarter's average after a quarter's computation, else the current.
  EXPECT_DOUBLE_EQ(doa::ReserveAverage(200, 250, true, 6), 250);
  // A next average of 0 counts as not yet known, so the current one stays even after a quarter's
  // computation.
  EXPECT_DOUBLE_EQ(doa::ReserveAverage(200, 0, true, 6), 200);
  EXPECT_DOUBLE_EQ(doa::ReserveAverage(200, 250, false, 6), 200);
  EXPECT_DOUBLE_EQ(doa::ReserveAverage(200, 250, true, 5), 200);
}

namespace {

// Filled by position: the fifth value is the previous years' hours and the sixth the work status,
// so a status can't be given without writing the hours, even when they are 0.
struct HolidayReservePerson {
  std::string surname;
  double entitlement, taken, average;
  double previous = 0;
  int work_status = 0;
};

// Builds an employee in memory through the same item keys the report reads. A key the record
// refuses fails the test by name, instead of leaving a zero that would look like a wrong
// calculation later.
std::unique_ptr<master::Type_Kmen_obj> MakeEmployeeHolidayReserve(const HolidayReservePerson& p, int id) {
  auto k = std::make_unique<master::Type_Kmen_obj>();
  k->m().set_i32(kmen::ID_ZAM, id);
  k->m().set_text(kmen::PRIJMENI, p.surname);
  k->m().set_text(kmen::KRESTNI, "Eva");
  auto set = [&](const char* key, double v) { EXPECT_TRUE(k->SetItemByKey(key, std::to_string(v))) << key; };
  EXPECT_TRUE(k->SetItemByKey("Y1a", std::to_string(id)));
  EXPECT_TRUE(k->SetItemByKey("Y1b", "1"));
  EXPECT_TRUE(k->SetItemByKey("Y10d", std::to_string(p.work_status)));
  set("Y51a", p.entitlement);
  set("Y51d", p.taken);
  set("Y51b", p.previous);
  set("Y38c", p.average);
  set("Y52e", 8);
  return k;
}

// Builds the view by hand, without the report's own start, so each test chooses its variant and
// people directly.
class HolidayReserve : public testsupport::ReportCompanyTest {
 protected:
  // Month and rate are fixed here; the employees get the numbers 1, 2, 3 and so on in the order
  // given. One turned away by the row filter still uses up his number.
  std::unique_ptr<doa::DovTTableIndexFilter> View(const std::vector<HolidayReservePerson>& people, doa::TReserveVariant v) {
    auto view = std::make_unique<doa::DovTTableIndexFilter>();
    view->Variant = v;
    view->Month = 3;
    view->SocialRate = SocialRate2026();
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    int id = 1;
    for (const auto& p : people) {
      auto e = MakeEmployeeHolidayReserve(p, id++);
      // The filter decides before the employee joins the list, so RowCount in the tests also
      // checks who is let in.
      if (doa::ReserveRowFilter(*e)) view->EOLKmen->Add(std::move(e));
    }
    // The tests address rows by index, so the order has to be settled before the first cell is
    // read.
    view->EOLKmen->SortByIndex(5, -1, false);
    view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
    return view;
  }
  // The job works on the caller's view rather than a copy, so a second call for the same view
  // shows whether the first one left anything behind.
  std::vector<testsupport::ReportPage> Render(doa::DovTTableIndexFilter& view) {
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(doa::BuildHolidayReserveLayout, view);
    job->SetOutputFile(period.data_dir() + "rezerva.pts");
    doa::PrepareHolidayReserveJob(*job, view, 2026);
    return testsupport::RenderReportPages(*job);
  }
  // Returns the cell's text as the view gives it, without the layout's formatting: "1002" here is
  // "1 002" on the page. The numeric value is dropped.
  static std::string Cell(doa::DovTTableIndexFilter& view, int row, const char* key) {
    std::string text;
    double value = 0;
    EXPECT_TRUE(view.GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }
};

}  // namespace

// Totals add the unrounded levies of the three rows: 3 x 248.496 = 745.488 gives 745, where three
// printed 248s would make 744. Likewise health is 270.54, so 271 and not 270, and the sum
// 4022.028, so 4022 and not 4023.
TEST_F(HolidayReserve, LinesRoundEachEmployeeAndTheEndRoundsTheTotals) {
  // 10 h at 100.2 Kč each; who has nothing, left employment or has only the
  // previous years' hours is tested at the door.
  auto view = View({{"Adamová", 20, 10, 100.2},
                    {"Bártová", 20, 10, 100.2},
                    {"Čermáková", 20, 10, 100.2},
                    {"Dostálová", 0, 0, 100.2},
                    {"Erbenová", 20, 0, 100.2, 0, 8}},
                   {false, true});
  ASSERT_EQ(view->RowCount(-1), 3);
  // The second pass must print the same totals; sums carried over from the first rendering would
  // double them.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const auto pages = Render(*view);
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "Rezerva na dovolenou k 31.12.2026")) << ::testing::PrintToString(pages);
    // The caption whole; the totals over all rows.
    EXPECT_TRUE(PageHas(pages[0], "Celkem organizace*                               30.00 30.00         3006    745    271    4022"))
        << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "Adamová Eva             20.00          10.00 10.00 100.20 1 002    248     90   1 341"))
        << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "Adamová Eva"));
    EXPECT_FALSE(PageHas(pages[0], "Dostálová"));
    EXPECT_FALSE(PageHas(pages[0], "Erbenová"));
  }
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(Cell(*view, row, "_DohadUcet"), "1002");
    EXPECT_EQ(Cell(*view, row, "_DohadOdvSoc"), "248");
    EXPECT_EQ(Cell(*view, row, "_DohadOdvZdr"), "90");
    EXPECT_EQ(Cell(*view, row, "_DohadSuma"), "1341");
  }
  EXPECT_EQ(Cell(*view, 2, "_CelkDohadUcet"), "3006");
  EXPECT_EQ(Cell(*view, 2, "_CelkDohadOdvodSoc"), "745");
  EXPECT_EQ(Cell(*view, 2, "_CelkDohadOdvodZdr"), "271");
  EXPECT_EQ(Cell(*view, 2, "_CelkDohadSuma"), "4022");
  EXPECT_EQ(Cell(*view, 2, "_CelkZbytekDovPriblHod"), "30.00");
}

// An over-drawn employee passes the row filter in both variants; the variant decides only whether
// his amounts appear. With 20 - 30 = -10 h at 100 his cells are empty in one and -1000 in the
// other.
TEST_F(HolidayReserve, OverDrawnEmployeesPrintOnlyInTheirVariant) {
  const std::vector<HolidayReservePerson> people = {{"Adamová", 20, 30, 100}, {"Bártová", 0, 0, 100, 8}};
  auto view = View(people, {false, true});
  ASSERT_EQ(view->RowCount(-1), 2);  // previous years' hours alone enter
  EXPECT_EQ(Cell(*view, 0, "_ZbytekDovPriblHod"), "");
  EXPECT_EQ(Cell(*view, 0, "_DohadUcet"), "");
  EXPECT_EQ(Cell(*view, 1, "_DohadUcet"), "800");
  // Row 0 was read twice and row 1 once before this total, and it is still 800: an over-drawn row
  // adds nothing here, and reading a cell again does not count its row again.
  EXPECT_EQ(Cell(*view, 1, "_CelkDohadUcet"), "800");
  auto over = View(people, {true, true});
  EXPECT_EQ(Cell(*over, 0, "_ZbytekDovPriblHod"), "-10.00");
  EXPECT_EQ(Cell(*over, 0, "_DohadUcet"), "-1000");
  EXPECT_EQ(Cell(*over, 0, "_DohadOdvSoc"), "-248");
  // The negative reserve lowers the total: -1000 + 800 = -200.
  EXPECT_EQ(Cell(*over, 1, "_CelkDohadUcet"), "-200");
  const auto pages = Render(*over);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "Rezerva na dovolenou k 31.12.2026 (včetně přečerpaných)"));
}

namespace {

class HolidayReserveRun : public testsupport::ReportRunTest {};

}  // namespace

// The employee is written without any holiday values, so the row filter leaves nobody. The run
// must then end with the message and open no report.
TEST_F(HolidayReserveRun, NobodyWithHolidayIsSaidNeverShownEmpty) {
  samples::RunFixture run;
  samples::RunEmployee e;
  e.id = 101;
  e.personal_number = 101;
  e.name_key = "ZAMESTNANEC";
  WriteCompany(run, {e});
  reports::RegisterReportUnits();
  int shown = 0;
  (void)testsupport::RunReportPages(172, &shown);
  EXPECT_EQ(shown, 0);
  bool told = false;
  // Other dialogs may come before or after, so the message is looked for among them rather than
  // expected at a fixed place.
  for (const auto& entry : dialogs->entries())
    told = told || entry.message.text == "Pro sestavu nejsou vybrána žádná data.";
  EXPECT_TRUE(told);
}

// At the year's end the stored entitlement is valued: (160 - 40) h at 100 gives 12 000. For the
// current month it is recomputed to the reference date, so only the title is checked there.
TEST_F(HolidayReserveRun, NumberValuesTheStoredOrTheRecomputedEntitlementAndWritesNothing) {
  // The month before its computation: the reserve of the month itself
  // stands at the end of the month before.
  samples::RunFixture run({.state = 1});
  samples::RunEmployee e;
  e.id = 101;
  e.personal_number = 101;
  e.name_key = "ZAMESTNANEC";
  WriteCompany(run, {e});
  // Loads the employee file anew on each call, so it sees what is on disk and not a record changed
  // in memory. An empty list gives -1, which fails the comparison with 160 instead of reading a
  // missing record.
  auto stored_entitlement = [] {
    master::TExtObjectListKmen list;
    EXPECT_EQ(list.Load({}), core::LoadResult::Loaded);
    return list.Count() > 0 ? list.RecordAt(0, -1)->ItemValue("Y51a") : -1.0;
  };
  {
    // The files' labels are written for the company's period.
    base::ScopedCompanyPeriod company_period(&params::CompanyParams());
    master::TExtObjectListKmen list;
    ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
    auto* k = list.RecordAt(0, -1);
    ASSERT_TRUE(k->SetItemByKey("Y51a", "160"));
    ASSERT_TRUE(k->SetItemByKey("Y51d", "40"));
    ASSERT_TRUE(k->SetItemByKey("Y52e", "8"));
    ASSERT_TRUE(k->SetItemByKey("Y38c", "100"));
    // The report reads its employees from the files, so the values have to be saved before it
    // runs.
    ASSERT_TRUE(list.SaveAll());
  }
  reports::RegisterReportUnits();
  struct Case {
    int action;
    const char* title;
    const char* reserve;  // empty: whatever the recomputed entitlement gives
  };
  for (const Case& c : {Case{2, "Rezerva na dovolenou k 31.12.2026", "12 000"},
                        Case{0, "Rezerva na dovolenou k 31.01.2026", ""}}) {
    SCOPED_TRACE(c.action);
    // The start parameter is how the run learns its variant, so it has to be set before the report
    // starts.
    base::StartParams().SetActionParameter(c.action);
    int shown = 0;
    const auto pages = testsupport::RunReportPages(172, &shown);
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], c.title)) << ::testing::PrintToString(pages);
    if (*c.reserve) {
      EXPECT_TRUE(PageHas(pages[0], c.reserve)) << ::testing::PrintToString(pages);
    }
    // The entitlement of the reference date is computed, never stored.
    EXPECT_DOUBLE_EQ(stored_entitlement(), 160);
  }
  // The parameter outlives the test, so it goes back to 0 for the tests that follow.
  base::StartParams().SetActionParameter(0);
  // Neither run may raise a dialog; one that does is reported with its caption and text.
  for (const auto& entry : dialogs->entries()) ADD_FAILURE() << entry.message.caption << ": " << entry.message.text;
}
