// The fund module window's outputs command over a computed company: the
// month's fund deductions reach the fund's file and the joint file, the
// menu follows the joint file, and a second run asks first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "params/company/ParamFileLayout.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "payments/fundforms/FormFondy.h"
#include "payments/funds/engine/FundEnvironment.h"
#include "payments/funds/engine/FundDeductions.h"
#include "payments/funds/engine/FundExport.h"
#include "payments/funds/engine/tests/fund_company_fixture.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/menu/TKMenu.h"
#include "ui/menu/TVMenuClasses.h"
#include "ui/tests/qt_test_app.h"

namespace pel::payments::fundforms {
namespace {

namespace fs = std::filesystem;
using fund_fixture::kFund;

// Runs the outputs command of the fund module over a computed company and follows its results on
// disk and in the menu. SetUp writes the deductions, marks the reports as made, gives the fund a
// copy folder and installs the shipped menu, all before a form exists, because the form reads
// these when it is made. The joint file links the steps: once written, it enables cancelling and
// listing, and it makes a second run ask first.
class FundOutputsWindow : public fund_fixture::FundCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    // Has to come first, as the run and the start parameters used below are made there.
    FundCompanyTest::SetUp();
    WriteDeductions();
    // The month's reports are built.
    {
      std::unique_ptr<params::TParam> p = params::TParam::Open(sp().GetParamFilePath());
      ASSERT_TRUE(p && p->ReadRecord(true) == base::TReadLockResult::Read);
      params::SetMemI32(p->RecordBuffer(), params::item::P024, 31);
      ASSERT_TRUE(p->WriteRecord(true));
    }
    // The company parameters already read would still lack the value just written; they are
    // dropped before the environment below is built from them.
    params::ResetCompanyParams();
    // The fund's copy folder as the user set it.
    const TFundEnvironment env = FundEnvironmentFromParams(sp(), params::CompanyParams());
    tableview::TExtTableIndexFilter table;
    table.EnsureFundLists(true);
    ASSERT_NE(table.EOLSpolFond, nullptr);
    TFondy_obj setup(env);
    ASSERT_TRUE(setup.NaplnData(0, *table.EOLSpolFond));
    ASSERT_NE(setup.Writer(kFund), nullptr);
    copies_ = run_->company().root() + "fondy_kopie/";
    fs::create_directories(copies_);
    ASSERT_TRUE(setup.Writer(kFund)->SetItemByKey("F0002", copies_));
    // Written to the fund's parameter file, since the form makes writers of its own and sees
    // nothing of this one.
    ASSERT_TRUE(setup.Writer(kFund)->WriteData());
    const std::string win = sp().GetModuleWinDir(5);  // the fund module's folder
    fs::create_directories(win);
    fs::copy_file(testsupport::BuiltPath("suite/FONDY/WIN/FMenu.res"), win + "FMenu.res",
                  fs::copy_options::overwrite_existing);
  }
  std::string copies_;
};

TEST_F(FundOutputsWindow, TheOutputsCommandWritesTheFundsFilesAndASecondRunAsksFirst) {
  TFondyForm form(false);
  ui::TKovraMenu& menu = *form.ModuleMenu();
  ui::TKovraMenuItem* run = menu.FindItemByActionQuiet(3);
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(run->Enabled());
  // Before the run nothing can be cancelled or listed.
  EXPECT_FALSE(menu.FindItemByActionQuiet(77)->Enabled());
  EXPECT_FALSE(menu.FindItemByActionQuiet(5)->Enabled());

  host_->clear();
  form.MenuAction(&menu, 3, run);
  EXPECT_TRUE(host_->saw("Soubory byly zpracovány")) << host_->texts();
  const std::string joint = sp().GetFundsFilePath();
  ASSERT_TRUE(fs::exists(joint)) << host_->texts();
  // Read afresh from the disk, so the check covers what was written and not what the form holds in
  // memory.
  TExtObjectListFondDSes file(kFund, sp().GetFundsDataDir());
  file.Load();
  ASSERT_EQ(file.Count(), 1);
  EXPECT_EQ(file.RecordAt(0)->FSraz, 500);
  EXPECT_EQ(file.RecordAt(0)->FPris, 1000);
  EXPECT_FALSE(fs::is_empty(copies_));
  // The same form, not opened again: the command itself has to update the menu.
  EXPECT_TRUE(menu.FindItemByActionQuiet(77)->Enabled());
  EXPECT_TRUE(menu.FindItemByActionQuiet(5)->Enabled());

  // A second run asks; refused, the month's files stay as they are.
  const auto written = fs::last_write_time(joint);
  const std::string bytes = fund_fixture::ReadFile(joint);
  host_->clear();
  // Queued before the command, which asks while it runs.
  host_->queue_answer(platform::Answer::No);
  form.MenuAction(&menu, 3, run);
  EXPECT_TRUE(host_->saw("Chcete jej přesto vytvořit znovu?")) << host_->texts();
  EXPECT_FALSE(host_->saw("Soubory byly zpracovány")) << host_->texts();
  EXPECT_EQ(fund_fixture::ReadFile(joint), bytes);
  // Equal bytes alone could also come from writing the same data again; the unchanged time shows
  // that the file was not touched.
  EXPECT_EQ(fs::last_write_time(joint), written);
}

TEST_F(FundOutputsWindow, TheOutputsAreRefusedBeforeTheComputation) {
  // State 1 is before the computation. The reports are still marked as made by SetUp, so the
  // refusal rests on the state alone.
  sp().SetPeriod(3, 1);
  params::ResetCompanyParams();
  TFondyForm form(false);
  host_->clear();
  EXPECT_EQ(form.RunMenuCommand("KICKRUN.EXE", "PENSVAL.EXE 3"), 0);
  EXPECT_TRUE(host_->saw("Pro zpracování fondů je nutné, aby byly mzdy po výpočtu")) << host_->texts();
  // The command returns 0 here too, so the missing joint file is the proof that nothing was
  // produced.
  EXPECT_FALSE(fs::exists(sp().GetFundsFilePath()));
}

}  // namespace
}  // namespace pel::payments::fundforms
