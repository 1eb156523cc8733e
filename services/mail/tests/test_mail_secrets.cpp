#include <fcntl.h>
#include "testsupport/main/test_dirs.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/archive/digests.h"
#include "core/files/base64.h"
#include "services/mail/MailBatch.h"
#include "services/mail/OAuth.h"
#include "services/mail/tests/smtp_test_server.h"

namespace pel::services::mail {
namespace {

using testing::Received;
using testing::SmtpTestServer;

// Everything a sending run leaves behind for people to read: the status
// box, the message boxes, the SMTP conversation of the test mode, standard
// error, the log e-mail and every message as the server received it, the
// settings file and the temporary files. None of it may hold a password,
// the client secret or a token.
TEST(MailSecrets, NoPasswordSecretOrTokenIsShownLoggedOrStored) {
  REQUIRE_SMTP_SERVER_MODULE();
  std::vector<std::string> secrets = {"SmtpTajne-7781", "PdfHeslo-5521", "QjoKlic-9934",
                                      "csecret",        "rt-good",       "at-refreshed"};
  // As they go over the wire in a log-in: base64 by themselves (AUTH LOGIN)
  // and inside the XOAUTH2 initial response.
  for (std::size_t i = 0, n = secrets.size(); i < n; ++i) secrets.push_back(core::Base64Encode(secrets[i]));
  secrets.push_back(core::Base64Encode("user=mzdy@firma.cz\x01" "auth=Bearer at-refreshed\x01\x01"));
  SmtpTestServer smtp({"--tls", "starttls", "--user", "mzdy@firma.cz", "--password", "SmtpTajne-7781", "--token",
                       "at-refreshed"});
  ASSERT_TRUE(smtp.ok());
  samples::TempDir token_out;
  testsupport::HttpsStandIn token_server(std::string(PEL_SOURCE_DIR) + "/services/mail/tests/token_stub.py", {token_out.path()});
  ASSERT_TRUE(token_server.ok());
  samples::TempDir work;
  core::CipherSettings saved = core::GetCipherSettings();
  core::CipherSettings cipher = saved;
  cipher.container_key = "QwErTyUiOpAsDfGh";
  core::SetCipherSettings(cipher);

  std::string shown;  // status, messages, trace
  const int saved_stderr = ::dup(2);
  const std::string err_path = work.path() + "stderr.txt";
  const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(err_fd, 2);

  TEmailSettings s;
  s.SmtpServer = "localhost";
  s.SmtpPort = std::to_string(smtp.port());
  s.UseSsl = true;
  s.UserName = "mzdy@firma.cz";
  s.Password = "SmtpTajne-7781";
  s.LogTo = "log@firma.cz";
  s.ClientId = "cid";
  s.ClientSecret = "csecret";
  s.RefreshToken = "rt-good";
  const std::string set_dir = work.make_dir("Set");
  for (bool oauth : {false, true}) {
    SCOPED_TRACE(oauth ? "XOAUTH2" : "AUTH LOGIN");
    s.UseOAuth = oauth;
    BatchOptions o;
    o.settings = s;
    o.sender_address = "uctarna@firma.cz";
    o.subject = "VL - 2026/01";
    o.body = "Výplatní lístek";
    o.ca_file = smtp.ca();
    o.temp_root = work.make_dir("tmp");
    BatchCallbacks cb;
    cb.export_data = [](long id, bool) -> std::optional<RecipientData> {
      RecipientData d;
      d.attachment_kind = id == 1 ? 1 : 0;
      d.password = id == 1 ? "PdfHeslo-5521" : "QjoKlic-9934";
      d.address = "z" + std::to_string(id) + "@firma.cz";
      d.name = "Zaměstnanec";
      d.period = "0226";
      d.has_content = true;
      return d;
    };
    cb.build_attachment = [](long, const RecipientData&) -> std::optional<std::vector<std::uint8_t>> {
      return std::vector<std::uint8_t>{1, 2, 3};
    };
    cb.status = [&](const std::string& l) { shown += l + "\n"; };
    cb.message = [&](const std::string& t, const std::string&) { shown += t + "\n"; };
    cb.trace = [&](const std::string& l) { shown += l + "\n"; };
    TEmailSettingsStore store(set_dir, 4);
    ASSERT_TRUE(store.Load());
    store.Take(s);
    if (oauth) {
      OAuthEndpoints e;
      e.token_url = token_server.base() + "/token";
      e.authorize_url = "https://signin.example/authorize";
      OAuthRequest r = OAuthRequestFromSettings(s, e);
      r.ca_file = token_server.ca();
      r.status = cb.status;
      r.allow_sign_in = false;
      r.detailed = true;  // the test mode's report too
      cb.oauth_token = OAuthTokenSource(r, [&](const std::string& t) { store.KeepRefreshToken(t); });
    }
    std::vector<RecipientLine> lines = {{1, "A", "z1@firma.cz", false, ""}, {2, "B", "z2@firma.cz", false, ""}};
    const BatchReport report = TMailBatchSender(o, cb).Run(lines);
    EXPECT_EQ(report.sent, 2u) << shown;
    EXPECT_TRUE(report.log_sent);
    ASSERT_TRUE(store.Finish());
  }
  // The trace did show the log-in exchanges, with their secrets hidden.
  EXPECT_NE(shown.find("> AUTH LOGIN ***"), std::string::npos);
  EXPECT_NE(shown.find("> AUTH XOAUTH2 ***"), std::string::npos);
  EXPECT_NE(shown.find("Get OAuth2 Token."), std::string::npos);

  ::fflush(stderr);
  ::dup2(saved_stderr, 2);
  ::close(saved_stderr);
  ::close(err_fd);
  core::SetCipherSettings(saved);

  std::vector<std::pair<std::string, std::string>> places = {{"shown", shown},
                                                             {"stderr", testing::read_all(err_path)}};
  for (const auto& e : std::filesystem::recursive_directory_iterator(work.path()))
    if (e.is_regular_file()) places.emplace_back(e.path().string(), testing::read_all(e.path().string()));
  const auto got = smtp.messages();
  ASSERT_EQ(got.size(), 6u);  // two runs of two messages and a log
  for (const Received& m : got) places.emplace_back("message to " + m.get("rcpt"), m.raw + m.body);
  for (const auto& [where, text] : places)
    for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << where;
}

}  // namespace
}  // namespace pel::services::mail
