#pragma once
// The one QApplication of the services' window tests, made on first use;
// never destroyed, as Qt's own globals go first at exit.

#include <QApplication>

namespace pel::services::test {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "services_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace pel::services::test
