/*
 * Builds a grid inside a real window and sends keys to the widget that has the focus when the
 * helper is called.
 */
#pragma once
// A grid on a shown, active window with the focus, as a user meets it.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "ui/tests/qt_test_app.h"

namespace grid_test {

// Used as a base class, so the application exists before the window member is constructed; Qt
// needs it before any QWidget.
struct AppFirst {
  AppFirst() { qt_test_app(); }
};

template <typename Grid>
struct ShownGrid : AppFirst {
  QWidget window;
  Grid* grid;
  explicit ShownGrid(int cols = 5, int rows = 10, int width = 600, int height = 400) {
    grid = new Grid(&window);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->setGeometry(0, 0, width, height);
    window.resize(width, height);
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    QApplication::processEvents();
  }
  void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), m); }
  void type(const QString& s) { QTest::keyClicks(QApplication::focusWidget(), s); }
};

}  // namespace grid_test
