#pragma once
// The import's message boxes, questions and input boxes through the suite's
// installed dialog host: windows in the client programs, a script in tests.

#include "clients/submission/SubmissionImport.h"

namespace pel::clients::submission {

class TPlatformImportDialogs : public TImportDialogs {
 public:
  // Boxes under the caption "Kovra info :"; questions default to "Ne".
  void Message(const std::string& text, char kind) override;
  [[nodiscard]] bool Ask(const std::string& question) override;
  [[nodiscard]] std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                                 const std::string& proposal) override;
};

}  // namespace pel::clients::submission
