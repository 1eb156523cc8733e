/*
 * Turns rendered reports into lines of text that tests can compare. RunReportPages dispatches a
 * report number inside CapturePreviewPages, whose host takes each preview request and has
 * PageTextLines split the output into pages. That split also hands the output to the PDF and
 * workbook checks, so a test that only asks for pages can fail there too.
 */
#include "testsupport/reports/ReportPages.h"

#include <functional>
#include <memory>

#include "core/codepages/code_pages.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "testsupport/reportwords/ReportWords.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::testsupport {

std::vector<ReportPage> PageTextLines(const reportengine::TSestVystup& output) {
  std::vector<ReportPage> pages;
  // Pages count from 1, and each is written alone, so page limits come from this loop and not from
  // form feeds in the text.
  for (int p = 1; p <= output.PageCount(); ++p) {
    std::string bytes;
    (void)output.WriteText(bytes, p, p, 1, {});
    const std::string text = core::ToUtf8(core::CodeTable::Windows1250, bytes);
    ReportPage page;
    std::size_t start = 0;
    // "a\nb" gives "a" and "b", then start is 4, past the size of 3, and the loop ends.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      while (!line.empty() && (line.back() == '\r' || line.back() == '\f' || line.back() == ' ')) line.pop_back();
      while (!line.empty() && line.front() == '\f') line.erase(0, 1);
      page.push_back(std::move(line));
      start = end + 1;
    }
    while (!page.empty() && page.back().empty()) page.pop_back();
    pages.push_back(std::move(page));
  }
  // What the test reads here, a recipient reads from the report's PDF.
  ExpectEveryReaderReadsTheReport(output);
  ExpectEveryWorkbookHoldsTheReport(output);
  return pages;
}

namespace {

// The preview and the viewer of a report run without windows.
class CapturingReportHost : public reportengine::TTakingReportHost {
 public:
  std::vector<ReportPage> pages;
  int shown = 0;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    // Counted before the output is checked: a request without output raises the count but adds no
    // pages.
    ++shown;
    if (!r.output) return;
    auto more = PageTextLines(*r.output);
    pages.insert(pages.end(), more.begin(), more.end());
  }
};

}  // namespace

std::vector<ReportPage> CapturePreviewPages(const std::function<void()>& run, int* shown) {
  reportengine::EnsureGuiApplication();
  CapturingReportHost host;
  // Declared after the host it points to, so it is destroyed first.
  reportengine::ScopedReportHost scope(&host);
  run();
  if (shown) *shown = host.shown;
  return std::move(host.pages);
}

std::vector<ReportPage> RunReportPages(int number, int* shown) {
  return CapturePreviewPages([number] { reportengine::dispatch::DispatchReport(number, -1); }, shown);
}

// Each line is searched by itself, so a text broken over two lines is not found.
bool PageHas(const ReportPage& page, const std::string& text) {
  for (const auto& line : page)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace pel::testsupport
