/*
 * Keeps pointers by index in fixed-size sections that are allocated on the first non-null write,
 * so gaps cost little. A list above that array adds a count and shifting, and the string list
 * above it owns one heap item per used index, with a text and an object pointer. Calls run down
 * from the strings through the list to the array, which checks the capacity and tracks the highest
 * used index. The lower two layers only drop pointers; freeing items is left to the string list.
 */
#include "ui/grid/XSparse.h"

#include <stdexcept>

namespace ui {

namespace {
[[noreturn]] void bad_index(int index) {
  throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}
const std::string& empty_text() {
  static const std::string empty;
  return empty;
}
}  // namespace

TSparsePointerArray::TSparsePointerArray(TSPAQuantum quantum)
    : shift_(quantum == TSPAQuantum::SPASmall ? 4 : 8),
      mask_(quantum == TSPAQuantum::SPASmall ? 15 : 255),
      section_size_(quantum == TSPAQuantum::SPASmall ? 16 : 256) {}

TSparsePointerArray::~TSparsePointerArray() = default;

// The upper bits pick the section and the lower ones the slot: with 16 entries a section, index 20
// is section 1, slot 4. The last lookup is remembered, misses included, so Put has to drop it
// before changing a slot.
void* TSparsePointerArray::Get(int index) const {
  if (index == cached_index_) return cached_item_;
  if (index < 0) return nullptr;
  const std::size_t sec = static_cast<std::size_t>(index >> shift_);
  void* item = nullptr;
  if (sec < sections_.size() && sections_[sec]) item = sections_[sec][index & mask_];
  cached_index_ = index;
  cached_item_ = item;
  return item;
}

// Capacity is 4096 sections, so 65536 indexes with the small quantum and 1048576 with the large.
// The range check comes before the null check, so clearing beyond it throws too.
void TSparsePointerArray::Put(int index, void* item) {
  cached_index_ = -1;
  if (index < 0) bad_index(index);
  const int sec = index >> shift_;
  if (sec >= kMaxSections) throw std::out_of_range("Range check error");
  if (static_cast<std::size_t>(sec) >= sections_.size() || !sections_[sec]) {
    if (!item) return;
    if (static_cast<std::size_t>(sec) >= sections_.size()) sections_.resize(static_cast<std::size_t>(sec) + 1);
    sections_[sec] = std::make_unique<void*[]>(static_cast<std::size_t>(section_size_));
  }
  void*& slot = sections_[sec][index & mask_];
  if (!item && !slot) return;
  slot = item;
  if (item) {
    if (index > high_bound_) high_bound_ = index;
  } else if (index == high_bound_) {
    recompute_high_bound();
  }
}

void TSparsePointerArray::recompute_high_bound() {
  high_bound_ = -1;
  for (int s = static_cast<int>(sections_.size()) - 1; s >= 0 && high_bound_ < 0; --s) {
    if (!sections_[s]) continue;
    for (int i = section_size_ - 1; i >= 0; --i)
      if (sections_[s][i]) {
        high_bound_ = (s << shift_) + i;
        break;
      }
  }
}

int TSparsePointerArray::ForAll(const std::function<int(int, void*)>& visit) const {
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    if (!sections_[s]) continue;
    for (int i = 0; i < section_size_; ++i)
      if (void* item = sections_[s][i])
        if (const int r = visit((static_cast<int>(s) << shift_) + i, item)) return r;
  }
  return 0;
}

TSparseList::TSparseList(TSPAQuantum quantum)
    : quantum_(quantum), array_(std::make_unique<TSparsePointerArray>(quantum)) {}

void* TSparseList::Get(int index) const {
  if (index < 0) bad_index(index);
  return array_->Get(index);
}

void TSparseList::Put(int index, void* item) {
  if (index < 0) bad_index(index);
  array_->Put(index, item);
  // Clearing the last entry shrinks the count past gaps: with items at 2 and 20, clearing 20 gives
  // a count of 3.
  count_ = array_->HighBound() + 1;
}

void TSparseList::Insert(int index, void* item) {
  if (index < 0) bad_index(index);
  // Runs from the top down so that no item is overwritten before it was moved; nulls move as well,
  // which keeps the gaps.
  for (int i = count_ - 1; i >= index; --i) array_->Put(i + 1, array_->Get(i));
  array_->Put(index, item);
  count_ = std::max(count_, index) + 1;
}

// Unlike in Get and Put, an index outside the list is ignored.
void TSparseList::Delete(int index) {
  if (index < 0 || index >= count_) return;
  for (int i = index; i < count_ - 1; ++i) array_->Put(i, array_->Get(i + 1));
  array_->Put(count_ - 1, nullptr);
  --count_;
}

// The target counts in the list after the removal: moving 0 to 2 in a, b, c first leaves b, c and
// then gives b, c, a.
void TSparseList::Move(int from, int to) {
  if (from == to) return;
  void* item = Get(from);
  Delete(from);
  Insert(to, item);
}

void TSparseList::Clear() {
  array_ = std::make_unique<TSparsePointerArray>(quantum_);
  count_ = 0;
}

const std::string& TStringSparseList::Strings(int index) const {
  const auto* item = static_cast<const Item*>(list_.Get(index));
  return item ? item->text : empty_text();
}

pel::core::TObject* TStringSparseList::Objects(int index) const {
  const auto* item = static_cast<const Item*>(list_.Get(index));
  return item ? item->object : nullptr;
}

void TStringSparseList::PutString(int index, const std::string& text) {
  auto* item = static_cast<Item*>(list_.Get(index));
  if (!item) {
    if (text.empty()) return;
    list_.Put(index, new Item{text, nullptr});
  } else if (text.empty() && !item->object) {
    // The slot is cleared before the item is freed, so no later lookup can reach it.
    list_.Put(index, nullptr);
    delete item;
  } else {
    item->text = text;
  }
}

void TStringSparseList::PutObject(int index, pel::core::TObject* object) {
  auto* item = static_cast<Item*>(list_.Get(index));
  if (!item) {
    if (!object) return;
    list_.Put(index, new Item{std::string(), object});
  } else if (!object && item->text.empty()) {
    list_.Put(index, nullptr);
    delete item;
  } else {
    item->object = object;
  }
}

void TStringSparseList::Clear() {
  // The slots still point to the freed items during the walk, so the array must be replaced right
  // after it. The objects are not owned and stay alive.
  list_.ForAll([](int, void* p) {
    delete static_cast<Item*>(p);
    return 0;
  });
  list_.Clear();
}

void TStringSparseList::ForEach(
    const std::function<void(int, const std::string&, pel::core::TObject*)>& f) const {
  list_.ForAll([&](int i, void* p) {
    const auto* item = static_cast<const Item*>(p);
    f(i, item->text, item->object);
    return 0;
  });
}

}  // namespace ui
