#pragma once
// The small window that runs one backup or restore request: it runs the
// request as soon as it is up, shows whether it finished and closes itself.
// It cannot be closed while the request runs.

#include <QDialog>

class QLabel;
class QPushButton;

namespace pel::services {

class Type_ManipParam_obj;

class TFormManipS : public QDialog {
  Q_OBJECT
 public:
  explicit TFormManipS(Type_ManipParam_obj& request, QWidget* parent = nullptr);

  enum State { Finished = 1, Unfinished = 2, Created = 6, Running = 7 };
  [[nodiscard]] bool Result() const { return result_; }
  [[nodiscard]] int RunState() const { return state_; }

  // Runs the request once, on the first activation only.
  void FormActivate();
  [[nodiscard]] bool RunRequest();

  QLabel* L_Menu;
  QLabel* P_Vnitrek;
  QPushButton* b_Konec;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  [[nodiscard]] bool may_close();
  Type_ManipParam_obj& request_;
  int state_ = Created;
  bool result_ = false;
};

// Runs the request in the window; true when it finished ("Dokončeno"). The
// table groups of a table restore are chosen in this window's own dialog
// while it runs; the month by the choice the program installed
// (SetManipChoices), without which the restore is cancelled.
[[nodiscard]] bool ArchivniBezpecnostniKopie(Type_ManipParam_obj& request);

// Makes the main window's backup and restore requests (closing, the month
// cycle, the SHIFTOR/SHIFTOW commands) run in this window.
void InstallMaintenanceRunner();

}  // namespace pel::services
