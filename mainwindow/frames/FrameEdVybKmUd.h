#pragma once
// The master-data sister of the wage-item column-choice frame: 15 groups
// over the master record, personnel and optional personnel items, no
// period, and add handlers that take only the column entry.

#include "mainwindow/frames/FrameEdVybMzdUd.h"

namespace pel::mainwindow {

class TFuncNastavEdKm : public core::TFrameSettings {
 public:
  using TAction = TFuncNastavEdMzd::TAction;
  using TAddColumn = std::function<void(std::unique_ptr<tableview::TColumnChoiceItem> entry)>;
  using THook = TFuncNastavEdMzd::THook;
  explicit TFuncNastavEdKm(THook* hook_field = nullptr);

  std::array<TAction, 13> Actions{};
  TAddColumn AddEditable;  // slot 4
  TAddColumn AddReadOnly;  // slot 7
  TAction DefaultAction;   // slot 13
  void DefaultActionHook(QObject* sender, int code);
};

class TFramVybKmUd : public TColumnChoiceFrame {
  Q_OBJECT
 public:
  TFramVybKmUd(QWidget* owner, TFuncNastavEdKm* settings);
  [[nodiscard]] const std::vector<std::string>& EditableKeys() const { return editable_keys_; }

 protected:
  std::vector<tableview::TColumnChoiceItem> ListGroup(int group) override;
  void AddLine(bool editable) override;
  void RemoveColumn() override;

 private:
  TFuncNastavEdKm* settings_;
  std::vector<std::string> editable_keys_;
};

}  // namespace pel::mainwindow
