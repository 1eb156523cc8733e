#pragma once
// The "Export" menu of the ELDP sheet list without its window: the items it
// offers, the screen actions it passes back by tag, and the XML export of
// the rows the screen selects for a subset, with the protocol from which
// the failed sheets are marked in the grid and the file handed to the
// e-submission client. The grid form binds the callbacks; the menu window
// calls the operations below.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/app/client_commands.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/eldp/xml/EvidXml.h"

namespace pel::filings::eldpxml {

inline constexpr const char* kEldpSendCaption = "Odeslat přes Kovralink";

struct TExportMenu2Item {
  enum class Kind : std::uint8_t { Separator, Action, XmlSubmenu };
  const char* caption;
  const char* hint;
  int tag;
  Kind kind;
  bool popup_only;  // placed into the grid's pop-up menu
};
// The items in order; only the XML submenu goes into the menu itself, the
// grid form places the others into its main and pop-up menus.
[[nodiscard]] const std::vector<TExportMenu2Item>& ExportMenu2Items();

// The XML submenu: caption and the subset number of the screen's export
// data (0 all, 1 marked, 2 cancelled, 3 not cancelled, 4 current row, 5
// checked); a separator has tag -1.
struct TExportMenu2Choice {
  const char* caption;
  int tag;
};
[[nodiscard]] const std::vector<TExportMenu2Choice>& ExportMenu2XmlChoices();

struct TExportMenu2Bindings {
  // The sheet list of a subset, its current index list set to the rows;
  // null when the screen has none.
  std::function<payrolldata::TExtObjectListEvList*(int tag)> data_provider;
  // The screen's own actions (1 edit, 2 print, 3 and 4 cancel or restore).
  std::function<void(int tag)> action_handler;
  // Hands the grid a row predicate; the grid marks the rows it accepts.
  std::function<void(const std::function<bool(const std::vector<std::string>&)>&)> marker;
  // Called instead of a write when the subset has no sheets.
  std::function<void(int tag)> no_data;
  // The save dialog: proposes name and folder, gives back the chosen ones;
  // false on cancel. May throw (the dialog failed). Unbound: the proposal.
  std::function<bool(std::string& name, std::string& folder, const std::string& extension)> ask_file_name;
  // Shows the protocol; by default the installed protocol viewer.
  std::function<void(const core::TExtInfotext&, const core::TProtocolWindowSettings&)> show_protocol;
  // The run's processing year, company export folder, today's date (day,
  // month, year) and the client's start data; by default those of the run.
  std::function<int()> processing_year;
  std::function<std::string()> export_folder;
  std::function<std::tuple<int, int, int>()> today;
  std::function<core::ClientStartParams()> client_params;
  // The company items of the file; by default the run's parameters.
  std::function<TEldpCompany()> company;
};

class TExportMenu2 {
 public:
  explicit TExportMenu2(TExportMenu2Bindings bindings);

  // An action item: its tag to the screen.
  void RunAction(int tag);
  // The XML export of the subset of the tag.
  void ExportXml(int tag);
  bool AskFileName(std::string& name, std::string& folder, const std::string& extension);
  // Whether the grid row (column texts without the fixed column) belongs to
  // a sheet of the last export that failed a check: text 1 (personal
  // number) followed by text 4 (sheet order) is one of the failed keys.
  [[nodiscard]] bool IsErrorRow(const std::vector<std::string>& row) const;
  // The protocol's mark button: the failed rows marked in the grid; false
  // when the last export had no failures.
  bool MarkErrorRows();
  // The protocol's send button: the written file to Kovralink.
  bool SendFile();

  [[nodiscard]] bool MarkButtonShown() const { return mark_shown_; }
  [[nodiscard]] bool SendOffered() const { return !last_file_.empty(); }
  [[nodiscard]] const std::string& LastFileName() const { return last_file_; }
  [[nodiscard]] const std::vector<std::string>& ErrorKeys() const { return error_keys_; }
  [[nodiscard]] const core::TExtInfotext* Protocol() const { return protocol_.get(); }

 private:
  TExportMenu2Bindings bindings_;
  std::unique_ptr<core::TExtInfotext> protocol_;
  std::vector<std::string> error_keys_;
  bool has_keys_ = false;
  std::string last_file_;
  bool mark_shown_ = false;
};

}  // namespace pel::filings::eldpxml
