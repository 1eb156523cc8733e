#pragma once
// The lines of the accounting run's one message window: every step, the
// protocol and the saving of the run's text reports add to them, and the
// window that shows them reads them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::accounting {

enum class LineStyle : std::uint8_t { Plain, Info, Error };

struct MessageLine {
  std::string text;
  LineStyle style = LineStyle::Plain;
};

class MessageLines {
 public:
  void Add(std::string text, LineStyle style = LineStyle::Plain) { lines_.push_back({std::move(text), style}); }
  // Whether any line but the first shows exactly this text.
  [[nodiscard]] bool ShowsBeyondFirst(std::string_view text) const;
  [[nodiscard]] const std::vector<MessageLine>& Lines() const { return lines_; }

 private:
  std::vector<MessageLine> lines_;
};

}  // namespace pel::accounting
