#pragma once
// The registration notices of the older layout (MZ_PRHn.DTA), from which
// the ONZ filing and the ONZ form print are made: one run of a builder kind
// 1-9 selects the employees, fills one notice each (a second, follow-up
// notice where a small-scale employment changed) and replaces the file at
// once. It reads the master record the way the 2026 builder does and asks
// the same termination computations, so both filings tell the same story.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "filings/cssz/registrations/regbuilder/RegistrationBuilder.h"
#include "filings/cssz/registrations/regbuilder/RegistrationFill.h"
#include "payrolldata/registrations/OlderNotices.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::filings::regonzbuilder {

using regbuilder::SelectionPeriod;

inline constexpr const char* kOnzProtocolCaption = "Protokol varování/ONZ";

// What the older notice reads beyond the 2026 notice's data.
struct OnzEmployee {
  regbuilder::RegZecEmployee base;
  bool temporary_protection = false;   // 2n
  core::TYPDATUM previous_end{};       // 68abc, the end of the previous relation
  int previous_activity = 0;           // 67f
  int previous_special = 0;            // 67e
  std::string permanent_house;         // the joined house number of the permanent address
  // The special activity of the previous month's wage sheet (code 5007);
  // -1 when there is no such sheet.
  int last_month_special = -1;
};

[[nodiscard]] OnzEmployee OnzEmployeeOf(master::Type_Kmen_obj& employee);

// ---- the selection -------------------------------------------------------------------

[[nodiscard]] bool IsOnzCandidate(const OnzEmployee& e);
[[nodiscard]] bool IsInsuredCombination(int activity, int special);
[[nodiscard]] bool SmallScaleChanged(const OnzEmployee& e, const SelectionPeriod& p);
// May move the entry of an old agreement to 1 January 2012 (in memory).
[[nodiscard]] bool SelectOnzHires(OnzEmployee& e, const SelectionPeriod& p);
// Mode 2 the leavers, mode 9 the transfers; a taken foreigner under
// temporary protection adds his employee ID to `not_needed`.
[[nodiscard]] bool IsOnzLeaver(const OnzEmployee& e, const SelectionPeriod& p, int mode,
                               std::set<std::int32_t>* not_needed = nullptr);
[[nodiscard]] bool SelectOnzChanges(const OnzEmployee& e, const SelectionPeriod& p);
[[nodiscard]] bool SelectOnzAll(const OnzEmployee& e);
[[nodiscard]] bool SelectOnzSelection(const OnzEmployee& e);
[[nodiscard]] bool SelectedForOnzKind(int kind, OnzEmployee& e, const SelectionPeriod& p,
                                      std::set<std::int32_t>* not_needed = nullptr);

// ---- one notice ----------------------------------------------------------------------

struct OnzPass {
  int year = 0, month = 0;
  bool state_out = false;
  std::uint8_t pass_kind = 0;  // the builder kind of the current pass
  int pass = 0;                // 1: the follow-up notice of a small-scale change
  std::string activity_text{};
  std::string work_state{};    // P323
  std::string new_variable_symbol{};
  core::TYPDATUM today{};
  core::TYPDATUM first_working_day{};
  std::int32_t record_number = 1;
  const std::set<std::int32_t>* not_needed = nullptr;  // the leavers' IDs without unemployment data
  reports::insuranceperiods::SeveranceTable severance{};
  std::function<std::int32_t()> average_net{};
  std::function<regbuilder::PensionPeriods()> pension_periods{};
  std::function<regbuilder::SeveranceResult()> severance_multiple{};
  // The post office of a Czech postcode (empty when unknown).
  std::function<std::string(const std::string&)> post_office{};
};

// The submission kind of a pass kind (7: by the entry and the exit).
[[nodiscard]] std::uint8_t OnzSubmissionKind(const OnzEmployee& e, const OnzPass& p);

// Fills the notice; false when none is to be written. Warnings go to the
// run's protocol.
[[nodiscard]] bool FillOnzNotice(const OnzEmployee& e, const OnzPass& p, payrolldata::TSocPOOldRec& notice);

// Fills the employee's notice and appends it; the counter rises with every
// notice written.
bool FillOnzRecord(master::Type_Kmen_obj& employee, OnzEmployee& e, OnzPass& pass,
                   std::vector<payrolldata::TSocPOOldRec>& out);

// ---- the run -------------------------------------------------------------------------

// The header record in memory (Windows-1250); the stream writes it in the
// Kamenický code page.
[[nodiscard]] payrolldata::TParSocPOOldRec OnzHeader(const regbuilder::RegZecCompany& company);

struct OnzBuildInputs {
  std::string generated_path, edited_path;  // MZ_PRHn.DTA, MZ_PRHAn.DTA
  regbuilder::RegZecCompany company;
  SelectionPeriod period;
  core::TYPDATUM today{};
  core::TYPDATUM first_working_day{};
  std::vector<master::Type_Kmen_obj*> employees;
  bool this_year_wage_file = true, last_year_wage_file = true;
  std::function<void(const regbuilder::WageSheetPlan&)> load_wage_sheets;
  std::function<std::string(master::Type_Kmen_obj&)> activity_text;
  // The previous month's special activity of the loaded sheets (-1: none).
  std::function<int(master::Type_Kmen_obj&)> last_month_special;
  std::function<std::string(const std::string&)> post_office;
  std::function<bool(OnzBuildInputs&)> prepare;
};

struct OnzBuildResult {
  int notices = 0;
  int errors = 0;  // a file that could not be written counts
  std::vector<std::string> protocol;
  bool kept_edited = false;
};

bool BuildOnzRecords(std::uint8_t kind, OnzBuildInputs& inputs, OnzBuildResult& result);
// The run of the current period.
bool BuildOnzRecords(std::uint8_t kind);

}  // namespace pel::filings::regonzbuilder
