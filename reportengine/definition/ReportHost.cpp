#include "reportengine/definition/ReportHost.h"

#include "reportengine/output/SestVystup.h"

namespace pel::reportengine {

namespace {
IReportHost* g_host = nullptr;
}

IReportHost* ReportHost() { return g_host; }

IReportHost* SetReportHost(IReportHost* host) {
  IReportHost* previous = g_host;
  g_host = host;
  return previous;
}

int TTakingReportHost::ShowPreview(TPreviewRequest& request) {
  Take(request);
  return 1;
}

void TTakingReportHost::KeepOutput(std::unique_ptr<TSestVystup>) {}

void TTakingReportHost::HandToViewer(TPreviewRequest& request) { Take(request); }

void TTakingReportHost::PrintGraphic(TSestVystup&, int, int, int, const std::string&, const std::function<bool()>&) {}

void TTakingReportHost::PrintTextOnly(TSestVystup&, int, int, int, const std::string&, const std::function<bool()>&) {}

}  // namespace pel::reportengine
