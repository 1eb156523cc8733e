/*
 * Decides which employees a holiday export takes and builds its file names and target paths as
 * plain strings, without touching the disk. An unknown variant gives false or an empty string, an
 * unsuitable company ID no value.
 */
#include "payrolldata/monthtransfer/HolidayExports.h"

#include <cstdio>

#include "platform/drives/drives.h"

namespace pel::payrolldata {

bool HolidayExportTakesEmployee(int variant, bool load_marker, bool secondary_employment, int work_state,
                                bool leave_date_in_period) {
  if ((variant != 1 && variant != 2) || load_marker || secondary_employment) return false;
  if (work_state >= 0 && work_state <= 7) return true;
  if (work_state == 10) return variant == 2;  // starts next month
  // Here the state alone is not enough; the leave date must fall in the period. States such as 8,
  // 9 or 28 match no branch and are refused.
  if (work_state >= 20 && work_state <= 27) return leave_date_in_period;
  return false;
}

std::string MonthlyHolidayExportFileName(int variant) {
  if (variant == 1) return "ExpDovolene.CSV";
  if (variant == 2) return "ExpDov.CSV";
  return {};
}

std::string MonthlyHolidayExportTarget(int variant, const std::string& suite_program_dir, int year, int month) {
  if (variant == 1) return suite_program_dir + "EXPORT/ExpDovolene.CSV";
  if (variant != 2) return {};
  // Year 2031 and month 3 give PX_ExpDov_2031_03.CSV; even the longest int values fit in 40
  // characters.
  char name[40];
  std::snprintf(name, sizeof name, "PX_ExpDov_%d_%02d.CSV", year, month);
  return suite_program_dir + "EXPORT/" + name;
}

std::optional<std::string> EntitlementExportFileName(const std::string& company_id) {
  if (!platform::is_plain_name(company_id)) return std::nullopt;
  return company_id + ".TXT";
}

std::optional<std::string> EntitlementExportTarget(const std::string& suite_program_dir,
                                                   const std::string& company_id) {
  if (!platform::is_plain_name(company_id)) return std::nullopt;
  return suite_program_dir + "CSV/" + company_id + ".CSV";
}

}  // namespace pel::payrolldata
