#pragma once
// Every message of the sick-leave client goes through here: a client the
// user sees shows a box; a hidden one shows nothing, keeps its errors for
// the client log "Fbrx.Log" (which the payroll program reads) and answers
// every question "Ne". Portal failures of a hidden run raise a desktop
// notification, at most once in 30 seconds for one text.

#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::clients::store {

inline constexpr const char* kClientLogFile = "Fbrx.Log";
inline constexpr const char* kNotificationApplication = "Kovra e-neschopenky klient";
inline constexpr const char* kNotificationTitle = "Upozornění e-neschopenky klient ";
inline constexpr const char* kPortalErrorMark = "Chyba při komunikaci s portálem";
inline constexpr const char* kPortalErrorNotification = "Kovra e-neschopenky - chyba při komunikaci s portálem.";

// The desktop notification: application name, title, body. Must return
// soon; anything it throws is swallowed.
using NotifyFunction =
    std::function<void(const std::string& application, const std::string& title, const std::string& body)>;

// What the windows and the platform give the routing.
struct MessageSeams {
  // The central message box (kind 'E', 'W', 'I', 'Q'); `owner` is the
  // window that owns it, none for the application's. Its result is returned.
  std::function<bool(const std::string& text, char kind, const void* owner)> show_box;
  // A Yes/No question; true for Yes.
  std::function<bool(const std::string& text)> ask_yes_no;
  NotifyFunction notify;
  // The clock (the local time); the system clock when none.
  std::function<core::DateTimeParts()> now;
};

class ClientMessages {
 public:
  ClientMessages(bool interactive, MessageSeams seams);

  [[nodiscard]] bool interactive() const { return interactive_; }
  // A hidden instance that a command brought to the user asks from then on.
  void SetInteractive(bool on) { interactive_ = on; }
  void AddClientError(const std::string& text) { errors_.push_back(text); }
  [[nodiscard]] const std::vector<std::string>& errors() const { return errors_; }

  // Kind 'E' error, 'I' information, 'Q' question, anything else a warning.
  bool ShowClientMessage(const std::string& text, char kind);
  bool ShowClientFormMessage(const std::string& text, const void* owner, char kind);
  // Yes/No; a hidden client asks nothing and takes "Ne" (false).
  [[nodiscard]] bool AskYesNo(const std::string& text);
  void ShowDesktopNotification(const std::string& text, const std::string& title_suffix);

  [[nodiscard]] core::DateTimeParts Now() const;

 private:
  bool interactive_;
  MessageSeams seams_;
  std::vector<std::string> errors_;
  bool notified_ = false;
  double last_notification_time_ = 0;  // days
  std::string last_notification_text_;
};

// The desktop notification through the library at `path` (the client's
// notification library beside the program): loaded for each call, its
// export DoNotification given the three texts (UTF-8), freed again. A
// missing library or export shows nothing and is no error: the client goes
// on without notifications.
[[nodiscard]] NotifyFunction LibraryNotification(std::string path);

// The date-time number (days since 30.12.1899 with the time as fraction).
[[nodiscard]] double DateTimeNumber(const core::DateTimeParts& parts);

// Creates the hand-over folder when missing; when a log is there, takes its
// line 2 into `last_download` when that is still 0, and deletes the log.
void ReadPreviousDownloadTime(const std::string& dzdpn_dir, double& last_download);

// Rewrites "Fbrx.Log" in the hand-over folder: line 1 the time now, line 2
// the last download, then (hidden client only) the collected errors;
// Windows-1250, CR LF. False when it could not be written (the client goes
// on: a missing log must not stop it).
bool WriteClientLog(const std::string& dzdpn_dir, double& last_download, const ClientMessages& messages);

}  // namespace pel::clients::store
