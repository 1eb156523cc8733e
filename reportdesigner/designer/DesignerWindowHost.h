#pragma once
// The designer host a window program installs for the report engine: each
// edit of a definition opens the designer window modally over it, with
// the wait window shown while the window is made and the template read.

#include "reportengine/definition/DesignerHost.h"

namespace pel::reportdesigner::designer {

class TDesignerHost : public reportengine::IDesignerHost {
 public:
  reportengine::TSestError EditDefinition(reportengine::TDesignRequest& request) override;
};

// The program's one host, installed for the rest of the run; it is also
// the designer the print jobs' design switches open their report in.
void InstallDesignerHost();

}  // namespace pel::reportdesigner::designer
