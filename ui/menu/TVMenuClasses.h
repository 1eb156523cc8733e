#pragma once
// The data of the tile menu: items in owned collections (an item may carry
// a submenu collection of its own) and the colour schemes of the tiles.

#include <QColor>
#include <QEvent>
#include <QIcon>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace ui {

// The control-changed notification a collection posts to its control, and
// the request of a child menu to be closed by its parent.
inline constexpr QEvent::Type kCmControlChange = static_cast<QEvent::Type>(45111);
inline constexpr QEvent::Type kCmCloseChildMenu = static_cast<QEvent::Type>(33025);

struct TItemColor {
  QColor Background, Foreground;
  void Assign(const TItemColor& o) { *this = o; }
};

class TMenuListColors {
 public:
  TMenuListColors();
  virtual ~TMenuListColors() = default;
  TItemColor Normal, Selected, Focused, HotTrack;
  // Throws std::logic_error "Chyba v TMenuListColor.Assign" without a source.
  virtual void Assign(const TMenuListColors* source);
};

class TMenuListVisual : public TMenuListColors {
 public:
  TMenuListVisual();
  TItemColor Caption;
  QColor Caption3d = Qt::blue;
  bool Style3d = false;
  bool CaptionLine = false;
  void Assign(const TMenuListColors* source) override;
};

enum class TKovraMenuItemAlign { malLeft, malRight, malCenter };

class TKovraMenuCollection;

class TKovraMenuItem {
 public:
  explicit TKovraMenuItem(TKovraMenuCollection* collection);
  ~TKovraMenuItem();

  [[nodiscard]] const std::string& IndexText() const { return index_text_; }
  void SetIndexText(const std::string& v) { index_text_ = v; }
  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  [[nodiscard]] bool Separator() const { return separator_; }
  void SetSeparator(bool v);
  [[nodiscard]] TKovraMenuCollection& Submenu() { return *submenu_; }
  [[nodiscard]] const TKovraMenuCollection& Submenu() const { return *submenu_; }
  [[nodiscard]] int ImageIndex() const { return image_index_; }
  void SetImageIndex(int v);
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  [[nodiscard]] bool Visible() const { return visible_; }
  void SetVisible(bool v);
  [[nodiscard]] TKovraMenuItemAlign Align() const { return align_; }
  void SetAlign(TKovraMenuItemAlign v);
  [[nodiscard]] const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& v);
  [[nodiscard]] int Action() const { return action_; }
  void SetAction(int v);
  [[nodiscard]] int logicalIndex() const { return logical_index_; }
  void SetLogicalIndex(int v) { logical_index_ = v; }

  [[nodiscard]] int GetSubmenuCount() const;
  [[nodiscard]] int GetTileHeight() const { return caption_.empty() ? 5 : 21; }
  [[nodiscard]] bool HasSubmenu() const { return GetSubmenuCount() > 0; }
  [[nodiscard]] bool HasImage() const { return image_index_ > 0; }
  [[nodiscard]] bool HasHint() const { return !hint_.empty(); }
  void SetSubmenuEnabled(bool v);
  [[nodiscard]] TKovraMenuCollection* GetOwnerCollection() const { return collection_; }
  [[nodiscard]] int Index() const;
  std::string BuildIndexPath(int base);
  void SetDisplayName(const std::string& v) { SetCaption(v); }
  void AssignFrom(const TKovraMenuItem& o);

 private:
  void changed();
  TKovraMenuCollection* collection_;
  std::string index_text_, caption_, hint_;
  bool separator_ = false, enabled_ = true, visible_ = true;
  std::unique_ptr<TKovraMenuCollection> submenu_;
  int image_index_ = -1, action_ = -1, logical_index_ = 0;
  TKovraMenuItemAlign align_ = TKovraMenuItemAlign::malLeft;
};

class TKovraMenuCollection {
 public:
  // owner: the item whose submenu this is (none for a control's top items).
  explicit TKovraMenuCollection(TKovraMenuItem* owner = nullptr) : owner_(owner) {}
  TKovraMenuCollection(const TKovraMenuCollection&) = delete;
  TKovraMenuCollection& operator=(const TKovraMenuCollection&) = delete;

  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] TKovraMenuItem* Items(int i) const;
  TKovraMenuItem* Add();
  void Delete(int i);
  void Clear();
  void Assign(const TKovraMenuCollection& o);
  [[nodiscard]] TKovraMenuItem* Owner() const { return owner_; }
  // The control a top collection notifies.
  QWidget* Control = nullptr;
  const std::vector<QIcon>* ImageList = nullptr;

  void RebuildVisibleList();
  [[nodiscard]] int VisibleCount() const { return static_cast<int>(visible_.size()); }
  [[nodiscard]] TKovraMenuItem* GetVisibleItem(int position) const;
  TKovraMenuItem* InsertNewItem(int position);
  TKovraMenuItem* InsertItem(int position, const std::string& caption, const std::string& hint, int action,
                             const std::string& index_text);
  // Deletes every item that carries the action number.
  void DeleteItemsByAction(int action);
  bool FindByText(const std::string& text, bool include_parents, int path_base,
                  std::vector<TKovraMenuItem*>& result, bool keep_diacritics, bool with_hint);
  [[nodiscard]] TKovraMenuItem* FindByAction(int action) const;
  void Update();
  // Changes are held back while updating (a form loader filling items).
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

 private:
  TKovraMenuItem* owner_;
  std::vector<std::unique_ptr<TKovraMenuItem>> items_;
  std::vector<TKovraMenuItem*> visible_;
  int updating_ = 0;
};

// The key character drawn on a tile: 1-9, then A-Z, else "0".
[[nodiscard]] char NumberToHotKey(int n);

}  // namespace ui
