#pragma once
// The number input `TF_EdNum` and its one-call entry `AskNumber`: one number
// between limits, shown with the currency-style display format.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pel::tableview {

// The font size the small dialogs lay themselves out by (a 16-pixel font).
inline constexpr int kSmallDialogFontSize = 12;
// Their background colour (a Windows colour value).
inline constexpr unsigned kSmallDialogColour = 13303807;

// Paints the common look of the small dialogs on `dialog`.
void ApplySmallDialogLook(QDialog& dialog);

class TF_EdNum : public QDialog {
  Q_OBJECT
 public:
  TF_EdNum(const std::string& caption, const std::string& prompt, int max_length, int decimals,
           long double lower, long double upper, bool currency, bool preset, long double initial,
           QWidget* parent = nullptr);

  QLabel* L_ZadejteNum;
  QLineEdit* ce_EdNum;
  QPushButton* b_OK;
  QPushButton* b_Cancel;

  // The number in the edit (0 when it holds none).
  [[nodiscard]] long double Value() const;
  [[nodiscard]] bool HasLimits() const { return has_limits_; }
  [[nodiscard]] const std::string& DisplayFormat() const { return format_; }

  // Closing with OK refuses a value outside the limits; the dialog stays.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  long double lower_ = 0, upper_ = 0;
  bool has_limits_ = false;
  std::string format_;
};

// Shows the dialog modally: on OK the number typed and ok = true, else the
// initial value and ok = false.
[[nodiscard]] long double AskNumber(const std::string& caption, const std::string& prompt, int max_length,
                                    int decimals, long double lower, long double upper, bool currency,
                                    bool preset, long double initial, bool& ok);

}  // namespace pel::tableview
