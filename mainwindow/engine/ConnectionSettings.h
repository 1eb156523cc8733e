#pragma once

#include <functional>

namespace pel::mainwindow {

// The connection-settings dialog of the menu "Nastavení odesílání" (proxy,
// portal login, cloud storage of the backups) lives in a library above the
// main window's; the program installs it. Answers the previous editor.
using TConnectionSettingsEditor = std::function<void()>;
TConnectionSettingsEditor SetConnectionSettingsEditor(TConnectionSettingsEditor editor);
// Opens the installed dialog; false when none is installed.
bool EditConnectionSettings();

}  // namespace pel::mainwindow
