/*
 * Takes a chosen task from its rights check to the end of its run. StartInstalledTask refuses on
 * rights or status, asks ClientMayStart about the communication clients, lets BuildLaunchCommand
 * choose program and arguments, takes the console or window lock, stamps the user, and writes
 * events 3 and 4 around the run. For window programs BuildLaunchCommand also calls
 * EnsureUserFilesForYear, which may copy user files into an older year's folder before the start
 * code can name the user. No object survives a start: what persists is in files, and the process's
 * current folder is put back on return.
 */
#include "launcher/engine/KovraStart.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "core/app/client_commands.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "base/files/TFixedFileStream.h"
#include "base/process/run_program.h"
#include "base/sessions/session_locks.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/login_records.h"
#include "platform/files/shared_file.h"
#include "platform/session/session_token.h"
#include "records/logs/event_log.h"

namespace pel::launcher {

namespace fs = std::filesystem;

namespace {

// Pads with zeros on the left and never cuts: pad(7, 3) gives "007", pad(1234, 3) stays "1234".
// Pass values of zero or more, since the zeros would go before a minus sign.
std::string pad(int value, int width) {
  std::string s = std::to_string(value);
  return s.size() < static_cast<std::size_t>(width) ? std::string(static_cast<std::size_t>(width) - s.size(), '0') + s
                                                    : s;
}

// Consulted just for company 0 in years up to 2010; from 2011 CompanyTextOf writes three digits
// whatever the kind.
bool writes_company_zero(int kind) {
  switch (kind) {
    case 2: case 3: case 5: case 6: case 9: case 15: case 16: case 17: case 18: case 19: return true;
    default: return false;
  }
}

// The suite program folder is the current folder of a run; put back after it.
class CurrentFolder {
 public:
  // Errors are swallowed here: if the old folder cannot be read, old_ stays empty and the
  // destructor leaves the current folder alone; if the new one cannot be entered, the run goes on
  // from where the launcher stands.
  explicit CurrentFolder(const std::string& folder) {
    std::error_code ec;
    old_ = fs::current_path(ec);
    fs::current_path(platform::resolve_path_case(folder), ec);
  }
  ~CurrentFolder() {
    std::error_code ec;
    if (!old_.empty()) fs::current_path(old_, ec);
  }
  // A copy would put the old folder back a second time, at a moment nobody chose.
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  fs::path old_;
};

}  // namespace

// The range test comes first so that KindRow is not asked for a row outside 0 to kKindCount - 1.
bool IsWindowsKind(int kind) { return kind >= 0 && kind < kKindCount && KindRow(kind).W; }

std::string CompanyTextOf(const TParamSpust_obj& sp, int kind, bool console) {
  // Company 7 gives "007" in 2011 and "7" in 2010; company 0 in 2010 gives "0" on a console line,
  // but "" in the start code of kind 14, which writes_company_zero does not list.
  const int n = sp.GetCompanyNumber();
  if (sp.GetYear() >= 2011) return pad(n, 3);
  if (n != 0) return std::to_string(n);
  return console || writes_company_zero(kind) ? "0" : "";
}

std::string BuildKovraStartCode(const TParamSpust_obj& sp, int kind, int user_number, std::int16_t rights) {
  const std::uint16_t word = static_cast<std::uint16_t>(rights);  // -1: no record, 65535
  // Drive C, company 12, user 7, no rights record, month 3 and state 1 in 2026 give
  // "C012@007#65535*03100", followed by whatever QuotedDataRootArgument adds. Five digits hold the
  // largest 16-bit word, so the rights field keeps its width.
  return sp.GetDriveLetterText().substr(0, 1) + CompanyTextOf(sp, kind, false) + "@" + pad(user_number, 3) + "#" +
         pad(word, 5) + "*" + pad(sp.GetMonth(), 2) + std::to_string(sp.GetState()) + "00" +
         sp.QuotedDataRootArgument();
}

// Kind 3 lies in the global window folder, the others below the task's program year. A kind
// without a window program gives an empty path.
std::string WindowsProgramPath(const TParamSpust_obj& sp, int kind) {
  const std::string year_dir = sp.GetProgramYearDirOf(sp.GetYear());
  switch (kind) {
    case 3: return sp.GetGlobalWinDir() + "Tallyhub.exe";
    case 5: return year_dir + "FONDY/WIN/Penvik.exe";
    case 6: return year_dir + "VEVEVI/WIN/Courila.exe";
    case 15: return year_dir + "MZDY/WIN/Pelmora.exe";
    case 16: return year_dir + "KOVRAWIRE/WIN/Kovralink.exe";
    case 17: return year_dir + "DAZUD/WIN/Grovix.exe";
    case 18: return year_dir + "UCE/WIN/Ledgera.exe";
    case 19: return year_dir + "Febrix/WIN/Zorvik.exe";
    default: return {};
  }
}

// Gives the user number to put into the start code, or a negative code that BuildLaunchCommand
// shows: -3 for a year before 2003, -1 when that year's global data folder is missing, -2 when a
// backup or the copy fails. The processing year returns at once and touches no file.
int EnsureUserFilesForYear(const TParamSpust_obj& sp, std::int32_t user_id) {
  const int year = sp.GetYear();
  if (year == base::kProcessingYear) return user_id;
  if (year < 2003) return -3;
  std::error_code ec;
  const std::string folder = platform::resolve_path_case(sp.GetDataGlobalDir());
  if (!fs::is_directory(folder, ec)) return -1;
  // The year is switched on a copy, because the caller's start parameters must go on naming the
  // task's own year.
  TParamSpust_obj current = sp;
  current.SetYear(base::kProcessingYear);
  const std::string current_folder = platform::resolve_path_case(current.GetDataGlobalDir());

  // The year's user file must hold the user as a user in use.
  const std::string users = folder + "/ZUQ.EXE";
  // Copying is the default; it is called off further down when the year's file proves that it
  // holds the user in use.
  bool copy = true;
  const std::string real_users = platform::resolve_path_case(users);
  // User n has record n - 1, so the file needs at least n whole records: user 5 needs five and is
  // read at index 4. An id of 0 or less fails the test and leaves the copy due.
  if (fs::is_regular_file(real_users, ec) &&
      fs::file_size(real_users, ec) >= static_cast<std::uintmax_t>(user_id) * params::kWPassStoredSize && user_id > 0) {
    try {
      params::TWPassStream stream(real_users);
      params::TWPassRecord record;
      copy = stream.ReadRecord(record, user_id - 1, false) != 0 || record.UTyp < params::kUserActive;
    } catch (const std::exception&) {
      // A user file that cannot be opened or read counts as one without the user.
      copy = true;
    }
  }
  // When both years resolve to the same folder there is nothing to bring over, and the copy would
  // run from the folder onto itself.
  if (copy && fs::path(folder) != fs::path(current_folder)) {
    for (const char* name : {"ZUQ", "ZRQ"}) {
      // The year's own files are kept aside before the copy replaces them.
      const std::string existing = platform::resolve_path_case(folder + "/" + name + ".EXE");
      if (fs::is_regular_file(existing, ec)) {
        // A newer backup replaces an older ".B10". If the backup fails, the function leaves before
        // the copy, so the year's own file is not overwritten without one.
        fs::copy_file(existing, folder + "/" + name + ".B10", fs::copy_options::overwrite_existing, ec);
        if (ec) return -2;
      }
    }
    // Every file of the current user files' common prefix ("Z").
    if (!core::CopyFilesByMask(current_folder + "/", "Z*.*", folder + "/", 2, 0)) return -2;
  }
  // In 2006 a user above 9 goes under number 2: user 14 becomes 2, user 9 stays 9. The log-in
  // proof and the returned number must agree, so both use this value.
  const std::int32_t user_number = year == 2006 && user_id > 9 ? 2 : user_id;
  // That year's programs look for the proof of the log-in in that year's
  // users file; without it they refuse the session.
  if (fs::path(folder) != fs::path(current_folder)) {
    const std::string token = platform::session_token_of_run();
    if (!token.empty()) (void)params::RecordSessionProof(sp, user_number, token);
  }
  return user_number;
}

// Fills the command with a documented path first and swaps in the path found on disk at the end.
// Once this returns false the command may be half filled and must not be run.
bool BuildLaunchCommand(const Type_KovraInstUloha_obj& task, const TLaunchUser& user, TLaunchCommand& command) {
  const TParamSpust_obj& sp = task.StartParams();
  const int kind = task.Kind();
  const std::string year = std::to_string(sp.GetYear());
  const std::string drive = sp.GetDriveLetterText().substr(0, 1);
  const std::string month = pad(sp.GetMonth(), 2);
  const std::string state = std::to_string(sp.GetState());
  // Clears arguments left from an earlier use and sets wait back to true, which the branches below
  // rely on.
  command = {};
  const auto missing = [](const std::string& text, const std::string& path) {
    core::InformOk("Kritická chyba", text + path);
    return false;
  };
  switch (kind) {
    case 0: case 1: case 2: case 7: case 11:
    case 4: case 9: case 10: case 12: {
      // Kinds 4, 9, 10 and 12 share NAVORA.EXE in the global folder and are told apart by the kind
      // number among the arguments; 0, 1, 2, 7 and 11 name their own folder and file. The
      // arguments are positional, so their order is part of the contract with KICKRUN.
      const bool navora = kind == 4 || kind == 9 || kind == 10 || kind == 12;
      command.program = sp.GetSuiteProgramDir() + year + "/GLOBAL/EXE/KICKRUN.EXE";
      command.arguments = {year,
                           drive,
                           CompanyTextOf(sp, kind, true),
                           std::to_string(kind),
                           navora ? "\\GLOBAL\\EXE" : KindRow(kind).program_folder,
                           navora ? "NAVORA.EXE" : KindRow(kind).program_file,
                           std::to_string(user.id),
                           month,
                           state};
      break;
    }
    case 8: case 13: {
      command.program = sp.GetGlobalExeDir() + "KICKSHELL.EXE";
      // Looked up here as well as at the end so that the message can say it is the starter of
      // batch tasks that is missing.
      if (InstalledProgramFile(command.program).empty())
        return missing("Nenašli jsme program pro spouštění úloh - ", command.program);
      command.arguments = {task.BatchFilePath(), drive};
      if (sp.GetYear() <= 2010) command.arguments.push_back(std::to_string(sp.GetCompanyNumber()));
      break;
    }
    case 14:
      command.program = sp.GetGlobalExeDir() + "Printavo.exe";
      command.arguments = {drive + CompanyTextOf(sp, kind, false)};
      break;
    default: {
      int program_kind = kind;
      std::string second;
      // From 2013 the kind 15 program also serves kinds 3, 5 and 6 and learns from a second
      // argument which one is meant: kind 5 in 2014 starts Pelmora.exe with "4151". The variable
      // kind keeps the original value for the decisions that follow.
      if (sp.GetYear() >= 2013 && (kind == 3 || kind == 5 || kind == 6)) {
        program_kind = 15;
        second = kind == 3 ? "4001" : kind == 5 ? "4151" : "4101";
      }
      command.program = WindowsProgramPath(sp, program_kind);
      // Must precede EnsureUserFilesForYear, or user files would be copied into a year whose
      // program is not installed.
      if (InstalledProgramFile(command.program).empty()) return missing("Nenašli jsme program - ", command.program);
      const int user_number = EnsureUserFilesForYear(sp, user.id);
      if (user_number < 0) {
        core::InformOk("Kritická chyba", "Nelze identifikovat uživatele a jeho práva.\rIdentifikace chyby: " +
                                             std::to_string(user_number));
        return false;
      }
      command.arguments = {BuildKovraStartCode(sp, program_kind, user_number, task.Rights())};
      if (!second.empty()) command.arguments.push_back(second);
      // The clients of kinds 16 and 19 run beside the launcher; other programs are waited for.
      command.wait = kind != 16 && kind != 19;
      break;
    }
  }
  const std::string installed = InstalledProgramFile(command.program);
  if (installed.empty()) return missing("Nenašli jsme program - ", command.program);
  command.program = installed;
  return true;
}

int MarkFundTablesForReload(const TParamSpust_obj& sp) {
  const std::string folder = platform::resolve_path_case(sp.GetModuleTabDir(5, false));
  std::error_code ec;
  int marked = 0;
  // A folder that cannot be opened sets ec and yields no entries, so the result is 0.
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    // is_regular_file follows links, hence the separate link test: the mark goes into files of
    // this folder, not into one a link points to.
    if (e.is_symlink(ec) || !e.is_regular_file(ec)) continue;
    const std::string name = core::utf8_upper(e.path().filename().string());
    const auto ends = [&name](const std::string& tail) {
      // Something must stand before the tail: "A_F.TAB" matches, a bare "_F.TAB" does not. The
      // name is already in upper case, so the spelling on disk does not matter.
      return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (name != "FONDY.TAB" && !ends("_F.TAB") && !ends("_NF.TAB")) continue;
    try {
      auto stream = base::TFixedFileStream::CreateSharedReadWrite(e.path().string(), 1, false);
      std::uint8_t first = 0;
      // Empty files have no byte to mark, and a table already at 255 is not counted again, so a
      // second call straight after the first gives 0 for those.
      if (stream->GetFileSize() < 1 || !stream->ReadRawRecord({&first, 1}, 0) || first == 255) continue;
      const std::uint8_t mark = 255;
      if (stream->WriteRawRecord({&mark, 1}, 0)) ++marked;
    } catch (const std::exception&) {
      // A table another program holds keeps its mark; the funds program
      // reads it as it is.
    }
  }
  return marked;
}

bool ClientMayStart(const Type_KovraInstUloha_obj& task) {
  const TParamSpust_obj& sp = task.StartParams();
  const int kind = task.Kind();
  if ((kind != 16 && kind != 19) || sp.GetYear() < 2013) return true;
  const bool submission = kind == 16;
  const std::string folder = sp.GetCompanyRootDir() + (submission ? "Kovrawire/" : "Febrix/");
  // The lock file doubles as the test for a running client: if it can be removed, nobody holds it
  // and the start may go ahead.
  const bool gone =
      submission ? base::DeleteSubmissionClientLockFile(folder, false) : base::DeleteSickLeaveClientLockFile(folder);
  if (gone) return true;
  const std::string text = std::string(submission ? "QVX_RESTORE;" : "FEBRIX_RESTOREUH;") + sp.GetProgramRoot() + ";" +
                           std::to_string(sp.GetCompanyNumber());
  platform::SendOptions options;
  options.activate_on_match = true;
  try {
    // A client that takes the message comes forward by itself, so no box is shown. No taker and an
    // exception both lead to the information box below.
    if (core::SendCopyDataToWindowClass(submission ? "TBentrixForm" : "TWinDownForm", text, submission ? 666 : 777,
                                        options))
      return false;
  } catch (const std::exception&) {
  }
  core::InformOk("Info", submission ? "Qvx je již na tomto multi spuštěn." : "KEK je již na tomto multi spuštěn.");
  return false;
}

void CloseStartedClient(int kind, const std::string& program_root) {
  // The close text carries the program root but no company, unlike the restore text in
  // ClientMayStart.
  if (kind != 16 && kind != 19) return;
  try {
    (void)core::SendCopyDataToWindowClass(kind == 16 ? "TBentrixForm" : "TWinDownForm",
                                          std::string(kind == 16 ? "QVX_CLOSE;" : "FEBRIX_CLOSE;") + program_root, -1);
  } catch (const std::exception&) {
    // Nobody listens: the client is gone already.
  }
}

bool StartInstalledTask(Type_KovraInstUloha_obj& task, const TLaunchUser& user, const TParamSpust_obj& launcher_sp,
                        base::RunProgramOwner* owner, bool* client_started) {
  const TKovraTaskRecord& record = task.GetRecord();
  const TParamSpust_obj& sp = task.StartParams();
  const int kind = task.Kind();
  // Rights of 0 refuse the start; -1, given to a user without a record, passes.
  if (record.rights == 0) {
    core::InformOk("Info", "Nemáte přidělena dostatečná práva pro spuštění této úlohy");
    return false;
  }
  if (record.no_pre == 1 && sp.GetYear() < base::kProcessingYear) {
    core::InformOk("Info", "Nemáte přidělena práva pro spouštění této úlohy v předešlých letech");
    return false;
  }
  switch (kind) {
    // These kinds need a company identified in the parameters; the kinds not listed may start
    // without one.
    case 4: case 6: case 7: case 8: case 9: case 12: case 13: case 14:
      if (record.status != kTaskIdentified) {
        core::InformOk("Info", "Úlohu " + std::string(KindRow(kind).key) + " nelze spouštět pro FIRMU = " +
                                   sp.GetCompanyNumberText() + "\r" + task.Text());
        return false;
      }
      break;
    default: break;
  }
  if (!ClientMayStart(task)) return false;
  TLaunchCommand command;
  if (!BuildLaunchCommand(task, user, command)) return false;
  if (!command.wait && client_started != nullptr) *client_started = true;
  // Goes by the task's kind, so it also applies from 2013, when the kind 15 program does the work.
  // The marks must be in place before that program reads its tables.
  if (kind == 5 && sp.GetYear() > 2007) (void)MarkFundTablesForReload(sp);

  // The destructor puts the old folder back on each of the returns below.
  const CurrentFolder folder(sp.GetSuiteProgramDir());
  std::unique_ptr<base::TCommonFileStream> lock;
  std::unique_ptr<base::TCommonFileStream> super;
  const bool windows = IsWindowsKind(kind);
  if (!windows) {
    // Code 1 means that another console program runs for this company; any other nonzero code is
    // reported as an internal error with its number.
    const int code = base::LockConsoleTask(sp, lock, task.TaskLetter());
    if (code == 1) {
      core::InformOk("Info",
                     "Na tomto adresáři již běží nějaká konzolová aplikace.\rDvě současně běžící konzolové aplikace "
                     "na jedné firmě nejsou bohužel možné.");
      return false;
    }
    if (code != 0) {
      core::InformOk("Info", "Interní logická chyba při spouštění této úlohy (Lock DOS)\r( b_SpustitClick, PomB: " +
                                 std::to_string(code) + " )");
      return false;
    }
  } else {
    const char letter = user.typ_uc != 0 && record.state == 3 ? 'P' : 'M';
    if (base::WinRunUserMulti(sp, user.login, lock, letter, super) != 0) return false;
  }

  // The step number goes into the error box to show how far the start got: 2 while stamping the
  // user, 3 while logging or running. From here to the release of the locks there is no return.
  int step = 1;
  bool ok = false;
  records::TProgramLogEvent event;
  event.user_id = user.id;
  event.login = user.login;
  event.last_name = user.last;
  event.first_name = user.first;
  event.kind = static_cast<std::uint8_t>(kind);
  event.year = sp.GetYear();
  event.company = sp.GetCompanyNumber();
  event.text = task.Text();
  try {
    if (user.typ_uc != 1) {
      // The result is ignored because kinds without a user field in their parameters answer false
      // as a matter of course.
      step = 2;
      (void)StampUserIntoParams(kind, sp, {user.id, user.first, user.last, user.phone});
    }
    step = 3;
    event.event = 3;
    (void)records::AddProgramLogEvent(launcher_sp, event);
    ok = base::RunProgramWithErrorBox(owner, command.program, command.arguments, !command.wait, "Kontaktujte nás",
                                      command.wait);
    if (ok) step = 5;
  } catch (const std::exception& e) {
    core::InformOk("Chyba", "Došlo k chybě (" + std::to_string(step) + " - " + e.what() + ")");
    ok = false;
  }
  // The same event record is reused with its number changed, and it is written whether the run
  // succeeded, failed or threw. For a client that is not waited for it follows directly on the
  // start.
  event.event = 4;
  (void)records::AddProgramLogEvent(launcher_sp, event);
  // The release must match the way the lock was taken above, since window tasks hold two streams
  // and console tasks one.
  if (windows)
    base::EndRunUserMulti(lock, super);
  else
    base::EndRunOnlyOneMulti(lock);
  return ok;
}

}  // namespace pel::launcher
