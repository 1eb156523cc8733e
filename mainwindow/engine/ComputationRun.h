#pragma once
// The month's computation from the main window: the OUT folders made ready,
// the computation console "Gorvax.EXE" started for its two actions (224
// pre-processing, 225 computation) and its completion flag RunW read after
// each, then the company log and the settlement reports. A normal
// computation is two runs: the first one in the user's pre-run folder
// (ACC\V + user) leaves MZ_VZDPP.DTA, which the company's own run needs.
// Any failure after the OUT folders were made discards them and puts the
// period back into state IN, so a half-computed month is never left behind.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/process/run_program.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::mainwindow {

// The console's exit code after a failure it has already told the user.
inline constexpr int kConsoleReportedExit = 252;
inline constexpr const char* kPreRunResultFile = "MZ_VZDPP.DTA";

// The console code of the start parameters: drive letter, company (3),
// month (2), "2" (the console always works on OUT), run mode, kind digit,
// user (3); for example "C00101200005".
[[nodiscard]] std::string ConsoleComputationCode(const base::TParamSpust_obj& sp);

// Whether a console start ended well: exited with 0. A program that was not
// found, could not start, was killed or whose end was not seen never counts
// as success. Exit 252 is silent (the console told the user); any other
// failure shows "Chyba" / "Chyba č.: " + code.
[[nodiscard]] bool ConsoleActionSucceeded(const base::RunProgramResult& result);

// No batch of monthly input may lie unposted in the period's data folder:
// the first batch file found is told ("Chyba") and gives false.
[[nodiscard]] bool CheckMonthlyBatchesPosted(const base::TParamSpust_obj& sp);

// Deletes the OUT data, report and accounting folders of the start
// parameters' period and sets them back to state IN of the same month.
// False (after "Kritická chyba") when a folder stays.
bool DiscardComputationOutput(base::TParamSpust_obj& sp);

// Empties and fills the OUT folders of `target` (state OUT) from the period
// of `current` before the computation: 0 ready, 1 failed after the data were
// copied, 2 failed before (refused or the copy failed).
[[nodiscard]] std::uint8_t PrepareOutFolders(const base::TParamSpust_obj& current, const base::TParamSpust_obj& target);

// The return of the month from OUT to IN (the button "Před výpočet"): the
// OUT folders of the period go, the start parameters point at IN, event 5
// goes to the company log. `ask` asks first. True when the program works
// in IN afterwards; a period already in IN is left as it is.
[[nodiscard]] bool ReturnToStateIn(bool ask);

// Starts a suite program and waits; the window stays visible.
using TConsoleStarter =
    std::function<base::RunProgramResult(const std::string& program, const std::vector<std::string>& arguments)>;

// What the computation needs beyond the engine; an unset step uses the
// suite's own (report sets, company log), or does nothing and passes.
struct TComputationSteps {
  base::RunProgramOwner* owner = nullptr;
  TConsoleStarter start;                       // unset: RunProgramAndWait
  // The checks before a first run, given where the month items the checks
  // changed are kept for the company run (SavedItemsPath).
  std::function<bool(const std::string& saved_items_path)> run_checks;
  std::function<bool(int kind)> backup;        // the backup before the action
  std::function<bool()> show_protocol;         // the computation's protocol
  std::function<bool()> create_report_sets;    // unset: CreateComputationReportSets
  std::function<bool()> add_log_event;         // unset: company log event 2
  std::function<void(std::int32_t code)> show_stored_report;
  std::function<bool(const std::string& code)> build_settlement_reports;
  // The choice of the employees of a group computation in the pre-run
  // folder; unset: SelectEmployeesForGroupRun with the marked employees.
  std::function<bool(int kind)> select_group;
};

// The computation command of the main window ("CALCORA.EXE" + number) over
// the global start parameters: 0 the normal computation (its first run 3
// nested), 1, 2, 6 and 8 the group computations (their first runs 4, 5, 7
// and 9 nested), which end in the user's group folder; numbers above 9 are
// refused.
class TComputationRun {
 public:
  explicit TComputationRun(TComputationSteps steps) : steps_(std::move(steps)) {}

  // 1 when a nested first run failed, otherwise 0.
  std::int32_t Command(int number);
  // One run over the current start parameters; true when it ended well.
  bool KontrolaAVypocet(const std::string& code);

  int ComputationKind = 0;
  bool NestedComputationRun = false;
  bool PreRunSucceeded = false;
  std::string PreRunResultPath;
  std::string SavedItemsPath;
  // The master file of a group's first run, with the employees it leaves
  // out marked, which its second run computes.
  std::string SavedMasterPath;
  // The employees marked in the employee list and whether the run came
  // from that list (their records are then candidates too).
  std::vector<std::string> VybraneIDStrings;
  bool JePustenoMimoMenu = false;
  // A group computation's result is there to be shown (the window's button
  // "Vypočteno za skupinu" is enabled): a new group computation without
  // marked employees asks first.
  bool GroupResultShown = false;
  int PoslStav = 0;

 private:
  [[nodiscard]] bool attendance_transfer_accepted(const base::TParamSpust_obj& sp);
  bool SwitchToComputationWorkFolder(const base::TParamSpust_obj* source = nullptr);
  std::int32_t GroupComputation(int number);
  void LeaveComputationWorkFolder();
  // The steps of KontrolaAVypocet; each false is the run's end, told.
  class TOutputGuard;
  [[nodiscard]] bool ChecksBeforeFirstRun(const base::TParamSpust_obj& sp);
  [[nodiscard]] bool ParametersAndBackup(base::TParamSpust_obj& sp, int kind);
  [[nodiscard]] bool PrepareOut(base::TParamSpust_obj& sp);
  [[nodiscard]] bool TakeOverFromFirstRun(int kind, const std::string& data, TOutputGuard& output);
  [[nodiscard]] bool PrepareRunFiles(int kind, bool first_run, const std::string& data);
  [[nodiscard]] bool PreProcess(const std::string& code);
  [[nodiscard]] bool Complete(base::TParamSpust_obj& sp, bool first_run, const std::string& data);
  void AfterCompletion(const base::TParamSpust_obj& sp, int kind, bool first_run, const std::string& code);
  // Starts the console for the action; false when it failed (told).
  [[nodiscard]] bool StartConsole(const std::string& code, std::string_view action);
  TComputationSteps steps_;
};

}  // namespace pel::mainwindow
