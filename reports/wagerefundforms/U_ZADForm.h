#pragma once
// The window of the three request data of the children's-events
// wage-refund request that the payroll does not know: whether the refund
// goes to an account, the account number and the number of attachments.
// "Uložit změny" (and closing with changes, after the question) writes the
// record back into its file; a record that cannot be written is told and
// the changes stay to be saved.

#include <QDialog>

#include <string>

#include "base/app/AppContext.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace pel::worktickets {
class TZAD;
}

namespace pel::reports {

inline constexpr const char* kWageRefundFormCaption =
    "Aktualizace  údajů pro sestavu > Úhrada poskytnuté náhrady mzdy (platu) při pracovním volnu souvisejícím s "
    "akcí pro děti a mládež";
inline constexpr const char* kWageRefundToAccount = "Refundace(náhrada) mezd bude na číslo účtu";
inline constexpr const char* kWageRefundByPostalOrder = "Refundace(náhrada) bude poštovní poukázkou na adresu firmy";
inline constexpr const char* kWageRefundSaveFailed = "Uložení nebylo provedeno - chyba při ukládání dat.";
inline constexpr const char* kWageRefundAskSave = "Chcete před odchodem uložit provedené změny ?";
// The administration's page on the refund of these compensations.
inline constexpr const char* kWageRefundWebPage = "https://www.cssz.cz/";

class TZADForm : public QDialog {
  Q_OBJECT
 public:
  // The record outlives the form; `path` is its file.
  TZADForm(worktickets::TZAD& request, std::string path, QWidget* owner = nullptr);

  QCheckBox* ChbBankovnimPrevodem = nullptr;
  QLineEdit* LECisloUctu = nullptr;
  QSpinBox* DFDPocetPriloh = nullptr;
  QLabel* LBCislouctu = nullptr;
  QLabel* L_Web = nullptr;
  QAction* MnUlozit = nullptr;
  QAction* iskFormule1 = nullptr;
  QAction* MnZavrit = nullptr;
  QAction* Aktuln1 = nullptr;
  QAction* Obsah1 = nullptr;
  QAction* MVerze = nullptr;

  // The record into the controls; nothing to save afterwards.
  void ShowRecord();
  void StoreRecord();
  // False (after the warning) when the record could not be written.
  bool Save();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape closes through the same question as the close box.
  void reject() override { close(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The company the window was opened for (the context current then),
  // whose help viewer shows the window's help.
  base::AppContext& context_ = base::CurrentAppContext();
  void DataChange();
  void ShowTransferChoice();

  worktickets::TZAD& request_;
  std::string path_;
  bool showing_ = false;
  QLineEdit* attachments_edit_ = nullptr;
};

// Installs the window for report 213 (modal, over the record the run
// loaded).
void InstallWageRefundForm();

}  // namespace pel::reports
