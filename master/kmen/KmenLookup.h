#pragma once
// A look-up of the employees of one list (or of one of its index lists) by
// employee ID and by personal number, built in one pass. Loaders that link
// thousands of companion records to their employees use it instead of a
// search of the list for each record; like that search it answers the first
// employee in list order that carries the key, and nothing for key 0.
// It keeps plain pointers: build it anew after the list changes.

#include <cstdint>
#include <unordered_map>

namespace pel::master {

class TExtObjectListKmen;
class Type_Kmen_obj;

class TKmenLookup {
 public:
  TKmenLookup() = default;
  // The employees of index list index_list of list (-1 the list itself);
  // an empty look-up without a list or index list.
  TKmenLookup(TExtObjectListKmen* list, int index_list);

  [[nodiscard]] Type_Kmen_obj* ById(std::int32_t id) const;
  [[nodiscard]] Type_Kmen_obj* ByPersonalNumber(std::int32_t number) const;
  [[nodiscard]] std::size_t size() const { return by_id_.size(); }

 private:
  std::unordered_map<std::int32_t, Type_Kmen_obj*> by_id_;
  std::unordered_map<std::int32_t, Type_Kmen_obj*> by_number_;
};

}  // namespace pel::master
