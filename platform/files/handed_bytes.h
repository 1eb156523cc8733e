#pragma once
// A file's bytes that one step of a program has just written, kept in the
// process for its next step to take instead of reading the file again (the
// computation reads back the master file of tens of megabytes the
// pre-processing has just put in place). The bytes serve only a file that
// is still what was written: the same file (device and inode), of the same
// size and modification time. The period is not locked between the steps,
// so anything else may write the file meanwhile; a write changes the time,
// except within the clock tick of the one that wrote the bytes, so the
// bytes are offered only once that tick has passed (Seal).
//
// The bytes are collected only inside a HandedBytesScope (a run); those its
// next run has not taken go at that run's end, so a program holds at most
// one run's files between its runs, and not even those once they have been
// written again when the next run starts.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/memory/uninitialized_bytes.h"

namespace platform {

// Below this a file is read again: its read costs less than holding it.
inline constexpr std::size_t kHandedBytesMinimum = std::size_t{1} << 20;

// Keeps the bytes of the open file `fd`, which hold exactly what the file
// now holds (its writer has just written them). Outside a scope, and for a
// file below kHandedBytesMinimum or one that cannot be looked at, nothing
// is kept and `bytes` is left as it was.
void OfferHandedBytes(int fd, UninitializedBytes& bytes);

// The offers of the current run that are now the files at `paths` become
// takeable, each only where the clock has passed the file's modification
// time (see above); the others go. The run calls it once its files are in
// place, with where it put them.
void SealHandedBytes(const std::vector<std::string>& paths);

// Moves the kept bytes of the open file `fd` into `into` where they are
// still its content (same file, size and modification time); false, and
// `into` untouched, otherwise.
[[nodiscard]] bool TakeHandedBytes(int fd, UninitializedBytes& into);

// Whether TakeHandedBytes would serve `fd` now.
[[nodiscard]] bool HoldsHandedBytes(int fd);

// Whether a run of this program has ended before the current one: the
// memory it freed then takes the next run's file copies without fresh
// pages, where the program's first run has none to give.
[[nodiscard]] bool RunEndedInProcess();

// A run that collects its written files for the next one. Its start drops
// what a run that did not seal left; its end drops what the run before
// offered and this one did not take.
class HandedBytesScope {
 public:
  HandedBytesScope();
  ~HandedBytesScope();
  HandedBytesScope(const HandedBytesScope&) = delete;
  HandedBytesScope& operator=(const HandedBytesScope&) = delete;
};

}  // namespace platform
