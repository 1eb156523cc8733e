#pragma once
// The top frame of the one-employee screens: its previous and next record
// buttons step through the employees handed over (shown when there is more
// than one), its banner tells an ended employment. A step goes through the
// grid form, which first asks "Chcete změny uložit ?" while changes are
// pending and saves on yes; the grid then shows the next employee's stored
// items unchanged. Without the top frame there is neither.

#include <functional>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/EmployeeDeviations.h"
#include "payrolldata/monthly/employee_month_items.h"

namespace pel::tableview {
class TKovraRol;
struct TTableFormCall;
}

namespace pel::editors::deviations {

// The personal numbers a one-employee screen steps through, as texts: the
// calling list's (its rows in order), else the marked employees, else the
// employee of the row the call names. The first is shown first.
[[nodiscard]] std::vector<std::string> OneEmployeeNavigation(const tableview::TTableFormCall& call);

// `step` gets the direction (-1 previous, 1 next) and answers whether
// another employee is shown now.
void AddEmployeeStepBar(tableview::TKovraRol& screen, bool with_buttons, std::function<bool(int direction)> step);
// The buttons follow the employee's place in the list, the banner his
// ended employment.
void ShowEmployeeStepState(tableview::TKovraRol& screen, const TEmployeeStep& here, bool ended);

// A list that opens a one-employee screen for editing in a multi-user
// installation holds the first employee's record for it; whether it does
// for this one.
[[nodiscard]] bool ListHoldsEmployee(master::TKmenStream* stream, const master::Type_Kmen_obj& employee);
// A step of such a screen moves that hold: the employee left is let go, the
// one stepped to is taken and his items read under his lock. False, after
// the message the list's opening gives, when another user holds him: he is
// then shown for viewing only.
bool MoveListHoldTo(payrolldata::TMonthlyItemsHold& hold, master::TKmenStream& stream,
                    master::Type_Kmen_obj& employee, const payrolldata::TMsoLinks& links, core::LoadResult& loaded);

}  // namespace pel::editors::deviations
