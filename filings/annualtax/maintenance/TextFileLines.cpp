/*
 * Turns a text file into lines, a line into fields and a field into a whole number, for the
 * imports. LoadTextFileLines reports its own failures to the protocol, so a caller only has to
 * stop on false. The two parsing functions are silent and keep no state; what a bad field means is
 * left to the caller.
 */
#include "filings/annualtax/maintenance/TextFileLines.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/protocol/ExtInfotext.h"
#include "core/text/utf8.h"
#include "platform/files/shared_file.h"

namespace pel::filings::annualtax {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> out;
  std::string line;
  // Tells a last line without an end from nothing at all: "a\nb" gives two lines, "a\n" only one,
  // while "a\n\n" gives "a" and an empty line.
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      out.push_back(std::move(line));
      line.clear();
      open = false;
      // CR LF is a single end; without this skip each such line would be followed by an empty one.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      continue;
    }
    line += c;
    open = true;
  }
  if (open) out.push_back(std::move(line));
  return out;
}

}  // namespace

bool LoadTextFileLines(const std::string& path, std::vector<std::string>& lines, core::TExtInfotext& protocol,
                       bool sorted) {
  lines.clear();
  const std::string on_disk = platform::resolve_path_case(path);
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(on_disk, ec)) {
    protocol.AddLine("Soubor :" + path + " neexistuje.", core::kLineErrorEmphasised);
    return false;
  }
  std::ifstream in(on_disk, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end of the file is no error; only a stream that failed for another reason, such
  // as a failed open, is reported.
  if (!in && !in.eof()) {
    protocol.AddLine("Chyba při čtení souboru :" + path, core::kLineErrorEmphasised);
    return false;
  }
  lines = SplitLines(bytes);
  if (sorted && lines.size() >= 2) {
    if (lines[0].starts_with("\xEF\xBB\xBF")) lines[0].erase(0, 3);
    // Folded once: the sort compares every line many times.
    struct TKeyed {
      std::string key, line;
    };
    std::vector<TKeyed> data;
    data.reserve(lines.size() - 1);
    // Braces evaluate from left to right, so the key is made before the line is moved away.
    for (std::size_t i = 1; i < lines.size(); ++i) data.push_back({core::utf8_lower(lines[i]), std::move(lines[i])});
    // Stable, so among lines with equal keys the earliest in the file comes first and is the one
    // unique keeps.
    std::stable_sort(data.begin(), data.end(), [](const TKeyed& a, const TKeyed& b) { return a.key < b.key; });
    data.erase(std::unique(data.begin(), data.end(), [](const TKeyed& a, const TKeyed& b) { return a.key == b.key; }),
               data.end());
    lines.resize(1);
    for (TKeyed& d : data) lines.push_back(std::move(d.line));
  }
  return true;
}

std::vector<std::string> SplitSemicolonFields(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (true) {
    std::string field;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (i < line.size()) {
        if (line[i] == '"') {
          // A doubled quote is one character of the field: "a""b;c" in quotes yields a"b;c as a
          // single field, semicolon included.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      // Whatever follows the closing quote up to the separator stays with it.
      while (i < line.size() && line[i] != ';') field += line[i++];
    } else {
      while (i < line.size() && line[i] != ';') field += line[i++];
    }
    out.push_back(std::move(field));
    // Checked after the field is stored, so an empty line still yields one empty field.
    if (i >= line.size()) break;
    ++i;  // the separator; a final one leaves an empty last field
  }
  return out;
}

std::optional<std::int32_t> ParseWholeNumber(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  field.remove_prefix(i);
  // from_chars takes a minus but no plus, so the plus is removed by hand; "+-5" would then pass as
  // -5 and is refused here.
  if (!field.empty() && field[0] == '+') {
    field.remove_prefix(1);
    if (!field.empty() && field[0] == '-') return std::nullopt;
  }
  if (field.empty()) return std::nullopt;
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  // Requires the whole rest to be consumed: "12 " and "1.5" stop early and give none, and a value
  // out of range gives an error code.
  if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return v;
}

}  // namespace pel::filings::annualtax
