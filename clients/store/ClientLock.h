#pragma once
// The running sick-leave client holds "Febrix.lck" of its client folder for
// its whole run; the other programs take a held lock file for a running
// client (IsSickLeaveClientRunning) and leave it alone. The hold ends with
// the process, so a killed client leaves no stale lock.

#include <string>

#include "platform/files/shared_file.h"

namespace pel::clients::store {

class ClientInstanceLock {
 public:
  // Takes the lock file of the client folder (made when missing); false
  // when another client holds it or it cannot be made. The e-submission
  // client names its own lock file ("QVX.lck", "A_QVX.lck").
  bool Take(const std::string& client_dir, const std::string& file_name = {});
  void Release();
  [[nodiscard]] bool held() const { return file_.is_open(); }

 private:
  platform::SharedFile file_;
};

}  // namespace pel::clients::store
