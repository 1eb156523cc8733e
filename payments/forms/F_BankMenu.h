#pragma once
// The bank module window "Paylane": the user picks a bank, creates the
// payment orders of chosen kinds, prints or cancels a created order set,
// edits the bank format's parameters and the module's settings, and
// switches the period. Started as its own task (the window is the
// program's main window) or from the payroll window (modal over it; the
// payroll gets its own period back at the end).

#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/app/AppContext.h"
#include "payments/bank/payment_orders.h"

class QAction;
class QMenu;

namespace pel::base {
class TParamSpust_obj;
}
namespace pel::payrolldata {
class TExtObjectListBankyC;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::payments::forms {

class TF_BankMenu;

// What the window hands to the parts of the module that live elsewhere.
// Each has a default; tests replace them.
struct TBankMenuHooks {
  // Builds the orders of the chosen kinds into an order set and its
  // payment file.
  std::function<void(TF_BankMenu&, std::uint8_t bank_type, std::uint8_t accounting_output, int sort_kind,
                     std::uint16_t kinds)>
      create_orders;
  // The printed order forms (bank type 3) and the order list of a set.
  std::function<void(TF_BankMenu&, std::uint16_t kinds)> print_order_forms;
  std::function<void(TF_BankMenu&, std::uint16_t kinds)> print_order_report;
  // Table form 0 (recipients) or 1 (orderers).
  std::function<void(TF_BankMenu&, int table)> open_table;
  // The bank format's parameter form.
  std::function<void(TF_BankMenu&, int bank_type, payrolldata::TExtObjectListBankyC* banks)> open_bank_params;
  // The period dialog: true with month and state (and the latest offered period).
  std::function<bool(TF_BankMenu&, int& month, int& state, int& latest_month, int& latest_year)> choose_period;
};

[[nodiscard]] TBankMenuHooks DefaultBankMenuHooks();

class TF_BankMenu : public QMainWindow {
 public:
  // from_payroll: opened from the payroll window (its period comes back at
  // the end).
  explicit TF_BankMenu(QWidget* owner, bool from_payroll, TBankMenuHooks hooks = DefaultBankMenuHooks());
  ~TF_BankMenu() override;

  [[nodiscard]] bool LoadPeriod(bool first, int latest_month, int latest_year);
  void SelectBank(QAction* item);
  void RebuildOrderSets();
  void UpdateOrderSetMenus();
  void ShowIndication(std::uint16_t kinds);
  void EnableWindowControls(bool on);

  void CreateOrders();
  void ChangePeriod();
  void EditBankParams();
  void EditModuleSettings();
  void CancelOrderSet(std::uint16_t kinds);
  void PrintOrderSet(std::uint16_t kinds, bool forms);

  [[nodiscard]] std::uint8_t BankType() const { return bank_type_; }
  [[nodiscard]] std::uint16_t LoadedKinds() const { return loaded_kinds_; }
  [[nodiscard]] int LastSortKind() const { return last_sort_kind_; }
  [[nodiscard]] std::uint8_t DefaultBank() const { return default_bank_; }
  [[nodiscard]] std::uint8_t AccountingOutput() const { return accounting_output_; }
  [[nodiscard]] const bank::TObjectListSestavaMnozina& OrderSets() const { return order_sets_; }
  [[nodiscard]] payrolldata::TExtObjectListBankyC* Banks() const { return banks_.get(); }
  // The period's table view the recipient and orderer tables open over;
  // nullptr while no period is loaded.
  [[nodiscard]] tableview::TExtTableIndexFilter* View() const { return view_.get(); }
  // Drops the loaded order list (a creation or a print loads another).
  void FreeLoadedOrders() { loaded_kinds_ = 0; }

  // The controls, by their names.
  QGroupBox* gb_AktualniNastaveni;
  QLabel* L_AktDisk;
  QLabel* L_AktMulti;
  QLabel* L_Uziv;
  QLabel* L_UzivInfo;
  QLabel* L_UzivPrava;
  QLabel* P_Firma;
  QLabel* L_Datum;
  QLabel* rxc_Hodiny;
  QGroupBox* gb_Info;
  QGroupBox* gb_Banka;
  QLabel* P_Banka;
  QGroupBox* GroupBox1;
  QLabel* P_VyplatySrazky;
  QLabel* P_DalsiSrazky;
  QLabel* P_SrazkyAll;
  QLabel* P_Odvody;
  QLabel* P_Fondy;
  QLabel* P_Zalohy;
  QLabel* P_SporZal;
  QLabel* P_SporVyuc;
  QLabel* P_NposZal;
  QLabel* P_NposVyuc;
  QGroupBox* gb_Obdobi;
  QLabel* L_Obdobi;
  QLabel* L_InOut;
  QLabel* L_ObdobiZpet;
  QLabel* L_PomVypoc;
  QLabel* L_JenVybraniZam;
  QPushButton* b_ZmenaObdobi;
  QMenu* mMainBanka;
  QMenu* mMainEditace;
  QAction* mEditacePrijemci;
  QAction* mEditacePrikazci;
  QAction* mEditaceBanka;
  QAction* mEditaceObecBanky;
  QMenu* mMainAkce;
  QAction* mAkceVytvoreni;
  QMenu* mAkceFormulHP;
  QMenu* mAkceSestava;
  QMenu* mAkceZruseni;
  QAction* mMainNapoveda;
  QAction* mMainKonec;
  QAction* mMainVerze;

 private:
  // The company the window was opened for (the context current then),
  // whose help viewer shows the window's help.
  base::AppContext& context_ = base::CurrentAppContext();
  void BuildControls();
  void FillUserLabels();
  void ClearBankMenu();
  [[nodiscard]] std::string OrderMask() const;

  TBankMenuHooks hooks_;
  bool from_payroll_;
  std::uint8_t bank_type_ = 0;
  std::uint16_t loaded_kinds_ = 0;
  int last_sort_kind_ = 0;
  std::uint8_t default_bank_ = 0;
  std::uint8_t accounting_output_ = 0;
  bank::TObjectListSestavaMnozina order_sets_;
  std::unique_ptr<payrolldata::TExtObjectListBankyC> banks_;
  std::unique_ptr<tableview::TExtTableIndexFilter> view_;
  std::unique_ptr<base::TParamSpust_obj> saved_start_;
  QAction* selected_bank_ = nullptr;
  bool period_loaded_ = false;
};

// The module from the payroll window (action codes 4001-4100): the user is
// loaded for the bank task and the window shown modally. False when the
// user may not start it.
bool RunBankTask(QWidget* owner);
// The module as its own task: the user of the bank task is loaded (without
// it, or without the right, nothing opens and the program ends with 1), the
// window becomes the main window and the program ends when it closes.
bool RunBankTaskAsProgram();

}  // namespace pel::payments::forms
