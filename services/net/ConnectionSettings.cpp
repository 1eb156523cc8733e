/*
 * Keeps one connection-settings editor in the current app context; setting a new one hands back
 * the one before, and opening it answers false while the slot is empty.
 */
#include "services/net/ConnectionSettings.h"
#include "base/app/AppContext.h"

#include <utility>

namespace pel::services {

namespace {

TConnectionSettingsEditor& installed() {
  struct TSlot {
    TConnectionSettingsEditor value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

TConnectionSettingsEditor SetConnectionSettingsEditor(TConnectionSettingsEditor editor) {
  return std::exchange(installed(), std::move(editor));
}

bool EditConnectionSettings() {
  if (!installed()) return false;
  installed()();
  return true;
}

}  // namespace pel::services
