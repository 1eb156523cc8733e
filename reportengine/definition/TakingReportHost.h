#pragma once

#include <functional>
#include <memory>
#include <string>

#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"

namespace pel::reportengine {

// A host that takes each output shown or handed to the viewer and prints
// nothing: the base of the tests' and the screenshot tool's hosts, which
// keep a run's pages without windows.
class TTakingReportHost : public IReportHost {
 public:
  int ShowPreview(TPreviewRequest& request) override {
    Take(request);
    return 1;
  }
  void KeepOutput(std::unique_ptr<TSestVystup>) override {}
  void HandToViewer(TPreviewRequest& request) override { Take(request); }
  void PrintGraphic(TSestVystup&, int, int, int, const std::string&, const std::function<bool()>&) override {}
  void PrintTextOnly(TSestVystup&, int, int, int, const std::string&, const std::function<bool()>&) override {}

 protected:
  virtual void Take(TPreviewRequest& request) = 0;
};

}  // namespace pel::reportengine
