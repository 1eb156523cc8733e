#pragma once
// The POST of one GovTalk message to the portal, on libcurl with OpenSSL.
// It runs on a worker thread; the only signal the waiting thread gives it is
// the stop flag, which the transfer's progress callback reads, so a stop
// ends even a transfer that waits for an answer that never comes.
//
// The connection is held to TLS 1.2 or later with the peer's certificate
// and host name verified, to https only (redirects too), a bounded number of
// redirects and time-outs from the settings. The proxy may ask for Basic,
// Digest, NTLM or Negotiate with the configured user; the password is handed
// to libcurl alone and never put into a text this unit makes.

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::clients::exchange {

struct ConnectionSettings {
  std::string proxy_server;  // trimmed when applied; empty: no proxy
  std::string proxy_port;    // as typed; not a number gives 443
  std::string proxy_user;
  std::string proxy_password;
  // The trust anchors (PEM file); empty: the system's store.
  std::string ca_file;
  long connect_timeout_ms = 200000;
  // An answer that stays silent this long ends the transfer.
  long read_timeout_ms = 200000;
  // The whole exchange, answer included (0: no bound beyond the others).
  long total_timeout_ms = 600000;
  long max_redirects = 30;
};

// The proxy port of the settings: the trimmed text as a number, 443 when it
// is not one (or is out of range).
[[nodiscard]] long ProxyPortNumber(std::string_view text);
// Whether the text holds "HTTP://" or "HTTPS://" in any letter case
// anywhere: the test every portal address passes before anything is sent.
[[nodiscard]] bool HasPortalScheme(std::string_view address);

// The stop flag: 1 while the exchange may run; the stop button and a failed
// transfer set it to something else.
class StopFlag {
 public:
  static constexpr int kRunning = 1;
  static constexpr int kStopped = 0;
  static constexpr int kFailed = -1;
  void Arm() { tag_ = kRunning; }
  void Stop() { tag_ = kStopped; }
  void Fail() {
    int expected = kRunning;
    tag_.compare_exchange_strong(expected, kFailed);
  }
  [[nodiscard]] bool Running() const { return tag_.load() == kRunning; }
  [[nodiscard]] int Tag() const { return tag_.load(); }

 private:
  std::atomic<int> tag_{kRunning};
};

// The worker's result field.
enum PostResult : int { kPostRunning = 1, kPostDone = 0, kPostStopped = -1, kPostFailed = -2 };

struct PostOutcome {
  int result = kPostFailed;
  std::string answer;  // the answer body (done)
  std::string error;   // the failure's text (stopped, failed)
  long http_status = 0;
};

// How one request is dressed beyond the connection: the portal's GovTalk
// messages go as text/xml; a service that answers errors with a body of
// its own (the labour ministry's B2B gateway) wants other types, its own
// headers and that body as the answer.
struct RequestShape {
  std::string content_type = "text/xml";
  std::string accept = "text/html, */*";
  // Further "Name: value" lines; built anew for every request, so nothing of
  // one service reaches the next.
  std::vector<std::string> headers;
  // An HTTP error status gives its body as the answer instead of a failure.
  bool error_body_is_answer = false;
  // Where to post instead of the prepared address (empty: the prepared one).
  std::string address;
};

// Posts `body` on the calling thread and returns when it ended, failed or
// was stopped. Unless the shape says otherwise an answer with an HTTP status
// of 400 or above is a failure whose text is the status line, e.g.
// "HTTP/1.1 422 Unprocessable Entity".
[[nodiscard]] PostOutcome PerformPost(const std::string& address, const std::string& body,
                                      const ConnectionSettings& settings, const StopFlag& stop,
                                      const RequestShape& shape = {});

// Keeps the waiting thread alive: calls `pump` (the window's event
// processing, the waiting hook ...) until `running` says no more, sleeping
// a few milliseconds between rounds.
void WaitWhile(const std::function<bool()>& running, const std::function<void()>& pump);

}  // namespace pel::clients::exchange
