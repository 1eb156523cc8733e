/*
 * Carries one XML export from a proposed file name to a file ready to send. The file is chosen
 * before the rows are fetched, so a cancelled dialog leaves the previous export's state untouched.
 * The kind code then picks one of two writers, whose counts decide which follow-up actions the
 * protocol window offers. Marking, sending and the closing refresh run later as separate calls and
 * rely on the failed list, file path and window flags that the export left behind.
 */
#include "filings/cssz/registrations/export/RegExportMenu.h"

#include <cstdio>
#include <exception>

#include "core/app/client_commands.h"
#include "core/app/message_box.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "filings/cssz/registrations/regzec/PrezecXml.h"
#include "filings/cssz/registrations/regzec/RegZecXml.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/ClientStartParamsOfRun.h"
#include "xml/writers/ExportFileChoice.h"

namespace pel::filings::cssz::regexport {

std::string RegKindFileName(int kind_code) {
  switch (kind_code) {
    case 1: case 3: return "Nast";
    case 2: case 4: return "Vyst";
    case 5: return "Zmen";
    case 6: return "Opr";
    case 9: return "Prev";
    case 10: return "Storno";
    case 11: return "VznikPr";
    case 12: return "SkonPr";
    case 13: return "Dohl";
    case 14: return "PredRegZec";
    case 15: return "StPredRegZec";
    // An unlisted code still yields a usable name with an empty middle: kind 7 in March 2026
    // becomes "RegZec__0326.XML".
    default: return {};
  }
}

bool IsPreRegistrationKind(int kind_code) { return kind_code == 14 || kind_code == 15; }

std::string ProposedRegExportFileName(int kind_code, int month, int year) {
  char period[8];
  // The remainders keep both parts to two digits, so 3 and 2026 give "0326" and the text fits the
  // buffer.
  std::snprintf(period, sizeof period, "%02d%02d", month % 100, year % 100);
  const std::string name = RegKindFileName(kind_code);
  if (IsPreRegistrationKind(kind_code)) return name + "_" + period + ".XML";
  return "RegZec_" + name + "_" + period + ".XML";
}

// These three hooks are later called without a test, and calling an empty std::function throws, so
// each unbound one gets a default here.
TRegExportMenu::TRegExportMenu(TRegExportBindings bindings) : bindings_(std::move(bindings)) {
  if (!bindings_.send_file) bindings_.send_file = params::SendFileToSubmissionClientOfRun;
  if (!bindings_.export_folder) bindings_.export_folder = params::CompanyExportDirOfRun;
  if (!bindings_.processing_period) {
    bindings_.processing_period = []() -> std::pair<int, int> {
      params::TParam* p = params::CompanyParamsOrNull();
      // Without company parameters the export still goes on, and the proposed name carries "0000"
      // as its period.
      if (p == nullptr) return {0, 0};
      // The month comes first in the pair; ExportXml unpacks it in that order.
      return {p->ItemByte("P016"), p->ItemWord("P015")};
    };
  }
}

void TRegExportMenu::ActionClick(int tag) {
  if (bindings_.action) bindings_.action(tag);
}

void TRegExportMenu::XmlExportClick(int mode) {
  // The writers and the e-portal address read the company parameters.
  (void)params::CompanyParamsOrNull();
  ExportXml(mode);
}

std::string TRegExportMenu::PortalAddress() const {
  std::string host = bindings_.eportal_host;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + kEportalUploadPath;
}

void TRegExportMenu::ExportXml(int mode) {
  const int kind = bindings_.export_option ? bindings_.export_option() : 0;
  const auto [month, year] = bindings_.processing_period();
  const std::optional<std::string> file =
      xml::ChooseXmlExportFile(ProposedRegExportFileName(kind, month, year), bindings_.export_folder(),
                               bindings_.ask_output_file);
  if (!file) return;
  last_file_ = *file;

  // Made once and reused, so later exports write to the same protocol object and a pointer from
  // Protocol() stays valid between them.
  if (protocol_ == nullptr) protocol_ = std::make_unique<core::TExtInfotext>();
  window_.created = true;
  window_.portal_address = PortalAddress();
  window_.portal_caption = kPortalButtonCaption;

  if (!bindings_.export_data) {
    core::ShowWarningBox(kNoExportData);
    return;
  }
  regzec::TRegNoticeSource* source = bindings_.export_data(mode);
  if (source == nullptr) return;

  std::unique_ptr<regzec::TRegFilingFrame> writer;
  int exported = 0, errors = 0;
  std::vector<std::string> failed;
  // Generic because the two writers are passed as their concrete types. The counts are read even
  // when the writer was not ready and nothing ran.
  const auto run = [&](auto& w) {
    if (w.Ready()) w.RunExport(last_file_, kind);
    exported = w.ExportedCount();
    errors = w.ErrorCount();
    failed = w.FailedNotices();
  };
  if (IsPreRegistrationKind(kind)) {
    auto prezec = std::make_unique<regzec::TPrezecXml>(source, *protocol_);
    run(*prezec);
    writer = std::move(prezec);
  } else {
    auto regzec = std::make_unique<regzec::TRegZecXml>(source, *protocol_);
    run(*regzec);
    writer = std::move(regzec);
  }

  // Nothing of an earlier export is offered for this one: its marking, its
  // refresh and its file (the send panel would hand over no file).
  window_.mark_button = false;
  window_.closed_hooked = false;
  window_.send_panel = false;
  // With 3 exported and 1 error, both marking and sending are offered. With 0 exported the path is
  // cleared, which makes SendFileToClient return false.
  if (exported > 0) {
    if (errors > 0) {
      window_.mark_button = true;
      failed_ = failed;
    }
    window_.send_panel = true;
    window_.closed_hooked = static_cast<bool>(bindings_.protocol_closed);
  } else {
    last_file_.clear();
    failed_ = failed;
  }
  // Runs last, on both outcomes, once the results have been copied out of the writer.
  writer->RestoreListIndex();
}

bool TRegExportMenu::IsFailedRow(const std::vector<std::string>& row) const {
  // The size test protects row[1]; a second text of " 41 " matches a failed "41" after trimming.
  if (failed_.empty() || row.size() < 2) return false;
  return core::ListContainsTextCI(&failed_, core::TrimSpaces(row[1]));
}

void TRegExportMenu::MarkFailedRows() {
  if (bindings_.mark_rows) bindings_.mark_rows([this](const std::vector<std::string>& row) { return IsFailedRow(row); });
}

bool TRegExportMenu::SendFileToClient() {
  if (last_file_.empty()) return false;
  return bindings_.send_file(last_file_);
}

void TRegExportMenu::ProtocolClosed() {
  // The flag is not reset here, so a second close before the next export calls the hook again.
  if (window_.closed_hooked && bindings_.protocol_closed) bindings_.protocol_closed();
}

}  // namespace pel::filings::cssz::regexport
