#pragma once
// One duration notice of a case, read-only: the detail form stacks one
// such frame per duration notice on its tab. The 2025 frame and its older
// twin show the same controls over their own notice records.

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sickleave/records/DpnRecord.h"
#include "sickleave/records/Dpn25Record.h"

namespace pel::sickleave::forms {

// What the two generations share: the controls, their filling and look.
class TDurationFrame : public QWidget {
  Q_OBJECT
 public:
  // Every edit and the note through SetControlReadOnly.
  void SetReadOnly(bool read_only);
  // The edits with the item each shows.
  [[nodiscard]] const std::vector<std::pair<QLineEdit*, int>>& BoundEdits() const { return bound_; }

  QPlainTextEdit* mem_Trvani_PoznDpn = nullptr;
  QGroupBox* gb_Trvani_Rozhodl = nullptr;

 protected:
  // `codes` are the items of the common edits and of the eight doctor
  // edits in the order of the controls; `item` answers a code as text.
  TDurationFrame(const char* name, const std::vector<int>& codes, const std::function<std::string(int)>& item,
                 const std::string& note_utf8, QWidget* parent);

 private:
  std::vector<std::pair<QLineEdit*, int>> bound_;
};

class TFr_ObecTrvaniDpn25 : public TDurationFrame {
  Q_OBJECT
 public:
  explicit TFr_ObecTrvaniDpn25(const dpn25::Type_Dpn_obj& notice, QWidget* parent = nullptr);
};

class TFr_ObecTrvaniDpn : public TDurationFrame {
  Q_OBJECT
 public:
  explicit TFr_ObecTrvaniDpn(const dpn::Type_Dpn_obj& notice, QWidget* parent = nullptr);
};

}  // namespace pel::sickleave::forms
