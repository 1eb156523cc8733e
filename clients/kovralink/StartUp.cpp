/*
 * Works out how a run starts: from the arguments whether it is the archive instance or has a file
 * to import, and from that archive flag the store names, folders and captions. The functions share
 * no state, so the caller must pass the same flag to each of them, or the names and folders of the
 * two instances get mixed.
 */
#include "clients/kovralink/StartUp.h"

#include <filesystem>

#include "clients/zorvik/StartUp.h"

namespace pel::clients::kovralink {

HandOver GetHandOverText(const std::vector<std::string>& arguments,
                         const std::function<bool(const std::string&)>& file_exists) {
  // The sick-leave client reads its last argument by the same rule.
  const zorvik::StartMode mode = zorvik::ParseStartMode(arguments, file_exists);
  HandOver result;
  const auto trimmed_last = [&] {
    if (arguments.empty()) return std::string();
    const std::string& last = arguments.back();
    const auto first = last.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : last.substr(first, last.find_last_not_of(' ') - first + 1);
  };
  // The last test catches the start word standing alone, with blanks around it ignored.
  if (mode.mode == kArchiveWord || mode.mode == kArchiveStartWord || trimmed_last() == kArchiveStartWord) {
    result.archive = true;
    // Returns before the file is copied, so the archive instance never gets one to import.
    return result;
  }
  result.file = mode.import_file;
  return result;
}

// The prefix gives each instance its own lock file name as well as its own store.
StoreFileNames SetStoreFileNames(bool archive) {
  const std::string prefix = archive ? "A_" : "";
  return {prefix + "QVX.dta", prefix + "QVX.puv", prefix + "QVX.old", prefix + "QVX.lck"};
}

// Paths are made by plain joining, so both arguments must already end with '/'.
InstanceFolders FoldersOf(const std::string& company_dir, const std::string& program_year_dir, bool archive) {
  InstanceFolders f;
  f.normal_client = company_dir + "Kovrawire/";
  const std::string archive_client = company_dir + "KovrawireArchiv/";
  f.client = archive ? archive_client : f.normal_client;
  f.data = f.client + "Data/";
  f.in = f.data + "In/";
  f.out = f.data + "Out/";
  f.rep = f.data + "Rep/";
  f.set = f.data + "Set/";
  // Points into the archive's folder for both instances, unlike the folders built on f.client.
  f.transfer = archive_client + "Import/";
  f.archive = f.client + "Archiv/";
  f.export_dir = f.client + "Export/";
  f.keys = program_year_dir + "Kovrawire/Key/";
  return f;
}

bool ZipStoreWanted(bool archive, const std::string& normal_client_dir) {
  std::error_code ec;
  // If the check for the marker fails with an error, it counts as absent and the ZIP store is
  // wanted.
  return archive || !std::filesystem::exists(normal_client_dir + kPlainFilesMarker, ec);
}

// Neither number is padded: month 3 of 2026 gives "3_26".
std::string PreArchiveFileName(bool archive, int month, int year) {
  return std::string(archive ? "ArchivZamQVX" : "PrArchivZamQVX") + std::to_string(month) + "_" +
         std::to_string(year - 2000) + ".zip";
}

std::string CaptionText(char drive, int company, const std::string& company_text) {
  std::string digits = std::to_string(company);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  std::string text = std::string("(") + drive + ") č." + digits;
  if (!company_text.empty()) text += " " + company_text;
  return text;
}

std::string WindowCaption(bool archive, const std::string& caption_text) {
  return (archive ? "QVX (ARCHIV) - Firma " : "QVX - Firma ") + caption_text;
}

std::string ApplicationTitle(bool archive, const std::string& caption_text) {
  return (archive ? "QVX (ARCHIV)" : "QVX ") + caption_text;
}

}  // namespace pel::clients::kovralink
