// The advance computation through the dispatcher's form 166 on a fixture
// company: the company's own files (parameter record, MZ_SRZA.DTA) and the
// protocol window that collects the runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "editors/monthly/wageitems/forms/WageAdvanceRun.h"
#include "editors/monthly/wageitems/forms/tests/screen_test_fixture.h"
#include "params/company/TParam.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/dialogs/U_Infotext.h"

namespace pel::editors::wageitems {
namespace {

struct AdvanceRun : screentest::PeriodScreenTest {
  ~AdvanceRun() override {
    CloseAdvanceProtocolWindow();
    tableview::ClearTableFormOpeners();
  }
  // P021 as the parameter file holds it now.
  core::TYPDATUM P021() {
    const auto bytes = fixture.ReadFile("MZ_PARAM.DTA");
    EXPECT_GE(bytes.size(), 697U);
    return core::TYPDATUM{bytes[693], bytes[694], static_cast<std::uint16_t>(bytes[695] | (bytes[696] << 8))};
  }
};

TEST_F(AdvanceRun, ACompletedRunDatesItselfAndAppendsToOneProtocol) {
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
  RegisterWageAdvanceTableForm();
  const auto* opener = tableview::TableFormOpener(166);
  ASSERT_NE(opener, nullptr);
  tableview::TTableFormCall call;
  call.form = 166;
  EXPECT_FALSE((*opener)(call)) << "never reopened";
  EXPECT_EQ(P021(), core::TodayDate()) << "advances of 0 with 11b at 0 complete the run";
  EXPECT_FALSE(std::filesystem::exists(fixture.path("MZ_SRZA.DTA")));
  ui::TInfotextForm* window = AdvanceProtocolWindow();
  ASSERT_NE(window, nullptr);
  (void)(*opener)(call);
  EXPECT_EQ(AdvanceProtocolWindow(), window) << "the second run appends to the same window";
}

}  // namespace
}  // namespace pel::editors::wageitems
