#pragma once
// The deviations of one employee, edited in his monthly items directly:
// whether the screen may change them, and the save that replaces exactly
// his deviation list with the grid's rows and writes his monthly items.

#include <cstdint>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationRows.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::editors::deviations {

inline constexpr int kMaxEmployeeDeviationRows = 22;

struct TEmployeeDeviationsAccess {
  bool editable = false;
  bool ended = false;  // work status 20-29 or a record marked at load
};
// Read-only for the caller's flag, a schedule that did not load, work
// statuses 10, 30, 40, 50 and an ended employment, at opening as on a step.
[[nodiscard]] TEmployeeDeviationsAccess DecideEmployeeDeviationsAccess(bool read_only, bool schedule_loaded,
                                                                       int work_status, bool load_marker);

// The rows without a code (or with code 0) are dropped, the others become
// the employee's deviation list in row order; his wage items and deductions
// stay as they are. False when more than 22 rows remain (nothing written)
// or the write fails. The employee's monthly items must be loaded.
[[nodiscard]] bool SaveEmployeeDeviations(::pel::master::Type_Kmen_obj& employee, const std::vector<TDeviationRow>& rows);

// Stepping through the personal numbers the calling list handed over (as
// texts, a text that is no number reads -1): the neighbour of `current` in
// `direction` (-1 previous, 0 itself, 1 next), or -1 when there is none,
// and whether a previous and a next employee exist.
struct TEmployeeStep {
  std::int32_t personal_number = -1;
  bool has_previous = true;
  bool has_next = true;
};
[[nodiscard]] TEmployeeStep StepDeviationsEmployeeInList(const std::vector<std::string>& list, std::int32_t current,
                                                         int direction);

}  // namespace pel::editors::deviations
