/*
 * Checks the conversion between QTextDocument and RTF in both directions: whole documents,
 * selections, RTF laid out as word processors write it, pictures, broken input, and the way the
 * merge, the core reader and LibreOffice take the result. Most checks follow one path: a document
 * is built or read, written with DocumentToRtf, read again with ReadRtfIntoDocument, and then
 * flattened by Describe into text that can be searched or compared. BuildSample supplies the
 * shared content, so its paragraph order, texts and positions are fixed points for the
 * expectations of several tests. Each test calls App() before it makes its first document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include "core/rtf/rtf.h"
#include "printtemplates/rtf/TemplateMerge.h"
#include "printtemplates/window/RtfTextDocument.h"
#include "printtemplates/window/tests/window_test_app.h"
#include "testsupport/fixtures/outside_tool.h"

namespace pel::printtemplates::window {
namespace {

using testing::App;

// The one blue pixel at column 1, row 1 is the pixel Describe samples, so "#0000ff" in an
// expectation proves that the picture's data came through and not just its size. A swap of red and
// blue would give #ff0000.
QImage TestPicture() {
  QImage img(4, 3, QImage::Format_RGB32);
  img.fill(QColor(200, 10, 30));
  img.setPixelColor(1, 1, QColor(0, 0, 255));
  return img;
}

// A document with what a template carries: fonts, sizes, styles, colours,
// alignments, indents, tab stops, a page break, a picture, bullets and a
// line break, with Czech letters and one character outside code page 1250.
void BuildSample(QTextDocument& doc) {
  // Runs below that set no family or size rely on this font. After a round trip the family must
  // stand in the run's own format, because Describe prints "-" for a run without one.
  doc.setDefaultFont(QFont("Times New Roman", 10));
  QTextCursor c(&doc);
  QTextCharFormat bold;
  bold.setFontFamilies({"Arial"});
  bold.setFontPointSize(14);
  bold.setFontWeight(QFont::Bold);
  bold.setForeground(QColor(255, 0, 0));
  QTextBlockFormat centre;
  centre.setAlignment(Qt::AlignHCenter);
  c.setBlockFormat(centre);
  c.insertText("Vážený pane ", bold);
  QTextCharFormat italic;
  italic.setFontFamilies({"Times New Roman"});
  italic.setFontPointSize(10);
  italic.setFontItalic(true);
  italic.setBackground(QColor(255, 255, 0));
  c.insertText("<vPříjmení-P15>", italic);

  // Blocks are numbered from 0 in the order they are inserted, and the tests name them by number:
  // this is block 1, the tabs block 2, the picture's paragraph block 3, the bullets 4 and 5,
  // "konec" block 6.
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  right.setRightMargin(20);
  QTextCharFormat under;
  under.setFontUnderline(true);
  under.setFontPointSize(12);
  c.insertBlock(right);
  c.insertText("podtrženo", under);
  QTextCharFormat sup;
  sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  c.insertText("2", sup);
  QTextCharFormat strike;
  strike.setFontStrikeOut(true);
  c.insertText(QString::fromUtf8(" Ω€"), strike);

  QTextBlockFormat tabs;
  tabs.setAlignment(Qt::AlignJustify);
  // Lengths are whole pixels on purpose. The RTF side counts in twips, 15 to a pixel here, so 30
  // pixels are exactly 450 twips and come back as 30 with no rounding.
  tabs.setLeftMargin(30);
  tabs.setTextIndent(-10);
  tabs.setTopMargin(4);
  tabs.setBottomMargin(6);
  tabs.setTabPositions({QTextOption::Tab(100, QTextOption::LeftTab), QTextOption::Tab(300, QTextOption::RightTab)});
  // The empty character format ends the strikeout of the run before; without it the text inserted
  // next, which names no format, would be struck out too.
  c.insertBlock(tabs, QTextCharFormat());
  c.insertText(QString::fromUtf8("Jméno\tČástka\tKč") + QChar(QChar::LineSeparator) + "druhý řádek");

  QTextBlockFormat paged;
  paged.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  c.insertBlock(paged);
  c.insertText("Obrázek: ");
  // The format refers to the picture by this name only, so the resource has to be in the document
  // under the same name. The size set on the format, 40x30, differs from the 4x3 pixels, which
  // keeps the two apart in Describe.
  doc.addResource(QTextDocument::ImageResource, QUrl("mem:pic"), TestPicture());
  QTextImageFormat pic;
  pic.setName("mem:pic");
  pic.setWidth(40);
  pic.setHeight(30);
  c.insertImage(pic);

  // A fresh block format drops the page break; insertBlock() without an argument would copy it to
  // this paragraph.
  c.insertBlock(QTextBlockFormat());
  QTextListFormat lf;
  lf.setStyle(QTextListFormat::ListDisc);
  c.createList(lf);
  c.insertText("první odrážka");
  // Here the copying is wanted: the new paragraph takes over the block format and with it the
  // membership in the list, so it becomes the second bullet.
  c.insertBlock();
  c.insertText("druhá odrážka");
  QTextBlockFormat plain;
  // A block format that belongs to no list takes "konec" out of the bullets.
  c.insertBlock(plain);
  c.setBlockFormat(plain);
  c.insertText("konec");
}

// What the converter promises to keep, one line per block and fragment.
std::string Describe(const QTextDocument& doc) {
  // Only what is printed here is compared, so a property added to the converter needs its own
  // entry. Lengths are rounded to whole pixels, which absorbs the fractions left by twips: 200
  // twips are 13.33 pixels and print as 13.
  std::string out;
  int n = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++n) {
    const QTextBlockFormat f = b.blockFormat();
    // Prints Qt's enum value: 1 left, 2 right, 4 centre, 8 justified. A block with no alignment
    // set counts as left and prints 1.
    out += "block " + std::to_string(n) + " align=" + std::to_string(int(f.alignment() & Qt::AlignHorizontal_Mask));
    // For a bullet the left margin and the first-line indent are left out, so a bullet that comes
    // back with other indents still matches.
    if (b.textList() == nullptr)
      out += " left=" + std::to_string(qRound(f.leftMargin())) + " indent=" + std::to_string(qRound(f.textIndent()));
    out += " right=" + std::to_string(qRound(f.rightMargin())) + " top=" + std::to_string(qRound(f.topMargin())) +
           " bottom=" + std::to_string(qRound(f.bottomMargin()));
    out += (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ? " page" : "";
    out += b.textList() != nullptr ? " bullet" : "";
    // The number after the slash is the tab's type, 0 for left and 1 for right: "tab300/1" is a
    // right tab at 300 pixels.
    for (const auto& t : f.tabPositions())
      out += " tab" + std::to_string(qRound(t.position)) + "/" + std::to_string(int(t.type));
    out += "\n";
    // A fragment is a stretch of text with one character format, so the output also shows where
    // formats change; neighbouring text with equal formats is expected as one line.
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      const QTextCharFormat cf = fr.charFormat();
      if (cf.isImageFormat()) {
        const QTextImageFormat im = cf.toImageFormat();
        // A name without a resource gives a null image, which prints as 0x0 pixels and so fails
        // the expectations.
        const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(im.name())).value<QImage>();
        out += "  picture " + std::to_string(qRound(im.width())) + "x" + std::to_string(qRound(im.height())) +
               " pixels " + std::to_string(img.width()) + "x" + std::to_string(img.height()) + " centre " +
               img.pixelColor(1, 1).name().toStdString() + "\n";
        continue;
      }
      QString text = fr.text();
      // A line break within a paragraph becomes visible and keeps the run on one line of output,
      // distinct from a new block.
      text.replace(QChar::LineSeparator, "<LS>");
      const QStringList fam = cf.fontFamilies().toStringList();
      // A run without a size of its own prints 10, the default size the tests give their
      // documents. Colours are printed only when the run sets them, so "no colour" and "black"
      // stay different.
      out += "  \"" + text.toStdString() + "\" font=" + (fam.isEmpty() ? "-" : fam.front().toStdString()) +
             " pt=" + std::to_string(qRound(cf.fontPointSize() > 0 ? cf.fontPointSize() : 10.0)) +
             (cf.fontWeight() >= QFont::DemiBold ? " b" : "") + (cf.fontItalic() ? " i" : "") +
             (cf.fontUnderline() ? " u" : "") + (cf.fontStrikeOut() ? " s" : "") +
             (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript ? " sup" : "") +
             (cf.verticalAlignment() == QTextCharFormat::AlignSubScript ? " sub" : "") +
             (cf.hasProperty(QTextFormat::ForegroundBrush) ? " fg" + cf.foreground().color().name().toStdString() : "") +
             (cf.hasProperty(QTextFormat::BackgroundBrush) ? " bg" + cf.background().color().name().toStdString() : "") +
             "\n";
    }
  }
  return out;
}

// The default font matches the sample's, so runs without their own size mean the same on both
// sides.
std::string DescribeAfterReading(const std::string& rtf) {
  QTextDocument doc;
  doc.setDefaultFont(QFont("Times New Roman", 10));
  ReadRtfIntoDocument(rtf, doc);
  return Describe(doc);
}

// Looks for one line per feature instead of comparing the whole text, so a failure names the
// feature that was lost; the comparison of bytes at the end covers the rest.
TEST(TemplateRtfConverter, DocumentSurvivesRtfAndBack) {
  App();
  QTextDocument doc;
  BuildSample(doc);
  const std::string rtf = DocumentToRtf(doc);
  QTextDocument back;
  back.setDefaultFont(QFont("Times New Roman", 10));
  ReadRtfIntoDocument(rtf, back);
  const std::string got = Describe(back);
  // Fonts, sizes and styles, colours, alignments, indents, spacing, tabs,
  // the page break, the picture with its size and pixels, bullets.
  EXPECT_NE(got.find("\"Vážený pane \" font=Arial pt=14 b fg#ff0000"), std::string::npos) << got;
  EXPECT_NE(got.find("\"<vPříjmení-P15>\" font=Times New Roman pt=10 i bg#ffff00"), std::string::npos) << got;
  EXPECT_NE(got.find("block 0 align=4"), std::string::npos) << got;
  EXPECT_NE(got.find("block 1 align=2 left=0 indent=0 right=20"), std::string::npos) << got;
  EXPECT_NE(got.find("\"podtrženo\" font=Times New Roman pt=12 u"), std::string::npos) << got;
  EXPECT_NE(got.find("\"2\" font=Times New Roman pt=10 sup"), std::string::npos) << got;
  EXPECT_NE(got.find("\" Ω€\" font=Times New Roman pt=10 s"), std::string::npos) << got;
  EXPECT_NE(got.find("block 2 align=8 left=30 indent=-10 right=0 top=4 bottom=6 tab100/0 tab300/1"), std::string::npos)
      << got;
  EXPECT_NE(got.find("\"Jméno\tČástka\tKč<LS>druhý řádek\""), std::string::npos) << got;
  EXPECT_NE(got.find("block 3 align=1 left=0 indent=0 right=0 top=0 bottom=0 page"), std::string::npos) << got;
  EXPECT_NE(got.find("picture 40x30 pixels 4x3 centre #0000ff"), std::string::npos) << got;
  EXPECT_NE(got.find("block 4 align=1 right=0 top=0 bottom=0 bullet\n  \"první odrážka\""), std::string::npos) << got;
  EXPECT_NE(got.find("block 5 align=1 right=0 top=0 bottom=0 bullet\n  \"druhá odrážka\""), std::string::npos) << got;
  EXPECT_NE(got.find("block 6 align=1 left=0 indent=0 right=0 top=0 bottom=0\n  \"konec\""), std::string::npos) << got;
  // The sample has seven paragraphs. An eighth, empty one would mean that the end of the last
  // paragraph was read as the start of another.
  EXPECT_EQ(back.blockCount(), doc.blockCount());
  // Written again, the document gives the same bytes: nothing drifts from
  // one save to the next.
  EXPECT_EQ(DocumentToRtf(back), rtf);
}

// Takes the writer's output to its two other consumers, the core reader and the template merge,
// since RTF that only its own reader understands would pass the round trip.
TEST(TemplateRtfConverter, WrittenRtfReadsBackInTheCoreReaderAndTheMerge) {
  App();
  QTextDocument doc;
  BuildSample(doc);
  const std::string rtf = DocumentToRtf(doc);
  EXPECT_TRUE(core::LooksLikeRtf(rtf));
  EXPECT_EQ(rtf.find_first_of("\x80\xff"), std::string::npos) << "RTF is 7-bit";
  // A line break and a paragraph end both give a newline, while the page break and the picture
  // leave nothing, so "Obrázek: " ends at its space.
  EXPECT_EQ(core::RtfToPlainText(rtf),
            "Vážený pane <vPříjmení-P15>\npodtrženo2 Ω€\nJméno\tČástka\tKč\ndruhý řádek\nObrázek: \n"
            "první odrážka\ndruhá odrážka\nkonec\n");
  // The flags stay false when no run starts with the expected text, so a lost or differently split
  // run fails as well as a wrong style.
  bool bold_seen = false, italic_seen = false;
  for (const auto& run : core::RtfToRuns(rtf)) {
    // A run ends where the style changes, so the paragraph's end may be
    // part of it.
    if (run.text.rfind("Vážený pane ", 0) == 0) bold_seen = run.bold && !run.italic;
    if (run.text.rfind("<vPříjmení-P15>", 0) == 0) italic_seen = run.italic && !run.bold;
  }
  EXPECT_TRUE(bold_seen);
  EXPECT_TRUE(italic_seen);

  // The merge fills the tag the editor wrote and keeps its formatting; the
  // page break is taken out of a template before a merge.
  rtf::TemplateGrid grid;
  // Row 0 holds the headers and column 0 the row numbers, which leaves two data rows. The tag
  // finds its column by the header "Příjmení" and pads the value to 15 characters, counted in
  // letters and not in UTF-8 bytes: "Dvořák" gets nine spaces, "Novák" ten.
  grid.cells = {{"Poř.", "Příjmení"}, {"1", "Novák"}, {"2", "Dvořák"}};
  const rtf::TemplateValues values(&grid, {}, rtf::TemplateClockNow());
  // The sample goes in as the body, between an empty first and last part; the body is repeated for
  // each data row, hence the two copies counted at the end.
  const std::string merged = rtf::MergeTemplateParts(rtf::TemplateParts{"", std::string(rtf), ""}, grid, values);
  QTextDocument out;
  ReadRtfIntoDocument(merged, out);
  const std::string got = Describe(out);
  EXPECT_NE(got.find("\"Dvořák         \" font=Times New Roman pt=10 i bg#ffff00"), std::string::npos) << got;
  EXPECT_NE(got.find("\"Novák          \" font=Times New Roman pt=10 i bg#ffff00"), std::string::npos) << got;
  EXPECT_LT(got.find("Dvořák"), got.find("Novák")) << "the last row's copy comes first";
  EXPECT_EQ(got.find(" page"), std::string::npos) << got;
  EXPECT_EQ(out.toPlainText().count(QString::fromUtf8("Obrázek")), 2);
}

// Compares the complete description, so text that leaks out of the font table, the style sheet,
// the title or a field's instruction shows up as an extra run.
TEST(TemplateRtfConverter, ReadsWhatWordProcessorsWrite) {
  App();
  // Font table with character sets, colour table with the automatic entry,
  // \'xx in the code page, \uN with its fallback, destinations that carry
  // no text, a field's result, old-style bullets and a picture inside
  // \shppict with its \nonshppict alternative.
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  TestPicture().save(&buf, "PNG");
  const std::string hex = png.toHex().toStdString();
  // Sizes in this text: \fs28 is in half points, so 14 pt; \sa200 and \tx2000 are twips, so 13 and
  // 133 pixels; \picwgoal600 gives 40. \cf1 is the first colour after the automatic entry, green,
  // and \cf0 returns to no colour. \tqr applies only to the \tx5000 after it.
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029{\\fonttbl{\\f0\\fswiss\\fcharset238{\\*\\panose 020b}Arial;}"
      "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
      "{\\colortbl ;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}\r\n"
      "{\\stylesheet{\\s0 Normal;}}{\\*\\generator Riched20 10.0.19041}{\\info{\\title Nadpis}}\\viewkind4\\uc1\r\n"
      "\\pard\\sa200\\qc\\f0\\fs28\\cf1 P\\'f8\\'edjmen\\'ed \\b tu\\u269?n\\'e9\\b0\\par\r\n"
      "\\pard\\tx2000\\tqr\\tx5000\\f1\\fs20\\cf0 a\\tab b\\tab\\i c\\i0\\line d\\par\r\n"
      "{\\field{\\*\\fldinst{ PAGE }}{\\fldrslt{7}}} \\ul p\\ulnone\\strike s\\strike0\\super x\\nosupersub\\page\r\n"
      "\\pard{\\pntext\\f0\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 bod\\par\r\n"
      "\\pard{\\*\\shppict{\\pict{\\*\\picprop}\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450\r\n" +
      hex + "\r\n}}{\\nonshppict{\\pict\\wmetafile8 0102}}\\qr\\cf2 Praha\\par\r\n}";
  const std::string got = DescribeAfterReading(rtf);
  // Block 1 loses the spacing because of its \pard, while block 2 has none and keeps the tabs.
  // \pard leaves character formatting alone, so "bod" is still in Times New Roman. \page opens a
  // new paragraph that carries the break, the text of \pntext is dropped in favour of a real
  // bullet, and the last \par adds no empty block.
  EXPECT_EQ(got,
            "block 0 align=4 left=0 indent=0 right=0 top=0 bottom=13\n"
            "  \"Příjmení \" font=Arial pt=14 fg#008000\n"
            "  \"tučné\" font=Arial pt=14 b fg#008000\n"
            "block 1 align=1 left=0 indent=0 right=0 top=0 bottom=0 tab133/0 tab333/1\n"
            "  \"a\tb\t\" font=Times New Roman pt=10\n"
            "  \"c\" font=Times New Roman pt=10 i\n"
            "  \"<LS>d\" font=Times New Roman pt=10\n"
            "block 2 align=1 left=0 indent=0 right=0 top=0 bottom=0 tab133/0 tab333/1\n"
            "  \"7 \" font=Times New Roman pt=10\n"
            "  \"p\" font=Times New Roman pt=10 u\n"
            "  \"s\" font=Times New Roman pt=10 s\n"
            "  \"x\" font=Times New Roman pt=10 sup\n"
            "block 3 align=1 right=0 top=0 bottom=0 page bullet\n"
            "  \"bod\" font=Times New Roman pt=10\n"
            "block 4 align=2 left=0 indent=0 right=0 top=0 bottom=0\n"
            "  picture 40x30 pixels 4x3 centre #0000ff\n"
            "  \"Praha\" font=Times New Roman pt=10 fg#0000ff\n");
}

// Covers both fates of a picture: one Qt can decode is re-encoded as PNG, one it cannot is carried
// along as its source text.
TEST(TemplateRtfConverter, PicturesQtCannotDrawAreKeptAsTheyCame) {
  App();
  // A device-independent bitmap (a BMP file without its file header) is
  // shown; a metafile stands as a box of its size and is written back
  // byte for byte.
  QImage dib_source(3, 2, QImage::Format_RGB32);
  dib_source.fill(QColor(0, 128, 0));
  dib_source.setPixelColor(2, 1, QColor(255, 0, 0));
  QByteArray bmp;
  QBuffer buf(&bmp);
  buf.open(QIODevice::WriteOnly);
  ASSERT_TRUE(dib_source.save(&buf, "BMP"));
  // A BMP file starts with a 14-byte file header that \dibitmap data does not have.
  const std::string dib_hex = bmp.mid(14).toHex().toStdString();
  const std::string metafile = "{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720\r\n0100090000037a\r\n}";
  // The space after \pich2 is needed: without it the first digits of the hex data would be read as
  // part of the height. With no goal size the bitmap shows at its 3x2 pixels, while the metafile's
  // 1440 by 720 twips make a box of 96x48.
  const std::string rtf = "{\\rtf1\\ansi A{\\pict\\dibitmap0\\picw3\\pich2 " + dib_hex + "}B" + metafile + "C\\par}";
  QTextDocument doc;
  ReadRtfIntoDocument(rtf, doc);
  const std::string got = Describe(doc);
  EXPECT_NE(got.find("picture 3x2 pixels 3x2 centre #008000"), std::string::npos) << got;
  EXPECT_NE(got.find("picture 96x48 pixels 96x48"), std::string::npos) << got;
  // A, B and C, plus one object character for each of the two pictures; the closing \par adds
  // nothing.
  EXPECT_EQ(doc.toPlainText().size(), 5);
  const std::string written = DocumentToRtf(doc);
  EXPECT_NE(written.find(metafile), std::string::npos) << written;
  EXPECT_EQ(written.find("dibitmap"), std::string::npos) << "the bitmap goes out as PNG";
  QTextDocument again;
  ReadRtfIntoDocument(written, again);
  EXPECT_EQ(DocumentToRtf(again), written);
  EXPECT_EQ(core::RtfToPlainText(written), "ABC\n");
}

TEST(TemplateRtfConverter, SelectionTravelsAsRtfIntoAnotherDocument) {
  App();
  QTextDocument doc;
  BuildSample(doc);
  QTextCursor sel(&doc);
  sel.setPosition(7);  // inside "Vážený pane "
  // "Obrázek: " has nine characters and the picture counts as one, so offset 10 lies just behind
  // it. Changing that text in BuildSample moves this end.
  sel.setPosition(doc.findBlockByNumber(3).position() + 10, QTextCursor::KeepAnchor);  // past the picture
  const std::string rtf = SelectionToRtf(sel);

  QTextDocument target;
  // setPlainText also clears the undo history, so the undo below can only take back the paste.
  target.setPlainText("[]");
  QTextCursor at(&target);
  at.setPosition(1);
  InsertRtfAtCursor(rtf, at);
  const std::string got = Describe(target);
  // The selection crosses three paragraph ends. Its first and last paragraphs join the text around
  // the cursor, so "[" and "]" get no paragraphs of their own.
  EXPECT_EQ(target.blockCount(), 4);
  EXPECT_TRUE(target.toPlainText().startsWith(QString::fromUtf8("[pane <vPříjmení-P15>\npodtrženo2"))) << got;
  EXPECT_TRUE(target.toPlainText().endsWith(QChar(QChar::ObjectReplacementCharacter) + QString("]"))) << got;
  EXPECT_NE(got.find("\"pane \" font=Arial pt=14 b fg#ff0000"), std::string::npos) << got;
  EXPECT_NE(got.find("picture 40x30 pixels 4x3 centre #0000ff"), std::string::npos) << got;
  // One undo takes the whole paste away.
  target.undo();
  EXPECT_EQ(target.toPlainText(), "[]");
}

// Malformed input must neither crash nor hang, and the text that was read must survive writing and
// reading again. Only the text is compared, not the formatting.
TEST(TemplateRtfConverter, AnyBytesOpenWithoutCrash) {
  App();
  const std::string kCases[] = {
      "",
      "{\\rtf1",
      "{\\rtf1 text without end",
      "{\\rtf1 a}}}}}}}} b{{{",
      "{\\rtf1{\\fonttbl{\\f0 Broken",
      "{\\rtf1{\\colortbl;\\red999\\green-5\\blue;}\\cf1 x\\cf99 y\\highlight-3 z}",
      "{\\rtf1\\fs999999999 huge\\fs-4 neg\\li-99999999\\tx-5\\tx99999999 x}",
      "{\\rtf1{\\pict\\pngblip zz-not-hex 12345}{\\pict\\jpegblip}{\\pict\\pngblip 89504e47}}",
      "{\\rtf1\\u-1?\\u99999999 \\uc99\\u65 abc\\'\\'4\\'zz}",
      "{\\rtf1\\ls5{\\*\\pn\\pnlvlblt\\par\\page\\page\\par}",
      "{\\rtf1 \\bin5 \x01\x02\x03{}",
  };
  for (const std::string& bytes : kCases) {
    QTextDocument doc;
    ReadRtfIntoDocument(bytes, doc);
    // Even an empty QTextDocument has one block, so this holds for the empty input too.
    EXPECT_GE(doc.blockCount(), 1) << bytes;
    // What was read is written again and read again.
    QTextDocument again;
    ReadRtfIntoDocument(DocumentToRtf(doc), again);
    EXPECT_EQ(again.toPlainText(), doc.toPlainText()) << bytes;
  }
  {
    QTextDocument doc;
    // The text sits 20000 groups deep and the outermost group is never closed, so depth must not
    // exhaust the stack and the end of the input must end the open group.
    ReadRtfIntoDocument("{\\rtf1" + std::string(20000, '{') + "deep" + std::string(20000, '}'), doc);
    EXPECT_EQ(doc.toPlainText(), "deep");
  }
  {
    QTextDocument doc;
    // The spaces after \rtf1 and \b end the control words and are not text, so no blank precedes
    // "x".
    ReadRtfIntoDocument("{\\rtf1 \\b x}", doc);
    EXPECT_EQ(doc.toPlainText(), "x");
  }
  // Not RTF: the bytes come in as text, UTF-8 or else code page 1250.
  for (const auto& [bytes, text] : std::vector<std::pair<std::string, std::string>>{
           {"Dobrý den\nřádek", "Dobrý den\nřádek"}, {"P\xf8\xedjmen\xed", "Příjmení"}}) {
    // Byte F8 cannot occur in UTF-8, so the second input falls to code page 1250, where F8 is ř
    // and ED is í.
    QTextDocument doc;
    ReadRtfIntoDocument(bytes, doc);
    EXPECT_EQ(doc.toPlainText().toStdString(), text);
  }
  // With a fixed seed and plain remainders in place of a library distribution, every platform and
  // every run gets the same 300 inputs.
  std::mt19937 rng(90);
  std::string alphabet = "{}\\'*abcdefu0123456789 -;\r\n\x80\xe8";
  for (int round = 0; round < 300; ++round) {
    std::string bytes = "{\\rtf1";
    const int n = static_cast<int>(rng() % 400);
    for (int i = 0; i < n; ++i) bytes += alphabet[rng() % alphabet.size()];
    QTextDocument doc;
    ReadRtfIntoDocument(bytes, doc);
    QTextDocument again;
    ReadRtfIntoDocument(DocumentToRtf(doc), again);
    // ASSERT stops at the first failing round, so just one input is printed.
    ASSERT_EQ(again.toPlainText(), doc.toPlainText()) << bytes;
  }
}

TEST(TemplateRtfConverter, LibreOfficeReadsTheWrittenRtf) {
  App();
  // Where the program cannot be run the test is skipped, not failed.
  if (pel::testsupport::RunTool({"soffice", "--version"}).exit_code != 0) GTEST_SKIP() << "LibreOffice is not installed";
  QTextDocument doc;
  BuildSample(doc);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pel_rtf_converter_lo";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "sablona.rtf";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before LibreOffice opens it.
  std::ofstream(file, std::ios::binary) << DocumentToRtf(doc);
  const std::string text = pel::testsupport::DocumentAsText(file.string());
  // Removed before the first ASSERT, which would leave the function and the folder behind.
  std::filesystem::remove_all(dir);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("Vážený pane <vPříjmení-P15>"), std::string::npos) << text;
  EXPECT_NE(text.find("Ω€"), std::string::npos) << text;
  EXPECT_NE(text.find("druhý řádek"), std::string::npos) << text;
  // The page break: the picture's paragraph starts the second page.
  const std::size_t page = text.find('\f');
  // Has to be an ASSERT: with no form feed, page would be npos and the comparisons below would say
  // nothing.
  ASSERT_NE(page, std::string::npos) << text;
  EXPECT_LT(text.find("Jméno"), page);
  EXPECT_GT(text.find("Obrázek"), page);
  EXPECT_NE(text.find("druhá odrážka"), std::string::npos) << text;
}

}  // namespace
}  // namespace pel::printtemplates::window
