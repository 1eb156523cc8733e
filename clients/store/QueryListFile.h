#pragma once
// Loading and saving the query list "main.dat" of the set folder with its
// backups: "main.old" (the previous list), "<yymm>.Dat" (the list before the
// latest save of the month), "<yymmddhhmm>.Dat" (kept when a write failed)
// and "TabNemPrihl.old" (the registered-case table). Every file is replaced
// whole, never left half-written.
//
// A list cut inside its items loads what is readable and says how many
// items of how many it read; the next save writes the items read, the
// damaged file first kept under a time-stamped name. (The e-submission
// client's list whose signature is wrong loads nothing: the automatic
// saves leave it, only the user's save or the last one replaces it.)

#include <string>
#include <vector>

#include "clients/store/ClientMessages.h"
#include "clients/store/ClientStore.h"
#include "clients/store/QueryList.h"

namespace pel::clients::store {

inline constexpr const char* kQueryListFile = "main.dat";
inline constexpr const char* kQueryListTemp = "main.tmp";
inline constexpr const char* kQueryListOld = "main.old";
inline constexpr const char* kCaseTableFile = "TabNemPrihl.csv";
inline constexpr const char* kCaseTableOld = "TabNemPrihl.old";

enum class SaveKind { Automatic, ByUser, Final };

// What sets the e-submission client's list file apart from the sick-leave
// client's: eighteen values an item, a file under 12 bytes is an empty
// list, a file that cannot be read leaves the list unloaded (Load answers
// false), its own texts and warnings, a wrong signature is kept like a cut
// list, and the settings files go into the store beside the list.
struct ListFileLayout {
  int values = kQueryItemValues;
  bool submission = false;
};
[[nodiscard]] inline ListFileLayout SubmissionListLayout() { return {kSubmissionItemValues, true}; }

class QueryListFile {
 public:
  // `set_dir` ends with its separator; the store (store or plain mode)
  // takes the copies of the list in store mode and may be none.
  QueryListFile(std::string set_dir, ClientMessages& messages, ClientStore* store = nullptr,
                ListFileLayout layout = {});

  // Replaces the items with the file's (none when it is missing); errors go
  // to the messages. True: the list may be saved later.
  bool Load(std::vector<QueryItem>& items);
  // Writes the list and its backups; false when the list was not written.
  bool Save(const std::vector<QueryItem>& items, SaveKind kind);

  // The list file was damaged at the last load and is still unchanged.
  [[nodiscard]] bool keeps_damaged_file() const { return keep_damaged_; }
  [[nodiscard]] std::string path() const { return set_dir_ + kQueryListFile; }

 private:
  std::string time_stamped_copy_name() const;

  std::string set_dir_;
  ClientMessages& messages_;
  ClientStore* store_;
  ListFileLayout layout_;
  bool keep_damaged_ = false;
};

// Deletes the item's companion files of the kinds given (ascending); a file
// that cannot be deleted is reported and the next kind follows. Kinds
// 1-8 for a removed item, {1,2,4,5,6,7} once answered, {3,5} the reports.
inline constexpr int kAllItemFiles[] = {1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr int kAnsweredItemFiles[] = {1, 2, 4, 5, 6, 7};
inline constexpr int kItemReports[] = {3, 5};
void DeleteItemFiles(ClientStore& store, const ClientFolders& folders, const std::string& file_ident,
                     std::span<const int> kinds, ClientMessages& messages);

}  // namespace pel::clients::store
