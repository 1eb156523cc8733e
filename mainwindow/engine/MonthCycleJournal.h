#pragma once
// The journals of the month cycle: a new month (with its year change), a
// month back and a return to IN each keep one while they change the
// company's periods, so that a program stopped half-way (killed, a power
// cut) leaves nothing the next start cannot sort out:
//   - a new month is made under "ZAHAJENI.JRN" in the folder of the month
//     it makes (written first in the company's payroll folder and moved
//     there once that folder is made); the launcher does not offer that
//     month while the journal is there, and the next start discards it (the
//     year change's archive moves undone, the GDPR entries wound back, the
//     files it changed outside the month put back, the month's folders and
//     every folder of the year it made gone), so the company stands byte for
//     byte as before and the new month can be started again. Once the month
//     is whole the journal becomes "ZAHAJENI.FIN", which holds the
//     company-log event still to be written;
//   - a month back keeps "ZPET.JRN" in the company's payroll folder: until
//     the month folder is set aside a stopped month back is undone (the
//     year change's wage lists go forward again), after it it is completed
//     (the module folders set aside, the GDPR log wound back, the event);
//   - a return to IN keeps "PREDVYP.JRN" in the OUT folder it removes and
//     is always completed: the OUT folders go and the event is written.
// Each company-log event is made before the step that commits its action
// and kept in the journal, so it is written once whatever stops the action.

#include <cstdint>
#include <memory>
#include <string>

#include "base/start/ActionJournal.h"

#include "records/logs/company_log.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::mainwindow {

namespace detail {
struct TRunningNewMonth;
}

inline constexpr const char* kNewMonthDoneJournalName = "ZAHAJENI.FIN";
inline constexpr const char* kMonthBackJournalName = "ZPET.JRN";

// ---- new month ----------------------------------------------------------------

// Where the new month into `next` keeps its journal while it makes the month
// and once it is whole.
[[nodiscard]] std::string NewMonthJournalPath(const base::TParamSpust_obj& next);
[[nodiscard]] std::string NewMonthDoneJournalPath(const base::TParamSpust_obj& next);
// Where it is written first, before the folder of the month it makes is
// there (in the company's payroll folder): a new month stopped while making
// that folder leaves a journal that says so.
[[nodiscard]] std::string NewMonthBeginJournalPath(const base::TParamSpust_obj& sp);

// The new month that runs now: begun before anything of the next month is
// made, noted at each step that reaches outside the next month's folders.
class TNewMonthJournal {
 public:
  TNewMonthJournal(const base::TParamSpust_obj& closed, const base::TParamSpust_obj& next, int closed_month,
                   int closed_year, bool with_funds);
  ~TNewMonthJournal();
  TNewMonthJournal(const TNewMonthJournal&) = delete;
  TNewMonthJournal& operator=(const TNewMonthJournal&) = delete;

  // Writes the journal; false (after the message) when it cannot be, and
  // then nothing may be made.
  [[nodiscard]] bool Begin();
  // Everything made so far goes and the journal with it.
  void Discard();
  // The month is whole: the journal becomes the done one, the event goes
  // into the log, the journal goes. False when the month could not be
  // marked whole (it has then been discarded).
  [[nodiscard]] bool Commit();

 private:
  std::string path_, done_path_, begin_path_;
  base::TActionJournal journal_;
  std::unique_ptr<base::TParamSpust_obj> next_;
  std::unique_ptr<detail::TRunningNewMonth> running_;
  bool active_ = false;
};

// The steps of the running new month that reach outside its folders (the
// year change's archive moves, the GDPR log, the company-log event) note
// themselves here; without a running new month the event is written at once.
// A note that cannot be written is told and false: the step must not run.
[[nodiscard]] bool NoteNewMonthArchiveMove(const std::string& from, const std::string& to, const std::string& aside);
[[nodiscard]] bool NoteNewMonthGdprEntries(const std::string& log_path, std::int32_t records_before,
                                           const std::string& note);
void NoteNewMonthLogEvent(std::uint8_t event_code);
// A file outside the new month's folders that the new month is about to
// write, make or remove (the year change's reconciliation files): kept aside
// once, so that a stopped new month puts it back as it was, or removes it
// where there was none.
[[nodiscard]] bool NoteNewMonthFileChange(const std::string& path);

// Discards a stopped new month or completes a whole one, for every month of
// the company of `sp`; true when nothing stays undone.
bool RecoverInterruptedNewMonth(const base::TParamSpust_obj& sp);

// ---- month back -------------------------------------------------------------------

[[nodiscard]] std::string MonthBackJournalPath(const base::TParamSpust_obj& sp);
// Completes or undoes a stopped month back of the company of `sp`.
bool RecoverInterruptedMonthBack(const base::TParamSpust_obj& sp);

// ---- return to IN -------------------------------------------------------------------

[[nodiscard]] std::string ReturnToInJournalPath(const base::TParamSpust_obj& out);
// Completes every stopped return to IN of the company of `sp`.
bool RecoverInterruptedReturnToIn(const base::TParamSpust_obj& sp);

// All three, then the restore's (the services' own); when the period of
// `sp` no longer exists afterwards, `sp` moves to the company's current one.
bool RecoverInterruptedMonthCycle(base::TParamSpust_obj& sp);
// Installs RecoverInterruptedMonthCycle as the start's recovery.
void InstallMonthCycleRecovery();

// ---- shared by the actions -------------------------------------------------------------

// Keeps a made company-log entry in the journal text and writes one kept.
[[nodiscard]] std::string JournalLogEntry(const records::TFirmaLogEntry& entry);
// A kept entry that is not one counts as written.
bool WriteJournalLogEntry(const std::string& text, const std::string& log_path);

}  // namespace pel::mainwindow
