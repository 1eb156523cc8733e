/*
 * Keeps the code beside the std::runtime_error text and passes only the text, never the code, to
 * the platform message box, any detail following a carriage return.
 */
#include "base/files/TCommonException.h"

#include "platform/dialogs/dialog_host.h"

namespace pel::base {

TCommonException::TCommonException(std::int32_t code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

void TCommonException::Show() const {
  platform::show_message(platform::kInfoCaption, what(), 'E');
}

void TCommonException::ShowWithDetail(const std::string& detail) const {
  platform::show_message(platform::kInfoCaption, std::string(what()) + "\r" + detail, 'E');
}

}  // namespace pel::base
