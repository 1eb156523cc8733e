#pragma once
// Text commands between the suite's programs, addressed by the class name of
// the receiving program's main window (what WM_COPYDATA to every top-level
// window of a class does on Windows).
//
// Every receiving program listens on a Unix-domain socket of its own in the
// class's folder below the suite's runtime folder:
//   $XDG_RUNTIME_DIR/kovra/<class>/<pid>.sock   (or /tmp/kovra-<uid>/<class>/...)
// The folders are private to the user (mode 0700); a name another user took
// first is passed over for a folder of the user's own. A sender walks the sockets
// of a class and hands each the text; the receiver answers with one integer
// (666, 777, -1 ...). A receiver takes commands only from a process of the
// same user; a sender talks only to a receiver of the same user.
//
// On the wire every message is one frame: a 32-bit little-endian length and
// that many bytes. A request's first byte is its kind (1 text command,
// 2 "come to the front"), the rest is the text; the answer is a frame of four
// bytes holding a signed 32-bit little-endian number. Texts are UTF-8.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where the runtime folder may lie: the environment's places by default,
// others in tests.
struct RuntimePlaces {
  std::string xdg_runtime_dir;              // empty when unset
  std::filesystem::path temp = "/tmp";
  std::filesystem::path home;               // empty when unknown
  uid_t uid = 0;
  [[nodiscard]] static RuntimePlaces FromEnvironment();
};

// True when the path itself (a link is not followed) is a folder owned by
// the user and closed to everybody else (mode 0700).
[[nodiscard]] bool is_private_folder(const std::filesystem::path& path, uid_t uid);

// The suite's runtime folder for a receiver: $XDG_RUNTIME_DIR/kovra when that
// variable names an absolute folder. Without it, <temp>/kovra-<uid> when
// that is, or can be made, a private folder of the user; when another user,
// a link or a wider mode holds that name, a private folder of the user's own
// named kovra-<uid>-XXXXXX under <home>/.cache (under <temp> without a home),
// one made earlier being used again. The folder is made here when missing.
[[nodiscard]] std::filesystem::path ipc_runtime_root(const RuntimePlaces& places);
[[nodiscard]] std::filesystem::path ipc_runtime_root();
// Every runtime folder of the user that receivers may listen in by the same
// rule, as far as it exists and is private: what a sender walks.
[[nodiscard]] std::vector<std::filesystem::path> ipc_sender_roots(const RuntimePlaces& places);

// Class names become folder names: letters, digits, '_', '-' and '.', not
// empty, not "." or "..", at most 64 characters.
[[nodiscard]] bool is_valid_class_name(std::string_view class_name);

struct PeerCredentials {
  pid_t pid = 0;
  uid_t uid = 0;
  gid_t gid = 0;
};
// A command is taken only from a process of the same user on this machine
// (a Unix-domain peer is always on this machine; the uid decides).
[[nodiscard]] bool is_trusted_peer(const PeerCredentials& peer, uid_t own_uid);

// Splits a ";"-separated command into at most `max_fields` fields, the last
// one taking the rest of the text with any further separators, so that a
// separator inside the final field (a file path) cannot shift anything.
// An empty text gives one empty field; max_fields 0 means no limit.
[[nodiscard]] std::vector<std::string> split_command_fields(std::string_view text,
                                                            std::size_t max_fields,
                                                            char separator = ';');

// Largest request a receiver reads (paths and a few fields fit many times).
inline constexpr std::size_t kMaxMessageBytes = 64 * 1024;

class MessageReceiver {
 public:
  // Gets the text of a command and gives the answer sent back.
  using Handler = std::function<int(const std::string& text)>;

  struct Options {
    // The runtime folder to listen in; ipc_runtime_root() when empty.
    std::filesystem::path runtime_root;
    // Called when a sender asks the window to come to the front after it took
    // a command.
    std::function<void()> on_activate;
    // How long a connected sender may take to deliver its frame.
    int read_timeout_ms = 1000;
  };

  // Starts listening for the class; throws std::system_error when the folder
  // or the socket cannot be made (or the folder belongs to someone else), and
  // std::invalid_argument for a class name that is not valid.
  MessageReceiver(const std::string& class_name, Handler handler);
  MessageReceiver(const std::string& class_name, Handler handler, Options options);
  ~MessageReceiver();
  MessageReceiver(const MessageReceiver&) = delete;
  MessageReceiver& operator=(const MessageReceiver&) = delete;

  // The listening descriptor, for the program's poll() loop: readable when a
  // sender waits.
  [[nodiscard]] int fd() const { return fd_; }
  // Serves every sender waiting now, without blocking for new ones; returns
  // the number of text commands handled.
  int process_pending();
  // Waits up to timeout_ms (-1: without limit) for a sender, then serves
  // what is waiting; returns the number of text commands handled.
  int wait_and_process(int timeout_ms);

  [[nodiscard]] const std::filesystem::path& socket_path() const { return path_; }
  // Connections refused because the peer was another user.
  [[nodiscard]] int refused_count() const { return refused_; }

 private:
  void serve(int connection);

  int fd_ = -1;
  std::filesystem::path path_;
  Handler handler_;
  Options options_;
  int refused_ = 0;
};

// The receiver that took a command.
struct MessagePeer {
  std::filesystem::path endpoint;
  pid_t pid = 0;
  int answer = 0;
};

struct SendOptions {
  std::filesystem::path runtime_root;  // every folder of ipc_sender_roots() when empty
  // How long to wait for the answer of a receiver that is expected to answer.
  int answer_timeout_ms = 5000;
  // How long each receiver may take when no answer is expected (-1).
  int broadcast_timeout_ms = 1000;
  // Ask the receiver that gave the expected answer to come to the front.
  bool activate_on_match = false;
};

// Sends the text to every receiver of the class in turn. With expected_answer
// -1 every receiver gets it, answers are not looked at and the result is
// always empty. Otherwise the first receiver answering expected_answer ends
// the walk and is returned; receivers answering anything else, not answering
// in time or belonging to another user are passed over. Sockets left behind
// by ended programs (the connection is refused) are removed on the way.
[[nodiscard]] std::optional<MessagePeer> send_to_class(const std::string& class_name,
                                                       const std::string& text,
                                                       int expected_answer,
                                                       const SendOptions& options = {});

}  // namespace platform
