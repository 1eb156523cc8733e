#include "core/app/message_box.h"

namespace pel::core {

bool ShowInfoBox(const std::string& text, char kind) {
  platform::show_message(platform::kInfoCaption, text, kind);
  return true;
}

void ShowReportStartError(const std::string& reason) {
  ShowInfoBox(" Chyba při spuštění sestavy - " + reason, 'E');
}

void ShowWarningBox(const std::string& text) { ShowInfoBox(text, 'W'); }

platform::Answer AskYesNoCancelInfo(const std::string& text) {
  return platform::ask(platform::kInfoCaption, text, 'I', platform::Buttons::YesNoCancel,
                       platform::Answer::No);
}

platform::Answer AskYesNoInfo(const std::string& text) {
  return platform::ask(platform::kInfoCaption, text, 'I', platform::Buttons::YesNo,
                       platform::Answer::Yes);
}

}  // namespace pel::core
