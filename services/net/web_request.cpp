/*
 * Builds portal requests from the user's settings and runs them through libcurl's easy interface.
 * MakeWebRequest turns an address and the settings into a plain WebRequest. PerformWebRequest sets
 * up a handle, hangs the callbacks above it on that handle and blocks until the transfer ends. The
 * callbacks gather the status line, proxy offers, body and progress, and the outcome is then
 * reduced to one result code. RunWebRequestAndWait puts this on a worker thread and polls the code
 * while window events go on; the two threads meet in the result and in the TransferState.
 */
#include "services/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "core/text/S_STR.h"
#include "core/text/percent_encoding.h"
#include "platform/dialogs/dialog_host.h"
#include "services/net/net_settings.h"

namespace pel::services {
namespace {

// Works byte by byte; the cast to unsigned char is needed because std::toupper is undefined for
// negative char values, which UTF-8 text contains on platforms with signed char.
std::string webRequestUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Requests can start on several worker threads, so call_once lets one of them initialise libcurl
// while the others wait for it.
void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Appends, since libcurl delivers a body in pieces. Returning anything but the full byte count
// would make libcurl abort the transfer.
size_t write_body(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// Read position in a body that the request still owns; the string must stay alive and unchanged
// until the transfer ends.
struct Upload {
  const std::string* data;
  size_t pos = 0;
};
size_t read_body(char* buffer, size_t size, size_t count, void* source) {
  auto* up = static_cast<Upload*>(source);
  // pos never passes the size, so the subtraction cannot wrap. With 10 bytes and a buffer of 8,
  // the calls give 8, 2 and then 0, which tells libcurl the upload is complete.
  const size_t n = std::min(size * count, up->data->size() - up->pos);
  std::copy_n(up->data->data() + up->pos, n, buffer);
  up->pos += n;
  return n;
}

// What the worker learns from the answers' headers on its way.
struct HeaderWatch {
  std::string status;  // the last status line
  // Code of the latest status line, 0 before the first; it decides how the header lines that
  // follow are read.
  long last_code = 0;
  unsigned proxy_schemes = 0;
  TransferState* transfer = nullptr;
};

bool starts_without_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && webRequestUpper(text.substr(0, prefix.size())) == webRequestUpper(prefix);
}

// Called by libcurl once per header line, for every answer of the transfer, including redirects
// and proxy answers. It always reports the whole line as consumed, because a smaller count would
// abort the transfer.
size_t header_line(char* data, size_t size, size_t count, void* target) {
  auto* watch = static_cast<HeaderWatch*>(target);
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  // The last status line wins (after redirects and proxy answers).
  if (line.rfind("HTTP/", 0) == 0) {
    // For "HTTP/1.1 302 Found" the blank is at index 8 and strtol reads 302, stopping at the next
    // blank. A line without a blank gives 0.
    const std::size_t blank = line.find(' ');
    const long code = blank == std::string::npos ? 0 : std::strtol(line.c_str() + blank + 1, nullptr, 10);
    // A new answer after a redirect means the client followed it.
    const long previous = watch->last_code;
    // The step is counted when the next answer starts, not at the redirect itself: 302, 302, 200
    // gives two redirects, and a 302 that ends the transfer gives none.
    if ((previous == 301 || previous == 302 || previous == 303 || previous == 307 || previous == 308) &&
        watch->transfer != nullptr)
      ++watch->transfer->redirects;
    watch->last_code = code;
    watch->status = line;
    if (code == 407) watch->proxy_schemes |= kProxyAuthAsked;
  } else if (watch->last_code == 407 && starts_without_case(line, "Proxy-Authenticate:")) {
    // 19 is the length of "Proxy-Authenticate:". A proxy may send one such header per scheme, so
    // the bits add up: a 407 offering NTLM and Basic yields 8 | 1 | 2 = 11.
    const std::string scheme = webRequestUpper(core::TrimSpaces(std::string_view(line).substr(19)));
    if (scheme.rfind("NTLM", 0) == 0) watch->proxy_schemes |= kProxyAuthNtlm;
    if (scheme.rfind("BASIC", 0) == 0) watch->proxy_schemes |= kProxyAuthBasic;
    if (scheme.rfind("DIGEST", 0) == 0) watch->proxy_schemes |= kProxyAuthDigest;
  }
  return size * count;
}

// Runs on the worker inside curl_easy_perform, so it only touches the atomics of TransferState. A
// nonzero return makes libcurl abort, which PerformWebRequest reports as -1.
int transfer_info(void* target, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
  auto* t = static_cast<TransferState*>(target);
  // An upload reports its own counters; a download those of the answer.
  const bool upload = ultotal > 0 && dltotal == 0;
  t->expected = static_cast<long long>(upload ? ultotal : dltotal);
  t->done = static_cast<long long>(upload ? ulnow : dlnow);
  return t->stop.load() ? 1 : 0;
}

}  // namespace

std::string ApplyTlsSwitch(std::string_view address, bool use_tls) {
  std::string a = core::TrimSpaces(address);
  if (!use_tls) return a;
  // Only the scheme: an "http://" inside the query of an https address is
  // part of the data.
  if (webRequestUpper(a).rfind("HTTP://", 0) == 0) a.replace(0, 7, "https://");
  return a;
}

bool IsHttpsAddress(std::string_view address) { return webRequestUpper(address).find("HTTPS://") != std::string::npos; }

std::string EncodeFormValue(std::string_view value) { return core::PercentEncode(value); }

std::optional<std::string> BuildLoginBody(std::string_view address, std::string_view portal_domain,
                                          const TKovraNetSet& settings) {
  // The empty domain must be tested first: find reports an empty text as present in every address,
  // so the login would otherwise be attached to all of them.
  if (portal_domain.empty() || webRequestUpper(address).find(webRequestUpper(portal_domain)) == std::string::npos) return std::nullopt;
  // Encoding keeps the form's structure intact: a password "a&b" goes out as "a%26b" instead of
  // starting a new field.
  return "Login=" + EncodeFormValue(settings.PortalUser) + "&Heslo=" + EncodeFormValue(settings.PortalPassword);
}

// Sets only what the address and settings provide; user, password, ca_file and cloud keep their
// defaults for the caller to fill in.
WebRequest MakeWebRequest(std::string_view address, WebMethod method, std::string_view portal_domain,
                          const TKovraNetSet& settings) {
  WebRequest r;
  r.method = method;
  r.url = ApplyTlsSwitch(address, settings.UseSSL);
  if (method == WebMethod::Post) {
    if (auto body = BuildLoginBody(r.url, portal_domain, settings)) {
      // The login carries the portal password: never in the clear,
      // whatever the TLS switch says.
      r.url = ApplyTlsSwitch(r.url, true);
      r.body = *body;
    }
  }
  r.proxy_server = core::TrimSpaces(settings.ProxyServer);
  const std::string port = core::TrimSpaces(settings.ProxyPort);
  try {
    std::size_t used = 0;
    r.proxy_port = port.empty() ? 0 : std::stol(port, &used);
    // stol stops at the first character that is no digit, so "8080x" leaves used at 4 of 5 and the
    // port is dropped to 0. Text without a number, or one too large for long, throws and ends at 0
    // as well.
    if (used != port.size()) r.proxy_port = 0;
  } catch (const std::exception&) {
    r.proxy_port = 0;
  }
  r.proxy_user = settings.ProxyUser;
  r.proxy_password = settings.ProxyPassword;
  return r;
}

// Blocks until the transfer ends. The body is appended to content, which is not cleared here, so
// text already in it stays in front.
void PerformWebRequest(const WebRequest& request, TResObject& result, std::string& content,
                       TransferState* transfer) {
  global_init();
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.Message = "Chyba : curl - spojení přerušeno ";
    result.Code = -1;
    return;
  }
  HeaderWatch watch;
  watch.transfer = transfer;
  std::string dropped;
  Upload upload{&request.body};
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Accept: */*");
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Kovra");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  // An eleventh redirect fails the transfer and ends as code -1.
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  // The cloud's login goes with every request: never over plain http, not
  // even after a redirect.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, request.cloud ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request.cloud ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Transfers run on worker threads, where libcurl must not use signals for its timeouts.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (!request.user.empty()) {
    // With a single scheme named, libcurl sends the login at once instead of waiting for a 401 to
    // learn what the server accepts.
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
  }
  if (!request.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.ca_file.c_str());
  if (!request.proxy_server.empty()) {
    curl_easy_setopt(curl, CURLOPT_PROXY, request.proxy_server.c_str());
    // Port 0 leaves the choice to libcurl, which then uses a port written in the server text or
    // its own default.
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, request.proxy_port);
    if (!request.proxy_user.empty()) {
      curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, request.proxy_user.c_str());
      curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, request.proxy_password.c_str());
      // libcurl picks a scheme from the proxy's offer, so a 407 usually comes first;
      // ProxyAuthSchemes can therefore be set on a request that succeeds.
      curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
    }
  } else {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");  // only the configured proxy
  }
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, header_line);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &watch);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write_body);
  // Answers to the other methods go into a local string that is thrown away, so content stays
  // untouched.
  const bool keep_body = request.method == WebMethod::Get || request.method == WebMethod::Post;
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, keep_body ? &content : &dropped);
  switch (request.method) {
    case WebMethod::Post:
      // libcurl keeps this pointer without copying the body, so request must live until the
      // transfer ends. The explicit size lets the body contain zero bytes.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
      break;
    case WebMethod::Head:
      curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
      break;
    case WebMethod::Put:
      curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(curl, CURLOPT_READFUNCTION, read_body);
      curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
      curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      break;
    case WebMethod::Mkcol:
      // Only the method word changes; the transfer otherwise runs like a GET, without a request
      // body.
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MKCOL");
      break;
    case WebMethod::VersionControl:
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "VERSION-CONTROL");
      break;
    case WebMethod::Get:
      break;
  }
  if (transfer != nullptr) {
    // libcurl has progress reports off by default and would not call transfer_info, so stop would
    // go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, transfer_info);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, transfer);
  }
  const CURLcode rc = curl_easy_perform(curl);
  long http = 0;
  // Stays 0 when no answer arrived. This and the length must be read before the handle is cleaned
  // up.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
  curl_off_t length = -1;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  result.ContentLength = length;
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);

  const std::string& status = watch.status;
  result.ResponseText = status;
  result.ProxyAuthSchemes = watch.proxy_schemes;
  const std::string text = curl_easy_strerror(rc);
  int code = 0;
  if (rc == CURLE_OK || rc == CURLE_GOT_NOTHING) {
    // Tested before the general status check, so a HEAD answered with 404 gives -5 and not -2. A
    // peer that closes without answering leaves http at 0 and gives -5 too.
    if (request.method == WebMethod::Head && http != 200) {
      result.Message = " soubor neexistuje (" + status + ")";
      code = -5;
    } else if (http >= 400) {
      result.Message = (request.cloud ? "Odkaz neexistuje  (" : "Odkaz nelze stáhnout  (") + status + ") ";
      code = -2;
    }
  } else if (rc == CURLE_UNSUPPORTED_PROTOCOL) {
    result.Message = "protokol není podporován  (" + text + ") ";
    code = -2;
  } else if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST ||
             rc == CURLE_COULDNT_RESOLVE_PROXY) {
    result.Message = "Chyba v nastavení proxy serveru  (" + text + ") ";
    code = -3;
  } else {
    result.Message = "Chyba : " + text + " - spojení přerušeno ";
    code = -1;
  }
  // Stored last: the waiting thread leaves its loop on this value, so the other fields must be
  // complete by then.
  result.Code = code;
}

// The calling thread must be the one that handles window events. request, result and content are
// shared with the worker by reference, and join keeps them valid for as long as it runs.
int RunWebRequestAndWait(const WebRequest& request, TResObject& result, std::string& content,
                         TransferState* transfer, const std::function<void()>& tick) {
  // Set before the thread starts; a result reused from an earlier request would otherwise still
  // hold its final code and end the loop at once.
  result.Code = 1;
  std::thread worker([&] { PerformWebRequest(request, result, content, transfer); });
  while (result.Code.load() >= 1) {
    platform::dialog_host().process_events();
    if (tick) tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  worker.join();
  if (tick) tick();
  return result.Code.load();
}

}  // namespace pel::services
