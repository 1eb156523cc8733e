// "Otevřít jako sestavu" and "Převést do prohlížečky" of the windows that
// show a text (the insolvency-register window, the text and protocol
// window): the program's wiring prints the text through the report
// "Informační text", which stands above the windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/InfoTextReport.h"
#include "programs/wiring/PrintTemplatesWiring.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "services/windows/InsolvencyCheckWindow.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/reports/ReportPages.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/tests/popup_choice.h"
#include "ui/tests/qt_test_app.h"

namespace pel::programs {
namespace {

// Takes the pages the preview or the stored-report viewer would show.
class CapturingReportHost : public reportengine::IReportHost {
 public:
  // The two ways out are kept apart so that a test can tell which one was taken. The pages are
  // stored as text, so nothing refers to the report's output after the call.
  std::vector<testsupport::ReportPage> previewed, handed;
  // Answers at once without opening a window, so the test goes on as if the preview had been
  // closed.
  int ShowPreview(reportengine::TPreviewRequest& r) override {
    previewed = testsupport::PageTextLines(*r.output);
    return 1;
  }
  // The output is taken over and destroyed on return.
  void KeepOutput(std::unique_ptr<reportengine::TSestVystup>) override {}
  void HandToViewer(reportengine::TPreviewRequest& r) override { handed = testsupport::PageTextLines(*r.output); }
  // Printing is left empty here and in the text-only variant, so no test reaches a printer.
  void PrintGraphic(reportengine::TSestVystup&, int, int, int, const std::string&,
                    const std::function<bool()>&) override {}
  void PrintTextOnly(reportengine::TSestVystup&, int, int, int, const std::string&,
                     const std::function<bool()>&) override {}
};

// No pages at all gives false, so a preview that never came fails the test too.
bool PagesHave(const std::vector<testsupport::ReportPage>& pages, const std::string& text) {
  for (const auto& p : pages)
    if (testsupport::PageHas(p, text)) return true;
  return false;
}

// A company's start parameters, a report host that takes what the preview
// and the viewer would show, and the program's openers cleared after.
class InfoTextReportWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    reportengine::ResetPageSettings();
    // The call returns the parameters that were set before; they are kept and put back in
    // TearDown.
    previous_ = base::SetStartParams(base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 1, 2026));
  }
  void TearDown() override {
    // The report is freed first, while the openers and start parameters it ran under are still in
    // place.
    printtemplates::FreeInfoTextReport();
    base::CurrentAppContext().ClearLayerOpeners();
    (void)base::SetStartParams(std::move(previous_));
    reportengine::ResetPageSettings();
  }

  // Declared first and so removed last, after the members that follow it.
  samples::TempDir dir;
  platform::ScopedDialogHost dialogs{std::make_unique<platform::RecordingDialogHost>()};
  CapturingReportHost reports;
  // Points at reports and is declared after it, so the host is withdrawn before the object is
  // destroyed.
  reportengine::ScopedReportHost report_scope{&reports};

 private:
  std::unique_ptr<base::TParamSpust_obj> previous_;
};

TEST_F(InfoTextReportWiring, TheInsolvencyWindowsItemsPreviewTheResultOrHandItToTheViewer) {
  InstallInfoTextReports(base::CurrentAppContext());

  services::TFormIsirFind form(dir.path(), {}, {});
  form.Infotext->setPlainText(QString::fromUtf8("Výpis za firmu STAVBY\nALFA A ( IdZam :1 )  rč: 111\n"));
  // trigger() runs the connected slot directly, so the pages can be checked on the next line
  // without a timer.
  form.OtevritJakoSestavu1->trigger();
  EXPECT_TRUE(PagesHave(reports.previewed, "Výpis za firmu STAVBY"));
  EXPECT_TRUE(PagesHave(reports.previewed, "ALFA A ( IdZam :1 )  rč: 111"));
  EXPECT_TRUE(reports.handed.empty());
  // Cleared so that the emptiness check at the end speaks of the second action alone.
  reports.previewed.clear();
  form.PrevestDoProhlizecky1->trigger();
  EXPECT_TRUE(PagesHave(reports.handed, "ALFA A ( IdZam :1 )  rč: 111"));
  EXPECT_TRUE(reports.previewed.empty());
}

// The same window is used before and after the wiring is installed. Its popup therefore has to
// look up the reports when it opens, not when the window is made.
TEST_F(InfoTextReportWiring, TheProtocolWindowsPopupPreviewsTheTextOrHandsItToTheViewer) {
  ui::TInfotextForm f;
  // Heading, plain text and error text are added by three different calls, and the checks below
  // look for each of them in a report.
  f.PridejMainText("Výpis poznámek zaměstnanců :");
  f.PridejText("Novák Jan(Idzam 101 uloženo 02.01.2026 10:00:00):");
  f.PridejErrorText("Chybí rodné číslo.");
  f.show();
  // A program that prints no texts offers neither report entry.
  QTimer::singleShot(0, [] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed ASSERT leaves only this lambda, not the test.
    ASSERT_NE(popup, nullptr);
    for (QAction* a : popup->actions()) {
      // The entries are recognised by object name, so their captions can change without hiding
      // them from this check.
      if (a->objectName() == "OtevritJakoSestavu" || a->objectName() == "PrevestDoProhlizecky") {
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
      }
    }
    // Closing the popup lets the sendEvent call below return.
    popup->close();
  });
  // Sent to the viewport, the widget inside a Qt scroll area that receives the mouse, with the
  // same point given in local and in screen coordinates.
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 10),
                          f.TextArea()->viewport()->mapToGlobal(QPoint(20, 10)));
  QApplication::sendEvent(f.TextArea()->viewport(), &click);

  // Installed only now, with the window already open, to turn the two disabled entries into
  // working ones.
  InstallInfoTextReports(base::CurrentAppContext());
  (void)ChooseFromPopup(f.TextArea()->viewport(), QString::fromUtf8("Otevřít jako sestavu"));
  EXPECT_TRUE(PagesHave(reports.previewed, "Novák Jan(Idzam 101 uloženo 02.01.2026 10:00:00):"));
  EXPECT_TRUE(PagesHave(reports.previewed, "Chybí rodné číslo."));
  EXPECT_TRUE(reports.handed.empty());
  // The report's job is freed once the preview is closed.
  EXPECT_EQ(printtemplates::InfoTextJob(), nullptr);

  reports.previewed.clear();
  (void)ChooseFromPopup(f.TextArea()->viewport(), QString::fromUtf8("Převést do prohlížečky"));
  EXPECT_TRUE(reports.previewed.empty());
  EXPECT_TRUE(PagesHave(reports.handed, "Výpis poznámek zaměstnanců :"));
}

}  // namespace
}  // namespace pel::programs
