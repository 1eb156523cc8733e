#pragma once

#include <functional>

namespace pel::services {

// The connection-settings dialog of the menu "Nastavení odesílání" (proxy,
// portal login, cloud storage of the backups) is a window, the menu's main
// window another: the program installs the dialog here, where the main
// window reaches it. Answers the previous editor.
using TConnectionSettingsEditor = std::function<void()>;
TConnectionSettingsEditor SetConnectionSettingsEditor(TConnectionSettingsEditor editor);
// Opens the installed dialog; false when none is installed.
bool EditConnectionSettings();

}  // namespace pel::services
