#pragma once
// A whole-file write over a file the caller holds open with a share mode.

#include <span>
#include <cstdint>
#include <string>

#include "platform/files/shared_file.h"
#include "platform/files/unique_fd.h"

namespace platform {

// write_file_atomically over the file `held` has open, which then stands on
// the new file with the access and share mode given, taken before the new
// file got the name: another program that opens the name finds it held, as
// it found the old one. On failure `held` keeps the old file.
// FileFlush::Leave skips the flushes of the new file and of its folder: for
// a private working file whose owner flushes it itself before it counts.
enum class FileFlush : std::uint8_t { Flush, Leave };
[[nodiscard]] bool replace_file_held(SharedFile& held, std::span<const std::uint8_t> bytes, FileAccess access,
                                     FileShare share, std::string* error = nullptr,
                                     FileModeRule rule = FileModeRule::KeepOwn, FileFlush flush = FileFlush::Flush);

// The same from a spare: a file of the caller's own that no other name leads
// to and no program holds (a file an earlier replacement took away, kept
// aside). The new bytes are written into the spare where it lies and the
// spare is renamed over the held file: its pages are in memory and its
// blocks on the disk already, so a large file is rewritten without the
// system allocating, zeroing and later dropping a file's worth of pages.
// Nothing is flushed (FileFlush::Leave). `held` then stands on the spare
// with the access and share mode given; the mode becomes kDataFileMode.
// Unusable (a missing spare, one with another name, held, not a regular
// file) leaves everything as it was, and the caller writes a new file;
// Failed (the write or the rename failed) leaves `held` as it was and the
// spare's bytes undefined.
enum class SpareReplace : std::uint8_t { Done, Unusable, Failed };
[[nodiscard]] SpareReplace replace_file_held_from_spare(SharedFile& held, std::span<const std::uint8_t> bytes,
                                                        const std::string& spare, FileAccess access,
                                                        FileShare share);

// The spare as replace_file_held_from_spare takes it, for a writer that
// fills it piece by piece instead of from one span (a run's working file
// rewritten record by record); invalid where it is unusable, as there.
[[nodiscard]] UniqueFd open_usable_spare(const std::string& spare);
// Puts a spare opened so and filled in the place of `target`: cut to
// `size`, given kDataFileMode and renamed over the name, nothing flushed.
// False (the target as it was, the spare's bytes undefined) where the cut or
// the rename failed.
[[nodiscard]] bool put_filled_spare_in_place(int fd, std::int64_t size, const std::string& spare,
                                             const std::string& target);

}  // namespace platform
