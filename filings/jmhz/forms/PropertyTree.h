#pragma once
// The string tree of the filing editors' property forms: one row per item,
// grouped under section and subsection rows, the title in the first column
// and the value in the second. The tree edits a cell through an edit link
// (IVTEditLink) that the form's editor-creation hook hands it, in the order
// prepare, bounds, begin, then end or cancel.

#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pel::filings::jmhz::forms {

class TPropertyTree;

// What a form keeps of an item row and the editor relies on.
struct TPropertyNodeData {
  std::uint8_t Kind = 0;  // editor kind, from UserDataTypeCode of the item's data type
  std::string Value;      // for code-list items the code, or after an edit code "..." name
  std::uint8_t Changed = 0;
  std::int32_t CataloguePosition = -1;  // row of the item in the catalogue of the tree
};

// A row of the tree with its node data; section rows are nodes too, of kind 0.
class TPropertyNode : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  TPropertyNodeData Data;
};

// The tree's edit-link interface.
class IVTEditLink {
 public:
  virtual ~IVTEditLink() = default;
  virtual bool PrepareEdit(TPropertyTree* tree, QTreeWidgetItem* node, int column) = 0;
  virtual bool BeginEdit() = 0;
  virtual bool EndEdit() = 0;
  virtual bool CancelEdit() = 0;
  [[nodiscard]] virtual QRect GetBounds() const = 0;
  // The rectangle of the edited row in the tree's client (viewport) area.
  virtual void SetBounds(QRect r) = 0;
  virtual void ProcessMessage(QEvent* event) = 0;
};

class TPropertyTree : public QTreeWidget {
  Q_OBJECT

 public:
  // The editor-creation event: a fresh link for the node and column.
  using CreateEditorHook = std::function<std::shared_ptr<IVTEditLink>(TPropertyTree& tree, QTreeWidgetItem* node, int column)>;
  // The text a cell shows; nullopt when it cannot be had.
  using GetTextHook = std::function<std::optional<QString>(const QTreeWidgetItem* node, int column)>;
  // Whether a cell may be edited at all (default: the value column).
  using EditingHook = std::function<bool(QTreeWidgetItem* node, int column)>;
  // A stored value changed; by default the value column shows the new value.
  using NodeChangedHook = std::function<void(QTreeWidgetItem* node)>;

  explicit TPropertyTree(QWidget* parent = nullptr);
  ~TPropertyTree() override;

  void SetOnCreateEditor(CreateEditorHook hook) { create_editor_ = std::move(hook); }
  void SetOnGetText(GetTextHook hook) { get_text_ = std::move(hook); }
  void SetOnEditing(EditingHook hook) { editing_ = std::move(hook); }
  void SetOnNodeChanged(NodeChangedHook hook) { node_changed_ = std::move(hook); }

  // Starts editing the cell: asks the hook for a link, prepares it, gives
  // it the row's rectangle and begins. False when nothing is edited; a
  // conversion error of the prepare step is shown as an error box.
  bool EditNode(QTreeWidgetItem* node, int column);
  // Ends (accepts) or cancels the current edit and releases the link.
  bool EndEditNode();
  bool CancelEditNode();
  [[nodiscard]] bool IsEditing() const { return link_ != nullptr; }
  [[nodiscard]] QTreeWidgetItem* EditedNode() const { return edited_node_; }
  [[nodiscard]] int EditedColumn() const { return edited_column_; }
  [[nodiscard]] IVTEditLink* EditLink() const { return link_.get(); }

  // Moves to the previous or next row (Up, Down) for an editor: the key
  // reaches the tree after the editor's own handling is over.
  void PostRowKey(int key);

  // Stores an accepted value in the row: marks it changed (what saving
  // writes) and has it drawn again. A value equal to the row's is no change.
  void SetNodeValue(QTreeWidgetItem* node, const std::string& value);
  // Has the row drawn again after its value changed.
  void InvalidateNode(QTreeWidgetItem* node);
  [[nodiscard]] std::optional<QString> CellText(const QTreeWidgetItem* node, int column) const;
  // The row's rectangle in the viewport, and a column's left edge and width there.
  [[nodiscard]] QRect NodeRect(QTreeWidgetItem* node) const;
  [[nodiscard]] int ColumnLeft(int column) const;
  [[nodiscard]] int ColumnWidth(int column) const;

  [[nodiscard]] static TPropertyNode* NodeOf(QTreeWidgetItem* item) { return dynamic_cast<TPropertyNode*>(item); }
  // The level of a row: 0 for a top-level row.
  [[nodiscard]] static int NodeLevel(const QTreeWidgetItem* node);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void place_editor();

  CreateEditorHook create_editor_;
  GetTextHook get_text_;
  EditingHook editing_;
  NodeChangedHook node_changed_;
  std::shared_ptr<IVTEditLink> link_;
  QTreeWidgetItem* edited_node_ = nullptr;
  int edited_column_ = -1;
  int posted_row_keys_ = 0;
};

}  // namespace pel::filings::jmhz::forms
