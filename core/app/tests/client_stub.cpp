/*
 * Plays a running client for the tests: it holds a lock, listens on its own thread and records the
 * commands it gets. The lock is taken before the receiver exists, and the thread starts last, when
 * everything it uses is built.
 */
#include "client_stub.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace pel::core::testing {

namespace {

int lock_file(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot open lock file " + file.string());
  // Zeroed because OFD locks require l_pid 0, and start 0 with length 0 covers the whole file.
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
    ::close(fd);
    throw std::runtime_error("cannot lock " + file.string());
  }
  return fd;
}

}  // namespace

HeldLock::HeldLock(const std::filesystem::path& file) : fd_(lock_file(file)) {}
HeldLock::~HeldLock() { ::close(fd_); }

ClientStub::ClientStub(const std::string& class_name, const std::filesystem::path& runtime_root,
                       const std::filesystem::path& lock_file_path, std::string program_root,
                       int company, int answer)
    : program_root_(std::move(program_root)), company_(company), answer_(answer) {
  if (!lock_file_path.empty()) lock_fd_ = lock_file(lock_file_path);
  platform::MessageReceiver::Options o;
  o.runtime_root = runtime_root;
  o.on_activate = [this] { ++activations_; };
  receiver_ = std::make_unique<platform::MessageReceiver>(
      class_name, [this](const std::string& text) { return handle(text); }, o);
  thread_ = std::thread([this] {
    while (!stop_) receiver_->wait_and_process(20);
  });
}

ClientStub::~ClientStub() {
  // The thread uses receiver_, so it is stopped and joined before the members go.
  stop_ = true;
  thread_.join();
  release_lock();
}

void ClientStub::release_lock() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = -1;
}

std::vector<std::string> ClientStub::commands() const {
  std::lock_guard<std::mutex> g(mutex_);
  return commands_;
}

int ClientStub::handle(const std::string& text) {
  {
    std::lock_guard<std::mutex> g(mutex_);
    // Recorded before the check below, so commands() also lists the refused ones.
    commands_.push_back(text);
  }
  const auto f = platform::split_command_fields(text, 4);
  // Three fields are enough, since a close command carries no data.
  if (f.size() < 3 || f[1] != program_root_ || f[2] != std::to_string(company_)) return -1;
  return answer_;
}

}  // namespace pel::core::testing
