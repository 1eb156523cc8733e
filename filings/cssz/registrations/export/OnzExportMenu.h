#pragma once
// The "Export" menu of the older registration notices' list screen without
// its window (no Qt): the ONZ export of the rows the user chose. It proposes
// "ONZ_" + today (DDMMRR) + ".XML" in the company export folder, runs the
// ONZ writer over the list screen's chosen notices into the file the user
// confirmed, and leaves in Window() what the protocol window offers
// afterwards: "Vybrat a označit chybné" after findings (the rows whose
// second text is a failed personal number) and the send panel, whose button
// hands the file to Kovralink.
//
// The same menu serves the other social-security list screens by its
// export kind: the JMHZ report (4), the end of sick leave (HUZPN, 25 and
// 250 for the 2025 notices) and the employer's annex to a sickness-benefit
// claim (NEMPRI, 2 and 3 for the 2025 notices); 1 is a withdrawn export.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/jmhz/screens/JmhzExportRun.h"
#include "xml/writers/XmlExportWriter.h"

namespace pel::filings::cssz::onz {
class TOnzNoticeSelection;
}

namespace pel::filings::cssz::regexport {

inline constexpr const char* kOnzExportAborted = "Export přerušen.";
inline constexpr const char* kExportNoData = " Neexistují data pro výstup...export ukončen";
// The start of the message of a HUZPN or NEMPRI run that failed; the
// failure's own text follows.
inline constexpr const char* kKindExportFailed = "Chyba při exportu do XML: ";
inline constexpr const char* kWithdrawnNemPriExport =
    "Interní chyba: volána zrušená procedura: XMLExportNemPri. Kontaktujte naši firmu";

// The export kinds of the menu: what its XML entries run.
enum TExportKind : int {
  kExportWithdrawnNemPri = 1,
  kExportNemPri20 = 2,
  kExportNemPri25 = 3,
  kExportJmhz = 4,
  kExportOnz = 5,
  kExportHuzpn20 = 25,
  kExportHuzpn25 = 250
};

// The export kind a grid form of the screen kind gives its menu: 1 for 14,
// 4 for the JMHZ reports (16), 25 for 25, otherwise -1 (ONZ).
[[nodiscard]] int ExportKindOfScreen(int screen_kind);
// Whether the menus of the processing period carry "--> XML(Oprava slevy
// u CZ)": January to April 2026 only, and never the sick-leave menu (24).
[[nodiscard]] bool HasDiscountCorrectionItem(int screen_kind, int year, int month);

// A writer over the rows of a code, with what it works on (kept while the
// writer runs; the writer goes first).
struct TKindExport {
  std::shared_ptr<void> data;
  std::unique_ptr<pel::xml::TXmlExportWriter> writer;
};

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
  // The processing year and month; by default the company parameters'.
  std::function<std::pair<int, int>()> processing_period;
  // The HUZPN and NEMPRI writers of an export kind over the list screen's
  // rows of a code; unbound: there is no data to export.
  std::function<TKindExport(int export_kind, int code, core::TExtInfotext& protocol)> kind_writer;
  // The JMHZ export (export kind 4); its save dialog, Kovralink and
  // folder default to the ones above when left unbound.
  jmhz::screens::TJmhzExportBindings jmhz;
};

// What the export menus take from the screens open on their company's
// context (base::AppContext::LayerOpeners).
struct TRegExportOpeners {
  // The open sick-leave case list's HUZPN and NEMPRI writers over its rows
  // of a code; the screen binds it while it is open, and the export menu of
  // its grid form takes it when it is made. Unbound while no such screen is
  // open.
  std::function<TKindExport(int export_kind, int code, core::TExtInfotext& protocol)> sick_leave_kind_writer;
};
// The current context's writer of the open case list; empty while none is
// open.
[[nodiscard]] std::function<TKindExport(int export_kind, int code, core::TExtInfotext& protocol)>
CurrentSickLeaveScreenKindWriter();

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
  // One export of the rows of the code by the export kind (ONZ unless set).
  void XmlClick(int code);
  // The sick-leave menu's entries: the 2025 or the older notices' writer.
  void NemPriClick(int code);
  void HzupnClick(int code);
  [[nodiscard]] bool IsRowInError(const std::vector<std::string>& row) const;
  void MarkErroneousRows();
  // The last confirmed file to Kovralink; false while there is none.
  bool SendLastFile();

  [[nodiscard]] const core::TExtInfotext* Protocol() const;
  [[nodiscard]] const TOnzExportWindow& Window() const { return window_; }

  [[nodiscard]] std::pair<int, int> ProcessingPeriod() const { return bindings_.processing_period(); }
  [[nodiscard]] int ExportKind() const { return export_kind_; }
  void SetExportKind(int kind) { export_kind_ = kind; }
  // Set by the 2025 sick-leave form around its click made in code.
  void SetUse2025Layout(bool on) { use_2025_layout_ = on; }
  [[nodiscard]] jmhz::screens::TJmhzExportRun& Jmhz() { return *jmhz_; }

 private:
  void ExportOnz(int code);
  // The common run of HUZPN and NEMPRI.
  void ExportKindWriter(int code, const char* prefix);
  bool AskFile(const std::string& proposed, std::string& path);

  TOnzExportBindings bindings_;
  std::unique_ptr<jmhz::screens::TJmhzExportRun> jmhz_;
  int export_kind_ = -1;
  bool use_2025_layout_ = false;
  std::unique_ptr<core::TExtInfotext> protocol_;
  TOnzExportWindow window_;
  std::vector<std::string> error_ids_;
  std::string last_file_;
};

}  // namespace pel::filings::cssz::regexport
