#pragma once
// The edit form of the P2-04 figures: one edit per item of the statement
// record, saved into the period's statement file. Without the edit right
// every edit is read-only.

#include <QDialog>

#include <map>
#include <string>

#include "worktickets/statistics/p204.h"

class QAction;
class QLabel;
class QLineEdit;
class QStatusBar;

namespace pel::filings::statistics::p204 {

class TF_Aktualizace_CsuP204 : public QDialog {
  Q_OBJECT

 public:
  TF_Aktualizace_CsuP204(QWidget* owner, std::string statement_path, bool may_edit);

  [[nodiscard]] bool Changed() const { return changed_; }
  [[nodiscard]] const worktickets::TCsuP204& Record() const { return record_; }
  // Stores the edits into the record and saves it. A typed value its item
  // cannot hold or a failed save is told and keeps the form changed.
  bool Save();
  // Whether the form may close now (asks about unsaved changes).
  bool CloseQuery();

 protected:
  // Keeps the notes window above the form.
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Fill();
  void Edited();
  std::string path_;
  worktickets::TCsuP204 record_;
  std::map<int, QLineEdit*> edits_;
  QAction* save_ = nullptr;
  QStatusBar* status_ = nullptr;
  bool may_edit_ = false;
  bool changed_ = false;
  bool filling_ = false;
};

}  // namespace pel::filings::statistics::p204
