#pragma once
// The prepared parameter file of a new company, PARAML<n>.DTA in the year's
// GLOBAL/EXE folder, from which the installation helper's command N lays
// the company out: the clerk's sample company's record with another name
// and company ID, so the new company starts with the sample's settings.

#include <string>
#include <vector>

namespace pel::tools {

// "paraml <suite root> <n> <company ID> <name...>" from the record of the
// installed company `sample_company`: 0 when the file was written (its path
// printed), 2 with the reason on standard error.
int WriteNewCompanyParameters(const std::string& root, const std::vector<std::string>& args, int sample_company);

}  // namespace pel::tools
