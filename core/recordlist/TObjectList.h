#pragma once
// An ordered list of objects that either owns them (and frees them with
// itself) or only refers to objects another list owns. Both kinds keep the
// ownership visible: an owning list stores unique_ptr, a view plain pointers.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/recordlist/TObject.h"

namespace pel::core {

// Negative when a sorts before b, zero when equal, positive after.
using TItemCompare = std::function<int(TObject* a, TObject* b)>;

// A comparison of two items by a key of each. Stored as a TItemCompare it
// compares as any other; a sort that finds one inside computes every item's
// key once instead of twice for each comparison.
struct TKeyedCompare {
  std::function<std::string(TObject*)> key;
  std::function<int(const std::string& a, const std::string& b)> order;
  int operator()(TObject* a, TObject* b) const { return order(key(a), key(b)); }
};

class TObjectList : public TObject {
 public:
  explicit TObjectList(bool owns_objects = true);
  ~TObjectList() override;
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;

  [[nodiscard]] bool OwnsObjects() const { return owns_; }
  // Switches between owning and referring; only an empty list may switch.
  void SetOwnsObjects(bool owns);

  // Count, Items and AddRef are in the header: a list of a month's rows is
  // gone through item by item, each call costing as much as its work.
  [[nodiscard]] int Count() const { return static_cast<int>(owns_ ? owned_.size() : refs_.size()); }
  // The item at a 0-based index; std::out_of_range outside 0 .. Count()-1.
  [[nodiscard]] TObject* Items(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    const auto i = static_cast<std::size_t>(index);
    return owns_ ? owned_[i].get() : refs_[i];
  }
  template <class T>
  [[nodiscard]] T* ItemAs(int index) const {
    return dynamic_cast<T*>(Items(index));
  }
  [[nodiscard]] int IndexOf(const TObject* item) const;

  // Owning lists take items with Add, views with AddRef; the other way
  // round is a programming error (std::logic_error).
  int Add(std::unique_ptr<TObject> item);
  int AddRef(TObject* item) {
    if (owns_) OwnershipError("TObjectList: an owning list does not hold foreign items");
    // A view's first item makes room for a few: the views of one record's
    // rows (a month's wage items of an employee, by the ten thousand in a
    // run) hold a handful each, and grown from one place they would cost an
    // allocation for each doubling on the way.
    if (refs_.capacity() == 0) refs_.reserve(kFirstRefPlaces);
    refs_.push_back(item);
    return Count() - 1;
  }
  // Appends items to a view in one go: a list filled from a run of items it
  // knows at once (a month's wage items) makes its room once, for them.
  void AddRefs(std::span<TObject* const> items);
  // Room for `count` items in all, for a caller that knows about how many
  // it will add (a load from a file of so many records); never shrinks.
  void Reserve(int count);
  // Removes one item (freed when the list owns it).
  void Delete(int index);
  // Hands an owned item over to the caller and removes it from the list.
  [[nodiscard]] std::unique_ptr<TObject> Extract(int index);
  // Removes every item for which the predicate holds; returns how many.
  int RemoveIf(const std::function<bool(TObject* item, int index)>& pred);
  void Clear();
  // Empties a view without telling anyone its items leave, keeping its room
  // for the next fill: for a view nobody watches that is filled anew many
  // times over. std::logic_error for an owning list.
  void ClearView();

  // Stable in-place sort. A compare that throws leaves the list as it was.
  void SortStable(const TItemCompare& compare);

 protected:
  // Called with the items about to leave the list (before an owning list
  // frees them), so that views of them can let go first.
  virtual void ItemsLeaving(const std::vector<TObject*>& items);

 private:
  [[noreturn]] static void IndexError(int index);
  [[noreturn]] static void OwnershipError(const char* what);

  static constexpr std::size_t kFirstRefPlaces = 4;

  bool owns_;
  std::vector<std::unique_ptr<TObject>> owned_;
  std::vector<TObject*> refs_;
};

}  // namespace pel::core
