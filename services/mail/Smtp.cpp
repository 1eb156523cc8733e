#include "services/mail/Smtp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>

#include "core/codepages/code_pages.h"

namespace pel::mail {
namespace {

constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::uint8_t* p, std::size_t n) {
  std::string out;
  out.reserve((n + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < n; i += 3) {
    const std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    out += kB64[(v >> 18) & 63];
    out += kB64[(v >> 12) & 63];
    out += kB64[(v >> 6) & 63];
    out += kB64[v & 63];
  }
  if (i < n) {
    const std::uint32_t v = (p[i] << 16) | (i + 1 < n ? p[i + 1] << 8 : 0);
    out += kB64[(v >> 18) & 63];
    out += kB64[(v >> 12) & 63];
    out += i + 1 < n ? kB64[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string base64(const std::string& s) { return base64(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()); }

bool is_ascii_printable(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7F;
  });
}

// Header values never carry a line break: a name or subject with one would
// start a header of its own.
std::string one_line(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string rfc2822_date(std::time_t now) {
  std::tm tm{};
  localtime_r(&now, &tm);
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const long off = tm.tm_gmtoff / 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[tm.tm_wday], tm.tm_mday,
                kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, off < 0 ? '-' : '+',
                std::labs(off) / 60, std::labs(off) % 60);
  return buf;
}

std::string domain_of(const std::string& address) {
  const auto at = address.find('@');
  return at == std::string::npos ? std::string("localhost") : address.substr(at + 1);
}

std::string boundary() {
  static std::mt19937_64 rng{std::random_device{}()};
  char buf[48];
  std::snprintf(buf, sizeof buf, "=_Postrel_%016llx", static_cast<unsigned long long>(rng()));
  return buf;
}

void add_header_word_list(std::string& out, const std::vector<std::string>& addresses) {
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    if (i) out += ", ";
    out += "<" + one_line(addresses[i]) + ">";
  }
}

std::once_flag g_curl_init;

}  // namespace

std::string EncodeBase64Lines(const std::uint8_t* data, std::size_t size) {
  const std::string all = base64(data, size);
  std::string out;
  for (std::size_t i = 0; i < all.size(); i += 76) out += all.substr(i, 76) + "\r\n";
  return out;
}

std::string EncodeHeaderWord(const std::string& utf8) {
  const std::string text = one_line(utf8);
  if (is_ascii_printable(text)) return text;
  const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
  // Encoded words stay below 76 characters: 45 bytes give 60 base64 ones.
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 45) {
    if (i) out += "\r\n ";
    out += "=?windows-1250?B?" + base64(bytes.substr(i, 45)) + "?=";
  }
  return out;
}

std::string EncodeQuotedPrintable(const std::string& bytes) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  std::size_t line = 0;
  auto put = [&](const std::string& piece) {
    if (line + piece.size() > 75) {
      out += "=\r\n";
      line = 0;
    }
    out += piece;
    line += piece.size();
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\n' || (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
      if (c == '\r') ++i;
      // A space or tab before a line end would be lost on the way.
      if (!out.empty() && line > 0 && (out.back() == ' ' || out.back() == '\t')) {
        const char last = out.back();
        out.pop_back();
        out += std::string("=") + kHex[last >> 4] + kHex[last & 15];
      }
      out += "\r\n";
      line = 0;
    } else if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') {
      // A line starting with "." is doubled by SMTP; encode it to be safe.
      if (line == 0 && c == '.')
        put("=2E");
      else
        put(std::string(1, static_cast<char>(c)));
    } else {
      put(std::string("=") + kHex[c >> 4] + kHex[c & 15]);
    }
  }
  if (!out.empty() && (out.back() == ' ' || out.back() == '\t')) {
    const char last = out.back();
    out.pop_back();
    out += std::string("=") + kHex[last >> 4] + kHex[last & 15];
  }
  return out;
}

std::string BuildMimeMessage(const MailMessage& m, std::time_t now) {
  std::string out;
  const std::string from = one_line(m.from_address);
  out += "From: ";
  if (!m.from_name.empty()) out += EncodeHeaderWord(m.from_name) + " ";
  out += "<" + from + ">\r\n";
  out += "To: ";
  add_header_word_list(out, m.to);
  out += "\r\n";
  out += "Subject: " + EncodeHeaderWord(m.subject) + "\r\n";
  out += "Date: " + rfc2822_date(now) + "\r\n";
  std::string id = m.message_id;
  if (id.empty()) {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    id = std::to_string(ticks) + "@" + domain_of(from);
  }
  out += "Message-ID: <" + one_line(id) + ">\r\n";
  if (!m.receipt_to.empty()) out += "Disposition-Notification-To: <" + one_line(m.receipt_to) + ">\r\n";
  if (m.high_priority) out += "X-Priority: 1\r\nImportance: high\r\n";
  out += "X-Mailer: Postrel\r\nMIME-Version: 1.0\r\n";
  const std::string b = boundary();
  out += "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n\r\n";
  out += "This is a multi-part message in MIME format.\r\n\r\n";
  out += "--" + b + "\r\n";
  out += "Content-Type: text/plain; charset=\"windows-1250\"\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
  out += EncodeQuotedPrintable(core::FromUtf8(core::CodeTable::Windows1250, m.body)) + "\r\n";
  for (const MailAttachment& a : m.attachments) {
    const std::string name = EncodeHeaderWord(a.file_name);
    out += "--" + b + "\r\n";
    out += "Content-Type: " + one_line(a.content_type) + "; name=\"" + name + "\"\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
    out += EncodeBase64Lines(a.bytes.data(), a.bytes.size());
  }
  out += "--" + b + "--\r\n";
  return out;
}

// ---- session ------------------------------------------------------------------------

struct SmtpSession::Impl {
  SmtpConfig config;
  StatusFn status;
  CURL* curl = nullptr;
  bool connected = false;
  // What the conversation showed: the server's log-in offer, and whether
  // the lines going out now belong to an authentication exchange.
  bool auth_offered = false;
  bool in_auth = false;
  bool refused_for_login = false;
  std::string token;
  // The message being uploaded.
  std::string payload;
  std::size_t sent = 0;
  std::vector<std::string> refused;

  void report(const std::string& line) const {
    if (status) status(line);
  }

  static int on_debug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* self = static_cast<Impl*>(user);
    std::string text(data, size);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (type == CURLINFO_HEADER_IN) {
      // Server replies: the EHLO's AUTH line; the end of an exchange.
      std::string upper = text;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (upper.size() > 8 && upper.compare(0, 3, "250") == 0 && upper.compare(4, 4, "AUTH") == 0)
        self->auth_offered = true;
      if (self->in_auth && upper.compare(0, 3, "334") != 0) self->in_auth = false;
      const bool refusal = upper.compare(0, 1, "5") == 0 || upper.compare(0, 1, "4") == 0;
      if (refusal) self->last_refusal = text;
      if (!self->last_rcpt.empty()) {
        if (refusal) self->refused.push_back(self->last_rcpt + " " + text);
        self->last_rcpt.clear();
      }
      self->trace("< " + text);
    } else if (type == CURLINFO_HEADER_OUT) {
      std::string upper = text.substr(0, 5);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (upper == "AUTH ") {
        self->in_auth = true;
        const auto sp = text.find(' ', 5);
        self->trace("> " + text.substr(0, sp) + (sp == std::string::npos ? "" : " ***"));
      } else if (self->in_auth) {
        self->trace("> ***");
      } else {
        if (upper.compare(0, 5, "RCPT ") == 0) {
          const auto lt = text.find('<');
          const auto gt = text.find('>', lt == std::string::npos ? 0 : lt);
          self->last_rcpt = lt != std::string::npos && gt != std::string::npos ? text.substr(lt + 1, gt - lt - 1) : text;
        }
        self->trace("> " + text);
      }
    } else if (type == CURLINFO_TEXT) {
      self->trace("* " + text);
    }
    return 0;
  }

  std::string last_refusal;
  std::string last_rcpt;
  void trace(const std::string& line) const {
    if (trace_fn) trace_fn(line);
  }
  std::function<void(const std::string&)> trace_fn;

  static size_t on_read(char* buffer, size_t size, size_t count, void* user) {
    auto* self = static_cast<Impl*>(user);
    // A server that offers no log-in gets no message when log-in is always
    // required: it would go out unauthenticated.
    if (self->config.always_login && !self->config.user.empty() && !self->auth_offered) {
      self->refused_for_login = true;
      return CURL_READFUNC_ABORT;
    }
    const std::size_t n = std::min(size * count, self->payload.size() - self->sent);
    std::memcpy(buffer, self->payload.data() + self->sent, n);
    self->sent += n;
    return n;
  }

  void reset_handle() {
    if (curl) curl_easy_cleanup(curl);  // says QUIT on an open connection
    curl = curl_easy_init();
    connected = false;
    auth_offered = false;
    token.clear();
  }
};

SmtpSession::SmtpSession(SmtpConfig config, StatusFn status) : impl_(std::make_unique<Impl>()) {
  std::call_once(g_curl_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->config = std::move(config);
  impl_->status = std::move(status);
}

SmtpSession::~SmtpSession() { Close(); }

void SmtpSession::SetTrace(std::function<void(const std::string&)> trace) { impl_->trace_fn = std::move(trace); }

bool SmtpSession::Connected() const { return impl_->connected; }

void SmtpSession::Close() {
  if (impl_->curl) curl_easy_cleanup(impl_->curl);
  impl_->curl = nullptr;
  impl_->connected = false;
  impl_->auth_offered = false;
  impl_->token.clear();
}

SmtpResult SmtpSession::Send(const MailMessage& message, std::time_t now) {
  Impl& s = *impl_;
  SmtpResult result;
  const SmtpConfig& c = s.config;
  if (!s.curl) s.reset_handle();
  if (!s.curl) {
    result.error = "libcurl";
    return result;
  }
  CURL* h = s.curl;
  const std::string scheme = c.security == SmtpSecurity::Implicit ? "smtps://" : "smtp://";
  const std::string url = scheme + c.host + ":" + std::to_string(c.port);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_USE_SSL, c.security == SmtpSecurity::StartTls ? CURLUSESSL_ALL : CURLUSESSL_NONE);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!c.ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, c.ca_file.c_str());
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, c.timeout_seconds);
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, c.timeout_seconds);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Impl::on_debug);
  curl_easy_setopt(h, CURLOPT_DEBUGDATA, &s);
  curl_easy_setopt(h, CURLOPT_SASL_IR, 1L);
  if (!c.user.empty()) {
    curl_easy_setopt(h, CURLOPT_USERNAME, c.user.c_str());
    if (c.auth == SmtpAuth::XOAuth2) {
      if (!s.connected && c.bearer_token) s.token = c.bearer_token();
      if (s.token.empty()) {
        result.error = "no access token";
        return result;
      }
      curl_easy_setopt(h, CURLOPT_XOAUTH2_BEARER, s.token.c_str());
      curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, "AUTH=XOAUTH2");
    } else {
      curl_easy_setopt(h, CURLOPT_PASSWORD, c.password.c_str());
      curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, c.auth == SmtpAuth::Plain ? "AUTH=PLAIN" : "AUTH=LOGIN");
    }
  }
  const std::string from = "<" + message.from_address + ">";
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
  curl_slist* rcpt = nullptr;
  for (const std::string& to : message.to) rcpt = curl_slist_append(rcpt, ("<" + to + ">").c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
  // A refused recipient does not stop the message to the others.
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
  s.payload = BuildMimeMessage(message, now);
  s.sent = 0;
  s.refused_for_login = false;
  s.last_refusal.clear();
  s.refused.clear();
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &Impl::on_read);
  curl_easy_setopt(h, CURLOPT_READDATA, &s);
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(s.payload.size()));

  const CURLcode rc = curl_easy_perform(h);
  curl_slist_free_all(rcpt);
  s.payload.clear();
  result.refused = s.refused;
  if (rc == CURLE_OK) {
    s.connected = true;
    result.ok = true;
    return result;
  }
  if (s.refused_for_login)
    result.error = "Server nenabízí přihlášení";
  else
    result.error = curl_easy_strerror(rc);
  if (!s.last_refusal.empty()) result.error += " (" + s.last_refusal + ")";
  // After a failure the connection's state is unknown: start afresh.
  s.reset_handle();
  return result;
}

}  // namespace pel::mail
