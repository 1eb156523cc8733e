#include "ui/app/app_minimise.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace ui {
namespace {

constexpr char kMinimisesApp[] = "pelMinimisesApp";

// Only real windows go down; popups, tool tips and tool windows follow their
// owners on their own.
bool TakesPart(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return w->isWindow() && w->isVisible() && (type == Qt::Window || type == Qt::Dialog);
}

// One watcher for the whole application: the group of windows minimised
// together is the application's, not one form's, so two such forms open at
// once share it.
class AppMinimiser : public QObject {
 public:
  explicit AppMinimiser(QObject* parent) : QObject(parent) {}

  void Watch(QWidget* w) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowStateChange || busy_) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr) return false;
    if (w->isMinimized()) {
      if (w->property(kMinimisesApp).toBool()) MinimiseAll(w);
    } else if (InGroup(w)) {
      RestoreAll(w);
    }
    return false;
  }

 private:
  void MinimiseAll(QWidget* form) {
    busy_ = true;
    group_.clear();
    group_.emplace_back(form);
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
      if (w == form || !TakesPart(w) || w->isMinimized()) continue;
      group_.emplace_back(w);
      // Watched so that restoring it from the taskbar brings the rest back.
      Watch(w);
      w->setWindowState(w->windowState() | Qt::WindowMinimized);
    }
    busy_ = false;
  }

  void RestoreAll(QWidget* restored) {
    busy_ = true;
    const auto group = std::move(group_);
    group_.clear();
    for (const QPointer<QWidget>& w : group) {
      if (w.isNull() || w == restored || !w->isMinimized()) continue;
      w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
    busy_ = false;
  }

  bool InGroup(const QWidget* w) const {
    for (const QPointer<QWidget>& member : group_)
      if (member == w) return true;
    return false;
  }

  std::vector<QPointer<QWidget>> group_;
  bool busy_ = false;
};

AppMinimiser* Minimiser() {
  static QPointer<AppMinimiser> minimiser;
  if (minimiser.isNull()) minimiser = new AppMinimiser(qApp);
  return minimiser;
}

}  // namespace

void MinimiseApplicationWith(QWidget* form) {
  if (form == nullptr || qApp == nullptr) return;
  form->setProperty(kMinimisesApp, true);
  Minimiser()->Watch(form);
}

}  // namespace ui
