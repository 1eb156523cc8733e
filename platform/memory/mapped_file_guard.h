#pragma once
// A private mapping of a file reads the file's own pages until they are
// written, so a file that another program shortens meanwhile would end the
// process with a bus error at the next look at a page past its new end.
// A range guarded here gets such a page replaced by zeros instead and is
// marked as lost: the process goes on to the point where its owner finds
// the file changed (a run's commit compares every staged file's size and
// time) and refuses what it made of it.
#include <cstddef>

namespace platform {

// Guards the mapping [begin, begin + length); false where every one of the
// process's guards is taken (the caller then reads the file instead).
[[nodiscard]] bool GuardMappedRange(const void* begin, std::size_t length);
// Ends the guard of the range starting at `begin` before it is unmapped.
void ReleaseMappedRange(const void* begin);
// Whether a page of the range starting at `begin` was replaced by zeros.
[[nodiscard]] bool MappedRangeLost(const void* begin);

}  // namespace platform
