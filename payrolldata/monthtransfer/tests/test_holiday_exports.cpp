// Which employees the holiday-balance exports take and where their files go.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "payrolldata/monthtransfer/HolidayExports.h"

using namespace pel::payrolldata;

// Runs tables of employees and names through the export rules, without touching a file. The two
// monthly variants differ in whom they take and in how their target is named; an unknown variant
// takes nobody and gets an empty name. The entitlement export is named after the company ID and
// answers with no value when that ID cannot serve as a file name.
TEST(HolidayExports, EmployeesByVariantWorkStateAndLeaving) {
  struct Case {
    const char* what;
    bool marker, secondary;
    int state;
    bool left_in_period;
    bool v1, v2;
  };
  // Only state 10 separates the variants. State 21 depends on leaving within the period, while 30
  // stays out even then. The last two rows use state 0, which is otherwise taken, so the marker or
  // the secondary employment alone must exclude them.
  const Case cases[] = {
      {"employed", false, false, 0, false, true, true},
      {"employed, state 7", false, false, 7, false, true, true},
      {"starts next month", false, false, 10, false, false, true},
      {"left in the period", false, false, 21, true, true, true},
      {"left earlier", false, false, 21, false, false, false},
      {"state 27, left in the period", false, false, 27, true, true, true},
      {"state 8", false, false, 8, false, false, false},
      {"state 30", false, false, 30, true, false, false},
      {"the loader's marker", true, false, 0, false, false, false},
      {"a secondary employment", false, true, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HolidayExportTakesEmployee(1, c.marker, c.secondary, c.state, c.left_in_period), c.v1);
    EXPECT_EQ(HolidayExportTakesEmployee(2, c.marker, c.secondary, c.state, c.left_in_period), c.v2);
    EXPECT_FALSE(HolidayExportTakesEmployee(3, c.marker, c.secondary, c.state, c.left_in_period));
  }
}

TEST(HolidayExports, FilesAndTargetsAndACompanyIdThatIsNoPlainNameBuildsNoPath) {
  const std::string root = "/srv/kovra/KOVRA/2026/MZDY/";
  EXPECT_EQ(MonthlyHolidayExportFileName(1), "ExpDovolene.CSV");
  EXPECT_EQ(MonthlyHolidayExportFileName(2), "ExpDov.CSV");
  EXPECT_EQ(MonthlyHolidayExportFileName(3), "");
  EXPECT_EQ(MonthlyHolidayExportTarget(1, root, 2026, 3), root + "EXPORT/ExpDovolene.CSV");
  // The month is padded to two digits. Variant 1 has no period in its name, so its target is the
  // same path for both months.
  EXPECT_EQ(MonthlyHolidayExportTarget(2, root, 2026, 3), root + "EXPORT/PX_ExpDov_2026_03.CSV");
  EXPECT_EQ(MonthlyHolidayExportTarget(2, root, 2026, 12), root + "EXPORT/PX_ExpDov_2026_12.CSV");
  EXPECT_EQ(MonthlyHolidayExportTarget(0, root, 2026, 3), "");

  EXPECT_EQ(EntitlementExportFileName("27654321"), std::optional<std::string>("27654321.TXT"));
  EXPECT_EQ(EntitlementExportTarget(root, "27654321"), std::optional<std::string>(root + "CSV/27654321.CSV"));
  // Separators of both kinds, a drive colon, a parent step and an empty ID. Joined unchecked,
  // "../27654321" would give CSV/../27654321.CSV, a file outside the CSV directory.
  for (const char* bad : {"", "..", "../27654321", "a/b", "C:x", "27\\65"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(EntitlementExportFileName(bad), std::nullopt);
    EXPECT_EQ(EntitlementExportTarget(root, bad), std::nullopt);
  }
}
