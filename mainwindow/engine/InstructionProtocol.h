#pragma once
// The instructions for the payroll accountant after the month's
// computation: the console writes them into MZ_INSTR.DTA, the protocol
// MZ_INSTR.SES of the period's report folder is built from them once and
// shown after every computation of the month.

#include <cstdint>
#include <functional>
#include <vector>

#include "payrolldata/errorlog/ErrorLog.h"

namespace pel::mainwindow {

// Builds MZ_INSTR.SES of the current period: -1 when it exists already or
// the building failed ("Kontaktujte prosím co nejdříve naši firmu"),
// otherwise the number of employees it names; 0 without instructions of
// the console. With `copy` the instructions also enter the period's error
// protocol WM_CHYBY.DTA, which is copied to the IN data folder of the month.
int BuildInstructionProtocol(bool copy);

// Where the instructions are shown: a stored text report by its action code
// (3202 the whole protocol, 3369 the basic, 3367 the production, 3368 those
// ending next month) and the list screen of the month's errors and
// instructions over the entries of WM_CHYBY.DTA.
struct TInstructionDisplay {
  std::function<void(std::int32_t code)> show_report;
  std::function<void(const std::vector<payrolldata::TMzErrorLogRecord>& entries)> show_list;
};

// Shows the instructions of a kind (1 basic, 2 production, 20 ending next
// month, 3 the list of all errors and instructions, any other the whole
// protocol); the kind's report is built first when the period has none.
// False when that building failed and nothing was shown.
bool ShowInstructions(int kind, const TInstructionDisplay& display);

}  // namespace pel::mainwindow
