#pragma once
// The one QApplication of the ui tests. It is made on first use and deleted
// when the test run ends, before static destruction, so that Qt's own
// globals are still alive while it goes.

class QApplication;

QApplication& qt_test_app();
