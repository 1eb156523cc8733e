/*
 * Sends messages through SmtpSession to a local test server and compares what arrived with what
 * was given. The server is started with options for its TLS mode, log-in and refusals, and its
 * record of each message holds the envelope, the parsed headers, the raw text and the attachments.
 * The tests share one payslip message and change just the parts they are about. They cover
 * security and log-in modes, failures after which nothing may arrive, refused recipients and texts
 * in several scripts. The last one looks at BuildMimeMessage directly, without a server.
 */
#include <gtest/gtest.h>

#include "services/mail/Smtp.h"
#include "services/mail/tests/smtp_test_server.h"

namespace pel::services::mail {
namespace {

using testing::Received;
using testing::SmtpTestServer;

// 768 bytes, with each value from 0 to 255 three times. They include NUL, bare CR and LF and
// values above 127, which an attachment treated as text would not survive.
std::vector<std::uint8_t> every_byte() {
  std::vector<std::uint8_t> b;
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
  return b;
}

// Holds the lines that mail transport tends to alter: one starting with a dot, which SMTP must
// double on the way, one ending in a blank, and an empty one. It has no line end at the close,
// which the comparison of the first test relies on.
const char* kCzechBody =
    "Dobrý den,\nv příloze zasíláme výplatní lístek – příliš žluťoučký kůň úpěl ďábelské ódy.\n"
    ".tečka na začátku řádku\nmezera na konci \n\nS pozdravem\nÚčtárna";

// The copy address is a bcc, so it belongs in the envelope and must not show in the message. Tests
// that replace the file name count on the attachment being the first one.
MailMessage payslip_message() {
  MailMessage m;
  m.from_address = "uctarna@firma.cz";
  m.from_name = "Účtárna Kovra";
  m.to = {"jan.novak@firma.cz"};
  m.bcc = {"kopie@firma.cz"};
  m.subject = "VL - 2026/01 Výplatní lístek Řehoř Šťastný";
  m.body = kCzechBody;
  m.receipt_to = "dorucenky@firma.cz";
  m.attachments.push_back({"0226_123.QJO", "application/octet-stream", every_byte()});
  return m;
}

std::string as_string(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

TEST(Smtp, MessagesArriveUnchangedOverEverySecurityAndLogIn) {
  REQUIRE_SMTP_SERVER_MODULE();
  struct Case {
    const char* name;
    std::vector<std::string> server;
    SmtpSecurity security;
    SmtpAuth auth;
    const char* user;
    const char* password;
    const char* token;
  };
  // The server options and the client's settings of a row have to match, including user and
  // password, or the log-in is refused. The password with an accented letter checks that non-ASCII
  // credentials pass AUTH LOGIN.
  const Case cases[] = {
      {"plain, no log-in", {"--tls", "none"}, SmtpSecurity::None, SmtpAuth::Login, "", "", ""},
      {"STARTTLS, AUTH LOGIN", {"--tls", "starttls", "--user", "mzdy", "--password", "Tajné-heslo1"},
       SmtpSecurity::StartTls, SmtpAuth::Login, "mzdy", "Tajné-heslo1", ""},
      {"STARTTLS, AUTH PLAIN", {"--tls", "starttls", "--user", "mzdy", "--password", "pw2"},
       SmtpSecurity::StartTls, SmtpAuth::Plain, "mzdy", "pw2", ""},
      {"implicit TLS, AUTH LOGIN", {"--tls", "implicit", "--user", "mzdy", "--password", "pw3"},
       SmtpSecurity::Implicit, SmtpAuth::Login, "mzdy", "pw3", ""},
      {"STARTTLS, XOAUTH2", {"--tls", "starttls", "--user", "mzdy@firma.cz", "--token", "ya29.tok"},
       SmtpSecurity::StartTls, SmtpAuth::XOAuth2, "mzdy@firma.cz", "", "ya29.tok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmtpTestServer server(c.server);
    ASSERT_TRUE(server.ok());
    SmtpConfig config;
    config.host = "localhost";
    config.port = server.port();
    config.security = c.security;
    config.auth = c.auth;
    config.user = c.user;
    config.password = c.password;
    const std::string token = c.token;
    // bearer_token is a callback and stays unset in the rows without a token. The lambda owns a
    // copy of the text.
    if (!token.empty()) config.bearer_token = [token] { return token; };
    config.ca_file = server.ca();
    SmtpSession session(config);
    const SmtpResult r = session.Send(payslip_message(), 1767225600);
    ASSERT_TRUE(r.ok) << r.error;
    const std::vector<Received> got = server.messages();
    ASSERT_EQ(got.size(), 1u);
    const Received& m = got[0];
    // In the row without a log-in the user is empty, so this also checks that none took place.
    EXPECT_EQ(m.get("login"), c.user);
    EXPECT_EQ(m.get("mail_from"), "uctarna@firma.cz");
    // Both addresses are envelope recipients, while the To header and the raw text below must not
    // give the copy address away.
    EXPECT_EQ(m.all("rcpt"), (std::vector<std::string>{"jan.novak@firma.cz", "kopie@firma.cz"}));
    EXPECT_EQ(m.get("subject"), "VL - 2026/01 Výplatní lístek Řehoř Šťastný");
    EXPECT_EQ(m.get("from"), "Účtárna Kovra <uctarna@firma.cz>");
    EXPECT_EQ(m.get("disposition-notification-to"), "dorucenky@firma.cz");
    EXPECT_EQ(m.all("to_address"), std::vector<std::string>{"jan.novak@firma.cz"});
    EXPECT_EQ(m.raw.find("kopie@firma.cz"), std::string::npos);
    EXPECT_EQ(m.get("body_charset"), "utf-8");
    EXPECT_EQ(m.get("defects"), "");
    std::string expected_body = kCzechBody;
    // Line ends are brought back to LF, and those at the close are dropped because transport may
    // add one. The dot, the blank at a line end and the empty line inside the text are still
    // compared exactly.
    std::string body = m.body;
    // The wire has CR LF line ends.
    for (std::size_t p; (p = body.find("\r\n")) != std::string::npos;) body.replace(p, 2, "\n");
    while (!body.empty() && body.back() == '\n') body.pop_back();
    EXPECT_EQ(body, expected_body);
    EXPECT_EQ(m.all("attachment"), std::vector<std::string>{"0226_123.QJO"});
    ASSERT_EQ(m.attachment_bytes.size(), 1u);
    EXPECT_EQ(m.attachment_bytes[0], as_string(every_byte()));
    EXPECT_NE(m.get("content-type").find("multipart/mixed"), std::string::npos);
  }
}

TEST(Smtp, NothingIsSentWhenTheServerCannotBeTrustedOrRefusesTheLogIn) {
  REQUIRE_SMTP_SERVER_MODULE();
  struct Case {
    const char* name;
    std::vector<std::string> server;
    SmtpSecurity security;
    bool use_ca;
    const char* password;
    bool always_login;
  };
  // The first three rows fail while the TLS connection is set up, the last two at the log-in.
  // Where STARTTLS is missing, the session must give up and not carry on unencrypted.
  const Case cases[] = {
      {"certificate of an unknown CA", {"--tls", "starttls"}, SmtpSecurity::StartTls, false, "", false},
      {"certificate for another host", {"--tls", "implicit", "--wrong-name"}, SmtpSecurity::Implicit, true, "", false},
      {"server without STARTTLS", {"--tls", "none"}, SmtpSecurity::StartTls, true, "", false},
      {"wrong password", {"--tls", "starttls", "--user", "mzdy", "--password", "right"}, SmtpSecurity::StartTls, true,
       "wrong", false},
      {"log-in required, server offers none", {"--tls", "none"}, SmtpSecurity::None, true, "pw", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmtpTestServer server(c.server);
    ASSERT_TRUE(server.ok());
    SmtpConfig config;
    config.host = "localhost";
    config.port = server.port();
    config.security = c.security;
    // Without the test server's CA file the client has no reason to accept its certificate, which
    // is the point of the first row.
    if (c.use_ca) config.ca_file = server.ca();
    // An empty password stands for a row without credentials, so the user is left empty as well.
    if (*c.password) {
      config.user = "mzdy";
      config.password = c.password;
    }
    // In the last row the server would take mail without a log-in; this setting turns the absent
    // log-in into an error.
    config.always_login = c.always_login;
    SmtpSession session(config);
    const SmtpResult r = session.Send(payslip_message(), 1767225600);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // An error result is not sufficient, as it could also follow a delivered message; the server's
    // record must be empty.
    EXPECT_TRUE(server.messages().empty());
  }
}

TEST(Smtp, ARefusedRecipientIsReportedAndTheOthersGetTheMessage) {
  REQUIRE_SMTP_SERVER_MODULE();
  SmtpTestServer server({"--refuse", "kopie@firma.cz"});
  ASSERT_TRUE(server.ok());
  SmtpConfig config;
  config.host = "127.0.0.1";
  config.port = server.port();
  SmtpSession session(config);
  const SmtpResult r = session.Send(payslip_message(), 1767225600);
  // One refused recipient does not make the sending fail: ok stays true and the refusal is listed,
  // address first and then the server's reply code.
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.refused.size(), 1u);
  EXPECT_EQ(r.refused[0].rfind("kopie@firma.cz 550", 0), 0u) << r.refused[0];
  const auto got = server.messages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].all("rcpt"), std::vector<std::string>{"jan.novak@firma.cz"});
}

// Every encoded word of the raw message ("=?charset?X?text?=").
std::vector<std::string> encoded_words(const std::string& raw) {
  std::vector<std::string> words;
  // The search goes on behind the word just found. An opening "=?" without its remaining parts
  // ends the scan, and the words found so far are returned.
  for (std::size_t at = 0; (at = raw.find("=?", at)) != std::string::npos;) {
    const std::size_t q1 = raw.find('?', at + 2);
    const std::size_t q2 = q1 == std::string::npos ? q1 : raw.find('?', q1 + 1);
    // The search for the closing "?=" starts behind the third question mark. In
    // "=?UTF-8?Q?=C3=9A?=" that mark and the "=" after it look like an end already, and the word
    // would be cut short.
    const std::size_t end = q2 == std::string::npos ? q2 : raw.find("?=", q2 + 1);
    if (end == std::string::npos) break;
    words.push_back(raw.substr(at, end + 2 - at));
    at = end + 2;
  }
  return words;
}

TEST(Smtp, NamesSubjectsAndFileNamesInAnyScriptReachTheMailProgramAsWritten) {
  REQUIRE_SMTP_SERVER_MODULE();
  struct Case {
    const char* what;
    const char* from_name;
    const char* subject;
    const char* file_name;
    const char* body;
  };
  // The comma rows matter because an unquoted comma in a From header separates addresses. The long
  // row needs more than one encoded word for its name and subject, which brings the length check
  // below into play.
  const Case cases[] = {
      {"Ukrainian employee", "Бухгалтерія Kovra", "VL - 2026/01 Олександр Шевченко", "Шевченко_0226.pdf",
       "Шановний Олександре,\nу додатку ваш розрахунковий лист.\n"},
      {"ASCII name with a comma", "Mzdy, Kovra s.r.o.", "VL 2026/01", "0226_123.QJO", "plain text\n"},
      {"Czech name with a comma and quotes", "Účtárna \"Sever\", s.r.o.", "Výplatní lístek – leden",
       "Výplatní lístek Řehoř Šťastný.pdf", "Dobrý den, € § ° „“ ß\n"},
      {"long texts fold into several words",
       "Velmi dlouhý název účtárny společnosti s ručením omezeným Žluťoučký kůň",
       "Výplatní lístek za leden 2026 – Олександр Шевченко, Řehoř Šťastný, Ďáblová Ťapková Ňadrová",
       "Výplatní lístek za leden 2026 pro zaměstnance Олександр Шевченко, osobní číslo 000123.pdf",
       "řádek\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmtpTestServer server({});
    ASSERT_TRUE(server.ok());
    SmtpConfig config;
    config.host = "127.0.0.1";
    config.port = server.port();
    MailMessage m = payslip_message();
    m.from_name = c.from_name;
    m.subject = c.subject;
    m.body = c.body;
    m.attachments[0].file_name = c.file_name;
    SmtpSession session(config);
    const SmtpResult r = session.Send(m, 1767225600);
    ASSERT_TRUE(r.ok) << r.error;
    const auto got = server.messages();
    ASSERT_EQ(got.size(), 1u);
    const Received& g = got[0];
    EXPECT_EQ(g.get("defects"), "");
    // Comparing the list, not just its first entry, shows that a comma in the name did not split
    // the sender into two addresses.
    EXPECT_EQ(g.all("from_name"), std::vector<std::string>{c.from_name});
    EXPECT_EQ(g.all("from_address"), std::vector<std::string>{"uctarna@firma.cz"});
    EXPECT_EQ(g.get("subject"), c.subject);
    EXPECT_EQ(g.all("attachment"), std::vector<std::string>{c.file_name});
    // Unlike in the first test, the final line end is kept, since these bodies end with one
    // themselves.
    std::string body = g.body;
    for (std::size_t p; (p = body.find("\r\n")) != std::string::npos;) body.replace(p, 2, "\n");
    EXPECT_EQ(body, c.body);
    for (const std::string& word : encoded_words(g.raw)) {
      // 75 characters is the limit for one encoded word, with charset, encoding letter and
      // delimiters included.
      EXPECT_LE(word.size(), 75u) << word;
      EXPECT_EQ(word.rfind("=?UTF-8?", 0), 0u) << word;
    }
    // A non-ASCII file name is an RFC 2231 parameter, never an encoded word.
    if (std::string(c.file_name) != "0226_123.QJO") {
      EXPECT_NE(g.raw.find("=UTF-8''"), std::string::npos);
      EXPECT_EQ(g.raw.find("filename=\"=?"), std::string::npos);
    }
  }
}

// The injected words may remain as part of the subject or the name, but no line may start with
// them. As the message also has a real bcc address, the check shows too that no Bcc header is
// written for it.
TEST(Smtp, HeaderTextsCannotStartHeadersOfTheirOwn) {
  MailMessage m = payslip_message();
  m.subject = "VL\r\nBcc: cizi@example.com";
  m.from_name = "X\nBcc: cizi@example.com";
  const std::string wire = BuildMimeMessage(m, 0);
  EXPECT_EQ(wire.find("\r\nBcc:"), std::string::npos);
  EXPECT_EQ(wire.find("\nBcc:"), std::string::npos);
}

}  // namespace
}  // namespace pel::services::mail
