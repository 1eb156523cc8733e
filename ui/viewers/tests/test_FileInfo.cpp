// Version values and the version dialog.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QLabel>

#include "ui/tests/qt_test_app.h"
#include "ui/viewers/FileInfo.h"

using namespace ui;

TEST(TWVersionInfo, ValuesOfABlockAndOfAFileWithout) {
  const TWVersionInfo v = TWVersionInfo::FromBlock(
      {{"ProductName", "Pelmora"}, {"ProductVersion", "0,26.1"}, {"FileVersion", "26.1.0.4"}});
  EXPECT_EQ(v.ProductVersion(), "26.1");
  EXPECT_EQ(v.FileVersion(), "26.1.0.4");
  try {
    (void)v.CompanyName();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Verze Není Přístupná !!!");
  }
  // Any file on this platform is without a version block: empty values.
  const TWVersionInfo other(std::string(PEL_SOURCE_DIR) + "/CMakeLists.txt");
  EXPECT_FALSE(other.HasBlock());
  EXPECT_EQ(other.ProductName(), "");
  // The running program has its build-time block.
  qt_test_app();
  const TWVersionInfo self;
  EXPECT_EQ(self.ProductName(), "Kovra");
  EXPECT_FALSE(self.ProductVersion().empty());
}

TEST(TAboutBox, ShowsProductAndVersions) {
  qt_test_app();
  const TWVersionInfo v = TWVersionInfo::FromBlock(
      {{"ProductName", "Pelmora"}, {"ProductVersion", "0,26.1"}, {"FileVersion", "26.1.0.4"}});
  TAboutBox plain(v, "", "", nullptr);
  EXPECT_EQ(plain.windowTitle(), QString::fromUtf8("Verze"));
  EXPECT_EQ(plain.LbNadpis->text(), QStringLiteral("Kovra 2026"));
  EXPECT_EQ(plain.LbProdukt->text(), QStringLiteral("Produkt : Pelmora"));
  EXPECT_EQ(plain.LbVerzeSouboru->text(), QStringLiteral("Verze souboru :  26.1.0.4 "));
  EXPECT_EQ(plain.LbVerzeProduktu->text(), QStringLiteral("Verze produktu : 26.1 "));
  TAboutBox named(v, "Mzdy", "", nullptr);
  EXPECT_EQ(named.LbProdukt->text(), QStringLiteral("Produkt : Mzdy"));
}
