#pragma once
// The parts a run that builds a period file under a temporary name shares:
// the temporary file removed when the run does not get as far as renaming
// it, the progress bar of the run, the file's bytes on the disk before the
// rename, and the run's protocol with its error filter.

#include <cstdint>
#include <string>

#include "core/protocol/ExtInfotext.h"

namespace pel::core {
class TProgresPanel;
}

namespace pel::reports {

// Removes `path` when it goes out of scope, unless the path was cleared.
struct TDiscardOnExit {
  std::string path;
  ~TDiscardOnExit();
};

class TScopedProgressBar {
 public:
  TScopedProgressBar(const std::string& caption, std::int32_t count);
  ~TScopedProgressBar();
  TScopedProgressBar(const TScopedProgressBar&) = delete;
  TScopedProgressBar& operator=(const TScopedProgressBar&) = delete;
  [[nodiscard]] core::TProgresPanel* Bar() const { return bar_; }

 private:
  core::TProgresPanel* bar_ = nullptr;
};

// False when the file cannot be opened or flushed to the disk.
[[nodiscard]] bool SyncFileToDisk(const std::string& path);

// Shows a protocol that holds lines, with its error filter.
void ShowProtocolWithErrorFilter(const core::TExtInfotext& protocol, const std::string& caption);

}  // namespace pel::reports
