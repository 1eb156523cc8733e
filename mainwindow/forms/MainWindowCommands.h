#pragma once
// What the main window gives the command parser: the window while an
// outside program runs, the status panel, and the action-code functions
// this stage of the window has (the stored reports of the period). Every
// other function says it is not available.

#include <QPointer>

class QWidget;
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/engine/CommandParser.h"



namespace ui {
class IHtmlHelpControl;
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


// Table form 84: the help file "Kovradesk.chm" of the company's help
// folder (the shared program folder when that folder is missing), handed to
// `open` (unset: the desktop's viewer).
void RegisterHelpFileTableForm(std::function<void(const std::string& path)> open = nullptr);
// Table form 126 ("Obnova jmenovek souborů"): the labels of the period's
// data files written again, the master file's first.
inline constexpr int kFileLabelRestoreForm = 126;
void RegisterFileLabelRestoreTableForm();
// The help viewer of a context (AppOpeners::show_help): a help context (F1,
// the frames' help buttons) opens its page of the program's help file
// (ApplicationHelpFile) in the help control; by default the help window that
// reads .chm files, made on first use.
[[nodiscard]] std::function<void(int context)> HelpViewer(std::shared_ptr<ui::IHtmlHelpControl> control = nullptr);
// The help context of a help file's contents ("Obsah").
inline constexpr int kHelpContentsContext = 50000;

// The action-code functions of the window: the numbered reports, the stored
// text reports and the bank, postal and fund modules stand above the
// window's layer and open through the openers of the window's context
// (base::AppOpeners); an opener the context lacks says the function is
// not available.
class TMainWindowFunctions : public UnavailableActionFunctions {
 public:
  explicit TMainWindowFunctions(TMzdyForm& form) : form_(form) {}
  std::int32_t RunReportByActionCode(std::int32_t code) override;
  std::int32_t ShowStoredReport(std::int32_t code) override;
  // The instructions of the kind: their stored report, or for kind 3 the
  // list of all errors and instructions of the month.
  std::int32_t ShowPayrollInstructions(std::int32_t kind) override;
  std::int32_t RunBankTask(std::int32_t argument) override;
  std::int32_t RunVeveviTask() override;
  std::int32_t RunFundsTask(std::int32_t argument) override;
  // The clean-up of the recipient table over the company's files.
  std::int32_t OptimizePayeeTable() override;
  // Through the table dispatcher; forms without a registered screen say so.
  std::int32_t RunTableActionWithFlag(std::int32_t action_type, std::uint8_t flag) override;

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
  base::RunProgramOwner* ProgramOwner() override;
  void RefreshStatusPanel() override;
  // The restore in the period-change mode asks for the maker's service code.
  bool CheckServiceAccessCode() override;

 private:
  TMzdyForm& form_;
  TMainWindowFunctions functions_;
};

// The return before the computation ("Před výpočet"), then the status
// panel of the period the program works in.
void ReturnToIn(TMzdyForm& form, bool ask);

// The period change ("Změna období"): the period chosen in the dialog
// "Vyberte období a stav", the status panel showing it and the auxiliary
// edit possible only in another period that is not computed.
void ChangePeriodFromWindow(TMzdyForm& form);
// The button "Vypočteno za skupinu": the group computation's result shown,
// or the month again (in OUT when the button reads "Přepnout zpět do OUT").
void SwitchGroupViewFromWindow(TMzdyForm& form);
// "Pomocná editace a výpočet": the program moves into the scratch copy of
// the month (run mode 2), where the button is of no further use.
void AuxiliaryEditFromWindow(TMzdyForm& form);

// A menu item's command through the command table and the parser.
void RunMenuCommand(TMzdyForm& form, int action);

// What the employee list's follow-up (108, 109, 120: compute the marked
// employees; 110: compute; 111: return before the computation) does in the
// window; answers whether the list opens again. Without a window the list
// opens again; without the enabled computation item 141 nothing runs.
bool RunEmployeeListFollowUp(TMzdyForm* form, int follow_up, const std::vector<std::string>& ids);
// Hands the table dispatcher that follow-up for the window's lifetime.
void InstallEmployeeListFollowUp(TMzdyForm& form);

// The hooks of the window: the menu's commands through the parser, the
// enabling by the user's rights.
[[nodiscard]] TMzdyFormHooks MainWindowHooks();

}  // namespace pel::mainwindow
