/*
 * Keeps a crash journal as a text file and lets registered recoveries act on one found later.
 * WriteActionJournal turns the lines of a TActionJournal into text sealed with a digest, and
 * ReadActionJournal passes the file through Parse, which sets the state that callers must check
 * with IsWhole before they rely on the lines. A second part holds two maps keyed by name, the
 * recoveries and the places that installed them; RecoverInterruptedActions runs the recoveries
 * once they are installed. The hexadecimal helpers and the cleaning of leftover files are
 * independent of both.
 */
#include "base/start/ActionJournal.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "platform/state/process_state.h"
#include "platform/state/registrant.h"

namespace pel::base {

namespace {

// The map is built on the first call, so code that runs during static initialisation in another
// file can already install a recovery.
std::map<std::string, TActionRecovery>& recoveries() {
  static std::map<std::string, TActionRecovery> installed;
  return installed;
}

// Who installed each recovery, for the refusal of a second one.
std::map<std::string, std::string>& recovery_registrants() {
  static std::map<std::string, std::string> installed;
  return installed;
}

constexpr const char* kFormatKey = "journal";
constexpr const char* kEndKey = "end";

// FNV-1a over the text, as sixteen hexadecimal digits: enough to tell a
// journal written whole from one cut short or overwritten.
std::string Digest(const std::string& text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  // The bytes are taken as unsigned: a signed char of 0x80 or more would be sign-extended and flip
  // the upper bits of h as well.
  for (const unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(16, '0');
  // The digits are filled from the right, lowest four bits first, so leading zeros stay: a hash of
  // 0x1F would give fourteen zeros and then 1F.
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = kDigits[h & 0x0F];
  return out;
}

// The journal's text as it lies in the file (of any size a journal has).
bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

TActionJournal Parse(const std::string& text) {
  TActionJournal journal;
  // Searching from size - 2 steps over the line break that closes the file and finds the one
  // before the last line. For "journal=1\na=b\nend=X\n" (20 bytes) it finds position 13, so body
  // is the first 14 bytes and last is "end=X\n". A text of one line has an empty body.
  const std::size_t last_start = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string::npos;
  const std::string body = last_start == std::string::npos ? std::string() : text.substr(0, last_start + 1);
  const std::string last = last_start == std::string::npos ? text : text.substr(last_start + 1);
  std::size_t at = 0;
  bool first = true;
  bool garbage = false;
  int format = -1;
  while (at < body.size()) {
    // A body that is not empty ends with a line break, so this search cannot fail.
    const std::size_t end = body.find('\n', at);
    const std::string line = body.substr(at, end - at);
    at = end + 1;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      garbage = true;
      continue;
    }
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    // The format is looked for in the first key=value line and is not stored among the journal's
    // lines; a later "journal" key is an ordinary line. A number that cannot be read counts like a
    // missing format line, -1.
    if (first) {
      first = false;
      if (key == kFormatKey) {
        try {
          format = std::stoi(value);
        } catch (const std::exception&) {
          format = -1;
        }
        continue;
      }
    }
    journal.Add(key, value);
  }
  // The digest covers the format line too, and last must still have its line break. The state
  // stays Whole unless a branch below changes it: format 2 gives OtherVersion whatever the digest
  // says, format 1 with a wrong digest gives Damaged, and so does an empty file.
  const bool ends = last == std::string(kEndKey) + "=" + Digest(body) + "\n";
  // A newer format's lines may mean what this version cannot tell; the
  // versions before the format line wrote key=value lines only.
  if (format > kActionJournalFormat || (format == -1 && !garbage && !body.empty() && last.find('=') != std::string::npos))
    journal.SetState(TJournalState::OtherVersion);
  else if (format != kActionJournalFormat || garbage || !ends)
    journal.SetState(TJournalState::Damaged);
  return journal;
}

std::string StateText(TJournalState state) {
  switch (state) {
    case TJournalState::Damaged: return "deník je poškozený (neúplný nebo přepsaný)";
    case TJournalState::OtherVersion: return "deník zapsala jiná verze programu";
    default: return "deník je v pořádku";
  }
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

// Unlike Set, this keeps earlier lines with the same key, which is how lists such as "old" and
// "new" are stored. Get sees the first of them, All returns them in the order they were added.
void TActionJournal::Add(const std::string& key, const std::string& value) { lines_.emplace_back(key, value); }

std::string TActionJournal::Get(const std::string& key) const {
  for (const auto& [k, v] : lines_)
    if (k == key) return v;
  return {};
}

int TActionJournal::GetInt(const std::string& key, int fallback) const {
  // A missing key and an empty value both lead to the fallback. std::stoi stops at the first
  // character that is no digit, so "12|x" gives 12; text without a number or one too large for int
  // gives the fallback.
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
  // This check comes before anything is written, so an unusable journal is still there, byte for
  // byte, after the refusal.
  if (const std::optional<TActionJournal> there = ReadActionJournal(path); there && !there->IsWhole()) {
    (void)ReportUnusableJournal(path, *there);
    return false;
  }
  std::string text = std::string(kFormatKey) + "=" + std::to_string(kActionJournalFormat) + "\n";
  // A key must not hold '=' because Parse splits at the first one; a value may, and "a=x=y" reads
  // back as key a with value x=y. The text is built in memory, so a refusal here leaves the disk
  // untouched.
  for (const auto& [k, v] : journal.Lines()) {
    // A line break in a value would end its line early: such a journal could
    // not be read back as it was meant.
    if (k.find_first_of("=\n") != std::string::npos || v.find('\n') != std::string::npos) return false;
    text += k + "=" + v + "\n";
  }
  // The right side is evaluated before text grows, so the digest is that of the lines above, the
  // same bytes Parse takes as body.
  text += std::string(kEndKey) + "=" + Digest(text) + "\n";
  if (!platform::create_data_folders(std::filesystem::path(path).parent_path().string())) return false;
  return platform::write_file_atomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::optional<TActionJournal> ReadActionJournal(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow a link, so a dangling link or a folder under this name counts
  // as a journal that is there, and is returned as Damaged below.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  TActionJournal journal;
  std::string text;
  // A journal that is there but cannot be read is no journal to act on.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)) || !ReadText(path, text)) {
    journal.SetState(TJournalState::Damaged);
    return journal;
  }
  return Parse(text);
}

bool ReportUnusableJournal(const std::string& path, const TActionJournal& journal) {
  platform::dialog_host().show_message(platform::Message{
      "Kritická chyba",
      "Deník přerušené akce nelze použít: " + StateText(journal.State()) + ".\r" + path +
          "\rPřerušená akce nebyla dokončena ani vrácena, data zůstala tak, jak je zanechala, a deník zůstal "
          "na svém místě.\rKontaktujte prosím naši firmu.",
      'E', platform::MessageStyle::InformForm});
  return false;
}

bool RemoveActionJournal(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  // The answer comes from looking again, not from the result of the removal: a journal that was
  // already gone counts as success.
  return !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

void RemoveLeftoverCopies(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string name = target.filename().string();
  // With an empty name the prefix would be "..", which could match files that have nothing to do
  // with the target.
  if (name.empty()) return;
  const std::string copy_prefix = "." + name + ".";
  const std::string write_prefix = copy_prefix + "tmp";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
    const std::string n = entry.path().filename().string();
    // The length must fit exactly, so longer names with the same start are kept. For OBNOVA.JRN
    // the prefix has 12 characters and a copy's name 18; for a whole-file write it is 15 and 21.
    const bool copy = n.size() == copy_prefix.size() + 6 && n.compare(0, copy_prefix.size(), copy_prefix) == 0;
    const bool write = n.size() == write_prefix.size() + 6 && n.compare(0, write_prefix.size(), write_prefix) == 0;
    if (!copy && !write) continue;
    std::error_code rec;
    // is_regular_file follows links, hence the separate test that keeps links. A file that cannot
    // be removed is passed over.
    if (entry.is_regular_file(rec) && !entry.is_symlink(rec)) std::filesystem::remove(entry.path(), rec);
  }
}

std::string RestoreJournalPath(const TParamSpust_obj& sp) {
  return sp.GetCompanyPayrollDir(false) + kRestoreJournalName;
}

bool IsPeriodRestoreInterrupted(const TParamSpust_obj& sp) {
  const std::optional<TActionJournal> journal = ReadActionJournal(RestoreJournalPath(sp));
  if (!journal) return false;
  if (!journal->IsWhole()) return true;
  // The folders end with '/': a path that starts with one lies in it.
  const auto within = [](const std::string& path, const std::string& folder) {
    // Without the test for an empty folder the comparison of zero characters would succeed, and
    // every path would seem to lie in it.
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
  };
  // The values under "old" and "new" carry the path up to the first '|', or as a whole when there
  // is none; "data" is a path by itself.
  std::vector<std::string> files;
  for (const char* key : {"old", "new"})
    for (const std::string& line : journal->All(key)) files.push_back(line.substr(0, line.find('|')));
  if (const std::string data = journal->Get("data"); !data.empty()) files.push_back(data);
  for (const std::string& file : files)
    for (const std::string& folder : {sp.GetMonthDir(true), sp.GetPeriodDataDir(0), sp.GetTaxReconciliationDir()})
      if (within(file, folder)) return true;
  return false;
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
  // Two digits make one byte: "4A" gives 4 * 16 + 10 = 74. A single digit left at the end is not
  // used, and one bad character empties the whole result, which then looks like that of an empty
  // text.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return {};
    bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return bytes;
}

void InstallActionRecovery(const std::string& name, TActionRecovery recovery, std::source_location registrant) {
  if (!recovery) {
    recoveries().erase(name);
    recovery_registrants().erase(name);
    return;
  }
  std::string text = platform::registrant_text(registrant);
  // The refusal throws before either map is touched, so the recovery installed first stays in
  // force.
  if (const auto it = recovery_registrants().find(name); it != recovery_registrants().end() && it->second != text)
    platform::refuse_double_registration("action recovery", name, it->second, text);
  recoveries()[name] = std::move(recovery);
  recovery_registrants()[name] = std::move(text);
}

bool RecoverInterruptedActions(TParamSpust_obj& sp) {
  bool all = true;
  // The recovery is called on the left of && so that one failure does not skip those after it.
  // They run in the order of their names, and none may remove its own entry while the loop stands
  // on it.
  for (auto& [name, recovery] : recoveries()) all = recovery(sp) && all;
  return all;
}

namespace {
[[maybe_unused]] const bool kActionJournalStateRegistered = platform::register_process_state(
    "the installed action recoveries", [] { recoveries().clear(); }, [] { return recoveries().empty(); });
}  // namespace

}  // namespace pel::base
