/*
 * Moves query items on by exchanging GovTalk messages or stored files with the portal.
 * SynchronizeAll makes passes over the list and SynchronizeItem loops over one item; both pick by
 * server mark, state and due time and leave the exchange to SendItem. SendItem prepares the
 * request, performs it, lets process_answer change the item, and leaves the positions of removed
 * items in removed_. KeepPlace must consume these before a list position is used again. The flag
 * stop_ is shared with RequestStop, which can run while SendItem pumps window messages.
 */
#include "clients/sync/SyncCycle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/dates/S_DATE.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::clients::sync {
namespace {

constexpr double kMsPerDay = 86400000.0;

// An absent field reads as empty text, so it matches neither of the server marks "-" and "-1".
std::string Text(const store::QueryItem::Text& t) { return t.value_or(std::string{}); }

// Changes ASCII letters only; the bytes of accented UTF-8 letters stay as they are.
std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// The scheme may stand anywhere in the text and in either case. The server marks "-", "-1" and "1"
// are not addresses.
bool IsAddress(const std::string& server) {
  const std::string u = Upper(server);
  return u.find("HTTP://") != std::string::npos || u.find("HTTPS://") != std::string::npos;
}

// Times are compared in whole milliseconds: the pass after a wait must not
// find the item a hair early and wait again for nothing.
std::int64_t MsUntil(double when, double now) {
  // Rounds to the nearest millisecond: 0.4 ms ahead gives 0 and counts as due, 0.6 ms gives 1. A
  // negative result means the time has passed.
  return static_cast<std::int64_t>(std::llround((when - now) * kMsPerDay));
}

// A next_time equal to now is due, and so is 0, which lies at the start of the day count.
bool Due(const store::QueryItem& item, double now) { return MsUntil(item.next_time, now) <= 0; }

}  // namespace

// Day, month and hour carry no leading zero, minutes and seconds do: 9 March 2026, five past
// eight, gives "9.3.2026 8:05:00". A value that does not decode gives empty text.
std::string DefaultDateTimeText(double value) {
  core::DateTimeParts p;
  if (!core::DecodeDateTime(value, p)) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d.%d.%04d %d:%02d:%02d", p.day, p.month, p.year, p.hour, p.minute, p.second);
  return buf;
}

// The poll and delete messages differ only in Qualifier and Function; the correlation number names
// the submission meant. Text that XML cannot carry makes the writer throw XmlError, which SendItem
// turns into a failure message.
std::string BuildGovTalkRequest(const store::QueryItem& item, int kind) {
  std::string qualifier;
  std::string function;
  if (kind == kPollMessage) {
    qualifier = "poll";
    function = "submit";
  } else if (kind == kDeleteMessage) {
    qualifier = "request";
    function = "delete";
  } else {
    return {};
  }
  pel::xml::XmlTextWriter x("", {"", "\n"});
  x.Open("GovTalkMessage").Attribute("xmlns", "http://www.govtalk.gov.uk/CM/envelope");
  x.Element("EnvelopeVersion", "2.0");
  x.Open("Header").Open("MessageDetails");
  x.Element("Class", store::QueryKindClass(item.kind));
  x.Element("Qualifier", qualifier);
  x.Element("Function", function);
  x.Element("TransactionID", "").Element("AuditID", "");
  x.Element("CorrelationID", Text(item.correlation_id));
  x.Element("ResponseEndPoint", "").Element("Transformation", "XML").Element("GatewayTimestamp", "");
  x.Close();
  x.Element("SenderDetails", "");
  x.Close();
  x.Open("GovTalkDetails");
  x.Element("Keys", "");
  x.Open("GatewayAdditions").Open("Flags").Element("TimestampVersion", "xmldsig").Close().Close();
  x.Close();
  x.Element("Body", "");
  return x.Finish();
}

SyncCycle::SyncCycle(std::vector<store::QueryItem>& items, SyncHost& host, SyncServices services, bool interactive)
    : items_(items), host_(host), services_(std::move(services)), interactive_(interactive) {}

// Does nothing unless both files exist, which is why SendItem creates them beforehand. The log is
// read whole, extended and written back. The answer's own lines are added for codes below 10, or
// for any code when the program marker is there: code 12 without the marker leaves just the time
// line and the code.
void SyncCycle::AppendCommunicationLog(const std::string& answer_file, const std::string& log_file, int code) {
  if (!services_.exists(answer_file) || !services_.exists(log_file)) return;
  std::vector<std::string> lines = services_.load_lines(log_file);
  lines.emplace_back(" ");
  lines.push_back("  " + DefaultDateTimeText(services_.now()) + std::string(54, '-'));
  lines.emplace_back(" ");
  lines.push_back("Zprac result : " + std::to_string(code));
  if (code < 10 || (services_.program_marker && services_.program_marker())) {
    for (auto& l : services_.load_lines(answer_file)) lines.push_back(std::move(l));
  }
  services_.save_lines(log_file, lines);
}

// Needs the positions highest first, so that an erase does not shift those still to come. With
// removed {5, 2}, index 3 and count 8, position 5 lowers count to 7, then 2 lowers index to 2 and
// count to 6. The list is cleared at the end, so a second call shifts nothing.
void SyncCycle::KeepPlace(std::size_t& index, std::size_t& count) {
  for (const std::size_t at : removed_) {
    if (at < sends_.size()) sends_.erase(sends_.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < index) --index;
    if (at < count) --count;
  }
  removed_.clear();
}

// False makes the calling cycle stop, so true also covers cases where nothing had to be sent. Old
// removals are cleared before the index check, so even a refused call leaves none behind for
// KeepPlace.
bool SyncCycle::SendItem(int index, std::string& message) {
  removed_.clear();
  if (items_.empty() || index < 0 || index >= static_cast<int>(items_.size())) return false;
  store::QueryItem& item = items_[static_cast<std::size_t>(index)];
  const std::string ident = Text(item.file_ident);
  // Kept from before the exchange, since process_answer gets the item by reference and may change
  // its state, yet must know which kind of request was answered.
  const int branch = item.state;
  const std::string r_file = services_.item_file('R', ident);
  const std::string o_file = services_.item_file('O', ident);
  const std::string c_file = services_.item_file('C', ident);
  for (const auto& f : {r_file, o_file, c_file}) {
    // Creates missing files empty; without them AppendCommunicationLog would return without
    // writing.
    if (!services_.exists(f)) services_.save_bytes(f, {});
  }
  const std::string server = Text(item.server);
  // A correlation number XML cannot carry stops the item, the text named.
  const auto prepare_request = [&](int kind) {
    try {
      services_.prepare_text(BuildGovTalkRequest(item, kind), r_file, server);
      return true;
    } catch (const pel::xml::XmlError& e) {
      message = e.what();
      return false;
    }
  };
  switch (branch) {
    case store::kStateWaiting:
      if (!IsAddress(server)) {
        // The mark "-" makes both cycles skip the item from now on. The false returned here also
        // ends the running cycle.
        item.server = "-";
        message = "Chybná adresa odpovědi serveru -" + Text(item.name);
        return false;
      }
      if (!prepare_request(kPollMessage)) return false;
      break;
    case store::kStateReady: {
      long long size = 0;
      try {
        // stoll throws on empty or non-numeric text; the size then counts as 0 and no warning
        // appears.
        size = std::stoll(Text(item.file_size));
      } catch (const std::exception&) {
        size = 0;
      }
      // Exactly 200000 bytes gives no warning, 200001 does. A hidden run is not interrupted.
      if (size > 200000 && interactive_) {
        host_.WarnLargeTransfer("Z důvodu přenosu dat se na okamžik sníží odezva programu.");
      }
      // Puts the next turn two minutes ahead (120000 ms as a fraction of a day) before sending, so
      // the item is not due again at once if the answer sets no other time.
      item.next_time = services_.now() + 120000.0 / kMsPerDay;
      services_.prepare_file(o_file, r_file);
      break;
    }
    case store::kStateFailed:
    case store::kStateDone:
      if (!IsAddress(server)) {
        item.server = "-";
        message = "Chybná adresa odpovědi serveru-" + Text(item.name);
        // A failed item without an address ends the cycle. A done item is closed locally instead:
        // the mark "-1" keeps it from being sent again, and true lets the cycle go on to the next
        // item.
        if (branch == store::kStateFailed) return false;
        item.time_difference = 10;
        item.next_time = 0;
        item.server = "-1";
        item.note = "Zpracování podání ukončeno(není adresa)" + Text(item.note);
        return true;
      }
      if (!prepare_request(kDeleteMessage)) return false;
      break;
    case store::kStateStopped:
      // Nothing is sent for a stopped item, and this is no failure.
      return true;
    default:
      return false;
  }
  if (services_.show_exchange_window && services_.show_exchange_window()) host_.ShowExchangeWindow();
  // Window messages run here, so the stop action can set stop_; SynchronizeAll reads it before
  // taking the next item.
  host_.PumpMessages();
  const bool ok = services_.perform();
  if (ok) {
    SyncServices::Processed done = services_.process_answer(r_file, item, branch);
    AppendCommunicationLog(r_file, c_file, done.code);
    if (!done.decrypted.empty()) services_.save_bytes(services_.item_file('V', ident), done.decrypted);
    // Only now may items go: `item` refers into the list, and the answer's
    // values have been written back through it above. It is not used below.
    if (!done.superseded_by.empty() && services_.remove_superseded)
      removed_ = services_.remove_superseded(done.superseded_by);
  } else {
    // The code -6 stands in the log for a failed exchange. Being below 10, it also brings in
    // whatever lines the answer file holds.
    AppendCommunicationLog(r_file, c_file, -6);
  }
  return ok;
}

// Returns false only for a failed or throwing send; a stop by the user still returns true. The
// forced count is lowered before the first pass: 1 becomes 0, so that pass also sends items not
// yet due, while 0 becomes -1 and only due items go.
bool SyncCycle::SynchronizeAll(int forced_passes) {
  host_.DisarmSyncTimer();
  stop_ = false;
  running_ = true;
  host_.SetCycleRunning(true);
  // Shared end of a cycle with items. Clearing stop_ lets SyncTimerExpired start the next one.
  auto finish = [this] {
    stop_ = false;
    running_ = false;
    host_.SetCycleRunning(false);
    if (services_.finish_store) services_.finish_store();
  };
  if (items_.empty()) {
    stop_ = false;
    running_ = false;
    host_.SetCycleRunning(false);
    return true;
  }
  sends_.assign(items_.size(), 0);
  host_.ShowStatus("Probíhá synchronizace dat s portálem");
  bool failed = false;
  std::string last_message;
  double nearest = 0;
  bool sent = false;
  bool again = false;
  do {
    --forced_passes;
    sent = false;
    again = false;
    nearest = 0;
    // The pass ends at the length the list had at its start; items appended meanwhile wait for a
    // later pass.
    std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (stop_) break;
      if (i >= items_.size()) continue;
      // Items that joined the list during the cycle start with no sends counted.
      if (sends_.size() < items_.size()) sends_.resize(items_.size(), 0);
      // This reference must not be used after SendItem, which may remove items and so move the
      // list's elements.
      const store::QueryItem& item = items_[i];
      const std::string server = Text(item.server);
      if (server == "-") continue;
      const bool due = Due(item, services_.now());
      if ((due || forced_passes >= 0) && server != "-1" && item.state != store::kStateStopped &&
          sends_[i] < kMaxSendsPerItem) {
        sent = true;
        ++sends_[i];
        host_.ShowStatus("Probíhá synchronizace položky : " + Text(item.name));
        bool ok = false;
        try {
          ok = SendItem(static_cast<int>(i), last_message);
        } catch (const std::exception&) {
          host_.ShowStatus("Synchronizace ukončena s chybou.");
          stop_ = true;
          failed = true;
          break;
        }
        // Must run before the loop steps on, or a removal in front of this item would make the
        // pass skip one.
        KeepPlace(i, count);
        if (!ok) {
          host_.ShowStatus("Chyby připojení..synchronizace ukončena.");
          stop_ = true;
          failed = true;
          break;
        }
        host_.ShowStatus("Hledá se další položka pro odeslání.");
        continue;
      }
      // A stopped item never becomes due by itself: counting it would make
      // the passes run again at once for ever; nor does an item that has
      // had its sends in this cycle.
      if (server != "-1" && item.state != store::kStateStopped && sends_[i] < kMaxSendsPerItem &&
          (nearest == 0 || item.next_time < nearest)) {
        nearest = item.next_time;
      }
    }
    // A pass that sent something is repeated anyway, as answers may have made items due. After an
    // idle pass the cycle waits itself for a time under two seconds: 1500 ms is slept through,
    // 2000 ms is left to the timer.
    if (!stop_ && !sent && nearest != 0) {
      const double now = services_.now();
      // The clock moves on during the pass, so an item found early may be due by now.
      if (MsUntil(nearest, now) <= 0) {
        again = true;
      } else {
        const std::int64_t ms = MsUntil(nearest, now);
        if (ms < 2000) {
          if (services_.sleep_ms) services_.sleep_ms(ms);
          again = true;
        }
      }
    }
  } while (!stop_ && (sent || again));

  if (stop_) {
    host_.ShowStatus("Synchronizace přerušena. " + last_message);
  } else {
    host_.ShowStatus("Synchronizace ukončena.");
    if (services_.save_list) services_.save_list();
    // The last pass sent nothing, so nearest was gathered over the whole list; 0 means no item is
    // waiting.
    if (nearest != 0) {
      const std::string when = DefaultDateTimeText(nearest);
      // The time may have passed since it was measured, so the delay is held at 0 or more.
      host_.ArmSyncTimer(when, std::max<std::int64_t>(0, MsUntil(nearest, services_.now())));
      host_.SetNextSyncLabel("Další synchronizace:" + when);
    } else {
      host_.SetNextSyncLabel("");
    }
  }
  finish();
  return !failed;
}

// Repeats the exchange for as long as the item is due, with its own send counter instead of
// sends_. Forced passes count down as in SynchronizeAll, once for each turn of the loop.
void SyncCycle::SynchronizeItem(int index, int forced_passes) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  stop_ = false;
  running_ = true;
  host_.SetCycleRunning(true);
  std::optional<double> next;
  std::string message;
  for (int sends = 0;;) {
    host_.ShowStatus("Probíhá synchronizace dat s portálem");
    const store::QueryItem& item = items_[static_cast<std::size_t>(index)];
    const std::string server = Text(item.server);
    if (server == "-") break;
    --forced_passes;
    const bool due = Due(item, services_.now());
    if ((due || forced_passes >= 0) && server != "-1" && item.state != store::kStateStopped) {
      if (sends >= kMaxSendsPerItem) break;
      ++sends;
      host_.ShowStatus("Probíhá synchronizace položky : " + Text(item.name));
      bool ok = false;
      try {
        ok = SendItem(index, message);
      } catch (const std::exception&) {
        host_.ShowStatus("Synchronizace ukončena s chybou." + message);
        stop_ = true;
        break;
      }
      // Removals in front of the item move it: index 4 with removed {6, 1} becomes 3. The end
      // position is there only because KeepPlace asks for one.
      std::size_t place = static_cast<std::size_t>(index), end = items_.size();
      KeepPlace(place, end);
      index = static_cast<int>(place);
      if (!ok) {
        host_.ShowStatus("Chyby připojení..synchronizace ukončena.");
        stop_ = true;
        break;
      }
      continue;
    }
    // A stopped item stays where it is (waiting for it would never end).
    if (server == "-1" || item.state == store::kStateStopped) break;
    next = item.next_time;
    const std::int64_t ms = MsUntil(*next, services_.now());
    // A wait under a second is slept through and the item looked at again; a longer one is left to
    // the timer armed below.
    if (ms < 1000) {
      if (services_.sleep_ms) services_.sleep_ms(std::max<std::int64_t>(0, ms));
      continue;
    }
    break;
  }
  if (stop_) {
    host_.ShowStatus("Synchronizace přerušena.");
  } else {
    host_.ShowStatus("Synchronizace ukončena.");
    // The sent item changed: keep it even when no full cycle follows.
    if (services_.save_list) services_.save_list();
    if (next) {
      const std::string when = DefaultDateTimeText(*next);
      host_.ArmSyncTimer(when, std::max<std::int64_t>(0, MsUntil(*next, services_.now())));
      host_.SetNextSyncLabel("Další synchronizace :" + when);
    } else {
      host_.SetNextSyncLabel("");
    }
  }
  stop_ = true;
  running_ = false;
  host_.SetCycleRunning(false);
}

// Without a check service the client counts as offline.
bool SyncCycle::IsOnline() {
  const bool on = services_.is_online ? services_.is_online() : false;
  host_.ShowLineState(on);
  return on;
}

// An interactive user may go on although offline; a hidden run gives up with a message, a notice
// and a shorter end interval. The item actions are enabled again on both paths.
void SyncCycle::StartSynchronization() {
  host_.DisarmSyncTimer();
  host_.SetItemActionsEnabled(false);
  const bool go = IsOnline() ||
                  (interactive_ && services_.ask_yes_no &&
                   services_.ask_yes_no("Pravděpodobně jste v offline režimu, opravdu chcete pokračovat v synchronizaci ?"));
  if (go) {
    const bool ok = SynchronizeAll(1);
    if (!ok && !interactive_ && services_.desktop_notice) {
      services_.desktop_notice("Chyba při automatickém stahování e-neschopenek.");
    }
    host_.SetItemActionsEnabled(true);
    return;
  }
  host_.SetItemActionsEnabled(true);
  if (interactive_) return;
  if (services_.message) services_.message("Dotaz na e-neschopenky nelze vytvořit, jste offline.", 'E');
  if (services_.desktop_notice) services_.desktop_notice("Chyba při automatickém stahování e-neschopenek( jste offline ).");
  end_interval_ = 30000;
}

// Window messages pumped during an exchange can bring the timer here while a cycle runs; running_
// keeps a second cycle from starting inside the first.
void SyncCycle::RunAutomaticSynchronization() {
  host_.DisarmSyncTimer();
  if (running_) {
    host_.ShowStatus("Automatická synchronizace nemohla být provedena");
    return;
  }
  host_.SetItemActionsEnabled(false);
  try {
    SynchronizeAll(0);
  } catch (...) {
    // The actions must come back even when the cycle throws, or the list would stay disabled.
    host_.SetItemActionsEnabled(true);
    throw;
  }
  host_.SetItemActionsEnabled(true);
}

void SyncCycle::SyncTimerExpired() {
  host_.SetNextSyncLabel("");
  if (stop_) return;
  // Read on expiry, so a change of the setting after the timer was armed still counts.
  if (services_.automatic_sync_disabled && services_.automatic_sync_disabled()) {
    host_.DisarmSyncTimer();
    return;
  }
  host_.ShowStatus("Spuštěna automatická synchronizace dat s portálem");
  RunAutomaticSynchronization();
}

// The flag is read between items; stop_exchange is for the exchange under way.
void SyncCycle::RequestStop() {
  stop_ = true;
  if (services_.stop_exchange) services_.stop_exchange();
}

// The first overdue item decides the text at once; otherwise the earliest time is shown. Items
// marked "-" or "-1" give none.
std::string SyncCycle::NextSyncText() const {
  const double now = services_.now();
  std::optional<double> earliest;
  for (const auto& item : items_) {
    const std::string server = Text(item.server);
    if (server == "-") continue;
    if (item.next_time < now && server != "-1" && item.state != store::kStateStopped) return "Nutno synchronizovat";
    if (server != "-1" && (!earliest || item.next_time < *earliest)) earliest = item.next_time;
  }
  if (earliest) return "Další synchronizace :" + DefaultDateTimeText(*earliest);
  return {};
}

}  // namespace pel::clients::sync
