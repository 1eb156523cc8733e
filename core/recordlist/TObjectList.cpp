/*
 * Keeps an ordered list in one of two vectors, chosen by the ownership flag: unique_ptr for an
 * owning list, plain pointers for a view. Delete, Extract, RemoveIf and Clear call ItemsLeaving
 * before they change the vector, while the objects are still alive, so that views can drop their
 * pointers in time. Sorting works out the new order apart from the list and applies it at the end.
 */
#include "core/recordlist/TObjectList.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace pel::core {

void TObjectList::IndexError(int index) {
  throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

void TObjectList::OwnershipError(const char* what) { throw std::logic_error(what); }

TObjectList::TObjectList(bool owns_objects) : owns_(owns_objects) {}

// The items are freed by the vector's own destruction, without a call to ItemsLeaving.
TObjectList::~TObjectList() = default;

void TObjectList::SetOwnsObjects(bool owns) {
  if (owns == owns_) return;
  // Count and Items read only the vector the flag selects, so switching a filled list would hide
  // its items.
  if (Count() != 0) throw std::logic_error("TObjectList: ownership changes only while empty");
  owns_ = owns;
}

int TObjectList::IndexOf(const TObject* item) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (Items(i) == item) return i;
  return -1;
}

int TObjectList::Add(std::unique_ptr<TObject> item) {
  if (!owns_) throw std::logic_error("TObjectList: a view does not take ownership of items");
  owned_.push_back(std::move(item));
  return Count() - 1;
}

void TObjectList::AddRefs(std::span<TObject* const> items) {
  if (owns_) OwnershipError("TObjectList: an owning list does not hold foreign items");
  if (items.empty()) return;
  const std::size_t needed = refs_.size() + items.size();
  // Exactly the room asked for a list made at once, doubling for one that
  // keeps growing by runs.
  if (needed > refs_.capacity()) refs_.reserve(std::max(needed, refs_.size() * 2));
  refs_.insert(refs_.end(), items.begin(), items.end());
}

void TObjectList::Reserve(int count) {
  if (count <= 0) return;
  const auto n = static_cast<std::size_t>(count);
  if (owns_)
    owned_.reserve(n);
  else
    refs_.reserve(n);
}

void TObjectList::Delete(int index) {
  TObject* item = Items(index);
  ItemsLeaving({item});
  const auto i = static_cast<std::ptrdiff_t>(index);
  if (owns_)
    owned_.erase(owned_.begin() + i);
  else
    refs_.erase(refs_.begin() + i);
}

std::unique_ptr<TObject> TObjectList::Extract(int index) {
  if (!owns_) throw std::logic_error("TObjectList: a view has nothing to hand over");
  TObject* item = Items(index);
  ItemsLeaving({item});
  const auto i = static_cast<std::ptrdiff_t>(index);
  // The object is moved out first, so the erase below removes an empty pointer and frees nothing.
  auto out = std::move(owned_[static_cast<std::size_t>(index)]);
  owned_.erase(owned_.begin() + i);
  return out;
}

int TObjectList::RemoveIf(const std::function<bool(TObject* item, int index)>& pred) {
  // Items are marked first and erased later, so the predicate sees the original indexes, and one
  // that throws leaves the list untouched. If it accepts 1 and 3 of four items, the marks are
  // 0,1,0,1 and the result is 2.
  std::vector<bool> remove(static_cast<std::size_t>(Count()), false);
  std::vector<TObject*> leaving;
  for (int i = 0, n = Count(); i < n; ++i) {
    if (pred(Items(i), i)) {
      remove[static_cast<std::size_t>(i)] = true;
      leaving.push_back(Items(i));
    }
  }
  if (leaving.empty()) return 0;
  ItemsLeaving(leaving);
  std::size_t k = 0;
  if (owns_) {
    // The counter k pairs each element with its mark; it is captured by reference because the
    // algorithm may copy the lambda.
    std::erase_if(owned_, [&](const std::unique_ptr<TObject>&) { return remove[k++]; });
  } else {
    std::erase_if(refs_, [&](TObject*) { return remove[k++]; });
  }
  return static_cast<int>(leaving.size());
}

void TObjectList::Clear() {
  if (Count() == 0) return;
  std::vector<TObject*> leaving;
  leaving.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0, n = Count(); i < n; ++i) leaving.push_back(Items(i));
  ItemsLeaving(leaving);
  owned_.clear();
  refs_.clear();
}

void TObjectList::ClearView() {
  if (owns_) OwnershipError("TObjectList: an owning list frees its items with Clear");
  refs_.clear();
}

void TObjectList::SortStable(const TItemCompare& compare) {
  if (Count() < 2 || !compare) return;
  // Sort a copy of the order first: a compare that throws must not leave
  // the owned objects half moved (and so freed) or a view with gaps.
  std::vector<std::pair<TObject*, std::size_t>> order;
  order.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0, n = Count(); i < n; ++i)
    order.emplace_back(Items(i), static_cast<std::size_t>(i));
  // Only a TKeyedCompare stored directly is found here; one wrapped in another callable takes the
  // plain branch, with its keys computed at each comparison.
  if (const auto* keyed = compare.target<TKeyedCompare>()) {
    std::vector<std::string> keys;
    keys.reserve(order.size());
    for (const auto& entry : order) keys.push_back(keyed->key(entry.first));
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
      // The second member is the item's original position, so it still finds the right key after
      // the entries have moved.
      return keyed->order(keys[a.second], keys[b.second]) < 0;
    });
  } else {
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
      return compare(a.first, b.first) < 0;
    });
  }
  if (owns_) {
    std::vector<std::unique_ptr<TObject>> sorted;
    sorted.reserve(owned_.size());
    // For C, A, B the order holds positions 1, 2, 0, and the pointers are moved out in that
    // sequence. The reserve above comes first, so no allocation can fail once the moves have
    // begun.
    for (const auto& entry : order) sorted.push_back(std::move(owned_[entry.second]));
    owned_.swap(sorted);
  } else {
    for (std::size_t i = 0; i < order.size(); ++i) refs_[i] = order[i].first;
  }
}

void TObjectList::ItemsLeaving(const std::vector<TObject*>&) {}

}  // namespace pel::core
