#pragma once
// The employer's question to ČSSZ how far its monthly employer reports have
// been processed (DZMH, status-query schema 2025): the document, asked
// either for a month or for one submission by its ID, its proposed file
// names, the months the period dialog offers, and the export run that saves
// the file and fills the protocol the user hands it on from.
//
// The document is built as a tree with libxml2, so an ID or a variable
// symbol holding markup ("<", "&") or anything that looks like a
// placeholder only ever becomes element text.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"

namespace pel::filings::jmhz::dzmh {

inline constexpr const char* kDzmhQueryNamespace = "http://schemas.cssz.cz/JMHZ/dotazNaStav/2025";
inline constexpr const char* kDzmhQueryVersion = "2025.0";
inline constexpr const char* kDzmhProductName = "Mzdy Kovra;";
// The published schema of the query, in the installation's schema folder.
inline constexpr const char* kDzmhQuerySchema = "cssz/DZMH25.xsd";

// The oldest month the period dialog offers.
inline constexpr int kDzmhFirstYear = 2025;

// The query for a month, and for one submission: the whole file, one line
// ended by CR LF. The texts are trimmed of spaces.
[[nodiscard]] std::string BuildDzmhQueryByPeriod(std::string_view variable_symbol, int month, int year);
[[nodiscard]] std::string BuildDzmhQueryById(std::string_view variable_symbol, std::string_view submission_id);

// "DZMH_" + DDMMRR of today + "_" + month + ".XML"; "DZMH_" + DDMMRR + "_P.XML".
[[nodiscard]] std::string DzmhPeriodQueryFileName(const core::TYPDATUM& today, int queried_month);
[[nodiscard]] std::string DzmhIdQueryFileName(const core::TYPDATUM& today);

// "MM/RRRR".
[[nodiscard]] std::string DzmhMonthYearText(core::TYPOBDOBI period);
// The period, then every month before it down to January of the first
// year, newest first; empty for a period of year 0 or before that January.
[[nodiscard]] std::vector<std::string> DzmhMonthList(core::TYPOBDOBI period);
// A seven-character "MM/RRRR" as a period; month 0 of year 0 for anything else.
[[nodiscard]] core::TYPOBDOBI ParseDzmhMonthYear(std::string_view text);

inline constexpr const char* kDzmhProtocolCaption = "Protokol exportu DZMH";
inline constexpr const char* kDzmhPeriodHeading = "Dotaz zaměstnavatele na stav zpracování měsíčního hlášení DZMH";
inline constexpr const char* kDzmhIdHeading = "Dotaz zaměstnavatele na stav zpracování DZMH dle Idpodání";
inline constexpr const char* kDzmhExportedTo = "Exportováno do XML souboru : ";
inline constexpr const char* kDzmhWriteFailed = "Soubor dotazu se nepodařilo zapsat : ";

// What the export needs from the program; every member has a default.
struct TDzmhQueryBindings {
  // The save dialog: proposes name and folder, gives back the chosen ones;
  // false when cancelled. May throw (reported, then as cancelled).
  std::function<bool(std::string& name, std::string& folder, const std::string& extension)> ask_output_file;
  // By default the company export folder of the start parameters.
  std::function<std::string()> export_folder;
  // By default the company parameter P088 ("Nový VS pro ČSSZ").
  std::function<std::string()> variable_symbol;
  // By default the system date.
  std::function<core::TYPDATUM()> today;
  // Hands the written file to the e-submission client; by default Kovralink.
  std::function<bool(const std::string& path)> send_file;
  // The e-portal's host (a setting); the upload page's path is fixed.
  std::string eportal_host;
};

// The protocol window's state after the last query.
struct TDzmhProtocolWindow {
  bool shown = false;
  int times_prepared = 0;
  std::string caption;
  std::string portal_address;
  std::string export_file;
  bool send_panel = false;
  bool mark_button = false;
};

class TDzmhQueryExport {
 public:
  explicit TDzmhQueryExport(TDzmhQueryBindings bindings = {});

  // Both do nothing for year 0 or an empty (or blank) ID and answer false;
  // true when the file was written.
  bool ExportQueryByPeriod(core::TYPOBDOBI period);
  bool ExportQueryById(std::string_view submission_id);

  // Hands the last written file to the e-submission client.
  bool SendFile();
  [[nodiscard]] std::string PortalAddress() const;

  [[nodiscard]] const core::TExtInfotext& Protocol() const { return protocol_; }
  [[nodiscard]] const TDzmhProtocolWindow& Window() const { return window_; }
  // The values of the last query ČSSZ would refuse; each is a protocol
  // line, and with any of them no file is written.
  [[nodiscard]] int ErrorCount() const { return error_count_; }
  // Called after each query has filled the protocol (the window shows it).
  std::function<void(const TDzmhQueryExport&)> protocol_changed;

 private:
  bool Export(const std::string& proposed_name, const std::string& heading,
              const std::function<std::string(const std::string& vs)>& build,
              const std::vector<std::string>& refusals);

  TDzmhQueryBindings bindings_;
  core::TExtInfotext protocol_;
  TDzmhProtocolWindow window_;
  int error_count_ = 0;
};

}  // namespace pel::filings::jmhz::dzmh
