#include "clients/exchange/portal_post.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/text/S_STR.h"

namespace pel::clients::exchange {
namespace {

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// The status line of the last answer (after redirects and proxy answers).
size_t status_line(char* data, size_t size, size_t count, void* target) {
  std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    *static_cast<std::string*>(target) = line;
  }
  return size * count;
}

// Called by libcurl about once a second even while nothing moves, so a
// stop ends a transfer stalled in its wait for the answer too.
int progress(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const StopFlag*>(flag)->Running() ? 0 : 1;
}

}  // namespace

long ProxyPortNumber(std::string_view text) {
  const std::string t = core::TrimSpaces(text);
  long value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || value < 1 || value > 65535) return 443;
  return value;
}

bool HasPortalScheme(std::string_view address) {
  std::string up(address);
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return up.find("HTTP://") != std::string::npos || up.find("HTTPS://") != std::string::npos;
}

PostOutcome PerformPost(const std::string& address, const std::string& body, const ConnectionSettings& s,
                        const StopFlag& stop, const RequestShape& shape) {
  global_init();
  PostOutcome out;
  CURL* curl = curl_easy_init();
  if (!curl) {
    out.error = "libcurl cannot start a transfer";
    return out;
  }
  char errbuf[CURL_ERROR_SIZE] = {0};
  std::string status;
  curl_slist* headers = nullptr;
  const std::string content_type = "Content-Type: " + shape.content_type;
  const std::string accept = "Accept: " + shape.accept;
  headers = curl_slist_append(headers, content_type.c_str());
  headers = curl_slist_append(headers, accept.c_str());
  headers = curl_slist_append(headers, "Cache-Control: no-cache");
  for (const std::string& h : shape.headers) headers = curl_slist_append(headers, h.c_str());
  headers = curl_slist_append(headers, "Expect:");  // the portal does not answer 100-continue
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Kovra");
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // The messages carry signed data and the answers personal data: https
  // only, from the first request through every redirect.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, s.max_redirects);
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!s.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, s.ca_file.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, s.connect_timeout_ms);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, s.total_timeout_ms);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, s.read_timeout_ms / 1000));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out.answer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, status_line);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &status);
  const std::string proxy = core::TrimSpaces(s.proxy_server);
  const std::string proxy_user = core::TrimSpaces(s.proxy_user);
  const std::string proxy_password = core::TrimSpaces(s.proxy_password);
  if (!proxy.empty()) {
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, ProxyPortNumber(s.proxy_port));
    // In place of the desktop's own login: the proxy picks the scheme, the
    // configured user answers it.
    curl_easy_setopt(curl, CURLOPT_PROXYAUTH,
                     static_cast<unsigned long>(CURLAUTH_BASIC | CURLAUTH_DIGEST | CURLAUTH_NTLM | CURLAUTH_NEGOTIATE));
    if (!proxy_user.empty()) {
      curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxy_user.c_str());
      curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxy_password.c_str());
    }
  } else {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");  // nor one from the environment
  }
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, nullptr);

  const CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.http_status);
  if (rc == CURLE_ABORTED_BY_CALLBACK) {
    out.result = kPostStopped;
    out.error = "aborted";
    out.answer.clear();
  } else if (rc != CURLE_OK) {
    out.result = kPostFailed;
    out.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    out.answer.clear();
  } else if (out.http_status >= 400 && shape.error_body_is_answer) {
    out.result = kPostDone;
  } else if (out.http_status >= 400) {
    out.result = kPostFailed;
    out.error = status.empty() ? "HTTP " + std::to_string(out.http_status) : status;
  } else {
    out.result = kPostDone;
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return out;
}

void WaitWhile(const std::function<bool()>& running, const std::function<void()>& pump) {
  while (running()) {
    if (pump) pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace pel::clients::exchange
