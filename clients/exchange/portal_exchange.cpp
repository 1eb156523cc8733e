#include "clients/exchange/portal_exchange.h"

#include <cctype>
#include <chrono>
#include <exception>
#include <thread>

#include "core/text/S_STR.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::clients::exchange {
namespace {

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

bool contains_upper(const std::string& text, const char* what) {
  std::string up = text;
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return up.find(what) != std::string::npos;
}

// The portal's refusal kept as the answer the payroll reads, its words
// written as XML text: a "<" or "&" in them must not break the answer. A
// control character becomes a blank and a byte that is not UTF-8 a "?", as
// XML carries neither.
std::string refusal_answer(const std::string& text) {
  const auto write = [](const std::string& words) {
    pel::xml::XmlTextWriter w = pel::xml::XmlTextWriter::Fragment();
    w.Open("chyby").Element("chyba", "Chybná struktura XML souboru").Element("chyba", words);
    return w.Finish();
  };
  std::string words = text;
  for (char& c : words)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  try {
    return write(words);
  } catch (const pel::xml::XmlError&) {
    for (char& c : words)
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return write(words);
  }
}

}  // namespace

std::string LinesWithCrLf(const std::string& text) {
  std::string out;
  for (const auto& line : split_lines(text)) out += line + "\r\n";
  return out;
}

PortalExchange::PortalExchange(ExchangeStore& store, MessageRoute route, ClientKind kind)
    : store_(store), route_(std::move(route)), kind_(kind) {}

PortalExchange::~PortalExchange() = default;

void PortalExchange::AddText(const std::string& text) {
  for (auto& line : split_lines(text)) lines_.push_back(std::move(line));
}

void PortalExchange::SetStopEnabled(bool on) {
  stop_enabled_ = on;
  if (on_stop_enabled) on_stop_enabled(on);
}

bool PortalExchange::SendSoubor(const std::string& file, const std::string& communication_file) {
  mode_ = Mode::None;
  lines_.clear();
  address_ = core::TrimSpaces(settings_ ? settings_().submission_address : std::string());
  file_ = file;
  communication_ = communication_file;
  if (!store_.Exists(communication_file))
    route_(" Nenalezen soubor pro zápis komunikace : " + communication_file, 'W');
  if (!store_.Exists(file)) {
    lines_.push_back("Nenalezen soubor pro odeslání : " + file);
    route_("Nenalezen soubor pro odeslání : " + file, 'W');
    return false;
  }
  mode_ = Mode::File;
  stop_.Arm();
  return true;
}

bool PortalExchange::SendString(const std::string& text, const std::string& communication_file,
                                const std::string& address) {
  lines_.clear();
  communication_ = communication_file;
  if (!store_.Exists(communication_file))
    route_("Nenalezen soubor pro zápis komunikace : " + communication_file, 'W');
  text_ = text;
  address_ = address;
  mode_ = Mode::Text;
  stop_.Arm();
  return true;
}

void PortalExchange::Stop() {
  // The running transfer sees the flag in its progress callback and drops
  // the connection.
  stop_.Stop();
  SetStopEnabled(false);
}

bool PortalExchange::EndWithLine(const std::string& line) {
  const bool running = stop_.Running();
  lines_.assign(1, line);
  SetStopEnabled(false);
  try {
    store_.SaveLines(communication_, lines_);
  } catch (const std::exception&) {
    // as at the end of Send
  }
  return running;
}

bool PortalExchange::Send(int tag, const std::function<void()>& pump, const RequestShape& shape) {
  if (pump) pump();
  SetStopEnabled(true);
  lines_.clear();
  const ExchangeSettings settings = settings_ ? settings_() : ExchangeSettings{};
  bool result = false;
  const std::string address = shape.address.empty() ? address_ : shape.address;
  if (stop_.Running() && mode_ != Mode::None && HasPortalScheme(address)) {
    std::string body;
    std::atomic<int> state{kPostRunning};
    PostOutcome outcome;
    std::thread worker;
    try {
      if (mode_ == Mode::File) {
        if (hooks.before) hooks.before(tag);
        body = store_.Load(file_);
      } else {
        body = LinesWithCrLf(text_);
        if (hooks.before) hooks.before(tag);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      worker = std::thread([&] {
        PostOutcome o = PerformPost(address, body, settings.connection, stop_, shape);
        outcome = std::move(o);
        state = outcome.result;  // last: the waiting thread reads the outcome after it
      });
      WaitWhile([&] { return state.load() > 0; },
                [&] {
                  if (pump) pump();
                  if (hooks.waiting) hooks.waiting(tag);
                });
      worker.join();
    } catch (const std::exception& e) {
      // A hook or the store failed on this thread: stop a running worker,
      // then end as a failed transfer.
      const bool was_running = stop_.Running();
      stop_.Fail();
      if (worker.joinable()) worker.join();
      if (was_running) {
        lines_.push_back("Error : " + core::TrimSpaces(e.what()));
        route_("Chyba při komunikaci s portálem : " + core::TrimSpaces(e.what()), 'E');
      }
      outcome = PostOutcome{};
      outcome.result = kPostDone;  // reported above
    }
    if (outcome.result == kPostDone) {
      AddText(outcome.answer);
    } else {
      const bool user_stopped = !stop_.Running() && stop_.Tag() != StopFlag::kFailed;
      std::string text = core::TrimSpaces(outcome.error);
      if (kind_ == ClientKind::Submission && !user_stopped && contains_upper(text, "UNPROCESSABLE ENTITY")) {
        // The portal's verdict on the filing: an answer to keep, not a
        // failure of the line.
        stop_.Arm();
        lines_.push_back(refusal_answer(text));
      } else if (kind_ == ClientKind::Submission && user_stopped) {
        // stopped: the flag says so, no line and no report
      } else {
        if (user_stopped) {
          text = "Spojení přerušeno";
        } else {
          stop_.Fail();
        }
        lines_.push_back("Error : " + text);
        route_("Chyba při komunikaci s portálem : " + text, kind_ == ClientKind::Submission ? 'W' : 'E');
      }
    }
    if (on_status) on_status("Odpojeno");
    try {
      if (hooks.after) hooks.after(tag);
    } catch (const std::exception& e) {
      stop_.Fail();
      lines_.push_back("Error : " + core::TrimSpaces(e.what()));
      route_("Chyba při komunikaci s portálem : " + core::TrimSpaces(e.what()), 'E');
    }
    result = stop_.Running();
  }
  SetStopEnabled(false);
  if (pump) pump();
  try {
    store_.SaveLines(communication_, lines_);
  } catch (const std::exception&) {
    // The caller reads what the store holds; a file it cannot write leaves
    // the previous one, and the result says whether anything came.
  }
  return result;
}

SigningWorker::SigningWorker(std::function<bool()> job) : job_(std::move(job)) {
  thread_ = std::thread([this] {
    int state = -1;
    try {
      if (job_) state = job_() ? 0 : -1;
    } catch (...) {
      state = -1;
    }
    state_ = state;
  });
}

SigningWorker::~SigningWorker() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace pel::clients::exchange
