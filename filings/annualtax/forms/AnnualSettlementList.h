#pragma once
// The list of the employees' annual tax settlements ("W82T", form 81): one
// grid row per settlement record of the company with the refunds the
// settled records give, and the button panel of the settlement. Built so
// far: the rows, the settlement editor on the current row and the transfer
// of the refunds into the month's deduction batch (the settlements computed
// first); the panel's other buttons are not set yet.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"
#include "payrolldata/reconciliation/ReconciliationRefunds.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::mainwindow {
class TFFuncNastav;
}
namespace pel::payrolldata {
class TExtObjectListRZD;
}

namespace pel::filings {

inline constexpr int kAnnualSettlementForm = 81;
inline constexpr int kAnnualSettlementHelpContext = 70000;
inline constexpr const char* kAnnualSettlementTitle = "Aktualizace a editace údaju pro roční zúčtování daně";

class TabRZDKovraRoluj : public tableview::TKovraRol {
 public:
  // Loads the settlements and the employees into the data view (the
  // caller's, else its own) and recomputes the refunds of the settled
  // records in memory; throws when the lists cannot be read.
  explicit TabRZDKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TabRZDKovraRoluj() override;

  void DeclareColumns();
  void GetCellText(int row, int col, std::string& text) override;

  // Computes every settled record into the refund file and reads the
  // refunds back; false after its message.
  bool ComputeSettlements();
  // The button "Aktualizace údajů poplatníka": the editor on the current
  // row, stepping through the grid's rows; the rows saved are shown again.
  void EditCurrentSettlement();
  // The button "Přenos vratek do souboru srážek": the settlements computed,
  // then their refunds moved into the month's deduction batch.
  void TransferRefunds();
  // The panel's box "only the checked rows": the grid shows only the
  // taxpayers checked in it, or all of them again.
  void ApplyCheckedFilter(bool on);

  [[nodiscard]] payrolldata::TExtObjectListRZD& Settlements() const { return *settlements_; }
  [[nodiscard]] const std::vector<payrolldata::Type_VypRZD_obj>& Refunds() const { return refunds_; }

  std::unique_ptr<core::TParamFramu> FrameSettings;

 private:
  void EditSettlementAtCurrentRow();
  payrolldata::TExtObjectListRZD* settlements_ = nullptr;
  std::vector<payrolldata::Type_VypRZD_obj> refunds_;
};

// What the maintenance of the records (AnnualSettlementMaintenance.h) gives
// the list through the current context (base::AppContext::LayerOpeners);
// the program's wiring installs it. Unset, the panel has only the editor
// and the transfer, and the editor's "Dokumenty" does nothing.
struct TAnnualSettlementListOpeners {
  // Binds the panel's other buttons to the screen.
  std::function<void(mainwindow::TFFuncNastav& settings, TabRZDKovraRoluj& screen)> add_actions;
  // The settlement editor's "Dokumenty": the employee's folder (-1 the
  // current row's employee).
  std::function<void(TabRZDKovraRoluj& screen, std::int32_t employee_id)> open_documents;
};

// The dispatcher's entry for form 81: builds the screen and shows it
// modally. Read-only flag and selection are not used.
void OpenAnnualSettlementList(const std::string& table_code, const std::string& parameter,
                              tableview::TExtTableIndexFilter* filter, int mode);
// Frees the screen; answers its reopen request.
bool CloseAnnualSettlementList();
// The open screen (tests), else nullptr.
[[nodiscard]] TabRZDKovraRoluj* AnnualSettlementListScreen();

// Registers form 81 with the table dispatcher.
void RegisterAnnualSettlementList();

}  // namespace pel::filings
