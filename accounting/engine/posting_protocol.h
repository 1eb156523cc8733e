#pragma once
// The protocol of everything the accounting run could not post (MZ_UCERR.SES
// in the period report folder), which opens with a heading only when its
// first line arrives, so that a clean run leaves no protocol file.

#include <string>
#include <string_view>
#include <vector>

#include "accounting/engine/message_lines.h"

namespace pel::accounting {

class PostingErrorCounters;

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
