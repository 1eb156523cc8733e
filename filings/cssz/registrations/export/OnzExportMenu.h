#pragma once
// The "Export" menu of the older registration notices' list screen without
// its window (no Qt): the ONZ export of the rows the user chose. It proposes
// "ONZ_" + today (DDMMRR) + ".XML" in the company export folder, runs the
// ONZ writer over the list screen's chosen notices into the file the user
// confirmed, and leaves in Window() what the protocol window offers
// afterwards: "Vybrat a označit chybné" after findings (the rows whose
// second text is a failed personal number) and the send panel, whose button
// hands the file to Kovralink.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"

namespace pel::filings::cssz::onz {
class TOnzNoticeSelection;
}

namespace pel::filings::cssz::regexport {

inline constexpr const char* kOnzExportAborted = "Export přerušen.";

// The codes of the ONZ menu's entries (their tags): 0 all rows, 1 marked,
// 2 the cancelled rows, 3 the not cancelled ones, 4 the current row,
// 5 the ticked rows.
enum TOnzExportCode : int {
  kOnzAll = 0,
  kOnzMarked = 1,
  kOnzCancelled = 2,
  kOnzNotCancelled = 3,
  kOnzCurrent = 4,
  kOnzTicked = 5
};

// "ONZ_" + DDMMRR + ".XML" for the date text given as DDMMRR.
[[nodiscard]] std::string ProposedOnzExportFileName(const std::string& today_ddmmrr);

struct TOnzExportBindings {
  // The grid form's action of an action entry's tag (1 update, 2 build,
  // 3 cancel/restore the current row, 4 the marked rows).
  std::function<void(int tag)> action;
  // The chosen notices of a code; null when nothing was chosen (the list
  // screen said so). The selection gives the list its index list back.
  std::function<std::unique_ptr<onz::TOnzNoticeSelection>(int code)> export_data;
  std::function<void(const std::function<bool(const std::vector<std::string>&)>&)> mark_rows;
  // The save dialog; false when cancelled. May throw (the dialog failed).
  std::function<bool(std::string& name, std::string& folder, const std::string& extension)> ask_output_file;
  // By default the running session's Kovralink.
  std::function<bool(const std::string& path)> send_file;
  // By default the company export folder.
  std::function<std::string()> export_folder;
  // Today as DDMMRR; by default the clock's.
  std::function<std::string()> today;
};

struct TOnzExportWindow {
  bool created = false;
  bool mark_button = false;  // BtOznac
  bool send_panel = false;
};

class TOnzExportMenu {
 public:
  explicit TOnzExportMenu(TOnzExportBindings bindings);
  ~TOnzExportMenu();

  void ActionClick(int tag);
  // One ONZ export of the rows of the code.
  void XmlClick(int code);
  [[nodiscard]] bool IsRowInError(const std::vector<std::string>& row) const;
  void MarkErroneousRows();
  // The last confirmed file to Kovralink; false while there is none.
  bool SendLastFile();

  [[nodiscard]] const core::TExtInfotext* Protocol() const { return protocol_.get(); }
  [[nodiscard]] const std::vector<std::string>& ErrorIds() const { return error_ids_; }
  [[nodiscard]] const std::string& LastFile() const { return last_file_; }
  [[nodiscard]] const TOnzExportWindow& Window() const { return window_; }

 private:
  TOnzExportBindings bindings_;
  std::unique_ptr<core::TExtInfotext> protocol_;
  TOnzExportWindow window_;
  std::vector<std::string> error_ids_;
  std::string last_file_;
};

}  // namespace pel::filings::cssz::regexport
