/*
 * Gathers what an import run needs, from the caller's hand-over data, the item store and the row
 * list, into one set of seams, and tests for the marker that keeps the input file.
 */
#include "clients/kovralink/joins/FilingImportJoin.h"

#include "clients/kovralink/joins/SettingsJoins.h"
#include "clients/sync/ImportJoin.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::clients::kovralink::joins {

submission::TSubmissionImportSeams ImportSeams(const HandOverImport& import, submission::TSubmissionStore& item_files,
                                               std::vector<SubmissionItem>& rows,
                                               const std::function<bool()>& save_list) {
  submission::TSubmissionImportSeams seams;
  seams.crypto = import.crypto;
  seams.certificates = import.certificates;
  seams.dialogs = import.dialogs;
  seams.store = &item_files;
  seams.signing_worker = clients::sync::SigningOnWorker(import.pump);
  seams.add_item = AddRowToList(rows, save_list);
  seams.digest_known = clients::sync::DigestInList(rows);
  // With no clock given the system clock stands in, so `seams.now` is never left empty.
  seams.now = import.now ? import.now : [] { return std::chrono::system_clock::now(); };
  submission::TImportDialogs* dialogs = import.dialogs;
  // The callback holds its own copy of the pointer, not a reference to `import`; without dialogs
  // the warning is dropped.
  clients::sync::SetImportListings(seams, listing::TListingClient::EFiling, [dialogs](const std::string& text) {
    if (dialogs != nullptr) dialogs->Message(text, 'W');
  });
  return seams;
}

bool KeepInputMarked(const HandOverImport& import) {
  // The marker name is appended with no separator, so a non-empty `tests_dir` must already end in
  // one.
  return !import.tests_dir.empty() && base::FileReallyExists(import.tests_dir + kKeepInputMarker, false);
}

}  // namespace pel::clients::kovralink::joins
