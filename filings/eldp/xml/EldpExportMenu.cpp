/*
 * Takes the user from a menu choice to a written ELDP file and its protocol window. The
 * constructor fills several unbound callbacks with defaults from the current run. ExportXml asks
 * for a file name, fetches the rows of the chosen subset and has a TEvidXml check and write them.
 * It leaves the written path in last_file_ and the failed sheets in error_keys_. SendFile,
 * MarkErrorRows and IsErrorRow work from that state, so they have something to do after an export
 * has run.
 */
#include "filings/eldp/xml/EldpExportMenu.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <utility>

#include "core/app/message_box.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/ClientStartParamsOfRun.h"

namespace pel::filings::eldpxml {

namespace {
using Kind = TExportMenu2Item::Kind;
}  // namespace

const std::vector<TExportMenu2Item>& ExportMenu2Items() {
  // Tags 3 and 4 occur twice, once for the main menu and once with popup_only set, and both
  // entries lead to the same action. Separators carry 20 or 30 as their tag, so they are told
  // apart by kind, not by tag.
  static const std::vector<TExportMenu2Item> items = {
      {"-", "", 30, Kind::Separator, false},
      {"Aktualizuj údaje ", "Aktualizuj údaje ", 1, Kind::Action, false},
      {"-", "", 20, Kind::Separator, false},
      {"Sestav", "", 2, Kind::Action, false},
      {"-", "", 20, Kind::Separator, false},
      {"Zruš/Obnov aktuální položku", "Zruš/Obnov aktuální položku", 3, Kind::Action, false},
      {"Zrušit/Obnovit vybrané", "Zrušit/Obnovit vybrané (označené)", 4, Kind::Action, false},
      {"-", "", 20, Kind::Separator, true},
      {"Zruš/Obnov aktuální", "Zruš/Obnov aktuální položku", 3, Kind::Action, true},
      {"Zruš/Obnov vybrané", "Zruš/Obnov vybrané (označené)", 4, Kind::Action, true},
      {"--> XML", "", 12, Kind::XmlSubmenu, false},
  };
  return items;
}

const std::vector<TExportMenu2Choice>& ExportMenu2XmlChoices() {
  // The tag selects the subset, not the position: the third entry carries 4.
  static const std::vector<TExportMenu2Choice> choices = {
      {"Všechny", 0},     {"Jen Označené", 1}, {"Jen Aktuální řádek", 4}, {"Jen Zatržené", 5},
      {"-", -1},          {"Jen Zrušené", 2},  {"Jen Nezrušené", 3},
  };
  return choices;
}

// Callbacks given no default here may stay empty and are tested where they are used.
TExportMenu2::TExportMenu2(TExportMenu2Bindings bindings) : bindings_(std::move(bindings)) {
  if (!bindings_.show_protocol) {
    bindings_.show_protocol = [](const core::TExtInfotext& protocol, const core::TProtocolWindowSettings& settings) {
      (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
    };
  }
  if (!bindings_.processing_year) {
    bindings_.processing_year = [] {
      const base::TParamSpust_obj* sp = base::StartParamsOrNull();
      // Without start parameters the year is 0, which EldpLayoutForYear turns into the older
      // layout.
      return sp ? static_cast<int>(sp->GetYearNumber()) : 0;
    };
  }
  if (!bindings_.export_folder) bindings_.export_folder = params::CompanyExportDirOfRun;
  if (!bindings_.today) {
    bindings_.today = [] {
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      return std::make_tuple(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    };
  }
  if (!bindings_.client_params) bindings_.client_params = [] { return params::ClientStartParamsOfRun(); };
  if (!bindings_.company) bindings_.company = [] { return EldpCompanyOfRun(); };
}

void TExportMenu2::RunAction(int tag) {
  if (bindings_.action_handler) bindings_.action_handler(tag);
}

bool TExportMenu2::AskFileName(std::string& name, std::string& folder, const std::string& extension) {
  if (!bindings_.ask_file_name) return true;
  // The dialog works on copies, so a cancel or an exception leaves the caller's name and folder as
  // they were.
  std::string chosen_name = name;
  std::string chosen_folder = folder;
  try {
    if (!bindings_.ask_file_name(chosen_name, chosen_folder, extension)) return false;
  } catch (const std::exception& ex) {
    core::ShowInfoBox("Chyba ukládací dialog " + std::string(ex.what()), 'E');
    return false;
  }
  name = std::move(chosen_name);
  folder = std::move(chosen_folder);
  return true;
}

void TExportMenu2::ExportXml(int tag) {
  const int year = bindings_.processing_year();
  const auto [day, month, today_year] = bindings_.today();
  std::string name = EldpFileName(year, day, month, today_year);
  std::string folder = bindings_.export_folder();
  // Returning here, before any member changes, keeps the protocol, file and marks of the previous
  // export.
  if (!AskFileName(name, folder, "XML")) return;

  // The protocol object is kept and its content replaced, so a pointer got from Protocol() stays
  // valid over later exports.
  if (!protocol_) protocol_ = std::make_unique<core::TExtInfotext>();
  *protocol_ = core::TExtInfotext();
  payrolldata::TExtObjectListEvList* list = bindings_.data_provider ? bindings_.data_provider(tag) : nullptr;
  TEvidXml writer(list, *protocol_, EldpLayoutForYear(year));
  // Nothing to send from an export that did not write: a file of that name
  // from before must not be handed on as this one.
  last_file_.clear();
  mark_shown_ = false;
  if (!writer.Usable()) {
    if (bindings_.no_data) bindings_.no_data(tag);
    return;
  }
  writer.Company = bindings_.company();
  const std::string path = folder.empty() ? name : (std::filesystem::path(folder) / name).string();
  writer.Export(path);
  // ErrorCount also includes failures of the file itself, so ErrorKeys can be empty here.
  mark_shown_ = writer.ErrorCount > 0;
  if (mark_shown_) {
    error_keys_ = writer.ErrorKeys;
    has_keys_ = true;
  }
  if (writer.Written) last_file_ = path;
  // The early return above needs no such call: for an empty list the writer's constructor does it
  // itself.
  writer.RestoreIndexList();

  core::TProtocolWindowSettings settings;
  if (!last_file_.empty()) {
    settings.extra_button_caption = kEldpSendCaption;
    // The lambda holds this, so the menu object must live as long as the button can be pressed.
    settings.extra_button_action = [this] { (void)SendFile(); };
  }
  bindings_.show_protocol(*protocol_, settings);
}

bool TExportMenu2::IsErrorRow(const std::vector<std::string>& row) const {
  if (!has_keys_ || row.size() < 5) return false;
  // Row texts "57" and " 1" give the key "571", compared with the sheet keys that the writer
  // stored as text.
  const std::string key = core::TrimSpaces(row[1] + core::TrimSpaces(row[4]));
  return core::ListContainsTextCI(&error_keys_, key);
}

bool TExportMenu2::MarkErrorRows() {
  if (!mark_shown_ || !bindings_.marker) return false;
  bindings_.marker([this](const std::vector<std::string>& row) { return IsErrorRow(row); });
  return true;
}

bool TExportMenu2::SendFile() {
  if (last_file_.empty()) return false;
  return core::SendFileToSubmissionClient(bindings_.client_params(), last_file_);
}

}  // namespace pel::filings::eldpxml
