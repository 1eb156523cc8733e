/*
 * Runs TMailBatchSender against the local SMTP server and compares three views of a run: the
 * report and lines it leaves, the callbacks it made, and the messages that arrived. Payroll plays
 * the application behind the callbacks: it supplies the employees' data and records what the
 * sender tells it. A test usually builds a Payroll, options for the server and the list of lines,
 * changes what it is about, and then calls Run. The last two tests check the settings and file
 * name functions alone and need no server.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>

#include "services/mail/MailBatch.h"
#include "services/mail/tests/smtp_test_server.h"

namespace pel::services::mail {
namespace {

using testing::Received;
using testing::SmtpTestServer;

// A small payroll: three employees with passwords, their stored pages as
// the attachment bytes.
struct Employee {
  long id;
  std::string name;
  std::string address;
  std::string password;
  std::string personal_number;
  // Passed on as attachment_kind; the PDF password case sets it to 1.
  int kind = 0;
};

// The callbacks hold a pointer to this object, so it must stay in place and outlive the sender
// that uses them.
struct Payroll {
  std::map<long, Employee> staff;
  std::vector<std::string> statuses;
  std::vector<std::pair<std::string, std::string>> messages;
  std::vector<std::pair<long, std::string>> sent;
  // At -1 the counter, which starts at 1, does not reach it and the run is not aborted.
  int abort_at_call = -1;  // "Přerušit" pressed before this message (1-based)
  int abort_calls = 0;
  std::function<void(long)> on_sent;

  // Length and content depend on the id, so an attachment sent to the wrong employee shows up: id
  // 5 gives 5 + 305 = 310 bytes, id 7 gives 312.
  static std::vector<std::uint8_t> page_of(long id) {
    std::vector<std::uint8_t> b = {0x00, 0xFF, 0x0D, 0x0A, 0x2E};
    for (long i = 0; i < 300 + id; ++i) b.push_back(static_cast<std::uint8_t>(i * 7 + id));
    return b;
  }

  BatchCallbacks callbacks() {
    BatchCallbacks cb;
    cb.export_data = [this](long id, bool) -> std::optional<RecipientData> {
      const auto it = staff.find(id);
      // An employee missing from staff stands for data that cannot be read.
      if (it == staff.end()) return std::nullopt;
      RecipientData d;
      d.attachment_kind = it->second.kind;
      d.period = "0226";
      d.password = it->second.password;
      d.address = it->second.address;
      d.name = it->second.name;
      d.personal_number = it->second.personal_number;
      d.has_content = true;
      return d;
    };
    cb.build_attachment = [](long id, const RecipientData&) -> std::optional<std::vector<std::uint8_t>> {
      return page_of(id);
    };
    cb.sent = [this](long id, const std::string& t) {
      sent.emplace_back(id, t);
      // Looked up at the time of the call, so a test may set on_sent after the callbacks were
      // handed to the sender.
      if (on_sent) on_sent(id);
    };
    cb.status = [this](const std::string& l) { statuses.push_back(l); };
    cb.message = [this](const std::string& t, const std::string& c) { messages.emplace_back(t, c); };
    // Counts its calls and says yes exactly once: with abort_at_call at 2 the first call returns
    // false, the second true.
    cb.aborting = [this] { return ++abort_calls == abort_at_call; };
    // A fixed time, so the expected texts can contain it.
    cb.now_text = [] { return std::string("18.12.2026 06:30:00"); };
    return cb;
  }
  // Compares whole status lines, not parts of them.
  [[nodiscard]] bool has_status(const std::string& s) const {
    return std::find(statuses.begin(), statuses.end(), s) != statuses.end();
  }
};

// The settings every server test starts from: no encryption, log-in, copy or log address, which a
// test adds as it needs. Naming 1 names the attachments by personal number, as in "0226_123.QJO".
BatchOptions options_for(const SmtpTestServer& server) {
  BatchOptions o;
  o.settings.SmtpServer = "localhost";
  o.settings.SmtpPort = std::to_string(server.port());
  o.settings.AttachmentNaming = 1;
  o.sender_address = "uctarna@firma.cz";
  o.sender_name = "Účetní Jana";
  o.subject = "VL - 2026/01";
  o.body = "Dobrý den, v příloze je Váš výplatní lístek.";
  o.ca_file = server.ca();
  return o;
}

// The map is ordered by id, so lines[0] is the employee with the lowest one. The lines copy name
// and address: a later change to staff reaches the sender only through export_data.
std::vector<RecipientLine> lines_of(const Payroll& run) {
  std::vector<RecipientLine> lines;
  for (const auto& [id, e] : run.staff) lines.push_back({id, e.name, e.address, false, ""});
  return lines;
}

// Personal numbers differ from the ids, so a mix-up of the two shows in the file names.
Payroll three_employees() {
  Payroll run;
  run.staff[5] = {5, "Novák Jan", "jan.novak@firma.cz", "heslo5", "123"};
  run.staff[6] = {6, "Dvořák Petr", "petr@firma.cz", "heslo6", "124"};
  run.staff[7] = {7, "Šťastná Eva", "eva@firma.cz", "heslo7", "125"};
  return run;
}

// The full run: STARTTLS with log-in, a blind copy, a receipt address and a log. The middle line
// is ticked beforehand, so two of the three employees get a message.
TEST(MailBatch, EachUntickedLineGetsItsAttachmentWithCopyAndTheLogGoesLast) {
  REQUIRE_SMTP_SERVER_MODULE();
  SmtpTestServer server({"--tls", "starttls", "--user", "mzdy", "--password", "smtp-heslo"});
  ASSERT_TRUE(server.ok());
  Payroll run = three_employees();
  BatchOptions o = options_for(server);
  o.settings.UseSsl = true;
  o.settings.UserName = "mzdy";
  o.settings.Password = "smtp-heslo";
  o.settings.CopyTo = "kopie@firma.cz";
  o.settings.ReceiptTo = "dorucenky@firma.cz";
  o.settings.LogTo = "log@firma.cz";
  std::vector<RecipientLine> lines = lines_of(run);
  lines[1].ticked = true;  // Dvořák: excluded by the user before "Odeslat"

  TMailBatchSender sender(o, run.callbacks());
  const BatchReport report = sender.Run(lines);

  // Counts the employees' messages; the log is reported separately in log_sent.
  EXPECT_EQ(report.sent, 2u);
  EXPECT_FALSE(report.stopped);
  // A line is ticked once it has been sent, so all three are ticked now. The empty sent_time shows
  // that the middle one was only excluded.
  EXPECT_TRUE(lines[0].ticked && lines[1].ticked && lines[2].ticked);
  EXPECT_TRUE(lines[1].sent_time.empty());
  EXPECT_EQ(lines[0].sent_time, "18.12.2026 06:30:00");
  EXPECT_EQ(run.sent, (std::vector<std::pair<long, std::string>>{{5, "18.12.2026 06:30:00"}, {7, "18.12.2026 06:30:00"}}));
  EXPECT_TRUE(run.has_status("1) Novák Jan / IdZam 5 / e-mail jan.novak@firma.cz - 18.12.2026 06:30:00"));
  EXPECT_EQ(run.statuses.back(), "Odesílání ukončeno");
  EXPECT_TRUE(run.messages.empty());

  const std::vector<Received> got = server.messages();
  // Two messages to employees and the log after them.
  ASSERT_EQ(got.size(), 3u);
  struct Expect {
    std::string to;
    std::string attachment;
    long id;
  };
  const Expect expect[] = {{"jan.novak@firma.cz", "0226_123.QJO", 5}, {"eva@firma.cz", "0226_125.QJO", 7}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(expect[i].to);
    EXPECT_EQ(got[i].get("login"), "mzdy");
    // The copy address is a recipient of the envelope, listed after the employee.
    EXPECT_EQ(got[i].all("rcpt"), (std::vector<std::string>{expect[i].to, "kopie@firma.cz"}));
    // The office's copy is a blind one: the employee's headers name nobody else.
    EXPECT_EQ(got[i].all("to_address"), std::vector<std::string>{expect[i].to});
    // Searches the message as received, headers included.
    EXPECT_EQ(got[i].raw.find("kopie@firma.cz"), std::string::npos);
    EXPECT_EQ(got[i].get("subject"), "VL - 2026/01");
    EXPECT_EQ(got[i].get("from"), "Účetní Jana <uctarna@firma.cz>");
    EXPECT_EQ(got[i].get("disposition-notification-to"), "dorucenky@firma.cz");
    EXPECT_EQ(got[i].all("attachment"), std::vector<std::string>{expect[i].attachment});
    ASSERT_EQ(got[i].attachment_bytes.size(), 1u);
    const auto page = Payroll::page_of(expect[i].id);
    // The attachment has to survive base64 in both directions byte for byte.
    EXPECT_EQ(got[i].attachment_bytes[0], std::string(page.begin(), page.end()));
    EXPECT_NE(got[i].body.find("Váš výplatní lístek"), std::string::npos);
  }
  // The log e-mail: to the log address, the lines of the messages sent.
  EXPECT_TRUE(report.log_sent);
  EXPECT_EQ(got[2].all("rcpt"), std::vector<std::string>{"log@firma.cz"});
  EXPECT_EQ(got[2].get("subject"), "Log_VL - 2026/01");
  EXPECT_TRUE(got[2].all("attachment").empty());
  // The entry for id 5 is followed directly by the one for id 7, so the excluded employee is not
  // in the log either.
  EXPECT_NE(got[2].body.find("Výpis seznamu odeslaných vyp. lístků z mezd Kovra z data : 18.12.2026 06:30:00\r\n"
                             "zaměstnanec :Novák Jan IDZAM :5\r\nzaměstnanec :Šťastná Eva IDZAM :7"),
            std::string::npos)
      << got[2].body;
}

// Seven lines in batches of three make three connections. The client's port, noted by the server
// for each message, tells them apart.
TEST(MailBatch, WithReconnectTheConnectionIsRebuiltAfterEveryBatchOfLines) {
  REQUIRE_SMTP_SERVER_MODULE();
  SmtpTestServer server({});
  ASSERT_TRUE(server.ok());
  Payroll run;
  for (long id = 1; id <= 7; ++id)
    run.staff[id] = {id, "Zaměstnanec " + std::to_string(id), "z" + std::to_string(id) + "@firma.cz",
                     "h" + std::to_string(id), std::to_string(100 + id)};
  // Line 2 fails (no address): it still counts towards its batch.
  run.staff[2].address = "";
  BatchOptions o = options_for(server);
  o.settings.Reconnect = true;
  // The settings hold numbers as text.
  o.settings.BatchSize = "3";
  std::vector<RecipientLine> lines = lines_of(run);
  TMailBatchSender sender(o, run.callbacks());
  EXPECT_EQ(sender.Run(lines).sent, 6u);

  const auto got = server.messages();
  ASSERT_EQ(got.size(), 6u);
  std::vector<std::string> ports;
  for (const Received& r : got) ports.push_back(r.get("peer_port"));
  // Lines 1, 3 | 4, 5, 6 | 7 over three connections.
  EXPECT_EQ(ports[0], ports[1]);
  EXPECT_EQ(ports[2], ports[3]);
  EXPECT_EQ(ports[3], ports[4]);
  // The checks above only show equal ports within a batch; three distinct values show that the
  // connection changed between them.
  EXPECT_EQ(std::set<std::string>(ports.begin(), ports.end()).size(), 3u);
  // A line that failed stays unticked.
  EXPECT_FALSE(lines[1].ticked);
}

// An aborted run still sends its log, limited to what went out before the stop.
TEST(MailBatch, AnAbortStopsBeforeTheNextMessageAndTheLogHoldsTheLinesSent) {
  REQUIRE_SMTP_SERVER_MODULE();
  SmtpTestServer server({});
  ASSERT_TRUE(server.ok());
  Payroll run = three_employees();
  // The sender asks before each message: the first answer lets employee 5 through, the second
  // stops before employee 6.
  run.abort_at_call = 2;
  BatchOptions o = options_for(server);
  o.settings.LogTo = "log@firma.cz";
  std::vector<RecipientLine> lines = lines_of(run);
  TMailBatchSender sender(o, run.callbacks());
  const BatchReport report = sender.Run(lines);
  EXPECT_TRUE(report.stopped);
  EXPECT_EQ(report.sent, 1u);
  EXPECT_TRUE(lines[0].ticked);
  EXPECT_FALSE(lines[1].ticked || lines[2].ticked);
  EXPECT_TRUE(run.has_status("Odesílání přerušeno."));
  EXPECT_EQ(run.statuses.back(), "Odesílání ukončeno");
  const auto got = server.messages();
  // One employee's message and the log.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].all("rcpt"), std::vector<std::string>{"log@firma.cz"});
  EXPECT_NE(got[1].body.find("zaměstnanec :Novák Jan IDZAM :5"), std::string::npos);
  EXPECT_EQ(got[1].body.find("Dvořák"), std::string::npos);
}

// Two groups of cases. A fault in one employee's data costs at most that one message, so 2 or 3 of
// the three arrive and the run is not stopped. A fault in the settings stops the run before
// anything is sent, so 0 arrive. A password of blanks counts as none.
TEST(MailBatch, LinesThatCannotBeSentAreSkippedWithTheirTexts) {
  REQUIRE_SMTP_SERVER_MODULE();
  SmtpTestServer server({});
  ASSERT_TRUE(server.ok());
  struct Case {
    const char* name;
    std::function<void(Payroll&, BatchOptions&)> change;  // on Novák (id 5, line 1)
    std::size_t received;                              // of the three lines
    const char* message;                               // expected message, or ""
    const char* status;                                // expected status line, or ""
    bool stopped;
  };
  // Built with the address the line had from the start, which is what the status lines show.
  const std::string line1 = "1) Novák Jan / IdZam 5 / e-mail jan.novak@firma.cz";
  const Case cases[] = {
      {"no data", [](Payroll& r, BatchOptions&) { r.staff.erase(5); }, 2,
       "Nelze získat přístup k údajům uživatele IDZam 5- email mu nebude odeslán.", "", false},
      {"no password", [](Payroll& r, BatchOptions&) { r.staff[5].password = "  "; }, 2,
       "Nelze zaslat na adresu : jan.novak@firma.cz uživatele IDZam 5- zaměstnanec nemá nastavené heslo",
       " - není nastavené heslo zaměstnance.", false},
      {"no password, inside the protected domain",
       [](Payroll& r, BatchOptions& o) {
         // The address ends in the protected domain, so the message may go without a password and
         // all three arrive.
         r.staff[5].password = "";
         o.protected_domain_company = true;
         o.settings.InternalDomain = "firma.cz";
       },
       3, "", "", false},
      {"no password, outside the protected domain",
       [](Payroll& r, BatchOptions& o) {
         // The same setting with an address elsewhere: now the missing password blocks the
         // message.
         r.staff[5].password = "";
         r.staff[5].address = "jan@gmail.com";
         o.protected_domain_company = true;
         o.settings.InternalDomain = "firma.cz";
       },
       2,
       "Nelze zaslat na adresu : jan@gmail.com uživatele IDZam 5- zaměstnanec nemá nastavené heslo a chce se "
       "zasílat mimo zabezpečenou doménu.",
       "", false},
      {"no password, sending without one allowed",
       [](Payroll& r, BatchOptions& o) {
         // The option lifts the password rule for every address, without a protected domain.
         r.staff[5].password = "";
         o.allow_without_password = true;
       },
       3, "", "", false},
      {"invalid address", [](Payroll& r, BatchOptions&) { r.staff[5].address = "jan.novak@"; }, 2,
       "Nelze zaslat na adresu : jan.novak@ uživatele IDZam 5- chybný email", "", false},
      {"PDF password with characters a PDF cannot hold",
       [](Payroll& r, BatchOptions&) {
         // Only a warning: the status line names the character, and the message still goes out.
         r.staff[5].kind = 1;
         r.staff[5].password = "heslo€";
       },
       3, "", " - Upozornění..Heslo pro pdf obsahuje nepovolené znaky -€", false},
      {"protected company without its domain", [](Payroll&, BatchOptions& o) { o.protected_domain_company = true; }, 0,
       "Vyplňte si prosím chráněnou doménu...odesílání přerušeno", "", true},
      {"no server", [](Payroll&, BatchOptions& o) { o.settings.SmtpServer = " "; }, 0,
       "Nelze odeslat e-mail- nastavte si server a port v nastavení", "", true},
      {"invalid copy address", [](Payroll&, BatchOptions& o) { o.settings.CopyTo = "kopie"; }, 0,
       "Nelze odeslat emaily - chybný email kopie v nastavení  : kopie", "", true},
      {"invalid sender", [](Payroll&, BatchOptions& o) { o.sender_address = "uctarna"; }, 0,
       "Nelze odeslat emaily - chybný email odesilatele Od : uctarna", "", true},
      {"empty subject", [](Payroll&, BatchOptions& o) { o.subject = "  "; }, 0,
       "Nelze odeslat emaily - není vyplněn \"Předmět\"", "", true},
      {"invalid receipt address", [](Payroll&, BatchOptions& o) { o.settings.ReceiptTo = "x@"; }, 0,
       "Nelze odeslat emaily - chybný email doručenka v nastavení  : x@", "", true},
  };
  // One server takes the messages of all cases and keeps them, so each case counts only what was
  // added since the previous one.
  std::size_t before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Payroll run = three_employees();
    BatchOptions o = options_for(server);
    std::vector<RecipientLine> lines = lines_of(run);
    // Applied after the lines were made: in the "no data" case the line for employee 5 is still in
    // the list while staff no longer has the record.
    c.change(run, o);
    TMailBatchSender sender(o, run.callbacks());
    const BatchReport report = sender.Run(lines);
    EXPECT_EQ(report.stopped, c.stopped);
    const std::size_t now = server.messages().size();
    EXPECT_EQ(now - before, c.received);
    before = now;
    // No log address is set in these cases, so the messages received are exactly the ones sent to
    // employees.
    EXPECT_EQ(report.sent, c.received);
    if (*c.message) {
      // An ASSERT, because reading messages[0] of an empty vector would be undefined.
      ASSERT_FALSE(run.messages.empty());
      EXPECT_EQ(run.messages[0].first, c.message);
    } else {
      EXPECT_TRUE(run.messages.empty()) << run.messages[0].first;
    }
    if (*c.status) {
      EXPECT_TRUE(run.has_status(line1 + c.status));
    }
    if (!c.stopped) {
      // All three messages arriving means that employee 5 was served; with two, it is the line
      // left out and unticked.
      EXPECT_EQ(lines[0].ticked, c.received == 3);
    }
  }
}

// Looks into the sender's folder from the sent callback, the moment when a message is out but its
// file is still there.
TEST(MailBatch, AttachmentsLiveInAPrivateFolderThatTheRunRemoves) {
  REQUIRE_SMTP_SERVER_MODULE();
  SmtpTestServer server({});
  ASSERT_TRUE(server.ok());
  samples::TempDir root;
  Payroll run = three_employees();
  BatchOptions o = options_for(server);
  o.temp_root = root.path();
  std::vector<RecipientLine> lines = lines_of(run);
  TMailBatchSender sender(o, run.callbacks());
  std::vector<std::string> seen;
  // Set after the sender exists because it captures it. An ASSERT in here leaves only the lambda,
  // not the test.
  run.on_sent = [&](long) {
    const std::string folder = sender.AttachmentFolder();
    ASSERT_FALSE(folder.empty());
    // rfind with position 0 tests for a prefix: the folder has to lie under temp_root.
    ASSERT_EQ(folder.rfind(root.path(), 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask keeps the permission bits; 0700 gives access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Adds every file present at each call. Two files at once would make seen longer than three
    // entries.
    for (const auto& e : std::filesystem::directory_iterator(folder)) seen.push_back(e.path().filename().string());
  };
  sender.Run(lines);
  // One file at a time: the previous line's file is gone when the next is sent.
  EXPECT_EQ(seen, (std::vector<std::string>{"0226_123.QJO", "0226_124.QJO", "0226_125.QJO"}));
  // The run removes the folder itself, not just the files in it.
  EXPECT_TRUE(std::filesystem::is_empty(root.path()));
  EXPECT_TRUE(sender.AttachmentFolder().empty());
}

// Without SSL the user and password are dropped from the configuration, even with OAuth on, so the
// session does not log in. With SSL, port 465 selects implicit TLS and 587 STARTTLS; the blanks
// around " 465 " are ignored.
TEST(MailBatch, TheLogInGoesOnlyOverAnEncryptedConnection) {
  struct Case {
    bool ssl;
    const char* port;
    bool oauth;
    SmtpSecurity security;
    const char* user;
    const char* password;
    SmtpAuth auth;
  };
  const Case cases[] = {
      {false, "25", false, SmtpSecurity::None, "", "", SmtpAuth::Login},
      {false, "587", true, SmtpSecurity::None, "", "", SmtpAuth::Login},
      {true, "587", false, SmtpSecurity::StartTls, "mzdy", "pw", SmtpAuth::Login},
      {true, " 465 ", false, SmtpSecurity::Implicit, "mzdy", "pw", SmtpAuth::Login},
      {true, "587", true, SmtpSecurity::StartTls, "mzdy", "", SmtpAuth::XOAuth2},
  };
  for (const Case& c : cases) {
    TEmailSettings s;
    s.SmtpServer = " smtp.firma.cz ";
    s.SmtpPort = c.port;
    s.UseSsl = c.ssl;
    s.UseOAuth = c.oauth;
    s.UserName = "mzdy";
    s.Password = "pw";
    // A token function is passed in every case, so the check on bearer_token below shows that it
    // is kept only for XOAUTH2.
    const SmtpConfig config = SmtpConfigFromSettings(s, "", [] { return std::string("token"); });
    SCOPED_TRACE(std::string(c.port) + (c.ssl ? " ssl" : "") + (c.oauth ? " oauth" : ""));
    EXPECT_EQ(config.host, "smtp.firma.cz");
    EXPECT_EQ(config.security, c.security);
    EXPECT_EQ(config.user, c.user);
    EXPECT_EQ(config.password, c.password);
    EXPECT_EQ(config.auth, c.auth);
    EXPECT_EQ(static_cast<bool>(config.bearer_token), c.auth == SmtpAuth::XOAuth2);
  }
}

// Naming 0 joins period and id, 1 period and personal number; 2 and 3 use the id or the personal
// number alone. An unknown value such as 9 gives the same name as 0. The extension depends only on
// the PDF flag.
TEST(MailBatch, AttachmentFileNamesFollowTheNamingSetting) {
  struct Case {
    int naming;
    bool pdf;
    const char* name;
  };
  const Case cases[] = {{0, false, "0226_5.QJO"}, {1, false, "0226_123.QJO"}, {2, true, "5.PDF"},
                        {3, true, "123.PDF"},     {9, false, "0226_5.QJO"}};
  for (const Case& c : cases) EXPECT_EQ(AttachmentFileName(c.naming, "0226", 5, "123", c.pdf), c.name) << c.naming;
}

}  // namespace
}  // namespace pel::services::mail
