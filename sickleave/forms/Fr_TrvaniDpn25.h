#pragma once
// One duration notice of a case, read-only: the detail form stacks one
// such frame per duration notice on its tab.

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <utility>
#include <vector>

#include "sickleave/records/Dpn25Record.h"

namespace pel::sickleave::forms {

class TFr_ObecTrvaniDpn25 : public QWidget {
  Q_OBJECT
 public:
  TFr_ObecTrvaniDpn25(const dpn25::Type_Dpn_obj& notice, QWidget* parent = nullptr);
  // Every edit and the note through SetControlReadOnly.
  void SetReadOnly(bool read_only);
  // The edits with the item each shows.
  [[nodiscard]] const std::vector<std::pair<QLineEdit*, int>>& BoundEdits() const { return bound_; }

  QPlainTextEdit* mem_Trvani_PoznDpn = nullptr;
  QGroupBox* gb_Trvani_Rozhodl = nullptr;

 private:
  std::vector<std::pair<QLineEdit*, int>> bound_;
};

}  // namespace pel::sickleave::forms
