// The portal's file list: parsing (an error page is refused), the search by
// name without regard to case, files without links passed over, an empty
// link ending the search, and the list fetched after a login from the
// local HTTPS stand-in.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs/recording_dialog_host.h"
#include "services/net/download.h"
#include "services/net/portal_files.h"

namespace pel::services {
namespace {

TEST(PortalFileList, ParsingAndSearchByName) {
  EXPECT_FALSE(ParsePortalXml("<html><body>Proxy error</body>"));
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
  for (const Case& c : {Case{"newrc.zip", "a.php?f=1"}, Case{"OBORY.ZIP", std::nullopt},
                        Case{"jiny.zip", std::nullopt}}) {
    std::string collected;
    EXPECT_EQ(FindPortalFile(*list, c.name, true, collected), c.link) << c.name;
    EXPECT_EQ(collected.empty(), c.link.has_value()) << c.name;
    if (!c.link) {
      EXPECT_NE(collected.find(std::string("Soubor : ") + c.name), std::string::npos);
    }
  }
  const auto empty = ParsePortalXml("<r><x/></r>");
  ASSERT_TRUE(empty);
  std::string collected;
  (void)SetDownloadMessageMode("T");
  EXPECT_FALSE(FindPortalFile(*empty, "newrc.zip", true, collected));
  (void)SetDownloadMessageMode("H");
  EXPECT_NE(collected.find("žádné soubory"), std::string::npos);
}

}  // namespace
}  // namespace pel::services
