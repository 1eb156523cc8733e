#pragma once
// "Změna odvodů pro banky" (TF_ZmenaOdvodu): one row per levy with its old
// amount, the direction ("snížit o", "neměnit", "zvýšit o") and the change
// in whole crowns. A row without a levy record is coloured and cannot be
// used. The dialog edits the rows it is given; the caller applies them when
// it closed with "OK, uložit".

#include <QDialog>
#include <vector>

#include "editors/bulk/engine/LevyChanges.h"

class QComboBox;
class QPushButton;
class QSpinBox;

namespace pel::editors::bulk {

class TF_ZmenaOdvodu : public QDialog {
 public:
  explicit TF_ZmenaOdvodu(std::vector<TLevyRow>& rows, QWidget* parent = nullptr);
  [[nodiscard]] bool Modified() const { return modified_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TRowControls {
    QComboBox* direction = nullptr;
    QSpinBox* change = nullptr;
  };
  void DirectionChanged(std::size_t row);
  void ChangeEdited(std::size_t row, int value);
  void OkClicked();

  std::vector<TLevyRow>& rows_;
  std::vector<TRowControls> controls_;
  QPushButton* ok_ = nullptr;
  bool modified_ = false;
};

// Shows the dialog modally; true when it closed with "OK, uložit".
[[nodiscard]] bool AskLevyChanges(std::vector<TLevyRow>& rows);

}  // namespace pel::editors::bulk
