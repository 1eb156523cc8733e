#pragma once
// A form that edits one record of a list over the picture of its paper
// form: the menu "Uložit", "Editovat", "Zavřít", "Verze" and a panel that
// the vertical scroll bar moves inside a clipping one. It opens read-only;
// "Editovat" takes the list's file for writing (unless it is writable
// already), and the form gives it back when it closes or is destroyed.
//
// List is the record list: GetFileStream() (with IsWritable()),
// BeginEdit() and EndEdit().

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "ui/viewers/FileInfo.h"

namespace ui {

template <class List>
class TScrolledRecordEditor : public QDialog {
 public:
  ~TScrolledRecordEditor() override {
    // A form destroyed while editing gives the file back for reading.
    if (began_edit_) (void)list_.EndEdit();
  }

  [[nodiscard]] bool IsModified() const { return modified_; }

  QAction* m_Ulozit = nullptr;
  QAction* m_Editovat = nullptr;
  QAction* m_Zavrit = nullptr;
  QAction* m_Verze = nullptr;

  void m_EditovatClick() {
    if (!read_only_) return;
    const auto* stream = list_.GetFileStream();
    if (stream == nullptr || !stream->IsWritable()) {
      if (!list_.BeginEdit()) {
        // The list gives the file back for reading without a word; the user
        // must learn why nothing opened.
        ::pel::core::InformOk("Chyba", busy_text_);
        return;
      }
      began_edit_ = true;
    }
    SetEditing(true);
  }
  // Saves without closing; false when a check refused or the write failed.
  bool m_UlozitClick() { return Save(false); }
  // close_after: the list's editing ends after a successful write.
  virtual bool Save(bool close_after) = 0;

  // The panel's top for a scroll-bar position 1-100.
  [[nodiscard]] int PanelTopFor(int position) const {
    const int visible = parent_panel_ ? parent_panel_->height() : 0;
    const int picture = panel_ ? panel_->height() : picture_height_;
    const double shift = static_cast<double>(position) * (picture - visible) / 100.0;
    return 4 - static_cast<int>(rounding_ == Rounding::Truncate ? std::trunc(shift) : std::round(shift));
  }

 protected:
  // How a scroll-bar position turns into whole pixels.
  enum class Rounding { Truncate, Nearest };

  // A number field's text as its value: 0 when blank or unreadable (the
  // fields take digits and a sign only).
  static std::int32_t ParseNumber(const std::string& text) {
    const std::string t = ::pel::core::TrimSpaces(text);
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size() ? v : 0;
  }

  TScrolledRecordEditor(List& list, const char* busy_text, int picture_height, Rounding rounding, QWidget* owner)
      : QDialog(owner), list_(list), busy_text_(busy_text), picture_height_(picture_height), rounding_(rounding) {}

  // The menu (named menu_name), the clipping panel with the scroll bar
  // beside it and the moving panel inside; returns the form's layout for
  // what stands below them.
  QVBoxLayout* BuildFrame(const char* menu_name) {
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->setObjectName(menu_name);
    layout->setMenuBar(menu);
    const auto action = [menu](const char* caption, const char* name) {
      QAction* a = menu->addAction(QString::fromUtf8(caption));
      a->setObjectName(name);
      return a;
    };
    m_Ulozit = action("Uložit", "m_Ulozit");
    m_Editovat = action("Editovat", "m_Editovat");
    m_Zavrit = action("Zavřít", "m_Zavrit");
    m_Verze = action("Verze", "m_Verze");
    connect(m_Ulozit, &QAction::triggered, this, [this] { (void)m_UlozitClick(); });
    connect(m_Editovat, &QAction::triggered, this, [this] { m_EditovatClick(); });
    connect(m_Zavrit, &QAction::triggered, this, [this] { close(); });
    connect(m_Verze, &QAction::triggered, this, [this] { ShowVersionDialog(this); });

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    parent_panel_ = new QWidget(this);
    parent_panel_->setObjectName("PnNoBorderParent");
    body->addWidget(parent_panel_, 1);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName("ScrollBar1");
    scroll_->setRange(1, 100);
    body->addWidget(scroll_);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int p) { panel_->move(panel_->x(), PanelTopFor(p)); });
    panel_ = new QWidget(parent_panel_);
    panel_->setObjectName("PnNoBorderMoveable");
    return layout;
  }

  void SetEditing(bool on) {
    read_only_ = !on;
    EnableFields(on);
    m_Editovat->setEnabled(!on);
  }
  virtual void EnableFields(bool on) = 0;

  void MarkChanged() {
    if (loading_) return;
    modified_ = true;
    m_Ulozit->setEnabled(true);
  }

  // What follows a successful write.
  bool Written(bool close_after) {
    if (close_after && began_edit_) {
      (void)list_.EndEdit();
      began_edit_ = false;
    }
    modified_ = false;
    m_Ulozit->setEnabled(false);
    return true;
  }

  void GiveFileBack() {
    if (began_edit_) (void)list_.EndEdit();
    began_edit_ = false;
  }

  void reject() override { close(); }
  void resizeEvent(QResizeEvent* event) override {
    QDialog::resizeEvent(event);
    if (panel_) panel_->move(panel_->x(), PanelTopFor(scroll_->value()));
  }

  List& list_;
  QWidget* parent_panel_ = nullptr;  // PnNoBorderParent, clips
  QWidget* panel_ = nullptr;         // PnNoBorderMoveable
  QScrollBar* scroll_ = nullptr;
  bool read_only_ = true;
  bool modified_ = false;
  bool loading_ = false;

 private:
  const char* busy_text_;
  int picture_height_;
  Rounding rounding_;
  // The form took the file for writing and gives it back on closing.
  bool began_edit_ = false;
};

}  // namespace ui
