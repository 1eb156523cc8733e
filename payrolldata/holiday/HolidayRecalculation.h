#pragma once
// The holiday entitlement of every employee of the open period computed
// again before the month's computation (state IN only), the master file
// written back in one step under the lock of every record: a record
// another user holds stops the run with the busy message and nothing of
// the file changes, so nobody's edit is overwritten.

namespace pel::params {
class TParam;
}

namespace pel::payrolldata {

struct THolidayCompany;

// The company's values of the holiday computation from its parameters.
[[nodiscard]] THolidayCompany HolidayCompanyOf(params::TParam& param);

// True when every employee was processed and the file written.
[[nodiscard]] bool RecalculateHolidayForAll();

}  // namespace pel::payrolldata
