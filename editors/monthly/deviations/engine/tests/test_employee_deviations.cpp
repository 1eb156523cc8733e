// The deviations of one employee: when the screen may change them, and the
// save that replaces exactly his deviation list in his monthly items.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editors/monthly/deviations/engine/EmployeeDeviations.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/tests/mso_env.h"

namespace pel::editors::deviations {
namespace {

// Covers three parts of the one-employee deviation screen: the decision whether it may edit, the
// save into the month's item slots, and the step to a neighbouring employee. Access and stepping
// are tables of plain calls with no files behind them. The save test writes staff and slots to
// files, loads them into the employee's object, saves grid rows from that object and reads the
// slots back, so the load has to succeed before the save means anything.
TEST(EmployeeDeviationsAccess, ReadOnlyCases) {
  struct Case {
    bool read_only, schedule_loaded;
    int status;
    bool marker, editable, ended;
  } cases[] = {
      {false, true, 1, false, true, false},   {true, true, 1, false, false, false},
      {false, false, 1, false, false, false}, {false, true, 10, false, false, false},
      {false, true, 30, false, false, false}, {false, true, 50, false, false, false},
      {false, true, 25, false, false, true},  {false, true, 20, false, false, true},
      {false, true, 29, false, false, true},  {false, true, 1, true, false, true},
      {false, true, 31, false, true, false},  {false, true, 5, false, true, false},
  };
  for (const Case& c : cases) {
    const auto a = DecideEmployeeDeviationsAccess(c.read_only, c.schedule_loaded, c.status, c.marker);
    EXPECT_EQ(a.editable, c.editable) << c.status << " ro " << c.read_only << " marker " << c.marker;
    EXPECT_EQ(a.ended, c.ended) << c.status;
  }
}

// Fills five cells as text and leaves the others at their defaults, so the save itself has to turn
// the text into numbers and decide what an empty cell means.
TDeviationRow EmployeeDeviationRow(const char* code, const char* dz, const char* dk, const char* day, const char* hours) {
  TDeviationRow r;
  r.Cell(kOdKod).text = code;
  r.Cell(kDenZa).text = dz;
  r.Cell(kDenKo).text = dk;
  r.Cell(kMPrDatum).text = day;
  r.Cell(kHod).text = hours;
  return r;
}

TEST(EmployeeDeviationsSave, ReplacesOnlyTheEmployeesDeviationList) {
  using payrolldata::mso_test::DeviationSlot;
  using payrolldata::mso_test::MsoEnv;
  using payrolldata::mso_test::WageSlot;
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}});
  env.PutSlot(1, 1, DeviationSlot(11, 1, 800));
  env.PutSlot(1, 2, DeviationSlot(11, 35, 100));
  // The wage item sits right behind the deviation slots 1 to 22 and belongs to the same employee.
  // A save that cleared one slot too many would wipe it.
  env.PutSlot(1, 23, WageSlot(11, 5, 100));
  env.PutSlot(2, 1, DeviationSlot(12, 1, 800));
  const auto other_before = MsoEnv::read(env.dir() + "MZ_MESP.DTA");
  master::Type_Kmen_obj& k = *env.employees[0];
  ASSERT_EQ(payrolldata::LoadAllMonthlyItems(k, env.master_stream.get(), env.links(&k)), core::LoadResult::Loaded);
  // Three slots were put for employee 11, but the wage item is no deviation, so the loaded list
  // holds two.
  ASSERT_EQ(payrolldata::MonthlyItemsOf(k)->deviations->Count(), 2);

  // Five rows go in and three come out: the rows with an empty code and with code 0 are dropped.
  // The input order is not kept either. The hourly 1024 comes first, then the ranges starting on
  // the 2nd and the 20th.
  const std::vector<TDeviationRow> rows = {EmployeeDeviationRow("9", "20", "22", "", ""), EmployeeDeviationRow("1024", "", "", "3", "5"),
                                           EmployeeDeviationRow("2", "2", "5", "", ""), EmployeeDeviationRow("", "1", "2", "", ""),
                                           EmployeeDeviationRow("0", "", "", "", "8")};
  ASSERT_TRUE(SaveEmployeeDeviations(k, rows));
  EXPECT_EQ(env.Slot(1, 1).u16(payrolldata::mesp::KODODCH), 1024);
  // An hourly row has one day and no range; that day lands in the end-day field.
  EXPECT_EQ(env.Slot(1, 1).u8(payrolldata::mesp::DENKON), 3);
  // Hours are stored in hundredths, so the text "5" becomes 500.
  EXPECT_EQ(env.Slot(1, 1).i32(payrolldata::mesp::HOD), 500);
  EXPECT_EQ(env.Slot(1, 1).i32(payrolldata::mesp::ID_ZAM), 11);
  EXPECT_EQ(env.Slot(1, 2).u16(payrolldata::mesp::KODODCH), 2);
  EXPECT_EQ(env.Slot(1, 2).u8(payrolldata::mesp::DENZAC), 2);
  EXPECT_EQ(env.Slot(1, 3).u16(payrolldata::mesp::KODODCH), 9);
  EXPECT_EQ(env.Slot(1, 3).u8(payrolldata::mesp::DENZAC), 20);
  EXPECT_EQ(env.Slot(1, 4), payrolldata::TVetaMesp{});
  EXPECT_EQ(env.Slot(1, 23), WageSlot(11, 5, 100));
  // Three saved deviations plus the untouched wage item make 4.
  EXPECT_EQ(env.MespCount(1), 4);
  const auto after = MsoEnv::read(env.dir() + "MZ_MESP.DTA");
  // The second employee's slot was written before the snapshot, so this comparison shows that
  // saving one employee leaves the rest of the file as it was.
  EXPECT_TRUE(std::equal(after.begin() + 29 + 1914, after.end(), other_before.begin() + 29 + 1914));

  // More rows than the monthly items hold: nothing is written.
  const std::vector<TDeviationRow> too_many(23, EmployeeDeviationRow("1024", "", "", "3", "1"));
  EXPECT_FALSE(SaveEmployeeDeviations(k, too_many));
  // Comparing the whole file also catches a save that writes some of the 23 rows before it notices
  // that they do not fit.
  EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_MESP.DTA"), after);
}

}  // namespace
}  // namespace pel::editors::deviations

namespace pel::editors::deviations {
namespace {

TEST(EmployeeDeviationsStep, NeighboursAndButtonFlags) {
  const std::vector<std::string> three = {"11", "12", "x", "14"};
  struct Case {
    std::vector<std::string> list;
    std::int32_t current;
    int direction;
    std::int32_t expected;
    bool previous, next;
  } cases[] = {
      {{}, 11, 1, -1, false, false},          {{"11"}, 11, 0, -1, false, false},
      {three, 11, 0, 11, false, true},        {three, 14, 0, 14, true, false},
      {three, 12, 0, 12, true, true},         {three, 11, -1, -1, false, true},
      {three, 12, -1, 11, false, true},       {three, 14, -1, -1, true, true},  // "x" reads -1
      {three, 11, 1, 12, true, true},         {three, 12, 1, -1, true, true},
      {{"11", "12", "14"}, 12, 1, 14, true, false}, {three, 14, 1, -1, true, false},
      {three, 99, 1, -1, true, true},
  };
  for (const Case& c : cases) {
    // The flags describe the entry reached, not the one left: from 12 a step of -1 lands on 11,
    // which has no previous entry but has a next one. A step off either end returns -1 and keeps
    // the flags of the current entry. An unknown number such as 99 also returns -1, with both
    // flags set.
    const TEmployeeStep s = StepDeviationsEmployeeInList(c.list, c.current, c.direction);
    EXPECT_EQ(s.personal_number, c.expected) << c.current << " dir " << c.direction << " n " << c.list.size();
    EXPECT_EQ(s.has_previous, c.previous) << c.current << " dir " << c.direction;
    EXPECT_EQ(s.has_next, c.next) << c.current << " dir " << c.direction;
  }
}

}  // namespace
}  // namespace pel::editors::deviations
