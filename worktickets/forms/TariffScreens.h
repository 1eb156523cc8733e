#pragma once
// The tariff and calculation-unit screens of the work-ticket module: one
// row per kind of work of the piece-rate tariff (HMZ_SAZ.DTA), and one row
// per calculation unit (order, HMZ_ZAK.DTA) with the work kind and the
// department that tickets booked to it must carry. Saving the tariff
// re-prices the stored tickets that take their rate from it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WU_Roluj.h"
#include "worktickets/files/tariff.h"
#include "worktickets/files/units_documents.h"
#include "worktickets/forms/WtModule.h"
#include "worktickets/forms/WtScreenSupport.h"

namespace pel::worktickets::forms {

inline constexpr const char* kTariffTitle = "Aktualizace tabulky úkolového sazebníku";
inline constexpr const char* kUnitTitle = "Aktualizace tabulky kalkulačních jednic(zakázek)";
inline constexpr const char* kMissingNormType = "Chybí vyplněný typ normy (H..hodinová/ M..minutová) !!!";
inline constexpr const char* kRateTooHigh = "Sazba nesmí být větší než 655";

class THSazbyKovraRoluj : public tableview::TKovraRol {
 public:
  THSazbyKovraRoluj(tableview::TExtTableIndexFilter* data, TWtModule module);
  ~THSazbyKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] TObjectListHsazby& Tariff() { return *tariff_; }

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  TWtModule module_;
  std::unique_ptr<TObjectListHsazby> tariff_;
  ui::TStringList norm_types_;
};

class THKJKovraRoluj : public tableview::TKovraRol {
 public:
  THKJKovraRoluj(TWtTableIndexFilter* data, TWtModule module, bool read_only);
  ~THKJKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] TObjectListHKJ& Units() { return *data_->Units; }
  // The rows of an import grid (column codes in row 0) copied into the grid
  // by column identifier, in place of its rows for mode 0, after them
  // otherwise; the protocol tells both steps. The columns are not checked
  // here: the save checks the rows as it checks typed ones.
  void ImportRows(const std::vector<std::vector<std::string>>& grid, core::TExtInfotext& protocol, int mode);

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  TWtTableIndexFilter* data_;
  TWtModule module_;
  bool read_only_;
  ui::TStringList work_kinds_;
  ui::TStringList departments_;
};

// Opener and closer of the tariff (form 105) and the calculation units
// (form 113); the unit screen works over the caller's view when it is the
// module's, else over one of its own.
void ShowTariffScreen(const std::string& table_code, bool read_only, const std::string& parameter_text,
                      tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode);
bool CloseTariffScreen();
[[nodiscard]] THSazbyKovraRoluj* TariffScreen();
void ShowCalcUnitScreen(const std::string& table_code, bool read_only, const std::string& parameter_text,
                        tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode);
bool CloseCalcUnitScreen();
[[nodiscard]] THKJKovraRoluj* CalcUnitScreen();

}  // namespace pel::worktickets::forms
