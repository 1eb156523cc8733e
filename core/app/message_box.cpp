/*
 * Sends the one-button messages through a single call that sets the owner window first, and puts
 * the questions straight to the dialog host with a fixed default answer.
 */
#include "core/app/message_box.h"

#include "core/app/owned_message_box.h"
#include "platform/dialogs/message_owner.h"

namespace pel::core {

bool ShowInfoBoxOwned(const std::string& text, const void* window, char kind) {
  // Has to be a named local that lives until the message returns; an unnamed temporary would end
  // at its own semicolon.
  const platform::ScopedMessageOwner owner(window);
  platform::show_message(platform::kInfoCaption, text, kind);
  return true;
}

bool ShowInfoBox(const std::string& text, char kind) { return ShowInfoBoxOwned(text, nullptr, kind); }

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
