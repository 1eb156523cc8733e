#pragma once
// The dialogs "Zadejte kód" (F_EdKeyCode) and the choice of copy targets
// (F_VyberKopie), with the controls' names the tests and scripts use.

#include <optional>
#include <string>

#include "mainwindow/engine/ServiceCode.h"
#include "mainwindow/forms/FormsBack.h"

class QWidget;

namespace pel::mainwindow {

// The typed code (the edit takes at most six characters); none for
// "Storno" or a closed dialog.
[[nodiscard]] std::optional<std::string> ShowServiceCodeDialog(QWidget* parent, const std::string& date_time);
// The boxes ticked; the backup folder is always and cannot be changed, the
// diskette and the medium only where the offer enables them. None for
// "Storno".
[[nodiscard]] std::optional<TCopyTargetChoice> ShowCopyTargets(QWidget* parent, const TCopyTargetOffer& offer);

// Both dialogs answer from now on; the result puts back what answered
// before.
TFormsBack InstallServiceCodeForms();

}  // namespace pel::mainwindow
