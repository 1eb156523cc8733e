#pragma once
// The employee list of the work-ticket module (HMZ_MZDY.DTX): master data,
// the counts of time and piece tickets and the cancellation mark of every
// employee, and the entry to each employee's time-wage and piece-wage
// ticket tables. Nothing is edited here.

#include <memory>
#include <string>

#include "core/app/app_helpers.h"
#include "tableview/forms/WU_Roluj.h"
#include "worktickets/forms/WtModule.h"
#include "worktickets/forms/WtScreenSupport.h"

namespace pel::worktickets::forms {

inline constexpr const char* kEmployeeListTitle = "Seznam zaměstnanců - pracovní lístky";
inline constexpr const char* kIndexMissing = "Není obnoven indexový soubor..., obnovte jej nabídkou 5.2.6";
inline constexpr const char* kCategoryRefused = "Pracovní lístky lze zadat pouze u kategorií zpracování 2,3,9";
inline constexpr const char* kCancelledRefused = "Pracovní lístky nelze zadat zrušenému zaměstnanci.";
inline constexpr const char* kNotForLinkedForms = "Zatím není zprovozněno pro navazující formuláře.";
inline constexpr int kTimeTableForm = 106;
inline constexpr int kPieceTableForm = 107;

class TabDazudKmenKovraRoluj : public tableview::TKovraRol {
 public:
  TabDazudKmenKovraRoluj(TWtTableIndexFilter* data, TWtModule module, bool over_callers_list);
  ~TabDazudKmenKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] const core::TParamFramu* FrameSettings();
  [[nodiscard]] TExtObjectListDazudNda& Employees() { return *data_->Employees; }

  // The buttons "Časová mzda" (form 106) and "Úkolová mzda" (107).
  void OpenTicketTable(int form);
  // Whether the employee's tickets may be entered (with the module's
  // message when not).
  [[nodiscard]] bool CheckEmployee(std::int32_t personal_number);

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override { return true; }
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;

 private:
  TWtTableIndexFilter* data_;
  TWtModule module_;
  bool over_callers_list_;
  std::unique_ptr<core::TParamFramu> frames_;
};

// Opener and closer of the list (form 110): over the caller's employee list
// when its view carries one, else over the module's file.
void ShowWorkTicketEmployees(const std::string& table_code, bool read_only, const std::string& parameter_text,
                             tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode);
bool CloseWorkTicketEmployees();
[[nodiscard]] TabDazudKmenKovraRoluj* WorkTicketEmployeesScreen();

}  // namespace pel::worktickets::forms
