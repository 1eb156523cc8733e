#pragma once
// The employee frame below the grid of the employee lists: buttons that
// open the master data, monthly items, schedule, deductions, deviations,
// personnel data and documents of the employee on the current row, the
// bulk changes of a cost centre, a new employee and the filter of hidden
// employee kinds, and the payroll run's instructions for the row. The frame
// does nothing with the data: each button calls the list screen's handler
// in the handler table TFFuncNastav.

#include <QFrame>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "core/app/app_helpers.h"
#include "mainwindow/frames/FrameHandlers.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTextEdit;

namespace pel::mainwindow {

class TFrameKmen : public QFrame {
  Q_OBJECT
 public:
  // The large frame ("TFrameKmenVelke") puts the instructions on the page
  // "Instrukce" and has the page "Poznámka" for the employee's note, which
  // the list screen fills (NotePage).
  TFrameKmen(QWidget* owner, TFFuncNastav* settings, bool hide_cancelled, bool show_checked,
             std::string hidden_kinds, bool large = false);
  // The table outlives the frame: its run-time slots must not call into it.
  ~TFrameKmen() override;

  QPushButton *BTkmenS, *BtMesPOl, *BtRozPrDob, *BtZmenUt, *BtZmenJm, *BtPrecCelUt, *BtKmenPred, *BtObPracPom,
      *BtVyrObZam, *BtMzPol, *BtSrZMz, *BtOdchZFPD, *BtPers, *BtHrMzdy, *BtNovZam, *BtFiltr, *BitBtnPersSabl,
      *BtChyba, *BitBtnDokZam;
  QCheckBox *ChbZobrZrusZam, *ChbZobrVarovani, *ChbZobrZaskrtnute;
  QTextEdit* REPoznamka;
  QLabel* LabelIstrInfo;
  QStatusBar* StatBar;
  // The pages of the large frame (none in the small one); the note page is
  // disabled until the list gives it its note editor.
  QTabWidget* PageControl = nullptr;
  QWidget* NotePage = nullptr;
  QLabel *StatPosition, *StatMessage;

  // The grid form's hooks around a button action (the search window).
  std::function<bool()> BeforeAction;
  std::function<void()> AfterAction;

  void AktPozRadek(int row, int count);
  void SetStatusMessage(const std::string& text);
  void ShowInstructions(const std::string& text);
  bool SelectButon(int index, int number);
  [[nodiscard]] const std::string& HiddenKinds() const { return hidden_kinds_; }
  [[nodiscard]] QPushButton* CurrentButton() const { return current_; }
  [[nodiscard]] bool Idle() const { return idle_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* AddButton(const char* name, const char* caption, const char* hint, int slot);
  void RunButton(QPushButton* button, int slot);
  void ButtonEntered(QPushButton* button);
  void RunBox(QCheckBox* box, const std::function<void()>& call, bool present);
  void ClearInstructions();
  // The instructions box's pop-up menu.
  void AddInstructionActions();

  TFFuncNastav* settings_;
  std::string hidden_kinds_;
  QPushButton* current_ = nullptr;
  bool idle_ = true;
  std::map<QPushButton*, int> slots_;
};

// Registers "TFrameKmen" (and "TFrameKmenVelke", the same frame here) with
// the grid form's frame factory.
void RegisterEmployeeFrames();
void UnregisterEmployeeFrames();

}  // namespace pel::mainwindow
