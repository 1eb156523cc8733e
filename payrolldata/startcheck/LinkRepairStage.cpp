#include "payrolldata/startcheck/LinkRepairStage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "base/app/AppContext.h"
#include "base/files/S_Soubor.h"
#include "base/start/ActionJournal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "platform/files/folder_lock.h"
#include "platform/files/shared_file.h"
#include "platform/files/unique_fd.h"

namespace pel::payrolldata {

namespace link_repair_detail {

namespace fs = std::filesystem;

void Step() {
  if (const auto* openers = base::CurrentAppContext().FindLayerOpeners<TLinkRepairOpeners>();
      openers && openers->before_write_step)
    openers->before_write_step();
}

std::string FolderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

std::string JournalBeside(const std::string& master_file) {
  return (fs::path(FolderOf(master_file)) / kLinkRepairJournalName).string();
}

// The current period's master file, from the start parameters.
std::string CurrentMasterFile() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp != nullptr ? platform::resolve_path_case(sp->GetMasterFilePath()) : std::string();
}

bool StatOf(const std::string& path, TLinkRepairStage::TFile& f) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  f.size = st.st_size;
  f.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  f.inode = st.st_ino;
  return true;
}

bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool SyncFile(const std::string& path) {
  platform::UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
  return fd.valid() && ::fsync(fd.get()) == 0;
}

// One repair of links at a time per period, and none while a computation
// works over the period's files: the period data folder's lock, held for
// the whole run and released with the process.
// A file system without folder locks (some network shares) still repairs,
// as it still computes.
bool LockPeriodFolder(platform::FolderLock& lock, const std::string& master_file) {
  return lock.try_lock(FolderOf(master_file)) || lock.last_error() != EWOULDBLOCK;
}

// The master record at `position` gets the link, read afresh under its
// record lock so that another user's change of the record stays; a record
// that no longer belongs to the employee is left. A record another user
// holds is waited for a moment. False when it could not be written.
bool WriteLink(master::TKmenStream& stream, const TLinkRepairStage::TLink& link) {
  namespace km = master::kmen;
  for (int attempt = 0; attempt < 40; ++attempt) {
    master::KmenImage image;
    base::TReadLockResult read = base::TReadLockResult::NotRead;
    {
      base::TReadThroughScope from_file(stream);
      read = stream.ReadRecord(image, link.position, true, false);
    }
    if (read == base::TReadLockResult::ReadButLocked) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    if (read != base::TReadLockResult::Read) return false;
    if (image.m().i32(km::ID_ZAM) != link.id || image.m().i32(km::PPOS) == link.ppos) {
      stream.UnlockSlot(0);
      return true;
    }
    image.m().set_i32(km::PPOS, link.ppos);
    if (stream.WriteRecord(image, true)) return true;
    stream.UnlockSlot(0);
    return false;
  }
  return false;
}

// Everything after the journal: the copies over their files, the links,
// and the journal last. Each step may be made twice (a copy already moved
// is not there any more; a link already written is left).
bool FinishFromJournal(const std::string& journal_path, const base::TActionJournal& journal, std::string& why) {
  const std::vector<std::string> targets = journal.All("target");
  const std::vector<std::string> copies = journal.All("copy");
  if (targets.size() != copies.size()) {
    why = journal_path;
    return false;
  }
  std::error_code ec;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!fs::is_regular_file(fs::symlink_status(copies[i], ec))) continue;
    Step();
    if (std::rename(copies[i].c_str(), targets[i].c_str()) != 0) {
      why = targets[i];
      return false;
    }
    if (!platform::sync_folder(FolderOf(targets[i]))) {
      why = targets[i];
      return false;
    }
  }
  const std::vector<std::string> links = journal.All("link");
  if (!links.empty()) {
    std::unique_ptr<master::TKmenStream> stream;
    try {
      stream = master::TKmenStream::CreateWithSecondFile(journal.Get("master"));
    } catch (const std::exception&) {
      why = journal.Get("master");
      return false;
    }
    for (const std::string& text : links) {
      TLinkRepairStage::TLink link;
      if (std::sscanf(text.c_str(), "%d,%d,%d", &link.position, &link.id, &link.ppos) != 3) {
        why = journal_path;
        return false;
      }
      Step();
      if (!WriteLink(*stream, link)) {
        why = journal.Get("master");
        return false;
      }
    }
  }
  Step();
  if (!base::RemoveActionJournal(journal_path)) {
    why = journal_path;
    return false;
  }
  return true;
}

// The files the user's repair stages, for throwing away what a stopped
// repair left of their copies.
std::vector<std::string> StagedTargets() {
  std::vector<std::string> targets;
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    targets.push_back(sp->GetPersonnelMasterPathByKind(0));
    targets.push_back(sp->GetPersonnelMasterPathByKind(4));
  }
  targets.push_back(TExtObjectListUzivData().FileName());
  targets.push_back(TExtObjectListUzivData(4).FileName());
  targets.push_back(ExtCodeListPath(1));
  return targets;
}

void RemoveCopies(const std::string& target) {
  if (target.empty()) return;
  const std::string copy = LinkRepairCopyOf(target);
  base::RemoveLeftoverCopies(copy);
  std::error_code ec;
  fs::remove(copy, ec);
}

constexpr const char* kUnfinishedText =
    "Opravu návazností dat Kmene a Personálních dat se nepodařilo dokončit.\r"
    "Spusťte ji prosím znovu, a pokud opět neuspěje, kontaktujte naši firmu.";

}  // namespace link_repair_detail

namespace lrd = link_repair_detail;

std::string LinkRepairCopyOf(const std::string& target) {
  // Beside its file (a rename within the folder), with the file's own name
  // and another extension: the copy's record locks go to the file's lock
  // file (NAME.LCK), so that they keep other users off the records being
  // repaired as the file's own would.
  return lrd::fs::path(target).replace_extension(".NAV").string();
}

namespace link_repair_detail {

// Under the repair's lock: finishes what a stopped repair's journal names,
// or throws away the copies of one stopped before its journal.
bool RecoverLocked(const std::string& master_file) {
  const std::string journal_path = JournalBeside(master_file);
  std::optional<base::TActionJournal> journal = base::ReadActionJournal(journal_path);
  if (!journal) {
    for (const std::string& target : StagedTargets()) RemoveCopies(target);
    return true;
  }
  if (!journal->IsWhole()) return base::ReportUnusableJournal(journal_path, *journal);
  std::string why;
  if (!FinishFromJournal(journal_path, *journal, why)) {
    core::InformOk("Chyba", std::string(kUnfinishedText) + "\r" + why);
    return false;
  }
  return true;
}

}  // namespace link_repair_detail

bool RecoverInterruptedLinkRepair() {
  const std::string master_file = lrd::CurrentMasterFile();
  if (master_file.empty()) return true;
  // Nothing left by a stopped repair: nothing is locked or touched.
  std::error_code ec;
  bool left = lrd::fs::exists(lrd::fs::symlink_status(lrd::JournalBeside(master_file), ec));
  for (const std::string& target : lrd::StagedTargets())
    left = left || (!target.empty() && lrd::fs::exists(lrd::fs::symlink_status(LinkRepairCopyOf(target), ec)));
  if (!left) return true;
  platform::FolderLock lock;
  // A repair running now is its own: what lies there is its work.
  if (!lrd::LockPeriodFolder(lock, master_file)) return true;
  return lrd::RecoverLocked(master_file);
}

TLinkRepairStage::TLinkRepairStage(std::string master_file, std::string links_master_file)
    : master_file_(std::move(master_file)), links_master_file_(std::move(links_master_file)) {
  if (links_master_file_.empty()) links_master_file_ = master_file_;
}

bool TLinkRepairStage::Begin(bool quiet_when_busy) {
  if (!lrd::LockPeriodFolder(lock_, master_file_)) {
    busy_ = true;
    if (quiet_when_busy) return false;
    core::InformOk("Chyba",
                   "Nad obdobím právě běží jiná oprava návazností nebo výpočet.\rZkuste to prosím za chvíli.");
    return false;
  }
  return lrd::RecoverLocked(master_file_);
}

TLinkRepairStage::~TLinkRepairStage() {
  if (!done_) Discard();
}

void TLinkRepairStage::Discard() noexcept {
  for (const TFile& f : files_) {
    try {
      base::RemoveLeftoverCopies(f.staged);
    } catch (...) {
    }
    std::error_code ec;
    lrd::fs::remove(f.staged, ec);
  }
  done_ = true;
}

std::string TLinkRepairStage::Stage(const std::string& target_in) {
  if (target_in.empty()) return {};
  TFile f;
  f.target = platform::resolve_path_case(target_in);
  f.staged = LinkRepairCopyOf(f.target);
  lrd::RemoveCopies(f.target);
  std::error_code ec;
  f.existed = lrd::fs::is_regular_file(f.target, ec);
  lrd::Step();
  if (f.existed) {
    std::vector<std::uint8_t> bytes;
    if (!lrd::StatOf(f.target, f) || !lrd::ReadBytes(f.target, bytes) ||
        !platform::write_file_atomically(f.staged, bytes, nullptr, platform::FileModeRule::DataFile))
      return {};
  }
  files_.push_back(f);
  return f.staged;
}

void TLinkRepairStage::NoteLink(std::int32_t position, std::int32_t id, std::int32_t ppos) {
  for (TLink& l : links_)
    if (l.position == position) {
      l.id = id;
      l.ppos = ppos;
      return;
    }
  links_.push_back({position, id, ppos});
}

bool TLinkRepairStage::Commit(std::string& why) {
  lrd::Step();
  std::error_code ec;
  std::vector<const TFile*> changed;
  for (const TFile& f : files_) {
    if (!lrd::fs::is_regular_file(lrd::fs::symlink_status(f.staged, ec))) continue;
    // A file another user changed (or made) since it was copied would lose
    // that change: the repair is given up and can be run again.
    TFile now;
    const bool there = lrd::StatOf(f.target, now);
    if (there != f.existed ||
        (there && (now.size != f.size || now.mtime_ns != f.mtime_ns || now.inode != f.inode))) {
      why = "Soubor " + f.target + " mezitím změnil jiný uživatel.";
      Discard();
      return false;
    }
    if (f.existed) {
      std::vector<std::uint8_t> before, after;
      if (lrd::ReadBytes(f.target, before) && lrd::ReadBytes(f.staged, after) && before == after) {
        // Unchanged: the file is not replaced under those who hold it open.
        lrd::fs::remove(f.staged, ec);
        continue;
      }
    }
    changed.push_back(&f);
  }
  if (changed.empty() && links_.empty()) {
    done_ = true;
    return true;
  }
  for (const TFile* f : changed)
    if (!lrd::SyncFile(f->staged)) {
      why = f->staged;
      Discard();
      return false;
    }
  base::TActionJournal journal;
  journal.Set("kind", "navaznost");
  journal.Set("master", links_master_file_);
  for (const TFile* f : changed) {
    journal.Add("target", f->target);
    journal.Add("copy", f->staged);
  }
  for (const TLink& l : links_)
    journal.Add("link", std::to_string(l.position) + "," + std::to_string(l.id) + "," + std::to_string(l.ppos));
  const std::string journal_path = lrd::JournalBeside(master_file_);
  lrd::Step();
  if (!base::WriteActionJournal(journal_path, journal)) {
    why = journal_path;
    Discard();
    return false;
  }
  // From here on the repair is done: what fails now is finished later.
  done_ = true;
  if (!lrd::FinishFromJournal(journal_path, journal, why)) return false;
  return true;
}

}  // namespace pel::payrolldata
