// Printing a template's text page by page into QPrinter's PDF output: the
// pages, the header and footer texts, the border and the background picture
// read back from the file.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextDocument>

#include "printtemplates/output/TemplatePrint.h"
#include "printtemplates/output/tests/print_fixture.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::printtemplates::output {
namespace {

using namespace testing;
using rtf::TemplateSettings;

// Checks both results of the call: the margins it returns and the text it leaves in the fields. A
// raised margin is written back, so a top of "5" becomes "10", while "0015" counts as 15 and keeps
// its zeros.
TEST(TemplatePrint, MarginFieldsApplyWithTheirLimits) {
  struct Case {
    std::string left, right, top, bottom;
    AppliedMargins applied;
    std::string left_after, top_after, bottom_after;
  } cases[] = {
      {"10", "10", "10", "10", {10, 10, 10, 10}, "10", "10", "10"},
      {"0", "25", "5", "3", {0, 25, 10, 10}, "0", "10", "10"},  // top and bottom at least 10, left 0 allowed
      {"", "x", "", "40", {10, 10, 10, 40}, "", "", "40"},       // no number: 10, the field kept
      {"0015", "2", "12", "9", {15, 2, 12, 10}, "0015", "12", "10"},
  };
  for (const auto& c : cases) {
    TemplateSettings s;
    s.left_margin = c.left;
    s.right_margin = c.right;
    s.top_margin = c.top;
    s.bottom_margin = c.bottom;
    EXPECT_EQ(ApplyMarginFields(s), c.applied) << c.left << "/" << c.top;
    EXPECT_EQ(s.left_margin, c.left_after);
    EXPECT_EQ(s.top_margin, c.top_after);
    EXPECT_EQ(s.bottom_margin, c.bottom_after);
  }
}

TEST(TemplatePrint, HeaderFooterTextsByKind) {
  // A fixed moment makes the result repeatable. The expected date and time are formatted with the
  // default locale, so the test does not depend on the language of the machine.
  const QDateTime now(QDate(2026, 3, 7), QTime(14, 5, 9));
  const QLocale locale;
  EXPECT_EQ(HeaderFooterText(0, 3, now), QString());
  EXPECT_EQ(HeaderFooterText(1, 3, now), QStringLiteral("-3-"));
  EXPECT_EQ(HeaderFooterText(1, 12, now), QStringLiteral("-12-"));
  EXPECT_EQ(HeaderFooterText(2, 1, now), locale.toString(now.date(), QLocale::ShortFormat));
  EXPECT_EQ(HeaderFooterText(3, 1, now), locale.toString(now.date(), QLocale::ShortFormat) + " " +
                                             locale.toString(now.time(), QLocale::LongFormat));
  EXPECT_EQ(HeaderFooterText(4, 1, now), QString());  // the empty fifth entry
  // A kind below zero gives an empty text, just like 0 and 4, rather than an error.
  EXPECT_EQ(HeaderFooterText(-1, 1, now), QString());
}

// The marker is 15 characters long. In the first text it covers positions 1 to 15, "b" stands at
// 16 and the next marker begins at 17. A marker without its closing ">" does not count.
TEST(TemplatePrint, PageEndMarkersFoundFromTheStartOn) {
  EXPECT_EQ(FindPageEndMarkers(QStringLiteral("a<Konec stranky>b<Konec stranky>")), (std::vector<int>{1, 17}));
  EXPECT_EQ(FindPageEndMarkers(QStringLiteral("<Konec stranky><Konec stranky>")), (std::vector<int>{0, 15}));
  EXPECT_TRUE(FindPageEndMarkers(QStringLiteral("<Konec stranky")).empty());
  EXPECT_TRUE(FindPageEndMarkers(QString()).empty());
}

// Tests based on this print into real PDF files in a temporary folder and read the result back, so
// they check what reaches the paper and not only the return values.
class TemplatePrintPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    // A fatal failure in SetUp keeps the test body from running, so no test prints into a missing
    // folder.
    ASSERT_TRUE(dir.isValid());
  }

  // Prints into a new PDF file; answers its path (pages in `pages`).
  std::string Print(const QTextDocument& doc, const TemplateSettings& s, const QImage& picture = {},
                    double printer_margin_mm = 0, const AppliedMargins& m = {}) {
    // The counter gives each print its own file, so a test that prints several cases does not
    // overwrite an earlier one.
    const QString path = dir.filePath(QStringLiteral("out%1.pdf").arg(++files));
    auto printer = PdfPrinter(path, printer_margin_mm);
    // The output control as wide as an A4 page less the margins on a 96 ppi screen.
    const int control_px = static_cast<int>((210 - m.left - m.right) / 25.4 * 96) + 22;
    // With 10 mm left and right, the control width passed in is 190 / 25.4 * 96 = 718 pixels plus
    // 22, that is 740.
    const QRect rect = OutputPrintRectangle(*printer, m, control_px, 96);
    QString error;
    // The page count reported by the printing code is kept in the fixture, so that tests can
    // compare it with the count read from the file.
    pages = PrintRichText(*printer, doc, s, rect, picture, kPrintJobTitle, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return path.toStdString();
  }

  // Numbers the lines from 1 and puts no line break after the last, so Lines(2, "radek") gives
  // "radek1" and "radek2". The numbers let a test notice a lost or repeated line.
  static QString Lines(int n, const QString& word) {
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("%1%2").arg(word).arg(i);
    return lines.join('\n');
  }

  QTemporaryDir dir;
  int files = 0;
  int pages = 0;
};

TEST_F(TemplatePrintPdf, PageNumbersInTheFooterOnlyOnEveryPage) {
  TemplateSettings s;
  s.header_content = 0;  // "--"
  s.footer_content = 1;  // "Číslo stránky"
  s.footer_alignment = 2;
  auto doc = PlainDocument(Lines(150, "radek"));
  const std::string pdf = Print(*doc, s);
  ASSERT_TRUE(PdfChecks(pdf));
  const int n = PdfPageCount(pdf);
  // With a single page the test would say nothing about page ends or the numbers on later pages.
  ASSERT_GE(n, 2);
  EXPECT_EQ(pages, n);
  for (int p = 0; p < n; ++p) {
    const std::string number = "-" + std::to_string(p + 1) + "-";
    bool in_footer = false;
    for (const auto& w : PageWords(pdf, p)) {
      // Word positions come in points and are converted to millimetres. A4 is 297 mm high, so the
      // number has to begin below 282 mm.
      if (w.text == number) in_footer = w.y_min * kMmPerPoint > 297 - 15;
      // The header is switched off, so the first words belong at the 10 mm top margin. The limit
      // of 9 leaves one millimetre for rounding.
      EXPECT_GT(w.y_min * kMmPerPoint, 9.0) << "nothing above the top margin on page " << p + 1 << ": " << w.text;
    }
    EXPECT_TRUE(in_footer) << number;
  }
  // Every line printed once, in order, none lost at a page end.
  int last = 0;
  for (const auto& w : testsupport::PdfWords(pdf))
    if (w.text.rfind("radek", 0) == 0) {
      // The digits start after the five letters of "radek". Counting along with ++last makes a
      // lost, repeated or swapped line show up as a wrong number.
      EXPECT_EQ(std::stoi(w.text.substr(5)), ++last);
    }
  // Catches lines missing at the very end, which the comparison in the loop cannot see.
  EXPECT_EQ(last, 150);
}

TEST_F(TemplatePrintPdf, HeaderPlacedByItsAlignment) {
  struct Case {
    int alignment;
    double x_min_mm, x_max_mm;  // where the header word must lie
  } cases[] = {
      {0, 6.0, 30.0},     // "Vlevo": 100 printer pixels left of the print rectangle
      {1, 150.0, 202.5},  // "Vpravo": ends at the print rectangle's right edge (9 + 190 + 3 mm)
      {2, 80.0, 130.0},   // "Na střed"
  };
  const QDateTime now = QDateTime::currentDateTime();
  // The date serves only the failure message. The checks never compare it, so a print around
  // midnight does not fail.
  const std::string date = QLocale().toString(now.date(), QLocale::ShortFormat).toStdString();
  for (const auto& c : cases) {
    TemplateSettings s;
    s.header_content = 2;  // "Datum"
    s.header_alignment = c.alignment;
    auto doc = PlainDocument(QStringLiteral("text"));
    const std::string pdf = Print(*doc, s);
    bool seen = false;
    for (const auto& w : PageWords(pdf, 0)) {
      // Every word other than the body's belongs to the header. A short date may fall into several
      // words in some locales, and each of them has to lie within the limits.
      if (w.text == "text") continue;
      seen = true;
      EXPECT_GE(w.x_min * kMmPerPoint, c.x_min_mm) << c.alignment;
      EXPECT_LE(w.x_max * kMmPerPoint, c.x_max_mm) << c.alignment;
      EXPECT_LT(w.y_max * kMmPerPoint, 10.0) << "the header stands above the text";
    }
    EXPECT_TRUE(seen) << "header " << c.alignment << " (" << date << ")";
  }
}

TEST_F(TemplatePrintPdf, PageEndMarkersStartNewPages) {
  // Each inner list stands for one page, so the length of the outer list is also the expected page
  // count. Comparing words alone leaves line breaks unchecked; the cases show that those next to a
  // marker add no page of their own.
  struct Case {
    QString text;
    std::vector<std::vector<std::string>> pages;  // the words of each page
  } cases[] = {
      {QStringLiteral("Alfa\n<Konec stranky>\nBravo\nBravo2<Konec stranky>Charlie"),
       {{"Alfa"}, {"Bravo", "Bravo2"}, {"Charlie"}}},  // the text after the last marker is printed too
      {QStringLiteral("x<Konec stranky>\ny"), {{"x"}, {"y"}}},
      {QStringLiteral("<Konec stranky>Alfa"), {{"Alfa"}}},          // no empty first page
      {QStringLiteral("Alfa<Konec stranky>\n"), {{"Alfa"}}},       // nor an empty last one
      {QStringLiteral("Alfa\nBravo"), {{"Alfa", "Bravo"}}},         // no marker: the whole text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    TemplateSettings s;
    auto doc = PlainDocument(c.text);
    const std::string pdf = Print(*doc, s);
    ASSERT_TRUE(PdfChecks(pdf));
    // This has to stop the test on a mismatch, because the loop below reads the pages by index.
    ASSERT_EQ(PdfPageCount(pdf), static_cast<int>(c.pages.size()));
    EXPECT_EQ(pages, static_cast<int>(c.pages.size()));
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      std::vector<std::string> words;
      for (const auto& w : PageWords(pdf, static_cast<int>(p))) words.push_back(w.text);
      EXPECT_EQ(words, c.pages[p]) << "page " << p + 1;
    }
  }
}

// Even without text a page comes out, with its footer, so the page count never falls to zero for
// an empty template.
TEST_F(TemplatePrintPdf, EmptyTextGivesOnePage) {
  TemplateSettings s;
  s.footer_content = 1;
  auto doc = PlainDocument(QString());
  const std::string pdf = Print(*doc, s);
  EXPECT_TRUE(PdfChecks(pdf));
  EXPECT_EQ(PdfPageCount(pdf), 1);
  EXPECT_TRUE(PageHasWord(pdf, 0, "-1-"));
}

TEST_F(TemplatePrintPdf, PictureAndBorderAtTheirPlacesOnThePaper) {
  QImage picture(400, 200, QImage::Format_RGB32);
  picture.fill(QColor(255, 0, 0));
  // The second case gives the printer a 5 mm margin of its own and expects the same places, since
  // picture and border are measured from the edge of the paper. The third passes the picture too,
  // but with use_picture off it must not appear.
  struct Case {
    double printer_margin_mm;
    bool border;
    bool use_picture;
  } cases[] = {{0, true, true}, {5, true, true}, {0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printer_margin_mm);
    TemplateSettings s;
    s.border = c.border;
    s.use_picture = c.use_picture;
    s.picture_left = "15";
    s.picture_top = "20";
    s.picture_height = "40";
    // Rows of a wide letter put plenty of dark pixels over the picture for the check on drawing
    // order.
    auto doc = PlainDocument(Lines(30, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"));
    const std::string pdf = Print(*doc, s, picture, c.printer_margin_mm);
    ASSERT_TRUE(PdfChecks(pdf));
    const QImage page = RenderedPage(pdf, 1, dir.path());
    ASSERT_FALSE(page.isNull());
    const QRect red = RedBox(page);
    if (c.use_picture) {
      // 400 x 200 at 40 mm high: 80 mm wide, 15 and 20 mm from the paper's edges.
      EXPECT_NEAR(red.left() / kPixelsPerMm, 15, 0.5);
      EXPECT_NEAR(red.top() / kPixelsPerMm, 20, 0.5);
      EXPECT_NEAR(red.width() / kPixelsPerMm, 80, 0.5);
      EXPECT_NEAR(red.height() / kPixelsPerMm, 40, 0.5);
      // The text is drawn over the picture, not hidden under it.
      int dark = 0;
      for (int x = red.left(); x <= red.right(); ++x) dark += DarkInColumn(page, x, red.top(), red.bottom());
      EXPECT_GT(dark, 100);
    } else {
      EXPECT_TRUE(red.isEmpty());
    }
    // The border: the print rectangle's left edge, one millimetre left of the
    // 10 mm margin, looked at below the text down to the bottom margin.
    const int x = static_cast<int>(9 * kPixelsPerMm);
    const int y0 = static_cast<int>(200 * kPixelsPerMm), y1 = static_cast<int>(287 * kPixelsPerMm);
    // The number of pixel rows in the stretch of 87 mm that is searched for the border.
    const int span = y1 - y0;
    int best = 0;
    // Rounding can move the thin line by a pixel or two, so five neighbouring columns are tried
    // and the darkest counts.
    for (int dx = -2; dx <= 2; ++dx) best = std::max(best, DarkInColumn(page, x + dx, y0, y1));
    if (c.border) {
      // A drawn border darkens over nine tenths of the stretch; without one, less than a tenth may
      // be dark. The gap leaves room for smoothing in the rendered page.
      EXPECT_GT(best, span * 9 / 10);
    } else {
      EXPECT_LT(best, span / 10);
    }
  }
}

TEST_F(TemplatePrintPdf, PrintCommandAsksThePrintDialogFirst) {
  auto recording = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* host = recording.get();
  platform::ScopedDialogHost guard(std::move(recording));
  const QString path = dir.filePath(QStringLiteral("command.pdf"));
  int asked = 0;
  bool accept = false;
  auto old = SetTemplatePrintDialog([&](QPrinter& printer, QWidget*) {
    ++asked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return accept;
  });
  auto doc = PlainDocument(QStringLiteral("Obsah"));
  TemplateSettings s;
  EXPECT_EQ(PrintTemplateText(nullptr, *doc, s, AppliedMargins{}, 700, 96, {}), 0);
  // After a refusal not even an empty file may appear.
  EXPECT_FALSE(QFile::exists(path));
  accept = true;
  EXPECT_EQ(PrintTemplateText(nullptr, *doc, s, AppliedMargins{}, 700, 96, {}), 1);
  EXPECT_EQ(asked, 2);
  ASSERT_TRUE(PdfChecks(path.toStdString()));
  EXPECT_TRUE(PageHasWord(path.toStdString(), 0, "Obsah"));
  const auto info = testsupport::RunTool({"pdfinfo", path.toStdString()});
  // The job title has to reach the document information of the PDF.
  EXPECT_NE(info.output.find("Tisk Kovra"), std::string::npos) << info.output;
  EXPECT_TRUE(host->entries().empty());
  // A printer that cannot start is reported, nothing printed.
  SetTemplatePrintDialog([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folders in this path do not exist, so the output file cannot be opened.
    printer.setOutputFileName(dir.filePath(QStringLiteral("neni/slozka/x.pdf")));
    return true;
  });
  EXPECT_EQ(PrintTemplateText(nullptr, *doc, s, AppliedMargins{}, 700, 96, {}), 0);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.kind, 'E');
  SetTemplatePrintDialog(std::move(old));
}

}  // namespace
}  // namespace pel::printtemplates::output
