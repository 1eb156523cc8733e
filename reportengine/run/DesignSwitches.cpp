/*
 * Keeps the two design switches and the installed designer in one process-wide state, which
 * DesignInsteadOfPreview consults to choose between designer and preview.
 */
#include "reportengine/run/DesignSwitches.h"

#include <utility>

#include "platform/state/process_state.h"

namespace pel::reportengine {

namespace {
struct TDesignSwitches {
  bool next_report = false;
  bool keep_designing = false;
  TReportDesigner designer;
};
TDesignSwitches& Design() {
  static TDesignSwitches switches;
  return switches;
}
// Registers how to put the state back to its defaults and how to tell that it is there.
[[maybe_unused]] const bool kDesignRegistered = platform::register_process_state(
    "the print jobs' design switches", [] { Design() = {}; },
    [] { return !Design().next_report && !Design().keep_designing && !Design().designer; });
}  // namespace

bool DesignInsteadOfPreview(TSestava& report) {
  auto& d = Design();
  if (!(d.next_report || d.keep_designing) || !d.designer) return false;
  d.designer(report);
  // Only the one-shot switch goes off, after the designer returns; keep_designing still holds for
  // later reports.
  d.next_report = false;
  return true;
}

void SetDesignNextReport(bool on) { Design().next_report = on; }
void SetKeepDesigning(bool on) { Design().keep_designing = on; }
bool DesignNextReport() { return Design().next_report; }
bool KeepDesigning() { return Design().keep_designing; }
void SetReportDesigner(TReportDesigner designer) { Design().designer = std::move(designer); }

}  // namespace pel::reportengine
