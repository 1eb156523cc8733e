#include "params/start/ActionJournal.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/files/shared_file.h"
#include "platform/state/process_state.h"

namespace pel::params {

namespace {

std::map<std::string, TActionRecovery>& recoveries() {
  static std::map<std::string, TActionRecovery> installed;
  return installed;
}

}  // namespace

void TActionJournal::Set(const std::string& key, const std::string& value) {
  for (auto& [k, v] : lines_)
    if (k == key) {
      v = value;
      return;
    }
  lines_.emplace_back(key, value);
}

void TActionJournal::Add(const std::string& key, const std::string& value) { lines_.emplace_back(key, value); }

std::string TActionJournal::Get(const std::string& key) const {
  for (const auto& [k, v] : lines_)
    if (k == key) return v;
  return {};
}

int TActionJournal::GetInt(const std::string& key, int fallback) const {
  const std::string v = Get(key);
  if (v.empty()) return fallback;
  try {
    return std::stoi(v);
  } catch (const std::exception&) {
    return fallback;
  }
}

std::vector<std::string> TActionJournal::All(const std::string& key) const {
  std::vector<std::string> values;
  for (const auto& [k, v] : lines_)
    if (k == key) values.push_back(v);
  return values;
}

bool WriteActionJournal(const std::string& path, const TActionJournal& journal) {
  std::string text;
  for (const auto& [k, v] : journal.Lines()) text += k + "=" + v + "\n";
  if (!platform::create_data_folders(std::filesystem::path(path).parent_path().string())) return false;
  return platform::write_file_atomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::optional<TActionJournal> ReadActionJournal(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  TActionJournal journal;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    journal.Add(line.substr(0, eq), line.substr(eq + 1));
  }
  return journal;
}

bool RemoveActionJournal(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

void RemoveLeftoverCopies(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string name = target.filename().string();
  if (name.empty()) return;
  const std::string copy_prefix = "." + name + ".";
  const std::string write_prefix = copy_prefix + "tmp";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
    const std::string n = entry.path().filename().string();
    const bool copy = n.size() == copy_prefix.size() + 6 && n.compare(0, copy_prefix.size(), copy_prefix) == 0;
    const bool write = n.size() == write_prefix.size() + 6 && n.compare(0, write_prefix.size(), write_prefix) == 0;
    if (!copy && !write) continue;
    std::error_code rec;
    if (entry.is_regular_file(rec) && !entry.is_symlink(rec)) std::filesystem::remove(entry.path(), rec);
  }
}

std::string HexText(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

std::vector<std::uint8_t> HexBytes(const std::string& text) {
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return {};
    bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return bytes;
}

void InstallActionRecovery(const std::string& name, TActionRecovery recovery) {
  if (recovery)
    recoveries()[name] = std::move(recovery);
  else
    recoveries().erase(name);
}

bool RecoverInterruptedActions(TParamSpust_obj& sp) {
  bool all = true;
  for (auto& [name, recovery] : recoveries()) all = recovery(sp) && all;
  return all;
}

namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the installed action recoveries", [] { recoveries().clear(); }, [] { return recoveries().empty(); });
}  // namespace

}  // namespace pel::params
