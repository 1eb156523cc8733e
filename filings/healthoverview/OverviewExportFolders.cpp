/*
 * Builds the folder and file names for a month's payment overviews, clears out earlier exports and
 * drives a TPlehledDat through one insurer or the whole list. For a single code it makes the
 * folder, writes the text file and then the XML. For code 0 it first deletes the month's old
 * files, logs the list of insurers and then repeats that step per insurer. The name functions are
 * shared by the deleting and the writing, so both look in the same places.
 */
#include "filings/healthoverview/OverviewExportFolders.h"

#include <filesystem>
#include <system_error>

#include "core/app/message_box.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/healthoverview/PaymentOverviewExport.h"

namespace pel::filings::healthoverview {

namespace {

// Must list the same codes as OverviewFolderWord: the deletion joins a code from here with its
// word, and a code missing here would keep its old files.
constexpr int kInsurers[] = {111, 201, 205, 207, 209, 211, 213};

// A longer text is returned whole, never cut, so an ID of nine characters gives a longer file
// name.
std::string PadLeft(std::string_view s, std::size_t width) {
  if (s.size() >= width) return std::string(s);
  return std::string(width - s.size(), '0') + std::string(s);
}

// An empty folder stays empty, so the path remains relative instead of starting at the root "/".
std::string WithSeparator(std::string_view folder) {
  std::string f(folder);
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}

}  // namespace

std::string OverviewCompanyId(std::string_view company_id) { return PadLeft(company_id, 8); }

// For ID "1234567", org "1" and March 2026: 211 gives "012345672603.Txt", 111 gives "01234567.01p"
// and 201 gives "01234567.H01".
std::string OverviewTextFileName(std::string_view company_id, std::string_view org, int year, int month,
                                 int insurer) {
  const std::string id = OverviewCompanyId(company_id);
  const std::string org2 = PadLeft(org, 2);
  if (insurer == 211)
    return id + PadLeft(std::to_string(year % 100), 2) + PadLeft(std::to_string(month), 2) + ".Txt";
  if (insurer == 111) return id + "." + org2 + "p";
  return id + ".H" + org2;
}

std::string OverviewXmlFileName(std::string_view company_id) { return OverviewCompanyId(company_id) + ".XML"; }

std::string OverviewFolderWord(int insurer) {
  switch (insurer) {
    case 111: return "_VZPCR_Pre";
    case 211: return "_ZPMVCR_Pre";
    case 201: return "_VOZP_Pre";
    case 205: return "_CPZP_Pre";
    case 207: return "_OZP_Pre";
    case 209: return "_ZPSKODA_Pre";
    case 213: return "_RBP_Pre";
    default: return {};
  }
}

std::string OverviewMonthFolder(std::string_view export_dir, int year, int month) {
  return WithSeparator(export_dir) + PadLeft(std::to_string(month), 2) + "_" + PadLeft(std::to_string(year), 4) + "/";
}

std::string OverviewInsurerFolder(std::string_view export_dir, int year, int month, int insurer) {
  return OverviewMonthFolder(export_dir, year, month) + std::to_string(insurer) + OverviewFolderWord(insurer) + "/";
}

bool MakeOverviewFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  // Level by level, so that the message names the level that failed.
  fs::path level;
  for (const auto& part : fs::path(folder)) {
    level /= part;
    // A trailing "/" yields an empty last part, and the root has nothing to be made.
    if (part.empty() || part == "/") continue;
    std::error_code ec;
    if (fs::is_directory(level, ec)) continue;
    // The second test accepts a folder that someone else made between the check above and this
    // call.
    if (!fs::create_directory(level, ec) && !fs::is_directory(level)) {
      core::ShowInfoBox("Nelze vytvořit složku " + level.string() + ", export byl ukončen.", 'W');
      return false;
    }
  }
  return true;
}

void DeletePreviousOverviewExports(const std::string& month_folder, const std::string& file_name) {
  namespace fs = std::filesystem;
  for (int code : kInsurers) {
    const fs::path folder = fs::path(WithSeparator(month_folder) + std::to_string(code) + OverviewFolderWord(code));
    std::error_code ec;
    if (!fs::exists(folder / file_name, ec)) continue;
    fs::remove(folder / file_name, ec);
    // Files under other names keep the insurer folder alive; the month folder is not removed here.
    if (fs::is_empty(folder, ec)) fs::remove(folder, ec);
  }
}

bool ExportOverviewsToFolders(TPlehledDat& exporter, const TOverviewExportPlace& place, int insurer) {
  const std::string xml_name = OverviewXmlFileName(place.company_id);
  // False means only that the folder could not be made. A failed text export skips the XML but
  // still returns true, so the run goes on with the next insurer.
  auto one = [&](int code) {
    const std::string folder = OverviewInsurerFolder(place.export_dir, place.year, place.month, code);
    if (!MakeOverviewFolder(folder)) return false;
    // Has to come before the exports, which pick their rows by this code.
    exporter.SetInsurerCode(code);
    if (exporter.ExportText(
            folder + OverviewTextFileName(place.company_id, place.org_number, place.year, place.month, code)))
      exporter.ExportXml(folder + xml_name);
    return true;
  };
  if (insurer != 0) return one(insurer);

  const std::string month_folder = OverviewMonthFolder(place.export_dir, place.year, place.month);
  // Each insurer's text file has a name of its own (111 and 211 differ from
  // the rest), so all three names go, not only the one of code 0.
  for (int code : {0, 111, 211})
    DeletePreviousOverviewExports(
        month_folder, OverviewTextFileName(place.company_id, place.org_number, place.year, place.month, code));
  DeletePreviousOverviewExports(month_folder, xml_name);
  std::string listed;
  for (const auto& code : exporter.Insurers()) listed += (listed.empty() ? "" : ",") + code;
  if (auto* protocol = exporter.Protocol()) {
    protocol->AddLine("Exportované pojišťovny :" + listed, core::kLineHeading);
    protocol->AddLine("", core::kLineHeading);
  }
  for (const auto& text : exporter.Insurers()) {
    int code = 0;
    try {
      code = std::stoi(text);
    } catch (const std::exception&) {
      continue;
    }
    // A row stored under 99, for example, has no folder word and is passed over.
    if (OverviewFolderWord(code).empty()) continue;
    if (!one(code)) return false;
  }
  return true;
}

}  // namespace pel::filings::healthoverview
