#pragma once
// The headcount statistics of the processed month (report 211): the number
// of employees and their full-time equivalent for the company, by region,
// by municipality of the place of work and by district, each district (and
// the company when its employees lie in more than one district) broken down
// by sex, disability, age 55 and over, pension, citizenship, education and
// CZ-ISCO major group. A plain text report printed in a fixed-pitch font
// through the information-text report.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The report's view: it only holds the employee list, the wage sheets and
// the places of work of the run.
class TPEUPTTableIndexFilter : public tableview::TExtTableIndexFilter {};

// Counted: not marked by the loader, not a concurrent employment ("Y3j"),
// activity kind ("Y3f") 0 or 3, with a wage-list position, in work state 0,
// or in state 20 when the actual exit falls into the processed month.
[[nodiscard]] bool IsHeadcountEmployee(master::Type_Kmen_obj& employee, int month, int year);

// n spaces (none for 0 or less).
[[nodiscard]] std::string SpacesText(int n);
// The value right-aligned in n characters; n spaces for 0.
[[nodiscard]] std::string NumberOrBlankText(std::int64_t value, int n);
// Filled with spaces or cut to n characters.
[[nodiscard]] std::string PadRightWithSpaces(std::string_view text, int n);

// The lines over a view whose employee list holds the counted employees
// with their wage sheets of `month`, and whose places of work are loaded
// (none when EOLMvpZuj is empty). An employee whose counting fails is named
// in a message and the others are counted; a full-time equivalent that a
// line cannot hold throws core::RangeError.
[[nodiscard]] std::vector<std::string> HeadcountStatisticsLines(TPEUPTTableIndexFilter& view, int month, int year);

// Loads the processed month's employees, wage sheets and places of work
// and gives the report's lines.
[[nodiscard]] std::vector<std::string> BuildHeadcountStatistics();

// Report 211; prints the lines and frees what it made. The flag is not
// used.
void PrintHeadcountStatistics(int flag);

}  // namespace pel::reports
