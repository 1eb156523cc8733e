// Reports 197 and 198: the lines the merged log makes of each source, the
// GDPR log's blocks by employee in time order, and both run by number.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/current_user.h"
#include "params/company/TParam.h"
#include "records/dfd/le_bytes.h"
#include "records/logs/company_log.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/event_log.h"
#include "records/logs/combined_log.h"
#include "records/logs/master_change_log.h"
#include "records/logs/log_record_io.h"
#include "reports/personnelholiday/U_S_KomplexLog.h"
#include "reports/personnelholiday/tests/holiday_company.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "testsupport/reports/ReportPages.h"

namespace {

namespace ph = pel::reports::personnelholiday;
namespace rec = pel::records;
using pel::testsupport::PageHas;

// A GDPR entry of an employee at a time (days), by user "novak".
std::unique_ptr<rec::Type_GdprLog_obj> GdprEntry(std::int32_t employee, double time, const char* surname,
                                                 std::uint8_t action) {
  // User and stamp are passed in explicitly, so the entry does not depend on the clock or on who
  // is logged in.
  pel::core::TCurrentUserFacts user;
  user.ID = 5;
  user.Login = "novak";
  rec::TGdprLogStamp stamp;
  stamp.time = time;
  // Month 3, year 2026 and state 2 are what the report shows as "2026/03 OUT".
  stamp.month = 3;
  stamp.year = 2026;
  stamp.state = 2;
  // The note carries the employee's number, so a test can tell whose entry ended up in a row.
  stamp.note = "pozn" + std::to_string(employee);
  return rec::Type_GdprLog_obj::CreateFromRecord(rec::MakeGdprLogEntry(
      {.employee_id = employee, .action = action, .first_name = "Eva", .surname = surname,
       .identifier = "8001010001", .identifier_kind = 1},
      user, stamp));
}

class LogReports : public pel::testsupport::personnelholiday::HolidayCompanyTest {};

// The entries are added source by source with times out of order, 46004 first and 46001 second, so
// the expected rows prove the merge by time as well as the choice of cells. Five entries give
// seven rows, since two of them have a detail.
TEST_F(LogReports, EachSourceFillsItsCellsAndDetailsTakeALineOfTheirOwn) {
  rec::TExtObjectListKovraLog program;
  rec::TExtObjectListFirmaLog company;
  rec::TExtObjectListGdprLog gdpr;
  rec::TExtObjectListZmenKmenUd changes;
  rec::TKovraLogEntry k{};
  rec::logs::Fields(k).set(rec::kovralog::TIME, 46004.0);
  program.Add(rec::Type_KovraLog_obj::CreateFromRecord(k));
  rec::TFirmaLogEntry f{};
  rec::logs::Fields(f).set(rec::firmalog::TIME, 46001.0);
  company.Add(rec::Type_FirmaLog_obj::CreateFromRecord(f));
  gdpr.Add(GdprEntry(41, 46003.0, "Nováková", 8));
  // A changed item with its values, and an entry of another kind without.
  for (const auto& [time, kind] : {std::pair{46002.0, 1}, {46005.0, 2}}) {
    // Both entries get the same item and values and differ only in time and kind. The missing
    // detail of the second one thus comes from its kind, not from empty values.
    auto z = std::make_unique<rec::Type_ZmenKmenUd_obj>();
    rec::logs::Fields(z->Entry()).set(rec::zmenkmenud::DATUMCAS, time);
    z->SetKind(static_cast<std::uint8_t>(kind));
    z->SetItem("1a");
    z->SetOldValue("Stará");
    z->SetNewValue("Nová");
    changes.Add(std::move(z));
  }
  rec::TExtObjectListObjLog log;
  // All four lists are given, and they are declared before the merged log, so they outlive it.
  ASSERT_EQ(log.Load(&program, &company, &gdpr, &changes, {}), pel::core::LoadResult::Loaded);
  const auto rows = ph::ComplexLogRows(log);
  // company, change + detail, GDPR + detail, program, change without detail.
  ASSERT_EQ(rows.size(), 7u);
  // Draws a row as six characters, x for a filled cell and a dot for an empty one; a detail line
  // is ".....x".
  const auto filled = [](const ph::TComplexLogRow& r) {
    std::string mask;
    for (const std::string& cell : r) mask += cell.empty() ? '.' : 'x';
    return mask;
  };
  // The company's entry in the plain cells, no detail line after it.
  EXPECT_EQ(filled(rows[0]).substr(0, 3), "...");
  // Times count days from 30 December 1899, so 46001 is 10 December 2025. Only the first ten
  // characters are compared, which leaves out the time of day.
  EXPECT_EQ(rows[0][3].substr(0, 10), "2025/12/10");
  EXPECT_EQ(rows[1][3].substr(0, 10), "2025/12/11");
  EXPECT_EQ(filled(rows[2]), ".....x");
  // The old and the new value of the change at 46002, joined in the detail row that directly
  // follows its entry.
  EXPECT_EQ(rows[2][5], "Stará  =>  Nová");
  EXPECT_EQ(rows[3][3].substr(0, 10), "2025/12/12");
  EXPECT_EQ(filled(rows[4]), ".....x");
  EXPECT_NE(rows[4][5].find("Nováková Eva"), std::string::npos) << rows[4][5];
  // The program's own entry in the left-hand cells only.
  EXPECT_EQ(rows[5][0].substr(0, 10), "2025/12/13");
  EXPECT_TRUE(rows[5][3].empty() && rows[5][4].empty() && rows[5][5].empty());
  // The change at 46005 is the last row; together with the count of seven this shows that no
  // detail follows it.
  EXPECT_EQ(rows[6][0], "");
  EXPECT_EQ(rows[6][3].substr(0, 10), "2025/12/14");
}

// Employee 7 is added on both sides of employee 12 and with the later entry first, so neither the
// grouping nor the time order can come from the order of adding. Sorted as text, "12" would come
// before "7".
TEST_F(LogReports, StateChangesGroupByEmployeeInTimeOrder) {
  rec::TExtObjectListGdprLog gdpr;
  gdpr.Add(GdprEntry(7, 46003.0, "Dvořák", 8));
  gdpr.Add(GdprEntry(12, 46001.0, "Malá", 6));
  gdpr.Add(GdprEntry(7, 46002.0, "Dvořák", 6));
  const auto rows = ph::StateChangeLogRows(gdpr);
  ASSERT_EQ(rows.size(), 3u);
  // Employee 7 before 12 (by number, not by text), his entries by time.
  EXPECT_EQ(rows[0][0], "7");
  EXPECT_EQ(rows[1][0], "7");
  EXPECT_EQ(rows[2][0], "12");
  // Comparing the texts is enough, because the time is written with year, month and day first and
  // in fixed width.
  EXPECT_LT(rows[0][2], rows[1][2]);
  EXPECT_EQ(rows[0][1], "Dvořák Eva; ID: 7; Rodné číslo: 8001010001");
  EXPECT_EQ(rows[0][4], "2026/03 OUT");
  EXPECT_EQ(rows[0][5], "novak");
  // The note comes from employee 12's own entry, so the cells moved together with the ID.
  EXPECT_EQ(rows[2][6], "pozn12");
}

// Goes the whole way from appended log entries on disk to printed pages, for both report numbers
// in turn.
TEST_F(LogReports, BothRunByNumberAndLeaveTheCompanyParametersInPlace) {
  Write({{101, 1, {}, {}}}, 3);
  // The entries appended below name no user; the login "novak" expected on the pages comes from
  // this one.
  pel::testsupport::TestCurrentUser user({.ID = 5, .Login = "novak"});
  // Opened before the entries are appended and held to the end of the test, so that the company
  // parameters compared below exist throughout.
  pel::base::ScopedCompanyPeriod company_period(&pel::params::CompanyParams());
  ASSERT_TRUE(rec::AppendGdprLogEntry({.employee_id = 101, .action = 6, .first_name = "Jan", .surname = "Černý",
                                       .identifier = "8001010001", .identifier_kind = 1}));
  // Employee 55 is not among the people written above. The heading can still be printed, since
  // name and identifier are taken from the log entry.
  ASSERT_TRUE(rec::AppendGdprLogEntry({.employee_id = 55, .action = 8, .first_name = "Eva", .surname = "Malá",
                                       .identifier = "8551010001", .identifier_kind = 1}));
  // The address is kept, not the contents: after each run the very same parameter object must be
  // current again.
  pel::params::TParam* before = pel::params::CompanyParamsOrNull();
  ASSERT_NE(before, nullptr);
  const struct {
    int number;
    std::vector<std::string> shown;
  } cases[] = {{197, {"Komplexní časový záznam použití software Kovra", "novak", "zam.: Černý Jan; ID: 101"}},
               {198, {"Zaměstnanec - změna stavu", "Datum + čas", "Černý Jan; ID: 101; Rodné číslo",
                      "Malá Eva; ID: 55; Rodné číslo", "novak"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(c.number, &shown);
    EXPECT_EQ(shown, 1);
    ASSERT_FALSE(pages.empty());
    // Only the first page is searched, so the expected texts must fit there.
    for (const std::string& text : c.shown)
      EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << ::testing::PrintToString(pages[0]);
    EXPECT_EQ(pel::params::CompanyParamsOrNull(), before);
  }
  // A message raised in either run fails the test with its text, even when the pages are right.
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}

}  // namespace

namespace {

// No entry is appended, so the GDPR log does not load and the run returns before it creates a job.
// The message must come from the loading, because the run itself raises none.
TEST_F(LogReports, AnEmptyGdprLogIsSaidNotShownEmpty) {
  Write({{101, 1, {}, {}}}, 3);
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(198, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(dialogs->entries().empty());
}

}  // namespace
