/*
 * Imports one handed-over file: it wires the store, the row list and the dialogs into a run, loads
 * the input, runs the steps and hands the result over. Control stops at the first stage that
 * fails, and the collected lines come back either way. The seams point at objects local to the
 * import function, so they must not be used after it returns.
 */
#include "clients/kovralink/joins/ImportJoin.h"

#include <filesystem>

#include "clients/kovralink/joins/SettingsJoins.h"
#include "clients/sync/ImportJoin.h"

namespace pel::clients::kovralink::joins {

namespace {

// Without dialogs a duplicate is not imported again: the hand-over asks.
class NoDialogs : public submission::TImportDialogs {
 public:
  explicit NoDialogs(std::vector<std::string>& lines) : lines_(lines) {}
  // The kind goes in front: kind 'W' with the text "abc" is kept as "W: abc".
  void Message(const std::string& text, char kind) override { lines_.push_back(std::string(1, kind) + ": " + text); }
  bool Ask(const std::string&) override { return false; }
  std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }

 private:
  // Borrowed, so the list must outlive this object; `said` is therefore declared before
  // `no_dialogs`.
  std::vector<std::string>& lines_;
};

}  // namespace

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
  seams.now = import.now ? import.now : [] { return std::chrono::system_clock::now(); };
  submission::TImportDialogs* dialogs = import.dialogs;
  clients::sync::SetImportListings(seams, listing::TListingClient::EFiling, [dialogs](const std::string& text) {
    if (dialogs != nullptr) dialogs->Message(text, 'W');
  });
  return seams;
}

ImportOutcome ImportHandedOverFile(const std::string& file, const HandOverImport& import, store::ClientStore& store,
                                   const store::ClientFolders& folders, std::vector<SubmissionItem>& rows,
                                   const std::function<bool()>& save_list) {
  ImportOutcome outcome;
  std::vector<std::string> said;
  NoDialogs no_dialogs(said);
  clients::sync::SubmissionStoreOver item_files(store, folders);
  HandOverImport asking = import;
  if (asking.dialogs == nullptr) asking.dialogs = &no_dialogs;
  submission::TSubmissionImportSeams seams = ImportSeams(asking, item_files, rows, save_list);
  submission::TSubmissionImport run(submission::TClientVariant::ESubmission, seams, false);
  run.SetInputFile(file);
  run.SetInputCaption(std::filesystem::path(file).filename().string());
  run.Settings() = import.settings;
  // Shared by both returns. The run's own lines come first, then `said`, which stays empty when
  // the caller has dialogs.
  const auto finish = [&] {
    outcome.lines = run.Results().Lines();
    outcome.lines.insert(outcome.lines.end(), said.begin(), said.end());
    return outcome;
  };
  // The steps run only once the input has loaded; a non-zero result from them also ends the import
  // before the hand-over, so `added` is not set.
  if (!run.LoadInput() || run.RunImportSteps() != 0) return finish();
  submission::THandOverOptions options;
  options.delete_input = import.delete_input;
  // Exactly one of the two options is true: the input is either deleted or marked as kept.
  options.keep_input_marker = !import.delete_input;
  outcome.added = run.HandOver(options);
  return finish();
}

}  // namespace pel::clients::kovralink::joins
