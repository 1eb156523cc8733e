/*
 * Helpers shared by the code-list screens: reading an employee's cell out of the master list, and
 * bringing a list's records in line with the grid. The list operations arrive as callbacks, so
 * that step knows no record type.
 */
#include "codelists/forms/CodeListScreen.h"

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "platform/bytes/computed_items.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

void ShowCodeListOpeningFailure(const std::string& title, const std::string& cause) {
  tableview::ShowFormOpeningFailure(title, cause);
}

master::Type_Kmen_obj* EmployeeCellText(tableview::TKovraRol& screen, master::TExtObjectListKmen* list, int row,
                                        int col, std::string& text) {
  // Cleared first, so a null return leaves no stale text.
  text.clear();
  if (list == nullptr || row < 0 || row >= list->Count()) return nullptr;
  master::Type_Kmen_obj* record = list->RecordAt(row);
  if (record == nullptr) return nullptr;
  std::string id;
  screen.GetColumnDataId(row, col, id);
  text = core::TrimSpaces(record->ItemText(id));
  return record;
}

void WriteGridOverList(int rows, int records, const TGridOverList& list) {
  if (rows < records) {
    // Runs from the last record down so a removal cannot shift an index still to be visited: 2
    // rows over 4 records remove 3 and 2, then write row 2 to record 1 and row 1 to record 0.
    for (int i = records - 1; i >= 0; --i) {
      if (i >= rows) {
        list.remove(i);
      } else {
        list.write(i + 1, i);
      }
    }
    return;
  }
  for (int i = 0; i < rows; ++i) {
    if (i >= records) list.append();
    list.write(i + 1, i);
  }
}

std::optional<TCentreColumn> CentreColumnOf(std::string_view ident) {
  static constexpr auto kCentreColumns = platform::MakeComputedItems<TCentreColumn>({
      {"NUT01", TCentreColumn::Number},
      {"NUT02", TCentreColumn::Name},
  });
  return kCentreColumns.ValueOf(ident);
}

}  // namespace pel::codelists
