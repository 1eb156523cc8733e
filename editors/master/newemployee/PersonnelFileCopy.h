#pragma once
// Carrying an employee's personnel files (kept per employee ID) over to a
// new employment record: the photo (kind 9), the salary and function
// history (kind 8, the owner's ID in its label record) and the course and
// medical-check files (kinds 1, 2, 5, 6, the owner's ID in the first field
// of the first record). The copy is checked and re-stamped in memory and
// put in place whole, so a failure never leaves a copy with a wrong owner
// or a half-written file under the new employee's name. The source files
// are never changed.

#include <cstdint>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::editors::master {

// Each answers true when there was nothing to copy or the copy is complete,
// false after telling the user in the message form why it is not.
[[nodiscard]] bool CopyEmployeePhoto(const pel::master::Type_Kmen_obj& source,
                                     const pel::master::Type_Kmen_obj& target);
[[nodiscard]] bool CopySalaryFunctionHistory(const pel::master::Type_Kmen_obj& source,
                                             const pel::master::Type_Kmen_obj& target);
// Kinds 1, 2 (courses taken, planned), 5, 6 (medical checks taken, planned).
[[nodiscard]] bool CopyPersonnelFile(const pel::master::Type_Kmen_obj& source, const pel::master::Type_Kmen_obj& target,
                                     int kind);

}  // namespace pel::editors::master
