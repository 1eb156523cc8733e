/*
 * Stands in for the window and the portal, so that a test can run the cycle without network, disk
 * or real waiting. Services returns closures over one FakeWorld: preparing a message fills
 * pending, perform records it in sent and asks portal, and process_answer passes the item to
 * process. FakeHost records what the cycle shows and arms. The world must outlive the services and
 * stay at its address, since the closures hold a pointer to it.
 */
#pragma once
// In-memory host and services for the cycle's tests: a clock the test
// moves, files by name, and a scripted portal that answers each prepared
// message through a function of the test.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "clients/answers/AnswerDecoder.h"
#include "clients/sync/SyncCycle.h"

namespace pel::clients::sync::testing {

// All times fall on one fixed day, 10 March 2026, so tests differ only in the time of day.
inline double At(int hour, int minute, int second = 0) {
  return answers::DayCount({2026, 3, 10, hour, minute, second});
}
// One second as a fraction of a day: At(10, 0) + 90 * kSecond is 10:01:30, up to rounding.
inline constexpr double kSecond = 1.0 / 86400.0;

struct FakeHost : SyncHost {
  std::vector<std::string> statuses;
  // Differs from the empty text the cycle sets, so a test can tell a cleared label from one never
  // touched.
  std::string label = "unset";
  // One entry for each call; a completed cycle adds true, then false.
  std::vector<bool> running;
  std::vector<std::pair<std::string, std::int64_t>> armed;
  int disarmed = 0;
  int warnings = 0;
  std::vector<bool> line_states;
  // Runs after the request is prepared and before perform, the place where a test can press stop
  // in the middle of a send.
  std::function<void()> on_pump;
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }
  void SetNextSyncLabel(const std::string& text) override { label = text; }
  void SetCycleRunning(bool r) override { running.push_back(r); }
  void SetItemActionsEnabled(bool) override {}
  void ArmSyncTimer(const std::string& when, std::int64_t ms) override { armed.emplace_back(when, ms); }
  void DisarmSyncTimer() override { ++disarmed; }
  void ShowLineState(bool online) override { line_states.push_back(online); }
  void PumpMessages() override {
    if (on_pump) on_pump();
  }
  void WarnLargeTransfer(const std::string&) override { ++warnings; }
  // Compares whole texts, so a status with an item name must be given in full.
  [[nodiscard]] bool Shown(const std::string& text) const {
    for (const auto& s : statuses)
      if (s == text) return true;
    return false;
  }
};

// One prepared message as the portal saw it.
struct Sent {
  std::string kind;  // "file" or "text"
  std::string what;  // the file name, or the message text
  // Empty for a file message, as prepare_file gets no address.
  std::string address;
  std::string answer_file;
};

// By default the portal accepts everything without writing an answer, and the processing returns
// code 0 and leaves the item alone. A waiting item that is due then stays due and is sent until
// kMaxSendsPerItem ends it.
struct FakeWorld {
  double now = At(10, 0);
  std::map<std::string, std::string> files;
  std::vector<Sent> sent;
  std::vector<std::int64_t> sleeps;
  bool online = true;
  bool prog_marker = false;
  bool auto_disabled = false;
  int saves = 0;
  std::vector<std::pair<std::string, char>> messages;
  std::vector<std::string> notices;
  bool answer_yes = false;
  // The portal: true when it answered (the answer is written to the
  // answer file by the test's function).
  std::function<bool(const Sent&, FakeWorld&)> portal = [](const Sent&, FakeWorld&) { return true; };
  // The answer processing: the test moves the item.
  std::function<SyncServices::Processed(const std::string&, store::QueryItem&, int)> process =
      [](const std::string&, store::QueryItem&, int) { return SyncServices::Processed{}; };
  std::function<void()> on_stop;
  // Holds just the message prepared last; perform copies it into sent.
  Sent pending;

  SyncServices Services() {
    SyncServices s;
    s.now = [this] { return now; };
    // Moves the clock instead of waiting: a sleep of 1500 ms puts now 1.5 seconds ahead, so the
    // item waited for becomes due.
    s.sleep_ms = [this](std::int64_t ms) {
      sleeps.push_back(ms);
      now += static_cast<double>(ms) / 86400000.0;
    };
    // Kind 'R' and ident "1" give "R1"; items with the same ident therefore share their files.
    s.item_file = [](char kind, const std::string& id) { return std::string(1, kind) + id; };
    s.exists = [this](const std::string& f) { return files.count(f) != 0; };
    s.load_lines = [this](const std::string& f) {
      std::vector<std::string> out;
      std::string line;
      // A last line without a line end is kept, and blank lines between others too: "a", an empty
      // line and "b" come back as three.
      for (char c : files[f]) {
        if (c == '\n') {
          out.push_back(line);
          line.clear();
        } else {
          line += c;
        }
      }
      if (!line.empty()) out.push_back(line);
      return out;
    };
    s.save_lines = [this](const std::string& f, const std::vector<std::string>& lines) {
      std::string text;
      for (const auto& l : lines) text += l + "\n";
      files[f] = text;
    };
    s.save_bytes = [this](const std::string& f, const std::string& b) { files[f] = b; };
    s.program_marker = [this] { return prog_marker; };
    s.prepare_text = [this](const std::string& text, const std::string& answer, const std::string& address) {
      pending = {"text", text, address, answer};
    };
    s.prepare_file = [this](const std::string& file, const std::string& answer) {
      pending = {"file", file, "", answer};
    };
    s.perform = [this] {
      // Recorded before the portal decides, so failed exchanges are in sent as well.
      sent.push_back(pending);
      return portal(pending, *this);
    };
    s.stop_exchange = [this] {
      if (on_stop) on_stop();
    };
    s.process_answer = [this](const std::string& f, store::QueryItem& item, int branch) {
      return process(f, item, branch);
    };
    s.is_online = [this] { return online; };
    s.save_list = [this] { ++saves; };
    s.finish_store = [] {};
    s.show_exchange_window = [] { return false; };
    s.automatic_sync_disabled = [this] { return auto_disabled; };
    s.message = [this](const std::string& t, char k) { messages.emplace_back(t, k); };
    s.ask_yes_no = [this](const std::string&) { return answer_yes; };
    s.desktop_notice = [this](const std::string& t) { notices.push_back(t); };
    return s;
  }
};

// The size of 100 stays below the warning limit. Items that need separate files must be given
// different idents.
inline store::QueryItem Item(const std::string& name, int state, const std::string& server, double next,
                             const std::string& ident = "1") {
  store::QueryItem item;
  item.name = name;
  item.state = state;
  item.server = server;
  item.next_time = next;
  item.file_ident = ident;
  item.kind = store::kKindDzdpn;
  item.correlation_id = "-";
  item.note = "";
  item.file_size = "100";
  return item;
}

}  // namespace pel::clients::sync::testing
