#pragma once
// The one application object the tests of the record controls share.
#include <QApplication>

namespace pel::records::test {

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "records_ui_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own globals go first at exit.
  static QApplication* a = QApplication::instance() ? static_cast<QApplication*>(QApplication::instance())
                                                    : new QApplication(argc, argv);
  return *a;
}

}  // namespace pel::records::test
