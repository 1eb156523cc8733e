// The master record's items the payroll data work out, as the installed
// program answers them for its lists and print templates: the department's
// name from the period's department table (read again once the table is
// saved anew) and the termination reason's label.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "base/app/AppContext.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/startup/PelmoraApp.h"
#include "payrolldata/departments/Departments.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "testsupport/editors/editor_test_support.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;

void SaveDepartments(const std::vector<std::pair<int, const char*>>& rows) {
  payrolldata::TExtObjectListNazUt departments;
  (void)departments.Load(nullptr);
  departments.Clear();
  for (const auto& [number, name] : rows) {
    auto d = std::make_unique<payrolldata::Type_NazUt_obj>();
    d->SetNumber(number);
    d->SetName(name);
    departments.Add(std::move(d));
  }
  ASSERT_TRUE(departments.BeginEdit());
  ASSERT_TRUE(departments.SaveAll());
  departments.EndEdit();
}

std::string Item(master::Type_Kmen_obj& k, const char* key) {
  std::string text;
  double value = 0;
  EXPECT_TRUE(k.GetItemByKey(key, text, value)) << key;
  return text;
}

TEST(MasterDerivedItemsWiring, TheDepartmentsNameAndTheTerminationReasonComeFromThePayrollData) {
  (void)qt_test_app();
  editors::master::testing::EditorCompany company;
  company.WriteParamFile();
  SaveDepartments({{1, "Výroba"}, {7, "Sklad"}});
  base::AppContext context;
  params::TPelmoraStartServices services;
  programs::InstallPelmoraProgram(context, services);

  master::Type_Kmen_obj k;
  ASSERT_TRUE(k.SetItemByKey("Y1b", "7"));
  ASSERT_TRUE(k.SetItemByKey("Y10e", "5"));
  EXPECT_EQ(Item(k, "UtvrS"), "Sklad");
  EXPECT_EQ(Item(k, "ZDVypov"), "5-výpověď §52a-c");
  ASSERT_TRUE(k.SetItemByKey("Y1b", "8"));
  EXPECT_EQ(Item(k, "UtvrS"), "8");  // no such department

  // The cost-centre table saved while the program runs: the new name shows.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  SaveDepartments({{1, "Výroba"}, {7, "Sklad"}, {8, "Expedice"}});
  EXPECT_EQ(Item(k, "UtvrS"), "Expedice");
  platform::reset_process_state();
}

}  // namespace
