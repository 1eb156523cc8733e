// The engine's own PDF writer read back by the programs that receive its
// files: qpdf checks the structure, poppler extracts the text and shows the
// pages, each against the same pages drawn by Qt's PDF writer.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "reportengine/output/EmfPlayer.h"
#include "reportengine/output/PdfExport.h"
#include "reportengine/output/PdfPageWriter.h"
#include "reportengine/richtext/Radky.h"
#include "reportengine/tests/report_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"

namespace pel::reportengine {
namespace {

using namespace testing;

// What a poppler tool prints of a file.
std::string Output(const std::vector<std::string>& argv) { return testsupport::RunTool(argv).output; }

// The families of the fonts embedded for a page as pdffonts lists them
// (subset names without their tag), sorted.
std::vector<std::string> EmbeddedFamilies(const std::string& file, const std::string& page) {
  const std::string listed = Output({"pdffonts", "-f", page, "-l", page, file});
  std::vector<std::string> families;
  const std::regex family(R"(\n[A-Z]{6}\+(\w+))");
  for (auto it = std::sregex_iterator(listed.begin(), listed.end(), family); it != std::sregex_iterator(); ++it)
    families.push_back((*it)[1].str());
  std::sort(families.begin(), families.end());
  return families;
}

// The file passes qpdf's check without a warning, and poppler reads from it
// the text it reads from `other`; that text.
std::string CheckedTextAsIn(const std::string& file, const std::string& other) {
  const auto checked = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(checked.exit_code, 0) << checked.output;
  EXPECT_EQ(checked.output.find("WARNING"), std::string::npos) << checked.output;
  std::string text = Output({"pdftotext", "-q", file, "-"});
  EXPECT_EQ(text, Output({"pdftotext", "-q", other, "-"}));
  return text;
}

std::string SavePdfBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

// A page as pdftoppm shows it at `dpi` (72 unless told) in grey.
using Grey = testsupport::GreyPage;
Grey Shown(const std::string& pdf, int page, const std::string& stem, int dpi = 72) {
  Grey g = testsupport::PdfPageInGrey(pdf, page, dpi, stem);
  EXPECT_GT(g.width, 0) << "pdftoppm drew no page " << page << " of " << pdf;
  return g;
}

// The same pages drawn by Qt's PDF writer as the export drew them before
// it had a writer of its own.
std::string QtPdf(const TSestVystup& output, const std::vector<int>& pages, const TPdfExportSettings& s) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Point));
    QPainter painter(&writer);
    bool first = true;
    for (int page : pages) {
      if (!first) writer.newPage();
      first = false;
      painter.save();
      painter.translate(std::nearbyint(s.left_margin * 0.72) * 600 / 72.0, std::nearbyint(s.top_margin * 0.72) * 600 / 72.0);
      output.DrawPageOn(painter, page, output.print_background, 6.0);
      painter.restore();
    }
  }
  return bytes.toStdString();
}

// A writer of A4 pages into memory, as most cases here draw them.
struct A4Pages {
  QByteArray bytes;
  QBuffer buffer{&bytes};
  bool opened = buffer.open(QIODevice::WriteOnly);
  TPdfPageWriter writer{buffer, '5', 600};
  A4Pages() {
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    writer.SetPageSize(a4.width(), a4.height());
  }
};

// The same pages drawn by a painter on the engine's own writer, as the
// export drew them before it wrote them straight into the writer.
// `before_page`, when given, is told each page before it is drawn.
std::string PaintedPdf(const TSestVystup& output, const std::vector<int>& pages, const TPdfExportSettings& s,
                       const std::function<void(int)>& before_page = {}) {
  A4Pages a4;
  TPdfPageWriter& writer = a4.writer;
  const QByteArray& bytes = a4.bytes;
  QPainter painter;
  for (int page : pages) {
    if (before_page) before_page(page);
    EXPECT_TRUE(writer.NewPage());
    if (!painter.isActive()) {
      EXPECT_TRUE(painter.begin(&writer));
    }
    painter.save();
    painter.translate(std::nearbyint(s.left_margin * 0.72) * 600 / 72.0, std::nearbyint(s.top_margin * 0.72) * 600 / 72.0);
    output.DrawPageOn(painter, page, output.print_background, 6.0);
    painter.restore();
  }
  painter.end();
  EXPECT_TRUE(writer.Finish());
  return bytes.toStdString();
}

int CountOccurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The objects of a file as qpdf prints them, each one's text by its
// reference ("7 0 R").
std::map<std::string, std::string> Objects(const std::string& json) {
  std::map<std::string, std::string> objects;
  const std::regex head(R"re(\n    "(\d+ 0 R)": )re");
  std::string* last = nullptr;
  std::size_t from = 0;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), head); it != std::sregex_iterator(); ++it) {
    const auto at = static_cast<std::size_t>(it->position(0));
    if (last) *last = json.substr(from, at - from);
    last = &objects[(*it)[1].str()];
    from = at + static_cast<std::size_t>(it->length(0));
  }
  if (last) *last = json.substr(from);
  return objects;
}

// The text of each page's resource dictionary, in the order of the page
// objects' numbers: the page's own, or the object it names.
std::vector<std::string> PagesResources(const std::map<std::string, std::string>& objects) {
  std::vector<std::pair<int, std::string>> pages;
  const std::regex named(R"re("/Resources": "(\d+ 0 R)")re");
  for (const auto& [reference, text] : objects) {
    if (text.find("\"/Type\": \"/Page\"") == std::string::npos) continue;
    std::smatch by;
    const auto shared = std::regex_search(text, by, named) ? objects.find(by[1].str()) : objects.end();
    pages.emplace_back(std::stoi(reference), shared == objects.end() ? text : shared->second);
  }
  std::sort(pages.begin(), pages.end());
  std::vector<std::string> out;
  for (auto& page : pages) out.push_back(std::move(page.second));
  return out;
}

// Every stream of the file is as long as its dictionary says: its bytes
// end where the line before `endstream` begins (a reader takes a stream
// a byte too long without a word). Their count.
int ExpectStreamsAsLongAsSaid(const std::string& bytes) {
  const std::regex length(R"(/Length (\d+)>>\nstream\n)");
  int streams = 0;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), length); it != std::sregex_iterator(); ++it) {
    const auto end = static_cast<std::size_t>(it->position(0) + it->length(0)) + std::stoul((*it)[1].str());
    EXPECT_TRUE(end <= bytes.size() && bytes.compare(end, 11, "\nendstream\n") == 0) << "at " << it->position(0);
    ++streams;
  }
  return streams;
}

// The file holds one form object, and each of its `pages` pages names that
// form among its resources.
void ExpectOneFormDrawnByEachPage(const std::string& file, int pages) {
  const auto json = testsupport::RunTool({"qpdf", "--json=1", "--json-key=objects", file});
  ASSERT_EQ(json.exit_code, 0) << json.output;
  EXPECT_EQ(CountOccurrences(json.output, "\"/Subtype\": \"/Form\""), 1) << json.output;
  std::smatch form;
  ASSERT_TRUE(std::regex_search(json.output, form, std::regex(R"re("(/Fm\d+)": "(\d+ 0 R)")re"))) << json.output;
  const std::vector<std::string> resources = PagesResources(Objects(json.output));
  ASSERT_EQ(static_cast<int>(resources.size()), pages) << json.output;
  for (const std::string& named : resources)
    EXPECT_EQ(CountOccurrences(named, "\"" + form[1].str() + "\": \"" + form[2].str() + "\""), 1) << named;
}

// The pages of `ours` from `first` on as poppler shows those of `theirs`
// from `their_first` on, `pages` of them, at 72 per inch in grey: hardly a
// pixel further than anti-aliasing moves it (fewer than one in a thousand
// differ by more than an eighth of the scale, on the edges of glyphs and
// lines, or fewer than `far_share` of them) and the page on the whole as
// dark to a hundredth.
void ExpectPagesShownAlike(const std::string& ours, int first, const std::string& theirs, int their_first, int pages,
                           const std::string& stem, double far_share = 0.001, int dpi = 72) {
  for (int k = 0; k < pages; ++k) {
    SCOPED_TRACE(first + k);
    const Grey a = Shown(ours, first + k, stem + "a", dpi), b = Shown(theirs, their_first + k, stem + "b", dpi);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    ASSERT_FALSE(a.pixels.empty());
    long long far = 0, sum_a = 0, sum_b = 0;
    // Pointers, not the strings' operator[]: the pages run to millions of
    // pixels and the tests are built unoptimised.
    const auto* pa = reinterpret_cast<const unsigned char*>(a.pixels.data());
    const auto* pb = reinterpret_cast<const unsigned char*>(b.pixels.data());
    for (const auto* end = pa + a.pixels.size(); pa != end; ++pa, ++pb) {
      far += std::abs(*pa - *pb) > 32 ? 1 : 0;
      sum_a += 255 - *pa;
      sum_b += 255 - *pb;
    }
    EXPECT_LE(static_cast<double>(far) / static_cast<double>(a.pixels.size()), far_share) << far;
    EXPECT_NEAR(static_cast<double>(sum_a) / static_cast<double>(sum_b), 1.0, 0.01);
  }
}

// Each page of `ours` as poppler shows `theirs`'.
void ExpectShownAlike(const std::string& ours, const std::string& theirs, int pages, const std::string& stem,
                      double far_share = 0.001) {
  ExpectPagesShownAlike(ours, 1, theirs, 1, pages, stem, far_share);
}

// How far a page is from white, summed over its pixels.
long long Ink(const Grey& g) {
  long long sum = 0;
  for (const char c : g.pixels) sum += 255 - static_cast<unsigned char>(c);
  return sum;
}

// The output's first `pages` pages written into `file` by the file writer
// one by one, `per_page` told each page before it is drawn.
void WritePageByPage(const TSestVystup& output, const TPdfExportSettings& settings, int pages, const std::string& file,
                     const std::function<void(int)>& per_page) {
  TPdfFileWriter writer(settings);
  ASSERT_TRUE(writer.Begin(file));
  for (int i = 0; i < pages; ++i) {
    per_page(i);
    ASSERT_TRUE(writer.AddPage(output, i));
  }
  ASSERT_TRUE(writer.Finish());
}

// A page's elements made again in the same order, each text with lines of
// its own, as if laid out apart from the other pages' texts; `change` is
// given each copy with its place in the page, and false leaves it out.
// With `own_lines` false each copy shares the lines of the element it
// copies, and draws as it did.
void PlaceAgain(TSestVystup& output, int page, const std::function<bool(TVystPrvek&, std::size_t)>& change,
                bool own_lines = true) {
  TStranaPrvku& p = output.Page(page);
  std::vector<std::unique_ptr<TVystPrvek>> copies;
  for (std::size_t i = 0; i < p.Elements().size(); ++i) {
    const TVystPrvek& e = *p.Elements()[i];
    auto copy = std::make_unique<TVystPrvek>(e.definition, e.left, e.top, e.width, e.height);
    if (e.lines && own_lines) copy->SetLines(e.lines.get());
    if (e.lines && !own_lines) copy->ShareLines(e.lines);
    copy->first_line = e.first_line;
    copy->last_line = e.last_line;
    copy->rotated_text = e.rotated_text;
    if (e.picture) copy->SetPicture(*e.picture);
    copy->picture_name = e.picture_name;
    copy->has_picture = e.has_picture;
    if (change(*copy, i)) copies.push_back(std::move(copy));
  }
  p.Release();
  // Of elements drawn alike the one placed later is drawn first: placed
  // from the last one on, the copies are drawn in the order of those they
  // copy.
  for (auto it = copies.rbegin(); it != copies.rend(); ++it) p.InsertElement(std::move(*it));
}

// A number as the tools print it, with a point whatever the locale.
double Number(const std::string& text) {
  double v = std::numeric_limits<double>::quiet_NaN();
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// Words in a face at `size` device units (72 unless told) from (x, y) on,
// written straight into the page being drawn.
void DrawWords(TPdfPageWriter& writer, const QRawFont& raw, const QString& words, double x, double y,
               double size = 72) {
  const int face = writer.Face(raw);
  ASSERT_GE(face, 0);
  const QList<quint32> glyphs = raw.glyphIndexesForString(words);
  QList<QPointF> at;
  for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) {
    at.push_back(QPointF(x, y));
    x += advance.x() * size / raw.pixelSize();
  }
  writer.Glyphs(face, size, glyphs.constData(), at.constData(), static_cast<int>(glyphs.size()), qRgb(0, 0, 0));
}

// The operators of a content stream in their order: its numbers, names,
// strings and arrays' brackets left out.
std::vector<std::string> Operators(const std::string& content) {
  std::vector<std::string> ops;
  const auto delimiter = [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) || std::strchr("()<>[]{}/%", c) != nullptr;
  };
  for (std::size_t i = 0; i < content.size();) {
    const char c = content[i];
    if (c == '(') {
      for (int depth = 0; i < content.size(); ++i) {
        if (content[i] == '\\') {
          ++i;
        } else if (content[i] == '(') {
          ++depth;
        } else if (content[i] == ')' && --depth == 0) {
          ++i;
          break;
        }
      }
    } else if (c == '<' && i + 1 < content.size() && content[i + 1] != '<') {
      i = std::min(content.find('>', i), content.size());
    } else if (c == '/') {
      for (++i; i < content.size() && !delimiter(content[i]);) ++i;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'' || c == '"') {
      const std::size_t from = i;
      while (i < content.size() && !delimiter(content[i])) ++i;
      ops.push_back(content.substr(from, i - from));
    } else {
      ++i;
    }
  }
  return ops;
}

// Every content of the file (the pages' and the forms') keeps its texts
// in text objects that hold only what the format lets a text object hold,
// none of them left open or begun within another.
void ExpectTextObjectsWellFormed(const std::string& file, const std::string& stem) {
  const std::string plain = stem + "plain.pdf";
  const auto rewritten =
      testsupport::RunTool({"qpdf", "--qdf", "--object-streams=disable", "--stream-data=uncompress", file, plain});
  ASSERT_EQ(rewritten.exit_code, 0) << rewritten.output;
  std::ifstream in(plain, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  static const std::vector<std::string> kInText = {"Tf", "Tm", "Td", "TD", "T*", "TJ", "Tj", "'", "\"", "Tc", "Tw",
                                                   "Tz", "TL", "Tr", "Ts", "rg", "RG", "g", "G", "k", "K", "w", "J",
                                                   "j", "M", "d", "gs"};
  int contents = 0;
  for (std::size_t at = bytes.find("\nstream\n"); at != std::string::npos; at = bytes.find("\nstream\n", at + 1)) {
    const std::size_t from = at + 8, to = bytes.find("\nendstream", from);
    ASSERT_NE(to, std::string::npos);
    const std::size_t head = bytes.rfind(" obj", at);
    const std::string dictionary = bytes.substr(head, at - head);
    // Fonts' programs and maps and pictures are no content.
    if (dictionary.find("/Length1") != std::string::npos || dictionary.find("/Image") != std::string::npos) continue;
    const std::string content = bytes.substr(from, to - from);
    if (content.find("begincmap") != std::string::npos) continue;
    ++contents;
    bool in_text = false;
    for (const std::string& op : Operators(content)) {
      SCOPED_TRACE(content);
      if (op == "BT") {
        EXPECT_FALSE(in_text);
        in_text = true;
      } else if (op == "ET") {
        EXPECT_TRUE(in_text);
        in_text = false;
      } else if (in_text) {
        EXPECT_TRUE(std::find(kInText.begin(), kInText.end(), op) != kInText.end()) << op;
      }
    }
    EXPECT_FALSE(in_text) << content;
  }
  EXPECT_GT(contents, 0);
}

class PdfPageWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetPageSettings();
  }
  void TearDown() override { ResetPageSettings(); }

  // Three pages of Czech texts in three faces and sizes, bold among them,
  // with a line, a frame and a turned text, and a coloured form picture
  // behind each page.
  // (A hairline, as the borders of texts, is no part of it: readers show
  // Qt's strokes of a device unit a whole pixel wide and the writer's own
  // filled ones at their width, as the page printed as a picture shows.)
  void MakeReport(int rows) {
    std::vector<std::vector<std::string>> data;
    for (int i = 1; i <= rows; ++i)
      data.push_back({std::to_string(i), "Žluťoučký kůň úpěl ďábelské ódy " + std::to_string(i)});
    report.SetData({"F0", "F1"}, {}, data);
    // A text turned a quarter round, cut to its box.
    std::string turned = TextLine("T", 1, "0", 740, 10, 40, 50, "Svislý nápis", 0, 0, "Arial", 10, 0);
    turned.replace(turned.rfind(",0,0,0,"), 7, ",0,90,0,");
    report.SetPredloha({turned, PageLine(826, 1169), SectionLine(osBody, 330),
                        TextLine("T", 2, "1", 10, 10, 600, 40, "", 0, 0, "Arial", 14, 1),
                        TextLine("T", 1, "0", 10, 60, 600, 30, "Příliš ŠČŘŽÝÁÍÉ ěščřžýáíé", 0, 0, "Times New Roman", 11, 0),
                        TextLine("T", 1, "0", 10, 100, 600, 30, "Částka: 12 345,67 Kč", 0, 0, "Courier New", 9, 0),
                        TextLine("T", 2, "0", 400, 100, 300, 30, "", 0, 0, "Arial", 8, 0),
                        "T,7,0,0,150,500,3,,2,0,0,8,15,0", "T,8,8,0,170,300,100,,2,12,0,15,11,0"});
    ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
    QImage image(300, 420, QImage::Format_RGB32);
    image.fill(QColor(230, 240, 255));
    {
      QPainter p(&image);
      p.fillRect(20, 20, 260, 30, QColor(120, 140, 200));
    }
    form.SetImage(image);
    report.output->SetBackground(&form, TRect{0, 0, 826, 1169}, true);
    settings.left_margin = 50;
    settings.top_margin = 50;
    for (int i = 0; i < report.output->PageCount(); ++i) settings.pages.push_back(i);
  }

  std::string Ours() {
    std::string bytes, error;
    EXPECT_TRUE(WritePdfExport(*report.output, settings, bytes, &error)) << error;
    return bytes;
  }

  samples::TempDir dir;
  TSestava report;
  TPicture form;
  TPdfExportSettings settings;
};

// The file passes qpdf's check, poppler takes from it the text Qt's file
// gave, diacritics, faces and sizes included, and shows each page as Qt's
// file shows it.
TEST_F(PdfPageWriterTest, ReadsBackAsQtsFileOfTheSamePages) {
  MakeReport(9);
  ASSERT_EQ(report.output->PageCount(), 3);
  const std::string ours = SavePdfBytes(dir.path() + "ours.pdf", Ours());
  const std::string qt = SavePdfBytes(dir.path() + "qt.pdf", QtPdf(*report.output, settings.pages, settings));

  const std::string text = CheckedTextAsIn(ours, qt);
  EXPECT_NE(text.find("Žluťoučký kůň úpěl ďábelské ódy 7"), std::string::npos) << text;
  EXPECT_NE(text.find("Příliš ŠČŘŽÝÁÍÉ ěščřžýáíé"), std::string::npos) << text;
  EXPECT_NE(text.find("Svislý nápis"), std::string::npos) << text;

  ExpectShownAlike(ours, qt, 3, dir.path());
}

// Stored metafile pages (a mail's attachment) come out as Qt's writer drew
// them played: the texts the player draws as text, each page at its size
// with the margins around it.
TEST_F(PdfPageWriterTest, MetafilePagesReadBackAsQtsFile) {
  MakeReport(9);
  settings.right_margin = 50;
  settings.bottom_margin = 50;
  std::vector<std::string> pages(3);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(report.output->WritePageMetafile(pages[static_cast<std::size_t>(i)], i, true));
  std::string bytes, error;
  ASSERT_TRUE(WriteMetafilePdf(pages, settings, bytes, &error)) << error;
  const std::string ours = SavePdfBytes(dir.path() + "ours.pdf", bytes);
  QByteArray drawn;
  QBuffer buffer(&drawn);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    QPainter painter;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EmfFrame frame;
      ASSERT_TRUE(ReadMetafileFrame(pages[i], frame));
      const QSizeF inches(frame.width / frame.dpi_x, frame.height / frame.dpi_y);
      writer.setPageLayout(QPageLayout(QPageSize((inches + QSizeF(1, 1)) * 72.0, QPageSize::Point),
                                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
      if (i == 0) {
        ASSERT_TRUE(painter.begin(&writer));
      } else {
        writer.newPage();
      }
      ASSERT_TRUE(PlayMetafile(painter, pages[i], QRectF(300, 300, inches.width() * 600, inches.height() * 600)));
    }
  }
  const std::string qt = SavePdfBytes(dir.path() + "qt.pdf", drawn.toStdString());
  const std::string text = CheckedTextAsIn(ours, qt);
  EXPECT_NE(text.find("Žluťoučký kůň úpěl ďábelské ódy 7"), std::string::npos) << text;
  ExpectShownAlike(ours, qt, 3, dir.path());
}

// The form behind every page is one image of the file, and each face one
// embedded font program, however many pages show them.
TEST_F(PdfPageWriterTest, APictureAndAFaceOnEveryPageAreWrittenOnce) {
  MakeReport(9);
  const std::string ours = SavePdfBytes(dir.path() + "ours.pdf", Ours());
  const auto json = testsupport::RunTool({"qpdf", "--json=1", "--json-key=objects", ours});
  ASSERT_EQ(json.exit_code, 0) << json.output;
  EXPECT_EQ(CountOccurrences(json.output, "\"/Subtype\": \"/Image\""), 1) << json.output;
  const std::string fonts = Output({"pdffonts", ours});
  // Three faces and the bold one, each embedded, a subset, with its
  // characters, drawn by its glyphs' numbers (the encoding every reader
  // maps through the characters).
  std::regex line(R"(\n[A-Z]{6}\+\S+\s+CID TrueType\s+Identity-H\s+yes yes yes)");
  EXPECT_EQ(std::distance(std::sregex_iterator(fonts.begin(), fonts.end(), line), std::sregex_iterator()), 4)
      << fonts;
  EXPECT_EQ(CountOccurrences(json.output, "/FontFile2"), 4);
}

// Every kind of element the page drawing writes straight into the writer
// comes out as a painter on the same writer drew it, to the pixel: dashed
// and wide lines, filled frames, round frames, ellipses, a bar code with
// its digits, a coloured text, and the texts a painter still draws (a
// turned one, an underlined one, one with a character the face lacks)
// between the others, which keep their pens and fills after them.
TEST_F(PdfPageWriterTest, WritesEveryKindAsAPainterOnTheWriterDrawsIt) {
  std::string red = TextLine("T", 1, "0", 420, 230, 300, 30, "Červený text", 0, 0, "Arial", 10, 0);
  red.replace(red.find(",Arial,10,0,"), 12, ",Arial,10,4,");
  std::string turned = TextLine("T", 1, "0", 740, 10, 40, 200, "Svislý nápis", 0, 15, "Arial", 10, 0);
  turned.replace(turned.rfind(",0,0,0,"), 7, ",0,90,0,");
  report.SetData({"F0"}, {}, NumberedRows(2));
  report.SetPredloha({PageLine(826, 1169), SectionLine(osBody, 700),
                      TextLine("T", 2, "0", 10, 10, 300, 30, "", 0, 15, "Arial", 12, 1),
                      "T,7,0,0,50,500,3,,1,4,1,8,15,0", "T,7,0,0,60,500,9,,4,0,0,10,15,0",
                      "T,8,8,0,80,200,50,,2,1,0,15,12,0", turned,
                      TextLine("T", 1, "0", 220, 80, 300, 30, "Podtržený řádek", 0, 15, "Arial", 10, 4),
                      "T,9,9,300,150,200,50,,1,0,0,15,11,0",
                      TextLine("T", 1, "0", 10, 230, 400, 30, "Znak 漢 mimo písmo", 0, 15, "Arial", 10, 0),
                      "T,10,10,0,280,200,50,,3,2,0,15,14,0", red,
                      "T,12,0,10,350,300,80,,12,0,14,48,15,0,\"400638133393\",0,0,0,\"\",0,\"\""});
  ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(report.output->PageCount(), 2);
  settings.left_margin = 50;
  settings.top_margin = 50;
  settings.pages = {0, 1};
  const std::string ours = SavePdfBytes(dir.path() + "ours.pdf", Ours());
  const std::string painted = SavePdfBytes(dir.path() + "painted.pdf", PaintedPdf(*report.output, settings.pages, settings));
  const std::string text = CheckedTextAsIn(ours, painted);
  EXPECT_NE(text.find("Podtržený řádek"), std::string::npos) << text;
  EXPECT_NE(text.find("4 006381 333931"), std::string::npos) << text;
  ExpectShownAlike(ours, painted, 2, dir.path(), 0.0);
}

// The elements every page draws alike (the texts, the line and the frame
// of each row) are one form of the file, which each of the three pages
// draws: the pages show what they showed with the form drawn on each.
TEST_F(PdfPageWriterTest, ThePartEveryPageDrawsAlikeIsOneFormOfTheFile) {
  MakeReport(9);
  ASSERT_EQ(report.output->PageCount(), 3);
  const std::string ours = SavePdfBytes(dir.path() + "ours.pdf", Ours());
  ExpectOneFormDrawnByEachPage(ours, 3);
  const std::string painted = SavePdfBytes(dir.path() + "painted.pdf", PaintedPdf(*report.output, settings.pages, settings));
  EXPECT_EQ(Output({"pdftotext", "-q", ours, "-"}), Output({"pdftotext", "-q", painted, "-"}));
  ExpectShownAlike(ours, painted, 3, dir.path(), 0.0);
  // pdfminer lays out no text inside a form and reads its texts in the
  // order drawn: each text ends with a blank, so none runs into the next
  // (the row texts stand in the form, nine rows on three pages).
  const std::vector<std::string> words = testsupport::WordsOf(testsupport::PdfTextInEveryReader(ours).at("pdfminer"));
  for (const char* word : {"ěščřžýáíé", "Částka:", "Kč"})
    EXPECT_EQ(std::count(words.begin(), words.end(), std::string(word)), 9) << word;  // one a row
}

// A first page whose texts were laid out apart from the later pages' (a
// run lays out what it keeps from its second page on) but draw alike
// draws the later pages' form: the file holds one form, which all three
// pages draw, and the pages show what they showed before.
TEST_F(PdfPageWriterTest, AFirstPageLaidOutApartDrawsTheFormOfTheLaterPages) {
  MakeReport(9);
  ASSERT_EQ(report.output->PageCount(), 3);
  const std::string shared = SavePdfBytes(dir.path() + "shared.pdf", Ours());
  PlaceAgain(*report.output, 0, [](TVystPrvek&, std::size_t) { return true; });
  const std::string ours = SavePdfBytes(dir.path() + "ours.pdf", Ours());
  ExpectOneFormDrawnByEachPage(ours, 3);
  CheckedTextAsIn(ours, shared);
  ExpectShownAlike(ours, shared, 3, dir.path(), 0.0);
}

// A page whose part drawn alike on the others differs (an element of it
// left out or moved, laid out apart) draws what it holds, and the pages
// after it draw the form again: each page shows what a painter draws.
TEST_F(PdfPageWriterTest, APageWhoseFixedPartDiffersShowsItsOwn) {
  const struct {
    const char* name;
    std::function<bool(TVystPrvek&, std::size_t)> change;
  } cases[] = {
      {"a caption left out", [](TVystPrvek& e, std::size_t) { return e.Kind() != ekText || e.top > 400; }},
      {"a caption moved", [](TVystPrvek& e, std::size_t) {
         if (e.Kind() == ekText && e.top < 400) e.left += 40;
         return true;
       }},
      {"a frame moved down", [](TVystPrvek& e, std::size_t) {
         if (e.Kind() == ekFrame) e.top += 12;
         return true;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.pages.clear();
    MakeReport(9);
    ASSERT_EQ(report.output->PageCount(), 3);
    PlaceAgain(*report.output, 1, c.change);
    const std::string ours = SavePdfBytes(dir.path() + "ours.pdf", Ours());
    const std::string painted = SavePdfBytes(dir.path() + "painted.pdf", PaintedPdf(*report.output, settings.pages, settings));
    CheckedTextAsIn(ours, painted);
    ExpectShownAlike(ours, painted, 3, dir.path(), 0.0);
  }
}

// A member of the form whose definition changes between two pages written
// one by one (a report's event sets a frame's colours, or a caption's
// borders) is drawn on the later page as it reads then, though the page
// holds the very element the pages before held (a record a page: the
// captions, lines and frames stand at the same place on each, the one
// element placed first): each page shows what the writer draws of it
// alone, with no page before it to share a form with.
TEST_F(PdfPageWriterTest, AFormMemberWhoseDefinitionChangedIsDrawnAsItReadsNow) {
  const struct {
    const char* name;
    int kind;  // of the member changed
    std::function<void(TSiReportElement&)> change;
    bool inkier = true;  // the page is darker for the change
  } cases[] = {
      {"a frame filled in other colours", ekFrame,
       [](TSiReportElement& d) {
         d.line_colour = 0x0000FF;
         d.fill_style = 0;
         d.fill_colour = 0x00C000;
       }},
      {"a caption given borders", ekText,
       [](TSiReportElement& d) { d.element_flags |= efLeft | efTop | efRight | efBottom; }},
      {"a line drawn wider", ekLine, [](TSiReportElement& d) { d.line_width = 6; }},
      {"a frame's strokes whitened", ekFrame, [](TSiReportElement& d) { d.line_colour = 0xFFFFFF; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.pages.clear();
    report.SetData({"F0", "F1"}, {}, NumberedRows(3));
    report.SetPredloha({PageLine(826, 400), SectionLine(osBody, 330),
                        TextLine("T", 1, "0", 10, 10, 300, 30, "Výplatní lístek", 0, 0, "Arial", 12, 1),
                        TextLine("T", 1, "0", 10, 50, 300, 30, "Příjmení a jméno", 0, 0, "Arial", 10, 0),
                        TextLine("T", 1, "0", 10, 90, 300, 30, "Hrubá mzda", 0, 0, "Arial", 10, 0),
                        TextLine("T", 1, "0", 10, 130, 300, 30, "Čistá mzda", 0, 0, "Times New Roman", 10, 0),
                        "T,7,0,0,170,700,3,,1,0,0,8,15,0", "T,7,0,0,185,700,3,,1,0,0,8,15,0",
                        "T,8,8,0,200,300,100,,2,12,0,15,11,0", "T,8,8,400,200,300,100,,2,12,0,15,11,0",
                        TextLine("T", 2, "1", 400, 10, 300, 30, "", 0, 0, "Arial", 10, 0)});
    ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(report.output->PageCount(), 3);
    TSiReportElement* member = nullptr;
    for (const auto& e : report.output->Page(2).Elements())
      if (e->Kind() == c.kind && e->IsShared() && !member) member = e->definition;
    ASSERT_NE(member, nullptr);
    ASSERT_TRUE(report.output->Page(2).Elements().front()->IsShared());
    const auto alone = [&](int page, const std::string& name) {
      settings.pages = {page};
      return SavePdfBytes(dir.path() + name, Ours());
    };
    const std::string first = alone(0, "first.pdf"), second = alone(1, "second.pdf");
    TPdfFileWriter writer(settings);
    const std::string ours = dir.path() + "ours.pdf";
    ASSERT_TRUE(writer.Begin(ours));
    ASSERT_TRUE(writer.AddPage(*report.output, 0));
    ASSERT_TRUE(writer.AddPage(*report.output, 1));
    const std::string unchanged = alone(2, "unchanged.pdf");
    c.change(*member);
    const std::string third = alone(2, "third.pdf");
    ASSERT_TRUE(writer.AddPage(*report.output, 2));
    ASSERT_TRUE(writer.Finish());
    const auto checked = testsupport::RunTool({"qpdf", "--check", ours});
    EXPECT_EQ(checked.exit_code, 0) << checked.output;
    ExpectPagesShownAlike(ours, 1, first, 1, 1, dir.path(), 0.0);
    ExpectPagesShownAlike(ours, 2, second, 1, 1, dir.path(), 0.0);
    ExpectPagesShownAlike(ours, 3, third, 1, 1, dir.path(), 0.0);
    // The change shows: the frame is filled now, the caption framed.
    EXPECT_TRUE(Shown(third, 1, dir.path() + "c").pixels != Shown(unchanged, 1, dir.path() + "d").pixels);
    if (c.inkier) {
      EXPECT_GT(Ink(Shown(ours, 3, dir.path() + "c")), Ink(Shown(ours, 2, dir.path() + "d")));
    }
    if (c.inkier && c.kind == ekFrame) {
      EXPECT_GT(Ink(Shown(ours, 3, dir.path() + "c")), Ink(Shown(ours, 2, dir.path() + "d")) * 11 / 10);
    }
  }
}

// Captions the form cannot take (drawn after a figure near them) that
// stand as on the pages before are drawn once into a form of their own,
// which the later pages draw while they look the same: a page where one
// of them reads another text, is given borders or is left out, or where
// the figure drawn before them is of another colour, shows what a painter
// draws of it, and so do the pages after it.
TEST_F(PdfPageWriterTest, CaptionsStandingAsOnThePagesBeforeAreDrawnOnceAndEachPageAsItReads) {
  std::string red = TextLine("T", 1, "0", 10, 130, 300, 30, "Čistá mzda", 0, 0, "Arial", 10, 0);
  red.replace(red.find("Arial,10,0,"), 11, "Arial,10,9,");  // red
  const std::vector<std::string> lines = {
      PageLine(826, 400), SectionLine(osBody, 330),
      TextLine("T", 1, "0", 10, 10, 300, 30, "Výplatní lístek", 0, 0, "Arial", 12, 1),
      TextLine("T", 1, "0", 10, 50, 300, 30, "Příjmení a jméno", 0, 0, "Arial", 10, 0),
      TextLine("T", 1, "0", 10, 90, 300, 30, "Hrubá mzda", 0, 0, "Arial", 10, 0), red,
      "T,7,0,0,170,700,3,,1,0,0,8,15,0", "T,7,0,0,185,700,3,,1,0,0,8,15,0",
      "T,8,8,0,200,300,100,,2,12,0,15,11,0", "T,8,8,400,200,300,100,,2,12,0,15,11,0",
      TextLine("T", 2, "1", 400, 10, 380, 30, "", 0, 0, "Arial", 10, 0),
      TextLine("T", 1, "0", 400, 42, 180, 30, "Srážky celkem", 0, 0, "Arial", 10, 0),
      TextLine("T", 1, "0", 590, 42, 190, 30, "Zálohy a doplatky", 0, 0, "Times New Roman", 10, 0),
      TextLine("T", 1, "0", 400, 74, 380, 30, "Částka k výplatě na účet", 0, 0, "Arial", 10, 0)};
  constexpr int kPages = 9, kChanged = 5;
  // The place on the changed page of the text that holds `part` (its
  // letters plain: a text's bytes are Windows-1250).
  const auto caption = [&](const std::string& part) -> std::size_t {
    const auto& elements = report.output->Page(kChanged).Elements();
    for (std::size_t i = 0; i < elements.size(); ++i)
      if (elements[i]->IsTextElement() && elements[i]->Text().find(part) != std::string::npos) return i;
    ADD_FAILURE() << part;
    return 0;
  };
  const auto place_again = [&](const std::function<void(TVystPrvek&, std::size_t)>& change, std::size_t left_out) {
    PlaceAgain(*report.output, kChanged, [&](TVystPrvek& e, std::size_t i) {
      change(e, i);
      return i != left_out;
    }, false);
  };
  const std::size_t none = static_cast<std::size_t>(-1);
  const struct {
    const char* name;
    std::function<void()> before;       // the changed page, once laid out
    std::function<void(int)> per_page;  // told each page before it is drawn
  } cases[] = {
      {"nothing changes", [] {}, [](int) {}},
      {"a caption reads another text",
       [&] {
         const std::size_t at = caption("lohy");
         const auto other = report.output->Page(kChanged).Elements()[caption("platn")]->lines;
         place_again([&](TVystPrvek& e, std::size_t i) { if (i == at) e.ShareLines(other); }, none);
       },
       [](int) {}},
      {"a caption given borders", [] {},
       [&](int page) {
         TSiReportElement* d = report.output->Page(kChanged).Elements()[caption("Sr")]->definition;
         if (page == kChanged) d->element_flags |= efLeft | efTop | efRight | efBottom;
         if (page == kChanged + 1) d->element_flags &= ~(efLeft | efTop | efRight | efBottom);
       }},
      {"a caption left out", [&] { place_again([](TVystPrvek&, std::size_t) {}, caption("Sr")); },
       [](int) {}},
      {"the figure before the captions in red",
       [&] {
         const auto red_lines = report.output->Page(kChanged).Elements()[caption("ist")]->lines;
         const std::size_t figure = caption("Jm");
         place_again([&](TVystPrvek& e, std::size_t i) { if (i == figure) e.ShareLines(red_lines); }, none);
       },
       [](int) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    report.SetData({"F0", "F1"}, {}, NumberedRows(kPages));
    report.SetPredloha(lines);
    ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(report.output->PageCount(), kPages);
    c.before();
    settings.pages.clear();
    for (int i = 0; i < kPages; ++i) settings.pages.push_back(i);
    const std::string ours = dir.path() + "ours.pdf";
    ASSERT_NO_FATAL_FAILURE(WritePageByPage(*report.output, settings, kPages, ours, c.per_page));
    const std::string painted =
        SavePdfBytes(dir.path() + "painted.pdf", PaintedPdf(*report.output, settings.pages, settings, c.per_page));
    CheckedTextAsIn(ours, painted);
    ExpectShownAlike(ours, painted, kPages, dir.path(), 0.0);
    // The changed page and the one after it fine enough to show a border
    // of a device unit.
    ExpectPagesShownAlike(ours, kChanged + 1, painted, kChanged + 1, 2, dir.path(), 0.0, 300);
    // The captions were drawn once into a form besides the page's own.
    const auto json = testsupport::RunTool({"qpdf", "--json=1", "--json-key=objects", ours});
    EXPECT_GE(CountOccurrences(json.output, "\"/Subtype\": \"/Form\""), 2);
  }
}

// Members of the form whose definitions change and change back over a
// run of pages written one by one (a report's events recolouring a frame
// on some pages, widening a line from a page on, framing a caption on
// two pages apart), or a page laid out apart and shorter by an element
// between pages whose members stand: each page shows what a painter draws
// of it as its definitions read then, the pages after a change as well
// as those after its undoing.
TEST_F(PdfPageWriterTest, MembersChangingAndChangingBackShowOnEachPageAsTheyReadThen) {
  const std::vector<std::string> lines = {
      PageLine(826, 400), SectionLine(osBody, 330),
      TextLine("T", 1, "0", 10, 10, 300, 30, "Výplatní lístek", 0, 0, "Arial", 12, 1),
      TextLine("T", 1, "0", 10, 50, 300, 30, "Příjmení a jméno", 0, 0, "Arial", 10, 0),
      TextLine("T", 1, "0", 10, 90, 300, 30, "Hrubá mzda", 0, 0, "Arial", 10, 0),
      TextLine("T", 1, "0", 10, 130, 300, 30, "Čistá mzda", 0, 0, "Times New Roman", 10, 0),
      TextLine("T", 1, "0", 400, 74, 380, 30, "Srážky celkem", 0, 0, "Arial", 10, 0),
      TextLine("T", 1, "0", 400, 106, 380, 30, "Zálohy a doplatky", 0, 0, "Arial", 10, 0),
      "T,7,0,0,170,700,3,,1,0,0,8,15,0", "T,7,0,0,185,700,3,,1,0,0,8,15,0",
      "T,8,8,0,200,300,100,,2,12,0,15,11,0", "T,8,8,400,200,300,100,,2,12,0,15,11,0",
      TextLine("T", 2, "1", 400, 10, 380, 30, "", 0, 0, "Arial", 10, 0),
      TextLine("T", 1, "0", 400, 42, 380, 30, "Částka k výplatě", 0, 0, "Arial", 10, 0)};
  constexpr int kPages = 8;
  // The definition of the first shared element of `kind` on the last page
  // (a member of the form every page draws).
  const auto member = [&](int kind) -> TSiReportElement* {
    for (const auto& e : report.output->Page(kPages - 1).Elements())
      if (e->Kind() == kind && e->IsShared()) return e->definition;
    ADD_FAILURE() << kind;
    return nullptr;
  };
  const struct {
    const char* name;
    std::function<void(int)> per_page;  // told each page before it is drawn
    int laid_out_apart = -1;            // a page made again without its last element
  } cases[] = {
      {"a frame recoloured on one page and back on the next",
       [&](int page) {
         TSiReportElement* d = member(ekFrame);
         static std::uint32_t line_colour = 0, fill_colour = 0;
         static int fill_style = 0;
         if (page == 3) {
           line_colour = d->line_colour;
           fill_style = d->fill_style;
           fill_colour = d->fill_colour;
           d->line_colour = 0x0000FF;
           d->fill_style = 0;
           d->fill_colour = 0x00C000;
         }
         if (page == 4) {
           d->line_colour = line_colour;
           d->fill_style = fill_style;
           d->fill_colour = fill_colour;
         }
       }},
      {"a line widened from a page on", [&](int page) { if (page == 2) member(ekLine)->line_width = 6; }},
      {"a caption framed on two pages apart",
       [&](int page) {
         TSiReportElement* d = member(ekText);
         if (page == 2 || page == 5) d->element_flags |= efLeft | efTop | efRight | efBottom;
         if (page == 3 || page == 6) d->element_flags &= ~(efLeft | efTop | efRight | efBottom);
       }},
      {"a frame's fill changed on every other page",
       [&](int page) {
         TSiReportElement* d = member(ekFrame);
         d->fill_style = 0;
         d->fill_colour = page % 2 ? 0x00C000 : 0xFFFFFF;
       }},
      {"a page laid out apart one element shorter", [](int) {}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    report.SetData({"F0", "F1"}, {}, NumberedRows(kPages));
    report.SetPredloha(lines);
    ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(report.output->PageCount(), kPages);
    if (c.laid_out_apart >= 0) {
      const std::size_t last = report.output->Page(c.laid_out_apart).Elements().size() - 1;
      PlaceAgain(*report.output, c.laid_out_apart, [&](TVystPrvek&, std::size_t i) { return i != last; }, false);
    }
    settings.pages.clear();
    for (int i = 0; i < kPages; ++i) settings.pages.push_back(i);
    const std::string ours = dir.path() + "ours.pdf";
    ASSERT_NO_FATAL_FAILURE(WritePageByPage(*report.output, settings, kPages, ours, c.per_page));
    // The definitions as they read before the first page, for the painter.
    report.SetPredloha(lines);
    ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
    if (c.laid_out_apart >= 0) {
      const std::size_t last = report.output->Page(c.laid_out_apart).Elements().size() - 1;
      PlaceAgain(*report.output, c.laid_out_apart, [&](TVystPrvek&, std::size_t i) { return i != last; }, false);
    }
    const std::string painted =
        SavePdfBytes(dir.path() + "painted.pdf", PaintedPdf(*report.output, settings.pages, settings, c.per_page));
    CheckedTextAsIn(ours, painted);
    // Fine enough to show a border of a device unit.
    ExpectPagesShownAlike(ours, 1, painted, 1, kPages, dir.path(), 0.0, 300);
    // The pages drew the form of their members.
    const auto json = testsupport::RunTool({"qpdf", "--json=1", "--json-key=objects", ours});
    EXPECT_GE(CountOccurrences(json.output, "\"/Subtype\": \"/Form\""), 1);
  }
}

// Characters far up the basic plane (the face's map is read only as far
// as the glyphs drawn need it) and those whose glyphs' codes a string has
// to escape (brackets, a backslash, line ends) read back as Qt's file
// gives them.
TEST_F(PdfPageWriterTest, CharactersFarUpThePlaneAndEscapedCodesReadBack) {
  report.SetData({"F0"}, {},
                 {{"Srdce \u2665, úsměv \u263A, \u20AC a \u03A9"}, {"Hvězdička * apostrof ' a EFy (\\)"}});
  report.SetPredloha({PageLine(826, 1169), SectionLine(osBody, 60),
                      TextLine("T", 2, "0", 10, 10, 700, 40, "", 0, 0, "Arial", 12, 0)});
  ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
  settings.pages = {0};
  const std::string ours = SavePdfBytes(dir.path() + "ours.pdf", Ours());
  const std::string qt = SavePdfBytes(dir.path() + "qt.pdf", QtPdf(*report.output, settings.pages, settings));
  const std::string text = CheckedTextAsIn(ours, qt);
  EXPECT_NE(text.find("Srdce \u2665, úsměv \u263A, \u20AC a \u03A9"), std::string::npos) << text;
  EXPECT_NE(text.find("Hvězdička * apostrof ' a EFy (\\)"), std::string::npos) << text;
  // qpdf reads the strings of the pages' content as the format has them
  // (a line end not escaped is a line feed) and writes them again: the
  // text stays.
  const std::string rewritten = dir.path() + "rewritten.pdf";
  const auto qdf = testsupport::RunTool({"qpdf", "--qdf", "--object-streams=disable", ours, rewritten});
  EXPECT_EQ(qdf.exit_code, 0) << qdf.output;
  EXPECT_EQ(Output({"pdftotext", "-q", rewritten, "-"}), text);
}

// Texts drawn from their bytes straight into the page give the file the
// painter's drawing of the same pages gives, in every face and style: the
// same text where poppler lays it out and the same pictures. Each row is
// a varying field and a fixed text in each style (underlined among them);
// a row's text is plain, accented, of Windows-1250's signs, or holds
// characters outside the code page or the font.
TEST_F(PdfPageWriterTest, TextsDrawnFromTheirBytesAreThePaintersTexts) {
  const std::vector<std::string> texts = {"Mzda za prosinec 12 345,67 Kč", "Žluťoučký kůň úpěl ďábelské ódy",
                                          "ŠČŘŽÝÁÍÉ ďťň ĺŕľ őű äöü", "€ „uvozovky“ – pomlčka ‰ § ×",
                                          "Znak 漢 a Ω mimo kódy", "Jen ♥ a €"};
  std::vector<std::vector<std::string>> data;
  for (int round = 1; round <= 3; ++round)
    for (const auto& t : texts) data.push_back({t + " " + std::to_string(round)});
  report.SetData({"F0"}, {}, data);
  const std::vector<std::string> fonts = {"Arial", "Times New Roman", "Courier New"};
  std::vector<std::string> lines = {PageLine(826, 1169), SectionLine(osBody, 140)};
  for (int style = 0; style <= 4; ++style) {
    const std::string& font = fonts[static_cast<std::size_t>(style) % fonts.size()];
    const int top = 5 + style * 26;
    lines.push_back(TextLine("T", 2, "0", 10, top, 420, 24, "", 0, 0, font, 9 + style, style));
    lines.push_back(TextLine("T", 1, "0", 440, top, 380, 24, "Pevný text ěščřžýáíé " + std::to_string(style), 0, 0,
                             font, 8 + style, style));
  }
  report.SetPredloha(lines);
  ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
  const int pages = report.output->PageCount();
  ASSERT_GE(pages, 2);
  for (int i = 0; i < pages; ++i) settings.pages.push_back(i);
  const std::string ours = SavePdfBytes(dir.path() + "ours.pdf", Ours());
  const std::string painted = SavePdfBytes(dir.path() + "painted.pdf", PaintedPdf(*report.output, settings.pages, settings));
  const std::string text = CheckedTextAsIn(ours, painted);
  EXPECT_EQ(Output({"pdftotext", "-q", "-layout", ours, "-"}), Output({"pdftotext", "-q", "-layout", painted, "-"}));
  for (const std::string seen : {"Žluťoučký kůň úpěl ďábelské ódy 3", "ŠČŘŽÝÁÍÉ ďťň ĺŕľ őű äöü 2",
                                 "€ „uvozovky“ – pomlčka ‰ § × 1", "Pevný text ěščřžýáíé 4", "Mzda za prosinec"})
    EXPECT_NE(text.find(seen), std::string::npos) << seen << "\n" << text;
  ExpectShownAlike(ours, painted, pages, dir.path(), 0.0);
}

// A family drawn in several styles at several sizes is each style's face
// at each size, whichever style and size came first: the file's texts are
// the painter's, of the same size and weight where poppler shows them.
TEST_F(PdfPageWriterTest, AFamilyAtSeveralSizesAndStylesIsEachStylesFaceAtEachSize) {
  const struct {
    const char* font;
    int size, style;  // points; 1 bold, 2 italic
  } texts[] = {{"Arial", 12, 1}, {"Arial", 10, 0}, {"Arial", 14, 0}, {"Arial", 9, 1}, {"Arial", 11, 3},
               {"Arial", 16, 2}, {"Times New Roman", 13, 2}, {"Times New Roman", 8, 0}, {"Times New Roman", 15, 2}};
  std::vector<std::string> lines = {PageLine(826, 1169), SectionLine(osBody, 400)};
  int top = 5;
  for (const auto& t : texts) {
    lines.push_back(TextLine("T", 1, "0", 10, top, 800, 36,
                             "Mzda " + std::to_string(t.size) + " " + std::to_string(t.style) + " ěščřžýáíé 0123", 0, 0,
                             t.font, t.size, t.style));
    top += 40;
  }
  report.SetData({"F0"}, {}, {{"1"}});
  report.SetPredloha(lines);
  ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
  settings.pages = {0};
  const std::string ours = SavePdfBytes(dir.path() + "ours.pdf", Ours());
  const std::string painted = SavePdfBytes(dir.path() + "painted.pdf", PaintedPdf(*report.output, settings.pages, settings));
  CheckedTextAsIn(ours, painted);
  // Each word's box, the files' information aside.
  const auto boxes = [](const std::string& file) {
    const std::string all = Output({"pdftotext", "-q", "-bbox", file, "-"});
    return all.substr(std::min(all.find("<doc>"), all.size()));
  };
  EXPECT_EQ(boxes(ours), boxes(painted));
  ExpectShownAlike(ours, painted, 1, dir.path(), 0.0);
}

// A report of one page carries only the glyphs it shows: a small file.
TEST_F(PdfPageWriterTest, AOnePageReportStaysSmall) {
  MakeReport(1);
  ASSERT_EQ(report.output->PageCount(), 1);
  const std::string ours = Ours();
  EXPECT_LT(ours.size(), 60000u);
  const std::string qt = QtPdf(*report.output, settings.pages, settings);
  EXPECT_LT(ours.size(), qt.size() * 3 / 2);
}

// Pictures are told apart by their bytes, not by the objects holding them:
// a picture drawn again from a copy of its own is the same image of the
// file, one of other bytes is another, and a picture with transparent
// parts carries its mask.
TEST_F(PdfPageWriterTest, APictureOfTheSameBytesIsOneImage) {
  QImage form(64, 48, QImage::Format_RGB32);
  form.fill(QColor(200, 220, 255));
  QImage other = form.copy();
  other.setPixel(3, 3, qRgb(0, 0, 0));
  QImage clear(30, 30, QImage::Format_ARGB32);  // rows of 90 bytes, padded
  clear.fill(Qt::transparent);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TPdfPageWriter writer(buffer, '5', 600);
  QPainter painter;
  const QImage pages[] = {form, form.copy(), other, clear};
  for (const QImage& picture : pages) {
    ASSERT_TRUE(writer.NewPage());
    if (!painter.isActive()) {
      ASSERT_TRUE(painter.begin(&writer));
    }
    painter.drawImage(QRect(100, 100, 640, 480), picture);
  }
  painter.end();
  ASSERT_TRUE(writer.Finish());
  const std::string file = SavePdfBytes(dir.path() + "pictures.pdf", bytes.toStdString());
  const auto checked = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(checked.exit_code, 0) << checked.output;
  const auto json = testsupport::RunTool({"qpdf", "--json=1", "--json-key=objects", file});
  // The form, the other picture, the clear one and its mask.
  EXPECT_EQ(CountOccurrences(json.output, "\"/Subtype\": \"/Image\""), 4) << json.output;
  EXPECT_EQ(CountOccurrences(json.output, "\"/SMask\""), 1) << json.output;
  const auto images = testsupport::RunTool({"pdfimages", "-list", file});
  EXPECT_EQ(images.exit_code, 0) << images.output;
  // Each page shows its picture: the second page the first one's image.
  std::regex line(R"(\n\s*(\d)\s+\d+\s+image\s+(\d+)\s+(\d+))");
  std::vector<std::string> shown;
  for (auto it = std::sregex_iterator(images.output.begin(), images.output.end(), line); it != std::sregex_iterator(); ++it)
    shown.push_back((*it)[1].str() + ":" + (*it)[2].str() + "x" + (*it)[3].str());
  EXPECT_EQ(shown, (std::vector<std::string>{"1:64x48", "2:64x48", "3:64x48", "4:30x30"})) << images.output;
}

// Each page names among its resources the faces, forms and pictures it draws, each once, however
// the page before named them: a page naming another set than the one
// before (fewer, more, others, first drawn in another order) shows its
// texts in its own faces, one naming the same set as the one before shows
// them as well, and a form drawn on some pages is named by those alone.
TEST_F(PdfPageWriterTest, EachPageNamesTheFacesAndFormsItDraws) {
  const QRawFont sans = QRawFont::fromFont(QFont("Arial", 12));
  const QRawFont serif = QRawFont::fromFont(QFont("Times New Roman", 12));
  const QRawFont mono = QRawFont::fromFont(QFont("Courier New", 12));
  ASSERT_TRUE(sans.isValid() && serif.isValid() && mono.isValid());
  A4Pages a4;
  TPdfPageWriter& writer = a4.writer;
  const QByteArray& bytes = a4.bytes;
  const auto text = [&](const QRawFont& raw, const QString& words, double y) { DrawWords(writer, raw, words, 300, y); };
  struct Drawn {
    const QRawFont* raw;
    const char* words;
  };
  const struct {
    std::vector<Drawn> texts;
    bool form;
    std::vector<std::string> families;  // the faces the page names
  } pages[] = {
      {{{&sans, "Prvni bezpatkove"}}, true, {"LiberationMono", "LiberationSans"}},
      {{{&sans, "Druha bezpatkove"}, {&serif, "Druha patkove"}}, false, {"LiberationSans", "LiberationSerif"}},
      {{{&serif, "Treti patkove"}}, true, {"LiberationMono", "LiberationSerif"}},
      {{{&serif, "Ctvrta patkove"}}, true, {"LiberationMono", "LiberationSerif"}},
      {{{&mono, "Pata pismem stroje"}, {&sans, "Pata bezpatkove"}}, false, {"LiberationMono", "LiberationSans"}},
      {{{&sans, "Sesta bezpatkove"}}, false, {"LiberationSans"}},
      {{{&serif, "Sedma patkove"}}, false, {"LiberationSerif"}},
  };
  QImage picture(32, 24, QImage::Format_RGB32);
  picture.fill(QColor(40, 90, 160));
  int form = 0;
  for (const auto& page : pages) {
    ASSERT_TRUE(writer.NewPage());
    writer.Draw(QPointF(0, 0));
    if (form == 0) {
      writer.BeginForm();
      text(mono, "Formular v zahlavi", 300);
      form = writer.EndForm(true);
      ASSERT_GT(form, 0);
    }
    if (page.form) writer.UseForm(form);
    // A picture drawn twice on a page is named once.
    if (page.texts.size() == 2)
      for (const double x : {300.0, 1500.0}) writer.Image(QRectF(x, 4000, 600, 400), picture);
    double y = 1200;
    for (const Drawn& d : page.texts) text(*d.raw, d.words, y += 300);
  }
  ASSERT_TRUE(writer.Finish());
  const std::string file = SavePdfBytes(dir.path() + "named.pdf", bytes.toStdString());
  const auto checked = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(checked.exit_code, 0) << checked.output;
  EXPECT_EQ(checked.output.find("WARNING"), std::string::npos) << checked.output;
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    SCOPED_TRACE(i + 1);
    const std::string n = std::to_string(i + 1);
    const std::string shown = Output({"pdftotext", "-q", "-f", n, "-l", n, file, "-"});
    for (const Drawn& d : pages[i].texts) EXPECT_NE(shown.find(d.words), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Formular v zahlavi") != std::string::npos, pages[i].form) << shown;
    EXPECT_EQ(EmbeddedFamilies(file, n), pages[i].families);
  }
}

// Hundreds of pages, each naming one of a few sets of faces (a set named
// again after others, first named by a page of another size, named by
// the page before): each page names its own set and no other, shows its
// own text in its own faces at its own size, and the file's cross
// reference and page tree, written over several stretches, point at every
// object where it stands.
TEST_F(PdfPageWriterTest, PagesNamingSetsNamedBeforeEachShowTheirOwn) {
  const QRawFont sans = QRawFont::fromFont(QFont("Arial", 12));
  const QRawFont serif = QRawFont::fromFont(QFont("Times New Roman", 12));
  const QRawFont mono = QRawFont::fromFont(QFont("Courier New", 12));
  ASSERT_TRUE(sans.isValid() && serif.isValid() && mono.isValid());
  const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
  const QSizeF wide(a4.height(), a4.width());
  const struct {
    std::vector<const QRawFont*> faces;
    QSizeF size;
    std::vector<std::string> families;
  } cycle[] = {
      {{&sans}, a4, {"LiberationSans"}},
      {{&sans}, a4, {"LiberationSans"}},
      {{&serif}, a4, {"LiberationSerif"}},
      {{&sans}, a4, {"LiberationSans"}},
      {{&serif}, wide, {"LiberationSerif"}},
      {{&sans, &serif}, a4, {"LiberationSans", "LiberationSerif"}},
      {{&mono}, wide, {"LiberationMono"}},
      {{&serif, &sans}, a4, {"LiberationSans", "LiberationSerif"}},
  };
  constexpr int kPages = 600;
  const auto words = [](int page) { return "Strana " + std::to_string(page) + " konec"; };
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TPdfPageWriter writer(buffer, '5', 600);
  for (int i = 0; i < kPages; ++i) {
    const auto& page = cycle[static_cast<std::size_t>(i) % std::size(cycle)];
    writer.SetPageSize(page.size.width(), page.size.height());
    ASSERT_TRUE(writer.NewPage());
    writer.Draw(QPointF(0, 0));
    double y = 600;
    for (const QRawFont* face : page.faces) DrawWords(writer, *face, QString::fromStdString(words(i + 1)), 300, y += 300);
  }
  ASSERT_TRUE(writer.Finish());
  const std::string file = SavePdfBytes(dir.path() + "sets.pdf", bytes.toStdString());
  // A content for each page, and the faces' programs and maps.
  EXPECT_GE(ExpectStreamsAsLongAsSaid(bytes.toStdString()), kPages);
  const auto checked = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(checked.exit_code, 0) << checked.output;
  EXPECT_EQ(checked.output.find("WARNING"), std::string::npos) << checked.output;
  const auto json = testsupport::RunTool({"qpdf", "--json=1", "--json-key=objects", file});
  ASSERT_EQ(json.exit_code, 0) << json.output;
  const std::vector<std::string> resources = PagesResources(Objects(json.output));
  ASSERT_EQ(resources.size(), static_cast<std::size_t>(kPages));
  const std::string info = Output({"pdfinfo", "-f", "1", "-l", std::to_string(kPages), file});
  // Every page's text, pages parted by form feeds.
  const std::string text = Output({"pdftotext", "-q", "-layout", file, "-"});
  std::vector<std::string> shown;
  for (std::size_t from = 0, to; (to = text.find('\f', from)) != std::string::npos; from = to + 1)
    shown.push_back(text.substr(from, to - from));
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(kPages));
  const std::regex word(R"(Strana (\d+) konec)"), face(R"re("/F\d+": ")re");
  for (int i = 0; i < kPages; ++i) {
    SCOPED_TRACE(i + 1);
    const auto& page = cycle[static_cast<std::size_t>(i) % std::size(cycle)];
    const std::string n = std::to_string(i + 1);
    // Its own words, once for each face, and no other page's.
    std::vector<std::string> numbers;
    for (auto it = std::sregex_iterator(shown[static_cast<std::size_t>(i)].begin(), shown[static_cast<std::size_t>(i)].end(), word);
         it != std::sregex_iterator(); ++it)
      numbers.push_back((*it)[1].str());
    EXPECT_EQ(numbers, std::vector<std::string>(page.faces.size(), n)) << shown[static_cast<std::size_t>(i)];
    const std::string& named = resources[static_cast<std::size_t>(i)];
    EXPECT_EQ(std::distance(std::sregex_iterator(named.begin(), named.end(), face), std::sregex_iterator()),
              static_cast<std::ptrdiff_t>(page.families.size()))
        << named;
    std::smatch box;
    ASSERT_TRUE(std::regex_search(info, box, std::regex("Page +" + n + " size: +([\\d.]+) x ([\\d.]+) pts"))) << info;
    EXPECT_NEAR(Number(box[1].str()), page.size.width(), 0.01);
    EXPECT_NEAR(Number(box[2].str()), page.size.height(), 0.01);
    // The faces the reader finds, of the first cycle's pages and the last.
    if (i >= static_cast<int>(std::size(cycle)) && i < kPages - static_cast<int>(std::size(cycle))) continue;
    EXPECT_EQ(EmbeddedFamilies(file, n), page.families);
  }
}

// Texts written among other drawings stand as each stands drawn alone on
// a page of its own: in its face and size at its place, whatever was drawn
// before it (a text in the same face and size, one in another face or
// size, a line, a picture, a form made or drawn, a painter's turned text
// or clip, the drawing moved by a fraction of a unit); and the content
// keeps its texts in well-formed text objects.
TEST_F(PdfPageWriterTest, TextsAmongOtherDrawingsStandAsEachDrawnAlone) {
  const QRawFont sans = QRawFont::fromFont(QFont("Arial", 12));
  const QRawFont serif = QRawFont::fromFont(QFont("Times New Roman", 12));
  const QRawFont mono = QRawFont::fromFont(QFont("Courier New", 12));
  ASSERT_TRUE(sans.isValid() && serif.isValid() && mono.isValid());
  QImage picture(32, 24, QImage::Format_RGB32);
  picture.fill(QColor(40, 90, 160));
  enum Kind { kText, kLine, kPicture, kMadeForm, kDrawnForm, kTurned, kClip, kMove };
  const struct Step {
    Kind kind;
    const QRawFont* raw = nullptr;
    const char* words = "";
    double size = 72, x = 0, y = 0;
  } steps[] = {
      {kText, &sans, "Prvni", 72, 300, 600},
      {kText, &sans, "Druha", 72, 300, 900},
      {kText, &sans, "Treti", 72, 1300, 900},
      {kText, &serif, "Ctvrta", 72, 300, 1200},
      {kText, &serif, "Pata", 100, 1300, 1200},
      {kLine},
      {kText, &serif, "Sesta", 100, 300, 1500},
      {kMadeForm, &mono, "Formular", 80, 300, 1800},
      {kText, &serif, "Sedma", 100, 1500, 1800},
      {kPicture},
      {kText, &serif, "Osma", 100, 300, 2100},
      {kMove, nullptr, "", 0, 12.5, 7.25},
      {kText, &sans, "Devata", 72, 300, 2400},
      {kText, &sans, "Desata", 72, 1300, 2400},
      {kTurned, &sans, "Svisle", 60, 4000, 3000},
      {kText, &sans, "Jedenacta", 72, 300, 2700},
      {kMove, nullptr, "", 0, 50, 40},
      {kClip},
      {kText, &sans, "Dvanacta", 72, 300, 3000},
      {kDrawnForm},
      {kText, &sans, "Trinacta", 72, 300, 3300},
  };
  A4Pages a4;
  TPdfPageWriter& writer = a4.writer;
  const QByteArray& bytes = a4.bytes;
  QPointF origin(0, 0);
  int form = 0;
  const auto painted = [&](const std::function<void(QPainter&)>& draw) {
    QPainter painter;
    ASSERT_TRUE(painter.begin(&writer));
    painter.translate(origin);
    draw(painter);
    painter.end();
    writer.Draw(origin);
  };
  const auto text = [&](const Step& step) {
    if (step.kind == kTurned) {
      painted([&](QPainter& p) {
        QFont font(step.raw->familyName());
        font.setPixelSize(static_cast<int>(step.size));
        p.setFont(font);
        p.translate(step.x, step.y);
        p.rotate(-90);
        p.drawText(QPointF(0, 0), QString::fromUtf8(step.words));
      });
      return;
    }
    if (step.kind == kMadeForm) {
      writer.BeginForm();
      DrawWords(writer, *step.raw, QString::fromUtf8(step.words), step.x, step.y, step.size);
      form = writer.EndForm(true);
      ASSERT_GT(form, 0);
      writer.UseForm(form);
      return;
    }
    DrawWords(writer, *step.raw, QString::fromUtf8(step.words), step.x, step.y, step.size);
  };
  // The first page draws every step, each page after it one text alone.
  ASSERT_TRUE(writer.NewPage());
  writer.Draw(origin);
  std::vector<std::pair<const Step*, QPointF>> texts;
  for (const Step& step : steps) {
    switch (step.kind) {
      case kText: case kMadeForm: case kTurned:
        text(step);
        texts.emplace_back(&step, origin);
        break;
      case kLine: {
        const QLineF line(200, 1000, 3000, 1000);
        writer.SetPen(QPen(Qt::black, 3));
        writer.Lines(&line, 1);
        break;
      }
      case kPicture: writer.Image(QRectF(3000, 1500, 600, 400), picture); break;
      case kDrawnForm: writer.UseForm(form); break;
      case kClip:
        painted([](QPainter& p) {
          p.setClipRect(QRect(100, 2800, 3000, 1000));
          p.fillRect(QRect(200, 3500, 400, 100), Qt::gray);
        });
        break;
      case kMove:
        origin = QPointF(step.x, step.y);
        writer.Draw(origin);
        break;
    }
  }
  for (const auto& [step, at] : texts) {
    ASSERT_TRUE(writer.NewPage());
    origin = at;
    writer.Draw(origin);
    text(*step);
  }
  ASSERT_TRUE(writer.Finish());
  const std::string file = SavePdfBytes(dir.path() + "among.pdf", bytes.toStdString());
  const auto checked = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(checked.exit_code, 0) << checked.output;
  EXPECT_EQ(checked.output.find("WARNING"), std::string::npos) << checked.output;
  ExpectTextObjectsWellFormed(file, dir.path());
  // The word's box as poppler finds it, to the millionth of a point.
  const auto box = [&](int page, const char* words) {
    const std::string n = std::to_string(page);
    const std::string all = Output({"pdftotext", "-q", "-bbox", "-f", n, "-l", n, file, "-"});
    std::smatch at;
    const bool found = std::regex_search(all, at, std::regex(std::string(R"re(<word ([^>]*)>)re") + words + "</word>"));
    return found ? at[1].str() : "no " + std::string(words) + " in\n" + all;
  };
  for (std::size_t k = 0; k < texts.size(); ++k) {
    SCOPED_TRACE(texts[k].first->words);
    EXPECT_EQ(box(1, texts[k].first->words), box(static_cast<int>(k) + 2, texts[k].first->words));
  }
}

// Glyphs are drawn by codes of one byte while the file has them and of
// two bytes after: a page whose glyphs a file drew first by two-byte codes
// (after a page of two hundred other glyphs) reads and shows as the same
// page drawn first in a file of its own, by one-byte codes; brackets, a
// backslash and the like among them.
TEST_F(PdfPageWriterTest, GlyphsDrawnByOneOrTwoByteCodesReadAndShowAlike) {
  const QRawFont sans = QRawFont::fromFont(QFont("Arial", 12));
  ASSERT_TRUE(sans.isValid());
  QString many;  // some two hundred letters of the Latin pages
  for (char16_t c = 0xC0; c < 0x180; ++c) {
    many += QChar(c);
    if (many.size() % 24 == 23) many += u' ';
  }
  const QString later = QString::fromUtf8("Mzda (hrubá) 12 345,67 Kč \\ [zálohy] {x} ~ 0123456789 !?");
  const auto write = [&](const std::vector<QString>& pages) {
    A4Pages a4;
    TPdfPageWriter& writer = a4.writer;
    const QByteArray& bytes = a4.bytes;
    for (const QString& text : pages) {
      EXPECT_TRUE(writer.NewPage());
      writer.Draw(QPointF(0, 0));
      double y = 600;
      for (const QString& line : text.split(u'\n')) DrawWords(writer, sans, line, 300, y += 200, 60);
    }
    EXPECT_TRUE(writer.Finish());
    return bytes.toStdString();
  };
  QString first;
  for (qsizetype at = 0; at < many.size(); at += 48) first += many.mid(at, 48) + u'\n';
  first.chop(1);
  const std::string both = SavePdfBytes(dir.path() + "both.pdf", write({first, later}));
  const std::string alone = SavePdfBytes(dir.path() + "alone.pdf", write({later}));
  for (const std::string& file : {both, alone}) {
    const auto checked = testsupport::RunTool({"qpdf", "--check", file});
    EXPECT_EQ(checked.exit_code, 0) << checked.output;
    EXPECT_EQ(checked.output.find("WARNING"), std::string::npos) << checked.output;
  }
  ExpectTextObjectsWellFormed(both, dir.path());
  const auto text = [](const std::string& file, int page) {
    const std::string n = std::to_string(page);
    return Output({"pdftotext", "-q", "-raw", "-f", n, "-l", n, file, "-"});
  };
  QString read_first = QString::fromStdString(text(both, 1));
  read_first.remove(u'\n').remove(u'\f');
  QString drawn_first = first;
  drawn_first.remove(u'\n');
  EXPECT_EQ(read_first.remove(u' ').toStdString(), drawn_first.remove(u' ').toStdString());
  EXPECT_EQ(text(both, 2), text(alone, 1));
  EXPECT_NE(text(alone, 1).find(later.toStdString()), std::string::npos) << text(alone, 1);
  const Grey a = Shown(both, 2, dir.path() + "a", 150), b = Shown(alone, 1, dir.path() + "b", 150);
  EXPECT_EQ(a.width, b.width);
  EXPECT_TRUE(!a.pixels.empty() && a.pixels == b.pixels);
}

// Glyphs placed off their own widths stand where they were placed when
// drawn as one run, as each drawn alone by its own matrix does: the
// adjustments the run writes keep up with the steps however the offsets
// add up over a long line (each under the half unit a glyph may stray,
// each over it, swinging about it, one wide gap).
TEST_F(PdfPageWriterTest, AGlyphRunOffItsWidthsStandsWhereItsGlyphsWerePlaced) {
  const QRawFont sans = QRawFont::fromFont(QFont("Arial", 12));
  ASSERT_TRUE(sans.isValid());
  const QList<quint32> word = sans.glyphIndexesForString(QStringLiteral("Hrubá mzda 12 345,67 Kč celkem"));
  const QList<QPointF> advances = sans.advancesForGlyphIndexes(word);
  constexpr double kSize = 72;
  // Where the glyph after glyph `i` stands beyond its own width, in
  // device units.
  const struct {
    const char* name;
    double (*beyond)(qsizetype i);
  } cases[] = {
      {"on their widths", [](qsizetype) { return 0.0; }},
      {"each a little past", [](qsizetype) { return 0.3; }},
      {"each a little short", [](qsizetype) { return -0.3; }},
      {"each well past", [](qsizetype) { return 3.0; }},
      {"swinging", [](qsizetype i) { return i % 2 ? 0.45 : -0.4; }},
      {"a wide gap", [](qsizetype i) { return i == 11 ? 700.0 : 0.2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QList<QPointF> places;
    double x = 250.5;
    for (qsizetype i = 0; i < word.size(); ++i) {
      places.push_back(QPointF(x, 900));
      x += advances[i].x() * kSize / sans.pixelSize() + c.beyond(i);
    }
    const auto write = [&](bool alone) {
      A4Pages a4;
      TPdfPageWriter& writer = a4.writer;
      const QByteArray& bytes = a4.bytes;
      EXPECT_TRUE(writer.NewPage());
      writer.Draw(QPointF(0, 0));
      const int face = writer.Face(sans);
      EXPECT_GE(face, 0);
      if (alone) {
        for (qsizetype i = 0; i < word.size(); ++i) writer.Glyphs(face, kSize, &word[i], &places[i], 1, qRgb(0, 0, 0));
      } else {
        writer.Glyphs(face, kSize, word.constData(), places.constData(), static_cast<int>(word.size()), qRgb(0, 0, 0));
      }
      EXPECT_TRUE(writer.Finish());
      return bytes.toStdString();
    };
    const std::string run = SavePdfBytes(dir.path() + "run.pdf", write(false));
    const std::string alone = SavePdfBytes(dir.path() + "alone.pdf", write(true));
    ExpectTextObjectsWellFormed(run, dir.path());
    ExpectPagesShownAlike(run, 1, alone, 1, 1, dir.path(), 0.0002, 150);
  }
}

// A glyph past the face's (a caller's glyph of another face) is drawn as
// the face's first, no glyph, as a reader draws a glyph the face lacks,
// wherever it stands in a run of glyphs: the page shows what a page with
// the first glyph in its place shows, and the glyphs around it read back.
TEST_F(PdfPageWriterTest, AGlyphPastTheFacesIsDrawnAsTheFacesFirst) {
  const QRawFont sans = QRawFont::fromFont(QFont("Arial", 12));
  ASSERT_TRUE(sans.isValid());
  const QList<quint32> word = sans.glyphIndexesForString(QStringLiteral("Mzda123"));
  ASSERT_EQ(word.size(), 7);
  // Pages of the word with the glyph at `at` replaced by `glyph` (kNone:
  // left out), each glyph at a fixed step from the one before, drawn once
  // and again (a face's codes are made when first drawn).
  constexpr quint32 kNone = 0xFFFFFFFF;
  const auto write = [&](qsizetype at, quint32 glyph) {
    A4Pages a4;
    TPdfPageWriter& writer = a4.writer;
    const QByteArray& bytes = a4.bytes;
    QList<quint32> glyphs;
    QList<QPointF> places;
    for (qsizetype i = 0; i < word.size(); ++i) {
      if (i == at && glyph == kNone) continue;
      glyphs.push_back(i == at ? glyph : word[i]);
      places.push_back(QPointF(300 + 60.0 * static_cast<double>(i), 800));
    }
    for (int page = 0; page < 2; ++page) {
      EXPECT_TRUE(writer.NewPage());
      writer.Draw(QPointF(0, 0));
      const int face = writer.Face(sans);
      EXPECT_GE(face, 0);
      writer.Glyphs(face, 72, glyphs.constData(), places.constData(), static_cast<int>(glyphs.size()), qRgb(0, 0, 0));
    }
    EXPECT_TRUE(writer.Finish());
    return bytes.toStdString();
  };
  const struct {
    const char* name;
    qsizetype at;
  } cases[] = {{"first of the run", 0}, {"amid it", 3}, {"last of it", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string past = SavePdfBytes(dir.path() + "past.pdf", write(c.at, 0xFFF0));
    const std::string first = SavePdfBytes(dir.path() + "first.pdf", write(c.at, 0));
    const auto checked = testsupport::RunTool({"qpdf", "--check", past});
    EXPECT_EQ(checked.exit_code, 0) << checked.output;
    EXPECT_EQ(checked.output.find("WARNING"), std::string::npos) << checked.output;
    const std::string read = Output({"pdftotext", "-q", "-raw", past, "-"});
    for (qsizetype i = 0; i < word.size(); ++i) {
      if (i != c.at) {
        EXPECT_NE(read.find(QStringLiteral("Mzda123").at(i).toLatin1()), std::string::npos) << read;
      }
    }
    // Placed by the same numbers, the glyphs' own widths aside.
    ExpectPagesShownAlike(past, 1, first, 1, 2, dir.path(), 0.001, 150);
  }
}

// Pages of other sizes in one file (as stored metafile pages are each of
// their own) each keep theirs: the box, and a text drawn near the page's
// foot stands at the foot of that page, however large the pages before
// and after it are.
TEST_F(PdfPageWriterTest, EachPageKeepsItsOwnSize) {
  const QRawFont sans = QRawFont::fromFont(QFont("Arial", 12));
  ASSERT_TRUE(sans.isValid());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TPdfPageWriter writer(buffer, '5', 600);
  const struct {
    double width, height;  // points
  } sizes[] = {{595.276, 841.89}, {841.89, 595.276}, {841.89, 595.276}, {419.528, 595.276}, {595.276, 841.89}};
  for (const auto& size : sizes) {
    writer.SetPageSize(size.width, size.height);
    ASSERT_TRUE(writer.NewPage());
    writer.Draw(QPointF(0, 0));
    // 100 points above the foot, a tenth of an inch in.
    DrawWords(writer, sans, "Pata stranky", 60, (size.height - 100) / 72 * 600);
  }
  ASSERT_TRUE(writer.Finish());
  const std::string file = SavePdfBytes(dir.path() + "sizes.pdf", bytes.toStdString());
  const auto checked = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(checked.exit_code, 0) << checked.output;
  const std::string info = Output({"pdfinfo", "-f", "1", "-l", std::to_string(std::size(sizes)), file});
  const std::regex word(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">Pata</word>)re");
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    SCOPED_TRACE(i + 1);
    const std::string n = std::to_string(i + 1);
    std::smatch box;
    ASSERT_TRUE(std::regex_search(info, box, std::regex("Page +" + n + " size: +([\\d.]+) x ([\\d.]+) pts"))) << info;
    EXPECT_NEAR(Number(box[1].str()), sizes[i].width, 0.01);
    EXPECT_NEAR(Number(box[2].str()), sizes[i].height, 0.01);
    // pdftotext gives a word's top from the page's top down.
    const std::string words = Output({"pdftotext", "-q", "-bbox", "-f", n, "-l", n, file, "-"});
    std::smatch at;
    ASSERT_TRUE(std::regex_search(words, at, word)) << words;
    EXPECT_NEAR(Number(at[1].str()), sizes[i].height - 100 - 12, 8) << words;
  }
}

// A writer given no page writes no file; a page begun without a painter
// is an empty page.
TEST_F(PdfPageWriterTest, NoPageIsNoFile) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    TPdfPageWriter writer(buffer, '5', 600);
    EXPECT_FALSE(writer.Finish());
    EXPECT_EQ(writer.PageCount(), 0);
  }
  {
    TPdfPageWriter writer(buffer, '5', 600);
    ASSERT_TRUE(writer.NewPage());
    EXPECT_EQ(writer.PageCount(), 1);  // the page being drawn counts
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(writer.PageCount(), 1);
  }
  const std::string file = SavePdfBytes(dir.path() + "blank.pdf", bytes.toStdString());
  const auto checked = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(checked.exit_code, 0) << checked.output;
}

}  // namespace
}  // namespace pel::reportengine
