#include "clients/submission/ImportResultLines.h"

#include <algorithm>

namespace pel::clients::submission {

std::string ResultLine(int level, std::string_view text) {
  std::string line;
  switch (level) {
    case 0: line = "( OK ): "; break;
    case 1: line = "( Varování ): "; break;
    case 2: line = "( Error ): "; break;
    default: break;
  }
  line.append(text);
  return line;
}

void TImportResultLines::Add(TResultLevel level, std::string_view text) {
  lines_.push_back(ResultLine(static_cast<int>(level), text));
  if (level == TResultLevel::Error && error_sink_) error_sink_(std::string(text));
}

bool TImportResultLines::Contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace pel::clients::submission
