#include "ui/app/window_system.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLibraryInfo>
#include <QStyle>
#include <QTranslator>
#include <QWheelEvent>
#include <QWidget>

#include "core/inform/window_metrics.h"
#include "ui/app/widget_map.h"

namespace ui {
namespace {

constexpr char kWheelGuardName[] = "pelWheelGuard";

bool TurnsValueByWheel(const QWidget* w) {
  return qobject_cast<const QComboBox*>(w) != nullptr || qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

bool HoldsFocus(const QWidget* w) {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == w || w->isAncestorOf(focus) || w->hasFocus());
}

// One filter on the application sees every widget: a combo or spin box made
// by any form, now or later, is covered without the form knowing.
class WheelGuard : public QObject {
 public:
  explicit WheelGuard(QObject* parent) : QObject(parent) { setObjectName(kWheelGuardName); }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Polish && e->type() != QEvent::Wheel) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || !TurnsValueByWheel(w)) return false;
    if (e->type() == QEvent::Polish) {
      // Qt gives the wheel's target the focus before it sees the event; a
      // control that took the focus so would turn its value after all.
      if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
      return false;
    }
    if (HoldsFocus(w)) return false;
    // Ignored and kept from the control, the wheel goes on to its parents,
    // so the editor scrolls on under the mouse.
    e->ignore();
    return true;
  }
};

}  // namespace

void IgnoreWheelUnlessFocused(QApplication& app) {
  if (app.findChild<WheelGuard*>(kWheelGuardName, Qt::FindDirectChildrenOnly) != nullptr) return;
  app.installEventFilter(new WheelGuard(&app));
}

QTranslator* InstallCzechQtTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

void PrepareWindowSystem(QApplication& app) {
  IgnoreWheelUnlessFocused(app);
  (void)InstallCzechQtTranslations(app);
  // The dialogs are laid out for a caption 23 pixels high and grow by what
  // the system's title bar takes beyond it.
  pel::core::SetCaptionHeight(app.style()->pixelMetric(QStyle::PM_TitleBarHeight));
  PublishWidgetMapWhenAsked(app);
}

}  // namespace ui
