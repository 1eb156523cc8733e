// The company's representative is printed with the text of his function
// from the period's job-function table, as the installed program looks it
// up: the parameters keep only the entry's number.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/startup/PelmoraApp.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "testsupport/editors/editor_test_support.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;

// One entry is saved into the job-function table of a freshly written company, the program's
// wiring is installed into a context, and the parameters are then asked for VP011 under two values
// of P086. The list object that wrote the entry is destroyed before the lookup, so the text has to
// come from what SaveAll stored.
TEST(CompanyFunctionWiring, TheRepresentativesFunctionIsTheTextOfItsTableEntry) {
  (void)qt_test_app();
  editors::master::testing::EditorCompany company;
  company.WriteParamFile();
  {
    payrolldata::TExtObjectListExtMzdyCis functions(1);
    ASSERT_EQ(functions.Load(nullptr), core::LoadResult::Loaded);
    auto accountant = std::make_unique<payrolldata::Type_ExtCis_obj>(payrolldata::Type_ExtCis_obj::Buffer{});
    ASSERT_TRUE(accountant->SetItemByKey("ID", "4"));
    ASSERT_TRUE(accountant->SetItemByKey("Zkr", "účetní"));
    ASSERT_TRUE(accountant->SetItemByKey("Obsah", "mzdová účetní"));
    functions.Add(std::move(accountant));
    ASSERT_TRUE(functions.BeginEdit());
    ASSERT_TRUE(functions.SaveAll());
    functions.EndEdit();
  }
  base::AppContext context;
  params::TPelmoraStartServices services;
  programs::InstallPelmoraProgram(context, services);

  auto params = params::TParam::Create();
  struct Case {
    const char* number;
    const char* function;
  };
  // Number 4 has an entry, and the expected text is its Obsah, not the shorter Zkr. Number 9 has
  // none and must give an empty text, not an error or the number itself.
  for (const Case c : {Case{"4", "mzdová účetní"}, Case{"9", ""}}) {
    ASSERT_TRUE(params->SetItemByKey("P086", c.number));
    EXPECT_EQ(params->ItemText("VP011"), c.function) << c.number;
  }
  platform::reset_process_state();
}

}  // namespace
