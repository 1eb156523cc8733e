// Report 21, the average net monthly earnings, run by its number over a
// small company whose figures are worked out by hand below.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_file_edit.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/netgross/AverageEarnings.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportSelection.h"
#include "reports/statistics/U_S_Cis.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

namespace kmen = pel::master::kmen;
using pel::testsupport::PageHas;
using pel::testsupport::RunEmployee;

// 101: 187.50 an hour at 40 hours a week, with the taxpayer's declaration.
// 102: 50.00 an hour without a legal week (so no minimum-wage floor),
//      disability kind 4 and two children, whose rebates exceed the tax.
// 103: a statutory body (activity 4), never in the report.
// 104: left on 1 January 2026.
std::vector<RunEmployee> Staff() {
  std::vector<RunEmployee> staff;
  for (std::int32_t id : {101, 102, 103, 104}) {
    RunEmployee e = pel::testsupport::NumberedEmployee(id);
    e.social_insurance = 1;
    e.health_insurance = 1;
    e.declaration = 1;
    e.average_hourly = 18750;
    staff.push_back(e);
  }
  staff[1].average_hourly = 5000;
  staff[1].statutory_hours = 0;
  staff[1].children = "12";
  staff[2].employment = 4;
  staff[3].exit_day = 1;
  staff[3].exit_month = 1;
  staff[3].exit_year = 2026;
  staff[3].work_state = 20;
  return staff;
}

class AverageNetEarningsRun : public pel::testsupport::statistics::StatisticsRun {
 protected:
  void ResetHooks() override {
    (void)pel::reports::SetReportEmployeeSelector({});
    pel::params::StartParams().SetActionParameter(0);
  }
  void StartCompany(int month = 2, int rules_year = 0, int state = 1) {
    pel::testsupport::RunOptions options;
    options.month = month;
    options.state = state;
    options.rules_year = rules_year;
    run.reset();  // the company before goes first, with its start parameters
    run = std::make_unique<pel::testsupport::RunFixture>(options);
    WriteCompany(*run, Staff());
    // Fields the fixture leaves at zero: the disability kind of 102 and the
    // averaging period's hours (480.00) and gross of all of them.
    std::fstream f(run->data_dir() + "MZ_KMEN.DTA", std::ios::binary | std::ios::in | std::ios::out);
    ASSERT_TRUE(f.good());
    put = [&f](int record, const pel::master::Field& field, std::int32_t v, int index) {
      pel::master::testing::EditStoredMasterRecord(
          f, record, [&](pel::master::StoredFieldBytes& m) { m.set_num(field, v, index); });
    };
    put(2, kmen::SLEVAINVAL, 4, 0);
    // The last day of 104's employment, from which the load derives the
    // exit date (the day after).
    pel::master::testing::EditStoredMasterRecord(f, 4, [](pel::master::StoredFieldBytes& m) {
      m.set_date(kmen::SKUTVYSTUP, pel::core::TYPDATUM{31, 12, 2025});
    });
    for (int r = 1; r <= 4; ++r) {
      put(r, kmen::HODCTVRTLETI, 48000, 0);
      put(r, kmen::HRUBAMZDACTVRTLETI, 90000, 0);
    }
    if (edit) edit();
    put = {};
    ASSERT_TRUE(f.good());
    f.close();
    pel::reports::RegisterReportUnits();
  }
  // Further fields of the master file, written before the run: record
  // (1 = 101), field, value, array index.
  std::function<void(int, const pel::master::Field&, std::int32_t, int)> put;
  std::function<void()> edit;
  std::vector<pel::testsupport::ReportPage> RunVariant(int variant, int* shown = nullptr) {
    pel::params::StartParams().SetActionParameter(variant);
    dialogs->clear();
    return pel::testsupport::RunReportPages(21, shown);
  }
};

// A view over the company's employees as the run loads them, for reading
// the rows' texts by column.
struct LoadedView {
  explicit LoadedView(pel::payrolldata::TEstimatePeriod period) {
    view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    (void)view.EOLKmen->LoadWithStatuses({}, 0, false, false, false);
    view.Period = period;
  }
  std::string Text(int row, int code) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view.GetRowItemByCode(row, "AA" + std::to_string(code), -1, value, text, 0, code));
    return text;
  }
  int RowOf(std::int32_t id) { return view.EOLKmen->IndexOfId(id, -1); }
  pel::reports::CisTTableIndexFilter view;
};

}  // namespace

// The figures of each employee, by hand (2026: social 7.1 %, health a third
// of 13.5 %, both rounded up; tax 15 % of the base rounded up to hundreds; taxpayer rebate 2570;
// disability kind 4 1555; children 1267 and 1860; minimum wage 22400):
//  101: 187.50 × 40 × 4.348 = 32610; social 2315.31 -> 2316; health
//       4402.35 -> 4403 / 3 -> 1468; the tax base rounded up to hundreds,
//       32700 × 15 % = 4905, less 2570 is 2335; net 32610 - 2316 - 1468 -
//       2335 = 26491.
//  102: 50 × 40 × 4.348 = 8696; social 617.42 -> 618; health 1173.96 ->
//       1174 / 3 -> 392; tax 8700 × 15 % = 1305, all of it taken by the
//       taxpayer rebate; the children's 3127 leave a bonus of 3127 and a tax
//       of 0; net 8696 - 618 - 392 = 7686, with the bonus 10813. The
//       disability column shows the full 1555, above the tax.
TEST_F(AverageNetEarningsRun, FiguresOfEachEmployeeByHand) {
  StartCompany();
  (void)pel::params::CompanyParams();
  LoadedView loaded(pel::payrolldata::CurrentEstimatePeriod());
  struct Case {
    std::int32_t id;
    int code;
    const char* text;
  };
  const Case cases[] = {
      {101, 65001, "32610"}, {101, 65006, "32610"}, {101, 65002, "2316"},  {101, 65003, "1468"},
      {101, 65004, "3784"},  {101, 65007, "4905"},  {101, 65010, "2570"},  {101, 65011, "0"},
      {101, 65009, "0"},     {101, 65008, "2335"},  {101, 65012, "0"},     {101, 65013, "26491"},
      {101, 65022, "26491"}, {101, 65023, "187.50"}, {101, 65019, "40"},
      {101, 65020, "dvacetšesttisícčtyřistadevadesátjeden  korun"},
      {102, 65001, "8696"},  {102, 65002, "618"},   {102, 65003, "392"},   {102, 65007, "1305"},
      {102, 65010, "1305"},  {102, 65011, "1555"},  {102, 65009, "3127"},  {102, 65008, "0"},
      {102, 65012, "3127"},  {102, 65013, "7686"},  {102, 65022, "10813"}, {102, 65023, "50.00"},
      {101, 10998, "OsCis_101 [101]"},
      {104, 65016, "do : 31.12.2025"}, {101, 65016, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(loaded.Text(loaded.RowOf(c.id), c.code), c.text) << c.id << " " << c.code;
}

// Every row of one employee shares one computation; another employee in
// between forces a new one, and so does the first again.
TEST_F(AverageNetEarningsRun, RowsOfOneEmployeeComputeOnce) {
  StartCompany();
  (void)pel::params::CompanyParams();
  LoadedView loaded(pel::payrolldata::CurrentEstimatePeriod());
  const int a = loaded.RowOf(101), b = loaded.RowOf(102);
  struct Step {
    int row, code, computations;
  };
  const Step steps[] = {{a, 65001, 1}, {a, 65013, 1}, {a, 65020, 1}, {a, 65014, 1},
                        {b, 65002, 2}, {b, 65012, 2}, {a, 65013, 3}};
  for (const Step& s : steps) {
    (void)loaded.Text(s.row, s.code);
    EXPECT_EQ(loaded.view.Computations(), s.computations) << s.row << " " << s.code;
  }
  // A net read first gives the same as after the gross.
  EXPECT_EQ(loaded.Text(b, 65013), "7686");
}

// Who is in which variant: a statutory body never; in the list of
// variant 3 an employee who left on 1 January only in the yearly run; the
// certificates take everybody else; an unknown variant nobody.
TEST_F(AverageNetEarningsRun, EmployeesOfEachVariant) {
  StartCompany();
  pel::master::TExtObjectListKmen list;
  (void)list.LoadWithStatuses({}, 0, false, false, false);
  struct Case {
    std::int32_t id;
    int variant;
    bool annual;
    bool taken;
  };
  const Case cases[] = {
      {101, 1, false, true},  {101, 4, false, true},  {101, 3, false, true},  {101, 2, false, false},
      {101, 5, false, false}, {103, 1, false, false}, {103, 3, true, false},  {104, 1, false, true},
      {104, 3, false, false}, {104, 3, true, true},
  };
  for (const Case& c : cases) {
    pel::master::Type_Kmen_obj* e = list.FindById(c.id);
    ASSERT_NE(e, nullptr) << c.id;
    EXPECT_EQ(pel::reports::AcceptAverageNetEmployee(*e, c.variant, c.annual, 2026), c.taken)
        << c.id << " variant " << c.variant << (c.annual ? " annual" : "");
  }

  // Variant 2 wants an ended employment that still counts (the byte after
  // the state 2) with item 50 at 2; the leaver of 1 January again only in
  // the yearly run.
  pel::master::Type_Kmen_obj* leaver = list.FindById(104);
  ASSERT_NE(leaver, nullptr);
  EXPECT_FALSE(pel::reports::AcceptAverageNetEmployee(*leaver, 2, true, 2026));
  leaver->m().set_u8(kmen::KATZPRAC, 2);
  ASSERT_TRUE(leaver->SetItemByCode(50, 1, "2"));
  EXPECT_TRUE(pel::reports::AcceptAverageNetEmployee(*leaver, 2, true, 2026));
  EXPECT_FALSE(pel::reports::AcceptAverageNetEmployee(*leaver, 2, false, 2026));
  leaver->m().set_u8(kmen::KATZPRAC, 1);
  EXPECT_FALSE(pel::reports::AcceptAverageNetEmployee(*leaver, 2, true, 2026));
}

// By its number: the certificates ask for the employees under "S24T" and
// print nothing when the list is left; then one page for each chosen
// employee with its heading, the law and the net in figures and words.
TEST_F(AverageNetEarningsRun, CertificatesOfTheChosenEmployees) {
  StartCompany();
  std::string key;
  bool cancel = true;
  (void)pel::reports::SetReportEmployeeSelector(
      [&](pel::tableview::TExtTableIndexFilter& v, const std::string& selection_key, int& list) {
        key = selection_key;
        if (cancel) return false;
        list = v.EOLKmen->CreateFilteredIndexListOf(
            [](pel::core::TObject* item, int) {
              auto* e = dynamic_cast<pel::master::Type_Kmen_obj*>(item);
              return e && e->EmployeeId() != 104;
            },
            -1);
        return true;
      });
  int shown = 0;
  EXPECT_TRUE(RunVariant(1, &shown).empty());
  EXPECT_EQ(key, "S24T");
  EXPECT_EQ(shown, 0);

  cancel = false;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const auto pages = RunVariant(4, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
    for (const auto& page : pages)
      for (const char* text : {"Průměrný ( pravděpodobný ) měsíční čistý výdělek",
                               "zjištěný dle ust. § 353 a následujících zákona č. 262/2006 Sb. zákoník práce",
                               "Zaměstnavatel:", "Zaměstnanec:", "datum narození:", "V organizaci zaměstnán(a) od :",
                               "Pracovní úvazek - hodin týdně:", "Pracovně právní průměr:",
                               "Průměrný měsíční hrubý výdělek:", "Pojistné sociální:", "Pojistné zdravotní:",
                               "Pojistné sociální + zdravotní :", "Základ daně:", "Daň vypočtená:",
                               "Sleva na pracovníka:", "Sleva na invaliditu:", "Sleva na děti:", "Daň po slevě:",
                               "Průměrný( pravděpodobný )měsíční čistý výdělek:", "Slovy :", "Mzdová(ý) účetní :"})
        EXPECT_TRUE(PageHas(page, text)) << text << ::testing::PrintToString(page);
    EXPECT_TRUE(PageHas(pages[0], "26 491")) << ::testing::PrintToString(pages[0]);
    EXPECT_TRUE(PageHas(pages[0], "dvacetšesttisícčtyřistadevadesátjeden  korun")) << ::testing::PrintToString(pages[0]);
    EXPECT_TRUE(PageHas(pages[1], "7 686")) << ::testing::PrintToString(pages[1]);
    EXPECT_TRUE(PageHas(pages[1], "1 555")) << ::testing::PrintToString(pages[1]);
  }
}

// The list of variant 3: the employees of the period without the leaver and
// the statutory body, under the title with the period; nobody in a variant
// the report does not know.
TEST_F(AverageNetEarningsRun, ListOfTheEmployeesOfThePeriod) {
  StartCompany();
  int shown = 0;
  const auto pages = RunVariant(3, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  for (const char* text : {"Průměrný ( pravděpodobný ) měsíční čistý výdělek za období", "26 491", "7 686",
                           "Bonus"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << ::testing::PrintToString(pages[0]);
  int rows = 0;
  for (const std::string& line : pages[0]) {
    if (line.starts_with(" 101 ") || line.starts_with(" 102 ")) ++rows;
    EXPECT_FALSE(line.starts_with(" 103 ") || line.starts_with(" 104 ")) << line;
  }
  EXPECT_EQ(rows, 2) << ::testing::PrintToString(pages[0]);

  // A variant the report does not know takes nobody: the job's own word.
  EXPECT_TRUE(RunVariant(5, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Pro sestavu nejsou data"), std::string::npos) << dialogs->texts();
}

// A processing year the table of statutory values does not hold ends the
// run with the house's message before any page, rather than printing
// another year's levies.
TEST_F(AverageNetEarningsRun, AYearWithoutStatutoryValuesPrintsNothing) {
  StartCompany(2, pel::payrolldata::kYearWithoutStatutoryValues);
  int shown = 0;
  EXPECT_TRUE(RunVariant(3, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("(chybí aktuální rok)"), std::string::npos) << dialogs->texts();
}

// After the month's computation the declaration and the disability kind
// are the processing month's own: a declaration signed for January alone
// gives 101 no taxpayer rebate in February (net 32610 - 2316 - 1468 - 4905
// = 23921); one for February does.
TEST_F(AverageNetEarningsRun, AfterTheComputationTheMonthsOwnDeclarationCounts) {
  struct Case {
    int month_of_declaration;
    const char* rebate;
    const char* net;
  };
  const Case cases[] = {{1, "0", "23921"}, {2, "2570", "26491"}, {3, "0", "23921"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month_of_declaration);
    edit = [this, &c] { put(1, kmen::SLEVAMES, 1, c.month_of_declaration); };
    StartCompany(2, 0, 2);
    LoadedView loaded({2026, 2, 'O'});
    EXPECT_EQ(loaded.Text(loaded.RowOf(101), 65010), c.rebate);
    EXPECT_EQ(loaded.Text(loaded.RowOf(101), 65013), c.net);
    pel::reportdesigner::ClearReportUnits();
    pel::params::ResetCompanyParams();
  }
}

// The yearly run (month 13) lists the leaver of 1 January too, and levies
// its estimate as December does.
TEST_F(AverageNetEarningsRun, TheYearlyRunListsEveryEmployment) {
  StartCompany(13);
  int shown = 0;
  const auto pages = RunVariant(3, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  std::vector<std::string> ids;
  for (const std::string& line : pages[0])
    for (const char* id : {" 101 ", " 102 ", " 103 ", " 104 "})
      if (line.starts_with(id)) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::string>{" 101 ", " 102 ", " 104 "})) << ::testing::PrintToString(pages[0]);
  EXPECT_TRUE(PageHas(pages[0], "26 491")) << ::testing::PrintToString(pages[0]);
}
