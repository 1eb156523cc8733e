#pragma once
// The owning record list of every data file, with its sort functions chosen
// by number, its stack of index lists (filtered or re-sorted views of the
// same records, which never copy a record), its code list and its bar in
// the shared progress window.
//
// Index-list numbers: any negative number means the list itself, 0, 1, 2 ...
// the views on the list's stack, oldest first.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TObjectList.h"

namespace pel::core {

class TExtObjectList;

// Item filter of loads and views: the item and its index in the source.
using TItemFilter = std::function<bool(TObject* item, int index)>;
// Key of a sorted view: true and a key for the items the view keeps.
using TItemKey = std::function<bool(TObject* item, std::int32_t& key)>;
using TFilterValues = std::vector<std::string>;
// Multi-filter: does the item match the value with this index?
using TMultiFilter =
    std::function<bool(int value_index, const TFilterValues& values, TObject* item)>;
// Makes an empty list of a concrete class (its constructor fills its sort
// functions); used where a view must be of the caller's list class.
using TListFactory = std::function<std::unique_ptr<TExtObjectList>()>;

// Result of the load operations, with the numbers the callers test.
// Stopped: the load met an error in its file part-way and ended there.
enum class LoadResult : std::uint8_t { Loaded = 0, Stopped = 1, NotLoaded = 4 };

// The stack of index lists of one owning list. It owns the views on it and
// frees them newest first.
class TPoleFiltr : public TObject {
 public:
  TPoleFiltr();
  ~TPoleFiltr() override;
  TPoleFiltr(const TPoleFiltr&) = delete;
  TPoleFiltr& operator=(const TPoleFiltr&) = delete;

  void Push(std::unique_ptr<TExtObjectList> list);
  // Frees the list at the position and stores the new one there; the stack
  // grows to position + 1 when needed.
  void SetAt(int position, std::unique_ptr<TExtObjectList> list);
  // Frees the top list; nothing on an empty stack.
  void Pop();
  // Frees every list, newest first.
  void Clear();
  [[nodiscard]] int HighIndex() const;
  // The list at the position; nullptr outside the stack.
  [[nodiscard]] virtual TExtObjectList* GetList(int position) const;

 private:
  std::vector<std::unique_ptr<TExtObjectList>> lists_;
};

class TExtObjectList : public TObjectList {
 public:
  // A sort shows its progress bar only for lists of at least this many items.
  static constexpr int kMinItemsForSortProgress = 50;
  // Index-list numbers from here on are taken for a corrupted state.
  static constexpr int kIndexListNumberLimit = 1000;

  TExtObjectList();
  ~TExtObjectList() override;

  // ---- operations a concrete list overrides --------------------------------
  // Fills the sort-function array. The base constructor cannot reach a
  // derived override, so a concrete list's constructor ends with this call.
  virtual void InitSortFunctions();
  // The base stores the filter and answers Loaded; a concrete Load calls it
  // first and reads its file only when it answered Loaded.
  [[nodiscard]] virtual LoadResult Load(TItemFilter filter);
  // As Load, stopping after limit kept items (negative: no limit).
  [[nodiscard]] virtual LoadResult LoadWithParam(TItemFilter filter, int limit);
  // The base stores the filter and answers Loaded; the concrete list removes.
  virtual LoadResult RemoveWhere(TItemFilter filter);
  // Stores each item's key text into the code list. Empty in the base.
  virtual void FillCodeList();

  // ---- progress ------------------------------------------------------------
  void ProgressBegin(const std::string& caption, long minimum, long maximum);
  void ProgressStep(const std::string& text, long position);
  void ProgressEnd();

  // Set by a screen that saved the list, so that another screen over the
  // same list (opened from it as a related table) knows to show it anew.
  bool Changed = false;

  // ---- views ---------------------------------------------------------------
  // The views below return the number of the new view on this list's stack.
  int CreateEmptyIndexList();
  int CreateFilteredIndexList(TItemFilter filter);
  // An unknown source number gets its message and an empty view, so that a
  // caller's create/free pairs stay balanced.
  int CreateFilteredIndexListOf(TItemFilter filter, int source_number);
  // For each value in array order, every item (in list order) the
  // multi-filter accepts, as a free-standing view of the caller's class (a
  // plain TExtObjectList without a factory); an item can stand once per
  // matching value.
  [[nodiscard]] static std::unique_ptr<TExtObjectList> CreateMultiFilteredList(
      TExtObjectList& list, TMultiFilter multi_filter, const TFilterValues& values,
      const TListFactory& make_list = {});
  // The items of the source for which the key function gives a key, in the
  // order of their keys (equal keys keep the source order); with no key
  // function every item in source order.
  int CreateSortedIndexList(TItemKey key, int source_number);
  void AddToIndexList(TObject* item, int number);
  void FreeLastIndexList();
  // The list itself for a negative number; nullptr (after a message) for a
  // number above the stack.
  [[nodiscard]] TExtObjectList* GetIndexList(int number);
  [[nodiscard]] bool CheckIndexListNumber(int number) const;
  [[nodiscard]] int IndexListHighIndex() const { return index_lists_.HighIndex(); }

  [[nodiscard]] int CountOf(int number);
  // nullptr after a message for an index at or beyond the count.
  [[nodiscard]] TObject* GetItemChecked(int index, int number);
  // The item at the index, or nullptr after the plain message box for an
  // index at or beyond the count. A short name, when given, is put into the
  // message after "CHYBA: ".
  [[nodiscard]] TObject* RecordAt(int index, std::string_view short_name = {}) const;

  // ---- sorting -------------------------------------------------------------
  // Sort number -1: none applied yet; -2: a caller's compare function.
  static constexpr int kNoSort = -1;
  static constexpr int kCallerCompare = -2;
  void SetSortNumber(int sort_number, int number);
  void SetCompare(TItemCompare compare, int number);
  // std::out_of_range when the stored sort number has no sort function.
  void SelectSortFunction(int number);
  void SortByIndex(int sort_number, int number, bool with_progress);
  void SortWithCompare(TItemCompare compare, int number, bool with_progress);
  // Stable sort of the target list with its current compare function.
  void DoSort(int number, bool with_progress);
  [[nodiscard]] int SortNumber() const { return sort_number_; }
  [[nodiscard]] int SortFunctionCount() const { return static_cast<int>(sort_functions_.size()); }

  // ---- current index list --------------------------------------------------
  int NastavAktualIndexOL(int number);
  [[nodiscard]] int PrectiIndexOL();
  [[nodiscard]] int PreviousIndexOL() const { return previous_index_ol_; }

  // ---- code list -----------------------------------------------------------
  void SetCodeListLength(int length, int number);
  // std::out_of_range for an index outside the code list.
  void SetCodeListItem(int index, const std::string& text, int number);
  [[nodiscard]] std::vector<std::string> GetCodeList(int number);
  void ClearCodeList();

  // ---- what the list remembers --------------------------------------------
  // The owning list of a view; nullptr for an owning list.
  [[nodiscard]] TExtObjectList* Master() const { return master_; }
  [[nodiscard]] const TItemFilter& Filter() const { return filter_; }
  [[nodiscard]] const TItemKey& KeyFunction() const { return key_function_; }
  [[nodiscard]] const TMultiFilter& MultiFilter() const { return multi_filter_; }
  [[nodiscard]] const TItemCompare& CurrentCompare() const { return compare_; }
  [[nodiscard]] int ProgressHandle() const { return progress_bar_; }

 protected:
  // Sort functions by sort number; sort number 0 is the order after a load.
  std::vector<TItemCompare> sort_functions_;
  void SetFilter(TItemFilter filter) { filter_ = std::move(filter); }
  // Views on the stack (and their own views) let go of items before the
  // owner frees them. Free-standing views
  // (CreateMultiFilteredList) are the caller's to keep in step.
  void ItemsLeaving(const std::vector<TObject*>& items) override;

 private:
  std::unique_ptr<TExtObjectList> MakeViewOf(TExtObjectList& source);
  void DropItems(const std::vector<TObject*>& items);

  int sort_number_ = kNoSort;
  int current_index_ol_ = -1;
  int previous_index_ol_ = -1;
  std::vector<std::string> code_list_;
  int progress_bar_ = 0;
  TExtObjectList* master_ = nullptr;
  TPoleFiltr index_lists_;
  TItemCompare compare_;
  TItemFilter filter_;
  TItemKey key_function_;
  TMultiFilter multi_filter_;
};

}  // namespace pel::core
