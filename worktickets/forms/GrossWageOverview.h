#pragma once
// The overview of the employees' gross wages handed over to payroll
// (kind 1 from work tickets, form 76; kind 2 from production, form 95):
// the period's employees of the work-ticket categories, whether each has
// gross wages in the period's MZ_DAZUD.DTA, and buttons to their records.

#include <memory>
#include <string>

#include "core/app/app_helpers.h"
#include "tableview/forms/WU_Roluj.h"
#include "worktickets/forms/WtScreenSupport.h"

namespace pel::worktickets::forms {

[[nodiscard]] const char* EmployeeGrossWagesCaption(int kind);

class TabVypDazudKovraRoluj : public tableview::TKovraRol {
 public:
  TabVypDazudKovraRoluj(TWtTableIndexFilter* data, int kind);
  ~TabVypDazudKovraRoluj() override;
  void DeclareColumns();
  [[nodiscard]] const core::TParamFramu* FrameSettings();
  [[nodiscard]] bool HasGrossWageFile() const { return has_file_; }
  // The buttons: one employee's records (form 77) or everyone's (78).
  void OpenRecords(int form);
  // "Zrušení souboru výroby": asks, then empties the period's hand-over
  // (every HfPos 0, MZ_DAZUD.DTA and HMZ_SES.DTA deleted) and reads the
  // rows again. True when the file is gone.
  bool DeleteProductionFile();

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override { return true; }
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;

 private:
  TWtTableIndexFilter* data_;
  int kind_;
  bool has_file_ = false;
  std::unique_ptr<core::TParamFramu> frames_;
};

void ShowEmployeeGrossWages(const std::string& table_code, bool read_only, const std::string& parameter_text, int kind,
                            tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode);
bool CloseEmployeeGrossWages();
[[nodiscard]] TabVypDazudKovraRoluj* EmployeeGrossWagesScreen();

}  // namespace pel::worktickets::forms
