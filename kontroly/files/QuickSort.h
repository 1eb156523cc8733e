#pragma once
// The console's own quicksort over places 1..n with an explicit stack: the
// order it leaves equal keys in is the order the payroll program has always
// shown, so lists sorted here keep it.

#include <cstddef>
#include <utility>
#include <vector>

#include "kontroly/files/GorvaxFileErrors.h"

namespace pel::kontroly::detail {

// items[0..n-1] sorted ascending by keys[0..n-1] (any type with <); both
// vectors are permuted together.
template <class Key, class Item>
void ConsoleQuickSort(std::vector<Key>& keys, std::vector<Item>& items, int n, int max_stack) {
  if (n < 2) return;
  auto at = [](int i) { return static_cast<std::size_t>(i - 1); };
  std::vector<std::pair<int, int>> stack;
  stack.emplace_back(1, n);
  while (!stack.empty()) {
    auto [l, r] = stack.back();
    stack.pop_back();
    do {
      int i = l;
      int j = r;
      const Key pivot = keys[at((l + r) / 2)];
      do {
        while (keys[at(i)] < pivot) ++i;
        while (pivot < keys[at(j)]) --j;
        if (i <= j) {
          std::swap(keys[at(i)], keys[at(j)]);
          std::swap(items[at(i)], items[at(j)]);
          ++i;
          --j;
        }
      } while (i <= j);
      if (j - l < r - i) {
        if (i < r) stack.emplace_back(i, r);
        r = j;
      } else {
        if (l < j) stack.emplace_back(l, j);
        l = i;
      }
      if (static_cast<int>(stack.size()) > max_stack)
        throw TGorvaxLimitError("Třídění: přetečení zásobníku");
    } while (l < r);
  }
}

}  // namespace pel::kontroly::detail
