/*
 * Writes a small company to disk and prepares the report units, so that a test can run a report
 * against real files. The steps build on each other: the company files come first, then the wage
 * sheets, then the number in each master record that points to its sheet, and last the master
 * items, set through the loaded employee list and saved. Tests derive from the fixture, call its
 * writing method once with their people and the processed month, and then run the report.
 */
#pragma once
// A company of the period for the holiday plan and the unpaid leave run by
// number: employees with their departments, master holiday items by key and
// hours of the year's wage sheets.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_file_edit.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::testsupport::personnelholiday {

struct HolidayPerson {
  std::int32_t id = 0;
  int department = 1;
  // Values are texts in stored units without a decimal point: "16000" for Y51a is 160.00 hours.
  std::vector<std::pair<std::string, std::string>> items{};  // master items by key
  std::vector<recap::Value> sheet{};                         // wage-sheet values by name
};

class HolidayCompanyTest : public ReportRunTest {
 protected:
  // Tests install selectors that capture their local variables by reference, so an empty one is
  // put back to keep a later run from calling into a finished test.
  void ResetHooks() override { (void)reports::SetReportEmployeeSelector({}); }

  // The ASSERT macros leave only this method. After a failure the calling test goes on with a
  // half-written company unless it checks for it.
  void Write(const std::vector<HolidayPerson>& people, int month) {
    samples::RunOptions options;
    options.month = month;
    run = std::make_unique<samples::RunFixture>(options);
    std::vector<samples::RunEmployee> employees;
    for (const HolidayPerson& p : people) {
      samples::RunEmployee e = NumberedEmployee(p.id);
      e.department = p.department;
      employees.push_back(e);
    }
    WriteCompany(*run, employees);
    {
      // The block closes the wage list before the master file is opened. Sheets are numbered from
      // 1 in the order of people, and a person without values still gets a sheet, which keeps the
      // numbering in step.
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(base::StartParams().GetWageListFilePath(false), 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      for (std::size_t i = 0; i < people.size(); ++i) {
        payrolldata::TWageListDRecord r{};
        pel::payrolldata::WageListFields(r).set(pel::payrolldata::mzlmp::ID_ZAM, people[i].id);
        for (const recap::Value& v : people[i].sheet) recap::PutValue(r, v);
        ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
      }
    }
    {
      // Opened for both reading and writing so that the existing records are edited in place and
      // not truncated.
      std::fstream kmen(base::StartParams().GetMasterFilePath(), std::ios::in | std::ios::out | std::ios::binary);
      for (std::size_t r = 1; r <= people.size(); ++r)
        master::testing::EditStoredMasterRecord(kmen, static_cast<int>(r), [r](master::StoredFieldBytes& m) {
          // Ties master record r to wage sheet r: the second person's record gets 2, the number
          // under which that sheet was written above.
          m.set_i32(master::kmen::MZLPOSPRVNINENULMES, static_cast<std::int32_t>(r));
        });
      ASSERT_TRUE(kmen.good());
    }
    {
      base::ScopedCompanyPeriod company_period(&params::CompanyParams());
      master::TExtObjectListKmen list;
      ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
      for (int i = 0; i < list.Count(); ++i) {
        master::Type_Kmen_obj* e = list.RecordAt(i, -1);
        // Matched by personal number, not by position, so the order of the loaded list does not
        // matter. The numbers in people should be unique, or one employee gets the items of
        // several.
        for (const HolidayPerson& p : people) {
          if (p.id != e->PersonalNumber()) continue;
          for (const auto& [key, text] : p.items) ASSERT_TRUE(e->SetItemByKey(key, text)) << key;
        }
      }
      ASSERT_TRUE(list.SaveAll());
    }
    reports::RegisterReportUnits();
  }

  // A member because the files must outlast Write; tests also take the data directory from it.
  std::unique_ptr<samples::RunFixture> run;
};

}  // namespace pel::testsupport::personnelholiday
