/*
 * Carries the work the monthly-input screens have in common, from text in a grid to rows handed to
 * a save. A screen that has declared its columns is built and run here, optionally with a totals
 * frame whose check box reports back through a callback. Cells are then read by column name,
 * single or as whole rows, and the rows go to the document save together with a lookup of
 * employees. The helpers keep no state of their own; what they need comes from the screen and
 * lists passed in.
 */
#include "editors/monthly/wageitems/forms/ScreenSupport.h"

#include <algorithm>

#include <QCheckBox>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "editors/monthly/wageitems/engine/WageItemRules.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "tableview/forms/TableScreens.h"

namespace pel::editors::wageitems {

std::optional<int> CellNumber(const std::string& text) {
  const auto v = ParseWhole(TrimSpaces(text));
  // The lower bound is one above the smallest 32-bit number: -2147483647 reads, -2147483648 gives
  // nullopt.
  if (!v || *v < -2147483647LL || *v > 2147483647LL) return std::nullopt;
  return static_cast<int>(*v);
}

bool IsNotCancelledEmployee(const ::pel::master::Type_Kmen_obj& employee) { return employee.CancelFlag() != 1; }

void BuildAndShowScreen(tableview::TKovraRol& s, const std::string& table_code, const std::string& title,
                        int row_limit, bool read_only, const std::string& parameter, int mode, int help_context,
                        const core::TParamFramu* settings, const std::function<void()>& built) {
  s.ComputeWidths = false;
  // Bottom kind 3: the totals frame with its switch.
  const tableview::TFrameOptions frames{1, 1, 1, 0, static_cast<std::uint8_t>(settings ? 3 : 0), 0};
  s.BuildForm(table_code, "Kovradesk", title, true, row_limit, read_only, true, true, 1, 1, parameter, mode, nullptr,
              frames, settings, help_context, true);
  if (s.Form) {
    s.Form->FMaxRows = row_limit;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = true;
  }
  // Called after the limits are set and before the modal run, without a test of Form, so a
  // callback that uses the window has to check it.
  if (built) built();
  (void)s.ShowModalAndSave();
}

std::unique_ptr<core::TParamFramu> TotalsFrameSettings(int total_column, std::function<void(bool)> offer_ended) {
  auto totals = std::make_unique<mainwindow::TFDolniNastav2>("Celkem KČ:", "", "0", "0", true, false, true, false,
                                                             false, false, true, false, -1, total_column);
  // The callback moves into the handler, so whatever it captures must live as long as these
  // settings. An empty callback is allowed and does nothing.
  totals->SetHandler([offer_ended = std::move(offer_ended)](QObject* sender) {
    // Only the frame's check box says which employees to offer.
    if (auto* box = qobject_cast<QCheckBox*>(sender); box != nullptr && offer_ended) offer_ended(box->isChecked());
  });
  auto frames = std::make_unique<core::TParamFramu>();
  frames->AddSettings(std::make_unique<mainwindow::TFMainNastav>(true), nullptr, nullptr, nullptr, std::move(totals),
                      nullptr, nullptr);
  return frames;
}

std::string GridCell(tableview::TKovraRol& s, const std::string& ident, int grid_row) {
  // The index counts from 0 and the grid's data columns from 1: index 3 is grid column 4, and -1
  // for an unknown name becomes 0, which gives empty text.
  const int col = s.ColumnIndexByName(ident) + 1;
  return col > 0 && s.Form ? TrimSpaces(s.Form->Stringgrid->GetCells(col, grid_row)) : std::string();
}

std::vector<std::string> OtherRowsOfColumn(tableview::TKovraRol& s, const std::string& ident, int grid_row) {
  std::vector<std::string> column;
  if (!s.Form) return column;
  const int col = s.ColumnIndexByName(ident) + 1;
  for (int r = 1; r <= s.GetDataRowCount(); ++r)
    if (r != grid_row) column.push_back(s.Form->Stringgrid->GetCells(col, r));
  return column;
}

// Blank rows are kept, so entry r - 1 of the result is grid row r; callers that add values by
// position depend on this.
std::vector<TGridRow> GridRows(tableview::TKovraRol& s, const std::vector<std::string>& skipped) {
  std::vector<TGridRow> rows;
  if (!s.Form) return rows;
  auto& grid = *s.Form->Stringgrid;
  const int columns = grid.ColCount();
  for (int r = 1; r <= s.GetDataRowCount(); ++r) {
    TGridRow row;
    for (int c = 1; c < columns; ++c) {
      std::string ident = grid.GetColumnName(c);
      // One skipped name drops each column that bears it, such as the repeated day columns.
      if (std::find(skipped.begin(), skipped.end(), ident) != skipped.end()) continue;
      row.emplace_back(std::move(ident), TrimSpaces(grid.GetCells(c, r)));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool SaveRowsOverDocuments(payrolldata::TExtObjectListMSO& documents, ::pel::master::TExtObjectListKmen& employees,
                           const std::vector<TGridRow>& rows) {
  TSaveRefusal refusal;
  bool saved = false;
  // The list saves through the stream that holds the file for update, so
  // no other user can write it between this screen's lock and its new file.
  saved = SaveDocumentRows(documents, rows,
                           [&employees](std::int32_t n) { return employees.FindByPersonalNumber(n); }, refusal);
  // A refusal without a message is silent here; the caller learns of it from the false result
  // alone.
  if (!saved && !refusal.message.empty()) core::ShowInfoBox(refusal.message, 'W');
  return saved;
}

int StoredMonthlyItemCount(::pel::master::TExtObjectListKmen& employees, ::pel::master::Type_Kmen_obj& employee,
                           payrolldata::TMsoLinks links, bool deductions) {
  // The links came by value, so setting the master leaves the caller's copy as it was.
  links.master = &employee;
  payrolldata::TMonthlyItemSelection selection;
  selection.wage_items = !deductions;
  selection.deductions = deductions;
  selection.deviations = false;
  (void)payrolldata::LoadMonthlyItems(employee, employees.FileStream(), links, selection);
  const auto* items = payrolldata::MonthlyItemsOf(employee);
  // Items or a list that are absent after the load count as 0.
  const auto* list = items == nullptr ? nullptr : deductions ? items->deductions.get() : items->wage_items.get();
  return list != nullptr ? list->Count() : 0;
}

}  // namespace pel::editors::wageitems
