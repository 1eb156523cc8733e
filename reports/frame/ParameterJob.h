#pragma once
// The job of a form page whose every value is a report parameter: one data
// row, so that the page's detail section prints once.

#include <string>
#include <utility>
#include <vector>

#include "core/recordlist/TPoleObj.h"
#include "printtemplates/KovraSes.h"

namespace pel::reports {

class TParameterJob : public printtemplates::TExtKovraSes {
 public:
  explicit TParameterJob(printtemplates::TLayoutBuilder builder) : TExtKovraSes(std::move(builder), nullptr, false) {}
  void CollectRows(int) override {
    core::TRadkySloupceSes* rows = RowTable();
    if (!rows) return;
    rows->NewItem();
    rows->AddCell("xx");
    rows->CommitItem();
  }
  void FillReportRow(reportengine::TSestava&) override {}
};

// Readies a form page whose every value is a report parameter for its run:
// the progress under the page's title, the two columns of the one data row,
// the layout and the row (CollectRows(view)), then the parameters 0, 1, ...
// in order. Execute prints the page afterwards.
inline void PrepareParameterPage(printtemplates::TExtKovraSes& job, const std::string& title, int steps, int view,
                                 const std::vector<std::string>& parameters) {
  job.BeginProgress(title, steps);
  job.AddColumn("Fiktiv", 1);
  job.AddColumn("Fiktiv", 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  job.CollectRows(view);
  for (std::size_t i = 0; i < parameters.size(); ++i) job.SetParameter(static_cast<int>(i), parameters[i]);
  job.PublishColumnNames();
}

}  // namespace pel::reports
