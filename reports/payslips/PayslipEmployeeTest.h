#pragma once
// Which employees get a payslip: those with anything in the processed
// month's wage sheet among the items below, optionally only one employee.
// The payslip views pass the test as their row filter when they load the
// employees; a report that prints a single employee restricts the test for
// the length of its run and lifts the restriction on every path (the guard
// below does that even when the run throws).

#include <cstdint>
#include <span>
#include <string_view>

#include "reports/frame/report_fwd.h"

namespace pel::reports {

// One run of items of the wage sheet that the test reads: the sheet by
// name (the by-name test) and by its numeric code (the coded twin), the
// slot and the item numbers first..last.
struct PayslipTestedItems {
  std::string_view sheet;
  int code;
  int slot;
  int first;
  int last;
};

// The tested items in the order the test reads them.
[[nodiscard]] std::span<const PayslipTestedItems> PayslipTestedItemTable();

inline constexpr std::int32_t kNoRowFilterEmployee = -1;

// The employee the test is restricted to; -1 (the start value) removes the
// restriction.
void SetRowFilterEmployee(std::int32_t employee_id);
[[nodiscard]] std::int32_t RowFilterEmployee();

// Restricts the test to one employee until it goes out of scope, then
// lifts the restriction (also when the run throws).
class ScopedRowFilterEmployee {
 public:
  explicit ScopedRowFilterEmployee(std::int32_t employee_id) { SetRowFilterEmployee(employee_id); }
  ~ScopedRowFilterEmployee() { SetRowFilterEmployee(kNoRowFilterEmployee); }
  ScopedRowFilterEmployee(const ScopedRowFilterEmployee&) = delete;
  ScopedRowFilterEmployee& operator=(const ScopedRowFilterEmployee&) = delete;
};

// True when the employee gets a payslip: a record that is not a removed
// one (VfPos -1), within the restriction, with a tested item of the
// processing month (P016) that is not zero as a real number.
[[nodiscard]] bool PayslipEmployeeTest(master::Type_Kmen_obj* employee);
// The same test over what the files store of an employee, for a pass over
// many employees' stored bytes: the ID and the removal mark of his master
// record as stored (the conversion of a read leaves both as they are) and
// the bytes of his wage-list record (a payrolldata::TWageListDRecord), of
// which a load of his sheets in compact mode (1) reads the months
// first_month .. last_month: the answer the test gives him so loaded,
// without his record converted or his sheets made. The tested month and the
// restriction are taken once, when it is made (a pass that tests a
// company's employees one after the other would look both up for each of
// them).
class TStoredPayslipTest {
 public:
  TStoredPayslipTest();
  [[nodiscard]] bool Passes(std::int32_t employee_id, std::int32_t vf_pos, std::span<const std::uint8_t> sheet,
                            int first_month, int last_month) const;

 private:
  int month_;
  std::int32_t only_;
};
// The same over the sheets' codes, each item read as a whole number
// (rounded), so a value below one half in size does not count.
[[nodiscard]] bool WageDataRowFilter(master::Type_Kmen_obj* employee);

}  // namespace pel::reports
