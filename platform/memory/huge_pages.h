#pragma once
#include <cstddef>

namespace platform {

// The size of a huge page where the system hands them to a region that
// asks for them (/sys/kernel/mm/transparent_hugepage/enabled "always" or
// "madvise"), else 0; looked up once.
[[nodiscard]] std::size_t HugePageSize();

}  // namespace platform
