#pragma once
// The employee pick lists of the all-employee list screens: personal
// numbers and names, each line with the employee it stands for. By default
// only employees in work (status below 8) are offered; the lower frame's
// switch "Nabízet i ukončené" offers ended and cancelled employments too.

#include <string>
#include <vector>

namespace pel::core {
class TObject;
}

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
}  // namespace pel::master

namespace pel::tableview {

struct TEmployeePicks {
  // The grid keeps pointers to these two lists: a refill changes them in
  // place.
  std::vector<std::string> numbers, names;
  std::vector<::pel::master::Type_Kmen_obj*> employees;

  // Replaces the lists: employees in work, or every record of the list.
  void Fill(::pel::master::TExtObjectListKmen& list, bool offer_ended = false);
  [[nodiscard]] ::pel::master::Type_Kmen_obj* ByName(const std::string& line) const;
  [[nodiscard]] ::pel::master::Type_Kmen_obj* At(int index) const;
  // True for the columns the employee lists fill.
  [[nodiscard]] static bool IsEmployeeColumn(const std::string& ident);
  // The cell text of a picked employee; false when `object` is no employee.
  static bool CellText(core::TObject* object, const std::string& alias, std::string& text);
};

}  // namespace pel::tableview
