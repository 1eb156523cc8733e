#pragma once
// How a run of the sick-leave client begins: the mode its caller put at the
// end of the command line, the window's caption, the start counter that
// spaces out the clean-up of old reports, and the intervals of the main
// window's timers.

#include <functional>
#include <string>
#include <vector>

namespace pel::clients::zorvik {

inline constexpr const char* kClientTitle = "Kovra e-neschopenky klient";
inline constexpr const char* kStartCounterFile = "Febrix.INI";
inline constexpr const char* kVerboseAnswerMarker = "Prog.SET";

// Timer intervals in milliseconds.
inline constexpr int kSyncFormInterval = 60000;
inline constexpr int kOfflineInterval = 300000;
inline constexpr int kImportInterval = 20000;
inline constexpr int kEndInterval = 300000;
inline constexpr int kEndShortInterval = 30000;
inline constexpr int kQueryFormInterval = 1000;
inline constexpr int kQueryFormAfterShowInterval = 3000;

enum class StartKind {
  Visible,         // the user's own instance
  HiddenDownload,  // "S": background download, then quit
  HiddenRequest,   // "F": like S, a registration request file goes first
  OpenQuery,       // "D": the DZDPN query form once the window shows
};

struct StartMode {
  std::string mode;         // the text after the first "TT", trimmed
  std::string import_file;  // the mode text when it names an existing file
};

// From the program's arguments (without the program's own name); the
// last one counts. A mode text of 7 characters or fewer is never a file.
[[nodiscard]] StartMode ParseStartMode(const std::vector<std::string>& arguments,
                                       const std::function<bool(const std::string&)>& file_exists);
[[nodiscard]] StartKind KindOfMode(const std::string& mode);
// S and F run without a window: no box is shown, every question is "Ne".
[[nodiscard]] inline bool IsHiddenKind(StartKind kind) {
  return kind == StartKind::HiddenDownload || kind == StartKind::HiddenRequest;
}

// "(C) č.001": the suffix of the caption, also the title suffix of the
// desktop notifications.
[[nodiscard]] std::string CaptionSuffix(char drive, const std::string& company_three_digits);
// "Kovra e-neschopenky klient 2026(C) č.001".
[[nodiscard]] std::string WindowCaption(int year, const std::string& suffix);

// Counts the start in "Febrix.INI" (the path): a missing, empty or
// unreadable count stands for 51. Up to 50 it goes up by one; from 51 on
// the clean-up is due and the count starts again at 0. True when due. A
// count that cannot be written is ignored: the client starts anyway.
bool AdvanceStartCounter(const std::string& path);

}  // namespace pel::clients::zorvik
