#pragma once
// The dialog an import runs in: while a run is under way the dialog is not
// closed (neither by its buttons nor by the window's close box), so that a
// half-done import never loses its window and its protocol.

#include <QDialog>

class QCloseEvent;

namespace pel::exchange {

class TImportDialog : public QDialog {
 public:
  explicit TImportDialog(QWidget* parent = nullptr) : QDialog(parent) {}

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Set while the import runs.
  bool import_running_ = false;

 private:
  // Says why the dialog stays; true while the import runs.
  [[nodiscard]] bool RefuseWhileRunning();
};

}  // namespace pel::exchange
