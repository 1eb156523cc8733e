#pragma once
// The one QApplication of the window tests (offscreen under ctest).

#include <QApplication>

namespace pel::printtemplates::window::testing {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "printtemplates_window_tests";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QCoreApplication::instance());
}

}  // namespace pel::printtemplates::window::testing
