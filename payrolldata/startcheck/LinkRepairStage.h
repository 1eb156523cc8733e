#pragma once
// The user's repair of links is all or nothing: the personnel file, the
// user-defined data file and the code list of functions are changed in
// copies beside them (made new where the file is missing), and the master
// records' new personal links are only noted. At the end the copies are
// flushed, a journal naming them and the links is written (the point from
// which the repair counts as done), the copies are renamed over the files,
// the links are written record by record under their record locks, and the
// journal goes. A repair stopped before its journal leaves every file as it
// was (the copies are thrown away by the next repair or start); one stopped
// after it is finished by them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/folder_lock.h"

namespace pel::payrolldata {

// The journal's name in the period data folder.
inline constexpr const char* kLinkRepairJournalName = "NAVAZNOST.JRN";

// Finishes a repair whose journal is there, or throws away the copies of
// one stopped before it. True when nothing is left undone (also when there
// was nothing to do); false after the message.
bool RecoverInterruptedLinkRepair();

class TLinkRepairStage {
 public:
  // The period's master file (the repair's lock and journal lie beside
  // it) and the master file whose records get the links, the archive's
  // for a repair over it (empty: the period's); nothing is written yet.
  explicit TLinkRepairStage(std::string master_file, std::string links_master_file = {});
  // Takes the period's repair lock for the life of the stage and finishes
  // or throws away what a stopped repair left. False after the message
  // (another user repairs now, or a stopped repair cannot be finished).
  // With `quiet_when_busy` a period another repair or a computation holds
  // is not reported: the caller sees it by `Busy()`.
  [[nodiscard]] bool Begin(bool quiet_when_busy = false);
  [[nodiscard]] bool Busy() const { return busy_; }
  // A stage not committed throws its copies away.
  ~TLinkRepairStage();
  TLinkRepairStage(const TLinkRepairStage&) = delete;
  TLinkRepairStage& operator=(const TLinkRepairStage&) = delete;

  // The copy to work on instead of `target`: the file's bytes, or no file
  // when the target is missing (the repair makes it). Empty when the copy
  // cannot be made.
  [[nodiscard]] std::string Stage(const std::string& target);
  // The link of the master record at `position` (of employee `id`), to be
  // written at the commit; a later note of the same record replaces it.
  void NoteLink(std::int32_t position, std::int32_t id, std::int32_t ppos);
  [[nodiscard]] bool HasLinks() const { return !links_.empty(); }

  // Puts everything in place. False, with nothing changed, when a staged
  // file was changed by someone else since it was copied or the journal
  // cannot be written; false with the journal left (finished by the next
  // repair or start) when a rename or a link write fails after it.
  [[nodiscard]] bool Commit(std::string& why);

  struct TLink {
    std::int32_t position = 0;
    std::int32_t id = 0;
    std::int32_t ppos = 0;
  };
  struct TFile {
    std::string target;
    std::string staged;
    bool existed = false;
    std::int64_t size = 0;
    std::int64_t mtime_ns = 0;
    std::uint64_t inode = 0;
  };

 private:
  void Discard() noexcept;

  std::string master_file_;
  std::string links_master_file_;
  platform::FolderLock lock_;
  std::vector<TFile> files_;
  std::vector<TLink> links_;
  bool done_ = false;
  bool busy_ = false;
};

// The copy's name beside a staged file.
[[nodiscard]] std::string LinkRepairCopyOf(const std::string& target);

// What the link repair asks through the current context
// (base::AppContext::LayerOpeners): tests stop the repair at each of its
// write steps.
struct TLinkRepairOpeners {
  // Called before each write step of the repair and of its recovery; unset,
  // nothing is.
  std::function<void()> before_write_step;
};

}  // namespace pel::payrolldata
