/*
 * Renders small reports, joins their finished pages into one output and checks what is then shown,
 * stored or released. RenderedReport gives real jobs whose page text names the report and page, so
 * the order of joined pages can be read back, while the background test builds bare outputs by
 * hand. CapturePreviewPages runs the code under test and hands back the page texts and the number
 * of previews. The composite job and the stored-report set are held outside the tests, so the
 * fixture clears both after each one.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/CompositeReport.h"
#include "reports/frame/LayoutParts.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::PageHas;

// A report of `pages` pages, one body row each: "<name> strana <n>".
std::unique_ptr<printtemplates::TExtKovraSes> RenderedReport(const std::string& dir, const std::string& name,
                                                             int pages) {
  // The layout writer keeps its own copy of the name, so it does not depend on the caller's string
  // still existing when the job calls it.
  auto job = printtemplates::TExtKovraSes::CreateForRows([name](std::ostream& out) {
    printtemplates::TptsSestava t("Sestava " + name);
    t.SetFont("Courier New", 10, 0, 0);
    t.PlaceElementAt(2, 0, 0, 400, 20, reports::pts::Column("Radek", "Radek", reports::pts::kLeft));
    // Every row starts a new page, which makes the page count equal the row count: three rows give
    // three pages.
    t.SetNewBodyOnNewPage();
    t.SaveToStream(out);
  });
  // The report's name is part of the path, so reports rendered in the same directory by one test
  // do not write over each other's file.
  job->SetOutputFile(dir + name + ".pts");
  // The column carries the same name as the one placed in the layout above; the two must be
  // changed together.
  job->AddColumn("Radek", 1);
  for (int i = 1; i <= pages; ++i) {
    job->RowTable()->NewItem();
    job->RowTable()->AddCell(name + " strana " + std::to_string(i));
    job->RowTable()->CommitItem();
  }
  job->PublishColumnNames();
  job->BuildLayout();
  // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
  // returns the job.
  EXPECT_NE(job->Execute(true), nullptr);
  EXPECT_EQ(job->Report().output->PageCount(), pages);
  return job;
}

// Pictures differ in nothing but their width, so the width serves as the mark by which a test
// recognises a picture after joining.
reportengine::TPicture Picture(int width) {
  reportengine::TPicture p;
  QImage image(width, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  p.SetImage(image);
  return p;
}

// The stored-report set as the viewer's file would receive it.
class MemberSet : public printtemplates::IReportMemberSet {
 public:
  // The list belongs to the test body and is gone by the time TearDown destroys this set, so a
  // destructor here must not touch it.
  std::vector<std::string>* members;
  explicit MemberSet(std::vector<std::string>* m) : members(m) {}
  void SetHeaderEntry(const std::string&, const std::string&) override {}
  // The bytes come back unchanged, so this set adds no packing of its own to what the tests
  // compare.
  std::string PackStream(const std::string& bytes) override { return bytes; }
  void AddMember(std::string bytes) override { members->push_back(std::move(bytes)); }
  void SetCompressed(bool) override {}
};

class CompositeReport : public testsupport::ReportCompanyTest {
 protected:
  // This also runs when an ASSERT has left the test body early, so a job or set still in place
  // does not reach the next test. Both go before the base fixture takes down its surroundings.
  void TearDown() override {
    (void)reports::FreeCompositeReportJob(false);
    reports::CompositeStoredReportSet().reset();
    testsupport::ReportCompanyTest::TearDown();
  }
  std::string dir() const { return period.data_dir(); }
  testsupport::TestCurrentUser user{{.ID = 5, .Login = "novak"}};
};

}  // namespace

// The null entry between A and B must be skipped without breaking the order: 2 + 1 + 3 pages come
// out as six, in a single preview.
TEST_F(CompositeReport, ReportsOfTwoOneAndThreePagesShowAsOneOfSixInReportOrder) {
  auto a = RenderedReport(dir(), "A", 2), b = RenderedReport(dir(), "B", 1), c = RenderedReport(dir(), "C", 3);
  int shown = 0;
  bool joined = false;
  const auto pages =
      testsupport::CapturePreviewPages([&] { joined = reports::ShowReportsAsOne({a.get(), nullptr, b.get(), c.get()}); },
                                       &shown);
  EXPECT_TRUE(joined);
  EXPECT_EQ(shown, 1);
  const char* const expected[] = {"A strana 1", "A strana 2", "B strana 1", "C strana 1", "C strana 2", "C strana 3"};
  // The size is asserted because the loop below indexes expected by the page number and would read
  // past its end if there were more pages.
  ASSERT_EQ(pages.size(), std::size(expected)) << ::testing::PrintToString(pages);
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_TRUE(PageHas(pages[i], expected[i])) << i;
  // The pages now belong to the composite report; the job is gone.
  EXPECT_EQ(a->Report().output->PageCount(), 0);
  EXPECT_EQ(c->Report().output->PageCount(), 0);
  EXPECT_EQ(reports::CompositeReportJob(), nullptr);
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;

  // Nothing prepared: nothing is shown, and no word said.
  auto empty = printtemplates::TExtKovraSes::CreateForRows({});
  // The counter still holds 1 from the first preview, which would hide whether the second call
  // showed anything.
  shown = 0;
  (void)testsupport::CapturePreviewPages([&] { joined = reports::ShowReportsAsOne({nullptr, empty.get()}); }, &shown);
  EXPECT_FALSE(joined);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->entries().empty());
}

// A picture's index is shifted by the pictures already in the target. With widths 40 and 60 the
// second report's picture moves from 0 to 1; with 0 and 60 the target has none yet, so it stays 0.
// A page without a picture gets -2 and does not take over the picture of the report before it.
TEST_F(CompositeReport, EachPageKeepsTheBackgroundOfItsOwnReport) {
  const struct {
    const char* what;
    std::vector<int> widths;         // per report: its picture's width, 0 for none
    std::vector<int> page_index;     // the joined pages' background index
    std::vector<int> picture_width;  // the target's pictures
  } cases[] = {
      {"none after one with a picture", {40, 0}, {0, -2}, {40}},
      {"two with pictures", {40, 60}, {0, 1}, {40, 60}},
      {"the first without, the second with", {0, 60}, {-2, 0}, {60}},
      {"none at all", {0, 0}, {-2, -2}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto target = std::make_unique<reportengine::TSestVystup>();
    std::vector<std::unique_ptr<reportengine::TSestVystup>> sources;
    std::vector<std::unique_ptr<reportengine::TPicture>> pictures;
    for (std::size_t r = 0; r < c.widths.size(); ++r) {
      // The first report is the target itself and the later ones are sources. Each output is
      // allocated separately, so the pointers collected below do not depend on where the vector
      // keeps its elements.
      reportengine::TSestVystup& o = r == 0 ? *target : *sources.emplace_back(std::make_unique<reportengine::TSestVystup>());
      o.pages.push_back(std::make_unique<reportengine::TStranaPrvku>());
      if (c.widths[r]) {
        pictures.push_back(std::make_unique<reportengine::TPicture>(Picture(c.widths[r])));
        // The output receives a bare pointer while the vector of pictures keeps ownership.
        o.backgrounds.push_back(pictures.back().get());
      }
    }
    std::vector<reportengine::TSestVystup*> further;
    for (auto& s : sources) further.push_back(s.get());
    reports::JoinReportOutputs(*target, further);
    // The reports the pages came from are freed before the pages are shown.
    sources.clear();
    // The widths are read after this, so the joined output must hold pictures of its own; pointers
    // into this vector would by then be dangling.
    pictures.clear();
    ASSERT_EQ(target->PageCount(), static_cast<int>(c.page_index.size()));
    for (int p = 0; p < target->PageCount(); ++p) EXPECT_EQ(target->Page(p).background_index, c.page_index[p]) << p;
    ASSERT_EQ(target->backgrounds.size(), c.picture_width.size());
    for (std::size_t i = 0; i < c.picture_width.size(); ++i) EXPECT_EQ(target->backgrounds[i]->Width(), c.picture_width[i]);
  }
}

TEST_F(CompositeReport, ANegativeModeStoresThePreparedPagesAndShowsNothing) {
  auto a = RenderedReport(dir(), "A", 2), b = RenderedReport(dir(), "B", 1);
  // The target is A's own output, so A has to outlive the calls that use it.
  reportengine::TSestVystup& target = *a->Report().output;
  reports::JoinReportOutputs(target, {b->Report().output.get()});
  std::vector<std::string> members;
  // The set has to be in place before the job is opened, since the pages are handed to it during
  // that call.
  reports::CompositeStoredReportSet() = std::make_unique<MemberSet>(&members);
  int shown = 0;
  reportengine::TSestVystup* out = nullptr;
  (void)testsupport::CapturePreviewPages([&] { out = reports::OpenCompositeReportJob(target, "Spojená", nullptr, -1); },
                                         &shown);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(shown, 0);
  ASSERT_NE(reports::CompositeReportJob(), nullptr);
  EXPECT_EQ(reports::CompositeReportJob()->KeyItemName, "Y1e");
  // Two pages of A and one of B make three members; the assertion also guards the indexing below.
  ASSERT_EQ(members.size(), 3u);
  for (const auto& m : members) EXPECT_FALSE(m.empty());
  // Each member is one of the prepared pages, not a page of the job's own
  // empty layout.
  EXPECT_NE(members[0], members[2]);
  (void)reports::FreeCompositeReportJob(false);
  EXPECT_EQ(reports::CompositeReportJob(), nullptr);
}

TEST_F(CompositeReport, TheDataObjectGoesWithTheJobUnlessKept) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    auto a = RenderedReport(dir(), "A", 1);
    // The bare pointer is kept for comparing addresses alone; ownership passes to the job with the
    // unique_ptr. After a release without keeping, it must not be dereferenced.
    auto* data = new tableview::TExtTableIndexFilter();
    (void)testsupport::CapturePreviewPages([&] {
      (void)reports::OpenCompositeReportJob(*a->Report().output, "Spojená",
                                            std::unique_ptr<tableview::TExtTableIndexFilter>(data), 0);
    });
    // When kept, the object comes back to the caller and is deleted at the end of this pass;
    // otherwise the result is null.
    const auto kept = reports::FreeCompositeReportJob(keep);
    EXPECT_EQ(kept.get(), keep ? data : nullptr);
  }
}
