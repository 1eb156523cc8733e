#pragma once
// The handler table every bottom frame of the list screens calls into (the
// employee frame and the button frames alike); its members and
// FrameSettingsOf are defined with the employee frame (FrameKmen.cpp).

#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "core/app/app_helpers.h"

namespace pel::tableview {
struct TFrameRequest;
}

namespace pel::mainwindow {

// What a frame's button without a handler tells when clicked.
inline constexpr const char* kNotYetEntered = "Zatím nezadáno !!!";

// The list screen's handlers by slot, 1 to 25. Slots 17, 18, 19, 22 and 25
// take other arguments and have their own fields; slot 14 (the default
// action) and 18 (the button selector) are set at run time.
class TFFuncNastav : public core::TFrameSettings {
 public:
  using TAction = std::function<void(QObject* sender)>;
  using TOwnerHook = std::function<bool(int index, int number)>;
  // Points the screen's frame-action hook at RunFrameAction.
  explicit TFFuncNastav(TOwnerHook* owner_hook = nullptr);

  // Slots with the shape (Sender), by slot number; 17, 18, 19, 22, 25 unused here.
  std::array<TAction, 26> Actions{};
  static constexpr int kDefaultSlot = 14;
  std::function<void(QObject* sender, bool checked)> HideCancelled;    // 17
  TOwnerHook SelectButton;                                            // 18
  std::function<void(QObject* sender, const std::string& kinds)> Filter;  // 19
  std::function<void(QObject* sender, bool checked)> InstructionsOnly;  // 22
  std::function<void(QObject* sender, int row_mode)> CheckedOnly;       // 25
  // 17 in the work-ticket and sick-leave frames: a check with a code
  // (0 after a deletion, the new state of a box, 99 and 97 for the two
  // file names); false after a deletion closes the frame's edit buttons.
  std::function<bool(QObject* sender, int code)> Check;

  // Focuses the numbered button first when number > 1, then runs the
  // default action (the click of the focused button); always true.
  bool RunFrameAction(int index, int number);
};

// The handler table a frame request brings: its own settings, else the
// first of the screen's frame parameters that is one.
TFFuncNastav* FrameSettingsOf(const tableview::TFrameRequest& r);

}  // namespace pel::mainwindow
