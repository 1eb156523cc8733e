#pragma once
// The small dialog before a JMHZ export: which of the four sections of the
// filing go into the file (the PVPOJ statement, the company summary, the
// employee forms, the annual settlement data). The export decides which
// boxes are offered and which are locked.

#include <string>

#include <QDialog>

#include "filings/jmhz/screens/JmhzExportRun.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace pel::filings::jmhz::screens {

class TJMHZExportForm : public QDialog {
 public:
  explicit TJMHZExportForm(QWidget* parent = nullptr);

  // State 0 unchecked and disabled, 1 checked and disabled, 2 unchecked
  // and enabled, 3 checked and enabled; other values change nothing.
  static void SetCheckState(QCheckBox* box, int state);

  QCheckBox* ChBPVPOJ = nullptr;
  QCheckBox* CHBSouhrn = nullptr;
  QCheckBox* ChbFormZamest = nullptr;
  QCheckBox* CHBRZD = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* BtZobraz = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The one dialog of the run, made on first use (owned by the application's
// window set, freed at exit).
[[nodiscard]] TJMHZExportForm* JmhzExportForm();

// Sets the caption and the boxes from the states (the correction, data code
// 14, locks the forms on and the PVPOJ and the summary off), shows the
// dialog modally and writes every box back as 1 or 0, also after a cancel.
// True for "Pokračovat".
bool AskJmhzExportSections(int data_code, const std::string& caption, TJmhzSections& sections);

}  // namespace pel::filings::jmhz::screens
