#pragma once
// The company parameters of the current period as the program sees them:
// the parameter record object bound to its own stream, its accessors, the
// archive and backup names of a period, and the one process-wide instance.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "base/app/AppContext.h"
#include "params/company/TParamStream.h"
#include "params/company/Type_Param_obj.h"
#include "base/files/CompanyPeriod.h"
#include "base/files/TCommonException.h"

namespace pel::params {

// A parameter file whose length is not one record. Raised by TParam::Create
// before anything is read; the action that opened the file catches it at its
// top and shows it (Show: "Kritická chyba").
class TParamFileLengthError : public base::TCommonException {
 public:
  explicit TParamFileLengthError(const std::string& path);
  void Show() const override;
  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

inline constexpr const char* kParamLengthCaption = "Kritická chyba";
inline constexpr const char* kParamLengthText = "Chybná délka souboru parametrů";

// The process-wide instance is the installed company period (CompanyPeriod()).
class TParam : public Type_Param_obj, public base::ICompanyPeriod {
 public:
  // Opens the file (the current period's parameter file for an empty path)
  // shared with its lock file and reads the record without a lock. Throws
  // TParamFileLengthError for a file of another length than 3000 bytes and
  // the file layer's exceptions for a file that cannot be opened.
  [[nodiscard]] static std::unique_ptr<TParam> Create(const std::string& path = {});
  // The same for a user's action: a refused file is shown and gives nullptr.
  [[nodiscard]] static std::unique_ptr<TParam> Open(const std::string& path = {});
  ~TParam() override;

  [[nodiscard]] base::TReadLockResult ReadRecord(bool lock);
  [[nodiscard]] bool WriteRecord(bool unlock);
  void Unlock();
  [[nodiscard]] TParamStream& Stream() { return *stream_; }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  // ---- the company period ----
  [[nodiscard]] std::uint16_t PeriodYear() override { return GetYear(); }
  [[nodiscard]] std::uint8_t PeriodMonth() override { return GetMonth(); }
  [[nodiscard]] char PeriodStateLetter() override;
  [[nodiscard]] bool PayrollAfterComputation() override { return IsStateOut(); }
  [[nodiscard]] std::int32_t CompanyIdNumber() override;
  [[nodiscard]] std::string CompanyName() override;
  [[nodiscard]] std::uint8_t PlantNumber() override { return GetPlantNumber(); }
  [[nodiscard]] std::string PlantName() override { return GetPlantName(); }
  [[nodiscard]] std::uint8_t Division() override;
  [[nodiscard]] bool ReportFormatNewPage(int index) override { return GetOptionTableFlag(index); }
  [[nodiscard]] int ReportFormatSortNumber(int index) override { return MapOptionTableCode(index); }

  // ---- accessors ----
  [[nodiscard]] std::string GetCompanyName();
  [[nodiscard]] std::string GetCompanyId();
  [[nodiscard]] std::string GetOrganisationNumber();
  [[nodiscard]] std::uint8_t GetWageClassificationKind();
  [[nodiscard]] bool HasWageClassification();
  [[nodiscard]] std::string GetPlantName();
  [[nodiscard]] std::uint8_t GetPlantNumber();
  [[nodiscard]] std::string GetStreet();
  [[nodiscard]] std::string GetStreetOrPart();
  [[nodiscard]] std::string GetHouseNumber();
  [[nodiscard]] std::string GetParamP073();
  [[nodiscard]] std::string GetHouseNumberPair();
  [[nodiscard]] std::string GetTownPart();
  [[nodiscard]] std::string GetTown();
  [[nodiscard]] std::string GetTownAndPart();
  [[nodiscard]] std::string GetPostCode();
  [[nodiscard]] std::uint16_t GetYear();
  [[nodiscard]] std::uint8_t GetMonth();
  [[nodiscard]] char GetBackupDriveLetter();
  [[nodiscard]] bool GetAutoSickLeaveDownload();
  void SetAutoSickLeaveDownload(bool on);
  // The full weekly working time in hours (the record keeps hundredths).
  [[nodiscard]] double GetWeeklyWorkingHours();
  [[nodiscard]] std::uint8_t GetCustomVariantCode();
  [[nodiscard]] bool IsParamP019Set();
  [[nodiscard]] std::string GetStateLetter();
  [[nodiscard]] std::uint8_t GetParamP124();
  [[nodiscard]] std::uint8_t GetParamP125();
  [[nodiscard]] bool IsParamP125Five();
  [[nodiscard]] int GetTariffTableVersion();
  [[nodiscard]] char32_t GetParamP028();
  [[nodiscard]] std::string GetTaxId();
  [[nodiscard]] std::string GetPayrollAccountant();
  [[nodiscard]] std::string GetNetworkDriveRoot();
  // The backup folder at its whole stored length, wider than its item.
  [[nodiscard]] std::string GetParamP923();
  [[nodiscard]] std::uint8_t GetParamP048();
  [[nodiscard]] std::string GetPeriodText();
  [[nodiscard]] core::TYPOBDOBI GetPeriod();
  [[nodiscard]] std::string GetPeriodFileSuffix();
  [[nodiscard]] core::TYPOBDOBI GetPreviousPeriod();
  [[nodiscard]] core::TYPDATUM GetPeriodFirstDay();
  [[nodiscard]] bool IsStateOut();
  [[nodiscard]] bool IsVp006Set();
  [[nodiscard]] bool IsParamP024Set();
  [[nodiscard]] bool IsVp013Set();
  // P324: the full names shown with both titles. Read from its byte: an
  // employee's name asks for it once a record.
  [[nodiscard]] bool NamesWithTitles() const;
  // Sort code plus 10 with the extension flag; range error outside 1-15.
  [[nodiscard]] std::uint8_t GetOptionTableCode(int index);
  [[nodiscard]] int MapOptionTableCode(int index);

  // ---- addresses ----
  [[nodiscard]] std::string GetAddressStreetLine();
  [[nodiscard]] std::string GetAddressTownLine();
  [[nodiscard]] std::string GetCompanyAddress();

  // ---- record-sheet company data ----
  void SetSheetCompanyName(std::string_view utf8);
  void FillSheetCompanyData();
  void EnsureSheetCompanyDataFilled();
  // The employer block (349 bytes) of the social-security registration form.
  void ApplyRegistrationBlock(std::span<const std::uint8_t> block);
  [[nodiscard]] bool StoreBlockAndWrite(std::span<const std::uint8_t> block, bool unlock);

  // ---- presence tests ----
  [[nodiscard]] bool FundsProgramsInstalled();
  [[nodiscard]] bool HlaspFileExists();
  [[nodiscard]] bool PrhFileExists(int n);
  [[nodiscard]] bool ModuleProgramFileExists();
  [[nodiscard]] bool ModuleFiveProgramExists();
  [[nodiscard]] bool PzpFileExists();
  [[nodiscard]] bool PzpsFileExists();
  [[nodiscard]] bool UpFileExists();
  [[nodiscard]] bool AccountingFilesExist();
  // Whether the month before holds data of a computed period (state OUT;
  // with also_in the state IN counts too), so that the month can be gone
  // back to; false while the month after holds data already, and in the
  // first period of the suite's data.
  [[nodiscard]] bool PeriodDataExists(bool also_in);
  // Whether the archived wage lists of the year lie in January's period
  // folder (state IN) and can be used: in an OUT period, or in the first
  // period of the next year. False in the auxiliary-edit and anonymous run
  // modes.
  [[nodiscard]] bool ArchivePeriodExists();

 private:
  explicit TParam(std::unique_ptr<TParamStream> stream);
  std::unique_ptr<TParamStream> stream_;
};

// The archive name of the parameters' period.
[[nodiscard]] std::string PeriodArchiveZipName(TParam& params, bool in_only, bool long_form);

// ---- the company parameters of an application context --------------------------
// The context's instance, created from its period's file on first use. The
// parameters of the current context are the installed company period.
[[nodiscard]] TParam& CompanyParams(base::AppContext& context);
// Hands the context an instance and gives back the previous one.
std::unique_ptr<TParam> SetCompanyParams(base::AppContext& context, std::unique_ptr<TParam> params);

// The same for the current context (base::CurrentAppContext()): the view
// the code not yet handed a context reads through.
[[nodiscard]] TParam& CompanyParams();
[[nodiscard]] TParam* CompanyParamsOrNull();
// Installs an instance (tests, another period) and gives back the previous one.
std::unique_ptr<TParam> SetCompanyParams(std::unique_ptr<TParam> params);
void ResetCompanyParams();

// The item codes of the record's array fields, built once at start.
struct ParamItemCodes {
  std::string holiday_comp[12];      // PNS01-PNS12
  std::string first_three_days[12];  // PN301-PN312
  std::string monthly_minimum[4];    // PMM01-PMM04
  std::string hourly_minimum[5][4];  // PMM11-PMM54
  std::string category_abbr[5];      // PKZZ1-PKZZ5
  std::string category_name[5];      // PKZN1-PKZN5
  std::string ordered_holiday[12];   // DN_01-DN_12
};
[[nodiscard]] ParamItemCodes BuildParamItemCodes();

}  // namespace pel::params
