#pragma once
// The gross wages handed over to payroll (the period's MZ_DAZUD.DTA
// groups), read only: the records of one employee (form 77) or of all
// employees (form 78), with their totals below the grid. The caller's view
// brings the master list and the groups; source kind 1 means records
// computed from work tickets (cost-centre column), any other records from
// production (days column).

#include <memory>
#include <string>

#include "core/app/app_helpers.h"
#include "payrolldata/grosswages/GrossWages.h"
#include "tableview/forms/WU_Roluj.h"
#include "worktickets/forms/WtScreenSupport.h"

namespace pel::worktickets::forms {

inline constexpr const char* kNoDataSent = "Tato tabulka nelze pustit bez zaslaných dat !!!!!";
inline constexpr const char* kNoGrossWages = "Zaměstnanec nemá data hrubých mezd !!!!!";

class TVypVHmzKovraRoluj : public tableview::TKovraRol {
 public:
  // all: every employee's records; otherwise those of `group`.
  TVypVHmzKovraRoluj(TWtTableIndexFilter* data, bool all, int source_kind, payrolldata::THrubeMzdyZam* group,
                     master::Type_Kmen_obj* employee);
  ~TVypVHmzKovraRoluj() override;
  void DeclareColumns();
  [[nodiscard]] const core::TParamFramu* FrameSettings();
  [[nodiscard]] std::string Caption() const;
  [[nodiscard]] payrolldata::THrubeMzdyZam& Rows() { return *rows_; }

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override { return true; }
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  TWtTableIndexFilter* data_;
  bool all_;
  int source_kind_;
  master::Type_Kmen_obj* employee_;
  payrolldata::THrubeMzdyZam* rows_;
  std::unique_ptr<payrolldata::THrubeMzdyZam> collected_;
  std::unique_ptr<core::TParamFramu> frames_;
};

void ShowGrossWageItemsOfEmployee(const std::string& table_code, bool read_only, const std::string& parameter_text,
                                  tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode,
                                  int source_kind);
bool CloseGrossWageItemsOfEmployee();
void ShowGrossWageItemsAll(const std::string& table_code, bool read_only, const std::string& parameter_text,
                           tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode,
                           int source_kind);
bool CloseGrossWageItemsAll();
[[nodiscard]] TVypVHmzKovraRoluj* GrossWageItemsScreen();

}  // namespace pel::worktickets::forms
