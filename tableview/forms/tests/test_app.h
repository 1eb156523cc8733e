#pragma once
// The one QApplication of the table view tests, made on first use.

#include <QApplication>

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "tableview_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
