#pragma once
// One exchange with the portal at a time: a prepared message (a file of the
// client's store, or a text) is posted to an address on a worker thread
// while the caller's thread keeps its window alive through a pump; the
// answer, or the error line, is kept as the lines of the communication text
// and written to the communication file of the store whatever happened.
// Failures never raise to the caller: they end as false with "Error : ..."
// in those lines and a report through the client's message routine.

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "clients/exchange/portal_post.h"

namespace pel::clients::exchange {

// The client's local store as the exchange needs it; the client wires its
// own store in.
class ExchangeStore {
 public:
  virtual ~ExchangeStore() = default;
  [[nodiscard]] virtual bool Exists(const std::string& name) = 0;
  // The file's bytes; throws when it cannot be read.
  [[nodiscard]] virtual std::string Load(const std::string& name) = 0;
  // Writes the lines as the store's text file (creating it); may throw.
  virtual void SaveLines(const std::string& name, const std::vector<std::string>& lines) = 0;
};

// The client's message routine: text and kind letter ('E', 'W', 'I').
using MessageRoute = std::function<void(const std::string& text, char kind)>;

// What a send reads from the settings, again at every send.
struct ExchangeSettings {
  ConnectionSettings connection;
  std::string submission_address;  // where a file message goes
};

// The caller's notifications, each called on the caller's thread with the
// tag given to Send: before the transfer starts, repeatedly while it runs,
// and after it ended.
struct ExchangeHooks {
  std::function<void(int)> before;
  std::function<void(int)> waiting;
  std::function<void(int)> after;
};

enum class ClientKind {
  SickLeave,   // a failure is an error report
  Submission,  // an "Unprocessable Entity" answer is the portal's verdict, other failures warnings
};

class PortalExchange {
 public:
  PortalExchange(ExchangeStore& store, MessageRoute route, ClientKind kind = ClientKind::SickLeave);
  ~PortalExchange();
  PortalExchange(const PortalExchange&) = delete;
  PortalExchange& operator=(const PortalExchange&) = delete;

  void SetSettingsSource(std::function<ExchangeSettings()> source) { settings_ = std::move(source); }

  // A file of the store to the submission address of the settings.
  bool SendSoubor(const std::string& file, const std::string& communication_file);
  // A text to the given address.
  bool SendString(const std::string& text, const std::string& communication_file, const std::string& address);
  // Performs the prepared exchange; `pump` runs while the worker posts.
  // True when it was not stopped, did not fail and the answer was kept.
  bool Send(int tag, const std::function<void()>& pump = {}, const RequestShape& shape = {});
  // Ends the prepared exchange without posting: the line is the whole
  // communication text and is written to the communication file. True
  // unless a stop or a failure left the flag set.
  bool EndWithLine(const std::string& line);
  // The stop button, on the caller's thread (from the pump while a send
  // waits): the flag itself is atomic, the stop-button callback runs here.
  void Stop();

  [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
  [[nodiscard]] const std::string& TextToSend() const { return text_; }
  [[nodiscard]] bool StopEnabled() const { return stop_enabled_; }
  [[nodiscard]] int StopTag() const { return stop_.Tag(); }

  ExchangeHooks hooks;
  // The status panel's text ("Odpojeno" when a transfer ended) and the
  // state of the stop button, for the window that shows the exchange.
  std::function<void(const std::string&)> on_status;
  std::function<void(bool)> on_stop_enabled;

 private:
  enum class Mode { None, File, Text };
  void AddText(const std::string& text);
  void SetStopEnabled(bool on);

  ExchangeStore& store_;
  MessageRoute route_;
  ClientKind kind_;
  std::function<ExchangeSettings()> settings_;
  Mode mode_ = Mode::None;
  std::string address_;
  std::string file_;
  std::string communication_;
  std::string text_;
  std::vector<std::string> lines_;
  StopFlag stop_;
  std::atomic<bool> stop_enabled_{false};
};

// The text as it is posted in text mode: every line ended by CR LF.
[[nodiscard]] std::string LinesWithCrLf(const std::string& text);

// Runs one job (a signature of the import) on a worker thread; the state is
// 1 while it runs, 0 when the job said yes, -1 when it said no, raised or
// there was none. The creator polls State().
class SigningWorker {
 public:
  explicit SigningWorker(std::function<bool()> job);
  ~SigningWorker();
  SigningWorker(const SigningWorker&) = delete;
  SigningWorker& operator=(const SigningWorker&) = delete;
  [[nodiscard]] int State() const { return state_.load(); }

 private:
  std::atomic<int> state_{1};
  std::function<bool()> job_;
  std::thread thread_;
};

}  // namespace pel::clients::exchange
