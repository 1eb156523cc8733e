/*
 * Builds a MIME message in memory and sends it through one libcurl handle that is kept between
 * messages. Send sets the handle's options, has BuildMimeMessage write the message into Impl, and
 * curl_easy_perform then pulls it out piece by piece through on_read. Meanwhile on_debug reads the
 * server's replies and notes the log-in offer and the refused recipients in Impl, where on_read
 * and Send look them up. A failed transfer replaces the handle, so the next Send connects anew
 * with no stored token. GMime and libcurl are each initialised once per process, on first use.
 */
#include "services/mail/Smtp.h"

#include <curl/curl.h>

#include <gmime/gmime.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <mutex>

namespace pel::services::mail {
namespace {

// Header values never carry a line break: a name or subject with one would
// start a header of its own.
std::string one_line(std::string s) {
  // Each CR and each LF becomes one blank, so the length stays the same: "a\r\nb" turns into "a",
  // two blanks and "b".
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string domain_of(const std::string& address) {
  const auto at = address.find('@');
  return at == std::string::npos ? std::string("localhost") : address.substr(at + 1);
}

std::once_flag g_curl_init;
std::once_flag g_gmime_init;

// Owns one GObject reference.
template <typename T>
struct GRef {
  T* p = nullptr;
  // Takes over the reference that the constructor function returned and adds none of its own, so
  // the object must not be unreferenced elsewhere.
  explicit GRef(T* object) : p(object) {}
  ~GRef() {
    if (p) g_object_unref(p);
  }
  // A copy would release the same reference a second time.
  GRef(const GRef&) = delete;
  GRef& operator=(const GRef&) = delete;
};

// The list belongs to the message and takes its own reference to the mailbox, so the GRef here can
// drop the first one on return. An empty name, as used for the To addresses, leaves the bare
// address.
void add_mailbox(InternetAddressList* list, const std::string& name, const std::string& address) {
  GRef<InternetAddress> mailbox(internet_address_mailbox_new(one_line(name).c_str(), one_line(address).c_str()));
  // UTF-8 holds every name (Czech, Ukrainian, ...); a narrower charset
  // would turn the rest into "?".
  internet_address_set_charset(mailbox.p, "utf-8");
  internet_address_list_add(list, mailbox.p);
}

// GMime would pick the narrowest charset that holds the name (ISO-8859-5
// for a Ukrainian one); UTF-8 is what every mail program reads.
void in_utf8(GMimeParamList* list, const char* name) {
  if (!list) return;
  // A parameter that is not in the list is left alone; nothing is added for it.
  if (GMimeParam* param = g_mime_param_list_get_parameter(list, name)) g_mime_param_set_charset(param, "utf-8");
}

// The caller receives a new reference to the wrapper and has to hold it in a GRef. The wrapper
// keeps the stream alive by itself. DEFAULT says that the bytes are not encoded yet; the part's
// own content encoding is applied when the message is written out.
GMimeDataWrapper* content_of(const void* data, std::size_t size) {
  GRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(static_cast<const char*>(data), size));
  return g_mime_data_wrapper_new_with_stream(stream.p, GMIME_CONTENT_ENCODING_DEFAULT);
}

std::string unix_line_ends(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped: "a\r\nb\rc" becomes "a\nb\rc". The CR LF ends of
    // the finished message come from the DOS newline format in BuildMimeMessage.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace

// Fills the headers first, then hangs the text and the attachments into one multipart and prints
// the whole tree. Parts are handed over by reference count: each container takes a reference of
// its own, and the GRefs release the local ones at the end of their scopes. If GMime returns no
// text, the result is an empty string.
std::string BuildMimeMessage(const MailMessage& m, std::time_t now) {
  std::call_once(g_gmime_init, [] { g_mime_init(); });
  GRef<GMimeMessage> message(g_mime_message_new(TRUE));
  // The same object under its base type, without a reference of its own; it is valid as long as
  // message is.
  GMimeObject* top = GMIME_OBJECT(message.p);
  const std::string from = one_line(m.from_address);
  add_mailbox(g_mime_message_get_from(message.p), m.from_name, from);
  for (const std::string& to : m.to) add_mailbox(g_mime_message_get_to(message.p), "", to);
  // Blind copies go to the envelope only: no header names them.
  g_mime_message_set_subject(message.p, one_line(m.subject).c_str(), "utf-8");
  // The Date header carries the local zone's offset. The message holds its own reference to the
  // date, so this one is released right after.
  GDateTime* date = g_date_time_new_from_unix_local(static_cast<gint64>(now));
  g_mime_message_set_date(message.p, date);
  g_date_time_unref(date);
  std::string id = m.message_id;
  if (id.empty()) {
    // The clock's tick count makes the left side, the sender's domain the right one. It is read
    // here and not taken from now, which a caller may repeat for several messages.
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    id = std::to_string(ticks) + "@" + domain_of(from);
  }
  g_mime_message_set_message_id(message.p, one_line(id).c_str());
  if (!m.receipt_to.empty())
    g_mime_object_set_header(top, "Disposition-Notification-To", ("<" + one_line(m.receipt_to) + ">").c_str(),
                             nullptr);
  if (m.high_priority) {
    g_mime_object_set_header(top, "X-Priority", "1", nullptr);
    g_mime_object_set_header(top, "Importance", "high", nullptr);
  }
  g_mime_object_set_header(top, "X-Mailer", "Postrel", nullptr);

  GRef<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
  g_mime_multipart_set_prologue(mixed.p, "This is a multi-part message in MIME format.");
  {
    // The text goes in before the attachments, so it is the first part of the multipart.
    GRef<GMimeTextPart> text(g_mime_text_part_new_with_subtype("plain"));
    const std::string body = unix_line_ends(m.body);
    GRef<GMimeDataWrapper> content(content_of(body.data(), body.size()));
    g_mime_part_set_content(GMIME_PART(text.p), content.p);
    g_mime_text_part_set_charset(text.p, "utf-8");
    g_mime_part_set_content_encoding(GMIME_PART(text.p), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    g_mime_multipart_add(mixed.p, GMIME_OBJECT(text.p));
  }
  for (const MailAttachment& a : m.attachments) {
    // The parsed type only supplies the two halves for the new part, "application" and "pdf" for
    // "application/pdf"; its parameters are not carried over.
    GRef<GMimeContentType> type(g_mime_content_type_parse(nullptr, one_line(a.content_type).c_str()));
    GRef<GMimePart> part(g_mime_part_new_with_type(g_mime_content_type_get_media_type(type.p),
                                                   g_mime_content_type_get_media_subtype(type.p)));
    // Has to come before the disposition's parameters are asked for below, which needs a
    // disposition to exist.
    g_mime_object_set_disposition(GMIME_OBJECT(part.p), GMIME_DISPOSITION_ATTACHMENT);
    // GMime stores the name twice, as filename in Content-Disposition and as name in Content-Type,
    // so both get the UTF-8 charset below.
    g_mime_part_set_filename(part.p, one_line(a.file_name).c_str());
    in_utf8(g_mime_content_disposition_get_parameters(g_mime_object_get_content_disposition(GMIME_OBJECT(part.p))),
            "filename");
    in_utf8(g_mime_content_type_get_parameters(g_mime_object_get_content_type(GMIME_OBJECT(part.p))), "name");
    GRef<GMimeDataWrapper> content(content_of(a.bytes.data(), a.bytes.size()));
    g_mime_part_set_content(part.p, content.p);
    g_mime_part_set_content_encoding(part.p, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_multipart_add(mixed.p, GMIME_OBJECT(part.p));
  }
  g_mime_message_set_mime_part(message.p, GMIME_OBJECT(mixed.p));

  // A clone of the default options, so that the changes below stay with this message.
  GMimeFormatOptions* options = g_mime_format_options_clone(nullptr);
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  // Non-ASCII attachment names as RFC 2231 parameters, which mail programs
  // decode; encoded words inside quotes are not meant to be.
  g_mime_format_options_set_param_encoding_method(options, GMIME_PARAM_ENCODING_METHOD_RFC2231);
  // The string is allocated by GLib and has to go back through g_free, which accepts null.
  char* wire = g_mime_object_to_string(top, options);
  g_mime_format_options_free(options);
  std::string out = wire ? wire : "";
  g_free(wire);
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

  // Called by libcurl for each piece of the conversation, also while a handle is being closed, so
  // the Impl must outlive the handle. The data has no terminating zero, hence the explicit size.
  static int on_debug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* self = static_cast<Impl*>(user);
    std::string text(data, size);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (type == CURLINFO_HEADER_IN) {
      // Server replies: the EHLO's AUTH line; the end of an exchange.
      std::string upper = text;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Matches "250-AUTH PLAIN LOGIN" as well as "250 AUTH PLAIN", since the character after the
      // code is not compared. More than 8 characters means that something follows the word AUTH.
      if (upper.size() > 8 && upper.compare(0, 3, "250") == 0 && upper.compare(4, 4, "AUTH") == 0)
        self->auth_offered = true;
      // 334 asks for the next step of the log-in. Any other reply, such as 235 or 535, ends the
      // exchange, and later commands are shown in full again.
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
        // The first blank after the mechanism's name starts the credentials: "AUTH PLAIN abc" is
        // traced as "> AUTH PLAIN ***", while "AUTH LOGIN" has none and stays whole.
        const auto sp = text.find(' ', 5);
        self->trace("> " + text.substr(0, sp) + (sp == std::string::npos ? "" : " ***"));
      } else if (self->in_auth) {
        self->trace("> ***");
      } else {
        if (upper.compare(0, 5, "RCPT ") == 0) {
          const auto lt = text.find('<');
          // The search starts at the '<', so the address is what stands between the two brackets.
          // Without a full pair the whole command line is kept instead.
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

  // Hands libcurl the next piece of payload. With 20000 bytes and a buffer of 16384 it returns
  // 16384, then 3616, then 0, which ends the upload. The sent count never passes the payload's
  // size, so the subtraction cannot wrap.
  static size_t on_read(char* buffer, size_t size, size_t count, void* user) {
    auto* self = static_cast<Impl*>(user);
    // A server that offers no log-in gets no message when log-in is always
    // required: it would go out unauthenticated.
    if (self->config.always_login && !self->config.user.empty() && !self->auth_offered) {
      // Tells Send why the transfer was aborted, as libcurl's own error would only name the
      // callback.
      self->refused_for_login = true;
      return CURL_READFUNC_ABORT;
    }
    const std::size_t n = std::min(size * count, self->payload.size() - self->sent);
    std::memcpy(buffer, self->payload.data() + self->sent, n);
    self->sent += n;
    return n;
  }

  // The new handle has no options, which is enough because Send sets them on each call. With
  // connected false and the token gone, the next XOAUTH2 log-in asks for a token again. curl may
  // be null afterwards; Send checks for that.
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

// Runs while impl_ still exists: closing the handle can say QUIT and so call on_debug with the
// Impl pointer.
SmtpSession::~SmtpSession() { Close(); }

// The function is called from inside Send and Close, on the thread that runs them.
void SmtpSession::SetTrace(std::function<void(const std::string&)> trace) { impl_->trace_fn = std::move(trace); }


// Unlike reset_handle it makes no new handle; the next Send does. A second call finds a null
// handle and changes nothing.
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
  // CURLUSESSL_ALL makes the transfer fail when the server has no STARTTLS, instead of going on in
  // plain text. With implicit TLS the smtps scheme already encrypts from the first byte.
  curl_easy_setopt(h, CURLOPT_USE_SSL, c.security == SmtpSecurity::StartTls ? CURLUSESSL_ALL : CURLUSESSL_NONE);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!c.ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, c.ca_file.c_str());
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, c.timeout_seconds);
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, c.timeout_seconds);
  // Keeps libcurl from using signals for its timeouts, which matters in a program with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // Needed even when no trace is set: without it libcurl does not call on_debug, and the log-in
  // offer and refused recipients would go unnoticed.
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Impl::on_debug);
  curl_easy_setopt(h, CURLOPT_DEBUGDATA, &s);
  curl_easy_setopt(h, CURLOPT_SASL_IR, 1L);
  if (!c.user.empty()) {
    curl_easy_setopt(h, CURLOPT_USERNAME, c.user.c_str());
    if (c.auth == SmtpAuth::XOAuth2) {
      // An open connection is already logged in, so the token is fetched only before a new one. An
      // empty token ends the call before anything is sent, and the next Send asks again.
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
  // libcurl keeps the pointer to this list without copying it, so the list is freed only after the
  // transfer.
  curl_slist* rcpt = nullptr;
  for (const std::string& to : message.to) rcpt = curl_slist_append(rcpt, ("<" + to + ">").c_str());
  for (const std::string& to : message.bcc) rcpt = curl_slist_append(rcpt, ("<" + to + ">").c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
  // A refused recipient does not stop the message to the others.
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
  s.payload = BuildMimeMessage(message, now);
  s.sent = 0;
  // auth_offered is left as it is: a reused connection gets no new EHLO reply, so the offer seen
  // at its start has to stay.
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
  // Filled for a successful message too: ok can be true while some of the recipients were refused.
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
  // Adds the server's last 4xx or 5xx line, as in "Login denied (535 ...)".
  if (!s.last_refusal.empty()) result.error += " (" + s.last_refusal + ")";
  // After a failure the connection's state is unknown: start afresh.
  s.reset_handle();
  return result;
}

}  // namespace pel::services::mail
