#pragma once
// One HTTP(S) request of the portal client on libcurl, run on a worker
// thread while the caller keeps its window alive. Results: 1 running, 0 done
// (also a connection the peer closed), -1 other failure, -2 HTTP status
// error or unknown protocol, -3 socket or proxy failure, -5 HEAD answered
// with a status other than 200. Server certificates are always verified.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pel::services {

class TKovraNetSet;

struct TResObject {
  std::atomic<int> Code{1};  // written last by the worker
  std::string Message;
  std::string ResponseText;  // status line of the answer
  long long ContentLength = -1;  // as the answer announced it; -1 unknown
  unsigned ProxyAuthSchemes = 0;  // kProxyAuth*: a proxy's 407 answers and what they offered
};

// A proxy asked for a login, and the schemes of its "Proxy-Authenticate"
// headers.
inline constexpr unsigned kProxyAuthAsked = 8;
inline constexpr unsigned kProxyAuthNtlm = 1;
inline constexpr unsigned kProxyAuthBasic = 2;
inline constexpr unsigned kProxyAuthDigest = 4;

enum class WebMethod { Get = 1, Post = 2, Head = 3, Put = 4, Mkcol = 5, VersionControl = 6 };

struct WebRequest {
  WebMethod method = WebMethod::Get;
  std::string url;
  std::string body;  // POST: the form body; PUT: the content
  std::string proxy_server;
  long proxy_port = 0;
  std::string proxy_user;
  std::string proxy_password;
  std::string ca_file;  // extra trust anchors (empty: the system's)
  // The cloud storage: Basic login from the first request on, and its own
  // text for an HTTP status error.
  std::string user;
  std::string password;
  bool cloud = false;
};

// "http://" (any case, spaces trimmed) becomes "https://" when the TLS
// switch is on.
[[nodiscard]] std::string ApplyTlsSwitch(std::string_view address, bool use_tls);
[[nodiscard]] bool IsHttpsAddress(std::string_view address);
// Percent-encodes a form value: everything but letters, digits and "-._~".
[[nodiscard]] std::string EncodeFormValue(std::string_view value);
// The portal login body for an address inside the portal's domain
// (compared without case); nullopt elsewhere, so such a POST is empty.
[[nodiscard]] std::optional<std::string> BuildLoginBody(std::string_view address, std::string_view portal_domain,
                                                        const TKovraNetSet& settings);
// The request as the portal client sends it: the TLS switch applied, a login
// POST always over https, the proxy and its configured user from the
// settings.
[[nodiscard]] WebRequest MakeWebRequest(std::string_view address, WebMethod method, std::string_view portal_domain,
                                        const TKovraNetSet& settings);

// How far a running transfer is: written by the worker, read by the window
// thread that waits; `stop` makes the worker abort the transfer.
struct TransferState {
  std::atomic<long long> done{0};
  std::atomic<long long> expected{0};
  std::atomic<int> redirects{0};  // redirects followed so far
  std::atomic<bool> stop{false};
};
// Performs the request on the calling thread; the answer body goes into
// content (GET, POST). Fills result, its code last.
void PerformWebRequest(const WebRequest& request, TResObject& result, std::string& content,
                       TransferState* transfer = nullptr);
// The same on a worker thread; the caller's loop processes window events
// (and calls `tick`) until the code drops below 1, and ticks once more after
// the worker ended, so that nothing it reported goes unseen. Returns the
// final code.
int RunWebRequestAndWait(const WebRequest& request, TResObject& result, std::string& content,
                         TransferState* transfer = nullptr, const std::function<void()>& tick = {});

}  // namespace pel::services
