#pragma once
// What the holiday-balance exports of the configured companies take and
// where their files go: the employees of each variant's file, and the
// targets below the suite's program folder that the companies' own tools
// collect from.
#include <optional>
#include <string>

namespace pel::payrolldata {

// Variant 1 (remaining hours, "ExpDovolene.CSV") and variant 2 (remaining
// days with the work state, "ExpDov.CSV").
[[nodiscard]] bool HolidayExportTakesEmployee(int variant, bool load_marker, bool secondary_employment,
                                              int work_state, bool leave_date_in_period);

// The monthly file's name in the period data folder and its target below
// the suite program folder (ending with '/'); "" for a variant no export has.
[[nodiscard]] std::string MonthlyHolidayExportFileName(int variant);
[[nodiscard]] std::string MonthlyHolidayExportTarget(int variant, const std::string& suite_program_dir, int year,
                                                     int month);

// The year change's file is named by the company ID, which then is one
// component of two paths: an ID that is not a plain name builds no path.
[[nodiscard]] std::optional<std::string> EntitlementExportFileName(const std::string& company_id);
[[nodiscard]] std::optional<std::string> EntitlementExportTarget(const std::string& suite_program_dir,
                                                                 const std::string& company_id);

}  // namespace pel::payrolldata
