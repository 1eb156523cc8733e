// The folder tree of the suite and of a company.  Folders are joined as texts
// so that their letter case and trailing separators stay exactly as the
// installed tree spells them; only FindCurrentPeriod looks at the disk.
#include <filesystem>
#include <system_error>

#include "base/start/ActionJournal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "base/start/start_util.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::base {
using namespace detail;

namespace {

// A row's position in kModules is the module number that the GetModule... methods take, so rows
// must not be reordered. The word is the module's folder name, and the flag decides whether
// company 0 gets a "0" behind DTA, SES or TAB in the older years.
struct ModuleRow {
  const char* word;
  int suffix_flag;  // -1: set for years after 2007
};
// Several numbers share a word: 0, 4, 7 and 15 all lie in MZDY, 1 and 17 in DAZUD. They differ in
// the suffix flag and in the special cases of the methods below, so the word alone does not
// identify a module.
constexpr ModuleRow kModules[20] = {
    {"MZDY", -1},    {"DAZUD", 0},  {"PERS", 1},     {"BANKY", 1},     {"MZDY", 0},
    {"FONDY", 1},    {"VEVEVI", 1}, {"MZDY", 0},     {"ZDRAVPOJ", 0},  {"CNZP", 1},
    {"MZSUMSES", 0}, {"MZSETUP", 0}, {"MZHALCY", 0}, {"GLOBAL", 0},    {"GLOBAL", 0},
    {"MZDY", 1},     {"KOVRAWIRE", 1}, {"DAZUD", 1}, {"UCE", 1},       {"Febrix", 1},
};

// Guards each index into kModules. The module methods answer a number outside 0 to 19 with an
// empty string, which a caller must not join with a file name.
bool ValidModule(int m) { return m >= 0 && m < 20; }

// The filings find the installation's published schemas through the run's
// start parameters: GLOBAL/XSD of the program's own year, as they ship with
// the programs.
std::string InstalledSchemaFolder() {
  // Asks for the folder of kProcessingYear, not of the year the start object is set to, so SetYear
  // does not move the schemas. Without a start object the answer is an empty string.
  const TParamSpust_obj* start = StartParamsOrNull();
  return start != nullptr ? start->GetProgramYearDirOf(kProcessingYear) + "GLOBAL/XSD/" : std::string();
}
// The constant exists for its initialiser, which registers the function while the program's
// globals are set up. The start object need not exist by then, because the function looks it up on
// each call.
const bool kSchemaFolderSource = pel::xml::SetPublishedSchemaFolderSource(&InstalledSchemaFolder);

void InternalError(const std::string& text) { ShowMessage("Interní chyba", text); }

}  // namespace

// Tells companies apart in the years up to 2010, when they share one year folder. Company 7 gives
// "7", without padding; company 0 gives "0" or nothing, as the flag says. From 2011 the company
// has its own folder and the suffix is empty, so "DTA7/" becomes "DTA/".
std::string TParamSpust_obj::GetLegacyCompanySuffix(bool flag) const {
  if (ProcessingYear_ > 2010) return {};
  if (CompanyNumber_ != 0) return Dec(CompanyNumber_);
  return flag ? "0" : "";
}

std::string TParamSpust_obj::GetModuleLegacySuffix(int module) const {
  if (!ValidModule(module)) return {};
  const int f = kModules[module].suffix_flag;
  // A flag of -1 depends on the year: for module 0 and company 0 it gives "DTA" in 2007 and "DTA0"
  // in 2008. The other rows hold a fixed 0 or 1.
  const bool flag = f < 0 ? ProcessingYear_ > 2007 : f != 0;
  return GetLegacyCompanySuffix(flag);
}

// Month 0 adds no part at all, so the path stays at the folder above the months. Month 3 gives
// "03/".
std::string TParamSpust_obj::MonthSubDir(int month) const { return month == 0 ? std::string() : Pad0(month, 2) + "/"; }

// A state outside 1 to 3 has no code. It must add no slash either, or the path would get an empty
// part.
std::string TParamSpust_obj::StateSubDir(int state) const {
  const std::string code = ProcessingStateCode(state);
  return code.empty() ? code : code + "/";
}

// Modes other than 2 and 3 work directly in the normal tree.
std::string TParamSpust_obj::RunModeSubDir() const {
  if (RunMode_ == 2) return "PVE/";
  if (RunMode_ == 3) return "ANN/";
  return {};
}

// Gives a user of an accounting kind a separate payroll tree. Kinds 1, 2, 6 and 8 have it from
// 2011, the others from 2012: user 7 with kind 1 in 2011 gets "ACC/A007/", but with kind 3 gets
// nothing until 2012, when it is "ACC/V007/". Kind 0 stays in the common tree.
std::string TParamSpust_obj::GetAccountingSubDir() const {
  switch (KindDigit_) {
    case 1: case 2: case 6: case 8:
      if (ProcessingYear_ >= 2011) return "ACC/A" + Pad0(UserNumber_, 3) + "/";
      break;
    case 3: case 4: case 5: case 7: case 9:
      if (ProcessingYear_ >= 2012) return "ACC/V" + Pad0(UserNumber_, 3) + "/";
      break;
    default: break;
  }
  return {};
}

// --- program half ------------------------------------------------------------------

std::string TParamSpust_obj::GetSuiteProgramDir() const { return ProgramRoot_ + "KOVRA/"; }
std::string TParamSpust_obj::GetTestsDir() const { return GetSuiteProgramDir() + "Testy/"; }
std::string TParamSpust_obj::GetBatchDir() const { return GetSuiteProgramDir() + "BAT/"; }
std::string TParamSpust_obj::GetChangesDir() const { return GetSuiteProgramDir() + "ZMENY/"; }
std::string TParamSpust_obj::GetSftpClientDir() const { return GetSuiteProgramDir() + "SFTPKlient/"; }
std::string TParamSpust_obj::GetSftpClientExePath() const { return GetSftpClientDir() + "KovraSFTPClient.exe"; }
std::string TParamSpust_obj::GetSharedDir() const { return GetSuiteProgramDir() + "SPOL/"; }
std::string TParamSpust_obj::GetTemplateSelectionDir() const { return GetSharedDir() + "VYBSABLONY/"; }
std::string TParamSpust_obj::GetOwnTemplatesDir() const { return GetTemplateSelectionDir() + "VLASTNI/"; }
std::string TParamSpust_obj::GetPresetTemplatesDir() const { return GetTemplateSelectionDir() + "PREDNASTAVENE/"; }
std::string TParamSpust_obj::GetJusticeDir() const { return GetSharedDir() + "Justice/"; }
std::string TParamSpust_obj::GetIspvDir() const { return GetSharedDir() + "ISPV/"; }
// InitTempDir falls back to this folder when no private one can be had in the system's temporary
// folder. The user number keeps the users' work files apart under the common program root.
std::string TParamSpust_obj::GetFallbackTempDir() const {
  return GetSuiteProgramDir() + "TEMP/" + Pad0(UserNumber_, 3) + "/";
}
std::string TParamSpust_obj::GetProgramYearDir() const { return GetProgramYearDirOf(ProcessingYear_); }
// Takes the year as a parameter so that a caller can ask for another year than ProcessingYear_, as
// InstalledSchemaFolder does.
std::string TParamSpust_obj::GetProgramYearDirOf(std::uint16_t year) const {
  return GetSuiteProgramDir() + Dec(year) + "/";
}
std::string TParamSpust_obj::GetGlobalTabDir() const { return GetProgramYearDir() + "GLOBAL/TAB/"; }
std::string TParamSpust_obj::GetGlobalExeDir() const { return GetProgramYearDir() + "GLOBAL/EXE/"; }
std::string TParamSpust_obj::GetGlobalWinDir() const { return GetProgramYearDir() + "GLOBAL/WIN/"; }
std::string TParamSpust_obj::GetPayrollProgramDir() const { return GetProgramYearDir() + "MZDY/"; }
std::string TParamSpust_obj::GetPayrollExeDir() const { return GetPayrollProgramDir() + "EXE/"; }
std::string TParamSpust_obj::GetPayrollWinDir() const { return GetPayrollProgramDir() + "Win/"; }
std::string TParamSpust_obj::GetPrintTemplateDir() const { return GetPayrollWinDir() + "PTS/"; }
std::string TParamSpust_obj::GetBankProgramDir() const { return GetProgramYearDir() + "BANKY/"; }
std::string TParamSpust_obj::GetFundsProgramDir() const { return GetProgramYearDir() + "FONDY/"; }
std::string TParamSpust_obj::GetPostalProgramDir() const { return GetProgramYearDir() + "VEVEVI/"; }
std::string TParamSpust_obj::GetSendoraProgramDir() const { return GetProgramYearDir() + "SENDORA/"; }
std::string TParamSpust_obj::GetSickLeaveClientProgramDir() const { return GetProgramYearDir() + "Febrix/"; }
std::string TParamSpust_obj::GetSickLeaveClientKeyDir() const { return GetSickLeaveClientProgramDir() + "Key/"; }

std::string TParamSpust_obj::GetModuleProgramDir(int module) const {
  if (!ValidModule(module)) return {};
  return GetProgramYearDir() + kModules[module].word + "/";
}

// Modules from 15 up keep their programs in WIN, the lower ones in EXE. Module 0 thus gives
// "MZDY/EXE/" and module 15 "MZDY/WIN/", two folders under the same word.
std::string TParamSpust_obj::GetModuleExeDir(int module) const {
  if (!ValidModule(module)) return {};
  return GetModuleProgramDir(module) + (module >= 15 ? "WIN/" : "EXE/");
}

std::string TParamSpust_obj::GetModuleWinDir(int module) const {
  if (!ValidModule(module)) return {};
  // Unlike GetModuleExeDir, this goes by a list, not by a limit: 5 and 6 have a WIN folder
  // although they are below 15, and module 3 uses the common GLOBAL/WIN. A module not listed falls
  // back to its EXE folder.
  switch (module) {
    case 3: return GetGlobalWinDir();
    case 5: case 6: case 16: case 18: case 19: return GetModuleProgramDir(module) + "WIN/";
    case 15: return GetModuleProgramDir(0) + "WIN/";
    case 17: return GetModuleProgramDir(1) + "WIN/";
    default: return GetModuleProgramDir(module) + "EXE/";
  }
}

// --- data half ------------------------------------------------------------------------

std::string TParamSpust_obj::GetSuiteDataDir() const { return DataRoot_ + "KOVRA/"; }
std::string TParamSpust_obj::GetDataFolder() const { return GetSuiteDataDir() + "DATA/"; }
// Up to 2010 the common data lie among the programs of the year; from 2011 they lie under the data
// root, in one GLOBAL folder for all years and companies.
std::string TParamSpust_obj::GetDataGlobalDir() const {
  return ProcessingYear_ <= 2010 ? GetGlobalExeDir() : GetDataFolder() + "GLOBAL/";
}
// The company number is an 8-bit field written with three digits, so the
// company folder can never be anything but a plain three-digit name.
std::string TParamSpust_obj::GetCompanyRootDir() const { return GetDataFolder() + GetCompanyNumberText() + "/"; }
std::string TParamSpust_obj::GetSettingsDir() const { return GetCompanyRootDir() + "SET/"; }
std::string TParamSpust_obj::GetCompanyDocumentsDir() const { return GetCompanyRootDir() + "Dokumenty/"; }
// The split most of the data paths rest on. Up to 2010 the companies share the program's year
// folder under ProgramRoot_; from 2011 each has its own, such as "DATA/007/2011/" under DataRoot_.
// The year limit must stay the same as in GetLegacyCompanySuffix, which separates the companies
// exactly while they share the folder.
std::string TParamSpust_obj::GetCompanyYearDir() const {
  return ProcessingYear_ <= 2010 ? GetProgramYearDir() : GetCompanyRootDir() + Dec(ProcessingYear_) + "/";
}
std::string TParamSpust_obj::GetCompanyYearPayrollDir() const { return GetCompanyYearDir() + "MZDY/"; }
// Mode 3 alone moves these data into ANN; mode 2 stays in the normal folder, so RunModeSubDir
// cannot be used here. A caller passing false gets the normal folder in every mode.
std::string TParamSpust_obj::GetPayrollDataDir(bool honour_run_mode) const {
  return GetCompanyYearPayrollDir() + ((honour_run_mode && RunMode_ == 3) ? "ANN/" : "") + "DTA/";
}
// Follows mode 3 like GetPayrollDataDir(true), so data and archive of that mode stay together.
std::string TParamSpust_obj::GetArchiveDir() const {
  return GetCompanyYearPayrollDir() + (RunMode_ == 3 ? "ANN/" : "") + "ARCH/";
}
std::string TParamSpust_obj::GetAccountingRootDir() const { return GetCompanyYearDir() + "ACC/"; }
std::string TParamSpust_obj::GetGrossWageDir() const { return GetCompanyYearDir() + "DAZUD/"; }
std::string TParamSpust_obj::GetGrossWageSesDir() const { return GetGrossWageDir() + "SES" + GetLegacyCompanySuffix(false) + "/"; }
std::string TParamSpust_obj::GetGrossWageDataDir() const { return GetGrossWageDir() + "DTA" + GetLegacyCompanySuffix(false) + "/"; }
std::string TParamSpust_obj::GetGrossWageIdxDir() const { return GetGrossWageDir() + "IDX" + GetLegacyCompanySuffix(false) + "/"; }
std::string TParamSpust_obj::GetGrossWageTabDir() const { return GetGrossWageDir() + "TAB" + GetLegacyCompanySuffix(false) + "/"; }
std::string TParamSpust_obj::GetPersonnelDir() const { return GetCompanyYearDir() + "PERS/"; }
std::string TParamSpust_obj::GetPersonnelModuleDir() const { return GetPersonnelDir(); }
// The flag is true, so company 0 has "ID0/" up to 2010, while its gross wage folders above carry
// no digit.
std::string TParamSpust_obj::GetPersonnelIdDir() const { return GetPersonnelDir() + "ID" + GetLegacyCompanySuffix(true) + "/"; }
// A negative employee number gives an empty path instead of a folder named with a minus sign.
// Number 0 is accepted and gives "0/".
std::string TParamSpust_obj::GetPersonnelEmployeeDir(std::int32_t employee) const {
  if (employee < 0) return {};
  return GetPersonnelIdDir() + Dec(employee) + "/";
}
std::string TParamSpust_obj::GetPersonnelArchiveDir() const { return GetPersonnelDir() + "ARCH/"; }
std::string TParamSpust_obj::GetSendoraCompanyDir() const { return GetCompanyYearDir() + "SENDORA/"; }
// Company 7 has "Data/M7/" in the program's folder up to 2010. From 2011 the data lie under the
// company's year and the M folder disappears.
std::string TParamSpust_obj::GetSendoraDataDir() const {
  if (ProcessingYear_ <= 2010) return GetSendoraProgramDir() + "Data/M" + GetLegacyCompanySuffix(true) + "/";
  return GetSendoraCompanyDir() + "Data/";
}
std::string TParamSpust_obj::GetSendoraSetDir() const { return GetSendoraDataDir() + "Set/"; }
// The company number is part of the name in all years, so that exports of companies sharing a year
// folder up to 2010 do not mix.
std::string TParamSpust_obj::GetCompanyExportDir() const {
  return GetCompanyYearDir() + "EXPORT/FIRMA" + GetCompanyNumberText() + "/";
}
// The result is the path of a file, without a trailing slash, so nothing may be joined behind it.
std::string TParamSpust_obj::GetLanguageSetDir() const { return GetCompanyYearDir() + "LangSet/LANGSTR.DTA"; }
std::string TParamSpust_obj::GetDzdpnDir() const { return GetCompanyYearDir() + "DZDPN/"; }
std::string TParamSpust_obj::GetDzdpn25Dir() const { return GetCompanyYearDir() + "DZDPN25/"; }
std::string TParamSpust_obj::GetDzmhDir() const { return GetCompanyYearDir() + "DZMH/"; }
std::string TParamSpust_obj::GetRegZecDir() const { return GetCompanyYearDir() + "RegZec/"; }
std::string TParamSpust_obj::GetPostalCompanyDir() const { return GetCompanyYearDir() + "VEVEVI/"; }
std::string TParamSpust_obj::GetPostalSesDir() const {
  return GetPostalCompanyDir() + "SES" + GetLegacyCompanySuffix(true) + "/";
}

// Three layouts by year, for company 7: up to 2010 "Febrix/Data/M7/" in the common year folder,
// from 2011 to 2017 "Febrix/Data/M/" in the company's own, and from 2018 "Febrix/" right under the
// company, with no year in the path. From then on all years share the folder, and so do the
// subfolders built from it below.
std::string TParamSpust_obj::GetSickLeaveClientDir() const {
  if (ProcessingYear_ >= 2018) return GetCompanyRootDir() + "Febrix/";
  return GetCompanyYearDir() + "Febrix/Data/M" + GetLegacyCompanySuffix(true) + "/";
}
std::string TParamSpust_obj::GetSickLeaveClientExportDir() const {
  // Up to 2010 the exports have their own branch, "Export/M7/", beside the data branch; later they
  // lie inside the client's folder.
  if (ProcessingYear_ <= 2010)
    return GetSickLeaveClientProgramDir() + "Export/M" + GetLegacyCompanySuffix(true) + "/";
  return GetSickLeaveClientDir() + "Export/";
}
std::string TParamSpust_obj::GetSickLeaveClientArchiveDir() const { return GetSickLeaveClientDir() + "Archiv/"; }
std::string TParamSpust_obj::GetSickLeaveClientDataDir() const { return GetSickLeaveClientDir() + "Data/"; }
std::string TParamSpust_obj::GetSickLeaveClientInDir() const { return GetSickLeaveClientDataDir() + "In/"; }
std::string TParamSpust_obj::GetSickLeaveClientOutDir() const { return GetSickLeaveClientDataDir() + "Out/"; }
std::string TParamSpust_obj::GetSickLeaveClientRepDir() const { return GetSickLeaveClientDataDir() + "Rep/"; }
std::string TParamSpust_obj::GetSickLeaveClientSetDir() const { return GetSickLeaveClientDataDir() + "Set/"; }
// The archive has the same place in every year, so it is decided before the year is looked at.
// Otherwise the layouts change at the same years as in GetSickLeaveClientDir.
std::string TParamSpust_obj::GetSubmissionClientDir(bool archive) const {
  if (archive) return GetSubmissionClientArchiveDir();
  if (ProcessingYear_ >= 2018) return GetCompanyRootDir() + "Kovrawire/";
  return GetCompanyYearDir() + "Kovrawire/Data/M" + GetLegacyCompanySuffix(true) + "/";
}
std::string TParamSpust_obj::GetSubmissionClientArchiveDir() const { return GetCompanyRootDir() + "KovrawireArchiv/"; }
std::string TParamSpust_obj::GetClientYearDir() const { return GetProgramYearDir() + "Kovrawire/"; }
std::string TParamSpust_obj::GetClientKeyDir() const { return GetClientYearDir() + "Key/"; }
std::string TParamSpust_obj::GetClientCertDir() const { return GetClientYearDir() + "Cer/"; }
std::string TParamSpust_obj::GetClientExportDir() const { return GetSubmissionClientDir(false) + "Export/"; }
std::string TParamSpust_obj::GetClientArchiveDir(bool archive) const { return GetSubmissionClientDir(archive) + "Archiv/"; }
std::string TParamSpust_obj::GetClientDataDir(bool archive) const { return GetSubmissionClientDir(archive) + "Data/"; }
std::string TParamSpust_obj::GetClientSetDir(bool archive) const { return GetClientDataDir(archive) + "Set/"; }

// Kind 6 reads from a folder of the company that belongs to no year. The other kinds read from the
// payroll folder of the year, which includes the accounting part of the user.
std::string TParamSpust_obj::GetDeductionImportDir(int kind) const {
  if (kind == 6) return GetCompanyRootDir() + "DBF/MZ_SR_OD/";
  return GetCompanyPayrollDir(false) + "DBF/MZ_SR_OD/";
}
// Kinds 2 and 6 use folders of the company outside any year. Kind 2 shares "ImportPP/" with
// GetChangesImportDir, so both imports see the same files there.
std::string TParamSpust_obj::GetScheduleImportDir(int kind) const {
  if (kind == 2) return GetCompanyRootDir() + "ImportPP/";
  if (kind == 6) return GetCompanyRootDir() + "DBF/RozvrhPD/";
  return GetCompanyPayrollDir(false) + "DBF/";
}
std::string TParamSpust_obj::GetChangesImportDir(int kind) const {
  if (kind == 2) return GetCompanyRootDir() + "ImportPP/";
  if (kind == 6) return GetCompanyRootDir() + "DBF/ZMEN_UD/";
  return GetCompanyPayrollDir(false) + "DBF/";
}

// --- period tree -------------------------------------------------------------------------

std::string TParamSpust_obj::GetCompanyPayrollDir(bool plain) const {
  // A plain path leaves out the accounting part and gives the tree common to all users; otherwise
  // user 7 of kind 1 works in "ACC/A007/MZDY/" from 2011.
  return GetCompanyYearDir() + (plain ? std::string() : GetAccountingSubDir()) + "MZDY/";
}

// Without full, both the accounting part and the run mode are left out. For 2012, kind 1, user 7,
// mode 3 and month 5 the full path ends in "2012/ACC/A007/MZDY/ANN/05/", the other in
// "2012/MZDY/05/".
std::string TParamSpust_obj::GetMonthDir(bool full) const {
  if (!full) return GetCompanyPayrollDir(true) + MonthSubDir(Month_);
  return GetCompanyPayrollDir(false) + RunModeSubDir() + MonthSubDir(Month_);
}

// Month 0 stands for the object's own month, while the state is taken as given and 0 adds no part.
// The order is fixed as accounting part, MZDY, run mode, month, state: ".../MZDY/ANN/05/OUT/".
std::string TParamSpust_obj::PeriodDirFor(int month, int state) const {
  return GetCompanyPayrollDir(false) + RunModeSubDir() + MonthSubDir(month == 0 ? Month_ : month) + StateSubDir(state);
}

// Company 0 shows the three ages: "DTA/" up to 2007, "DTA0/" from 2008 to 2010 and "DTA/" again
// from 2011. Company 7 has "DTA7/" up to 2010.
std::string TParamSpust_obj::PeriodDataDirFor(int month, int state) const {
  const std::string period = PeriodDirFor(month, state);
  if (ProcessingYear_ >= 2011) return period + "DTA/";
  if (ProcessingYear_ >= 2008) return period + "DTA" + GetLegacyCompanySuffix(true) + "/";
  return period + "DTA" + GetLegacyCompanySuffix(false) + "/";
}

std::string TParamSpust_obj::GetPeriodDir(int month) const { return PeriodDirFor(month, State_); }
std::string TParamSpust_obj::GetPeriodDataDir(int month) const { return PeriodDataDirFor(month, State_); }
// Built for state IN without touching the object, so that a reader elsewhere
// never sees a borrowed state.
std::string TParamSpust_obj::GetPeriodDataDirIn() const { return PeriodDataDirFor(0, 1); }

// IN and OUT add nothing, because they share the tables of the month; IPE alone keeps its own.
std::string TParamSpust_obj::GetModuleStateSubDir() const { return State_ == 3 ? "IPE/" : ""; }

// The tables lie beside the state folders, as in "05/TAB/", not inside them like DTA. From 2008 a
// full path in state 3 leads to "05/IPE/TAB/"; up to 2007 the state plays no part. Without full
// the state is ignored in all years.
std::string TParamSpust_obj::GetPeriodTabDir(bool full) const {
  if (ProcessingYear_ <= 2007) return GetMonthDir(full) + "TAB" + GetLegacyCompanySuffix(false) + "/";
  if (full) return GetMonthDir(true) + GetModuleStateSubDir() + "TAB" + GetLegacyCompanySuffix(true) + "/";
  return GetMonthDir(false) + "TAB" + GetLegacyCompanySuffix(true) + "/";
}

// The year test in the flag repeats the naming of PeriodDataDirFor, so company 0 gets "SES0/" from
// 2008 to 2010, next to "DTA0/".
std::string TParamSpust_obj::GetPeriodSesDir() const {
  return GetPeriodDir(0) + "SES" + GetLegacyCompanySuffix(ProcessingYear_ >= 2008) + "/";
}
std::string TParamSpust_obj::GetAccountingDir() const {
  return GetPeriodDir(0) + "UCE" + GetLegacyCompanySuffix(ProcessingYear_ >= 2008) + "/";
}
// From 2008 the folder lies above the months, so one RZD serves the whole year within a run mode.
// Up to 2007 the files are kept among the data of the current period.
std::string TParamSpust_obj::GetTaxReconciliationDir() const {
  if (ProcessingYear_ >= 2008)
    return GetCompanyPayrollDir(false) + RunModeSubDir() + "RZD" + GetLegacyCompanySuffix(true) + "/";
  return GetPeriodDir(0) + "DTA" + GetLegacyCompanySuffix(false) + "/";
}

void TParamSpust_obj::FindCurrentPeriod(bool include_ipe) {
  // A company position without its year folder has no period; the launcher
  // asks this for every one of the 150 positions of a year.
  std::error_code missing;
  // The error code keeps an unreadable or missing path from throwing; it simply counts as no
  // folder.
  if (!std::filesystem::is_directory(GetCompanyYearPayrollDir(), missing)) {
    SetPeriod(0, 0);
    return;
  }
  // Goes from month 13 down and takes the first period that fits, so the result is the latest one.
  // Within a month OUT comes before IN, and IPE is last and only tried on request: with both
  // 05/OUT and 05/IN present the period is month 5, state 2.
  for (int month = 13; month >= 1; --month) {
    for (const int state : {2, 1, 3}) {
      if (state == 3 && !include_ipe) continue;
      std::error_code ec;
      // A month a stopped new month was making, and an OUT a stopped
      // return to IN was removing, are not periods to work in: the start
      // that finds them finishes or discards them.
      // The personnel month keeps its journal in the IPE it makes.
      const std::string in = GetCompanyYearPayrollDir() + MonthSubDir(month) + StateSubDir(state == 3 ? 3 : 1);
      // The journal that rules out an OUT lies in the IN of the same month. A return stopped in
      // month 5 therefore hides 05/OUT, and the next turn of the loop can still choose 05/IN,
      // which is tested for the other journal.
      const std::string journal = in + (state == 2 ? kReturnToInJournalName : kNewMonthJournalName);
      if (std::filesystem::is_directory(GetYearModulePeriodDataDir(month, state), ec) &&
          !std::filesystem::exists(journal, ec)) {
        // Changes the object's own period, so all paths built from Month_ and State_ follow from
        // here on.
        SetPeriod(static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(state));
        return;
      }
    }
  }
  // Month 0 and state 0 mean that no period was found, the same answer as for a missing year
  // folder.
  SetPeriod(0, 0);
}
// Unlike PeriodDataDirFor, this leaves out the accounting part and the run mode, and month 0 adds
// no part instead of meaning the current month. FindCurrentPeriod therefore searches the company's
// common tree whoever is working.
std::string TParamSpust_obj::GetYearModulePeriodDataDir(int month, int state) const {
  return GetCompanyYearPayrollDir() + MonthSubDir(month) + StateSubDir(state) + "DTA" + GetModuleLegacySuffix(0) + "/";
}
// The common tree again, without accounting part and run mode, but with month 0 read as the
// object's own month.
std::string TParamSpust_obj::GetPlainPeriodDir(int month) const {
  return GetCompanyPayrollDir(true) + MonthSubDir(month == 0 ? Month_ : month) + StateSubDir(State_);
}
std::string TParamSpust_obj::GetPlainMonthDataDir(int month) const {
  std::string dir = GetPlainPeriodDir(month) + "DTA/";
  // December after the computation: its confirmations belong to the year before.
  const std::string from = "/" + Dec(ProcessingYear_) + "/MZDY/12/OUT/DTA/";
  // With 2024 and state OUT, ".../2024/MZDY/12/OUT/DTA/" turns into ".../2023/MZDY/12/OUT/DTA/".
  // In state IN, or in another month, the text does not occur and the path stays as it is.
  const std::string to = "/" + Dec(ProcessingYear_ - 1) + "/MZDY/12/OUT/DTA/";
  // The search goes on behind the inserted text, so a replaced part is not looked at again.
  for (auto pos = dir.find(from); pos != std::string::npos; pos = dir.find(from, pos + to.size()))
    dir.replace(pos, from.size(), to);
  return dir;
}

// The month is taken from the program's start parameters, not from this object, which may be one
// made for another company. In month 13 the year being closed counts as the previous one: for 2024
// the result is "2024/", otherwise "2023/".
std::string TParamSpust_obj::GetPrevYearCompanyYearDir() const {
  const TParamSpust_obj* global = StartParamsOrNull();
  const bool annual_close = global && global->GetMonth() == 13;
  return GetCompanyRootDir() + Dec(annual_close ? ProcessingYear_ : ProcessingYear_ - 1) + "/";
}
std::string TParamSpust_obj::GetPrevYearPayrollDir() const { return GetPrevYearCompanyYearDir() + "MZDY/"; }
std::string TParamSpust_obj::GetPrevYearPeriodDataDir(int month, int state) const {
  return GetPrevYearPayrollDir() + MonthSubDir(month) + StateSubDir(state) + "DTA" + GetModuleLegacySuffix(0) + "/";
}

// Year 0 means kProcessingYear, not the object's own year; a caller who wants the log of another
// year must pass it. The folder lies under the company in all years, also for those up to 2010.
std::string TParamSpust_obj::GetLogDir(bool with_run_mode, std::uint16_t year) const {
  const std::string y = Dec(year == 0 ? kProcessingYear : year);
  if (!with_run_mode) return GetCompanyRootDir() + y + "/LOG/";
  return GetCompanyRootDir() + y + "/" + RunModeSubDir() + "LOG/";
}

// --- modules ---------------------------------------------------------------------------------

std::string TParamSpust_obj::GetModuleDir(int module) const {
  if (!ValidModule(module)) return {};
  // Module 0 goes through the accounting part of the user. The other modules with the word MZDY do
  // not and get the common folder.
  if (module == 0) return GetCompanyPayrollDir(false);
  return GetCompanyYearDir() + kModules[module].word + "/";
}

std::string TParamSpust_obj::GetModuleDataDir(int module) const {
  if (!ValidModule(module)) return {};
  // Cases that end in break fall to the common rule at the bottom, so the year limits matter:
  // module 3 has a folder per month from 2009 and module 5 from 2013, before that one for the
  // year. By the common rule module 1 of company 7 in 2010 gives "DAZUD/DTA7/".
  switch (module) {
    case 0: case 15: return GetPeriodDataDir(0);
    case 2: return GetPersonnelDir() + RunModeSubDir() + "DTA" + GetModuleLegacySuffix(2) + "/";
    case 3: if (ProcessingYear_ >= 2009) return GetBankDataDir(); break;
    case 5: if (ProcessingYear_ >= 2013) return GetFundsDataDir(); break;
    default: break;
  }
  return GetModuleDir(module) + "DTA" + GetModuleLegacySuffix(module) + "/";
}

// The flag without_run_mode has an effect for module 2 alone; the others follow the run mode, or
// leave it out, by their own rule.
std::string TParamSpust_obj::GetModuleTabDir(int module, bool without_run_mode) const {
  if (!ValidModule(module)) return {};
  switch (module) {
    case 0: case 15: return GetPeriodTabDir(true);
    case 2:
      return GetPersonnelDir() + (without_run_mode ? std::string() : RunModeSubDir()) + "TAB" +
             GetModuleLegacySuffix(2) + "/";
    case 3: if (ProcessingYear_ >= 2009) return GetBankTabDir(); break;
    case 5: if (ProcessingYear_ >= 2013) return GetFundsTabDir(); break;
    default: break;
  }
  return GetModuleDir(module) + "TAB" + GetModuleLegacySuffix(module) + "/";
}

std::string TParamSpust_obj::GetModuleSesDir(int module) const {
  if (!ValidModule(module)) return {};
  switch (module) {
    case 0: case 15: return GetPeriodSesDir();
    case 3: if (ProcessingYear_ >= 2009) return GetBankSesDir(); break;
    case 5:
      // The message does not stop the call: after it the common path of the SES folder is still
      // returned.
      if (ProcessingYear_ >= 2018) InternalError("Pokus o práci s adresářem SES v úloze FONDY");
      break;
    default: break;
  }
  return GetModuleDir(module) + "SES" + GetModuleLegacySuffix(module) + "/";
}

// Modules without an archive here give an empty string, as do 0 and 15 from 2008, so the result
// must be tested before use. The spelling differs by module: ARCH, ARC or ARH.
std::string TParamSpust_obj::GetModuleArchiveDir(int module) const {
  if (!ValidModule(module)) return {};
  switch (module) {
    case 0: case 15:
      if (ProcessingYear_ >= 2008) return {};
      // Company 0 has "ARCH/" but company 7 "ARC7/": the number takes the place of the H.
      return GetModuleDir(module) + (CompanyNumber_ == 0 ? std::string("ARCH/") : "ARC" + Dec(CompanyNumber_) + "/");
    case 1:
      return GetModuleDir(module) + (CompanyNumber_ == 0 ? std::string("ARC/") : "ARC" + GetModuleLegacySuffix(1) + "/");
    case 2: return GetModuleDir(module) + "ARH" + GetModuleLegacySuffix(2) + "/";
    case 5: return GetModuleDir(module) + "ARC" + GetModuleLegacySuffix(5) + "/";
    case 17: return GetModuleDir(module) + "ARC/";
    default: return {};
  }
}

// The month belongs to the object's current period; with month 0 the path ends at the module or
// its run mode folder. The DTA, SES and TAB folders below all build on this one.
std::string TParamSpust_obj::GetBankMonthDir() const { return GetModuleDir(3) + RunModeSubDir() + MonthSubDir(Month_); }
std::string TParamSpust_obj::GetBankDataDir() const { return GetBankMonthDir() + "DTA" + GetModuleLegacySuffix(3) + "/"; }
std::string TParamSpust_obj::GetBankSesDir() const { return GetBankMonthDir() + "SES" + GetModuleLegacySuffix(3) + "/"; }
std::string TParamSpust_obj::GetBankTabDir() const { return GetBankMonthDir() + "TAB" + GetModuleLegacySuffix(3) + "/"; }
// Built like the bank's month folder. GetModuleDataDir and GetModuleTabDir use it from 2013 on.
std::string TParamSpust_obj::GetFundsMonthDir() const { return GetModuleDir(5) + RunModeSubDir() + MonthSubDir(Month_); }
std::string TParamSpust_obj::GetFundsDataDir() const { return GetFundsMonthDir() + "DTA" + GetModuleLegacySuffix(5) + "/"; }
std::string TParamSpust_obj::GetFundsTabDir() const { return GetFundsMonthDir() + "TAB" + GetModuleLegacySuffix(5) + "/"; }

// Maps a stored or passed kind number to the folder getter that knows the current period, mode and
// year. Kinds 8 and 9 differ in the run mode part alone. An unknown kind shows a message and gives
// an empty path.
std::string TParamSpust_obj::VratCestuDleTypObecSoubor(int kind) const {
  switch (kind) {
    case 1: return GetPeriodDataDir(0);
    case 2: return GetPeriodTabDir(true);
    case 3: return GetBankTabDir();
    case 4: return GetFundsTabDir();
    case 5: return GetTaxReconciliationDir();
    case 6: return GetModuleDataDir(2);
    case 7: return GetModuleTabDir(2, false);
    case 8: return GetLogDir(true, 0);
    case 9: return GetLogDir(false, 0);
    case 10: return GetArchiveDir();
    case 11: return GetPayrollDataDir(true);
    default:
      InternalError("Použita neznámá konstanta ve funkci: VratCestuDleTypObecSoubor");
      return {};
  }
}

}  // namespace pel::base
