#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ipc/messages.h"
#include "samples/TempDir.h"

namespace fs = std::filesystem;

namespace {

class TempRoot {
 public:
  TempRoot() {
    // The sockets below it fit their 107 bytes whatever TMPDIR is.
    std::string templ = (pel::samples::ShortTempBase() / "pel-ipc-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = fs::path(templ) / "kovra";
  }
  ~TempRoot() { fs::remove_all(path_.parent_path()); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

platform::MessageReceiver::Options options_in(const fs::path& root) {
  platform::MessageReceiver::Options o;
  o.runtime_root = root;
  return o;
}

platform::SendOptions send_options_in(const fs::path& root) {
  platform::SendOptions o;
  o.runtime_root = root;
  return o;
}

// Serves a receiver on a thread of its own until stopped, so that one test
// process can hold several "programs" that answer while the sender waits.
class ServingThread {
 public:
  explicit ServingThread(platform::MessageReceiver& r)
      : thread_([this, &r] {
          while (!stop_) r.wait_and_process(20);
        }) {}
  ~ServingThread() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

TEST(CommandFields, SplitKeepsSeparatorsOfTheLastField) {
  struct Case {
    const char* text;
    std::size_t max_fields;
    std::vector<std::string> fields;
  };
  const std::vector<Case> cases = {
      {"QVX_SENDFILE;/opt;7;/data/a;b.xml", 4, {"QVX_SENDFILE", "/opt", "7", "/data/a;b.xml"}},
      {"FEBRIX_CLOSE;/opt;7", 4, {"FEBRIX_CLOSE", "/opt", "7"}},
      {"a;b;c", 0, {"a", "b", "c"}},
      {"a;;c;", 0, {"a", "", "c", ""}},
      {"", 4, {""}},
      {"only", 1, {"only"}},
      {"x;y;z", 1, {"x;y;z"}},
      {"x;y;z", 2, {"x", "y;z"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(platform::split_command_fields(c.text, c.max_fields), c.fields);
  }
}

TEST(ClassNames, OnlyPlainNamesBecomeFolders) {
  struct Case {
    const char* name;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"TBentrixForm", true}, {"TWinDownForm", true}, {"T_Form-2.x", true}, {"", false},
      {".", false},           {"..", false},          {"a/b", false},       {"../x", false},
      {"a b", false},         {"Čeština", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::is_valid_class_name(c.name), c.valid);
  }
  TempRoot root;
  EXPECT_THROW(platform::MessageReceiver("../evil", [](const std::string&) { return 0; },
                                         options_in(root.path())),
               std::invalid_argument);
  EXPECT_FALSE(platform::send_to_class("../evil", "x", 666, send_options_in(root.path())));
}

TEST(PeerCheck, OnlyTheSameUserIsTrusted) {
  const uid_t me = 1000;
  EXPECT_TRUE(platform::is_trusted_peer({42, me, 100}, me));
  EXPECT_FALSE(platform::is_trusted_peer({42, 0, 0}, me));
  EXPECT_FALSE(platform::is_trusted_peer({42, 1001, 100}, me));
  EXPECT_FALSE(platform::is_trusted_peer({42, me + 1, 100}, me));
}

TEST(Messages, TwoProgramsExchangeACommandAndItsAnswer) {
  TempRoot root;
  int ready[2];
  int report[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    close(report[0]);
    int rc = 1;
    try {
      std::string received;
      platform::MessageReceiver r(
          "TBentrixForm",
          [&](const std::string& text) {
            received = text;
            const auto f = platform::split_command_fields(text, 4);
            return f.size() == 4 && f[0] == "QVX_SENDFILE" ? 666 : -1;
          },
          options_in(root.path()));
      (void)!write(ready[1], "R", 1);
      while (r.wait_and_process(-1) == 0) {
      }
      const auto f = platform::split_command_fields(received, 4);
      for (const auto& field : f) (void)!write(report[1], (field + "\n").data(), field.size() + 1);
      rc = 0;
    } catch (...) {
      rc = 2;
    }
    _exit(rc);
  }
  close(ready[1]);
  close(report[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);

  const std::string text = "QVX_SENDFILE;/opt/kovra root;7;/data/Firma; s.r.o./podání;1.xml";
  const auto peer = platform::send_to_class("TBentrixForm", text, 666, send_options_in(root.path()));
  ASSERT_TRUE(peer.has_value());
  EXPECT_EQ(peer->answer, 666);
  EXPECT_EQ(peer->pid, child);

  std::string fields;
  char buf[256];
  ssize_t n;
  while ((n = read(report[0], buf, sizeof buf)) > 0) fields.append(buf, static_cast<std::size_t>(n));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(fields, "QVX_SENDFILE\n/opt/kovra root\n7\n/data/Firma; s.r.o./podání;1.xml\n");
  close(ready[0]);
  close(report[0]);
}

TEST(Messages, FirstExpectedAnswerEndsTheWalkAndMinusOneReachesEveryone) {
  TempRoot root;
  struct Listener {
    int answer;
    std::atomic<int> received{0};
    std::atomic<int> activated{0};
  };
  std::vector<std::unique_ptr<Listener>> listeners;
  for (int answer : {-1, 666, 666, -1}) {
    listeners.push_back(std::make_unique<Listener>());
    listeners.back()->answer = answer;
  }
  std::vector<std::unique_ptr<platform::MessageReceiver>> receivers;
  for (auto& l : listeners) {
    auto o = options_in(root.path());
    Listener* lp = l.get();
    o.on_activate = [lp] { ++lp->activated; };
    receivers.push_back(std::make_unique<platform::MessageReceiver>(
        "TBentrixForm",
        [lp](const std::string&) {
          ++lp->received;
          return lp->answer;
        },
        o));
  }
  // Another class is never addressed.
  std::atomic<int> other{0};
  platform::MessageReceiver stranger(
      "TWinDownForm", [&](const std::string&) { return ++other, 666; }, options_in(root.path()));
  std::vector<std::unique_ptr<ServingThread>> threads;
  for (auto& r : receivers) threads.push_back(std::make_unique<ServingThread>(*r));
  threads.push_back(std::make_unique<ServingThread>(stranger));

  auto opts = send_options_in(root.path());
  opts.activate_on_match = true;
  const auto peer = platform::send_to_class("TBentrixForm", "QVX_SENDFILE;/r;7;/f", 666, opts);
  ASSERT_TRUE(peer.has_value());
  EXPECT_EQ(peer->answer, 666);
  int took = 0;
  int activated = 0;
  for (std::size_t i = 0; i < listeners.size(); ++i) {
    if (listeners[i]->answer == 666) took += listeners[i]->received;
    activated += listeners[i]->activated;
    if (receivers[i]->socket_path() == peer->endpoint) {
      EXPECT_EQ(listeners[i]->answer, 666);
      EXPECT_EQ(listeners[i]->activated, 1);
    }
  }
  EXPECT_EQ(took, 1);
  EXPECT_EQ(activated, 1);

  for (auto& l : listeners) l->received = 0;
  EXPECT_FALSE(platform::send_to_class("TBentrixForm", "FEBRIX_CLOSE;/r;7", -1,
                                       send_options_in(root.path())));
  for (auto& l : listeners) EXPECT_EQ(l->received, 1);
  EXPECT_EQ(other, 0);

  // Nobody gives the answer asked for.
  EXPECT_FALSE(platform::send_to_class("TBentrixForm", "X;/r;7;d", 777,
                                       send_options_in(root.path())));
  threads.clear();
}

TEST(Messages, NoListenerOrAHungOneGivesNoAnswer) {
  TempRoot root;
  EXPECT_FALSE(platform::send_to_class("TBentrixForm", "QVX_SENDFILE;/r;7;/f", 666,
                                       send_options_in(root.path())));
  // Listening but never serving (a program stuck in a long loop).
  platform::MessageReceiver hung("TBentrixForm", [](const std::string&) { return 666; },
                                 options_in(root.path()));
  auto opts = send_options_in(root.path());
  opts.answer_timeout_ms = 100;
  EXPECT_FALSE(platform::send_to_class("TBentrixForm", "QVX_SENDFILE;/r;7;/f", 666, opts));
}

TEST(Messages, StaleSocketOfAnEndedProgramIsRemoved) {
  TempRoot root;
  fs::create_directories(root.path() / "TWinDownForm");
  fs::permissions(root.path(), fs::perms::owner_all, fs::perm_options::replace);
  fs::permissions(root.path() / "TWinDownForm", fs::perms::owner_all, fs::perm_options::replace);
  const fs::path stale = root.path() / "TWinDownForm" / "0.sock";
  {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, stale.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(fd);  // bound, never listening: a connect is refused
  }
  ASSERT_TRUE(fs::exists(stale));
  std::atomic<int> got{0};
  platform::MessageReceiver live("TWinDownForm", [&](const std::string&) { return ++got, 777; },
                                 options_in(root.path()));
  ServingThread serving(live);
  const auto peer = platform::send_to_class("TWinDownForm", "FEBRIX_RESTOREUH;/r;7;D", 777,
                                            send_options_in(root.path()));
  ASSERT_TRUE(peer.has_value());
  EXPECT_EQ(got, 1);
  EXPECT_FALSE(fs::exists(stale));
}

TEST(Messages, ReceiverFolderIsPrivateAndTheSocketGoesWithTheReceiver) {
  TempRoot root;
  fs::create_directories(root.path());
  fs::permissions(root.path(), fs::perms::all, fs::perm_options::replace);
  fs::path socket_path;
  {
    platform::MessageReceiver r("TBentrixForm", [](const std::string&) { return 0; },
                                options_in(root.path()));
    socket_path = r.socket_path();
    struct stat st {};
    ASSERT_EQ(stat(root.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((root.path() / "TBentrixForm").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(socket_path.parent_path(), root.path() / "TBentrixForm");
    EXPECT_TRUE(fs::exists(socket_path));
  }
  EXPECT_FALSE(fs::exists(socket_path));
}

TEST(Messages, ReceiverRefusesAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempRoot root;
  std::atomic<int> got{0};
  platform::MessageReceiver r("TBentrixForm", [&](const std::string&) { return ++got, 666; },
                              options_in(root.path()));
  // Open the way to the socket so that only the receiver's own check stands.
  fs::permissions(root.path().parent_path(), fs::perms::all, fs::perm_options::replace);
  fs::permissions(root.path(), fs::perms::all, fs::perm_options::replace);
  fs::permissions(root.path() / "TBentrixForm", fs::perms::all, fs::perm_options::replace);
  fs::permissions(r.socket_path(), fs::perms::all, fs::perm_options::replace);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, r.socket_path().c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(4);
    const std::string text = "QVX_SENDFILE;/r;7;/f";
    std::vector<unsigned char> frame = {static_cast<unsigned char>(text.size() + 1), 0, 0, 0, 1};
    frame.insert(frame.end(), text.begin(), text.end());
    (void)!send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    unsigned char reply[8];
    const ssize_t n = read(fd, reply, sizeof reply);
    _exit(n == 0 || n < 0 ? 0 : 5);  // closed without an answer
  }
  while (r.refused_count() == 0) r.wait_and_process(50);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(r.refused_count(), 1);
}

TEST(Messages, FolderOfAnotherUserIsNotUsed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a folder of another user";
  TempRoot root;
  fs::create_directories(root.path());
  ASSERT_EQ(chown(root.path().c_str(), 65534, 65534), 0);
  EXPECT_THROW(platform::MessageReceiver("TBentrixForm", [](const std::string&) { return 0; },
                                         options_in(root.path())),
               std::system_error);
}

TEST(Messages, FallbackFolderTakenByOthersGivesWayToAFolderOfOurOwn) {
  TempRoot places_root;
  const fs::path temp = places_root.path().parent_path() / "tmp";
  const fs::path home = places_root.path().parent_path() / "home";
  fs::create_directories(temp);
  fs::create_directories(home);
  platform::RuntimePlaces places;
  places.temp = temp;
  places.home = home;
  places.uid = geteuid();
  const fs::path fixed = temp / ("kovra-" + std::to_string(places.uid));
  const fs::path elsewhere = places_root.path().parent_path() / "elsewhere";
  const bool root = geteuid() == 0;

  struct Case {
    const char* what;
    std::function<void()> prepare;  // lays out what lies at the fixed name
    bool fixed_is_used;
  };
  const std::vector<Case> cases = {
      {"nothing there yet", [] {}, true},
      {"a private folder of ours", [&] { fs::create_directory(fixed); fs::permissions(fixed, fs::perms(0700)); }, true},
      {"a folder of ours open to others",
       [&] { fs::create_directory(fixed); fs::permissions(fixed, fs::perms(0777)); }, false},
      {"a link to a private folder",
       [&] {
         fs::create_directory(elsewhere);
         fs::permissions(elsewhere, fs::perms(0700));
         fs::create_directory_symlink(elsewhere, fixed);
       },
       false},
      {"a plain file", [&] { std::ofstream(fixed) << "x"; }, false},
      {"another user's folder",
       [&] {
         fs::create_directory(fixed);
         fs::permissions(fixed, fs::perms(0700));
         if (root) {
           ASSERT_EQ(chown(fixed.c_str(), 65534, 65534), 0);
         }
       },
       !root},
  };
  for (const Case& c : cases) {
    fs::remove_all(fixed);
    fs::remove_all(elsewhere);
    fs::remove_all(home / ".cache");
    c.prepare();
    const fs::path chosen = platform::ipc_runtime_root(places);
    EXPECT_EQ(chosen == fixed, c.fixed_is_used) << c.what << ": " << chosen;
    EXPECT_TRUE(platform::is_private_folder(chosen, places.uid)) << c.what << ": " << chosen;
    if (!c.fixed_is_used) {
      EXPECT_EQ(chosen.parent_path(), home / ".cache") << c.what;
    }
    // Every receiver and sender of the user comes to the same folder.
    EXPECT_EQ(platform::ipc_runtime_root(places), chosen) << c.what;
    const auto senders = platform::ipc_sender_roots(places);
    EXPECT_NE(std::find(senders.begin(), senders.end(), chosen), senders.end()) << c.what;
    // A command reaches a receiver listening there.
    platform::MessageReceiver r("TBentrixForm", [](const std::string&) { return 666; }, options_in(chosen));
    ServingThread serving(r);
    const auto peer = platform::send_to_class("TBentrixForm", "QVX_PING", 666, send_options_in(chosen));
    EXPECT_TRUE(peer.has_value()) << c.what;
  }
  fs::remove_all(fixed);
  fs::remove_all(temp);
  fs::remove_all(home);
  fs::remove_all(elsewhere);
}

TEST(Messages, AFolderPlantedByAnotherUserUnderOurNameIsNeitherUsedNorWalked) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a folder of another user";
  TempRoot places_root;
  const fs::path temp = places_root.path().parent_path() / "tmp";
  const fs::path home = places_root.path().parent_path() / "home";
  fs::create_directories(temp);
  fs::create_directories(home / ".cache");
  platform::RuntimePlaces places{.xdg_runtime_dir = {}, .temp = temp, .home = home, .uid = 0};
  const fs::path fixed = temp / "kovra-0";
  fs::create_directory(fixed);
  ASSERT_EQ(chown(fixed.c_str(), 65534, 65534), 0);
  const fs::path planted = home / ".cache" / "kovra-0-AAAAAA";
  fs::create_directory(planted);
  fs::permissions(planted, fs::perms(0700));
  ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);
  const fs::path chosen = platform::ipc_runtime_root(places);
  EXPECT_NE(chosen, fixed);
  EXPECT_NE(chosen, planted);
  EXPECT_TRUE(platform::is_private_folder(chosen, 0));
  const auto senders = platform::ipc_sender_roots(places);
  EXPECT_EQ(senders, std::vector<fs::path>{chosen});
  fs::remove_all(temp);
  fs::remove_all(home);
}
