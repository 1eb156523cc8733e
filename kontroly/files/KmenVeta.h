#pragma once
// The console's view of the employee master record of MZ_KMEN.DTA: the one
// record class of the master file in its stored form
// (pel::master::StoredKmenRecord) read and written through the master
// record's own accessors, under the names of its layout (PRACSTAV, KATZPRAC,
// KALENDAR ...). TKmenVeta and TKmenRecord are the console's names of these
// types, not types of their own: there is no second table of offsets and no
// second set of accessors here.
//
//   TKmenVeta mz = record.f();
//   if (mz.u8(kmen::PRACSTAV) < 10) ...
//   mz.set_i32(kmen::DOVNAROKHOD, hours);
//   mz.set_num(kmen::TPD, v);  // any numeric field; out of its range: error

#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"

namespace pel::kontroly {

namespace kmen = pel::master::kmen;

// Agreements to perform work or to do a job (kinds 1, 2 and 22) follow rules
// of their own in many steps of the computation.
[[nodiscard]] constexpr bool JeDohoda(int pracpomer) {
  return pracpomer == 1 || pracpomer == 2 || pracpomer == 22;
}
// The console reads and writes the master record in its stored form (texts
// as the file holds them); it never converts them.
using TKmenRecord = pel::master::StoredKmenRecord;
// The field access of such a record (record.f()): the typed accessors of
// every master record, by the declared index of an array element; outside
// the declared range the engine's range error.
using TKmenVeta = pel::master::StoredFieldBytes;

}  // namespace pel::kontroly
