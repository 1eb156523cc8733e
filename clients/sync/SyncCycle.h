#pragma once
// The engine that moves the sick-leave client's query items along: one
// exchange for one item (send, poll or delete), the cycle over all items,
// the single-item cycle, the automatic start of cycles and the recurring
// queries. The window (query list view, timers, status bar) is a host that
// the cycle talks to through `SyncHost`; the exchange, the answer processing
// and the item files are `SyncServices`, wired by the client assembly. No Qt.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clients/store/QueryList.h"

namespace pel::clients::sync {

// The window side. Every call comes on the window's (main) thread.
class SyncHost {
 public:
  virtual ~SyncHost() = default;
  // The status bar's third panel (the cycle passes the text without the
  // leading blank; the host puts it there).
  virtual void ShowStatus(const std::string& text) = 0;
  // The label under the list ("Další synchronizace:..." or empty).
  virtual void SetNextSyncLabel(const std::string& text) = 0;
  // True while a cycle runs: the synchronize action is disabled and the
  // stop action enabled; false restores them.
  virtual void SetCycleRunning(bool running) = 0;
  // The item actions of the list (disabled while a started cycle runs).
  virtual void SetItemActionsEnabled(bool enabled) = 0;
  // The automatic timer: fire once after `ms`; `when_text` is the armed
  // time in the default date-time format (for the hints of the clock).
  virtual void ArmSyncTimer(const std::string& when_text, std::int64_t ms) = 0;
  virtual void DisarmSyncTimer() = 0;
  // The line-state circle after an online check.
  virtual void ShowLineState(bool online) = 0;
  // Lets pending window messages run (the stop action among them).
  virtual void PumpMessages() = 0;
  // Shows the exchange window before a transfer (when the setting says so).
  virtual void ShowExchangeWindow() {}
  // "Z důvodu přenosu dat se na okamžik sníží odezva programu." with OK.
  virtual void WarnLargeTransfer(const std::string& text) = 0;
};

// What the cycle uses of the other parts of the client; the client
// assembly fills it from the real store, exchange and answer processing.
struct SyncServices {
  // The local time as a date-time number (days since 30.12.1899).
  std::function<double()> now;
  // Sleeps on the main thread (a pass waits for an item due in < 2 s).
  std::function<void(std::int64_t ms)> sleep_ms;
  // Item files by kind letter ('R', 'O', 'C', 'E', 'V') and file ident:
  // the store's entry name, whether it exists, its lines/bytes.
  std::function<std::string(char kind, const std::string& file_ident)> item_file;
  std::function<bool(const std::string& file)> exists;
  std::function<std::vector<std::string>(const std::string& file)> load_lines;
  std::function<void(const std::string& file, const std::vector<std::string>& lines)> save_lines;
  std::function<void(const std::string& file, const std::string& bytes)> save_bytes;
  // Whether "Prog.SET" lies in the client folder (full answers in the C file).
  std::function<bool()> program_marker;
  // The exchange: prepare a text message to an address, or the file
  // message of a stored envelope, both answering into `answer_file`; then
  // perform it (true when the answer was stored). `stop` is the stop action.
  std::function<void(const std::string& text, const std::string& answer_file, const std::string& address)>
      prepare_text;
  std::function<void(const std::string& file, const std::string& answer_file)> prepare_file;
  std::function<bool()> perform;
  std::function<void()> stop_exchange;
  // Answer processing of the R file for the item and the branch (the
  // state the item had): the result code and the decrypted text, if any.
  struct Processed {
    int code = 0;
    std::string decrypted;
    // The trimmed name of an answered monthly query whose answer makes the
    // other items of its month superfluous (empty: none).
    std::string superseded_by{};
  };
  std::function<Processed(const std::string& answer_file, store::QueryItem& item, int branch)> process_answer;
  // Removes the items that the answer to the monthly query of this name
  // makes superfluous, with their files; the answered item stays. The
  // positions the removed items had, highest first. The cycle asks only
  // after the answered item has its values back, and keeps its place.
  std::function<std::vector<std::size_t>(const std::string& name)> remove_superseded;
  // The online check (a short connect to the portal host).
  std::function<bool()> is_online;
  // Saves the query list ("main.dat"); after a cycle the store is saved and
  // its automatic saving switched on again.
  std::function<void()> save_list;
  std::function<void()> finish_store;
  // Settings read at each use.
  std::function<bool()> show_exchange_window;  // "Zobrazovat okno během komunikace"
  std::function<bool()> automatic_sync_disabled;  // "Zakázat automatickou synchronizaci dat"
  // The client's message routine and desktop notification.
  std::function<void(const std::string& text, char kind)> message;
  std::function<bool(const std::string& text)> ask_yes_no;
  std::function<void(const std::string& text)> desktop_notice;
};

// Kinds of the built messages.
inline constexpr int kPollMessage = 1;
inline constexpr int kDeleteMessage = 2;

// The poll (1) or delete (2) GovTalk message for an item; empty for any
// other kind.
[[nodiscard]] std::string BuildGovTalkRequest(const store::QueryItem& item, int kind);

class SyncCycle {
 public:
  SyncCycle(std::vector<store::QueryItem>& items, SyncHost& host, SyncServices services, bool interactive);

  // One exchange for one item; `message` gets the text of a failure.
  bool SendItem(int index, std::string& message);
  // The cycle over all items; 1 forced pass (user, new item) or 0 (timed).
  bool SynchronizeAll(int forced_passes);
  // The same for one item (the selected one; -1 does nothing).
  void SynchronizeItem(int index, int forced_passes);
  // Online check, then the full cycle with one forced pass.
  void StartSynchronization();
  // The timer's cycle (no forced pass); refused while a cycle runs.
  void RunAutomaticSynchronization();
  // The automatic timer expired.
  void SyncTimerExpired();
  // The stop action "Přerušit synchronizaci" (also stops the exchange).
  void RequestStop();
  [[nodiscard]] bool StopRequested() const { return stop_; }
  [[nodiscard]] bool Running() const { return running_; }
  // A hidden run shown by a command becomes interactive.
  void SetInteractive(bool on) { interactive_ = on; }
  bool IsOnline();
  // "Nutno synchronizovat", "Další synchronizace :<time>" or empty.
  [[nodiscard]] std::string NextSyncText() const;
  // Appends the exchange's answer and result code to the item's C file.
  void AppendCommunicationLog(const std::string& answer_file, const std::string& log_file, int code);

  // The hidden run ends sooner after an offline automatic run (ms, or none).
  [[nodiscard]] std::optional<std::int64_t> RequestedEndInterval() const { return end_interval_; }

  // One item is sent at most this often in one cycle: an answer that does
  // not move the item on would otherwise keep the cycle posting for ever.
  static constexpr int kMaxSendsPerItem = 12;

 private:
  std::vector<store::QueryItem>& items_;
  SyncHost& host_;
  SyncServices services_;
  bool interactive_;
  bool stop_ = false;
  bool running_ = false;
  std::optional<std::int64_t> end_interval_;
  std::vector<int> sends_;  // per item in the running cycle
  // The positions the last send step removed from the list, highest first.
  std::vector<std::size_t> removed_;
  // Moves a position of the running pass (and the pass's end) past the
  // items the last send step removed; the per-item sends move with them.
  void KeepPlace(std::size_t& index, std::size_t& count);
};

// The date-time number in the client's default format "d.m.yyyy h:nn:ss".
[[nodiscard]] std::string DefaultDateTimeText(double value);

}  // namespace pel::clients::sync
