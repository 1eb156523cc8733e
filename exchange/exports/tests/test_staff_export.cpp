// The employee and driver files for the outside TQ system over employees of
// the build's definition files: the columns in their places, the status and
// the end dates by work status, the driver columns of the personal record,
// and the buttons' preselections across the turn of the year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/file_utils.h"
#include "exchange/exports/CsvPersonalNumbers.h"
#include "exchange/exports/StaffExport.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "testsupport/editors/editor_test_support.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"

namespace pel::exchange::exports {
namespace {

using editors::master::testing::EditorCompany;
using editors::master::testing::ImageOf;
using editors::master::testing::Person;

// Builds employee and personal records in memory, sets their items by key and compares the export
// lines as whole texts, so that a shifted column shows at once. PreselectedForExport is asked
// about single records, and the last test sends two employees through WriteStaffExportFile into a
// real file. The tests own both kinds of record; an employee is only linked to a personal record
// by SetPersonalRecord, so that record has to live as long as the link is used.
class StaffExport : public ::testing::Test {
 protected:
  std::unique_ptr<master::Type_Kmen_obj> Employee(int number, int status, const std::string& start,
                                                  const std::string& end) {
    auto e = master::Type_Kmen_obj::CreateFromRecord(ImageOf({.id = number, .number = number, .surname = "Dvořák"}));
    // The status is stored as one byte, so a value above 255 would be cut; the cases here go up to
    // 31.
    e->m().set_u8(master::kmen::PRACSTAV, static_cast<std::uint8_t>(status));
    EXPECT_TRUE(e->SetItemByKey("Y104b", "Petr"));
    // Y3abc and Y8abc get the same date, so the expected lines do not show which of the two a
    // start column comes from.
    EXPECT_TRUE(e->SetItemByKey("Y3abc", start));
    EXPECT_TRUE(e->SetItemByKey("Y8abc", start));
    EXPECT_TRUE(e->SetItemByKey("Y10abc", end));
    EXPECT_TRUE(e->SetItemByKey("Y2abc", "03.02.1980"));
    EXPECT_TRUE(e->SetItemByKey("Y109a", "Husova"));
    EXPECT_TRUE(e->SetItemByKey("Y109b", "12"));
    // The semicolon is there on purpose: the lines must show "Kolín, střed", or the town would
    // split into two columns.
    EXPECT_TRUE(e->SetItemByKey("Y109c", "Kolín; střed"));
    EXPECT_TRUE(e->SetItemByKey("Y109d", "28002"));
    EXPECT_TRUE(e->SetItemByKey("Y6c", "7"));
    return e;
  }
  // The flag in PE040 decides whether the person counts as a driver; the other items fill columns
  // of the driver line.
  std::unique_ptr<master::Type_Pers_obj> Driver(bool flag) {
    auto p = std::make_unique<master::Type_Pers_obj>();
    EXPECT_TRUE(p->SetItemByKey("PE040", flag ? "1" : "0"));
    EXPECT_TRUE(p->SetItemByKey("PE010", "petr@firma.cz"));
    EXPECT_TRUE(p->SetItemByKey("PE002", "AB123456"));
    EXPECT_TRUE(p->SetItemByKey("PE038", "ŘP445566"));
    EXPECT_TRUE(p->SetItemByKey("PE036", "P998877"));
    // Kind 3 before kind 1, a second kind 1 later: the first of each counts.
    const std::pair<int, const char*> slots[] = {{2, "555"}, {3, "fax 1"}, {1, "777111222"}, {1, "777000000"}};
    // Rows count from 1 and give the keys 01 to 04; the fixed "0" in front works for up to nine
    // slots. The driver line must then show 777111222 from row 03 and "fax 1" from row 02, while
    // 777000000 and the kind 2 value "555" do not appear.
    int row = 1;
    for (const auto& [kind, text] : slots) {
      const std::string n = "0" + std::to_string(row++);
      EXPECT_TRUE(p->SetItemByKey("PE_KT" + n, std::to_string(kind)));
      EXPECT_TRUE(p->SetItemByKey("PE_KU" + n, text));
    }
    return p;
  }
  // Only id 7 has a text. The "?" for other ids would become visible in a line if the export wrote
  // out a code it should leave empty.
  static CodeListContent Codes() {
    return [](std::int32_t id) { return id == 7 ? std::string("Řidič") : std::string("?"); };
  }
  EditorCompany co_;
};

TEST_F(StaffExport, EmployeeColumnsWithStatusAndEndDates) {
  // Statuses 0 and 30 give "Aktivní", 8 and 31 "Ukončený". The end date stands in column 10 and,
  // for active employees, again in column 11: status 30 shows 31.12.2026 twice, status 8 shows
  // 30.04.2026 and then an empty field. An active employee without an end date has NULL in both,
  // which is not the same as empty.
  struct Case {
    int status;
    const char* end;
    const char* line;
  } cases[] = {
      {0, "", "101;Aktivní;Petr;Dvořák;;;Husova 12;Kolín, střed;01.05.2026;NULL;NULL;03.02.1980;"},
      {30, "31.12.2026", "101;Aktivní;Petr;Dvořák;;;Husova 12;Kolín, střed;01.05.2026;31.12.2026;31.12.2026;03.02.1980;"},
      {8, "30.04.2026", "101;Ukončený;Petr;Dvořák;;;Husova 12;Kolín, střed;01.05.2026;30.04.2026;;03.02.1980;"},
      {31, "30.04.2026", "101;Ukončený;Petr;Dvořák;;;Husova 12;Kolín, střed;01.05.2026;30.04.2026;;03.02.1980;"},
  };
  for (const Case& c : cases) {
    auto e = Employee(101, c.status, "01.05.2026", c.end);
    const CsvLine line = EmployeeExportLine(*e);
    EXPECT_EQ(line.FieldCount(), 12);
    EXPECT_EQ(line.Utf8(), c.line) << c.status;
  }
}

TEST_F(StaffExport, DriverColumnsFromThePersonalRecordOrEmptyWithoutOne) {
  auto e = Employee(101, 0, "01.05.2026", "");
  auto p = Driver(true);
  e->SetPersonalRecord(p.get());
  CsvLine line = DriverExportLine(*e, Codes());
  EXPECT_EQ(line.FieldCount(), 23);
  EXPECT_EQ(line.Utf8(),
            "101;Dvořák Petr;101;777111222;fax 1;petr@firma.cz;;;03.02.1980;01.05.2026;NULL;NULL;AB123456;ŘP445566;"
            "P998877;Řidič;;Husova 12;;Kolín, střed;28002;;;");
  // Without the link, the contact columns 4 to 6 and the document columns 13 to 15 are written
  // empty instead of being left out, so the address still starts in column 18. Code 0 empties
  // column 16 as well.
  e->SetPersonalRecord(nullptr);
  EXPECT_TRUE(e->SetItemByKey("Y6c", "0"));
  line = DriverExportLine(*e, Codes());
  EXPECT_EQ(line.Utf8(),
            "101;Dvořák Petr;101;;;;;;03.02.1980;01.05.2026;NULL;NULL;;;;;;Husova 12;;Kolín, střed;28002;;;");
}

TEST_F(StaffExport, PreselectionsOfTheButtons) {
  // The period after December 2026 is January 2027, so the month and the year both have to change
  // for the NextPeriod cases.
  const core::TYPOBDOBI december = core::MakePeriod(12, 2026);
  auto january = Employee(1, 0, "04.01.2027", "");
  auto now = Employee(2, 0, "01.12.2026", "");
  auto driver = Driver(true), clerk = Driver(false);
  auto unlinked = Employee(3, 0, "01.03.2020", "");
  using F = StaffExportFile;
  using S = StaffPreselection;
  struct Case {
    master::Type_Kmen_obj* employee;
    master::Type_Pers_obj* personal;
    F file;
    S preselection;
    bool chosen;
  } cases[] = {
      {january.get(), nullptr, F::Employees, S::NextPeriod, true},
      {january.get(), nullptr, F::Employees, S::CurrentPeriod, false},
      {now.get(), nullptr, F::Employees, S::CurrentPeriod, true},
      {now.get(), nullptr, F::Employees, S::NextPeriod, false},
      {now.get(), nullptr, F::Employees, S::All, true},
      // Without a personal record always a driver, whatever the start date.
      {unlinked.get(), nullptr, F::Drivers, S::All, true},
      {unlinked.get(), nullptr, F::Drivers, S::CurrentPeriod, true},
      {unlinked.get(), nullptr, F::Drivers, S::NextPeriod, true},
      {january.get(), driver.get(), F::Drivers, S::NextPeriod, true},
      {january.get(), driver.get(), F::Drivers, S::CurrentPeriod, false},
      {january.get(), clerk.get(), F::Drivers, S::NextPeriod, false},
      {now.get(), clerk.get(), F::Drivers, S::All, false},
      {now.get(), driver.get(), F::Drivers, S::All, true},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Several cases share the same employee, so the link is set before each check and removed
    // after it; otherwise a personal record would carry over into a case meant to have none.
    c.employee->SetPersonalRecord(c.personal);
    EXPECT_EQ(PreselectedForExport(*c.employee, c.file, c.preselection, december), c.chosen) << i++;
    c.employee->SetPersonalRecord(nullptr);
  }
}

TEST_F(StaffExport, FileReadsBackThroughIconvAndAFailedWriteLeavesNothing) {
  auto a = Employee(101, 0, "01.05.2026", "");
  // Status 9 is a further ended one: column 10 holds 31.05.2026 and column 11 stays empty.
  auto b = Employee(102, 9, "01.05.2026", "31.05.2026");
  samples::TempDir dir;
  const std::string path = dir.path() + "/" + kStaffEmployeesFile;
  ASSERT_TRUE(WriteStaffExportFile(path, StaffExportFile::Employees, {a.get(), b.get()}, Codes()));
  EXPECT_TRUE(co_.host().saw("Soubor " + path + " vytvořen"));
  // An outside tool decodes the bytes, so an error in the program's own code tables cannot cancel
  // itself out here.
  const auto r = testsupport::RunTool({"iconv", "-f", "CP1250", "-t", "UTF-8"}, core::ReadFileToString(path));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output,
            "101;Aktivní;Petr;Dvořák;;;Husova 12;Kolín, střed;01.05.2026;NULL;NULL;03.02.1980;\r\n"
            "102;Ukončený;Petr;Dvořák;;;Husova 12;Kolín, střed;01.05.2026;31.05.2026;;03.02.1980;\r\n");
  // The folder "none" does not exist, so the file cannot be opened: the call must return false,
  // report the error and leave no file.
  const std::string missing = dir.path() + "/none/" + kStaffDriversFile;
  EXPECT_FALSE(WriteStaffExportFile(missing, StaffExportFile::Drivers, {a.get()}, Codes()));
  EXPECT_TRUE(co_.host().saw("Došlo k chybě při zápisu nebo neidentifikované chybě"));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace pel::exchange::exports
