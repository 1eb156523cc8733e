#pragma once
// The import's message boxes, questions and input boxes through the suite's
// installed dialog host, as the tests script them (the client program shows
// its own boxes).

#include <optional>
#include <string>

#include "clients/submission/SubmissionImport.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::clients::submission {

class TPlatformImportDialogs : public TImportDialogs {
 public:
  // Boxes under the caption "Kovra info :"; questions default to "Ne".
  void Message(const std::string& text, char kind) override {
    platform::show_message(platform::kInfoCaption, text, kind);
  }
  [[nodiscard]] bool Ask(const std::string& question) override {
    return platform::ask(platform::kInfoCaption, question, 'Q', platform::Buttons::YesNo, platform::Answer::No) ==
           platform::Answer::Yes;
  }
  [[nodiscard]] std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                                 const std::string& proposal) override {
    platform::TextRequest request;
    request.caption = caption;
    request.prompt = prompt;
    request.initial = proposal;
    return platform::dialog_host().ask_text(request);
  }
};

}  // namespace pel::clients::submission
