/*
 * Carries one JMHZ export from a menu code to an XML file or a ZIP, with dialogs and surroundings
 * reached through bound functions. Export asks for the file first, then derives the offered
 * sections from data code, run mode and month, lets them be settled, and hands rows and switches
 * to the writer. The free functions compute names and section states without touching the run. The
 * class keeps the protocol, window state, error ids, file and sections, which IsRowInError and
 * SendLastFile draw on after Export.
 */
#include "filings/jmhz/screens/JmhzExportRun.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "core/app/client_commands.h"
#include "base/app/AppContext.h"
#include "core/app/message_box.h"
#include "core/archive/zip_helpers.h"
#include "core/files/file_utils.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "filings/jmhz/catalogue/CodeLists.h"
#include "filings/jmhz/writer/JmhzPersonBlocks.h"
#include "filings/jmhz/writer/JmhzPublishedCatalogue.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/ClientStartParamsOfRun.h"
#include "xml/writers/ExportFileChoice.h"

namespace pel::filings::jmhz::screens {

namespace {
constexpr int kCorrectionCode = writer::kJmhzDiscountCorrection;
}

std::function<std::unique_ptr<writer::IJmhzExportData>(int data_code)> CurrentJmhzScreenExportData() {
  const auto* openers = base::CurrentAppContext().FindLayerOpeners<TJmhzExportOpeners>();
  // The result may be an empty function, so a caller has to test it before calling, as Export does
  // with its binding.
  return openers != nullptr ? openers->screen_export_data : nullptr;
}

int JmhzDataCode(int selection_code) {
  // 105 becomes 5 and 100 becomes 0, while 14 stays 14.
  return selection_code >= kJmhzZipCodes ? selection_code - kJmhzZipCodes : selection_code;
}

std::string ProposedJmhzExportFileName(int data_code, int month, int year) {
  // Named by its period, not by the day of the export: two months exported
  // on one day would otherwise be offered one name, the later file over the
  // earlier.
  const std::string period = (month >= 0 && month < 10 ? "0" : "") + std::to_string(month) + "_" + std::to_string(year);
  // March 2026 gives "JMHZ_03_2026.XML", and the correction for November
  // "JMHZ_Oprava_11_2026.XML".
  return std::string(data_code == kCorrectionCode ? "JMHZ_Oprava_" : "JMHZ_") + period + ".XML";
}

std::string JmhzArchiveName(const std::string& file_name) {
  const std::size_t dot = file_name.rfind('.');
  const std::size_t slash = file_name.find_last_of("/\\");
  // A dot before the last slash belongs to a folder, so "a.b/file" becomes "a.b/file.ZIP" and is
  // not cut at "a".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file_name + ".ZIP";
  return file_name.substr(0, dot) + ".ZIP";
}

TJmhzSectionChoice JmhzSectionChoice(int data_code, bool normal_run, int month) {
  TJmhzSectionChoice c;
  // A reference into the result. The rules below run in order and later ones overwrite earlier
  // ones, so moving a block changes the outcome.
  TJmhzSections& s = c.States;
  if (!normal_run) {
    c.Caption = kJmhzOutsideMainBranch;
    s.Pvpoj = s.Summary = kSectionFreeOff;
  }
  if (data_code != 0) {
    // Summary doubles as the sign that the block above ran: it starts as free and checked, and
    // only the run outside the main branch has cleared it by now.
    if (s.Summary == kSectionFreeOff) {
      c.Caption = kJmhzOutsideMainBranchChosen;
    } else {
      c.Caption = kJmhzChosenRows;
      s.Pvpoj = s.Summary = kSectionFreeOff;
    }
  }
  // The annual settlement data go with the first quarter's filings only.
  if (month < 1 || month > 3) s.Annual = kSectionLockedOff;
  if (data_code == kCorrectionCode) {
    s.Pvpoj = s.Summary = kSectionFreeOff;
    c.Caption = kJmhzCorrectionCaption;
    if (month >= 4) {
      c.AskUser = false;
      // In the order Pvpoj, Summary, Forms, Annual. These are already final 1/0 values, because no
      // dialog follows that would reduce the states.
      s = TJmhzSections{0, 0, 1, 0};
    }
  }
  return c;
}

TJmhzSections JmhzDialogStates(int data_code, TJmhzSections states) {
  if (data_code == kCorrectionCode) {
    states.Forms = kSectionLockedOn;
    states.Pvpoj = states.Summary = kSectionLockedOff;
  }
  return states;
}

writer::TJmhzExportSwitches JmhzSwitches(const TJmhzSections& v) {
  writer::TJmhzExportSwitches s;
  // Only 1 counts as on. A free checked box is 3 and would read as off, so the states must have
  // been reduced to 1/0 before they come here.
  s.Pvpoj = v.Pvpoj == 1;
  s.Summary = v.Summary == 1;
  s.PersonForms = v.Forms == 1;
  s.AnnualSettlement = v.Annual == 1;
  return s;
}

// Fills the unbound functions with defaults so that Export can call them directly. The export data
// and the two dialogs stay as given, since their absence has a meaning of its own.
TJmhzExportRun::TJmhzExportRun(TJmhzExportBindings bindings) : bindings_(std::move(bindings)) {
  if (!bindings_.send_file) bindings_.send_file = params::SendFileToSubmissionClientOfRun;
  if (!bindings_.export_folder) bindings_.export_folder = params::CompanyExportDirOfRun;
  if (!bindings_.normal_run) {
    bindings_.normal_run = [] {
      base::TParamSpust_obj* start = base::StartParamsOrNull();
      // Without start parameters the run counts as a normal one.
      return start == nullptr || start->IsNormalRunMode();
    };
  }
  if (!bindings_.processing_month) {
    bindings_.processing_month = [] {
      params::TParam* company = params::CompanyParamsOrNull();
      return company != nullptr ? int{company->GetMonth()} : 0;
    };
  }
  if (!bindings_.processing_year) {
    bindings_.processing_year = [] {
      params::TParam* company = params::CompanyParamsOrNull();
      return company != nullptr ? int{company->GetYear()} : 0;
    };
  }
  if (!bindings_.prepare_writer) {
    bindings_.prepare_writer = [](writer::TJMHZXml26& xml) {
      const params::TParam* company = params::CompanyParamsOrNull();
      xml.SetDisabledWageData(company != nullptr && writer::JmhzDisabledWageData(*company));
    };
  }
  if (!bindings_.pack) {
    bindings_.pack = [](const std::string& folder, const std::string& archive, const std::string& file) {
      return core::ArchiveFilesWithOverwriteCheck(folder, archive, file, 2, "");
    };
  }
  if (!bindings_.blocks)
    bindings_.blocks = writer::JmhzPersonBlockWriters([](std::string_view code) { return jmhz::IsEldpCode(code); });
  // A catalogue passed in is not owned and must outlive this object; the default one is held in
  // own_catalogue_, and the binding merely points to it.
  if (bindings_.catalogue == nullptr) {
    own_catalogue_ = std::make_unique<writer::TJmhzPublishedCatalogue>();
    bindings_.catalogue = own_catalogue_.get();
  }
}

TJmhzExportRun::~TJmhzExportRun() = default;

void TJmhzExportRun::Export(int selection_code) {
  const int data_code = JmhzDataCode(selection_code);
  const bool zip = selection_code >= kJmhzZipCodes;
  const std::optional<std::string> file = pel::xml::ChooseXmlExportFile(
      ProposedJmhzExportFileName(data_code, bindings_.processing_month(), bindings_.processing_year()),
      bindings_.export_folder(), bindings_.ask_output_file);
  // A cancelled file choice ends here, before anything kept from the previous run is touched.
  if (!file) return;
  last_file_ = *file;
  // The folder (with its '/') and the file's own name, as chosen.
  const std::size_t cut = file->rfind('/') + 1;
  // "out/a.XML" splits into "out/" and "a.XML". Without a slash, npos + 1 wraps to 0, so the
  // folder is empty and the name is the whole path.
  const std::string folder = file->substr(0, cut), name = file->substr(cut);

  if (!protocol_) protocol_ = std::make_unique<core::TExtInfotext>();
  window_.created = true;
  const std::string archive = zip ? JmhzArchiveName(name) : std::string();
  window_.portal_address = bindings_.eportal_host + (zip ? kJmhzServicePath : kJmhzUploadPath);
  window_.portal_caption = kJmhzPortalCaption;

  if (!bindings_.export_data) {
    protocol_->AddLine(kJmhzExportAborted, core::kLineHeading);
    core::ShowWarningBox(kJmhzNoExportData);
    return;
  }
  // The new protocol replaces the old one, so a pointer taken from Protocol() before this run is
  // no longer valid.
  protocol_ = std::make_unique<core::TExtInfotext>();

  const int month = bindings_.processing_month();
  TJmhzSectionChoice choice = JmhzSectionChoice(data_code, bindings_.normal_run(), month);
  if (data_code == kCorrectionCode) protocol_->AddLine(kJmhzCorrectionHeading, core::kLineHeading);
  TJmhzSections values = choice.States;
  if (choice.AskUser) {
    bool ok = true;
    if (bindings_.ask_sections) {
      ok = bindings_.ask_sections(data_code, choice.Caption, values);
    } else {
      // With no dialog bound, the offered boxes count as the answer: a normal run over all rows in
      // May has 3, 3, 3, 0 and becomes 1, 1, 1, 0.
      const TJmhzSections shown = JmhzDialogStates(data_code, values);
      values = {SectionChecked(shown.Pvpoj), SectionChecked(shown.Summary), SectionChecked(shown.Forms),
                SectionChecked(shown.Annual)};
    }
    if (!ok) {
      protocol_->AddLine(kJmhzExportAborted, core::kLineHeading);
      return;
    }
  }
  // Set after the cancel check, so an aborted run leaves the sections of the earlier one in place.
  last_sections_ = values;

  // May be null when nothing was chosen; HasData is asked before the export for that reason.
  // Declared ahead of the writer, the data are destroyed after it.
  std::unique_ptr<writer::IJmhzExportData> data = bindings_.export_data(data_code);
  writer::TJMHZXml26 xml(data.get(), *protocol_, *bindings_.catalogue, *bindings_.blocks);
  if (bindings_.prepare_writer) bindings_.prepare_writer(xml);
  if (xml.HasData())
    xml.Export(selection_code, last_file_, zip ? folder + archive : std::string(), JmhzSwitches(values));
  if (xml.ErrorCount() < 1) {
    window_.mark_button = false;
  } else {
    window_.mark_button = true;
    // Copied out because the writer ends with this function, while IsRowInError needs the ids
    // later.
    error_ids_ = xml.ErrorItems();
  }
  xml.RestoreListIndex();
  window_.send_panel = true;
  window_.send_button = !zip;

  if (zip) {
    std::error_code ec;
    (void)core::RemoveFileForce(folder + archive);
    if (std::filesystem::exists(last_file_, ec) && bindings_.pack(folder, archive, last_file_)) {
      // Only the archive goes to the e-portal; the XML would be sent twice.
      (void)core::RemoveFileForce(last_file_);
    }
  }
}

bool TJmhzExportRun::IsRowInError(const std::vector<std::string>& row) const {
  // The id is compared with the row's second cell, so a shorter row cannot match.
  if (error_ids_.empty() || row.size() < 2) return false;
  return core::ListContainsTextCI(&error_ids_, core::TrimSpaces(row[1]));
}

bool TJmhzExportRun::SendLastFile() {
  // Before a file has been chosen there is nothing to send, and the binding is not called.
  if (last_file_.empty()) return false;
  return bindings_.send_file(last_file_);
}

}  // namespace pel::filings::jmhz::screens
