#pragma once
// The import's seams over the sick-leave client's own parts: its store's
// In, Out and Rep folders, the query list (adding an item, the digests
// already imported) and the signing worker of the exchange.

#include <functional>
#include <string>
#include <vector>

#include "clients/store/ClientStore.h"
#include "clients/listing/SubmissionListing.h"
#include "clients/store/QueryList.h"
#include "clients/submission/SubmissionImport.h"

namespace pel::clients::sync {

class SubmissionStoreOver : public submission::TSubmissionStore {
 public:
  SubmissionStoreOver(store::ClientStore& store, store::ClientFolders folders)
      : store_(store), folders_(std::move(folders)) {}
  bool FileExists(submission::TStoreFolder folder, const std::string& name) override;
  bool Save(submission::TStoreFolder folder, const std::string& name, const std::string& bytes) override;

 private:
  [[nodiscard]] std::string Path(submission::TStoreFolder folder, const std::string& name) const;
  store::ClientStore& store_;
  store::ClientFolders folders_;
};

// The new item as the list keeps it (times in the local time: the creation
// as "DD.MM.YYYY hh:mm:ss", the next exchange as a date-time number).
[[nodiscard]] store::QueryItem ListItemOf(const submission::TNewQueryItem& item);

// Adds to the list and saves it (false when the save fails: the item is
// taken out again, so that list and file agree).
[[nodiscard]] submission::TAddQueryItem AddToList(std::vector<store::QueryItem>& items,
                                                  std::function<bool()> save_list);
[[nodiscard]] submission::TDigestKnown DigestInList(const std::vector<store::QueryItem>& items);

// The two listings the import shows before it signs (the detailed one and
// the employee list) for the client that lists; the warning of an
// inconsistent filing goes to `warn`. A filing that cannot be listed, or
// an inconsistent one, counts as an error of the listing (not signed).
void SetImportListings(submission::TSubmissionImportSeams& seams, listing::TListingClient client,
                       std::function<void(const std::string&)> warn);

// The job on the exchange's signing worker; `pump` runs while it signs.
[[nodiscard]] submission::TSigningWorker SigningOnWorker(std::function<void()> pump);

}  // namespace pel::clients::sync
