#pragma once
// What the DZMH windows ask through the current context
// (base::AppContext::LayerOpeners): the documents browser's hooks and the
// status query entries' dialogs; every empty member the window's own way.

#include <functional>
#include <string>

#include "core/dates/S_DATE.h"
#include "filings/jmhz/dzmh/DzmhQuery.h"

namespace pel::reportengine {
class TSestava;
}

namespace pel::filings::jmhz::dzmh {

class TF_VyberMesicRok;

// What the documents browser (DatView4JMHZ.h) does outside itself; tests
// fill their own.
struct TJmhzBrowserHooks {
  // Opens the file with the system's default application (an argument
  // vector, never a shell); by default xdg-open.
  std::function<void(const std::string& path)> open_with_system;
  // Starts the preview of a prepared report; true when it ran.
  std::function<bool(reportengine::TSestava& report)> preview;
  // Opens a web page.
  std::function<void(const std::string& address)> open_url;
  // The maker's web site (a setting) holding the catalogue of checks.
  std::string web_host = "https://www.kovra.example";
  // The folder of the report definitions; by default the print-template
  // folder of the start parameters.
  std::string report_dir;
};

// How the status query's entries (F_MesicRok.h) run the dialog and open the
// page; tests replace them.
struct TDzmhQueryUi {
  // Runs the dialog modally; answers its result (QDialog::Accepted ...).
  std::function<int(TF_VyberMesicRok&)> run_dialog;
  // The save dialog; by default AskDzmhSaveFile.
  std::function<bool(std::string& name, std::string& folder, const std::string& extension)> ask_output_file;
  std::function<void(const std::string& address)> open_url;
  // The processed period; by default the company parameters'.
  std::function<core::TYPOBDOBI()> processed_period;
  // The rest of the query's bindings (folder, variable symbol, today,
  // sending, e-portal host).
  TDzmhQueryBindings bindings;
};

struct TDzmhFormOpeners {
  TJmhzBrowserHooks browser;
  TDzmhQueryUi query;
};

}  // namespace pel::filings::jmhz::dzmh
