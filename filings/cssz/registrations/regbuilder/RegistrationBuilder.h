#pragma once
// One run of the registration builder: the file of 2026 registration
// notices of one kind (1-15) for the processing period, its header record
// from the company parameters, the selection of the employees by the kind
// and one notice per selected employee (kind 8 in two passes: the hires,
// then the leavers). A file the user edited is kept unless he asks for a
// new one. The file is assembled in memory and replaces the old one at
// once: a run that fails leaves the file as it was.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "filings/cssz/registrations/regbuilder/RegistrationFill.h"
#include "reports/insuranceperiods/InsurancePeriods.h"
#include "payrolldata/registrations/Notices2026.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::params {
class TParam;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::filings::regbuilder {

// ---- the selection by kind -----------------------------------------------------------

struct SelectionPeriod {
  int year = 0, month = 0;
  bool state_out = false;
};

[[nodiscard]] bool IsRegZecCandidate(const RegZecEmployee& e);
[[nodiscard]] bool SelectRegZecHires(const RegZecEmployee& e, const SelectionPeriod& p);
// Mode 2 the leavers of the month, mode 9 the transfers.
[[nodiscard]] bool IsRegZecLeaver(const RegZecEmployee& e, const SelectionPeriod& p, int mode);
[[nodiscard]] bool SelectRegZecChanges(const RegZecEmployee& e, const SelectionPeriod& p);
[[nodiscard]] bool SelectRegZecSelection(const RegZecEmployee& e);
[[nodiscard]] bool SelectRegZecSupplement(const RegZecEmployee& e);
[[nodiscard]] bool IsRegZecPreRegCandidate(const RegZecEmployee& e, bool status31);
[[nodiscard]] bool SelectRegZecPreRegistrations(const RegZecEmployee& e);
[[nodiscard]] bool SelectRegZecNotStarted(const RegZecEmployee& e);
// The selection of a builder kind; kind 10, 0 and any kind above 15 take
// every employee.
[[nodiscard]] bool SelectedForKind(int kind, const RegZecEmployee& e, const SelectionPeriod& p);

// ---- the wage sheets a run reads -----------------------------------------------------

struct WageSheetPlan {
  int year = 0, month = 0;       // the sheets of this month are loaded (0: none)
  bool processing_month_too = false;  // state OUT: the processing month's as well
  bool last_year_missing = false;     // the warning line is due
};
inline constexpr const char* kNoLastYearWageFile = "Nelze zjistit účast min. měs. - chybí loňský mzdový soubor";
[[nodiscard]] WageSheetPlan PlanWageSheets(int kind, const SelectionPeriod& p, bool this_year_file,
                                           bool last_year_file);
// Loads the planned sheets into the employees of the view's master list:
// last year's month from last year's file, this year's months (the
// previous one and, when planned, the processing month) in one load, as
// the view reads a year's file only once.
void LoadPlannedWageSheets(tableview::TExtTableIndexFilter& view, const WageSheetPlan& plan,
                           const SelectionPeriod& period);
// The severance records of the employees of the view's master list: of
// their monthly wage items only those of item 67 (the severance), the first
// of which adds its period to the severance multiple.
inline constexpr int kSeveranceWageItem = 67;
void LoadSeveranceWageItems(tableview::TExtTableIndexFilter& view);
// An amount item of the employee's sheet of the month by its alias
// ("M_Odstupne", "Odchodne10"); 0 outside months 1-12 or without a sheet.
[[nodiscard]] std::int32_t WageSheetAmount(master::Type_Kmen_obj& employee, int month, const char* alias);
// The special activity of the planned month's sheet; -1 when the plan has
// no month or the employee has no sheet of it.
[[nodiscard]] int PlannedMonthSpecialActivity(master::Type_Kmen_obj& employee, const WageSheetPlan& plan,
                                              const SelectionPeriod& period);

// ---- the company parameters ----------------------------------------------------------

// The parameter record through its keys.
struct ParameterAccess {
  std::function<std::string(const char*)> get;
  std::function<void(const char*, const std::string&)> set;
};
// P060 and P061 "CZ" when empty. True when anything was set. (The
// record-sheet company data are filled by the parameters' own one-time
// fill, TParam::EnsureSheetCompanyDataFilled.)
bool ApplyRegistrationDefaults(const ParameterAccess& params);
// The company parameters through their keys (the record keeps P060-P062
// under keys of its own).
[[nodiscard]] ParameterAccess CompanyParameterAccess(params::TParam& p);

struct RegZecCompany {
  std::uint16_t office = 0;         // P059
  std::int32_t company_id = 0;      // P002
  std::string name, street, descriptive_number, postcode, town, country, country2, further, variable_symbol,
      orientation_number;           // UTF-8: p050+p051, p053, P073, p055, p052, P060, P061, P062, P088, p054
  std::string work_state;           // P323
  reports::insuranceperiods::SeveranceTable severance;  // P318-P320, P018
};
[[nodiscard]] RegZecCompany CompanyOf(const ParameterAccess& params);
// The header record in memory (Windows-1250); the stream writes it in the
// Kamenický code page.
[[nodiscard]] payrolldata::TParSocPO26Rec RegZecHeader(const RegZecCompany& company);

// ---- the run -------------------------------------------------------------------------

struct RegZecBuildInputs {
  std::string generated_path, edited_path;  // MZ_PRH26_n.DTA, MZ_PRHA26_n.DTA
  RegZecCompany company;
  SelectionPeriod period;
  bool month13 = false;
  core::TYPDATUM today{};
  core::TYPDATUM first_working_day{};
  std::vector<master::Type_Kmen_obj*> employees;  // the loaded master list, in index order
  bool this_year_wage_file = true, last_year_wage_file = true;
  // Loads the planned wage sheets into the employees (nothing when unset).
  std::function<void(const WageSheetPlan&)> load_wage_sheets;
  // The master list's activity text of an employee (item 10239).
  std::function<std::string(master::Type_Kmen_obj&)> activity_text;
  std::function<std::int32_t(master::Type_Kmen_obj&, const char*)> wage_list_item;
  std::function<std::string(std::int32_t)> position_name;  // extended code list 1
  std::function<void(std::int32_t, std::string&, std::string&, std::string&)> place_of_work;
  // Run once the question about an edited file is settled: reads the
  // company parameters (setting their defaults) and loads the employees;
  // false stops the run.
  std::function<bool(RegZecBuildInputs&)> prepare;
};

struct RegZecBuildResult {
  int notices = 0;
  std::vector<std::string> protocol;  // the lines of the run's protocol
  bool kept_edited = false;
};

// An edited notice file of the kind is kept unless the user asks for it to
// be made anew ("Vytvořit znovu?"); true when it is kept (and said so).
[[nodiscard]] bool KeepEditedNoticeFile(const std::string& edited_path);

// One run. True when the list screen is to be shown: the edited file was
// kept, or the run finished.
bool BuildRegZecRecords(std::uint8_t kind, RegZecBuildInputs& inputs, RegZecBuildResult& result);
// The run of the current period (start parameters, company parameters,
// master list).
bool BuildRegZecRecords(std::uint8_t kind);

}  // namespace pel::filings::regbuilder
