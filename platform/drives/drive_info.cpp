#include "platform/drives/drive_info.h"

#include <sys/statfs.h>
#include <sys/statvfs.h>

namespace platform {

std::optional<std::uint64_t> free_bytes(const std::string& folder) {
  struct statvfs st {};
  if (::statvfs(folder.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.f_bavail) * static_cast<std::uint64_t>(st.f_frsize);
}

FileSystemKind file_system_kind(const std::string& folder) {
  struct statfs st {};
  if (::statfs(folder.c_str(), &st) != 0) return FileSystemKind::Unknown;
  switch (static_cast<unsigned long>(st.f_type)) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x564C:        // NCP
      return FileSystemKind::Remote;
    case 0x9660UL:      // ISO 9660
    case 0x15013346UL:  // UDF
      return FileSystemKind::Optical;
    case 0x01021994UL:  // tmpfs
    case 0x858458F6UL:  // ramfs
      return FileSystemKind::Memory;
    default:
      return FileSystemKind::Local;
  }
}

}  // namespace platform
