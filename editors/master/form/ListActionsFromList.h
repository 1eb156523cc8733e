#pragma once
// The employee list's actions on master records as the running program
// starts them: the logged-in user's edit access, the company's settings and
// policy, and the choice of the new unit.
#include <cstdint>

#include "editors/master/listactions/ListActions.h"

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::editors::master {

// The company action numbers of the list's actions.
inline constexpr int kToggleCancelAction = 2;
inline constexpr int kCancelUnitAction = 4;
inline constexpr int kRestoreUnitAction = 5;
inline constexpr int kRenumberUnitAction = 6;

// What the program knows: without a logged-in user nobody may edit.
[[nodiscard]] TListActionEnv ListActionEnvOfProgram();

// Runs one of the actions above on the employee with this personal number;
// true when a record changed (the list then reads its rows again).
[[nodiscard]] bool RunMasterListAction(pel::master::TExtObjectListKmen& list, int action,
                                       std::int32_t personal_number);

}  // namespace pel::editors::master
