/*
 * Sends one e-mail per unticked recipient line and reports the outcome through optional callbacks.
 * Run checks the settings that concern the whole run, opens an SMTP session and a private folder,
 * then takes each line through export, password and address checks, attachment building and
 * sending. A problem with one employee skips that line, while a bad common setting or an abort
 * sets report.stopped and ends the loop. Lines that were sent are ticked, so a later Run over the
 * same list passes them by. After the loop the folder is removed, the session closed and the
 * optional log e-mail sent over a session of its own.
 */
#include "services/mail/MailBatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"

namespace pel::services::mail {
namespace {

// Run applies this to both the protected domain and the address, so letter case makes no
// difference. The cast to unsigned char is needed because toupper is undefined for negative
// values.
std::string mailBatchUpper(std::string s) {
  // Addresses and domains are ASCII; other bytes stay as they are.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The whole trimmed text must be a number: " 25 " gives 25, while "25a" and an empty text give
// nullopt, which lets the callers choose their own fallback.
std::optional<long> as_number(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return v;
}

std::string default_now_text() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &tm);
  return buf;
}

// Writes all the bytes to a file only the owner can read, and refuses a symbolic link at that
// path. A failure can leave a partly written file, which goes when Run removes the folder.
bool write_private_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than offered, so the loop goes on from the count already done.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // A failed close counts as a failed write, since some file systems report a write error only
  // there.
  return ::close(fd) == 0;
}

}  // namespace

std::string RecipientLineText(std::size_t number, const RecipientLine& line) {
  return std::to_string(number) + ") " + line.name + " / IdZam " + std::to_string(line.employee_id) + " / e-mail " +
         line.address;
}

std::string AttachmentFileName(int naming, const std::string& period, long employee_id,
                               const std::string& personal_number, bool pdf) {
  std::string name;
  switch (naming) {
    case 1: name = period + "_" + personal_number; break;
    case 2: name = std::to_string(employee_id); break;
    case 3: name = personal_number; break;
    default: name = period + "_" + std::to_string(employee_id); break;
  }
  return name + (pdf ? ".PDF" : ".QJO");
}

// A port that is missing or not a number becomes 25. With UseSsl, port 465 starts in TLS at once
// and any other port, 25 included, uses STARTTLS. Without UseSsl the user, password and token are
// not filled in at all.
SmtpConfig SmtpConfigFromSettings(const TEmailSettings& s, const std::string& ca_file,
                                  std::function<std::string()> oauth_token) {
  SmtpConfig c;
  c.host = core::TrimSpaces(s.SmtpServer);
  c.port = static_cast<int>(as_number(s.SmtpPort).value_or(25));
  c.ca_file = ca_file;
  if (s.UseSsl) {
    c.security = c.port == 465 ? SmtpSecurity::Implicit : SmtpSecurity::StartTls;
    // A password or token goes only over an encrypted connection.
    c.user = s.UserName;
    c.always_login = s.AlwaysRequireLogin;
    if (s.UseOAuth) {
      c.auth = SmtpAuth::XOAuth2;
      c.bearer_token = std::move(oauth_token);
    } else {
      c.auth = SmtpAuth::Login;
      c.password = s.Password;
    }
  }
  return c;
}

TMailBatchSender::TMailBatchSender(BatchOptions options, BatchCallbacks callbacks)
    : o_(std::move(options)), cb_(std::move(callbacks)) {}

// Every callback may be left empty, so these wrappers test it before the call.
void TMailBatchSender::status(const std::string& line) const {
  if (cb_.status) cb_.status(line);
}
void TMailBatchSender::message(const std::string& text, const std::string& caption) const {
  if (cb_.message) cb_.message(text, caption);
}
// Each call builds the configuration afresh from the options. Run uses it at the start and at each
// reconnect, and send_log for its own connection.
std::unique_ptr<SmtpSession> TMailBatchSender::new_session() const {
  auto session = std::make_unique<SmtpSession>(SmtpConfigFromSettings(o_.settings, o_.ca_file, cb_.oauth_token));
  if (cb_.trace) session->SetTrace(cb_.trace);
  return session;
}

std::string TMailBatchSender::now_text() const { return cb_.now_text ? cb_.now_text() : default_now_text(); }

BatchReport TMailBatchSender::Run(std::vector<RecipientLine>& lines) {
  BatchReport report;
  if (cb_.progress) cb_.progress(0, lines.size());
  // Without the two data callbacks, or with no lines, the run ends quietly: an empty report, no
  // message and stopped still false.
  if (!cb_.export_data || !cb_.build_attachment || lines.empty()) return report;
  const TEmailSettings& s = o_.settings;
  const std::string sender_name =
      core::TrimSpaces(s.AltSenderName).empty() ? o_.sender_name : core::TrimSpaces(s.AltSenderName);
  const std::string sender_address =
      core::TrimSpaces(s.AltSenderAddress).empty() ? core::TrimSpaces(o_.sender_address) : core::TrimSpaces(s.AltSenderAddress);
  // An unreadable batch size counts as 1, so Reconnect then renews the session after every line. A
  // size of zero or less never equals the counter, and the session is kept throughout.
  const long batch_size = as_number(s.BatchSize).value_or(1);
  const std::string domain = mailBatchUpper(core::TrimSpaces(s.InternalDomain));

  // This check and the next come before the session and the folder are made, so their early
  // returns have nothing to clean up.
  if (core::TrimSpaces(s.SmtpServer).empty()) {
    message("Nelze odeslat e-mail- nastavte si server a port v nastavení");
    status("Nelze odeslat e-mail - není nastaven server a port");
    report.stopped = true;
    return report;
  }
  // An empty domain would be found in every address by the search further down and would let every
  // line without a password through, so the run stops here.
  if (o_.protected_domain_company && domain.empty()) {
    message("Vyplňte si prosím chráněnou doménu...odesílání přerušeno");
    status("Nelze odeslat e-mail - není nastavena chráněná doména");
    report.stopped = true;
    return report;
  }

  auto session = new_session();
  const bool logging = !core::TrimSpaces(s.LogTo).empty();
  std::string root = o_.temp_root;
  if (root.empty()) root = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  std::string templ = root + "/postrel-XXXXXX";
  // mkdtemp fills in the X characters of templ in place and creates the folder for the owner
  // alone. If it fails, folder_ stays empty and the run goes on with attachments held in memory
  // only.
  if (::mkdtemp(templ.data()) != nullptr) folder_ = templ + "/";
  std::string attachment_file;
  long batch_count = 0;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    RecipientLine& line = lines[i];
    if (line.ticked) continue;
    const std::string text = RecipientLineText(i + 1, line);
    const std::string id = std::to_string(line.employee_id);
    bool sent = false;
    // The lambda gives each line one way out: a return leaves this line only. Whether the run goes
    // on is decided afterwards by report.stopped, and sent becomes true only at the very end.
    [&] {
      const std::optional<RecipientData> data = cb_.export_data(line.employee_id, false);
      if (!data) {
        message("Nelze získat přístup k údajům uživatele IDZam " + id + "- email mu nebude odeslán.");
        status(text + " - Nelze získat přístup k údajům - email mu nebude odeslán.");
        return;
      }
      const std::string address = core::TrimSpaces(data->address);
      const bool pdf = data->attachment_kind == 1;
      const std::string password = core::TrimSpaces(data->password);
      if (password.empty() && !o_.allow_without_password) {
        if (!o_.protected_domain_company) {
          message("Nelze zaslat na adresu : " + address + " uživatele IDZam " + id +
                  "- zaměstnanec nemá nastavené heslo");
          status(text + " - není nastavené heslo zaměstnance.");
          return;
        }
        if (mailBatchUpper(address).find(domain) == std::string::npos) {
          message("Nelze zaslat na adresu : " + address + " uživatele IDZam " + id +
                  "- zaměstnanec nemá nastavené heslo a chce se zasílat mimo zabezpečenou doménu.");
          status(text + " - není nastavené heslo zaměstnance.");
          return;
        }
      }
      // Unusual characters in a PDF password only cause a warning; the line is still sent.
      if (pdf) {
        const std::string bad = core::ListDisallowedPasswordChars(password);
        if (!bad.empty()) status(text + " - Upozornění..Heslo pro pdf obsahuje nepovolené znaky -" + bad);
      }
      if (!core::IsValidEmailAddress(address)) {
        message("Nelze zaslat na adresu : " + address + " uživatele IDZam " + id + "- chybný email");
        status(text + " - chybný email");
        return;
      }
      const std::vector<std::string> to = {address};
      // The office's copy goes unseen: the employee's message names the
      // employee alone.
      std::vector<std::string> bcc;
      const std::string copy = core::TrimSpaces(s.CopyTo);
      if (!copy.empty()) {
        if (!core::IsValidEmailAddress(copy)) {
          message("Nelze odeslat emaily - chybný email kopie v nastavení  : " + s.CopyTo);
          // The copy address is the same for every line, so a bad one ends the run instead of
          // skipping the employee.
          report.stopped = true;
          return;
        }
        bcc.push_back(copy);
      }
      std::optional<std::vector<std::uint8_t>> bytes;
      // The builder is called only when the export returned content. No content, a failed build
      // and an empty result all end in the same status line, worded by attachment kind.
      if (data->has_content) bytes = cb_.build_attachment(line.employee_id, *data);
      if (!bytes || bytes->empty()) {
        status(text + (pdf ? " - Chyba při vytváření PDF souboru" : " - Chyba při vytváření QJO souboru"));
        return;
      }
      // The attachment file of the previous line goes; this one replaces it.
      if (!attachment_file.empty()) ::unlink(attachment_file.c_str());
      MailAttachment attachment;
      attachment.file_name =
          AttachmentFileName(s.AttachmentNaming, data->period, line.employee_id, data->personal_number, pdf);
      attachment.content_type = pdf ? "application/pdf" : "application/octet-stream";
      // The name contains the period or personal number from the exported data. One with a slash
      // would point to another folder, so it is not written to disk, though the attachment still
      // goes out.
      if (!folder_.empty() && attachment.file_name.find('/') == std::string::npos) {
        attachment_file = folder_ + attachment.file_name;
        // A failed write only clears the path, so that nothing is unlinked later. The message
        // takes its bytes from memory.
        if (!write_private_file(attachment_file, *bytes)) attachment_file.clear();
      }
      // The bytes may be moved only now, after the file has been written from them.
      attachment.bytes = std::move(*bytes);
      if (!core::IsValidEmailAddress(sender_address)) {
        message("Nelze odeslat emaily - chybný email odesilatele Od : " + sender_address);
        report.stopped = true;
        return;
      }
      if (core::TrimSpaces(o_.subject).empty()) {
        message("Nelze odeslat emaily - není vyplněn \"Předmět\"");
        report.stopped = true;
        return;
      }
      const std::string receipt = core::TrimSpaces(s.ReceiptTo);
      if (!receipt.empty() && !core::IsValidEmailAddress(receipt)) {
        message("Nelze odeslat emaily - chybný email doručenka v nastavení  : " + s.ReceiptTo);
        report.stopped = true;
        return;
      }
      MailMessage m;
      m.from_address = sender_address;
      m.from_name = sender_name;
      m.to = to;
      m.bcc = bcc;
      m.receipt_to = receipt;
      m.subject = o_.subject;
      m.body = o_.body;
      m.attachments.push_back(std::move(attachment));
      // The last question before sending: an abort leaves this line unsent and unticked, and a
      // message already being sent is not interrupted.
      if (cb_.aborting && cb_.aborting()) {
        status("Odesílání přerušeno.");
        report.stopped = true;
        return;
      }
      const SmtpResult r = session->Send(m, std::time(nullptr));
      // Refused recipients are reported before the overall result is looked at, so they show up
      // for a successful send too.
      for (const std::string& refused : r.refused) status("Chyba příjemce: " + refused);
      if (!r.ok) {
        status("ERROR: " + r.error);
        return;
      }
      if (logging) report.log.push_back("zaměstnanec :" + line.name + " IDZAM :" + id);
      // The time is read once, so the callback, the line and the status text all show the same
      // value.
      const std::string when = now_text();
      if (cb_.sent) cb_.sent(line.employee_id, when);
      line.sent_time = when;
      sent = true;
    }();
    if (report.stopped) break;
    // The counter covers every unticked line handled, failed ones included. With a batch size of 3
    // the session is replaced after the third and the sixth such line.
    if (s.Reconnect && ++batch_count == batch_size) {
      session = new_session();
      batch_count = 0;
    }
    if (sent) {
      ++report.sent;
      if (cb_.progress) cb_.progress(i + 1, lines.size());
      status(text + " - " + line.sent_time);
      line.ticked = true;
    }
  }

  // A stopped run leaves the loop by break and passes through this clean-up as well.
  if (!attachment_file.empty()) ::unlink(attachment_file.c_str());
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    // Clearing the name makes AttachmentFolder() empty again once the run is over.
    folder_.clear();
  }
  session.reset();
  // The log has lines only if LogTo is set and something was sent. An aborted run still mails the
  // log of what went out before the abort.
  if (!report.log.empty()) send_log(report);
  status("Odesílání ukončeno");
  return report;
}

// Puts a heading in front of report.log, so the caller's report has it too, and mails the lines as
// the body. A failure leaves log_sent false and does not touch the lines already ticked.
bool TMailBatchSender::send_log(BatchReport& report) {
  const TEmailSettings& s = o_.settings;
  const std::string log_to = core::TrimSpaces(s.LogTo);
  if (!core::IsValidEmailAddress(log_to)) {
    message("Nelze zaslat log na adresu : " + log_to + "- chybný email");
    status(log_to + " - chybný email pro zasláni logu");
    return false;
  }
  report.log.insert(report.log.begin(), "Výpis seznamu odeslaných vyp. lístků z mezd Kovra z data : " + now_text());
  MailMessage m;
  m.from_address =
      core::TrimSpaces(s.AltSenderAddress).empty() ? core::TrimSpaces(o_.sender_address) : core::TrimSpaces(s.AltSenderAddress);
  m.from_name = core::TrimSpaces(s.AltSenderName).empty() ? o_.sender_name : core::TrimSpaces(s.AltSenderName);
  m.to = {log_to};
  m.subject = "Log_" + o_.subject;
  for (const std::string& l : report.log) m.body += l + "\r\n";
  m.high_priority = false;
  const SmtpResult r = new_session()->Send(m, std::time(nullptr));
  if (!r.ok) {
    message("Chyba v odeslání logovacího souboru.");
    return false;
  }
  report.log_sent = true;
  return true;
}

}  // namespace pel::services::mail
