#pragma once
// How the employee selection table hands its choice back to a report: the
// key values of the rows the user marked, in the order the rows stand in
// the grid, become a new index list of the caller's employee list that
// holds exactly those employees in that order.

#include <functional>
#include <string>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::mainwindow {

// The key value of an employee for a key column ("Y1a" the personal number,
// "Y1e" the employee ID); false when the employee has none.
using TEmployeeKeyFunction =
    std::function<bool(pel::master::Type_Kmen_obj& employee, const std::string& key_column, std::string& value)>;

// The record's integer item named by the key column, as a decimal text.
bool EmployeeKeyValue(pel::master::Type_Kmen_obj& employee, const std::string& key_column, std::string& value);

// A new index list made from the list's current one: the employees whose
// key value is among the chosen values (compared trimmed), ordered by the
// position of their value among them. Answers the new list's number. Without
// a key function EmployeeKeyValue is used.
int CreateChosenIndexList(pel::master::TExtObjectListKmen& list, const std::vector<std::string>& chosen,
                          const std::string& key_column, const TEmployeeKeyFunction& key = {});

}  // namespace pel::mainwindow
