#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <cups/cups.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "reportengine/canvas/DesignerCursors.h"
#include "reportengine/definition/Printers.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/tests/report_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::reportengine;
using namespace pel::reportengine::testing;

namespace {

// Answers with the same list at each call, so an index keeps naming the same printer for a whole
// test.
class FakePrinters : public IPrinterSource {
 public:
  explicit FakePrinters(std::vector<TPrinterInfo> printers) : printers_(std::move(printers)) {}
  std::vector<TPrinterInfo> Printers() override { return printers_; }

 private:
  std::vector<TPrinterInfo> printers_;
};

// A laser printer (the default) at 600 per inch with A4 and borders of
// 0.25 inch left and right, 0.17 top and bottom, and a text-only printer.
std::vector<TPrinterInfo> TwoPrinters() {
  TPrinterInfo laser;
  laser.name = "laser";
  laser.port = "ipp://printserver/laser";
  laser.driver = "Kyocera ECOSYS";
  laser.is_default = true;
  laser.dpi_x = laser.dpi_y = 600;
  // Sizes and borders are in hundredths of an inch. At 600 dots per inch the left border of 25
  // becomes 150 dots and the top one of 17 becomes 102, the offsets the query test expects.
  laser.papers = {TPaperSize{"iso_a4_210x297mm", 827, 1169, 25, 17, 25, 17}};
  laser.default_paper = 0;
  laser.duplex_capable = true;
  // The same coding as in the queue test: 1 is one-sided, 2 long edge, 3 short edge.
  laser.default_duplex = 2;
  TPrinterInfo text;
  text.name = "jehlicka";
  text.port = "parallel:/dev/lp0";
  text.driver = "Generic Text-Only Printer";
  // The default printer is deliberately second: index 1 is then the laser and index 0 the
  // text-only one, and a query that took the first printer for the default would fail.
  return {text, laser};
}

// Records what the engine asks of the program's windows and printing.
class RecordingReportHost : public IReportHost {
 public:
  // One job as it was received. The first and last page are the range to print, while pages is the
  // page count of the whole output at that moment.
  struct Print {
    bool text_only;
    int first, last, copies;
    std::string title;
    int pages;
  };
  // Records the request, then runs during_preview before returning, so whatever that callback does
  // happens while the engine still waits for the window.
  int ShowPreview(TPreviewRequest& request) override {
    previews.push_back(request);
    pages_shown = request.output->PageCount();
    if (during_preview) during_preview();
    return modal_result;
  }
  // Takes ownership of the pages; a preview whose window stays open gives them up to the host.
  void KeepOutput(std::unique_ptr<TSestVystup> output) override { kept = std::move(output); }
  void HandToViewer(TPreviewRequest& request) override { handed.push_back(request.caption); }
  void PrintGraphic(TSestVystup& o, int first, int last, int copies, const std::string& title,
                    const std::function<bool()>& cancelled) override {
    prints.push_back(Print{false, first, last, copies, title, o.PageCount()});
    if (during_print) during_print();
    // Asked after during_print, so that a cancel pressed there can be noticed. The answer is
    // dropped because the job is already recorded; the tests look at the result the engine
    // returns.
    if (cancelled) (void)cancelled();
  }
  void PrintTextOnly(TSestVystup& o, int first, int last, int copies, const std::string& title,
                     const std::function<bool()>&) override {
    prints.push_back(Print{true, first, last, copies, title, o.PageCount()});
  }

  // How the window was left: the tests expect 1 to give seClose, 2 to give seOK, and -1 to give
  // seOK with the output handed to KeepOutput.
  int modal_result = 1;
  std::function<void()> during_preview, during_print;
  std::vector<TPreviewRequest> previews;
  std::vector<std::string> handed;
  std::vector<Print> prints;
  std::unique_ptr<TSestVystup> kept;
  int pages_shown = 0;
};

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetPageSettings();
    SetPrinterSource(std::make_shared<FakePrinters>(TwoPrinters()));
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer is taken before ownership moves into scoped_dialogs, and is valid only as
    // long as that member holds the host.
    dialogs = h.get();
    scoped_dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // Three records, two bodies a page: two pages.
    r.SetData({"F0", "F1"}, {TFieldTypeS::ftsString, TFieldTypeS::ftsString}, NumberedRows(3));
    // A page 100 high holds two bodies of 50, so rows 1 and 2 fill the first page and row 3 opens
    // the second.
    r.SetPredloha({PageLine(726, 100), SectionLine(osBody, 50), TextLine("T", 2, "1", 0, 0, 300, 20)});
    // Lets the report be generated from the template set above; with this off and an unknown
    // report name, generation ends in seCteniPredlohy.
    r.IsStored = true;
    r.Nazev = "Výplatní listina";
    r.Popis = "Tisková úloha 7";
  }
  void TearDown() override {
    SetPrinterSource(nullptr);
    ResetPageSettings();
  }
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_dialogs;
  // The fixture does not install this host. A test that wants it creates a ScopedReportHost, and
  // the test without a host depends on that.
  RecordingReportHost host;
  TSestava r;
};

// Counts page objects in the raw bytes. The final [^s] keeps the page tree's /Type /Pages from
// being counted, and \s* accepts the name with or without a space. It works only while the page
// dictionaries are written uncompressed.
int PdfPageCount(const std::string& pdf) {
  static const std::regex kPage("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), kPage), std::sregex_iterator()));
}

}  // namespace

// ---- printers ----

TEST(Printers, WithoutACupsServerThereIsNoPrinterAndTheQueriesAnswerTheirDefaults) {
  // Points libcups at a socket that does not exist, so the result does not depend on the queues of
  // the machine running the test.
  cupsSetServer("/nonexistent-kovra-test/cups.sock");
  SetPrinterSource(std::shared_ptr<IPrinterSource>(MakeCupsPrinterSource()));
  ResetPageSettings();
  EXPECT_EQ(PrinterCount(), 0);
  EXPECT_EQ(CurrentPrinterIndex(), -1);
  SelectPrinter(-1);
  EXPECT_FALSE(PageSettings().printer_selected);
  // Without a printer one dot is a hundredth of an inch, so the sheet of 826 by 1169 expected
  // below is A4.
  EXPECT_EQ(PrinterDpiX(), 100);
  EXPECT_EQ(PrintingOffsetX(), 50);
  EXPECT_EQ(PrintingOffsetY(), 72);
  EXPECT_EQ(PhysicalPageWidth(), 826);
  EXPECT_EQ(PhysicalPageHeight(), 1169);
  EXPECT_EQ(PrinterOrientation(), 0);
  bool duplex = true;
  EXPECT_FALSE(PrinterDuplex(duplex));
  EXPECT_TRUE(MarginsFit(0, 0, 0, 0, 0));
  // Both start filled, so the empty results show that the call clears them rather than leaving
  // them alone.
  std::string device = "x", port = "y";
  PrinterDeviceAndPort(0, device, port);
  EXPECT_EQ(device, "");
  EXPECT_EQ(port, "");
  EXPECT_FALSE(SelectPrinterForJob(0, {}, true));

  // This test has no fixture, so it installs its own recorder and fetches it back through
  // dialog_host(). The cast holds because the host just installed is of that type.
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  auto& dialogs = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  TSestavaTyp definition;
  EXPECT_EQ(definition.Print(), TSestError::seNeniTiskarna);
  EXPECT_EQ(definition.PrintOnEx(0, {}), TSestError::seNeniTiskarna);
  // One message for each refused print. The count must be asserted before the entries are indexed.
  ASSERT_EQ(dialogs.entries().size(), 2u);
  EXPECT_EQ(dialogs.entries()[0].message.caption, "Varování");
  EXPECT_EQ(dialogs.entries()[0].message.text, "V systému není nainstalovaná žádná tiskárna.");
  // Null gives libcups its default server again for the tests that follow.
  cupsSetServer(nullptr);
  SetPrinterSource(nullptr);
  ResetPageSettings();
}

// The options are passed in directly, so no server is asked. A width of 0 in a case means that no
// paper is expected.
TEST(Printers, AQueueIsReadFromItsOptions) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> options;
    int width, height, dpi_x, dpi_y;
    bool duplex_capable;
    int duplex;
  };
  // Papers come out in hundredths of an inch: 210 mm / 25.4 * 100 = 826.8, so 827, and 8.5 inches
  // give 850. A resolution per centimetre is converted to inches: 118 * 2.54 = 299.7, so 300. One
  // number sets both directions, while 300x600 sets them apart.
  const Case cases[] = {
      {{{"media", "iso_a4_210x297mm"}}, 827, 1169, 100, 100, false, 1},
      {{{"media", "Letter"}, {"printer-resolution", "600dpi"}}, 850, 1100, 600, 600, false, 1},
      {{{"media", "na_legal_8.5x14in"}, {"printer-resolution", "300x600dpi"}}, 850, 1400, 300, 600, false, 1},
      {{{"printer-resolution", "118dpcm"}, {"sides", "two-sided-long-edge"}}, 0, 0, 300, 300, true, 2},
      {{{"sides-supported", "one-sided,two-sided-short-edge"}, {"sides", "two-sided-short-edge"}}, 0, 0, 100, 100,
       true, 3},
      // Nonsense leaves the defaults.
      {{{"media", "no-such-paper"}, {"printer-resolution", "-5dpi"}, {"sides", "sideways"}}, 0, 0, 100, 100, false,
       1},
  };
  for (const auto& c : cases) {
    TPrinterInfo p = PrinterFromOptions("q", false, c.options);
    SCOPED_TRACE(c.options.front().second);
    if (c.width) {
      ASSERT_EQ(p.papers.size(), 1u);
      EXPECT_EQ(p.papers[0].width, c.width);
      EXPECT_EQ(p.papers[0].height, c.height);
      EXPECT_EQ(p.default_paper, 0);
    } else {
      EXPECT_TRUE(p.papers.empty());
    }
    EXPECT_EQ(p.dpi_x, c.dpi_x);
    EXPECT_EQ(p.dpi_y, c.dpi_y);
    EXPECT_EQ(p.duplex_capable, c.duplex_capable);
    EXPECT_EQ(p.default_duplex, c.duplex);
  }
  TPrinterInfo p = PrinterFromOptions("lp", true, {{"device-uri", "usb://Epson/LX"},
                                                   {"printer-make-and-model", "Generic Text-Only Printer"}});
  EXPECT_EQ(p.port, "usb://Epson/LX");
  EXPECT_TRUE(p.is_default);
  EXPECT_TRUE(IsTextOnlyDriver(p.driver));
  EXPECT_TRUE(IsTextOnlyDriver("Generic / Text Only"));
  EXPECT_TRUE(IsTextOnlyDriver("Obecná nebo jen textová"));
  EXPECT_FALSE(IsTextOnlyDriver("HP LaserJet"));
}

TEST_F(Printing, TheSelectedPrinterAnswersTheQueries) {
  EXPECT_EQ(PrinterCount(), 2);
  EXPECT_EQ(CurrentPrinterIndex(), 1);  // the default one
  SelectPrinter(-1);
  ASSERT_TRUE(PageSettings().printer_selected);
  // 600 dots per inch over 100 units per inch; the offsets and sheet sizes below are the paper's
  // values times this 6.
  EXPECT_DOUBLE_EQ(PageSettings().scale_x, 6.0);
  EXPECT_EQ(PrinterDpiX(), 600);
  EXPECT_EQ(PrintingOffsetX(), 150);
  EXPECT_EQ(PrintingOffsetY(), 102);
  EXPECT_EQ(PhysicalPageWidth(), 827 * 6);
  bool duplex = false;
  EXPECT_TRUE(PrinterDuplex(duplex));
  EXPECT_TRUE(duplex);

  // Margins below the printer's borders do not fit and are raised to them.
  EXPECT_TRUE(MarginsFit(0, 50, 50, 50, 50));
  // A left margin of 10 is under the border of 25; in the next call the bottom margin of 10 is
  // under 17.
  EXPECT_FALSE(MarginsFit(0, 10, 50, 50, 50));
  EXPECT_FALSE(MarginsFit(0, 50, 50, 50, 10));
  // Margins are only raised, never lowered: 10 becomes 25 on the left, 10 and 0 become 17 at the
  // top and bottom, and 60 stays because it already exceeds 25.
  int l = 10, t = 10, rr = 60, b = 0;
  ClampMargins(l, t, rr, b);
  EXPECT_EQ(l, 25);
  EXPECT_EQ(t, 17);
  EXPECT_EQ(rr, 60);
  EXPECT_EQ(b, 17);
  // Turned to landscape the sheet turns with its borders.
  SetPrinterOrientation(1);
  EXPECT_EQ(PrinterOrientation(), 1);
  EXPECT_EQ(PhysicalPageWidth(), 1169 * 6);
  // The left offset is now the former top border, 17 * 6 = 102.
  EXPECT_EQ(PrintingOffsetX(), 102);

  std::string device, port;
  // There is no printer 5, so the current one answers.
  PrinterDeviceAndPort(5, device, port);
  EXPECT_EQ(device, "laser");
  EXPECT_EQ(port, "ipp://printserver/laser");
  EXPECT_EQ(PrinterDriverName("jehlicka"), "Generic Text-Only Printer");
  // A port given for the job replaces the one the queue reported.
  EXPECT_TRUE(SelectPrinterForJob(0, "usb://other", false));
  PrinterDeviceAndPort(0, device, port);
  EXPECT_EQ(port, "usb://other");
  // An index that names no printer is refused, and afterwards the default printer 1 is current,
  // not the printer 0 chosen for the job above.
  EXPECT_FALSE(SelectPrinterForJob(-7, {}, true));
  EXPECT_EQ(CurrentPrinterIndex(), 1);
}

// ---- preview and printing ----

TEST_F(Printing, PreviewHandsTheLaidOutOutputToTheHookAndTheWindow) {
  ScopedReportHost scoped(&host);
  // No page count is -1, so the 2 expected later also proves that the hook ran.
  int hooked_pages = -1;
  r.output_hook = [&](TSestVystup& o) {
    hooked_pages = o.PageCount();
    EXPECT_TRUE(host.previews.empty());
  };
  EXPECT_EQ(r.Preview(TRect{10, 20, 400, 300}, 1, 90, 0), TSestError::seClose);
  EXPECT_EQ(hooked_pages, 2);
  // Must be cleared: the hook expects no preview to be recorded yet, which would fail in the
  // previews that follow.
  r.output_hook = nullptr;
  ASSERT_EQ(host.previews.size(), 1u);
  const auto& p = host.previews[0];
  EXPECT_EQ(p.caption, "Prohlížení sestavy před tiskem - Výplatní listina");
  EXPECT_EQ(p.output->title, "Výplatní listina");
  EXPECT_EQ(p.zoom_index, 5);
  EXPECT_EQ(p.bounds.right, 400);
  EXPECT_EQ(p.window_state, 0);
  EXPECT_FALSE(p.store_enabled);
  EXPECT_FALSE(p.mail_enabled);

  host.modal_result = 2;
  EXPECT_EQ(r.PreviewDefault(), TSestError::seOK);
  EXPECT_EQ(host.previews.back().zoom_index, 6);

  // The window that stays open keeps the pages; the next run starts on a
  // new output.
  host.modal_result = -1;
  // Remembered only to compare identity: the host must receive this very object, while the report
  // goes on with another that has no pages.
  TSestVystup* shown = r.output.get();
  EXPECT_EQ(r.PreviewDefault(), TSestError::seOK);
  ASSERT_EQ(host.kept.get(), shown);
  EXPECT_EQ(host.kept->PageCount(), 2);
  EXPECT_NE(r.output.get(), shown);
  EXPECT_EQ(r.output->PageCount(), 0);

  // Handed to the viewer, the window is never shown.
  r.open_in_viewer = true;
  EXPECT_EQ(r.PreviewDefault(), TSestError::seOK);
  // Still the three windows shown earlier; the run for the viewer adds only to handed.
  EXPECT_EQ(host.previews.size(), 3u);
  EXPECT_EQ(host.handed.size(), 1u);
}

TEST_F(Printing, TheMailCommandsFollowStoringAndThePageCaptions) {
  ScopedReportHost scoped(&host);
  struct Case {
    bool allowed, withheld;
    int rows;  // two bodies a page
    bool with_caption;
    bool mail, all_to_employee, each_to_own;
  };
  // Three rows make two pages and two rows make one. Sending all to one employee needs several
  // pages without captions; a single caption switches to sending each page to its own. Withholding
  // overrides the permission to store.
  const Case cases[] = {
      {true, false, 3, false, true, true, false},
      {true, false, 3, true, true, false, true},
      {true, false, 2, false, true, false, false},
      {true, true, 3, false, false, false, false},
      {false, false, 3, false, false, false, false},
  };
  for (const auto& c : cases) {
    r.document_storing_allowed = c.allowed;
    r.document_storing_withheld = c.withheld;
    r.SetData({"F0", "F1"}, {}, NumberedRows(c.rows));
    // Generated separately, then shown through the base class's Preview, so that the captions set
    // in between are the ones the preview sees.
    ASSERT_EQ(r.Generate(), TSestError::seOK);
    r.output->captions.assign(static_cast<std::size_t>(r.output->PageCount()), "");
    if (c.with_caption) r.output->captions[0] = "Novák";
    (void)r.TSestavaTyp::Preview(TRect{}, 0, 100, 2);
    const auto& p = host.previews.back();
    SCOPED_TRACE(host.previews.size());
    EXPECT_EQ(p.store_enabled, c.mail);
    EXPECT_EQ(p.mail_enabled, c.mail);
    EXPECT_EQ(p.mail_all_to_employee, c.all_to_employee);
    EXPECT_EQ(p.mail_each_to_own, c.each_to_own);
  }
}

// The refusal is not tied to one report: r is refused inside its own preview, and a second report
// is refused while r's window is up. The outer preview still finishes normally.
TEST_F(Printing, APrintOrPreviewInsideAnotherIsRefusedAsBusy) {
  ScopedReportHost scoped(&host);
  TSestError inner = TSestError::seOK;
  r.BeforePreview = [&](TSestava& self) { inner = self.PrintOnEx(-1, {}); };
  TSestava other;
  TSestError from_window = TSestError::seOK;
  host.during_preview = [&] { from_window = other.PreviewDefault(); };
  EXPECT_EQ(r.PreviewDefault(), TSestError::seClose);
  EXPECT_EQ(inner, TSestError::seBusy);
  EXPECT_EQ(from_window, TSestError::seBusy);
  EXPECT_TRUE(host.prints.empty());
  // The guard is released on the way out.
  r.BeforePreview = nullptr;
  host.during_preview = nullptr;
  EXPECT_EQ(r.PrintOnEx(-1, {}), TSestError::seOK);
  EXPECT_EQ(host.prints.size(), 1u);
}

TEST_F(Printing, PrintingGoesToTheGraphicOrTheTextOnlyPrinter) {
  ScopedReportHost scoped(&host);
  std::vector<std::string> events;
  r.BeforePrint = [&](TSestava&) { events.push_back("before"); };
  r.AfterPrint = [&](TSestava&) { events.push_back("after"); };
  r.PrintCopies = 2;
  EXPECT_EQ(r.Print(), TSestError::seOK);
  ASSERT_EQ(host.prints.size(), 1u);
  EXPECT_FALSE(host.prints[0].text_only);
  // The range arrives cut to the two pages that exist.
  EXPECT_EQ(host.prints[0].first, 1);
  EXPECT_EQ(host.prints[0].last, 2);
  EXPECT_EQ(host.prints[0].copies, 2);
  // The job title comes from Popis, whereas the preview caption uses Nazev.
  EXPECT_EQ(host.prints[0].title, "Tisková úloha 7");
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));

  // Page range 2..: the output keeps what it prints; the printer chosen
  // for the job is not left current.
  r.StartPage = 2;
  // Index 0 is the text-only printer, so the job must arrive through PrintTextOnly. Printing from
  // page 2 leaves a range of 2 to 2.
  EXPECT_EQ(r.PrintOn(0), TSestError::seOK);
  ASSERT_EQ(host.prints.size(), 2u);
  EXPECT_TRUE(host.prints[1].text_only);
  EXPECT_EQ(host.prints[1].first, 2);
  EXPECT_EQ(host.prints[1].last, 2);
  EXPECT_EQ(PageSettings().printer_index, -1);

  // The progress window's button pressed while the pages print cancels.
  host.during_print = [&] { dialogs->press_progress_cancel(); };
  EXPECT_EQ(r.Print(), TSestError::sePreruseno);
  // The cancelled job counts as the third, because the host records it before the button is
  // pressed.
  EXPECT_EQ(host.prints.size(), 3u);

  // A failed generation is returned; AfterPrint still runs, nothing prints.
  r.IsStored = false;
  r.SetReportName("missing");
  events.clear();
  EXPECT_EQ(r.Print(), TSestError::seCteniPredlohy);
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(host.prints.size(), 3u);
  EXPECT_TRUE(dialogs->saw("Nebyl nalezen soubor s předlohou tiskové sestavy"));
}

TEST_F(Printing, WithoutAHostNothingIsShownOrPrinted) {
  EXPECT_EQ(r.PreviewDefault(), TSestError::seJina);
  EXPECT_EQ(r.Print(), TSestError::seJina);
}

TEST_F(Printing, ThePrinterFormIsAPdfOfThePageRangeTimesTheCopies) {
  struct Case {
    int start, end, copies, pages;
  };
  // The pages are those in the range times the copies: 1 to 9999 is cut to 2 pages, times 3 copies
  // gives 6, and 2 to 2 with 2 copies gives 2.
  for (const Case& c : {Case{1, 9999, 1, 2}, Case{1, 9999, 3, 6}, Case{2, 2, 2, 2}, Case{1, 1, 1, 1}}) {
    r.StartPage = c.start;
    r.EndPage = c.end;
    r.PrintCopies = c.copies;
    std::string pdf;
    ASSERT_EQ(r.PrintToStream(pdf), TSestError::seOK);
    ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    EXPECT_EQ(PdfPageCount(pdf), c.pages) << c.start << ".." << c.end << " x" << c.copies;
    // The width is 726 * 72 / 100 = 522.72 points, rounded to 523; the height is exactly 72.
    std::size_t mb = pdf.find("/MediaBox");
    ASSERT_NE(mb, std::string::npos);
    // 726 x 100 hundredths of an inch in whole points.
    EXPECT_EQ(pdf.substr(mb, 30), "/MediaBox [0 0 523.000000 72.0");
    // The texts are text, set in an embedded font.
    EXPECT_NE(pdf.find("/FontFile2"), std::string::npos);
  }
  // The printed text is in the document.
  r.StartPage = 1;
  r.EndPage = 9999;
  r.PrintCopies = 1;
  pel::samples::TempDir dir;
  ASSERT_EQ(r.PrintToFile(dir.path() + "/job.pdf"), TSestError::seOK);
  std::ifstream in(dir.path() + "/job.pdf", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(PdfPageCount(ss.str()), 2);
  // An independent tool checks the file's structure, since the searches above look only at
  // fragments of the bytes.
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", dir.path() + "/job.pdf"});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const auto text = pel::testsupport::RunTool({"pdftotext", "-q", dir.path() + "/job.pdf", "-"});
  for (const char* name : {"Jméno 1", "Jméno 2", "Jméno 3"})
    EXPECT_NE(text.output.find(name), std::string::npos) << name << " in\n" << text.output;
  // Nothing laid out: nothing to write.
  TSestavaTyp empty;
  std::string out;
  EXPECT_EQ(empty.RenderPrinterOutput(out), TSestError::seWriteFile);
}

// ---- lists and cursors ----

TEST(CanvasLists, ZoomStepsFontSizesAndFonts) {
  // Every step is found again by its percentage.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(ZoomStepIndex(static_cast<int>(ZoomFactor(i) * 100 + 0.5)), i);
  // The entry already present must survive: 16 sizes are appended after it, which makes 17 and
  // puts the first size at index 1.
  std::vector<std::string> sizes{"keep"};
  FillFontSizes(sizes);
  ASSERT_EQ(sizes.size(), 17u);
  EXPECT_EQ(sizes[1], "8");
  EXPECT_EQ(sizes.back(), "72");

  // Unlike the sizes, the font list is replaced, so the old entry must be gone.
  std::vector<std::string> fonts{"old"};
  FillFontList(fonts);
  // Asserted first because the check below steps back three entries from the end for the printer
  // fonts.
  ASSERT_GE(fonts.size(), 4u);
  EXPECT_EQ(std::count(fonts.begin(), fonts.end(), "old"), 0);
  EXPECT_EQ(std::vector<std::string>(fonts.end() - 3, fonts.end()),
            (std::vector<std::string>{"Roman 10cpi", "Roman 12cpi", "Roman 17cpi"}));
  // Needs this font family to be installed on the machine running the test.
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), "Liberation Sans"), fonts.end());
}

TEST(CanvasLists, TheDesignerHasTwentyOneCursors) {
  // Qt needs a GUI application object before pixmaps can be made.
  EnsureGuiApplication();
  LoadDesignerCursors();
  std::vector<QImage> images;
  for (int n = 1; n <= kDesignerCursorCount; ++n) {
    QCursor c = DesignerCursor(n);
    ASSERT_EQ(c.shape(), Qt::BitmapCursor) << n;
    EXPECT_EQ(c.hotSpot(), QPoint(8, 8));
    QImage img = c.pixmap().toImage();
    // Each image is compared with all earlier ones and stored only afterwards, or it would match
    // itself. Over the loop every pair is compared once.
    EXPECT_EQ(std::count(images.begin(), images.end(), img), 0) << n << " looks like another";
    images.push_back(img);
  }
  // Valid numbers run from 1 to 21; 0 and 22, just outside at either end, fall back to the arrow.
  EXPECT_EQ(DesignerCursor(0).shape(), Qt::ArrowCursor);
  EXPECT_EQ(DesignerCursor(22).shape(), Qt::ArrowCursor);
}
