#include "qt_test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "ui/tests/qt_loop_reset.h"

namespace {
QApplication* g_app = nullptr;

class QtAppEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    if (!g_app) return;
    // A window may own another one (a dialog parented to a form): deleting
    // the owner takes the other with it, so each goes only while it lives.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows.append(w);
    for (const QPointer<QWidget>& w : windows) delete w.data();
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
  pel::testsupport::RegisterQtLoopReset();
  return *g_app;
}
