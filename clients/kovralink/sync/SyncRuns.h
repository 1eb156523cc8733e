#pragma once
// The synchronisation runs of the e-submission client: the run over all
// items, pass after pass while items keep being due within two seconds;
// the run of the current item; the stop; the automatic timer that starts
// the next run at the earliest waiting item; the on-line indicator and the
// line that tells when the next synchronisation is due.
//
// The sick-leave client's `clients::sync::SyncCycle` walks that client's
// own query items and makes its own exchange step, and goes on after a
// failed item; here the items are the submission client's and the step is
// its communication step, and the first failed step ends the run. What
// the two share (the date-time text of the status line) is taken from it.
//
// Runs execute on the window's thread; the transfers inside a step let the
// stop action and the timers run, so the stop request is the only signal a
// running run gets.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "clients/kovralink/sync/ItemPorts.h"

namespace pel::clients::kovralink::sync {

// An item due within this many milliseconds is waited for in the run.
inline constexpr std::int64_t kWaitWithinRunMs = 2000;
inline constexpr std::int64_t kWaitWithinCurrentRunMs = 1000;
inline constexpr std::int64_t kOfflineTimerIntervalMs = 300000;

// The window's side (main thread).
class SyncRunHost {
 public:
  virtual ~SyncRunHost() = default;
  virtual void ShowStatus(const std::string& text) = 0;  // third status-bar panel
  virtual void SetStateLabel(const std::string& text) = 0;  // lbStav
  // "Synchronizovat všechny položky" and "Přerušit synchronizaci".
  virtual void SetSyncActionEnabled(bool on) = 0;
  [[nodiscard]] virtual bool SyncActionEnabled() const = 0;
  virtual void SetStopActionEnabled(bool on) = 0;
  // The actions that conflict with a run (EnableSyncActions).
  virtual void EnableSyncActions(bool on) = 0;
  // TimerSynchor: fire once after `ms`; `hint` for the "A" marker and the
  // clock. StopTimer disables it, hides the marker and resets the hint.
  virtual void StartSyncTimer(std::int64_t ms, const std::string& hint) = 0;
  virtual void StopSyncTimer() = 0;
  virtual void SetOnlineIndicator(bool online) = 0;  // ShLineStat
  [[nodiscard]] virtual bool Closing() const = 0;
  virtual void CloseWindow() = 0;
};

struct SyncRunServices {
  std::function<double()> now;  // days since 30.12.1899
  std::function<void(std::int64_t ms)> sleep_ms;
  std::function<bool()> is_online;
  std::function<bool()> automatic_sync_forbidden;  // "Zakázat automatickou synchronizaci dat"
  std::function<void(const std::string& text, char kind)> message;
  std::function<bool(const std::string& text)> ask_yes_no;
};

class SyncRuns {
 public:
  SyncRuns(ItemListPort& list, CommunicationPort& step, SyncRunHost& host, SyncRunServices services,
           bool archive_instance);

  // "Synchronizovat všechny položky" / "Synchronizuj aktuální položku",
  // started by the user (normal instance only).
  void ASynchronizace();
  void ASynchPolExecute(int current);
  // "Přerušit synchronizaci".
  void AStopSynchrExecute();
  void BtStopSynchrClick();

  void SynchronizeAll(int forced_passes);
  void SynchronizeCurrent(int current, int forced_passes);

  void TimerSynchorTimer();
  void AutoSynchronize();
  void ScheduleAutoSync(double time, std::int64_t wait_ms);
  void StopAutoSync();
  bool SetOnlineState();
  [[nodiscard]] std::string NextSyncText() const;

  [[nodiscard]] bool Running() const { return running_; }
  [[nodiscard]] bool StopRequested() const { return stop_; }

  // One item is stepped at most this often in one run: a step whose answer
  // does not move the item on would otherwise keep the run posting for ever.
  static constexpr int kMaxStepsPerItem = 12;

 private:
  enum class StepOutcome { Done, Failed, Error };
  StepOutcome Step(int index, const ItemFacts& item, std::string& message);
  [[nodiscard]] bool Exhausted(const ItemFacts& item) const;
  [[nodiscard]] bool Due(const ItemFacts& item, int forced_passes, double now) const;
  void EndOfRun(double earliest, const std::string& label_prefix, const std::string& last_message);

  ItemListPort& list_;
  CommunicationPort& step_;
  SyncRunHost& host_;
  SyncRunServices services_;
  bool archive_instance_;
  bool running_ = false;
  bool stop_ = false;
  std::map<std::string, int> steps_;  // per file identifier in the running run
};

}  // namespace pel::clients::kovralink::sync
