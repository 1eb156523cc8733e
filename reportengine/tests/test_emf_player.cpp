/*
 * Plays metafile pages onto an image and looks at single pixels, once for pages the engine wrote
 * itself and once for small pages made by hand. The other half of the tests takes a good file,
 * changes a few bytes in a copy and expects playback to return false, in most places with a
 * message as well. Play wraps the enhanced format, while PlayMetafile also takes the older Windows
 * format. Byte positions are found by walking the records, so the damage lands in the record it is
 * meant for.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <cstring>
#include <functional>

#include "reportengine/output/EmfPlayer.h"
#include "reportengine/tests/report_fixture.h"
#include "samples/emf_page.h"

using namespace pel::reportengine;
using namespace pel::reportengine::testing;

namespace {

// Overwrites four bytes in place through memcpy, since the position need not be aligned for a
// 32-bit write. The caller must make sure that at + 4 is still inside the string.
void Set32(std::string& s, std::size_t at, std::uint32_t v) { std::memcpy(s.data() + at, &v, 4); }

// The target is the whole image, so the page is stretched to the size given. The image is filled
// with white first because a new QImage has undefined pixels.
QImage Play(const std::string& emf, QSize size, bool* ok = nullptr, std::string* error = nullptr) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  const bool played = PlayEmf(p, emf, QRectF(0, 0, size.width(), size.height()), error);
  // Ends the painting before the image is handed out, while the painter still exists.
  p.end();
  if (ok) *ok = played;
  return img;
}

// Left, top, right and bottom, not width and height: the box runs from 100 to 300 across and from
// 200 to 400 down.
const int kBox[4] = {100, 200, 300, 400};

}  // namespace

// The engine's own page, played back, shows what the page picture shows.
TEST(EmfPlayer, AnEnginePagePlaysBackAsItsPicture) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"F0"}, {}, NumberedRows(3));
  r.SetPredloha({"I,2,0,826,1169,50,50,50,50,1,0", SectionLine(osBody, 400),
                 TextLine("T", 2, "0", 10, 10, 300, 30, "", 0, 15, "Arial", 12, 1),
                 "T,7,0,0,100,500,3,,1,0,0,8,15,0", "T,8,8,0,150,200,50,,2,12,0,15,11,0"});
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  std::string emf;
  ASSERT_TRUE(r.output->WritePageMetafile(emf, 0, true));
  EmfFrame frame;
  ASSERT_TRUE(ReadEmfFrame(emf, frame));
  // The paper is 826 by 1169 with margins of 50 on every side, which leaves 726 by 1069. At six
  // pixels a unit that is 4356 by 6414.
  EXPECT_NEAR(frame.width, 726 * 6, 2);
  EXPECT_NEAR(frame.height, 1069 * 6, 2);
  bool ok = false;
  QImage img = Play(emf, QSize(726 * 6, 1069 * 6), &ok);
  ASSERT_TRUE(ok);
  // The line element has top 100 and height 3 and is drawn along its bottom edge, so its last
  // pixel row is 6 x 103 - 1 = 617. Row 540 lies above the box and must stay white.
  EXPECT_EQ(img.pixelColor(1000, 6 * 103 - 1), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(1000, 6 * 90), QColor(Qt::white));
  // The middle of the filled box, which is 200 wide and runs from 150 to 200 down the page.
  EXPECT_EQ(img.pixelColor(6 * 100, 6 * 175), QColor(Qt::yellow));
  // Some text was drawn in the text element's box.
  int dark = 0;
  for (int y = 60; y < 60 + 180; ++y)
    for (int x = 60; x < 60 + 1800; ++x) dark += qGray(img.pixel(x, y)) < 128;
  // The text box at 10, 10 of 300 by 30 units covers pixels 60 to 1860 across and 60 to 240 down.
  // The number of dark pixels depends on the font, so only a low bound is asked for.
  EXPECT_GT(dark, 100);
  ResetPageSettings();
}

// The engine's Windows metafile of the same page plays back alike, through
// the reader that tells the two kinds apart.
TEST(EmfPlayer, AnEngineWindowsMetafilePlaysBackAsItsPicture) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"F0"}, {}, NumberedRows(3));
  r.SetPredloha({"I,2,0,826,1169,50,50,50,50,1,0", SectionLine(osBody, 400),
                 TextLine("T", 2, "0", 10, 10, 300, 30, "", 0, 15, "Arial", 12, 1),
                 "T,7,0,0,100,500,3,,1,0,0,8,15,0", "T,8,8,0,150,200,50,,2,12,0,15,11,0"});
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  std::string wmf;
  ASSERT_TRUE(r.output->WritePageMetafile(wmf, 0, false));
  EmfFrame frame;
  ASSERT_TRUE(ReadMetafileFrame(wmf, frame));
  EXPECT_NEAR(frame.width, 726 * 6, 2);
  EXPECT_NEAR(frame.height, 1069 * 6, 2);
  // The resolution is read from the file itself: 600 dots an inch are the six pixels for each
  // hundredth used in the positions here.
  EXPECT_EQ(frame.dpi_x, 600);
  QImage img(726 * 6, 1069 * 6, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    // The block ends the painter before the pixels are read.
    QPainter p(&img);
    ASSERT_TRUE(PlayMetafile(p, wmf, QRectF(0, 0, img.width(), img.height())));
  }
  EXPECT_EQ(img.pixelColor(1000, 6 * 103 - 1), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(1000, 6 * 90), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(6 * 100, 6 * 175), QColor(Qt::yellow));
  int dark = 0;
  for (int y = 60; y < 60 + 180; ++y)
    for (int x = 60; x < 60 + 1800; ++x) dark += qGray(img.pixel(x, y)) < 128;
  EXPECT_GT(dark, 100);

  // Damage: a record longer than the file, a zero-length record, an object
  // number outside the table, a text longer than its record, no end.
  std::size_t select = 0, text = 0;
  // Walks the records from byte 40, behind the file's headers. Each begins with its length in
  // 16-bit words, four bytes long, and a two-byte function number, so the next one is words * 2
  // bytes on. The first object selection and the first text are remembered.
  for (std::size_t at = 40; at + 6 <= wmf.size();) {
    std::uint32_t words;
    std::memcpy(&words, wmf.data() + at, 4);
    std::uint16_t fn;
    std::memcpy(&fn, wmf.data() + at + 4, 2);
    if (fn == 0x012D && !select) select = at;
    if (fn == 0x0A32 && !text) text = at;
    // Function 0 ends the file. A record shorter than its own three-word head would be damaged,
    // and a length of 0 would keep the loop on the spot for ever.
    if (fn == 0 || words < 3) break;
    at += words * 2;
  }
  // Zero means not found; it cannot be a real position, since the walk starts at 40.
  ASSERT_TRUE(select && text);
  const auto set16 = [](std::string& s, std::size_t at, std::uint16_t v) { std::memcpy(s.data() + at, &v, 2); };
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
  };
  // The object number is the first value behind the six-byte record head, hence select + 6, and
  // the character count is the third, hence text + 10. Cutting six bytes removes exactly the end
  // record, which is nothing but a head.
  const Case cases[] = {
      {"record longer than the file", [&](std::string& s) { Set32(s, select, 0x7FFFFFF0); }},
      {"zero-length record", [&](std::string& s) { Set32(s, select, 0); }},
      {"object outside the table", [&](std::string& s) { set16(s, select + 6, 900); }},
      {"text longer than its record", [&](std::string& s) { set16(s, text + 10, 30000); }},
      {"no end record", [](std::string& s) { s.resize(s.size() - 6); }},
      {"not a metafile", [](std::string& s) { s.assign(200, 'x'); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bad = wmf;
    c.damage(bad);
    // Not filled, because only the result and the message are checked and no pixel is read.
    QImage small(100, 140, QImage::Format_RGB32);
    QPainter p(&small);
    std::string why;
    EXPECT_FALSE(PlayMetafile(p, bad, QRectF(0, 0, 100, 140), &why));
    EXPECT_FALSE(why.empty());
  }
  ResetPageSettings();
}

TEST(EmfPlayer, ThePageIsScaledIntoTheTarget) {
  EnsureGuiApplication();
  // The page of 600 by 600 is played into 60 by 60, so the box shrinks to 10 to 30 across and 20
  // to 40 down. The point 20, 30 is inside; 35, 30 is just past the right edge.
  const std::string emf = pel::samples::MakeEmfPage(600, 600, kBox, 0x0000FF);  // red
  bool ok = false;
  QImage img = Play(emf, QSize(60, 60), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(img.pixelColor(20, 30), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(35, 30), QColor(Qt::white));
}

// Damaged pages end the playback with an error and never read outside the
// bytes given.
TEST(EmfPlayer, DamagedFilesAreRefused) {
  EnsureGuiApplication();
  const std::string good = pel::samples::MakeEmfPage(600, 600, kBox, 0x0000FF);
  const auto spans = pel::samples::EmfRecordSpans(good);
  // The fixed indexes 1 and 4 below rely on this number of records; a change to the sample page
  // has to be followed there.
  ASSERT_EQ(spans.size(), 6u);
  const std::size_t rect = spans[4].offset, brush = spans[1].offset;
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    bool header_ok;
  };
  // The value header_ok tells whether the header alone can still be read. It holds the signature
  // at byte 40 and the file size at byte 48. Where bytes are cut from the end or the middle, the
  // size is corrected too, so that the damage meant is the only one and the file is not refused
  // for its size already.
  const Case cases[] = {
      {"not an EMF", [](std::string& s) { s = "GIF89a" + std::string(100, 'x'); }, false},
      {"cut inside the header", [](std::string& s) { s.resize(60); }, false},
      {"wrong signature", [](std::string& s) { Set32(s, 40, 0x12345678); }, false},
      {"file size beyond the bytes", [](std::string& s) { Set32(s, 48, 100000); }, false},
      {"cut before the end record", [](std::string& s) { s.resize(s.size() - 20); Set32(s, 48, static_cast<std::uint32_t>(s.size())); }, true},
      {"record longer than the file", [rect](std::string& s) { Set32(s, rect + 4, 0x7FFFFFF0); }, true},
      {"record size not whole words", [rect](std::string& s) { Set32(s, rect + 4, 25); }, true},
      {"record too short for its fields", [rect](std::string& s) {
         // The rectangle keeps only its header; the next records follow it.
         s.erase(rect + 8, 16);
         Set32(s, rect + 4, 8);
         Set32(s, 48, static_cast<std::uint32_t>(s.size()));
       }, true},
      {"object number outside the table", [brush](std::string& s) { Set32(s, brush + 8, 70000); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages its own copy, so the damage of one does not add to the next.
    std::string emf = good;
    c.damage(emf);
    EmfFrame frame;
    std::string why;
    EXPECT_EQ(ReadEmfFrame(emf, frame, &why), c.header_ok);
    bool ok = true;
    // Emptied so that a message from reading the header cannot pass for one from the playback.
    why.clear();
    Play(emf, QSize(60, 60), &ok, &why);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(why.empty());
  }
}

// A text whose string or advances lie outside its record is refused.
TEST(EmfPlayer, ATextRecordIsCheckedAgainstItsSize) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"F0"}, {}, NumberedRows(1));
  r.SetPredloha({"I,2,0,826,1169,50,50,50,50,1,0", SectionLine(osBody, 400),
                 TextLine("T", 2, "0", 10, 10, 300, 30, "", 0, 15, "Arial", 12, 1)});
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  std::string good;
  ASSERT_TRUE(r.output->WritePageMetafile(good, 0, true));
  std::size_t text = 0;
  for (const auto& span : pel::samples::EmfRecordSpans(good))
    if (span.type == 84) text = span.offset;
  // The header record is at position 0, so 0 can only mean that no text record was found.
  ASSERT_NE(text, 0u);
  for (std::size_t field : {44u, 48u, 72u}) {  // character count, string offset, advances offset
    SCOPED_TRACE(field);
    std::string emf = good;
    // One field at a time is set to 65536, far more than the record holds, and the rest of the
    // record stays good. Each of the three therefore needs a check of its own to be refused.
    Set32(emf, text + field, 0x10000);
    bool ok = true;
    Play(emf, QSize(100, 140), &ok);
    EXPECT_FALSE(ok);
  }
  ResetPageSettings();
}
