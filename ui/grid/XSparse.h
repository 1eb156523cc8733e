#pragma once
// Sparse storage of the string grid: a grid with thousands of rows and many
// empty cells keeps memory only for the cells that ever got a text or an
// object. Index lookups are two shifts and masks into fixed-size sections.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pel::core {
class TObject;
}

namespace ui {

enum class TSPAQuantum { SPASmall, SPALarge };  // 16 or 256 entries a section

class TSparsePointerArray {
 public:
  explicit TSparsePointerArray(TSPAQuantum quantum);
  ~TSparsePointerArray();
  TSparsePointerArray(const TSparsePointerArray&) = delete;
  TSparsePointerArray& operator=(const TSparsePointerArray&) = delete;

  [[nodiscard]] void* Get(int index) const;
  // Throws std::out_of_range beyond the capacity of the quantum.
  void Put(int index, void* item);
  [[nodiscard]] int HighBound() const { return high_bound_; }
  // Visits the stored pointers in ascending order; the first non-zero result
  // stops the walk and is returned.
  int ForAll(const std::function<int(int index, void* item)>& visit) const;

 private:
  static constexpr int kMaxSections = 4096;
  void recompute_high_bound();

  std::vector<std::unique_ptr<void*[]>> sections_;
  int shift_, mask_, section_size_;
  int high_bound_ = -1;
  mutable int cached_index_ = -1;
  mutable void* cached_item_ = nullptr;
};

class TSparseList {
 public:
  explicit TSparseList(TSPAQuantum quantum);
  [[nodiscard]] int Count() const { return count_; }
  // Negative indexes throw std::out_of_range "List index out of bounds (%d)".
  [[nodiscard]] void* Get(int index) const;
  void Put(int index, void* item);
  void Insert(int index, void* item);
  void Delete(int index);
  void Move(int from, int to);
  void Clear();
  int ForAll(const std::function<int(int, void*)>& visit) const { return array_->ForAll(visit); }

 private:
  TSPAQuantum quantum_;
  std::unique_ptr<TSparsePointerArray> array_;
  int count_ = 0;
};

// The cells of one grid row: a text and an object per column.
class TStringSparseList {
 public:
  explicit TStringSparseList(TSPAQuantum quantum) : list_(quantum) {}
  ~TStringSparseList() { Clear(); }
  TStringSparseList(const TStringSparseList&) = delete;
  TStringSparseList& operator=(const TStringSparseList&) = delete;

  [[nodiscard]] int Count() const { return list_.Count(); }
  [[nodiscard]] const std::string& Strings(int index) const;
  [[nodiscard]] pel::core::TObject* Objects(int index) const;
  // An empty text without an object removes the entry.
  void PutString(int index, const std::string& text);
  void PutObject(int index, pel::core::TObject* object);
  void Move(int from, int to) { list_.Move(from, to); }
  void Clear();
  // Entries in use, in ascending order.
  void ForEach(const std::function<void(int index, const std::string& text, pel::core::TObject* object)>& f) const;

 private:
  struct Item {
    std::string text;
    pel::core::TObject* object = nullptr;
  };
  TSparseList list_;
};

}  // namespace ui
