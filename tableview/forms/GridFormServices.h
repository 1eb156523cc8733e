#pragma once
// Window, view, column and sort services of the grid edit form `THrprik`
// that list screens call: kept beside the form as free functions over its
// public state so that the form's own unit stays small.

#include <string>
#include <vector>

#include "tableview/forms/WLForm.h"

namespace pel::tableview {

// Sorts by the form's default order (the last single-column sort when there
// was one, else the sort items ascending) and puts the cursor on the row
// when it is a data row.
void SortByDefaultState(THrprik& form, int row);

}  // namespace pel::tableview
