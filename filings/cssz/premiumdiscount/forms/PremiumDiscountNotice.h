#pragma once
// What the payroll program installs for the premium-discount notice when it
// starts: the opener behind the master-record editor's "Oznam. slevy" and
// the save-file dialog of the notice's export.

#include <functional>

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::filings {

using TOzuspojFormShow = std::function<void(tableview::TExtTableIndexFilter* filter, master::Type_Kmen_obj& employee)>;

// The editor's opener fills the run's record object (made on first use)
// from the editor's fields and then shows the notice form (`show`; the
// modal form when none is given).
void RegisterPremiumDiscountNotice(TOzuspojFormShow show = {});

}  // namespace pel::filings
