#pragma once
// The "Export" menu of the employee registration list screen without its
// window: the proposed file name of the kind, the save dialog, the run of
// the REGZEC writer (or of the PREZEC writer for the pre-registrations)
// over the rows the user chose, the protocol window's buttons after the
// run, the marking of the failed rows and the hand-over of the file to the
// e-submission client. The grid form binds its events; the menu's window
// calls the operations below.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/cssz/registrations/regzec/RegFilingFrame.h"

namespace pel::filings::cssz::regexport {

// The e-portal page for filings uploaded from an accounting system; the
// host is a setting (TRegExportBindings::eportal_host).
inline constexpr const char* kEportalUploadPath = "/web/portal/-/sluzby/podani-nahranim-dat-z-ucetniho-systemu";
inline constexpr const char* kDefaultEportalHost = "https://eportal.cssz.cz";
inline constexpr const char* kPortalButtonCaption = "Odeslat pres e-portál";
inline constexpr const char* kNoExportData = " Neexistují data pro výstup...export ukončen";

// The export modes of the four entries of "--> XML" (their tags).
enum TRegExportMode : int { kAllRows = 0, kMarkedRows = 1, kCurrentRow = 2, kTickedRows = 3 };

// The kind name a file name carries ("Nast" for 1 and 3 ...); empty for 0,
// 7, 8 and any code not listed.
[[nodiscard]] std::string RegKindFileName(int kind_code);
// Whether the PREZEC writer exports the kind (the pre-registrations 14, 15).
[[nodiscard]] bool IsPreRegistrationKind(int kind_code);
// "RegZec_" + name + "_MMYY.XML", for the pre-registrations name + "_MMYY.XML":
// kind 1 in March 2026 "RegZec_Nast_0326.XML", 14 in January 2027
// "PredRegZec_0127.XML".
[[nodiscard]] std::string ProposedRegExportFileName(int kind_code, int month, int year);

// What the grid form and the list screen give the menu; all unbound at
// first.
struct TRegExportBindings {
  // The grid form's action of an action entry's tag (1 update, 2 build,
  // 3 cancel/restore the current item, 4 the selected items).
  std::function<void(int tag)> action;
  // The registration data of an export mode; null when the selection is
  // empty (the list screen has said so).
  std::function<regzec::TRegNoticeSource*(int mode)> export_data;
  // The registration kind code of the list screen; unbound gives 0.
  std::function<int()> export_option;
  // Called when the protocol window closes after an export that wrote
  // notices (the list screen refreshes itself).
  std::function<void()> protocol_closed;
  // Marks exactly the grid rows the predicate holds for (row texts).
  std::function<void(const std::function<bool(const std::vector<std::string>&)>&)> mark_rows;
  // The save dialog: proposes the name and folder, gives back the chosen
  // ones; false when the user cancelled. May throw (the dialog failed).
  std::function<bool(std::string& name, std::string& folder, const std::string& extension)> ask_output_file;
  // Hands a file to the e-submission client; by default the running
  // session's Kovralink.
  std::function<bool(const std::string& path)> send_file;
  // The folder the dialog proposes; by default the company export folder.
  std::function<std::string()> export_folder;
  // The processing month (P016) and year (P015); by default the company
  // parameters'.
  std::function<std::pair<int, int>()> processing_period;
  std::string eportal_host = kDefaultEportalHost;
};

// The protocol window's state after the last export.
struct TRegExportWindow {
  bool created = false;
  std::string portal_address;
  std::string portal_caption;
  bool mark_button = false;   // "Vybrat a označit chybné" (BtOznac)
  bool send_panel = false;    // "Odeslat přes QVX", "Odeslat přes ePortál" (PnSendFile)
  bool closed_hooked = false; // closing calls the list screen's refresh
};

class TRegExportMenu {
 public:
  explicit TRegExportMenu(TRegExportBindings bindings);

  // "Aktualizuj údaje ", "Sestav", "Zruš/Obnov ...": the tag to the action event.
  void ActionClick(int tag);
  // One export of the rows of the mode (TRegExportMode).
  void XmlExportClick(int mode);
  // Whether the row's second text (trimmed, any case) is a personal number
  // of the last export's failed notices; false while there are none.
  [[nodiscard]] bool IsFailedRow(const std::vector<std::string>& row) const;
  // Marks exactly the rows of the failed notices (the window's BtOznac).
  void MarkFailedRows();
  // Hands the last file to the e-submission client; false without one.
  bool SendFileToClient();
  // The protocol window was closed.
  void ProtocolClosed();
  // The ČSSZ e-portal page the portal button opens.
  [[nodiscard]] std::string PortalAddress() const;

  [[nodiscard]] const core::TExtInfotext* Protocol() const { return protocol_.get(); }
  [[nodiscard]] const std::vector<std::string>& FailedList() const { return failed_; }
  [[nodiscard]] const std::string& LastFile() const { return last_file_; }
  [[nodiscard]] const TRegExportWindow& Window() const { return window_; }

 private:
  void ExportXml(int mode);

  TRegExportBindings bindings_;
  std::unique_ptr<core::TExtInfotext> protocol_;
  TRegExportWindow window_;
  std::vector<std::string> failed_;
  std::string last_file_;
};

}  // namespace pel::filings::cssz::regexport
