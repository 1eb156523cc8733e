// The insolvency-register window's "Otevřít jako sestavu" and "Převést do
// prohlížečky": the program's wiring prints the result through the report
// "Informační text", which stands above the services.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTextBrowser>
#include <memory>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/InfoTextReport.h"
#include "programs/wiring/PelmoraWiring.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "services/windows/F_IsirFind.h"
#include "testsupport/fixtures/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/reports/ReportPages.h"
#include "ui/tests/qt_test_app.h"

namespace pel::programs {
namespace {

// Takes the pages the preview or the stored-report viewer would show.
class CapturingReportHost : public reportengine::IReportHost {
 public:
  // Each list holds the pages of the latest call to its own method, so a test can tell the preview
  // from the hand-over.
  std::vector<testsupport::ReportPage> previewed, handed;
  int ShowPreview(reportengine::TPreviewRequest& r) override {
    previewed = testsupport::PageTextLines(*r.output);
    return 1;
  }
  // The output comes by value, so this host owns it and releases it on return.
  void KeepOutput(std::unique_ptr<reportengine::TSestVystup>) override {}
  void HandToViewer(reportengine::TPreviewRequest& r) override { handed = testsupport::PageTextLines(*r.output); }
  void PrintGraphic(reportengine::TSestVystup&, int, int, int, const std::string&,
                    const std::function<bool()>&) override {}
  void PrintTextOnly(reportengine::TSestVystup&, int, int, int, const std::string&,
                     const std::function<bool()>&) override {}
};

// An empty list gives false, so a report that never reached the host fails the check instead of
// passing it.
bool PagesHave(const std::vector<testsupport::ReportPage>& pages, const std::string& text) {
  for (const auto& p : pages)
    if (testsupport::PageHas(p, text)) return true;
  return false;
}

TEST(IsirFindReportWiring, TheTwoItemsPreviewTheResultOrHandItToTheViewer) {
  (void)qt_test_app();
  // Reset here and again at the end, so page settings neither come in from another test nor leak
  // into the next.
  reportengine::ResetPageSettings();
  testsupport::TempDir dir;
  platform::ScopedDialogHost dialogs(std::make_unique<platform::RecordingDialogHost>());
  auto previous = params::SetStartParams(params::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 1, 2026));
  CapturingReportHost reports;
  // The scope points at the local host, which is declared first and so outlives it.
  reportengine::ScopedReportHost report_scope(&reports);
  InstallIsirFindReports(params::CurrentAppContext());

  services::TFormIsirFind form(dir.path(), {}, {});
  form.Infotext->setPlainText(QString::fromUtf8("Výpis za firmu STAVBY\nALFA A ( IdZam :1 )  rč: 111\n"));
  // trigger() runs the connected slots before it returns, so the captured pages can be checked at
  // once without an event loop.
  form.OtevritJakoSestavu1->trigger();
  EXPECT_TRUE(PagesHave(reports.previewed, "Výpis za firmu STAVBY"));
  EXPECT_TRUE(PagesHave(reports.previewed, "ALFA A ( IdZam :1 )  rč: 111"));
  EXPECT_TRUE(reports.handed.empty());
  // Emptied so that the last check proves the second item made no preview of its own; the first
  // item's pages would otherwise still be here.
  reports.previewed.clear();
  form.PrevestDoProhlizecky1->trigger();
  EXPECT_TRUE(PagesHave(reports.handed, "ALFA A ( IdZam :1 )  rč: 111"));
  EXPECT_TRUE(reports.previewed.empty());

  printtemplates::FreeInfoTextReport();
  // The openers were put into the shared context, so they are taken out before the start
  // parameters are given back.
  params::CurrentAppContext().ClearLayerOpeners();
  (void)params::SetStartParams(std::move(previous));
  reportengine::ResetPageSettings();
}

}  // namespace
}  // namespace pel::programs
