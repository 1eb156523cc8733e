#pragma once
// The start parameters of a run: the packed start code every window program of
// the suite gets as its first argument, the suite's program and data roots,
// and every folder and file path of the suite and of a company's period.
//
// Paths are native texts with '/' as separator; a folder always ends with '/'.
// Nothing here opens, creates or locks a data file; only the "choice" methods
// (edited versus generated file) and the stamp picture look at the disk.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pel::base {

// The year this build processes; the year is fixed per build.
inline constexpr std::uint16_t kProcessingYear = 2026;

// Run modes of the start code.
enum class RunMode : std::uint8_t { StandardOK = 0, PouzeCteni = 1, PomVypEdit = 2, AnonymData = 3 };
// "IN" for 1, "OUT" for 2, "IPE" for 3, empty otherwise.
[[nodiscard]] std::string ProcessingStateCode(int state);

// A start code the program cannot use: a number that does not fit its field
// (negative, above 255 for the 8-bit fields, above 65535 for the rights word),
// a first character that is no drive letter, or a user, month or state that is
// not wholly a number.  The program ends on it before any window opens.
class StartCodeRangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class TParamSpust_obj {
 public:
  // --- construction (each ends with InitTempDir) ---------------------------
  // Parses command-line argument 1 (see SetCommandLine).
  [[nodiscard]] static std::unique_ptr<TParamSpust_obj> CreateFromCommandLine();
  // CreateFromCommandLine, then EnsurePayrollLockFiles; used for the global instance.
  [[nodiscard]] static std::unique_ptr<TParamSpust_obj> CreateForStart();
  [[nodiscard]] static std::unique_ptr<TParamSpust_obj> CreateFromArgument(std::string_view start_code);
  // No period; StartLetter is the first character of the program root.
  [[nodiscard]] static std::unique_ptr<TParamSpust_obj> CreateForCompany(const std::string& program_root,
                                                                         const std::string& data_root,
                                                                         std::uint8_t company);
  [[nodiscard]] static std::unique_ptr<TParamSpust_obj> CreateForCompanyAndYear(const std::string& program_root,
                                                                                const std::string& data_root,
                                                                                std::uint8_t company,
                                                                                std::uint16_t year);
  [[nodiscard]] static std::unique_ptr<TParamSpust_obj> CreateForCompanyWithLockFiles(
      const std::string& program_root, const std::string& data_root, std::uint8_t company);

  TParamSpust_obj();
  TParamSpust_obj(const TParamSpust_obj&) = default;
  TParamSpust_obj& operator=(const TParamSpust_obj&) = default;
  ~TParamSpust_obj();

  // --- the start code -------------------------------------------------------
  // Fills every field from a start code; throws StartCodeRangeError.
  void ParseStartArgument(std::string_view text);
  // The start code that starts another suite program for the same company,
  // user and period.
  [[nodiscard]] std::string BuildStartArgument() const;
  // The same start parameters in another run mode, rebuilt from the start
  // code as every switch of the run mode is; null when the code has no
  // place for the mode.
  [[nodiscard]] std::unique_ptr<TParamSpust_obj> WithRunMode(int mode) const;
  // Takes the data root out of the argument; false (after a message) when the
  // named folder does not exist or is refused.
  bool SetDataRootFromArgument(std::string_view text);
  // Nothing when the data root is the program root, else "\"\\" + root + "\"".
  [[nodiscard]] std::string QuotedDataRootArgument() const;

  void InitTempDir();
  [[nodiscard]] std::string GetTempDir();
  // Sets the file-creation delay (StartContext.h) from "Sleep.txt" of the suite
  // program folder, the default when it is absent.
  void ReadSleepDelay(int default_delay) const;
  // Switches the metafile scaling correction by the marker "KOVRA/NMFSV.dta"
  // under the program root; true when the marker exists.
  bool ApplyNoFileServerMarker() const;
  void SetPeriod(std::uint8_t month, std::uint8_t state);
  // Sets the month and state to the latest period whose data folder exists
  // in the company's payroll folders: months 13 down to 1, OUT before IN
  // (IPE after both only when asked); none gives month 0 and state 0. A
  // month a stopped new month was making, and an OUT a stopped return to IN
  // was removing, are passed over (base/start/ActionJournal.h).
  void FindCurrentPeriod(bool include_ipe);
  void SetYear(std::uint16_t year);
  // The drive letter the start codes of this object carry (a letter of the
  // drive settings, or any letter for the suite's own root).
  void SetDriveLetter(char letter) { StartLetter_ = std::string(1, letter); }
  // The kind digit of a copy that looks into another kind's folders (the
  // main window's probe of a group computation's results).
  void SetKindDigit(std::uint8_t kind) { KindDigit_ = kind; }
  // KindDigit as decimal text followed by the three-digit user number ("0005").
  [[nodiscard]] std::string UserFolderTag() const;

  // --- read accessors -------------------------------------------------------
  [[nodiscard]] char GetDriveLetter() const;  // range error when StartLetter is empty
  [[nodiscard]] std::string GetDriveLetterText() const { return StartLetter_; }
  [[nodiscard]] std::uint8_t GetCompanyNumber() const { return CompanyNumber_; }
  [[nodiscard]] std::string GetCompanyNumberText() const;  // three digits
  [[nodiscard]] std::uint8_t GetUserNumber() const { return UserNumber_; }
  [[nodiscard]] std::uint16_t GetTaskRightsWord() const { return TaskRights_; }
  [[nodiscard]] std::uint16_t GetYear() const { return ProcessingYear_; }
  [[nodiscard]] std::uint16_t GetYearNumber() const { return ProcessingYear_; }
  [[nodiscard]] std::string GetYearText(bool last_two_digits) const;
  [[nodiscard]] std::uint8_t GetMonth() const { return Month_; }
  [[nodiscard]] std::uint8_t GetState() const { return State_; }
  [[nodiscard]] std::uint8_t GetRunMode() const { return RunMode_; }
  [[nodiscard]] std::uint8_t GetKindDigit() const { return KindDigit_; }
  [[nodiscard]] bool GetHasPeriod() const { return HasPeriod_; }
  [[nodiscard]] std::int32_t GetField40() const { return MenuContext_; }
  // The number the action router stores before it runs an action (0 = none).
  [[nodiscard]] std::int32_t GetActionParameter() const { return ActionParameter_; }
  void SetActionParameter(std::int32_t value) { ActionParameter_ = value; }
  // The menu action number of the action the router runs (0 = none); the grid
  // forms show its menu path. The same field as GetField40.
  [[nodiscard]] std::int32_t GetMenuActionNumber() const { return MenuContext_; }
  void SetMenuActionNumber(std::int32_t value) { MenuContext_ = value; }

  // 'P' when asked and the state is IPE, else 'M'.
  [[nodiscard]] char GetLockKindLetter(bool asked) const;
  // Run mode neither 1 nor 2 and no kind digit.
  [[nodiscard]] bool IsNormalRunMode() const;
  [[nodiscard]] std::string GetLockCompanySuffix() const;
  [[nodiscard]] std::string GetLegacyCompanySuffix(bool flag) const;
  [[nodiscard]] std::string GetModuleLegacySuffix(int module) const;

  // --- roots and the program half of the tree --------------------------------
  [[nodiscard]] const std::string& GetProgramRoot() const { return ProgramRoot_; }
  [[nodiscard]] const std::string& GetDataRoot() const { return DataRoot_; }
  [[nodiscard]] std::string GetSuiteProgramDir() const;
  [[nodiscard]] std::string GetTestsDir() const;
  [[nodiscard]] std::string GetBatchDir() const;
  [[nodiscard]] std::string GetChangesDir() const;
  [[nodiscard]] std::string GetSftpClientDir() const;
  [[nodiscard]] std::string GetSftpClientExePath() const;
  [[nodiscard]] std::string GetSharedDir() const;
  [[nodiscard]] std::string GetTemplateSelectionDir() const;
  [[nodiscard]] std::string GetOwnTemplatesDir() const;
  [[nodiscard]] std::string GetPresetTemplatesDir() const;
  [[nodiscard]] std::string GetJusticeDir() const;
  [[nodiscard]] std::string GetIspvDir() const;
  [[nodiscard]] std::string GetFallbackTempDir() const;
  [[nodiscard]] std::string GetProgramYearDir() const;
  [[nodiscard]] std::string GetProgramYearDirOf(std::uint16_t year) const;
  [[nodiscard]] std::string GetGlobalTabDir() const;
  [[nodiscard]] std::string GetGlobalExeDir() const;
  [[nodiscard]] std::string GetGlobalWinDir() const;
  [[nodiscard]] std::string GetPayrollProgramDir() const;
  [[nodiscard]] std::string GetPayrollExeDir() const;
  [[nodiscard]] std::string GetPayrollWinDir() const;
  [[nodiscard]] std::string GetPrintTemplateDir() const;
  [[nodiscard]] std::string GetBankProgramDir() const;
  [[nodiscard]] std::string GetFundsProgramDir() const;
  [[nodiscard]] std::string GetPostalProgramDir() const;
  [[nodiscard]] std::string GetSendoraProgramDir() const;
  [[nodiscard]] std::string GetSickLeaveClientProgramDir() const;
  [[nodiscard]] std::string GetSickLeaveClientKeyDir() const;
  [[nodiscard]] std::string GetModuleProgramDir(int module) const;
  [[nodiscard]] std::string GetModuleExeDir(int module) const;
  [[nodiscard]] std::string GetModuleWinDir(int module) const;

  // --- the data half ----------------------------------------------------------
  [[nodiscard]] std::string GetSuiteDataDir() const;
  [[nodiscard]] std::string GetDataFolder() const;
  [[nodiscard]] std::string GetDataGlobalDir() const;
  [[nodiscard]] std::string GetCompanyRootDir() const;
  [[nodiscard]] std::string GetSettingsDir() const;
  [[nodiscard]] std::string GetCompanyDocumentsDir() const;
  [[nodiscard]] std::string GetCompanyYearDir() const;
  [[nodiscard]] std::string GetCompanyYearPayrollDir() const;
  [[nodiscard]] std::string GetPayrollDataDir(bool honour_run_mode) const;
  [[nodiscard]] std::string GetArchiveDir() const;
  [[nodiscard]] std::string GetAccountingRootDir() const;
  [[nodiscard]] std::string GetAccountingSubDir() const;
  [[nodiscard]] std::string GetGrossWageDir() const;
  [[nodiscard]] std::string GetGrossWageSesDir() const;
  [[nodiscard]] std::string GetGrossWageDataDir() const;
  [[nodiscard]] std::string GetGrossWageIdxDir() const;
  [[nodiscard]] std::string GetGrossWageTabDir() const;
  [[nodiscard]] std::string GetPersonnelDir() const;
  [[nodiscard]] std::string GetPersonnelModuleDir() const;
  [[nodiscard]] std::string GetPersonnelIdDir() const;
  [[nodiscard]] std::string GetPersonnelEmployeeDir(std::int32_t employee) const;
  [[nodiscard]] std::string GetPersonnelArchiveDir() const;
  [[nodiscard]] std::string GetSendoraCompanyDir() const;
  [[nodiscard]] std::string GetSendoraDataDir() const;
  [[nodiscard]] std::string GetSendoraSetDir() const;
  [[nodiscard]] std::string GetCompanyExportDir() const;
  [[nodiscard]] std::string GetLanguageSetDir() const;  // the path of LANGSTR.DTA
  [[nodiscard]] std::string GetDzdpnDir() const;
  [[nodiscard]] std::string GetDzdpn25Dir() const;
  [[nodiscard]] std::string GetDzmhDir() const;
  [[nodiscard]] std::string GetRegZecDir() const;
  [[nodiscard]] std::string GetPostalCompanyDir() const;
  [[nodiscard]] std::string GetPostalSesDir() const;
  [[nodiscard]] std::string GetSickLeaveClientDir() const;
  [[nodiscard]] std::string GetSickLeaveClientExportDir() const;
  [[nodiscard]] std::string GetSickLeaveClientArchiveDir() const;
  [[nodiscard]] std::string GetSickLeaveClientDataDir() const;
  [[nodiscard]] std::string GetSickLeaveClientInDir() const;
  [[nodiscard]] std::string GetSickLeaveClientOutDir() const;
  [[nodiscard]] std::string GetSickLeaveClientRepDir() const;
  [[nodiscard]] std::string GetSickLeaveClientSetDir() const;
  [[nodiscard]] std::string GetSubmissionClientDir(bool archive) const;
  [[nodiscard]] std::string GetSubmissionClientArchiveDir() const;
  // The e-submission client's folders: its year folder below the programs
  // (QVXUsers.INI, Key/, Cer/) and those below its company folder.
  [[nodiscard]] std::string GetClientYearDir() const;
  [[nodiscard]] std::string GetClientKeyDir() const;
  [[nodiscard]] std::string GetClientCertDir() const;
  [[nodiscard]] std::string GetClientExportDir() const;
  [[nodiscard]] std::string GetClientArchiveDir(bool archive) const;
  [[nodiscard]] std::string GetClientDataDir(bool archive) const;
  [[nodiscard]] std::string GetClientSetDir(bool archive) const;
  [[nodiscard]] std::string GetDeductionImportDir(int kind) const;
  [[nodiscard]] std::string GetScheduleImportDir(int kind) const;
  [[nodiscard]] std::string GetChangesImportDir(int kind) const;

  // --- the period tree of the payroll ---------------------------------------
  [[nodiscard]] std::string GetCompanyPayrollDir(bool plain) const;
  [[nodiscard]] std::string GetMonthDir(bool full) const;
  [[nodiscard]] std::string GetPeriodDir(int month) const;  // 0: the object's month
  [[nodiscard]] std::string GetPeriodDataDir(int month) const;
  [[nodiscard]] std::string GetPeriodTabDir(bool full) const;
  [[nodiscard]] std::string GetModuleStateSubDir() const;  // "IPE/" in state 3
  [[nodiscard]] std::string GetPeriodSesDir() const;
  [[nodiscard]] std::string GetAccountingDir() const;
  [[nodiscard]] std::string GetTaxReconciliationDir() const;
  [[nodiscard]] std::string GetPeriodDataDirIn() const;
  [[nodiscard]] std::string GetPlainPeriodDir(int month) const;
  [[nodiscard]] std::string GetPlainMonthDataDir(int month) const;
  [[nodiscard]] std::string GetYearModulePeriodDataDir(int month, int state) const;
  [[nodiscard]] std::string GetPrevYearCompanyYearDir() const;
  [[nodiscard]] std::string GetPrevYearPayrollDir() const;
  [[nodiscard]] std::string GetPrevYearPeriodDataDir(int month, int state) const;
  [[nodiscard]] std::string GetLogDir(bool with_run_mode, std::uint16_t year) const;  // 0: 2026

  // --- module folders (index into the module table, 0..19) -------------------
  [[nodiscard]] std::string GetModuleDir(int module) const;
  [[nodiscard]] std::string GetModuleDataDir(int module) const;
  [[nodiscard]] std::string GetModuleTabDir(int module, bool without_run_mode) const;
  [[nodiscard]] std::string GetModuleSesDir(int module) const;
  [[nodiscard]] std::string GetModuleArchiveDir(int module) const;
  [[nodiscard]] std::string GetBankMonthDir() const;
  [[nodiscard]] std::string GetBankDataDir() const;
  [[nodiscard]] std::string GetBankSesDir() const;
  [[nodiscard]] std::string GetBankTabDir() const;
  [[nodiscard]] std::string GetFundsMonthDir() const;
  [[nodiscard]] std::string GetFundsDataDir() const;
  [[nodiscard]] std::string GetFundsTabDir() const;
  // A company folder by the folder kinds 1..11 of the file registry; any other
  // kind shows an internal error and gives nothing.
  [[nodiscard]] std::string VratCestuDleTypObecSoubor(int kind) const;

  // --- files: master, parameters, locks ----------------------------------------
  [[nodiscard]] std::string GetMasterFilePath() const;
  [[nodiscard]] std::string GetPeriodInMasterFilePath() const;
  [[nodiscard]] std::string GetMasterArchiveFilePath(int number) const;
  [[nodiscard]] std::string GetMasterFilePathByKind(int kind) const;
  [[nodiscard]] std::string GetParamFilePath() const;
  [[nodiscard]] std::string GetParamLockFilePath() const;
  [[nodiscard]] std::string GetMasterArchiveLockPath() const;
  [[nodiscard]] std::string GetZavlFilePath() const;

  // --- files: monthly payroll files in the period data folder -----------------
  [[nodiscard]] std::string GetWageItemNamesFilePath() const;
  [[nodiscard]] std::string GetAnnualCalendarFilePath() const;
  [[nodiscard]] std::string GetWorkSchedulesFilePath() const;
  [[nodiscard]] std::string GetSrazFilePath() const;
  [[nodiscard]] std::string GetSrzaFilePath() const;
  [[nodiscard]] std::string GetUcetdFilePath() const;
  [[nodiscard]] std::string GetMonthlyItemsFilePath() const;
  [[nodiscard]] std::string GetMonthlyItemsFilePathS() const;
  [[nodiscard]] std::string GetWageListFilePath(bool archive) const;
  [[nodiscard]] std::string GetOutputItemsFilePath() const;
  [[nodiscard]] std::string GetDepartmentsFilePath() const;
  [[nodiscard]] std::string GetSezpFilePath() const;
  [[nodiscard]] std::string GetMasterChangesFilePath() const;
  [[nodiscard]] std::string GetPremiumPaymentsOverviewFilePath() const;
  [[nodiscard]] std::string GetStatisticsP204FilePath() const;
  [[nodiscard]] std::string GetHpFilePath() const;
  [[nodiscard]] std::string GetAccountingDataFilePath(int kind) const;
  [[nodiscard]] std::string GetWageAssessmentParamsFilePath() const;

  // --- generated / edited pairs and their choice --------------------------------
  [[nodiscard]] std::string GetHlaspFilePath() const;
  [[nodiscard]] std::string GetHlezpFilePath() const;
  [[nodiscard]] std::string GetHlaspCurrentFilePath() const;
  [[nodiscard]] std::string GetForeignerNoticeNewFilePath(int kind) const;
  [[nodiscard]] std::string GetForeignerNoticeEditedFilePath(int kind) const;
  [[nodiscard]] std::string GetForeignerNoticeFilePath(int kind) const;
  [[nodiscard]] std::string GetSsPremiumStatementNewFilePath() const;
  [[nodiscard]] std::string GetSsPremiumStatementEditedFilePath() const;
  [[nodiscard]] std::string GetSsPremiumStatementFilePath() const;
  [[nodiscard]] bool GetSsPremiumStatementFilePathEx() const;
  [[nodiscard]] std::string GetNmdbFilePath() const;
  [[nodiscard]] std::string GetEmdbFilePath() const;
  [[nodiscard]] std::string GetEldpFilePath() const;
  [[nodiscard]] std::string GetEldpAFilePath() const;
  [[nodiscard]] std::string GetEldpCurrentFilePath() const;
  [[nodiscard]] std::string GetPrhFilePath(int n) const;
  [[nodiscard]] std::string GetPrhaFilePath(int n) const;
  [[nodiscard]] std::string GetPrhCurrentFilePath(int n) const;
  [[nodiscard]] std::string GetPrh26FilePath(int n) const;
  [[nodiscard]] std::string GetPrha26FilePath(int n) const;
  [[nodiscard]] std::string GetPrh26CurrentFilePath(int n) const;
  [[nodiscard]] std::string GetNpzpFilePath() const;
  [[nodiscard]] std::string GetEpzpFilePath() const;
  [[nodiscard]] std::string GetPzpFilePathEx() const;
  [[nodiscard]] std::string GetNpzpsFilePath() const;
  [[nodiscard]] std::string GetEpzpsFilePath() const;
  [[nodiscard]] std::string GetPzpsFilePathEx() const;
  [[nodiscard]] std::string GetNupFilePath() const;
  [[nodiscard]] std::string GetEupFilePath() const;
  [[nodiscard]] std::string GetUpFilePath() const;
  // The wage assessments as the program prepared them and as the user
  // edited them.
  [[nodiscard]] std::string GetWageAssessmentPreparedFilePath() const;
  [[nodiscard]] std::string GetWageAssessmentUserEditedFilePath() const;
  [[nodiscard]] std::string GetDecemberNpzpFilePath() const;
  [[nodiscard]] std::string GetDecemberEpzpFilePath() const;
  [[nodiscard]] std::string GetDecemberNpzpsFilePath() const;
  [[nodiscard]] std::string GetDecemberEpzpsFilePath() const;
  [[nodiscard]] std::string GetPzpFilePath() const;
  [[nodiscard]] std::string GetPzpsFilePath() const;

  // --- tables of the period ------------------------------------------------------
  [[nodiscard]] std::string GetAccountingTable1Path() const;
  [[nodiscard]] std::string GetAccountingTable2Path() const;
  [[nodiscard]] std::string GetAccountingTable3Path() const;
  [[nodiscard]] std::string GetAccountingTable5Path() const;
  [[nodiscard]] std::string GetUcPohPredFilePath() const;
  [[nodiscard]] std::string GetLeviesTablePath() const;
  [[nodiscard]] std::string GetPrnnpTablePath() const;
  [[nodiscard]] std::string GetPrenpTablePath() const;
  [[nodiscard]] std::string GetPispTablePath() const;
  [[nodiscard]] std::string GetPzadTablePath() const;
  [[nodiscard]] std::string GetTariffTablePath() const;
  [[nodiscard]] std::string GetPrevTablePath() const;
  [[nodiscard]] std::string GetPrevOdchTablePath() const;
  [[nodiscard]] std::string GetModuleTabFilePath() const;
  [[nodiscard]] std::string GetJmhzTabFilePath() const;

  // --- yearly, archive, tax reconciliation -----------------------------------------
  [[nodiscard]] std::string GetDpnFilePath() const;
  [[nodiscard]] std::string GetDpn25FilePath() const;
  [[nodiscard]] std::string GetPpUpFilePath() const;
  [[nodiscard]] std::string GetWageListArchiveFilePath(bool flag) const;
  [[nodiscard]] std::string GetRz26NdpvFilePath() const;
  [[nodiscard]] std::string GetRz26EdpvFilePath() const;
  // n = 1..4 (the four attachments).
  [[nodiscard]] std::string GetRz26NdppFilePath(int n) const;
  [[nodiscard]] std::string GetRz26EdppFilePath(int n) const;
  [[nodiscard]] std::string GetRz26Ndpp1FilePath() const { return GetRz26NdppFilePath(1); }
  [[nodiscard]] std::string GetRz26Ndpp2FilePath() const { return GetRz26NdppFilePath(2); }
  [[nodiscard]] std::string GetRz26Ndpp3FilePath() const { return GetRz26NdppFilePath(3); }
  [[nodiscard]] std::string GetRz26Ndpp4FilePath() const { return GetRz26NdppFilePath(4); }
  [[nodiscard]] std::string GetRz26Edpp1FilePath() const { return GetRz26EdppFilePath(1); }
  [[nodiscard]] std::string GetRz26Edpp2FilePath() const { return GetRz26EdppFilePath(2); }
  [[nodiscard]] std::string GetRz26Edpp3FilePath() const { return GetRz26EdppFilePath(3); }
  [[nodiscard]] std::string GetRz26Edpp4FilePath() const { return GetRz26EdppFilePath(4); }
  [[nodiscard]] std::string GetRz26NdspvFilePath() const;
  [[nodiscard]] std::string GetRz26EdspvFilePath() const;

  // --- personnel module --------------------------------------------------------------
  [[nodiscard]] std::string GetPersonnelMasterFilePath() const;
  [[nodiscard]] std::string GetPersonnelLockPath() const;
  [[nodiscard]] std::string GetPersonnelUzdFilePath(int kind) const;
  [[nodiscard]] std::string GetPersonnelMasterArchivePath() const;
  [[nodiscard]] std::string GetPersonnelDataArchivePath() const;
  [[nodiscard]] std::string GetPersonnelMasterPathByKind(int kind) const;
  // kind 1..9 of the per-employee files; empty for another kind or a negative number.
  [[nodiscard]] std::string GetPersonnelEmployeeFilePath(std::int32_t employee, int kind) const;

  // --- bank, funds, work tickets ---------------------------------------------------------
  [[nodiscard]] std::string GetBankOrderersTablePath() const;
  [[nodiscard]] std::string GetNewRecipientsTablePath() const;
  [[nodiscard]] std::string GetRecipientsArchiveTablePath() const;
  [[nodiscard]] std::string GetBanksTablePath() const;
  [[nodiscard]] std::string GetFundsTablePath() const;
  [[nodiscard]] std::string GetFundsFilePath() const;

  // --- company-independent, shared, logs ----------------------------------------------------
  [[nodiscard]] std::string GetUserLoginFilePath() const;
  [[nodiscard]] std::string GetUserLoginLockPath() const;
  [[nodiscard]] std::string GetUserRightsFilePath() const;
  [[nodiscard]] std::string GetProgramLogFilePath(std::uint16_t year) const;
  [[nodiscard]] std::string GetCompanyLogFilePath(std::uint16_t year) const;
  [[nodiscard]] std::string GetGdprLogFilePath(std::uint16_t year) const;
  [[nodiscard]] std::string GetLauncherExePath(std::uint16_t year) const;
  [[nodiscard]] std::string GetBankConsTablePath() const;
  [[nodiscard]] std::string GetShiftsTablePath() const;
  [[nodiscard]] std::string GetEducationFieldsCsvPath() const;
  [[nodiscard]] std::string GetEducationFieldsZipPath() const;

  [[nodiscard]] std::string GetA108ImagePath() const;
  [[nodiscard]] std::string GetOnz22sImagePath(int n) const;
  [[nodiscard]] std::string GetClientLogoImagePath(std::uint32_t company_id) const;
  [[nodiscard]] std::string GetChildRebateImagePath() const;
  [[nodiscard]] std::string GetChildRebateImagePathN() const;
  [[nodiscard]] std::string GetForm5457ImagePath(int ignored, int page, bool variant_b) const;
  [[nodiscard]] std::string GetForm5457B25ImagePath(int ignored, int page, bool variant_b) const;
  [[nodiscard]] std::string GetForm5558ImagePath() const;
  [[nodiscard]] std::string GetSesDpnPpnImagePath(int n) const;
  [[nodiscard]] std::string GetSickNoticeImagePath(int kind, int page) const;
  [[nodiscard]] std::string GetPovPodilZpImagePath(int page) const;
  [[nodiscard]] std::string GetKonLogoImagePath(int kind) const;
  [[nodiscard]] std::string GetPvPojImagePath(int page) const;
  [[nodiscard]] std::string GetEvlImagePath(int page, bool second_variant) const;
  [[nodiscard]] std::string GetForm5460ImagePath() const;
  [[nodiscard]] std::string GetForm5460_33ImagePath(int page, bool english) const;
  [[nodiscard]] std::string GetForm5460A12ImagePath(bool english) const;
  [[nodiscard]] std::string GetFormImagePathByPage(int page) const;
  [[nodiscard]] std::string GetMvz2016ImagePath() const;
  [[nodiscard]] std::string GetPzosvcImagePath() const;
  [[nodiscard]] std::string GetForm5241ImagePath(int ignored) const;
  [[nodiscard]] std::string GetForm5459Page1ImagePath(int ignored) const;
  [[nodiscard]] std::string GetForm5459Page2ImagePath(int ignored) const;
  [[nodiscard]] std::string GetForm5459Page3ImagePath(int ignored) const;
  [[nodiscard]] std::string GetForm5466Page1ImagePath(int ignored) const;
  [[nodiscard]] std::string GetForm5466Page2ImagePath(int ignored) const;
  [[nodiscard]] std::string GetForm5466Page3ImagePath(int ignored) const;
  [[nodiscard]] std::string GetForm5490Page1ImagePath(int ignored) const;
  [[nodiscard]] std::string GetForm5490Page2ImagePath(int ignored) const;

  // --- stamps and print templates -------------------------------------------------------------------
  [[nodiscard]] std::string GetStampImagePath(int kind) const;
  [[nodiscard]] std::string GetStampImagePathAsk() const;
  [[nodiscard]] std::string GetSickNoticeFormName(int kind, int page) const;
  [[nodiscard]] std::string GetSickNoticeTemplatePath(int kind, int page) const;

  // --- company files put in place ------------------------------------------------------------------
  void EnsureParamLockFile() const;
  void EnsurePayrollLockFiles() const;
  void EnsurePersonnelLockFiles() const;
  void EnsureDefaultCompanyFiles() const;

  // --- folder cleaning (month back, folder reset) -----------------------------------------------------
  // Folders go with their whole content; symbolic links inside them are removed,
  // never followed.  A folder that does not lie inside the suite's data or
  // program folder (after resolving links), and any cleaning of an object
  // without a period, is refused with an internal error and false.  The
  // caller's text closes every failure message.
  // The period's DTA, SES and UCE folders (with_tables: and the period TAB
  // folder) when one of them holds a file, then the period folder; with_tables
  // also the TAB folder and the month folder of the run mode.
  [[nodiscard]] bool CleanPayrollPeriodFolders(bool with_tables, const std::string& caller);
  // files_only: the files of the bank's DTA and SES folders; otherwise the DTA,
  // SES and TAB folders when one of them holds a file.
  [[nodiscard]] bool CleanBankFolders(const std::string& caller, bool files_only);
  // The same for the funds' DTA and TAB folders.
  [[nodiscard]] bool CleanFundsFolders(const std::string& caller, bool files_only);
  // CleanPayrollPeriodFolders, then (also_modules) the bank and funds folders;
  // true only when every step was.
  [[nodiscard]] bool CleanCompanyFolders(bool with_tables, bool also_modules, const std::string& caller);

 private:
  std::string MonthSubDir(int month) const;
  std::string StateSubDir(int state) const;
  std::string RunModeSubDir() const;
  std::string PeriodDirFor(int month, int state) const;
  std::string PeriodDataDirFor(int month, int state) const;
  std::string ChooseEdited(const std::string& edited, const std::string& generated) const;
  void CopyLockFile(const std::string& name, const std::string& target_dir) const;
  [[nodiscard]] bool MayCleanFolders(const std::vector<std::string>& folders, const std::string& caller) const;

  std::string StartLetter_;
  std::uint8_t CompanyNumber_ = 0;
  std::string ProgramRoot_;
  std::string DataRoot_;
  std::uint8_t UserNumber_ = 0;
  std::uint16_t TaskRights_ = 0;
  std::uint16_t ProcessingYear_ = kProcessingYear;
  std::uint8_t Month_ = 0;
  std::uint8_t State_ = 0;
  std::uint8_t RunMode_ = 0;
  std::uint8_t KindDigit_ = 0;
  bool HasPeriod_ = false;
  std::string TempDir_;
  std::int32_t Reserved_ = 0;
  std::int32_t MenuContext_ = 0;
  std::int32_t ActionParameter_ = 0;
};

// --- free helpers of the unit ---------------------------------------------------------------------
// The file name of a stamp-and-signature picture: kind 1 "RP_" + user ID (three
// digits) + ".JPG", kind 2 "RP_Spol.JPG", kind 3 "RazitkoPodpis.jpg"; any other
// kind shows an internal error and gives nothing.  The user ID is the logged-in
// user's (core::CurrentUserId).
[[nodiscard]] std::string VratPouzeSouborRazitkoPodpis(int kind);
// The file's date stamp (seconds since the epoch), -1 when it does not exist.
[[nodiscard]] std::int64_t FileAgeOf(const std::string& path);
// True when the path names an existing file (not a folder); letter case of the
// components may differ from the disk.
[[nodiscard]] bool FileReallyExists(const std::string& path, bool count_busy);

}  // namespace pel::base
