#pragma once
// The company parameter record of a run of the computation console.
//
// The record itself (MZ_PARAM.DTA, 3000 bytes) has one reader and writer in
// the suite, the company parameter record of params/company; the console's
// names are accessors over it.  What stands here is the console's own part:
// a run without a parameter file stops before anything is read or written.

#include <string>

namespace pel::kontroly {

struct TMwSoub;

// The parameter file of the run's period.
[[nodiscard]] std::string ParamFilePath(const TMwSoub& folders);

// Stops the run (TGorvaxHalt with 252, after the message "Nejsou založeny
// parametry v úloze MZDY !!! ") when the period has no parameter file.
void PRECTIPARAM(const TMwSoub& folders);

}  // namespace pel::kontroly
