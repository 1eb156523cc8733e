// The portal client against a local HTTPS stand-in with a test CA made at
// test time: the TLS switch, the login POST (always HTTPS, URL-encoded), an
// empty POST outside the portal, the result codes and their texts, and peer
// verification.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "services/net/cloud.h"
#include "services/net/download.h"
#include "services/net/net_settings.h"
#include "services/net/portal_files.h"
#include "services/net/tests/portal_stand_in.h"
#include "services/net/web_request.h"
#include "testsupport/fixtures/TempDir.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using services::test::PortalStandIn;

// The portal's stand-in, the one script the tests of the portal client share.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PortalStandIn().ok()) << "openssl or python3 missing";
    previous_ = params::SetStartParams(nullptr);
    ResetConnectionLog();
    std::ofstream(dir_.path() + "net.ini") << "[Downloader]\r\nDoLog=0\r\n";
    set_ = std::make_unique<TKovraNetSet>(dir_.path() + "net.ini");
  }
  void TearDown() override { (void)params::SetStartParams(std::move(previous_)); }

  int run(const std::string& address, WebMethod method, std::string& content, TResObject& result) {
    WebRequest r = MakeWebRequest(address, method, "localhost", *set_);
    r.ca_file = PortalStandIn().ca();
    return RunWebRequestAndWait(r, result, content);
  }

  testsupport::TempDir dir_;
  std::unique_ptr<params::TParamSpust_obj> previous_;
  std::unique_ptr<TKovraNetSet> set_;
};

TEST(WebRequestText, TlsSwitchAndFormEncoding) {
  EXPECT_EQ(ApplyTlsSwitch("  HTTP://a/b ", true), "https://a/b");
  EXPECT_EQ(ApplyTlsSwitch("https://a/http://", true), "https://a/http://");
  EXPECT_EQ(ApplyTlsSwitch("http://a", false), "http://a");
  EXPECT_TRUE(IsHttpsAddress("xHTTPS://"));
  EXPECT_EQ(EncodeFormValue("a&b=c d+é"), "a%26b%3Dc%20d%2B%C3%A9");
}

TEST_F(WebRequestTest, LoginPostIsEncodedAndAlwaysHttpsOtherPostsAreEmpty) {
  set_->UseSSL = false;
  set_->PortalUser = "firma 1";
  set_->PortalPassword = "a&Heslo=x";
  const WebRequest login = MakeWebRequest("http://localhost:1/user.php", WebMethod::Post, "LOCALHOST", *set_);
  EXPECT_EQ(login.url, "https://localhost:1/user.php");
  EXPECT_EQ(login.body, "Login=firma%201&Heslo=a%26Heslo%3Dx");
  const WebRequest other = MakeWebRequest("http://elsewhere/x", WebMethod::Post, "localhost", *set_);
  EXPECT_EQ(other.url, "http://elsewhere/x");
  EXPECT_EQ(other.body, "");

  // Through the stand-in: the TLS switch off, yet the login arrives over
  // HTTPS with the body as built.
  std::string content;
  TResObject result;
  EXPECT_EQ(run(PortalStandIn().base("http") + "/login", WebMethod::Post, content, result), 0) << result.Message;
  EXPECT_EQ(content, "POST /login Login=firma%201&Heslo=a%26Heslo%3Dx");
}

TEST_F(WebRequestTest, ResultCodesAndTexts) {
  struct Case {
    std::string address;
    WebMethod method;
    int code;
    std::string message_start;
  };
  const Case cases[] = {
      {PortalStandIn().base("http") + "/file", WebMethod::Get, 0, ""},  // the TLS switch turns it into https
      {PortalStandIn().base("https") + "/file", WebMethod::Head, 0, ""},
      {PortalStandIn().base("https") + "/missing", WebMethod::Head, -5, " soubor neexistuje (HTTP/1.1 404"},
      {PortalStandIn().base("https") + "/missing", WebMethod::Get, -2, "Odkaz nelze stáhnout  (HTTP/1.1 404"},
      {PortalStandIn().base("https") + "/close", WebMethod::Get, 0, ""},
      {"ftp://localhost/x", WebMethod::Get, -2, "protokol není podporován  ("},
      {"https://127.0.0.1:1/x", WebMethod::Get, -3, "Chyba v nastavení proxy serveru  ("},
  };
  for (const Case& c : cases) {
    std::string content;
    TResObject result;
    EXPECT_EQ(run(c.address, c.method, content, result), c.code) << c.address << " " << result.Message;
    EXPECT_EQ(result.Message.rfind(c.message_start, 0), 0u) << c.address << " " << result.Message;
    if (c.address.ends_with("/file") && c.method == WebMethod::Get) {
      EXPECT_EQ(content, "obsah souboru");
    }
  }
}

TEST_F(WebRequestTest, UnknownCertificateIsRefused) {
  WebRequest r = MakeWebRequest(PortalStandIn().base("https") + "/file", WebMethod::Get, "", *set_);
  r.ca_file = dir_.path() + "net.ini";  // no trust anchor for the stand-in
  std::string content;
  TResObject result;
  EXPECT_EQ(RunWebRequestAndWait(r, result, content), -1);
  EXPECT_TRUE(content.empty());
}

class GetWebDataTest : public WebRequestTest {
 protected:
  void SetUp() override {
    WebRequestTest::SetUp();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    SetCurrentNetSettings(set_.get());
    SetPortalDomain("localhost");
    SetPortalCaFile(PortalStandIn().ca());
  }
  void TearDown() override {
    SetCurrentNetSettings(nullptr);
    SetNetSettingsEditor({});
    SetPortalCaFile({});
    (void)SetDownloadMessageMode("H");
    ResetConnectionLog();
    WebRequestTest::TearDown();
  }
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(GetWebDataTest, DownloadsIntoAFileAndLogsNoAddressInTheClear) {
  std::ofstream(dir_.path() + "log.ini") << "[Downloader]\r\nDoLog=1\r\nTempPath=" << dir_.path() << "\r\n";
  set_ = std::make_unique<TKovraNetSet>(dir_.path() + "log.ini");
  SetCurrentNetSettings(set_.get());
  std::string collected;
  const std::string target = dir_.path() + "down.bin";
  ASSERT_TRUE(DownloadToFile(collected, PortalStandIn().base("http") + "/file", target));
  std::ifstream in(target);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "obsah souboru");
  EXPECT_EQ(collected, "");
  std::string log;
  for (const auto& line : ConnectionLogList()) log += line + "\n";
  EXPECT_NE(log.find("mess. result :0"), std::string::npos);
  EXPECT_EQ(log.find("/file"), std::string::npos);

  // A failed download writes no file and reports the status.
  EXPECT_FALSE(DownloadToFile(collected, PortalStandIn().base("https") + "/missing", dir_.path() + "none.bin"));
  EXPECT_FALSE(fs::exists(dir_.path() + "none.bin"));
  EXPECT_TRUE(host_->saw("Odkaz nelze stáhnout  (HTTP/1.1 404"));
  EXPECT_NE(collected.find(" - Odkaz nelze stáhnout"), std::string::npos);
}

TEST_F(GetWebDataTest, ProxyFailureOffersTheSettingsAndRetriesUnlessSilent) {
  int edits = 0;
  SetNetSettingsEditor([&](TKovraNetSet&) { ++edits; });
  host_->queue_answer(platform::Answer::Yes);
  host_->queue_answer(platform::Answer::No);
  std::string collected, content;
  EXPECT_FALSE(GetWebData(collected, "https://127.0.0.1:1/x", WebMethod::Get, content));
  EXPECT_EQ(edits, 1);
  ASSERT_EQ(host_->entries().size(), 2u);
  EXPECT_NE(host_->entries()[0].message.text.find(" Chcete zkusit změnit nastavení připojení ?"), std::string::npos);

  host_->clear();
  (void)SetDownloadMessageMode("t");
  collected.clear();
  EXPECT_FALSE(GetWebData(collected, "https://127.0.0.1:1/x", WebMethod::Get, content));
  EXPECT_TRUE(host_->entries().empty());
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(collected.rfind(" - Chyba v nastavení proxy serveru  (", 0), 0u);
}

TEST_F(GetWebDataTest, PortalListIsFetchedAfterTheLoginAndAnErrorPageIsRefused) {
  SetPortalBaseAddress(PortalStandIn().base("http") + "/new1/Tarnel/");
  set_->PortalUser = "firma";
  set_->PortalPassword = "x";
  std::string collected;
  auto list = GetPortalFileList(collected);
  ASSERT_TRUE(list) << collected;
  EXPECT_EQ(FindPortalFile(*list, "newrc.zip", true, collected), "get.php?f=12");

  set_->PortalUser = "jiny";
  EXPECT_FALSE(GetPortalFileList(collected));
  EXPECT_TRUE(host_->saw("Chyba v přijatých datech"));
  SetPortalBaseAddress({});
}

TEST_F(GetWebDataTest, CloudUploadDeletesABackupOnlyWhenTheServerHasItWhole) {
  set_->UseSSL = false;  // the cloud goes over https regardless
  SetCloudAccount("cloud", "heslo");
  const std::string folder = PortalStandIn().base("http") + "/dav/firma7";
  const std::string good = dir_.path() + "MZ202603.ZIP";
  const std::string closed = dir_.path() + "close.ZIP";
  const std::string cut = dir_.path() + "short.ZIP";
  for (const auto& f : {good, closed, cut}) std::ofstream(f) << "zaloha dat firmy";

  std::string collected;
  EXPECT_FALSE(SendBackupsToCloud(collected, folder, {good, closed, cut}));
  EXPECT_FALSE(fs::exists(good));
  EXPECT_TRUE(fs::exists(closed));  // the server closed the connection: never arrived
  EXPECT_TRUE(fs::exists(cut));     // stored short
  EXPECT_FALSE(host_->saw("404 Not Found"));  // the folder check is silent
  EXPECT_TRUE(host_->saw("Záloha nebyla na server uložena celá: close.ZIP"));
  EXPECT_TRUE(host_->saw("Záloha nebyla na server uložena celá: short.ZIP"));
  EXPECT_FALSE(host_->saw("MZ202603.ZIP"));

  // The folder exists now: MKCOL again fails with the server's status.
  std::string content;
  collected.clear();
  EXPECT_FALSE(CloudRequest(collected, folder + "/", WebMethod::Mkcol, content));
  EXPECT_NE(collected.find("Odkaz neexistuje  (HTTP/1.1 405"), std::string::npos) << collected;
  EXPECT_TRUE(CheckCloudUrl(collected, folder + "/"));

  // A wrong account is refused and nothing is deleted.
  SetCloudAccount("cloud", "spatne");
  std::ofstream(good) << "zaloha";
  collected.clear();
  EXPECT_FALSE(SendBackupsToCloud(collected, folder, {good}));
  EXPECT_TRUE(fs::exists(good));
  EXPECT_NE(collected.find("401"), std::string::npos) << collected;
  SetCloudAccount({}, {});
}

TEST(DownloadMessageMode, LettersSetTheModeOthersChangeNothing) {
  struct Case {
    const char* letter;
    int mode;
    bool shown;
  };
  for (const Case& c : {Case{"B", 4, true}, Case{"t", 0, false}, Case{"X", 0, false}, Case{"", 0, false},
                        Case{"i", 2, true}, Case{"S", 3, true}, Case{"D", 0, true}, Case{"H", 0, true}}) {
    EXPECT_EQ(SetDownloadMessageMode(c.letter), c.mode) << c.letter;
    EXPECT_EQ(DownloadMessagesShown(), c.shown) << c.letter;
  }
}

}  // namespace
}  // namespace pel::services
