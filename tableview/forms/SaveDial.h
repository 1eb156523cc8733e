#pragma once
// The leave-form dialog `TOdchodPar`: what to do with changed data when an
// edited table or form is left or its editing is switched off.

#include <QDialog>
#include <string>

#include "tableview/engine/GridEditCycle.h"

class QLabel;
class QPushButton;

namespace pel::tableview {

class TOdchodPar : public QDialog {
  Q_OBJECT
 public:
  // version: 1, 2 (with the pass-on button), -1, -2, -3 (without), -4 (a
  // plain Ano/Ne question). The three flags enable save, do-not-save and the
  // pass-on button; target completes the pass-on caption.
  TOdchodPar(QWidget* owner, int version, bool save_enabled, bool dont_save_enabled,
             bool main_enabled, const std::string& target, const std::string& header);
  TOdchodPar(QWidget* owner, int version, bool save_enabled, bool dont_save_enabled,
             bool main_enabled, const std::string& target, const std::string& header,
             const std::string& caption);

  // -1 while open; then 106 save, 107 do not save, 108 pass on, 0 back.
  [[nodiscard]] int Choice() const { return choice_; }

  QLabel* LbHlavicka;
  QPushButton* BtMain;
  QPushButton* BtLeavSave;
  QPushButton* BtLeaveDontSave;
  QPushButton* BtStorno;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void Build(int version, bool save_enabled, bool dont_save_enabled, bool main_enabled,
             const std::string& target, const std::string& header);
  void Choose(int code);

  int choice_ = -1;
};

// Shows the dialog modally for one request of the edit cycle; its choice.
int RunExitDialog(QWidget* owner, const TExitDialogRequest& request);

}  // namespace pel::tableview
