// Who gets a payslip: the tested items of the processing month's wage
// sheet, in both twin forms, the removed record, and the restriction to one
// employee that a run lifts again on every path.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reports/payslips/PayslipEmployeeTest.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

// The processing month SetUp gives the parameter file. The tables also use the months on either
// side of it, here 2 and 4, so it must stay between 2 and 11.
constexpr int kMonth = 3;

struct PayslipEmployeeTestValue {
  int month, slot, item;
  // The raw stored number, not the displayed one: 800 in slot 0 is 8.00 hours. Slot 3 narrows it
  // to 16 unsigned bits, so days must be 0 to 65535.
  std::int32_t stored;
  // Slot 3: the working-day item (P) instead of the calendar-day item (K)
  // of that number; the two share one place of the sheet.
  bool working_day = false;
};

// Writes one value straight into the record's bytes. Month and item numbers go in as the tables
// give them, counted from 1.
void Put(payrolldata::TWageListDRecord& r, const PayslipEmployeeTestValue& v) {
  namespace mzlmes = payrolldata::mzlmes;
  // The inner call yields the month's part of the record as writable bytes and the outer one lays
  // the month's fields over it, so every set below changes r itself and not a copy.
  platform::ByteView b =
      payrolldata::WageListFields(payrolldata::WageListFields(r).writable_bytes(payrolldata::mzlmp::MESIC, v.month));
  const int n = v.item;
  switch (v.slot) {
    case 0: b.set(mzlmes::SKUP2, n, v.stored); break;  // hours in hundredths
    case 1: b.set(mzlmes::SKUP1, n, v.stored); break;  // amounts
    case 2: b.set(mzlmes::SKUP3, n, v.stored); break;  // other deductions
    case 3:  // days: calendar days in the first array, working days in the second
      if (v.working_day)
        b.set(mzlmes::SKUP4L, n, static_cast<std::uint16_t>(v.stored));
      else
        b.set(mzlmes::SKUP4H, n, static_cast<std::uint16_t>(v.stored));
      break;
    // FAIL returns from the function it stands in, which is why Put has to return void.
    default: FAIL() << v.slot;
  }
}

// Builds a company with a parameter file, a wage-list file and loaded employees. The company
// parameters and the row filter are process-wide, so TearDown must put both back or later tests
// would see them.
class PayslipEmployeeTestF : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    period.WriteParam();
    base::StartParams().EnsureParamLockFile();
    // The parameter file has to be written before Create reads it. The parameters in force until
    // now are kept in previous for TearDown.
    previous = params::SetCompanyParams(params::TParam::Create(period.path("MZ_PARAM.DTA")));
    ASSERT_EQ(params::CompanyParams().GetMonth(), kMonth);
  }
  void TearDown() override {
    // One test sets the restriction without a scope, and a fatal assertion there could leave it
    // set. It is lifted here whatever happened.
    reports::SetRowFilterEmployee(reports::kNoRowFilterEmployee);
    // The employees go first, while the parameters and DFD files they were loaded under are still
    // in place.
    employees.clear();
    (void)params::SetCompanyParams(std::move(previous));
    records::FreeDfdFiles();
  }

  // One employee per list of values, with ids from 21, their wage sheets
  // written to the period's file and loaded as the payslip views load them.
  void Employees(const std::vector<std::vector<PayslipEmployeeTestValue>>& sheets) {
    const std::string path = period.company().params().GetWageListFilePath(false);
    {
      // This stream lives only in the inner block, so it is closed before the same file is opened
      // for reading below.
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      for (std::size_t i = 0; i < sheets.size(); ++i) {
        payrolldata::TWageListDRecord r{};
        // The ID and the record number run together: the first sheet is record 1 for ID 21, the
        // second record 2 for ID 22. The loop below gives each employee the same pair in ID_ZAM
        // and FPOS.
        payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, static_cast<std::int32_t>(21 + i));
        for (const PayslipEmployeeTestValue& v : sheets[i]) Put(r, v);
        ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
      }
    }
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(kmen::ID_ZAM, static_cast<std::int32_t>(21 + i));
      k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      // Every place kept and read by place, as the views load the sheets.
      ASSERT_TRUE(payrolldata::LoadWageListsForMaster(*k, *s, 2, false));
      k->SetSpecMzl(2);
      employees.push_back(std::move(k));
    }
  }

  // Declared first and so destroyed last: the period's files outlive everything the other members
  // hold.
  testsupport::PeriodFilesFixture period{{.month = kMonth}};
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::unique_ptr<params::TParam> previous;
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> employees;
};

}  // namespace

// Each case becomes one employee in a single file, and both forms of the test are asked about
// each.
TEST_F(PayslipEmployeeTestF, TheTestedItemsOfTheProcessingMonthDecide) {
  struct Case {
    const char* what;
    std::vector<PayslipEmployeeTestValue> sheet;
    // What PayslipEmployeeTest (by_name) and WageDataRowFilter (by_code) must answer.
    bool by_name, by_code;
  };
  // Items are judged one by one and not by their sum: 5 in amount 1 and -5 in amount 96 add up to
  // 0 and still pass. The two forms part only at 30 hundredths in H14: 0.30 is not zero as a real
  // number but rounds to 0, while 0.50 rounds to 1 and passes both.
  const std::vector<Case> cases = {
      {"empty sheet", {}, false, false},
      {"salary M10", {{kMonth, 1, 10, 25000}}, true, true},
      {"first and last amount of the first run", {{kMonth, 1, 1, 5}, {kMonth, 1, 96, -5}}, true, true},
      {"amount 99", {{kMonth, 1, 99, 1}}, true, true},
      {"amount 107", {{kMonth, 1, 107, 1}}, true, true},
      {"amount 108", {{kMonth, 1, 108, 1}}, true, true},
      {"amounts 97, 98, 100-106, 109 and 180 lie outside",
       {{kMonth, 1, 97, 100}, {kMonth, 1, 98, 100}, {kMonth, 1, 100, 1}, {kMonth, 1, 106, 1},
        {kMonth, 1, 109, 1}, {kMonth, 1, 180, 1}},
       false, false},
      {"deduction S90", {{kMonth, 2, 90, 300}}, true, true},
      {"deduction S1", {{kMonth, 2, 1, 300}}, true, true},
      {"hours H14 and H15", {{kMonth, 0, 15, 800}}, true, true},
      {"other hours lie outside", {{kMonth, 0, 13, 800}, {kMonth, 0, 16, 800}, {kMonth, 0, 36, 16000}}, false,
       false},
      {"a third of an hour counts only as a real number", {{kMonth, 0, 14, 30}}, true, false},
      {"half an hour rounds to one", {{kMonth, 0, 14, 50}}, true, true},
      {"days K1", {{kMonth, 3, 1, 3}}, true, true},
      {"days K6", {{kMonth, 3, 6, 3}}, true, true},
      {"working days P14", {{kMonth, 3, 14, 2, true}}, true, true},
      {"working days P15", {{kMonth, 3, 15, 2, true}}, true, true},
      {"calendar days K15", {{kMonth, 3, 15, 2}}, true, true},
      {"calendar days 7 to 14 and 16 lie outside",
       {{kMonth, 3, 7, 2}, {kMonth, 3, 13, 2}, {kMonth, 3, 14, 2}, {kMonth, 3, 16, 2}}, false, false},
      {"working days 1 to 6 and 16 lie outside",
       {{kMonth, 3, 1, 2, true}, {kMonth, 3, 6, 2, true}, {kMonth, 3, 16, 2, true}}, false, false},
      {"another month's salary", {{kMonth - 1, 1, 10, 25000}, {kMonth + 1, 1, 10, 25000}}, false, false},
  };
  std::vector<std::vector<PayslipEmployeeTestValue>> sheets;
  for (const Case& c : cases) sheets.push_back(c.sheet);
  Employees(sheets);
  // A failed ASSERT inside Employees only returns from that helper. This check stops the test
  // before the loop indexes employees that were never loaded.
  ASSERT_EQ(employees.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(reports::PayslipEmployeeTest(employees[i].get()), cases[i].by_name);
    EXPECT_EQ(reports::WageDataRowFilter(employees[i].get()), cases[i].by_code);
  }
}

TEST_F(PayslipEmployeeTestF, TheAnnualCloseHasNoSheetOfItsOwn) {
  // Salary in March and in December; the processing month decides, and
  // month 13 (the annual close) passes nobody rather than asking the
  // sheets for a thirteenth month.
  Employees({{{3, 1, 10, 25000}, {12, 1, 10, 25000}}, {{12, 2, 1, 300}}});
  // Employee 21 has a salary in months 3 and 12, employee 22 only a deduction in month 12. Hence
  // month 3 passes the first alone, 12 both and 13 neither.
  const struct {
    const char* month;
    bool first, second;
  } cases[] = {{"3", true, false}, {"12", true, true}, {"13", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    // Only the parameter changes between rounds and the sheets stay loaded, so the expected
    // answers hold only if the month is read anew at each call. TearDown replaces these
    // parameters, so nothing is set back here.
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P016", c.month));
    EXPECT_EQ(reports::PayslipEmployeeTest(employees[0].get()), c.first);
    EXPECT_EQ(reports::WageDataRowFilter(employees[0].get()), c.first);
    EXPECT_EQ(reports::PayslipEmployeeTest(employees[1].get()), c.second);
    EXPECT_EQ(reports::WageDataRowFilter(employees[1].get()), c.second);
  }
}

TEST_F(PayslipEmployeeTestF, ARemovedRecordOrNoRecordNeverPasses) {
  // Amounts, days and hours are all filled, so the sheet alone would pass, and a refusal below can
  // come only from the removal mark.
  Employees({{{kMonth, 1, 10, 25000}, {kMonth, 3, 1, 3}, {kMonth, 0, 14, 800}}});
  master::Type_Kmen_obj& k = *employees[0];
  ASSERT_TRUE(reports::PayslipEmployeeTest(&k));
  k.m().set_i32(kmen::VFPOS, -1);
  EXPECT_FALSE(reports::PayslipEmployeeTest(&k));
  EXPECT_FALSE(reports::WageDataRowFilter(&k));
  EXPECT_FALSE(reports::PayslipEmployeeTest(nullptr));
  EXPECT_FALSE(reports::WageDataRowFilter(nullptr));
}

TEST_F(PayslipEmployeeTestF, TheRestrictionLetsOnlyItsEmployeePassAndIsLiftedOnEveryPath) {
  // IDs 21 and 22 have a salary; 23 has an empty sheet and passes under no restriction.
  Employees({{{kMonth, 1, 10, 25000}}, {{kMonth, 1, 10, 30000}}, {}});
  // Collects the IDs that pass in list order, so the comparisons below check order as well as
  // membership.
  auto passing = [&](const std::function<bool(master::Type_Kmen_obj*)>& test) {
    std::vector<std::int32_t> ids;
    for (auto& k : employees)
      if (test(k.get())) ids.push_back(k->EmployeeId());
    return ids;
  };
  const std::vector<std::int32_t> both{21, 22}, second{22}, none{};
  EXPECT_EQ(reports::RowFilterEmployee(), reports::kNoRowFilterEmployee);
  EXPECT_EQ(passing(reports::PayslipEmployeeTest), both);
  {
    reports::ScopedRowFilterEmployee only(22);
    EXPECT_EQ(passing(reports::PayslipEmployeeTest), second);
    EXPECT_EQ(passing(reports::WageDataRowFilter), second);
  }
  EXPECT_EQ(passing(reports::WageDataRowFilter), both);
  {
    // The restriction names an employee without a wage sheet: nobody.
    reports::ScopedRowFilterEmployee only(23);
    EXPECT_EQ(passing(reports::PayslipEmployeeTest), none);
  }
  // 0 is an employee ID like any other.
  reports::SetRowFilterEmployee(0);
  // Nobody here has ID 0, so nobody passes. If 0 meant no restriction, 21 and 22 would both come
  // back.
  EXPECT_EQ(passing(reports::PayslipEmployeeTest), none);
  reports::SetRowFilterEmployee(reports::kNoRowFilterEmployee);
  // The exception leaves the block while the restriction to 21 is in force, and unwinding must
  // lift it through the destructor. Were it left behind, the last check would give 21 alone
  // instead of both.
  EXPECT_THROW(
      {
        reports::ScopedRowFilterEmployee only(21);
        throw std::runtime_error("run failed");
      },
      std::runtime_error);
  EXPECT_EQ(reports::RowFilterEmployee(), reports::kNoRowFilterEmployee);
  EXPECT_EQ(passing(reports::PayslipEmployeeTest), both);
}
