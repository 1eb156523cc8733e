/*
 * Keeps at most one frameless window in a guarded pointer that showing, hiding and the accessor
 * share, and paints a panel by handing a prepared painter to its OnPaint handler. Showing twice
 * keeps the first window; hiding deletes it, so the next show builds a new one.
 */
#include "reportdesigner/widgets/sestlogo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/state/process_state.h"

namespace pel::reportdesigner {

namespace {

// A QPointer turns null by itself when its window is destroyed elsewhere, so the null checks below
// hold in that case too.
QPointer<QWidget> g_logo;

[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the designer's wait window", [] { HideLogoWindow(); }, [] { return g_logo.isNull(); });

}  // namespace

void ShowLogoWindow() {
  if (g_logo) return;
  auto* w = new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen);
  w->setObjectName(QStringLiteral("FormLogo"));
  auto* layout = new QVBoxLayout(w);
  auto* first = new QLabel(QString::fromUtf8("Čekejte prosím,"), w);
  auto* second = new QLabel(QString::fromUtf8("připravuji editační modul..."), w);
  for (QLabel* l : {first, second}) {
    l->setAlignment(Qt::AlignCenter);
    layout->addWidget(l);
  }
  w->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    w->move(screen->geometry().center() - w->rect().center());
  w->show();
  // repaint() draws at once instead of waiting for the event loop, which may not run while the
  // caller goes on with its work.
  w->repaint();
  g_logo = w;
}

void HideLogoWindow() {
  if (!g_logo) return;
  g_logo->hide();
  delete g_logo.data();
  g_logo = nullptr;
}

QWidget* LogoWindow() { return g_logo.data(); }

TPanelCanvasSest::TPanelCanvasSest(QWidget* parent) : QWidget(parent) {
  // The preview moves through the page with the arrow keys and types into
  // it: the panel takes the focus and with it those keys.
  setFocusPolicy(Qt::StrongFocus);
}

void TPanelCanvasSest::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setBrush(palette().color(backgroundRole()));
  if (OnPaint) OnPaint(painter);
}

}  // namespace pel::reportdesigner
