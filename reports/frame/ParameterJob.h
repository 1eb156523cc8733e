#pragma once
// The job of a form page whose every value is a report parameter: one data
// row, so that the page's detail section prints once.

#include <utility>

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

}  // namespace pel::reports
