#pragma once
// Removing query items with their companion files, and the periodic
// clean-up of the reports of finished items. The list is a vector in the
// view's order; the current item is an index (-1: none).

#include <string>
#include <vector>

#include "clients/store/ClientMessages.h"
#include "clients/store/ClientStore.h"
#include "clients/store/QueryList.h"
#include "clients/store/QueryListFile.h"

namespace pel::clients::store {

struct QueryListContext {
  ClientStore& store;
  const ClientFolders& folders;
  ClientMessages& messages;
  QueryListFile& file;
};

// The item after the current one, or the one before it when the current
// one is the last; -1 for an empty list or no current item.
[[nodiscard]] int SelectNeighbourItem(int count, int current);

// Removes the current item and its files after the question of a shown
// client ("Opravdu chcete odstranit položku? ..."); a hidden client asks
// nothing. With `save` the list is saved after. The new current index.
int DeleteCurrentItem(std::vector<QueryItem>& items, int current, const QueryListContext& list, bool save);

// Removes the selected items (flags by index) and their files after one
// question of a shown client; the list is saved also after a "Ne". The new
// current index.
int DeleteSelectedItems(std::vector<QueryItem>& items, const std::vector<bool>& selected, int current,
                        const QueryListContext& list);

// Finished items keep their answer record and decrypted answer; every other
// item loses its reports. In store mode the store is written once at the
// end and the list saved.
void PeriodicCleanup(const std::vector<QueryItem>& items, const QueryListContext& list);

// The text of an answer record (companion kind 3) for showing: UTF-8 unless
// "1250" stands in its first 80 characters; a text of 80 characters or
// fewer is taken as it is (single-byte).
[[nodiscard]] std::string AnswerRecordText(const std::string& bytes);

}  // namespace pel::clients::store
