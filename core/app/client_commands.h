#pragma once
// The payroll program's side of the conversation with the two communication
// clients: the e-submission client Kovralink and the sick-leave notice client
// Zorvik. A client that is not running is started with a packed start line;
// a running one (it holds its lock file locked) gets a text command through
// the messages between programs, addressed by its main window's class.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ipc/messages.h"

namespace pel::core {

inline constexpr const char* kSubmissionClientClass = "TBentrixForm";  // Kovralink
inline constexpr const char* kSickLeaveClientClass = "TWinDownForm";   // Zorvik
inline constexpr const char* kSubmissionClientProgram = "KOVRALINK.EXE";
inline constexpr const char* kSickLeaveClientProgram = "ZORVIK.EXE";
inline constexpr const char* kSubmissionClientLockFile = "QVX.lck";
inline constexpr const char* kSubmissionClientArchiveLockFile = "A_QVX.lck";
inline constexpr const char* kSickLeaveClientLockFile = "Febrix.lck";
inline constexpr const char* kSickLeaveLogFile = "Fbrx.Log";
inline constexpr const char* kClientBusyMessage =
    "Qvx je již na tomto multi spuštěn a nelze přepnout.";

// What the commands need of the start parameters and the logged-in user.
// The start-up code fills it from the start-parameter object; this layer
// lies below that object and never reaches up for it.
struct ClientStartParams {
  char drive_letter = 'C';
  int company_number = 0;  // 0 to 999
  int user_id = 0;         // the logged-in user's "ID"
  int month = 1;           // processing month 1 to 13
  int state = 1;           // 1 IN, 2 OUT, 3 IPE
  int run_mode = 0;
  int year = 0;            // processing year
  std::string program_root;                       // sent in every text command
  std::filesystem::path submission_client_exe_dir;  // program folder of module 16
  std::filesystem::path sick_leave_client_exe_dir;  // program folder of module 19
  std::filesystem::path submission_client_dir;      // Kovralink's company folder (lock file)
  std::filesystem::path sick_leave_client_dir;      // Zorvik's company folder (lock file)
  std::filesystem::path sick_leave_log_dir;         // the company year's DZDPN folder
  std::filesystem::path sftp_client_exe_path;
  // Where the clients listen; the suite's runtime folder when empty.
  std::filesystem::path ipc_runtime_root;
};

// The same start line as the argument vector the client is started with: the
// start code, then "TT" with the data, so that blanks in a path stay inside
// one argument.
[[nodiscard]] std::vector<std::string> ClientStartArguments(const ClientStartParams& p,
                                                            const std::string& data);
// A text command: name, program root, company in plain decimal and the data
// (no data field when data is empty), separated by ";".
[[nodiscard]] std::string ClientTextCommand(const std::string& name,
                                            const std::string& program_root, int company,
                                            const std::string& data);

// 1 "S", 2 "D", 3 "F", anything else empty.
[[nodiscard]] std::string SickLeaveClientModeLetter(int mode);

// True when some program holds a lock on the file (a running client keeps
// its lock file locked); a missing file is not held. Nothing is deleted.
[[nodiscard]] bool IsClientLockHeld(const std::filesystem::path& lock_file);
[[nodiscard]] bool IsSubmissionClientRunning(const std::filesystem::path& folder, bool archive);
[[nodiscard]] bool IsSickLeaveClientRunning(const std::filesystem::path& folder);

// Sends the text to the windows of a class; the window that gave the
// expected answer, or none (always none for -1).
[[nodiscard]] std::optional<platform::MessagePeer> SendCopyDataToWindowClass(
    const std::string& class_name, const std::string& text, int expected_answer,
    const platform::SendOptions& options = {});

// Hands a prepared file to Kovralink: starts it with the file, or gives the
// running client the command; true when one of the two worked.
bool SendFileToSubmissionClient(const ClientStartParams& p, const std::string& file_path);
// Mode 1 download in the background, 2 show, 3 refresh.
bool SignalSickLeaveDownloader(const ClientStartParams& p, int mode);
// Asks a running Zorvik of this company to close; always false.
bool CloseSickLeaveClient(const ClientStartParams& p);
// Starts the SFTP client with the parameters without waiting; true when its
// program file exists and it started.
bool StartSftpClient(const ClientStartParams& p, const std::vector<std::string>& parameters);

// The lines of the sick-leave download log; empty when missing or unreadable.
[[nodiscard]] std::vector<std::string> LoadSickLeaveLog(const std::filesystem::path& log_dir);
[[nodiscard]] double SickLeaveLogSecondValue(const std::filesystem::path& log_dir,
                                             std::vector<std::string>& lines);

}  // namespace pel::core
