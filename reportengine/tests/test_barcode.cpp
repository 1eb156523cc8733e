#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <string>

#include <zint.h>

#include "reportengine/barcode/Barcode.h"
#include "testsupport/fixtures/outside_tool.h"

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
{17, "123456", "1234562", "505005500500500550500005005550505500050000505050505"},  // check of 1 12345 00006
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

// What a bar-code reader makes of each printed symbology that zbar reads
// (it has no 2/5 industrial and matrix, MSI, PostNet, UPC-E of number
// system 1 nor lone add-ons):
// the rendered picture, decoded by zbarimg (zbar-tools).
TEST(Barcode, ZbarReadsWhatIsPrinted) {
  EnsureGuiApplication();
  struct Case {
    int kind;
    const char* text;
    bool check;
    const char* read;  // zbar's symbology, ":" and the data
  };
  const Case cases[] = {
      {bcInterleaved25, "12345678", false, "I2/5:12345678"},
      {bcCode39, "KOVRA-2026", false, "CODE-39:KOVRA-2026"},
      {bcCode128A, "MZDY 01/2026", true, "CODE-128:MZDY 01/2026"},
      {bcCode128B, "Mzdy 01/2026", true, "CODE-128:Mzdy 01/2026"},
      {bcCode128C, "20260131", true, "CODE-128:20260131"},
      {bcCode93, "KOVRA 2026", true, "CODE-93:KOVRA 2026"},
      {bcCodabar, "123456", false, "Codabar:A123456B"},  // start A and stop B are added
      {bcCodabar, "C-1234.50D", false, "Codabar:C-1234.50D"},  // its own start and stop, once each
      {bcCode39Full, "Kovra", false, "CODE-39:K+O+V+R+A"},  // zbar gives the full-ASCII pairs as they stand
      {bcCode93Full, "Kovra 2026", true, "CODE-93:Kovra 2026"},

      {bcEAN8, "1234567", true, "EAN-8:12345670"},
      {bcEAN13, "400638133393", true, "EAN-13:4006381333931"},
      {bcUPC_A, "03600029145", true, "UPC-A:036000291452"},
      {bcUPC_E0, "123456", true, "UPC-E:01234565"},
      // 0 12 00000 345: the check digit of that UPC-A number, not of the six digits
      {bcUPC_E0, "123450", true, "UPC-E:01234505"},
      {bcUPC_E0, "654323", true, "UPC-E:06543236"},
  };
  const std::string folder = ::testing::TempDir();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + c.text);
    QImage img(900, 160, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      DrawBarcode(p, TRect{40, 20, 820, 120}, c.kind, 3, 0, c.check, false, true, c.text);
    }
    const std::string file = folder + "barcode_" + std::to_string(c.kind) + ".png";
    ASSERT_TRUE(img.save(QString::fromStdString(file), "PNG"));
    const pel::testsupport::ToolResult r = pel::testsupport::RunTool(
        {"zbarimg", "-q", "-Supca.enable", "-Supce.enable", "-Si25.min-len=2", file});
    ASSERT_NE(r.exit_code, -1) << "zbarimg is missing: run scripts/setup (apt-get install zbar-tools)";
    // zbarimg's own notes (a missing D-Bus, say) are no symbols.
    std::string read;
    std::size_t at = 0;
    while (at < r.output.size()) {
      const std::size_t end = std::min(r.output.find('\n', at), r.output.size());
      const std::string line = r.output.substr(at, end - at);
      const std::size_t colon = line.find(':');
      if (colon != std::string::npos && colon > 0 &&
          line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-") == colon)
        read += (read.empty() ? "" : "\n") + line;
      at = end + 1;
    }
    EXPECT_EQ(read, c.read) << r.output;
    std::remove(file.c_str());
  }
}

namespace {
// The bars and spaces of a bar string as runs, "B" or "S" and whether the
// run is wider than the narrowest one: the 2-of-5 and MSI codes differ in
// the ratio of wide to narrow only.
std::string Runs(const std::string& modules) {
  std::vector<std::pair<char, int>> runs;
  for (char m : modules) {
    if (!runs.empty() && runs.back().first == m) ++runs.back().second;
    else runs.push_back({m, 1});
  }
  int narrow = 1 << 30;
  for (const auto& r : runs) narrow = std::min(narrow, r.second);
  std::string out;
  for (const auto& [m, n] : runs) out += m == '1' ? (n > narrow ? 'B' : 'b') : (n > narrow ? 'S' : 's');
  // A space after the last bar is quiet zone.
  while (!out.empty() && (out.back() == 's' || out.back() == 'S')) out.pop_back();
  return out;
}

std::string OurModules(int kind, const std::string& text, bool check) {
  std::string t = text;
  std::string modules;
  for (char c : BarcodeBars(kind, t, check)) {
    if (c >= '0' && c <= '3') modules += std::string(static_cast<std::size_t>(c - '0' + 1), '0');
    else if (c >= '5' && c <= '8') modules += std::string(static_cast<std::size_t>(c - '5' + 1), '1');
    else modules += '1';  // a guard bar drawn longer
  }
  return modules;
}

std::string ZintModules(int symbology, const std::string& data, int option_2 = 0) {
  zint_symbol* s = ZBarcode_Create();
  s->symbology = symbology;
  s->option_2 = option_2;
  std::string modules;
  if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) < 5)
    for (int x = 0; x < s->width; ++x) modules += ((s->encoded_data[0][x >> 3] >> (x & 7)) & 1) ? '1' : '0';
  ZBarcode_Delete(s);
  return modules;
}
}  // namespace

// The symbologies zbar cannot read, against libzint's encoder.
TEST(Barcode, WhatNoReaderReadsMatchesLibzint) {
  struct Case {
    int kind;
    const char* text;
    bool check;
    int symbology;
    const char* zint_data;
    int option_2;
    bool exact;  // module for module; else wide and narrow alike
  };
  const Case cases[] = {
      {bcIndustrial25, "1234", false, BARCODE_C25IND, "1234", 0, false},
      {bcMatrix25, "1234", false, BARCODE_C25STANDARD, "1234", 0, false},
      {bcMSI, "123", true, BARCODE_MSI_PLESSEY, "123", 1, false},
      {bcUPC_E1, "123456", true, BARCODE_UPCE, "1123456", 0, true},
      {bcUPC_E1, "654323", true, BARCODE_UPCE, "1654323", 0, true},
      {bcUPCSupp2, "34", false, BARCODE_EANX, "34", 0, true},
      {bcUPCSupp5, "52495", false, BARCODE_EANX, "52495", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + c.text);
    const std::string zint = ZintModules(c.symbology, c.zint_data, c.option_2);
    ASSERT_FALSE(zint.empty());
    const std::string ours = OurModules(c.kind, c.text, c.check);
    if (c.exact) EXPECT_EQ(ours, zint);
    else EXPECT_EQ(Runs(ours), Runs(zint));
  }
}
