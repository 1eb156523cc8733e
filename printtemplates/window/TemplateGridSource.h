#pragma once
// What the grid edit form hands to the RTF template window: the grid as the
// template merge reads it, built from what the form shows, with the values
// of the company and the text forms of coded items over the list screen's
// table view.

#include <memory>

#include "printtemplates/rtf/SystemVariables.h"
#include "printtemplates/rtf/TemplateMerge.h"

namespace pel::tableview {
class THrprik;
}  // namespace pel::tableview

namespace pel::printtemplates::window {

struct TGridTemplateRequest {
  rtf::TemplateGrid grid;
  // "Jen vybrané": only the marked rows are merged.
  bool only_selected = false;
  rtf::TemplateCompanyValues company;
  // Over the list screen's table view; none when the form has no view.
  std::shared_ptr<rtf::ItemTextSource> item_texts;
};

// The header row and the data rows of the columns the grid shows (a hidden
// column has the width 0), in the grid's order; column 0, the row numbers,
// always first. A data row is marked as the grid marks it.
[[nodiscard]] rtf::TemplateGrid TemplateGridOf(const tableview::THrprik& form);

// The request of the form's "Přes tiskovou šablonu" command.
[[nodiscard]] TGridTemplateRequest TemplateRequestOf(const tableview::THrprik& form, bool only_selected);

}  // namespace pel::printtemplates::window
