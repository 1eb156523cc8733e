#pragma once
// The holiday-balance files for the companies that take them into their own
// systems: the month's file of the company's variant and the new year's
// entitlements at the year change, both in the text form of the data
// exchange (";" between fields, CR LF, decimal comma, Windows-1250), written
// into the period data folder and then moved below the suite program folder.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::payrolldata {

// One employee's row of the month's file.
struct THolidayExportRow {
  std::int32_t personal_number = 0;
  std::string surname;     // variant 1
  std::string first_name;  // variant 1
  std::string full_name;   // variant 2
  double remaining_hours = 0;  // variant 1: both parts
  double remaining_days = 0;   // variant 2: the three parts
  int work_state = 0;          // variant 2
};

// Writes the variant's file (MonthlyHolidayExportFileName) into the folder;
// last_day is the last day of the processing month (variant 1). False after
// the message when it cannot be written; an unknown variant reports the
// internal error of the step that met it.
bool WriteMonthlyHolidayExport(int variant, const std::string& period_data_dir, core::TYPDATUM last_day,
                               const std::vector<THolidayExportRow>& rows);

// Moves the written file to its target (MonthlyHolidayExportTarget). A failed
// move leaves the file where it is and tells so; the export still counts.
void MoveMonthlyHolidayExport(int variant, const std::string& period_data_dir, const std::string& suite_program_dir,
                              int year, int month);

// The row of a loaded employee: his names and remaining holiday from the
// master items.
[[nodiscard]] THolidayExportRow HolidayExportRowOf(master::Type_Kmen_obj& employee);

// The month's export after the report creation: variant 0 (a company the
// export table does not name) does nothing and answers true; otherwise the
// employees the variant takes, in list order, written and moved.
struct THolidayExportSetup {
  int variant = 0;
  std::string period_data_dir;
  std::string suite_program_dir;
  core::TYPOBDOBI period{};
};
bool RunHolidayExports(master::TExtObjectListKmen& list, const THolidayExportSetup& setup);

struct TEntitlementExportRow {
  std::int32_t personal_number = 0;
  double days = 0;
};
// The year change's file named by the company ID, written and moved to
// CSV/ with the extension .CSV. A company ID that is not a plain name
// writes nothing and answers false.
bool WriteEntitlementExport(const std::string& period_data_dir, const std::string& suite_program_dir,
                            const std::string& company_id, core::TYPDATUM date,
                            const std::vector<TEntitlementExportRow>& rows);

}  // namespace pel::payrolldata
