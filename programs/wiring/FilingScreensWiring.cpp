#include "programs/wiring/FilingScreensWiring.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "filings/jmhz/editors/forms/JmhzEditorForms.h"
#include "filings/jmhz/screens/forms/U_JMHZHlasRoluj.h"
#include "params/app/AppContext.h"

namespace pel::programs {

namespace {

namespace js = filings::jmhz::screens;
namespace je = filings::jmhz::editors;

// The editor's view of what the screen lends it.
je::TJmhzEditorContext EditorContextOf(const js::TJmhzEditorCall& call) {
  je::TJmhzEditorContext c;
  c.List = call.List;
  c.Month = call.Month;
  c.RecordGuid = call.RecordGuid;
  return c;
}

}  // namespace

void InstallFilingScreens(params::AppContext& context) {
  auto& jmhz = context.LayerOpeners<js::TJmhzScreenOpeners>();
  jmhz.open_employee_editor = [](const js::TJmhzEditorCall& call, std::int32_t id, std::vector<std::string> rows,
                                 bool& saved, bool& history_changed) {
    (void)je::EditJmhzEmployeeRecord(EditorContextOf(call), id, std::move(rows), saved, history_changed);
  };
  jmhz.open_submission_editor = [](const js::TJmhzEditorCall& call, bool& saved, bool& history_changed) {
    (void)je::EditJmhzSubmissionData(EditorContextOf(call), saved, history_changed);
  };
}

}  // namespace pel::programs
