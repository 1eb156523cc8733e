#include "platform/files/update_lock.h"

#include <algorithm>
#include <cerrno>
#include <thread>

namespace platform {

bool lock_range_waiting(SharedFile& file, std::int64_t offset, std::int64_t length, std::chrono::milliseconds wait) {
  // Asked again and again rather than with F_OFD_SETLKW: a blocking request
  // has no time limit short of a signal, and a holder that hangs must give
  // the waiter a refusal, not a hung program.
  const auto until = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (file.lock_range(offset, length)) return true;
    const int error = file.last_error();
    if (error != EAGAIN && error != EACCES) return false;  // not a holder: no use waiting
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) return false;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, until - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

std::string update_lock_path(const std::string& path) { return path + ".lck"; }

UpdateLock::UpdateLock(const std::string& path, std::chrono::milliseconds wait) { (void)lock(path, wait); }

UpdateLock::~UpdateLock() { unlock(); }

bool UpdateLock::lock(const std::string& path, std::chrono::milliseconds wait) {
  unlock();
  const auto until = std::chrono::steady_clock::now() + wait;
  const std::string lock_path = update_lock_path(path);
  for (;;) {
    OpenError e = file_.open_existing(lock_path, FileAccess::ReadWrite, FileShare::ReadWrite);
    // The first writer ever makes the companion; two making it at once both
    // end up on the one file.
    if (e == OpenError::NotFound) e = file_.create_new(lock_path, FileShare::ReadWrite);
    if (e == OpenError::None) break;
    if (e == OpenError::AlreadyExists && std::chrono::steady_clock::now() < until) continue;
    last_error_ = file_.last_error() != 0 ? file_.last_error() : EIO;
    // A companion held without sharing (a backup copying the folder) may be
    // let go within the wait; anything else will not mend by waiting.
    if (e != OpenError::SharingViolation || std::chrono::steady_clock::now() >= until) {
      (void)file_.close();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const auto now = std::chrono::steady_clock::now();
  locked_ = lock_range_waiting(
      file_, 0, 1, now >= until ? std::chrono::milliseconds(0)
                         : std::chrono::duration_cast<std::chrono::milliseconds>(until - now));
  if (!locked_) {
    last_error_ = file_.last_error();
    (void)file_.close();
  }
  return locked_;
}

void UpdateLock::unlock() {
  if (locked_) (void)file_.unlock_range(0, 1);
  locked_ = false;
  (void)file_.close();
}

}  // namespace platform
