#pragma once
// The protocol window: the text window over a protocol whose lines keep
// their kinds, so that it can switch between every line and the error
// lines only; and the protocol viewer through which the engine shows a
// protocol in the window programs.

#include <functional>
#include <memory>

#include "core/protocol/ExtInfotext.h"
#include "ui/dialogs/U_Infotext.h"

namespace ui {

class TExtInfotextForm : public TInfotextForm {
  Q_OBJECT

 public:
  explicit TExtInfotextForm(QWidget* owner = nullptr);
  ~TExtInfotextForm() override;

  void AddLine(const std::string& text, std::uint8_t kind);
  // Shows every line of a protocol built by the engine.
  void AddProtocol(const pel::core::TExtInfotext& protocol);

  [[nodiscard]] bool HasErrorLines() const { return stored_.HasErrorLines(); }
  [[nodiscard]] bool HasMarkedLines() const { return stored_.HasMarkedLines(); }
  [[nodiscard]] bool HasOnlyWarnings() const { return stored_.HasOnlyWarnings(); }
  [[nodiscard]] bool ErrorsOnly() const { return errors_only_; }
  void ShowErrorFilterButton();
  void Redisplay(pel::core::TKindSet kinds);
  void ToggleErrorFilter();
  [[nodiscard]] const pel::core::TInfoDruh& GetStoredLine(int index) const {
    return stored_.GetStoredLine(index);
  }
  // The extra button of a caller; disabled when it has no action here.
  // Enabled when it has an action, which a click runs.
  void ShowExtraButton(const std::string& caption, std::function<void()> action);
  // The send panel with its portal button alone, captioned so and opening
  // the address.
  void ShowPortalButton(const std::string& caption, const std::string& address);
  // Shows a protocol with its settings in place of what the window showed
  // before: its caption, lines and buttons, none left from an earlier
  // protocol. A window kept by its owner shows each of its protocols so.
  void ShowProtocol(const pel::core::TExtInfotext& protocol, const pel::core::TProtocolWindowSettings& settings);

 private:
  pel::core::TExtInfotext stored_;
  bool errors_only_ = false;
};

// Shows protocols in the protocol window, modally.
class QtProtocolViewer : public pel::core::IProtocolViewer {
 public:
  int ShowProtocol(const pel::core::TExtInfotext& protocol,
                   const pel::core::TProtocolWindowSettings& settings) override;
};

// The window as the viewer sets it up, not yet shown (for tests).
std::unique_ptr<TExtInfotextForm> make_protocol_form(const pel::core::TExtInfotext& protocol,
                                                     const pel::core::TProtocolWindowSettings& settings,
                                                     QWidget* parent = nullptr);

}  // namespace ui
