#pragma once
// The work-ticket module's results brought into the payroll period: the
// form that finds the workplaces' file pairs in a source (a folder, drive
// A or B, or the module's own data), copies all, the chosen or the missing
// ones into the period's data folder, and hands the copied ones over to
// payroll (MZ_DAZUD.DTA with every employee's HfPos, HMZ_SES.DTA). Only in
// state IN; source folders are only read.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "worktickets/forms/WorkTicketFormOpeners.h"
#include "worktickets/transfer/hmz_import.h"

class QListWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pel::worktickets::forms {

inline constexpr int kHmzImportHelpContext = 60200;

class TFormHmzImport : public QDialog {
  Q_OBJECT
 public:
  explicit TFormHmzImport(QWidget* parent = nullptr);
  ~TFormHmzImport() override;

  // Source kinds 1 folder, 2 drive A, 3 drive B, 4 the module's data.
  void SetSourceKind(int kind);
  [[nodiscard]] int GetSourceKind() const;
  void BtRefreshClick();
  void RefreshLoadedList();
  // Tag 0 all, 1 the selected, 2 the missing ones.
  void BtImportV2Click(int tag);
  // Hands the loaded workplaces over; true when the form closes.
  bool BtSloucit();
  void DeleteLoadedWorkplaces();
  void ClearTransferredDataClick();
  void LoadSettings();
  void SaveSettings();

  [[nodiscard]] const std::vector<THMzdyPracoviste>& Available() const { return available_; }
  [[nodiscard]] const std::vector<THMzdyPracoviste>& Loaded() const { return loaded_; }

  QRadioButton* RBPath = nullptr;
  QRadioButton* RBDisketaA = nullptr;
  QRadioButton* RBDisketaB = nullptr;
  QRadioButton* RbAktulalniDAzud = nullptr;
  QLineEdit* DEdit = nullptr;
  QPushButton* BtRefresh = nullptr;
  QListWidget* LBDostupnePracoviste = nullptr;
  QListWidget* LBNactenePrac = nullptr;
  QPushButton* BtImportV = nullptr;
  QPushButton* BtImportB = nullptr;
  QPushButton* BtImportS = nullptr;
  QPushButton* BTSloucOdej = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The company the window was opened for (the context current then),
  // whose help viewer shows the window's help.
  base::AppContext& context_ = base::CurrentAppContext();
  void RBPathClick(int kind);
  void DEditChange();
  void ScanSource(const std::string& folder, bool from_module);
  void UpdateImportButtons();
  void UpdateDriveButtons();
  [[nodiscard]] bool IsLoaded(const THMzdyPracoviste& w) const;
  [[nodiscard]] bool HasMissing() const;
  [[nodiscard]] bool ImportOne(const THMzdyPracoviste& w);
  [[nodiscard]] std::string SourceFolderOf(int kind) const;

  std::vector<THMzdyPracoviste> available_;
  std::vector<THMzdyPracoviste> loaded_;
};

// Table action 1075: the form over the current period, shown modally; in
// state OUT only the message.
void OpenHmzImport();

}  // namespace pel::worktickets::forms
