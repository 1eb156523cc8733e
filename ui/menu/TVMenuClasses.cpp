#include "ui/menu/TVMenuClasses.h"

#include <QCoreApplication>
#include <QPalette>
#include <QWidget>
#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"

namespace ui {

TMenuListColors::TMenuListColors() {
  const QPalette p;
  Normal = {p.color(QPalette::Window), p.color(QPalette::WindowText)};
  Selected = {p.color(QPalette::Inactive, QPalette::Mid), p.color(QPalette::Inactive, QPalette::WindowText)};
  Focused = {p.color(QPalette::Highlight), p.color(QPalette::HighlightedText)};
  HotTrack = Focused;
}

void TMenuListColors::Assign(const TMenuListColors* source) {
  if (!source) throw std::logic_error("Chyba v TMenuListColor.Assign");
  Normal = source->Normal;
  Selected = source->Selected;
  Focused = source->Focused;
  HotTrack = source->HotTrack;
}

TMenuListVisual::TMenuListVisual() {
  Caption = {QColor(0xA6, 0xCA, 0xF0), QPalette().color(QPalette::Inactive, QPalette::Mid)};  // sky blue 15780518
}

void TMenuListVisual::Assign(const TMenuListColors* source) {
  if (!source) throw std::logic_error("Chyba v TMenuListVisual.Assign");
  TMenuListColors::Assign(source);
  if (const auto* v = dynamic_cast<const TMenuListVisual*>(source)) {
    Caption = v->Caption;
    Caption3d = v->Caption3d;
    Style3d = v->Style3d;
    CaptionLine = v->CaptionLine;
  }
}

// ---- item ---------------------------------------------------------------------------

TKovraMenuItem::TKovraMenuItem(TKovraMenuCollection* collection)
    : collection_(collection), submenu_(std::make_unique<TKovraMenuCollection>(this)) {}

TKovraMenuItem::~TKovraMenuItem() = default;

void TKovraMenuItem::changed() {
  if (collection_) collection_->Update();
}

#define PEL_SETTER(name, field)  \
  if (field == v) return;        \
  field = v;                     \
  changed()

void TKovraMenuItem::SetCaption(const std::string& v) { PEL_SETTER(Caption, caption_); }
void TKovraMenuItem::SetImageIndex(int v) { PEL_SETTER(ImageIndex, image_index_); }
void TKovraMenuItem::SetVisible(bool v) { PEL_SETTER(Visible, visible_); }
void TKovraMenuItem::SetAlign(TKovraMenuItemAlign v) { PEL_SETTER(Align, align_); }
void TKovraMenuItem::SetHint(const std::string& v) { PEL_SETTER(Hint, hint_); }
void TKovraMenuItem::SetAction(int v) { PEL_SETTER(Action, action_); }
#undef PEL_SETTER

void TKovraMenuItem::SetSeparator(bool v) {
  if (separator_ == v) return;
  // A heading is never enabled; it stays disabled when it becomes an item again.
  if (v) SetEnabled(false);
  separator_ = v;
  changed();
}

void TKovraMenuItem::SetEnabled(bool v) {
  if (separator_ || enabled_ == v) return;
  enabled_ = v;
  changed();
}

int TKovraMenuItem::GetSubmenuCount() const { return submenu_ ? submenu_->Count() : 0; }

void TKovraMenuItem::SetSubmenuEnabled(bool v) {
  for (int i = 0; i < submenu_->Count(); ++i) {
    TKovraMenuItem* it = submenu_->Items(i);
    it->SetSubmenuEnabled(v);
    it->SetEnabled(v);
  }
}

int TKovraMenuItem::Index() const {
  if (!collection_) return -1;
  for (int i = 0; i < collection_->Count(); ++i)
    if (collection_->Items(i) == this) return i;
  return -1;
}

std::string TKovraMenuItem::BuildIndexPath(int base) {
  std::string path;
  const TKovraMenuItem* item = this;
  bool own = true;
  while (item) {
    const TKovraMenuItem* parent = item->collection_ ? item->collection_->Owner() : nullptr;
    const int number = own && parent ? base + item->Index() : item->Index() + 1;
    path = std::to_string(number) + "." + path;
    own = false;
    item = parent;
  }
  index_text_ = path;
  return path;
}

void TKovraMenuItem::AssignFrom(const TKovraMenuItem& o) {
  index_text_ = o.index_text_;
  caption_ = o.caption_;
  separator_ = o.separator_;
  submenu_->Assign(*o.submenu_);
  image_index_ = o.image_index_;
  enabled_ = o.enabled_;
  visible_ = o.visible_;
  align_ = o.align_;
  hint_ = o.hint_;
  action_ = o.action_;
  logical_index_ = o.logical_index_;
}

// ---- collection -----------------------------------------------------------------------

TKovraMenuItem* TKovraMenuCollection::Items(int i) const {
  return i >= 0 && i < Count() ? items_[static_cast<std::size_t>(i)].get() : nullptr;
}

TKovraMenuItem* TKovraMenuCollection::Add() { return InsertNewItem(Count()); }

void TKovraMenuCollection::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  items_.erase(items_.begin() + i);
  Update();
}

void TKovraMenuCollection::Clear() {
  items_.clear();
  Update();
}

void TKovraMenuCollection::Assign(const TKovraMenuCollection& o) {
  if (&o == this) return;
  BeginUpdate();
  items_.clear();
  for (const auto& it : o.items_) {
    auto copy = std::make_unique<TKovraMenuItem>(this);
    copy->AssignFrom(*it);
    items_.push_back(std::move(copy));
  }
  if (!ImageList) ImageList = o.ImageList;
  EndUpdate();
}

void TKovraMenuCollection::EndUpdate() {
  if (updating_ > 0 && --updating_ == 0) Update();
}

void TKovraMenuCollection::RebuildVisibleList() {
  visible_.clear();
  int logical = 0;
  for (const auto& it : items_) {
    if (it->Visible()) visible_.push_back(it.get());
    // Hidden items keep their numbers, so keys stay where users know them.
    if (!it->Separator()) it->SetLogicalIndex(++logical);
  }
}

TKovraMenuItem* TKovraMenuCollection::GetVisibleItem(int position) const {
  return position >= 0 && position < VisibleCount() ? visible_[static_cast<std::size_t>(position)] : nullptr;
}

TKovraMenuItem* TKovraMenuCollection::InsertNewItem(int position) {
  position = std::clamp(position, 0, Count());
  items_.insert(items_.begin() + position, std::make_unique<TKovraMenuItem>(this));
  Update();
  return items_[static_cast<std::size_t>(position)].get();
}

TKovraMenuItem* TKovraMenuCollection::InsertItem(int position, const std::string& caption, const std::string& hint,
                                                 int action, const std::string& index_text) {
  BeginUpdate();
  TKovraMenuItem* it = InsertNewItem(position);
  it->SetCaption(caption);
  it->SetHint(hint);
  it->SetAction(action);
  it->SetIndexText(index_text);
  EndUpdate();
  return it;
}

void TKovraMenuCollection::DeleteItemsByAction(int action) {
  // The items themselves are tested, hidden ones included: comparing the
  // visible item at a position and deleting the collection item at that
  // position removed the wrong item as soon as one was hidden.
  bool any = false;
  for (int i = Count() - 1; i >= 0; --i)
    if (items_[static_cast<std::size_t>(i)]->Action() == action) {
      items_.erase(items_.begin() + i);
      any = true;
    }
  if (any) Update();
}

namespace {
std::string normalise(const std::string& s, bool keep_diacritics) {
  if (keep_diacritics) return pel::core::utf8_upper(s);
  return pel::core::utf8_upper(pel::core::FromUtf8(pel::core::CodeTable::Ascii, s));
}
}  // namespace

bool TKovraMenuCollection::FindByText(const std::string& text, bool include_parents, int path_base,
                                      std::vector<TKovraMenuItem*>& result, bool keep_diacritics, bool with_hint) {
  const std::string needle = normalise(text, keep_diacritics);
  bool found = false;
  for (TKovraMenuItem* it : visible_) {
    if (it->HasSubmenu())
      found = it->Submenu().FindByText(text, include_parents, path_base, result, keep_diacritics, with_hint) || found;
    const std::string hay = normalise(with_hint ? it->Caption() + it->Hint() : it->Caption(), keep_diacritics);
    if (hay.find(needle) != std::string::npos) {
      found = true;
      if (!it->HasSubmenu() || include_parents) {
        it->BuildIndexPath(path_base);
        result.push_back(it);
      }
    }
  }
  return found;
}

TKovraMenuItem* TKovraMenuCollection::FindByAction(int action) const {
  try {
    for (TKovraMenuItem* it : visible_) {
      if (it->Action() == action) return it;
      if (it->HasSubmenu())
        if (TKovraMenuItem* inner = it->Submenu().FindByAction(action)) return inner;
    }
  } catch (...) {
  }
  return nullptr;
}

void TKovraMenuCollection::Update() {
  if (updating_ > 0) return;
  RebuildVisibleList();
  if (owner_) {
    if (owner_->GetOwnerCollection()) owner_->GetOwnerCollection()->Update();
  } else if (Control) {
    QCoreApplication::postEvent(Control, new QEvent(kCmControlChange));
  }
}

char NumberToHotKey(int n) {
  if (n >= 1 && n <= 9) return static_cast<char>('0' + n);
  if (n >= 10 && n <= 35) return static_cast<char>('A' + n - 10);
  return '0';
}

}  // namespace ui
