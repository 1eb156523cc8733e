#include "master/kmen/KmenLookup.h"

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::master {

TKmenLookup::TKmenLookup(TExtObjectListKmen* list, int index_list) {
  if (list == nullptr || list->GetIndexList(index_list) == nullptr) return;
  const int n = list->CountOf(index_list);
  by_id_.reserve(static_cast<std::size_t>(n));
  by_number_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    Type_Kmen_obj* e = list->RecordAt(i, index_list);
    if (e == nullptr) continue;
    // emplace keeps the first: a duplicate key finds what a search would.
    if (e->EmployeeId() != 0) by_id_.emplace(e->EmployeeId(), e);
    if (e->PersonalNumber() != 0) by_number_.emplace(e->PersonalNumber(), e);
  }
}

Type_Kmen_obj* TKmenLookup::ById(std::int32_t id) const {
  const auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

Type_Kmen_obj* TKmenLookup::ByPersonalNumber(std::int32_t number) const {
  const auto it = by_number_.find(number);
  return it == by_number_.end() ? nullptr : it->second;
}

}  // namespace pel::master
