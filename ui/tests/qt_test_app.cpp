#include "qt_test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace {
QApplication* g_app = nullptr;

class QtAppEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    if (!g_app) return;
    for (QWidget* w : QApplication::topLevelWidgets()) delete w;
    delete g_app;
    g_app = nullptr;
  }
};

[[maybe_unused]] ::testing::Environment* const g_env =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);
}  // namespace

QApplication& qt_test_app() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  if (!g_app) g_app = new QApplication(argc, argv);
  return *g_app;
}
