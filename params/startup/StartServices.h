#pragma once
// What the payroll's start-up takes from the windows and the other modules,
// handed in by the program: the main block (params/startup/PelmoraStart.h)
// and the parameter check of the period (params/startup/StartupParams.h) both
// ask through it, and it knows neither.

#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::params {

struct TPelmoraStartServices {
  // The modules the task number selects (bank menu, postal orders, funds,
  // the change-log list for a year). True when the module ran.
  std::function<bool()> run_bank_task;
  std::function<bool()> run_postal_task;
  std::function<bool()> run_funds_task;
  std::function<bool(int year)> open_change_log;

  // The period dialog "Vyberte období": the caller's text and one line per
  // period; gives the chosen line, or -1 when it was not closed with OK.
  std::function<int(const std::string& text, const std::vector<std::string>& lines,
                    int preselected)>
      select_period_line;
  // The combo-box choice: the chosen item's index, -1 when cancelled.
  std::function<int(const std::string& caption, const std::string& prompt, int preselected,
                    const std::vector<std::string>& items)>
      ask_combo_choice;

  // The start-up restructuring of the company's data files and the rebuilding
  // of their indexes (run under the exclusive-action lock); false when the
  // start must end, after its own message.
  std::function<bool()> restructure;
  // What the default restructure runs after reading the parameter file: the
  // check of the period's data files against the master file (allow: the
  // year-change restructure may run; basic: the data files only). It lives
  // above this layer, so the program hands it in; without it only the
  // parameter file is checked.
  std::function<bool(bool allow, bool basic)> check_data_files;

  // Everything after the day counts: window system, main window, notes
  // window, title and message loop. Gets a callback that sets the step text.
  // True when the program ran to its end.
  std::function<bool(const std::function<void(const char*)>& set_step)> run_main_window;

  // Today (the preselected period of a new company follows it).
  std::function<core::TYPDATUM()> today;
};

}  // namespace pel::params
