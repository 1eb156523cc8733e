// The "Do prohlížečky" command: the shown rows of a tree reach the viewer
// as the report "Informační text".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filings/jmhz/forms/TreeRichText.h"
#include "filings/jmhz/forms/tests/property_tree_fixture.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/InfoTextReport.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "samples/TempDir.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::filings::jmhz::forms {
namespace {

using testing::AddItem;
using testing::PropertyTreeFixture;
using testsupport::ReportPage;

// Keeps the pages handed to the stored-report viewer.
class ViewerHost : public reportengine::IReportHost {
 public:
  // Two lists, one for each way a report can reach the host, so the test can tell a preview from a
  // hand-over to the viewer.
  std::vector<ReportPage> previewed, handed;
  int ShowPreview(reportengine::TPreviewRequest& r) override {
    previewed = testsupport::PageTextLines(*r.output);
    return 1;
  }
  void KeepOutput(std::unique_ptr<reportengine::TSestVystup>) override {}
  // The text is taken out during the call, so the checks do not depend on how long the output
  // lives.
  void HandToViewer(reportengine::TPreviewRequest& r) override { handed = testsupport::PageTextLines(*r.output); }
  void PrintGraphic(reportengine::TSestVystup&, int, int, int, const std::string&, const std::function<bool()>&) override {}
  void PrintTextOnly(reportengine::TSestVystup&, int, int, int, const std::string&, const std::function<bool()>&) override {}
};

TEST(PropertyTreeViewer, ShownRowsReachTheViewerIndented) {
  PropertyTreeFixture f;
  reportengine::EnsureGuiApplication();
  reportengine::ResetPageSettings();
  samples::TempDir dir;
  // The start parameters are replaced by ones for a temporary folder; the former ones are kept in
  // previous and put back at the end.
  auto previous = base::SetStartParams(base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 1, 2026));
  ViewerHost host;
  {
    // The host is installed for this block alone; the checks after it work on the lines it has
    // collected.
    reportengine::ScopedReportHost scope(&host);
    AddItem(f.section, "Typ formuláře", 3, "N...Nástup");
    auto* hidden = new TPropertyNode(&f.tree);
    hidden->setText(0, "Adresa");
    AddItem(hidden, "Obec", 2, "Brno");
    // Collapsed, so "Adresa" itself must reach the viewer and its child "Brno" must not.
    hidden->setExpanded(false);
    // The header is switched on deliberately: the viewer's text must leave it out even so, which
    // the check for "Hodnota" below relies on.
    SetTreeTextWithHeader(true);
    EXPECT_TRUE(ShowTreeInViewer(f.tree));
  }
  EXPECT_TRUE(host.previewed.empty());
  const std::vector<ReportPage>& pages = host.handed;
  ASSERT_FALSE(pages.empty());
  // Looks through all pages, so the result does not depend on where the report breaks.
  auto has = [&](const std::string& text) {
    for (const ReportPage& p : pages) {
      if (testsupport::PageHas(p, text)) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Formulář"));
  EXPECT_TRUE(has("Typ formuláře"));
  EXPECT_TRUE(has("N...Nástup"));
  EXPECT_TRUE(has("Adresa"));
  EXPECT_FALSE(has("Brno")) << "rows of a collapsed section are not shown";
  EXPECT_FALSE(has("Hodnota")) << "no header line";
  // From here the test gives back what it changed: the report, the text settings, the start
  // parameters and the page settings.
  printtemplates::FreeInfoTextReport();
  ResetTreeTextSettings();
  (void)base::SetStartParams(std::move(previous));
  reportengine::ResetPageSettings();
}

}  // namespace
}  // namespace pel::filings::jmhz::forms
