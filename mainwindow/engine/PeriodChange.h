#pragma once
// The change of the period the program works in ("Změna období"): another
// month or state of the year is chosen, the start parameters and the
// company parameters follow it, and the company log records whether the
// program is back in the current period (event 9) or in another one
// (event 8). Nothing is computed or copied.

#include <functional>
#include <string>

namespace pel::mainwindow {

// Offers `month` and `state` (1 IN, 2 OUT, 3 IPE) under `prompt` and puts
// the user's choice into them; false when cancelled.
using TPeriodChooser =
    std::function<bool(const std::string& prompt, int user_type, int& month, int& state)>;

struct TPeriodChangeSteps {
  TPeriodChooser choose;
  // The restructuring and index rebuild of a period other than the current
  // one; unset: nothing.
  std::function<bool()> restructure;
};

enum class TPeriodChangeResult { Unchanged, CurrentPeriod, OtherPeriod };

inline constexpr const char* kPeriodChangePrompt =
    "Vyberte si měsíc zpracování (a stav),\rkterý chcete nastavit v úloze";

// Changes the global start parameters to the chosen period; `posl_mes` and
// `posl_stav` are the company's latest month and state. A period whose
// parameter file is missing is refused with a message and the program stays
// where it was.
TPeriodChangeResult ChangePeriod(const TPeriodChangeSteps& steps, int posl_mes, int posl_stav);

// The switch between the month and the result of a group computation
// ("Vypočteno za skupinu"): from the month to the group's OUT (event 19),
// from the group back to the month in IN, or in OUT when `back_to_out`
// (event 20). True when switched; a folder without its parameter file
// switches nothing, and parameters that cannot be read put the previous
// folder back after a message.
bool SwitchGroupView(bool back_to_out);

}  // namespace pel::mainwindow
