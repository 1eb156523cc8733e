/*
 * Reads the start mode from the command line, builds the window caption and counts program starts
 * in a small text file. ParseStartMode yields the mode text that KindOfMode then classifies; the
 * counter works independently of both.
 */
#include "clients/zorvik/StartUp.h"

#include <charconv>
#include <fstream>

#include "platform/files/shared_file.h"

namespace pel::clients::zorvik {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

StartMode ParseStartMode(const std::vector<std::string>& arguments,
                         const std::function<bool(const std::string&)>& file_exists) {
  StartMode result;
  if (arguments.empty()) return result;
  const std::string& last = arguments.back();
  // Only the last argument counts, and the mode is what follows its first "TT": "/TTS" gives "S".
  const auto at = last.find("TT");
  if (at == std::string::npos) return result;
  result.mode = Trimmed(last.substr(at + 2));
  // A mode longer than 7 characters is tried as a file path; it stays in `mode` too, which
  // KindOfMode treats as Visible.
  if (result.mode.size() > 7 && file_exists && file_exists(result.mode)) result.import_file = result.mode;
  return result;
}

StartKind KindOfMode(const std::string& mode) {
  if (mode == "S") return StartKind::HiddenDownload;
  if (mode == "F") return StartKind::HiddenRequest;
  if (mode == "D") return StartKind::OpenQuery;
  return StartKind::Visible;
}

std::string CaptionSuffix(char drive, const std::string& company_three_digits) {
  return std::string("(") + drive + ") č." + company_three_digits;
}

std::string WindowCaption(int year, const std::string& suffix) {
  return std::string(kClientTitle) + " " + std::to_string(year) + suffix;
}

bool AdvanceStartCounter(const std::string& path) {
  // With no readable count the start is due at once. A due start stores 0, later ones add 1, and
  // reading 51 makes the 52nd start after it due again.
  int count = 51;
  {
    // The inner block closes the stream before the file is replaced below.
    std::ifstream in(path);
    std::string line;
    if (in && std::getline(in, line)) {
      line = Trimmed(line);
      int value = 0;
      const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
      if (!line.empty() && ec == std::errc() && end == line.data() + line.size()) count = value;
    }
  }
  const bool due = count >= 51;
  count = due ? 0 : count + 1;
  const std::string text = std::to_string(count) + "\r\n";
  std::string error;
  (void)platform::write_file_atomically(path, std::vector<std::uint8_t>(text.begin(), text.end()), &error);
  return due;
}

}  // namespace pel::clients::zorvik
