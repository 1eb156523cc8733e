#pragma once
// The warnings before the two month starts: what the payroll's new month
// does, and what the personnel month does to the data of the two
// accountants. The window programs show them in their own forms (installed
// here); without one the warning goes through the dialog host.

#include <functional>
#include <string>
#include <vector>

namespace pel::mainwindow {

enum class TMonthStartKind { Payroll, Personnel };

// The caption, heading, lines and question of each warning.
struct TMonthStartWarningText {
  std::string caption;
  std::string heading;
  std::vector<std::string> lines;
  std::string question;
};
[[nodiscard]] const TMonthStartWarningText& MonthStartWarningText(TMonthStartKind kind);

// The form that shows a warning: true for "Ano".
using TMonthStartWarningForm = std::function<bool(TMonthStartKind kind)>;
TMonthStartWarningForm InstallMonthStartWarningForm(TMonthStartWarningForm form);

// "Zahájit nový měsíc zpracování?": true when answered "Ano".
[[nodiscard]] bool AskStartNewMonth();
// "Zahájit personální nový měsíc zpracování?" answered "Ano" and then the
// question whether the data are really to be parted.
[[nodiscard]] bool AskStartPersonnelMonth();

}  // namespace pel::mainwindow
