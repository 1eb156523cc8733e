// The editor's address, link and identifier buttons, offscreen: the map
// and tax-number pages reach the desktop's opener as one percent-encoded
// argument, never through a shell; the move of the permanent address; the
// pre-registration GUID.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/app/map_links.h"
#include "editors/master/engine/RegistryGuid.h"
#include "editors/master/form/tests/editor_form_fixture.h"

namespace pel::editors::master {
namespace {

namespace fs = std::filesystem;

// Presses the editor's link, address-move and identifier buttons and checks what they launch,
// write or ask. The fixture swaps the process-wide browser launcher, map settings and environment
// for its own, so a click ends as an entry in a shared global list instead of a started program.
// Each test fills fields, clicks, then reads back either that list or the company's messages.
// TearDown puts the process-wide state back, since later tests in the same process share it. The
// last test calls the GUID generator directly, without a form.
struct Launch {
  std::string program;
  std::vector<std::string> args;
};
std::vector<Launch> g_launches;
int record_launch(const std::string& program, const std::vector<std::string>& args) {
  g_launches.push_back({program, args});
  return 42;
}

// A PATH holding only the desktop's opener and no desktop browser setting,
// so that the machine's own browsers play no part.
class EditorLinks : public testing::EditorFormTest {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    root_ = fs::temp_directory_path() / ("pel_editor_links_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "bin");
    std::ofstream(root_ / "bin/xdg-open") << "#!/bin/sh\nexit 0\n";
    // The stream above is a temporary, closed at the end of its statement, so the script is
    // complete here. A newly written file has no execute permission until this call adds it.
    fs::permissions(root_ / "bin/xdg-open", fs::perms::owner_all);
    for (const char* v : {"PATH", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      const char* old = std::getenv(v);
      // The value is copied into a string before setenv, which may invalidate the pointer getenv
      // returned. nullopt records that the variable was not set at all, which differs from set but
      // empty.
      saved_.push_back({v, old ? std::optional<std::string>(old) : std::nullopt});
      ::setenv(v, v == std::string("PATH") ? (root_ / "bin").c_str() : (root_ / "none").c_str(), 1);
    }
    previous_ = core::SetBrowserLauncher(record_launch);
    settings_ = core::GetMapLinkSettings();
    core::SetMapLinkSettings({"https://cz.maps.test", "https://global.maps.test", "https://eu.tin.test/list",
                              "https://oecd.tin.test/list"});
    g_launches.clear();
    OpenEmployee(1);
  }
  void TearDown() override {
    core::SetBrowserLauncher(previous_);
    core::SetMapLinkSettings(settings_);
    for (const auto& [name, value] : saved_) {
      // A variable that was absent before is removed again rather than left as an empty string.
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    // With an error code, remove_all reports a failed cleanup there instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Set(const char* name, const char* text) { Control<QLineEdit>(name)->setText(QString::fromUtf8(text)); }
  QString Text(const char* name) { return Control<QLineEdit>(name)->text(); }
  // Refills the list before selecting, so index 0 is no country, 1 the Czech Republic and 2
  // Slovakia, whatever the opened employee had.
  void Country(int index) {
    auto* c = Control<ui::TDFDCmbBxEdit>("cb_AdresaStat");
    c->SetItemsFromArray({"--", "CZ...Česká republika", "SK...Slovensko"});
    c->setCurrentIndex(index);
  }
  void Click(const char* button) { QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton); }
  // The one launch since the last call: the desktop's opener, one argument.
  std::string Launched() {
    EXPECT_EQ(g_launches.size(), 1u);
    if (g_launches.size() != 1) return {};
    // A copy, because the list it comes from is emptied on the next line. Emptying it lets the
    // next call count only the launches of its own click.
    const Launch l = g_launches[0];
    g_launches.clear();
    EXPECT_EQ(l.program, (root_ / "bin/xdg-open").string());
    EXPECT_EQ(l.args.size(), 1u);
    return l.args.empty() ? std::string() : l.args[0];
  }
  fs::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  core::BrowserLauncher previous_ = nullptr;
  core::MapLinkSettings settings_;
};

TEST_F(EditorLinks, MapAndTaxPagesOpenOneEncodedAddressWithTheDesktopsOpener) {
  // The text holds characters with a meaning in an address or a shell. Unencoded, & would start
  // another query parameter and # would cut the rest off as a fragment. In UTF-8 á is two bytes,
  // hence %C3%A1, while ~ needs no encoding.
  Set("se_AdresaUlice", "Náměstí Míru & spol.");
  Set("se_AdresaCisloPopisne", "12");
  Set("se_AdresaCisloOrientacni", "3#a");
  Set("se_AdresaPSC", "602 00");
  Set("se_AdresaObec", "Brno; $(rm -rf ~)");
  Country(0);
  Click("BtCzechMap1");
  // "--" is no country.
  EXPECT_EQ(Launched(),
            "https://cz.maps.test/fnc/v1/search?query=N%C3%A1m%C4%9Bst%C3%AD%20M%C3%ADru%20%26%20spol."
            "%2012%2F3%23a%2C%20602%2000%20Brno%3B%20%24%28rm%20-rf%20~%29");
  // With a country chosen, the whole entry follows the town after a comma, not just its two-letter
  // code.
  Country(2);
  Click("BtGlobalMap1");
  EXPECT_EQ(Launched(),
            "https://global.maps.test/maps/search/?api=1&query=N%C3%A1m%C4%9Bst%C3%AD%20M%C3%ADru%20%26%20spol."
            "%2012%2F3%23a%2C%20602%2000%20Brno%3B%20%24%28rm%20-rf%20~%29%2C%20SK...Slovensko");
  // The address of stay is always in the Czech Republic.
  Set("se_PobytCrUlice", "Dlouhá");
  // House number and postcode stay empty, and the query then has no stray slash or comma for them:
  // "Dlouhá Praha, CZ".
  Set("se_PobytCrObec", "Praha");
  Click("BtCzechMap2");
  EXPECT_EQ(Launched(), "https://cz.maps.test/fnc/v1/search?query=Dlouh%C3%A1%20Praha%2C%20CZ");
  Click("BtGlobalMap2");
  EXPECT_EQ(Launched(), "https://global.maps.test/maps/search/?api=1&query=Dlouh%C3%A1%20Praha%2C%20CZ");
  Click("BtOdkazDicEU");
  EXPECT_EQ(Launched(), "https://eu.tin.test/list");
  Click("BtOdkazDicOECD");
  EXPECT_EQ(Launched(), "https://oecd.tin.test/list");
}

TEST_F(EditorLinks, ThePermanentAddressMovesOnlyFromTheCzechRepublicAndOverwritesOnlyWhenConfirmed) {
  // The two trailing spaces tell the outcomes apart: a refused move leaves them in place, a
  // completed one writes "Dlouhá" without them.
  Set("se_AdresaUlice", "Dlouhá  ");
  Set("se_AdresaCisloPopisne", "12");
  Set("se_AdresaObec", "Brno");
  Set("se_AdresaPSC", "602 00");
  // No country chosen counts as not Czech, so the move is refused with a message.
  Country(0);
  Click("b_PresunZbydliste");
  EXPECT_EQ(company.Messages(), std::vector<std::string>{"Info: Adresa bydliště je určena v jiném státě než Česká "
                                                         "republika (CZ)\rPřesun nebude proveden"});
  EXPECT_EQ(Text("se_AdresaUlice"), QString::fromUtf8("Dlouhá  "));

  // Only the orientation number of the stay filled: asked, refused.
  company.host().clear();
  Country(1);
  Set("se_PobytCrCisloOri", "7");
  // The answer must be queued before the click, which asks the question while it is being handled.
  company.host().queue_answer(platform::Answer::No);
  Click("b_PresunZbydliste");
  EXPECT_EQ(company.Messages().size(), 1u);
  EXPECT_EQ(Text("se_PobytCrCisloOri"), "7");
  EXPECT_EQ(Text("se_AdresaObec"), "Brno");

  // An empty stay is filled without a question.
  company.host().clear();
  Set("se_PobytCrCisloOri", "");
  Click("b_PresunZbydliste");
  EXPECT_TRUE(company.Messages().empty());
  EXPECT_EQ(Text("se_PobytCrUlice"), QString::fromUtf8("Dlouhá"));
  EXPECT_EQ(Text("se_PobytCrCisloPop"), "12");
  EXPECT_EQ(Text("se_PobytCrObec"), "Brno");
  EXPECT_EQ(Text("se_pobytCrPSC"), "602 00");
  // It is a move, not a copy: the source fields end up empty and the country returns to "--".
  for (const char* emptied : {"se_AdresaUlice", "se_AdresaCisloPopisne", "se_AdresaObec", "se_AdresaPSC"})
    EXPECT_TRUE(Text(emptied).isEmpty()) << emptied;
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_AdresaStat")->currentIndex(), 0);
}

TEST_F(EditorLinks, ThePreRegistrationGuidIsNewRandomAndReplacedOnlyWhenConfirmed) {
  Set("DFDStrEdit_IDPredRegJMHZ", "");
  Click("BitBGIDPredreg");
  EXPECT_TRUE(company.Messages().empty());
  const QString first = Text("DFDStrEdit_IDPredRegJMHZ");
  // The field holds the GUID without braces. The fixed 4 is the version digit, and 8, 9, A or B
  // the variant.
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  EXPECT_TRUE(std::regex_match(first.toStdString(), form)) << first.toStdString();
  // Filling the field from the button must also mark its page as changed.
  EXPECT_TRUE(f.PageChecks().PageChanged[9]);

  company.host().queue_answer(platform::Answer::No);
  Click("BitBGIDPredreg");
  EXPECT_EQ(company.Messages().size(), 1u);
  EXPECT_EQ(Text("DFDStrEdit_IDPredRegJMHZ"), first);
  company.host().queue_answer(platform::Answer::Yes);
  Click("BitBGIDPredreg");
  EXPECT_NE(Text("DFDStrEdit_IDPredRegJMHZ"), first);
  EXPECT_TRUE(std::regex_match(Text("DFDStrEdit_IDPredRegJMHZ").toStdString(), form));

  // Read-only: never replaced.
  company.host().clear();
  const QString kept = Text("DFDStrEdit_IDPredRegJMHZ");
  // Set directly on the open session, so the same form meets the button once editable and once
  // read-only.
  f.Session().ReadOnlyMode = true;
  Click("BitBGIDPredreg");
  EXPECT_EQ(company.Messages(),
            std::vector<std::string>{"Info: Data máte k dispozici pouze pro čtení. Změnu GUID hodnoty neumožníme."});
  EXPECT_EQ(Text("DFDStrEdit_IDPredRegJMHZ"), kept);
  f.Session().ReadOnlyMode = false;
}

TEST(RegistryGuid, IsBracedVersion4AndNeverRepeats) {
  const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string g = NewRegistryGuid();
    EXPECT_TRUE(std::regex_match(g, form)) << g;
    // insert returns false in second for a value already in the set, so a repeat among the 200
    // fails here.
    EXPECT_TRUE(seen.insert(g).second) << g;
  }
}

}  // namespace
}  // namespace pel::editors::master
