/*
 * Checks the report that prints free text, taken either from a text box or from a list of lines.
 * Each run goes through a report host that records page texts instead of showing them, and through
 * a dialog host that records messages. The job, the page settings, the start parameters and the
 * page-numbering flag are process-wide, so the fixture sets them up and puts them back around each
 * test. A list report switches page numbering on and it stays on for later runs, which is why the
 * order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/InfoTextReport.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "samples/TempDir.h"
#include "testsupport/reports/ReportPages.h"

using namespace pel::printtemplates;
using pel::testsupport::PageHas;
using pel::testsupport::ReportPage;

namespace {

// Takes the pages the preview or the stored-report viewer would show.
class CapturingHost : public pel::reportengine::IReportHost {
 public:
  // Each run replaces only the list of the path it took. The other list keeps the pages of an
  // earlier run until a test clears it.
  std::vector<ReportPage> previewed, handed;
  // The page texts are copied out during the call, so the tests do not depend on how long the
  // output lives afterwards.
  int ShowPreview(pel::reportengine::TPreviewRequest& r) override {
    previewed = pel::testsupport::PageTextLines(*r.output);
    return 1;
  }
  // The output is owned by the parameter and is destroyed when the call ends.
  void KeepOutput(std::unique_ptr<pel::reportengine::TSestVystup>) override {}
  void HandToViewer(pel::reportengine::TPreviewRequest& r) override {
    handed = pel::testsupport::PageTextLines(*r.output);
  }
  void PrintGraphic(pel::reportengine::TSestVystup&, int, int, int, const std::string&,
                    const std::function<bool()>&) override {}
  void PrintTextOnly(pel::reportengine::TSestVystup&, int, int, int, const std::string&,
                     const std::function<bool()>&) override {}
};

class InfoTextReport : public ::testing::Test {
 protected:
  void SetUp() override {
    pel::reportengine::EnsureGuiApplication();
    pel::reportengine::ResetPageSettings();
    auto d = std::make_unique<platform::RecordingDialogHost>();
    // The pointer is taken before ownership moves into the scope, and it is valid only while scope
    // lives.
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    // The parameters replaced here are kept so that TearDown can put them back.
    previous_sp =
        pel::base::SetStartParams(pel::base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 1, 2026));
    SetInfoTextPageNumbering(false);
  }
  void TearDown() override {
    // The job goes first, while the folder, the dialogs and the report host of the fixture still
    // exist.
    FreeInfoTextReport();
    SetInfoTextPageNumbering(false);
    (void)pel::base::SetStartParams(std::move(previous_sp));
    pel::reportengine::ResetPageSettings();
  }

  pel::samples::TempDir dir;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<pel::base::TParamSpust_obj> previous_sp;
  CapturingHost host;
  // Must stay below host: it takes the address of host, and members are destroyed in reverse
  // order, so the registration ends before the host does.
  pel::reportengine::ScopedReportHost host_scope{&host};
};

// A line that holds only the page number and the page count ("1 ... 1").
bool HasPageNumberLine(const std::vector<ReportPage>& pages) {
  for (const auto& p : pages)
    for (const auto& line : p) {
      // Blanks and slashes are dropped before comparing, so "1 / 3" on a three-page report becomes
      // "13", which is "1" followed by the page count. Any other character in the line makes it
      // differ.
      std::string digits;
      for (char c : line)
        if (c != ' ' && c != '/') digits += c;
      if (digits == "1" + std::to_string(pages.size())) return true;
    }
  return false;
}

bool PagesHave(const std::vector<ReportPage>& pages, const std::string& text) {
  for (const auto& p : pages)
    if (PageHas(p, text)) return true;
  return false;
}

}  // namespace

TEST_F(InfoTextReport, NoTextTellsThereAreNoDataAndCreatesNothing) {
  const std::vector<std::string> none;
  struct Case {
    const char* name;
    std::function<bool()> run;
  };
  const Case cases[] = {
      {"no box", [] { return ShowInfoTextReport(nullptr, false); }},
      {"no list", [] { return ShowInfoTextListReport(nullptr, false); }},
      {"empty list", [&] { return ShowInfoTextListReport(&none, false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The dialog host gathers messages over the whole test, so each case is measured against the
    // count before it: exactly one new message.
    const auto before = dialogs->entries().size();
    EXPECT_FALSE(c.run());
    ASSERT_EQ(dialogs->entries().size(), before + 1);
    EXPECT_EQ(dialogs->entries().back().message.text, "Pro sestavu nejsou data ... sestava nebude vytvořena !");
    EXPECT_EQ(InfoTextJob(), nullptr);
  }
  EXPECT_TRUE(host.previewed.empty());
  // A list report that is refused must not have switched page numbering on.
  EXPECT_FALSE(InfoTextPageNumbering());
}

TEST_F(InfoTextReport, DispatcherRunsTheReportWithoutATextBox) {
  RegisterInfoTextReport();
  // Unregisters in its destructor, so the entry is removed even when an ASSERT leaves the test
  // early.
  struct Unregister {
    ~Unregister() { pel::reportengine::dispatch::UnregisterReportUnit("#183"); }
  } unregister;
  EXPECT_TRUE(pel::reportengine::dispatch::ReportUnitRegistered("#183"));
  // The dispatcher runs the unit itself; the menus' run without a box
  // answers that there are no data.
  const auto& entry = pel::reportengine::dispatch::ReportTableEntry(183);
  ASSERT_EQ(entry.parts.size(), 1u);
  EXPECT_EQ(entry.parts[0].unit, "#183");
  EXPECT_EQ(entry.parts[0].args, std::vector<std::int32_t>{1});
  ASSERT_EQ(dialogs->entries().size(), 0u);
  // The table's argument 1 becomes true, the request to hand the report to the viewer. Without a
  // box it is still answered with the message.
  EXPECT_FALSE(ShowInfoTextReport(nullptr, entry.parts[0].args[0] != 0));
  EXPECT_EQ(dialogs->entries().back().message.text, "Pro sestavu nejsou data ... sestava nebude vytvořena !");
}

TEST_F(InfoTextReport, BoxTextIsPrintedAndHandedToTheViewerWhenAsked) {
  TInfoTextBox box;
  box.Lines = {"Zaměstnanec 101 nemá vyplněné rodné číslo.", "", "Kontrola skončila s chybami."};
  ASSERT_TRUE(ShowInfoTextReport(&box, false));
  ASSERT_FALSE(host.previewed.empty());
  EXPECT_TRUE(PagesHave(host.previewed, "Zaměstnanec 101 nemá vyplněné rodné číslo."));
  EXPECT_TRUE(PagesHave(host.previewed, "Kontrola skončila s chybami."));
  // Page numbers only after a list report.
  EXPECT_FALSE(HasPageNumberLine(host.previewed));
  ASSERT_NE(InfoTextJob(), nullptr);
  // The whole text is one record, however many lines the box has.
  EXPECT_EQ(InfoTextJob()->GetRecordCount(-1), 1);
  FreeInfoTextReport();
  EXPECT_EQ(InfoTextJob(), nullptr);

  // The first run left its pages here; without clearing them, the check that the second run opens
  // no preview would fail.
  host.previewed.clear();
  ASSERT_TRUE(ShowInfoTextReport(&box, true));
  EXPECT_TRUE(host.previewed.empty());
  EXPECT_TRUE(PagesHave(host.handed, "Kontrola skončila s chybami."));
}

// A box without lines differs from no box at all: the report is made, with one record whose value
// is empty.
TEST_F(InfoTextReport, EmptyBoxStillGivesOneEmptyCell) {
  TInfoTextBox box;
  ASSERT_TRUE(ShowInfoTextReport(&box, false));
  ASSERT_NE(InfoTextJob(), nullptr);
  EXPECT_EQ(InfoTextJob()->GetRecordCount(-1), 1);
  std::string cell;
  InfoTextJob()->GetColumnValue(0, 0, cell, -1);
  EXPECT_EQ(cell, "");
}

TEST_F(InfoTextReport, ListReportTurnsPageNumberingOnForTheRun) {
  const std::vector<std::string> lines = {"Řádek jedna", "Řádek dva"};
  ASSERT_TRUE(ShowInfoTextListReport(&lines, false));
  EXPECT_TRUE(InfoTextPageNumbering());
  std::string cell;
  InfoTextJob()->GetColumnValue(0, 0, cell, -1);
  // The lines are joined by CR LF into one value, with no line end after the last.
  EXPECT_EQ(cell, "Řádek jedna\r\nŘádek dva");
  // Each line of the text stays a line of its own.
  ASSERT_EQ(host.previewed.size(), 1u);
  EXPECT_TRUE(PagesHave(host.previewed, "Řádek jedna"));
  // Would be found if the line break inside the value were lost in the layout.
  EXPECT_FALSE(PagesHave(host.previewed, "Řádek jednaŘádek dva"));
  EXPECT_TRUE(PagesHave(host.previewed, "Řádek dva"));
  EXPECT_TRUE(HasPageNumberLine(host.previewed));

  // A box report afterwards prints page numbers too.
  TInfoTextBox box;
  box.Lines = {"Text okna"};
  // The list report's flag is still set and a box report does not reset it. The pages recorded
  // before are replaced by this run, so the checks below see only the box report.
  ASSERT_TRUE(ShowInfoTextReport(&box, false));
  EXPECT_TRUE(PagesHave(host.previewed, "Text okna"));
  EXPECT_TRUE(HasPageNumberLine(host.previewed));
}
