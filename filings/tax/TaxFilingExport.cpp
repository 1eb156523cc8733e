/*
 * Runs the export of the tax statement from the proposed file name to the final result.
 * ExportTaxStatementXml asks for the target through the installed chooser, loads the statement
 * files, has the filing written and judges success by whether the protocol gained error lines. The
 * chooser is kept in the current application context, not in a global variable.
 */
#include "filings/tax/TaxFilingExport.h"

#include <exception>
#include <string>
#include <utility>

#include "core/protocol/ExtInfotext.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::filings::tax {

namespace {

TTaxFilingSaveChooser& ChooserSlot() {
  struct TSlot {
    TTaxFilingSaveChooser value;
  };
  // Returned by reference, so the swap in SetTaxFilingSaveChooser changes the kept chooser itself.
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

std::string WithSeparator(std::string folder) {
  // An empty folder stays empty; a separator added to it would point at the root.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

std::string ExportFolder(const std::string& given) {
  if (!given.empty()) return WithSeparator(given);
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters the folder is empty and the path is the bare file name.
  return sp ? WithSeparator(sp->GetCompanyExportDir()) : std::string();
}

// Error lines the protocol has (it may come with lines of earlier steps).
int ErrorLines(const core::TExtInfotext& protocol) {
  int n = 0;
  for (const auto& line : protocol.Lines())
    if (line.Kind == core::kLineError || line.Kind == core::kLineErrorEmphasised) ++n;
  return n;
}

void SavingFailed(core::TExtInfotext& protocol, const std::string& path) {
  protocol.AddLine("Chyba při ukládání dat do souboru : " + path, core::kLineErrorEmphasised);
}

}  // namespace

TTaxFilingSaveChooser SetTaxFilingSaveChooser(TTaxFilingSaveChooser chooser) {
  std::swap(chooser, ChooserSlot());
  return chooser;
}

bool AskTaxFilingFile(std::string& name, std::string& folder, const std::string& extension) {
  if (!ChooserSlot()) return true;
  // The chooser works on copies, so a cancel or an exception after it has changed them leaves the
  // caller's name and folder as proposed.
  std::string chosen_name = name, chosen_folder = folder;
  try {
    if (!ChooserSlot()(chosen_name, chosen_folder, extension)) return false;
  } catch (const std::exception& ex) {
    platform::dialog_host().show_message(platform::Message{"Chyba", std::string("Chyba ukládací dialog ") + ex.what(), 'E'});
    return false;
  }
  name = std::move(chosen_name);
  folder = WithSeparator(std::move(chosen_folder));
  return true;
}

bool ExportTaxStatementXml(core::TExtInfotext& protocol, const TTaxStatementPaths& paths,
                           const std::string& export_folder) {
  std::string name = "DPZVD6.XML", folder = ExportFolder(export_folder);
  if (!AskTaxFilingFile(name, folder, "XML")) return false;
  const std::string path = folder + name;
  try {
    // Counted before the load and the export, because lines from earlier steps must not count
    // against this one: 2 before and 2 after is a success, 2 before and 3 after a failure.
    const int errors = ErrorLines(protocol);
    TDanPrij_obj all(paths);
    // A missing statement leaves the record empty and the export goes on;
    // a missing annex file stops the load before anything is written.
    (void)all.LoadAll();
    all.SetProtocol(&protocol);
    all.ExportXml(path);
    return ErrorLines(protocol) == errors;
  } catch (const std::exception&) {
    // An exception from the load or the export ends up here as a protocol line naming the chosen
    // path, and the caller gets false.
    SavingFailed(protocol, path);
    return false;
  }
}

}  // namespace pel::filings::tax
