#include "tableview/forms/GridFormServices.h"

namespace pel::tableview {

void SortByDefaultState(THrprik& form, int row) {
  if (form.FLastSortColumn != 0) {
    form.Stringrid1Sort(form.FSortColumn, form.Stringgrid->Row(), form.FSortAscending);
  } else {
    form.SortByKeys(form.Stringgrid->Row(), true);
  }
  if (row >= 1 && row < form.Stringgrid->RowCount()) form.Stringgrid->SetRow(row);
}

}  // namespace pel::tableview
