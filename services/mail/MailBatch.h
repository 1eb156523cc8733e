#pragma once
// One sending run of the mail form: one message per recipient line with
// that employee's report attached, in batches over one SMTP connection,
// with the form's checks and texts, the sent lines ticked with their time,
// an abort that takes effect before the next message, and the log e-mail
// of the lines sent. No Qt: the form and the distribution screens hand in
// their data and attachment builders and show what the run reports.
//
// Attachments are written into a private folder of the run (mode 0700),
// which the run removes at its end.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/mail/MailSettings.h"
#include "services/mail/Smtp.h"

namespace pel::services::mail {

struct RecipientLine {
  long employee_id = 0;
  std::string name;
  std::string address;
  bool ticked = false;    // sent already, or excluded by the user
  std::string sent_time;  // set when this run sends it
};
// "1) Novák Jan / IdZam 5 / e-mail jan@firma.cz"
[[nodiscard]] std::string RecipientLineText(std::size_t number, const RecipientLine& line);

// What the export callback says of one employee.
struct RecipientData {
  int attachment_kind = 0;  // 1 PDF, otherwise container
  std::string period;       // e.g. "0226"
  std::string password;
  std::string address;
  std::string name;
  std::string personal_number;
  bool has_content = false;  // a page or a data set came back
};

// "0226_123.QJO": by AttachmentNaming (0 period_id, 1 period_personal
// number, 2 id, 3 personal number, any other as 0).
[[nodiscard]] std::string AttachmentFileName(int naming, const std::string& period, long employee_id,
                                             const std::string& personal_number, bool pdf);

struct BatchCallbacks {
  // nullopt: the employee's data cannot be had.
  std::function<std::optional<RecipientData>(long employee_id, bool files_only)> export_data;
  // The finished attachment (PDF or container) of one recipient; nullopt
  // when it could not be built.
  std::function<std::optional<std::vector<std::uint8_t>>(long employee_id, const RecipientData& data)>
      build_attachment;
  std::function<void(long employee_id, const std::string& sent_time)> sent;
  std::function<void(const std::string& line)> status;
  std::function<void(const std::string& text, const std::string& caption)> message;
  std::function<void(std::size_t done, std::size_t count)> progress;
  // Asked before each message is sent; the window processes its events here.
  std::function<bool()> aborting;
  // Asked for an access token when a connection logs in with XOAUTH2.
  std::function<std::string()> oauth_token;
  // The SMTP conversation (test mode), log-in lines hidden.
  std::function<void(const std::string& line)> trace;
  // The time text of a sent line and of the log (tests fix it).
  std::function<std::string()> now_text;
};

struct BatchOptions {
  TEmailSettings settings;
  std::string sender_address;  // the caller's, used without an alternative one
  std::string sender_name;     // the accountant's, used without an alternative one
  std::string subject;
  std::string body;
  // The company is on the installation's list of those with an internal
  // protected domain: there a recipient inside the domain needs no password.
  bool protected_domain_company = false;
  // The program-wide permission to send an attachment without a password.
  bool allow_without_password = false;
  std::string ca_file;  // extra trust anchors of the server (tests)
  std::string temp_root;  // where the private attachment folder is made; empty: $TMPDIR or /tmp
};

struct BatchReport {
  std::size_t sent = 0;
  bool stopped = false;  // an abort or a setting that ends the run
  std::vector<std::string> log;  // the lines of the log e-mail
  bool log_sent = false;
};

// The SMTP connection the settings describe: STARTTLS with "použít SSL"
// (implicit TLS on port 465), log-in only over TLS, XOAUTH2 with UseOAuth.
[[nodiscard]] SmtpConfig SmtpConfigFromSettings(const TEmailSettings& settings, const std::string& ca_file,
                                                std::function<std::string()> oauth_token);

class TMailBatchSender {
 public:
  TMailBatchSender(BatchOptions options, BatchCallbacks callbacks);
  // Sends every line that is not ticked; ticks the lines sent.
  BatchReport Run(std::vector<RecipientLine>& lines);
  // The private attachment folder of the running run (empty otherwise).
  [[nodiscard]] const std::string& AttachmentFolder() const { return folder_; }

 private:
  void status(const std::string& line) const;
  void message(const std::string& text, const std::string& caption = "upozornění") const;
  std::string now_text() const;
  bool send_log(BatchReport& report);
  [[nodiscard]] std::unique_ptr<SmtpSession> new_session() const;

  BatchOptions o_;
  BatchCallbacks cb_;
  std::string folder_;
};

}  // namespace pel::services::mail
