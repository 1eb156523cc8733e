#include "platform/memory/huge_pages.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace platform {

std::size_t HugePageSize() {
  static const std::size_t size = [] {
    std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(enabled, modes);
    if (modes.find("[always]") == std::string::npos && modes.find("[madvise]") == std::string::npos)
      return std::size_t{0};
    std::size_t bytes = 0;
    std::ifstream("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size") >> bytes;
    // A size that is no power of two cannot be a page's.
    return bytes >= 4096 && (bytes & (bytes - 1)) == 0 ? bytes : std::size_t{0};
  }();
  return size;
}

bool HugePagesFree(std::size_t count) {
  const std::size_t huge = HugePageSize();
  if (huge == 0) return false;
  const long small = ::sysconf(_SC_PAGESIZE);
  int order = 0;
  while ((static_cast<std::size_t>(small > 0 ? small : 4096) << order) < huge) ++order;
  // "Node 0, zone   Normal   1489 4543 ..." : the free blocks of each order.
  std::ifstream info("/proc/buddyinfo");
  std::size_t free = 0;
  for (std::string line; std::getline(info, line);) {
    const std::size_t zone = line.find("zone");
    if (zone == std::string::npos) continue;
    std::istringstream fields(line.substr(zone + 4));
    std::string name;
    fields >> name;
    std::size_t blocks = 0;
    for (int o = 0; fields >> blocks; ++o)
      if (o >= order) free += blocks << (o - order);
    if (free >= count) return true;
  }
  return false;
}

}  // namespace platform
