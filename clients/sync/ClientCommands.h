#pragma once
// The text commands other programs of the suite send to a running
// sick-leave client (through the suite's messages between programs), and
// the import timer of a background run: pending registration requests, the
// automatic queries, then the quit timer.
//
// A command is "NAME;root;company[;data]"; it is this instance's own when
// the root matches its program root (case ignored) and the company, cut or
// padded to three digits, its company. Answers: 777 own and accepted, 0 an
// own FEBRIX_REFRESH, -1 anything else.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::clients::sync {

inline constexpr int kCommandAccepted = 777;
inline constexpr int kCommandRefreshAccepted = 0;
inline constexpr int kCommandRejected = -1;

inline constexpr std::int64_t kImportTimerInterval = 20000;
inline constexpr std::int64_t kEmptyListEndInterval = 30000;

// The window's side of the commands and of the import timer (main thread).
class CommandHost {
 public:
  virtual ~CommandHost() = default;
  virtual void CloseWindow() = 0;
  virtual void StartImportTimer() = 0;
  virtual void StopImportTimer() = 0;
  // The quit timer of a hidden run; a value sets its interval first.
  virtual void StartEndTimer(std::optional<std::int64_t> interval_ms) = 0;
  virtual void StopEndTimer() = 0;
  virtual void SetQueryTimerInterval(std::int64_t ms) = 0;
  virtual void StartQueryTimer() = 0;
  [[nodiscard]] virtual bool WindowVisible() const = 0;
  [[nodiscard]] virtual bool WindowMinimized() const = 0;
  [[nodiscard]] virtual bool ApplicationActive() const = 0;
  // A hidden instance made visible: shown, normal state, notification list
  // filled.
  virtual void ShowHiddenWindow() = 0;
  virtual void RestoreApplication() = 0;
  virtual void ShowNormal() = 0;
  virtual void BringToFront() = 0;
  virtual void Repaint() = 0;
  virtual void PumpMessages() = 0;
  // Whether the import action is enabled (no import is running).
  [[nodiscard]] virtual bool ImportActionEnabled() const = 0;
  virtual void Message(const std::string& text, char kind) = 0;
};

// What the import timer runs (errors of each step are swallowed here).
struct ImportRunServices {
  // The registration request file of the export folder, when it exists;
  // sends it with the move-to-sent option (ends with a synchronization).
  std::function<bool()> registration_file_exists;
  std::function<void()> send_registrations;
  std::function<void(int days)> recent_dzdpn;
  std::function<void(int days)> recent_dznp;
  std::function<void(int month, int year)> month_dzdpn;
  std::function<void(int month, int year)> month_dznp;
  // Today's year and month.
  std::function<std::pair<int, int>()> today;
  std::function<bool()> list_empty;
  std::function<bool(const std::string& path)> file_exists;
};

// The parsing both clients' commands share. The fields of a command text:
// read up to its first zero byte, trimmed of blanks, split at every ";"
// (blanks separate nothing); none for an empty text.
[[nodiscard]] std::vector<std::string> CommandFields(std::string_view text);
[[nodiscard]] std::string TrimCommandField(std::string_view text);
// Field 1 against the instance's program root, case ignored.
[[nodiscard]] bool CommandRootMatches(const std::string& field, const std::string& program_root);
// Field 2 without its leading zeros, padded with zeros (or cut) to three
// digits, against the company written with three digits ("0001" is 1).
[[nodiscard]] bool CommandCompanyMatches(const std::string& field, int company);

class ClientCommands {
 public:
  ClientCommands(CommandHost& host, std::string program_root, int company, ImportRunServices services);

  // Handles one command text (read up to its first zero byte); the answer.
  int Handle(std::string_view text);
  // The import timer's tick.
  void ImportTimerTick();

  [[nodiscard]] bool RefreshRequested() const { return refresh_requested_; }
  [[nodiscard]] bool ImportBusy() const { return import_busy_; }
  [[nodiscard]] const std::optional<std::string>& PendingImportFile() const { return pending_file_; }
  [[nodiscard]] bool Interactive() const { return interactive_; }
  void SetInteractive(bool on) { interactive_ = on; }
  // "S", "D", "F" or empty.
  void SetStartMode(std::string mode) { start_mode_ = std::move(mode); }

 private:
  int Dispatch(const std::vector<std::string>& fields);
  [[nodiscard]] bool IsOwn(const std::vector<std::string>& fields) const;
  void Restore(const std::vector<std::string>& fields, bool uh);
  void StartImport();
  void ArmQuit();

  CommandHost& host_;
  std::string program_root_;
  int company_;
  ImportRunServices services_;
  bool refresh_requested_ = false;
  bool import_busy_ = false;
  bool interactive_ = false;
  std::string start_mode_;
  std::optional<std::string> pending_file_;
  int import_starts_ = 0;  // counts starts of the import timer, to see a restart during a run
};

}  // namespace pel::clients::sync
