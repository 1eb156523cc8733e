/*
 * Gives each test a folder of its own below the system's temporary directory and a recording
 * dialog host, and can start a second process that keeps a file open. The helpers take paths
 * relative to root_, so they work only between SetUp and TearDown. The holder and its child talk
 * over two pipes: one byte says whether the open succeeded, and closing the other pipe lets the
 * child end.
 */
#include "core/files/tests/folder_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "platform/files/shared_file.h"

namespace pel::core::testing {
namespace fs = std::filesystem;

void FolderFixture::SetUp() {
  // The process id and a random number keep parallel runs and successive tests in separate
  // folders.
  root_ = fs::temp_directory_path() / ("pel_core_" + std::to_string(::getpid()) + "_" +
                                       std::to_string(std::random_device{}()));
  fs::create_directories(root_);
  auto host = std::make_unique<platform::RecordingDialogHost>();
  // The plain pointer must be taken before the move, which empties host; from then on scoped_ owns
  // the object.
  host_ = host.get();
  scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
}

void FolderFixture::TearDown() {
  scoped_.reset();
  std::error_code ec;
  // A test may have taken rights away, so the owner's are given back before remove_all. Links are
  // skipped because permissions follows them and would change the target.
  for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

std::string FolderFixture::p(const std::string& rel) const { return (root_ / rel).string(); }

std::string FolderFixture::d(const std::string& rel) const {
  std::string s = p(rel);
  if (s.back() != '/') s += '/';
  return s;
}

void FolderFixture::write(const std::string& rel, const std::string& content) const {
  fs::create_directories((root_ / rel).parent_path());
  std::ofstream(root_ / rel, std::ios::binary) << content;
}

std::string FolderFixture::read(const std::string& rel) const {
  std::ifstream in(root_ / rel, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool FolderFixture::exists(const std::string& rel) const {
  // The link itself is examined, so a dangling link still counts as existing.
  return fs::exists(fs::symlink_status(root_ / rel));
}

std::vector<std::string> FolderFixture::tree(const std::string& rel) const {
  std::vector<std::string> out;
  const fs::path base = root_ / rel;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(base, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    out.push_back(fs::relative(it->path(), base).string() + "=" +
                  std::string(std::istreambuf_iterator<char>(in), {}));
  }
  std::sort(out.begin(), out.end());
  return out;
}

HeldByOtherProcess::HeldByOtherProcess(const std::string& path) {
  int ready[2];
  int release[2];
  if (::pipe(ready) != 0) return;
  if (::pipe(release) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    platform::SharedFile file;
    const bool ok = file.open_existing(path, platform::FileAccess::ReadWrite,
                                       platform::FileShare::Read) == platform::OpenError::None;
    const char c = ok ? '1' : '0';
    (void)!::write(ready[1], &c, 1);
    // The read returns once the last writing end is closed, which is why the child first closes
    // its own copy of release[1].
    char buf;
    (void)!::read(release[0], &buf, 1);  // until the parent closes its end
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  release_fd_ = release[1];
  char c = '0';
  // This blocks until the child has tried the open, so holding_ is settled when the constructor
  // returns.
  if (pid_ > 0 && ::read(ready[0], &c, 1) == 1) holding_ = c == '1';
  ::close(ready[0]);
}

HeldByOtherProcess::~HeldByOtherProcess() {
  // The pipe is closed before the wait; in the other order the child would never wake and waitpid
  // would hang.
  if (release_fd_ >= 0) ::close(release_fd_);
  if (pid_ > 0) {
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

}  // namespace pel::core::testing
