#pragma once
// Reports 197 "Komplexní log" and 198 "Zaměstnanec - změny stavu log": the
// company's logs printed. The complex log merges the program log, the
// company log, the GDPR log and the master-data change log in time order,
// the program's entries in the left-hand (bold) cells, the others in the
// plain ones, a GDPR or change entry's detail on a line of its own. The
// state-change log prints the GDPR log grouped by employee, each
// employee's entries in time order.

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

namespace pel::records {
class TExtObjectListObjLog;
class TExtObjectListGdprLog;
}  // namespace pel::records

namespace pel::reports::personnelholiday {

// A line of the complex log: columns 65001-65003 (program log) and
// 65011-65013 (the others).
using TComplexLogRow = std::array<std::string, 6>;
[[nodiscard]] std::vector<TComplexLogRow> ComplexLogRows(records::TExtObjectListObjLog& log);

// The GDPR entry's identifier (birth number ...) and the accountant's
// login by their codes in the log's definitions (file 91).
inline constexpr int kGdprIdentifier = 10207;
inline constexpr int kGdprLogin = 10210;

// A line of the state-change log: the employee ID, the group heading
// (65001), time, action, period and state, login and note.
using TStateChangeRow = std::array<std::string, 7>;
// The entries sorted by employee ID, then time.
[[nodiscard]] std::vector<TStateChangeRow> StateChangeLogRows(records::TExtObjectListGdprLog& log);

void BuildComplexLogLayout(std::ostream& out);
void BuildStateChangeLogLayout(std::ostream& out);

void RunComplexLog();
void FreeComplexLog();
void RunStateChangeLog();
void FreeStateChangeLog();

}  // namespace pel::reports::personnelholiday
