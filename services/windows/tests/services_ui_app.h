#pragma once
// What the services' window tests share: the one QApplication, made on
// first use and never destroyed (Qt's own globals go first at exit), and a
// fixture whose messages and questions go to a recording host.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::services::test {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "services_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)App();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }

  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

}  // namespace pel::services::test
