#include "clients/sync/QueryImportJoin.h"

namespace pel::clients::sync {

int QueryImportOver::RunEnvelopeSteps(const answers::ImportFields& fields, std::string_view document) {
  // A query made by the client is never asked about: the run is hidden.
  run_ = std::make_unique<submission::TSubmissionImport>(submission::TClientVariant::SickLeave, seams_, false);
  run_->SetInputBytes(std::string(document));
  run_->SetInputCaption(fields.output_name);
  run_->Settings().variable_number = fields.reldp_user;
  run_->Settings().sender_id = fields.uid_user;
  run_->Settings().email = fields.user_email;
  if (!run_->LoadInput()) return 1;
  return run_->RunImportSteps();
}

bool QueryImportOver::CreateAndSend(const std::string& item_name) {
  if (!run_) return false;
  const std::size_t before = items_.size();
  submission::THandOverOptions options;
  options.automatic = true;
  options.name_hint = item_name;
  if (!run_->HandOver(options) || items_.size() == before) return false;
  // The list knows the query by its name (the recurring queries look for it).
  items_.back().name = item_name;
  return true;
}

}  // namespace pel::clients::sync
