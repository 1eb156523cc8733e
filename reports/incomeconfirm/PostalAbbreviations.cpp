/*
 * Maps postal codes to post office abbreviations through one process-wide map, filled from a
 * semicolon-separated text file on first use. TPSCkratka objects hold no data themselves:
 * constructing one drops the map if the file's stamp has changed, and the queries go through
 * LoadedTable, which tries the file once until the table is reset. The helpers that touch the
 * shared table do not lock, so their callers must already hold the mutex.
 */
#include "reports/incomeconfirm/PostalAbbreviations.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>
#include <unordered_map>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::reports {

namespace {

// When and how large the installed file was, to see it replaced.
struct Stamp {
  bool present = false;
  std::filesystem::file_time_type written{};
  std::uintmax_t size = 0;
  bool operator==(const Stamp&) const = default;
};

// Any failing query gives the default stamp, so a file that stays absent compares equal and causes
// no new read.
Stamp StampOf(const std::string& path) {
  std::error_code ec;
  Stamp s;
  s.written = std::filesystem::last_write_time(path, ec);
  if (ec) return {};
  s.size = std::filesystem::file_size(path, ec);
  if (ec) return {};
  s.present = true;
  return s;
}

struct Table {
  // Set even when reading fails, so a missing file is not opened again by each query.
  bool tried = false;
  Stamp stamp;
  std::unordered_map<std::string, std::string> rows;
  // Why an installed table that is there could not be read, told once.
  std::string damaged;
};

Table& TheTable() {
  static Table table;
  return table;
}

std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}

bool IsFiveDigits(std::string_view s) {
  if (s.size() != 5) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

void FillPostalAbbreviations(Table& t, const std::vector<std::pair<std::string, std::string>>& rows) {
  t.rows.clear();
  // The first row of a code is the one that counts.
  for (const auto& [code, abbreviation] : rows) t.rows.emplace(code, abbreviation);
  t.tried = true;
}

// All or nothing: one bad line discards the rows gathered so far. A line without ";" gets an empty
// abbreviation and is refused by the length check.
std::optional<std::vector<std::pair<std::string, std::string>>> Read(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "Soubor zkratek pošt nelze otevřít: " + path;
    return std::nullopt;
  }
  std::vector<std::pair<std::string, std::string>> rows;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Binary mode keeps the "\r" of a CRLF line end, which would otherwise count as part of the
    // abbreviation.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const auto sep = line.find(';');
    const std::string code = sep == std::string::npos ? line : line.substr(0, sep);
    const std::string abbreviation = sep == std::string::npos ? std::string() : line.substr(sep + 1);
    // Characters count, not bytes: "Plzeň" takes six bytes but passes as five.
    const std::size_t length = core::utf8_length(abbreviation);
    if (!IsFiveDigits(code) || length < 1 || length > 5) {
      if (error) *error = "Chybný řádek " + std::to_string(number) + " souboru zkratek pošt: " + path;
      return std::nullopt;
    }
    rows.emplace_back(code, abbreviation);
  }
  return rows;
}

Table& LoadedTable() {
  Table& t = TheTable();
  if (!t.tried) {
    t.tried = true;
    const std::string path = InstalledPostalAbbreviationPath();
    // Stamped before reading, so a file replaced during the read differs at the next construction
    // and is read again.
    t.stamp = StampOf(path);
    std::string error;
    if (auto rows = Read(path, &error)) FillPostalAbbreviations(t, *rows);
    else if (std::ifstream(path).good()) t.damaged = error;
  }
  return t;
}

}  // namespace

TPSCkratka::TPSCkratka() {
  std::string damaged;
  {
    // The lock ends with this block, before the message box opens, so a waiting dialog does not
    // block other lookups.
    const std::lock_guard lock(TableMutex());
    // A table imported or placed while the program runs is read anew.
    if (TheTable().tried && TheTable().stamp != StampOf(InstalledPostalAbbreviationPath())) TheTable() = Table{};
    damaged = std::exchange(LoadedTable().damaged, std::string());
  }
  // A damaged table is said, not taken for one without the office.
  if (!damaged.empty()) core::ShowInfoBox(damaged, 'W');
}

bool TPSCkratka::Available() const {
  const std::lock_guard lock(TableMutex());
  return !LoadedTable().rows.empty();
}

std::string TPSCkratka::Lookup(std::string_view postal_code) const {
  const std::string code = core::RemoveSpaces(postal_code);
  if (code.empty()) return {};
  const std::lock_guard lock(TableMutex());
  const Table& t = LoadedTable();
  const auto at = t.rows.find(code);
  // Returns a copy, which stays valid after the table is reset.
  return at == t.rows.end() ? std::string() : at->second;
}

void ResetPostalAbbreviations() {
  const std::lock_guard lock(TableMutex());
  TheTable() = Table{};
}

std::string InstalledPostalAbbreviationPath() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters the path is empty; opening it fails and the table stays empty without
  // a message.
  return sp ? sp->GetGlobalTabDir() + kPostalAbbreviationFileName : std::string();
}

}  // namespace pel::reports
