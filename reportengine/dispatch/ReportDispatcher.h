#pragma once
// The report dispatcher: the menus reach every numbered report through an
// action code, the router hands codes 1 to 1000 to RunReportByActionCode,
// and the report number (code - 1) selects a row of a fixed table that says
// which report unit runs, with which fixed arguments and in which order.
//
// Report units are not linked in here: each registers its run procedure
// (and its free procedure, when it has one) under its unit name when the
// program starts. A number whose unit is not registered answers that the
// report is not available in this version yet.

#include <cstdint>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

namespace pel::reportengine::dispatch {

// What a run procedure hands back where the table reads an answer: the
// go-ahead of a first part (a cleared stop flag counts as a go-ahead) and
// the month of an out argument.
struct ReportAnswer {
  bool go_ahead = true;
  std::int32_t month = 0;
};

// A run procedure gets the fixed arguments of its row (after the owner,
// which the dispatcher never passes).
using ReportRunProc = std::function<ReportAnswer(const std::vector<std::int32_t>& args)>;
using ReportFreeProc = std::function<void()>;

struct ReportUnitProcs {
  ReportRunProc run;
  ReportFreeProc free;  // may be empty: the unit has no free procedure
};

// Keys are the unit names of the table ("U_S_InP"); a unit with several
// run procedures registers the later ones as unit + "/2", "/3" ...; units
// without a name are keyed "#" + report number ("#12", "#145/2"). A key
// registered twice throws std::logic_error naming it and both registrants.
void RegisterReportUnit(const std::string& key, ReportUnitProcs procs,
                        std::source_location registrant = std::source_location::current());
// A run procedure that takes no arguments and always lets the row go on.
[[nodiscard]] ReportUnitProcs PlainReportUnit(std::function<void()> run, ReportFreeProc free);
void UnregisterReportUnit(const std::string& key);
void ClearReportUnits();
[[nodiscard]] bool ReportUnitRegistered(const std::string& key);

// ---- the table ---------------------------------------------------------------
inline constexpr int kReportCount = 223;  // report numbers 0 .. 222

enum class ReportKind {
  Runs,     // runs one or more parts
  Retired,  // a fixed message, nothing runs
  Silent,   // nothing runs, nothing is shown
  Invalid,  // "nesprávný parametr"
};

// When a part after the first one runs, judged by the first part's answer;
// a first part that raised gives no answer and skips every conditioned part.
enum class FollowUp {
  Always,
  GoAhead,
  GoAheadInMonth9,   // and the first part's month is 9
  QuarterEndMonth,   // the first part's month is 3, 6, 9 or 12
};

// A check made before anything runs; a failed one shows its text.
enum class Precondition {
  None,
  WageListFile,         // the period's payroll-sheet file exists
  HealthInsurerChanges, // the period's health-insurer change file exists
  SpecialAnnexMarker,   // "SpecPril.txt" in the tests folder
  PayslipVariant,       // "P124" 'X' runs the parts of number 12 instead
};

struct ReportPart {
  std::string unit;                 // registry key
  std::vector<std::int32_t> args;   // fixed arguments
  bool guarded = true;              // std::exception shown, then carry on
  bool free_after = true;           // the unit's free procedure follows
  FollowUp when = FollowUp::Always;
  bool month_from_first = false;    // the first part's month is the argument
  bool value_argument = false;      // DispatchReport's value is the argument
};

struct ReportEntry {
  ReportKind kind = ReportKind::Invalid;
  std::string title;  // the report as its unit titles it (Runs)
  std::vector<ReportPart> parts;
  Precondition precondition = Precondition::None;
  std::string caption;  // Retired
  std::string text;     // Retired
};

// The row of a number 0 .. 222; any other number gives the invalid row.
[[nodiscard]] const ReportEntry& ReportTableEntry(std::int32_t number);

// ---- the calls ---------------------------------------------------------------
// Code 0 or below: "Neplatné spuštění programu (bez parametru)!!!" (warning);
// otherwise DispatchReport(code - 1, -1).
void RunReportByActionCode(std::int32_t code);
// Runs the report of the number; everything that goes wrong is told on the
// spot, except exceptions of an unguarded call, of a free procedure or of
// another class than std::exception, which leave after the clean-up.
void DispatchReport(std::int32_t number, std::int32_t value);

}  // namespace pel::reportengine::dispatch
