#pragma once
// The month export's employees from the company's files: the month's
// master file (by period index) linked to the wage sheets through the
// current master list, the sheets of the month loaded for the year the
// month lies in (and this year's for the cost-centre history), and the
// payroll's code list of job functions.

#include <memory>
#include <optional>
#include <string>

#include "core/dates/S_DATE.h"
#include "exchange/monthexport/MonthExport.h"

namespace pel::exchange::monthexport {

[[nodiscard]] std::unique_ptr<IMonthExportSource> MakeMonthExportSourceOfRun();

// A master date item's text ("d.m.yyyy", blanks or zeros when unset) as a
// date; nullopt when unset or not a date.
[[nodiscard]] std::optional<core::TYPDATUM> ParseMasterDate(const std::string& text);

}  // namespace pel::exchange::monthexport
