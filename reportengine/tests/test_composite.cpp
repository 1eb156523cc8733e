/*
 * Checks that several reports can be laid out one after another into one output and then saved,
 * previewed or printed as a single document. MakePart builds small reports with round body
 * heights, so that positions can be worked out by hand, and Where looks a text up in the joined
 * output to compare it with them. The composite takes its parts by pointer, and its output is read
 * after a call that lays the parts out. Dialogs, the printer and the preview are replaced by
 * recording objects; the printer source and page settings are shared between tests, so the fixture
 * resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/dialogs/recording_dialog_host.h"
#include "reportengine/definition/Printers.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/run/CompositeReport.h"
#include "reportengine/tests/report_fixture.h"
#include "testsupport/fixtures/TempDir.h"

using namespace pel::reportengine;
using namespace pel::reportengine::testing;

namespace {

// Offers a single printer, marked as the default. The paper size is in hundredths of an inch: 210
// mm is about 8.27 inches, hence 827.
class OnePrinter : public IPrinterSource {
 public:
  std::vector<TPrinterInfo> Printers() override {
    TPrinterInfo laser;
    laser.name = "laser";
    laser.is_default = true;
    laser.dpi_x = laser.dpi_y = 600;
    laser.papers = {TPaperSize{"iso_a4_210x297mm", 827, 1169, 25, 17, 25, 17}};
    return {laser};
  }
};

// Keeps what it is handed instead of showing or printing it. The vector printed stays empty until
// PrintGraphic is called, which is how a test tells that no job reached the printer.
class PreviewAndPrintHost : public IReportHost {
 public:
  int ShowPreview(TPreviewRequest& request) override {
    captions.push_back(request.caption);
    edit_allowed = request.edit_allowed;
    pages_shown = request.output->PageCount();
    return 1;
  }
  // The output comes in by value and is destroyed when the call returns.
  void KeepOutput(std::unique_ptr<TSestVystup>) override {}
  void HandToViewer(TPreviewRequest&) override {}
  void PrintGraphic(TSestVystup& o, int first, int last, int copies, const std::string& title,
                    const std::function<bool()>&) override {
    printed = {first, last, copies, o.PageCount()};
    printed_title = title;
  }
  void PrintTextOnly(TSestVystup&, int, int, int, const std::string&, const std::function<bool()>&) override {}

  std::vector<std::string> captions;
  // Starts as true, and pages_shown as -1, so the false and the page count a test expects can only
  // have come from ShowPreview.
  bool edit_allowed = true;
  int pages_shown = -1;
  std::vector<int> printed;
  std::string printed_title;
};

// Counts page objects in the raw PDF text. The pattern wants one more character that is not an s,
// so the /Pages node of the page tree is not taken for a page.
int PdfPageCount(const std::string& pdf) {
  static const std::regex kPage("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), kPage), std::sregex_iterator()));
}

// Where a text landed in the joined output: page and top; page -1 when it
// is nowhere.
struct Spot {
  int page = -1, top = -1;
  // Lets EXPECT_EQ compare page and top in one step. A text found nowhere gives {-1, -1}, which
  // equals no real position.
  bool operator==(const Spot&) const = default;
};
// Searches from the first page on, so a text printed more than once is reported at its earliest
// page.
Spot Where(const TSestVystup& o, const std::string& text) {
  for (int p = 0; p < o.PageCount(); ++p) {
    // The page's texts must outlive the pointer Find answers into them.
    const std::vector<Placed> texts = PlacedTexts(o, p);
    if (const Placed* x = Find(texts, text)) return Spot{p, x->top};
  }
  return {};
}

class Composite : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetPageSettings();
    auto h = std::make_unique<::platform::RecordingDialogHost>();
    // The plain pointer is taken before the move, because h is empty afterwards. It is good only
    // as long as scoped_dialogs keeps the host.
    dialogs = h.get();
    scoped_dialogs = std::make_unique<::platform::ScopedDialogHost>(std::move(h));
  }
  void TearDown() override {
    // The printer source is not part of the fixture object, so it has to be taken out here;
    // otherwise the next test would start with a printer installed.
    SetPrinterSource(nullptr);
    ResetPageSettings();
  }
  // A part whose records print their name in bodies of 30 on pages of
  // 100, under a page header that a part never prints.
  static void MakePart(TSestava& r, const std::string& name, int records) {
    // Numbers start at 1, so part A with two records prints A1 and A2, and each text names one
    // record.
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= records; ++i) rows.push_back({name + std::to_string(i)});
    r.SetData({"Jmeno"}, {TFieldTypeS::ftsString}, rows);
    // Three bodies take 90 of the 100 units and a fourth would need 120, so a page holds three
    // records, at tops 0, 30 and 60.
    r.SetPredloha({PageLine(726, 100), SectionLine(osPageHeader, 10), SectionLine(osBody, 30),
                   TextLine("H", 1, "0", 0, 0, 100, 10, "hlava " + name), TextLine("T", 2, "0", 0, 0, 100, 30)});
    r.IsStored = true;
    r.Popis = "Část " + name;
  }
  ::platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<::platform::ScopedDialogHost> scoped_dialogs;
};

}  // namespace

TEST_F(Composite, PartsFollowOneAnotherAndBreakPagesWhereAsked) {
  struct Case {
    const char* what;
    bool a_before, a_after, b_before, b_after, c_before, c_after;
    Spot a, b, c;
  };
  // Each part has one body of 30, so without breaks the tops are 0, 30 and 60. A break before the
  // first part or after the last one adds no page, and a break after A together with one before B
  // counts once: B lands on page 1, not 2.
  const Case cases[] = {
      {"run on", false, false, false, false, false, false, {0, 0}, {0, 30}, {0, 60}},
      {"B new page after", false, false, false, true, false, false, {0, 0}, {0, 30}, {1, 0}},
      {"first part's new page before", true, false, false, false, false, false, {0, 0}, {0, 30}, {0, 60}},
      {"last part's new page after", false, false, false, false, false, true, {0, 0}, {0, 30}, {0, 60}},
      {"C new page before", false, false, false, false, true, false, {0, 0}, {0, 30}, {1, 0}},
      {"A after and B before", false, true, true, false, false, false, {0, 0}, {1, 0}, {1, 30}},
  };
  for (const Case& c : cases) {
    // Each case gets new reports, so no layout carries over from the one before. The composite is
    // declared after the parts it points to and is therefore destroyed before them.
    TSestava a, b, cc;
    MakePart(a, "A", 1);
    MakePart(b, "B", 1);
    MakePart(cc, "C", 1);
    TCompositeReportPravel composite;
    composite.Reports.Add(&a, c.a_before, c.a_after);
    composite.Reports.Add(&b, c.b_before, c.b_after);
    composite.Reports.Add(&cc, c.c_before, c.c_after);
    ASSERT_EQ(composite.GenerateAll(), TSestError::seOK) << c.what;
    const TSestVystup& o = composite.Output();
    EXPECT_EQ(Where(o, "A1"), c.a) << c.what;
    EXPECT_EQ(Where(o, "B1"), c.b) << c.what;
    EXPECT_EQ(Where(o, "C1"), c.c) << c.what;
    // A part prints no page header of its own.
    EXPECT_EQ(Where(o, "hlava A").page, -1) << c.what;
  }
}

TEST_F(Composite, APartRunsOverItsOwnPagesAndGetsItsOutputBack) {
  TSestava a, b;
  MakePart(a, "A", 4);  // three bodies a page: A4 on the second page
  MakePart(b, "B", 1);
  // Remembered only to compare addresses: the part must end up with this same output object, not
  // just an equal one.
  TSestVystup* own = a.output.get();
  TCompositeReportPravel composite;
  composite.Reports.Add(&a);
  composite.Reports.Add(&b);
  ASSERT_EQ(composite.GenerateAll(), TSestError::seOK);
  const TSestVystup& o = composite.Output();
  EXPECT_EQ(o.PageCount(), 2);
  EXPECT_EQ(Where(o, "A3"), (Spot{0, 60}));
  EXPECT_EQ(Where(o, "A4").page, 1);
  EXPECT_EQ(Where(o, "B1").page, 1);
  EXPECT_GT(Where(o, "B1").top, Where(o, "A4").top);
  // The part has its own output back, untouched, and is no part any more.
  EXPECT_EQ(a.output.get(), own);
  EXPECT_EQ(a.output->PageCount(), 0);
  EXPECT_FALSE(a.composite_part);
  EXPECT_NE(&composite.Output(), own);
  // A second run starts from a clear output.
  ASSERT_EQ(composite.GenerateAll(), TSestError::seOK);
  // Two pages again; pages added to those of the first run would make four.
  EXPECT_EQ(composite.Output().PageCount(), 2);
  // On its own the part still lays out with its header.
  ASSERT_EQ(a.Generate(), TSestError::seOK);
  EXPECT_EQ(Where(*a.output, "hlava A").page, 0);
}

TEST_F(Composite, UndefinedAndRemovedPartsAndAnEmptyComposite) {
  TSestava a, b;
  MakePart(a, "A", 1);
  MakePart(b, "B", 1);
  TCompositeReportPravel composite;
  composite.Reports.Add(&a);
  // A part without a report still takes a place in the list, which is why B is item 2 further down
  // and not item 1.
  composite.Reports.Add(nullptr);
  composite.Reports.Add(&b, true);
  EXPECT_EQ(composite.Reports.GetOwner(), &composite);
  ASSERT_EQ(composite.GenerateAll(), TSestError::seOK);
  EXPECT_EQ(Where(composite.Output(), "B1"), (Spot{1, 0}));
  // Removing a referenced report leaves its part undefined.
  composite.Notification(&a);
  EXPECT_EQ(composite.Reports.Items(0).Report, nullptr);
  EXPECT_EQ(composite.Reports.Items(2).Report, &b);
  ASSERT_EQ(composite.GenerateAll(), TSestError::seOK);
  EXPECT_EQ(Where(composite.Output(), "A1").page, -1);
  // The undefined parts print nothing; B still starts a new page.
  EXPECT_EQ(Where(composite.Output(), "B1"), (Spot{1, 0}));
  // Without its break B moves to the top of the first page, which shows that the two undefined
  // parts take up no height.
  composite.Reports.Items(2).NewPageBefore = false;
  ASSERT_EQ(composite.GenerateAll(), TSestError::seOK);
  EXPECT_EQ(Where(composite.Output(), "B1"), (Spot{0, 0}));

  TCompositeReportPravel empty;
  EXPECT_EQ(empty.Popis, "Složená tisková úloha PRAVEL");
  EXPECT_EQ(empty.PrintCopies, 1);
  EXPECT_EQ(empty.StartPage, 1);
  EXPECT_EQ(empty.EndPage, 9999);
  // Laying out no parts succeeds with zero pages, but the four calls below that would write those
  // pages return an error. The directory must still be empty at the end, so a failed save may not
  // leave a file behind.
  ASSERT_EQ(empty.GenerateAll(), TSestError::seOK);
  EXPECT_EQ(empty.Output().PageCount(), 0);
  pel::testsupport::TempDir dir;
  EXPECT_EQ(empty.SavePagesEmf(dir.path() + "report.emf"), TSestError::seJina);
  EXPECT_EQ(empty.SaveHtmlPages(dir.path(), "report.html", "obr.bmp"), TSestError::seJina);
  std::string out;
  EXPECT_EQ(empty.RenderPrinterOutput(out), TSestError::seWriteFile);
  EXPECT_EQ(empty.PrintToStream(out), TSestError::seWriteFile);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(Composite, ThePageRangeAndCopiesApplyToTheJoinedPages) {
  TSestava a, b;
  MakePart(a, "A", 7);  // pages 1-3
  MakePart(b, "B", 6);  // running on: pages 3-5
  TCompositeReportPravel composite;
  composite.Reports.Add(&a);
  composite.Reports.Add(&b);
  struct Case {
    int start, end, copies, pages;
  };
  // A's seven records fill two pages and put one record on page 3; B adds two there, three on page
  // 4 and one on page 5. The last case prints pages 2 to 3 in two copies, which makes 2 x 2 = 4
  // PDF pages.
  for (const Case& c : {Case{1, 9999, 1, 5}, Case{1, 2, 1, 2}, Case{2, 3, 2, 4}}) {
    composite.StartPage = c.start;
    composite.EndPage = c.end;
    composite.PrintCopies = c.copies;
    std::string pdf;
    ASSERT_EQ(composite.PrintToStream(pdf), TSestError::seOK);
    EXPECT_EQ(PdfPageCount(pdf), c.pages) << c.start << ".." << c.end << " x" << c.copies;
  }
  // Setting the range drops the later pages from the output.
  EXPECT_EQ(composite.Output().PageCount(), 3);

  // The full range is set again before saving. Five files can only appear if the pages dropped
  // above are laid out anew.
  composite.StartPage = 1;
  composite.EndPage = 9999;
  composite.PrintCopies = 1;
  pel::testsupport::TempDir dir;
  ASSERT_EQ(composite.SavePagesEmf(dir.path() + "report.emf"), TSestError::seOK);
  for (int i = 1; i <= 5; ++i)
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "report" + std::to_string(i) + ".emf")) << i;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "report6.emf"));
  ASSERT_EQ(composite.SaveRtf(dir.path(), "report.rtf"), TSestError::seOK);
  EXPECT_GT(std::filesystem::file_size(dir.path() + "report.rtf"), 0u);
  ASSERT_EQ(composite.PrintToFile(dir.path() + "job.pdf"), TSestError::seOK);
  EXPECT_GT(std::filesystem::file_size(dir.path() + "job.pdf"), 0u);
}

TEST_F(Composite, PreviewAndPrintShowTheJoinedDocument) {
  TSestava a, b;
  MakePart(a, "A", 4);
  MakePart(b, "B", 1);
  TCompositeReportPravel composite;
  composite.Reports.Add(&a);
  // A's four records need two pages and B starts a new one, which gives the three pages expected
  // below.
  composite.Reports.Add(&b, true);
  composite.Nazev = "Mzdové listy";
  composite.Popis = "Souhrn";
  composite.PrintCopies = 2;

  // No printer: the warning and 2, nothing generated or printed.
  PreviewAndPrintHost host;
  ScopedReportHost scoped(&host);
  EXPECT_EQ(composite.Print(), TSestError::seNeniTiskarna);
  // Stops the test here if no message was recorded, since the next lines index the first entry.
  ASSERT_EQ(dialogs->entries().size(), 1u);
  EXPECT_EQ(dialogs->entries()[0].message.text, "V systému není nainstalovaná žádná tiskárna.");
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Varování");
  EXPECT_TRUE(host.printed.empty());

  // The preview works while no printer is installed. The host answers 1 from ShowPreview, and that
  // comes back as seClose.
  EXPECT_EQ(composite.PreviewDefault(), TSestError::seClose);
  ASSERT_EQ(host.captions.size(), 1u);
  // The window caption is built from Nazev, while the print job below gets its title from Popis.
  EXPECT_EQ(host.captions[0], "Prohlížení sestavy před tiskem - Mzdové listy");
  EXPECT_FALSE(host.edit_allowed);
  EXPECT_EQ(host.pages_shown, 3);

  SetPrinterSource(std::make_shared<OnePrinter>());
  EXPECT_EQ(composite.Print(), TSestError::seOK);
  // The order is first page, last page, copies, pages in the output. The default EndPage of 9999
  // has become 3, the last real page, and the two copies are passed on as a number, so the output
  // still has three pages.
  EXPECT_EQ(host.printed, (std::vector<int>{1, 3, 2, 3}));
  EXPECT_EQ(host.printed_title, "Souhrn");
}
