// The portal client against a local HTTPS stand-in with a test CA made at
// test time: the TLS switch, the login POST (always HTTPS, URL-encoded), an
// empty POST outside the portal, the result codes and their texts, and peer
// verification.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "services/net/cloud.h"
#include "services/net/download.h"
#include "services/net/download_progress.h"
#include "services/net/net_settings.h"
#include "services/net/portal_files.h"
#include "services/net/tests/portal_stand_in.h"
#include "services/net/web_request.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using services::test::PortalStandIn;

// The portal's stand-in, the one script the tests of the portal client share.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PortalStandIn().ok()) << "openssl or python3 missing";
    previous_ = base::SetStartParams(nullptr);
    ResetConnectionLog();
    std::ofstream(dir_.path() + "net.ini") << "[Downloader]\r\nDoLog=0\r\n";
    set_ = std::make_unique<TKovraNetSet>(dir_.path() + "net.ini");
  }
  void TearDown() override { (void)base::SetStartParams(std::move(previous_)); }

  int run(const std::string& address, WebMethod method, std::string& content, TResObject& result) {
    WebRequest r = MakeWebRequest(address, method, "localhost", *set_);
    r.ca_file = PortalStandIn().ca();
    return RunWebRequestAndWait(r, result, content);
  }

  samples::TempDir dir_;
  std::unique_ptr<base::TParamSpust_obj> previous_;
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

// A proxy's demand for a login goes into the connection log with the way it
// was answered: NTLM (or any demand with the domain login) as the proxy's
// own, else Basic, else Digest; a scheme the client does not name, nothing.
TEST_F(GetWebDataTest, AProxysDemandForALoginIsLoggedByTheSchemeAnswered) {
  ASSERT_TRUE(services::test::ProxyStandIn().ok()) << "python3 missing";
  std::ofstream(dir_.path() + "proxy.ini") << "[Downloader]\r\nDoLog=1\r\nTempPath=" << dir_.path() << "\r\n";
  const std::string proxy = services::test::ProxyStandIn().base("http");
  struct Case {
    const char* path;
    bool domain_login;
    const char* logged;  // nullptr: no line
  } const cases[] = {
      {"/basic", false, "Authenticate Basic"},   {"/digest", false, "Authenticate Digest"},
      {"/ntlm", false, "Authenticate Proxy"},    {"/basic", true, "Authenticate Proxy"},
      {"/negotiate", false, nullptr},            {"/negotiate", true, "Authenticate Proxy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.domain_login ? " with the domain login" : ""));
    ResetConnectionLog();
    set_ = std::make_unique<TKovraNetSet>(dir_.path() + "proxy.ini");
    set_->UseSSL = false;
    set_->ProxyServer = "127.0.0.1";
    set_->ProxyPort = proxy.substr(proxy.rfind(':') + 1);
    set_->ProxyUser = "uzivatel";
    set_->ProxyPassword = "heslo";
    set_->DomainLogin = c.domain_login;
    SetCurrentNetSettings(set_.get());
    std::string collected, content;
    (void)GetWebData(collected, std::string("http://cil.invalid") + c.path, WebMethod::Get, content);
    std::vector<std::string> lines;
    for (const auto& line : ConnectionLogList())
      if (line.rfind("Authenticate", 0) == 0) lines.push_back(line);
    if (c.logged)
      EXPECT_EQ(lines, std::vector<std::string>{c.logged});
    else
      EXPECT_TRUE(lines.empty()) << lines.front();
  }
  // A request that no proxy stops logs no such line.
  ResetConnectionLog();
  set_ = std::make_unique<TKovraNetSet>(dir_.path() + "proxy.ini");
  SetCurrentNetSettings(set_.get());
  std::string collected, content;
  ASSERT_TRUE(GetWebData(collected, PortalStandIn().base("https") + "/file", WebMethod::Get, content));
  for (const auto& line : ConnectionLogList()) EXPECT_NE(line.rfind("Authenticate", 0), 0u) << line;
}

TEST_F(GetWebDataTest, ProxyFailureOffersTheSettingsAndRetriesUnlessSilent) {
  // The portal client and the cloud transfer ask the same question and
  // repeat the request with the settings as the user changed them.
  SetCloudSettings(TCloudSettings{"", "cloud", "heslo", PortalStandIn().ca()});
  struct Path {
    const char* name;
    std::function<bool(std::string& collected, const std::string& address, std::string& content)> request;
    std::string reachable;
  } const paths[] = {
      {"portal",
       [](std::string& collected, const std::string& address, std::string& content) {
         return GetWebData(collected, address, WebMethod::Get, content);
       },
       PortalStandIn().base("https") + "/file"},
      {"cloud",
       [](std::string& collected, const std::string& address, std::string& content) {
         return CloudRequest(collected, address, WebMethod::Get, content);
       },
       PortalStandIn().base("https") + "/file"},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    (void)SetDownloadMessageMode("H");
    host_->clear();
    int edits = 0;
    SetNetSettingsEditor([&](TKovraNetSet&) { ++edits; });
    host_->queue_answer(platform::Answer::Yes);
    host_->queue_answer(platform::Answer::No);
    std::string collected, content;
    EXPECT_FALSE(p.request(collected, "https://127.0.0.1:1/x", content));
    EXPECT_EQ(edits, 1);
    ASSERT_EQ(host_->entries().size(), 2u) << host_->texts();
    EXPECT_NE(host_->entries()[0].message.text.find(" Chcete zkusit změnit nastavení připojení ?"), std::string::npos);

    // A proxy that refuses the connection; the user removes it and the
    // repeated request goes through.
    host_->clear();
    set_->ProxyServer = "127.0.0.1";
    set_->ProxyPort = "1";
    SetNetSettingsEditor([&](TKovraNetSet& s) {
      ++edits;
      s.ProxyServer.clear();
    });
    host_->queue_answer(platform::Answer::Yes);
    collected.clear();
    EXPECT_TRUE(p.request(collected, p.reachable, content)) << collected;
    EXPECT_EQ(content, "obsah souboru");
    EXPECT_EQ(edits, 2);
    ASSERT_EQ(host_->entries().size(), 1u) << host_->texts();
    EXPECT_EQ(host_->entries()[0].message.text.rfind("Chyba v nastavení proxy serveru  (", 0), 0u);

    // Silent: no question, no retry, the failure only in the collected text.
    host_->clear();
    (void)SetDownloadMessageMode("t");
    collected.clear();
    EXPECT_FALSE(p.request(collected, "https://127.0.0.1:1/x", content));
    EXPECT_TRUE(host_->entries().empty());
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(collected.rfind(" - Chyba v nastavení proxy serveru  (", 0), 0u);

    // Without a settings dialog the failure is told and not retried.
    (void)SetDownloadMessageMode("H");
    SetNetSettingsEditor({});
    collected.clear();
    EXPECT_FALSE(p.request(collected, "https://127.0.0.1:1/x", content));
    ASSERT_EQ(host_->entries().size(), 1u) << host_->texts();
    EXPECT_EQ(host_->entries()[0].message.text.find("Chcete zkusit"), std::string::npos);
    EXPECT_EQ(collected.rfind(" - Chyba v nastavení proxy serveru  (", 0), 0u);
  }
  SetCloudSettings(std::nullopt);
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
  SetCloudSettings(TCloudSettings{"", "cloud", "heslo", PortalStandIn().ca()});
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
  SetCloudSettings(TCloudSettings{"", "cloud", "spatne", PortalStandIn().ca()});
  std::ofstream(good) << "zaloha";
  collected.clear();
  EXPECT_FALSE(SendBackupsToCloud(collected, folder, {good}));
  EXPECT_TRUE(fs::exists(good));
  EXPECT_NE(collected.find("401"), std::string::npos) << collected;
  SetCloudSettings(std::nullopt);
}

// The server is trusted through the anchors the cloud settings name and no
// others: neither the system's nor the portal's.
TEST_F(GetWebDataTest, TheCloudServerIsTrustedOnlyThroughItsConfiguredCa) {
  const std::string other = dir_.path() + "other.pem";
  ASSERT_EQ(std::system(("cd '" + dir_.path() +
                         "' && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
                         "-keyout other.key -out other.pem -days 2 -subj /CN=JinaCA >/dev/null 2>&1")
                            .c_str()),
            0);
  set_->UseSSL = false;  // the cloud goes over https and verifies regardless
  (void)SetDownloadMessageMode("t");
  struct Case {
    const char* name;
    std::string ca;
    bool reached;
  } const cases[] = {
      {"the stand-in's own CA", PortalStandIn().ca(), true},
      {"the system's anchors", "", false},
      {"another self-signed CA", other, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCloudSettings(TCloudSettings{"", "cloud", "heslo", c.ca});
    std::string collected;
    EXPECT_EQ(CheckCloudUrl(collected, PortalStandIn().base("http") + "/dav/"), c.reached) << collected;
    if (!c.reached) {
      EXPECT_NE(collected.find(" - "), std::string::npos) << collected;
    }
  }
  // A server named without its scheme is reached over https too (curl
  // would take plain http and send the login in the clear).
  SetCloudSettings(TCloudSettings{PortalStandIn().base("https").substr(8), "cloud", "heslo", PortalStandIn().ca()});
  EXPECT_EQ(CloudCompanyFolderUrl("Firma"), PortalStandIn().base("https") + "/remote.php/webdav/KovraZalohy/Firma/");
  std::string collected;
  EXPECT_TRUE(CheckCloudUrl(collected, CloudCompanyFolderUrl("Firma").substr(0, CloudCompanyFolderUrl("Firma").size() - 6)))
      << collected;
  SetCloudSettings(std::nullopt);
}

TEST_F(GetWebDataTest, BackupsGoIntoTheCompanysFolderOfTheConfiguredHost) {
  const std::string backup = dir_.path() + "202611INan.ZIP";
  std::ofstream(backup) << "anonymizovana zaloha";
  // Without a host nothing is sent and the backup stays.
  SetCloudSettings(TCloudSettings{"", "cloud", "heslo", PortalStandIn().ca()});
  EXPECT_EQ(CloudCompanyFolderUrl("Firma"), "");
  EXPECT_FALSE(SendBackupToCloud({backup}, "Firma"));
  EXPECT_TRUE(fs::exists(backup));
  EXPECT_TRUE(host_->saw("Cloudové úložiště záloh není nastaveno")) << host_->texts();

  host_->clear();
  SetCloudSettings(TCloudSettings{PortalStandIn().base("http") + "/", "cloud", "heslo", PortalStandIn().ca()});
  const std::string folder = CloudCompanyFolderUrl("  Mzdová účtárna Žilina s.r.o. ");
  EXPECT_EQ(folder, PortalStandIn().base("http") + "/remote.php/webdav/KovraZalohy/Mzdova_uctarna_Zilina_s.r.o./");
  EXPECT_TRUE(SendBackupToCloud({backup}, "  Mzdová účtárna Žilina s.r.o. ")) << host_->texts();
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_TRUE(host_->saw("Data zálohy byla odeslána.")) << host_->texts();
  EXPECT_FALSE(host_->saw("404 Not Found"));  // the folder was made silently
  std::string collected;
  EXPECT_TRUE(CheckCloudUrl(collected, folder + "202611INan.ZIP")) << collected;

  // A folder the server refuses to make stops before any upload.
  host_->clear();
  std::ofstream(backup) << "zaloha";
  SetCloudSettings(TCloudSettings{PortalStandIn().base("https") + "/jinde", "cloud", "heslo", PortalStandIn().ca()});
  EXPECT_FALSE(SendBackupToCloud({backup}, "Firma"));
  EXPECT_TRUE(fs::exists(backup));
  EXPECT_TRUE(host_->saw("Nelze založit cloud adresář..odeslání přerušeno ")) << host_->texts();
  EXPECT_FALSE(host_->saw("Data zálohy byla odeslána."));
  SetCloudSettings(std::nullopt);
}

TEST(CloudSettingsFile, ThePasswordIsKeptEncipheredInAnOwnerOnlyFile) {
  samples::TempDir dir;
  const std::string file = dir.path() + "Refresko.INI";
  // Missing: nothing, and no file made.
  EXPECT_EQ(LoadCloudSettings(file).Host, "");
  EXPECT_FALSE(fs::exists(file));

  std::ofstream(file) << "[Downloader]\r\nProxy=proxy.firma.cz\r\n";
  ASSERT_TRUE(SaveCloudSettings(file, {"https://zalohy.example.cz", "firma42", "Tajne*Heslo9", "certs/ca.pem"}));
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("Tajne*Heslo9"), std::string::npos) << text;
  EXPECT_NE(text.find("Proxy=proxy.firma.cz"), std::string::npos);  // the other section stays
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  const TCloudSettings read = LoadCloudSettings(file);
  EXPECT_EQ(read.Host, "https://zalohy.example.cz");
  EXPECT_EQ(read.User, "firma42");
  EXPECT_EQ(read.Password, "Tajne*Heslo9");
  EXPECT_EQ(fs::path(read.CaFile), fs::path(dir.path()) / "certs/ca.pem");  // beside the file
  // The connection settings read the same file and keep the cloud's keys.
  TKovraNetSet net(file);
  EXPECT_EQ(net.ProxyServer, "proxy.firma.cz");
  ASSERT_TRUE(net.Save(file));
  EXPECT_EQ(LoadCloudSettings(file).Password, "Tajne*Heslo9");

  // A damaged file is refused and kept, its connection settings with it.
  const std::string damaged("[Downloader]\r\nProxy=proxy.firma.cz\r\n\0\x7f", 38);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
  EXPECT_FALSE(SaveCloudSettings(file, {"https://jiny.example.cz", "firma42", "Nove*Heslo1", ""}));
  // So is the connection settings' save, which would lose the cloud's keys.
  net.ProxyServer = "jiny.proxy.cz";
  EXPECT_FALSE(net.Save(file));
  std::ifstream again(file, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), damaged);
}

TEST(CloudCompanyFolder, TheCompanyNameBecomesOnePlainAsciiSegment) {
  struct Case {
    const char* name;
    const char* folder;
  } const cases[] = {
      {"Příliš žluťoučký kůň", "Prilis_zlutoucky_kun"},
      {"  Účetní kancelář Ďáblice  ", "Ucetni_kancelar_Dablice"},
      {"ABC s.r.o.", "ABC_s.r.o."},
      {"Firma/../../jina\\cesta", "Firma_.._.._jina_cesta"},
      {"..", "__"},
      {".", "_"},
      {"", "_"},
      {"a?b#c%d&e:f*g\"h<i>j|k", "a_b_c_d_e_f_g_h_i_j_k"},
      {"Nadace \"Naděje\" – pobočka", "Nadace__Nadeje__-_pobocka"},
      {"Velmi dlouhý název společnosti s ručením omezeným", "Velmi_dlouhy_nazev_spolecnosti"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = CloudCompanyFolderName(c.name);
    EXPECT_EQ(folder, c.folder);
    EXPECT_LE(folder.size(), 30u);
    EXPECT_EQ(folder.find_first_of("/\\"), std::string::npos);
    EXPECT_NE(folder, "..");
  }
}

TEST(TransferTexts, TimeLeftMegabytesAndSpeed) {
  struct Case {
    long long done, expected, elapsed_ms;
    const char* text;
  } const cases[] = {
      // 512 KB of 1 MB in a second: 512 KB a second, one second left.
      {524288, 1048576, 1000, "00:00:01 (0,50 z 1,00 MB) 512,00 KB/Sek. "},
      {3 * 1048576, 3603LL * 1048576, 3000, "01:00:00 (3,00 z 3603,00 MB) 1024,00 KB/Sek. "},
      // Without a size or a speed there is no time left.
      {524288, 0, 1000, "- (0,50 z 0,00 MB) 512,00 KB/Sek. "},
      {0, 1048576, 1000, "- (0,00 z 1,00 MB) 0,00 KB/Sek. "},
      {100, 1000, 0, "- (0,00 z 0,00 MB) 0,00 KB/Sek. "},
  };
  for (const Case& c : cases) EXPECT_EQ(TransferProgressText(c.done, c.expected, c.elapsed_ms), c.text);
  EXPECT_EQ(FormatTransferredMB(1572864, 10485760), "(1,50 z 10,00 MB)");
}

// A progress frame as a host window registers it, with its stop button.
struct RecordingFrame : TDownloadProgressSink {
  std::vector<std::string> texts;
  long long position = -1, maximum = -1;
  std::function<void()> stop;
  bool press_stop_during_transfer = false;
  void ShowProgressText(const std::string& text) override {
    texts.push_back(text);
    if (press_stop_during_transfer && text.find("KB/Sek.") != std::string::npos && stop) stop();
  }
  void SetProgressBar(long long p, long long m) override {
    if (m > 0 || p == 0) position = p;
    if (m > 0) maximum = m;
  }
  void SetStopCallback(std::function<void()> s) override { stop = std::move(s); }
};

struct RecordingWindow : TDownloadWindow {
  explicit RecordingWindow(bool with_frame, std::vector<std::string>& events) : events(events) {
    if (with_frame) frame = std::make_unique<RecordingFrame>();
  }
  void ShowWindow() override { visible = true, events.push_back("show"); }
  void HideWindow() override { visible = false, events.push_back("hide"); }
  bool IsWindowVisible() const override { return visible; }
  TDownloadProgressSink* OwnFrame() override { return frame.get(); }
  std::vector<std::string>& events;
  std::unique_ptr<RecordingFrame> frame;
  bool visible = false;
};

class DownloadProgressTest : public GetWebDataTest {
 protected:
  void SetUp() override {
    GetWebDataTest::SetUp();
    SetDownloadWindowFactory([this](bool with_frame) {
      auto w = std::make_unique<RecordingWindow>(with_frame, events_);
      window_ = w.get();
      return w;
    });
  }
  void TearDown() override {
    SetHostProgressFrame(nullptr);
    SetDownloadWindowFactory({});
    ResetDownloadWindow();
    GetWebDataTest::TearDown();
  }
  std::vector<std::string> events_;
  RecordingWindow* window_ = nullptr;
};

// The host's stop button aborts a running download: the request fails with
// the user's stop, however the worker ended, and nothing is saved.
TEST_F(DownloadProgressTest, AHostsStopButtonAbortsTheDownload) {
  RecordingFrame host;
  host.press_stop_during_transfer = true;
  SetHostProgressFrame(&host);
  std::string collected;
  EXPECT_FALSE(DownloadToFile(collected, PortalStandIn().base("https") + "/slow", dir_.path() + "slow.bin"));
  EXPECT_FALSE(fs::exists(dir_.path() + "slow.bin"));
  EXPECT_EQ(collected, " - Spojení přerušeno uživatelem");
  EXPECT_TRUE(host_->saw("Spojení přerušeno uživatelem"));
  ASSERT_GE(host.texts.size(), 3u);
  EXPECT_EQ(host.texts.front(), "Přenos: 4194304");
  EXPECT_EQ(host.texts.back(), "Odpojeno");
  EXPECT_EQ(host.maximum, 4194304);
  EXPECT_EQ(host.position, 0);
  EXPECT_FALSE(host.stop);  // the stop took the callback away
  // With a host frame the window never shows.
  EXPECT_TRUE(std::find(events_.begin(), events_.end(), "show") == events_.end());

  // The next request starts afresh and completes.
  host.press_stop_during_transfer = false;
  collected.clear();
  EXPECT_TRUE(DownloadToFile(collected, PortalStandIn().base("https") + "/file", dir_.path() + "file.bin"));
  EXPECT_EQ(collected, "");
}

// A redirect the client follows shows in the progress frame before the
// transfer of the page it leads to; a plain request shows none.
TEST_F(DownloadProgressTest, AFollowedRedirectIsShownInTheProgressFrame) {
  RecordingFrame host;
  SetHostProgressFrame(&host);
  std::string collected;
  ASSERT_TRUE(DownloadToFile(collected, PortalStandIn().base("https") + "/moved", dir_.path() + "moved.bin"))
      << collected;
  std::ifstream in(dir_.path() + "moved.bin");
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "obsah souboru");
  EXPECT_EQ(std::count(host.texts.begin(), host.texts.end(), "Přesměrováno"), 1);
  EXPECT_EQ(host.texts.back(), "Odpojeno");

  host.texts.clear();
  ASSERT_TRUE(DownloadToFile(collected, PortalStandIn().base("https") + "/file", dir_.path() + "file.bin"));
  EXPECT_EQ(std::count(host.texts.begin(), host.texts.end(), "Přesměrováno"), 0);
}

// Without a host frame the window shows for the request and hides after;
// one made in the silent mode has no frame of its own for the whole run.
TEST_F(DownloadProgressTest, TheWindowShowsWhileMessagesAreShownAndKeepsHowItWasMade) {
  std::string collected, content;
  ASSERT_TRUE(GetWebData(collected, PortalStandIn().base("https") + "/file", WebMethod::Get, content));
  EXPECT_EQ(events_, (std::vector<std::string>{"show", "hide"}));
  ASSERT_NE(window_->frame, nullptr);
  ASSERT_FALSE(window_->frame->texts.empty());
  EXPECT_EQ(window_->frame->texts.back(), "Odpojeno");

  ResetDownloadWindow();
  events_.clear();
  (void)SetDownloadMessageMode("T");
  ASSERT_TRUE(GetWebData(collected, PortalStandIn().base("https") + "/file", WebMethod::Get, content));
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(window_->frame, nullptr);
  (void)SetDownloadMessageMode("H");
  ASSERT_TRUE(GetWebData(collected, PortalStandIn().base("https") + "/file", WebMethod::Get, content));
  EXPECT_EQ(events_, (std::vector<std::string>{"show", "hide"}));
  EXPECT_EQ(window_->frame, nullptr);
}

// The cloud's window: made for each request with a frame of its own in
// every message mode, shown only while messages are shown, freed after the
// request; the portal's window and host frame stay out of it.
class CloudProgressTest : public DownloadProgressTest {
 protected:
  struct CountedWindow : RecordingWindow {
    CountedWindow(std::vector<std::string>& events, std::vector<std::vector<std::string>>& texts,
                  bool press_stop)
        : RecordingWindow(true, events), texts(texts) {
      events.push_back("make");
      // "Přerušit" of the window's own frame
      frame->stop = [] { StopDownload(); };
      frame->press_stop_during_transfer = press_stop;
    }
    ~CountedWindow() override {
      events.push_back("free");
      texts.push_back(frame->texts);
    }
    std::vector<std::vector<std::string>>& texts;
  };
  void SetUp() override {
    DownloadProgressTest::SetUp();
    set_->UseSSL = false;  // the cloud goes over https regardless
    SetCloudSettings(TCloudSettings{"", "cloud", "heslo", PortalStandIn().ca()});
    SetCloudWindowFactory(
        [this] { return std::make_unique<CountedWindow>(cloud_events_, cloud_texts_, stop_during_transfer_); });
  }
  void TearDown() override {
    SetHostProgressFrame(nullptr);
    SetCloudWindowFactory({});
    SetCloudSettings(std::nullopt);
    DownloadProgressTest::TearDown();
  }
  std::string backup(const std::string& name, size_t size) {
    const std::string path = dir_.path() + name;
    std::ofstream(path, std::ios::binary) << std::string(size, 'z');
    return path;
  }
  std::vector<std::string> cloud_events_;
  std::vector<std::vector<std::string>> cloud_texts_;
  bool stop_during_transfer_ = false;
};

TEST_F(CloudProgressTest, EachRequestMakesAndFreesItsWindowAndAnUploadShowsItsProgress) {
  const std::string small = backup("MZ202604.ZIP", 16), big = backup("slow-MZ202605.ZIP", 1 << 20);
  std::string collected;
  ASSERT_TRUE(SendBackupsToCloud(collected, PortalStandIn().base("http") + "/dav/firma8", {small, big}))
      << collected;
  EXPECT_FALSE(fs::exists(small));
  EXPECT_FALSE(fs::exists(big));
  // The silent folder check and MKCOL, then PUT and HEAD for each file.
  const std::vector<std::string> silent{"make", "free"}, shown{"make", "show", "hide", "free"};
  std::vector<std::string> expected;
  for (const auto* part : {&silent, &silent, &shown, &shown, &shown, &shown})
    expected.insert(expected.end(), part->begin(), part->end());
  EXPECT_EQ(cloud_events_, expected);
  EXPECT_TRUE(events_.empty());  // the portal's window was never made
  ASSERT_EQ(cloud_texts_.size(), 6u);
  for (const auto& texts : cloud_texts_) {
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Odpojeno");
  }
  // The second PUT counts the bytes that went up.
  const auto& put = cloud_texts_[4];
  EXPECT_EQ(put.front(), "Přenos: 1048576");
  EXPECT_TRUE(std::any_of(put.begin(), put.end(),
                          [](const std::string& t) { return t.find("z 1,00 MB) ") != std::string::npos; }));
}

TEST_F(CloudProgressTest, AStopDuringAnUploadKeepsTheBackupAndTheNextRequestWorks) {
  RecordingFrame portal_host;
  SetHostProgressFrame(&portal_host);
  stop_during_transfer_ = true;
  const std::string big = backup("slow-MZ202606.ZIP", 8 << 20);
  const std::string folder = PortalStandIn().base("http") + "/dav/";
  std::string collected;
  EXPECT_FALSE(SendBackupsToCloud(collected, folder, {big}));
  EXPECT_TRUE(fs::exists(big));
  EXPECT_EQ(fs::file_size(big), 8u << 20);
  EXPECT_EQ(collected, " - Spojení přerušeno uživatelem");
  EXPECT_TRUE(host_->saw("Spojení přerušeno uživatelem"));
  EXPECT_FALSE(host_->saw("Záloha nebyla"));
  ASSERT_FALSE(cloud_texts_.empty());
  const std::vector<std::string>& put = cloud_texts_.back();
  EXPECT_TRUE(std::find(put.begin(), put.end(), "Přenos: 8388608") != put.end());
  EXPECT_EQ(put.back(), "Odpojeno");
  // The portal's host frame takes no part in the cloud's transfer.
  EXPECT_TRUE(portal_host.texts.empty());
  EXPECT_FALSE(portal_host.stop);

  // The server never got it, and the next request starts afresh.
  stop_during_transfer_ = false;
  collected.clear();
  EXPECT_FALSE(CheckCloudUrl(collected, folder + "slow-MZ202606.ZIP"));
  EXPECT_NE(collected.find("404"), std::string::npos) << collected;
  EXPECT_TRUE(SendBackupsToCloud(collected, folder, {backup("MZ202607.ZIP", 16)})) << collected;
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
