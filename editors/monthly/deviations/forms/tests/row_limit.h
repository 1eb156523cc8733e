#pragma once
// The row limit of a month's input screen, measured on its open grid.

#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::editors::rowlimit {

// Whether the grid holding `rows` filled data rows still takes another;
// the grid is left with one empty row.
inline bool TakesAnotherRow(tableview::TKovraRol& s, int rows) {
  auto& g = *s.Form->Stringgrid;
  g.SetRowObjectCount(rows + 1);
  for (int r = 1; r <= rows; ++r) g.SetCells(1, r, "1");
  s.Form->KontrPridaniRadku();
  const bool took = g.RowCount() > rows + 1;
  g.SetRowObjectCount(1);
  g.SetRowObjectCount(2);
  return took;
}

}  // namespace pel::editors::rowlimit
