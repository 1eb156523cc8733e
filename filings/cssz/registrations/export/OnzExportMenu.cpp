#include "filings/cssz/registrations/export/OnzExportMenu.h"

#include <exception>

#include "core/app/client_commands.h"
#include "core/app/message_box.h"
#include "core/dates/S_DATETEXT.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "filings/cssz/registrations/onz/U_PrihXml09.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "params/startup/ClientStartParamsOfRun.h"

namespace pel::filings::cssz::regexport {

std::string ProposedOnzExportFileName(const std::string& today_ddmmrr) { return "ONZ_" + today_ddmmrr + ".XML"; }

TOnzExportMenu::TOnzExportMenu(TOnzExportBindings bindings) : bindings_(std::move(bindings)) {
  if (!bindings_.send_file) {
    bindings_.send_file = [](const std::string& path) {
      return core::SendFileToSubmissionClient(params::ClientStartParamsOfRun(), path);
    };
  }
  if (!bindings_.export_folder) {
    bindings_.export_folder = [] {
      params::TParamSpust_obj* start = params::StartParamsOrNull();
      return start != nullptr ? start->GetCompanyExportDir() : std::string();
    };
  }
  if (!bindings_.today) bindings_.today = [] { return core::TodayText("DDMMRR"); };
}

TOnzExportMenu::~TOnzExportMenu() = default;

void TOnzExportMenu::ActionClick(int tag) {
  if (bindings_.action) bindings_.action(tag);
}

void TOnzExportMenu::XmlClick(int code) {
  // The writer reads the company parameters.
  (void)params::CompanyParamsOrNull();
  std::string name = ProposedOnzExportFileName(bindings_.today());
  std::string folder = bindings_.export_folder();
  if (bindings_.ask_output_file) {
    try {
      if (!bindings_.ask_output_file(name, folder, "XML")) return;
    } catch (const std::exception& e) {
      core::ShowWarningBox("Chyba ukládací dialog " + std::string(e.what()));
      return;
    }
  }
  if (!folder.empty() && folder.back() != '/') folder += '/';
  last_file_ = folder + name;

  // Every ONZ export starts with a cleared protocol.
  protocol_ = std::make_unique<core::TExtInfotext>();
  window_.created = true;
  if (!bindings_.export_data) return;
  std::unique_ptr<onz::TOnzNoticeSelection> selection = bindings_.export_data(code);
  onz::TPrihXml_09 writer(selection.get(), *protocol_);
  if (writer.HasData()) writer.ExportToFile(last_file_);
  else protocol_->AddLine(kOnzExportAborted, core::kLineHeading);
  if (writer.ErrorCount() < 1) {
    window_.mark_button = false;
  } else {
    window_.mark_button = true;
    error_ids_ = writer.ErrorItems();
  }
  writer.RestoreListIndex();
  window_.send_panel = true;
}

bool TOnzExportMenu::IsRowInError(const std::vector<std::string>& row) const {
  if (error_ids_.empty() || row.size() < 2) return false;
  return core::ListContainsTextCI(&error_ids_, core::TrimSpaces(row[1]));
}

void TOnzExportMenu::MarkErroneousRows() {
  if (bindings_.mark_rows)
    bindings_.mark_rows([this](const std::vector<std::string>& row) { return IsRowInError(row); });
}

bool TOnzExportMenu::SendLastFile() {
  if (last_file_.empty()) return false;
  return bindings_.send_file(last_file_);
}

}  // namespace pel::filings::cssz::regexport
