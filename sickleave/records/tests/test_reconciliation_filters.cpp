/*
 * Runs the two reconciliation filters over small records made by a helper, and the year-change
 * filter over a master record whose work state is set by key.
 */
#include <gtest/gtest.h>

#include "master/kmen/Type_Kmen_obj.h"
#include "params/files/S_Soubor.h"
#include "payrolldata/monthly/tests/mso_env.h"
#include "payrolldata/reconciliation/U_RZD.h"
#include "sickleave/records/ReconciliationFilters.h"

namespace pel::sickleave {
namespace {
namespace rzd = ::pel::payrolldata::rzd;

payrolldata::Type_RZD_obj reconciliation(std::int32_t employee, const std::string& note) {
  payrolldata::Type_RZD_obj r;
  r.Fields().set(rzd::ID_ZAM, employee);
  r.Fields().set(rzd::POZNAMKA, note);
  return r;
}

TEST(ReconciliationFilters, ByEmployeeAndByNote) {
  // Position 1 picks "9", so employee 9 matches and 8 does not; position 2 is past the end and
  // must throw. The note filter also needs the employee to match, and turns down "0" and a note of
  // blanks.
  const core::TFilterValues ids = {"7", "9"};
  struct Case {
    std::int32_t employee;
    const char* note;
    bool by_employee, by_note;
  } cases[] = {
      {9, "Doplatek", true, true}, {9, "0", true, false}, {9, "   ", true, false}, {8, "Doplatek", false, false},
  };
  for (const Case& c : cases) {
    payrolldata::Type_RZD_obj r = reconciliation(c.employee, c.note);
    EXPECT_EQ(ReconciliationByEmployeeFilter(1, ids, &r), c.by_employee) << c.employee << " " << c.note;
    EXPECT_EQ(ReconciliationNoteFilter(1, ids, &r), c.by_note) << c.employee << " " << c.note;
  }
  payrolldata::Type_RZD_obj r = reconciliation(7, "x");
  EXPECT_THROW((void)ReconciliationByEmployeeFilter(2, ids, &r), std::out_of_range);
}

TEST(ReconciliationFilters, TheYearChangeLeavesOutWorkState40) {
  // The environment switches the record locks off; the notice tests of
  // this suite need them back.
  struct Locking {
    // Declared before `env`, so it is destroyed after it: the setting is read before the
    // environment changes it and put back once the environment is gone.
    bool was = params::IsNetworkLockingOn();
    ~Locking() { params::SetNetworkLockingOn(was); }
  } locking;
  payrolldata::mso_test::MsoEnv env;  // the data-field definitions
  master::Type_Kmen_obj k;
  ASSERT_TRUE(k.SetItemByKey("Y10d", "40"));
  EXPECT_FALSE(YearChangeEmployeeFilter(k));
  ASSERT_TRUE(k.SetItemByKey("Y10d", "1"));
  EXPECT_TRUE(YearChangeEmployeeFilter(k));
}

}  // namespace
}  // namespace pel::sickleave
