// Paths of data files, tables, logs and pictures: one folder of the tree and
// one file name.  Only the choice methods (edited or generated file) and the
// kind-0 stamp look at the disk, and only to test that a file exists.
#include "core/app/app_helpers.h"
#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "base/start/start_util.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"

namespace pel::base {
using namespace detail;

namespace {

// Page rows of the printed forms (an index above 2 is taken as 0).
const char* const kOnzPages[3] = {"ONZ1.jpg", "ONZ2.jpg", "ONZ3.jpg"};
const char* const kPvPojPages[3] = {"PVPoj2025_1.jpg", "PVPoj2025_2.jpg", "PVPoj2025_3.jpg"};
const char* const kEvlPages[3] = {"EVL091.jpg", "EVL092.jpg", "EVL092.jpg"};
const char* const kEvl2Pages[3] = {"EVL291.jpg", "EVL292.jpg", "EVL292.jpg"};
const char* const kPotvUpPages[3] = {"PotvUP1.jpg", "PotvUP2.jpg", "PotvUP2.jpg"};
int PageIndex(int page) { return (page < 0 || page > 2) ? 0 : page; }

const char* const kSickNoticeKinds[7] = {"NEM", "", "OSE", "PPM", "VPM", "OPP", "DLO"};

std::string Upper(const std::string& s) { return UpperAscii(s); }

}  // namespace

std::string TParamSpust_obj::ChooseEdited(const std::string& edited, const std::string& generated) const {
  return PathExists(edited) ? edited : generated;
}

// --- master, parameters, locks ---------------------------------------------------------
std::string TParamSpust_obj::GetMasterFilePath() const { return GetPeriodDataDir(0) + "MZ_KMEN.DTA"; }
std::string TParamSpust_obj::GetPeriodInMasterFilePath() const { return GetPeriodDataDirIn() + "MZ_KMEN.DTA"; }
std::string TParamSpust_obj::GetMasterArchiveFilePath(int number) const {
  if (number > 0) return GetArchiveDir() + Dec(number) + "/MZ_KMARC.DTA";
  return GetArchiveDir() + "MZ_KMARC.DTA";
}
std::string TParamSpust_obj::GetMasterFilePathByKind(int kind) const {
  return kind == 4 ? GetMasterArchiveFilePath(0) : GetMasterFilePath();
}
std::string TParamSpust_obj::GetParamFilePath() const { return GetPeriodDataDir(0) + "MZ_PARAM.DTA"; }
std::string TParamSpust_obj::GetParamLockFilePath() const { return GetPeriodDataDir(0) + "MZ_PARAM.LCK"; }
std::string TParamSpust_obj::GetMasterArchiveLockPath() const { return GetArchiveDir() + "MZ_KMARC.LCK"; }
std::string TParamSpust_obj::GetZavlFilePath() const { return GetPeriodDataDir(0) + "a_ZAVL.DTA"; }

// --- monthly payroll files ------------------------------------------------------------
#define PERIOD_FILE(method, name) \
  std::string TParamSpust_obj::method() const { return GetPeriodDataDir(0) + name; }
PERIOD_FILE(GetWageItemNamesFilePath, "MZ_NAZMZ.DTA")
PERIOD_FILE(GetAnnualCalendarFilePath, "MZ_RKAL.DTA")
PERIOD_FILE(GetWorkSchedulesFilePath, "MZ_ROZPD.DTA")
PERIOD_FILE(GetSrazFilePath, "MZ_SRAZ.DTA")
PERIOD_FILE(GetSrzaFilePath, "MZ_SRZA.DTA")
PERIOD_FILE(GetUcetdFilePath, "MZ_UCETD.DTA")
PERIOD_FILE(GetMonthlyItemsFilePath, "MZ_MESP.DTA")
PERIOD_FILE(GetMonthlyItemsFilePathS, "MZ_MESPS.DTA")
PERIOD_FILE(GetOutputItemsFilePath, "MZ_VYSTU.DTA")
PERIOD_FILE(GetDepartmentsFilePath, "MZ_NAZUT.DTA")
PERIOD_FILE(GetSezpFilePath, "MZ_SEZP.DTA")
PERIOD_FILE(GetMasterChangesFilePath, "MZ_ZMKMA.DTA")
PERIOD_FILE(GetPremiumPaymentsOverviewFilePath, "MZ_PPPoj.DTA")
PERIOD_FILE(GetStatisticsP204FilePath, "MZ_CP204.DTA")
PERIOD_FILE(GetHpFilePath, "MZ_HP.DTA")
PERIOD_FILE(GetWageAssessmentParamsFilePath, "MZ_MZVYMPAR.DTA")
PERIOD_FILE(GetHlaspFilePath, "MZ_HLASP.DTA")
PERIOD_FILE(GetHlezpFilePath, "MZ_HLEZP.DTA")
PERIOD_FILE(GetSsPremiumStatementNewFilePath, "MZ_NSSPpvpoj.DTA")
PERIOD_FILE(GetSsPremiumStatementEditedFilePath, "MZ_ESSPpvpoj.DTA")
PERIOD_FILE(GetNmdbFilePath, "MZ_NMDB.DTA")
PERIOD_FILE(GetEmdbFilePath, "MZ_EMDB.DTA")
PERIOD_FILE(GetEldpFilePath, "LZ_ELDP.DTA")
PERIOD_FILE(GetEldpAFilePath, "LZ_ELDPA.DTA")
PERIOD_FILE(GetNpzpFilePath, "MZ_NPZP.DTA")
PERIOD_FILE(GetEpzpFilePath, "MZ_EPZP.DTA")
PERIOD_FILE(GetNpzpsFilePath, "MZ_NPZPS.DTA")
PERIOD_FILE(GetEpzpsFilePath, "MZ_EPZPS.DTA")
PERIOD_FILE(GetNupFilePath, "MZ_NUP.DTA")
PERIOD_FILE(GetEupFilePath, "MZ_EUP.DTA")
PERIOD_FILE(GetWageAssessmentPreparedFilePath, "MZ_EMZVYM.DTA")
PERIOD_FILE(GetWageAssessmentUserEditedFilePath, "MZ_NMZVYM.DTA")
#undef PERIOD_FILE

std::string TParamSpust_obj::GetWageListFilePath(bool archive) const {
  if (!archive) return GetPeriodDataDir(0) + "MZ_MZLMP.DTA";
  if (Month_ == 13) return GetArchiveDir() + "MZ_ML13.DTA";
  return GetArchiveDir() + DataFileNames().Slot(kSlotWageListArchive);
}

std::string TParamSpust_obj::GetAccountingDataFilePath(int kind) const {
  switch (kind) {
    case 1: return GetPeriodDataDir(0) + "MZ_UCETH.DTA";
    case 2: return GetPeriodDataDir(0) + "MZ_UCETM.DTA";
    case 4: return GetPeriodDataDir(0) + "MZ_UCEMK.DTA";
    default: return GetPeriodDataDir(0) + "MZ_UCETS.DTA";
  }
}

// --- choices --------------------------------------------------------------------------
std::string TParamSpust_obj::GetHlaspCurrentFilePath() const { return ChooseEdited(GetHlezpFilePath(), GetHlaspFilePath()); }
std::string TParamSpust_obj::GetForeignerNoticeNewFilePath(int kind) const {
  switch (kind) {
    case 3: return GetPeriodDataDir(0) + "MZ_neNC.DTA";
    case 4: return GetPeriodDataDir(0) + "MZ_neVC.DTA";
    case 5: return GetPeriodDataDir(0) + "MZ_neNVEU.DTA";
    default: return {};
  }
}
std::string TParamSpust_obj::GetForeignerNoticeEditedFilePath(int kind) const {
  switch (kind) {
    case 3: return GetPeriodDataDir(0) + "MZ_edNC.DTA";
    case 4: return GetPeriodDataDir(0) + "MZ_edVC.DTA";
    case 5: return GetPeriodDataDir(0) + "MZ_edNVEU.DTA";
    default: return {};
  }
}
std::string TParamSpust_obj::GetForeignerNoticeFilePath(int kind) const {
  if (kind < 3 || kind > 5) return {};
  return ChooseEdited(GetForeignerNoticeEditedFilePath(kind), GetForeignerNoticeNewFilePath(kind));
}
std::string TParamSpust_obj::GetSsPremiumStatementFilePath() const {
  return ChooseEdited(GetSsPremiumStatementEditedFilePath(), GetSsPremiumStatementNewFilePath());
}
bool TParamSpust_obj::GetSsPremiumStatementFilePathEx() const {
  return PathExists(GetSsPremiumStatementEditedFilePath()) || PathExists(GetSsPremiumStatementNewFilePath());
}
std::string TParamSpust_obj::GetEldpCurrentFilePath() const { return ChooseEdited(GetEldpAFilePath(), GetEldpFilePath()); }
std::string TParamSpust_obj::GetPrhFilePath(int n) const { return GetPeriodDataDir(0) + "MZ_PRH" + Dec(n) + ".DTA"; }
std::string TParamSpust_obj::GetPrhaFilePath(int n) const { return GetPeriodDataDir(0) + "MZ_PRHA" + Dec(n) + ".DTA"; }
std::string TParamSpust_obj::GetPrhCurrentFilePath(int n) const { return ChooseEdited(GetPrhaFilePath(n), GetPrhFilePath(n)); }
std::string TParamSpust_obj::GetPrh26FilePath(int n) const { return GetPeriodDataDir(0) + "MZ_PRH26_" + Dec(n) + ".DTA"; }
std::string TParamSpust_obj::GetPrha26FilePath(int n) const { return GetPeriodDataDir(0) + "MZ_PRHA26_" + Dec(n) + ".DTA"; }
std::string TParamSpust_obj::GetPrh26CurrentFilePath(int n) const {
  return ChooseEdited(GetPrha26FilePath(n), GetPrh26FilePath(n));
}
std::string TParamSpust_obj::GetPzpFilePathEx() const { return ChooseEdited(GetEpzpFilePath(), GetNpzpFilePath()); }
std::string TParamSpust_obj::GetPzpsFilePathEx() const { return ChooseEdited(GetEpzpsFilePath(), GetNpzpsFilePath()); }
std::string TParamSpust_obj::GetUpFilePath() const { return ChooseEdited(GetEupFilePath(), GetNupFilePath()); }
std::string TParamSpust_obj::GetDecemberNpzpFilePath() const { return GetPlainMonthDataDir(12) + "MZ_NPZP.DTA"; }
std::string TParamSpust_obj::GetDecemberEpzpFilePath() const { return GetPlainMonthDataDir(12) + "MZ_EPZP.DTA"; }
std::string TParamSpust_obj::GetDecemberNpzpsFilePath() const { return GetPlainMonthDataDir(12) + "MZ_NPZPS.DTA"; }
std::string TParamSpust_obj::GetDecemberEpzpsFilePath() const { return GetPlainMonthDataDir(12) + "MZ_EPZPS.DTA"; }
std::string TParamSpust_obj::GetPzpFilePath() const { return ChooseEdited(GetDecemberEpzpFilePath(), GetDecemberNpzpFilePath()); }
std::string TParamSpust_obj::GetPzpsFilePath() const {
  return ChooseEdited(GetDecemberEpzpsFilePath(), GetDecemberNpzpsFilePath());
}

// --- tables of the period -------------------------------------------------------------
#define TAB_FILE(method, name) \
  std::string TParamSpust_obj::method() const { return GetPeriodTabDir(true) + name; }
TAB_FILE(GetAccountingTable1Path, "MZ_UCET1.TAB")
TAB_FILE(GetAccountingTable2Path, "MZ_UCET2.TAB")
TAB_FILE(GetAccountingTable3Path, "MZ_UCET3.TAB")
TAB_FILE(GetAccountingTable5Path, "MZ_UCET5.TAB")
TAB_FILE(GetUcPohPredFilePath, "MZ_UcPohPred.DTA")
TAB_FILE(GetLeviesTablePath, "MZ_ODVOD.TAB")
TAB_FILE(GetPrnnpTablePath, "MZ_PRNNP.TAB")
TAB_FILE(GetPrenpTablePath, "MZ_PRENP.TAB")
TAB_FILE(GetPispTablePath, "MZ_PISP.TAB")
TAB_FILE(GetPzadTablePath, "MZ_PZAD.TAB")
TAB_FILE(GetTariffTablePath, "MZ_TARIF.TAB")
TAB_FILE(GetPrevTablePath, "MZ_PREV.TAB")
TAB_FILE(GetPrevOdchTablePath, "MZ_PrevOdch.TAB")
TAB_FILE(GetModuleTabFilePath, "MZ_EFUNC.TAB")
#undef TAB_FILE
std::string TParamSpust_obj::GetJmhzTabFilePath() const { return GetPeriodTabDir(false) + "MZ_JMHZ.DTA"; }

// --- yearly, archive, tax reconciliation -------------------------------------------------
std::string TParamSpust_obj::GetDpnFilePath() const { return GetPayrollDataDir(true) + "MZ_DPN.DTA"; }
std::string TParamSpust_obj::GetDpn25FilePath() const { return GetPayrollDataDir(true) + "MZ_DPN25.DTA"; }
std::string TParamSpust_obj::GetPpUpFilePath() const { return GetPayrollDataDir(true) + "MZ_PPUp.DTA"; }
std::string TParamSpust_obj::GetWageListArchiveFilePath(bool flag) const {
  return GetArchiveDir() + (flag ? "MZ_MZLLO.DTA" : "MZ_MZLOP.DTA");
}
std::string TParamSpust_obj::GetRz26NdpvFilePath() const { return GetTaxReconciliationDir() + "RZ26NDPV.DTA"; }
std::string TParamSpust_obj::GetRz26EdpvFilePath() const { return GetTaxReconciliationDir() + "RZ26EDPV.DTA"; }
std::string TParamSpust_obj::GetRz26NdppFilePath(int n) const {
  return GetTaxReconciliationDir() + "RZ26NDPP" + Dec(n) + ".DTA";
}
std::string TParamSpust_obj::GetRz26EdppFilePath(int n) const {
  return GetTaxReconciliationDir() + "RZ26EDPP" + Dec(n) + ".DTA";
}
std::string TParamSpust_obj::GetRz26NdspvFilePath() const { return GetTaxReconciliationDir() + "RZ26NDSPV.DTA"; }
std::string TParamSpust_obj::GetRz26EdspvFilePath() const { return GetTaxReconciliationDir() + "RZ26EDSPV.DTA"; }

// --- personnel ----------------------------------------------------------------------------
std::string TParamSpust_obj::GetPersonnelMasterFilePath() const { return GetModuleDataDir(2) + "WP_KMEN.DTA"; }
std::string TParamSpust_obj::GetPersonnelLockPath() const { return GetModuleDataDir(2) + "WP_KMEN.LCK"; }
std::string TParamSpust_obj::GetPersonnelUzdFilePath(int kind) const {
  return kind == 4 ? GetPersonnelDataArchivePath() : GetModuleDataDir(2) + "WP_UZD.DTA";
}
std::string TParamSpust_obj::GetPersonnelMasterArchivePath() const { return GetPersonnelArchiveDir() + "WP_KMARC.DTA"; }
std::string TParamSpust_obj::GetPersonnelDataArchivePath() const { return GetPersonnelArchiveDir() + "WP_UDARC.DTA"; }
std::string TParamSpust_obj::GetPersonnelMasterPathByKind(int kind) const {
  return kind == 4 ? GetPersonnelMasterArchivePath() : GetPersonnelMasterFilePath();
}

std::string TParamSpust_obj::GetPersonnelEmployeeFilePath(std::int32_t employee, int kind) const {
  // The employee number is a number, never a path: the file stays in the ID folder.
  if (employee < 0 || kind < 1 || kind > 9) return {};
  const std::string& name = PersonnelFileNames().PerEmployee(kind);
  const std::string id_dir = GetPersonnelIdDir();
  const std::string number = Dec(employee);
  switch (kind) {
    case 3: case 4: return id_dir + name;
    case 7: return id_dir + number + name;
    default: return id_dir + number + "/" + number + name;
  }
}

// --- bank, funds, work tickets ----------------------------------------------------------------
std::string TParamSpust_obj::GetBankOrderersTablePath() const { return GetBankTabDir() + "PRIKAZCI.TAB"; }
std::string TParamSpust_obj::GetNewRecipientsTablePath() const { return GetBankTabDir() + "PRIJNOVA.TAB"; }
std::string TParamSpust_obj::GetRecipientsArchiveTablePath() const { return GetBankTabDir() + "PRIJARCH.TAB"; }
std::string TParamSpust_obj::GetBanksTablePath() const { return GetBankTabDir() + "BANKY.TAB"; }

std::string TParamSpust_obj::GetFundsTablePath() const { return GetFundsTabDir() + "FONDY.TAB"; }
std::string TParamSpust_obj::GetFundsFilePath() const { return GetFundsDataDir() + "MZ_FOND.DTA"; }

// --- company-independent, shared, logs -----------------------------------------------------------
std::string TParamSpust_obj::GetUserLoginFilePath() const { return GetDataGlobalDir() + "ZUQ.EXE"; }
std::string TParamSpust_obj::GetUserLoginLockPath() const { return GetDataGlobalDir() + "ZUQ.LCK"; }
std::string TParamSpust_obj::GetUserRightsFilePath() const { return GetDataGlobalDir() + "ZRQ.EXE"; }
std::string TParamSpust_obj::GetProgramLogFilePath(std::uint16_t year) const {
  return GetDataGlobalDir() + "JXR" + Dec(year == 0 ? kProcessingYear : year) + ".LOG";
}
std::string TParamSpust_obj::GetCompanyLogFilePath(std::uint16_t year) const { return GetLogDir(false, year) + "FIRMLOG.DTA"; }
std::string TParamSpust_obj::GetGdprLogFilePath(std::uint16_t year) const { return GetLogDir(true, year) + "GDPRLOG.DTA"; }
std::string TParamSpust_obj::GetLauncherExePath(std::uint16_t year) const {
  return GetSuiteProgramDir() + Dec(year) + "/GLOBAL/EXE/KOVRA.EXE";
}
std::string TParamSpust_obj::GetBankConsTablePath() const { return GetGlobalTabDir() + "TBANCONS.TAB"; }
std::string TParamSpust_obj::GetShiftsTablePath() const { return GetGlobalTabDir() + "TSmenyZam.TAB"; }
std::string TParamSpust_obj::GetEducationFieldsCsvPath() const { return GetIspvDir() + "LOborVzdelani.csv"; }
std::string TParamSpust_obj::GetEducationFieldsZipPath() const { return GetIspvDir() + "LOborVzdelani.zip"; }

// --- pictures ----------------------------------------------------------------------------------------
#define WIN_PICTURE(method, name) \
  std::string TParamSpust_obj::method() const { return GetGlobalWinDir() + name; }
WIN_PICTURE(GetA108ImagePath, "A108.JPG")
WIN_PICTURE(GetChildRebateImagePath, "SlevaDeti_5556_3.jpg")
WIN_PICTURE(GetChildRebateImagePathN, "SlevaDeti_5556_3N.jpg")
WIN_PICTURE(GetForm5558ImagePath, "5558_3.jpg")
WIN_PICTURE(GetForm5460ImagePath, "5460_1_29.jpg")
WIN_PICTURE(GetMvz2016ImagePath, "potvrzenimvz2016.jpg")
WIN_PICTURE(GetPzosvcImagePath, "PZOSVC.jpg")
#undef WIN_PICTURE

std::string TParamSpust_obj::GetOnz22sImagePath(int n) const { return GetGlobalWinDir() + "ONZ22S" + Dec(n) + ".JPG"; }
std::string TParamSpust_obj::GetClientLogoImagePath(std::uint32_t company_id) const {
  const auto& logos = ClientLogos();
  const auto it = logos.find(company_id);
  return GetGlobalWinDir() + (it == logos.end() ? std::string("XXX.jpg") : it->second);
}
std::string TParamSpust_obj::GetForm5457ImagePath(int, int page, bool variant_b) const {
  return GetGlobalWinDir() + (page == 2 ? "5457_27-2" : "5457_27-1") + (variant_b ? "B" : "") + ".jpg";
}
std::string TParamSpust_obj::GetForm5457B25ImagePath(int, int page, bool variant_b) const {
  return GetGlobalWinDir() + (page == 2 ? "25_5457B_4-2" : "25_5457B_4-1") + (variant_b ? "B" : "") + ".jpg";
}
std::string TParamSpust_obj::GetSesDpnPpnImagePath(int n) const { return GetGlobalWinDir() + "SES_DpnPPN" + Dec(n) + ".jpg"; }
std::string TParamSpust_obj::GetSickNoticeImagePath(int kind, int page) const {
  const std::string name = GetSickNoticeFormName(kind, page);
  return name.empty() ? name : GetGlobalWinDir() + name + ".jpg";
}
std::string TParamSpust_obj::GetPovPodilZpImagePath(int page) const {
  const char* name = page == 2 ? "PovPodilZp18_2.jpg" : page == 3 ? "PovPodilZp18_3.jpg" : "PovPodilZp18_1.jpg";
  return GetGlobalWinDir() + name;
}
std::string TParamSpust_obj::GetKonLogoImagePath(int kind) const {
  const char* name = kind == 2 ? "Eu_logo.jpg" : kind == 3 ? "VLM_LogoLid.jpg" : kind == 4 ? "Eu_logo2.jpg" : "VLM_Logo.jpg";
  return GetGlobalWinDir() + name;
}
std::string TParamSpust_obj::GetPvPojImagePath(int page) const { return GetGlobalWinDir() + kPvPojPages[PageIndex(page)]; }
std::string TParamSpust_obj::GetEvlImagePath(int page, bool second_variant) const {
  return GetGlobalWinDir() + (second_variant ? kEvl2Pages : kEvlPages)[PageIndex(page)];
}
std::string TParamSpust_obj::GetForm5460_33ImagePath(int page, bool english) const {
  if (english && page == 1) return GetGlobalWinDir() + "5460_33_AJ1.jpg";
  if (english && page == 5) return GetGlobalWinDir() + "5460_33_AJ2.jpg";
  return GetGlobalWinDir() + "5460_33.jpg";
}
std::string TParamSpust_obj::GetForm5460A12ImagePath(bool english) const {
  return GetGlobalWinDir() + (english ? "5460_A_12_AJ.jpg" : "5460_A_12.jpg");
}
std::string TParamSpust_obj::GetFormImagePathByPage(int page) const { return GetGlobalWinDir() + kPotvUpPages[PageIndex(page)]; }
std::string TParamSpust_obj::GetForm5241ImagePath(int) const { return GetGlobalWinDir() + "5241_14.jpg"; }
std::string TParamSpust_obj::GetForm5459Page1ImagePath(int) const { return GetGlobalWinDir() + "5459_25-1.jpg"; }
std::string TParamSpust_obj::GetForm5459Page2ImagePath(int) const { return GetGlobalWinDir() + "5459_25-2.jpg"; }
std::string TParamSpust_obj::GetForm5459Page3ImagePath(int) const { return GetGlobalWinDir() + "5459_25-3.jpg"; }
std::string TParamSpust_obj::GetForm5466Page1ImagePath(int) const { return GetGlobalWinDir() + "5466_19_1.jpg"; }
std::string TParamSpust_obj::GetForm5466Page2ImagePath(int) const { return GetGlobalWinDir() + "5466_19_2.jpg"; }
std::string TParamSpust_obj::GetForm5466Page3ImagePath(int) const { return GetGlobalWinDir() + "5466_19_3.jpg"; }
std::string TParamSpust_obj::GetForm5490Page1ImagePath(int) const { return GetGlobalWinDir() + "5490-1_25_1.jpg"; }
std::string TParamSpust_obj::GetForm5490Page2ImagePath(int) const { return GetGlobalWinDir() + "5490-1_25_2.jpg"; }

// --- stamps and sick-notice forms -----------------------------------------------------------------------

std::string VratPouzeSouborRazitkoPodpis(int kind) {
  switch (kind) {
    case 1: return "RP_" + Pad0(core::CurrentUserId(), 3) + ".JPG";
    case 2: return "RP_Spol.JPG";
    case 3: return "RazitkoPodpis.jpg";
    default:
      ShowMessage("Interní chyba", "Funkce VratPouzeSouborRazitkoPodpis volána s neplatným parametrem: " + Dec(kind));
      return {};
  }
}

std::string TParamSpust_obj::GetStampImagePath(int kind) const {
  std::string path;
  switch (kind) {
    case 0: {
      const std::string user = GetSettingsDir() + VratPouzeSouborRazitkoPodpis(1);
      const std::string company = GetSettingsDir() + VratPouzeSouborRazitkoPodpis(2);
      if (PathExists(user)) path = user;
      else if (PathExists(company)) path = company;
      break;
    }
    case 1: case 2: path = GetSettingsDir() + VratPouzeSouborRazitkoPodpis(kind); break;
    case 3: path = GetGlobalWinDir() + VratPouzeSouborRazitkoPodpis(3); break;
    default: break;
  }
  // The stored names are in capitals; the folders are ours and keep their
  // spelling, so only the file name is raised (the lookup ignores case anyway).
  if (path.empty()) return path;
  const auto slash = path.rfind('/');
  return path.substr(0, slash + 1) + Upper(path.substr(slash + 1));
}

std::string TParamSpust_obj::GetStampImagePathAsk() const {
  const std::string path = GetStampImagePath(0);
  if (path.empty()) return path;
  const platform::Answer a = platform::ask(platform::kInfoCaption, "Chcete tiskout i s razítkem ?", 'I',
                                           platform::Buttons::YesNo, platform::Answer::No);
  return a == platform::Answer::Yes ? path : std::string();
}

std::string TParamSpust_obj::GetSickNoticeFormName(int kind, int page) const {
  if (kind < 0 || kind > 6) return {};
  std::string name = "NEMPRI_2025";
  if (kind == 2 || kind == 6 || page > 1) name += std::string("_") + kSickNoticeKinds[kind];
  return name + "_" + Dec(page);
}

std::string TParamSpust_obj::GetSickNoticeTemplatePath(int kind, int page) const {
  const std::string name = GetSickNoticeFormName(kind, page);
  if (name.empty()) return name;
  const auto& args = CommandLine();
  std::string program_dir;
  if (!args.empty()) {
    const auto slash = args[0].rfind('/');
    if (slash != std::string::npos) program_dir = args[0].substr(0, slash + 1);
  }
  if (program_dir.empty()) program_dir = GetPayrollWinDir();
  return program_dir + "PTS/" + name + ".pts";
}

}  // namespace pel::base
