#pragma once
// Files that other programs of the suite keep open while the console runs
// (the bank module's tables), opened with an explicit sharing mode and read
// by whole records. Every result is a code the caller gets back, after one
// message that names the calling place; nothing is retried.
//
// Codes: 0 done, 2 no such file, 3 no such folder, 5 access denied (another
// program holds the file), 100 a record the file does not hold, 32767 an
// internal error of the caller; other system errors keep their number.

#include <cstdint>
#include <span>
#include <string>

#include "platform/files/shared_file.h"

namespace pel::kontroly {

// The open modes used: read only, others may read but not write; read and
// write, nobody else.
inline constexpr std::uint8_t kNetModeReadDenyWrite = 32;
inline constexpr std::uint8_t kNetModeReadWriteExclusive = 18;
inline constexpr std::int16_t kNetInternalError = 32767;

// TYPNETFILE.
struct TYPNETFILE {
  platform::SharedFile F;
  std::uint16_t SIZE = 0;  // record length in bytes
  std::uint8_t MODE = 0;
  std::int32_t POCZAP = 0;  // records written
};

[[nodiscard]] bool OPENNETFILE(const std::string& name, std::uint8_t mode, TYPNETFILE& f, std::uint16_t record_length,
                               std::string place, std::int16_t& result);
[[nodiscard]] bool OPENROFILE(const std::string& name, TYPNETFILE& f, std::uint16_t record_length,
                              const std::string& place, std::int16_t& result);
// Whole records of the open file; a failure of the system is TGorvaxFileError.
[[nodiscard]] std::int32_t NETFILESIZE(TYPNETFILE& f);
// Record n (from 0) into the buffer (at least SIZE bytes).
[[nodiscard]] bool READFILE(TYPNETFILE& f, std::span<std::uint8_t> buffer, std::int32_t n, std::string place,
                            std::int16_t& result);
[[nodiscard]] bool CLOSEFILE(TYPNETFILE& f, std::string place, std::int16_t& result);
// False for 0; otherwise true after the message (none for an empty place,
// unless the code is the internal one).
bool OHLASMZCHYBU(const std::string& place, std::int16_t result);

}  // namespace pel::kontroly
