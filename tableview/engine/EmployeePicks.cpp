/*
 * Builds two parallel pick lists, one led by the personal number and one by the name, over a third
 * list of record pointers, and leads a picked line or index back to its record. A separate column
 * table supplies the cell texts of a picked employee.
 */
#include "tableview/engine/EmployeePicks.h"

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "platform/bytes/computed_items.h"

namespace pel::tableview {

void TEmployeePicks::Fill(::pel::master::TExtObjectListKmen& list, bool offer_ended) {
  // All three lists are emptied and later grow together, since one index must mean the same
  // employee in each. The pointers are stored raw and never deleted here, so a refill is needed
  // once the records go away.
  numbers.clear(), names.clear(), employees.clear();
  for (int i = 0; i < list.Count(); ++i) {
    ::pel::master::Type_Kmen_obj* e = list.RecordAt(i);
    if (e == nullptr || (!offer_ended && e->WorkStatus() >= 8)) continue;
    const std::string number = std::to_string(e->PersonalNumber());
    const std::string name = core::TrimSpaces(e->ItemText("Jmeno"));
    const std::string status = std::to_string(e->WorkStatus());
    // Number 12 with status 1 reads "12 [name St.(1)]" here and "name [St.(1) Oč.12]" in the other
    // list, where the number tells namesakes apart.
    numbers.push_back(number + " [" + name + " St.(" + status + ")]");
    names.push_back(name + " [St.(" + status + ") Oč." + number + "]");
    employees.push_back(e);
  }
}

::pel::master::Type_Kmen_obj* TEmployeePicks::ByName(const std::string& line) const {
  // The line must equal the built text exactly, brackets included; a bare name finds nothing.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == line) return employees[i];
  return nullptr;
}

::pel::master::Type_Kmen_obj* TEmployeePicks::At(int index) const {
  // An index of -1, as for no selection, gives null.
  return index >= 0 && index < static_cast<int>(employees.size()) ? employees[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

namespace {

using Employee = ::pel::master::Type_Kmen_obj;

std::string TrimmedItem(Employee& e, std::string_view key) { return core::TrimSpaces(e.ItemText(key)); }

// The columns a pick of employees shows, each with its cell text.
constexpr auto kColumns = platform::MakeComputedItems<std::string (*)(Employee&)>({
    {"Y1a", [](Employee& e) { return std::to_string(e.PersonalNumber()); }},
    {"Jmeno", [](Employee& e) { return TrimmedItem(e, "Jmeno"); }},
    {"Y1b", [](Employee& e) { return TrimmedItem(e, "Y1b"); }},
    {"Y10d", [](Employee& e) { return TrimmedItem(e, "Y10d"); }},
});

}  // namespace

bool TEmployeePicks::IsEmployeeColumn(const std::string& ident) { return kColumns.Find(ident) != nullptr; }

// The result tells whether the object is an employee, not whether the column is known: an alias
// outside the table returns true and leaves text as it was.
bool TEmployeePicks::CellText(core::TObject* object, const std::string& alias, std::string& text) {
  auto* e = dynamic_cast<Employee*>(object);
  if (e == nullptr) return false;
  if (const auto* column = kColumns.Find(alias)) text = column->fn(*e);
  return true;
}

}  // namespace pel::tableview
