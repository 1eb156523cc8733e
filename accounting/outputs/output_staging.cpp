/*
 * Makes the outputs of a run appear together or not at all. WriteOutputsAllOrNothing takes a lock,
 * finishes what an interrupted run left, lets WriteOutputsByFormat write into a staging folder,
 * and then stores a commit list naming the moves and removals to do. ApplyCommitList carries the
 * list out, and RecoverAccountingOutputs can repeat it after a break. The list is the turning
 * point: before it is stored the earlier outputs stay as they were, afterwards the new ones are to
 * be completed.
 */
#include "accounting/outputs/output_staging.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "accounting/engine/posting_protocol.h"
#include "core/text/S_STR.h"
#include "platform/files/folder_lock.h"
#include "platform/files/shared_file.h"

namespace pel::accounting::outputs {

namespace fs = std::filesystem;

namespace detail_staging {

constexpr const char* kCommitList = "COMMIT.LST";
// Report files are staged one level down, so they cannot clash with an accounting file of the same
// name, and StagedNames, which takes regular files only, keeps the two groups apart.
constexpr const char* kReportPart = "SES/";

// An empty folder stays empty, so it does not turn into the root "/".
std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// The commit list: "M <staged path>\t<target path>" moves, "D <path>"
// removals, each on its own line; the last line "END" says it is whole.
bool ApplyCommitList(const std::string& staging) {
  std::ifstream in(staging + kCommitList, std::ios::binary);
  if (!in) return false;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Checked before the first move: a list without its END line changes nothing.
  if (lines.empty() || lines.back() != "END") return false;
  std::error_code ec;
  for (const std::string& line : lines) {
    if (line.rfind("M ", 0) == 0) {
      const std::size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      const std::string from = line.substr(2, tab - 2), to = line.substr(tab + 1);
      // Moved already by a commit that was cut short.
      if (!fs::exists(from, ec)) continue;
      // Rename replaces an existing target. The first failure ends the work, leaving the list and
      // the files not yet moved where they are.
      fs::rename(from, to, ec);
      if (ec) return false;
    } else if (line.rfind("D ", 0) == 0) {
      // The error is ignored because a repeated commit may find the file gone already. Removals
      // stand behind the moves in the list, so they are reached only when the moves succeeded.
      fs::remove(line.substr(2), ec);
    }
  }
  return true;
}

void DropStaging(const std::string& staging) {
  std::error_code ec;
  fs::remove_all(staging, ec);
}

// The files staged below `dir`, by name.
std::vector<std::string> StagedNames(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  // The order matters: the binary search over these names in WriteOutputsAllOrNothing needs them
  // sorted.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace detail_staging

// True means that a staging folder was found, even if its list was not whole and nothing was
// moved.
bool RecoverAccountingOutputs(const std::string& accounting_dir) {
  const std::string staging = detail_staging::WithSlash(accounting_dir) + kOutputStagingFolder + "/";
  std::error_code ec;
  if (!fs::exists(staging, ec)) return false;
  // Without a whole commit list the staged files are no run's outputs.
  (void)detail_staging::ApplyCommitList(staging);
  detail_staging::DropStaging(staging);
  (void)::platform::sync_folder(accounting_dir);
  return true;
}

void WriteOutputsAllOrNothing(const OutputSettings& settings, const PostingLists& lists, OutputServices& services,
                              MessageLines& window) {
  using namespace detail_staging;
  const std::string acc = WithSlash(settings.accounting_dir), rep = WithSlash(settings.report_dir);
  std::error_code ec;
  fs::create_directories(acc, ec);
  // A lock file of its own, not the folder: the accounting folder may be
  // the period's data folder, which the run holds meanwhile.
  ::platform::SharedFile lock;
  const std::string lock_path = acc + kOutputStagingFolder + ".lck";
  ::platform::OpenError locked = lock.open_existing(lock_path, ::platform::FileAccess::ReadWrite,
                                                    ::platform::FileShare::None);
  // Another run may create the file between the failed open and the creation; AlreadyExists then
  // leads to a second open, which shows whether that run holds it.
  if (locked == ::platform::OpenError::NotFound) {
    locked = lock.create_new(lock_path, ::platform::FileShare::None);
    if (locked == ::platform::OpenError::AlreadyExists)
      locked = lock.open_existing(lock_path, ::platform::FileAccess::ReadWrite, ::platform::FileShare::None);
  }
  if (locked == ::platform::OpenError::SharingViolation) {
    window.Add("Účetní výstup do složky " + acc + " právě vytváří jiný uživatel - výstup neproveden, zkuste později.",
               LineStyle::Error);
    return;
  }
  (void)RecoverAccountingOutputs(acc);
  const std::string staging = acc + kOutputStagingFolder + "/";
  const std::string staged_report = staging + kReportPart;
  DropStaging(staging);
  fs::create_directories(staged_report, ec);
  if (ec) {
    window.Add("Nelze založit složku " + staging + " - výstup neproveden.", LineStyle::Error);
    return;
  }
  // Only the copy's folders are redirected, so removals and saves inside WriteOutputsByFormat act
  // on the staging folder and not on the earlier outputs.
  OutputSettings staged = settings;
  staged.accounting_dir = staging;
  staged.report_dir = staged_report;
  MessageLines lines;
  // The lines name the folders as the user knows them.
  const auto hand_over = [&] {
    // The report part is replaced first because its path begins with the staging path; the other
    // way round, "SES/" would remain in the text.
    for (const MessageLine& l : lines.Lines())
      window.Add(core::ReplaceAllText(core::ReplaceAllText(l.text, staged_report, rep), staging, acc), l.style);
  };
  try {
    WriteOutputsByFormat(staged, lists, services, lines);
  } catch (...) {
    // The lines gathered before the exception still reach the user, and the earlier outputs stay
    // in place.
    hand_over();
    DropStaging(staging);
    throw;
  }
  hand_over();

  std::ostringstream list;
  for (const std::string& name : StagedNames(staging)) list << "M " << staging << name << '\t' << acc << name << '\n';
  for (const std::string& name : StagedNames(staged_report))
    list << "M " << staged_report << name << '\t' << rep << name << '\n';
  if (settings.format_code == 51) {
    // An earlier run's invoice files go with it, however many it wrote.
    static const std::regex kInvoiceName("FAKTURY[0-9]+\\.TXT", std::regex::icase);
    // If the last run wrote FAKTURY1 to FAKTURY5 and this one 1 to 3, the list gets removals for 4
    // and 5; the others are replaced by the moves.
    const std::vector<std::string> now = StagedNames(staging);
    for (const std::string& name : StagedNames(acc))
      if (std::regex_match(name, kInvoiceName) && !std::binary_search(now.begin(), now.end(), name))
        list << "D " << acc << name << '\n';
  }
  list << "END\n";
  const std::string text = list.str();
  // Stored only after the staged names were collected, so the list does not name itself.
  if (!::platform::write_file_atomically(staging + kCommitList,
                                         std::vector<std::uint8_t>(text.begin(), text.end()))) {
    window.Add("Soubory účetního výstupu nelze uložit - ponechány výstupy předešlého zpracování.", LineStyle::Error);
    DropStaging(staging);
    return;
  }
  // After a failed move the staging folder is kept, as its list is what RecoverAccountingOutputs
  // continues from.
  if (!ApplyCommitList(staging))
    window.Add("Soubory účetního výstupu se nepodařilo přesunout do " + acc + " - dokončí je příští výstup.",
               LineStyle::Error);
  else
    DropStaging(staging);
  (void)::platform::sync_folder(acc);
  if (rep != acc) (void)::platform::sync_folder(rep);
}

}  // namespace pel::accounting::outputs
