#include "ui/app/widget_map.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <memory>

namespace ui {

namespace {

// A grid shows at most this many cells in the map: enough for what is on
// the screen, bounded for a grid scrolled far.
constexpr int kMaxCells = 800;

QString Flat(QString text) {
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text;
}

QString Caption(QString text) { return Flat(text.remove(QLatin1Char('&'))); }

QString Rect(const QRect& r) { return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

QString Name(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString TextOf(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    QString t = l->text();
    if (Qt::mightBeRichText(t)) t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return Flat(t);
  }
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return Caption(b->text());
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return Flat(e->text());
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return Flat(s->text());
  if (auto* c = qobject_cast<const QComboBox*>(w)) return Flat(c->currentText());
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return Flat(t->toPlainText().left(4000));
  if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return Flat(t->toPlainText().left(4000));
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return Caption(g->title());
  if (auto* b = qobject_cast<const QStatusBar*>(w)) return Flat(b->currentMessage());
  return {};
}

// The part of `w` (in its own coordinates) its window shows: its rectangle
// clipped by each of its parents'. The widgets inside it do not hide it: a
// list whose viewport covers it whole is shown all the same.
QRect VisiblePart(const QWidget* w) {
  QRect r = w->rect();
  QPoint offset(0, 0);
  for (const QWidget* p = w; !p->isWindow() && p->parentWidget() != nullptr; p = p->parentWidget()) {
    offset += p->pos();
    r = r.intersected(p->parentWidget()->rect().translated(-offset));
    if (r.isEmpty()) return {};
  }
  return r;
}

// The part of `r` (in `w`'s coordinates) on the screen, clipped by what of
// `w` is visible.
QRect OnScreen(const QWidget* w, const QRect& r, const QRect& visible) {
  const QRect part = r.intersected(visible);
  if (part.isEmpty()) return {};
  return QRect(w->mapToGlobal(part.topLeft()), part.size());
}

class Map {
 public:
  QString Build() {
    out_.clear();
    const QWidget* active = QApplication::activeWindow();
    const QWidget* modal = QApplication::activeModalWidget();
    const QWidget* popup = QApplication::activePopupWidget();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      // A window shown but not yet on the screen (the window manager has
      // still to place it) takes no click: it is left out until it is.
      if (!top->isVisible() || top->isMinimized() || top->windowHandle() == nullptr || !top->windowHandle()->isExposed())
        continue;
      QString flags;
      if (top == active) flags += QLatin1Char('A');
      if (top == modal) flags += QLatin1Char('M');
      if (top == popup) flags += QLatin1Char('P');
      if (top->isEnabled()) flags += QLatin1Char('E');
      window_ = Name(top);
      out_ += QStringLiteral("window\t%1\t%2\t%3\t%4\t%5\t%6\n")
                  .arg(window_, QString::fromLatin1(top->metaObject()->className()),
                       Rect(QRect(top->mapToGlobal(QPoint(0, 0)), top->size())), flags, Flat(top->windowTitle()),
                       QString::number(top->windowHandle()->winId()));
      Items(top, top->rect());
      for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        const QRect visible = VisiblePart(w);
        QRect shown = OnScreen(w, w->rect(), visible);
        QString f;
        if (shown.isEmpty()) {
          // Scrolled out of its area's view: where it lies, for a driver
          // that scrolls to it.
          if (w->width() <= 0 || w->height() <= 0) continue;
          shown = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
          f += QLatin1Char('H');
        }
        if (w->isEnabled()) f += QLatin1Char('E');
        if (w->hasFocus()) f += QLatin1Char('F');
        if (auto* b = qobject_cast<QAbstractButton*>(w); b != nullptr && b->isChecked()) f += QLatin1Char('C');
        if (auto* e = qobject_cast<QLineEdit*>(w); e != nullptr && e->isReadOnly()) f += QLatin1Char('R');
        out_ += QStringLiteral("widget\t%1\t%2\t%3\t%4\t%5\t%6\n")
                    .arg(window_, Name(w), QString::fromLatin1(w->metaObject()->className()), Rect(shown), f, TextOf(w));
        if (!f.contains(QLatin1Char('H'))) Items(w, visible);
      }
    }
    return out_;
  }

 private:
  void Item(const QWidget* owner, const char* kind, const QRect& r, const QString& flags, const QString& text) {
    if (r.isEmpty()) return;
    out_ += QStringLiteral("item\t%1\t%2\t%3\t%4\t%5\t%6\n")
                .arg(window_, Name(owner), QLatin1String(kind), Rect(r), flags, text);
  }

  void Actions(const QWidget* owner, const QList<QAction*>& actions, const std::function<QRect(QAction*)>& geometry,
               const QRect& visible, const QAction* current) {
    for (QAction* a : actions) {
      if (!a->isVisible() || a->isSeparator()) continue;
      QString f;
      if (a->isEnabled()) f += QLatin1Char('E');
      if (a == current) f += QLatin1Char('F');
      if (a->isChecked()) f += QLatin1Char('C');
      Item(owner, "action", OnScreen(owner, geometry(a), visible), f, Caption(a->text()));
    }
  }

  void Items(QWidget* w, const QRect& visible) {
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < bar->count(); ++i)
        Item(bar, "tab", OnScreen(bar, bar->tabRect(i), visible),
             QString(bar->isTabEnabled(i) ? QStringLiteral("E") : QString()) +
                 (i == bar->currentIndex() ? QStringLiteral("C") : QString()),
             Caption(bar->tabText(i)));
    } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      Actions(bar, bar->actions(), [bar](QAction* a) { return bar->actionGeometry(a); }, visible, bar->activeAction());
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
      Actions(menu, menu->actions(), [menu](QAction* a) { return menu->actionGeometry(a); }, visible,
              menu->activeAction());
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view != nullptr && qobject_cast<QHeaderView*>(w) == nullptr) {
      Cells(view);
    }
  }

  void Cells(QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (model == nullptr) return;
    QWidget* port = view->viewport();
    const QRect visible = VisiblePart(port);
    if (visible.isEmpty()) return;
    const int columns = model->columnCount(view->rootIndex());
    if (auto* table = qobject_cast<QTableView*>(view); table != nullptr && table->horizontalHeader()->isVisible()) {
      QHeaderView* header = table->horizontalHeader();
      const QRect header_visible = VisiblePart(header->viewport());
      for (int c = 0; c < columns; ++c) {
        if (header->isSectionHidden(c)) continue;
        const QRect r(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->height());
        Item(view, "column", OnScreen(header->viewport(), r, header_visible), QStringLiteral("E"),
             Flat(model->headerData(c, Qt::Horizontal).toString().trimmed()));
      }
    }
    const QModelIndex first = view->indexAt(visible.topLeft() + QPoint(1, 1));
    const int rows = model->rowCount(view->rootIndex());
    const QModelIndex current = view->currentIndex();
    int cells = 0;
    for (int r = first.isValid() ? first.row() : 0; r < rows && cells < kMaxCells; ++r) {
      bool below = false;
      for (int c = 0; c < columns && cells < kMaxCells; ++c) {
        const QModelIndex index = model->index(r, c, view->rootIndex());
        const QRect rect = view->visualRect(index);
        if (rect.top() > visible.bottom()) below = true;
        const QRect shown = OnScreen(port, rect, visible);
        if (shown.isEmpty()) continue;
        ++cells;
        QString f = QStringLiteral("E");
        if (index == current) f += QLatin1Char('F');
        if (view->selectionModel() != nullptr && view->selectionModel()->isSelected(index)) f += QLatin1Char('C');
        Item(view, "cell", shown, f,
             QStringLiteral("%1|%2|%3")
                 .arg(r + 1)
                 .arg(Flat(model->headerData(c, Qt::Horizontal).toString().trimmed()),
                      Flat(index.data(Qt::DisplayRole).toString())));
      }
      if (below) break;
    }
  }

  QString out_;
  QString window_;
};

}  // namespace

void PublishWidgetMapWhenAsked(QApplication& app) {
  const QString folder = qEnvironmentVariable("PEL_WIDGET_MAP");
  if (folder.isEmpty()) return;
  const QString path =
      QDir(folder).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".map"));
  // The map is written only while the program waits for what comes next
  // (its event loop about to sleep, a message box's among them), at most
  // ten times a second: never from inside a piece of work that lets events
  // through as it goes (a save showing each page it checks), whose passing
  // states a driver would take for what the program settled on.
  auto last = std::make_shared<QString>();
  auto written = std::make_shared<QElapsedTimer>();
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app, [path, last, written] {
    if (written->isValid() && written->elapsed() < 100) return;
    written->start();
    const QString now = Map().Build();
    if (now == *last) {
      // Unchanged, but touched: its time tells the driver the program is
      // waiting for input, not busy with a piece of work.
      std::error_code ec;
      std::filesystem::last_write_time(path.toStdString(), std::filesystem::file_time_type::clock::now(), ec);
      return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(now.toUtf8());
    if (file.commit()) *last = now;
  });
  // A program that waits wakes ten times a second to look again: what it
  // shows may change without an event of its own.
  (new QTimer(&app))->start(100);
  // A program that ended shows nothing: its last map (a box answered a
  // moment before it quit, say) must not stay behind for the driver to
  // take for a window still open.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [path] { QFile::remove(path); });
}

}  // namespace ui
