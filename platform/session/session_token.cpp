#include "platform/session/session_token.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

constexpr std::size_t kTokenBytes = 32;
// A session file holds the token and nothing else; more is not ours.
constexpr std::size_t kMaxSessionFileBytes = 256;

// Why a path we may not open cannot be used: another account's file, or
// simply no way in.
SessionFileState refused_open(const std::string& path, int error) {
  if (error == ENOENT || error == ENOTDIR) return SessionFileState::Missing;
  if (error == ELOOP) return SessionFileState::NotPlain;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode)) return SessionFileState::NotPlain;
    if (st.st_uid != ::geteuid()) return SessionFileState::ForeignOwner;
  }
  return SessionFileState::Unreadable;
}

// The checks both sides make on an open session file.
SessionFileState check_open_file(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return SessionFileState::Unreadable;
  if (!S_ISREG(st.st_mode)) return SessionFileState::NotPlain;
  if (st.st_uid != ::geteuid()) return SessionFileState::ForeignOwner;
  if ((st.st_mode & 077) != 0) return SessionFileState::OpenToOthers;
  return SessionFileState::Live;
}

std::string trim_line_end(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

std::string new_session_token() {
  unsigned char bytes[kTokenBytes];
  std::size_t got = 0;
  while (got < kTokenBytes) {
    const ssize_t n = ::getrandom(bytes + got, kTokenBytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  token.reserve(2 * kTokenBytes);
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 0x0F];
  }
  return token;
}

std::string session_token_of_run() {
  const char* value = std::getenv(kSessionTokenVariable);
  return value != nullptr ? std::string(value) : std::string();
}

bool session_tokens_equal(std::string_view a, std::string_view b) {
  // The length of a token is no secret; its content is.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
  return diff == 0;
}

SessionFileState check_session_file(const std::string& path) {
  return check_session_file(path, session_token_of_run());
}

SessionFileState check_session_file(const std::string& path, std::string_view token) {
  const std::string real = resolve_path_case(path);
  // O_NONBLOCK: a FIFO planted under the name must not stop us.
  const int fd = ::open(real.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refused_open(real, errno);
  SessionFileState state = check_open_file(fd);
  if (state == SessionFileState::Live && !is_held_by_others(fd)) state = SessionFileState::NotHeld;
  if (state == SessionFileState::Live && token.empty()) state = SessionFileState::NoToken;
  if (state == SessionFileState::Live) {
    char buffer[kMaxSessionFileBytes + 1];
    ssize_t n;
    do {
      n = ::pread(fd, buffer, sizeof buffer, 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      state = SessionFileState::Unreadable;
    } else {
      const std::string stored = trim_line_end(std::string(buffer, static_cast<std::size_t>(n)));
      if (stored.empty() || !session_tokens_equal(stored, token)) state = SessionFileState::WrongToken;
    }
  }
  ::close(fd);
  return state;
}

SessionFileState hold_session_file(SharedFile& file, const std::string& path, std::string_view token) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return refused_open(path, errno);
  SessionFileState state = check_open_file(fd);
  // A stale file of our own from an older version may be open to others:
  // it is ours, so it is narrowed before it carries a token.
  if (state == SessionFileState::OpenToOthers && ::fchmod(fd, 0600) == 0) state = SessionFileState::Live;
  if (state != SessionFileState::Live) {
    ::close(fd);
    return state;
  }
  if (file.adopt(fd, path, FileAccess::ReadWrite, FileShare::Read) != OpenError::None)
    return SessionFileState::Busy;
  const std::string content(token);
  if (!file.truncate(0) || file.seek(0, SEEK_SET) != 0 ||
      file.write(content.data(), content.size()) != static_cast<std::int64_t>(content.size())) {
    file.close();
    return SessionFileState::Unreadable;
  }
  return SessionFileState::Live;
}

}  // namespace platform
