/*
 * Runs one in-place edit at a time and maps rows to viewport rectangles. Keys and double clicks
 * lead to EditNode, which gets a link from the creation hook and keeps it in link_ beside the
 * edited node and column; the three are set and cleared together as an edit starts and finishes.
 * Ending, cancelling, starting another edit or moving to another row releases the link, while
 * scrolling hands it a new rectangle. SetNodeValue stores a value in the node data, marks it
 * changed and has the row redrawn.
 */
#include "filings/jmhz/forms/PropertyTree.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <exception>

#include "platform/dialogs/dialog_host.h"

namespace pel::filings::jmhz::forms {

TPropertyTree::TPropertyTree(QWidget* parent) : QTreeWidget(parent) {
  // Cells are edited only through the edit links, never by Qt's delegates.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setColumnCount(2);
}

TPropertyTree::~TPropertyTree() {
  // The link's controls are children of the viewport; let it go first.
  link_.reset();
}

bool TPropertyTree::EditNode(QTreeWidgetItem* node, int column) {
  if (node == nullptr || column < 0) return false;
  // The running edit is ended, not cancelled, and its link is released even when EndEdit answers
  // false, so the tree never holds two links.
  if (IsEditing()) EndEditNode();
  // An installed hook replaces the default rule altogether, so it may also open column 0.
  const bool allowed = editing_ ? editing_(node, column) : column == 1;
  if (!allowed || !create_editor_) return false;
  std::shared_ptr<IVTEditLink> link = create_editor_(*this, node, column);
  if (!link) return false;
  setCurrentItem(node, column);
  // link_ is still empty here, so a refusal or an exception leaves the tree not editing and drops
  // the new link. The current row has already moved by then.
  try {
    if (!link->PrepareEdit(this, node, column)) return false;
  } catch (const std::exception& e) {
    platform::show_message(platform::kInfoCaption, e.what(), 'E');
    return false;
  }
  link_ = std::move(link);
  edited_node_ = node;
  edited_column_ = column;
  place_editor();
  if (!link_->BeginEdit()) {
    link_.reset();
    edited_node_ = nullptr;
    edited_column_ = -1;
    return false;
  }
  return true;
}

bool TPropertyTree::EndEditNode() {
  if (!link_) return false;
  // The link may be released while one of its own controls is still handling
  // the key that ended the edit; keep it alive until EndEdit is done.
  const std::shared_ptr<IVTEditLink> link = link_;
  const bool ended = link->EndEdit();
  link_.reset();
  edited_node_ = nullptr;
  edited_column_ = -1;
  return ended;
}

bool TPropertyTree::CancelEditNode() {
  if (!link_) return false;
  const std::shared_ptr<IVTEditLink> link = link_;
  const bool cancelled = link->CancelEdit();
  link_.reset();
  edited_node_ = nullptr;
  edited_column_ = -1;
  return cancelled;
}

void TPropertyTree::SetNodeValue(QTreeWidgetItem* node, const std::string& value) {
  TPropertyNode* n = NodeOf(node);
  if (n == nullptr || n->Data.Value == value) return;
  n->Data.Value = value;
  n->Data.Changed = 1;
  InvalidateNode(node);
}

void TPropertyTree::InvalidateNode(QTreeWidgetItem* node) {
  if (node == nullptr) return;
  // An installed hook takes over updating the cell text; without one, column 1 receives the stored
  // value.
  if (node_changed_) {
    node_changed_(node);
  } else if (TPropertyNode* n = NodeOf(node)) {
    n->setText(1, QString::fromStdString(n->Data.Value));
  }
  viewport()->update(NodeRect(node));
}

std::optional<QString> TPropertyTree::CellText(const QTreeWidgetItem* node, int column) const {
  if (node == nullptr) return std::nullopt;
  if (get_text_) return get_text_(node, column);
  return node->text(column);
}

QRect TPropertyTree::NodeRect(QTreeWidgetItem* node) const {
  if (node == nullptr) return {};
  // visualRect covers only the first column's cell, which starts after the indentation, so it is
  // stretched across the viewport. QRect counts its right edge as inside, hence the - 1.
  QRect r = visualRect(indexFromItem(node, 0));
  r.setLeft(0);
  r.setRight(viewport()->width() - 1);
  return r;
}

int TPropertyTree::ColumnLeft(int column) const { return header()->sectionViewportPosition(column); }

int TPropertyTree::ColumnWidth(int column) const { return header()->sectionSize(column); }

int TPropertyTree::NodeLevel(const QTreeWidgetItem* node) {
  int level = 0;
  // Counts the parents: an item under a subsection of a top-level section gets 2.
  for (const QTreeWidgetItem* p = node != nullptr ? node->parent() : nullptr; p != nullptr; p = p->parent()) ++level;
  return level;
}

void TPropertyTree::PostRowKey(int key) {
  // The count lets keyPressEvent pass this press to the tree although a cell may still be edited.
  ++posted_row_keys_;
  QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

void TPropertyTree::keyPressEvent(QKeyEvent* event) {
  const bool row_key = (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && event->modifiers() == Qt::NoModifier;
  if (posted_row_keys_ > 0 && row_key && event->spontaneous() == false) {
    --posted_row_keys_;
    // The base class moves the current row, and currentChanged then ends a running edit.
    QTreeWidget::keyPressEvent(event);
    return;
  }
  // While a cell is edited the keys belong to its editor; those it leaves
  // unused must not move the tree under it.
  if (IsEditing()) {
    event->ignore();
    return;
  }
  const bool starts_edit = event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!IsEditing() && starts_edit && currentItem() != nullptr && event->modifiers() == Qt::NoModifier) {
    EditNode(currentItem(), 1);
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void TPropertyTree::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (QTreeWidgetItem* node = itemFromIndex(index)) {
    // A refused edit falls through to Qt's usual double-click handling.
    if (EditNode(node, index.column())) {
      event->accept();
      return;
    }
  }
  QTreeWidget::mouseDoubleClickEvent(event);
}

void TPropertyTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // Moving to another row (Up and Down from an editor) takes the edited value.
  if (IsEditing() && itemFromIndex(current) != edited_node_) EndEditNode();
  QTreeWidget::currentChanged(current, previous);
}

void TPropertyTree::scrollContentsBy(int dx, int dy) {
  QTreeWidget::scrollContentsBy(dx, dy);
  // Placed after the base class has scrolled, so that NodeRect gives the row's new position.
  place_editor();
}

void TPropertyTree::place_editor() {
  if (link_ && edited_node_ != nullptr) link_->SetBounds(NodeRect(edited_node_));
}

}  // namespace pel::filings::jmhz::forms
