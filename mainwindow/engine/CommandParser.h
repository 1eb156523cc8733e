#pragma once
// The command parser of the main window (TMzdyForm.UkazExeSestavu): the one
// place that executes a menu item's command, a program name and a command
// text. "LAUNVIX.EXE" with a former program's name runs a built-in
// month-cycle action, "Tallyhub.exe" goes to the action-code router, any
// other name starts an outside program of the suite with the packed start
// code. The parser holds the window's busy flag and nesting depth and takes
// the company's exclusive-action lock around what it runs; the lock is
// released on every path that took it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/engine/U_Tally.h"

namespace pel::base {
class RunProgramOwner;
class TParamSpust_obj;
}  // namespace pel::base

namespace pel::mainwindow {

// Built-in action codes of "LAUNVIX.EXE" commands.
enum class BuiltInAction : int {
  Program = 0,              // none of the names: the outside program "LAUNVIX.EXE"
  BackToIn = 1,             // "ANTEVAL.EXE"
  Computation = 2,          // "CALCORA.EXE"
  SettlementReports = 3,    // "REPFORGE.EXE"
  NewMonth = 4,             // "MONTIVO.EXE"
  DataMaintenance = 5,      // "SHIFTOW.EXE"
  FreeOutputs = 6,          // "DOSKOVRA.EXE"
  AnnualSettlementBackup = 7,  // "SHIFTOR.EXE"
  BulkCancellation = 8,     // "VOIDAMP.EXE"
  ArchiveCancelled = 9,     // "VOIDELK.EXE"
  MonthBack = 10,           // "REWINDA.EXE"
  Clients = 11,             // "KOVRALINK.EXE", "ZORVIK.EXE"
  RestoreInputTables = 13,  // "REINDAR.EXE"
};

struct RunnerCommand {
  BuiltInAction action = BuiltInAction::Program;
  std::int32_t number = 0;  // behind the name and one blank; 0 when none
  bool has_number = false;
  std::string number_text;  // the text behind the name, trimmed
};
// Finds the action of a "LAUNVIX.EXE" command text (upper case, a later name
// of the table wins over an earlier one).
[[nodiscard]] RunnerCommand FindBuiltInAction(std::string_view command_text);

// Module kinds of the program names and their folders.
enum class ModuleKind : int {
  Other = 0,  // "LAUNVIX.EXE" (payroll WIN folder) and any other name (GLOBAL\WIN)
  Sendora = 1,
  Penvik = 2,
  Courila = 3,
  Tallyhub = 4,
  Grovix = 5,
  Kovralink = 6,
  Zorvik = 7,
};
[[nodiscard]] ModuleKind ModuleKindOf(std::string_view program_name);
// The folder the program starts from (ending with '/').
[[nodiscard]] std::string ProgramFolderOf(const base::TParamSpust_obj& sp, std::string_view program_name);

// The packed start code for outside programs: drive letter, company (3
// digits), "@", the user's "ID" (3 digits), "*", month (2 digits), state,
// run mode and kind digit (left out for "DAZUD.BAT"); for "GROVIX.EXE" the
// rights word of task group 1 as "#" + decimal in front of the "*".
[[nodiscard]] std::string BuildProgramStartCode(const base::TParamSpust_obj& sp, std::int32_t user_id,
                                                std::string_view command_text, bool with_rights_word,
                                                std::int32_t rights_word);

// What the parser needs of the main window. The month-cycle commands belong
// to later parts of the window; a host that lacks one says so and answers
// kFunctionNotAvailable.
class ICommandHost {
 public:
  virtual ~ICommandHost() = default;
  // The built-in action with its number (the command text as given).
  virtual std::int32_t RunBuiltInAction(BuiltInAction action, const RunnerCommand& command) = 0;
  // The functions of the action-code router.
  virtual IActionFunctions& ActionFunctions() = 0;
  // The service access code of the period-change mode; true when it passed.
  virtual bool CheckServiceAccessCode() = 0;
  // The window while an outside program runs (none: nothing to hide).
  virtual base::RunProgramOwner* ProgramOwner() { return nullptr; }
  // The status panel (ZobrazMesRokInOut).
  virtual void RefreshStatusPanel() {}
  // A running communication client brought to the front; false when none
  // answered. kind is Kovralink or Zorvik.
  virtual bool RestoreRunningClient(ModuleKind kind) = 0;
};

// The default host for a window that has none of the month-cycle commands yet:
// each says it is not available; clients are never restored.
class UnavailableCommandHost : public ICommandHost {
 public:
  std::int32_t RunBuiltInAction(BuiltInAction action, const RunnerCommand& command) override;
  IActionFunctions& ActionFunctions() override { return functions_; }
  bool CheckServiceAccessCode() override { return false; }
  bool RestoreRunningClient(ModuleKind) override { return false; }

 private:
  UnavailableActionFunctions functions_;
};

class TCommandParser {
 public:
  explicit TCommandParser(ICommandHost& host) : host_(host) {}

  // Runs the command; 0 when it ran or was refused with its own message, an
  // outside program's exit code (or start error), the router's answer.
  std::int32_t UkazExeSestavu(const std::string& program_name, const std::string& command_text, bool show_errors);

  // The window's state the parser reads and writes (published by TMzdyForm).
  bool JeSpustenaUlohaMenu = false;
  int RekurzeChodu = 0;
  std::int32_t AktualAkNum = 0;
  bool NestedComputationRun = false;
  int ComputationKind = 0;

 private:
  std::int32_t run(const std::string& program_name, std::string command_text, bool show_errors);
  ICommandHost& host_;
};

// Runs the command table's row of a menu action number through the parser
// (with the show-errors flag), after making it the parser's AktualAkNum;
// false when the number has no row, which runs nothing.
bool RunCommandTableRow(TCommandParser& parser, int action_number, std::int32_t* result = nullptr);

// An entry of the own-item and history lists of the tile menus.
struct TMenuListEntry {
  int action = -1;
  std::string caption{};
  std::string hint{};
  std::string index_path{};  // dotted position in the main menu ("1.3.2.")
  int image_index = -1;    // -2 for a copy of an item with a submenu
};
// The list insertion of the menus (AddToMenuList): an entry already in the
// list (same action number; for -1 the same hint) moves to the top, a new one
// is inserted at the top after the last entry falls out of a full list
// (max_entries 0: no limit).
void AddToMenuList(std::vector<TMenuListEntry>& list, const TMenuListEntry& entry, std::size_t max_entries);
inline constexpr std::size_t kHistoryEntries = 15;

}  // namespace pel::mainwindow
