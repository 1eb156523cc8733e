#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "reportengine/barcode/Barcode.h"

using namespace pel::reportengine;

namespace {
struct BarCase {
  int kind;
  const char* text;
  const char* shown;
  const char* bars;
};
// One sample of every symbology with the check flag set; UPC-A 036000291452
// and EAN 13 4006381333931 are the published examples.
const BarCase kCases[] = {
{0, "12345", "1234", "505060515050616060515051605"},
{1, "12", "12", "60605060505050605060505060605060"},
{2, "12", "12", "70505060506051506070505"},
{3, "AB-1", "AB-1", "515060605060505150605060515060515050606060515050605060615050515060605"},
{4, "Ab", "Ab", "51506060506050515060515051515050605150605050616050515060605"},
{5, "AB1", "AB1", "6053515052625250625171606052706270506"},
{6, "Ab1", "Ab1", "6051535052625153605171606251516270506"},
{7, "123", "123", "6051716160617060706052706270506"},
{8, "AB", "AB", "5050806050526051516160505150705050805"},
{9, "ab", "ab", "5050805161506050525161506051515170506050705050805"},
{10, "123", "1230", "6051515160515160515151606051515151515"},
{11, "12", "12", "51A1A1A15151A1A151A1515"},
{12, "A1-", "A1-", "506151505061515050506150505160505151506"},
{13, "1234567", "12345670", "E0E00550050050055055550505000550E0E05005550505000050005005550050E0E"},
{14, "400638133393", "4006381333931", "E0E0005505050055505055550555505000500505500550E0E0500005050000505000050555050050000505500550E0E"},
{15, "03600029145", "036000291452", "50500055050555505050555500055050005505000550505050550550055505005500550505550050055505505500505"},
{16, "123456", "1234565", "505055005500500550555505005550505550050505555050505"},
{17, "123456", "1234565", "505005500500550550500005050005505500050000505050505"},
{18, "34", "345", "5060500005050500055"},
{19, "52495", "52495", "5060555005050050055050055505050005055050550005"},
};

int Modules(const std::string& bars) {
  int n = 0;
  for (char c : bars) n += (c == '1' || c == '6') ? 2 : (c == '2' || c == '7') ? 3 : (c == '3' || c == '8') ? 4 : 1;
  return n;
}
}  // namespace

TEST(Barcode, BarStringsOfEverySymbology) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    std::string text = c.text;
    EXPECT_EQ(BarcodeBars(c.kind, text, true), c.bars);
    EXPECT_EQ(text, c.shown);
  }
  std::string t = "400638133393";
  EXPECT_EQ(Modules(BarcodeBars(bcEAN13, t, true)), 95);
  t = "1234567";
  EXPECT_EQ(Modules(BarcodeBars(bcEAN8, t, true)), 67);
  // UPC-E: start guard, six digits, the six-module end guard closed by a bar.
  for (int kind : {bcUPC_E0, bcUPC_E1}) {
    t = "123456";
    const std::string upce = BarcodeBars(kind, t, true);
    EXPECT_EQ(Modules(upce), 3 + 6 * 7 + 6);
    EXPECT_EQ(upce.back(), '5');
  }
  // Code 128 A has no lower case: no bars rather than the bars of "ABC".
  t = "abc";
  EXPECT_EQ(BarcodeBars(bcCode128A, t, true), "");
  t = "ABC";
  EXPECT_NE(BarcodeBars(bcCode128A, t, true), "");
  t = "123";
  // Code 128 C of 123: the pairs 01 and 23, check (105 + 1 + 46) mod 103 = 49.
  EXPECT_EQ(Modules(BarcodeBars(bcCode128C, t, false)), 11 * 4 + 13);
  t = "12345";
  (void)BarcodeBars(bcInterleaved25, t, false);
  EXPECT_EQ(t, "1234");
  t = "12a4";
  (void)BarcodeBars(bcEAN8, t, false);
  EXPECT_EQ(t, "00012040");
  t = "ABC\x01";
  (void)BarcodeBars(bcCode93, t, false);
  EXPECT_EQ(t, "111141");
  t = "x";
  EXPECT_EQ(BarcodeBars(20, t, false), "");
}

TEST(Barcode, WidthsAndDrawing) {
  EnsureGuiApplication();
  EXPECT_EQ(BarWidthText(8), "1,00");
  EXPECT_EQ(BarWidthText(17), "2,25");
  EXPECT_EQ(BarWidthText(200), "1,00");
  EXPECT_EQ(BarWidthOfIndex(0), 4);
  EXPECT_EQ(BarWidthOfIndex(36), 8);
  std::vector<std::string> kinds;
  FillBarcodeKinds(kinds);
  EXPECT_EQ(kinds.size(), 20u);
  EXPECT_EQ(kinds[14], "EAN 13");
  QImage img(600, 200, QImage::Format_RGB32);
  img.fill(Qt::gray);
  {
    QPainter p(&img);
    DrawBarcodeElement(p, TRect{0, 0, 600, 200}, bcEAN13, 1.0, true, true, true, 12, 0, "400638133393");
  }
  // Module 2: the first guard bar is black from the 8-module margin on.
  EXPECT_EQ(img.pixelColor(16, 10), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(15, 10), QColor(Qt::white));
  for (int kind = 0; kind < 20; ++kind) {
    QPainter p(&img);
    EXPECT_NO_THROW(DrawBarcodeElement(p, TRect{0, 0, 600, 200}, kind, 6.0, true, true, true, 8, 90, "12"));
  }
}
