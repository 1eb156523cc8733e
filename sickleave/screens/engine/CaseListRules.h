#pragma once
// The rules of the sick-leave case list that need no window: the loop that
// imports and opens the list, the one-time re-reading of the early-2025
// notice files, the edit right of its actions, the download status line and
// which cases each tab keeps.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::sickleave::screens {

inline constexpr int kCaseList2025Form = 215;
inline constexpr int kCaseListOlderForm = 194;
inline constexpr int kSickLeaveEditRight = 16;
inline constexpr const char* kCaseListImportFailed = "Chyba při načítání souborů aktualizace e-neschopenek.";
inline constexpr const char* kEarly2025Marker = "Prev0125.Dat";
inline constexpr const char* kUsedXmlFolder = "UsedXML";
inline constexpr const char* kNotificationReadMarks = "UnReadNotIndex.DTA";

// Imports (a failure shows the import error as a warning and the list
// opens all the same), shows the list and frees it, again while the close
// answers true (the list asked to be opened again).
void RunCaseListLoop(const std::function<void()>& import, const std::function<void()>& show,
                     const std::function<bool()>& close);

// Copies once, per older hand-over folder, the handled files dated 1
// January to 10 February 2025 ("20250*.xml" of its "UsedXML") into the 2025
// hand-over folder, and writes the names listed into the marker
// "Prev0125.Dat" beside them in the older "UsedXML". Nothing when that
// "UsedXML" is missing or the marker exists. False after the error box when the folder cannot be listed.
bool ReimportEarly2025Notices(const std::string& dzdpn_dir, const std::string& dzdpn25_dir);

enum class EditAction : std::uint8_t { Add, Cancel, Delete, EndNotice, Attachment };
// Access states: 0 normal with the right, 1 auxiliary edit with it, 4
// period change with it, any other refused (no right, anonymous mode).
struct EditAccess {
  bool proceed = false;
  std::string message;  // information box shown first, empty for none
};
[[nodiscard]] EditAccess SickLeaveEditAccess(EditAction action, int access_state);

// The text of the status panel from the download log's lines and whether
// it is an error (red). `format` writes a day number as date and time.
struct DownloadStatus {
  std::string text;
  bool error = false;
};
[[nodiscard]] DownloadStatus SickLeaveDownloadStatus(const std::vector<std::string>& log_lines,
                                                     const std::function<std::string(double)>& format);

// A case overlaps the month when its end is empty or not before it and its
// start is empty or not after it (days ignored).
[[nodiscard]] bool CaseOverlapsMonth(core::TYPDATUM start, core::TYPDATUM end, int month, int year);

// Whether tab 0..6 keeps a case (`last_change` the date of column
// "Posl.změna.", `processing_first` the first day of the processing month).
struct TabCase {
  core::TYPDATUM start, end, last_change;
};
[[nodiscard]] bool TabKeepsCase(int tab, const TabCase& c, core::TYPDATUM today, core::TYPDATUM processing_first);

// A day-first date "DD.MM.RRRR" as "RRRR.MM.DD"; any other text unchanged.
[[nodiscard]] std::string YearFirstDate(const std::string& text);

}  // namespace pel::sickleave::screens
