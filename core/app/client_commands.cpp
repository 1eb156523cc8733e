/*
 * Starts separate client programs or passes text commands to those already running. For the
 * submission and sick leave clients a probe of the lock file decides: a free lock leads towards a
 * new process, a held one towards a message addressed by window class. hand_over tells the user
 * when a command was not taken, while quiet_send hides every failure. The SFTP client is started
 * without such a probe. The log reader fills a list of lines that the caller keeps for later value
 * lookups.
 */
#include "core/app/client_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>

#include "core/app/message_box.h"
#include "core/codepages/code_pages.h"
#include "platform/process/process.h"

namespace pel::core {

namespace fs = std::filesystem;

namespace {

constexpr int kSubmissionClientAnswer = 666;
constexpr int kSickLeaveClientAnswer = 777;

// The sign is not counted in the width: -7 in width 3 gives "-007". A longer number is not cut.
std::string zero_padded(long value, std::size_t width) {
  std::string s = std::to_string(value < 0 ? -value : value);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return value < 0 ? "-" + s : s;
}

platform::SendOptions send_options(const ClientStartParams& p, bool activate) {
  platform::SendOptions o;
  o.runtime_root = p.ipc_runtime_root;
  o.activate_on_match = activate;
  return o;
}

bool start_client(const fs::path& program, const ClientStartParams& p, const std::string& data) {
  platform::SpawnOptions options;
  options.wait = false;
  options.own_session = true;
  // The communication clients are programs of the suite started for the
  // logged-in user's session.
  options.pass_session_token = true;
  // With wait off, true tells only that the process was started, not that the client has finished
  // its work.
  return platform::run_process(program, ClientStartArguments(p, data), options).started();
}

// A text command that a running client has to take; false after the
// message that it could not be handed over.
bool hand_over(const ClientStartParams& p, const char* class_name, const std::string& command,
               int expected_answer) {
  bool taken = false;
  try {
    // A send without a peer in return and an exception count alike as not taken, and the user gets
    // the same message.
    taken = SendCopyDataToWindowClass(class_name, command, expected_answer,
                                      send_options(p, true))
                .has_value();
  } catch (...) {
    taken = false;
  }
  if (!taken) ShowInfoBox(kClientBusyMessage, 'I');
  return taken;
}

void quiet_send(const ClientStartParams& p, const char* class_name, const std::string& command,
                int expected_answer) {
  try {
    (void)SendCopyDataToWindowClass(class_name, command, expected_answer, send_options(p, false));
  } catch (...) {
    // refresh and close report nothing
  }
}

bool file_exists(const fs::path& path) {
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as no file.
  return fs::is_regular_file(path, ec);
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  // An empty search text would match at every position and the loop would not end.
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A serial date-time as the client writes it in its locale: a decimal comma
// or point, blanks around allowed; 0 for anything else.
double serial_value(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return 0;
  const auto last = line.find_last_not_of(" \t");
  std::string number = line.substr(first, last - first + 1);
  // from_chars ignores the locale and knows only the decimal point. It also takes no leading plus,
  // which is why that is skipped below.
  std::replace(number.begin(), number.end(), ',', '.');
  double value = 0;
  const char* begin = number.data();
  const char* end = begin + number.size();
  if (*begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must be used up: "45000,5" gives 45000.5, while "45000,5 x" gives 0.
  if (ec != std::errc() || ptr != end) return 0;
  return value;
}

double line_value(const fs::path& dir, std::vector<std::string>& lines, std::size_t index) {
  // A filled list is used as it stands and the file is not read again, so a caller that wants
  // fresh values, or another folder, must pass an empty list.
  if (lines.empty()) lines = LoadSickLeaveLog(dir);
  return index < lines.size() ? serial_value(lines[index]) : 0;
}

}  // namespace

std::vector<std::string> ClientStartArguments(const ClientStartParams& p,
                                              const std::string& data) {
  // Drive C, company 7, user 12, month 3, state 1 and run mode 0 give "C007@012*0310". State and
  // run mode are not padded. The second argument starts with "TT" even when data is empty.
  std::string code(1, p.drive_letter);
  code += zero_padded(p.company_number, 3) + "@" + zero_padded(p.user_id, 3) + "*" +
          zero_padded(p.month, 2) + std::to_string(p.state) + std::to_string(p.run_mode);
  return {code, "TT" + data};
}

std::string ClientTextCommand(const std::string& name, const std::string& program_root,
                              int company, const std::string& data) {
  std::string text = name + ";" + program_root + ";" + std::to_string(company);
  // Without data the command ends after the company number, with no trailing semicolon.
  if (!data.empty()) text += ";" + data;
  return text;
}

std::string SickLeaveClientModeLetter(int mode) {
  switch (mode) {
    case 1: return "S";
    case 2: return "D";
    case 3: return "F";
    default: return {};
  }
}

bool IsClientLockHeld(const fs::path& lock_file) {
  const int fd = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A file we may not even read cannot be judged free: count it as held,
    // so that no second client is started over a running one.
    return errno != ENOENT && errno != ENOTDIR;
  }
  // The braces zero the whole structure, which matters because F_OFD_GETLK demands l_pid 0. Length
  // 0 reaches to the end of the file, however long it grows.
  struct flock probe {};
  probe.l_type = F_WRLCK;  // conflicts with any lock anybody holds on the file
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 0;
  // This only asks and takes no lock. If nothing conflicts, l_type comes back as F_UNLCK;
  // otherwise the structure describes the lock in the way. Locks taken by this same process
  // through another descriptor are seen too.
  const bool ok = ::fcntl(fd, F_OFD_GETLK, &probe) == 0;
  ::close(fd);
  // A failed query counts as held, like a file that cannot be opened.
  return !ok || probe.l_type != F_UNLCK;
}

bool IsSubmissionClientRunning(const fs::path& folder, bool archive) {
  return IsClientLockHeld(folder /
                          (archive ? kSubmissionClientArchiveLockFile : kSubmissionClientLockFile));
}

bool IsSickLeaveClientRunning(const fs::path& folder) {
  return IsClientLockHeld(folder / kSickLeaveClientLockFile);
}

std::optional<platform::MessagePeer> SendCopyDataToWindowClass(
    const std::string& class_name, const std::string& text, int expected_answer,
    const platform::SendOptions& options) {
  return platform::send_to_class(class_name, text, expected_answer, options);
}

bool SendFileToSubmissionClient(const ClientStartParams& p, const std::string& file_path) {
  if (!IsSubmissionClientRunning(p.submission_client_dir, false)) {
    return start_client(p.submission_client_exe_dir / kSubmissionClientProgram, p, file_path);
  }
  return hand_over(p, kSubmissionClientClass,
                   ClientTextCommand("QVX_SENDFILE", p.program_root, p.company_number, file_path),
                   kSubmissionClientAnswer);
}

// True means that a client was started or took the restore command. A refresh returns false even
// when it was sent, and so does an unknown mode.
bool SignalSickLeaveDownloader(const ClientStartParams& p, int mode) {
  const std::string letter = SickLeaveClientModeLetter(mode);
  if (letter.empty()) return false;
  const fs::path program = p.sick_leave_client_exe_dir / kSickLeaveClientProgram;
  if ((mode == 1 || mode == 3) && p.year > 0) {
    // Next year's client, once installed, serves the company.
    const fs::path next_year = replace_all(program.string(), std::to_string(p.year),
                                           std::to_string(p.year + 1));
    if (file_exists(next_year)) return false;
  }
  if (!IsSickLeaveClientRunning(p.sick_leave_client_dir)) {
    return file_exists(program) && start_client(program, p, letter);
  }
  switch (mode) {
    case 3:
      quiet_send(p, kSickLeaveClientClass,
                 ClientTextCommand("FEBRIX_REFRESH", p.program_root, p.company_number, letter),
                 kSickLeaveClientAnswer);
      return false;
    case 2:
      return hand_over(
          p, kSickLeaveClientClass,
          ClientTextCommand("FEBRIX_RESTOREUH", p.program_root, p.company_number, letter),
          kSickLeaveClientAnswer);
    // Mode 1 asks only for a running client, and there is one already.
    default:
      return false;
  }
}

bool CloseSickLeaveClient(const ClientStartParams& p) {
  if (IsSickLeaveClientRunning(p.sick_leave_client_dir)) {
    quiet_send(p, kSickLeaveClientClass,
               ClientTextCommand("FEBRIX_CLOSE", p.program_root, p.company_number, {}), -1);
  }
  // The result is false on both paths, so it does not tell whether a client was running.
  return false;
}

bool StartSftpClient(const ClientStartParams& p, const std::vector<std::string>& parameters) {
  if (!file_exists(p.sftp_client_exe_path)) return false;
  platform::SpawnOptions options;
  options.wait = false;
  options.own_session = true;
  // The parameters go through unchanged, without the code argument of the other clients, and no
  // session token is requested here.
  return platform::run_process(p.sftp_client_exe_path, parameters, options).started();
}

std::vector<std::string> LoadSickLeaveLog(const fs::path& log_dir) {
  std::vector<std::string> lines;
  std::ifstream in(log_dir / kSickLeaveLogFile, std::ios::binary);
  if (!in) return lines;
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A read error discards the partial text, so that a cut-off line is not taken for a value.
  if (in.bad()) return {};
  std::size_t start = 0;
  // "a\r\nb\n" gives "a" and "b": a final line break adds no empty line. Blank lines in between
  // are kept, since values are looked up by line position.
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(ToUtf8(CodeTable::Windows1250, line));
    start = end + 1;
  }
  return lines;
}

double SickLeaveLogSecondValue(const fs::path& log_dir, std::vector<std::string>& lines) {
  // Index 1 is the second line; a log with fewer lines gives 0, the same as a line that is not a
  // number.
  return line_value(log_dir, lines, 1);
}

}  // namespace pel::core
