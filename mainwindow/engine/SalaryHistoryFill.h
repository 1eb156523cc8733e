#pragma once
// The salary and function history of every employee brought up to the
// month at the month start: each employee's history is initialised and the
// month's state added to it. The window programs run it inside their own
// progress form (installed here); without one it runs as it is.

#include <functional>

namespace pel::mainwindow {

// The fill itself over the employees of the current period that are not
// cancelled; true when it went through for all of them.
[[nodiscard]] bool RunSalaryHistoryFill();

// The form that runs the fill it is given and tells how it ended; true
// when the fill finished.
using TSalaryHistoryForm = std::function<bool(const std::function<bool()>& fill)>;
TSalaryHistoryForm InstallSalaryHistoryForm(TSalaryHistoryForm form);

// The fill in its form; true when it finished.
[[nodiscard]] bool FillSalaryHistoryAtMonthStart();

}  // namespace pel::mainwindow
