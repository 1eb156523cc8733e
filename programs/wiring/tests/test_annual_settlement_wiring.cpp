// The annual settlement list as the payroll program wires it: the
// maintenance of its records gives the panel its buttons beside the editor
// and the transfer, and the settlement editor its "Dokumenty".
#include <gtest/gtest.h>

#include "base/app/AppContext.h"
#include "filings/annualtax/forms/AnnualSettlementList.h"
#include "params/startup/PelmoraApp.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;

TEST(AnnualSettlementWiring, TheProgramGivesTheListItsMaintenance) {
  (void)qt_test_app();
  base::AppContext context;
  params::TPelmoraStartServices services;
  programs::InstallPelmoraProgram(context, services);
  const auto* openers = context.FindLayerOpeners<filings::TAnnualSettlementListOpeners>();
  ASSERT_NE(openers, nullptr);
  EXPECT_TRUE(openers->add_actions);
  EXPECT_TRUE(openers->open_documents);
  platform::reset_process_state();
}

}  // namespace
