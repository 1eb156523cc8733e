#pragma once
// A computed period of two employees with the report units registered, for
// running the statistical reports by their numbers as the menus do.

#include <memory>

#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::testsupport::statistics {

class StatisticsRun : public ReportRunTest {
 protected:
  void ResetHooks() override { (void)pel::reports::SetSortChooser({}); }
  // The period of `month` (2 unless told).
  void Start(int month = 2) {
    RunOptions options;
    options.month = month;
    run = std::make_unique<RunFixture>(options);
    WriteCompany(*run, {NumberedEmployee(101), NumberedEmployee(102)});
    pel::reports::RegisterReportUnits();
  }
  std::unique_ptr<RunFixture> run;
};

}  // namespace pel::testsupport::statistics
