#pragma once
// What the accounting run tells: the lines of its one message window, and
// the protocol of everything that could not be posted (MZ_UCERR.SES in the
// period report folder), which opens with a heading only when its first line
// arrives, so that a clean run leaves no protocol file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::accounting {

class PostingErrorCounters;

enum class LineStyle : std::uint8_t { Plain, Info, Error };

struct MessageLine {
  std::string text;
  LineStyle style = LineStyle::Plain;
};

// The run's message window as lines; the window that shows them reads these.
class MessageLines {
 public:
  void Add(std::string text, LineStyle style = LineStyle::Plain) { lines_.push_back({std::move(text), style}); }
  // Whether any line but the first shows exactly this text.
  [[nodiscard]] bool ShowsBeyondFirst(std::string_view text) const;
  [[nodiscard]] const std::vector<MessageLine>& Lines() const { return lines_; }

 private:
  std::vector<MessageLine> lines_;
};

inline constexpr std::string_view kPostingProtocolFile = "MZ_UCERR.SES";

class PostingProtocol {
 public:
  // plant: parameter P007; period_text "MM/YYYY".
  PostingProtocol(MessageLines& messages, int plant, std::string period_text);

  // Deletes an earlier protocol of the folder and starts an empty list.
  void Open(const std::string& report_dir);
  // The one way a posting step reports a finding: once in the window (bold
  // red) and in the protocol, a text the window already shows is skipped.
  void AddProtocolLine(const std::string& text);
  // The counters as protocol lines: mode 2 wages, 3 deductions, 4 insurers
  // of the transfer file; nothing when the counters hold no error.
  void WriteErrorSection(int mode, const PostingErrorCounters& counters);
  // Writes the protocol (Kamenický) when it holds a line and empties it; false
  // when it could not be written (the red line is in the window).
  bool Save(const std::string& report_dir, int format_number);

  [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
  [[nodiscard]] std::string HeadingLine() const;

 private:
  MessageLines& messages_;
  int plant_;
  std::string period_text_;
  std::vector<std::string> lines_;
};

}  // namespace pel::accounting
