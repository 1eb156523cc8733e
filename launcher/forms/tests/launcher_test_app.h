#pragma once
// The one QApplication of the launcher's tests, made on first use; never
// destroyed, as Qt's own globals go first at exit.

#include <QApplication>

#include "ui/tests/qt_loop_reset.h"

namespace kovra_test {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "launcher_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  pel::testsupport::RegisterQtLoopReset();
  return *app;
}

}  // namespace kovra_test
