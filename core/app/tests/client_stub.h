#pragma once
// Stands in for the communication clients in tests: holds the client's lock
// file locked as a running client does, listens for its window class and
// answers like the real client: the expected number when the command is for
// its own program root and company, -1 otherwise.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc/messages.h"

namespace pel::core::testing {

class ClientStub {
 public:
  ClientStub(const std::string& class_name, const std::filesystem::path& runtime_root,
             const std::filesystem::path& lock_file, std::string program_root, int company,
             int answer);
  ~ClientStub();
  ClientStub(const ClientStub&) = delete;
  ClientStub& operator=(const ClientStub&) = delete;

  std::vector<std::string> commands() const;
  int activations() const { return activations_; }
  // Lets go of the lock file (the client has ended).
  void release_lock();

 private:
  int handle(const std::string& text);

  std::string program_root_;
  int company_;
  int answer_;
  int lock_fd_ = -1;
  mutable std::mutex mutex_;
  std::vector<std::string> commands_;
  std::atomic<int> activations_{0};
  std::unique_ptr<platform::MessageReceiver> receiver_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Holds an OFD write lock on a file for its lifetime, as a running client
// holds its lock file.
class HeldLock {
 public:
  explicit HeldLock(const std::filesystem::path& file);
  ~HeldLock();
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace pel::core::testing
