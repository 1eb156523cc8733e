// Map and browser links: the address text, both escapings, the search
// addresses from the host settings, and which program is started with which
// single argument.
#include "core/app/map_links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace pel::core;
namespace fs = std::filesystem;

namespace {

struct Launch {
  std::string program;
  std::vector<std::string> args;
};
std::vector<Launch> g_launches;
int g_result = 42;
int record_launch(const std::string& program, const std::vector<std::string>& args) {
  g_launches.push_back({program, args});
  return g_result;
}

void make_program(const fs::path& path) {
  std::ofstream(path) << "#!/bin/sh\nexit 0\n";
  fs::permissions(path, fs::perms::owner_all);
}

// A PATH and desktop settings of our own, so that the machine's browsers
// play no part.
class Links : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("pel_links_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "config");
    fs::create_directories(root_ / "data/applications");
    for (const char* v : {"PATH", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                          "XDG_DATA_DIRS"}) {
      const char* old = std::getenv(v);
      saved_.push_back({v, old ? std::optional<std::string>(old) : std::nullopt});
    }
    ::setenv("PATH", (root_ / "bin").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (root_ / "none").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (root_ / "none").c_str(), 1);
    previous_ = SetBrowserLauncher(record_launch);
    g_launches.clear();
    g_result = 42;
    SetMapLinkSettings({"https://cz.maps.test", "https://global.maps.test", "https://eu.tin.test/",
                        "https://oecd.tin.test/"});
    SetPreferredBrowser("");
  }
  void TearDown() override {
    SetBrowserLauncher(previous_);
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    std::error_code ec;
    fs::remove_all(root_, ec);
    SetPreferredBrowser("");
  }
  fs::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  BrowserLauncher previous_ = nullptr;
};

}  // namespace

TEST(MapLinks, AddressTextAndEscaping) {
  EXPECT_EQ(JoinAddressParts("Brno", "Dlouhá", "12", "3", "602 00", "--"),
            "Dlouhá 12/3, 602 00 Brno");
  EXPECT_EQ(JoinAddressParts(" Brno ", " Dlouhá ", "12", "3", "602 00", "CZ"),
            "Dlouhá 12/3, 602 00 Brno, CZ");
  EXPECT_EQ(JoinAddressParts("Brno", "", "12", "3", "602 00", "-"), "12/3, 602 00 Brno");
  EXPECT_EQ(JoinAddressParts("Brno", "Dlouhá", "", "3", "", ""), "Dlouhá 3 Brno");
  EXPECT_EQ(UrlEscapeAddress("A&B, 1/2"), "A%26B%2C%201%2F2");
  EXPECT_EQ(UrlEscapeAddress("100% #1?+"), "100%25%20%231%3F%2B");
  // Letters with diacritics as their UTF-8 bytes; nothing a shell or a
  // query could read stays as it is.
  EXPECT_EQ(UrlEscapeAddress(" Náměstí Míru 5 & #2 "), "N%C3%A1m%C4%9Bst%C3%AD%20M%C3%ADru%205%20%26%20%232");
  EXPECT_EQ(UrlEscapeAddress("a;b$(c)`d'\"e|f<g>h\ni"), "a%3Bb%24%28c%29%60d%27%22e%7Cf%3Cg%3Eh%0Ai");
  EXPECT_EQ(UrlEscapeAddress("Az-09._~"), "Az-09._~");
}

TEST_F(Links, MapSearchesStartTheChosenBrowserWithOneArgument) {
  make_program(root_ / "bin/google-chrome");
  make_program(root_ / "bin/xdg-open");
  EXPECT_EQ(OpenAddressInCzechMapSearch("Brno", "Dlouhá", "12", "3", "602 00", "--", "c"), 42);
  ASSERT_EQ(g_launches.size(), 1u);
  EXPECT_EQ(g_launches[0].program, (root_ / "bin/google-chrome").string());
  EXPECT_EQ(g_launches[0].args, (std::vector<std::string>{
                                    "https://cz.maps.test/fnc/v1/search?query=Dlouh%C3%A1%2012%2F3%2C%"
                                    "20602%2000%20Brno"}));
  g_launches.clear();
  EXPECT_EQ(OpenAddressInGlobalMapSearch("Brno", "A;B $(x)", "", "", "", "", "c"), 42);
  EXPECT_EQ(g_launches[0].args[0],
            "https://global.maps.test/maps/search/?api=1&query=A%3BB%20%24%28x%29%20Brno");
}

TEST_F(Links, BrowserChoiceFallsBackToTheDesktop) {
  make_program(root_ / "bin/xdg-open");
  // A browser that is not installed: the desktop's handler opens the address.
  EXPECT_EQ(OpenUrlInBrowser("https://x.test/", "firefox"), 42);
  ASSERT_EQ(g_launches.size(), 1u);
  EXPECT_EQ(g_launches[0].program, (root_ / "bin/xdg-open").string());
  // No browser named anywhere: the desktop's handler too.
  g_launches.clear();
  EXPECT_EQ(OpenUrlInBrowser("https://x.test/", ""), 42);
  EXPECT_EQ(g_launches[0].program, (root_ / "bin/xdg-open").string());
  // The preferred browser stands in for an empty one.
  make_program(root_ / "bin/opera");
  SetPreferredBrowser("opera");
  EXPECT_EQ(GetPreferredBrowser(), "opera");
  g_launches.clear();
  EXPECT_EQ(OpenUrlInBrowser("https://x.test/", ""), 42);
  EXPECT_EQ(g_launches[0].program, (root_ / "bin/opera").string());
  // A failed start is retried once with the desktop's handler.
  g_launches.clear();
  g_result = 31;
  EXPECT_EQ(OpenUrlInBrowser("https://x.test/", "o"), 31);
  ASSERT_EQ(g_launches.size(), 2u);
  EXPECT_EQ(g_launches[1].program, (root_ / "bin/xdg-open").string());
  // An address that looks like an option is never handed to a program.
  g_launches.clear();
  EXPECT_LE(OpenUrlInBrowser("--remote-debugging-port=1", "o"), 32);
  EXPECT_TRUE(g_launches.empty());
}

TEST_F(Links, DesktopDefaultBrowserFromItsSettings) {
  make_program(root_ / "bin/xdg-open");
  make_program(root_ / "bin/mybrowser");
  std::ofstream(root_ / "config/mimeapps.list")
      << "[Added Associations]\ntext/html=other.desktop;\n"
         "[Default Applications]\ntext/html=my.desktop;other.desktop;\n";
  std::ofstream(root_ / "data/applications/my.desktop")
      << "[Desktop Entry]\nName=My\nExec=mybrowser --new-window %u\n";
  EXPECT_EQ(OpenUrlInBrowser("https://x.test/", ""), 42);
  ASSERT_EQ(g_launches.size(), 1u);
  EXPECT_EQ(g_launches[0].program, (root_ / "bin/mybrowser").string());
  EXPECT_EQ(g_launches[0].args, (std::vector<std::string>{"https://x.test/"}));
}

// The installation's LINKS.INI sets the hosts (a trailing '/' dropped) and
// leaves what it does not name; an unreadable file changes nothing.
TEST(MapLinkSettingsFile, TheFileSetsWhatItNames) {
  const MapLinkSettings before = GetMapLinkSettings();
  const fs::path path = fs::path(::testing::TempDir()) / "links_settings_test.ini";
  std::ofstream(path) << "[Links]\r\nTaxPortalHost= https://portal.example/ \r\nCzechMapHost=https://maps.example\r\n";
  ASSERT_TRUE(LoadMapLinkSettings(path.string()));
  EXPECT_EQ(GetMapLinkSettings().tax_portal_host, "https://portal.example");
  EXPECT_EQ(GetMapLinkSettings().czech_map_host, "https://maps.example");
  EXPECT_EQ(GetMapLinkSettings().education_fields_page, before.education_fields_page);
  EXPECT_FALSE(LoadMapLinkSettings((fs::path(::testing::TempDir()) / "no_such_links.ini").string()));
  EXPECT_EQ(GetMapLinkSettings().tax_portal_host, "https://portal.example");
  SetMapLinkSettings(before);
  EXPECT_EQ(MapLinkSettings{}.tax_portal_host, "https://adisepo.mfcr.cz");
}
