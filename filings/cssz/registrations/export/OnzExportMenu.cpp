/*
 * Runs the XML exports behind an export menu and keeps what the window needs afterwards. A click
 * sets or uses the current export kind, XmlClick sends it to the matching export, and that export
 * asks for a file, writes it and records the outcome. The chosen file, the window state, the
 * protocol and the list of refused items are shared between the export and the later marking and
 * sending. The JMHZ kind is different: a separate run object holds its own state, and the
 * questions about protocol, rows and sending are passed on to it. The constructor fills in the
 * bindings that the caller left out.
 */
#include "filings/cssz/registrations/export/OnzExportMenu.h"

#include <exception>

#include "core/app/client_commands.h"
#include "core/app/message_box.h"
#include "core/dates/S_DATETEXT.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "filings/cssz/registrations/onz/OnzDocument.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/ClientStartParamsOfRun.h"
#include "xml/writers/ExportFileChoice.h"

namespace pel::filings::cssz::regexport {

// Without registered openers the result is an empty function, so test it before calling.
std::function<TKindExport(int, int, core::TExtInfotext&)> CurrentSickLeaveScreenKindWriter() {
  const auto* openers = base::CurrentAppContext().FindLayerOpeners<TRegExportOpeners>();
  return openers != nullptr ? openers->sick_leave_kind_writer : nullptr;
}

// For 5 March 2025 the proposal is ONZ_050325.XML.
std::string ProposedOnzExportFileName(const std::string& today_ddmmrr) { return "ONZ_" + today_ddmmrr + ".XML"; }

int ExportKindOfScreen(int screen_kind) {
  switch (screen_kind) {
    case 14: return kExportWithdrawnNemPri;
    case 16: return kExportJmhz;
    case 25: return kExportHuzpn20;
    default: return -1;
  }
}

bool HasDiscountCorrectionItem(int screen_kind, int year, int month) {
  // The item exists only for January to April 2026, and not on screen 24.
  return screen_kind != 24 && year == 2026 && month >= 1 && month <= 4;
}

// The menu's own defaults must come first, because the JMHZ bindings below copy them where the
// caller gave none.
TOnzExportMenu::TOnzExportMenu(TOnzExportBindings bindings) : bindings_(std::move(bindings)) {
  if (!bindings_.send_file) bindings_.send_file = params::SendFileToSubmissionClientOfRun;
  if (!bindings_.export_folder) bindings_.export_folder = params::CompanyExportDirOfRun;
  if (!bindings_.today) bindings_.today = [] { return core::TodayText("DDMMRR"); };
  if (!bindings_.processing_period) {
    bindings_.processing_period = [] {
      params::TParam* company = params::CompanyParamsOrNull();
      // Without a loaded company the period is 0/0, so code using it has to expect a month of 0.
      if (company == nullptr) return std::pair<int, int>{0, 0};
      return std::pair<int, int>{company->GetYear(), company->GetMonth()};
    };
  }
  jmhz::screens::TJmhzExportBindings& j = bindings_.jmhz;
  if (!j.ask_output_file) j.ask_output_file = bindings_.ask_output_file;
  if (!j.send_file) j.send_file = bindings_.send_file;
  if (!j.export_folder) j.export_folder = bindings_.export_folder;
  // The function is copied into the lambda, so the JMHZ run does not refer back to this object's
  // bindings.
  if (!j.processing_month) j.processing_month = [period = bindings_.processing_period] { return period().second; };
  if (!j.processing_year) j.processing_year = [period = bindings_.processing_period] { return period().first; };
  // The JMHZ bindings are moved away here, so bindings_.jmhz must not be used after this line.
  jmhz_ = std::make_unique<jmhz::screens::TJmhzExportRun>(std::move(j));
}

TOnzExportMenu::~TOnzExportMenu() = default;

void TOnzExportMenu::ActionClick(int tag) {
  if (bindings_.action) bindings_.action(tag);
}

void TOnzExportMenu::XmlClick(int code) {
  // The writers read the company parameters.
  (void)params::CompanyParamsOrNull();
  switch (export_kind_) {
    case kExportWithdrawnNemPri: core::ShowWarningBox(kWithdrawnNemPriExport); return;
    case kExportNemPri20:
    case kExportNemPri25: ExportKindWriter(code, "NEM_"); return;
    case kExportHuzpn20:
    case kExportHuzpn25: ExportKindWriter(code, "HUZPN_"); return;
    case kExportJmhz: {
      jmhz_->Export(code);
      // The JMHZ run keeps a window state of its own. It is copied over so that the menu's window
      // shows the same buttons as for the other kinds.
      const jmhz::screens::TJmhzExportWindow& w = jmhz_->Window();
      window_.created = w.created;
      window_.mark_button = w.mark_button;
      window_.send_panel = w.send_panel;
      return;
    }
    default: ExportOnz(code); return;
  }
}

void TOnzExportMenu::NemPriClick(int code) {
  // The kind stays set after the click, and the protocol, the marked rows and the sending follow
  // it until the next change.
  export_kind_ = use_2025_layout_ ? kExportNemPri25 : kExportNemPri20;
  XmlClick(code);
}

void TOnzExportMenu::HzupnClick(int code) {
  export_kind_ = use_2025_layout_ ? kExportHuzpn25 : kExportHuzpn20;
  XmlClick(code);
}

bool TOnzExportMenu::AskFile(const std::string& proposed, std::string& path) {
  const std::optional<std::string> file =
      xml::ChooseXmlExportFile(proposed, bindings_.export_folder(), bindings_.ask_output_file);
  // A cancelled choice leaves path untouched, so the file of an earlier export stays the last one.
  if (!file) return false;
  path = *file;
  return true;
}

void TOnzExportMenu::ExportKindWriter(int code, const char* prefix) {
  if (!AskFile(prefix + bindings_.today() + ".XML", last_file_)) return;
  // These protocols go on from the earlier exports' lines.
  if (!protocol_) protocol_ = std::make_unique<core::TExtInfotext>();
  window_.created = true;
  if (!bindings_.kind_writer) {
    core::ShowWarningBox(kExportNoData);
    return;
  }
  TKindExport run;
  // The list's rows are its own again however the run ends.
  struct RestoreRows {
    TKindExport& run;
    ~RestoreRows() {
      if (run.writer) run.writer->RestoreListIndex();
    }
  } restore{run};
  // A failure while the cases are read or written is told and ends this
  // run only: the list stays open and no file of it is offered to send.
  const auto failed = [this](const std::string& what) {
    const std::string line = kKindExportFailed + what;
    protocol_->AddLine(line, core::kLineError);
    core::ShowInfoBox(line, 'E');
    window_.mark_button = false;
    window_.send_panel = false;
    last_file_.clear();
  };
  try {
    run = bindings_.kind_writer(export_kind_, code, *protocol_);
    if (run.writer) {
      if (run.writer->HasData()) run.writer->Export(last_file_);
      if (run.writer->ErrorCount() < 1) {
        window_.mark_button = false;
      } else {
        window_.mark_button = true;
        error_ids_ = run.writer->ErrorItems();
      }
    }
  } catch (const std::exception& e) {
    failed(e.what());
    return;
  } catch (...) {
    failed("neznámá chyba");
    return;
  }
  // With every case refused no file was written: nothing to send.
  window_.send_panel = run.writer && run.writer->ExportedCount() > 0;
  if (!window_.send_panel) last_file_.clear();
}

void TOnzExportMenu::ExportOnz(int code) {
  if (!AskFile(ProposedOnzExportFileName(bindings_.today()), last_file_)) return;

  // Every ONZ export starts with a cleared protocol.
  protocol_ = std::make_unique<core::TExtInfotext>();
  window_.created = true;
  if (!bindings_.export_data) return;
  // The writer holds a plain pointer to the selection and a reference to the protocol. The
  // selection must therefore be declared before it, and the protocol replaced before it is built.
  std::unique_ptr<onz::TOnzNoticeSelection> selection = bindings_.export_data(code);
  onz::TPrihXml_09 writer(selection.get(), *protocol_);
  // With no data no file is written, and the protocol gets a heading that says so.
  if (writer.HasData()) writer.ExportToFile(last_file_);
  else protocol_->AddLine(kOnzExportAborted, core::kLineHeading);
  if (writer.ErrorCount() < 1) {
    window_.mark_button = false;
  } else {
    window_.mark_button = true;
    error_ids_ = writer.ErrorItems();
  }
  writer.RestoreListIndex();
  // With every notice refused no file was written: nothing to send.
  window_.send_panel = writer.ExportedCount() > 0;
  if (!window_.send_panel) last_file_.clear();
}

const core::TExtInfotext* TOnzExportMenu::Protocol() const {
  // Before the first export of the other kinds there is no protocol yet, and the result is null.
  return export_kind_ == kExportJmhz ? jmhz_->Protocol() : protocol_.get();
}

bool TOnzExportMenu::IsRowInError(const std::vector<std::string>& row) const {
  if (export_kind_ == kExportJmhz) return jmhz_->IsRowInError(row);
  // The second cell holds the id that is compared with the refused items. Rows with fewer than two
  // cells cannot match.
  if (error_ids_.empty() || row.size() < 2) return false;
  return core::ListContainsTextCI(&error_ids_, core::TrimSpaces(row[1]));
}

void TOnzExportMenu::MarkErroneousRows() {
  if (bindings_.mark_rows)
    bindings_.mark_rows([this](const std::vector<std::string>& row) { return IsRowInError(row); });
}

bool TOnzExportMenu::SendLastFile() {
  if (export_kind_ == kExportJmhz) return jmhz_->SendLastFile();
  // No file name means that nothing was exported or that the last run wrote no file, so nothing is
  // sent.
  if (last_file_.empty()) return false;
  return bindings_.send_file(last_file_);
}

}  // namespace pel::filings::cssz::regexport
