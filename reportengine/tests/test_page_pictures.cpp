#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "core/archive/raw_deflate.h"
#include "core/codepages/code_pages.h"
#include "reportengine/tests/report_fixture.h"
#include "samples/TempDir.h"

using namespace pel::reportengine;
using namespace pel::reportengine::testing;

namespace {

std::uint32_t U32(const std::string& s, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}
std::uint16_t U16(const std::string& s, std::size_t at) {
  std::uint16_t v;
  std::memcpy(&v, s.data() + at, 2);
  return v;
}

// Each text of a metafile page (its UTF-16 units taken as bytes) with the
// face and height of the font selected when it is drawn, in the order
// drawn (a handle names what its record made, until it is made anew), and
// whether a pen or font record made one like the pen or font selected
// already.
struct TextFonts {
  std::vector<std::tuple<std::string, std::string, int>> texts;  // text, face, height
  int fonts = 0, pens = 0;
  bool made_as_selected = false;
};
TextFonts FontsOfTheTexts(const std::string& emf) {
  TextFonts out;
  std::map<std::uint32_t, std::pair<std::uint32_t, std::string>> made;  // handle: its record's type and fields
  std::map<std::uint32_t, std::string> selected;                        // by the type: the fields
  for (std::size_t at = 0; at + 8 <= emf.size(); at += U32(emf, at + 4)) {
    const std::uint32_t type = U32(emf, at), size = U32(emf, at + 4);
    if (size < 8) break;
    if (type == 82 || type == 38) {
      made[U32(emf, at + 8)] = {type, emf.substr(at + 12, size - 12)};
      ++(type == 82 ? out.fonts : out.pens);
    } else if (type == 37 && U32(emf, at + 8) == 0x80000008u) {  // NULL_PEN
      selected[38].clear();
    } else if (type == 37 && made.count(U32(emf, at + 8))) {
      const auto& [kind, fields] = made[U32(emf, at + 8)];
      if (selected[kind] == fields) out.made_as_selected = true;
      selected[kind] = fields;
    } else if (type == 40) {
      made.erase(U32(emf, at + 8));
    } else if (type == 84) {
      std::string text;
      for (std::size_t i = 0; i < U32(emf, at + 44); ++i)
        text += static_cast<char>(U16(emf, at + U32(emf, at + 48) + 2 * i));
      const std::string& font = selected[82];
      std::string face;
      int height = 0;
      if (font.size() >= 92) {
        std::memcpy(&height, font.data(), 4);
        for (std::size_t i = 0; i < 32 && U16(font, 28 + 2 * i) != 0; ++i)
          face += static_cast<char>(U16(font, 28 + 2 * i));
      }
      out.texts.emplace_back(std::move(text), std::move(face), height);
    }
  }
  return out;
}

// Each text of a metafile page with the face of its font.
std::vector<std::pair<std::string, std::string>> TextsInTheirFaces(const std::string& emf) {
  std::vector<std::pair<std::string, std::string>> drawn;
  for (auto& [text, face, height] : FontsOfTheTexts(emf).texts) drawn.emplace_back(std::move(text), std::move(face));
  return drawn;
}

// The face each text of the report's first page was laid out in, by its
// text.
std::map<std::string, std::string> FacesLaidOut(const TSestava& r) {
  std::map<std::string, std::string> laid_out;
  for (const auto& e : r.output->Page(0).Elements())
    if (e->lines && e->lines->Count() > 0 && !e->lines->Line(0).fragments.empty())
      laid_out[e->lines->Line(0).Text()] = std::string(e->lines->Line(0).fragments.front()->font_name.str());
  return laid_out;
}

class PagePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetPageSettings();
    r.SetData({"F0"}, {}, NumberedRows(3));
    r.SetPredloha({"I,2,0,826,1169,50,50,50,50,1,0", SectionLine(osBody, 400),
                   TextLine("T", 2, "0", 10, 10, 300, 30, "", 0, 15, "Arial", 12, 1),
                   "T,7,0,0,100,500,3,,1,0,0,8,15,0", "T,8,8,0,150,200,50,,2,12,0,15,11,0",
                   "T,9,9,300,150,200,50,,1,0,0,15,11,0", "T,10,10,0,220,200,50,,1,0,0,15,11,0",
                   "T,12,0,10,300,300,80,,12,0,14,48,15,0,\"400638133393\",0,0,0,\"\",0,\"\""});
    r.IsStored = true;
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(r.output->PageCount(), 2);
  }
  void TearDown() override { ResetPageSettings(); }
  TSestava r;
};

}  // namespace

TEST_F(PagePictures, ThePagePictureIsDrawnAt600PerInch) {
  QPicture pic;
  ASSERT_TRUE(r.output->RenderPage(0, false, 6.0, pic));
  EXPECT_EQ(pic.boundingRect(), QRect(0, 0, 726 * 6, 1069 * 6));
  QImage img(726 * 6, 1069 * 6, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.drawPicture(0, 0, pic);
  }
  // The bottom edge of the line element, one pixel wide at 600 dpi, on
  // the box narrowed by the line width.
  EXPECT_EQ(img.pixelColor(1000, 6 * 103 - 1), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(1000, 6 * 90), QColor(Qt::white));
  // The frame is filled yellow inside its border.
  EXPECT_EQ(img.pixelColor(6 * 100, 6 * 175), QColor(Qt::yellow));
  EXPECT_FALSE(r.output->RenderPage(5, false, 6.0, pic));
}

TEST_F(PagePictures, EnhancedMetafileHeaderBoundsAndRecords) {
  std::string emf;
  ASSERT_TRUE(r.output->WritePageMetafile(emf, 0, true));
  ASSERT_GE(emf.size(), 88u);
  EXPECT_EQ(U32(emf, 0), 1u);                        // EMR_HEADER
  EXPECT_EQ(U32(emf, 4), 88u);
  EXPECT_EQ(U32(emf, 8), 0u);                        // bounds
  EXPECT_EQ(U32(emf, 16), 726u * 6 - 1);
  EXPECT_EQ(U32(emf, 20), 1069u * 6 - 1);
  EXPECT_EQ(U32(emf, 40), 0x464D4520u);              // " EMF"
  EXPECT_EQ(U32(emf, 48), emf.size());               // bytes
  std::size_t at = 0;
  std::uint32_t records = 0, last = 0;
  std::map<std::uint32_t, int> kinds;
  while (at < emf.size()) {
    last = U32(emf, at);
    ++kinds[last];
    std::uint32_t size = U32(emf, at + 4);
    ASSERT_GE(size, 8u);
    ASSERT_EQ(size % 4, 0u);
    at += size;
    ++records;
  }
  EXPECT_EQ(at, emf.size());
  EXPECT_EQ(U32(emf, 52), records);
  EXPECT_EQ(last, 14u);  // EMR_EOF
  EXPECT_GT(kinds[84], 0);  // text
  EXPECT_GT(kinds[43], 0);  // rectangle
  EXPECT_GT(kinds[44], 0);  // rounded rectangle
  EXPECT_GT(kinds[42], 0);  // ellipse
  EXPECT_GT(kinds[3], 30);  // bars of the bar code
}

TEST_F(PagePictures, PlaceableWindowsMetafile) {
  std::string wmf;
  ASSERT_TRUE(r.output->WritePageMetafile(wmf, 0, false));
  EXPECT_EQ(U32(wmf, 0), 0x9AC6CDD7u);
  EXPECT_EQ(U16(wmf, 10), 726 * 6);
  EXPECT_EQ(U16(wmf, 12), 1069 * 6);
  EXPECT_EQ(U16(wmf, 14), 600);
  std::uint16_t sum = 0;
  for (int i = 0; i < 20; i += 2) sum ^= U16(wmf, static_cast<std::size_t>(i));
  EXPECT_EQ(U16(wmf, 20), sum);
  EXPECT_EQ(U16(wmf, 22), 1);
  EXPECT_EQ(U16(wmf, 24), 9);
  EXPECT_EQ(U32(wmf, 28) * 2, wmf.size() - 22);
  std::size_t at = 22 + 18;
  std::uint32_t max_words = 0, function = 1;
  int records = 0;
  while (at < wmf.size()) {
    std::uint32_t words = U32(wmf, at);
    function = U16(wmf, at + 4);
    max_words = std::max(max_words, words);
    at += words * 2;
    ++records;
  }
  EXPECT_EQ(at, wmf.size());
  EXPECT_EQ(function, 0u);
  EXPECT_EQ(U32(wmf, 34), max_words);
  EXPECT_GT(records, 40);
}

TEST_F(PagePictures, PagesAreSavedOneFileEach) {
  pel::samples::TempDir dir;
  ASSERT_EQ(r.SavePagesEmf(dir.path() + "/report.emf"), TSestError::seOK);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/report1.emf"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/report2.emf"));
  ASSERT_EQ(r.SavePagesWmf(dir.path() + "/report.wmf"), TSestError::seOK);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/report2.wmf"));
  TSestava empty;
  EXPECT_EQ(empty.SavePagesEmf(dir.path() + "/none.emf"), TSestError::seJina);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/none1.emf"));
}

TEST_F(PagePictures, HtmlPicturesAreBitmapsBesideTheDocument) {
  pel::samples::TempDir dir;
  std::string out;
  r.output->WriteHtmlPage(out, dir.path(), 0, "x1_.bmp");
  // Each bar code is written as x1_ followed by its place on the page.
  std::size_t at = out.find("<IMG SRC=\"x1_");
  ASSERT_NE(at, std::string::npos);
  std::size_t end = out.find('"', at + 10);
  std::string name = out.substr(at + 10, end - at - 10);
  EXPECT_EQ(out.compare(end, 16, "\" ALT=\"\"></DIV>\n"), 0);
  QImage bmp(QString::fromStdString(dir.path() + "/" + name));
  EXPECT_EQ(bmp.width(), 300);
  EXPECT_EQ(bmp.height(), 80);
}

TEST_F(PagePictures, PrintToFileCopiesTheWholeJob) {
  pel::samples::TempDir dir;
  std::string job(1000000, 'x');
  job[999999] = 'y';
  ASSERT_EQ(r.PrintToFile(dir.path() + "/job.prn", job), TSestError::seOK);
  std::ifstream in(dir.path() + "/job.prn", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), job);
}

namespace {

// A page with a 4 x 2 picture stretched into a box and a text turned by 90
// degrees, and the same text unturned.
class PicturesAndTurnedText : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetPageSettings();
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    img.setPixel(0, 1, qRgb(0, 0, 255));  // bottom left
    picture_file = dir.path() + "/stamp.png";
    ASSERT_TRUE(img.save(QString::fromStdString(picture_file)));
    r.SetData({"F0"}, {}, NumberedRows(1));
    r.SetPredloha({PageLine(800, 1000), SectionLine(osReportHeader, 900),
                   "Z,11,0,10,10,80,40,,1,0,0,16,15,0,\"" + picture_file + "\"",
                   "Z,1,0,100,100,60,400,Arial,14,0,0,0,0,238,\"ABCDEFGH\",0,90,0,\"\",0,\"\"",
                   "Z,1,0,300,100,400,60,Arial,14,0,0,0,0,238,\"ABCDEFGH\",0,0,0,\"\",0,\"\""});
    r.IsStored = true;
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(r.output->PageCount(), 1);
  }
  void TearDown() override { ResetPageSettings(); }

  // The records of an enhanced metafile by offset.
  static std::vector<std::size_t> EmfRecords(const std::string& emf, std::uint32_t type) {
    std::vector<std::size_t> v;
    for (std::size_t at = 0; at + 8 <= emf.size(); at += U32(emf, at + 4))
      if (U32(emf, at) == type) v.push_back(at);
    return v;
  }

  pel::samples::TempDir dir;
  std::string picture_file;
  TSestava r;
};

// The bounding box of the dark pixels inside a box of the page picture.
QRect DarkPixels(const QImage& img, const QRect& box) {
  QRect found;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (qGray(img.pixel(x, y)) < 128) found |= QRect(x, y, 1, 1);
  return found;
}

}  // namespace

TEST_F(PicturesAndTurnedText, ATurnedTextIsDrawnTurnedInsideItsBox) {
  QPicture pic;
  ASSERT_TRUE(r.output->RenderPage(0, false, 6.0, pic));
  QImage img(800 * 6, 1000 * 6, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.drawPicture(0, 0, pic);
  }
  QRect turned = DarkPixels(img, QRect(600, 600, 360, 2400));
  QRect flat = DarkPixels(img, QRect(1800, 600, 2400, 360));
  ASSERT_FALSE(turned.isEmpty());
  ASSERT_FALSE(flat.isEmpty());
  // The same letters: the turned run is as tall as the flat one is wide,
  // and centred on its box (with the five-pixel shift of the text).
  EXPECT_GT(turned.height(), 3 * turned.width());
  EXPECT_GT(flat.width(), 3 * flat.height());
  EXPECT_NEAR(turned.height(), flat.width(), flat.width() / 10);
  EXPECT_NEAR(turned.center().y(), 600 + 1200, 30);
  EXPECT_NEAR(turned.center().x(), 600 + 180, 60);
}

TEST_F(PicturesAndTurnedText, MetafilesCarryTheTurnedFontAndThePictureBits) {
  std::string emf;
  ASSERT_TRUE(r.output->WritePageMetafile(emf, 0, true));
  // The turned text: a font with escapement 900, centred and clipped to its
  // box, and the alignment set back afterwards.
  auto fonts = EmfRecords(emf, 82);
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(U32(emf, fonts[0] + 20), 900u);
  EXPECT_EQ(U32(emf, fonts[1] + 20), 0u);
  auto aligns = EmfRecords(emf, 22);
  ASSERT_EQ(aligns.size(), 3u);
  EXPECT_EQ(U32(emf, aligns[1] + 8), 30u);
  EXPECT_EQ(U32(emf, aligns[2] + 8), 24u);
  auto texts = EmfRecords(emf, 84);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(U32(emf, texts[0] + 52), 4u);           // ETO_CLIPPED
  EXPECT_EQ(U32(emf, texts[0] + 56), 601u);         // clip left
  EXPECT_EQ(U32(emf, texts[0] + 36), 600u + 180 + 5);  // centre x
  EXPECT_EQ(U32(emf, texts[1] + 52), 0u);

  // The picture: EMR_STRETCHDIBITS from 4 x 2 pixels into the stretched box
  // at 600 per inch, 24-bit rows bottom first.
  auto bits = EmfRecords(emf, 81);
  ASSERT_EQ(bits.size(), 1u);
  std::size_t b = bits[0];
  EXPECT_EQ(U32(emf, b + 24), 60u);   // x
  EXPECT_EQ(U32(emf, b + 28), 60u);   // y
  EXPECT_EQ(U32(emf, b + 40), 4u);    // source width
  EXPECT_EQ(U32(emf, b + 44), 2u);    // source height
  EXPECT_EQ(U32(emf, b + 68), 0x00CC0020u);
  EXPECT_EQ(U32(emf, b + 72), 480u);  // 80 hundredths wide
  EXPECT_EQ(U32(emf, b + 76), 240u);
  EXPECT_EQ(U32(emf, b + 80), 40u);
  EXPECT_EQ(U32(emf, b + 84), 4u);
  EXPECT_EQ(U32(emf, b + 88), 2u);
  EXPECT_EQ(U16(emf, b + 94), 24);
  // Bottom row first: its first pixel is the blue one (B, G, R).
  EXPECT_EQ(static_cast<unsigned char>(emf[b + 120]), 255);
  EXPECT_EQ(static_cast<unsigned char>(emf[b + 122]), 0);
  EXPECT_EQ(static_cast<unsigned char>(emf[b + 123 + 2]), 255);  // then red
  std::uint32_t records = 0;
  for (std::size_t at = 0; at < emf.size(); at += U32(emf, at + 4)) ++records;
  EXPECT_EQ(U32(emf, 52), records);

  std::string wmf;
  ASSERT_TRUE(r.output->WritePageMetafile(wmf, 0, false));
  std::size_t stretch = 0, turned_font = 0, clipped_text = 0;
  for (std::size_t at = 22 + 18; at < wmf.size(); at += U32(wmf, at) * 2) {
    std::uint16_t function = U16(wmf, at + 4);
    if (function == 0x0F43) stretch = at;
    if (function == 0x02FB && U16(wmf, at + 10) == 900) turned_font = at;
    if (function == 0x0A32 && U16(wmf, at + 12) == 4) clipped_text = at;
  }
  ASSERT_NE(stretch, 0u);
  EXPECT_EQ(U16(wmf, stretch + 12), 2);    // source height
  EXPECT_EQ(U16(wmf, stretch + 14), 4);    // source width
  EXPECT_EQ(U16(wmf, stretch + 20), 240);  // destination height
  EXPECT_EQ(U16(wmf, stretch + 22), 480);  // destination width
  EXPECT_EQ(U16(wmf, stretch + 24), 60);
  EXPECT_EQ(U16(wmf, stretch + 26), 60);
  EXPECT_EQ(U32(wmf, stretch + 28), 40u);
  EXPECT_NE(turned_font, 0u);
  EXPECT_NE(clipped_text, 0u);
}

TEST(PaintPage, APageFillsItsRectangleAndOnePixelMore) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"F0"}, {}, NumberedRows(1));
  // One black frame without a border over the whole page.
  r.SetPredloha({PageLine(200, 100), SectionLine(osReportHeader, 100), "Z,8,8,0,0,200,100,,0,0,0,0,0,0"});
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  QImage img(200, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    r.output->PaintPage(p, 0, TRect{10, 10, 109, 59});
    r.output->PaintPage(p, 7, TRect{0, 0, 199, 99});  // no such page: nothing
  }
  EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(109, 59), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(110, 30), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(50, 60), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(9, 9), QColor(Qt::white));
  ResetPageSettings();  // the run took the definition's page
}

// Texts painted on a device (a printer, a PDF, a picture of the page) keep
// their own colours, and what is drawn between and after them its own pen:
// a bordered red text (its borders black), a green one without borders, a
// blue frame, a black text, then a red line and a blue one last on the page.
TEST(PaintPage, TextsKeepTheirColoursAndTheShapesAroundThemTheirPens) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"F0"}, {}, NumberedRows(1));
  const auto coloured = [](int left, int top, int colour, int borders) {
    std::string line = TextLine("Z", 1, "0", left, top, 180, 40, "MMMM", 0, borders, "Arial", 20);
    const std::string size = ",Arial,20,0,";
    return line.replace(line.find(size), size.size(), ",Arial,20," + std::to_string(colour) + ",");
  };
  r.SetPredloha({PageLine(400, 200), SectionLine(osReportHeader, 200), coloured(10, 10, 9, 15),
                 coloured(210, 10, 10, 0), "Z,8,8,10,100,380,30,,1,12,0,0,0,1", coloured(210, 140, 0, 0),
                 "Z,7,7,10,185,180,10,,2,9,0,2,0,1", "Z,7,7,210,185,180,10,,2,12,0,2,0,1"});
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  QImage img(400, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    r.output->PaintPage(p, 0, TRect{0, 0, 399, 199});
  }
  // The pixels of a region by their colour (thin lines come out pale):
  // grey to black, red, green, blue.
  struct Count {
    int black = 0, red = 0, green = 0, blue = 0;
  };
  const auto count = [&](int left, int top, int right, int bottom) {
    Count c;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        const QColor q = img.pixelColor(x, y);
        const int r = q.red(), g = q.green(), b = q.blue();
        if (r > g + 40 && r > b + 40) ++c.red;
        else if (g > r + 40 && g > b + 40) ++c.green;
        else if (b > r + 40 && b > g + 40) ++c.blue;
        else if (std::max({r, g, b}) < 230) ++c.black;
      }
    return c;
  };
  const Count first = count(12, 12, 188, 48), border = count(10, 12, 10, 48), second = count(210, 10, 390, 50),
              frame = count(10, 100, 390, 130), last = count(210, 140, 390, 180), red_line = count(10, 182, 190, 190),
              blue_line = count(210, 182, 390, 190);
  EXPECT_GT(first.red, 20);
  EXPECT_EQ(first.black + first.green + first.blue, 0);
  EXPECT_GT(border.black, 30);  // the first text's left border
  EXPECT_EQ(border.red + border.green + border.blue, 0);
  EXPECT_GT(second.green, 20);
  EXPECT_EQ(second.red + second.black + second.blue, 0);
  EXPECT_GT(frame.blue, 300);
  EXPECT_EQ(frame.red + frame.green + frame.black, 0);
  EXPECT_GT(last.black, 20);
  EXPECT_EQ(last.red + last.green + last.blue, 0);
  EXPECT_GT(red_line.red, 100);
  EXPECT_EQ(red_line.blue + red_line.black, 0);
  EXPECT_GT(blue_line.blue, 100);
  EXPECT_EQ(blue_line.red + blue_line.black, 0);
  ResetPageSettings();
}

// Each font record of the enhanced metafile names its own text's face, also
// when the faces change from text to text on one page.
TEST(EmfFontFaces, EveryFontRecordNamesItsTextsFace) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"F0"}, {}, NumberedRows(1));
  r.SetPredloha({PageLine(800, 300), SectionLine(osReportHeader, 300),
                 TextLine("Z", 1, "0", 10, 10, 300, 40, "Alfa", 0, 0, "Arial", 12),
                 TextLine("Z", 1, "0", 10, 80, 300, 40, "Beta", 0, 0, "Courier New", 12),
                 TextLine("Z", 1, "0", 10, 150, 300, 40, "Gama", 0, 0, "Arial", 12)});
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  std::string emf;
  ASSERT_TRUE(r.output->WritePageMetafile(emf, 0, true));
  // EMR_EXTCREATEFONTINDIRECTW: the face is 32 UTF-16 units at 40.
  std::map<std::string, int> faces;
  for (std::size_t at = 0; at + 8 <= emf.size(); at += U32(emf, at + 4)) {
    if (U32(emf, at) != 82) continue;
    std::string face;
    for (std::size_t i = 0; i < 32 && U16(emf, at + 40 + 2 * i) != 0; ++i)
      face += static_cast<char>(U16(emf, at + 40 + 2 * i));
    ++faces[face];
  }
  ASSERT_EQ(faces.size(), 2u);
  std::vector<int> counts;
  for (const auto& [face, n] : faces) {
    EXPECT_FALSE(face.empty());
    counts.push_back(n);
  }
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));
  ResetPageSettings();
}

// The faces of the fonts are kept for the thread a few at a time: texts
// taking turns in more faces than are kept, twice over, are each drawn in
// a font record that names the face of the text's own laid-out font.
TEST(EmfFontFaces, TextsTakingTurnsInMoreFacesThanAreKeptNameEachItsOwn) {
  EnsureGuiApplication();
  ResetPageSettings();
  const char* const faces[] = {"Arial", "Courier New", "Times New Roman", "Verdana", "Tahoma", "Georgia"};
  std::vector<std::string> definition{PageLine(800, 400), SectionLine(osReportHeader, 400)};
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 6; ++i)
      definition.push_back(TextLine("Z", 1, "0", 10 + 300 * round, 10 + 30 * i, 280, 25,
                                    "T" + std::to_string(round) + std::to_string(i), 0, 0, faces[i], 12));
  TSestava r;
  r.SetData({"F0"}, {}, NumberedRows(1));
  r.SetPredloha(definition);
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  std::map<std::string, std::string> laid_out = FacesLaidOut(r);
  ASSERT_EQ(laid_out.size(), 12u);
  std::string emf;
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    ASSERT_TRUE(r.output->WritePageMetafile(emf, 0, true));
    const std::vector<std::pair<std::string, std::string>> drawn = TextsInTheirFaces(emf);
    for (const auto& [text, face] : drawn) {
      ASSERT_TRUE(laid_out.count(text)) << text;
      EXPECT_EQ(face, laid_out[text]) << text;
    }
    EXPECT_EQ(drawn.size(), 12u);
  }
  ResetPageSettings();
}

// A face made over for a name of no laid-out text (a turned caption's) is
// no longer the face of the laid-out name it stood for: texts in four
// faces and a turned caption taking turns, more faces than are kept, are
// each drawn in a font record that names their own face.
TEST(EmfFontFaces, AFaceMadeOverForATurnedCaptionNamesItAlone) {
  EnsureGuiApplication();
  ResetPageSettings();
  // As long as "Arial", so that only the face itself tells them apart.
  const char* const faces[] = {"Gotik", "Vesta", "Arimo", "Lobel"};
  std::vector<std::string> definition{PageLine(800, 900), SectionLine(osReportHeader, 900)};
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 4; ++i)
      definition.push_back(TextLine("Z", 1, "0", 10 + 200 * i, 10 + 280 * round, 190, 25,
                                    "T" + std::to_string(round) + std::to_string(i), 0, 0, faces[i], 12));
    definition.push_back("Z,1,0,10," + std::to_string(50 + 280 * round) +
                         ",60,90,Arial,14,0,0,0,0,238,\"ABC\",0,90,0,\"\",0,\"\"");
  }
  TSestava r;
  r.SetData({"F0"}, {}, NumberedRows(1));
  r.SetPredloha(definition);
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  std::map<std::string, std::string> laid_out = FacesLaidOut(r);
  ASSERT_EQ(laid_out.size(), 12u);
  std::string emf;
  ASSERT_TRUE(r.output->WritePageMetafile(emf, 0, true));
  int texts = 0, turned = 0;
  for (const auto& [text, face] : TextsInTheirFaces(emf)) {
    if (laid_out.count(text)) {
      EXPECT_EQ(face, laid_out[text]) << text;
      ++texts;
    } else {
      EXPECT_EQ(face, "Arial") << text;
      ++turned;
    }
  }
  EXPECT_EQ(texts, 12);
  EXPECT_EQ(turned, 3);
  ResetPageSettings();
}

namespace {

// The page as it is without a page before it: a series' first page takes
// nothing.
std::string WithoutReuse(const TSestVystup& o, int page) {
  TMetafilePageSeries fresh;
  std::string bytes;
  EXPECT_TRUE(fresh.Write(o, page, bytes));
  return bytes;
}

TVystPrvek& ElementShowing(const TSestVystup& o, int page, const std::string& text) {
  for (const auto& e : o.Page(page).Elements())
    if (e->lines && e->lines->Count() > 0 &&
        e->lines->Line(0).Text() == pel::core::FromUtf8(pel::core::CodeTable::Windows1250, text))
      return *e;
  ADD_FAILURE() << "no element shows " << text;
  return *o.Page(page).Elements().front();
}

// Eight stored pages whose rows repeat a page whole, leave a field empty
// (its font record missing moves the handles of every text after it), bring
// the values back and change them in a long name and an empty one.
void LayOutEightRowsThatRepeatAndChange(TSestava& r) {
  r.SetData({"F0", "F1"}, {},
            {{"10", "Jméno"}, {"10", "Jméno"}, {"", "Jméno"}, {"10", "Jméno"}, {"10", "Příjmení dlouhé"},
             {"3", ""}, {"3", ""}, {"10", "Jméno"}});
  r.SetPredloha({PageLine(726, 200), SectionLine(osBody, 200),
                 TextLine("T", 1, "0", 10, 10, 200, 20, "Výplata", 0, 15, "Arial", 12, 1),
                 TextLine("T", 2, "1", 10, 40, 120, 20, "", 0, 0, "Times New Roman", 10),
                 "T,7,0,0,70,500,3,,1,0,0,8,15,0", "T,8,8,0,100,200,50,,2,12,0,15,11,0",
                 TextLine("T", 1, "0", 220, 10, 100, 20, "Kč", 0, 0, "Arial", 10),
                 TextLine("T", 2, "0", 220, 40, 100, 20, "", 0, 15, "Arial", 10)});
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), 8);
}

}  // namespace

// A run's pages written one after the other take the records of what
// repeats from the page before; each page must still be the bytes it is
// alone.
TEST(MetafilePageSeries, EveryPageIsTheBytesItIsAlone) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  ASSERT_NO_FATAL_FAILURE(LayOutEightRowsThatRepeatAndChange(r));
  TMetafilePageSeries series;
  // In order, then the first pages again after the last.
  for (int page : {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 1}) {
    SCOPED_TRACE(page);
    std::string in_series;
    const std::string alone = WithoutReuse(*r.output, page);
    ASSERT_TRUE(series.Write(*r.output, page, in_series));
    EXPECT_EQ(in_series, alone);
  }
  std::string none;
  EXPECT_FALSE(series.Write(*r.output, 8, none));
  // A page of another run after these: nothing of theirs is taken.
  TSestava other;
  other.SetData({"F0", "F1"}, {}, {{"10", "Jméno"}});
  other.SetPredloha({PageLine(726, 200), SectionLine(osBody, 200),
                     TextLine("T", 1, "0", 10, 10, 200, 20, "Výplata", 0, 15, "Arial", 12, 1),
                     TextLine("T", 2, "0", 10, 40, 120, 20, "", 0, 0, "Arial", 10)});
  other.IsStored = true;
  ASSERT_EQ(other.RunLayout(true), TSestError::seOK);
  std::string in_series;
  const std::string alone = WithoutReuse(*other.output, 0);
  ASSERT_TRUE(series.Write(*other.output, 0, in_series));
  EXPECT_EQ(in_series, alone);
  ResetPageSettings();
}

// A page handed out shared tells what it took as it stood from the page
// handed out before it: every stretch told lies in both pages, in order,
// and holds the same bytes in both, whether the page was written anew or
// in the room of one let go (where the records taken are left in place);
// told of any other page, nothing. A series packing the pages told so
// packs each into the bytes of one not told.
TEST(MetafilePageSeries, WhatASharedPageTookFromThePageBeforeIsSoInBoth) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  ASSERT_NO_FATAL_FAILURE(LayOutEightRowsThatRepeatAndChange(r));
  struct TCase {
    const char* name;
    std::vector<int> pages;
    bool hold_all;  // every page held to the end: none is a room
  };
  const TCase cases[] = {
      {"in order, each let go after the next", {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 1, 1}, false},
      {"in order, all held", {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 1, 1}, true},
      {"back and forth", {7, 0, 3, 3, 1, 6, 6, 2, 5, 4}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMetafilePageSeries series;
    pel::core::TRawDeflateSeries told, not_told;
    std::shared_ptr<const std::string> before;
    std::vector<std::shared_ptr<const std::string>> held;
    std::size_t taken = 0, bytes = 0;
    for (int page : c.pages) {
      SCOPED_TRACE(page);
      pel::core::TKnownSameAsBefore known;
      known.spans.push_back({1, 2, 3});  // left from before: told anew for each page
      auto written = series.Write(*r.output, page, &known);
      ASSERT_TRUE(written);
      EXPECT_EQ(*written, WithoutReuse(*r.output, page));
      bytes += written->size();
      if (known.before == nullptr) {
        EXPECT_TRUE(known.spans.empty());
      } else {
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(known.before, before.get());
        std::size_t end = 0;
        for (const pel::core::TKnownSame& k : known.spans) {
          ASSERT_GE(k.at, end);
          ASSERT_LE(k.at + k.size, written->size());
          ASSERT_LE(k.was + k.size, before->size());
          EXPECT_EQ(written->compare(k.at, k.size, *before, k.was, k.size), 0) << "at " << k.at;
          end = k.at + k.size;
          taken += k.size;
        }
      }
      std::string told_packed, plain_packed;
      told.PackInto(written, told_packed, known);
      not_told.PackInto(written, plain_packed);
      EXPECT_EQ(told_packed, plain_packed);
      if (c.hold_all) held.push_back(written);
      before = std::move(written);
    }
    // Most of the pages is told: the form stays, a few texts change.
    EXPECT_GT(2 * taken, bytes);
  }
  ResetPageSettings();
}

// A stored run of one page a row: 180 lines of the row's text, so that a
// long text makes a large page and an empty one a small page.
void LayOutAPageOfTextsARow(TSestava& r, std::vector<std::vector<std::string>> rows) {
  r.SetData({"F0"}, {}, std::move(rows));
  std::vector<std::string> lines{PageLine(726, 1800), SectionLine(osBody, 1800)};
  for (int i = 0; i < 180; ++i)
    lines.push_back(TextLine("T", 2, "0", 10, 10 + 9 * i, 700, 8, "", 0, 0, "Arial", 6));
  r.SetPredloha(lines);
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
}

// Pages handed out shared are written in the rooms of earlier pages once
// their holders let them go: a page still held, whatever was written
// after it, keeps its bytes, and pages written into rooms let go (of
// larger and smaller pages) are the bytes they are alone.
TEST(MetafilePageSeries, SharedPagesKeepTheirBytesWhileHeldAndTheirRoomsAreWrittenAfter) {
  EnsureGuiApplication();
  ResetPageSettings();
  const std::string long_text(300, 'x');
  TSestava r;
  std::vector<std::vector<std::string>> rows{{"a"}, {long_text}, {"b"}, {long_text + "y"}, {"c"}, {""}};
  ASSERT_NO_FATAL_FAILURE(LayOutAPageOfTextsARow(r, std::move(rows)));
  ASSERT_EQ(r.output->PageCount(), 6);
  std::vector<std::string> alone(6);
  for (int page = 0; page < 6; ++page) alone[page] = WithoutReuse(*r.output, page);
  TMetafilePageSeries series;
  // Every page held while the later ones are written, twice over.
  std::vector<std::shared_ptr<const std::string>> held;
  for (int round = 0; round < 2; ++round)
    for (int page = 0; page < 6; ++page) {
      held.push_back(series.Write(*r.output, page));
      ASSERT_TRUE(held.back());
    }
  for (std::size_t i = 0; i < held.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(*held[i], alone[i % 6]);
  }
  // Let go at once, in another order: the rooms are written again.
  held.clear();
  for (int page : {5, 0, 3, 1, 4, 2, 2, 5}) {
    SCOPED_TRACE(page);
    const auto written = series.Write(*r.output, page);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, alone[page]);
  }
  // Every second page held: the rooms let go lie between those still held,
  // and the held ones keep their bytes while the others are written over.
  std::vector<std::shared_ptr<const std::string>> every_second;
  for (int round = 0; round < 3; ++round)
    for (int page = 0; page < 6; ++page) {
      SCOPED_TRACE(::testing::Message() << "round " << round << ", page " << page);
      auto written = series.Write(*r.output, page);
      ASSERT_TRUE(written);
      EXPECT_EQ(*written, alone[page]);
      if (page % 2 == 0) every_second.push_back(std::move(written));
    }
  for (std::size_t i = 0; i < every_second.size(); ++i) EXPECT_EQ(*every_second[i], alone[2 * i % 6]);
  EXPECT_EQ(series.Write(*r.output, 6), nullptr);
  ResetPageSettings();
}

// A series writes each page in the room the page before last was written
// in: a page far larger than that room (more than the page's worth made
// ahead) after small ones, and small ones after it, are still each the
// bytes they are alone, nothing of a larger page left behind in a smaller.
// Pages each a little larger than the one before grow past their room's
// end by some of their last records, a few times over. A caller's string
// kept from page to page is such a room too.
TEST(MetafilePageSeries, PagesLargerAndSmallerThanTheRoomBeforeAreTheirBytesAlone) {
  EnsureGuiApplication();
  ResetPageSettings();
  const std::string long_text(300, 'x');
  TSestava r;
  std::vector<std::vector<std::string>> rows{{"a"},       {long_text}, {"b"}, {long_text}, {long_text + "y"}, {"c"}, {""},
                                             {"abcdef"}, {"abcdefg"}, {"abcdefgh"}, {"abcdefghi"}, {"abcdefghij"}};
  const int pages = static_cast<int>(rows.size());
  ASSERT_NO_FATAL_FAILURE(LayOutAPageOfTextsARow(r, std::move(rows)));
  ASSERT_EQ(r.output->PageCount(), pages);
  TMetafilePageSeries series;
  std::size_t largest = 0;
  std::string kept;
  for (int page = 0; page < pages; ++page) {
    SCOPED_TRACE(page);
    std::string in_series;
    const std::string alone = WithoutReuse(*r.output, page);
    ASSERT_TRUE(series.Write(*r.output, page, in_series));
    EXPECT_EQ(in_series, alone);
    ASSERT_TRUE(r.output->WritePageMetafile(kept, page, true));
    EXPECT_EQ(kept, alone);
    largest = std::max(largest, alone.size());
  }
  EXPECT_GT(largest, std::size_t{1} << 17);
  ResetPageSettings();
}

// Pages written into the caller's string take what repeats from the
// series' own record of the pages before, which grows by what each page
// draws anew and is made again of a page once it grows too large: every
// page must still be the bytes a series' first page is. Runs of pages
// with nothing drawn, of texts alone, of lines and frames, of a picture
// drawn anew on every page and of elements of several records each are
// written in rounds, forwards and backwards, by a caller who keeps his
// string, one who writes over it between the pages, and one who takes
// turns with pages shared and held.
TEST(MetafilePageSeries, PagesWrittenIntoTheCallersStringAreTheBytesOfAFirstPage) {
  EnsureGuiApplication();
  ResetPageSettings();
  pel::samples::TempDir dir;
  QImage img(6, 4, QImage::Format_RGB32);
  img.fill(QColor(0, 128, 255));
  const std::string picture_file = dir.path() + "/stamp.png";
  ASSERT_TRUE(img.save(QString::fromStdString(picture_file)));

  using Rows = std::vector<std::vector<std::string>>;
  const Rows figures{{"10", "Jméno"}, {"10", "Jméno"}, {"", "Jméno"}, {"11", "Příjmení dlouhé"},
                     {"10", "Jméno"}, {"3", ""},       {"10", "Jméno"}};
  const std::vector<std::string> head{PageLine(726, 200), SectionLine(osBody, 200)};
  const auto with = [&](std::vector<std::string> elements) {
    std::vector<std::string> d = head;
    d.insert(d.end(), elements.begin(), elements.end());
    return d;
  };
  struct Case {
    const char* name;
    Rows rows;
    std::vector<std::string> definition;
  };
  const Case cases[] = {
      {"nothing drawn but on one page", {{""}, {""}, {"a"}, {""}, {""}},
       with({TextLine("T", 2, "0", 10, 10, 120, 20, "", 0, 0, "Arial", 10)})},
      {"texts alone", figures,
       with({TextLine("T", 1, "0", 10, 10, 200, 20, "Výplata", 0, 0, "Arial", 12, 1),
             TextLine("T", 2, "0", 10, 40, 120, 20, "", 0, 0, "Arial", 10),
             TextLine("T", 1, "0", 220, 10, 100, 20, "Kč", 0, 0, "Times New Roman", 10),
             TextLine("T", 2, "1", 220, 40, 100, 20, "", 0, 0, "Arial", 10)})},
      {"lines and frames", figures,
       with({"T,7,0,0,70,500,3,,1,0,0,8,15,0", "T,8,8,0,100,200,50,,2,12,0,15,11,0",
             "T,9,9,300,150,200,50,,1,0,0,15,11,0", "T,10,10,0,220,200,50,,1,0,0,15,11,0",
             TextLine("T", 2, "1", 10, 40, 120, 20, "", 0, 0, "Arial", 10)})},
      {"a picture on every page", figures,
       with({"T,11,0,10,10,80,40,,1,0,0,16,15,0,\"" + picture_file + "\"",
             TextLine("T", 1, "0", 220, 10, 100, 20, "Kč", 0, 0, "Arial", 10),
             TextLine("T", 2, "0", 220, 40, 100, 20, "", 0, 15, "Arial", 10)})},
      {"elements of several records", figures,
       with({TextLine("T", 1, "0", 10, 10, 200, 20, "Výplata", 0, 15, "Arial", 12, 1),
             TextLine("T", 2, "0", 10, 40, 120, 20, "", 0, 15, "Arial", 10),
             "T,1,0,100,100,60,90,Arial,14,0,0,0,0,238,\"ABC\",0,90,0,\"\",0,\"\"",
             TextLine("T", 2, "1", 220, 40, 100, 40, "", 0, 5, "Times New Roman", 10),
             "T,8,8,0,100,200,50,,2,12,0,15,11,0", TextLine("T", 1, "0", 220, 10, 100, 20, "Kč", 0, 10)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSestava r;
    r.SetData({"F0", "F1"}, {}, c.rows);
    r.SetPredloha(c.definition);
    r.IsStored = true;
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    const TSestVystup& o = *r.output;
    const int pages = o.PageCount();
    ASSERT_EQ(pages, static_cast<int>(c.rows.size()));
    std::vector<std::string> first;
    for (int page = 0; page < pages; ++page) {
      TMetafilePageSeries fresh;
      const auto bytes = fresh.Write(o, page);
      ASSERT_TRUE(bytes);
      first.push_back(*bytes);
    }
    TMetafilePageSeries keeping, writing_over, taking_turns;
    std::string kept, written_over, turn;
    std::vector<std::shared_ptr<const std::string>> held;
    int n = 0;
    for (int round = 0; round < 4; ++round)
      for (int k = 0; k < pages; ++k, ++n) {
        const int page = round % 2 == 0 ? k : pages - 1 - k;
        SCOPED_TRACE(::testing::Message() << "round " << round << ", page " << page);
        ASSERT_TRUE(keeping.Write(o, page, kept));
        EXPECT_EQ(kept, first[page]);
        // Bytes of no account, a string shorter or longer than the page.
        if (n % 3 == 0) std::fill(written_over.begin(), written_over.end(), '\x5A');
        else if (n % 3 == 1) written_over.resize(written_over.size() / 2);
        else written_over.append(300, '\0');
        ASSERT_TRUE(writing_over.Write(o, page, written_over));
        EXPECT_EQ(written_over, first[page]);
        if (n % 2 == 0) {
          held.push_back(taking_turns.Write(o, page));
          ASSERT_TRUE(held.back());
          EXPECT_EQ(*held.back(), first[page]);
          if (held.size() > 3) held.erase(held.begin());
        } else {
          ASSERT_TRUE(taking_turns.Write(o, page, turn));
          EXPECT_EQ(turn, first[page]);
        }
      }
  }
  ResetPageSettings();
}

// A long run of pages written into one string the caller keeps, each
// drawing a few figures anew (longer, shorter and empty ones by turns)
// among captions that repeat: the series' own record of the pages before
// grows by the figures drawn and is made again of a page many times over,
// and every page, before and after each time, must be the bytes it is
// alone. The pages alternate between a larger and a smaller one, so that
// runs taken stand at other places from page to page.
TEST(MetafilePageSeries, ALongRunIntoTheCallersStringIsTheBytesOfEachPageAlone) {
  EnsureGuiApplication();
  ResetPageSettings();
  const std::vector<std::string> figures{"1", "22 222", "", "333", "Příjmení dlouhé", "4 444 444,44", "55"};
  std::vector<std::vector<std::string>> rows;
  for (int n = 0; n < 150; ++n)
    rows.push_back({figures[n % figures.size()], figures[(n / 2) % figures.size()],
                    n % 2 ? std::string(40 + n % 7, 'x') : std::string()});
  TSestava r;
  r.SetData({"F0", "F1", "F2"}, {}, rows);
  r.SetPredloha({PageLine(726, 200), SectionLine(osBody, 200),
                 TextLine("T", 1, "0", 10, 10, 200, 20, "Výplata", 0, 15, "Arial", 12, 1),
                 TextLine("T", 2, "0", 10, 40, 120, 20, "", 0, 0, "Arial", 10),
                 TextLine("T", 1, "1", 220, 10, 100, 20, "Kč", 0, 0, "Times New Roman", 10),
                 TextLine("T", 2, "1", 220, 40, 100, 20, "", 0, 15, "Arial", 10),
                 "T,8,8,0,100,200,50,,2,12,0,15,11,0",
                 TextLine("T", 2, "2", 10, 160, 600, 20, "", 0, 0, "Arial", 10),
                 TextLine("T", 1, "3", 10, 190, 200, 8, "Konec", 0, 0, "Arial", 8)});
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  const TSestVystup& o = *r.output;
  ASSERT_EQ(o.PageCount(), static_cast<int>(rows.size()));
  TMetafilePageSeries series;
  std::string kept;
  std::size_t larger = 0, smaller = ~std::size_t{0};
  for (int page = 0; page < o.PageCount(); ++page) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(series.Write(o, page, kept));
    const std::string alone = WithoutReuse(o, page);
    ASSERT_EQ(kept, alone);
    larger = std::max(larger, alone.size());
    smaller = std::min(smaller, alone.size());
  }
  EXPECT_GT(larger, smaller);
  ResetPageSettings();
}

namespace {
// A small form: a caption with borders, a field, a line, a frame, a
// caption and a field in other looks.
std::vector<std::string> SmallFormDefinition() {
  return {PageLine(726, 200), SectionLine(osBody, 200),
          TextLine("T", 1, "0", 10, 10, 200, 20, "Výplata", 0, 15, "Arial", 12, 1),
          TextLine("T", 2, "0", 10, 40, 120, 20, "", 0, 0, "Arial", 10),
          "T,7,0,0,70,500,3,,1,0,0,8,15,0", "T,8,8,0,100,200,50,,2,12,0,15,11,0",
          TextLine("T", 1, "0", 220, 10, 100, 20, "Kč", 0, 0, "Arial", 10),
          TextLine("T", 2, "1", 220, 40, 100, 20, "", 0, 15, "Arial", 10)};
}
}  // namespace

// Two pages of a small form, the second changed after the first was
// written: the second must be the bytes it is without a page before,
// both in a series and through the output's own WritePageMetafile. A
// changed element is drawn before unchanged texts whose records depend on
// the pen and font handles it leaves selected.
TEST(MetafilePageSeries, APageAfterAChangedOneIsTheBytesItIsWithoutReuse) {
  EnsureGuiApplication();
  ResetPageSettings();
  const std::vector<std::string> definition = SmallFormDefinition();
  // A caption in another font and size, laid out by a run of its own.
  TSestava other;
  other.SetData({"F0", "F1"}, {}, {{"1", "a"}});
  other.SetPredloha({PageLine(726, 200), SectionLine(osBody, 200),
                     TextLine("T", 1, "0", 10, 10, 200, 20, "Výplata", 0, 15, "Times New Roman", 14, 0)});
  other.IsStored = true;
  ASSERT_EQ(other.RunLayout(true), TSestError::seOK);
  const std::shared_ptr<const TRadky> times = ElementShowing(*other.output, 0, "Výplata").lines;

  using Rows = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    Rows rows;
    std::function<void(TSestVystup&)> change;  // of the second page, once the first is written
  };
  const Rows same{{"10", "Jméno"}, {"10", "Jméno"}};
  const auto nothing = [](TSestVystup&) {};
  const Case cases[] = {
      {"the same page again", same, nothing},
      {"a figure changed", {{"10", "Jméno"}, {"11", "Jméno"}}, nothing},
      {"a field left empty before bordered ones", {{"10", "Jméno"}, {"", "Jméno"}}, nothing},
      {"a longer name", {{"10", "Jméno"}, {"10", "Příjmení dlouhé"}}, nothing},
      {"a caption moved", same, [](TSestVystup& o) { ElementShowing(o, 1, "Výplata").left += 3; }},
      {"a caption one higher", same, [](TSestVystup& o) { ElementShowing(o, 1, "Kč").height -= 1; }},
      {"a caption in another font", same,
       [&](TSestVystup& o) { ElementShowing(o, 1, "Výplata").ShareLines(times); }},
      {"the line of another pen before the texts", same,
       [](TSestVystup& o) {
         for (const auto& e : o.Page(1).Elements())
           if (e->Kind() == 7) {
             e->definition->line_width = 4;
             e->definition->line_colour = 0x0000FF;
           }
       }},
      {"the frame filled no more", same,
       [](TSestVystup& o) {
         for (const auto& e : o.Page(1).Elements())
           if (e->Kind() == 8) e->definition->fill_style = e->definition->fill_style == 1 ? 0 : 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSestava r;
    r.SetData({"F0", "F1"}, {}, c.rows);
    r.SetPredloha(definition);
    r.IsStored = true;
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(r.output->PageCount(), 2);
    TSestVystup& o = *r.output;
    TMetafilePageSeries series;
    std::string first, in_series, kept;
    ASSERT_TRUE(series.Write(o, 0, first));
    EXPECT_EQ(first, WithoutReuse(o, 0));
    ASSERT_TRUE(o.WritePageMetafile(kept, 0, true));
    EXPECT_EQ(kept, first);
    c.change(o);
    const std::string expected = WithoutReuse(o, 1);
    ASSERT_TRUE(series.Write(o, 1, in_series));
    EXPECT_EQ(in_series, expected);
    ASSERT_TRUE(o.WritePageMetafile(kept, 1, true));
    EXPECT_EQ(kept, expected);
    // The first page again after the changed one (a changed definition
    // changes it too).
    ASSERT_TRUE(o.WritePageMetafile(kept, 0, true));
    EXPECT_EQ(kept, WithoutReuse(o, 0));
  }
  ResetPageSettings();
}

// Every field a series compares an element by, changed on the second page
// of two alike after the first was written (the definition's for every page
// it shows on, an element's for its page), and the scale the page is drawn
// at: the second page must be the bytes it is without a page before. A text
// keeps its records through a change of a graphic's strokes in its
// definition, which it does not draw, and is still its bytes.
TEST(MetafilePageSeries, EachFieldAnElementIsComparedByChangesItsRecords) {
  EnsureGuiApplication();
  ResetPageSettings();
  const std::vector<std::string> definition = SmallFormDefinition();
  const auto of_kind = [](TSestVystup& o, int kind) -> TVystPrvek& {
    for (const auto& e : o.Page(1).Elements())
      if (e->Kind() == kind) return *e;
    ADD_FAILURE() << "no element of kind " << kind;
    return *o.Page(1).Elements().front();
  };
  struct Case {
    const char* name;
    std::function<void(TSestVystup&)> change;
    bool changes_the_page = true;
  };
  const Case cases[] = {
      {"a caption's borders", [](TSestVystup& o) { ElementShowing(o, 1, "Kč").definition->element_flags ^= efLeft | efBottom; }},
      {"a text turned", [](TSestVystup& o) { ElementShowing(o, 1, "Kč").definition->angle = 90; }},
      {"a bordered text wider", [](TSestVystup& o) { ElementShowing(o, 1, "Výplata").width += 7; }},
      {"a text lower", [](TSestVystup& o) { ElementShowing(o, 1, "Výplata").top += 2; }},
      {"a bordered text further left", [](TSestVystup& o) { ElementShowing(o, 1, "Výplata").left -= 3; }},
      {"a bordered text taller", [](TSestVystup& o) { ElementShowing(o, 1, "Výplata").height += 5; }},
      {"a text shown without its line", [](TSestVystup& o) { --ElementShowing(o, 1, "Výplata").last_line; }},
      {"a text shown from past its line", [](TSestVystup& o) { ++ElementShowing(o, 1, "Kč").first_line; }},
      {"a field become a picture", [](TSestVystup& o) { ElementShowing(o, 1, "Jméno").has_picture = true; }},
      {"a caption's strokes it does not draw",
       [](TSestVystup& o) {
         TSiReportElement& d = *ElementShowing(o, 1, "Výplata").definition;
         d.line_width = 5;
         d.line_colour = 0x00FF00;
         d.fill_style = 1;
       },
       false},
      {"a line dashed", [&](TSestVystup& o) { of_kind(o, 7).definition->line_style = 1; }},
      {"a line's flags", [&](TSestVystup& o) { of_kind(o, 7).definition->element_flags ^= efBit5; }},
      {"a line shorter", [&](TSestVystup& o) { of_kind(o, 7).width -= 9; }},
      {"a frame's fill", [&](TSestVystup& o) { of_kind(o, 8).definition->fill_colour = 0x123456; }},
      {"a frame's pen colour", [&](TSestVystup& o) { of_kind(o, 8).definition->line_colour = 0x654321; }},
      {"a frame rounded", [&](TSestVystup& o) { of_kind(o, 8).definition->kind = ekRoundFrame; }},
      {"a frame higher", [&](TSestVystup& o) { of_kind(o, 8).height += 4; }},
      {"the page drawn larger", [](TSestVystup& o) { o.print_zoom = 150; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSestava r;
    r.SetData({"F0", "F1"}, {}, {{"10", "Jméno"}, {"10", "Jméno"}});
    r.SetPredloha(definition);
    r.IsStored = true;
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(r.output->PageCount(), 2);
    TSestVystup& o = *r.output;
    TMetafilePageSeries series;
    std::string first, second;
    ASSERT_TRUE(series.Write(o, 0, first));
    ASSERT_TRUE(series.Write(o, 1, second));
    // The two pages alike take the first's records, as they stand.
    EXPECT_EQ(second, first);
    c.change(o);
    const std::string expected = WithoutReuse(o, 1);
    EXPECT_EQ(expected != first, c.changes_the_page);
    ASSERT_TRUE(series.Write(o, 1, second));
    EXPECT_EQ(second, expected);
  }
  ResetPageSettings();
}

// An element of a page written, then drawn anew on the same page written
// again (it shows a picture there, or is turned), then back as it was:
// its records of the first time are not its records any more, and the
// page must be the bytes it is without a page before, and so the next
// page of the series.
TEST(MetafilePageSeries, AnElementDrawnAnewOnceAndBackAsBeforeIsDrawnAgain) {
  EnsureGuiApplication();
  ResetPageSettings();
  struct Case {
    const char* name;
    std::function<void(TVystPrvek&, bool)> set;  // the element drawn anew (true) or as before
  };
  const Case cases[] = {
      {"a field that shows a picture", [](TVystPrvek& e, bool anew) { e.has_picture = anew; }},
      {"a field turned", [](TVystPrvek& e, bool anew) { e.definition->angle = anew ? 90 : 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSestava r;
    r.SetData({"F0", "F1"}, {}, {{"10", "Jméno"}, {"10", "Jméno"}, {"10", "Jméno"}});
    r.SetPredloha(SmallFormDefinition());
    r.IsStored = true;
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(r.output->PageCount(), 3);
    TSestVystup& o = *r.output;
    TVystPrvek& e = ElementShowing(o, 1, "Jméno");
    const std::string as_before = WithoutReuse(o, 1);
    TMetafilePageSeries series;
    std::string page;
    for (int p : {0, 1}) ASSERT_TRUE(series.Write(o, p, page));
    EXPECT_EQ(page, as_before);
    c.set(e, true);
    const std::string drawn_anew = WithoutReuse(o, 1);
    EXPECT_NE(drawn_anew, as_before);
    ASSERT_TRUE(series.Write(o, 1, page));
    EXPECT_EQ(page, drawn_anew);
    c.set(e, false);
    ASSERT_TRUE(series.Write(o, 1, page));
    EXPECT_EQ(page, as_before);
    ASSERT_TRUE(series.Write(o, 2, page));
    EXPECT_EQ(page, WithoutReuse(o, 2));
  }
  ResetPageSettings();
}

// An output's pages asked of it on several threads at once: one call
// writes through the output's series while the others draw their pages
// alone, and every page is the bytes it is without reuse.
TEST(MetafilePageSeries, PagesAskedOnSeveralThreadsAtOnceAreTheirBytes) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"F0", "F1"}, {},
            {{"10", "Jméno"}, {"10", "Jméno"}, {"", "Jméno"}, {"11", "Příjmení dlouhé"}, {"10", "Jméno"}});
  r.SetPredloha({PageLine(726, 200), SectionLine(osBody, 200),
                 TextLine("T", 1, "0", 10, 10, 200, 20, "Výplata", 0, 15, "Arial", 12, 1),
                 TextLine("T", 2, "0", 10, 40, 120, 20, "", 0, 15, "Arial", 10),
                 TextLine("T", 2, "1", 220, 40, 100, 20, "", 0, 0, "Times New Roman", 10)});
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  const TSestVystup& o = *r.output;
  ASSERT_EQ(o.PageCount(), 5);
  // Every page put in drawing order before the threads read it.
  std::vector<std::string> alone;
  for (int page = 0; page < o.PageCount(); ++page) alone.push_back(WithoutReuse(o, page));
  constexpr int kThreads = 4, kRounds = 30;
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      std::string bytes;
      for (int round = 0; round < kRounds; ++round)
        for (int page = 0; page < o.PageCount(); ++page) {
          const int asked = (page + t + round) % o.PageCount();
          if (!o.WritePageMetafile(bytes, asked, true) || bytes != alone[static_cast<std::size_t>(asked)])
            ++wrong[static_cast<std::size_t>(t)];
        }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
  ResetPageSettings();
}

// Pages handed out shared and let go at once, each written in the room of
// the page before last: an element that differed there (of the same length
// or not) ends what the room holds where it goes, and a later one that
// came back in its place starts it again. A field longer on one page moves
// the rest of it and of the page after. Each page must be the bytes it is
// alone, in order, backwards and with pages held between.
TEST(MetafilePageSeries, PagesInRoomsOfPagesThatDifferedBeforeAreTheirBytesAlone) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"F0", "F1", "F2", "F3"}, {},
            {{"a", "b", "c", "d"}, {"a", "b", "X", "d"}, {"a", "b", "X", "d"}, {"a", "bbb", "X", "d"},
             {"a", "b", "c", "d"}, {"a", "b", "X", "d"}, {"", "b", "X", "d"}, {"a", "b", "c", "dd"}});
  std::vector<std::string> definition{PageLine(726, 200), SectionLine(osBody, 200),
                                      TextLine("T", 1, "0", 10, 5, 200, 20, "Výplata", 0, 15, "Arial", 12, 1)};
  for (int field = 0; field < 4; ++field) {
    definition.push_back(TextLine("T", 2, std::to_string(field), 10, 30 + 25 * field, 120, 20, "", 0, 0, "Arial", 10));
    definition.push_back(TextLine("T", 1, "0", 140, 30 + 25 * field, 60, 20, "Kč", 0, 15, "Times New Roman", 10));
  }
  r.SetPredloha(definition);
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  const TSestVystup& o = *r.output;
  const int pages = o.PageCount();
  ASSERT_EQ(pages, 8);
  std::vector<std::string> alone;
  for (int page = 0; page < pages; ++page) alone.push_back(WithoutReuse(o, page));
  TMetafilePageSeries series;
  std::vector<std::shared_ptr<const std::string>> held;
  for (int round = 0; round < 4; ++round)
    for (int k = 0; k < pages; ++k) {
      const int page = round % 2 == 0 ? k : pages - 1 - k;
      SCOPED_TRACE(::testing::Message() << "round " << round << ", page " << page);
      const auto written = series.Write(o, page);
      ASSERT_TRUE(written);
      EXPECT_EQ(*written, alone[static_cast<std::size_t>(page)]);
      // In the last rounds every third page is held a while.
      if (round >= 2 && k % 3 == 0) held.push_back(written);
      if (held.size() > 2) held.erase(held.begin());
    }
  ResetPageSettings();
}

// A page drawn at a zoom that puts the edges of its frames on halves: each
// edge rounds to the even whole number, below zero too, and whole values
// stay as they are.
TEST(MetafilePageSeries, EdgesOnHalvesRoundToEven) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"F0"}, {}, {{"a"}});
  r.SetPredloha({PageLine(726, 200), SectionLine(osBody, 200), "T,8,8,0,100,200,50,,1,0,0,15,11,0"});
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  TSestVystup& o = *r.output;
  o.print_zoom = 125;  // 7.5 device units a unit
  TVystPrvek* frame = nullptr;
  for (const auto& e : o.Page(0).Elements())
    if (e->Kind() == ekFrame) frame = e.get();
  ASSERT_NE(frame, nullptr);
  frame->definition->line_width = 1;  // the rectangle is the box less one on the right and at the bottom
  struct Case {
    int left, top, width, height;
    std::array<std::int32_t, 4> drawn;  // left, top, right, bottom
  };
  const Case cases[] = {
      {1, 1, 1, 1, {8, 8, 15, 15}},       // 7.5 up to 8
      {3, 5, 3, 5, {22, 38, 43, 75}},     // 22.5 down to 22, 37.5 up to 38
      {-1, 7, 5, 2, {-8, 52, 29, 66}},    // -7.5 to -8, 52.5 to 52
      {2, 4, 2, 4, {15, 30, 29, 59}},     // whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << ", " << c.top << ", " << c.width << ", " << c.height);
    frame->left = c.left;
    frame->top = c.top;
    frame->width = c.width;
    frame->height = c.height;
    std::string emf;
    ASSERT_TRUE(o.WritePageMetafile(emf, 0, true));
    std::vector<std::array<std::int32_t, 4>> rectangles;
    for (std::size_t at = 0; at + 8 <= emf.size() && U32(emf, at + 4) >= 8; at += U32(emf, at + 4))
      if (U32(emf, at) == 43) {
        std::array<std::int32_t, 4> v{};
        for (std::size_t i = 0; i < 4; ++i) v[i] = static_cast<std::int32_t>(U32(emf, at + 8 + 4 * i));
        rectangles.push_back(v);
      }
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles.front(), c.drawn);
  }
  ResetPageSettings();
}

// Texts in two faces, bordered and not, an empty one among them, on pages
// written one after the other: every font and pen is selected once made,
// the one it replaces is deleted then and not before, a text is drawn in
// the font made last and a handle is never taken while in use. The header
// counts the records the file holds.
TEST(MetafilePageSeries, EveryFontAndPenIsSelectedOnceMadeAndDeletedOnceReplaced) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"F0", "F1"}, {}, {{"10", "Jméno"}, {"", "Jméno"}, {"11", "Příjmení dlouhé"}});
  r.SetPredloha(SmallFormDefinition());
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  const TSestVystup& o = *r.output;
  ASSERT_EQ(o.PageCount(), 3);
  TMetafilePageSeries series;
  for (int page : {0, 1, 2, 1, 0}) {
    SCOPED_TRACE(page);
    std::string emf;
    ASSERT_TRUE(series.Write(o, page, emf));
    std::map<std::uint32_t, std::uint32_t> live;  // handle: the record that made it
    std::uint32_t font = 0, pen = 0;              // selected
    std::uint32_t made = 0;                       // the handle made last, until selected
    std::uint32_t records = 0, texts = 0;
    std::size_t at = 0;
    while (at + 8 <= emf.size()) {
      const std::uint32_t type = U32(emf, at), size = U32(emf, at + 4);
      ASSERT_GE(size, 8u);
      ASSERT_LE(at + size, emf.size());
      ++records;
      if (type == 82 || type == 38 || type == 39) {
        EXPECT_EQ(made, 0u) << "an object made while another waits for its selection";
        made = U32(emf, at + 8);
        EXPECT_EQ(live.count(made), 0u) << "handle " << made << " taken while in use";
        EXPECT_GE(made, 1u);
        EXPECT_LE(made, 4u);
        live[made] = type;
      } else if (type == 37 && U32(emf, at + 8) == 0x80000008u) {  // NULL_PEN
        pen = 0;
      } else if (type == 37 && U32(emf, at + 8) < 0x80000000u) {
        const std::uint32_t h = U32(emf, at + 8);
        EXPECT_EQ(h, made);
        made = 0;
        ASSERT_EQ(live.count(h), 1u);
        if (live[h] == 82) font = h;
        if (live[h] == 38) pen = h;
      } else if (type == 40) {
        const std::uint32_t h = U32(emf, at + 8);
        ASSERT_EQ(live.count(h), 1u) << "handle " << h << " deleted unmade";
        EXPECT_NE(h, font);
        EXPECT_NE(h, pen);
        live.erase(h);
      } else if (type == 84) {
        ASSERT_NE(font, 0u);
        EXPECT_EQ(made, 0u);
        ++texts;
      }
      at += size;
    }
    EXPECT_EQ(at, emf.size());
    EXPECT_EQ(U32(emf, 52), records);
    EXPECT_GE(texts, 3u);
  }
  ResetPageSettings();
}

namespace {

// The page written next in the series, which must be the bytes it is
// alone and make no pen or font like the one selected, read so.
TextFonts InSeriesAsAlone(TMetafilePageSeries& series, const TSestVystup& o, int page) {
  std::string emf;
  EXPECT_TRUE(series.Write(o, page, emf));
  EXPECT_EQ(emf, WithoutReuse(o, page));
  TextFonts drawn = FontsOfTheTexts(emf);
  EXPECT_FALSE(drawn.made_as_selected);
  return drawn;
}

}  // namespace

// Texts and lines drawn with the pen or font selected already make none of
// their own: a form whose captions and fields share a few fonts and pens
// makes each once a change, on pages written one after the other as alone,
// and every text is drawn in its own laid-out face.
TEST(MetafilePageSeries, TextsAndLinesDrawnWithThePenAndFontSelectedMakeNoneOfTheirOwn) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"F0", "F1"}, {}, {{"10", "Jméno"}, {"", "Jméno"}, {"11", "Příjmení dlouhé"}});
  std::vector<std::string> definition = SmallFormDefinition();
  for (int i = 0; i < 4; ++i) {
    definition.push_back(TextLine("T", 1, "0", 330, 10 + 40 * i, 100, 20, "Popis" + std::to_string(i), 0, 0,
                                  "Arial", 10));
    definition.push_back(TextLine("T", 2, "1", 440, 10 + 40 * i, 100, 20, "", 0, 15, "Arial", 10));
  }
  r.SetPredloha(definition);
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  const TSestVystup& o = *r.output;
  ASSERT_EQ(o.PageCount(), 3);
  const std::map<std::string, std::string> faces = FacesLaidOut(r);
  TMetafilePageSeries series;
  for (int page : {0, 1, 2, 1, 0}) {
    SCOPED_TRACE(page);
    const TextFonts drawn = InSeriesAsAlone(series, o, page);
    // The bold caption, then the ten texts of Arial 10 and the caption of
    // Times New Roman between them, the fields' bordered and the captions'
    // not: four fonts, and a pen a border's change.
    EXPECT_GE(drawn.texts.size(), 10u);
    EXPECT_LE(drawn.fonts, 4);
    EXPECT_LT(drawn.pens, static_cast<int>(drawn.texts.size()));
    for (const auto& [text, face, height] : drawn.texts) {
      if (faces.count(text)) {
        EXPECT_EQ(face, faces.at(text)) << text;
      }
    }
  }
  ResetPageSettings();
}

// More fonts and pens than a series numbers, taking turns, with fields
// that come and go from page to page: every page is the bytes it is alone,
// and every text is drawn in a font of its own size.
TEST(MetafilePageSeries, MoreFontsAndPensThanTheSeriesNumbersAreEachDrawnWithTheirOwn) {
  EnsureGuiApplication();
  ResetPageSettings();
  std::vector<std::string> definition{PageLine(800, 1500), SectionLine(osBody, 1500)};
  for (int round = 0; round < 2; ++round)
    for (int size = 6; size < 42; ++size) {
      const int top = 10 + 40 * (size - 6), left = 10 + 390 * round;
      definition.push_back(TextLine("T", 1, "0", left, top, 150, 38, "S" + std::to_string(size), 0, 0, "Arial", size));
      // A field every third size, bordered.
      if (size % 3 == 0)
        definition.push_back(TextLine("T", 2, std::to_string(round), left + 160, top, 60, 38, "", 0, 15, "Arial", size));
      // Lines in sixteen colours, one or two wide.
      definition.push_back("T,7,7," + std::to_string(left + 230) + "," + std::to_string(top + 10) + ",120,2,," +
                           std::to_string(1 + size / 16 % 2) + "," + std::to_string(size % 16) + ",0,2,0,1");
    }
  TSestava r;
  r.SetData({"F0", "F1"}, {}, {{"1", "2"}, {"", "2"}, {"1", ""}, {"", ""}, {"1", "2"}});
  r.SetPredloha(definition);
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  const TSestVystup& o = *r.output;
  ASSERT_EQ(o.PageCount(), 5);
  TMetafilePageSeries series;
  for (int page : {0, 1, 2, 3, 4, 2, 0, 3}) {
    SCOPED_TRACE(page);
    const TextFonts drawn = InSeriesAsAlone(series, o, page);
    EXPECT_GT(drawn.pens, 20);
    // Each caption's font is of its size: taller for a larger one, the same
    // for the same size in both rounds.
    std::map<int, std::set<int>> heights;  // by the size
    for (const auto& [text, face, height] : drawn.texts) {
      if (text.size() < 2 || text[0] != 'S') continue;
      EXPECT_EQ(face, "Arial") << text;
      heights[std::stoi(text.substr(1))].insert(height);
    }
    ASSERT_EQ(heights.size(), 36u);
    int before = 0;
    for (const auto& [size, of_size] : heights) {
      ASSERT_EQ(of_size.size(), 1u) << size;
      EXPECT_LT(*of_size.begin(), before) << size;  // heights are negative pixels
      before = *of_size.begin();
    }
  }
  ResetPageSettings();
}
