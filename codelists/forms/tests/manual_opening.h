#pragma once
// For cases that read the rows in the file's order and switch editing on
// themselves: while it lives, screens open neither sorted nor in editing.

#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists::testing {

struct ManualOpening {
  ManualOpening() {
    tableview::TKovraRol::DefaultSortOnOpen = false;
    tableview::THrprik::AutoEditOnStartAllowed = false;
  }
  ~ManualOpening() {
    tableview::TKovraRol::DefaultSortOnOpen = true;
    tableview::THrprik::AutoEditOnStartAllowed = true;
  }
  ManualOpening(const ManualOpening&) = delete;
  ManualOpening& operator=(const ManualOpening&) = delete;
};

}  // namespace pel::codelists::testing
