#pragma once
// Counts the times a window of the given name comes up, for the clients'
// tests of the exchange window: installed as an event filter on the
// application.

#include <QEvent>
#include <QObject>
#include <QString>

namespace pel::clients::exchange::test {

struct ShowCounter : QObject {
  explicit ShowCounter(const char* name) : name(name) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == name) ++count;
    return false;
  }
  QString name;
  int count = 0;
};

}  // namespace pel::clients::exchange::test
