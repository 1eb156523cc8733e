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

}  // namespace pel::reportengine
