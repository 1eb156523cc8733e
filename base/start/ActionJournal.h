#pragma once
// The journal of an action that changes a company's periods as a whole (the
// new month, the month back, the return to IN, a restore). It is written
// before the action changes anything and says what the action has done so
// far; the action removes it as its last step. A journal found at the next
// start belongs to an action that was stopped: its owner completes or
// undoes it (RecoverInterruptedActions), so that the company stands in the
// old state or in the whole new one, and the action can be repeated.
//
// The file is text, one "key=value" line each, always replaced whole: a
// first line "journal=<format>" and a last line "end=<digest of the lines
// before it>", so that a journal cut short, overwritten with other bytes or
// written by another version is known as such and never acted on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

namespace pel::base {

class TParamSpust_obj;

// The journal of a new month lies in the IN folder of the month being made,
// the one of a return to IN in the IN folder of the month whose OUT it
// removes: while it is there, that IN, or that OUT, is not a period to work
// in (FindCurrentPeriod passes over it).
inline constexpr const char* kNewMonthJournalName = "ZAHAJENI.JRN";
inline constexpr const char* kReturnToInJournalName = "PREDVYP.JRN";
// A restore's journal lies in the company's payroll folder.
inline constexpr const char* kRestoreJournalName = "OBNOVA.JRN";

// The journal format this version writes and reads.
inline constexpr int kActionJournalFormat = 1;

// How a journal file read.
enum class TJournalState : std::uint8_t {
  Whole,          // the journal as its action wrote it
  Damaged,        // cut short or with bytes no journal holds
  OtherVersion,   // written in a format this version does not know
};

class TActionJournal {
 public:
  [[nodiscard]] TJournalState State() const { return state_; }
  // Whole: the journal may be acted on.
  [[nodiscard]] bool IsWhole() const { return state_ == TJournalState::Whole; }
  void SetState(TJournalState state) { state_ = state; }

  void Set(const std::string& key, const std::string& value);
  void Add(const std::string& key, const std::string& value);
  [[nodiscard]] std::string Get(const std::string& key) const;
  [[nodiscard]] int GetInt(const std::string& key, int fallback = 0) const;
  [[nodiscard]] std::vector<std::string> All(const std::string& key) const;
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Lines() const { return lines_; }

 private:
  std::vector<std::pair<std::string, std::string>> lines_;
  TJournalState state_ = TJournalState::Whole;
};

// Replaces the journal at `path` (its folder made when missing); false when
// it could not be written, and then the action must not begin. A damaged
// journal or one of another version lying there is never replaced: it is
// what is left to finish or undo a stopped action by hand (told to the user).
[[nodiscard]] bool WriteActionJournal(const std::string& path, const TActionJournal& journal);
// None when there is no journal; otherwise the journal with its state. A
// journal that is not whole holds what could be read of it, for the message
// only: its owner leaves everything as it is (ReportUnusableJournal).
[[nodiscard]] std::optional<TActionJournal> ReadActionJournal(const std::string& path);
// Tells the user that the journal at `path` cannot be used and that nothing
// was finished or undone; always false, for the recovery to answer.
bool ReportUnusableJournal(const std::string& path, const TActionJournal& journal);
// Removes the journal; true when none is left.
bool RemoveActionJournal(const std::string& path);

// Removes what a copy to `path` or a whole-file write of it left beside it
// when its program was stopped (".NAME.XXXXXX", ".NAME.tmpXXXXXX"). Only
// for a recovery, which knows that no such copy or write runs now.
void RemoveLeftoverCopies(const std::string& path);

// Where the restore of the company of `sp` keeps its journal.
[[nodiscard]] std::string RestoreJournalPath(const TParamSpust_obj& sp);
// Whether a stopped restore, which only the payroll program's next start
// finishes or undoes, left the period of `sp` half restored: its journal
// names a file of the period's month, its data or the company's annual tax
// files, or cannot be read (and so may).
[[nodiscard]] bool IsPeriodRestoreInterrupted(const TParamSpust_obj& sp);

// Bytes as hexadecimal text and back (the journal keeps entries of logs).
[[nodiscard]] std::string HexText(const std::uint8_t* bytes, std::size_t size);
[[nodiscard]] std::vector<std::uint8_t> HexBytes(const std::string& text);

// The owners of the journals complete or undo what they find for the
// company of the start parameters; each gives false when something stays
// undone (it has told so). The program installs them at start.
// A name another place installed already throws std::logic_error naming it
// and both places; the same place installing again (a later start in the
// process) puts its recovery back; an empty recovery removes the name.
using TActionRecovery = std::function<bool(TParamSpust_obj& sp)>;
void InstallActionRecovery(const std::string& name, TActionRecovery recovery,
                           std::source_location registrant = std::source_location::current());
// Runs every installed recovery; true when none left anything undone.
bool RecoverInterruptedActions(TParamSpust_obj& sp);

}  // namespace pel::base
