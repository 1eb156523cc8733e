#pragma once
// Commands J, D and I of the installation helper: a prepared parameter file
// PARAML<n>.DTA carries a company's new name (J, D) or its new name, company
// ID and division (I); the installed company it belongs to gets them in the
// parameter file of its current period.

#include <string>

namespace pel::halvex {

// Applies every pending identity. True when at least one installed company
// was matched and not refused for its state. write_failed is set when a
// matched company's parameter file could not be written; its pending file
// then stays for the next run.
bool ChangeCompanyIdentity(const std::string& root, const std::string& command, bool change_id,
                           bool& write_failed);

}  // namespace pel::halvex
