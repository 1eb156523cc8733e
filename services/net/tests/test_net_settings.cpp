// The shared connection settings: defaults of a new file and of an older
// one, enciphered and trimmed passwords, folder defaults, the owner-only
// file, the connection log (limit, appending, no passwords) and the proxy
// list of the desktop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/ini/ini_file.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/backup/archive_settings.h"
#include "services/net/net_settings.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs as stored, which the search for "Proxy=proxy.local\r\n" relies
// on. A missing file reads as an empty string, so a check that some text is absent needs another
// beside it that expected text is present.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A final newline adds no extra line, and a missing file counts as 0.
int count_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  int n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

// Gives each test its own folder, no start parameters and a dialog host that records. Members are
// destroyed in reverse order, so the dialog host goes before the folder; TearDown runs earlier
// still, while they all exist.
class NetSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The call hands back the parameters in force until now; the fixture owns them until TearDown
    // puts them back.
    previous_ = base::SetStartParams(nullptr);
    // The log's state outlives a settings object: the first load of a run may empty the log file,
    // later ones append. Without the reset an earlier test would decide which case applies.
    ResetConnectionLog();
    ResetArchiveSettings();
    SetArchiveSettings(ArchiveSettings{"a", "b", "c", "d", "MeadowFinchQuill", "e"});
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // The pointer is taken before ownership moves into scoped_, and is valid only as long as
    // scoped_ lives.
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  void TearDown() override {
    ResetConnectionLog();
    ResetArchiveSettings();
    (void)base::SetStartParams(std::move(previous_));
  }
  std::string ini_path() const { return dir_.path() + "Refresko.INI"; }

  samples::TempDir dir_;
  std::unique_ptr<base::TParamSpust_obj> previous_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(NetSettingsTest, MissingFileIsCreatedWithCreationDefaultsOwnerOnly) {
  // The constructor itself writes the missing file; Save is not called here.
  TKovraNetSet set(ini_path());
  ASSERT_TRUE(fs::exists(ini_path()));
  EXPECT_TRUE(set.UseSSL);
  EXPECT_FALSE(set.DoLog);
  EXPECT_FALSE(set.SystemProxy || set.DomainLogin || set.KeepProtocol);
  EXPECT_TRUE(set.ProxyServer.empty() && set.PortalUser.empty() && set.PortalPassword.empty());
  // Without start parameters all three folders are the settings file's folder.
  EXPECT_EQ(set.BatchPath, dir_.path());
  EXPECT_EQ(set.TempPath, dir_.path());
  EXPECT_EQ(set.DownPath, dir_.path());
  EXPECT_EQ(set.SettingsFile, ini_path());
  // A separate reader checks what was stored, not just what the object holds in memory. The key is
  // spelled DomenLogin, though the field is DomainLogin.
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(ini_path()));
  EXPECT_EQ(ini.ReadString("Downloader", "UseSSL"), "1");
  EXPECT_EQ(ini.ReadString("Downloader", "DoLog"), "0");
  EXPECT_EQ(ini.ReadString("Downloader", "DomenLogin"), "0");
  // The mask leaves just the nine permission bits, which must come to 0600.
  EXPECT_EQ(fs::status(ini_path()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(dir_.path() + "UpdKovra.log"));
}

TEST_F(NetSettingsTest, PasswordsAreStoredEncipheredTrimmedAndReadBack) {
  TKovraNetSet set(ini_path());
  set.ProxyServer = " proxy.local ";
  set.ProxyUser = "jana";
  // Only the outer spaces go: the value comes back as "tajne heslo", with the inner one kept.
  set.ProxyPassword = "  tajne heslo ";
  set.PortalPassword = "a&b=c";
  set.DomainLogin = true;
  set.DownPath = dir_.path() + "down/";
  ASSERT_TRUE(set.Save(ini_path()));

  const std::string raw = read_all(ini_path());
  EXPECT_EQ(raw.find("tajne"), std::string::npos);
  EXPECT_EQ(raw.find("a&b=c"), std::string::npos);
  // The proxy name is already trimmed in the file, not just when it is read back.
  EXPECT_NE(raw.find("Proxy=proxy.local\r\n"), std::string::npos);

  TKovraNetSet again(ini_path());
  EXPECT_EQ(again.ProxyServer, "proxy.local");
  EXPECT_EQ(again.ProxyPassword, "tajne heslo");
  EXPECT_EQ(again.PortalPassword, "a&b=c");
  EXPECT_TRUE(again.DomainLogin);
  EXPECT_EQ(again.DownPath, dir_.path() + "down/");

  // A value that does not decipher reads as an empty password.
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(ini_path()));
  // LPassword holds the portal's password. Damaging it must leave the proxy's, stored under its
  // own key, readable.
  ini.WriteString("Downloader", "LPassword", "nonsense");
  ASSERT_TRUE(ini.SaveAtomically(ini_path()));
  TKovraNetSet broken(ini_path());
  EXPECT_EQ(broken.PortalPassword, "");
  EXPECT_EQ(broken.ProxyPassword, "tajne heslo");
}

TEST_F(NetSettingsTest, OlderFileWithoutLogKeyLogsAndFolderDefaultsFollowBatchPath) {
  // BatchPath has no closing slash here; the load adds one, and the two folders the file does not
  // name take the same value.
  samples::write_file_at(ini_path(),
                             "[Downloader]\r\nProxy=p\r\nBatchPath=" + dir_.path() + "bat\r\n");
  TKovraNetSet set(ini_path());
  EXPECT_TRUE(set.DoLog);
  EXPECT_TRUE(set.UseSSL);
  EXPECT_EQ(set.BatchPath, dir_.path() + "bat/");
  EXPECT_EQ(set.TempPath, dir_.path() + "bat/");
  EXPECT_EQ(set.DownPath, dir_.path() + "bat/");
  EXPECT_EQ(ConnectionLogFile(), dir_.path() + "bat/UpdKovra.log");
  // One load with the log on writes 16 lines, the unit the next test counts in.
  EXPECT_EQ(count_lines(ConnectionLogFile()), 16);
}

TEST_F(NetSettingsTest, ConnectionLogNeverHoldsPasswordsTrimsOnceAndAppends) {
  const std::string log = dir_.path() + "tmp/UpdKovra.log";
  {
    std::string old;
    // 1501 lines are over the limit. Were they kept, the first load would leave 1517 lines instead
    // of 16.
    for (int i = 0; i < 1501; ++i) old += "old line\r\n";
    samples::write_file_at(log, old);
  }
  // The file is new, so this load has the log off and leaves the old lines alone; the log is
  // switched on only through the saved file.
  TKovraNetSet set(ini_path());
  set.TempPath = dir_.path() + "tmp/";
  set.DoLog = true;
  set.ProxyPassword = "ProxySecret77";
  set.PortalPassword = "PortalSecret88";
  ASSERT_TRUE(set.Save(ini_path()));

  TKovraNetSet first(ini_path());
  EXPECT_EQ(count_lines(log), 16);  // over the limit: emptied at the first load
  TKovraNetSet second(ini_path());
  EXPECT_EQ(count_lines(log), 32);  // later loads of the run append

  const std::string text = read_all(log);
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(ini_path()));
  // Neither the plain passwords nor their enciphered forms may appear, nor their lengths in
  // brackets: "ProxySecret77" has 13 characters and "PortalSecret88" has 14.
  for (const std::string& secret :
       {std::string("ProxySecret77"), std::string("PortalSecret88"), ini.ReadString("Downloader", "Password"),
        ini.ReadString("Downloader", "LPassword"), std::string("(13)"), std::string("(14)")}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(text.find("Proxy Password   :nastaveno"), std::string::npos);
  EXPECT_NE(text.find("Používat pr. SSL. :TRUE "), std::string::npos);
}

TEST_F(NetSettingsTest, LogFolderThatCannotBeMadeSwitchesTheLogOff) {
  // A plain file stands where the path needs a folder, so "blocker/t" cannot be created.
  samples::write_file_at(dir_.path() + "blocker", "x");
  samples::write_file_at(ini_path(), "[Downloader]\r\nDoLog=1\r\nTempPath=" + dir_.path() + "blocker/t\r\n");
  TKovraNetSet set(ini_path());
  // The file says DoLog=1, yet the loaded object has the log off and the user is told through a
  // dialog.
  EXPECT_FALSE(set.DoLog);
  EXPECT_TRUE(host_->saw("Nelze vytvořit logovací soubor do umístění: "));
}

TEST_F(NetSettingsTest, FoldersComeFromStartParametersWhenTheRunHasThem) {
  // SetUp cleared the start parameters, so the company must be made before the settings are
  // loaded.
  samples::CompanyFixture company;
  auto* start = base::StartParamsOrNull();
  ASSERT_NE(start, nullptr);
  TKovraNetSet set(ini_path());
  EXPECT_EQ(set.BatchPath, start->GetBatchDir());
  EXPECT_EQ(set.DownPath, start->GetChangesDir());
}

TEST(SystemProxyList, PerProtocolListsAndPlainEntries) {
  struct Case {
    const char* list;
    const char* server;
    const char* port;
  };
  // The http entry wins wherever it stands in the list, even after an https one; an entry without
  // a colon gives an empty port.
  for (const Case& c : {Case{"proxy:8080", "proxy", "8080"},
                        Case{"ftp=f:21;http=web.local:3128;https=s:443", "web.local", "3128"},
                        Case{"https=s:443;http=web.local", "web.local", ""},
                        Case{"bare-host", "bare-host", ""}}) {
    const auto p = ParseProxyList(c.list);
    // Stops before the result is dereferenced when nothing was parsed.
    ASSERT_TRUE(p) << c.list;
    EXPECT_EQ(p->server, c.server) << c.list;
    EXPECT_EQ(p->port, c.port) << c.list;
  }
  EXPECT_FALSE(ParseProxyList(""));
}

TEST_F(NetSettingsTest, SystemProxySwitchTakesTheDesktopProxy) {
  // All four spellings are cleared so that the proxy of the machine running the tests cannot
  // decide the result.
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY"}) unsetenv(name);
  setenv("https_proxy", "http://user:pw@gate.local:3128/", 1);
  // LoadIESet=1 makes the desktop's proxy replace the file's own "mine" and port 1. Scheme, login
  // and closing slash are dropped from the address, leaving gate.local and 3128.
  samples::write_file_at(ini_path(), "[Downloader]\r\nDoLog=0\r\nLoadIESet=1\r\nProxy=mine\r\nPort=1\r\n");
  TKovraNetSet set(ini_path());
  // The variable is needed only during the load; the settings keep their own values.
  unsetenv("https_proxy");
  EXPECT_EQ(set.ProxyServer, "gate.local");
  EXPECT_EQ(set.ProxyPort, "3128");
}

}  // namespace
}  // namespace pel::services
