#pragma once
// The columns a sick-leave list shows in one notice generation.

#include <cstddef>
#include <vector>

namespace pel::sickleave::screens {

// All of a list's columns but the one the older notices do not carry.
template <class Column, std::size_t N>
std::vector<const Column*> ColumnsOfGeneration(const Column (&all)[N], bool older, int missing_in_older) {
  std::vector<const Column*> shown;
  for (const Column& c : all)
    if (!older || c.id != missing_in_older) shown.push_back(&c);
  return shown;
}

}  // namespace pel::sickleave::screens
