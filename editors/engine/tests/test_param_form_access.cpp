// The access of the computation-parameters form and its saving.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/engine/ParamFormAccess.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors {
namespace {

using base::TReadLockResult;

// One row of the decision table: the inputs come first, then the expected decision. lock is what
// the fake reader returns, out feeds after_computation, and lock_asked tells whether the reader
// should be called at all.
struct AccessCase {
  const char* name;
  bool company_allowed;
  TReadLockResult lock;
  int run_mode;
  bool right;
  bool out;
  ParamAccess access;
  bool lock_held;
  bool lock_asked;
  std::string status;
};

TEST(ParamFormAccess, FirstMatchingRuleDecides) {
  // Several rows break more than one rule at once to prove the order. "second user" has run mode
  // 1, no right and a finished computation, yet only the failed lock is reported; "period change
  // run" differs from it only in a successful lock and reports the run mode.
  const AccessCase cases[] = {
      {"full", true, TReadLockResult::Read, 0, true, false, ParamAccess::Full, true, true, ""},
      {"auxiliary edit is full", true, TReadLockResult::Read, 2, true, false, ParamAccess::Full,
       true, true, ""},
      {"restricted company takes no lock", false, TReadLockResult::Read, 1, false, true,
       ParamAccess::Restricted, false, false, kStatusCompanyRestricted},
      {"second user", true, TReadLockResult::ReadButLocked, 1, false, true,
       ParamAccess::Disabled, false, true, kStatusLockFailed},
      {"unreadable", true, TReadLockResult::NotRead, 0, true, false, ParamAccess::Disabled, false,
       true, kStatusLockFailed},
      {"period change run", true, TReadLockResult::Read, 1, false, true, ParamAccess::Restricted,
       true, true, kStatusNotCurrentPeriod},
      {"anonymous run", true, TReadLockResult::Read, 3, true, false, ParamAccess::Restricted, true,
       true, kStatusNotCurrentPeriod},
      {"no right bit", true, TReadLockResult::Read, 0, false, true, ParamAccess::Restricted, true,
       true, kStatusNoRights},
      {"after computation", true, TReadLockResult::Read, 0, true, true, ParamAccess::Restricted,
       true, true, kStatusAfterComputation},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so a call noted for one row cannot count for the next.
    bool asked = false;
    ParamAccessInputs in;
    in.company_allowed = c.company_allowed;
    in.read_with_lock = [&] {
      asked = true;
      return c.lock;
    };
    in.run_mode = c.run_mode;
    in.has_edit_right = c.right;
    in.after_computation = c.out;
    const ParamAccessDecision d = DecideParamAccess(in);
    EXPECT_EQ(d.access, c.access) << c.name;
    EXPECT_EQ(d.lock_held, c.lock_held) << c.name;
    EXPECT_EQ(asked, c.lock_asked) << c.name;
    EXPECT_EQ(d.status, c.status) << c.name;
  }
}

// Fixture that replaces the record write and the relabelling with recorders, so no period file is
// touched. writes_ collects the unlock flag of each write and relabelled_ the indexes of the steps
// in the order they ran.
class ParamWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // Kept before the move, since scoped_ takes over the ownership.
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  std::vector<RelabelStep> recording_steps(bool fail_second) {
    std::vector<RelabelStep> steps = DefaultRelabelSteps();
    // The real list supplies the number of steps and their names; only run is replaced. The index
    // is captured by value because the steps run after this loop has ended. With fail_second, step
    // 1 still records itself and then returns false.
    for (std::size_t i = 0; i < steps.size(); ++i)
      steps[i].run = [this, i, fail_second] {
        relabelled_.push_back(static_cast<int>(i));
        return !(fail_second && i == 1);
      };
    return steps;
  }
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::vector<int> relabelled_;
  std::vector<bool> writes_;
  std::function<bool(bool)> writer(bool ok) {
    return [this, ok](bool unlock) {
      // The flag is noted before the result is returned, so a failing write leaves its trace too.
      writes_.push_back(unlock);
      return ok;
    };
  }
};

TEST_F(ParamWriteTest, ChangedPlantNumberRelabelsTheEightFilesInOrderEvenAfterAFailure) {
  // Step 1 fails here, yet steps 2 to 7 must still run and the overall result must stay true.
  ASSERT_TRUE(WriteComputationParameters(writer(true), false, true, true, recording_steps(true)));
  EXPECT_EQ(writes_, std::vector<bool>{false});  // "Uložit" keeps the lock
  EXPECT_EQ(relabelled_, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  const auto steps = DefaultRelabelSteps();
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_EQ(steps[0].file, "master file");
  EXPECT_EQ(steps[7].file, "holiday draw");
}

TEST_F(ParamWriteTest, UnchangedPlantNumberRelabelsNothing) {
  ASSERT_TRUE(WriteComputationParameters(writer(true), true, true, false, recording_steps(false)));
  // The caller's unlock flag has to reach the writer unchanged.
  EXPECT_EQ(writes_, std::vector<bool>{true});
  EXPECT_TRUE(relabelled_.empty());
}

TEST_F(ParamWriteTest, FailedWriteIsReportedAndRelabelsNothing) {
  // The plant number counts as changed here, so the empty relabelled_ can only come from the
  // failed write.
  EXPECT_FALSE(WriteComputationParameters(writer(false), false, true, true, recording_steps(false)));
  EXPECT_TRUE(host_->saw(kParamWriteFailed));
  EXPECT_TRUE(relabelled_.empty());
}

TEST_F(ParamWriteTest, FormWithoutTheLockNeverWrites) {
  // The writer would succeed and the plant number has changed; the missing lock alone must stop
  // both the write and the relabelling.
  EXPECT_FALSE(WriteComputationParameters(writer(true), true, false, true, recording_steps(false)));
  EXPECT_TRUE(writes_.empty());
  EXPECT_TRUE(relabelled_.empty());
  EXPECT_TRUE(host_->saw(kParamNotLocked));
}

}  // namespace
}  // namespace pel::editors
