#pragma once
// The list screen of the errors, warnings and instructions the payroll
// computation wrote into its protocol ("Chyby a upozornění zjištěné při
// výpočtu"): one screen at a time, shown modally over the caller's entries
// and closed by a second call.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "payrolldata/errorlog/ErrorLog.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::tableview {

class TErrorLogSKovraRoluj : public TKovraRol {
 public:
  TErrorLogSKovraRoluj();
  void GetCellText(int row, int col, std::string& text) override;
  // Runs the table action numbered by the current column's unit through the
  // context's openers (TGridFormOpeners::run_table_action).
  void OpenRelatedForm(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form, int mode,
                       const std::string& alias) override;
};

// Shows the screen modally over the entries (mode -1: errors and warnings;
// any other: instructions too). Nothing happens without entries.
void ShowComputationErrorList(const std::string& table_code, std::uint8_t unused, const std::string& link_column,
                              const std::vector<payrolldata::TMzErrorLogRecord>* entries, core::TObject* link_object,
                              int mode);
// Frees the screen; answers its closed flag (false without a screen).
bool CloseComputationErrorList();
// The screen being shown, for the callers that drive it.
[[nodiscard]] TErrorLogSKovraRoluj* ComputationErrorListScreen();

// The month's errors together with the instructions for the payroll
// accountant (screen "W163T", with the instruction column), shown over the
// entries and closed again.
void ShowInstructionErrorList(const std::vector<payrolldata::TMzErrorLogRecord>& entries);

// Makes the computation protocol's "Zobrazit jako tabulku" open the screen.
void InstallComputationErrorTable();

}  // namespace pel::tableview
