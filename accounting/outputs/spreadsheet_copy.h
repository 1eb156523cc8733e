#pragma once
// The spreadsheet copy of the semicolon file of formats 10 and 11: the
// workbook library is loaded by file name for the export and stays loaded.

#include <string>

#include "accounting/outputs/output_context.h"

namespace pel::accounting::outputs {

inline constexpr const char* kSpreadsheetLibrary = "libCellvane.so";

// Loads the library and starts the workbook; false (after the warning and,
// for a file that cannot be replaced, a red line) when it cannot.
bool OpenSpreadsheetExport(const std::string& file_name, OutputContext& ctx);

}  // namespace pel::accounting::outputs
