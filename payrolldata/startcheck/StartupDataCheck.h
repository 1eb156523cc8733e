#pragma once
// The start-up check of a period's data files against its master file.
// Record N of the monthly items, the holiday draw and the wage lists belongs
// to the employee at master position N, so each of these files must have as
// many records as the master file; missing ones are created. The check also
// runs the year-change restructure once per period and writes one initial
// GDPR log entry per employee once per period (P326).
//
// A false result stops the caller (the start-up ends the program); problems
// of optional parts are shown and the check still gives true.

#include <cstdint>

#include "core/dates/S_DATE.h"

namespace pel::master {
class TExtObjectListKmen;
}
namespace pel::records {
class TGdprLogStream;
}

namespace pel::payrolldata {

// allow: the year-change restructure may run; basic: only the data files
// (no GDPR initialisation).
[[nodiscard]] bool CheckDataFilesAgainstMaster(bool allow, bool basic);

// What the GDPR initialisation of one run shares between its lists: one
// time stamp, one sequence of record numbers and the open log.
struct GdprInitContext {
  records::TGdprLogStream* stream = nullptr;
  core::TDateTime stamp = 0;
  std::int32_t sequence = -1;
};

// One entry per employee of the list whose ID is not 0; false after the
// message when one could not be written.
[[nodiscard]] bool WriteGdprInitEntries(master::TExtObjectListKmen& list, bool archive, GdprInitContext& context);

// The GDPR action code of an employee's first entry.
[[nodiscard]] std::uint8_t GdprInitActionCode(bool archive, std::uint8_t work_status, bool cancelled);

}  // namespace pel::payrolldata
