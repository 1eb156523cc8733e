// The P2-04 statement file made, or made anew, by a program that is killed
// part way (while it computes the quarter, while it writes the statement,
// before the statement is put in place): the next opening never finds an
// empty or half statement, and a statement made anew keeps its old figures.

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "filings/statistics/p204/P204Statement.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/fixtures/interrupted_write.h"

namespace pel::filings::statistics::p204 {
namespace p204_interrupted_tests {

namespace wt = worktickets;
namespace tw = pel::testsupport;

class P204Interrupted : public testsupport::recap::RecapPeriod {
 protected:
  static TP204EmployeeSource Staff(int headcount, bool killed = false) {
    return [headcount, killed](int) {
      if (killed) ::raise(SIGKILL);
      std::vector<wt::TP204Employee> staff(static_cast<std::size_t>(headcount));
      for (auto& e : staff)
        for (auto& m : e.Months) {
          m.Class = 1;
          m.ShareNatural = 1;
        }
      return staff;
    };
  }
};

TEST_F(P204Interrupted, AKilledMakingLeavesNoStatementOrTheOldOneWhole) {
  struct Case {
    const char* where;
    platform::SafeWriteStage stage;
    bool in_computation;
  };
  const Case cases[] = {
      {"while computing the quarter", platform::SafeWriteStage::Create, true},
      {"while writing the statement", platform::SafeWriteStage::Write, false},
      {"before the written statement is put in place", platform::SafeWriteStage::Rename, false},
  };
  const std::string path = period.path("MZ_CP204.DTA");
  for (const Case& c : cases) {
    for (const bool remade : {false, true}) {
      SCOPED_TRACE(std::string(remade ? "made anew, " : "made, ") + c.where);
      std::filesystem::remove(path);
      if (remade) {
        ASSERT_TRUE(EnsureP204File(path, 7, Staff(3)));
      }
      ASSERT_TRUE(tw::SaveKilledAt(
          [&] {
            const auto source = Staff(5, c.in_computation);
            (void)(remade ? ReloadP204File(path, 7, source) : EnsureP204File(path, 7, source));
          },
          c.stage));
      if (!remade) {
        EXPECT_FALSE(std::filesystem::exists(path)) << "a later opening would take it for the statement";
      } else {
        wt::TCsuP204 kept;
        EXPECT_EQ(kept.Load(path), wt::kP204Read);
        EXPECT_EQ(kept.R01(), 3);
      }
      // The next opening or making goes through as if nothing had happened.
      ASSERT_TRUE(remade ? ReloadP204File(path, 7, Staff(4)) : EnsureP204File(path, 7, Staff(4)));
      wt::TCsuP204 now;
      ASSERT_EQ(now.Load(path), wt::kP204Read);
      EXPECT_EQ(now.R01(), 4);
    }
  }
}

}  // namespace p204_interrupted_tests
}  // namespace pel::filings::statistics::p204
