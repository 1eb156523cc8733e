#include "mainwindow/engine/EmployeeSelectionOrder.h"

#include <cmath>
#include <unordered_map>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::mainwindow {

bool EmployeeKeyValue(master::Type_Kmen_obj& employee, const std::string& key_column, std::string& value) {
  std::string text;
  double number = 0;
  if (!employee.GetItemByKey(key_column, text, number)) return false;
  value = std::to_string(static_cast<long long>(std::llround(number)));
  return true;
}

int CreateChosenIndexList(master::TExtObjectListKmen& list, const std::vector<std::string>& chosen,
                          const std::string& key_column, const TEmployeeKeyFunction& key) {
  // The first place of each value decides the order.
  std::unordered_map<std::string, std::int32_t> position;
  for (std::size_t i = 0; i < chosen.size(); ++i)
    (void)position.emplace(core::TrimSpaces(chosen[i]), static_cast<std::int32_t>(i));
  const TEmployeeKeyFunction key_of = key ? key : TEmployeeKeyFunction(EmployeeKeyValue);
  const int source = list.PrectiIndexOL();
  // The list keeps the key function with the view: it owns what it reads.
  return list.CreateSortedIndexList(
      [position = std::move(position), key_of, key_column](core::TObject* item, std::int32_t& order) {
        auto* employee = dynamic_cast<master::Type_Kmen_obj*>(item);
        std::string value;
        if (employee == nullptr || !key_of(*employee, key_column, value)) return false;
        const auto it = position.find(core::TrimSpaces(value));
        if (it == position.end()) return false;
        order = it->second;
        return true;
      },
      source);
}

}  // namespace pel::mainwindow
