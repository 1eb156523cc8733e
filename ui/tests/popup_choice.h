#pragma once
// A right click into a widget's area, then one of its pop-up's entries
// chosen by the keyboard, as a person picks it.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

// The entries' texts as the pop-up offered them; nothing is chosen when
// none reads `entry` (the pop-up closes by Enter on no entry).
inline QStringList ChooseFromPopup(QWidget* area, const QString& entry) {
  QStringList offered;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* a : menu->actions()) offered << a->text();
    for (QAction* a : menu->actions())
      if (a->text() == entry) menu->setActiveAction(a);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  const QPoint at(5, 5);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
  QApplication::sendEvent(area, &event);
  QApplication::processEvents();
  return offered;
}
