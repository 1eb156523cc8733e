#pragma once
// The dialog "Vyberte období a stav": a month of the year and a state
// (IN, OUT, IPE) from a range of allowed states. Its controls carry names
// (cb_Mesic, cb_Stav, b_OK, b_Storno) so scripts and tests can drive it.

#include <string>

class QWidget;

namespace pel::mainwindow {

// True with the chosen month (1..13) and state; false when cancelled.
// `month` and `state` come in preselected. The user type is taken for the
// caller's sake and does not narrow the choice.
bool ChoosePeriodAndState(QWidget* parent, const std::string& prompt, int user_type, int first_state, int last_state,
                          int& month, int& state);

}  // namespace pel::mainwindow
