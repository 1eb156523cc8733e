/*
 * Draws and drives a tiled, scrollable menu widget whose entries can open further menus of the
 * same class. Positions are 1-based over the visible items, the item list is read 0-based, and
 * top_item_ counts the items scrolled off ahead of the page. Mouse, wheel and keys move the
 * selection through setItemIndex, and testHitAction opens a submenu or calls OnMenuAction. Open
 * menus form a chain through parent_menu_ and child_, the parent being disabled meanwhile. A
 * component resource file can also fill the menu; it is checked in full before the widget changes.
 */
#include "ui/menu/TKMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "ui/menu/component_stream.h"

namespace ui {

namespace {
// Milliseconds before the first auto-scroll step, and again before the second; ScrollTick shortens
// the wait from there.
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

// An open submenu has the same Qt parent as this menu, not this menu itself, so Qt would not
// delete it along with this one.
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

// Ignored while auto_rows_ is on, because the row count is then derived from the items.
// SetAutoRows(true) followed by SetCountRow(5) therefore leaves the computed count.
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

// Sets the row count to the visible items divided by the columns, rounded up: 7 items in 2 columns
// give 4 rows. auto_rows_max_ caps this unless it is -1, and an empty menu still gets one row.
void TCustomKovraMenu::AdjustAutoRows() {
  items_.RebuildVisibleList();
  if (!auto_rows_ || !parentWidget() || count_col_ <= 0) return;
  // VisibleItemCount returns -1 when the collection is empty, as opposed to 0 when items exist but
  // are hidden, so arithmetic on it clamps first.
  const int vis = std::max(0, VisibleItemCount());
  int rows = vis / count_col_ + (vis % count_col_ ? 1 : 0);
  if (auto_rows_max_ != -1 && auto_rows_max_ < rows) rows = auto_rows_max_;
  rows = std::max(rows, 1);
  if (rows == count_row_) return;
  // The selection is parked at 1 during the relayout, because adjustAutoSize calls
  // keepSelectionVisible, which could otherwise move it. setItemIndex then restores it against the
  // new page size.
  const int kept = item_index_;
  item_index_ = 1;
  count_row_ = rows;
  adjustAutoSize();
  setItemIndex(kept);
}

// Brings size, scroll flags and focus cell in line with the current counts. It does nothing
// without a parent widget, which is also the case when the constructor calls it for a parentless
// menu.
void TCustomKovraMenu::adjustAutoSize() {
  if (!parentWidget()) return;
  if (AutoSize) {
    // Half a tile is kept above and below the rows for the scroll strips. With a tile of 17 and 3
    // rows the height is 2 * 8 + 51 = 67; the halving is done in integers.
    const int t = tileHeight();
    resize(width(), 2 * (t / 2) + t * count_row_);
  }
  updateScrollFlags();
  // Posted, not sent, so the parent reacts after the present layout change has finished.
  QApplication::postEvent(parentWidget(), new QEvent(kCmControlChange));
  keepSelectionVisible();
  update();
}

void TCustomKovraMenu::keepSelectionVisible() {
  if (item_index_ > count_col_ * count_row_) setItemIndex(top_item_);
  else focusCell(indexToPos(item_index_));
}

// Cells are 1-based. Rows 0 and count_row_ + 1 stand for the top and bottom border strips, where
// paintEvent puts the scroll arrows. Columns share the width in integers, so 200 pixels over 3
// columns give 66 each and leave 2 unused at the right.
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

// Reverse of CellRect. The column is clamped into the grid, but the row may come out as 0 or
// count_row_ + 1, which SelectCell reads as a hit on a scroll strip. With a border of 8 and a tile
// of 17, y = 7 is row 0, y = 8 is row 1 and y = 25 is row 2.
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

// Gives {0, 0} for positions scrolled off ahead of the page; there is no check past its end. With
// 2 columns, 3 rows and top_item_ 0, position 4 lies at column 2, row 2 when filling rightwards,
// and at column 2, row 1 when filling downwards.
QPoint TCustomKovraMenu::indexToPos(int position) const {
  if (position <= top_item_) return {0, 0};
  const int d = position - top_item_ - 1;
  if (IndexDirection == TIndexDirection::idRightDown) return {d % count_col_ + 1, d / count_col_ + 1};
  return {d / count_row_ + 1, d % count_row_ + 1};
}

// Reverse of indexToPos, giving -1 for a cell with no item. The upper bound is the item count and
// not the page, so a row below the grid can still map to an item of the next page; callers check
// the row themselves.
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

// Clamps so that the last page stays full: with 10 visible items and a page of 4, asking for 9
// gives 6. The selection is not touched, so callers move it separately.
void TCustomKovraMenu::SetTopItem(int n) {
  if (n < 0) n = 0;
  const int vis = std::max(0, VisibleItemCount());
  if (n + PageSize() > vis) n = vis - PageSize();
  if (n < 0) return;
  top_item_ = n;
  updateScrollFlags();
  update();
}

// Selects a position and scrolls just far enough to show it. With a page of 4 and top_item_ 0,
// position 6 sets the top to 2, showing 3 to 6 with the last cell focused. A position above the
// page becomes its first cell.
void TCustomKovraMenu::setItemIndex(int position) {
  const int vis = VisibleItemCount();
  if (vis <= 0) {
    // With nothing visible there is no upper bound to clamp to, so the wish is kept, at least 1,
    // until a later call finds items.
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
  // The tooltip follows the selection: the hint if there is one, else the caption, and none for a
  // heading.
  if (const TKovraMenuItem* it = items_.GetVisibleItem(position - 1))
    setToolTip(it->Separator() ? QString()
                               : QString::fromStdString(it->HasHint() ? it->Hint() : it->Caption()));
}

// Finds the selectable position after the current one, skipping headings, and leaves the selecting
// to the caller. It may scroll as a side effect, though. Past the end it falls back to the last
// entry that is not a heading: at 8 of 10, five steps give 10.
int TCustomKovraMenu::NextItemIndex(int steps) {
  const int vis = std::max(0, VisibleItemCount());
  int p = item_index_ + steps;
  while (p <= vis && isHeading(p)) ++p;
  if (p > vis) {
    p = vis;
    while (p > 1 && isHeading(p)) --p;
    // Headings after the last selectable entry can't be reached by selection, so the page is
    // scrolled on its own to reveal them.
    SetTopItem(top_item_ + steps);
  }
  return p;
}

// Mirror of NextItemIndex. With a heading at position 1, going back from 2 passes 1, falls below
// the start and comes forward to 2 again.
int TCustomKovraMenu::PriorItemIndex(int steps) {
  const int vis = std::max(0, VisibleItemCount());
  int p = item_index_ - steps;
  while (p >= 1 && isHeading(p)) --p;
  if (p < 1) {
    p = 1;
    while (p < vis && isHeading(p)) ++p;
    // Position 2 already counts as on the page when top_item_ is 1, so setItemIndex would not
    // scroll. This step is what brings the heading above it back into view.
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
  // A disabled entry runs nothing; inside a submenu, hitting it asks the parent to close that
  // submenu. In the topmost menu the request has no effect.
  if (!it->Enabled()) {
    RequestCloseByParent();
    return;
  }
  // An entry with a submenu opens it, and its own action is not run.
  if (it->HasSubmenu()) {
    OpenSubmenu();
    return;
  }
  DoMenuAction(it->Action(), it);
}

void TCustomKovraMenu::DoMenuAction(int action, TKovraMenuItem* item) {
  // While the flag is set SelectCell refuses cells, so mouse events that arrive during the
  // handler, for example while it shows a dialog, can't select or activate an entry.
  RunningFlag running(action_running_);
  if (OnMenuAction) OnMenuAction(this, action, item);
}

// Replaces this menu's items with the submenu of the given entry. A null entry leaves the list
// empty.
void TCustomKovraMenu::loadSubmenuItems(TKovraMenuItem* from) {
  items_.BeginUpdate();
  items_.Clear();
  if (from) items_.Assign(from->Submenu());
  if (ShowSubMenuHeaders && from) {
    // The heading repeats the parent's caption at position 1 and shifts the real entries by one.
    // OpenSubmenu, activateNumber and OpenItemByIndexPath all count on that shift.
    TKovraMenuItem* head = items_.InsertItem(0, from->Caption(), "", from->Action(), "");
    head->SetSeparator(true);
    head->SetAlign(TKovraMenuItemAlign::malLeft);
  }
  items_.EndUpdate();
  items_.RebuildVisibleList();
}

// Opens the submenu of the selected entry and hands it focus. A submenu already open is deleted
// first, so a menu has at most one child.
TCustomKovraMenu* TCustomKovraMenu::OpenSubmenu() {
  if (child_) delete child_.data();
  TKovraMenuItem* selected = items_.GetVisibleItem(item_index_ - 1);
  // The child shares this menu's parent widget instead of being nested in it, so it can extend
  // beyond this menu's edges and stays enabled when this one is disabled.
  auto* c = new TCustomKovraMenu(parentWidget());
  c->setFont(font());
  c->font_height_ = font_height_;
  c->ImageList = ImageList;
  c->parent_menu_ = this;
  c->SetCountCol(1);
  c->loadSubmenuItems(selected);
  // Done after loading, so that the row count is worked out from the submenu's own items.
  c->SetAutoRows(true);
  // Qt reports a point size of -1 for a font set in pixels, so three quarters of the pixel size is
  // used instead. A 13 pixel font gives 9, moving the child 32 right and 27 down.
  const int pt = font().pointSize() > 0 ? font().pointSize() : (font().pixelSize() * 3 / 4);
  c->move(x() + 3 * pt + 5, y() + 3 * pt);
  // The width is taken from the widest caption plus a fixed allowance, since paintTile also draws
  // the picture column, the hotkey prefix and the submenu arrow in the same tile.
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
  // Position 2 is the first entry below the heading; setItemIndex clamps it to 1 if there is one
  // row.
  c->setItemIndex(2);
  child_ = c;
  // Keeps keys and mouse away from this menu while the child is open. CloseSubmenu lifts it.
  setEnabled(false);
  return c;
}

// Closes the whole chain below this menu, since the child's destructor deletes its own child in
// turn. Enabling must come before setFocus, because a disabled widget does not accept focus.
void TCustomKovraMenu::CloseSubmenu() {
  if (child_) delete child_.data();
  setEnabled(true);
  setFocus();
}

void TCustomKovraMenu::RequestCloseByParent() {
  // The request is posted because it usually comes from within the submenu's own key or mouse
  // handler, and the parent answers it by deleting that submenu. A direct call would destroy the
  // object whose method is still running.
  if (parent_menu_) QApplication::postEvent(parent_menu_, new QEvent(kCmCloseChildMenu));
}

// Closes from the deepest menu upwards, one per round, so each parent is enabled again in turn.
// The limit of 20 rounds bounds the loop, and the result tells whether no submenu is left open.
bool TCustomKovraMenu::CloseSubmenus() {
  for (int round = 0; round < 20 && child_; ++round) {
    TCustomKovraMenu* deepest = child_;
    while (deepest->child_) deepest = deepest->child_;
    deepest->parent_menu_->CloseSubmenu();
  }
  return !child_;
}

// Walks the entry's index path from this menu, opening submenus on the way, and leaves the last
// entry selected. The path "2.3." selects position 2 here, opens its submenu and selects position
// 4 there, one further because of the heading. Failing at a deeper level leaves the menus opened
// so far on screen.
bool TCustomKovraMenu::OpenItemByIndexPath(TKovraMenuItem* item) {
  if (!item || item->IndexText().empty() || !CloseSubmenus()) return false;
  const std::string path = item->IndexText();
  // The closing dot is required, and it also guarantees that each find below succeeds.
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
    // The last number only selects its entry; a submenu it may have stays closed.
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

// The entry's submenu is switched along with it. A number that no entry carries is ignored without
// a message.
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

// Reloads each open submenu from its parent's selected entry, working from this menu down, because
// a child must read a list that is already current. It depends on the parent's selection still
// being the entry that opened the child.
void TCustomKovraMenu::RefreshChain() {
  if (parent_menu_) loadSubmenuItems(parent_menu_->items_.GetVisibleItem(parent_menu_->item_index_ - 1));
  update();
  if (child_) child_->RefreshChain();
}

// ---- selection and scrolling -----------------------------------------------------------------

bool TCustomKovraMenu::SelectCell(int col, int row) {
  bool can = true;
  // The handler can veto a cell by clearing can; border strips are passed to it as well.
  if (OnSelectCell) OnSelectCell(col, row, can);
  bool answer = false;
  // No cell is accepted while an action runs or a submenu is open.
  if (!can || action_running_ || child_) {
    answer = false;
  } else if (col >= 1 && col <= count_col_ && row >= 1 && row <= count_row_) {
    scroll_dir_ = 0;
    answer = PosToIndex(col, row) != -1;
  } else {
    // Scrolling starts just where paintEvent draws the arrows: above the first column for up,
    // below the last column for down, and in either case only if there is more to show.
    scroll_dir_ = 0;
    if (col == 1 && row == 0 && can_scroll_up_) scroll_dir_ = -1;
    if (col == count_col_ && row == count_row_ + 1 && can_scroll_down_) scroll_dir_ = 1;
  }
  if (scroll_dir_ != 0) {
    // A running timer is left alone, so moving the mouse within the arrow does not reset the speed
    // reached.
    if (!scroll_timer_->isActive()) scroll_timer_->start(kFirstInterval);
  } else {
    scroll_timer_->stop();
    scroll_steps_ = 0;
  }
  return answer;
}

// Scrolls by one item and speeds up. The waits run 105, 105, 95, 85 and so on down to 15, where
// the check against 16 stops the shortening.
void TCustomKovraMenu::ScrollTick() {
  scroll_timer_->stop();
  const int before = top_item_;
  SetTopItem(top_item_ + scroll_dir_);
  ++scroll_steps_;
  // The end of the list is reached, so the timer is not started again.
  if (top_item_ == before) {
    scroll_dir_ = 0;
    return;
  }
  // Moving the selection along with the page keeps it in the same cell on screen.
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
  // Keys count entries without the heading row, so in a submenu 1 selects position 2.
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
    // Page keys move by the number of rows, which in a menu of several columns is less than a full
    // page.
    case Qt::Key_PageUp: setItemIndex(PriorItemIndex(count_row_)); break;
    case Qt::Key_PageDown: setItemIndex(NextItemIndex(count_row_)); break;
    // Home and End skip headings at their end of the list, unless there is nothing but headings.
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
      // Digits stand for 1 to 9 and letters continue from there: A is 10, Z is 35.
      if (k >= Qt::Key_1 && k <= Qt::Key_9) activateNumber(k - Qt::Key_0);
      else if (k >= Qt::Key_A && k <= Qt::Key_Z) activateNumber(k - Qt::Key_A + 10);
      else {
        // Returning here skips the accept below, so keys the menu has no use for go the base
        // class's way.
        QWidget::keyPressEvent(e);
        return;
      }
  }
  e->accept();
}

void TCustomKovraMenu::mousePressEvent(QMouseEvent* e) {
  // The press itself activates, so the release that follows must not do it again.
  // mouseReleaseEvent acts only if CanMouseUp has been set from elsewhere in the meantime.
  CanMouseUp = false;
  // A click on an unfocused menu just takes the focus and activates nothing.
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
  // The row check is needed besides PosToIndex: with 1 column, 3 rows and 5 items, the bottom
  // strip is row 4, which would map to the hidden item 4.
  if (cell.y() >= 1 && cell.y() <= count_row_ && PosToIndex(cell.x(), cell.y()) != -1) testHitAction();
}

void TCustomKovraMenu::mouseMoveEvent(QMouseEvent* e) {
  const QPoint cell = CellAt(e->position().toPoint());
  // Moves within the focused cell are skipped, but not during auto-scroll, when SelectCell has to
  // see that the pointer has left the arrow in order to stop the timer.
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
  // With AutoSize the height is derived from the rows, so deriving rows from the height applies
  // only when it is off.
  if (RowsFollowHeight && !AutoSize) FitRowsToHeight();
  update();
}

// Fits as many whole tiles as the height allows between the borders: 100 pixels with borders of 8
// and tiles of 17 give 84 / 17 = 4 rows. The top is pulled back if the larger page would run past
// the last item, and the selection is then set again to bring it onto the page.
void TCustomKovraMenu::FitRowsToHeight() {
  const int rows = std::max(1, (height() - 2 * borderHeight()) / tileHeight());
  if (rows == count_row_) return;
  count_row_ = rows;
  const int vis = std::max(0, VisibleItemCount());
  if (top_item_ + PageSize() > vis) top_item_ = std::max(0, vis - PageSize());
  updateScrollFlags();
  setItemIndex(item_index_);
  update();
}

void TCustomKovraMenu::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  // Submenus overlap their parents as siblings, so the focused menu has to be lifted above the
  // others.
  raise();
  update();
}

// The sign is kept in font_height_, while the font gets the absolute value as its pixel size. Zero
// is ignored.
void TCustomKovraMenu::SetFontHeight(int height) {
  if (height == 0) return;
  font_height_ = height;
  QFont f = font();
  f.setPixelSize(std::abs(height));
  setFont(f);
  adjustAutoSize();
}

bool TCustomKovraMenu::event(QEvent* e) {
  if (e->type() == kCmControlChange) {
    AdjustAutoRows();
    updateScrollFlags();
    update();
    return true;
  }
  // Sent by a submenu through RequestCloseByParent; by now its own handler has returned and it can
  // be deleted.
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

// Paints one cell: the column dividers, then either a heading or an entry. Cells beyond the last
// item get the dividers alone.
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
    // The shadow goes first, one pixel right and down, so that the caption drawn next covers part
    // of it.
    if (colors_.Style3d) {
      p.setPen(colors_.Caption3d);
      p.drawText(l.translated(6, 1), Qt::AlignLeft | Qt::AlignTop, text);
    }
    p.setPen(colors_.Caption.Foreground);
    p.drawText(l.translated(5, 0), Qt::AlignLeft | Qt::AlignTop, text);
    return;
  }
  // The selected entry has two looks, depending on whether the menu has the focus.
  const TItemColor& c = !selected ? colors_.Normal : focused ? colors_.Focused : colors_.Selected;
  const QRect e(m.left() + 1, m.top() + 1, 20, 19);
  const QRect g(m.right() - 20, m.top() + 1, 20, 19);
  // An image index beyond the list is treated as no picture, so the entry is still drawn.
  const bool picture = it->HasImage() && ImageList && it->ImageIndex() < static_cast<int>(ImageList->size());
  // The highlight begins to the right of a picture, or covers the tile from the left when there is
  // none.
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
    // Disabled text looks engraved through a light copy one pixel below and to the right. On a
    // selected entry both copies coincide, so the relief disappears.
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
  // An ImageIndex of -2 draws the arrow even when the entry has no submenu.
  if (it->HasSubmenu() || it->ImageIndex() == -2) {
    p.setPen(Qt::NoPen);
    p.setBrush(it->Enabled() ? (selected ? c.Foreground : palette().color(QPalette::WindowText))
                             : palette().color(QPalette::Disabled, QPalette::Text));
    const QPoint ctr = g.center();
    p.drawPolygon(QPolygon({ctr + QPoint(-3, -5), ctr + QPoint(3, 0), ctr + QPoint(-3, 5)}));
    p.setBrush(Qt::NoBrush);
  }
}

// ---- loading from a component resource file -------------------------------------------

namespace {

// Menu files are a few kilobytes; anything far larger is not one.
constexpr std::int64_t kMaxMenuFileSize = 16 * 1024 * 1024;

// Ends the loading with the property's name in the message; LoadFromFile catches it and shows it
// to the user.
[[noreturn]] void bad_value(const std::string& name) {
  throw ComponentStreamError("vlastnost " + name + " má chybnou hodnotu");
}

bool as_bool(const StreamProperty& p) {
  if (p.value.kind != StreamValue::Kind::Boolean) bad_value(p.name);
  return p.value.boolean;
}

int as_int(const StreamProperty& p) {
  // The range is checked before narrowing, so a larger stored number is refused instead of
  // wrapping.
  if (p.value.kind != StreamValue::Kind::Integer || p.value.integer < INT32_MIN || p.value.integer > INT32_MAX)
    bad_value(p.name);
  return static_cast<int>(p.value.integer);
}

std::string as_text(const StreamProperty& p) {
  if (p.value.kind != StreamValue::Kind::String) bad_value(p.name);
  return p.value.text;
}

std::string as_ident(const StreamProperty& p) {
  if (p.value.kind != StreamValue::Kind::Ident) bad_value(p.name);
  return p.value.text;
}

// The system colours the stored forms name, on this platform's palette.
QColor system_color(int index) {
  const QPalette p;
  switch (index) {
    case 4: return p.color(QPalette::Window);                              // clMenu
    case 5: return p.color(QPalette::Base);                                // clWindow
    case 7: return p.color(QPalette::WindowText);                          // clMenuText
    case 8: return p.color(QPalette::Text);                                // clWindowText
    case 11: return p.color(QPalette::Inactive, QPalette::Mid);            // clInactiveBorder
    case 13: return p.color(QPalette::Highlight);                          // clHighlight
    case 14: return p.color(QPalette::HighlightedText);                    // clHighlightText
    case 15: return p.color(QPalette::Button);                             // clBtnFace
    case 16: return p.color(QPalette::Dark);                               // clBtnShadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);           // clGrayText
    case 18: return p.color(QPalette::ButtonText);                         // clBtnText
    case 19: return p.color(QPalette::Inactive, QPalette::WindowText);     // clInactiveCaptionText
    case 20: return p.color(QPalette::Light);                              // clBtnHighlight
    // Indexes without a case of their own, such as 0 for clScrollBar, get the window colour.
    default: return p.color(QPalette::Window);
  }
}

// A stored colour: 0x00BBGGRR, or a system colour with the high byte set.
QColor stored_color(std::int64_t value) {
  // System colours may be stored as negative numbers. Cutting to 32 bits turns -2147483635 into
  // 0x8000000D, that is index 13, the highlight.
  const auto v = static_cast<std::uint32_t>(value);
  if ((v & 0xFF000000u) == 0xFF000000u || (v & 0xFF000000u) == 0x80000000u) return system_color(static_cast<int>(v & 0xFF));
  // Red sits in the lowest byte: 0xF0CAA6 gives red A6, green CA and blue F0.
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// Accepts a number or a colour name. Names must match exactly, and an unknown one is refused
// instead of getting a default.
QColor as_color(const StreamProperty& p) {
  if (p.value.kind == StreamValue::Kind::Integer) return stored_color(p.value.integer);
  if (p.value.kind != StreamValue::Kind::Ident) bad_value(p.name);
  static constexpr std::pair<const char*, std::uint32_t> kNamed[] = {
      {"clBlack", 0x000000},     {"clMaroon", 0x000080},    {"clGreen", 0x008000},     {"clOlive", 0x008080},
      {"clNavy", 0x800000},      {"clPurple", 0x800080},    {"clTeal", 0x808000},      {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0},    {"clRed", 0x0000FF},       {"clLime", 0x00FF00},      {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},      {"clWhite", 0xFFFFFF},
      {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},  {"clCream", 0xF0FBFF},     {"clMedGray", 0xA4A0A0},
      {"clLtGray", 0xC0C0C0},    {"clDkGray", 0x808080},
      {"clScrollBar", 0xFF000000}, {"clBackground", 0xFF000001}, {"clActiveCaption", 0xFF000002},
      {"clInactiveCaption", 0xFF000003}, {"clMenu", 0xFF000004}, {"clWindow", 0xFF000005},
      {"clWindowFrame", 0xFF000006}, {"clMenuText", 0xFF000007}, {"clWindowText", 0xFF000008},
      {"clCaptionText", 0xFF000009}, {"clActiveBorder", 0xFF00000A}, {"clInactiveBorder", 0xFF00000B},
      {"clAppWorkSpace", 0xFF00000C}, {"clHighlight", 0xFF00000D}, {"clHighlightText", 0xFF00000E},
      {"clBtnFace", 0xFF00000F}, {"clBtnShadow", 0xFF000010}, {"clGrayText", 0xFF000011},
      {"clBtnText", 0xFF000012}, {"clInactiveCaptionText", 0xFF000013}, {"clBtnHighlight", 0xFF000014},
  };
  for (const auto& [name, value] : kNamed)
    if (p.value.text == name) return stored_color(value);
  bad_value(p.name);
}

// Declared ahead because apply_item and fill_items call each other for nested submenus.
void fill_items(TKovraMenuCollection& target, const StreamProperty& p);

void apply_item(TKovraMenuItem& item, const StreamProperty& p) {
  const std::string& n = p.name;
  if (n == "IndexText") item.SetIndexText(as_text(p));
  else if (n == "Caption") item.SetCaption(as_text(p));
  else if (n == "Separator") item.SetSeparator(as_bool(p));
  else if (n == "Submenu") fill_items(item.Submenu(), p);
  else if (n == "ImageIndex") item.SetImageIndex(as_int(p));
  else if (n == "Enabled") item.SetEnabled(as_bool(p));
  else if (n == "Visible") item.SetVisible(as_bool(p));
  else if (n == "Hint") item.SetHint(as_text(p));
  else if (n == "Action") item.SetAction(as_int(p));
  else if (n == "logicalIndex") item.SetLogicalIndex(as_int(p));
  else if (n == "Align") {
    const std::string a = as_ident(p);
    if (a == "malLeft") item.SetAlign(TKovraMenuItemAlign::malLeft);
    else if (a == "malRight") item.SetAlign(TKovraMenuItemAlign::malRight);
    else if (a == "malCenter") item.SetAlign(TKovraMenuItemAlign::malCenter);
    else bad_value(n);
  }
  // Properties of other versions of the item are passed over.
}

// Rebuilds the collection from the stored one, descending into submenus through apply_item. A
// refused value throws halfway and leaves target partly filled, so LoadFromFile has it work on
// LoadedMenu's collection and not on the menu's own.
void fill_items(TKovraMenuCollection& target, const StreamProperty& p) {
  if (p.value.kind != StreamValue::Kind::Collection) bad_value(p.name);
  target.BeginUpdate();
  target.Clear();
  for (const std::vector<StreamProperty>& props : p.value.items) {
    TKovraMenuItem* item = target.Add();
    for (const StreamProperty& ip : props) apply_item(*item, ip);
  }
  target.EndUpdate();
}

std::string read_menu_file(const std::string& file_name) {
  platform::SharedFile f;
  if (f.open_existing(file_name, platform::FileAccess::Read, platform::FileShare::Read) != platform::OpenError::None)
    throw ComponentStreamError("soubor nelze otevřít");
  const std::int64_t size = f.size();
  if (size < 0) throw ComponentStreamError("soubor nelze číst");
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxMenuFileSize) throw ComponentStreamError("soubor je příliš velký");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A read shorter than the reported size counts as a failure.
  if (f.read(bytes.data(), bytes.size()) != size) throw ComponentStreamError("soubor nelze číst");
  return bytes;
}

// What a file sets, gathered first so that a refused file changes nothing.
struct LoadedMenu {
  TKovraMenuCollection items;
  // Tells a file without Items, which keeps the present entries, from one with an empty list,
  // which clears them.
  bool items_set = false;
  TMenuListVisual colors;
  // Changes to the widget, held back with their values already converted and run later in the
  // file's order.
  std::vector<std::function<void(TCustomKovraMenu&)>> setters;
};

// Works on the part after the prefix: "Colors.Focused.Background" becomes "Focused.Background",
// which picks the member through kPairs. Names that match nothing are ignored.
void apply_color(TMenuListVisual& c, const StreamProperty& p) {
  static const std::pair<const char*, TItemColor TMenuListVisual::*> kPairs[] = {
      {"Normal", &TMenuListVisual::Normal},   {"Selected", &TMenuListVisual::Selected},
      {"Focused", &TMenuListVisual::Focused}, {"HotTrack", &TMenuListVisual::HotTrack},
      {"Caption", &TMenuListVisual::Caption},
  };
  const std::string rest = p.name.substr(std::string("Colors.").size());
  for (const auto& [name, member] : kPairs) {
    const std::string prefix = std::string(name) + ".";
    if (rest == prefix + "Background") (c.*member).Background = as_color(p);
    else if (rest == prefix + "Foreground") (c.*member).Foreground = as_color(p);
  }
  if (rest == "Caption3d") c.Caption3d = as_color(p);
  else if (rest == "Style3d") c.Style3d = as_bool(p);
  else if (rest == "CaptionLine") c.CaptionLine = as_bool(p);
}

void gather(LoadedMenu& m, const StreamProperty& p) {
  using M = TCustomKovraMenu;
  const std::string& n = p.name;
  // Values are converted in the lambda captures, that is while gathering, so a bad one throws
  // before any setter has run.
  auto set = [&m](std::function<void(M&)> f) { m.setters.push_back(std::move(f)); };
  if (n == "Items") {
    fill_items(m.items, p);
    m.items_set = true;
  } else if (n.starts_with("Colors.")) {
    apply_color(m.colors, p);
  } else if (n == "AutoSize") {
    set([v = as_bool(p)](M& c) { c.AutoSize = v; });
  } else if (n == "AutoRows") {
    set([v = as_bool(p)](M& c) { c.SetAutoRows(v); });
  } else if (n == "ShowSubMenuHeaders") {
    set([v = as_bool(p)](M& c) { c.ShowSubMenuHeaders = v; });
  } else if (n == "AutoRowsMax") {
    set([v = as_int(p)](M& c) { c.SetAutoRowsMax(v); });
  } else if (n == "HotTrackTime") {
    set([v = as_int(p)](M& c) { c.HotTrackTime = v; });
  } else if (n == "CountCol") {
    set([v = as_int(p)](M& c) { c.SetCountCol(v); });
  } else if (n == "CountRow") {
    set([v = as_int(p)](M& c) { c.SetCountRow(v); });
  } else if (n == "IndexDirection") {
    const std::string d = as_ident(p);
    if (d != "idRightDown" && d != "idDownRight") bad_value(n);
    set([right = d == "idRightDown"](M& c) {
      c.IndexDirection = right ? TIndexDirection::idRightDown : TIndexDirection::idDownRight;
    });
  } else if (n == "SourceFile") {
    set([v = as_text(p)](M& c) { c.SourceFile = v; });
  } else if (n == "Generovat") {
    set([v = as_bool(p)](M& c) { c.Generovat = v; });
  } else if (n == "CanMouseUp") {
    set([v = as_bool(p)](M& c) { c.CanMouseUp = v; });
  } else if (n == "ShowMenuFrame") {
    set([v = as_bool(p)](M& c) { c.ShowMenuFrame = v; });
  } else if (n == "Visible") {
    set([v = as_bool(p)](M& c) { c.setVisible(v); });
  } else if (n == "Left" || n == "Top" || n == "Width" || n == "Height") {
    // Sizes are limited to 0 to 32767; Left and Top may be any int, including negative ones.
    const int v = as_int(p);
    if ((n == "Width" || n == "Height") && (v < 0 || v > 32767)) bad_value(n);
    set([n, v](M& c) {
      // Each setter changes one side of the current geometry, so the four can come in any order.
      // The name is captured by copy because the parsed component no longer exists when the
      // setters run.
      QRect g = c.geometry();
      if (n == "Left") g.moveLeft(v);
      else if (n == "Top") g.moveTop(v);
      else if (n == "Width") g.setWidth(v);
      else g.setHeight(v);
      c.setGeometry(g);
    });
  } else if (n == "Font.Name") {
    set([v = as_text(p)](M& c) {
      QFont f = c.font();
      f.setFamily(QString::fromStdString(v));
      c.setFont(f);
    });
  }
  // The rest (event handlers, the image list's and pop-up menu's names, the
  // font's character set ...) name things of the form, not of the menu.
}

}  // namespace

// Works in two phases: everything is parsed into m, and the menu is changed only once that has
// succeeded. On failure the user gets a message, the result is false and the menu stays as it was.
bool TCustomKovraMenu::LoadFromFile(const std::string& file_name) {
  LoadedMenu m;
  int font_height = font_height_;
  try {
    const StreamComponent root = ReadComponentResource(read_menu_file(file_name));
    // Starts from the present colours, so those the file does not mention are kept.
    m.colors.Assign(&colors_);
    for (const StreamProperty& p : root.properties) {
      // Held apart from the setters because the font height is applied before them, so layout
      // changes they cause already use the new tiles. Zero and anything beyond 200 either way is
      // refused.
      if (p.name == "Font.Height") {
        font_height = as_int(p);
        if (font_height == 0 || font_height < -200 || font_height > 200) bad_value(p.name);
      } else {
        gather(m, p);
      }
    }
  } catch (const ComponentStreamError& e) {
    platform::show_message(platform::kInfoCaption, "Menu ze souboru " + file_name + " nelze načíst: " + e.what() + ".",
                           'E');
    return false;
  }
  colors_.Assign(&m.colors);
  if (font_height != font_height_) {
    // The tiles are laid out by the font's height, as the forms stored it.
    font_height_ = font_height;
    QFont f = font();
    f.setPixelSize(std::abs(font_height));
    setFont(f);
  }
  if (m.items_set) items_.Assign(m.items);
  // The items are in place by now, so SetAutoRows and the like compute from the new list. File
  // order counts: a CountRow after AutoRows was switched on has no effect.
  for (const auto& set : m.setters) set(*this);
  // As after loading a form.
  AdjustAutoRows();
  // The old selection and scroll position belonged to the previous list, so both go back to the
  // start before the final sizing.
  setItemIndex(1);
  SetTopItem(0);
  adjustAutoSize();
  return true;
}

}  // namespace ui
