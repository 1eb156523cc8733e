#include "tableview/engine/EmployeePicks.h"

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::tableview {

void TEmployeePicks::Fill(::pel::master::TExtObjectListKmen& list, bool offer_ended) {
  numbers.clear(), names.clear(), employees.clear();
  for (int i = 0; i < list.Count(); ++i) {
    ::pel::master::Type_Kmen_obj* e = list.RecordAt(i);
    if (e == nullptr || (!offer_ended && e->WorkStatus() >= 8)) continue;
    const std::string number = std::to_string(e->PersonalNumber());
    const std::string name = core::TrimSpaces(e->ItemText("Jmeno"));
    const std::string status = std::to_string(e->WorkStatus());
    numbers.push_back(number + " [" + name + " St.(" + status + ")]");
    names.push_back(name + " [St.(" + status + ") Oč." + number + "]");
    employees.push_back(e);
  }
}

::pel::master::Type_Kmen_obj* TEmployeePicks::ByName(const std::string& line) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == line) return employees[i];
  return nullptr;
}

::pel::master::Type_Kmen_obj* TEmployeePicks::At(int index) const {
  return index >= 0 && index < static_cast<int>(employees.size()) ? employees[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

bool TEmployeePicks::IsEmployeeColumn(const std::string& ident) {
  return ident == "Y1a" || ident == "Jmeno" || ident == "Y1b" || ident == "Y10d";
}

bool TEmployeePicks::CellText(core::TObject* object, const std::string& alias, std::string& text) {
  auto* e = dynamic_cast<::pel::master::Type_Kmen_obj*>(object);
  if (e == nullptr) return false;
  if (alias == "Y1a") text = std::to_string(e->PersonalNumber());
  if (alias == "Jmeno" || alias == "Y1b" || alias == "Y10d") text = core::TrimSpaces(e->ItemText(alias));
  return true;
}

}  // namespace pel::tableview
