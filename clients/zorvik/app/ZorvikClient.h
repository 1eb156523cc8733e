#pragma once
// The sick-leave client put together for one company: the main window with
// its timers joined to the synchronization cycle and to the commands'
// import timer, the settings form, the import form, the registration table
// form, the exchange with the portal, the certificates located from the
// settings, the answer decoding and the hand-over into the payroll's
// folders. The program and the end-to-end tests build it the same way.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "clients/answers/AnswerDecoder.h"
#include "clients/exchange/portal_exchange.h"
#include "clients/security/certificate.h"
#include "clients/security/client_options.h"
#include "clients/security/client_settings.h"
#include "clients/store/HandOver.h"
#include "clients/zorvik/forms/WinDownForm.h"

namespace pel::clients::sync {
class ClientCommands;
class SyncCycle;
}  // namespace pel::clients::sync
namespace pel::clients::security {
class TFmNastav;
}
namespace pel::clients::submission::forms {
class TFmNacti;
}
namespace pel::clients::registered::forms {
class TTabFormPrihlNesch;
}

namespace pel::clients::zorvik::app {

struct ZorvikClientSetup {
  // Folders, arguments and message seams of the window (its work functions
  // are filled here).
  forms::WinDownSetup window;
  store::HandOverFolders hand_over;
  security::SettingsFolders settings_folders;
  security::CertStoreFolders certificate_stores;
  security::ClientOptions options;
  int user_number = 0;
  // What the commands of other programs carry to tell this instance.
  std::string program_root;
  int company = 0;
  // Listens for the commands of other programs (under the window's class).
  bool listen_for_commands = true;
  std::filesystem::path ipc_runtime_root;
  // The local clock as a date-time number; the system's when empty.
  std::function<double()> now;
  // The cycle's short waits on the main thread; a real sleep when empty.
  std::function<void(std::int64_t ms)> sleep_ms;
  // The online check; a short connect to the portal's host when empty.
  std::function<bool()> is_online;
  // The exchange's time bounds (the defaults are the long ones of a real
  // portal).
  long connect_timeout_ms = 200000, read_timeout_ms = 200000, total_timeout_ms = 600000;
  // The save dialog of the notification table (the default file in, the
  // chosen one out, none on cancel); the file dialog when empty.
  std::function<std::optional<std::string>(const std::string&)> choose_table_file;
};

class ZorvikClient {
 public:
  explicit ZorvikClient(ZorvikClientSetup setup);
  ~ZorvikClient();
  ZorvikClient(const ZorvikClient&) = delete;
  ZorvikClient& operator=(const ZorvikClient&) = delete;

  // The window's creation and the parts that need its store; false when
  // another instance serves this company (the program ends silently).
  bool Start();

  [[nodiscard]] forms::TWinDownForm& window() { return *window_; }
  [[nodiscard]] security::TFmNastav& settings_form() { return *settings_form_; }
  [[nodiscard]] registered::forms::TTabFormPrihlNesch& registration_form() { return *registration_form_; }
  [[nodiscard]] sync::SyncCycle* cycle();
  // The command text as another program sends it; the answer.
  int HandleCommand(const std::string& text);

 private:
  void AttachNotificationList(const security::ClientSettingsRecord& record, const answers::Clock& clock);

  struct Parts;
  std::unique_ptr<Parts> parts_;
  forms::TWinDownForm* window_ = nullptr;
  security::TFmNastav* settings_form_ = nullptr;
  registered::forms::TTabFormPrihlNesch* registration_form_ = nullptr;
};

}  // namespace pel::clients::zorvik::app
