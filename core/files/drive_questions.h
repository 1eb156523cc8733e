#pragma once
// Questions about a drive given by its letter (mapped to a folder through
// the suite's drives.ini) and the dialogues that bring the user to a usable
// diskette in drive A: or B:. A backslash in place of a letter means a
// network path and is answered without touching any drive.

#include <cstdint>
#include <string_view>

namespace pel::core {

// GetDriveState codes.
inline constexpr int kDriveError = 0;
inline constexpr int kDriveNotReady = 1;
inline constexpr int kDriveEmpty = 2;
inline constexpr int kDriveHasContent = 3;

// Free megabytes (rounded); 1000 for a backslash; 0 when the drive cannot be
// read.
[[nodiscard]] std::int64_t FreeDiskSpaceMB(char letter);
// 0 unknown, 1 no root, 2 removable, 3 fixed, 4 remote, 5 CD, 6 RAM disk; 4
// for a backslash.
[[nodiscard]] int DriveTypeOf(char letter);
[[nodiscard]] int GetDriveState(char letter);
// Formatting a medium is not something this program can do on this system:
// the dialog always answers -1 ("not done").
[[nodiscard]] int FormatDriveDialog(int drive_index, int format_id, int options);
[[nodiscard]] bool FormatFloppy(char letter);
[[nodiscard]] bool EnsureFloppy(char letter);
[[nodiscard]] bool EnsureEmptyFloppy(char letter);
[[nodiscard]] bool PrepareFloppy(char letter, bool need_empty, bool writing,
                                 std::string_view name);
[[nodiscard]] bool SmazDisk(char letter);

}  // namespace pel::core
