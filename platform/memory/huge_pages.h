#pragma once
#include <cstddef>

namespace platform {

// The size of a huge page where the system hands them to a region that
// asks for them (/sys/kernel/mm/transparent_hugepage/enabled "always" or
// "madvise"), else 0; looked up once.
[[nodiscard]] std::size_t HugePageSize();
// Whether the system holds `count` huge pages free right now
// (/proc/buddyinfo). A region that asks for huge pages when none is free
// waits while the system compacts memory to make them (measured: 50-60 ms
// for a copy that takes 7 ms), far longer than small pages would cost it.
[[nodiscard]] bool HugePagesFree(std::size_t count);

}  // namespace platform
