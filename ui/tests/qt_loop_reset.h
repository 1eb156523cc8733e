#pragma once
// A window that ends the application (the launcher once it has started the
// updater, or refused to run) asks Qt to leave its event loops.  Made where
// no loop runs, that request stays, and from then on every dialog's exec()
// returns at once: the next test of the same program would find its dialogs
// closed before they open.  Registered once by a test program's application,
// this ends each test with the requests it left carried out and with an
// application that runs its loops again, as a new process would.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace pel::testsupport {

class QtLoopReset : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo&) override {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    if (probe.exec() == 0) return;
    // Only the application's own loop clears the request when it ends.
    QTimer::singleShot(0, app, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }
};

inline void RegisterQtLoopReset() {
  static const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new QtLoopReset);
    return true;
  }();
  (void)registered;
}

}  // namespace pel::testsupport
