#pragma once
// The employee-ID counter LastID that the master files of the periods
// describing the same employees (payroll IN and OUT, personnel IPE) must
// keep equal.
#include <string>

#include "base/files/TFixedFileStream.h"

namespace pel::master {

// True when the LastID of the two labels is equal. Otherwise, with a pair
// text, the difference is shown; with repair the lower LastID is raised to
// the higher, changed is set and the result is true (the caller writes
// both labels); without repair false.
bool CheckMasterLastIdEqual(base::TFileLabel& a, base::TFileLabel& b, const std::string& pair_text, bool& changed,
                            bool repair);

}  // namespace pel::master
