#include "platform/memory/huge_pages.h"

#include <fstream>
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

}  // namespace platform
