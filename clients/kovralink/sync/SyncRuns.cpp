/*
 * Steps items through the communication port until no item is due any more, then either ends or
 * arms a timer for the earliest waiting item. A user start or the timer leads into a run; the run
 * asks Due for each item, makes the exchange in Step and hands the earliest waiting time to
 * EndOfRun. The stop flag is shared: the stop action and a failed step both set it, the loops test
 * it, and EndOfRun reads it to choose the closing text. The running flag keeps a second run from
 * starting while a step lets timers and actions in.
 */
#include "clients/kovralink/sync/SyncRuns.h"

#include <cmath>
#include <exception>

#include "clients/sync/SyncCycle.h"

namespace pel::clients::kovralink::sync {

namespace {

constexpr double kMsPerDay = 86400000.0;
// One millisecond more than the margin in Due, so that an item waited for is due when the sleep
// ends.
constexpr std::int64_t kDueMarginMs = 2;

// Times are fractions of days, so one second is 1/86400 and gives 1000 here. The result is
// negative when `to` lies before `from`.
std::int64_t ms_between(double from, double to) { return static_cast<std::int64_t>(std::llround((to - from) * kMsPerDay)); }

std::string time_text(double value) { return clients::sync::DefaultDateTimeText(value); }

}  // namespace

SyncRuns::SyncRuns(ItemListPort& list, CommunicationPort& step, SyncRunHost& host, SyncRunServices services,
                   bool archive_instance)
    : list_(list), step_(step), host_(host), services_(std::move(services)), archive_instance_(archive_instance) {}

// True from the twelfth step on. The count hangs on the file identifier, not on the list index, so
// it holds when the list changes during a run.
bool SyncRuns::Exhausted(const ItemFacts& item) const {
  const auto it = steps_.find(item.file_id);
  return it != steps_.end() && it->second >= kMaxStepsPerItem;
}

bool SyncRuns::Due(const ItemFacts& item, int forced_passes, double now) const {
  if (item.address == "-" || item.address == "-1" || item.state == kStateStopped) return false;
  if (Exhausted(item)) return false;
  // A pass is forced while the counter, already lowered for this pass, is not negative. With 1
  // passed in, the first pass sees 0 and takes items whatever their time; the second sees -1 and
  // goes by time. With 0 passed in, no pass is forced.
  return forced_passes >= 0 || item.next_time < now - 1.0 / kMsPerDay;
}

SyncRuns::StepOutcome SyncRuns::Step(int index, const ItemFacts& item, std::string& message) {
  host_.ShowStatus("Probíhá synchronizace položky : " + item.name);
  // Counted before the exchange, so a step that fails or throws uses up an attempt too.
  ++steps_[item.file_id];
  try {
    if (!step_.CommunicateItem(index, message)) return StepOutcome::Failed;
  } catch (const std::exception& e) {
    message = e.what();
    return StepOutcome::Error;
  }
  return StepOutcome::Done;
}

void SyncRuns::ASynchronizace() {
  if (archive_instance_) return;
  StopAutoSync();
  host_.EnableSyncActions(false);
  // The online check comes first because it also refreshes the indicator; the question is put only
  // when it reports offline. Without a question service, offline means no run.
  if (SetOnlineState() ||
      (services_.ask_yes_no &&
       services_.ask_yes_no("Pravděpodobně jste v offline režimu, opravdu chcete pokračovat v synchronizaci ?")))
    SynchronizeAll(1);
  host_.EnableSyncActions(true);
}

void SyncRuns::ASynchPolExecute(int current) {
  if (archive_instance_) return;
  StopAutoSync();
  host_.EnableSyncActions(false);
  if (SetOnlineState() ||
      (services_.ask_yes_no &&
       services_.ask_yes_no("Pravděpodobně jste v offline režimu, opravdu chcete pokračovat v synchronizaci ?")))
    SynchronizeCurrent(current, 1);
  host_.EnableSyncActions(true);
}

void SyncRuns::AStopSynchrExecute() {
  // The flag is set before the transfer is broken off, so the run's loop finds it already set when
  // the interrupted step returns.
  BtStopSynchrClick();
  step_.StopTransfer();
}

void SyncRuns::BtStopSynchrClick() {
  if (stop_) return;
  stop_ = true;
  host_.ShowStatus("Čeká se na ukončení synchronizace dat s portálem.");
  host_.SetStopActionEnabled(false);
}

void SyncRuns::SynchronizeAll(int forced_passes) {
  if (running_ || host_.Closing()) return;
  running_ = true;
  StopAutoSync();
  stop_ = false;
  // The step counts belong to one run; without clearing them, items exhausted in the last run
  // would be passed over in this one.
  steps_.clear();
  host_.SetSyncActionEnabled(false);
  host_.SetStopActionEnabled(true);

  double earliest = 0;
  std::string last_message;
  if (list_.ItemCount() > 0) {
    host_.ShowStatus("Probíhá synchronizace dat s portálem");
    bool another = true;
    while (another && !stop_) {
      another = false;
      --forced_passes;
      bool stepped = false;
      // Collected afresh in each pass, since steps may have moved the times seen in the pass
      // before.
      earliest = 0;
      // Steps may add items (a list answer re-creates missing ones): the
      // count is read again for every item.
      for (int i = 0; i < list_.ItemCount() && !stop_; ++i) {
        const ItemFacts item = list_.Facts(i);
        if (item.address == "-") continue;
        if (Due(item, forced_passes, services_.now())) {
          stepped = true;
          std::string message;
          const StepOutcome outcome = Step(i, item, message);
          if (outcome == StepOutcome::Failed) {
            host_.ShowStatus("Chyby připojení..synchronizace ukončena.");
            last_message = message;
            stop_ = true;
          } else if (outcome == StepOutcome::Error) {
            host_.ShowStatus("Synchronizace ukončena s chybou.");
            last_message = message;
            stop_ = true;
          } else {
            host_.ShowStatus("Hledá se další položka pro odeslání.");
          }
        } else if (item.address != "-1" && !Exhausted(item)) {
          if (earliest == 0 || earliest > item.next_time) earliest = item.next_time;
        }
      }
      if (stop_) break;
      // After a pass with steps the list is gone through again at once, because an answer may have
      // made an item due or given it a new time. Only a pass without any step leads to waiting or
      // to the end.
      if (stepped) {
        another = true;
      } else if (earliest != 0) {
        // An item is due only once its time lies more than 1 ms back: the
        // wait covers that margin rather than spinning through passes.
        const std::int64_t wait = ms_between(services_.now(), earliest) + kDueMarginMs;
        // The margin is included in the comparison: an item 1997 ms ahead gives 1999 and is waited
        // for, one 1998 ms ahead gives 2000 and is left to the timer.
        if (wait < kWaitWithinRunMs) {
          if (services_.sleep_ms) services_.sleep_ms(wait > 0 ? wait : kDueMarginMs);
          another = true;
        }
      }
    }
  }
  // Must come before the stop flag is cleared below, as the flag decides between the interrupted
  // and the finished ending.
  EndOfRun(earliest, "Další synchronizace:", last_message);

  stop_ = false;
  host_.SetStopActionEnabled(false);
  list_.SetModified();
  // Reached after stopped and failed runs as well, so what the earlier steps changed is still
  // saved.
  if (!list_.SaveList()) host_.ShowStatus("Seznam položek se nepodařilo uložit.");
  if (!host_.Closing()) host_.SetSyncActionEnabled(true);
  running_ = false;
  // A close asked for during the run is carried out last, when the running flag is already down.
  if (host_.Closing()) host_.CloseWindow();
}

// A stopped run arms no timer and leaves the state label alone. An `earliest` of 0 means that no
// item is waiting.
void SyncRuns::EndOfRun(double earliest, const std::string& label_prefix, const std::string& last_message) {
  if (stop_) {
    host_.ShowStatus("Synchronizace přerušena. " + last_message);
    return;
  }
  host_.ShowStatus("Synchronizace ukončena.");
  if (earliest == 0) {
    host_.SetStateLabel("");
    return;
  }
  if (services_.automatic_sync_forbidden && services_.automatic_sync_forbidden()) {
    if (services_.message) services_.message("Další synchronizace může proběhnout :" + time_text(earliest), 'I');
  } else {
    const std::int64_t wait = ms_between(services_.now(), earliest);
    // A time that has passed meanwhile still gets a positive delay of 1 ms.
    ScheduleAutoSync(earliest, wait > 0 ? wait : 1);
  }
  host_.SetStateLabel(label_prefix + time_text(earliest));
}

void SyncRuns::SynchronizeCurrent(int current, int forced_passes) {
  if (host_.Closing() || current < 0 || current >= list_.ItemCount()) {
    if (host_.Closing()) host_.CloseWindow();
    return;
  }
  if (running_) return;
  running_ = true;
  stop_ = false;
  steps_.clear();
  host_.SetSyncActionEnabled(false);
  host_.SetStopActionEnabled(true);
  double earliest = 0;
  std::string last_message;
  bool another = true;
  // The index is tested against the count on each pass, because a step may change the list.
  while (another && !stop_ && current < list_.ItemCount()) {
    another = false;
    host_.ShowStatus("Probíhá synchronizace dat s portálem");
    --forced_passes;
    const ItemFacts item = list_.Facts(current);
    if (item.address == "-") break;
    if (Due(item, forced_passes, services_.now())) {
      std::string message;
      const StepOutcome outcome = Step(current, item, message);
      if (outcome == StepOutcome::Failed) {
        host_.ShowStatus("Chyby připojení..synchronizace ukončena.");
        last_message = message;
        stop_ = true;
      } else if (outcome == StepOutcome::Error) {
        host_.ShowStatus("Synchronizace ukončena s chybou." + message);
        last_message = message;
        stop_ = true;
      } else {
        // The item's facts are read again after a good step, so one run can carry it through
        // several states until it has to wait too long or reaches the step limit.
        another = true;
      }
    } else if (item.address != "-1") {
      earliest = item.next_time;
      const std::int64_t wait = ms_between(services_.now(), earliest) + kDueMarginMs;
      // An exhausted item is not waited for, since Due would refuse it again and the loop would
      // never end.
      if (wait < kWaitWithinCurrentRunMs && !Exhausted(item)) {
        if (services_.sleep_ms) services_.sleep_ms(wait > 0 ? wait : kDueMarginMs);
        another = true;
      }
    }
  }
  EndOfRun(earliest, "Další synchronizace :", last_message);
  stop_ = false;
  host_.SetStopActionEnabled(false);
  if (!host_.Closing()) host_.SetSyncActionEnabled(true);
  running_ = false;
}

void SyncRuns::ScheduleAutoSync(double time, std::int64_t wait_ms) {
  host_.StartSyncTimer(wait_ms, " Automatická synchronizace na : " + time_text(time));
}

void SyncRuns::StopAutoSync() { host_.StopSyncTimer(); }

void SyncRuns::TimerSynchorTimer() {
  host_.SetStateLabel("");
  if (host_.Closing()) return;
  if (archive_instance_) {
    stop_ = true;
    StopAutoSync();
    return;
  }
  if (stop_) return;
  // Asked again when the timer fires, as the setting may have changed since it was armed.
  if (services_.automatic_sync_forbidden && services_.automatic_sync_forbidden()) {
    StopAutoSync();
    return;
  }
  host_.ShowStatus("Spuštěna automatická synchronizace dat s portálem");
  AutoSynchronize();
}

void SyncRuns::AutoSynchronize() {
  StopAutoSync();
  if (running_ || !host_.SyncActionEnabled()) {
    host_.ShowStatus("Automatická synchronizace nemohla být provedena");
    return;
  }
  host_.EnableSyncActions(false);
  // Passing 0 keeps to items whose time has come. When the run ends normally, EndOfRun may arm the
  // timer again, which keeps the automatic cycle going.
  SynchronizeAll(0);
  host_.EnableSyncActions(true);
}

bool SyncRuns::SetOnlineState() {
  const bool online = services_.is_online && services_.is_online();
  host_.SetOnlineIndicator(online);
  return online;
}

std::string SyncRuns::NextSyncText() const {
  const double now = services_.now();
  double earliest = 0;
  for (int i = 0; i < list_.ItemCount(); ++i) {
    const ItemFacts item = list_.Facts(i);
    if (item.address == "-") continue;
    // Uses the same 1 ms margin as Due, and the first overdue item settles the answer without
    // looking at the rest.
    if (item.address != "-1" && item.state != kStateStopped && item.next_time < now - 1.0 / kMsPerDay)
      return "Nutno synchronizovat";
    if (item.address != "-1" && (earliest == 0 || item.next_time < earliest)) earliest = item.next_time;
  }
  return earliest == 0 ? std::string() : "Další synchronizace :" + time_text(earliest);
}

}  // namespace pel::clients::kovralink::sync
