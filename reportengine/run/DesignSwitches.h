#pragma once
// The two switches that send a run's report into the report designer
// instead of the preview: the one-shot switch of the list screens' action
// that edits the print layout of the next report (turned off once the
// designer had it), and the designer's own option that keeps editing on.
// They lie with the engine's run, below every window that sets them (the
// list screens, the preview, the designer) and the print jobs that obey
// them.

#include <functional>

namespace pel::reportengine {

class TSestava;

void SetDesignNextReport(bool on);
void SetKeepDesigning(bool on);
[[nodiscard]] bool DesignNextReport();
[[nodiscard]] bool KeepDesigning();
// The designer the switches open a report in. Without one installed the
// switches change nothing and the report is previewed.
using TReportDesigner = std::function<void(TSestava&)>;
void SetReportDesigner(TReportDesigner designer);

// Opens the report in the designer when a switch asks for it and a designer
// is there (the one-shot switch goes off); true when it did.
bool DesignInsteadOfPreview(TSestava& report);

}  // namespace pel::reportengine
