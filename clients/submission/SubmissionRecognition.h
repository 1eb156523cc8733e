#pragma once
// The recognition of a filing: its kind and what the import takes from it
// (the employer's variable number and name, the number of forms, the
// information lines, and for the e-submission client the annotation of the
// filing's action and the suffix of the item's note).

#include <string>
#include <vector>

#include "clients/submission/SubmissionDocument.h"
#include "clients/submission/SubmissionKinds.h"

namespace pel::clients::submission {

struct TRecognition {
  int kind = 0;
  std::string variable_number;  // trimmed
  std::string employer_name;
  int form_count = 1;
  std::vector<std::string> info_lines;  // level "OK"
  std::string annotation;               // e.g. "(přihlášení)"
  std::string name_suffix;              // e.g. "@03_2025"
};

// The kind alone: the sick-leave client searches its element table from 1
// upwards, the e-submission client from 38 downwards (each name as written,
// then in upper case); then the refinements by version, year and elements.
[[nodiscard]] int RecognizeKind(TClientVariant variant, const TSubmissionDocument& document);

[[nodiscard]] TRecognition RecognizeSubmission(TClientVariant variant, const TSubmissionDocument& document);

// The action texts of the employees' `act` codes ("" for an unknown code).
[[nodiscard]] std::string PrihlActionText(const std::string& code);
[[nodiscard]] std::string RegzecActionText(const std::string& code);

}  // namespace pel::clients::submission
