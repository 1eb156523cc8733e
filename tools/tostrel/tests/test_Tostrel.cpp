// Loads the built Tostrel by file name as the sick-leave client does, calls
// its export and frees it again; and the client's own loader over it.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"
#include "clients/store/ClientMessages.h"

#include <dlfcn.h>
#include <gio/gio.h>
#include <libnotify/notify.h>
#include <signal.h>
#include <stdlib.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using DoNotificationFn = void (*)(const char*, const char*, const char*);

}  // namespace

TEST(Tostrel, EveryCallStartsAfreshAndSwallowsFailures) {
  struct Case {
    const char* what;
    const char* name;
    const char* title;
    const char* body;
  };
  const std::vector<Case> cases = {
      {"the sick-leave client's texts", "Kovra e-neschopenky klient", "Upozornění e-neschopenky klient Stav",
       "Nová zpráva"},
      {"null texts are empty", nullptr, nullptr, nullptr},
      {"empty name", "", "Titulek", ""},
      {"bytes that are not UTF-8", "Kovra", "\xC8\xE1st", "\xFF\xFE"},
  };
  // Twice in a row, loaded and freed for each call as the caller does.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      void* library = dlopen(pel::testsupport::BuiltPath(TOSTREL_PATH).c_str(), RTLD_NOW | RTLD_LOCAL);
      ASSERT_NE(library, nullptr) << dlerror();
      auto notify = reinterpret_cast<DoNotificationFn>(dlsym(library, "DoNotification"));
      ASSERT_NE(notify, nullptr);
      notify(c.name, c.title, c.body);
      // No notification server here: the call returned, and the library
      // left no initialisation behind for the next call.
      EXPECT_FALSE(notify_is_initted());
      dlclose(library);
    }
  }
}

namespace {

// A private message bus with a stand-in notification server on it, run in a
// thread of its own, that keeps what it was sent.
class StandInServer {
 public:
  StandInServer() {
    char folder[] = "/tmp/tostrel-bus-XXXXXX";
    if (!mkdtemp(folder)) return;
    folder_ = folder;
    const std::string file = folder_ + "/bus";
    if (std::system(("dbus-daemon --session --fork --print-address=1 --print-pid=1 > " + file +
                     " 2>/dev/null").c_str()) != 0)
      return;
    std::ifstream in(file);
    std::getline(in, address_);
    in >> daemon_pid_;
    if (address_.empty() || daemon_pid_ <= 0) return;
    thread_ = std::thread([this] { Serve(); });
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return state_ != 0; });
  }
  ~StandInServer() {
    if (loop_) g_main_loop_quit(loop_);
    if (thread_.joinable()) thread_.join();
    if (daemon_pid_ > 0) ::kill(daemon_pid_, SIGTERM);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  [[nodiscard]] bool running() const { return state_ == 1; }
  [[nodiscard]] const std::string& address() const { return address_; }
  std::vector<std::vector<std::string>> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  static constexpr const char* kInterface =
      "<node><interface name='org.freedesktop.Notifications'>"
      "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
      "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
      "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
      "<arg type='u' direction='out'/></method>"
      "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
      "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
      "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
      "</interface></node>";

  static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto* server = static_cast<StandInServer*>(self);
    const std::string name = method;
    if (name == "Notify") {
      const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      guint32 replaces = 0;
      g_variant_get_child(parameters, 0, "&s", &app);
      g_variant_get_child(parameters, 1, "u", &replaces);
      g_variant_get_child(parameters, 2, "&s", &icon);
      g_variant_get_child(parameters, 3, "&s", &summary);
      g_variant_get_child(parameters, 4, "&s", &body);
      {
        std::lock_guard lock(server->mutex_);
        server->received_.push_back({app, summary, body});
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
    } else if (name == "GetServerInformation") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "stand-in", "kovra", "1", "1.2"));
    } else {
      const gchar* none[] = {nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", none));
    }
  }

  void Serve() {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    int state = -1;
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    if (connection && info) {
      static const GDBusInterfaceVTable vtable = {OnCall, nullptr, nullptr, {}};
      g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", info->interfaces[0],
                                        &vtable, this, nullptr, nullptr);
      GVariant* reply = g_dbus_connection_call_sync(
          connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"),
          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (reply) {
        g_variant_unref(reply);
        state = 1;
      }
    }
    loop_ = g_main_loop_new(context, FALSE);
    {
      std::lock_guard lock(mutex_);
      state_ = state;
    }
    ready_.notify_all();
    if (state == 1) g_main_loop_run(loop_);
    if (info) g_dbus_node_info_unref(info);
    if (connection) {
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  std::string folder_;
  std::string address_;
  pid_t daemon_pid_ = -1;
  std::thread thread_;
  GMainLoop* loop_ = nullptr;
  std::mutex mutex_;
  std::condition_variable ready_;
  int state_ = 0;
  std::vector<std::vector<std::string>> received_;
};

}  // namespace

TEST(Tostrel, TheServerGetsTheSenderTitleAndBody) {
  StandInServer server;
  if (!server.running()) GTEST_SKIP() << "no dbus-daemon to run a stand-in notification server";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", server.address().c_str(), 1);
  for (int call = 0; call < 2; ++call) {
    void* library = dlopen(pel::testsupport::BuiltPath(TOSTREL_PATH).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto notify = reinterpret_cast<DoNotificationFn>(dlsym(library, "DoNotification"));
    ASSERT_NE(notify, nullptr);
    if (call == 0)
      notify("Kovra e-neschopenky klient", "Upozornění e-neschopenky klient Stav", "Nová zpráva");
    else
      notify("Kovra", nullptr, nullptr);
    dlclose(library);
  }
  const std::vector<std::vector<std::string>> expected = {
      {"Kovra e-neschopenky klient", "Upozornění e-neschopenky klient Stav", "Nová zpráva"},
      {"Kovra", "", ""}};
  EXPECT_EQ(server.received(), expected);
}

// The sick-leave client's own loader reaches the server through the built
// library; a library or export that is not there shows nothing and throws
// nothing, so the client goes on.
TEST(Tostrel, TheSickLeaveClientsLoaderHandsItsTextsOver) {
  StandInServer server;
  if (!server.running()) GTEST_SKIP() << "no dbus-daemon to run a stand-in notification server";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", server.address().c_str(), 1);
  const std::string built = pel::testsupport::BuiltPath(TOSTREL_PATH);
  // A library without the export: the client's store library beside it.
  for (const char* absent : {"nonexistent/libTostrel.so", NO_EXPORT_PATH}) {
    SCOPED_TRACE(absent);
    EXPECT_NO_THROW(pel::clients::store::LibraryNotification(pel::testsupport::BuiltPath(absent))("a", "b", "c"));
  }
  const auto notify = pel::clients::store::LibraryNotification(built);
  notify("Kovra e-neschopenky klient", "Upozornění e-neschopenky klient (C) č.001",
         "Byla stažena nová notifikace pracovní neschopnosti.");
  notify("Kovra e-neschopenky klient", "Upozornění e-neschopenky klient ", "Chyba při automatickém stahování e-neschopenek.");
  const std::vector<std::vector<std::string>> expected = {
      {"Kovra e-neschopenky klient", "Upozornění e-neschopenky klient (C) č.001",
       "Byla stažena nová notifikace pracovní neschopnosti."},
      {"Kovra e-neschopenky klient", "Upozornění e-neschopenky klient ", "Chyba při automatickém stahování e-neschopenek."}};
  EXPECT_EQ(server.received(), expected);
}
