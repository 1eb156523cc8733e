#pragma once
// The program's tile menu: a grid of equal tiles, one per visible item of
// its collection, with a key character, caption, picture and a submenu
// arrow. Keys, mouse and wheel move and activate; an item with a submenu
// opens a child menu of the same class beside its parent, any other item
// reports its action number through OnMenuAction.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "ui/menu/TVMenuClasses.h"

class QTimer;

namespace ui {

enum class TIndexDirection { idRightDown, idDownRight };

class TCustomKovraMenu : public QWidget {
  Q_OBJECT
 public:
  explicit TCustomKovraMenu(QWidget* parent = nullptr);
  ~TCustomKovraMenu() override;

  // ---- properties
  [[nodiscard]] TKovraMenuCollection& Items() { return items_; }
  [[nodiscard]] TMenuListVisual& Colors() { return colors_; }
  [[nodiscard]] int CountCol() const { return count_col_; }
  void SetCountCol(int n);
  [[nodiscard]] int CountRow() const { return count_row_; }
  void SetCountRow(int n);
  [[nodiscard]] bool AutoRows() const { return auto_rows_; }
  void SetAutoRows(bool v);
  [[nodiscard]] int AutoRowsMax() const { return auto_rows_max_; }
  void SetAutoRowsMax(int n);
  bool AutoSize = true;
  // With AutoSize off the control keeps the height its window gives it; set,
  // the page holds as many rows as that height does, so the scroll icons
  // appear when the items do not fit instead of the last rows lying hidden.
  bool RowsFollowHeight = false;
  bool ShowSubMenuHeaders = true;
  bool CanMouseUp = false;
  bool ShowMenuFrame = true;
  int HotTrackTime = 0;
  std::string SourceFile;
  bool Generovat = false;
  TIndexDirection IndexDirection = TIndexDirection::idDownRight;
  const std::vector<QIcon>* ImageList = nullptr;
  std::function<void(TCustomKovraMenu*, int action, TKovraMenuItem*)> OnMenuAction;
  std::function<void(int col, int row, bool& can_select)> OnSelectCell;

  // ---- state
  [[nodiscard]] int ItemIndex() const { return item_index_; }
  [[nodiscard]] int TopItem() const { return top_item_; }
  [[nodiscard]] int FontHeight() const { return font_height_; }
  // The tiles follow a font of this height (negative: pixels of the
  // characters, as the forms store it); the control's font takes it too.
  void SetFontHeight(int height);
  [[nodiscard]] TCustomKovraMenu* ChildMenu() const { return child_; }
  [[nodiscard]] TCustomKovraMenu* ParentMenu() const { return parent_menu_; }
  [[nodiscard]] bool ActionRunning() const { return action_running_; }
  [[nodiscard]] bool CanScrollUp() const { return can_scroll_up_; }
  [[nodiscard]] bool CanScrollDown() const { return can_scroll_down_; }
  [[nodiscard]] int ScrollDir() const { return scroll_dir_; }
  [[nodiscard]] int ScrollSteps() const { return scroll_steps_; }
  [[nodiscard]] int ScrollInterval() const;
  [[nodiscard]] bool ScrollTimerActive() const;
  // The focused cell (column, row) of the tile grid.
  [[nodiscard]] QPoint FocusedCell() const { return focused_; }
  [[nodiscard]] int PageSize() const { return count_col_ * count_row_; }

  // ---- operations
  void setItemIndex(int position);
  void SetTopItem(int n);
  void FitRowsToHeight();
  [[nodiscard]] QPoint indexToPos(int position) const;
  [[nodiscard]] int PosToIndex(int col, int row) const;
  void testHitAction();
  [[nodiscard]] TKovraMenuItem* FindItemByAction(int action, bool report);
  [[nodiscard]] TKovraMenuItem* FindItemByActionQuiet(int action) { return FindItemByAction(action, false); }
  void EnableItemByAction(int action);
  void DisableItemByAction(int action);
  void DeleteItemByAction(int action);
  bool OpenItemByIndexPath(TKovraMenuItem* item);
  bool CloseSubmenus();
  void RefreshChain();
  // Reads the control's properties and items from a component resource file
  // (opened for reading, writing denied to others). A file that cannot be
  // read or is damaged is told through the dialog host and changes nothing;
  // false then.
  bool LoadFromFile(const std::string& file_name);
  void adjustAutoSize();
  void AdjustAutoRows();

  virtual int PriorItemIndex(int steps);
  virtual int NextItemIndex(int steps);
  virtual bool SelectCell(int col, int row);
  virtual void SelectNextItem();
  virtual void SelectPriorItem();
  virtual void DoMenuAction(int action, TKovraMenuItem* item);
  virtual TCustomKovraMenu* OpenSubmenu();
  virtual void CloseSubmenu();
  virtual void RequestCloseByParent();
  [[nodiscard]] virtual int VisibleItemCount() const;

  // One tick of the auto-repeat scroll (the timer calls it).
  void ScrollTick();
  // The geometry of a grid cell (border column 0 and row 0 included).
  [[nodiscard]] QRect CellRect(int col, int row) const;
  [[nodiscard]] QPoint CellAt(QPoint p) const;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  void updateScrollFlags();
  void focusCell(QPoint cell);
  void keepSelectionVisible();
  void loadSubmenuItems(TKovraMenuItem* from);
  void activateNumber(int n);
  [[nodiscard]] int tileHeight() const { return std::abs(font_height_) + 10; }
  [[nodiscard]] int borderHeight() const { return tileHeight() / 2; }
  [[nodiscard]] bool isHeading(int position) const;
  void paintTile(QPainter& p, int col, int row);

  TKovraMenuCollection items_;
  TMenuListVisual colors_;
  int count_col_ = 1, count_row_ = 1;
  bool auto_rows_ = false;
  int auto_rows_max_ = -1;
  int item_index_ = 1, top_item_ = 0;
  int font_height_ = -13;
  QPointer<TCustomKovraMenu> child_;
  TCustomKovraMenu* parent_menu_ = nullptr;
  bool action_running_ = false;
  bool can_scroll_up_ = false, can_scroll_down_ = false;
  int scroll_dir_ = 0, scroll_steps_ = 0;
  QTimer* scroll_timer_ = nullptr;
  QPoint focused_{1, 1};
};

// The same class as the forms publish it.
class TKovraMenu : public TCustomKovraMenu {
  Q_OBJECT
 public:
  using TCustomKovraMenu::TCustomKovraMenu;
};

}  // namespace ui
