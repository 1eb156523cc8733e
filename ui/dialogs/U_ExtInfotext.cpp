/*
 * Keeps a protocol's lines with their kinds beside the text on display, so that the window can be
 * refilled with all lines or only the error ones. AddLine feeds both the store and the display;
 * Redisplay empties the display and fills it again from the store. ShowProtocol resets the window
 * before loading a protocol, and the viewer runs such a window modally and returns its result.
 */
#include "ui/dialogs/U_ExtInfotext.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace ui {

TExtInfotextForm::TExtInfotextForm(QWidget* owner) : TInfotextForm(owner) {
  setObjectName("ExtInfotextForm");
  bt_pruvodka_->hide();
  bt_oznac_->hide();
  bt_oznac_->setText(QString::fromUtf8("Zobraz pouze chybné"));
  connect(this, &TInfotextForm::markErrorsClicked, this, &TExtInfotextForm::ToggleErrorFilter);
}

// Cuts the signal off from its receivers, so that ToggleErrorFilter cannot be reached once this
// part of the object is gone.
TExtInfotextForm::~TExtInfotextForm() { disconnect(this, &TInfotextForm::markErrorsClicked, nullptr, nullptr); }

void TExtInfotextForm::AddLine(const std::string& text, std::uint8_t kind) {
  stored_.AddLine(text, kind);
  pel::core::TextStyle style;
  // A kind without a style is stored but not displayed.
  if (pel::core::StyleOfKind(kind, style)) AppendStyled(text, style);
}

void TExtInfotextForm::AddProtocol(const pel::core::TExtInfotext& protocol) {
  for (const auto& line : protocol.Lines()) AddLine(line.Text, line.Kind);
}

void TExtInfotextForm::ShowErrorFilterButton() {
  // Depends on the stored lines, so it has to be called after they are added.
  if (stored_.HasMarkedLines()) bt_oznac_->show();
}

void TExtInfotextForm::Redisplay(pel::core::TKindSet kinds) {
  // showLines alone would leave the base window's saved copy of the full list, and its menu could
  // then bring old lines back. stored_ is not touched by Clear.
  Clear();
  showLines(stored_.DisplayLines(kinds));
}

void TExtInfotextForm::ToggleErrorFilter() {
  if (errors_only_) {
    errors_only_ = false;
    Redisplay(pel::core::kAllKinds);
    // The caption names what the next click will do, not the present state.
    bt_oznac_->setText(QString::fromUtf8("Zobraz pouze chybné"));
  } else {
    errors_only_ = true;
    Redisplay(pel::core::kErrorKinds);
    bt_oznac_->setText(QString::fromUtf8("Zobraz všechny"));
  }
}

void TExtInfotextForm::ShowExtraButton(const std::string& caption, std::function<void()> action) {
  extra_button_->setText(QString::fromStdString(caption));
  extra_button_->setEnabled(static_cast<bool>(action));
  // Drops the action of an earlier call; otherwise one click would run both the old and the new
  // one.
  extra_button_->disconnect();
  if (action) connect(extra_button_, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
  extra_button_->show();
}

void TExtInfotextForm::ShowPortalButton(const std::string& caption, const std::string& address) {
  BitBtnportal->setText(QString::fromStdString(caption));
  // The base window's click handler reads the address when the button is pressed, so setting it
  // here is enough.
  EPortalAddress = address;
  BtnQVX->hide();
  PnSendFile->show();
}

void TExtInfotextForm::ShowProtocol(const pel::core::TExtInfotext& protocol,
                                    const pel::core::TProtocolWindowSettings& settings) {
  setWindowTitle(QString::fromStdString(settings.caption));
  Clear();
  // Clear empties only the base window's lines; without this the former protocol would return at
  // the next Redisplay.
  stored_ = pel::core::TExtInfotext();
  errors_only_ = false;
  bt_oznac_->setText(QString::fromUtf8("Zobraz pouze chybné"));
  bt_oznac_->hide();
  HideMasterDataButton();
  extra_button_->disconnect();
  extra_button_->hide();
  PnSendFile->hide();
  AddProtocol(protocol);
  if (settings.show_master_data) ShowMasterDataButton(settings.master_data_caption, settings.master_data_hint);
  if (settings.show_error_filter) ShowErrorFilterButton();
  if (!settings.extra_button_caption.empty())
    ShowExtraButton(settings.extra_button_caption, settings.extra_button_action);
  if (!settings.portal_button_caption.empty())
    ShowPortalButton(settings.portal_button_caption, settings.portal_address);
}

std::unique_ptr<TExtInfotextForm> make_protocol_form(const pel::core::TExtInfotext& protocol,
                                                     const pel::core::TProtocolWindowSettings& settings,
                                                     QWidget* parent) {
  auto form = std::make_unique<TExtInfotextForm>(parent);
  if (settings.width > 0 && settings.height > 0) {
    int width = settings.width, height = settings.height;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      // QRect::bottom() is the last row inside the area: an area of 728 rows from 0 gives 727, so
      // a wanted height of 727 or more switches to short_height. Width is decided separately in
      // the same way.
      if (area.bottom() <= height && settings.short_height > 0) height = settings.short_height;
      if (area.right() <= width && settings.narrow_width > 0) width = settings.narrow_width;
    }
    form->resize(width, height);
  }
  form->ShowProtocol(protocol, settings);
  return form;
}

int QtProtocolViewer::ShowProtocol(const pel::core::TExtInfotext& protocol,
                                   const pel::core::TProtocolWindowSettings& settings) {
  auto form = make_protocol_form(protocol, settings, QApplication::activeWindow());
  // Any code other than 0 passes through, such as the 100 of the master data button.
  const int result = form->exec();
  // The close box and "Zavřít" answer Storno.
  return result == 0 ? 2 : result;
}

}  // namespace ui
