#include "printtemplates/window/TemplateGridSource.h"

#include <exception>

#include "params/company/TParam.h"
#include "printtemplates/values/CompanyValues.h"
#include "printtemplates/values/ViewItemTexts.h"
#include "tableview/forms/WLForm.h"

namespace pel::printtemplates::window {

rtf::TemplateGrid TemplateGridOf(const tableview::THrprik& form) {
  const ui::TKovraGrid& g = *form.Stringgrid;
  std::vector<int> columns;
  for (int c = 0; c < g.ColCount(); ++c)
    if (c == 0 || g.ColWidths(c) > 0) columns.push_back(c);
  rtf::TemplateGrid grid;
  const int rows = g.RowCount();
  grid.cells.reserve(static_cast<std::size_t>(rows));
  grid.marked.assign(static_cast<std::size_t>(rows), false);
  for (int r = 0; r < rows; ++r) {
    std::vector<std::string>& cells = grid.cells.emplace_back();
    cells.reserve(columns.size());
    for (const int c : columns) cells.push_back(g.GetCells(c, r));
    grid.marked[static_cast<std::size_t>(r)] = r > 0 && form.IsRowMarked(r);
  }
  return grid;
}

TGridTemplateRequest TemplateRequestOf(const tableview::THrprik& form, bool only_selected) {
  TGridTemplateRequest request;
  request.grid = TemplateGridOf(form);
  request.only_selected = only_selected;
  request.company = values::CurrentTemplateCompanyValues();
  if (form.FTemplateItemView != nullptr) {
    int year = 0;
    try {
      year = params::CompanyParams().GetYear();
    } catch (const std::exception&) {
      // Without the year the pension table lacks the kinds of the later years.
    }
    request.item_texts = std::make_shared<values::ViewItemTexts>(*form.FTemplateItemView, year);
  }
  return request;
}

}  // namespace pel::printtemplates::window
