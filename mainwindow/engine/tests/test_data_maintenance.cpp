// The data-maintenance requests of the main window: the backup codes by
// kind and by the diskette and medium switches, the restore and copy
// numbers, and the one entry that runs them (a refusal while nothing runs
// them, a runner's exception caught).
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "mainwindow/engine/DataMaintenance.h"
#include "mainwindow/engine/tests/engine_test_support.h"

namespace pel::mainwindow {
namespace {

TEST(DataMaintenanceRequests, BackupCodesByKindAndCopyTargets) {
  struct Case {
    int kind;
    bool diskette, medium;
    std::uint16_t code;
    std::uint8_t flag;
  } const cases[] = {
      {0, true, true, 234, 1},  {1, true, true, 235, 0},  {2, true, true, 237, 0},
      {0, true, false, 24, 1},  {1, true, false, 25, 0},  {2, true, false, 27, 0},
      {0, false, true, 34, 1},  {1, false, true, 35, 0},  {2, false, true, 37, 0},
      {0, false, false, 4, 1},  {1, false, false, 5, 0},  {2, false, false, 7, 0},
      {9, false, false, 4, 1},  // any other kind as kind 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.diskette) + std::to_string(c.medium));
    EXPECT_EQ(BackupBeforeActionRequest(c.kind, c.diskette, c.medium, false), (TManipRequest{c.code, c.flag, "", 1}));
    EXPECT_EQ(BackupBeforeActionRequest(c.kind, c.diskette, c.medium, true).state, 255);
  }
  EXPECT_EQ(SafetyCopyAtCloseRequest(), (TManipRequest{224, 0, "", 1}));
}

TEST(DataMaintenanceRequests, CommandNumbersBecomeCodes) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  auto& told = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  using R = std::optional<TManipRequest>;
  EXPECT_EQ(AnnualSettlementRestoreRequest("2152", true), (R{TManipRequest{152, 0, "", 2}}));
  EXPECT_EQ(AnnualSettlementRestoreRequest(" 2172 ", false), (R{TManipRequest{172, 0, "", 1}}));
  struct Case {
    const char* text;
    bool state_out;
    int run_mode;
    R request;
  } const cases[] = {
      {"2004", false, 0, TManipRequest{4, 1, "", 1}},
      {"2004", true, 3, TManipRequest{4, 0, "", 2}},  // the anonymous mode asks nothing
      {"2008", false, 0, TManipRequest{8, 0, "/tmp/k/", 1}},
      {"2006", false, 0, TManipRequest{6, 0, "", 1}},
      {"2112", true, 0, TManipRequest{112, 1, "", 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CopyAndRestoreRequest(c.text, c.state_out, c.run_mode, "/tmp/k/"), c.request);
  }
  EXPECT_TRUE(told.entries().empty()) << told.texts();
  // Not numbers of a request: told, nothing to run.
  for (const char* bad : {"abc", "1999", "99999", ""}) {
    told.clear();
    EXPECT_EQ(CopyAndRestoreRequest(bad, false, 0, ""), std::nullopt) << bad;
    EXPECT_EQ(told.texts(), std::string("Kopie a obnovy - parametrem není číslo: ") + bad);
    told.clear();
    EXPECT_EQ(AnnualSettlementRestoreRequest(bad, false), std::nullopt) << bad;
    EXPECT_EQ(told.texts(), std::string("Obnovy ročního zúčtování - parametrem není číslo: ") + bad);
  }
}

TEST(DataMaintenanceRequests, WithoutARunnerNothingIsDoneAndTheUserIsTold) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  auto& told = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  EXPECT_FALSE(ArchivniBezpecnostniKopie({4, 1, "", 1}));
  EXPECT_EQ(told.texts(), "Archívní a bezpečnostní kopie nejsou v této verzi programu k dispozici.");

  std::vector<TManipRequest> ran;
  SetMaintenanceRunner([&ran](const TManipRequest& r) {
    ran.push_back(r);
    if (r.code == 5) throw std::runtime_error("disk");
    return r.code == 4;
  });
  told.clear();
  EXPECT_TRUE(ArchivniBezpecnostniKopie({4, 1, "", 1}));
  EXPECT_FALSE(ArchivniBezpecnostniKopie({7, 0, "", 1}));
  EXPECT_TRUE(told.entries().empty());
  EXPECT_FALSE(ArchivniBezpecnostniKopie({5, 0, "", 1}));
  EXPECT_EQ(told.texts(), "chyba ArchivniBezpecnostniKopie");
  EXPECT_EQ(ran.size(), 3u);
  (void)SetMaintenanceRunner({});
}

class DataMaintenanceTest : public test::EngineTest {
 protected:
  void TearDown() override {
    (void)SetMaintenanceRunner({});
    EngineTest::TearDown();
  }
};

TEST_F(DataMaintenanceTest, CommandsReadTheRunsParameters) {
  std::vector<TManipRequest> ran;
  SetMaintenanceRunner([&ran](const TManipRequest& r) {
    ran.push_back(r);
    return true;
  });
  // The fixture's parameters are before the computation and copy neither
  // to a diskette nor to a medium.
  EXPECT_TRUE(BackupBeforeAction(0));
  EXPECT_TRUE(RestoreAnnualSettlement("2162"));
  EXPECT_TRUE(CopyAndRestore("2008"));
  EXPECT_FALSE(CopyAndRestore("x"));
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0], (TManipRequest{4, 1, "", 1}));
  EXPECT_EQ(ran[1], (TManipRequest{162, 0, "", 1}));
  EXPECT_EQ(ran[2], (TManipRequest{8, 0, sp().GetTempDir(), 1}));
}

}  // namespace
}  // namespace pel::mainwindow
