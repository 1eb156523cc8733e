#pragma once
// The instructions for the payroll accountant after the month's
// computation: the console writes them into MZ_INSTR.DTA, the protocol
// MZ_INSTR.SES of the period's report folder is built from them once and
// shown after every computation of the month.

namespace pel::mainwindow {

// Builds MZ_INSTR.SES of the current period: -1 when it exists already or
// the building failed ("Kontaktujte prosím co nejdříve naši firmu"),
// otherwise the number of employees it names; 0 without instructions of
// the console. With `copy` the instructions also enter the period's error
// protocol WM_CHYBY.DTA, which is copied to the IN data folder of the month.
int BuildInstructionProtocol(bool copy);

}  // namespace pel::mainwindow
