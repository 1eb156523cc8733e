#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace fs = std::filesystem;
using pel::base::TParamSpust_obj;

namespace {

class FilePathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    rec = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  platform::RecordingDialogHost* rec = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

TEST_F(FilePathsTest, FilesJoinTheirFolderAndName) {
  pel::samples::CompanyFixture f({.company = 7, .user = 12, .month = 12, .state = 2});
  auto& p = f.params();
  const std::string D = p.GetPeriodDataDir(0);
  const std::string T = p.GetPeriodTabDir(true);
  const std::string A = p.GetArchiveDir();
  const std::string W = p.GetGlobalWinDir();
  const std::pair<std::string, std::string> cases[] = {
      {p.GetMasterFilePath(), D + "MZ_KMEN.DTA"},
      {p.GetMasterArchiveFilePath(0), A + "MZ_KMARC.DTA"},
      {p.GetMasterArchiveFilePath(-3), A + "MZ_KMARC.DTA"},
      {p.GetMasterArchiveFilePath(4), A + "4/MZ_KMARC.DTA"},
      {p.GetMasterFilePathByKind(4), A + "MZ_KMARC.DTA"},
      {p.GetMasterFilePathByKind(1), D + "MZ_KMEN.DTA"},
      {p.GetParamFilePath(), D + "MZ_PARAM.DTA"},
      {p.GetParamLockFilePath(), D + "MZ_PARAM.LCK"},
      {p.GetMasterArchiveLockPath(), A + "MZ_KMARC.LCK"},
      {p.GetWageListFilePath(false), D + "MZ_MZLMP.DTA"},
      {p.GetWageListFilePath(true), A + "MZ_MLMPL.DTA"},
      {p.GetPremiumPaymentsOverviewFilePath(), D + "MZ_PPPoj.DTA"},
      {p.GetAccountingDataFilePath(1), D + "MZ_UCETH.DTA"},
      {p.GetAccountingDataFilePath(2), D + "MZ_UCETM.DTA"},
      {p.GetAccountingDataFilePath(4), D + "MZ_UCEMK.DTA"},
      {p.GetAccountingDataFilePath(3), D + "MZ_UCETS.DTA"},
      {p.GetPrhFilePath(3), D + "MZ_PRH3.DTA"},
      {p.GetPrha26FilePath(12), D + "MZ_PRHA26_12.DTA"},
      {p.GetForeignerNoticeNewFilePath(5), D + "MZ_neNVEU.DTA"},
      {p.GetForeignerNoticeEditedFilePath(3), D + "MZ_edNC.DTA"},
      {p.GetForeignerNoticeNewFilePath(6), ""},
      {p.GetForeignerNoticeFilePath(2), ""},
      {p.GetDecemberNpzpFilePath(), p.GetCompanyRootDir() + "2025/MZDY/12/OUT/DTA/MZ_NPZP.DTA"},
      {p.GetPrevOdchTablePath(), T + "MZ_PrevOdch.TAB"},
      {p.GetUcPohPredFilePath(), T + "MZ_UcPohPred.DTA"},
      {p.GetModuleTabFilePath(), T + "MZ_EFUNC.TAB"},
      {p.GetJmhzTabFilePath(), p.GetPeriodTabDir(false) + "MZ_JMHZ.DTA"},
      {p.GetDpnFilePath(), p.GetPayrollDataDir(true) + "MZ_DPN.DTA"},
      {p.GetWageListArchiveFilePath(true), A + "MZ_MZLLO.DTA"},
      {p.GetRz26Ndpp3FilePath(), p.GetTaxReconciliationDir() + "RZ26NDPP3.DTA"},
      {p.GetRz26EdspvFilePath(), p.GetTaxReconciliationDir() + "RZ26EDSPV.DTA"},
      {p.GetPersonnelMasterFilePath(), p.GetModuleDataDir(2) + "WP_KMEN.DTA"},
      {p.GetPersonnelUzdFilePath(4), p.GetPersonnelArchiveDir() + "WP_UDARC.DTA"},
      {p.GetPersonnelUzdFilePath(1), p.GetModuleDataDir(2) + "WP_UZD.DTA"},
      {p.GetPersonnelMasterPathByKind(4), p.GetPersonnelArchiveDir() + "WP_KMARC.DTA"},
      {p.GetPersonnelEmployeeFilePath(123, 1), p.GetPersonnelIdDir() + "123/123_KURS.TAB"},
      {p.GetPersonnelEmployeeFilePath(123, 3), p.GetPersonnelIdDir() + "MKURS.TAB"},
      {p.GetPersonnelEmployeeFilePath(123, 7), p.GetPersonnelIdDir() + "123_MKURS.TAB"},
      {p.GetPersonnelEmployeeFilePath(123, 9), p.GetPersonnelIdDir() + "123/123_FOTO.JPG"},
      {p.GetPersonnelEmployeeFilePath(123, 10), ""},
      {p.GetPersonnelEmployeeFilePath(-1, 1), ""},
      {p.GetBanksTablePath(), p.GetBankTabDir() + "BANKY.TAB"},
      {p.GetUserLoginFilePath(), p.GetDataGlobalDir() + "ZUQ.EXE"},
      {p.GetUserRightsFilePath(), p.GetDataGlobalDir() + "ZRQ.EXE"},
      {p.GetProgramLogFilePath(0), p.GetDataGlobalDir() + "JXR2026.LOG"},
      {p.GetShiftsTablePath(), p.GetGlobalTabDir() + "TSmenyZam.TAB"},
      {p.GetEvlImagePath(2, true), W + "EVL292.jpg"},
      {p.GetEvlImagePath(0, false), W + "EVL091.jpg"},
      {p.GetFormImagePathByPage(2), W + "PotvUP2.jpg"},
      {p.GetPvPojImagePath(2), W + "PVPoj2025_3.jpg"},
      {p.GetForm5457ImagePath(0, 2, true), W + "5457_27-2B.jpg"},
      {p.GetForm5457B25ImagePath(0, 1, false), W + "25_5457B_4-1.jpg"},
      {p.GetPovPodilZpImagePath(3), W + "PovPodilZp18_3.jpg"},
      {p.GetKonLogoImagePath(4), W + "Eu_logo2.jpg"},
      {p.GetKonLogoImagePath(0), W + "VLM_Logo.jpg"},
      {p.GetForm5460_33ImagePath(5, true), W + "5460_33_AJ2.jpg"},
      {p.GetForm5460_33ImagePath(2, true), W + "5460_33.jpg"},
      {p.GetForm5490Page2ImagePath(0), W + "5490-1_25_2.jpg"},
      {p.GetClientLogoImagePath(12345678), W + "XXX.jpg"},
      {p.GetSickNoticeImagePath(3, 2), W + "NEMPRI_2025_PPM_2.jpg"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST_F(FilePathsTest, EditedFileReplacesTheGeneratedOneOnceItExists) {
  pel::samples::CompanyFixture f({.company = 3, .month = 4, .state = 1});
  auto& p = f.params();
  const std::string D = p.GetPeriodDataDir(0);
  EXPECT_EQ(p.GetHlaspCurrentFilePath(), D + "MZ_HLASP.DTA");
  EXPECT_EQ(p.GetEldpCurrentFilePath(), D + "LZ_ELDP.DTA");
  EXPECT_FALSE(p.GetSsPremiumStatementFilePathEx());
  // Copied from another system in other letter case: still found, documented name given.
  f.write_file(D.substr(f.root().size()) + "mz_hlezp.dta", "x");
  EXPECT_EQ(p.GetHlaspCurrentFilePath(), D + "MZ_HLEZP.DTA");
  f.write_file(D.substr(f.root().size()) + "LZ_ELDPA.DTA", "x");
  EXPECT_EQ(p.GetEldpCurrentFilePath(), D + "LZ_ELDPA.DTA");
  f.write_file(D.substr(f.root().size()) + "MZ_NSSPpvpoj.DTA", "x");
  EXPECT_TRUE(p.GetSsPremiumStatementFilePathEx());
  EXPECT_EQ(p.GetSsPremiumStatementFilePath(), D + "MZ_NSSPpvpoj.DTA");
  f.write_file(D.substr(f.root().size()) + "MZ_edNC.DTA", "x");
  EXPECT_EQ(p.GetForeignerNoticeFilePath(3), D + "MZ_edNC.DTA");
  EXPECT_EQ(p.GetForeignerNoticeFilePath(4), D + "MZ_neVC.DTA");
  f.write_file(D.substr(f.root().size()) + "MZ_NMZVYM.DTA", "x");
}

TEST_F(FilePathsTest, MonthThirteenSwitchesTheArchiveNames) {
  {
    pel::samples::CompanyFixture f({.month = 13, .state = 1});
    EXPECT_EQ(f.params().GetWageListFilePath(true), f.params().GetArchiveDir() + "MZ_ML13.DTA");
    pel::base::RefreshWageListArchiveNames();
    EXPECT_EQ(pel::base::DataFileNames().Slot(39), "MZ_ML13.DTA");
    EXPECT_EQ(pel::base::DataFileNames().Slot(133), "MZ_MPL13.DTA");
    f.params().SetPeriod(1, 1);
    pel::base::RefreshWageListArchiveNames();
    EXPECT_EQ(pel::base::DataFileNames().Slot(39), "MZ_MLMPL.DTA");
    EXPECT_EQ(pel::base::DataFileNames().Slot(133), "MZ_MPMPPL.DTA");
    EXPECT_EQ(f.params().GetWageListFilePath(true), f.params().GetArchiveDir() + "MZ_MLMPL.DTA");
  }
}

TEST_F(FilePathsTest, StampsAndSickNoticeForms) {
  pel::samples::CompanyFixture f({.company = 3, .user = 5, .month = 4, .state = 1});
  auto& p = f.params();
  pel::testsupport::TestCurrentUser user({.ID = 5});
  const std::string set = p.GetSettingsDir();
  EXPECT_EQ(p.GetStampImagePath(0), "");
  EXPECT_EQ(p.GetStampImagePathAsk(), "");  // nothing to ask about
  EXPECT_EQ(p.GetStampImagePath(1), set + "RP_005.JPG");
  EXPECT_EQ(p.GetStampImagePath(2), set + "RP_SPOL.JPG");
  EXPECT_EQ(p.GetStampImagePath(3), p.GetGlobalWinDir() + "RAZITKOPODPIS.JPG");
  EXPECT_EQ(p.GetStampImagePath(4), "");
  f.write_file(set.substr(f.root().size()) + "RP_Spol.JPG", "x");
  EXPECT_EQ(p.GetStampImagePath(0), set + "RP_SPOL.JPG");
  f.write_file(set.substr(f.root().size()) + "RP_005.JPG", "x");
  EXPECT_EQ(p.GetStampImagePath(0), set + "RP_005.JPG");

  rec->queue_answer(platform::Answer::No);
  EXPECT_EQ(p.GetStampImagePathAsk(), "");
  rec->queue_answer(platform::Answer::Yes);
  EXPECT_EQ(p.GetStampImagePathAsk(), set + "RP_005.JPG");
  EXPECT_TRUE(rec->saw("Chcete tiskout i s razítkem ?"));

  rec->clear();
  EXPECT_EQ(pel::base::VratPouzeSouborRazitkoPodpis(7), "");
  ASSERT_EQ(rec->entries().size(), 1u);
  EXPECT_EQ(rec->entries()[0].message.caption, "Interní chyba");
  EXPECT_EQ(rec->entries()[0].message.text, "Funkce VratPouzeSouborRazitkoPodpis volána s neplatným parametrem: 7");

  EXPECT_EQ(p.GetSickNoticeFormName(0, 1), "NEMPRI_2025_1");
  EXPECT_EQ(p.GetSickNoticeFormName(2, 1), "NEMPRI_2025_OSE_1");
  EXPECT_EQ(p.GetSickNoticeFormName(3, 2), "NEMPRI_2025_PPM_2");
  EXPECT_EQ(p.GetSickNoticeFormName(1, 2), "NEMPRI_2025__2");
  EXPECT_EQ(p.GetSickNoticeFormName(6, 1), "NEMPRI_2025_DLO_1");
  EXPECT_EQ(p.GetSickNoticeTemplatePath(0, 1), p.GetPayrollWinDir() + "PTS/NEMPRI_2025_1.pts");
}

TEST_F(FilePathsTest, ClientLogosMustBePlainFileNames) {
  pel::samples::CompanyFixture f;
  EXPECT_TRUE(pel::base::SetClientLogo(12345678, "Logo_Firmy.jpg"));
  EXPECT_FALSE(pel::base::SetClientLogo(87654321, "../../etc/passwd"));
  EXPECT_FALSE(pel::base::SetClientLogo(87654321, "sub/logo.jpg"));
  EXPECT_EQ(f.params().GetClientLogoImagePath(12345678), f.global_win_dir() + "Logo_Firmy.jpg");
  EXPECT_EQ(f.params().GetClientLogoImagePath(87654321), f.global_win_dir() + "XXX.jpg");
}

TEST_F(FilePathsTest, LockFilesArePutInPlaceAtStart) {
  pel::samples::CompanyFixture f({.company = 9, .month = 2, .state = 2});
  auto& p = f.params();
  EXPECT_TRUE(rec->entries().empty()) << rec->texts();
  const std::string data = p.GetPeriodDataDir(0);
  for (const std::string& path : {data + "MZ_KMEN.LCK", data + "MZ_ROZPD.LCK", data + "MZ_MESP.LCK",
                                  p.GetMasterArchiveLockPath(), p.GetPayrollDataDir(true) + "MZ_DPN25.LCK",
                                  p.GetLogDir(true, 0) + "GDPRLOG.LCK", p.GetUserLoginLockPath(),
                                  data + "MZ_ZMKMA.LCK"})
    EXPECT_TRUE(fs::exists(path)) << path;
  // The parameter lock goes only into a period folder that already exists.
  EXPECT_FALSE(fs::exists(p.GetParamLockFilePath()));
  p.EnsurePayrollLockFiles();
  EXPECT_TRUE(fs::exists(p.GetParamLockFilePath()));

  // A lock file the installation lacks is reported, and start-up goes on.
  fs::remove(f.global_win_dir() + "MZ_KMEN.LCK");
  fs::remove(data + "MZ_KMEN.LCK");
  p.EnsurePayrollLockFiles();
  ASSERT_EQ(rec->entries().size(), 1u);
  EXPECT_EQ(rec->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(rec->entries()[0].message.text,
            "Na disku chybí soubor a nelze zkopírovat: MZ_KMEN.LCK\rKontaktujte naši firmu");

  rec->clear();
  p.EnsurePersonnelLockFiles();
  EXPECT_TRUE(fs::exists(p.GetPersonnelLockPath()));
  EXPECT_TRUE(fs::is_directory(p.GetModuleTabDir(2, false)));
  EXPECT_TRUE(rec->entries().empty()) << rec->texts();
}

TEST_F(FilePathsTest, FixtureStartsLikeTheProgram) {
  pel::samples::CompanyFixture f({.company = 42, .user = 3, .month = 6, .state = 1, .rights = 7});
  EXPECT_EQ(f.start_code(), "C042@003#00007*06100");
  EXPECT_EQ(f.params().BuildStartArgument(), f.start_code());
  EXPECT_EQ(f.params().GetProgramRoot(), f.root());
  EXPECT_TRUE(fs::is_directory(f.period_data_dir()));
  EXPECT_EQ(f.period_data_dir(), f.root() + "KOVRA/DATA/042/2026/MZDY/06/IN/DTA/");
}

}  // namespace
