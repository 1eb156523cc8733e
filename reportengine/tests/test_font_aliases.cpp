// The fonts report definitions name resolve to metric fonts installed here,
// so that text measures and breaks the same on every machine.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

#include "reportengine/canvas/PravelCanvas.h"

namespace {

using namespace pel::reportengine;

TEST(FontAliases, TheCondensedGridFontIsLiberationSansNarrow) {
  EnsureGuiApplication();
  EXPECT_EQ(ResolvedFontFamily("Fulvia Condensed"), "Liberation Sans Narrow");
  EXPECT_EQ(QFontInfo(QFont("Fulvia Condensed")).family().toStdString(), "Liberation Sans Narrow");
  // The aliases of the regular fonts stay as they were.
  EXPECT_EQ(ResolvedFontFamily("Arial"), "Liberation Sans");
  // Condensed: the same text takes clearly less room than in the regular
  // sans of the same size.
  TFontSpec condensed;
  condensed.name = "Fulvia Condensed";
  condensed.charset = 1;
  TFontSpec regular;
  regular.name = "Arial";
  const std::string text = "Zdanit. prijem 42000 Odprac.dny 22";
  EXPECT_LT(MeasureTextWidth(condensed, text) * 10, MeasureTextWidth(regular, text) * 9);
}

}  // namespace
