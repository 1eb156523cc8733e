#pragma once
// A person at the screen: she runs on a thread of her own, as a person sits
// outside the program, and works with what the window system shows. She
// looks (a call on the window system's thread that she waits for), acts
// (key and mouse events to the focused widget or to the control under the
// pointer, posted to the window system's thread without waiting, since a
// click may open a modal window whose own loop runs on) and waits for what
// she expects to appear. The program runs its own message loops meanwhile.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>

namespace pel::e2e {

class Person {
 public:
  // Between two keys of a person typing at her speed.
  static constexpr int kKeyPauseMs = 40;

  // Something looked at on the screen, on the window system's thread.
  template <class F>
  auto Look(F&& f) -> decltype(f()) {
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
      QMetaObject::invokeMethod(qApp, std::forward<F>(f), Qt::BlockingQueuedConnection);
    } else {
      R r{};
      QMetaObject::invokeMethod(qApp, [&] { r = f(); }, Qt::BlockingQueuedConnection);
      return r;
    }
  }

  // Something done; the window system goes on with it while she waits a
  // moment, as a person does between two actions.
  void Do(std::function<void()> f, int pause_ms = 150) {
    QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection);
    Pause(pause_ms);
  }

  static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  // Waits until what she expects is on the screen; false after the time.
  bool WaitFor(const std::function<bool()>& shown, int ms = 30000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      if (Look([&] { return shown(); })) return true;
      Pause(50);
    }
    return false;
  }

  // The window on top that takes the input (a modal window first).
  QWidget* Front() {
    return Look([]() -> QWidget* {
      if (QWidget* m = QApplication::activeModalWidget()) return m;
      return QApplication::activeWindow();
    });
  }

  // A key to whatever has the focus, through the focused window as the
  // window system hands it on.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Do(
        [key, modifiers] {
          if (QWindow* w = QGuiApplication::focusWindow()) QTest::keyClick(w, key, modifiers);
          else if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, key, modifiers);
        },
        kKeyPauseMs);
  }

  // Text typed key by key at a person's speed; a letter outside ASCII
  // goes as the text of its key event, as a keyboard layout makes it.
  void Type(const QString& text) {
    for (const QChar c : text) {
      Do(
          [c] {
            QWidget* f = QApplication::focusWidget();
            if (f == nullptr) return;
            if (c.unicode() < 128) QTest::keyClick(f, static_cast<char>(c.unicode()));
            else QTest::sendKeyEvent(QTest::KeyAction::Click, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
          },
          kKeyPauseMs);
    }
  }

  // A left click at a point of a control (its middle when none is given).
  void Click(QWidget* w, QPoint at = {}) {
    QPointer<QWidget> p(w);
    Do([p, at] {
      if (!p) return;
      QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, at.isNull() ? p->rect().center() : at);
    });
  }

  // A right click on a control, through its window as the pointer makes
  // it, so the window system turns it into the context menu's request.
  void RightClick(QWidget* w, QPoint at = {}) {
    QPointer<QWidget> p(w);
    Do([p, at] {
      if (!p || p->window()->windowHandle() == nullptr) return;
      const QPoint in_window = p->mapTo(p->window(), at.isNull() ? p->rect().center() : at);
      QTest::mouseClick(p->window()->windowHandle(), Qt::RightButton, Qt::NoModifier, in_window);
    });
  }

  // A left click at a point of a control as the pointer makes it: to the
  // innermost widget under that point (a view's viewport, say).
  void ClickAt(QWidget* w, QPoint at) {
    QPointer<QWidget> p(w);
    Do([p, at] {
      if (!p) return;
      QWidget* under = p->childAt(at);
      if (under == nullptr) under = p;
      QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(p.data(), at));
    });
  }

  // The message box in front, its text; empty when none shows within the time.
  QString WaitForMessage(int ms = 30000) {
    QString text;
    WaitFor(
        [&] {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (box == nullptr) return false;
          text = box->text();
          return true;
        },
        ms);
    return text;
  }

  // The texts a window shows: a message box's text, or its labels and
  // read-only texts.
  static QString ShownText(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) return box->text();
    QStringList parts;
    for (auto* label : w->findChildren<QLabel*>())
      if (label->isVisible() && !label->text().isEmpty()) parts << label->text();
    for (auto* text : w->findChildren<QPlainTextEdit*>())
      if (text->isVisible()) parts << text->toPlainText();
    for (auto* text : w->findChildren<QTextEdit*>())
      if (text->isVisible()) parts << text->toPlainText();
    return parts.join(QStringLiteral(" | "));
  }

  // Clicks a control of the window in front by its name, then waits for
  // the focus to be in it; false when there is none or it takes no focus.
  bool ClickInto(const QString& name) {
    QWidget* w = Look([&]() -> QWidget* {
      QWidget* front = QApplication::activeModalWidget();
      if (front == nullptr) front = QApplication::activeWindow();
      return front == nullptr ? nullptr : front->findChild<QWidget*>(name);
    });
    if (w == nullptr) return false;
    Click(w);
    return WaitFor([w] { return QApplication::focusWidget() == w; }, 3000);
  }

  // Chooses an entry of a combo box as a person does: a click opens its
  // list, a click on the entry whose text starts with `entry` picks it.
  bool ChooseInCombo(const QString& name, const QString& entry) {
    QComboBox* combo = Look([&]() -> QComboBox* {
      QWidget* front = QApplication::activeModalWidget();
      if (front == nullptr) front = QApplication::activeWindow();
      return front == nullptr ? nullptr : front->findChild<QComboBox*>(name);
    });
    if (combo == nullptr) return false;
    Click(combo);
    if (!WaitFor([combo] { return combo->view()->isVisible(); }, 3000)) return false;
    // The list takes no click sooner than a double click's time after it
    // opened: she looks for her entry first.
    Pause(QApplication::doubleClickInterval() + 200);
    const QRect row = Look([&] {
      for (int r = 0; r < combo->count(); ++r)
        if (combo->itemText(r).startsWith(entry)) return combo->view()->visualRect(combo->model()->index(r, 0));
      return QRect();
    });
    if (row.isNull()) return false;
    Click(combo->view()->viewport(), row.center());
    return WaitFor([combo, entry] { return !combo->view()->isVisible() && combo->currentText().startsWith(entry); }, 3000);
  }

  // Clicks an item of the menu bar of the window in front by its caption
  // (without its accelerator mark); false when it has none enabled. A
  // window of its own inside the one in front (a log over its list) is in
  // front when it is the active one; the bars of the other windows inside
  // are not hers to click, shown or closed.
  bool ClickMenuBar(const QString& caption) {
    struct Item {
      QMenuBar* bar = nullptr;
      QPoint at;
    };
    const Item item = Look([&] {
      Item i;
      QWidget* front = QApplication::activeModalWidget();
      if (front == nullptr) front = QApplication::activeWindow();
      if (front == nullptr) return i;
      if (QWidget* active = QApplication::activeWindow(); active != nullptr && front->isAncestorOf(active)) front = active;
      for (auto* bar : front->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions())
          if (bar->window() == front && a->isVisible() && a->isEnabled() &&
              a->text().remove(QLatin1Char('&')).trimmed() == caption) {
            i.bar = bar;
            i.at = bar->actionGeometry(a).center();
          }
      return i;
    });
    if (item.bar == nullptr) return false;
    Click(item.bar, item.at);
    return true;
  }

  // Clicks the item of the pop-up menu open in front by its caption
  // (without its accelerator mark and the dots of an item that asks more);
  // a submenu's item opens it. False when the menu has no such item.
  bool ChooseInPopup(const QString& caption) {
    if (!WaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, 3000)) return false;
    // The menu takes no click sooner than it has shown itself.
    Pause(300);
    struct Item {
      QMenu* menu = nullptr;
      QPoint at;
    };
    const Item item = Look([&] {
      Item i;
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      for (QAction* a : menu->actions()) {
        QString text = a->text().remove(QLatin1Char('&')).trimmed();
        if (a->isVisible() && a->isEnabled() && (text == caption || text == caption + QStringLiteral("..."))) {
          i.menu = menu;
          i.at = menu->actionGeometry(a).center();
        }
      }
      return i;
    });
    if (item.menu == nullptr) return false;
    QPointer<QMenu> menu(item.menu);
    Do([menu, at = item.at] {
      if (!menu) return;
      QTest::mouseMove(menu, at);
      QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    }, 400);
    return true;
  }

  // Presses the button of the window in front whose caption (without its
  // accelerator mark) is `caption`; false when it has none.
  bool Press(const QString& caption) {
    QAbstractButton* button = Look([&]() -> QAbstractButton* {
      QWidget* front = QApplication::activeModalWidget();
      if (front == nullptr) front = QApplication::activeWindow();
      if (front == nullptr) return nullptr;
      for (auto* b : front->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')).trimmed() == caption.trimmed()) return b;
      return nullptr;
    });
    if (button == nullptr) return false;
    Click(button);
    return true;
  }
};

}  // namespace pel::e2e
