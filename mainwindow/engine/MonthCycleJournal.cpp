#include "mainwindow/engine/MonthCycleJournal.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/files/file_utils.h"
#include "core/files/safe_transaction.h"
#include "platform/files/shared_file.h"
#include "core/inform/F_Inform.h"
#include "mainwindow/engine/GdprWindBack.h"
#include "mainwindow/engine/PeriodStates.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/ActionJournal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/logs/gdpr_log.h"
#include "services/backup/PayrollMaintenance.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalNotWritten =
    "Nelze zapsat deník akce, akce nebude provedena.\rZkontrolujte prosím přístup k adresáři: ";

bool JournalFilePresent(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool rename_path(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(fs::path(to).parent_path(), ec);
  ec.clear();
  fs::rename(from, to, ec);
  return !ec;
}

// Removes a folder only when it is empty (what a discarded month leaves).
void remove_if_empty(const std::string& folder) {
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(f, ec)) && fs::is_empty(f, ec)) fs::remove(f, ec);
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// "month/year" of the calendar; false when the text is not one.
bool calendar_period(const std::string& text, int& month, int& year) {
  const std::vector<std::string> parts = split(text, '/');
  if (parts.size() != 2) return false;
  try {
    month = std::stoi(parts[0]);
    year = std::stoi(parts[1]);
  } catch (const std::exception&) {
    return false;
  }
  return month >= 1 && month <= 12;
}

std::string month_slash_year(int month, int year) { return std::to_string(month) + "/" + std::to_string(year); }

// The object of `sp`'s company in the standard run mode (the month cycle's
// own), at the given period.
base::TParamSpust_obj at_period(const base::TParamSpust_obj& sp, int month, int state) {
  base::TParamSpust_obj p(sp);
  if (sp.GetRunMode() != 0) {
    if (std::unique_ptr<base::TParamSpust_obj> standard = sp.WithRunMode(0)) p = *standard;
  }
  p.SetKindDigit(0);
  p.SetPeriod(static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(state));
  return p;
}

void wind_back_gdpr(const base::TParamSpust_obj& sp, int month, int year) {
  const std::string log = sp.GetGdprLogFilePath(0);
  const TGdprWindBack wound = WindBackGdprLog(log, month, year);
  (void)MarkArchivedEmployeesMonthBack(sp.GetMasterArchiveFilePath(0), wound.unarchived, month, year);
  std::error_code ec;
  if (fs::exists(log, ec) && fs::file_size(log, ec) == 0) fs::remove(log, ec);
}

// ---- new month ----------------------------------------------------------------

}  // namespace

namespace detail {
struct TRunningNewMonth {
  std::string path;
  base::TActionJournal journal;
};
}  // namespace detail

namespace {

using detail::TRunningNewMonth;

TRunningNewMonth*& running_new_month() {
  struct TSlot {
    TRunningNewMonth* value = nullptr;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

bool note_running(const std::string& key, const std::string& value, bool add) {
  TRunningNewMonth* running = running_new_month();
  if (running == nullptr) return true;
  if (add)
    running->journal.Add(key, value);
  else
    running->journal.Set(key, value);
  if (base::WriteActionJournal(running->path, running->journal)) return true;
  core::InformOk("Chyba", kJournalNotWritten + running->path);
  return false;
}

// The GDPR entries a new month wrote go from the end of the log: those
// after the count it noted that carry its note (another user's entry after
// them keeps them).
void cut_gdpr_entries(const base::TActionJournal& journal) {
  const std::string path = journal.Get("gdpr_path");
  const std::string note = journal.Get("gdpr_note");
  const int from = journal.GetInt("gdpr_from", -1);
  if (path.empty() || from < 0 || !JournalFilePresent(path)) return;
  try {
    std::unique_ptr<records::TGdprLogStream> stream = records::TGdprLogStream::CreateForUpdate(path, 0);
    if (!stream) return;
    std::int32_t cut = stream->GetRecordCount();
    while (cut > from) {
      records::TGdprLogEntry e{};
      if (!stream->ReadEntry(e, cut - 1) || records::Type_GdprLog_obj::CreateFromRecord(e)->Note() != note) break;
      --cut;
    }
    if (cut < stream->GetRecordCount()) {
      (void)stream->SeekRecord(cut);
      stream->TruncateAtPosition();
    }
  } catch (const std::exception&) {
    core::InformOk("Info", "Nepodařilo se zrušit Gdpr záznamy přerušeného zahájení nového měsíce: " + path +
                               "\rInformujte prosím naši firmu");
  }
}

// Where a file the new month changes outside its folders is kept meanwhile.
std::string kept_aside_name(const std::string& path) { return path + ".~NM"; }

// The folders of the company's year as they stand before a new month: a
// stopped one leaves none of those it made behind (emptied ones only).
void note_folders_there(const base::TParamSpust_obj& closed, base::TActionJournal& journal) {
  const std::string root = closed.GetCompanyYearDir();
  std::error_code ec;
  if (root.empty() || !fs::is_directory(fs::symlink_status(root, ec))) return;
  journal.Set("folders_in", root);
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->is_symlink(ec)) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory(ec)) journal.Add("folder", fs::relative(it->path(), root, ec).generic_string());
  }
}

// The empty folders of the company's year that were not there before the
// new month, the deepest first.
void remove_folders_made(const base::TActionJournal& journal) {
  const std::string root = journal.Get("folders_in");
  std::error_code ec;
  if (root.empty() || !fs::is_directory(fs::symlink_status(root, ec))) return;
  const std::vector<std::string> there_list = journal.All("folder");
  const std::set<std::string> there(there_list.begin(), there_list.end());
  std::vector<fs::path> made;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->is_symlink(ec)) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory(ec) && !there.contains(fs::relative(it->path(), root, ec).generic_string()))
      made.push_back(it->path());
  }
  std::sort(made.begin(), made.end(), [](const fs::path& a, const fs::path& b) {
    return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
  });
  for (const fs::path& folder : made) remove_if_empty(folder.string());
}

// The files kept aside go once the month is whole.
void drop_kept_files(const base::TActionJournal& journal) {
  for (const std::string& line : journal.All("file")) {
    const std::vector<std::string> f = split(line, '|');
    if (f.size() != 2 || f[1].empty()) continue;
    base::RemoveLeftoverCopies(f[1]);
    std::error_code ec;
    fs::remove(f[1], ec);
  }
}

// The files a stopped new month changed outside its folders as they were:
// the copy kept aside back in place (none made yet: the file was not
// touched), a file that was not there removed.
void put_kept_files_back(const base::TActionJournal& journal) {
  for (const std::string& line : journal.All("file")) {
    const std::vector<std::string> f = split(line, '|');
    if (f.size() != 2 || f[0].empty()) continue;
    const std::string &path = f[0], &aside = f[1];
    base::RemoveLeftoverCopies(path);
    std::error_code ec;
    if (aside.empty()) {
      fs::remove(path, ec);
      continue;
    }
    base::RemoveLeftoverCopies(aside);
    if (JournalFilePresent(aside)) (void)rename_path(aside, path);
  }
}

// Everything of the month `next` a new month made, and what it changed
// outside it, goes; the journal last.
void discard_new_month(const base::TParamSpust_obj& next, const base::TActionJournal& journal,
                       const std::string& path) {
  // The year change's archive moves, the last first; each only where it
  // was made (a move noted but stopped before its rename did nothing).
  const std::vector<std::string> moves = journal.All("move");
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
    const std::vector<std::string> m = split(*it, '|');
    if (m.size() != 3) continue;
    const std::string &from = m[0], &to = m[1], &aside = m[2];
    for (const std::string& p : {from, to, aside})
      if (!p.empty()) base::RemoveLeftoverCopies(p);
    // Where a file stood at `to`, only the file set aside tells an undone
    // move from one still to undo: once it is back at `to`, `to` holds what
    // stood there before, and `from` may have gone with the month's folders
    // (a discard stopped there and run again must not move it once more).
    if (!aside.empty() && !JournalFilePresent(aside)) continue;
    if (!JournalFilePresent(from) && JournalFilePresent(to)) (void)rename_path(to, from);
    if (!aside.empty() && !JournalFilePresent(to)) (void)rename_path(aside, to);
  }
  if (!journal.Get("gdpr_from").empty()) cut_gdpr_entries(journal);
  put_kept_files_back(journal);
  std::string folders;
  // The module tables are the month's, not the state's: those the other
  // accountant's month made before this one began stay.
  const bool bank_kept = journal.Get("bank_kept") == "1", funds_kept = journal.Get("funds_kept") == "1";
  for (const std::string& f : {next.GetPeriodDataDir(0), next.GetPeriodTabDir(true), next.GetPeriodSesDir(),
                               next.GetAccountingDir(), bank_kept ? std::string() : next.GetBankTabDir(),
                               journal.Get("funds") == "1" && !funds_kept ? next.GetFundsTabDir() : std::string()}) {
    if (f.empty() || !JournalFilePresent(f)) continue;
    if (!folders.empty()) folders += '\r';
    folders += f;
  }
  bool safe = false;
  if (!folders.empty() && !core::SmazAdresar(folders, false, safe, "")) {
    core::InformOk("Kritická chyba",
                   "Nelze smazat adresáře v IN\rInformujte naši firmu, nelze zaručit správnou funkci programu");
    return;
  }
  // The journal leaves the month's folder before the folders go: a stop
  // among them finds it in the company's payroll folder still.
  std::string last = path;
  const std::string begun = NewMonthBeginJournalPath(next);
  if (path != begun && !journal.Get("next_state").empty() && !JournalFilePresent(begun) && rename_path(path, begun))
    last = begun;
  const auto remove_emptied = [&] {
    remove_if_empty(next.GetPeriodDir(0));
    remove_if_empty(next.GetMonthDir(true));
    remove_if_empty(next.GetBankMonthDir());
    remove_if_empty(next.GetFundsMonthDir());
    remove_folders_made(journal);
  };
  remove_emptied();
  (void)base::RemoveActionJournal(last);
  // A journal that stayed in the month's folder kept that folder.
  if (last == path) remove_emptied();
}

}  // namespace

std::string NewMonthBeginJournalPath(const base::TParamSpust_obj& sp) {
  return at_period(sp, 1, kPeriodIn).GetCompanyPayrollDir(false) + base::kNewMonthJournalName;
}

std::string NewMonthJournalPath(const base::TParamSpust_obj& next) {
  return next.GetPeriodDir(0) + base::kNewMonthJournalName;
}
std::string NewMonthDoneJournalPath(const base::TParamSpust_obj& next) {
  return next.GetPeriodDir(0) + kNewMonthDoneJournalName;
}

TNewMonthJournal::TNewMonthJournal(const base::TParamSpust_obj& closed, const base::TParamSpust_obj& next,
                                   int closed_month, int closed_year, bool with_funds)
    : path_(NewMonthJournalPath(next)),
      done_path_(NewMonthDoneJournalPath(next)),
      begin_path_(NewMonthBeginJournalPath(next)) {
  journal_.Set("action", "new-month");
  journal_.Set("closed", std::to_string(closed.GetMonth()) + "/" + std::to_string(closed.GetState()));
  journal_.Set("next", std::to_string(next.GetMonth()));
  journal_.Set("next_state", std::to_string(next.GetState()));
  journal_.Set("closed_period", month_slash_year(closed_month, closed_year));
  journal_.Set("funds", with_funds ? "1" : "0");
  journal_.Set("log_path", next.GetCompanyLogFilePath(0));
  journal_.Set("bank_kept", JournalFilePresent(next.GetBankTabDir()) ? "1" : "0");
  journal_.Set("funds_kept", JournalFilePresent(next.GetFundsTabDir()) ? "1" : "0");
  note_folders_there(closed, journal_);
  next_ = std::make_unique<base::TParamSpust_obj>(next);
}

TNewMonthJournal::~TNewMonthJournal() {
  // A new month left without its commit (a failure, an exception) is
  // taken away whole; what cannot go now the next start takes away.
  try {
    if (active_) Discard();
  } catch (const std::exception&) {
    running_new_month() = nullptr;
  }
}

bool TNewMonthJournal::Begin() {
  // Written where a folder is there already, then moved into the month's
  // folder once that is made: the folders a stop leaves are always named
  // by a journal.
  if (!base::WriteActionJournal(begin_path_, journal_)) {
    core::InformOk("Chyba", kJournalNotWritten + begin_path_);
    return false;
  }
  if (!platform::create_data_folders(fs::path(path_).parent_path().string()) || !rename_path(begin_path_, path_)) {
    discard_new_month(*next_, journal_, begin_path_);
    core::InformOk("Chyba", kJournalNotWritten + path_);
    return false;
  }
  running_ = std::make_unique<TRunningNewMonth>(TRunningNewMonth{path_, journal_});
  running_new_month() = running_.get();
  active_ = true;
  return true;
}

void TNewMonthJournal::Discard() {
  if (!active_) return;
  running_new_month() = nullptr;
  active_ = false;
  const base::TActionJournal noted = running_ ? running_->journal : journal_;
  discard_new_month(*next_, noted, path_);
}

bool TNewMonthJournal::Commit() {
  if (!active_) return false;
  running_new_month() = nullptr;
  const base::TActionJournal noted = running_->journal;
  std::error_code ec;
  fs::rename(path_, done_path_, ec);
  if (ec) {
    core::InformOk("Chyba", kJournalNotWritten + done_path_);
    active_ = false;
    discard_new_month(*next_, noted, path_);
    return false;
  }
  active_ = false;
  // The month is whole: what is left is the event, written once.
  const std::string log = noted.Get("log");
  if (!log.empty()) (void)WriteJournalLogEntry(log, noted.Get("log_path"));
  drop_kept_files(noted);
  (void)base::RemoveActionJournal(done_path_);
  return true;
}

bool NoteNewMonthArchiveMove(const std::string& from, const std::string& to, const std::string& aside) {
  return note_running("move", from + "|" + to + "|" + aside, true);
}

bool NoteNewMonthGdprEntries(const std::string& log_path, std::int32_t records_before, const std::string& note) {
  TRunningNewMonth* running = running_new_month();
  if (running == nullptr) return true;
  running->journal.Set("gdpr_path", log_path);
  running->journal.Set("gdpr_note", note);
  return note_running("gdpr_from", std::to_string(records_before), false);
}

bool NoteNewMonthFileChange(const std::string& path) {
  TRunningNewMonth* running = running_new_month();
  if (running == nullptr) return true;
  for (const std::string& line : running->journal.All("file"))
    if (split(line, '|')[0] == path) return true;
  const bool there = JournalFilePresent(path);
  const std::string aside = there ? kept_aside_name(path) : std::string();
  // Noted before the copy: a stop before the copy is whole leaves the file
  // itself untouched, which is what the discard then keeps.
  if (!note_running("file", path + "|" + aside, true)) return false;
  if (!there) return true;
  std::string bytes;
  try {
    bytes = core::ReadFileToString(path);
  } catch (const std::exception&) {
    bytes.clear();
  }
  std::error_code ec;
  if ((bytes.empty() && fs::file_size(path, ec) != 0) ||
      !platform::write_file_atomically(aside, std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) {
    core::InformOk("Chyba", kJournalNotWritten + aside);
    return false;
  }
  return true;
}

void NoteNewMonthLogEvent(std::uint8_t event_code) {
  const std::optional<records::TFirmaLogEntry> entry = records::MakeCompanyLogEntry(event_code);
  if (!entry) return;
  if (running_new_month() == nullptr) {
    (void)records::AppendCompanyLogEntry(*entry, base::StartParams().GetCompanyLogFilePath(0), false);
    return;
  }
  (void)note_running("log", JournalLogEntry(*entry), false);
}

bool RecoverInterruptedNewMonth(const base::TParamSpust_obj& sp) {
  bool all = true;
  // Stopped before its journal was in the month's folder.
  const std::string begun = NewMonthBeginJournalPath(sp);
  base::RemoveLeftoverCopies(begun);
  if (const std::optional<base::TActionJournal> j = base::ReadActionJournal(begun)) {
    const int month = j->GetInt("next", 0), state = j->GetInt("next_state", 0);
    if (!j->IsWhole() || month < 1 || month > 13 || (state != kPeriodIn && state != kPeriodIpe)) {
      all = base::ReportUnusableJournal(begun, *j) && all;
    } else {
      discard_new_month(at_period(sp, month, state), *j, begun);
      if (JournalFilePresent(begun)) all = false;
    }
  }
  // The payroll's new month makes its month in IN, the personnel month in IPE.
  for (int n = 0; n < 26; ++n) {
    const int month = n % 13 + 1;
    const base::TParamSpust_obj next = at_period(sp, month, n < 13 ? kPeriodIn : kPeriodIpe);
    const std::string done = NewMonthDoneJournalPath(next);
    if (const std::optional<base::TActionJournal> j = base::ReadActionJournal(done)) {
      if (!j->IsWhole()) {
        all = base::ReportUnusableJournal(done, *j) && all;
        continue;
      }
      const std::string log = j->Get("log");
      if (!log.empty() && !WriteJournalLogEntry(log, j->Get("log_path"))) {
        all = false;
        continue;
      }
      drop_kept_files(*j);
      (void)base::RemoveActionJournal(done);
    }
    const std::string path = NewMonthJournalPath(next);
    base::RemoveLeftoverCopies(path);
    base::RemoveLeftoverCopies(done);
    if (const std::optional<base::TActionJournal> j = base::ReadActionJournal(path)) {
      // The half-made month stays as it is (no program works in it while
      // its journal lies there), and so does what it moved.
      if (!j->IsWhole()) {
        all = base::ReportUnusableJournal(path, *j) && all;
        continue;
      }
      discard_new_month(next, *j, path);
      if (JournalFilePresent(path)) all = false;
    }
  }
  return all;
}

// ---- month back -------------------------------------------------------------------

std::string MonthBackJournalPath(const base::TParamSpust_obj& sp) {
  return at_period(sp, 1, kPeriodIn).GetCompanyPayrollDir(false) + kMonthBackJournalName;
}

namespace {

bool complete_month_back(const base::TParamSpust_obj& sp, const base::TActionJournal& j) {
  const std::string suffix = j.Get("suffix");
  // The module folders as the month back named them (its run mode's).
  for (const std::string& f : j.All("module_dir"))
    if (!f.empty() && JournalFilePresent(f) && !JournalFilePresent(f + "_" + suffix)) (void)rename_path(f, f + "_" + suffix);
  const std::string log = j.Get("log");
  if (!log.empty() && !WriteJournalLogEntry(log, j.Get("log_path"))) return false;
  int month = 0, year = 0;
  if (calendar_period(j.Get("previous_period"), month, year)) wind_back_gdpr(sp, month, year);
  return true;
}

// The renames of the year change's put-back, the last first, each only
// where it was made. Each one undone is noted before the next: undoing one
// makes the rename before it look like a move stopped half-way (the file
// that replaced the one set aside is back at its place, the one set aside
// still there), so a start stopped among them goes on after the last one
// noted instead of taking that file for a half-made copy. False when a note
// cannot be written (the journal then stays for the next start).
bool undo_put_back(const std::string& path, base::TActionJournal& j) {
  const std::vector<std::string> renames = j.All("put_back");
  const int count = static_cast<int>(renames.size());
  for (int n = count - 1 - std::clamp(j.GetInt("put_back_undone", 0), 0, count); n >= 0; --n) {
    const std::vector<std::string> r = split(renames[static_cast<std::size_t>(n)], '|');
    if (r.size() == 2) {
      base::RemoveLeftoverCopies(r[0]);
      base::RemoveLeftoverCopies(r[1]);
      // A move copies, then removes its source: stopped between the two,
      // the copy goes and the source stays where it was.
      std::error_code ec;
      if (JournalFilePresent(r[1]) && JournalFilePresent(r[0])) fs::remove(r[1], ec);
      if (JournalFilePresent(r[1]) && !JournalFilePresent(r[0])) (void)rename_path(r[1], r[0]);
    }
    j.Set("put_back_undone", std::to_string(count - n));
    if (!base::WriteActionJournal(path, j)) {
      core::InformOk("Chyba", kJournalNotWritten + path);
      return false;
    }
  }
  return true;
}

}  // namespace

bool RecoverInterruptedMonthBack(const base::TParamSpust_obj& sp) {
  const std::string path = MonthBackJournalPath(sp);
  base::RemoveLeftoverCopies(path);
  std::optional<base::TActionJournal> j = base::ReadActionJournal(path);
  if (!j) return true;
  if (!j->IsWhole()) return base::ReportUnusableJournal(path, *j);
  const std::string month_dir = j->Get("month_dir");
  const std::string set_aside = month_dir + "_" + j->Get("suffix");
  if (!month_dir.empty() && JournalFilePresent(set_aside) && !JournalFilePresent(month_dir)) {
    if (!complete_month_back(sp, *j)) return false;
  } else if (!undo_put_back(path, *j)) {
    return false;
  }
  return base::RemoveActionJournal(path);
}

// ---- return to IN -------------------------------------------------------------------

std::string ReturnToInJournalPath(const base::TParamSpust_obj& out) {
  // In the IN of the return's own run mode: a return in the auxiliary
  // editing's folders never stands for one in the month's own.
  base::TParamSpust_obj in(out);
  in.SetKindDigit(0);
  in.SetPeriod(out.GetMonth(), kPeriodIn);
  return in.GetPeriodDir(0) + base::kReturnToInJournalName;
}

bool RecoverInterruptedReturnToIn(const base::TParamSpust_obj& sp) {
  bool all = true;
  for (const int mode : {0, 2}) {
    std::unique_ptr<base::TParamSpust_obj> in_mode = sp.GetRunMode() == mode ? nullptr : sp.WithRunMode(mode);
    if (sp.GetRunMode() != mode && !in_mode) continue;
    for (int month = 1; month <= 13; ++month) {
      base::TParamSpust_obj out(in_mode ? *in_mode : sp);
      out.SetKindDigit(0);
      out.SetPeriod(static_cast<std::uint8_t>(month), kPeriodOut);
      const std::string path = ReturnToInJournalPath(out);
      base::RemoveLeftoverCopies(path);
      const std::optional<base::TActionJournal> j = base::ReadActionJournal(path);
      if (!j) continue;
      if (!j->IsWhole()) {
        all = base::ReportUnusableJournal(path, *j) && all;
        continue;
      }
      out.SetKindDigit(static_cast<std::uint8_t>(j->GetInt("kind", 0)));
      (void)out.CleanBankFolders("ReturnToStateIn", true);
      (void)out.CleanFundsFolders("ReturnToStateIn", true);
      bool deleted = false;
      try {
        deleted = out.CleanCompanyFolders(false, false, "ReturnToStateIn");
      } catch (const std::exception&) {
        deleted = false;
      }
      const std::string log = j->Get("log");
      if (!deleted || (!log.empty() && !WriteJournalLogEntry(log, j->Get("log_path")))) {
        all = false;
        continue;
      }
      (void)base::RemoveActionJournal(path);
    }
  }
  return all;
}

// ---- all of them -----------------------------------------------------------------------

bool RecoverInterruptedMonthCycle(base::TParamSpust_obj& sp) {
  bool all = RecoverInterruptedMonthBack(sp);
  all = RecoverInterruptedNewMonth(sp) && all;
  all = RecoverInterruptedReturnToIn(sp) && all;
  all = services::RecoverInterruptedRestore(sp) && all;
  std::error_code ec;
  if (sp.GetMonth() != 0 && !fs::is_directory(sp.GetPeriodDataDir(0), ec)) sp.FindCurrentPeriod(false);
  return all;
}

void InstallMonthCycleRecovery() { base::InstallActionRecovery("month cycle", RecoverInterruptedMonthCycle); }

std::string JournalLogEntry(const records::TFirmaLogEntry& entry) { return base::HexText(entry.data(), entry.size()); }

bool WriteJournalLogEntry(const std::string& text, const std::string& log_path) {
  const std::vector<std::uint8_t> bytes = base::HexBytes(text);
  if (bytes.size() != records::kFirmaLogEntrySize || log_path.empty()) return true;
  records::TFirmaLogEntry entry{};
  std::copy(bytes.begin(), bytes.end(), entry.begin());
  return records::AppendCompanyLogEntry(entry, log_path, true);
}

}  // namespace pel::mainwindow
