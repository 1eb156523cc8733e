/*
 * Clears the old workbook out of the way, loads the library at run time, binds its four functions
 * and starts the sheet. The pointers go into the context, where the record writer finds them for
 * its cells, and spreadsheet_started is set only after the start call has returned. Any exception
 * on the way ends as false.
 */
#include "accounting/outputs/spreadsheet_copy.h"

#include <dlfcn.h>

#include <filesystem>

#include "accounting/outputs/fields.h"

namespace pel::accounting::outputs {

using namespace fields;

bool OpenSpreadsheetExport(const std::string& file_name, OutputContext& ctx) {
  try {
    std::error_code ec;
    if (std::filesystem::exists(file_name, ec) && (!std::filesystem::remove(file_name, ec) || ec)) {
      const std::string text = "Export neproveden...soubor " + file_name + " nelze smazat nebo přepsat.";
      ctx.services.ShowWarning(text);
      ctx.messages_window.Add(text, LineStyle::Error);
      return false;
    }
    const OutputSettings& s = ctx.settings;
    // The folder and the name are joined without a separator, so program_folder must end with one.
    // A library set in the settings replaces the whole path.
    const std::string path =
        s.spreadsheet_library.empty() ? s.program_folder + kSpreadsheetLibrary : s.spreadsheet_library;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    OutputContext::SpreadsheetCalls calls;
    if (library != nullptr) {
      calls.start = reinterpret_cast<decltype(calls.start)>(dlsym(library, "ZalozExportSoubor"));
      calls.text = reinterpret_cast<decltype(calls.text)>(dlsym(library, "PridejStringPrvek"));
      calls.number = reinterpret_cast<decltype(calls.number)>(dlsym(library, "PridejNumberPrvek"));
      calls.finish = reinterpret_cast<decltype(calls.finish)>(dlsym(library, "UkonciExport"));
    }
    // A library that lacks one of the four functions is treated like one that did not load, and
    // ctx.spreadsheet stays untouched.
    if (!calls.start || !calls.text || !calls.number || !calls.finish) {
      ctx.services.ShowWarning("Export neproveden, nenalezena externí knihovna " + s.program_folder +
                               kSpreadsheetLibrary);
      return false;
    }
    ctx.spreadsheet = calls;
    const std::string sheet = W1250("Účetní výstup mzdy " + D(s.month) + "-" + D(s.year));
    calls.start(file_name.c_str(), sheet.c_str(), "SUD");
    ctx.spreadsheet_started = true;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace pel::accounting::outputs
