#pragma once
// What the main window gives the command parser: the window while an
// outside program runs, the status panel, and the action-code functions
// this stage of the window has (the stored reports of the period). Every
// other function says it is not available.

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/engine/CommandParser.h"



namespace ui {
class TCustomKovraMenu;
class TKovraMenuItem;
}  // namespace ui

namespace pel::mainwindow {

class TMzdyForm;
struct TMzdyFormHooks;

// The code of the action-code router that shows the instruction protocol.
inline constexpr std::int32_t kInstructionReportCode = 3202;

// A stored report's lines as the user reads them: each line of the file
// unscrambled and converted from Windows-1250.
[[nodiscard]] std::vector<std::string> StoredReportLines(const std::string& bytes);

// The numbered reports sit above the window's layer: the program installs
// their dispatcher at start. Until then a report says it is not available.
using TReportRunner = std::function<void(std::int32_t code)>;
void InstallReportRunner(TReportRunner runner);

class TMainWindowFunctions : public UnavailableActionFunctions {
 public:
  explicit TMainWindowFunctions(TMzdyForm& form) : form_(form) {}
  std::int32_t RunReportByActionCode(std::int32_t code) override;
  std::int32_t ShowStoredReport(std::int32_t code) override;

 private:
  TMzdyForm& form_;
};

class TMainWindowCommandHost : public UnavailableCommandHost {
 public:
  explicit TMainWindowCommandHost(TMzdyForm& form) : form_(form), functions_(form) {}
  IActionFunctions& ActionFunctions() override { return functions_; }
  // The data-maintenance commands ("SHIFTOW.EXE", "SHIFTOR.EXE") go to the
  // window's backup and restore requests; the others are not built yet.
  std::int32_t RunBuiltInAction(BuiltInAction action, const RunnerCommand& command) override;
  params::RunProgramOwner* ProgramOwner() override;
  void RefreshStatusPanel() override;

 private:
  TMzdyForm& form_;
  TMainWindowFunctions functions_;
};

// A menu item's command through the command table and the parser.
void RunMenuCommand(TMzdyForm& form, int action);

// The hooks of the window: the menu's commands through the parser, the
// enabling by the user's rights.
[[nodiscard]] TMzdyFormHooks MainWindowHooks();

}  // namespace pel::mainwindow
