/*
 * Takes items out of the in-memory query list together with their companion files, and clears
 * reports of items that stay. The files go first, through DeleteItemFiles, because the item holds
 * the name stem they are found by; then the item leaves the vector and the list file is saved.
 * Changes to several items run inside one BulkChange, which ends before the list is saved, since
 * QueryListFile::Save may switch the store's auto-save itself.
 */
#include "clients/store/QueryListActions.h"

#include "core/codepages/code_pages.h"

namespace pel::clients::store {

namespace {

// Auto-save off around a bulk change, one save and auto-save on at its end,
// also when the change stops on an error.
class BulkChange {
 public:
  // Does nothing in plain mode or with a closed store; `active_` then keeps the destructor from
  // saving. The context is held by reference and must outlive this object.
  explicit BulkChange(const QueryListContext& list) : list_(list) {
    if (list_.store.store_mode() && list_.store.is_open()) {
      list_.store.SetAutoSave(false);
      active_ = true;
    }
  }
  ~BulkChange() {
    if (!active_) return;
    // An exception leaving a destructor would end the program, so store errors become messages
    // here.
    try {
      list_.store.Save();
      list_.store.SetAutoSave(true);
    } catch (const StoreError& e) {
      list_.messages.ShowClientMessage(e.what(), 'E');
      try {
        list_.store.SetAutoSave(true);
      } catch (const StoreError&) {
        // Told above.
      }
    }
  }
  BulkChange(const BulkChange&) = delete;
  BulkChange& operator=(const BulkChange&) = delete;

 private:
  const QueryListContext& list_;
  bool active_ = false;
};

void delete_files(const QueryItem& item, std::span<const int> kinds, const QueryListContext& list) {
  DeleteItemFiles(list.store, list.folders, item.file_ident.value_or(""), kinds, list.messages);
}

}  // namespace

int SelectNeighbourItem(int count, int current) {
  if (count <= 0 || current < 0 || current >= count) return -1;
  if (current + 1 < count) return current + 1;
  return current - 1;
}

int DeleteCurrentItem(std::vector<QueryItem>& items, int current, const QueryListContext& list, bool save) {
  const int count = static_cast<int>(items.size());
  if (count == 0 || current < 0 || current >= count) return current;
  QueryItem& item = items[static_cast<std::size_t>(current)];
  if (list.messages.interactive() &&
      !list.messages.AskYesNo("Opravdu chcete odstranit položku? ( Tato akce je nenávratná ): " + item.name.value_or("")))
    return current;
  delete_files(item, kAllItemFiles, list);
  // With 3 items and current 1 the neighbour is 2, which the erase turns into index 1. With
  // current 2 the neighbour 1 keeps its index; a single item gives -1.
  const int neighbour = SelectNeighbourItem(count, current);
  items.erase(items.begin() + current);
  const int now_current = neighbour > current ? neighbour - 1 : neighbour;
  if (save) (void)list.file.Save(items, SaveKind::Automatic);
  return now_current;
}

int DeleteSelectedItems(std::vector<QueryItem>& items, const std::vector<bool>& selected, int current,
                        const QueryListContext& list) {
  bool any = false;
  for (std::size_t i = 0; i < items.size() && i < selected.size(); ++i) any = any || selected[i];
  if (!any) return current;
  const int count = static_cast<int>(items.size());
  if (count > 0 && current >= 0 && current < count) {
    const bool go = !list.messages.interactive() ||
                    list.messages.AskYesNo("Opravdu chcete vymazat označené položky? ( Tato akce je nenávratná )");
    if (go) {
      BulkChange bulk(list);
      // Runs from the end so that an erase shifts only indexes already visited and `selected`
      // still matches the rest. An item beyond the end of the flags counts as not selected.
      for (std::size_t n = items.size(); n-- > 0;) {
        if (n >= selected.size() || !selected[n]) continue;
        delete_files(items[n], kAllItemFiles, list);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(n));
        if (static_cast<int>(n) < current) --current;
      }
    }
    // Whatever the answer, the selection moves on to a neighbour.
    const int left = static_cast<int>(items.size());
    current = SelectNeighbourItem(left, current < left ? current : left - 1);
  }
  (void)list.file.Save(items, SaveKind::Automatic);
  return current;
}

void PeriodicCleanup(const std::vector<QueryItem>& items, const QueryListContext& list) {
  if (items.empty()) return;
  {
    BulkChange bulk(list);
    for (std::size_t n = items.size(); n-- > 0;) {
      const QueryItem& item = items[n];
      try {
        if (item.state == kStateDone)
          delete_files(item, kAnsweredItemFiles, list);
        else
          delete_files(item, kItemReports, list);
      } catch (const std::exception&) {
        // Ends the round at the first error; the bulk change is still closed and the list still
        // saved.
        break;
      }
    }
  }
  if (list.store.store_mode()) (void)list.file.Save(items, SaveKind::Automatic);
}

std::string AnswerRecordText(const std::string& bytes) {
  // The whole "1250" must lie within the first 80 bytes: starting at index 76 it counts, at 77 it
  // does not.
  if (bytes.size() <= 80 || bytes.substr(0, 80).find("1250") != std::string::npos)
    return core::ToUtf8(core::CodeTable::Windows1250, bytes);
  return bytes;
}

}  // namespace pel::clients::store
