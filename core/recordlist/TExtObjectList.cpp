/*
 * Keeps a list of records together with a stack of numbered views, which hold references to the
 * same items in another choice or order. A negative number stands for the list itself and 0
 * upwards for its views; GetIndexList resolves it for the methods that take one. Creating a view
 * pushes it and returns its number, which stays good until the view is popped. Sorting first
 * settles the chosen list's compare function, then sorts that list alone. When items leave the
 * owning list, ItemsLeaving has the views drop them, so that none points to a freed record.
 */
#include "core/recordlist/TExtObjectList.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "platform/dialogs/dialog_host.h"

namespace pel::core {

namespace {

constexpr const char* kCaptionInternal = "Interní chyba";
constexpr const char* kCaptionError = "Chyba";
constexpr const char* kContactUs = "Kontaktujte prosím naši firmu";

// The messages of the list go to the program's message form, not the
// plain system box.
void inform(const std::string& caption, const std::string& text, char kind) {
  platform::dialog_host().show_message(
      platform::Message{caption, text, kind, platform::MessageStyle::InformForm});
}

// Closes a progress bar however the sort ends.
class SortProgress {
 public:
  // Handle 0 stands for no bar, so a sort without progress passes through finish and the
  // destructor without a host call.
  explicit SortProgress(bool show) {
    if (show) handle_ = platform::dialog_host().progress_begin("Třídění", 0, 100);
  }
  ~SortProgress() {
    if (handle_ != 0) platform::dialog_host().progress_end(handle_);
  }
  SortProgress(const SortProgress&) = delete;
  SortProgress& operator=(const SortProgress&) = delete;
  void finish() {
    if (handle_ != 0) platform::dialog_host().progress_step(handle_, "", 100);
  }

 private:
  int handle_ = 0;
};

}  // namespace

// ---- TPoleFiltr ----------------------------------------------------------------

TPoleFiltr::TPoleFiltr() = default;

TPoleFiltr::~TPoleFiltr() { Clear(); }

void TPoleFiltr::Push(std::unique_ptr<TExtObjectList> list) {
  SetAt(static_cast<int>(lists_.size()), std::move(list));
}

// Takes over the list and destroys the one it replaces. A position past the end grows the stack
// and leaves null places between: position 5 on a stack of 2 leaves 2, 3 and 4 null.
void TPoleFiltr::SetAt(int position, std::unique_ptr<TExtObjectList> list) {
  if (position < 0) throw std::out_of_range("TPoleFiltr: negative position");
  const auto pos = static_cast<std::size_t>(position);
  if (pos >= lists_.size()) lists_.resize(pos + 1);
  lists_[pos] = std::move(list);
}

void TPoleFiltr::Pop() {
  if (!lists_.empty()) lists_.pop_back();
}

// Popping from the back fixes the order, so a newer list is destroyed before the older ones.
void TPoleFiltr::Clear() {
  while (!lists_.empty()) lists_.pop_back();
}

// Gives -1 for an empty stack, so loops that run up to it do not start.
int TPoleFiltr::HighIndex() const { return static_cast<int>(lists_.size()) - 1; }

// Null means a position outside the stack or a place that SetAt left empty, so callers have to
// test the result.
TExtObjectList* TPoleFiltr::GetList(int position) const {
  if (position < 0 || position > HighIndex()) return nullptr;
  return lists_[static_cast<std::size_t>(position)].get();
}

// ---- TExtObjectList ------------------------------------------------------------

TExtObjectList::TExtObjectList() : TObjectList(true) {
  // A call from a constructor never reaches a derived class, so this runs the empty body below. A
  // derived list has to fill its sort functions in its own constructor.
  InitSortFunctions();
  NastavAktualIndexOL(-1);
}

TExtObjectList::~TExtObjectList() {
  ProgressEnd();
  ClearCodeList();
  // Views first, newest first: they point into this list's items.
  index_lists_.Clear();
  sort_functions_.clear();
  Clear();
}

void TExtObjectList::InitSortFunctions() {}

// This body and the two after it only keep the filter and answer Loaded; none of them reads or
// changes the items.
LoadResult TExtObjectList::Load(TItemFilter filter) {
  filter_ = std::move(filter);
  return LoadResult::Loaded;
}

LoadResult TExtObjectList::LoadWithParam(TItemFilter filter, int /*limit*/) {
  filter_ = std::move(filter);
  return LoadResult::Loaded;
}

LoadResult TExtObjectList::RemoveWhere(TItemFilter filter) {
  filter_ = std::move(filter);
  return LoadResult::Loaded;
}

void TExtObjectList::FillCodeList() {}

void TExtObjectList::ProgressBegin(const std::string& caption, long minimum, long maximum) {
  // A list has one bar at a time. Without this the handle of an open bar would be overwritten and
  // that bar could not be closed.
  ProgressEnd();
  progress_bar_ = platform::dialog_host().progress_begin(caption, minimum, maximum);
}

void TExtObjectList::ProgressStep(const std::string& text, long position) {
  if (progress_bar_ != 0) platform::dialog_host().progress_step(progress_bar_, text, position);
}

void TExtObjectList::ProgressEnd() {
  if (progress_bar_ == 0) return;
  const int handle = progress_bar_;
  // Cleared before the host is called, so a call that comes back here during progress_end finds no
  // bar to end twice.
  progress_bar_ = 0;
  platform::dialog_host().progress_end(handle);
}

std::unique_ptr<TExtObjectList> TExtObjectList::MakeViewOf(TExtObjectList& source) {
  auto view = std::make_unique<TExtObjectList>();
  view->SetOwnsObjects(false);
  // A view made by another view gets the topmost list as its master, not the view between. The
  // source gives only its sort functions, copied as they are now; ones added to it later do not
  // reach the view.
  view->master_ = master_ ? master_ : this;
  view->sort_functions_ = source.sort_functions_;
  return view;
}

int TExtObjectList::CreateEmptyIndexList() {
  index_lists_.Push(MakeViewOf(*this));
  return index_lists_.HighIndex();
}

int TExtObjectList::CreateFilteredIndexList(TItemFilter filter) {
  return CreateFilteredIndexListOf(std::move(filter), -1);
}

// A source number that does not exist still gives a view and a number, but the view stays empty.
// The filter sees each item with its index in the source, not in the new view, and an empty filter
// takes every item.
int TExtObjectList::CreateFilteredIndexListOf(TItemFilter filter, int source_number) {
  TExtObjectList* source = GetIndexList(source_number);
  auto view = MakeViewOf(source ? *source : *this);
  if (source) {
    for (int i = 0, n = source->Count(); i < n; ++i) {
      TObject* item = source->Items(i);
      if (!filter || filter(item, i)) view->AddRef(item);
    }
  }
  // Moved only after the loop, which still calls the filter.
  view->filter_ = std::move(filter);
  index_lists_.Push(std::move(view));
  return index_lists_.HighIndex();
}

namespace {
void append_multi_filtered(TExtObjectList& source, const TMultiFilter& multi_filter,
                           const TFilterValues& values, TExtObjectList& target) {
  // Values form the outer loop, so the result is grouped by value and an item that matches two
  // values appears twice. If item 1 matches both values and item 3 only the first, the target gets
  // 1, 3, 1. Without values nothing is added, even when there is no filter.
  for (int v = 0, nv = static_cast<int>(values.size()); v < nv; ++v) {
    for (int i = 0, n = source.Count(); i < n; ++i) {
      TObject* item = source.Items(i);
      if (!multi_filter || multi_filter(v, values, item)) target.AddRef(item);
    }
  }
}
}  // namespace

// The result belongs to the caller and is not put on the stack of views, so ItemsLeaving does not
// reach it. The source must keep its items for as long as the result is used.
std::unique_ptr<TExtObjectList> TExtObjectList::CreateMultiFilteredList(
    TExtObjectList& list, TMultiFilter multi_filter, const TFilterValues& values,
    const TListFactory& make_list) {
  std::unique_ptr<TExtObjectList> result =
      make_list ? make_list() : std::make_unique<TExtObjectList>();
  // Comes before the ownership is switched off, so that anything the factory put in is cleared
  // under the ownership the factory chose.
  result->Clear();
  result->SetOwnsObjects(false);
  result->master_ = nullptr;
  result->sort_functions_ = list.sort_functions_;
  append_multi_filtered(list, multi_filter, values, *result);
  result->multi_filter_ = std::move(multi_filter);
  return result;
}

int TExtObjectList::CreateSortedIndexList(TItemKey key, int source_number) {
  TExtObjectList* source = GetIndexList(source_number);
  auto view = MakeViewOf(source ? *source : *this);
  if (source) {
    // Without a key the view is a plain copy of the source order.
    if (!key) {
      for (int i = 0, n = source->Count(); i < n; ++i) view->AddRef(source->Items(i));
    } else {
      // The whole 32-bit key decides, and items with equal keys keep their
      // source order, so a view over a long list sorts as the keys say.
      std::vector<std::pair<std::int32_t, TObject*>> keyed;
      for (int i = 0, n = source->Count(); i < n; ++i) {
        TObject* item = source->Items(i);
        std::int32_t k = 0;
        // A key function that answers false leaves its item out of the view. For items A, B, C and
        // D with keys 3, 1, 3 and none, the view holds B, A, C.
        if (key(item, k)) keyed.emplace_back(k, item);
      }
      std::stable_sort(keyed.begin(), keyed.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& entry : keyed) view->AddRef(entry.second);
    }
  }
  // The view gets a copy first and this list the original after it; in the other order the view
  // would copy a function already moved away.
  view->key_function_ = key;
  key_function_ = std::move(key);
  index_lists_.Push(std::move(view));
  return index_lists_.HighIndex();
}

void TExtObjectList::AddToIndexList(TObject* item, int number) {
  if (TExtObjectList* list = GetIndexList(number)) list->AddRef(item);
}

// The number of the dropped view is free again and goes to the next view created.
void TExtObjectList::FreeLastIndexList() { index_lists_.Pop(); }

// A negative number never fails. For one that is too high the user has already seen a message when
// null comes back, so callers just stop.
TExtObjectList* TExtObjectList::GetIndexList(int number) {
  if (number < 0) return this;
  if (!CheckIndexListNumber(number)) return nullptr;
  return index_lists_.GetList(number);
}

bool TExtObjectList::CheckIndexListNumber(int number) const {
  const int high = index_lists_.HighIndex();
  if (number <= high) return true;
  inform(kCaptionInternal,
         "\"AktTridIndexOL\" je větší než \"High\"\r" + std::to_string(number) + " > " +
             std::to_string(high),
         'E');
  return false;
}

// A missing view counts as empty, after CheckIndexListNumber has reported it.
int TExtObjectList::CountOf(int number) {
  TExtObjectList* list = GetIndexList(number);
  return list ? list->Count() : 0;
}

TObject* TExtObjectList::GetItemChecked(int index, int number) {
  TExtObjectList* list = GetIndexList(number);
  if (!list) return nullptr;
  if (index >= list->Count()) {
    const std::string what = number < 0 ? "Počet prvků je menší než hledaný Index: "
                                        : "Počet prvků je menší než hledaný Index přes IndexOL: ";
    // The message compares the last valid index with the wanted one: index 5 in a list of three
    // items reads "2 < 5".
    inform(kCaptionError, what + std::to_string(list->Count() - 1) + " < " + std::to_string(index),
           'E');
    return nullptr;
  }
  return list->Items(index);
}

// Works on this list alone, without view numbers. The short name, when given, tells the user which
// list the message is about.
TObject* TExtObjectList::RecordAt(int index, std::string_view short_name) const {
  if (index >= Count()) {
    std::string text = "CHYBA: ";
    if (!short_name.empty()) {
      text += short_name;
      text += " - ";
    }
    text += "Počet prvků je menší než hledaný Index: " + std::to_string(Count() - 1) + " < " +
            std::to_string(index);
    platform::show_message(platform::kInfoCaption, text, 'W');
    return nullptr;
  }
  return Items(index);
}

void TExtObjectList::SetSortNumber(int sort_number, int number) {
  // Only the number changes here. The compare function stays the old one until SelectSortFunction
  // looks the new one up.
  if (TExtObjectList* list = GetIndexList(number)) list->sort_number_ = sort_number;
}

void TExtObjectList::SetCompare(TItemCompare compare, int number) {
  if (TExtObjectList* list = GetIndexList(number)) {
    // Marks that the compare function came from the caller and not from the table of sort
    // functions.
    list->sort_number_ = kCallerCompare;
    list->compare_ = std::move(compare);
  }
}

void TExtObjectList::SelectSortFunction(int number) {
  TExtObjectList* list = GetIndexList(number);
  if (!list) return;
  const int n = list->sort_number_;
  // The number is checked against the chosen list's own table. A list whose table was never filled
  // throws for any number.
  if (n < 0 || n >= static_cast<int>(list->sort_functions_.size()))
    throw std::out_of_range("Sort number " + std::to_string(n) + " has no sort function");
  list->compare_ = list->sort_functions_[static_cast<std::size_t>(n)];
}

// The order matters: the number picks the function and the function does the sort. If the number
// has no function, the exception leaves the items as they were but the new number already set.
void TExtObjectList::SortByIndex(int sort_number, int number, bool with_progress) {
  SetSortNumber(sort_number, number);
  SelectSortFunction(number);
  DoSort(number, with_progress);
}

void TExtObjectList::SortWithCompare(TItemCompare compare, int number, bool with_progress) {
  SetCompare(std::move(compare), number);
  DoSort(number, with_progress);
}

void TExtObjectList::DoSort(int number, bool with_progress) {
  TExtObjectList* list = GetIndexList(number);
  if (!list) return;
  if (list->Count() < kMinItemsForSortProgress) with_progress = false;
  // Stands before the bar is made, so no bar flashes up when there is nothing to sort.
  if (list->Count() < 2 || !list->compare_) return;
  // If the compare function throws, finish is skipped but the destructor still closes the bar.
  SortProgress progress(with_progress);
  list->SortStable(list->compare_);
  progress.finish();
}

// The number is stored even when it is reported as too high; PrectiIndexOL then answers -1, which
// means the list itself. The number replaced is kept as the previous one.
int TExtObjectList::NastavAktualIndexOL(int number) {
  previous_index_ol_ = current_index_ol_;
  current_index_ol_ = number;
  if (number >= kIndexListNumberLimit)
    inform(kCaptionInternal, std::string("Chybný NastavAktualIndexOL \r") + kContactUs, 'E');
  return number;
}

int TExtObjectList::PrectiIndexOL() {
  if (current_index_ol_ >= kIndexListNumberLimit) {
    inform(kCaptionInternal, std::string("Chybný PrectiIndexOL \r") + kContactUs, 'E');
    return -1;
  }
  return current_index_ol_;
}

// Texts already set within the new length stay and added places are empty. A negative length
// counts as 0.
void TExtObjectList::SetCodeListLength(int length, int number) {
  if (TExtObjectList* list = GetIndexList(number))
    list->code_list_.resize(static_cast<std::size_t>(std::max(length, 0)));
}

// The length must have been set before, as an index outside it throws instead of growing the list.
void TExtObjectList::SetCodeListItem(int index, const std::string& text, int number) {
  TExtObjectList* list = GetIndexList(number);
  if (!list) return;
  if (index < 0 || index >= static_cast<int>(list->code_list_.size()))
    throw std::out_of_range("Code list index " + std::to_string(index) + " out of range");
  list->code_list_[static_cast<std::size_t>(index)] = text;
}

std::vector<std::string> TExtObjectList::GetCodeList(int number) {
  TExtObjectList* list = GetIndexList(number);
  return list ? list->code_list_ : std::vector<std::string>{};
}

// Clears this list's own texts; those of its views stay.
void TExtObjectList::ClearCodeList() { code_list_.clear(); }

void TExtObjectList::ItemsLeaving(const std::vector<TObject*>& items) {
  // Only the owner passes removals on, because an item that leaves a mere view still exists.
  if (!OwnsObjects()) return;
  for (int i = 0; i <= index_lists_.HighIndex(); ++i)
    if (TExtObjectList* view = index_lists_.GetList(i)) view->DropItems(items);
}

void TExtObjectList::DropItems(const std::vector<TObject*>& items) {
  // A set makes each lookup quick, so one pass over the view is enough however many items leave.
  const std::unordered_set<TObject*> gone(items.begin(), items.end());
  RemoveIf([&](TObject* item, int) { return gone.count(item) != 0; });
  // A view can have views of its own. ItemsLeaving stops at a list that owns nothing, so this loop
  // carries the removal down to them.
  for (int i = 0; i <= index_lists_.HighIndex(); ++i)
    if (TExtObjectList* view = index_lists_.GetList(i)) view->DropItems(items);
}

}  // namespace pel::core
