#pragma once
// The lock of a period's JMHZ report: the file JMHZ.lck in the period's
// table folder, held open without sharing while the report is built or
// edited. Holding the open is holding the lock, so a program that dies
// never leaves the report locked.

#include <memory>
#include <string>

#include "platform/files/shared_file.h"

namespace pel::filings::jmhzcreation {

inline constexpr const char* kJmhzLockName = "JMHZ.lck";
inline constexpr const char* kJmhzLockedMessage = "Někdo údaje JMHZ právě edituje, zkuste to později.";

// The program's one holder of the lock; empty while nobody here holds it.
std::unique_ptr<platform::SharedFile>& JmhzLockHolder();

// True when `holder` already holds a lock (created stays false) or the
// file `name` in `folder` was made anew and is now held there (created
// true: the caller releases it). False when another open holds it.
[[nodiscard]] bool AcquireJmhzLock(std::unique_ptr<platform::SharedFile>& holder, const std::string& folder,
                                   const std::string& name, bool& created);

// Takes the program's lock for the lifetime of the guard, telling the user
// when another holds it; a lock held already stays with its first taker.
class JmhzLockGuard {
 public:
  explicit JmhzLockGuard(const std::string& folder);
  ~JmhzLockGuard();
  JmhzLockGuard(const JmhzLockGuard&) = delete;
  JmhzLockGuard& operator=(const JmhzLockGuard&) = delete;
  [[nodiscard]] bool held() const { return held_; }

 private:
  bool held_ = false;
  bool created_ = false;
};

}  // namespace pel::filings::jmhzcreation
