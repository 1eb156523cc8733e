#pragma once
// What the commands to the communication clients need of the running
// program: the start parameters and the logged-in user.

#include <string>

#include "core/app/client_commands.h"

namespace pel::params {

// From the installed start parameters; the defaults of the structure when
// none are installed.
[[nodiscard]] core::ClientStartParams ClientStartParamsOfRun();

// The filings' defaults of the running program: a written file handed to
// the e-submission client, and the company's export folder (empty without
// start parameters).
bool SendFileToSubmissionClientOfRun(const std::string& path);
[[nodiscard]] std::string CompanyExportDirOfRun();

}  // namespace pel::params
