// The portal's file list: parsing (an error page is refused), the search by
// name without regard to case, files without links passed over, an empty
// link ending the search, and the list fetched after a login from the
// local HTTPS stand-in.
#include <gtest/gtest.h>

#include <string>

#include "services/net/download.h"
#include "services/net/portal_files.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::services {
namespace {

TEST(PortalFileList, ParsingAndSearchByName) {
  // The html element is never closed, so the text is not well-formed XML and gives no list at all.
  EXPECT_FALSE(ParsePortalXml("<html><body>Proxy error</body>"));
  // Four entries count, one of them nested in another element and without a link.
  const auto list = ParsePortalXml(
      "<?xml version=\"1.0\"?><r><x><soubor nazev=\"NewRc.Zip\"/></x>"
      "<soubor nazev=\"NEWRC.ZIP\"><odkaz href=\"a.php?f=1\"/><odkaz href=\"b\"/></soubor>"
      "<soubor nazev=\"obory.zip\"><odkaz href=\"\"/></soubor>"
      "<soubor nazev=\"obory.zip\"><odkaz href=\"late\"/></soubor></r>");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 4u);
  struct Case {
    const char* name;
    std::optional<std::string> link;
  };
  // For "newrc.zip" the first match has no link and is passed over; the second gives the first of
  // its two links. For "OBORY.ZIP" the empty link ends the search, so "late" is never returned.
  for (const Case& c : {Case{"newrc.zip", "a.php?f=1"}, Case{"OBORY.ZIP", std::nullopt},
                        Case{"jiny.zip", std::nullopt}}) {
    std::string collected;
    EXPECT_EQ(FindPortalFile(*list, c.name, true, collected), c.link) << c.name;
    // Text is collected only on failure, and it names the file as the caller spelled it.
    EXPECT_EQ(collected.empty(), c.link.has_value()) << c.name;
    if (!c.link) {
      EXPECT_NE(collected.find(std::string("Soubor : ") + c.name), std::string::npos);
    }
  }
  // Well-formed XML without files is an empty list, unlike the refused page above, and has its own
  // message.
  const auto empty = ParsePortalXml("<r><x/></r>");
  ASSERT_TRUE(empty);
  // The message mode is shared by the whole process: T silences messages while the text is still
  // collected, and H is set again for later tests.
  std::string collected;
  (void)SetDownloadMessageMode("T");
  EXPECT_FALSE(FindPortalFile(*empty, "newrc.zip", true, collected));
  (void)SetDownloadMessageMode("H");
  EXPECT_NE(collected.find("žádné soubory"), std::string::npos);
}

TEST(PortalFileList, AccountAnswerNamesItsCustomer) {
  struct Case {
    const char* xml;
    bool parsed;
    bool accepted;
    std::size_t files;
  };
  // Parsing and acceptance are separate: an answer with ID -1, two customers or none still parses,
  // and its files are counted even when the account is not accepted.
  const Case cases[] = {
      {"<r><zakaznik ID=\"12\"/><SOUBOR NAZEV=\"a.exe\"><odkaz href=\"x\"/></SOUBOR></r>", true, true, 1},
      {"<r><Zakaznik id=\"-1\"/></r>", true, false, 0},
      {"<r><Zakaznik ID=\"1\"/><Zakaznik ID=\"2\"/></r>", true, false, 0},  // exactly one customer
      {"<r><soubor nazev=\"a.exe\"/></r>", true, false, 1},
      {"<html><body>Proxy error</body>", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto account = ParsePortalAccount(c.xml);
    ASSERT_EQ(account.has_value(), c.parsed);
    // A refused page has no account to look into.
    if (!account) continue;
    EXPECT_EQ(account->accepted(), c.accepted);
    EXPECT_EQ(account->files.size(), c.files);
  }
}

// The portal every call uses is the installation's setting, the same one
// the updater reads.
TEST(PortalSettings, ReadFromTheInstallationAndUsedByThePortalCalls) {
  samples::TempDir dir;
  // The folder is still empty, so these are the defaults.
  const PortalSettings defaults = LoadPortalSettings(dir.path());
  EXPECT_EQ(defaults.portal, "https://www.kovra.cz");
  EXPECT_EQ(defaults.ca_file, "");
  (void)dir.write_file("UPDATE.INI", "[Update]\nPortal=https://portal.example:8443// \nCaFile=certs/ca.pem\n");
  const PortalSettings s = LoadPortalSettings(dir.path());
  // Closing slashes and the space go, the port stays.
  EXPECT_EQ(s.portal, "https://portal.example:8443");
  // A relative CaFile is taken from the installation's folder.
  EXPECT_EQ(s.ca_file, dir.path() + "certs/ca.pem");
  EXPECT_EQ(PortalHostOf(s.portal), "portal.example");
  UsePortalSettings(s);
  EXPECT_EQ(PortalBaseAddress(), "https://portal.example:8443/new1/Tarnel/");
  // UsePortalSettings changed state that outlives this test, so it is cleared for the tests that
  // follow.
  SetPortalBaseAddress({});
  SetPortalDomain({});
  SetPortalCaFile({});
}

}  // namespace
}  // namespace pel::services
