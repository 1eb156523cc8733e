#pragma once
// The import of a filing handed over to the e-submission client: the
// shared import run (read, check, sign, encrypt, envelope) with the
// client's store and list, the item added as a row of its kind.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "clients/kovralink/SubmissionItems.h"
#include "clients/store/ClientStore.h"
#include "clients/submission/SubmissionImport.h"

namespace pel::clients::kovralink::joins {

struct HandOverImport {
  submission::TSubmissionCrypto* crypto = nullptr;
  submission::TSubmissionCertificates* certificates = nullptr;
  submission::TImportDialogs* dialogs = nullptr;  // the duplicate's question; none: not imported again
  submission::TImportSettings settings;
  std::function<std::chrono::system_clock::time_point()> now;
  // Runs while the signing worker signs.
  std::function<void()> pump;
  // The suite's tests folder: "NechXml.txt" there keeps the imported file
  // although "Vymazat vstupní soubor po načtení" is ticked.
  std::string tests_dir;
};

inline constexpr const char* kKeepInputMarker = "NechXml.txt";
// Whether the marker lies in the tests folder now (none without a folder).
[[nodiscard]] bool KeepInputMarked(const HandOverImport& import);

// The import run's seams over the client's store and list: the settings'
// certificates, the signing worker, both listings (a warning of an
// inconsistent filing goes to the import's dialogs), new rows saved by
// `save_list`.
[[nodiscard]] submission::TSubmissionImportSeams ImportSeams(const HandOverImport& import,
                                                             submission::TSubmissionStore& item_files,
                                                             std::vector<SubmissionItem>& rows,
                                                             const std::function<bool()>& save_list);

}  // namespace pel::clients::kovralink::joins
