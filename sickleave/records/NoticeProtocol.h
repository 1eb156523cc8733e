#pragma once
// What a merge of notices reports: plain lines and error lines in the order
// they arose, for the protocol window of the screen that ran it.

#include <string>
#include <vector>

namespace pel::sickleave {

struct NoticeProtocol {
  struct Line {
    bool error;
    std::string text;
    bool warning = false;
  };
  std::vector<Line> lines;

  void Info(std::string text) { lines.push_back({false, std::move(text)}); }
  void Error(std::string text) { lines.push_back({true, std::move(text)}); }
  void Warning(std::string text) { lines.push_back({false, std::move(text), true}); }
  [[nodiscard]] int Count(const std::string& starting_with) const {
    int n = 0;
    for (const Line& l : lines)
      if (l.text.rfind(starting_with, 0) == 0) ++n;
    return n;
  }
};


}  // namespace pel::sickleave
