/*
 * Builds the argument list for the user's mail program, runs it and turns its exit code into a
 * Czech message carried by TMailError. StartMailThread checks that a program exists, then calls
 * SendMailWithAttachments on a detached thread, where errors end silently; a direct caller of
 * SendMailWithAttachments gets them as exceptions. Two pieces of state are shared between threads,
 * each under its own mutex: the configured program path and the count of running hand-overs.
 * WaitForMailThreads relies on that count, since a detached thread cannot be joined.
 */
#include "reportengine/mail/SendMail.h"

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/process/process.h"

namespace pel::reportengine {
namespace {

std::mutex& Lock() {
  static std::mutex m;
  return m;
}
// Read and written only with Lock() held; empty means that no program is configured.
std::string& Program() {
  static std::string program;
  return program;
}

// `count` changes only under `m`, and `ended` is signalled after each decrease, so a waiter always
// rechecks a current value.
struct Running {
  std::mutex m;
  std::condition_variable ended;
  int count = 0;
};
Running& Threads() {
  static Running r;
  return r;
}

// Gives the first regular file called `name` in PATH order, or an empty path when there is none.
// With "/a:/b" the entries span 0-2 and 3-5; start then becomes 6, past the size of 5, and the
// loop ends.
std::filesystem::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::filesystem::path candidate = std::filesystem::path(list.substr(start, end - start)) / name;
    std::error_code ec;
    // Empty entries are skipped, so "::" in PATH does not stand for the current directory here.
    // The error_code overload makes an unreadable directory count as no match instead of throwing.
    if (end > start && std::filesystem::is_regular_file(candidate, ec)) return candidate;
    start = end + 1;
  }
  return {};
}

// xdg-email's exit codes as the hand-over's result codes.
int ResultOfExit(int code) {
  switch (code) {
    case 0: return 0;
    case 1: return 17;  // the command line was not understood
    case 2: return 11;  // an attachment is missing
    case 5: return 12;  // an attachment cannot be read
    default: return 2;  // no mail program, or it failed
  }
}

}  // namespace

std::string MapiErrorText(int code) {
  // The position is the code, so a text inserted or moved would shift the message of every code
  // after it. The valid codes are 0 to 26.
  static const char* const kTexts[] = {"Bez chyby",
                                       "Přerušeno uživatelem",
                                       "Poštovní klient pravděpodobně není v systému správně zkonfigurován.",
                                       "Chyba přihlášení",
                                       "Disk je plný?",
                                       "Nedostatek paměti?",
                                       "Přístup nepovolen",
                                       "Jiná nebo neznámá chyba",
                                       "Příliš mnoho přihlášení",
                                       "Příliš mnoho souborů",
                                       "Příliš mnoho příjemců",
                                       "Příloha nenalezena",
                                       "Přílohu se nezdařilo otevřít",
                                       "Přílohu se nezdařilo zapsat",
                                       "Neznámý příjemce",
                                       "Neplatný typ příjemce",
                                       "Nejsou zprávy",
                                       "Neplatná zpráva",
                                       "Text je příliš dlouhý.",
                                       "Neplatná přihlášení",
                                       "Typ není podporován",
                                       "Nejasný (duplicitní?) příjemce",
                                       "Zpráva je používána",
                                       "Chyba síťového přenosu",
                                       "Neplatná editační pole",
                                       "Neplatný příjemce",
                                       "Funkce není podporována"};
  if (code < 0 || code >= static_cast<int>(std::size(kTexts))) return "Jiná nebo neznámá chyba";
  return kTexts[code];
}

void SetMailProgram(const std::string& path) {
  std::lock_guard<std::mutex> g(Lock());
  Program() = path;
}

// A configured path is returned unchecked. The PATH search is repeated on each call, as its result
// is not stored in Program().
std::string MailProgram() {
  std::lock_guard<std::mutex> g(Lock());
  return Program().empty() ? FindOnPath("xdg-email").string() : Program();
}

void SendMailWithAttachments(const std::string& originator_name, const std::string& originator_address,
                             const std::string& recipient_address, const std::string& subject,
                             const std::string& note, std::vector<std::string> files) {
  // The mail program takes the sender from the user's own account.
  (void)originator_name;
  (void)originator_address;
  std::vector<std::string> args = {"--utf8", "--subject", subject, "--body", note};
  for (const std::string& f : files) {
    std::error_code ec;
    if (std::filesystem::exists(f, ec)) {
      args.push_back("--attach");
      // An absolute path does not depend on the working directory of the started program, and it
      // cannot begin with '-' and pass for an option.
      args.push_back(std::filesystem::absolute(f, ec).string());
    }
  }
  // An address never reaches the program as an option.
  if (!recipient_address.empty() && recipient_address.front() != '-') args.push_back(recipient_address);
  const std::string program = MailProgram();
  if (program.empty()) throw TMailError(MapiErrorText(2));
  platform::ProcessResult r = platform::run_process(program, args);
  // The exit code is looked at only after a normal exit; any other status is reported as code 2.
  if (r.status != platform::ProcessStatus::Exited) throw TMailError(MapiErrorText(2));
  if (int code = ResultOfExit(r.exit_code); code != 0) throw TMailError(MapiErrorText(code));
}

bool StartMailThread(const std::string& file_name) {
  const std::string file = core::TrimSpaces(file_name);
  if (file.empty()) return false;
  // Without the mail program the hand-over would fail on its thread where
  // nobody hears of it: the user is told now, and the file stays.
  const std::string program = MailProgram();
  std::error_code ec;
  if (program.empty() || !std::filesystem::is_regular_file(program, ec)) {
    platform::show_message("Chyba",
                           "Sestavu nelze odeslat poštou: v systému není poštovní program (xdg-email z balíčku "
                           "xdg-utils) ani nastavený poštovní klient.\rSoubor zůstal uložen: " + file,
                           'E');
    return false;
  }
  {
    // Counted before the thread exists, so that a WaitForMailThreads called right after this
    // function returns cannot miss it.
    std::lock_guard<std::mutex> g(Threads().m);
    ++Threads().count;
  }
  // The name is captured by value because the detached thread outlives this call. An exception
  // leaving the thread function would terminate the whole process, hence the catch of everything.
  std::thread([file] {
    try {
      SendMailWithAttachments("", "", "", "Sestava", kMailNote, {file});
    } catch (...) {
      // Nothing reports back: the user sees the mail program or nothing.
    }
    // Reached after success and failure alike; a path that skipped the decrease would leave
    // WaitForMailThreads blocked forever.
    std::lock_guard<std::mutex> g(Threads().m);
    --Threads().count;
    Threads().ended.notify_all();
  }).detach();
  return true;
}

void WaitForMailThreads() {
  std::unique_lock<std::mutex> g(Threads().m);
  Threads().ended.wait(g, [] { return Threads().count == 0; });
}

}  // namespace pel::reportengine
