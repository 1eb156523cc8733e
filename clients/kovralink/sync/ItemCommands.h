#pragma once
// The text commands that other programs of the suite (the payroll, the
// sick-leave client, another instance of this client) send to a running
// e-submission client, the hand-over of a file on its command line, and
// the start of the archive instance from the main window.
//
// A command is "NAME;root;company[;data]" (shared parsing of
// `clients::sync`). An instance answers 666 when it serves the sender's
// root and company, -1 otherwise, so that only the serving instance
// answers. QVX_CLOSE compares only the root; QVX_RESTORE with "AWA" is for
// the archive instance only. A received file waits for the 300 ms import
// timer: the sender has its answer before the import starts.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clients/kovralink/StartUp.h"

namespace pel::clients::kovralink::sync {

inline constexpr int kCommandServed = 666;
inline constexpr int kCommandNotServed = -1;
inline constexpr std::int64_t kImpTimerInterval = 300;
// The last argument that starts the archive instance (the start-up's own).
inline constexpr const char* kArchiveStartArgument = kArchiveStartWord;
inline constexpr const char* kArchiveCommandMark = "AWA";
inline constexpr const char* kImportBusyMessage = "Nejdříve dokončete předchozí import. ";

// A handed-over file's name must be longer than this (in characters).
inline constexpr std::size_t kShortestRefusedName = 7;
[[nodiscard]] bool IsAcceptableHandOverName(const std::string& name);

// The window's side (main thread).
class QvxCommandHost {
 public:
  virtual ~QvxCommandHost() = default;
  virtual void CloseWindow() = 0;
  [[nodiscard]] virtual bool Closing() const = 0;
  [[nodiscard]] virtual bool ApplicationActive() const = 0;
  [[nodiscard]] virtual bool WindowMinimized() const = 0;
  virtual void RestoreApplication() = 0;
  virtual void ShowNormal() = 0;
  virtual void BringToFront() = 0;
  // Whether the import action is enabled (no import is running).
  [[nodiscard]] virtual bool ImportActionEnabled() const = 0;
  virtual void StartImportTimer() = 0;  // kImpTimerInterval
  virtual void StopImportTimer() = 0;
  virtual void Message(const std::string& text, char kind) = 0;
  // The import of a handed-over file (`ImportSourceFile`).
  virtual void ImportSourceFile(const std::string& file) = 0;
};

class QvxCommands {
 public:
  QvxCommands(QvxCommandHost& host, std::string program_root, int company, bool archive_instance,
              std::function<bool(const std::string&)> file_exists);

  // One WM_COPYDATA text (up to its first zero byte); the answer.
  int GetInfoData(std::string_view text);
  // The 300 ms import timer fired.
  void ImpTimerTimer();

  [[nodiscard]] const std::optional<std::string>& ReceivedFile() const { return received_; }

 private:
  int Dispatch(const std::vector<std::string>& fields);
  [[nodiscard]] bool Serves(const std::vector<std::string>& fields) const;
  void Restore();

  QvxCommandHost& host_;
  std::string program_root_;
  int company_;
  bool archive_instance_;
  std::function<bool(const std::string&)> file_exists_;
  std::optional<std::string> received_;
};

// The same as the argument vector the archive instance is started with.
[[nodiscard]] std::vector<std::string> ArchiveStartArgumentList(const std::vector<std::string>& arguments);

struct ArchiveStarterSeams {
  // Deletes the archive instance's lock file "A_QVX.lck"; false while an
  // archive instance holds it.
  std::function<bool()> delete_archive_lock;
  std::function<bool(const std::vector<std::string>& arguments)> start_program;
  // Sends the text to the client windows, true when one answered 666 (and
  // was brought to the top or restored).
  std::function<bool(const std::string& text)> send_to_windows;
  std::function<void(const std::string& text, char kind)> message;
};
// Starts the archive instance of the company, or brings the running one up.
void OpenArchiveInstance(const std::vector<std::string>& arguments, const std::string& program_root, int company,
                         const ArchiveStarterSeams& seams);

}  // namespace pel::clients::kovralink::sync
