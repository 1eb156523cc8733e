#include "filings/foreigners/ForeignerExportMenu.h"

#include "core/app/client_commands.h"
#include "core/app/map_links.h"
#include "core/app/message_box.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/ClientStartParamsOfRun.h"
#include "xml/writers/ExportFileChoice.h"

namespace pel::filings::foreigners {

std::string ProposedFileName(int kind) {
  switch (kind) {
    case 3: return "UP_CizinecSN.XML";
    case 4: return "UP_CizinecSUk.XML";
    default: return "UP_CizinecIK.XML";
  }
}

TForeignerExportMenu::TForeignerExportMenu(TForeignerExportBindings bindings) : bindings_(std::move(bindings)) {
  if (!bindings_.send_file) bindings_.send_file = params::SendFileToSubmissionClientOfRun;
  if (!bindings_.export_folder) bindings_.export_folder = params::CompanyExportDirOfRun;
  if (!bindings_.show_protocol) {
    bindings_.show_protocol = [](const core::TExtInfotext& protocol, const core::TProtocolWindowSettings& settings) {
      (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
    };
  }
}

core::TProtocolWindowSettings TForeignerExportMenu::ProtocolSettings() {
  core::TProtocolWindowSettings settings;
  settings.show_error_filter = protocol_ != nullptr && protocol_->HasMarkedLines();
  // The send panel, once a file is written: the hand-over to the
  // e-submission client and, beside it, the ministry's page where the file
  // can be filed by hand.
  if (send_panel_shown_) {
    settings.extra_button_caption = kSendCaption;
    settings.extra_button_action = [this] { (void)SendFile(); };
    settings.portal_button_caption = kPortalCaption;
    settings.portal_address = kMinistryPortalAddress;
  }
  return settings;
}

void TForeignerExportMenu::ExportXml(int selection_code) {
  // The writer and the contact of the employer read the company parameters.
  (void)params::CompanyParamsOrNull();
  int kind = bindings_.export_option ? bindings_.export_option() : 0;
  if (kind < 1 || kind > 4) core::ShowWarningBox("Interní chyba- chybně zavoláno parambyte.");

  const std::optional<std::string> file =
      xml::ChooseXmlExportFile(ProposedFileName(kind), bindings_.export_folder(), bindings_.ask_output_file);
  if (!file) return;
  const std::string chosen = *file;

  if (protocol_ == nullptr) protocol_ = std::make_unique<core::TExtInfotext>();
  // The protocol window stands in front before the run, so the clerk sees
  // the export's lines as it writes them; its send panel waits for a file.
  send_panel_shown_ = false;
  if (bindings_.show_protocol) bindings_.show_protocol(*protocol_, ProtocolSettings());
  if (!bindings_.export_data) {
    core::ShowWarningBox(" Neexistují data pro výstup...export ukončen");
    return;
  }
  std::unique_ptr<IForeignerNoticeSelection> selection = bindings_.export_data(selection_code);
  TCizInformaceXml writer(selection.get(), *protocol_);
  if (writer.HasData()) writer.Export(chosen, kind);
  // The dialog's name is not always the file written (the writer names it
  // by the part before the first dot and ".xml", and several notices get
  // names of their own), so the hand-over takes the path the writer wrote.
  remembered_path_ = writer.FilesWritten() == 1 ? writer.WrittenFiles().front() : std::string();
  send_panel_shown_ = writer.FilesWritten() >= 1;
  if (!writer.HasData()) return;  // the writer has set the selection back and said why
  writer.RestoreSelection();
  bindings_.show_protocol(*protocol_, ProtocolSettings());
}

bool TForeignerExportMenu::SendFile() {
  if (remembered_path_.empty()) return false;
  return bindings_.send_file(remembered_path_);
}

bool TForeignerExportMenu::OpenPortalPage() {
  return core::OpenUrlInBrowser(kMinistryPortalAddress, core::GetPreferredBrowser()) > 32;
}

}  // namespace pel::filings::foreigners
