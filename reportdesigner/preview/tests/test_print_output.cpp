// Graphic printing into the printer's PDF output, checked by the pages it
// makes and the job settings it leaves on the printer.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "reportdesigner/preview/PravelReportZoom.h"
#include "reportdesigner/preview/SestPrint.h"
#include "reportdesigner/preview/SestPrintDlg.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/PrintPlan.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/tests/report_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner {
namespace {

using reportengine::TSestava;
using reportengine::TSestError;
using namespace reportengine::testing;

// Prints a small report into PDF files, counts the pages that come out, and checks the printing
// helpers on their own results. SetUp lays out the report anew for each test; the tests then fill
// a TPrintJobOptions and pass it, with the finished layout, either to PdfPages or straight to the
// function under test. The page settings are shared by the whole process, so they are reset before
// and after each test. Where a page count would say too little, the tests paint into an image and
// compare pixels with a plain page.
class PrintOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    reportengine::ResetPageSettings();
    report.SetData({"F0"}, {}, {{"jedna"}, {"dva"}, {"tři"}, {"čtyři"}, {"pět"}, {"šest"}});
    report.SetPredloha({PageLine(826, 1169), SectionLine(reportengine::osBody, 50, 1),
                        TextLine("T", 2, "0", 5, 10, 300, 20)});
    ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
    // The page counts expected in the tests build on one page per data row. A failed ASSERT in
    // SetUp keeps the test body from running, so a changed layout shows up here and not as wrong
    // counts later.
    ASSERT_EQ(report.output->PageCount(), 6);
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override { reportengine::ResetPageSettings(); }

  // Prints into a PDF file; answers the pages the file holds.
  int PdfPages(const TPrintJobOptions& options, int* made = nullptr) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The counter gives each call its own file, so a job that prints nothing cannot be credited
    // with pages from an earlier call in the same test.
    QString path = dir.filePath(QStringLiteral("out%1.pdf").arg(++files));
    printer.setOutputFileName(path);
    int n = PrintOutput(printer, *report.output, options);
    if (made) *made = n;
    QFile f(path);
    // A job that selects no page may leave no file at all; that counts as zero pages.
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
    // conversion before the search.
    QString pdf = QString::fromLatin1(f.readAll());
    // The last character class skips the "/Type /Pages" node of the page tree, which would
    // otherwise add one to the count.
    return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
  }

  TSestava report;
  QTemporaryDir dir;
  int files = 0;
};

TEST_F(PrintOutputTest, RangesOddEvenListsAndCopiesGiveTheirPages) {
  struct Case {
    // Page numbers start at 1. An odd_even of 1 keeps the even pages, 2 the odd ones and 0 both.
    int first, last, copies, odd_even;
    std::string range;
    int pages;
  } cases[] = {
      {1, 9999, 1, 0, "", 6},
      {2, 5, 1, 1, "", 2},             // pages 2 and 4
      {2, 5, 1, 2, "", 2},             // pages 3 and 5
      {1, 9999, 1, 0, "3", 1},         // the list "3" alone
      {1, 999999999, 1, 0, "1-999999999", 6},  // a span past the report is cut to it
      {2, 3, 3, 0, "", 6},             // three copies of two pages
  };
  for (const auto& c : cases) {
    TPrintJobOptions o;
    o.first = c.first;
    o.last = c.last;
    o.copies = c.copies;
    o.odd_even = c.odd_even;
    o.page_list = reportengine::ParsePageRange(c.range, report.output->PageCount());
    // Starts at a value no case expects, so a count that was never handed back fails the check.
    int made = -1;
    EXPECT_EQ(PdfPages(o, &made), c.pages) << c.first << "-" << c.last << " range " << c.range;
    EXPECT_EQ(made, c.pages);
  }
}

TEST_F(PrintOutputTest, TilesPrintEachPageOnColumnsTimesRowsSheets) {
  TPrintJobOptions o;
  o.first = 2;
  o.last = 3;
  // Two pages on 2 x 3 tiles give 2 * 2 * 3 = 12 sheets.
  o.columns = 2;
  o.rows = 3;
  o.step_x = 726;
  o.step_y = 1069;
  int made = 0;
  EXPECT_EQ(PdfPages(o, &made), 12);
  EXPECT_EQ(made, 12);
  // The range and the steps stay as set above; with a single tile the steps add no sheets.
  o.columns = o.rows = 1;
  o.zoom = 50;  // shrunk: one sheet a page
  EXPECT_EQ(PdfPages(o), 2);
}

// A page larger than the sheet asks how to print it; a page that fits does
// not; a cancel prints nothing and leaves the sheet as it was.
TEST_F(PrintOutputTest, AnOversizedPageAsksForCutShrinkOrTiles) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  auto& ps = reportengine::PageSettings();
  ps.left = ps.top = ps.right = ps.bottom = 50;
  TPrintJobOptions o;
  int asked = 0;
  // The callback is called with the dialog, so a count still at 0 shows that a fitting page is
  // accepted without one.
  EXPECT_TRUE(AskOversizedPage(printer, *report.output, o, [&](TFormPravelReportZoom&) { ++asked; }));
  EXPECT_EQ(asked, 0);  // 826 x 1169 fits A4

  report.output->page_width = 1169;
  report.output->page_height = 1654;
  // The sheet text is read while the dialog is open, landscape is the printer's state afterwards.
  // They differ in the cancelled case, where the turn is shown but not kept.
  struct Case {
    const char* option;
    bool turn, accept;
    // The page needs two sheets each way, as 1169 exceeds 827 and 1654 exceeds 1169. Shrinking
    // takes the tighter ratio in whole percent: upright 827 / 1169 gives 70, turned 827 / 1654
    // gives 50.
    int columns, rows, zoom;
    const char* sheet;
    bool landscape;
  } cases[] = {
      {"RadioButtonMulti", false, true, 2, 2, 100, "827 x 1169", false},
      {"RadioButtonZoom", false, true, 1, 1, 70, "827 x 1169", false},
      {"RadioButtonZoom", true, true, 1, 1, 50, "1169 x 827", true},
      {"RadioButtonMulti", true, false, 1, 1, 100, "1169 x 827", false},  // cancelled
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // The case before may have left the printer in landscape.
    printer.setPageOrientation(QPageLayout::Portrait);
    TPrintJobOptions chosen;
    bool done = AskOversizedPage(printer, *report.output, chosen, [&](TFormPravelReportZoom& f) {
      // The clicks wait for the dialog's event loop, which starts only after this callback has
      // returned. With the dialog as context, the timer dies with it.
      QTimer::singleShot(0, &f, [&f, &c] {
        f.findChild<QRadioButton*>(c.option)->click();
        if (c.turn) f.CheckBox1->click();
        // Read after the turn, because turning swaps the two numbers of the sheet.
        EXPECT_EQ(f.LabelSheet->text().toStdString(), c.sheet);
        EXPECT_EQ(f.LabelReport->text(), "1169 x 1654");
        (c.accept ? f.BtnTisknout : f.BtnStorno)->click();
      });
    });
    EXPECT_EQ(done, c.accept);
    // For the cancelled case these are the defaults, although the tiles button was clicked.
    EXPECT_EQ(chosen.columns, c.columns);
    EXPECT_EQ(chosen.rows, c.rows);
    EXPECT_EQ(chosen.zoom, c.zoom);
    EXPECT_EQ(printer.pageLayout().orientation() == QPageLayout::Landscape, c.landscape);
  }
}

TEST_F(PrintOutputTest, NothingSelectedOrCancelledPrintsNothing) {
  TPrintJobOptions o;
  o.first = 4;
  o.last = 6;
  // The list and the range both have to admit a page; page 3 lies outside 4 to 6, so none is left.
  o.page_list = {"3"};
  EXPECT_EQ(PdfPages(o), 0);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("cancel.pdf")));
  int asked = 0;
  // The first two calls answer false and the third true, yet the result is 0 and not the number of
  // pages already begun.
  EXPECT_EQ(PrintOutput(printer, *report.output, TPrintJobOptions{}, [&] { return ++asked > 2; }), 0);
  EXPECT_EQ(asked, 3);  // read before every page, stopping at the third
}

TEST_F(PrintOutputTest, HeaderAndFooterKeepThePages) {
  TPrintJobOptions o;
  o.header = {true, reportengine::ExpandMask("[s]/[S] [D]"), 2, QFont(QStringLiteral("Liberation Sans"), 10), 0,
              false};
  o.footer = {true, "[o]/[O] [N]", 1, QFont(QStringLiteral("Liberation Sans"), 8), 10, true};
  EXPECT_EQ(PdfPages(o), 6);
  o.first = o.last = 2;
  EXPECT_EQ(PdfPages(o), 1);
}

TEST(PrintJob, DuplexIsRequestedOnlyAsAChange) {
  TPrintJobOptions o;
  // An empty answer means no request at all, which is different from asking for DuplexNone.
  EXPECT_FALSE(JobDuplexMode(o).has_value());
  o.duplex_on = true;
  EXPECT_EQ(JobDuplexMode(o), QPrinter::DuplexLongSide);
  o.duplex_on = false;
  o.duplex_off = true;
  EXPECT_EQ(JobDuplexMode(o), QPrinter::DuplexNone);
}

// Page 1 painted at 100 per inch with the job's lines.
QImage PaintedPage(const reportengine::TSestVystup& output, const TPrintJobOptions& o) {
  // One more pixel each way than the page size, matching the 827 x 1170 that PrintedPageRect gives
  // for this report.
  QRect page(0, 0, output.page_width + 1, output.page_height + 1);
  QImage image(page.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPrintedPage(painter, output, 0, page, 100, o, output.PageCount(), output.title);
  // The painter has to let go of the image before the image is returned.
  painter.end();
  return image;
}

// Where a page differs from the same page without lines: in the top or
// bottom quarter, in the left or right half.
struct Ink {
  bool top_left = false, top_right = false, bottom = false;
};
// Both images must have the same size. The middle half of the height is ignored: with 1170 rows, y
// below 292 is top and y above 877 is bottom.
Ink Added(const QImage& with, const QImage& without) {
  Ink ink;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      if (y < with.height() / 4) (x < with.width() / 2 ? ink.top_left : ink.top_right) = true;
      else if (y > with.height() * 3 / 4) ink.bottom = true;
    }
  return ink;
}

TEST_F(PrintOutputTest, HeaderAndFooterAreDrawnWhereTheirSettingsPutThem) {
  TPrintJobOptions o;
  // The report's own text is in both images, so only the added lines differ.
  QImage plain = PaintedPage(*report.output, o);
  QFont font(QStringLiteral("Liberation Sans"), 12);
  struct Case {
    TPrintLine header, footer;
    bool top_left, top_right, bottom;
  } cases[] = {
      {{true, "[s]/[S] [N]", 1, font, 0, false}, {}, false, true, false},   // header right
      {{true, "[s]/[S] [N]", 0, font, 0, false}, {}, true, false, false},   // header left
      {{false, "[s]/[S] [N]", 0, font, 0, false}, {}, false, false, false}, // switched off
      {{}, {true, "[o]/[O]", 2, font, 10, true}, false, false, true},       // footer behind
  };
  for (const auto& c : cases) {
    // Both lines are assigned in each pass, so an empty one clears what the case before had set.
    o.header = c.header;
    o.footer = c.footer;
    Ink ink = Added(PaintedPage(*report.output, o), plain);
    EXPECT_EQ(ink.top_left, c.top_left) << c.header.align;
    EXPECT_EQ(ink.top_right, c.top_right) << c.header.align;
    EXPECT_EQ(ink.bottom, c.bottom);
  }
}

// The printed page lies at the margins, as the preview shows it; the zoom
// changes its size, not where it starts.
TEST_F(PrintOutputTest, ThePageIsPrintedAtTheMargins) {
  struct Case {
    int left, top;
    // Scales the margins and the page, while the zoom scales the page alone. At 3.0 and 50 percent
    // the left edge is 120 * 3 = 360, and the width is 826 * 1.5 + 1 = 1240.
    double dots;
    int zoom;
    QRect rect;
  } cases[] = {
      {0, 0, 1.0, 100, QRect(0, 0, 827, 1170)},
      {50, 50, 1.0, 100, QRect(50, 50, 827, 1170)},
      {120, 80, 3.0, 100, QRect(360, 240, 2479, 3508)},
      {120, 80, 3.0, 50, QRect(360, 240, 1240, 1755)},
  };
  // The expected rectangles are worked out from this size.
  ASSERT_EQ(report.output->page_width, 826);
  ASSERT_EQ(report.output->page_height, 1169);
  for (const Case& c : cases) {
    reportengine::PageSettings().left = c.left;
    reportengine::PageSettings().top = c.top;
    EXPECT_EQ(PrintedPageRect(*report.output, c.dots, c.zoom), c.rect) << c.left << " " << c.dots << " " << c.zoom;
  }
}

TEST(PrintLine, AlignmentPlacesTheTextInsideThePage) {
  // The text is 1000 wide between the edges 150 and 4950. Left gives 150 + 5, right 4950 - 1000 -
  // 5 = 3945, and centre (150 + 4950 - 1000) / 2 = 2050.
  struct Case {
    int align, x;
  } cases[] = {{0, 155}, {1, 4950 - 1000 - 5}, {2, 2050}};
  for (const auto& c : cases) EXPECT_EQ(PrintLineX(150, 4950, 1000, c.align), c.x) << c.align;
}

}  // namespace
}  // namespace pel::reportdesigner
