/*
 * Routes messages by whether the client is seen and writes the log that a hidden client leaves
 * behind. Seen, the calls go to the caller's box and question functions; hidden, error texts
 * gather in errors_ and WriteClientLog puts them after the two time lines. Times from Now become
 * day numbers through DateTimeNumber, which both the log and the pause between notifications use.
 * The functions handed in are optional, and each is tested before it is called.
 */
#include "clients/store/ClientMessages.h"

#include <dlfcn.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/app/client_commands.h"
#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"

namespace pel::clients::store {

namespace fs = std::filesystem;

ClientMessages::ClientMessages(bool interactive, MessageSeams seams)
    : interactive_(interactive), seams_(std::move(seams)) {}

core::DateTimeParts ClientMessages::Now() const { return seams_.now ? seams_.now() : core::NowDateTimeRec(); }

bool ClientMessages::ShowClientMessage(const std::string& text, char kind) {
  if (interactive_) return seams_.show_box ? seams_.show_box(text, kind, nullptr) : true;
  if (kind == 'E') AddClientError(text);
  // The mark counts for a message of any kind, so a portal warning notifies too without entering
  // errors_.
  if (text.find(kPortalErrorMark) != std::string::npos) ShowDesktopNotification(kPortalErrorNotification, {});
  return true;
}

// Unlike ShowClientMessage, a hidden run raises no notification from here.
bool ClientMessages::ShowClientFormMessage(const std::string& text, const void* owner, char kind) {
  if (interactive_) return seams_.show_box ? seams_.show_box(text, kind, owner) : true;
  if (kind == 'E') AddClientError(text);
  return true;
}

bool ClientMessages::AskYesNo(const std::string& text) {
  if (!interactive_ || !seams_.ask_yes_no) return false;
  return seams_.ask_yes_no(text);
}

// Only a text that gets through sets the time, so repeats do not lengthen the pause. One text
// alone is remembered: A, B, A in quick succession gives three notifications.
void ClientMessages::ShowDesktopNotification(const std::string& text, const std::string& title_suffix) {
  const double now = DateTimeNumber(Now());
  // Whole seconds since the last one; a clock set back counts as long ago.
  const double seconds = std::floor((now - last_notification_time_) * 86400.0 + 1e-6);
  // The small addend above keeps 30 seconds from flooring to 29 after the day fractions round:
  // 29.5 is held back, 30 is shown.
  if (notified_ && text == last_notification_text_ && seconds >= 0 && seconds < 30) return;
  notified_ = true;
  last_notification_time_ = now;
  last_notification_text_ = text;
  if (!seams_.notify) return;
  try {
    seams_.notify(kNotificationApplication, kNotificationTitle + title_suffix, text);
  } catch (...) {
    // A notification that fails must not disturb the client's work.
  }
}

NotifyFunction LibraryNotification(std::string path) {
  return [path = std::move(path)](const std::string& application, const std::string& title,
                                  const std::string& body) {
    // Loaded and freed within the call: a library replaced while the
    // client runs is the one the next notification uses.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return;
    using DoNotificationFn = void (*)(const char*, const char*, const char*);
    if (auto notify = reinterpret_cast<DoNotificationFn>(::dlsym(library, "DoNotification")))
      notify(application.c_str(), title.c_str(), body.c_str());
    ::dlclose(library);
  };
}

double DateTimeNumber(const core::DateTimeParts& p) {
  try {
    return core::DateTimeFromDateAndTimeMs(
        core::PackDate(p.day, p.month, p.year),
        core::TYPHODMINSEKMILI{static_cast<std::uint8_t>(p.hour), static_cast<std::uint8_t>(p.minute),
                               static_cast<std::uint8_t>(p.second), static_cast<std::uint16_t>(p.millisecond)});
  } catch (const std::exception&) {
    // A date or time that the conversion refuses becomes 0 instead of an exception.
    return 0;
  }
}

void ReadPreviousDownloadTime(const std::string& dzdpn_dir, double& last_download) {
  (void)platform::create_data_folders(dzdpn_dir);
  // The log is replaced whole by WriteClientLog, never deleted first, so a
  // failed write keeps the previous one.
  std::error_code ec;
  if (!fs::exists(fs::path(dzdpn_dir) / kClientLogFile, ec)) return;
  // A value the caller already has wins over the one in the log.
  if (last_download == 0) {
    std::vector<std::string> lines;
    last_download = core::SickLeaveLogSecondValue(dzdpn_dir, lines);
  }
}

namespace {

std::string number_text(double value) {
  char buffer[64];
  // Fifteen digits and a point whatever the locale: 45000.5 stays "45000.5", and a five-digit day
  // keeps ten decimals, about nine microseconds.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

}  // namespace

bool WriteClientLog(const std::string& dzdpn_dir, double& last_download, const ClientMessages& messages) {
  try {
    // Has to run before the log is replaced, since the previous download time is taken from the
    // old file.
    ReadPreviousDownloadTime(dzdpn_dir, last_download);
    std::vector<std::string> lines;
    lines.push_back(number_text(DateTimeNumber(messages.Now())));
    lines.push_back(number_text(last_download));
    if (!messages.interactive())
      for (const std::string& error : messages.errors()) lines.push_back(error);
    std::string bytes;
    for (const std::string& line : lines) {
      // An error text of several lines stays one line of the log.
      std::string one = line;
      for (char& ch : one)
        if (ch == '\r' || ch == '\n') ch = ' ';
      bytes += core::FromUtf8(core::CodeTable::Windows1250, one) + "\r\n";
    }
    const std::string path = (fs::path(dzdpn_dir) / kClientLogFile).string();
    return platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  } catch (...) {
    return false;
  }
}

}  // namespace pel::clients::store
