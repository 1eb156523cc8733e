#pragma once
// The statutory retirement date of an employee: the age of the pension
// insurance rules from the year of birth, the sex and, for women born
// before 1973, the number of children raised.

#include "core/dates/S_DATE.h"

namespace pel::core {

// The date on which the retirement age is reached; all zero when the birth
// date is incomplete or the year is before 1800.
void RetirementDate(int birth_year, int birth_month, int birth_day, int& day, int& month, int& year,
                    int children, bool woman);
// The same as a packed date (the empty date when it cannot be computed).
[[nodiscard]] TYPDATUM RetirementDatePacked(TYPDATUM birth, bool woman, int children);

// Modes 0 (always), 1 (only an empty stored date), 2 (only when it differs);
// 10-12 as 0-2 for any code, 0-2 only for codes below 8. differs: the
// computed date is not the stored one.
void UpdateRetirementDate(int code, int birth_day, int birth_month, int birth_year, bool woman, int children,
                          int mode, TYPDATUM& stored, bool& differs);

}  // namespace pel::core
