// The type-ahead find panel of the grid edit form; the search itself is
// engine/GridQuickFind over the current column's texts.
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <algorithm>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "tableview/engine/GridQuickFind.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

constexpr int kPanelWidth = 297;
constexpr int kPanelHeight = 25;
constexpr int kHideAfterMs = 5000;
const char* const kFindYellow = "background-color: #FFFFB0;";  // 11599871
const char* const kFindRed = "background-color: #FF0000;";

// Any key in the find edit keeps the panel up for another five seconds.
class TKeyRestartsTimer : public QObject {
 public:
  TKeyRestartsTimer(QObject* parent, QTimer* timer) : QObject(parent), timer_(timer) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) timer_->start();
    return false;
  }

 private:
  QTimer* timer_;
};

}  // namespace

void THrprik::SetUpQuickFind() {
  PnFind = new QFrame(Stringgrid->parentWidget());
  PnFind->setObjectName("PnFind");
  PnFind->setFrameShape(QFrame::Box);
  PnFind->setFixedSize(kPanelWidth, kPanelHeight);
  auto* row = new QHBoxLayout(PnFind);
  row->setContentsMargins(1, 1, 1, 1);
  FindEdit = new QLineEdit(PnFind);
  FindEdit->setObjectName("FindEdit");
  FindEdit->setToolTip(QString::fromUtf8("hledaný text"));
  FindEdit->setStyleSheet(kFindYellow);
  BtSearch = new QPushButton(QString::fromUtf8("Další"), PnFind);
  BtSearch->setObjectName("BtSearch");
  BtSearch->setToolTip(QString::fromUtf8("Hledat další (F3)"));
  row->addWidget(FindEdit);
  row->addWidget(BtSearch);
  PnFind->hide();
  SearchTimer = new QTimer(this);
  SearchTimer->setObjectName("SearchTimer");
  SearchTimer->setSingleShot(true);
  SearchTimer->setInterval(kHideAfterMs);
  FindEdit->installEventFilter(new TKeyRestartsTimer(FindEdit, SearchTimer));
  QuickFind = new QAction(this);
  QuickFind->setObjectName("QuickFind");
  QuickFind->setShortcut(QKeySequence(Qt::Key_F3));
  QuickFind->setShortcutContext(Qt::WindowShortcut);
  addAction(QuickFind);
  connect(QuickFind, &QAction::triggered, this, [this] { QuickFindExecute(); });
  connect(FindEdit, &QLineEdit::textEdited, this, [this] { (void)FindEditChange(); });
  connect(BtSearch, &QPushButton::clicked, this, [this] { (void)FindEditChange(); });
  connect(SearchTimer, &QTimer::timeout, this, [this] { SearchTimerTimer(); });
}

void THrprik::UkazQuickFind(bool clear) {
  if (PnFind->isVisible()) return;
  const QRect grid = Stringgrid->geometry();
  PnFind->move(grid.left() + grid.width() - kPanelWidth - 25, grid.top() + grid.height() - 24);
  if (clear) {
    FindEdit->clear();
    FindEdit->setStyleSheet(kFindYellow);
  }
  PnFind->show();
  PnFind->raise();
}

void THrprik::QuickFindExecute() {
  QWidget* active = QApplication::focusWidget();
  if (active && active != Stringgrid && active != FindEdit && !Stringgrid->isAncestorOf(active)) return;
  if (Stringgrid->EditorMode()) return;
  SearchTimer->stop();
  UkazQuickFind(false);
  (void)FindEditChange();
}

bool THrprik::FindEditChange() {
  const bool had_focus = FindEdit->hasFocus();
  const std::string text = FindEdit->text().toStdString();
  bool hit = true;
  const TQuickFindText wanted(text);
  if (!wanted.Empty()) {
    hit = false;
    ui::TKovraGrid& g = *Stringgrid;
    const int col = g.Col();
    if (col > 0) {  // the row-number column holds nothing to find
      const int row = QuickFindRow(wanted, g.RowCount(), g.Row(), [&](int r) { return g.GetCells(col, r); });
      if (row > 0) {
        g.FocusCell(col, row, true);
        hit = true;
      }
    }
  }
  FindEdit->setStyleSheet(hit ? kFindYellow : kFindRed);
  if (had_focus && !FindEdit->hasFocus()) FindEdit->setFocus();
  SearchTimer->start();
  return hit && !wanted.Empty();
}

void THrprik::SearchTimerTimer() {
  SearchTimer->stop();
  if (!PnFind->isVisible()) return;
  if (FindEdit->hasFocus()) Stringgrid->setFocus();
  PnFind->hide();
}

}  // namespace pel::tableview
