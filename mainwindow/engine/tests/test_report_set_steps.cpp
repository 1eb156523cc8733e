// The report builder's steps around the month's files: which of them the
// tests folder's markers let run, what the levy run is paid, where a
// failure stops and whether the report date may be set.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mainwindow/engine/ComputationChecks.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::mainwindow {
namespace {

namespace fs = std::filesystem;
using payrolldata::TReportSetSwitches;

enum class Fails { Nothing, Quarter, Levies, Insured, Holiday, QuarterThrows };

// One run of the builder: the switches and kind digit put in, and the calls, outcome and dialog
// text that must come out.
struct StepCase {
  const char* name;
  TReportSetSwitches off;
  int kind_digit;
  Fails fails;
  std::vector<std::string> calls;
  TReportSetsOutcome outcome;
  const char* message;  // nullptr: no message
};

// Each row runs RunReportSetSteps with recording callbacks. A failing step ends the run at once:
// when the levies fail, the list stops at "levies 504" and neither insured persons nor holiday
// exports follow. Incomplete is told apart from Failed: a marker leads to the first without a
// message, a broken step to the second.
TEST(ReportSetSteps, MarkersAndFailuresDecideWhichStepsRunAndWhetherTheReportsAreComplete) {
  using O = TReportSetsOutcome;
  // The number after "levies" is the last field of the quarter's result, so this list also proves
  // that the premium 504, and not the 120000 beside it, is handed on.
  const std::vector<std::string> all{"quarter", "levies 504", "insured", "holiday"};
  for (const StepCase& c : {
           StepCase{"no markers, kind 0", {}, 0, Fails::Nothing, all, O::Complete, nullptr},
           StepCase{"another kind has no holiday exports",
                {},
                2,
                Fails::Nothing,
                {"quarter", "levies 504", "insured"},
                O::Complete,
                nullptr},
           // SES2 still rebuilds the quarter's postings, nothing after them.
           StepCase{"SES2", {.ses2 = true}, 0, Fails::Nothing, {"quarter"}, O::Incomplete, nullptr},
           StepCase{"SES1B runs everything but keeps the date unset", {.ses1b = true}, 0, Fails::Nothing, all,
                O::Incomplete, nullptr},
           StepCase{"SES1A belongs to the transfers only", {.ses1a = true}, 0, Fails::Nothing, all, O::Complete, nullptr},
           StepCase{"the quarter's file fails (its own message)", {}, 0, Fails::Quarter, {"quarter"}, O::Failed, nullptr},
           StepCase{"the quarter's loading throws",
                {},
                0,
                Fails::QuarterThrows,
                {"quarter"},
                O::Failed,
                "tvorbě sestav v prostředí windows(Načtení Kmene - Mzdových listů)"},
           StepCase{"the levies fail",
                {},
                0,
                Fails::Levies,
                {"quarter", "levies 504"},
                O::Failed,
                "Při vytváření sestav došlo k chybě\rMurtelo - Win vytvoření odvodů"},
           StepCase{"the insured persons fail",
                {},
                0,
                Fails::Insured,
                {"quarter", "levies 504", "insured"},
                O::Failed,
                "Při vytváření sestav došlo k chybě\rMurtelo - Win vytvoření seznamu pojištěnců"},
           StepCase{"the holiday exports fail", {}, 0, Fails::Holiday, all, O::Failed,
                "Při vytváření exportu přibližného zůstatku dovolených došlo k chybě"},
       }) {
    SCOPED_TRACE(c.name);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the pointer is moved away: the guard owns the host afterwards and the local
    // pointer is null, while the reference still reaches the same object.
    platform::RecordingDialogHost& dialogs = *host;
    platform::ScopedDialogHost guard(std::move(host));
    std::vector<std::string> calls;
    TReportSetSteps steps;
    steps.quarterly_insurance = [&] {
      calls.push_back("quarter");
      if (c.fails == Fails::QuarterThrows) throw std::runtime_error("short wage list");
      return payrolldata::TQuarterlyInsurance{c.fails != Fails::Quarter, 120000, 504};
    };
    steps.levies = [&](std::int32_t premium) {
      calls.push_back("levies " + std::to_string(premium));
      return c.fails != Fails::Levies;
    };
    steps.insured_persons = [&] {
      calls.push_back("insured");
      return c.fails != Fails::Insured;
    };
    steps.holiday_exports = [&] {
      calls.push_back("holiday");
      return c.fails != Fails::Holiday;
    };
    EXPECT_EQ(RunReportSetSteps(steps, c.off, c.kind_digit), c.outcome);
    EXPECT_EQ(calls, c.calls);
    if (c.message == nullptr) {
      EXPECT_TRUE(dialogs.entries().empty()) << dialogs.texts();
    } else {
      // Exactly one message is expected, so a failure told twice breaks the test too.
      ASSERT_EQ(dialogs.entries().size(), 1u) << dialogs.texts();
      EXPECT_TRUE(dialogs.saw(c.message)) << dialogs.texts();
    }
  }
}

TEST(ReportSetSteps, OnlyMarkerFilesOfTheTestsFolderSwitchStepsOff) {
  const fs::path dir = fs::path(testing::TempDir()) / "report_set_markers";
  // A folder left by an interrupted run could add markers of its own, so the test starts from an
  // empty one.
  fs::remove_all(dir);
  fs::create_directories(dir / "SES1B.CON");  // a folder is no marker
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // switches are read.
  std::ofstream(dir / "SES2.CON").put('\n');
  const TReportSetSwitches off = payrolldata::ReadReportSetSwitches(dir.string() + "/");
  EXPECT_FALSE(off.ses1a);
  EXPECT_FALSE(off.ses1b);
  EXPECT_TRUE(off.ses2);
  // With an empty folder name no switch is set.
  const TReportSetSwitches none = payrolldata::ReadReportSetSwitches("");
  EXPECT_FALSE(none.ses1a || none.ses1b || none.ses2);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pel::mainwindow
