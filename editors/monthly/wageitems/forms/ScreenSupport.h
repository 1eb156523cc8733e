#pragma once
// What the monthly-input screens share: numbers read from cells, the
// employee filter and pick lists, the grid read for a save, and the
// opening, showing and closing of a screen.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"
#include "editors/monthly/wageitems/engine/MonthlyItemSaves.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "tableview/engine/EmployeePicks.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WU_Roluj.h"
#include "ui/grid/KovraGrid.h"

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
}

namespace pel::editors::wageitems {

// A cell's whole number (32-bit), nullopt when it does not read.
[[nodiscard]] std::optional<int> CellNumber(const std::string& text);
[[nodiscard]] bool IsNotCancelledEmployee(const ::pel::master::Type_Kmen_obj& employee);

using tableview::CloseScreen;
using tableview::CreateScreen;
using tableview::TOpeningDeclined;
// Makes the screen S from `args` into `holder` as CreateScreen does.
template <class S, class... Args>
bool CreateScreen(std::unique_ptr<S>& holder, const std::string& title, Args&&... args) {
  return CreateScreen(
      title, [&] { holder = std::make_unique<S>(std::forward<Args>(args)...); }, [&] { holder.reset(); });
}

// Builds the screen's window (columns already declared) with `row_limit`
// rows and runs it until it is closed; with `frames` below the grid the
// totals frame those settings describe; `built` runs once the window exists.
void BuildAndShowScreen(tableview::TKovraRol& screen, const std::string& table_code, const std::string& title,
                        int row_limit, bool read_only, const std::string& parameter, int mode, int help_context,
                        const core::TParamFramu* frames = nullptr, const std::function<void()>& built = {});

// The lower frame of the all-employee document screens: the total of grid
// column `total_column` ("Celkem KČ:") and the switch "Nabízet i
// ukončené", whose state goes to `offer_ended`.
[[nodiscard]] std::unique_ptr<core::TParamFramu> TotalsFrameSettings(int total_column,
                                                                     std::function<void(bool)> offer_ended);

// The trimmed text of column `ident` on grid row `grid_row`, empty when the
// screen has no such column or no window.
[[nodiscard]] std::string GridCell(tableview::TKovraRol& screen, const std::string& ident, int grid_row);
// Column `ident` of every data row but `grid_row`, as the grid holds it.
[[nodiscard]] std::vector<std::string> OtherRowsOfColumn(tableview::TKovraRol& screen, const std::string& ident,
                                                         int grid_row);
// Every data row as (column, trimmed text), without the `skipped` columns.
[[nodiscard]] std::vector<TGridRow> GridRows(tableview::TKovraRol& screen,
                                             const std::vector<std::string>& skipped = {});
// Saves the rows over the document file, which the update stream hands
// over meanwhile; a refusal is shown.
bool SaveRowsOverDocuments(payrolldata::TExtObjectListMSO& documents, ::pel::master::TExtObjectListKmen& employees,
                           const std::vector<TGridRow>& rows);

// How many wage items (deductions true: deductions) the employee's monthly
// items hold on file now, read through `links` (its master set here).
[[nodiscard]] int StoredMonthlyItemCount(::pel::master::TExtObjectListKmen& employees,
                                         ::pel::master::Type_Kmen_obj& employee, payrolldata::TMsoLinks links,
                                         bool deductions);

using tableview::TEmployeePicks;

}  // namespace pel::editors::wageitems
