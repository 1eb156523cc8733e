/*
 * Checks the salary inventory report: the monthly wage shown for one employee, the pages per
 * department, and a run by number through the dispatcher. SalaryInventory turns plain person rows
 * into employee records, sorts them into a view with department and function lists, and renders a
 * job over that view. SalaryInventoryRun writes period files and lets the registered report unit
 * load them itself. It sets up and clears the shared report state on its own, since it does not
 * build on the company fixture.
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
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/departments/Departments.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportUnits.h"
#include "reports/wages/U_S_InP.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
namespace kmen = master::kmen;

// The members are filled by position in the test tables, so their order matters: the actual hours
// come before the legal ones, and swapping them would turn the scaling upside down.
struct SalaryInventoryPerson {
  std::string surname, first;
  int department;
  std::int32_t salary, actual, legal, relation, kind, function;
};

// The id also makes the birth number unique: id 1 gives 800111/1231 and id 2 gives 800112/1232. 10
// + id keeps the first part at six digits up to id 89, and id % 10 keeps the second part at four.
std::unique_ptr<master::Type_Kmen_obj> MakeEmployeeSalaryInventory(const SalaryInventoryPerson& p, int id) {
  auto k = std::make_unique<master::Type_Kmen_obj>();
  k->m().set_i32(kmen::ID_ZAM, id);
  k->m().set_text(kmen::PRIJMENI, p.surname);
  k->m().set_text(kmen::KRESTNI, p.first);
  EXPECT_TRUE(k->SetItemByKey("Y1b", std::to_string(p.department)));
  EXPECT_TRUE(k->SetItemByKey("Y12a", std::to_string(p.salary)));
  EXPECT_TRUE(k->SetItemByKey("Y5a", std::to_string(p.actual)));
  EXPECT_TRUE(k->SetItemByKey("Y5b", std::to_string(p.legal)));
  EXPECT_TRUE(k->SetItemByKey("Y1c", std::to_string(p.relation)));
  EXPECT_TRUE(k->SetItemByKey("Y4c", std::to_string(p.kind)));
  EXPECT_TRUE(k->SetItemByKey("Y6c", std::to_string(p.function)));
  EXPECT_TRUE(k->SetItemByKey("Y2f", "8001" + std::to_string(10 + id)));
  EXPECT_TRUE(k->SetItemByKey("Y2g", "123" + std::to_string(id % 10)));
  return k;
}

class SalaryInventory : public testsupport::ReportCompanyTest {
 protected:
  // Sets the second company line, which the page test looks for on every page.
  void CompanyItems(params::TParam& p) override {
    ASSERT_TRUE(p.SetItemByKey("P006", "Závod Brno"));
  }

  // The view over the people, sorted by department and name as the run
  // procedure loads it, with departments 1 and 2 named and function 6.
  std::unique_ptr<reports::InvPlatuTTableIndexFilter> View(const std::vector<SalaryInventoryPerson>& people) {
    auto view = std::make_unique<reports::InvPlatuTTableIndexFilter>();
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    // Ids follow the order of the input, not the sorted rows, so a test can tell from the birth
    // number which person ended up in a row.
    int id = 1;
    for (const auto& p : people) view->EOLKmen->Add(MakeEmployeeSalaryInventory(p, id++));
    // Sorting has to wait until everybody is added, and has to come before the layout is used: the
    // pages follow runs of the same department.
    view->EOLKmen->SortByIndex(7, -1, false);
    view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
    // Only departments 1 and 2 get a name; an employee of department 3 therefore exercises the
    // lookup that finds nothing.
    for (const auto& [n, name] : {std::pair{1, "Výroba"}, {2, "Správa"}}) {
      auto d = std::make_unique<payrolldata::Type_NazUt_obj>();
      d->SetNumber(n);
      d->SetName(name);
      view->Departments->Add(std::move(d));
    }
    // The single entry has ID 6, which the function number in Y6c refers to; persons with function
    // 0 have no entry.
    view->Functions = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
    auto f = std::make_unique<payrolldata::Type_ExtCis_obj>();
    (void)f->SetItemByKey("ID", "6");
    (void)f->SetItemByKey("Zkr", "Účetní");
    view->Functions->Add(std::move(f));
    return view;
  }

  // The job lives only within this call while the view belongs to the caller, so cells can still
  // be read from the view after rendering.
  std::vector<testsupport::ReportPage> Render(reports::InvPlatuTTableIndexFilter& view) {
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildSalaryInventoryLayout, view);
    job->SetOutputFile(period.data_dir() + "inventura.pts");
    reports::PrepareSalaryInventoryJob(*job);
    return testsupport::RenderReportPages(*job);
  }

};

}  // namespace

TEST_F(SalaryInventory, MonthlyWageFollowsTheKindAndTheHours) {
  struct Case {
    const char* what;
    SalaryInventoryPerson p;
    std::int64_t shown;
  };
  // The scaled wage is salary × legal / actual hours: 30 000 × 4 000 / 3 000 = 40 000. Relations 1
  // and 2 are scaled, relation 3 is not. 12 345 × 2 000 / 4 000 = 6 172.5 goes down to 6 172 and
  // 12 347 gives 6 173.5, which goes up to 6 174. Kind 2 skips the scaling and kind 1 gives 0
  // whatever the salary.
  const Case cases[] = {
      {"shorter hours scale the salary", {"A", "a", 1, 30000, 3000, 4000, 1, 0, 0}, 40000},
      {"equal hours keep it", {"A", "a", 1, 30000, 4000, 4000, 1, 0, 0}, 30000},
      {"secondary employment scales too", {"A", "a", 1, 30000, 4000, 2000, 2, 0, 0}, 15000},
      {"other relations are not scaled", {"A", "a", 1, 30000, 3000, 4000, 3, 0, 0}, 30000},
      {"a half goes to the even crown down", {"A", "a", 1, 12345, 4000, 2000, 1, 0, 0}, 6172},
      {"a half goes to the even crown up", {"A", "a", 1, 12347, 4000, 2000, 1, 0, 0}, 6174},
      {"kind 2 shows the salary as it is", {"A", "a", 1, 18000, 3000, 4000, 1, 2, 0}, 18000},
      {"an hourly wage shows nothing", {"A", "a", 1, 180, 4000, 4000, 1, 1, 0}, 0},
      {"no salary", {"A", "a", 1, 0, 3000, 4000, 1, 0, 0}, 0},
      // No actual hours to divide by: the salary as agreed.
      {"actual hours 0", {"A", "a", 1, 30000, 0, 4000, 1, 0, 0}, 30000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = MakeEmployeeSalaryInventory(c.p, 1);
    EXPECT_EQ(reports::InventoryMonthlyWage(*e), c.shown);
  }
}

TEST_F(SalaryInventory, EachDepartmentOnItsOwnPageWithItsTotal) {
  // Department 1 is entered out of order on purpose of the check: sorted it reads Černý, Dvořák,
  // Malý, Nováková. Its total is 40 000 + 25 000 + 18 000 + 30 000 = 113 000, so it adds the
  // scaled wages and not the agreed salaries, which would make 103 000.
  auto view = View({
      {"Nováková", "Jana", 1, 30000, 3000, 4000, 1, 0, 6},  // 40 000
      {"Černý", "Petr", 1, 25000, 4000, 4000, 1, 0, 0},      // 25 000
      {"Malý", "Jan", 1, 18000, 4000, 4000, 1, 2, 0},        // 18 000
      {"Dvořák", "Karel", 1, 30000, 0, 4000, 1, 0, 0},       // 30 000
      {"Svoboda", "Ivan", 2, 180, 4000, 4000, 1, 1, 0},      // 0
      {"Horák", "Eva", 2, 0, 4000, 4000, 1, 0, 0},           // 0
      {"Beneš", "Tomáš", 3, 12345, 4000, 2000, 1, 0, 0},     // 6 172
  });
  const auto pages = Render(*view);
  // Fatal, because the checks below index pages 0 to 2.
  ASSERT_EQ(pages.size(), 3u) << ::testing::PrintToString(pages);
  for (const auto& page : pages) {
    EXPECT_TRUE(PageHas(page, "Zkušební firma s.r.o."));
    EXPECT_TRUE(PageHas(page, "Závod Brno"));
    EXPECT_TRUE(PageHas(page, "Inventura platů za období 3/2026"));
    // The column headers, as far as the columns are wide.
    EXPECT_TRUE(PageHas(page, "Rodné čí"));
    EXPECT_TRUE(PageHas(page, "Skup. prac"));
    EXPECT_TRUE(PageHas(page, "Celkem za útvar"));
  }
  // Department 1: the names in order, the function's abbreviation, the
  // scaled salary and the total of 113 000.
  EXPECT_TRUE(PageHas(pages[0], "Výroba"));
  EXPECT_TRUE(PageHas(pages[0], "Účetní"));
  EXPECT_TRUE(PageHas(pages[0], "40 000"));
  EXPECT_TRUE(PageHas(pages[0], "113 000"));
  // Petr was second in the input, hence 800112; the printed column cuts the birth number after the
  // first digit behind the slash.
  EXPECT_TRUE(PageHas(pages[0], "Černý Petr           800112/1"));
  std::string text;
  double value = 0;
  // The view still has the full text. Row 3 is Nováková, last by name in department 1 but first in
  // the input, so her id is 1.
  ASSERT_TRUE(view->GetRowItemByKey(3, "_RC", -1, value, text));
  EXPECT_EQ(text, "800111/1231");
  EXPECT_FALSE(PageHas(pages[0], "Svoboda"));
  // Department 2: nobody on a monthly salary, no total printed.
  EXPECT_TRUE(PageHas(pages[1], "Správa"));
  EXPECT_TRUE(PageHas(pages[1], "Svoboda Ivan"));
  // The caption stays on the page although both wages are 0. Looking for a zero from the caption
  // onwards shows that the sum is left blank rather than printed as 0.
  for (const auto& line : pages[1]) {
    const auto at = line.find("Celkem za útvar");
    if (at != std::string::npos) { EXPECT_EQ(line.find('0', at), std::string::npos) << line; }
  }
  // Department 3 has no name in the list: an empty name, its own total.
  EXPECT_TRUE(PageHas(pages[2], "Beneš Tomáš"));
  // 6 172.5 rounded to the even crown, the same rule as in the wage test.
  EXPECT_TRUE(PageHas(pages[2], "6 172"));
}

namespace {

// Fixture for runs through the dispatcher, where dialogs are recorded instead of shown.
class SalaryInventoryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<platform::RecordingDialogHost>();
    // The pointer is taken before the host is moved into the scope, which owns it from then on;
    // dialogs is valid only as long as scope is.
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    reportengine::ResetPageSettings();
  }
  // Takes back what the test registered or loaded, so that the next test starts without these
  // units, company parameters and page settings.
  void TearDown() override {
    reportengine::dispatch::ClearReportUnits();
    params::ResetCompanyParams();
    records::FreeDfdFiles();
    reportengine::ResetPageSettings();
  }
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

// Everybody shares one name key, so the persons differ only in id, department and salary.
samples::RunEmployee Salaried(std::int32_t id, int department, std::int32_t salary) {
  samples::RunEmployee e;
  e.id = id;
  e.personal_number = id;
  e.department = department;
  e.name_key = "ZAMESTNANEC";
  e.basic_wage = salary;
  return e;
}

}  // namespace

TEST_F(SalaryInventoryRun, NumberRunsThroughTheDispatcherAndFreesItsJob) {
  samples::RunFixture run;
  run.write_period_files({Salaried(101, 1, 42000), Salaried(102, 1, 30000), Salaried(103, 2, 25000)});
  base::StartParams().EnsureParamLockFile();
  // The unit has to be registered before its number can be run.
  reports::RegisterReportUnits();
  // Twice in a row: the first run's free procedure leaves nothing behind.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int shown = 0;
    const auto pages = testsupport::RunReportPages(104, &shown);
    EXPECT_EQ(shown, 1);
    // Department 1 sums 42 000 + 30 000 = 72 000 on the first page, department 2 has 25 000 on the
    // second.
    ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "Inventura platů za období 2/2026"));
    EXPECT_TRUE(PageHas(pages[0], "72 000"));
    EXPECT_TRUE(PageHas(pages[1], "25 000"));
  }
  // No dialog is expected in either round; each one recorded becomes a failure that carries its
  // caption and text.
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}
