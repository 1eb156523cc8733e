// Imports into the grid: the engine (engine/GridImport) finds the rows and
// reports; this side lends it the grid and marks the data as changed.
#include "core/app/message_box.h"
#include "core/protocol/ExtInfotext.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

class TFormImportGrid : public TImportGrid {
 public:
  explicit TFormImportGrid(THrprik& form) : form_(form), g_(*form.Stringgrid) {}
  int ColCount() const override { return g_.ColCount(); }
  int RowCount() const override { return g_.RowCount(); }
  std::string ColumnName(int col) const override { return g_.GetColumnName(col); }
  bool ColumnEditable(int col) const override { return g_.GetColumnEditable(col); }
  std::string Cell(int col, int row) const override { return g_.GetCells(col, row); }
  bool CellEditable(int col, int row) const override { return g_.IsCellEditable(col, row); }
  core::TTypDat CellKind(int col, int row) const override {
    return static_cast<core::TTypDat>(g_.GetCellFormatCode(col, row));
  }
  void SetCell(int col, int row, const std::string& text) override {
    form_.ZarovnejAUlozData(row, col, 0, true, text);
  }
  bool Saving() const override { return form_.Edit.Saving(); }
  void SaveWarning() override { form_.VarovaniNaUkladani(); }
  void MarkChanged() override { form_.NastavPriznakEdit(true); }

 private:
  THrprik& form_;
  ui::TKovraGrid& g_;
};

core::TExtInfotext& Protocol(std::unique_ptr<core::TExtInfotext>& protocol) {
  if (!protocol) protocol = std::make_unique<core::TExtInfotext>();
  return *protocol;
}

}  // namespace

void THrprik::VarovaniNaUkladani() { pel::core::ShowInfoBox("Počkejte prosím, probíhá ukládání dat.", 'W'); }

bool THrprik::NactiDataZeStrings(const std::vector<std::string>& lines,
                                 std::unique_ptr<core::TExtInfotext>& protocol) {
  TFormImportGrid grid(*this);
  if (Edit.Saving()) {
    VarovaniNaUkladani();
    return false;
  }
  return pel::tableview::NactiDataZeStrings(grid, lines, Protocol(protocol));
}

bool THrprik::ImportByPayeeCode(const std::vector<std::string>& lines, std::unique_ptr<core::TExtInfotext>& protocol,
                                const std::string& main_ident) {
  TFormImportGrid grid(*this);
  if (Edit.Saving()) {
    VarovaniNaUkladani();
    return false;
  }
  return pel::tableview::ImportByPayeeCode(grid, lines, Protocol(protocol), main_ident);
}

bool THrprik::ImportPortalEmployeeList(const std::vector<std::string>& lines, const std::string& company_symbol,
                                       std::unique_ptr<core::TExtInfotext>& protocol) {
  TFormImportGrid grid(*this);
  if (Edit.Saving()) {
    VarovaniNaUkladani();
    return false;
  }
  return pel::tableview::ImportPortalEmployeeList(grid, lines, TEmploymentColumns{}, company_symbol, Protocol(protocol));
}

void THrprik::OznacRadkyFiltr(const std::function<bool(const std::vector<std::string>& row)>& filter) {
  if (!filter) return;
  ui::TKovraGrid& g = *Stringgrid;
  std::vector<std::string> texts(static_cast<std::size_t>(g.ColCount()));
  for (int r = 1; r < g.RowCount(); ++r) {
    for (int c = 0; c < g.ColCount(); ++c) texts[static_cast<std::size_t>(c)] = g.GetCells(c, r);
    const bool mark = filter(texts);
    for (int c = 1; c < g.ColCount(); ++c) (void)g.SetCellMarked(c, r, mark ? 1 : 0);
  }
  g.InvalidateGrid();
}

}  // namespace pel::tableview
