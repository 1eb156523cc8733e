/*
 * Passes short text commands between programs of one user over Unix-domain sockets, with a socket
 * file for each receiver in a folder named after its class. A receiver makes its folders private,
 * binds and listens; process_pending then accepts, checks the peer's user, reads one frame, runs
 * the handler and writes the answer. send_to_class walks the folders a receiver could have chosen
 * and runs exchange on the sockets found there. Both ends carry one deadline through write_frame
 * and read_frame, so a silent peer costs a limited time. ipc_runtime_root and ipc_sender_roots
 * must stay in step, or senders miss receivers.
 */
#include "platform/ipc/messages.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/bytes/le_bytes.h"
#include "platform/files/unique_fd.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kKindText = 1;
constexpr std::uint8_t kKindActivate = 2;

using Clock = std::chrono::steady_clock;

using Fd = platform::UniqueFd;

// The error number is passed in because some callers pick one themselves (EPERM, ENAMETOOLONG) and
// others must save errno before cleaning up.
[[noreturn]] void throw_errno(const std::string& what, int err) {
  throw std::system_error(err, std::generic_category(), what);
}

// Never negative, since poll takes a negative timeout as "wait without limit". Parts of a
// millisecond are cut off, so 0.9 ms left gives 0 and poll only looks once.
int remaining_ms(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// The time left is worked out anew on each turn, so signals cannot stretch the wait past the
// deadline. True also when poll reports a hang-up or an error; the send or recv that follows then
// tells which.
bool wait_ready(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int rc = ::poll(&p, 1, remaining_ms(deadline));
    if (rc > 0) return true;
    if (rc == 0) return false;
    if (errno != EINTR) return false;
  }
}

bool write_all(int fd, const std::uint8_t* data, std::size_t size, Clock::time_point deadline) {
  while (size > 0) {
    // MSG_NOSIGNAL turns a peer that has gone away into an EPIPE result; without it SIGPIPE would
    // by default end the program. The deadline is looked at only once the socket buffer is full,
    // so a small frame still goes out after the deadline has passed.
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!wait_ready(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool read_all(int fd, std::uint8_t* data, std::size_t size, Clock::time_point deadline) {
  while (size > 0) {
    const ssize_t n = ::recv(fd, data, size, MSG_DONTWAIT);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n == 0) {
      return false;  // the other side closed early
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!wait_ready(fd, POLLIN, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

using ::platform::le::get_u32;
using ::platform::le::put_u32;

// Length and payload go out from one buffer. The text "hi" as a command has the payload 01 68 69
// and so travels as 03 00 00 00 01 68 69; the length does not count its own four bytes.
bool write_frame(int fd, const std::vector<std::uint8_t>& payload, Clock::time_point deadline) {
  std::vector<std::uint8_t> frame(4 + payload.size());
  put_u32(frame.data(), static_cast<std::uint32_t>(payload.size()));
  std::copy(payload.begin(), payload.end(), frame.begin() + 4);
  return write_all(fd, frame.data(), frame.size(), deadline);
}

std::optional<std::vector<std::uint8_t>> read_frame(int fd, std::size_t max_size,
                                                    Clock::time_point deadline) {
  std::array<std::uint8_t, 4> head{};
  if (!read_all(fd, head.data(), head.size(), deadline)) return std::nullopt;
  const std::uint32_t size = get_u32(head.data());
  // The length comes from the other side, so it is held against the limit before any memory is
  // taken for it. A length of 0 is a valid frame and gives an empty vector, not nullopt; callers
  // have to check for it.
  if (size > max_size) return std::nullopt;
  std::vector<std::uint8_t> payload(size);
  if (size > 0 && !read_all(fd, payload.data(), size, deadline)) return std::nullopt;
  return payload;
}

// The kernel records these values, not the peer's messages. On the receiver's side they are those
// of the process that connected, on the sender's side those of the one that called listen.
std::optional<PeerCredentials> peer_of(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return std::nullopt;
  return PeerCredentials{cred.pid, cred.uid, cred.gid};
}

bool fill_address(const fs::path& path, sockaddr_un& addr) {
  const std::string s = path.string();
  // The terminating zero must fit too: with the 108 bytes of sun_path on Linux, a path of 107
  // bytes is taken and one of 108 is turned down.
  if (s.size() >= sizeof addr.sun_path) return false;
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, s.c_str(), s.size() + 1);
  return true;
}

// Makes (or checks) one private folder of ours: a real folder, not a link,
// owned by us, closed to everybody else.
void ensure_private_dir(const fs::path& dir) {
  // A name that exists already is no error yet; the checks below decide whether it will do.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) throw_errno("mkdir " + dir.string(), errno);
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) throw_errno("lstat " + dir.string(), errno);
  // lstat describes a link itself, so a link to a folder fails here even when the folder is ours.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    throw_errno("not a private folder of this user: " + dir.string(), EPERM);
  // Rights of group and others on a folder of ours are taken away instead of being an error: 0755
  // becomes 0700.
  if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0)
    throw_errno("chmod " + dir.string(), errno);
}

fs::path root_or_default(const fs::path& root) { return root.empty() ? ipc_runtime_root() : root; }

// Counts over all classes of the process and is atomic, so receivers made on different threads get
// different socket names.
std::atomic<int> g_receivers_made{0};

// Refused is kept apart from Failed because it makes send_to_class remove the socket file; after
// Failed the file stays.
enum class Exchange { Answered, Refused, Failed };

struct ExchangeResult {
  Exchange outcome = Exchange::Failed;
  int answer = 0;
  pid_t pid = 0;
};

// One connection carries one request and one answer. The outcome stays Failed until the whole
// answer has been read, so each early return reports a failure without further work.
ExchangeResult exchange(const fs::path& socket_path, std::uint8_t kind, const std::string& text,
                        int timeout_ms) {
  ExchangeResult result;
  sockaddr_un addr{};
  if (!fill_address(socket_path, addr)) return result;
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.get() < 0) return result;
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    // Only ECONNREFUSED means that nobody listens behind the file. Other errors, such as EAGAIN
    // from a receiver whose queue is full, leave the outcome at Failed.
    if (errno == ECONNREFUSED) result.outcome = Exchange::Refused;
    return result;
  }
  const auto peer = peer_of(fd.get());
  // Checked before anything is written, so the text never reaches a process of another user.
  if (!peer || !is_trusted_peer(*peer, ::geteuid())) return result;
  result.pid = peer->pid;

  // One deadline covers sending the request and waiting for the answer, the time the receiver's
  // handler takes included.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  std::vector<std::uint8_t> payload;
  payload.reserve(text.size() + 1);
  payload.push_back(kind);
  payload.insert(payload.end(), text.begin(), text.end());
  if (!write_frame(fd.get(), payload, deadline)) return result;
  const auto reply = read_frame(fd.get(), 4, deadline);
  if (!reply || reply->size() != 4) return result;
  // The cast brings the sign back: -1 travels as FF FF FF FF.
  result.answer = static_cast<std::int32_t>(get_u32(reply->data()));
  result.outcome = Exchange::Answered;
  return result;
}

// The socket files of a class in a stable order.
std::vector<fs::path> listeners_of(const fs::path& class_dir) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(class_dir, ec)) {
    if (entry.path().extension() != ".sock") continue;
    std::error_code sec;
    if (!entry.is_socket(sec)) continue;
    found.push_back(entry.path());
  }
  // The order is that of the text, not of the numbers: 1000.sock comes before 999.sock. It decides
  // which receiver is asked first.
  std::sort(found.begin(), found.end());
  return found;
}

void remove_stale(const fs::path& socket_path) {
  struct stat st {};
  // Only a socket is unlinked. Anything else under the name stays, and a bind to that name then
  // fails.
  if (::lstat(socket_path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(socket_path.c_str());
}

}  // namespace

RuntimePlaces RuntimePlaces::FromEnvironment() {
  RuntimePlaces p;
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr) p.xdg_runtime_dir = xdg;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') p.home = home;
  p.uid = ::geteuid();
  return p;
}

bool is_private_folder(const fs::path& path, uid_t uid) {
  struct stat st {};
  // The mode must be exactly 0700, special bits included, so 0755 and 02700 both fail.
  // ensure_private_dir is milder and narrows a wider mode itself.
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid &&
         (st.st_mode & 07777) == 0700;
}

namespace {

bool xdg_usable(const RuntimePlaces& p) { return !p.xdg_runtime_dir.empty() && p.xdg_runtime_dir[0] == '/'; }

fs::path fixed_root(const RuntimePlaces& p) { return p.temp / ("kovra-" + std::to_string(p.uid)); }

// Where folders of the user's own are made when the fixed name is taken.
std::vector<fs::path> fresh_bases(const RuntimePlaces& p) {
  std::vector<fs::path> bases;
  if (!p.home.empty() && p.home.is_absolute()) bases.push_back(p.home / ".cache");
  bases.push_back(p.temp);
  return bases;
}

// The private folders of the user made earlier under a base, in a stable order.
std::vector<fs::path> fresh_folders_in(const fs::path& base, const RuntimePlaces& p) {
  // The closing dash keeps user 100 from matching the folders of user 1000, and leaves out the
  // fixed name, which has no suffix.
  const std::string prefix = "kovra-" + std::to_string(p.uid) + "-";
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && is_private_folder(entry.path(), p.uid)) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

fs::path ipc_runtime_root(const RuntimePlaces& p) {
  // Only the path is given here; the MessageReceiver constructor makes the folder.
  if (xdg_usable(p)) return fs::path(p.xdg_runtime_dir) / "kovra";
  const fs::path fixed = fixed_root(p);
  // mkdir never follows a link, and only a folder made here is ours for sure.
  if (::mkdir(fixed.c_str(), 0700) == 0) (void)::chmod(fixed.c_str(), 0700);
  if (is_private_folder(fixed, p.uid)) return fixed;
  // Folders made earlier are looked for under every base before a new one is made, so that
  // receivers started one after another share a folder instead of each adding one.
  for (const fs::path& base : fresh_bases(p)) {
    const auto made = fresh_folders_in(base, p);
    if (!made.empty()) return made.front();
  }
  for (const fs::path& base : fresh_bases(p)) {
    std::error_code ec;
    if (base != p.temp && !fs::is_directory(base, ec)) {
      if (::mkdir(base.c_str(), 0700) != 0) continue;
    }
    // mkdtemp writes the chosen letters over the six X's in place, so templ holds the real path
    // afterwards.
    std::string templ = (base / ("kovra-" + std::to_string(p.uid) + "-XXXXXX")).string();
    if (::mkdtemp(templ.data()) != nullptr && is_private_folder(templ, p.uid)) return templ;
  }
  return fixed;  // nothing of our own can be made: the receiver reports it
}

fs::path ipc_runtime_root() { return ipc_runtime_root(RuntimePlaces::FromEnvironment()); }

// Makes nothing. Without the XDG folder it gathers all candidates, not just the first, because
// receivers started under different conditions may have settled in different ones.
std::vector<fs::path> ipc_sender_roots(const RuntimePlaces& p) {
  if (xdg_usable(p)) return {fs::path(p.xdg_runtime_dir) / "kovra"};
  std::vector<fs::path> roots;
  if (is_private_folder(fixed_root(p), p.uid)) roots.push_back(fixed_root(p));
  for (const fs::path& base : fresh_bases(p)) {
    for (fs::path& f : fresh_folders_in(base, p)) roots.push_back(std::move(f));
  }
  return roots;
}

// With '/' not allowed and "." and ".." turned away, root / name is always a direct child of the
// root.
bool is_valid_class_name(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '-' || c == '.';
  });
}

// Only the uid counts, so even a process of root is turned away when we run as another user.
bool is_trusted_peer(const PeerCredentials& peer, uid_t own_uid) { return peer.uid == own_uid; }

std::vector<std::string> split_command_fields(std::string_view text, std::size_t max_fields,
                                              char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    // One field short of the limit, the rest is taken whole: "a;b;c" with max_fields 2 gives "a"
    // and "b;c". Without a limit, "a;" gives "a" and an empty field.
    if (max_fields != 0 && fields.size() + 1 == max_fields) {
      fields.emplace_back(text.substr(start));
      break;
    }
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      fields.emplace_back(text.substr(start));
      break;
    }
    fields.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  return fields;
}

MessageReceiver::MessageReceiver(const std::string& class_name, Handler handler)
    : MessageReceiver(class_name, std::move(handler), Options{}) {}

MessageReceiver::MessageReceiver(const std::string& class_name, Handler handler, Options options)
    : handler_(std::move(handler)), options_(std::move(options)) {
  if (!is_valid_class_name(class_name))
    throw std::invalid_argument("not a valid window class name: " + class_name);
  const fs::path root = root_or_default(options_.runtime_root);
  std::error_code ec;
  fs::create_directories(root.parent_path(), ec);  // a missing parent shows in the mkdir below
  ensure_private_dir(root);
  const fs::path class_dir = root / class_name;
  ensure_private_dir(class_dir);

  const int serial = ++g_receivers_made;
  const std::string pid = std::to_string(::getpid());
  // The first receiver of process 4120 listens on 4120.sock, the second on 4120-2.sock.
  path_ = class_dir / (serial == 1 ? pid + ".sock" : pid + "-" + std::to_string(serial) + ".sock");

  sockaddr_un addr{};
  if (!fill_address(path_, addr)) throw_errno("socket path too long: " + path_.string(), ENAMETOOLONG);
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) throw_errno("socket", errno);
  // A file under our name can only be left over from an ended program that
  // had our process number.
  remove_stale(path_);
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
      ::chmod(path_.c_str(), 0600) != 0 || ::listen(fd_, 16) != 0) {
    // Saved first, since close and unlink may change errno. The cleanup is done by hand because
    // the destructor does not run for an object whose constructor throws.
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
    throw_errno("listen on " + path_.string(), err);
  }
}

MessageReceiver::~MessageReceiver() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
}

// Serves the connections one after another on the calling thread, so a slow sender or handler
// holds up those behind it.
int MessageReceiver::process_pending() {
  int handled = 0;
  for (;;) {
    const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (c < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      break;  // nothing more waiting (EAGAIN) or a failure the next poll will show again
    }
    Fd connection(c);
    const auto peer = peer_of(c);
    if (!peer || !is_trusted_peer(*peer, ::geteuid())) {
      ++refused_;
      continue;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(options_.read_timeout_ms);
    // The extra byte is the kind, so a text of exactly kMaxMessageBytes still fits.
    const auto request = read_frame(c, kMaxMessageBytes + 1, deadline);
    if (!request || request->empty()) continue;
    int answer = -1;
    if ((*request)[0] == kKindText) {
      const std::string text(request->begin() + 1, request->end());
      try {
        answer = handler_ ? handler_(text) : -1;
      } catch (...) {
        answer = -1;  // a failing handler is an instance that did not take the command
      }
      // Counts a command whose handler threw or is missing as well; requests to come to the front
      // are not counted.
      ++handled;
    } else if ((*request)[0] == kKindActivate) {
      if (options_.on_activate) options_.on_activate();
      answer = 0;
    } else {
      // An unknown kind gets no answer, which the sender sees as a failed exchange.
      continue;
    }
    std::vector<std::uint8_t> reply(4);
    put_u32(reply.data(), static_cast<std::uint32_t>(answer));
    (void)write_frame(c, reply, deadline);
  }
  return handled;
}

int MessageReceiver::wait_and_process(int timeout_ms) {
  pollfd p{fd_, POLLIN, 0};
  int rc;
  do {
    rc = ::poll(&p, 1, timeout_ms);
  } while (rc < 0 && errno == EINTR);
  // A timeout and a failed poll both give 0. So does a wake-up that brought only refused peers or
  // requests to come to the front.
  if (rc <= 0) return 0;
  return process_pending();
}

std::optional<MessagePeer> send_to_class(const std::string& class_name, const std::string& text,
                                         int expected_answer, const SendOptions& options) {
  // A bad name means "no receiver" here, while the MessageReceiver constructor throws for it.
  if (!is_valid_class_name(class_name)) return std::nullopt;
  const std::vector<fs::path> roots = options.runtime_root.empty()
                                          ? ipc_sender_roots(RuntimePlaces::FromEnvironment())
                                          : std::vector<fs::path>{options.runtime_root};
  std::vector<fs::path> sockets;
  for (const fs::path& root : roots) {
    for (fs::path& socket : listeners_of(root / class_name)) sockets.push_back(std::move(socket));
  }
  // As -1 stands for "no answer expected", it cannot be waited for as an answer; it is also what a
  // receiver sends when its handler fails.
  const bool broadcast = expected_answer == -1;
  const int timeout = broadcast ? options.broadcast_timeout_ms : options.answer_timeout_ms;
  for (const auto& socket : sockets) {
    const auto r = exchange(socket, kKindText, text, timeout);
    if (r.outcome == Exchange::Refused) {
      remove_stale(socket);
      continue;
    }
    if (broadcast || r.outcome != Exchange::Answered || r.answer != expected_answer) continue;
    // Goes over a second connection with a fresh timeout. Its result is dropped, because the
    // command has been taken already.
    if (options.activate_on_match) (void)exchange(socket, kKindActivate, {}, timeout);
    return MessagePeer{socket, r.pid, r.answer};
  }
  return std::nullopt;
}

}  // namespace platform
