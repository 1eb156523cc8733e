#pragma once
// Report tests read what a print job renders as text, never as pixels: the
// job runs without a window (render only) and each page comes back as its
// text lines, so tests check totals, page breaks and Czech texts.

#include <functional>
#include <string>
#include <vector>

namespace pel::reportengine {
class TSestVystup;
}

namespace pel::testsupport {

// One page as lines of UTF-8 text, trailing blanks cut, blank lines at the
// end of the page dropped.
using ReportPage = std::vector<std::string>;

// The pages of a rendered output.
[[nodiscard]] std::vector<ReportPage> PageTextLines(const reportengine::TSestVystup& output);

// A print job of the tabular reports renders through RenderReportPages,
// beside the job (printtemplates/tests/print_job_pages.h).

// Runs `run` with the preview (or the stored-report viewer) taken over, as
// RunReportPages does for a report number: for report units started by a
// screen rather than by number.
[[nodiscard]] std::vector<ReportPage> CapturePreviewPages(const std::function<void()>& run, int* shown = nullptr);

// Runs report `number` through the report dispatcher as the menus do, with
// the preview (or the stored-report viewer) taken over: no window opens,
// and the pages it would show come back. `shown` gets how many outputs
// reached the preview (0 when the report refused, for instance).
[[nodiscard]] std::vector<ReportPage> RunReportPages(int number, int* shown = nullptr);

// Whether a line of the page contains the text.
[[nodiscard]] bool PageHas(const ReportPage& page, const std::string& text);

}  // namespace pel::testsupport
