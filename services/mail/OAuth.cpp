#include "services/mail/OAuth.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/files/base64.h"
#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"
#include "core/text/percent_encoding.h"
#include "services/mail/MailSettings.h"
#include "platform/process/process.h"
#include "platform/process/desktop_browser.h"

namespace pel::services::mail {
namespace {

std::string random_text(std::size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) return {};
  return core::EncodeBase64Url(raw);
}

std::string form_value(const std::string& v) { return core::PercentEncode(v); }

// A query value: "+" stands for a blank, then the percent escapes.
std::string url_decode(std::string v) {
  std::replace(v.begin(), v.end(), '+', ' ');
  return core::PercentDecode(v);
}

std::string query_value(const std::string& query, const std::string& key) {
  std::size_t pos = 0;
  while (pos <= query.size()) {
    const std::size_t end = std::min(query.find('&', pos), query.size());
    const std::string pair = query.substr(pos, end - pos);
    const auto eq = pair.find('=');
    if (eq != std::string::npos && pair.substr(0, eq) == key) return url_decode(pair.substr(eq + 1));
    pos = end + 1;
  }
  return {};
}

size_t collect(char* p, size_t size, size_t n, void* user) {
  auto* out = static_cast<std::string*>(user);
  if (out->size() > 1 << 20) return 0;  // no token answer is this long
  out->append(p, size * n);
  return size * n;
}

// POSTs the form to the token endpoint; the answer's JSON, or empty.
std::string post_form(const std::string& url, const std::string& body, const std::string& ca_file, long& http,
                      std::string& error) {
  CURL* h = curl_easy_init();
  if (!h) return {};
  std::string answer;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https,http");
  if (!ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca_file.c_str());
  curl_easy_setopt(h, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  const CURLcode rc = curl_easy_perform(h);
  http = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &http);
  curl_easy_cleanup(h);
  if (rc != CURLE_OK) {
    error = curl_easy_strerror(rc);
    return {};
  }
  return answer;
}

void oAuthReport(const OAuthRequest& r, const std::string& line) {
  if (r.status) r.status(line);
}

bool default_open_browser(const std::string& url) {
  const std::string xdg = platform::find_program("xdg-open");
  if (xdg.empty()) return false;
  platform::SpawnOptions o;
  o.wait = false;
  return platform::run_process(xdg, {url}, o).started();
}

// The redirect listener: 127.0.0.1 only, one answer taken.
class Listener {
 public:
  explicit Listener(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    const int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t len = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    port_ = ntohs(a.sin_port);
  }
  ~Listener() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int port() const { return fd_ >= 0 ? port_ : 0; }

  // The query of the first request for "/", answered with a short page;
  // nullopt after the timeout.
  std::optional<std::string> wait_for_query(int timeout_seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{fd_, POLLIN, 0};
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
      if (::poll(&p, 1, static_cast<int>(std::max<long long>(left, 1))) <= 0) continue;
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      std::string request;
      char buf[2048];
      while (request.find("\r\n") == std::string::npos && request.size() < 16384) {
        pollfd q{c, POLLIN, 0};
        if (::poll(&q, 1, 2000) <= 0) break;
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
      }
      const std::string line = request.substr(0, request.find("\r\n"));
      std::optional<std::string> query;
      if (line.rfind("GET /", 0) == 0) {
        const auto sp = line.find(' ', 4);
        const std::string target = line.substr(4, sp == std::string::npos ? std::string::npos : sp - 4);
        const auto q = target.find('?');
        if (q != std::string::npos) query = target.substr(q + 1);
      }
      const std::string page = query ? "Přihlášení bylo předáno programu, okno můžete zavřít."
                                     : "Neočekávaný požadavek.";
      const std::string answer = std::string(query ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                                 "\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\n"
                                 "Content-Length: " +
                                 std::to_string(page.size()) + "\r\n\r\n" + page;
      (void)::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
      ::close(c);
      if (query) return query;
    }
    return std::nullopt;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

OAuthResult token_answer(const std::string& json, long http, const std::string& curl_error) {
  OAuthResult r;
  r.access_token = JsonStringValue(json, "access_token");
  r.new_refresh_token = JsonStringValue(json, "refresh_token");
  if (r.access_token.empty()) {
    // The server's error code, never the request (it holds the secret).
    const std::string code = JsonStringValue(json, "error");
    r.error = !curl_error.empty() ? curl_error : "HTTP " + std::to_string(http) + (code.empty() ? "" : " " + code);
  }
  return r;
}

// The token endpoint's exchange, with its status line at the detailed level.
OAuthResult token_exchange(const OAuthRequest& r, const std::string& body) {
  long http = 0;
  std::string err;
  const std::string json = post_form(r.endpoints.token_url, body, r.ca_file, http, err);
  if (r.detailed)
    oAuthReport(r, "OAuth2: " + r.endpoints.token_url + " -> HTTP " + std::to_string(http) +
                  (err.empty() ? "" : " (" + err + ")"));
  return token_answer(json, http, err);
}

}  // namespace

std::string PkceChallenge(const std::string& verifier) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
  return core::EncodeBase64Url(std::string_view(reinterpret_cast<char*>(digest), sizeof digest));
}

std::string JsonStringValue(const std::string& json, const std::string& key) {
  // An answer that is no JSON object (an HTML error page, a cut-off body)
  // holds no value.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) return {};
  const auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

OAuthEndpoints ProviderEndpoints(int provider, const std::string& authority) {
  OAuthEndpoints e;
  if (provider == 1) {
    const std::string tenant = authority.empty() ? "common" : authority;
    e.authorize_url = "https://login.microsoftonline.com/" + tenant + "/oauth2/v2.0/authorize";
    e.token_url = "https://login.microsoftonline.com/" + tenant + "/oauth2/v2.0/token";
    e.scope = "https://outlook.office.com/SMTP.Send offline_access";
  } else {
    e.authorize_url = "https://accounts.google.com/o/oauth2/v2/auth";
    e.token_url = "https://oauth2.googleapis.com/token";
    e.scope = "https://mail.google.com/";
  }
  return e;
}

OAuthEndpoints LoadOAuthEndpoints(const std::string& ini_path, int provider, const std::string& authority) {
  OAuthEndpoints e = ProviderEndpoints(provider, authority);
  core::IniFile ini;
  if (!ini.Load(ini_path)) return e;
  const char* section = provider == 1 ? "Microsoft" : "Google";
  e.authorize_url = ini.ReadString(section, "AuthorizeUrl", e.authorize_url);
  e.token_url = ini.ReadString(section, "TokenUrl", e.token_url);
  e.scope = ini.ReadString(section, "Scope", e.scope);
  e.redirect_port = static_cast<int>(ini.ReadInteger(section, "RedirectPort", e.redirect_port));
  return e;
}

OAuthResult ObtainAccessToken(const OAuthRequest& r) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const OAuthEndpoints& e = r.endpoints;
  std::string secret_part;
  if (!r.client_secret.empty()) secret_part = "&client_secret=" + form_value(r.client_secret);
  if (!r.refresh_token.empty()) {
    oAuthReport(r, "OAuth2: obnovení přístupu");
    OAuthResult got = token_exchange(r, "grant_type=refresh_token&refresh_token=" + form_value(r.refresh_token) +
                                            "&client_id=" + form_value(r.client_id) + secret_part);
    if (!got.access_token.empty()) return got;
    oAuthReport(r, "OAuth2: obnovení odmítnuto (" + got.error + ")");
    if (!r.allow_sign_in) return got;
  } else if (!r.allow_sign_in) {
    return {{}, {}, "no refresh token"};
  }

  Listener listener(e.redirect_port);
  if (listener.port() == 0) return {{}, {}, "redirect port " + std::to_string(e.redirect_port) + " not free"};
  const std::string redirect = "http://127.0.0.1:" + std::to_string(listener.port()) + "/";
  const std::string state = random_text(24);
  const std::string verifier = random_text(48);
  if (state.empty() || verifier.empty()) return {{}, {}, "no random bytes"};
  const std::string url = e.authorize_url + (e.authorize_url.find('?') == std::string::npos ? "?" : "&") +
                          "response_type=code&client_id=" + form_value(r.client_id) +
                          "&redirect_uri=" + form_value(redirect) + "&scope=" + form_value(e.scope) +
                          "&state=" + state + "&code_challenge=" + PkceChallenge(verifier) +
                          "&code_challenge_method=S256&access_type=offline&prompt=consent" +
                          (r.login_hint.empty() ? "" : "&login_hint=" + form_value(r.login_hint));
  oAuthReport(r, "OAuth2: přihlášení v prohlížeči");
  if (r.detailed) oAuthReport(r, "OAuth2: " + e.authorize_url + ", odpověď na " + redirect);
  const bool opened = r.open_browser ? r.open_browser(url) : default_open_browser(url);
  if (!opened) return {{}, {}, "browser not started"};
  const std::optional<std::string> query = listener.wait_for_query(r.sign_in_timeout_seconds);
  if (!query) return {{}, {}, "sign-in timed out"};
  if (query_value(*query, "state") != state) return {{}, {}, "state does not match"};
  const std::string code = query_value(*query, "code");
  if (code.empty()) {
    const std::string why = query_value(*query, "error");
    return {{}, {}, "sign-in refused" + (why.empty() ? std::string() : ": " + why)};
  }
  return token_exchange(r, "grant_type=authorization_code&code=" + form_value(code) + "&redirect_uri=" +
                              form_value(redirect) + "&client_id=" + form_value(r.client_id) + secret_part +
                              "&code_verifier=" + verifier);
}

OAuthRequest OAuthRequestFromSettings(const TEmailSettings& s, const OAuthEndpoints& endpoints,
                                      const std::string& default_google_client_id,
                                      const std::string& default_google_client_secret) {
  OAuthRequest r;
  r.endpoints = endpoints;
  r.client_id = core::TrimSpaces(s.ClientId);
  r.client_secret = core::TrimSpaces(s.ClientSecret);
  if (s.OAuthProvider == 0) {
    if (r.client_id.empty()) r.client_id = default_google_client_id;
    if (r.client_secret.empty()) r.client_secret = default_google_client_secret;
  }
  r.refresh_token = core::TrimSpaces(s.RefreshToken);
  r.login_hint = s.UserName;
  return r;
}

std::function<std::string()> OAuthTokenSource(OAuthRequest request,
                                              std::function<void(const std::string&)> keep_refresh_token) {
  return [request = std::move(request), keep = std::move(keep_refresh_token)]() mutable {
    oAuthReport(request, "Get OAuth2 Token.");
    const OAuthResult got = ObtainAccessToken(request);
    if (!got.new_refresh_token.empty()) {
      request.refresh_token = got.new_refresh_token;
      if (keep) keep(got.new_refresh_token);
    }
    if (got.access_token.empty()) {
      if (request.detailed && !got.error.empty()) oAuthReport(request, "OAuth2: " + got.error);
      oAuthReport(request, "Nelze získat OAuth2 Token.");
    }
    return got.access_token;
  };
}

}  // namespace pel::services::mail
