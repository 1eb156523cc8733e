#pragma once
// The JMHZ export of the report list screen's export menu, without its
// windows: the proposed file, the sections the user may choose (narrowed
// outside the main branch, for chosen rows, after March and for the
// correction of the discount indications), the run of the JMHZ writer over
// the chosen rows and, for the e-portal, the ZIP that is left in place of
// the XML file.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/jmhz/writer/JmhzExportData.h"
#include "filings/jmhz/writer/JmhzFilingWriter.h"
#include "filings/jmhz/writer/JmhzItemCatalogue.h"

namespace pel::filings::jmhz::screens {

inline constexpr const char* kJmhzExportAborted = "Export přerušen.";
inline constexpr const char* kJmhzNoExportData = " Neexistují data pro výstup...export ukončen";
inline constexpr const char* kJmhzOutsideMainBranch = "(jste mimo hlavní větev)";
inline constexpr const char* kJmhzOutsideMainBranchChosen = "(jste mimo hlavní větev - vybrané položky)";
inline constexpr const char* kJmhzChosenRows = "(vybrané položky)";
inline constexpr const char* kJmhzCorrectionCaption = "Oprava indikace slevy (dítě,invalidita)";
inline constexpr const char* kJmhzCorrectionHeading =
    "Oprava exportu indikací slev ve formulářích zaměstnanců(rezident = CZ).";
inline constexpr const char* kJmhzPortalCaption = "Odeslat přes e-portál";
// The e-portal pages; the host is a setting (TJmhzExportBindings::eportal_host).
inline constexpr const char* kJmhzUploadPath = "/web/portal/-/sluzby/podani-nahranim-dat-z-ucetniho-systemu";
inline constexpr const char* kJmhzServicePath = "/web/portal/-/sluzby/jednotne-mesicni-hlaseni-zamestnavatele";
inline constexpr const char* kJmhzDefaultEportalHost = "https://eportal.cssz.cz";

// The menu codes of the ZIP variants are those of the plain ones plus this.
inline constexpr int kJmhzZipCodes = 100;

// A check box before the dialog: 0 unchecked and locked, 1 checked and
// locked, 2 unchecked and free, 3 checked and free. After the dialog each
// value is 1 (checked) or 0.
enum TJmhzSectionState : int { kSectionLockedOff = 0, kSectionLockedOn = 1, kSectionFreeOff = 2, kSectionFreeOn = 3 };

struct TJmhzSections {
  int Pvpoj = kSectionFreeOn;
  int Summary = kSectionFreeOn;
  int Forms = kSectionFreeOn;
  int Annual = kSectionFreeOn;
  friend bool operator==(const TJmhzSections&, const TJmhzSections&) = default;
};

// What the export offers before the dialog.
struct TJmhzSectionChoice {
  TJmhzSections States;
  std::string Caption;
  // False: the correction after March writes the forms alone, unasked.
  bool AskUser = true;
};

// The selection code of a ZIP item less 100; the plain codes as they are.
[[nodiscard]] int JmhzDataCode(int selection_code);
// "JMHZ_Oprava_" for the correction (14), else "JMHZ_"; then the period the
// report is of as MM_RRRR, ".XML".
[[nodiscard]] std::string ProposedJmhzExportFileName(int data_code, int month, int year);
// The name with its extension (if any) replaced by ".ZIP".
[[nodiscard]] std::string JmhzArchiveName(const std::string& file_name);
// The boxes offered for the data code, run mode and processing month.
[[nodiscard]] TJmhzSectionChoice JmhzSectionChoice(int data_code, bool normal_run, int month);
// The states the dialog shows: the correction locks the forms on and the
// PVPOJ and the summary off whatever it was offered.
[[nodiscard]] TJmhzSections JmhzDialogStates(int data_code, TJmhzSections states);
// Whether a state shows its box checked.
[[nodiscard]] inline bool SectionChecked(int state) { return state == kSectionLockedOn || state == kSectionFreeOn; }
// The writer's switches of the values after the dialog.
[[nodiscard]] writer::TJmhzExportSwitches JmhzSwitches(const TJmhzSections& values);

struct TJmhzExportBindings {
  // The chosen rows of a data code (0 all, 1 marked, 2 current, 5 ticked,
  // 14 the correction); null when nothing was chosen (the list screen said
  // so). Unbound: there is no data to export.
  std::function<std::unique_ptr<writer::IJmhzExportData>(int data_code)> export_data;
  // The save dialog; false when cancelled. May throw (the dialog failed).
  std::function<bool(std::string& name, std::string& folder, const std::string& extension)> ask_output_file;
  // The section dialog: the data code, caption and states in, the values
  // (1/0) out; true for "Pokračovat". Unbound: the offered boxes as shown.
  std::function<bool(int data_code, const std::string& caption, TJmhzSections& sections)> ask_sections;
  // By default the start parameters' run mode.
  std::function<bool()> normal_run;
  // The processing month and year; by default the company parameters'.
  std::function<int()> processing_month;
  std::function<int()> processing_year;
  std::function<std::string()> export_folder;
  std::function<bool(const std::string& path)> send_file;
  // Packs the file into folder + archive; by default the suite's archive
  // routine, replacing an archive of that name.
  std::function<bool(const std::string& folder, const std::string& archive, const std::string& file)> pack;
  // By default the published catalogue.
  const writer::IJmhzItemCatalogue* catalogue = nullptr;
  // By default the full block writers with the ELDP code list's check.
  std::optional<writer::TJmhzBlockWriters> blocks;
  // Called on the writer before the export; by default it takes the open
  // company's choice of the disabled persons' wage data.
  std::function<void(writer::TJMHZXml26&)> prepare_writer;
  std::string eportal_host = kJmhzDefaultEportalHost;
};

// The protocol window's state after the last run.
struct TJmhzExportWindow {
  bool created = false;
  std::string portal_address;
  std::string portal_caption;
  bool mark_button = false;
  bool send_panel = false;
  // The button that hands the file to Kovralink: plain XML only.
  bool send_button = false;
};

// What the export menus take from the JMHZ screen open on their company's
// context (base::AppContext::LayerOpeners).
struct TJmhzExportOpeners {
  // The open JMHZ report list screen's chosen rows of a data code; the
  // screen binds it while it is open, and the export menu of its grid form
  // takes it when it is made. Unbound while no screen is open.
  std::function<std::unique_ptr<writer::IJmhzExportData>(int data_code)> screen_export_data;
};
// The current context's chosen rows of the open screen; empty while none
// is open.
[[nodiscard]] std::function<std::unique_ptr<writer::IJmhzExportData>(int data_code)> CurrentJmhzScreenExportData();

class TJmhzExportRun {
 public:
  explicit TJmhzExportRun(TJmhzExportBindings bindings);
  ~TJmhzExportRun();

  // One export of the clicked item's code (0, 1, 2, 5, 14; 100 ... 105).
  void Export(int selection_code);
  [[nodiscard]] bool IsRowInError(const std::vector<std::string>& row) const;
  bool SendLastFile();

  [[nodiscard]] const core::TExtInfotext* Protocol() const { return protocol_.get(); }
  [[nodiscard]] const TJmhzExportWindow& Window() const { return window_; }
  // The sections of the last run that reached the writer.
  [[nodiscard]] const TJmhzSections& LastSections() const { return last_sections_; }

 private:
  TJmhzExportBindings bindings_;
  std::unique_ptr<writer::IJmhzItemCatalogue> own_catalogue_;
  std::unique_ptr<core::TExtInfotext> protocol_;
  TJmhzExportWindow window_;
  std::vector<std::string> error_ids_;
  std::string last_file_;
  TJmhzSections last_sections_;
};

}  // namespace pel::filings::jmhz::screens
