#pragma once
// The paper-format dialog: a format's name, width and height shown in a
// display unit, editable for a user format only.

#include <QDialog>

#include "reportengine/definition/PageSettings.h"

class QLineEdit;
class QSpinBox;

namespace pel::reportdesigner::forms {

class TFormatDlg : public QDialog {
  Q_OBJECT
 public:
  TFormatDlg(const reportengine::TFormatPapiru& format, bool editable, int unit, QWidget* parent = nullptr);
  // The format as the controls hold it (lengths back in report units).
  [[nodiscard]] reportengine::TFormatPapiru Format() const;

 private:
  int unit_ = 0;
  QLineEdit* name_ = nullptr;
  QSpinBox* width_ = nullptr;
  QSpinBox* height_ = nullptr;
};

}  // namespace pel::reportdesigner::forms
