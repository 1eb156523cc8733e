/*
 * Takes, checks and releases the lock files by which running programs keep out of each other's
 * way. A lock counts as held while a program has its file open, so a start function creates the
 * file and leaves the open stream with the caller, and a release closes and deletes it. Folder
 * scans tell live files from left-over ones by trying to remove them. RunExclusiveAction,
 * RunExclusiveUserMulti and WinRunUserMulti meet on the shared names ROOT, SEMIROOT and SUPEROOT,
 * some of them taken only briefly as a gate. A successful start is ended by its End function with
 * the same stream.
 */
#include "base/sessions/session_locks.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/app/current_user.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::base {

namespace fs = std::filesystem;

namespace {

std::string trim_blanks(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string upper(const std::string& s) { return core::utf8_upper(s); }

bool folder_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(platform::resolve_path_case(path), ec);
}

// Names of the regular files of a folder.
std::vector<std::string> files_of(const std::string& folder) {
  std::vector<std::string> names;
  const std::string real = platform::resolve_path_case(folder);
  std::error_code ec;
  // With the error code, a folder that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(real, ec)) {
    if (e.is_regular_file(ec)) names.push_back(e.path().filename().string());
  }
  // Callers rely on the order: ListLoggedInUsers prints the names as they come and
  // ReadUserFileNumber stops at the first match. Having the whole list first also lets them remove
  // files while walking it.
  std::sort(names.begin(), names.end());
  return names;
}

std::string join(const std::string& folder, const std::string& name) {
  return (fs::path(platform::resolve_path_case(folder)) / name).string();
}

// A file that no running program holds is stale and goes.
bool held_by_someone(const std::string& path) {
  const platform::RemoveUnheldResult r = platform::remove_if_not_held(path);
  // Failed counts as held, so a file whose state cannot be settled refuses an action rather than
  // letting it through. Asking has a side effect: an unheld file is gone afterwards, so callers
  // skip the names they want to keep before they ask.
  return r == platform::RemoveUnheldResult::Held || r == platform::RemoveUnheldResult::Failed;
}

void info(const std::string& text) { platform::show_message("Info", text, 'I'); }

}  // namespace

TCheckErrorReporter DefaultCheckErrorReporter() {
  return [](std::int32_t code, std::int32_t sub_code, const std::string& caption,
            const std::string& text) {
    std::string heading = caption;
    // Code 10001 with sub-code 3 and caption "Info" gives "Info č. 10001 / 3"; a zero sub-code
    // drops the last part, and a zero code leaves the caption alone.
    if (code != 0) {
      heading += " č. " + std::to_string(code);
      if (sub_code != 0) heading += " / " + std::to_string(sub_code);
    }
    platform::show_message(platform::kInfoCaption, heading + "\r" + text, 'I');
  };
}

std::string ExclusiveLockFilePath(const TParamSpust_obj& sp, const std::string& name,
                                  char kind_letter) {
  // The folder is joined without a separator, so GetProgramYearDir has to end with one. "ROOT"
  // with letter 'M' gives "ROOT.M" followed by the company suffix.
  return sp.GetProgramYearDir() + name + "." + std::string(1, kind_letter) +
         sp.GetLockCompanySuffix();
}

int TryCreateExclusiveLock(const TParamSpust_obj& sp, const std::string& name,
                           std::unique_ptr<TCommonFileStream>& stream, char kind_letter) {
  // The folders are tested first because a failed creation below is reported as busy; without
  // these tests a missing folder would look like another user's lock.
  if (!folder_exists(sp.GetSuiteProgramDir())) return 3;
  if (!folder_exists(sp.GetProgramYearDir())) return 4;
  try {
    // Create or truncate, then keep it open with writing denied to others:
    // a file of a program that has ended is simply taken over.
    stream = TCommonFileStream::CreateNew(ExclusiveLockFilePath(sp, name, kind_letter), 1);
  } catch (const TVeryCommonFileStreamException&) {
    // The assignment did not happen, so the stream keeps what it held before the call. Exceptions
    // of other types pass through, which is why callers holding a second lock catch them.
    return 1;
  }
  return 0;
}

void ReleaseLockStream(std::unique_ptr<TCommonFileStream>& stream, const std::string& message) {
  if (!stream) return;
  // The name is read now because the stream is gone by the time the file is removed. Removal
  // follows the closing and goes through remove_if_not_held, so a program that took the file over
  // in between keeps it.
  const std::string name = stream->GetFileName();
  try {
    stream.reset();
  } catch (...) {
    platform::show_message(platform::kInfoCaption, message, 'I');
    stream.release();
  }
  (void)platform::remove_if_not_held(name);
}

std::string SessionLoginOfFile(const std::string& file_name) {
  const std::string up = upper(file_name);
  // The length test rejects a bare ".USR", which has no login in front of the extension.
  if (up.size() <= 4 || up.compare(up.size() - 4, 4, ".USR") != 0) return {};
  const std::string stem = up.substr(0, up.size() - 4);
  // Only a last part of exactly 16 hexadecimal digits is cut off, so a login with a dot survives:
  // "J.NOVAK.USR" gives "J.NOVAK", while "NOVAK.0123456789abcdef.USR" gives "NOVAK". With dot > 0
  // the remaining login cannot be empty.
  const std::size_t dot = stem.rfind('.');
  if (dot != std::string::npos && dot > 0 && stem.size() - dot - 1 == kSessionOwnNameDigits &&
      std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(dot) + 1, stem.end(),
                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
    return stem.substr(0, dot);
  return stem;
}

std::string ListLoggedInUsers(const std::string& folder, const std::string& own_login) {
  const std::string own = upper(trim_blanks(own_login));
  std::string collected;
  for (const std::string& name : files_of(folder)) {
    const std::string login = SessionLoginOfFile(name);
    // These names are passed over before the held test, because that test would delete the user's
    // own file or ROOT.USR when nobody holds it.
    if (login.empty() || login == own || login == "ROOT") continue;
    if (!held_by_someone(join(folder, name))) continue;  // a stale session, now removed
    collected += ", " + login;
  }
  if (collected.empty()) return "Kromě Vás - žádný přihlášený uživatel";
  // Cuts only the first comma: ", CERNY, DVORAK" becomes " CERNY, DVORAK", with the leading blank
  // kept.
  return collected.substr(1);
}

std::string GetLoggedInUsersText(const TParamSpust_obj& sp, const std::string& own_login) {
  try {
    return ListLoggedInUsers(sp.GetSuiteProgramDir(), own_login);
  } catch (...) {
    return {};
  }
}

std::string RecordHeldText(const std::string& own_login) {
  std::string users;
  // Without start parameters the list stays empty and the rest of the message is still given.
  if (const TParamSpust_obj* sp = StartParamsOrNull()) users = GetLoggedInUsersText(*sp, own_login);
  return "S danými daty se právě pracuje, data nelze měnit\r(navíc už mezitím mohou být jiná).\r"
         "Přihlášení uživatelé (kromě Vás):\r" +
         users;
}

std::string RecordHeldText() {
  const auto facts = core::CurrentUserFacts();
  // With no current user the own login is empty, which matches no session file, so nobody is left
  // out of the list as oneself.
  return RecordHeldText(facts ? facts->Login : std::string());
}

bool RunExclusiveAction(const TCheckErrorReporter& report, const TParamSpust_obj& sp,
                        const std::string& login, std::unique_ptr<TCommonFileStream>& stream,
                        char kind_letter) {
  const std::string users = ListLoggedInUsers(sp.GetSuiteDataDir(), login);
  if (!IsNetworkLockingOn()) return true;

  std::unique_ptr<TCommonFileStream> root;
  // ROOT is only the gate here: it is held while SEMIROOT is taken and then let go.
  // RunExclusiveUserMulti outside super mode keeps ROOT for its whole run, so an action with the
  // same letter is refused at this point with sub-code 1.
  int code = TryCreateExclusiveLock(sp, "ROOT", root, kind_letter);
  if (code == 1) {
    report(10002, 1, "Info",
           "Výlučnou akci právě provádí další uživatel\rnebo zadává nového zaměstnance nebo "
           "spouští úlohu apod. Prosím zjistěte si.\rPřihlášení uživatelé (kromě Vás):\r" +
               users);
    return false;
  }
  if (code != 0) {
    info("Interní logická chyba při spouštění této úlohy (Lock Action - Root)\r( "
         "RunExclusiveAction, PomResult: " +
         std::to_string(code) + " )");
    return false;
  }
  try {
    // SEMIROOT has the fixed letter 'M', so actions started with different letters compete for one
    // and the same file. It stays in the caller's stream until EndRunExclusiveAction.
    code = TryCreateExclusiveLock(sp, "SEMIROOT", stream, 'M');
  } catch (...) {
    // Unwinding alone would close ROOT but leave its file behind; ReleaseLockStream removes it
    // too.
    ReleaseLockStream(root, "Interní hlášení: RunExclusiveAction ERROR - finally");
    throw;
  }
  if (code != 0) {
    if (code == 1) {
      report(10002, 2, "Info",
             "Výlučnou akci {zavedení nového zaměstnance nebo spouštění úlohy apod.} právě "
             "provádí jiný uživatel\rprosím zjistěte si a buď zkuste za chvíli nebo se domluvte "
             "s ostatními uživateli\rPřihlášení uživatelé (kromě Vás):\r" +
                 users);
    } else {
      info("Interní logická chyba při spouštění této úlohy (Lock Action SemiRoot)\r( "
           "RunExclusiveAction, PomResult: " +
           std::to_string(code) + " )");
    }
    ReleaseLockStream(root, "Interní hlášení: RunExclusiveAction ERROR - finally");
    return false;
  }
  ReleaseLockStream(root, "Interní hlášení: RunExclusiveAction ERROR - finally");
  return true;
}

void EndRunExclusiveAction(const TParamSpust_obj&, std::unique_ptr<TCommonFileStream>& stream) {
  // With locking off the start took nothing, so the stream is left alone.
  if (IsNetworkLockingOn()) ReleaseLockStream(stream, "Interní hlášení: EndRunExclusiveAction ERROR");
}

bool RunExclusiveUserMulti(const TCheckErrorReporter& report, const TParamSpust_obj& sp,
                           const std::string& login, std::unique_ptr<TCommonFileStream>& stream,
                           char kind_letter, bool super_mode) {
  // WinRunUserMulti takes SUPEROOT with the letter 'M'. Under another letter this lock would be a
  // different file and would not keep those starts out. The test comes before the one for network
  // locking, so it refuses in a single-user installation too.
  if (super_mode && kind_letter != 'M') {
    platform::show_message("Interní chyba", "Pokus o spuštění režimu SupeRoot a je \"notIPE\"", 'E');
    return false;
  }
  const std::string name = super_mode ? "SUPEROOT" : "ROOT";
  const char search_kind = super_mode ? '?' : kind_letter;
  // A lock still open in this stream from an earlier call would make the new attempt find its own
  // file busy.
  stream.reset();

  const std::string users = ListLoggedInUsers(sp.GetSuiteProgramDir(), login);
  if (!IsNetworkLockingOn()) return true;

  std::unique_ptr<TCommonFileStream> semi;
  // The order is the reverse of RunExclusiveAction: here SEMIROOT is the gate and ROOT or SUPEROOT
  // is kept. A running exclusive action holds SEMIROOT, so it is met here as sub-code 1. The
  // opposite orders cannot deadlock, since a busy lock returns code 1 instead of waiting.
  int code = TryCreateExclusiveLock(sp, "SEMIROOT", semi, 'M');
  if (code != 0) {
    if (code == 1) {
      report(10001, 1, "Info",
             "Výlučnou akci se snaží právě provést další uživatel\rnebo právě zadává nového "
             "zaměstnance - prosím zjistěte si.\rPřihlášení uživatelé (kromě Vás):\r" +
                 users);
    } else {
      info("Interní logická chyba při spouštění této úlohy (Lock Action SemiRoot)\r( "
           "RunExclusiveUserMulti, PomResult: " +
           std::to_string(code) + " )");
    }
    return false;
  }
  try {
    code = TryCreateExclusiveLock(sp, name, stream, kind_letter);
  } catch (...) {
    ReleaseLockStream(semi, "Interní hlášení: RunExclusiveUserMulti ERROR - finally");
    throw;
  }
  if (code != 0) {
    if (code == 1) {
      report(10001, 2, "Info",
             "Výlučnou akci se snaží právě provést další uživatel - prosím zjistěte si.\r"
             "Přihlášení uživatelé (kromě Vás):\r" +
                 users);
    } else {
      info("Interní logická chyba při spouštění této úlohy (Lock Action " + name +
           ")\r( RunExclusiveUserMulti, PomResult: " + std::to_string(code) + " )");
    }
    ReleaseLockStream(semi, "Interní hlášení: RunExclusiveUserMulti ERROR - finally");
    return false;
  }
  // From here on the lock in stream alone keeps newcomers out. It has to be taken before the
  // folder is scanned, otherwise a user could start between the scan and the lock.
  ReleaseLockStream(semi, "Interní hlášení: RunExclusiveUserMulti ERROR - finally");

  // Anybody else still working with the company holds a file of its kind.
  const std::string suffix = upper(sp.GetLockCompanySuffix());
  // Built by the same function that names the locks, then cut to the file name and put in upper
  // case, so it compares equal to the scanned names. Only the user's file of this letter is
  // exempt.
  const std::string own_session =
      upper(fs::path(ExclusiveLockFilePath(sp, upper(trim_blanks(login)), kind_letter))
                .filename()
                .string());
  // The lock just taken lies in the scanned folder and is held, by this very call; without the
  // exemption the action would refuse itself.
  const std::string taken = upper(fs::path(stream->GetFileName()).filename().string());
  for (const std::string& file : files_of(sp.GetProgramYearDir())) {
    const std::string up = upper(file);
    const std::size_t tail = suffix.size() + 2;  // "." + kind + suffix
    // Worked through with a suffix of three characters: tail is 5 and "NOVAK.M" plus suffix has
    // 10, so the dot is expected at index 5 and the kind letter at 6. A name no longer than the
    // tail has nothing before the dot.
    if (up.size() <= tail || up[up.size() - tail] != '.') continue;
    if (up.compare(up.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const char kind = up[up.size() - tail + 1];
    // In super mode '?' lets files of every kind through to the held test; otherwise only those of
    // the caller's own kind count.
    if (search_kind != '?' && kind != search_kind) continue;
    if (up == own_session || up == taken) continue;
    if (!held_by_someone(join(sp.GetProgramYearDir(), file))) continue;  // stale, removed
    // The lock goes before the report, so that others are not kept out while a message waits to be
    // closed.
    ReleaseLockStream(stream, "Interní hlášení: RunExclusiveUserMulti ERROR - exception");
    report(10001, 3, "Info",
           "Tato akce je výlučná a vyžaduje, aby k tomuto adresáři nebyl přihlášen žádný další "
           "uživatel.\rPřihlášení uživatelé (kromě Vás):\r" +
               users);
    return false;
  }
  return true;
}

void EndRunExclusiveUserMulti(const TParamSpust_obj&,
                              std::unique_ptr<TCommonFileStream>& stream) {
  if (IsNetworkLockingOn() && stream)
    ReleaseLockStream(stream, "Interní hlášení: EndRunExclusiveUserMulti ERROR");
}

bool ReadUserFileNumber(const TParamSpust_obj& sp, int& number) {
  // Set before the search, so the caller gets 1 both for an extension that is no number and for a
  // missing marker.
  number = 1;
  for (const std::string& file : files_of(sp.GetGlobalWinDir())) {
    const std::string up = upper(file);
    // The dot is part of the test, so a file named just "USER" is no marker. The first match in
    // sorted order decides: with "USER.10" and "USER.7" present the number is 10.
    if (up.rfind("USER.", 0) != 0) continue;
    const std::string ext = file.substr(5);
    char* end = nullptr;
    const long v = std::strtol(ext.c_str(), &end, 10);
    // The whole extension has to be digits that strtol consumes: "USER.7" gives 7, while "USER.7A"
    // and "USER." keep 1.
    if (!ext.empty() && end != nullptr && *end == '\0') number = static_cast<int>(v);
    return true;
  }
  return false;
}

bool ReadUserFileNumber(const TParamSpust_obj& sp) {
  int number = 0;
  return ReadUserFileNumber(sp, number);
}

bool DeleteSubmissionClientLockFile(const std::string& folder, bool archive_variant) {
  // A missing file counts as not running, and a left-over one is deleted by the question itself.
  return !held_by_someone(join(folder, archive_variant ? "A_QVX.lck" : "QVX.lck"));
}

bool DeleteSickLeaveClientLockFile(const std::string& folder) {
  return !held_by_someone(join(folder, "Febrix.lck"));
}

// ---- the launcher's start locks -----------------------------------------------------

namespace {

// The logins of the other users whose lock of this letter and company is held.
std::vector<std::string> other_user_locks(const TParamSpust_obj& sp, const std::string& login, char letter) {
  // Dot and letter are part of the suffix here, so one comparison checks the kind and the company
  // together.
  const std::string suffix = upper("." + std::string(1, letter) + sp.GetLockCompanySuffix());
  const std::string own = upper(trim_blanks(login));
  std::vector<std::string> others;
  for (const std::string& file : files_of(sp.GetProgramYearDir())) {
    const std::string up = upper(file);
    if (up.size() <= suffix.size() || up.compare(up.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string name = file.substr(0, file.size() - suffix.size());
    const std::string up_name = upper(name);
    // The gate names are no logins. Skipping them before the held test also keeps this scan from
    // deleting them.
    if (up_name == own || up_name == "ROOT" || up_name == "SUPEROOT" || up_name == "SEMIROOT") continue;
    if (!held_by_someone(join(sp.GetProgramYearDir(), file))) continue;
    others.push_back(name);
  }
  return others;
}

// The refusal of SUPEROOT or ROOT, told as the user can act on it.
void tell_root_refusal(const TParamSpust_obj& sp, const std::string& login, char letter, const std::string& name,
                       int code, const std::string& routine) {
  if (code != 1) {
    info("Interní logická chyba při spouštění této úlohy (Lock Win)\r( " + routine + ", PomRes: " +
         std::to_string(code) + " )");
    return;
  }
  // In a multi-user installation an ordinary program lets SUPEROOT and ROOT go once it has
  // started, so a busy one is told as exclusive work. In a single-user one SUPEROOT is kept for
  // the whole run, so the login locks are searched for whoever is working.
  if (ReadUserFileNumber(sp)) {
    info("S firmou právě pracuje někdo ve výlučném módu: " + name);
    return;
  }
  const std::vector<std::string> others = other_user_locks(sp, login, letter);
  if (others.empty()) info("S firmou právě pracuje někdo ve výlučném módu: " + name);
  for (const std::string& other : others) info("S firmou již pracuje uživatel: " + other);
}

}  // namespace

int WinRunUserMulti(const TParamSpust_obj& sp, const std::string& login,
                    std::unique_ptr<TCommonFileStream>& user_stream, char letter,
                    std::unique_ptr<TCommonFileStream>& super_stream) {
  // Read once at the start, since it decides at the end whether SUPEROOT is kept.
  const bool multi = ReadUserFileNumber(sp);
  // The letter is 'M' whatever the program's own letter is, so starts of all kinds meet on one
  // file, as does the super mode of RunExclusiveUserMulti.
  int code = TryCreateExclusiveLock(sp, "SUPEROOT", super_stream, 'M');
  if (code != 0) {
    tell_root_refusal(sp, login, letter, "SUPEROOT", code, "OsetriSupeRootRoot");
    return code;
  }
  std::unique_ptr<TCommonFileStream> root;
  code = TryCreateExclusiveLock(sp, "ROOT", root, letter);
  if (code != 0) {
    ReleaseLockStream(super_stream, "Interní hlášení: EndRunUserMulti ERROR");
    tell_root_refusal(sp, login, letter, "ROOT", code, "OsetriSupeRootRoot");
    return code;
  }
  const std::string name = upper(trim_blanks(login));
  // The login becomes part of a file name, so an empty one, one with a path separator, or a dot
  // name is refused with 2, a code TryCreateExclusiveLock does not return.
  code = name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                 name == "." || name == ".."
             ? 2
             : TryCreateExclusiveLock(sp, name, user_stream, letter);
  // ROOT goes whether or not the login lock was taken; it only guarded the start against an
  // exclusive run of the same letter.
  ReleaseLockStream(root, "Interní hlášení: EndRunUserMulti ERROR");
  if (code != 0) {
    ReleaseLockStream(super_stream, "Interní hlášení: EndRunUserMulti ERROR");
    if (code == 1)
      info("Interní logická chyba při spouštění této úlohy (Lock Win)uživatel: " + trim_blanks(login));
    else
      info("Interní logická chyba při spouštění této úlohy (Lock Win)\r( WinRunUserMulti, PomResult: " +
           std::to_string(code) + " )");
    return code;
  }
  // In a single-user installation SUPEROOT stays in super_stream, which refuses a second start
  // until EndRunUserMulti.
  if (multi) ReleaseLockStream(super_stream, "Interní hlášení: EndRunUserMulti ERROR");
  return 0;
}

void EndRunUserMulti(std::unique_ptr<TCommonFileStream>& user_stream,
                     std::unique_ptr<TCommonFileStream>& super_stream) {
  ReleaseLockStream(user_stream, "Interní hlášení: EndRunUserMulti ERROR");
  ReleaseLockStream(super_stream, "Interní hlášení: EndRunUserMulti ERROR");
}

int LockConsoleTask(const TParamSpust_obj& sp, std::unique_ptr<TCommonFileStream>& stream, char letter) {
  const std::string folder = sp.GetSuiteProgramDir();
  if (!folder_exists(folder)) return 3;
  const std::string year = std::to_string(sp.GetYear());
  try {
    if (letter == 'M') {
      // Taken only to find out whether somebody holds it: if so, creation throws and the task is
      // refused with 1, as for its own lock below.
      std::unique_ptr<TCommonFileStream> payroll =
          TCommonFileStream::CreateNew(join(folder, "L" + year + "M_" + sp.GetLegacyCompanySuffix(false) + ".lck"), 1);
      ReleaseLockStream(payroll, "Interní hlášení: EndRunOnlyOneMulti ERROR");
    }
    // Two digits at least; the numbers above 99 keep their three.
    const int company = sp.GetCompanyNumber();
    // For 2026 and letter 'M', company 3 gives "D2026M03.lck" and company 123 gives
    // "D2026M123.lck".
    const std::string number = (company < 10 ? "0" : "") + std::to_string(company);
    stream = TCommonFileStream::CreateNew(join(folder, "D" + year + std::string(1, letter) + number + ".lck"), 1);
  } catch (const TVeryCommonFileStreamException&) {
    return 1;
  }
  return 0;
}

void EndRunOnlyOneMulti(std::unique_ptr<TCommonFileStream>& stream) {
  ReleaseLockStream(stream, "Interní hlášení: EndRunOnlyOneMulti ERROR");
}

}  // namespace pel::base
