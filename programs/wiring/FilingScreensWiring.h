#pragma once
// What the filing screens open from the layers above them, filled on the
// program's context: the JMHZ report list's employee and submission
// editors, which lend themselves the screen's list and GUID register, and
// the income request's employee selection list.

namespace pel::base {
class AppContext;
}

namespace pel::programs {

// Fills the filing screens' openers on the context.
void InstallFilingScreens(base::AppContext& context);

}  // namespace pel::programs
