/*
 * Places one company's collective notices on disk and drives the exporter that fills them. The
 * folder and file name helpers are pure text functions; ExportChangeNotices joins them into month
 * folder, insurer folder and file. For each insurer it makes the folder first, then sets the code
 * on the exporter, then writes the text file and after it the XML file. A run for all insurers
 * first clears the month's files of the same names and goes on after a failed insurer, while a
 * failed folder ends it.
 */
#include "filings/healthnotices/ChangeNoticeExport.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pel::filings::healthnotices {

namespace {

// Each code here needs a name in InsurerFolderName; with an empty name DeletePreviousExports would
// look in the month folder itself.
constexpr std::array<int, 7> kFolderOrder{111, 201, 205, 207, 209, 211, 213};

// Pads on the left and never cuts: "1234567" at width 8 gives "01234567", a longer text stays
// whole.
std::string Padded(std::string_view text, std::size_t width) {
  std::string t(text);
  return t.size() < width ? std::string(width - t.size(), '0') + t : t;
}

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string ChangeNoticeTextFileName(std::string_view company_id, std::string_view organisation) {
  return Padded(company_id, 8) + "." + Padded(organisation, 2);
}

std::string ChangeNoticeXmlFileName(std::string_view company_id) { return std::string(company_id) + ".XML"; }

std::string InsurerFolderName(int code) {
  switch (code) {
    case 111: return "111_VZPCR";
    case 211: return "211_ZPMVCR";
    case 201: return "201_VOZP";
    case 205: return "205_CPZP";
    case 207: return "207_OZP";
    case 209: return "209_ZPSKODA";
    case 213: return "213_RBP";
    default: return {};
  }
}

// Month 3 of 2026 below "/exp" gives "/exp/03_2026/".
std::string MonthExportFolder(std::string_view export_dir, int month, int year) {
  return WithSlash(std::string(export_dir)) + (month < 10 ? "0" : "") + std::to_string(month) + "_" +
         std::to_string(year) + "/";
}

std::optional<std::string> MakeExportFolder(const std::string& folder, std::string& message) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // create_directories reports no error for a folder that already exists, so the second test asks
  // whether a folder really stands there now.
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    message = "Nelze vytvořit složku " + folder + ", export nebyl proveden.";
    return std::nullopt;
  }
  return WithSlash(folder);
}

void DeletePreviousExports(std::string_view month_folder, std::string_view file_name) {
  for (const int code : kFolderOrder) {
    std::error_code ec;
    // The error code overload keeps remove from throwing; a file that is not there is no error,
    // and other failures are passed over.
    std::filesystem::remove(WithSlash(std::string(month_folder)) + InsurerFolderName(code) + "/" + std::string(file_name),
                            ec);
  }
}

bool ExportChangeNotices(TVzpDat& exporter, const ChangeNoticeExportTarget& target, std::string& message) {
  // An empty message is what later tells a failed export from a failed folder, so text left by an
  // earlier call must go.
  message.clear();
  const std::string text_name = ChangeNoticeTextFileName(target.company_id, target.organisation);
  const std::string xml_name = ChangeNoticeXmlFileName(target.company_id);
  // Files of these names directly in the export folder are from older runs.
  std::error_code ec;
  std::filesystem::remove(WithSlash(target.export_dir) + text_name, ec);
  std::filesystem::remove(WithSlash(target.export_dir) + xml_name, ec);
  const std::string month_folder = MonthExportFolder(target.export_dir, target.month, target.year);

  const auto export_one = [&](int code) {
    const auto folder = MakeExportFolder(month_folder + InsurerFolderName(code), message);
    if (!folder) {
      exporter.Note(message, core::TextStyle::ErrorEnd);
      return false;
    }
    exporter.SetInsurerCode(code);
    // The XML file is tried only after a text export without errors.
    if (!exporter.ExportText(*folder + text_name)) return false;
    return exporter.ExportXml(*folder + xml_name);
  };

  if (target.insurer != 0) {
    if (InsurerFolderName(target.insurer).empty()) return false;
    return export_one(target.insurer);
  }
  DeletePreviousExports(month_folder, text_name);
  DeletePreviousExports(month_folder, xml_name);
  std::string list;
  for (const std::string& code : exporter.Insurers()) list += (list.empty() ? "" : ",") + code;
  exporter.Note("Exportované pojišťovny :" + list, core::TextStyle::Main);
  exporter.Note("", core::TextStyle::Main);
  bool ok = true;
  for (const std::string& code : exporter.Insurers()) {
    const int number = std::atoi(code.c_str());
    if (InsurerFolderName(number).empty()) continue;
    if (!export_one(number)) {
      ok = false;
      // A folder that cannot be made stops the whole run.
      if (!message.empty()) return false;
    }
  }
  return ok;
}

}  // namespace pel::filings::healthnotices
