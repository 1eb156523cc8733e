#pragma once
// The column-choice frames of the bulk-edit tables: the user picks items
// by group and adds each as an editable or a read-only column of the table
// (the list screen does the adding through the frame's settings object).
//   TFramVybMzdUd  wage items of the month's payroll sheets, with a period
//   TFramVybKmUd   master-data and personnel items (FrameEdVybKmUd.h)
// The buttons act on a mouse press over them; the keyboard does not press
// them.

#include <QFrame>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"
#include "tableview/engine/ColumnChoice.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace pel::mainwindow {

// A file "ED.ON" in the program's folder lets every listed item be added
// as an editable column.
[[nodiscard]] bool EditAllSwitchPresent(const std::string& program_folder);

// The handlers of a column-choice frame, owned by the list screen. Slots
// 1..12 as the screen binds them; the frames use slot 2 (remove the
// current column), 4 (add editable) and 7 (add read-only); slot 13, the
// default action, stays empty here.
class TFuncNastavEdMzd : public core::TFrameSettings {
 public:
  using TAction = std::function<void(QObject* sender)>;
  // The column entry (the screen owns it), first and last month.
  using TAddColumn = std::function<void(std::unique_ptr<tableview::TColumnChoiceItem> entry, int from, int to)>;
  using THook = std::function<void(QObject* sender, int code)>;
  // Stores DefaultActionHook, bound to this object, into `hook_field`.
  explicit TFuncNastavEdMzd(THook* hook_field = nullptr);

  std::array<TAction, 13> Actions{};  // by slot number; 4 and 7 below
  TAddColumn AddEditable;             // slot 4
  TAddColumn AddReadOnly;             // slot 7
  TAction DefaultAction;              // slot 13

  // Calls slot 13 when set; the code is of no concern.
  void DefaultActionHook(QObject* sender, int code);
};

// The common body of both frames.
class TColumnChoiceFrame : public QFrame {
  Q_OBJECT
 public:
  QLabel* LbSkupina;
  QListWidget* LbVybPol;
  QLabel* LbVybirane;
  QListWidget* LbPol;
  QPushButton* BtPridEdit;
  QPushButton* BtPridNoEdit;
  QPushButton* BtOdeberPOl;
  QLineEdit* EdFText;
  QPushButton* Button1;
  QStatusBar* StatBar;
  QLabel* PanelPosition;
  QLabel* PanelText;

  // Set by the grid form when "ED.ON" lies in the program's folder.
  bool AllowAll = false;

  void AktPozRadek(int row, int count);
  void SetStatusText(const std::string& text);
  // Lists the items of the selected group.
  void FillItemList();
  // "Hledej": the next line holding the search text.
  void FindNextItem();
  // The entry of a line (nullptr when none).
  [[nodiscard]] const tableview::TColumnChoiceItem* LineEntry(int line) const;

 protected:
  TColumnChoiceFrame(QWidget* owner, bool has_settings, int help_context);
  [[nodiscard]] virtual std::vector<tableview::TColumnChoiceItem> ListGroup(int group) = 0;
  virtual void AddLine(bool editable) = 0;
  virtual void RemoveColumn() = 0;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void SelectionChanged();
  void Recolour();
  [[nodiscard]] bool HasSettings() const { return has_settings_; }

 private:
  bool has_settings_;
  std::vector<tableview::TColumnChoiceItem> entries_;
};

class TFramVybMzdUd : public TColumnChoiceFrame {
  Q_OBJECT
 public:
  // Without settings the frame lists nothing. The period lists hold the
  // months before the processing month (`month` / `year`; -1: the start
  // parameters').
  TFramVybMzdUd(QWidget* owner, TFuncNastavEdMzd* settings, int month = -1, int year = -1);

  QComboBox* CBOd;
  QComboBox* CBDo;
  [[nodiscard]] const std::vector<std::string>& EditableKeys() const { return editable_keys_; }

  void PridEdPolClick() { AddLine(true); }
  void PridNeEdPolClick() { AddLine(false); }

 protected:
  std::vector<tableview::TColumnChoiceItem> ListGroup(int group) override;
  void AddLine(bool editable) override;
  void RemoveColumn() override;

 private:
  TFuncNastavEdMzd* settings_;
  std::vector<std::string> editable_keys_;
};

// Registers both frames ("TFramVybMzdUd", "TFramVybKmUd") with the grid
// form's frame factory; the list screen hands in the settings object.
void RegisterColumnChoiceFrames();
void UnregisterColumnChoiceFrames();

}  // namespace pel::mainwindow
