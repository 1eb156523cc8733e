#pragma once
// The export menu of the foreigner notices list screen without its window:
// the save-dialog question, the run of the writer over the rows the user
// chose, the protocol window it owns and the hand-over of the written file
// to the e-submission client. The list screen binds its selection and its
// notice kind; the menu window (forms/) calls the operations below.

#include <functional>
#include <memory>
#include <string>

#include "core/protocol/ExtInfotext.h"
#include "filings/foreigners/CizInformaceXml.h"

namespace pel::filings::foreigners {

// The ministry's public pages; the address the protocol window's portal
// button and the menu's "-> Portál ÚP" open.
inline constexpr const char* kMinistryPortalAddress = "https://www.mpsv.cz/";

// The captions of the protocol window's send button and portal button.
inline constexpr const char* kSendCaption = "Odeslat přes Kovralink";
inline constexpr const char* kPortalCaption = "Odeslat pres MPSV";

// The selection codes of the menu's items.
enum TXmlSelectionCode : int { kAllRows = 0, kMarkedRows = 1, kCurrentRow = 2, kTickedRows = 3 };

struct TForeignerExportBindings {
  // The rows of the selection code as the writer's selection; null when the
  // list screen has no data to give. Unbound: " Neexistují data pro výstup...export ukončen".
  std::function<std::unique_ptr<IForeignerNoticeSelection>(int selection_code)> export_data;
  // The notice kind 1-4 of the list screen; unbound gives 0.
  std::function<int()> export_option;
  // The save dialog: proposes the name and folder, gives back the chosen
  // ones; false when the user cancelled. May throw (the dialog failed).
  std::function<bool(std::string& name, std::string& folder, const std::string& extension)> ask_output_file;
  // Hands a file to the e-submission client; by default the running
  // session's client.
  std::function<bool(const std::string& path)> send_file;
  // Shows the protocol with the menu's settings (send and portal buttons);
  // the menu window shows it in the protocol window it keeps, unbound it
  // goes to the installed protocol viewer.
  std::function<void(const core::TExtInfotext&, const core::TProtocolWindowSettings&)> show_protocol;
  // The folder the dialog proposes; by default the company export folder.
  std::function<std::string()> export_folder;
};

// "UP_CizinecIK.XML" for cards and unknown kinds, "UP_CizinecSN.XML" for
// start notices, "UP_CizinecSUk.XML" for end notices.
[[nodiscard]] std::string ProposedFileName(int kind);

class TForeignerExportMenu {
 public:
  explicit TForeignerExportMenu(TForeignerExportBindings bindings);

  // One export of the rows of the selection code (TXmlSelectionCode).
  void ExportXml(int selection_code);
  // Hands the file the last export wrote to the e-submission client; false
  // when that export wrote no single file or the hand-over failed.
  bool SendFile();
  // Opens the ministry's page in the browser.
  bool OpenPortalPage();

  // The file the send action hands over: the one file the last export
  // wrote, as it was written; empty after an export of several files.
  [[nodiscard]] const std::string& RememberedPath() const { return remembered_path_; }
  // Whether the protocol window shows its send panel.
  [[nodiscard]] bool SendPanelShown() const { return send_panel_shown_; }
  // The protocol window's lines; null before the first export.
  [[nodiscard]] const core::TExtInfotext* Protocol() const { return protocol_.get(); }
  [[nodiscard]] core::TProtocolWindowSettings ProtocolSettings();

 private:
  TForeignerExportBindings bindings_;
  std::unique_ptr<core::TExtInfotext> protocol_;
  std::string remembered_path_;
  bool send_panel_shown_ = false;
};

}  // namespace pel::filings::foreigners
