#pragma once
// Sending e-mail over SMTP through libcurl: plain, STARTTLS or implicit
// TLS with the server's certificate and host name always verified, log-in
// by AUTH LOGIN or PLAIN or by XOAUTH2 with a bearer token. The message is
// MIME multipart/mixed, built by GMime: UTF-8 text (subject and names as
// RFC 2047 words, the body quoted-printable), base64 attachments named by
// RFC 2231 parameters, so that Czech and Cyrillic texts arrive unchanged.
//
// Secrets never reach a status line: what the session reports of the
// conversation hides every line of an authentication exchange.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pel::services::mail {

enum class SmtpSecurity { None, StartTls, Implicit };
enum class SmtpAuth { Login, Plain, XOAuth2 };

struct SmtpConfig {
  std::string host;
  int port = 25;
  SmtpSecurity security = SmtpSecurity::None;
  std::string user;      // empty: no log-in
  std::string password;  // AUTH LOGIN / PLAIN
  SmtpAuth auth = SmtpAuth::Login;
  // Log in even when the server does not offer it: a server without AUTH
  // then refuses the message instead of it going out unauthenticated.
  bool always_login = false;
  // XOAUTH2: asked for the access token when the session connects.
  std::function<std::string()> bearer_token;
  std::string ca_file;  // extra trust anchors (empty: the system's)
  long timeout_seconds = 60;
};

struct MailAttachment {
  std::string file_name;  // as the recipient sees it
  std::string content_type = "application/octet-stream";
  std::vector<std::uint8_t> bytes;
};

struct MailMessage {
  std::string from_address;
  std::string from_name;
  std::vector<std::string> to;
  std::vector<std::string> bcc;  // envelope only: the To: recipients never see them
  std::string receipt_to;  // delivery receipt (Disposition-Notification-To); empty: none
  std::string subject;
  std::string body;  // UTF-8
  std::string message_id;  // empty: made from the time and the sender's domain
  bool high_priority = true;
  std::vector<MailAttachment> attachments;
};

// The message as it goes over the wire (CR LF line ends). `now` gives the
// Date header.
[[nodiscard]] std::string BuildMimeMessage(const MailMessage& message, std::time_t now);

struct SmtpResult {
  bool ok = false;
  std::string error;            // curl's text, or the refusal
  std::vector<std::string> refused;  // recipients the server refused
};

// One connection to the server, kept open across messages until Close (or
// the object's end); a failed message drops the connection, the next one
// connects again.
class SmtpSession {
 public:
  using StatusFn = std::function<void(const std::string&)>;
  explicit SmtpSession(SmtpConfig config, StatusFn status = {});
  ~SmtpSession();
  SmtpSession(const SmtpSession&) = delete;
  SmtpSession& operator=(const SmtpSession&) = delete;

  SmtpResult Send(const MailMessage& message, std::time_t now);
  // The conversation line by line ("> " out, "< " in, "* " libcurl's
  // notes), the lines of an authentication exchange shown as "***".
  void SetTrace(std::function<void(const std::string&)> trace);
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pel::services::mail
