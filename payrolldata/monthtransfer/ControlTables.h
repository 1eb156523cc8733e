#pragma once
// The master records' positions into the period's other files rebuilt
// from those files: the schedule record (KALPOS), the output-items header
// (VFPOS) and the first gross-wage record (HFPOS). The computation reads
// those files through these positions.
//
// The master list is loaded whole, repaired in memory and, when anything
// changed, written back in one step under the lock of every record: a
// record another user holds stops the run with the busy message before
// anything is written, so nobody's edit is overwritten and a stopped run
// leaves the file as it was. Cancelled records are left alone, and an
// employee's individual schedule keeps its number 100-199, by which the
// computation finds it.
#include <cstdint>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::payrolldata {

inline constexpr int kGrossWageFileRecordLength = 18;

// One schedule of the schedule file as the repair needs it.
struct TScheduleSlot {
  std::int32_t number = 0;
  std::uint8_t state = 0;      // "Stav": 0 an unused record
  std::uint16_t position = 0;  // "Fpos"
};

// The steps on a loaded list; each answers whether it changed a record
// and false after its message when it cannot go on.
[[nodiscard]] bool RepairCalendarPositions(master::TExtObjectListKmen& list,
                                           const std::vector<TScheduleSlot>& schedules, bool& changed);
[[nodiscard]] bool RepairOutputItemPositions(master::TExtObjectListKmen& list, bool& changed);
[[nodiscard]] bool RepairGrossWagePositions(master::TExtObjectListKmen& list, bool& changed);

// The whole repair of the open period; false after the message of what
// stopped it.
[[nodiscard]] bool RestoreInputControlTables();

}  // namespace pel::payrolldata
