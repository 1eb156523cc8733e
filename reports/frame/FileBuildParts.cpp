#include "reports/frame/FileBuildParts.h"

#include <fcntl.h>
#include <unistd.h>

#include "core/files/file_utils.h"
#include "core/progress/TShowObject.h"

namespace pel::reports {

TDiscardOnExit::~TDiscardOnExit() {
  if (!path.empty()) (void)core::RemoveFileForce(path);
}

TScopedProgressBar::TScopedProgressBar(const std::string& caption, std::int32_t count) {
  core::ShowObject().AddBar(bar_);
  core::ShowObject().SetWindowAndBarText(bar_, caption);
  core::ShowObject().SetBarRange(bar_, 0, count);
}

TScopedProgressBar::~TScopedProgressBar() {
  if (bar_) core::ShowObject().RemoveBar(bar_);
}

bool SyncFileToDisk(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void ShowProtocolWithErrorFilter(const core::TExtInfotext& protocol, const std::string& caption) {
  if (protocol.Count() == 0) return;
  core::TProtocolWindowSettings settings;
  settings.caption = caption;
  settings.show_error_filter = true;
  (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
}

}  // namespace pel::reports
