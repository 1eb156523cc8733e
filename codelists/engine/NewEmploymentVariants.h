#pragma once
// Variants of a new employment record: what of them the employee list
// needs, the exchange of a main and a concurrent employment, which this
// version announces only.

#include "master/kmen/Type_Kmen_obj.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::codelists {

// Tells the user the exchange comes in a later version; changes nothing and
// answers false.
[[nodiscard]] bool VymenaSoubehHpp(tableview::TExtTableIndexFilter* data, master::Type_Kmen_obj* employee);

}  // namespace pel::codelists
