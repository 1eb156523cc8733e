#include "filings/jmhz/creation/JmhzLock.h"

#include "core/app/message_box.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::filings::jmhzcreation {

std::unique_ptr<platform::SharedFile>& JmhzLockHolder() {
  struct TSlot {
    std::unique_ptr<platform::SharedFile> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

bool AcquireJmhzLock(std::unique_ptr<platform::SharedFile>& holder, const std::string& folder,
                     const std::string& name, bool& created) {
  created = false;
  if (holder && holder->is_open()) return true;
  std::string dir = folder;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string path = dir + name;
  // A file left by a program that ended is replaced; one somebody keeps
  // open is his lock.
  switch (platform::remove_if_not_held(path)) {
    case platform::RemoveUnheldResult::Held:
    case platform::RemoveUnheldResult::Failed:
      return false;
    default:
      break;
  }
  if (!platform::create_data_folders(dir)) return false;
  auto file = std::make_unique<platform::SharedFile>();
  if (file->create_new(path, platform::FileShare::None) != platform::OpenError::None) return false;
  holder = std::move(file);
  created = true;
  return true;
}


JmhzLockGuard::JmhzLockGuard(const std::string& folder) {
  held_ = AcquireJmhzLock(JmhzLockHolder(), folder, kJmhzLockName, created_);
  if (!held_) core::ShowInfoBox(kJmhzLockedMessage, 'W');
}

JmhzLockGuard::~JmhzLockGuard() {
  if (created_) JmhzLockHolder().reset();
}

}  // namespace pel::filings::jmhzcreation
