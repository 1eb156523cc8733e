#pragma once
// Filling the working-time schedule list of an employee view and the
// self-repair of the schedule references on the way: the master record's
// schedule number (KALENDAR) and position (KALPOS) are checked against the
// records of MZ_ROZPD.DTA, what can be repaired is repaired in the master
// record and in the schedule file, and every finding goes into a
// computation error protocol. The table view (tableview/engine) and the
// start-up check both call it; it lives here because the start-up check
// sits below the table view.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/kmen_fwd.h"

namespace pel::payrolldata {

class TExtObjectListMzErrorLog;
class TExtObjectListRozvrhPD;

// Fill types of NaplnObjectListRozPrD.
enum TScheduleFillType : int {
  kFillYearRead = 0,          // the year's schedules
  kFillYearReadAssign = 1,    // ... and every employee takes his
  kFillAll = 2,               // every schedule
  kFillAllAssign = 3,         // ... and every employee takes his
  kFillNumber = 4,            // one employee: the records of his schedule number
  kFillEmployee = 5,          // one employee: the records of his ID
  kFillGeneralAndNumber = 6,  // one employee: general ones and his number
  kFillGeneralAndEmployee = 7,
  kFillAllAssignEach = 8,     // every schedule, every active employee takes his
  kFillYearWrite = 9,         // employee schedules, file opened for writing
  kFillOrphanRepair = 10,     // as 9, and schedules without their employee cancelled
};

// One finding of a fill: the protocol entry stores the code, the sub-code
// is kept here for the caller (the protocol record has no place for it).
struct TScheduleFinding {
  std::uint16_t code = 0;
  std::uint8_t sub = 0;
  std::uint8_t severity = 2;  // 1 error, 2 warning
  std::string text;
  // The employee it is about (0 and empty: none): a screen refuses only
  // his input and names him.
  std::int32_t personal_number = 0;
  std::string name;
};

// What one call leaves besides its answer.
struct TScheduleFillState {
  std::unique_ptr<TExtObjectListRozvrhPD> EOLRozvrhPD;
  std::vector<TScheduleFinding> findings;
  // Whether the protocol window was shown by this call (own protocol only).
  bool protocol_shown = false;
  TScheduleFillState();
  ~TScheduleFillState();
  TScheduleFillState& operator=(TScheduleFillState&&) noexcept;
};

// employees: the view's employee list (null gives the internal error);
// kmen_id: the employee for types 4 to 7; index_no: the index list of
// employees the all-rows types walk; log: the caller's protocol, or null
// for one of its own that is shown here when it holds what needs seeing.
[[nodiscard]] bool NaplnObjectListRozPrD(master::TExtObjectListKmen* employees, TScheduleFillState& state,
                                         int type, std::int32_t kmen_id, int index_no,
                                         TExtObjectListMzErrorLog* log);

}  // namespace pel::payrolldata
