#pragma once
// Two small choices of the month cycle: the service code that unlocks a
// restore in the period-change mode (a six-character code the maker's
// support gives out by telephone for the date and time the dialog shows),
// and where an archive copy of the data goes (the backup folder, and a
// diskette and another medium when the company enables them). The window
// programs answer both in their own dialogs (installed here); without one
// the dialog host asks.

#include <functional>
#include <optional>
#include <string>

namespace pel::mainwindow {

// The code expected for the date ("DD.MM.RRRR") and time ("HH:MM") shown.
[[nodiscard]] std::string DeriveServiceCode(const std::string& date, const std::string& time);
// An entry as it is compared: blanks trimmed, at most six characters,
// padded on the right with "A" to six.
[[nodiscard]] std::string ServiceCodeEntry(const std::string& typed);

// The dialog "Zadejte kód": the text shown under "Datum a čas pro kód:"
// goes in; the typed text comes out, none when cancelled.
using TServiceCodeForm = std::function<std::optional<std::string>(const std::string& date_time)>;
TServiceCodeForm InstallServiceCodeForm(TServiceCodeForm form);

// True once the right code was entered, false when the user cancelled; a
// wrong code is told and asked again for the same date and time.
[[nodiscard]] bool AskServiceCode();

// What the copy-target choice offers: the three folders, and whether the
// diskette and the other medium may be chosen.
struct TCopyTargetOffer {
  std::string caption, heading;
  std::string backup_folder, diskette_folder, medium_folder;
  bool diskette_enabled = false, medium_enabled = false;
};
struct TCopyTargetChoice {
  bool diskette = false, medium = false;
};
using TCopyTargetsForm = std::function<std::optional<TCopyTargetChoice>(const TCopyTargetOffer& offer)>;
TCopyTargetsForm InstallCopyTargetsForm(TCopyTargetsForm form);

// The target code of a choice: 6 the backup folder only, 26 with the
// diskette, 36 with the other medium, 236 with both.
[[nodiscard]] int CopyTargetCode(const TCopyTargetChoice& choice);
// Asks where the copy goes when the company enables a diskette (P081) or
// another medium (P082); without either the code is 6 and nothing is
// asked. False only when the dialog was shown and cancelled.
[[nodiscard]] bool ChooseCopyTargets(const std::string& caption, const std::string& heading, int& target);

}  // namespace pel::mainwindow
