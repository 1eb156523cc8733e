/*
 * Checks in one pass how TGlobal detects a multi-user installation and when it loads, keeps and
 * frees the virtual master. The loader is a counter, so the test sees how often it ran, and a
 * recording dialog host catches the error message. The company period is shared global state
 * pointing at local objects, so it is reset at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/files/CompanyPeriod.h"
#include "base/sessions/TGlobal.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::base {
namespace {

TEST(GlobalState, MultiUserMarkerAndTheVirtualMasterDecision) {
  samples::CompanyFixture fixture({.company = 3, .month = 4});
  // The scope object owns the host; the raw pointer is kept to read its entries later.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(host)};
  // Made before the marker file exists, so it remains the single-user object for the last step.
  TGlobal single(&fixture.params());
  EXPECT_FALSE(single.MultiUser);
  std::ofstream(fixture.params().GetGlobalWinDir() + "USER.7") << "";
  TGlobal multi(&fixture.params());
  EXPECT_TRUE(multi.MultiUser);
  EXPECT_EQ(multi.UserFileNumber, 7);

  int loads = 0;
  multi.SetVirtualMasterLoader([&] { ++loads; });
  samples::TestCompanyPeriod in_state({.year = 2026, .month = 4});
  (void)SetCompanyPeriod(&in_state);
  multi.EnsureVirtualMasterLoaded();  // others may change the data in state IN
  EXPECT_FALSE(multi.UseVirtualMaster);
  EXPECT_EQ(loads, 0);

  samples::TestCompanyPeriod out_state({.year = 2026, .month = 4, .state = 'O', .after_computation = true});
  (void)SetCompanyPeriod(&out_state);
  multi.EnsureVirtualMasterLoaded();
  multi.EnsureVirtualMasterLoaded();
  EXPECT_TRUE(multi.VirtualMasterLoaded);
  EXPECT_TRUE(multi.CacheUnits);
  EXPECT_EQ(loads, 1);
  multi.FreeVirtualMaster();
  EXPECT_FALSE(multi.UseVirtualMaster || multi.VirtualMasterLoaded || multi.CacheFundConnections);
  EXPECT_TRUE(multi.MultiUser);

  multi.SetVirtualMasterLoader([] { throw std::runtime_error("disk"); });
  multi.EnsureVirtualMasterLoaded();
  // The decision to use the table stands although loading failed; only the loaded and created
  // flags stay false.
  EXPECT_TRUE(multi.UseVirtualMaster);
  EXPECT_FALSE(multi.VirtualMasterLoaded || multi.VirtualMasterCreated);
  EXPECT_EQ(host->entries().back().message.text, "Chyba načtení virtuálního kmene disk");

  (void)SetCompanyPeriod(&in_state);
  single.SetVirtualMasterLoader([&] { ++loads; });
  single.EnsureVirtualMasterLoaded();  // nobody else writes a single-user installation
  EXPECT_TRUE(single.VirtualMasterLoaded);
  (void)SetCompanyPeriod(nullptr);
}

}  // namespace
}  // namespace pel::base
