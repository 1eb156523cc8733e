#pragma once
// The small modal dialog that asks for one date between optional limits.

#include <QDialog>
#include <string>

#include "core/dates/S_DATE.h"

class QPushButton;
class QLabel;

namespace ui {

class TCustomMaskEdit;

class TF_EdDat : public QDialog {
  Q_OBJECT
 public:
  TF_EdDat(const std::string& caption, const std::string& prompt, const std::string& lower,
           const std::string& upper, bool allow_empty, QWidget* parent = nullptr);
  QLabel* LbPrompt;
  TCustomMaskEdit* EdDatum;
  QPushButton *BtKalendar, *BtDnes, *BtOk, *BtStorno;
  // The dialog's text: empty when nothing but blanks, dots and zeros.
  [[nodiscard]] std::string DateText() const;
  // The checks of "OK"; false keeps the dialog open.
  bool CheckAndAccept();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::string lower_, upper_;
  bool allow_empty_;
};

// Dates and limits are texts "DD.MM.RRRR"; an empty limit is no limit.
std::string InputDateDialog(const std::string& caption, const std::string& prompt, const std::string& lower,
                            const std::string& upper, const std::string& initial, bool allow_empty, bool& confirmed);
pel::core::TYPDATUM InputDateValue(const std::string& caption, const std::string& prompt, const std::string& lower,
                                   const std::string& upper, const std::string& initial, bool allow_empty,
                                   bool& confirmed);

}  // namespace ui
