#include "ui/menu/TKMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "platform/dialogs/dialog_host.h"

namespace ui {

namespace {
constexpr int kFirstInterval = 105;

// Runs the action with ActionRunning set, whatever the handler does.
struct RunningFlag {
  bool& flag;
  explicit RunningFlag(bool& f) : flag(f) { flag = true; }
  ~RunningFlag() { flag = false; }
};
}  // namespace

TCustomKovraMenu::TCustomKovraMenu(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("KovraMenu"));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(13);
  setFont(f);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  items_.Control = this;
  scroll_timer_ = new QTimer(this);
  scroll_timer_->setInterval(kFirstInterval);
  connect(scroll_timer_, &QTimer::timeout, this, [this] { ScrollTick(); });
  adjustAutoSize();
}

TCustomKovraMenu::~TCustomKovraMenu() {
  if (child_) delete child_.data();
}

// ---- counts and layout ---------------------------------------------------------------

void TCustomKovraMenu::SetCountCol(int n) {
  if (n < 1 || n == count_col_) return;
  count_col_ = n;
  AdjustAutoRows();
  adjustAutoSize();
}

void TCustomKovraMenu::SetCountRow(int n) {
  if (n < 1 || n == count_row_ || auto_rows_) return;
  count_row_ = n;
  adjustAutoSize();
}

void TCustomKovraMenu::SetAutoRows(bool v) {
  auto_rows_ = v;
  AdjustAutoRows();
}

void TCustomKovraMenu::SetAutoRowsMax(int n) {
  auto_rows_max_ = n;
  AdjustAutoRows();
}

void TCustomKovraMenu::AdjustAutoRows() {
  items_.RebuildVisibleList();
  if (!auto_rows_ || !parentWidget() || count_col_ <= 0) return;
  const int vis = std::max(0, VisibleItemCount());
  int rows = vis / count_col_ + (vis % count_col_ ? 1 : 0);
  if (auto_rows_max_ != -1 && auto_rows_max_ < rows) rows = auto_rows_max_;
  rows = std::max(rows, 1);
  if (rows == count_row_) return;
  const int kept = item_index_;
  item_index_ = 1;
  count_row_ = rows;
  adjustAutoSize();
  setItemIndex(kept);
}

void TCustomKovraMenu::adjustAutoSize() {
  if (!parentWidget()) return;
  if (AutoSize) {
    const int t = tileHeight();
    resize(width(), 2 * (t / 2) + t * count_row_);
  }
  updateScrollFlags();
  QApplication::postEvent(parentWidget(), new QEvent(kCmControlChange));
  keepSelectionVisible();
  update();
}

void TCustomKovraMenu::keepSelectionVisible() {
  if (item_index_ > count_col_ * count_row_) setItemIndex(top_item_);
  else focusCell(indexToPos(item_index_));
}

QRect TCustomKovraMenu::CellRect(int col, int row) const {
  const int w = width() / std::max(1, count_col_);
  const int t = tileHeight(), b = borderHeight();
  int x = 0, cw = 0, y = 0, rh = 0;
  if (col <= 0) {
    x = 0;
  } else if (col > count_col_) {
    x = count_col_ * w;
  } else {
    x = (col - 1) * w;
    cw = w;
  }
  if (row <= 0) {
    rh = b;
  } else if (row > count_row_) {
    y = b + count_row_ * t;
    rh = b;
  } else {
    y = b + (row - 1) * t;
    rh = t;
  }
  return {x, y, cw, rh};
}

QPoint TCustomKovraMenu::CellAt(QPoint p) const {
  const int w = width() / std::max(1, count_col_);
  const int t = tileHeight(), b = borderHeight();
  const int col = std::clamp(p.x() / std::max(1, w) + 1, 1, count_col_);
  int row = 0;
  if (p.y() >= b) row = std::min((p.y() - b) / t + 1, count_row_ + 1);
  return {col, row};
}

// ---- items and pages ------------------------------------------------------------------

int TCustomKovraMenu::VisibleItemCount() const { return items_.Count() == 0 ? -1 : items_.VisibleCount(); }

bool TCustomKovraMenu::isHeading(int position) const {
  const TKovraMenuItem* it = items_.GetVisibleItem(position - 1);
  return it && it->Separator();
}

QPoint TCustomKovraMenu::indexToPos(int position) const {
  if (position <= top_item_) return {0, 0};
  const int d = position - top_item_ - 1;
  if (IndexDirection == TIndexDirection::idRightDown) return {d % count_col_ + 1, d / count_col_ + 1};
  return {d / count_row_ + 1, d % count_row_ + 1};
}

int TCustomKovraMenu::PosToIndex(int col, int row) const {
  if (col <= 0 || row <= 0) return -1;
  const int p = IndexDirection == TIndexDirection::idRightDown ? col + count_col_ * (row - 1) + top_item_
                                                               : row + count_row_ * (col - 1) + top_item_;
  return p > std::max(0, VisibleItemCount()) ? -1 : p;
}

void TCustomKovraMenu::updateScrollFlags() {
  can_scroll_up_ = top_item_ > 0;
  can_scroll_down_ = top_item_ + PageSize() < std::max(0, VisibleItemCount());
}

void TCustomKovraMenu::focusCell(QPoint cell) {
  focused_ = cell;
  update();
}

void TCustomKovraMenu::SetTopItem(int n) {
  if (n < 0) n = 0;
  const int vis = std::max(0, VisibleItemCount());
  if (n + PageSize() > vis) n = vis - PageSize();
  if (n < 0) return;
  top_item_ = n;
  updateScrollFlags();
  update();
}

void TCustomKovraMenu::setItemIndex(int position) {
  const int vis = VisibleItemCount();
  if (vis <= 0) {
    item_index_ = std::max(1, position);
    return;
  }
  position = std::clamp(position, 1, vis);
  item_index_ = position;
  if (position > top_item_ && position <= top_item_ + PageSize()) {
    focusCell(indexToPos(position));
  } else if (position <= top_item_) {
    SetTopItem(position - 1);
    focusCell({1, 1});
  } else {
    SetTopItem(position - PageSize());
    focusCell({count_col_, count_row_});
  }
  if (const TKovraMenuItem* it = items_.GetVisibleItem(position - 1))
    setToolTip(it->Separator() ? QString()
                               : QString::fromStdString(it->HasHint() ? it->Hint() : it->Caption()));
}

int TCustomKovraMenu::NextItemIndex(int steps) {
  const int vis = std::max(0, VisibleItemCount());
  int p = item_index_ + steps;
  while (p <= vis && isHeading(p)) ++p;
  if (p > vis) {
    p = vis;
    while (p > 1 && isHeading(p)) --p;
    SetTopItem(top_item_ + steps);
  }
  return p;
}

int TCustomKovraMenu::PriorItemIndex(int steps) {
  const int vis = std::max(0, VisibleItemCount());
  int p = item_index_ - steps;
  while (p >= 1 && isHeading(p)) --p;
  if (p < 1) {
    p = 1;
    while (p < vis && isHeading(p)) ++p;
    if (top_item_ > 0) SetTopItem(top_item_ - steps);
  }
  return p;
}

void TCustomKovraMenu::SelectNextItem() { setItemIndex(NextItemIndex(1)); }
void TCustomKovraMenu::SelectPriorItem() { setItemIndex(PriorItemIndex(1)); }

// ---- activation ------------------------------------------------------------------------

void TCustomKovraMenu::testHitAction() {
  const int vis = VisibleItemCount();
  if (vis <= 0 || item_index_ > vis) return;
  TKovraMenuItem* it = items_.GetVisibleItem(item_index_ - 1);
  if (!it) return;
  if (!it->Enabled()) {
    RequestCloseByParent();
    return;
  }
  if (it->HasSubmenu()) {
    OpenSubmenu();
    return;
  }
  DoMenuAction(it->Action(), it);
}

void TCustomKovraMenu::DoMenuAction(int action, TKovraMenuItem* item) {
  RunningFlag running(action_running_);
  if (OnMenuAction) OnMenuAction(this, action, item);
}

void TCustomKovraMenu::loadSubmenuItems(TKovraMenuItem* from) {
  items_.BeginUpdate();
  items_.Clear();
  if (from) items_.Assign(from->Submenu());
  if (ShowSubMenuHeaders && from) {
    TKovraMenuItem* head = items_.InsertItem(0, from->Caption(), "", from->Action(), "");
    head->SetSeparator(true);
    head->SetAlign(TKovraMenuItemAlign::malLeft);
  }
  items_.EndUpdate();
  items_.RebuildVisibleList();
}

TCustomKovraMenu* TCustomKovraMenu::OpenSubmenu() {
  if (child_) delete child_.data();
  TKovraMenuItem* selected = items_.GetVisibleItem(item_index_ - 1);
  auto* c = new TCustomKovraMenu(parentWidget());
  c->setFont(font());
  c->font_height_ = font_height_;
  c->ImageList = ImageList;
  c->parent_menu_ = this;
  c->SetCountCol(1);
  c->loadSubmenuItems(selected);
  c->SetAutoRows(true);
  const int pt = font().pointSize() > 0 ? font().pointSize() : (font().pixelSize() * 3 / 4);
  c->move(x() + 3 * pt + 5, y() + 3 * pt);
  int widest = 0;
  for (int i = 0; i < c->items_.VisibleCount(); ++i)
    widest = std::max(widest, fontMetrics().horizontalAdvance(
                                  QString::fromStdString(c->items_.GetVisibleItem(i)->Caption())));
  c->resize(widest + 120, c->height());
  c->adjustAutoSize();
  c->OnMenuAction = OnMenuAction;
  c->colors_.Assign(&colors_);
  if (OnSelectCell) c->OnSelectCell = OnSelectCell;
  c->show();
  c->raise();
  c->setFocus();
  c->setItemIndex(2);
  child_ = c;
  setEnabled(false);
  return c;
}

void TCustomKovraMenu::CloseSubmenu() {
  if (child_) delete child_.data();
  setEnabled(true);
  setFocus();
}

void TCustomKovraMenu::RequestCloseByParent() {
  if (parent_menu_) QApplication::postEvent(parent_menu_, new QEvent(kCmCloseChildMenu));
}

bool TCustomKovraMenu::CloseSubmenus() {
  for (int round = 0; round < 20 && child_; ++round) {
    TCustomKovraMenu* deepest = child_;
    while (deepest->child_) deepest = deepest->child_;
    deepest->parent_menu_->CloseSubmenu();
  }
  return !child_;
}

bool TCustomKovraMenu::OpenItemByIndexPath(TKovraMenuItem* item) {
  if (!item || item->IndexText().empty() || !CloseSubmenus()) return false;
  const std::string path = item->IndexText();
  if (path.back() != '.') return false;
  std::vector<int> numbers;
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t dot = path.find('.', start);
    const std::string part = path.substr(start, dot - start);
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return false;
    numbers.push_back(std::stoi(part));
    start = dot + 1;
  }
  TCustomKovraMenu* current = this;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i] + (i > 0 ? 1 : 0);  // the child's heading row
    if (n > current->VisibleItemCount()) return false;
    current->setItemIndex(n);
    TKovraMenuItem* it = current->items_.GetVisibleItem(n - 1);
    if (!it || !it->Enabled()) return false;
    if (it->HasSubmenu() && i + 1 < numbers.size()) current = current->OpenSubmenu();
  }
  return true;
}

TKovraMenuItem* TCustomKovraMenu::FindItemByAction(int action, bool report) {
  TKovraMenuItem* it = items_.FindByAction(action);
  if (!it && report)
    platform::show_message(platform::kInfoCaption, "Položka menu " + std::to_string(action) + " nenalezena.", 'I');
  return it;
}

void TCustomKovraMenu::EnableItemByAction(int action) {
  if (TKovraMenuItem* it = FindItemByActionQuiet(action)) {
    it->SetEnabled(true);
    it->SetSubmenuEnabled(true);
  }
}

void TCustomKovraMenu::DisableItemByAction(int action) {
  if (TKovraMenuItem* it = FindItemByActionQuiet(action)) {
    it->SetEnabled(false);
    it->SetSubmenuEnabled(false);
  }
}

void TCustomKovraMenu::DeleteItemByAction(int action) {
  if (TKovraMenuItem* it = FindItemByActionQuiet(action)) it->GetOwnerCollection()->DeleteItemsByAction(action);
}

void TCustomKovraMenu::RefreshChain() {
  if (parent_menu_) loadSubmenuItems(parent_menu_->items_.GetVisibleItem(parent_menu_->item_index_ - 1));
  update();
  if (child_) child_->RefreshChain();
}

void TCustomKovraMenu::FitWidthToCaptions() {
  int widest = 0;
  for (int i = 0; i < items_.Count(); ++i)
    widest = std::max(widest, fontMetrics().horizontalAdvance(QString::fromStdString(items_.Items(i)->Caption())));
  resize(widest + 120, height());
}

// ---- selection and scrolling -----------------------------------------------------------------

bool TCustomKovraMenu::SelectCell(int col, int row) {
  bool can = true;
  if (OnSelectCell) OnSelectCell(col, row, can);
  bool answer = false;
  if (!can || action_running_ || child_) {
    answer = false;
  } else if (col >= 1 && col <= count_col_ && row >= 1 && row <= count_row_) {
    scroll_dir_ = 0;
    answer = PosToIndex(col, row) != -1;
  } else {
    scroll_dir_ = 0;
    if (col == 1 && row == 0 && can_scroll_up_) scroll_dir_ = -1;
    if (col == count_col_ && row == count_row_ + 1 && can_scroll_down_) scroll_dir_ = 1;
  }
  if (scroll_dir_ != 0) {
    if (!scroll_timer_->isActive()) scroll_timer_->start(kFirstInterval);
  } else {
    scroll_timer_->stop();
    scroll_steps_ = 0;
  }
  return answer;
}

void TCustomKovraMenu::ScrollTick() {
  scroll_timer_->stop();
  const int before = top_item_;
  SetTopItem(top_item_ + scroll_dir_);
  ++scroll_steps_;
  if (top_item_ == before) {
    scroll_dir_ = 0;
    return;
  }
  setItemIndex(item_index_ + scroll_dir_);
  int interval = scroll_timer_->interval();
  if (scroll_steps_ < 2) interval = kFirstInterval;
  else if (interval >= 16) interval -= 10;
  scroll_timer_->start(interval);
}

int TCustomKovraMenu::ScrollInterval() const { return scroll_timer_->interval(); }
bool TCustomKovraMenu::ScrollTimerActive() const { return scroll_timer_->isActive(); }

// ---- input --------------------------------------------------------------------------------

void TCustomKovraMenu::activateNumber(int n) {
  const int position = n + (parent_menu_ ? 1 : 0);
  if (position > VisibleItemCount()) return;
  setItemIndex(position);
  testHitAction();
}

void TCustomKovraMenu::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: testHitAction(); break;
    case Qt::Key_Escape: RequestCloseByParent(); break;
    case Qt::Key_PageUp: setItemIndex(PriorItemIndex(count_row_)); break;
    case Qt::Key_PageDown: setItemIndex(NextItemIndex(count_row_)); break;
    case Qt::Key_Home: {
      int p = 1;
      while (p < VisibleItemCount() && isHeading(p)) ++p;
      setItemIndex(p);
      break;
    }
    case Qt::Key_End: {
      int p = VisibleItemCount();
      while (p > 1 && isHeading(p)) --p;
      setItemIndex(p);
      break;
    }
    case Qt::Key_Left:
    case Qt::Key_Up: SelectPriorItem(); break;
    case Qt::Key_Right:
    case Qt::Key_Down: SelectNextItem(); break;
    default:
      if (k >= Qt::Key_1 && k <= Qt::Key_9) activateNumber(k - Qt::Key_0);
      else if (k >= Qt::Key_A && k <= Qt::Key_Z) activateNumber(k - Qt::Key_A + 10);
      else {
        QWidget::keyPressEvent(e);
        return;
      }
  }
  e->accept();
}

void TCustomKovraMenu::mousePressEvent(QMouseEvent* e) {
  CanMouseUp = false;
  if (!hasFocus()) {
    setFocus(Qt::MouseFocusReason);
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  const QPoint cell = CellAt(e->position().toPoint());
  if (SelectCell(cell.x(), cell.y())) {
    setItemIndex(PosToIndex(cell.x(), cell.y()));
    testHitAction();
  }
}

void TCustomKovraMenu::mouseReleaseEvent(QMouseEvent* e) {
  if (scroll_dir_ != 0) {
    scroll_dir_ = 0;
    scroll_timer_->stop();
    scroll_steps_ = 0;
  }
  if (e->button() != Qt::LeftButton || !CanMouseUp) return;
  const QPoint cell = CellAt(e->position().toPoint());
  if (cell.y() >= 1 && cell.y() <= count_row_ && PosToIndex(cell.x(), cell.y()) != -1) testHitAction();
}

void TCustomKovraMenu::mouseMoveEvent(QMouseEvent* e) {
  const QPoint cell = CellAt(e->position().toPoint());
  if (cell == focused_ && scroll_dir_ == 0) return;
  if (SelectCell(cell.x(), cell.y())) setItemIndex(PosToIndex(cell.x(), cell.y()));
}

void TCustomKovraMenu::wheelEvent(QWheelEvent* e) {
  if (e->angleDelta().y() > 0) SelectPriorItem();
  else if (e->angleDelta().y() < 0) SelectNextItem();
  e->accept();
}

void TCustomKovraMenu::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  update();
}

void TCustomKovraMenu::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  raise();
  update();
}

bool TCustomKovraMenu::event(QEvent* e) {
  if (e->type() == kCmControlChange) {
    AdjustAutoRows();
    updateScrollFlags();
    update();
    return true;
  }
  if (e->type() == kCmCloseChildMenu) {
    CloseSubmenu();
    return true;
  }
  return QWidget::event(e);
}

// ---- painting -------------------------------------------------------------------------------

void TCustomKovraMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (ShowMenuFrame) {
    p.fillRect(rect(), colors_.Normal.Background);
  }
  for (int r = 1; r <= count_row_; ++r)
    for (int c = 1; c <= count_col_; ++c) paintTile(p, c, r);
  // The scroll icons in the border.
  auto arrow = [&](QRect r, bool up, bool pressed) {
    p.setPen(pressed ? palette().color(QPalette::Dark) : palette().color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    const QPoint c = r.center();
    QPolygon tri;
    if (up) tri << QPoint(c.x() - 4, c.y() + 2) << QPoint(c.x() + 4, c.y() + 2) << QPoint(c.x(), c.y() - 2);
    else tri << QPoint(c.x() - 4, c.y() - 2) << QPoint(c.x() + 4, c.y() - 2) << QPoint(c.x(), c.y() + 2);
    p.setBrush(palette().color(QPalette::WindowText));
    p.drawPolygon(tri);
    p.setBrush(Qt::NoBrush);
  };
  if (can_scroll_up_) arrow(CellRect(1, 0), true, scroll_dir_ == -1);
  if (can_scroll_down_) arrow(CellRect(count_col_, count_row_ + 1), false, scroll_dir_ == 1);
  if (ShowMenuFrame) {
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}

void TCustomKovraMenu::paintTile(QPainter& p, int col, int row) {
  const QRect cell = CellRect(col, row);
  if (col > 1) {
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(cell.topLeft(), cell.bottomLeft());
  }
  if (col < count_col_) {
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(cell.right() - 1, cell.top(), cell.right() - 1, cell.bottom());
  }
  const int position = PosToIndex(col, row);
  if (position < 1) return;
  const TKovraMenuItem* it = items_.GetVisibleItem(position - 1);
  if (!it) return;
  const QRect m = cell.adjusted(2, 0, -2, 0);
  const bool selected = position == item_index_;
  const bool focused = selected && hasFocus();
  QFont f = font();
  if (it->Separator()) {
    p.fillRect(m, colors_.Caption.Background);
    if (colors_.CaptionLine) {
      const int y = m.center().y();
      p.setPen(palette().color(QPalette::Dark));
      p.drawLine(m.left() + 2, y, m.right() - 2, y);
      p.setPen(palette().color(QPalette::Light));
      p.drawLine(m.left() + 2, y + 1, m.right() - 2, y + 1);
    }
    f.setBold(true);
    p.setFont(f);
    const QString text = QString::fromStdString(it->Caption());
    const int tw = p.fontMetrics().horizontalAdvance(text);
    int left = m.left() + 5;
    if (it->Align() == TKovraMenuItemAlign::malRight) left = m.right() - tw - 15;
    if (it->Align() == TKovraMenuItemAlign::malCenter) left = m.left() + (m.width() - tw) / 2 - 5;
    const QRect l(left, m.top() + 3, tw + 10, m.height() - 3);
    if (colors_.Style3d) {
      p.setPen(colors_.Caption3d);
      p.drawText(l.translated(6, 1), Qt::AlignLeft | Qt::AlignTop, text);
    }
    p.setPen(colors_.Caption.Foreground);
    p.drawText(l.translated(5, 0), Qt::AlignLeft | Qt::AlignTop, text);
    return;
  }
  const TItemColor& c = !selected ? colors_.Normal : focused ? colors_.Focused : colors_.Selected;
  const QRect e(m.left() + 1, m.top() + 1, 20, 19);
  const QRect g(m.right() - 20, m.top() + 1, 20, 19);
  const bool picture = it->HasImage() && ImageList && it->ImageIndex() < static_cast<int>(ImageList->size());
  const QRect h(picture ? e.right() + 2 : m.left() + 1, m.top(), m.right() - (picture ? e.right() + 2 : m.left() + 1),
                m.height());
  p.fillRect(h, c.Background);
  const QString text = QStringLiteral("%1.  %2").arg(QString(QLatin1Char(NumberToHotKey(it->logicalIndex()))),
                                                      QString::fromStdString(it->Caption()));
  const QPoint at(e.right() + 4, m.top() + 3);
  const QRect tr(at, QSize(g.left() + 7 - at.x(), m.height() - 3));
  p.setFont(f);
  if (!it->Enabled()) {
    p.setPen(palette().color(QPalette::Light));
    p.drawText(tr, Qt::AlignLeft | Qt::AlignTop, text);
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(selected ? tr : tr.translated(-1, -1), Qt::AlignLeft | Qt::AlignTop, text);
  } else {
    p.setPen(c.Foreground);
    p.drawText(tr, Qt::AlignLeft | Qt::AlignTop, text);
  }
  if (picture) {
    p.fillRect(QRect(m.left(), m.top(), 21, m.height()), colors_.Normal.Background);
    if (focused) {
      p.setPen(Qt::gray);
      p.drawLine(e.topRight(), e.bottomRight());
      p.drawLine(e.bottomLeft(), e.bottomRight());
      p.setPen(Qt::white);
      p.drawLine(e.topLeft(), e.topRight());
      p.drawLine(e.topLeft(), e.bottomLeft());
    }
    (*ImageList)[static_cast<std::size_t>(it->ImageIndex())].paint(&p, QRect(m.left() + 3, m.top() + 2, 16, 16));
  }
  if (it->HasSubmenu() || it->ImageIndex() == -2) {
    p.setPen(Qt::NoPen);
    p.setBrush(it->Enabled() ? (selected ? c.Foreground : palette().color(QPalette::WindowText))
                             : palette().color(QPalette::Disabled, QPalette::Text));
    const QPoint ctr = g.center();
    p.drawPolygon(QPolygon({ctr + QPoint(-3, -5), ctr + QPoint(3, 0), ctr + QPoint(-3, 5)}));
    p.setBrush(Qt::NoBrush);
  }
}

}  // namespace ui
