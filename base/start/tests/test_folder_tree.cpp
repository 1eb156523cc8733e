#include <gtest/gtest.h>

#include <memory>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::base::TParamSpust_obj;

namespace {

// Folder texts only: no disk is needed, the roots are set by hand.
class FolderTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pel::base::ResetStartContext();
    pel::base::SetGlobalRoots({"/r/", "/r/"});
    auto h = std::make_unique<platform::RecordingDialogHost>();
    rec = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void TearDown() override { pel::base::ResetStartContext(); }
  platform::RecordingDialogHost* rec = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

const std::string B = "/r/KOVRA/DATA/007/2026/";

TEST_F(FolderTreeTest, PeriodFoldersForEveryRunModeStateAndKind) {
  struct Case {
    const char* code;
    std::string data, tab, ses, tax, archive, year_data, log_rm, pers_data;
  };
  const Case cases[] = {
      {"C007@012*12200", B + "MZDY/12/OUT/DTA/", B + "MZDY/12/TAB/", B + "MZDY/12/OUT/SES/", B + "MZDY/RZD/",
       B + "MZDY/ARCH/", B + "MZDY/DTA/", B + "LOG/", B + "PERS/DTA/"},
      {"C007@012*12210", B + "MZDY/12/OUT/DTA/", B + "MZDY/12/TAB/", B + "MZDY/12/OUT/SES/", B + "MZDY/RZD/",
       B + "MZDY/ARCH/", B + "MZDY/DTA/", B + "LOG/", B + "PERS/DTA/"},
      {"C007@012*12220", B + "MZDY/PVE/12/OUT/DTA/", B + "MZDY/PVE/12/TAB/", B + "MZDY/PVE/12/OUT/SES/",
       B + "MZDY/PVE/RZD/", B + "MZDY/ARCH/", B + "MZDY/DTA/", B + "PVE/LOG/", B + "PERS/PVE/DTA/"},
      {"C007@012*12230", B + "MZDY/ANN/12/OUT/DTA/", B + "MZDY/ANN/12/TAB/", B + "MZDY/ANN/12/OUT/SES/",
       B + "MZDY/ANN/RZD/", B + "MZDY/ANN/ARCH/", B + "MZDY/ANN/DTA/", B + "ANN/LOG/", B + "PERS/ANN/DTA/"},
      {"C007@012*12203", B + "ACC/V012/MZDY/12/OUT/DTA/", B + "ACC/V012/MZDY/12/TAB/",
       B + "ACC/V012/MZDY/12/OUT/SES/", B + "ACC/V012/MZDY/RZD/", B + "MZDY/ARCH/", B + "MZDY/DTA/", B + "LOG/",
       B + "PERS/DTA/"},
      {"C007@012*12201", B + "ACC/A012/MZDY/12/OUT/DTA/", B + "ACC/A012/MZDY/12/TAB/",
       B + "ACC/A012/MZDY/12/OUT/SES/", B + "ACC/A012/MZDY/RZD/", B + "MZDY/ARCH/", B + "MZDY/DTA/", B + "LOG/",
       B + "PERS/DTA/"},
      {"C007@012*12300", B + "MZDY/12/IPE/DTA/", B + "MZDY/12/IPE/TAB/", B + "MZDY/12/IPE/SES/", B + "MZDY/RZD/",
       B + "MZDY/ARCH/", B + "MZDY/DTA/", B + "LOG/", B + "PERS/DTA/"},
      {"C007@012*12100", B + "MZDY/12/IN/DTA/", B + "MZDY/12/TAB/", B + "MZDY/12/IN/SES/", B + "MZDY/RZD/",
       B + "MZDY/ARCH/", B + "MZDY/DTA/", B + "LOG/", B + "PERS/DTA/"},
      {"C007@012*13100", B + "MZDY/13/IN/DTA/", B + "MZDY/13/TAB/", B + "MZDY/13/IN/SES/", B + "MZDY/RZD/",
       B + "MZDY/ARCH/", B + "MZDY/DTA/", B + "LOG/", B + "PERS/DTA/"},
      {"C007@012", B + "MZDY/DTA/", B + "MZDY/TAB/", B + "MZDY/SES/", B + "MZDY/RZD/", B + "MZDY/ARCH/",
       B + "MZDY/DTA/", B + "LOG/", B + "PERS/DTA/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    auto p = TParamSpust_obj::CreateFromArgument(c.code);
    EXPECT_EQ(p->GetPeriodDataDir(0), c.data);
    EXPECT_EQ(p->GetPeriodTabDir(true), c.tab);
    EXPECT_EQ(p->GetPeriodSesDir(), c.ses);
    EXPECT_EQ(p->GetTaxReconciliationDir(), c.tax);
    EXPECT_EQ(p->GetArchiveDir(), c.archive);
    EXPECT_EQ(p->GetPayrollDataDir(true), c.year_data);
    EXPECT_EQ(p->GetPayrollDataDir(false), B + "MZDY/DTA/");
    EXPECT_EQ(p->GetLogDir(true, 0), c.log_rm);
    EXPECT_EQ(p->GetLogDir(false, 0), B + "LOG/");
    EXPECT_EQ(p->GetModuleDataDir(2), c.pers_data);
    EXPECT_EQ(p->VratCestuDleTypObecSoubor(1), c.data);
    EXPECT_EQ(p->VratCestuDleTypObecSoubor(2), c.tab);
    EXPECT_EQ(p->VratCestuDleTypObecSoubor(10), c.archive);
  }
  EXPECT_TRUE(rec->entries().empty()) << rec->texts();
}

TEST_F(FolderTreeTest, PlainFormsAndOtherStates) {
  auto p = TParamSpust_obj::CreateFromArgument("C007@012*12323");  // IPE, PVE, kind 3
  EXPECT_EQ(p->GetMonthDir(true), B + "ACC/V012/MZDY/PVE/12/");
  EXPECT_EQ(p->GetMonthDir(false), B + "MZDY/12/");
  EXPECT_EQ(p->GetPeriodTabDir(false), B + "MZDY/12/TAB/");
  EXPECT_EQ(p->GetPeriodTabDir(true), B + "ACC/V012/MZDY/PVE/12/IPE/TAB/");
  EXPECT_EQ(p->GetPlainPeriodDir(0), B + "MZDY/12/IPE/");
  EXPECT_EQ(p->GetYearModulePeriodDataDir(3, 2), B + "MZDY/03/OUT/DTA/");
  EXPECT_EQ(p->GetPeriodDir(5), B + "ACC/V012/MZDY/PVE/05/IPE/");
  EXPECT_EQ(p->GetAccountingDir(), B + "ACC/V012/MZDY/PVE/12/IPE/UCE/");
  EXPECT_EQ(p->GetCompanyPayrollDir(true), B + "MZDY/");
  EXPECT_EQ(p->GetAccountingRootDir(), B + "ACC/");
  EXPECT_EQ(p->GetAccountingSubDir(), "ACC/V012/");

  auto out = TParamSpust_obj::CreateFromArgument("C007@012*12200");
  EXPECT_EQ(out->GetPeriodDataDirIn(), B + "MZDY/12/IN/DTA/");
  EXPECT_EQ(out->GetState(), 2);
  // December after the computation belongs to the year before.
  EXPECT_EQ(out->GetPlainMonthDataDir(12), "/r/KOVRA/DATA/007/2025/MZDY/12/OUT/DTA/");
  EXPECT_EQ(out->GetPlainMonthDataDir(11), B + "MZDY/11/OUT/DTA/");
  auto in = TParamSpust_obj::CreateFromArgument("C007@012*12100");
  EXPECT_EQ(in->GetPlainMonthDataDir(12), B + "MZDY/12/IN/DTA/");
}

TEST_F(FolderTreeTest, PreviousYearFollowsTheAnnualCloseOfTheGlobalObject) {
  auto p = TParamSpust_obj::CreateFromArgument("C007@012*05100");
  EXPECT_EQ(p->GetPrevYearPayrollDir(), "/r/KOVRA/DATA/007/2025/MZDY/");  // no global object yet
  pel::base::SetStartParams(TParamSpust_obj::CreateFromArgument("C007@012*13100"));
  EXPECT_EQ(p->GetPrevYearPayrollDir(), "/r/KOVRA/DATA/007/2026/MZDY/");
  EXPECT_EQ(p->GetPrevYearPeriodDataDir(12, 2), "/r/KOVRA/DATA/007/2026/MZDY/12/OUT/DTA/");
  pel::base::SetStartParams(TParamSpust_obj::CreateFromArgument("C007@012*12100"));
  EXPECT_EQ(p->GetPrevYearCompanyYearDir(), "/r/KOVRA/DATA/007/2025/");
  EXPECT_EQ(p->GetPrevYearPeriodDataDir(12, 2), "/r/KOVRA/DATA/007/2025/MZDY/12/OUT/DTA/");
}

TEST_F(FolderTreeTest, LogFolderYearZeroMeansTheBuildYear) {
  auto p = TParamSpust_obj::CreateFromArgument("C007@012*05120");
  p->SetYear(2024);
  EXPECT_EQ(p->GetLogDir(false, 0), "/r/KOVRA/DATA/007/2026/LOG/");
  EXPECT_EQ(p->GetLogDir(true, 2023), "/r/KOVRA/DATA/007/2023/PVE/LOG/");
  EXPECT_EQ(p->GetCompanyLogFilePath(0), "/r/KOVRA/DATA/007/2026/LOG/FIRMLOG.DTA");
  EXPECT_EQ(p->GetGdprLogFilePath(0), "/r/KOVRA/DATA/007/2026/PVE/LOG/GDPRLOG.DTA");
}

TEST_F(FolderTreeTest, OlderYearsKeepTheirLegacyLayout) {
  struct Case {
    int company, year;
    std::string data, company_year, data_global, tab;
  };
  const Case cases[] = {
      {5, 2009, "/r/KOVRA/2009/MZDY/01/IN/DTA5/", "/r/KOVRA/2009/", "/r/KOVRA/2009/GLOBAL/EXE/",
       "/r/KOVRA/2009/MZDY/01/TAB5/"},
      {0, 2009, "/r/KOVRA/2009/MZDY/01/IN/DTA0/", "/r/KOVRA/2009/", "/r/KOVRA/2009/GLOBAL/EXE/",
       "/r/KOVRA/2009/MZDY/01/TAB0/"},
      {5, 2007, "/r/KOVRA/2007/MZDY/01/IN/DTA5/", "/r/KOVRA/2007/", "/r/KOVRA/2007/GLOBAL/EXE/",
       "/r/KOVRA/2007/MZDY/01/TAB5/"},
      {0, 2007, "/r/KOVRA/2007/MZDY/01/IN/DTA/", "/r/KOVRA/2007/", "/r/KOVRA/2007/GLOBAL/EXE/",
       "/r/KOVRA/2007/MZDY/01/TAB/"},
      {5, 2011, "/r/KOVRA/DATA/005/2011/MZDY/01/IN/DTA/", "/r/KOVRA/DATA/005/2011/", "/r/KOVRA/DATA/GLOBAL/",
       "/r/KOVRA/DATA/005/2011/MZDY/01/TAB/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.company) + "/" + std::to_string(c.year));
    auto p = TParamSpust_obj::CreateForCompanyAndYear("/r/", "/r/", static_cast<std::uint8_t>(c.company),
                                                      static_cast<std::uint16_t>(c.year));
    p->SetPeriod(1, 1);
    EXPECT_EQ(p->GetPeriodDataDir(0), c.data);
    EXPECT_EQ(p->GetCompanyYearDir(), c.company_year);
    EXPECT_EQ(p->GetDataGlobalDir(), c.data_global);
    EXPECT_EQ(p->GetPeriodTabDir(true), c.tab);
  }
  // The accounting-office folders of kind 3 start a year later than those of kind 1.
  pel::base::SetGlobalRoots({"/r/", "/r/"});
  auto k3 = TParamSpust_obj::CreateFromArgument("C007@012*01103");
  k3->SetYear(2011);
  EXPECT_EQ(k3->GetAccountingSubDir(), "");
  k3->SetYear(2012);
  EXPECT_EQ(k3->GetAccountingSubDir(), "ACC/V012/");
  auto k1 = TParamSpust_obj::CreateFromArgument("C007@012*01101");
  k1->SetYear(2011);
  EXPECT_EQ(k1->GetAccountingSubDir(), "ACC/A012/");
  k1->SetYear(2010);
  EXPECT_EQ(k1->GetAccountingSubDir(), "");
}

TEST_F(FolderTreeTest, ProgramHalfOfTheTree) {
  auto p = TParamSpust_obj::CreateFromArgument("C007@012*12200");
  const std::string Y = "/r/KOVRA/2026/";
  const std::pair<std::string, std::string> cases[] = {
      {p->GetSuiteProgramDir(), "/r/KOVRA/"},
      {p->GetTestsDir(), "/r/KOVRA/Testy/"},
      {p->GetBatchDir(), "/r/KOVRA/BAT/"},
      {p->GetChangesDir(), "/r/KOVRA/ZMENY/"},
      {p->GetSftpClientExePath(), "/r/KOVRA/SFTPKlient/KovraSFTPClient.exe"},
      {p->GetOwnTemplatesDir(), "/r/KOVRA/SPOL/VYBSABLONY/VLASTNI/"},
      {p->GetPresetTemplatesDir(), "/r/KOVRA/SPOL/VYBSABLONY/PREDNASTAVENE/"},
      {p->GetJusticeDir(), "/r/KOVRA/SPOL/Justice/"},
      {p->GetIspvDir(), "/r/KOVRA/SPOL/ISPV/"},
      {p->GetFallbackTempDir(), "/r/KOVRA/TEMP/012/"},
      {p->GetProgramYearDir(), Y},
      {p->GetGlobalTabDir(), Y + "GLOBAL/TAB/"},
      {p->GetGlobalExeDir(), Y + "GLOBAL/EXE/"},
      {p->GetGlobalWinDir(), Y + "GLOBAL/WIN/"},
      {p->GetPayrollExeDir(), Y + "MZDY/EXE/"},
      {p->GetPrintTemplateDir(), Y + "MZDY/Win/PTS/"},
      {p->GetPostalProgramDir(), Y + "VEVEVI/"},
      {p->GetSendoraProgramDir(), Y + "SENDORA/"},
      {p->GetSickLeaveClientProgramDir(), Y + "Febrix/"},
      {p->GetSickLeaveClientKeyDir(), Y + "Febrix/Key/"},
      {p->GetModuleProgramDir(0), Y + "MZDY/"},
      {p->GetModuleExeDir(1), Y + "DAZUD/EXE/"},
      {p->GetModuleExeDir(16), Y + "KOVRAWIRE/WIN/"},
      {p->GetModuleWinDir(3), Y + "GLOBAL/WIN/"},
      {p->GetModuleWinDir(5), Y + "FONDY/WIN/"},
      {p->GetModuleWinDir(15), Y + "MZDY/WIN/"},
      {p->GetModuleWinDir(17), Y + "DAZUD/WIN/"},
      {p->GetModuleWinDir(8), Y + "ZDRAVPOJ/EXE/"},
      {p->GetModuleWinDir(20), ""},
      {p->GetLauncherExePath(2025), "/r/KOVRA/2025/GLOBAL/EXE/KOVRA.EXE"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST_F(FolderTreeTest, CompanyFoldersModulesAndClients) {
  auto p = TParamSpust_obj::CreateFromArgument("C007@012*12220");
  const std::string R = "/r/KOVRA/DATA/007/";
  const std::pair<std::string, std::string> cases[] = {
      {p->GetDataGlobalDir(), "/r/KOVRA/DATA/GLOBAL/"},
      {p->GetCompanyRootDir(), R},
      {p->GetSettingsDir(), R + "SET/"},
      {p->GetCompanyDocumentsDir(), R + "Dokumenty/"},
      {p->GetGrossWageSesDir(), B + "DAZUD/SES/"},
      {p->GetPersonnelIdDir(), B + "PERS/ID/"},
      {p->GetPersonnelEmployeeDir(123), B + "PERS/ID/123/"},
      {p->GetPersonnelArchiveDir(), B + "PERS/ARCH/"},
      {p->GetModuleTabDir(2, true), B + "PERS/TAB/"},
      {p->GetModuleTabDir(2, false), B + "PERS/PVE/TAB/"},
      {p->GetSendoraSetDir(), B + "SENDORA/Data/Set/"},
      {p->GetCompanyExportDir(), B + "EXPORT/FIRMA007/"},
      {p->GetLanguageSetDir(), B + "LangSet/LANGSTR.DTA"},
      {p->GetDzdpn25Dir(), B + "DZDPN25/"},
      {p->GetRegZecDir(), B + "RegZec/"},
      {p->GetPostalSesDir(), B + "VEVEVI/SES/"},
      {p->GetSickLeaveClientDir(), R + "Febrix/"},
      {p->GetSickLeaveClientExportDir(), R + "Febrix/Export/"},
      {p->GetSickLeaveClientArchiveDir(), R + "Febrix/Archiv/"},
      {p->GetSickLeaveClientDataDir(), R + "Febrix/Data/"},
      {p->GetSickLeaveClientInDir(), R + "Febrix/Data/In/"},
      {p->GetSickLeaveClientOutDir(), R + "Febrix/Data/Out/"},
      {p->GetSickLeaveClientRepDir(), R + "Febrix/Data/Rep/"},
      {p->GetSickLeaveClientSetDir(), R + "Febrix/Data/Set/"},
      {p->GetSubmissionClientDir(false), R + "Kovrawire/"},
      {p->GetSubmissionClientDir(true), R + "KovrawireArchiv/"},
      {p->GetClientYearDir(), "/r/KOVRA/2026/Kovrawire/"},
      {p->GetClientKeyDir(), "/r/KOVRA/2026/Kovrawire/Key/"},
      {p->GetClientCertDir(), "/r/KOVRA/2026/Kovrawire/Cer/"},
      {p->GetClientExportDir(), R + "Kovrawire/Export/"},
      {p->GetClientArchiveDir(false), R + "Kovrawire/Archiv/"},
      {p->GetClientArchiveDir(true), R + "KovrawireArchiv/Archiv/"},
      {p->GetClientSetDir(false), R + "Kovrawire/Data/Set/"},
      {p->GetClientDataDir(true), R + "KovrawireArchiv/Data/"},
      {p->GetDeductionImportDir(2), B + "MZDY/DBF/MZ_SR_OD/"},
      {p->GetDeductionImportDir(6), R + "DBF/MZ_SR_OD/"},
      {p->GetScheduleImportDir(6), R + "DBF/RozvrhPD/"},
      {p->GetChangesImportDir(6), R + "DBF/ZMEN_UD/"},
      {p->GetChangesImportDir(0), B + "MZDY/DBF/"},
      {p->GetModuleDir(0), B + "MZDY/"},
      {p->GetModuleDir(3), B + "BANKY/"},
      {p->GetModuleDataDir(3), B + "BANKY/PVE/12/DTA/"},
      {p->GetModuleTabDir(5, false), B + "FONDY/PVE/12/TAB/"},
      {p->GetModuleDataDir(8), B + "ZDRAVPOJ/DTA/"},
      {p->GetModuleSesDir(3), B + "BANKY/PVE/12/SES/"},
      {p->GetModuleSesDir(0), B + "MZDY/PVE/12/OUT/SES/"},
      {p->GetModuleArchiveDir(0), ""},
      {p->GetModuleArchiveDir(1), B + "DAZUD/ARC/"},
      {p->GetModuleArchiveDir(2), B + "PERS/ARH/"},
      {p->GetModuleArchiveDir(17), B + "DAZUD/ARC/"},
      {p->GetModuleArchiveDir(8), ""},
      {p->VratCestuDleTypObecSoubor(3), B + "BANKY/PVE/12/TAB/"},
      {p->VratCestuDleTypObecSoubor(4), B + "FONDY/PVE/12/TAB/"},
      {p->VratCestuDleTypObecSoubor(5), B + "MZDY/PVE/RZD/"},
      {p->VratCestuDleTypObecSoubor(6), B + "PERS/PVE/DTA/"},
      {p->VratCestuDleTypObecSoubor(7), B + "PERS/PVE/TAB/"},
      {p->VratCestuDleTypObecSoubor(8), B + "PVE/LOG/"},
      {p->VratCestuDleTypObecSoubor(9), B + "LOG/"},
      {p->VratCestuDleTypObecSoubor(11), B + "MZDY/DTA/"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  EXPECT_TRUE(rec->entries().empty()) << rec->texts();

  // Before 2018 the clients lived in the company year; up to 2010 their export below the programs.
  p->SetYear(2017);
  EXPECT_EQ(p->GetSickLeaveClientDir(), "/r/KOVRA/DATA/007/2017/Febrix/Data/M/");
  EXPECT_EQ(p->GetSubmissionClientDir(false), "/r/KOVRA/DATA/007/2017/Kovrawire/Data/M/");
  p->SetYear(2010);
  EXPECT_EQ(p->GetSickLeaveClientExportDir(), "/r/KOVRA/2010/Febrix/Export/M7/");
  EXPECT_EQ(p->GetSendoraDataDir(), "/r/KOVRA/2010/SENDORA/Data/M7/");
}

TEST_F(FolderTreeTest, UnknownKindsAndTheFundsReportFolderSayInternalError) {
  auto p = TParamSpust_obj::CreateFromArgument("C007@012*12200");
  EXPECT_EQ(p->VratCestuDleTypObecSoubor(12), "");
  EXPECT_EQ(p->VratCestuDleTypObecSoubor(0), "");
  ASSERT_EQ(rec->entries().size(), 2u);
  EXPECT_EQ(rec->entries()[0].message.caption, "Interní chyba");
  EXPECT_EQ(rec->entries()[0].message.text, "Použita neznámá konstanta ve funkci: VratCestuDleTypObecSoubor");
  rec->clear();
  EXPECT_EQ(p->GetModuleSesDir(5), B + "FONDY/SES/");
  ASSERT_EQ(rec->entries().size(), 1u);
  EXPECT_EQ(rec->entries()[0].message.text, "Pokus o práci s adresářem SES v úloze FONDY");
  rec->clear();
  p->SetYear(2017);
  EXPECT_EQ(p->GetModuleSesDir(5), "/r/KOVRA/DATA/007/2017/FONDY/SES/");
  EXPECT_TRUE(rec->entries().empty());
}

}  // namespace
