#pragma once
// The query documents' import step over the client's import run: the
// document goes through the envelope steps as bytes, and the hand-over
// creates the item under the query's name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "clients/answers/QueryDocuments.h"
#include "clients/store/QueryList.h"
#include "clients/submission/SubmissionImport.h"

namespace pel::clients::sync {

class QueryImportOver : public answers::IQueryImport {
 public:
  // `items` is the list the import's add_item appends to.
  QueryImportOver(submission::TSubmissionImportSeams seams, std::vector<store::QueryItem>& items, bool interactive)
      : seams_(std::move(seams)), items_(items), interactive_(interactive) {}

  int RunEnvelopeSteps(const answers::ImportFields& fields, std::string_view document) override;
  bool CreateAndSend(const std::string& item_name) override;

  [[nodiscard]] const submission::TImportResultLines* LastResults() const {
    return run_ ? &run_->Results() : nullptr;
  }

 private:
  submission::TSubmissionImportSeams seams_;
  std::vector<store::QueryItem>& items_;
  bool interactive_;
  std::unique_ptr<submission::TSubmissionImport> run_;
};

}  // namespace pel::clients::sync
