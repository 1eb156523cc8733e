/*
 * Opens a file with a packed access and sharing mode, reads it by record number and closes it,
 * turning failures of these steps into 16-bit result codes. OPENNETFILE must come first, because
 * it stores the record length and mode that the size and read calls depend on. NETFILESIZE is the
 * exception to the codes: it throws. The place text gains a suffix on its way to OHLASMZCHYBU,
 * which shows the message.
 */
#include "kontroly/files/U_NET.h"

#include <cerrno>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/GorvaxFileErrors.h"

namespace pel::kontroly {
namespace {

// The mode byte: access in the low three bits (0 read, 1 write, 2 both),
// what the others may do in bits 4-6 (1 nothing, 2 read, 3 write, 4 both;
// 0 as 1).
platform::FileAccess AccessOf(std::uint8_t mode) {
  switch (mode & 0x07) {
    case 1: return platform::FileAccess::Write;
    case 2: return platform::FileAccess::ReadWrite;
    default: return platform::FileAccess::Read;
  }
}

// Mode 32 is 2 in bits 4-6 and 0 in the low three: this side reads, others may only read. Mode 18
// is 1 and 2: read and write, shared with nobody.
platform::FileShare ShareOf(std::uint8_t mode) {
  switch ((mode >> 4) & 0x07) {
    case 2: return platform::FileShare::Read;
    case 3: return platform::FileShare::Write;
    case 4: return platform::FileShare::ReadWrite;
    default: return platform::FileShare::None;
  }
}

std::int16_t CodeOf(platform::OpenError e, int error_number) {
  switch (e) {
    case platform::OpenError::None: return 0;
    case platform::OpenError::NotFound: return 2;
    case platform::OpenError::SharingViolation:
    case platform::OpenError::SymbolicLink: return 5;
    default: break;
  }
  // A missing file has already left with 2, so ENOENT here counts as a missing folder. Error
  // number 0 ends as 5, so a failed open never yields 0.
  if (error_number == ENOENT || error_number == ENOTDIR) return 3;
  if (error_number == EACCES || error_number == EPERM) return 5;
  return static_cast<std::int16_t>(error_number != 0 ? error_number : 5);
}

std::int16_t LastCode(const platform::SharedFile& f) {
  // A failure without a system error still needs a nonzero code, or callers would take it for
  // success.
  const int e = f.last_error();
  return static_cast<std::int16_t>(e == 0 ? 100 : e);
}

}  // namespace

bool OHLASMZCHYBU(const std::string& place, std::int16_t result) {
  if (result == 0) return false;
  if (result == kNetInternalError) {
    ShowMessageBox("Interní chyba - " + place);
    return true;
  }
  if (place.empty()) return true;
  ShowMessageBox("Chyba č.: " + LS(result, 5) + " - " + place);
  return true;
}

bool OPENNETFILE(const std::string& name, std::uint8_t mode, TYPNETFILE& f, std::uint16_t record_length,
                 std::string place, std::int16_t& result) {
  // An empty place asks for silence, so no suffix is added to it; that would switch the message
  // on.
  if (!place.empty()) place += " - OpenNetfile " + LS(mode, 3);
  const platform::OpenError e = f.F.open_existing(name, AccessOf(mode), ShareOf(mode));
  f.MODE = mode;
  f.SIZE = record_length;
  f.POCZAP = 0;
  result = CodeOf(e, f.F.last_error());
  // Sharing conflicts, symbolic links and missing rights all arrive as 5 and get this message even
  // when place is empty.
  if (result == 5) {
    HLASKA2("Se souborem pracuje někdo jiný, zkuste za chvilku", name, true);
    return false;
  }
  if (result != 0) {
    OHLASMZCHYBU(place, result);
    return false;
  }
  return true;
}

bool OPENROFILE(const std::string& name, TYPNETFILE& f, std::uint16_t record_length, const std::string& place,
                std::int16_t& result) {
  return OPENNETFILE(name, kNetModeReadDenyWrite, f, record_length, place, result);
}

std::int32_t NETFILESIZE(TYPNETFILE& f) {
  const std::int64_t size = f.F.size();
  if (size < 0) throw TGorvaxFileError(f.F.path(), "Velikost souboru nelze zjistit");
  // A trailing partial record is not counted: 1050 bytes at length 100 give 10. Length 0 gives 0
  // instead of a division by zero.
  return f.SIZE == 0 ? 0 : static_cast<std::int32_t>(size / f.SIZE);
}

bool READFILE(TYPNETFILE& f, std::span<std::uint8_t> buffer, std::int32_t n, std::string place, std::int16_t& result) {
  // Exactly these two modes may read; a file opened with another mode byte is refused, whatever
  // its access bits say.
  if (f.MODE != kNetModeReadWriteExclusive && f.MODE != kNetModeReadDenyWrite) {
    result = kNetInternalError;
    OHLASMZCHYBU("Pokus o čtení v souboru neotevřeném pro čtení", result);
    return false;
  }
  if (!place.empty()) place += " - ReadFile";
  if (buffer.size() < f.SIZE || n < 0) {
    result = kNetInternalError;
    OHLASMZCHYBU(place, result);
    return false;
  }
  result = 0;
  if (f.F.seek(static_cast<std::int64_t>(n) * f.SIZE, SEEK_SET) < 0) {
    result = LastCode(f.F);
    OHLASMZCHYBU(place, result);
    return false;
  }
  std::size_t done = 0;
  // One call may return fewer bytes than asked, so reading goes on until the record is whole. With
  // 250 bytes and length 100, record 2 gets 50 bytes, then 0, and ends as 100 with the buffer
  // partly filled.
  while (done < f.SIZE) {
    const std::int64_t got = f.F.read(buffer.data() + done, f.SIZE - done);
    if (got <= 0) {
      // A record cut short or past the end reads as the run-time library's
      // read error.
      result = got < 0 ? LastCode(f.F) : 100;
      OHLASMZCHYBU(place, result);
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool CLOSEFILE(TYPNETFILE& f, std::string place, std::int16_t& result) {
  if (!place.empty()) place += " - CloseFile";
  result = f.F.close() ? 0 : LastCode(f.F);
  if (result == 0) return true;
  OHLASMZCHYBU(place, result);
  return false;
}

}  // namespace pel::kontroly
