#include "clients/submission/PlatformImportDialogs.h"

#include "platform/dialogs/dialog_host.h"

namespace pel::clients::submission {

void TPlatformImportDialogs::Message(const std::string& text, char kind) {
  platform::show_message(platform::kInfoCaption, text, kind);
}

bool TPlatformImportDialogs::Ask(const std::string& question) {
  return platform::ask(platform::kInfoCaption, question, 'Q', platform::Buttons::YesNo, platform::Answer::No) ==
         platform::Answer::Yes;
}

std::optional<std::string> TPlatformImportDialogs::Input(const std::string& caption, const std::string& prompt,
                                                         const std::string& proposal) {
  platform::TextRequest request;
  request.caption = caption;
  request.prompt = prompt;
  request.initial = proposal;
  return platform::dialog_host().ask_text(request);
}

}  // namespace pel::clients::submission
