/*
 * Linear search from index 1, so an empty or one-line list yields false.
 */
#include "accounting/engine/message_lines.h"

namespace pel::accounting {

bool MessageLines::ShowsBeyondFirst(std::string_view text) const {
  for (std::size_t i = 1; i < lines_.size(); ++i)
    if (lines_[i].text == text) return true;
  return false;
}

}  // namespace pel::accounting
