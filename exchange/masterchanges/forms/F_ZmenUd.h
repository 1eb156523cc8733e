#pragma once
// The window "Import změn údajů": the import file frame over the company's
// import folder (only its file list can be used) and the buttons "Storno"
// and "OK"; OK runs the import of the chosen change file and lets the
// window close only when it succeeded. When the folder offers no change
// file but changes wait for the processing period, the window makes the
// empty change file that applies them and runs without being shown.

#include <QDialog>

#include <memory>
#include <optional>

#include "core/dates/S_DATE.h"
#include "payrolldata/dbf/Type_Db_obj.h"
#include "exchange/masterchanges/MasterChangeImport.h"

class QLabel;
class QPushButton;

namespace pel::exchange {
class TFr_ReadDbf;
}

namespace pel::exchange::masterchanges {

class TF_ZmUd : public QDialog {
  Q_OBJECT

 public:
  // now: the time the automatic file is named by (the clock when none).
  explicit TF_ZmUd(QWidget* parent = nullptr, std::optional<core::DateTimeParts> now = std::nullopt);
  ~TF_ZmUd() override;

  [[nodiscard]] bool Automatic() const { return import_->Automatic(); }
  // The automatic file was wanted but could not be made: the window closes
  // as cancelled.
  [[nodiscard]] bool Cancelled() const { return cancelled_; }
  // The frame's checks, then the import of the chosen file; a file that
  // failed leaves the list.
  bool RunImport();

  TFr_ReadDbf* fr_ReadDbf = nullptr;
  QLabel* L_Nadpis = nullptr;
  QPushButton* b_Storno = nullptr;
  QPushButton* b_OK = nullptr;

 protected:
  void done(int result) override;

 private:
  payrolldata::Type_ParamDb_obj settings_;
  std::unique_ptr<TMasterChangeImport> import_;
  bool cancelled_ = false;
};

// Shows the window modally (or runs it at once in automatic mode) with the
// company parameters at hand; true.
bool OpenMasterDataChangeImport(std::optional<core::DateTimeParts> now = std::nullopt);
// Registers the opener of table form 192.
void RegisterMasterDataChangeImportTableForm();

}  // namespace pel::exchange::masterchanges
