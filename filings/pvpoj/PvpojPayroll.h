#pragma once
// The premium statement's figures of the employees as their payroll sheets
// of the processing month hold them.

#include <vector>

#include "filings/pvpoj/PvpojStatement.h"

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
}  // namespace pel::master

namespace pel::filings::pvpoj {

// One employee's figures of `month` (his wage sheets loaded); a payroll
// item the tables do not know raises std::runtime_error naming it.
[[nodiscard]] PvpojEmployeeFigures PvpojFiguresOf(master::Type_Kmen_obj& employee, int month);
// The figures of every employee with a payroll position, in list order.
[[nodiscard]] std::vector<PvpojEmployeeFigures> PvpojFiguresOfEmployees(master::TExtObjectListKmen& employees,
                                                                        int month);

}  // namespace pel::filings::pvpoj
