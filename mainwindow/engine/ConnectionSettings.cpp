/*
 * Holds one process-wide editor callback, swapped by the setter and run by the opener.
 */
#include "mainwindow/engine/ConnectionSettings.h"

#include <utility>

namespace pel::mainwindow {

namespace {

// Built on first call, so installing from another unit's static initialiser works.
TConnectionSettingsEditor& installed() {
  static TConnectionSettingsEditor editor;
  return editor;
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

}  // namespace pel::mainwindow
