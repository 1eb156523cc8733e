/*
 * Keeps an INI file in memory as an ordered list of sections with ordered entries, all text in
 * UTF-8 while the file itself is Windows-1250. Loading replaces the whole content, the typed reads
 * and writes all pass through ReadString and WriteString, and nothing reaches the disk until one
 * of the save methods is called. Names are compared without regard to case or surrounding blanks,
 * and the first match wins. The fallback-chain save and LocateWithFallback belong together: one
 * leaves sibling files behind, the other finds them when the main file is missing.
 */
#include "core/ini/ini_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/files/shared_file.h"

namespace pel::core {
namespace {

// Names are read trimmed from the file, so a name asked for or written with
// blanks at its ends ("LR_Width ") is the same name trimmed.
std::string_view trimmed_name(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool same_name(std::string_view a, std::string_view b) {
  return core::SameAsciiTextNoCase(trimmed_name(a), trimmed_name(b));
}

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

// Puts the prefix before the file name and not before the path: "dir/a.ini" with "X_" gives
// "dir/X_a.ini". Staying in the same directory lets the later renames work without copying.
std::string sibling(const std::string& path, const char* prefix) {
  const std::filesystem::path p(path);
  return (p.parent_path() / (std::string(prefix) + p.filename().string())).string();
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::resolve_path_case(path), ec);
}

}  // namespace

// The old content is dropped before the file is opened, so after a false result the object is
// empty and no longer holds what was loaded earlier.
bool IniFile::Load(const std::string& path) {
  sections_.clear();
  std::ifstream in(platform::resolve_path_case(path), std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  LoadFromBytes(bytes);
  return true;
}

// Stricter than Load about damage but lenient about absence: a file that does not exist is a
// success with no sections, while an unreadable one or one with a zero byte fails with the reason
// in why, which may be null.
bool IniFile::LoadIntact(const std::string& path, std::string* why) {
  sections_.clear();
  const std::string real = platform::resolve_path_case(path);
  std::error_code ec;
  // Only a definite "does not exist" counts as absent. When the check itself fails, ec is set and
  // the code goes on to open the file, so the trouble is reported as unreadable and not taken for
  // an empty configuration.
  if (!std::filesystem::exists(real, ec) && !ec) return true;
  std::ifstream in(real, std::ios::binary);
  if (!in) {
    if (why) *why = "soubor " + path + " nelze číst";
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (why) *why = "soubor " + path + " nelze číst";
    return false;
  }
  if (bytes.find('\0') != std::string::npos) {
    if (why) *why = "soubor " + path + " je poškozen (není to text)";
    return false;
  }
  LoadFromBytes(bytes);
  return true;
}

void IniFile::LoadFromBytes(std::string_view bytes) {
  sections_.clear();
  const std::string text = ToUtf8(CodeTable::Windows1250, bytes);
  Section* current = nullptr;
  std::size_t pos = 0;
  // The <= lets the last line be handled without a line end: end becomes text.size(), pos moves
  // one past it and the loop stops. An empty text passes once as an empty line.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    const std::string t = trim(line);
    if (t.empty() || t[0] == ';') continue;
    if (t.front() == '[') {
      const std::size_t close = t.find(']');
      // A missing bracket is tolerated: "[Okna" and "[Okna] x" both give "Okna". A repeated
      // section header continues the existing section, as obtain returns it. obtain may reallocate
      // the list, but current is reassigned in the same step and so never points into the old
      // storage.
      current = &obtain(trim(std::string_view(t).substr(1, close == std::string::npos ? t.size() - 1 : close - 1)));
      continue;
    }
    // Entries ahead of the first section header have no place to go and are dropped, as are lines
    // without "=".
    if (!current) continue;
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(std::string_view(t).substr(0, eq));
    // A value keeps its blanks except those the line ends with.
    std::string value(line.substr(line.find('=') + 1));
    // Repeated keys are all kept; ReadString then returns the first of them.
    current->entries.push_back({key, value});
  }
}

// Writes only sections and entries, with a blank line between sections. Comment lines were skipped
// on loading and so do not reappear in the saved file.
std::string IniFile::ToBytes() const {
  std::string text;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    if (s) text += "\r\n";
    text += "[" + sections_[s].name + "]\r\n";
    for (const Entry& e : sections_[s].entries) text += e.key + "=" + e.value + "\r\n";
  }
  return FromUtf8(CodeTable::Windows1250, text);
}

bool IniFile::SaveAtomically(const std::string& path, std::string* error) const {
  const std::string bytes = ToBytes();
  return platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                         error);
}

// Writes the new content completely to the X_ file before the target is touched, then moves the
// target to Old_ and X_ to the target. If the last rename fails, the target is absent, but the
// previous content is in Old_ and the new one in X_.
bool IniFile::SaveWithFallbackChain(const std::string& path, std::string* error) const {
  const std::string target = platform::resolve_path_case(path);
  const std::string x_name = sibling(target, "X_");
  const std::string old_name = sibling(target, "Old_");
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  std::error_code ec;
  std::filesystem::remove(x_name, ec);
  if (ec) return fail("nelze smazat " + x_name);
  if (!SaveAtomically(x_name, error)) return false;
  if (exists(target)) {
    // The previous backup goes first, so that the name is free for the rename. Removing a file
    // that is not there sets no error.
    std::filesystem::remove(old_name, ec);
    if (ec) return fail("nelze smazat " + old_name);
    std::filesystem::rename(target, old_name, ec);
    if (ec) return fail("nelze přejmenovat " + target);
  }
  std::filesystem::rename(x_name, target, ec);
  if (ec) return fail("nelze přejmenovat " + x_name);
  return true;
}

// Old_ is tried before X_, so after an interrupted save the previous content is preferred. When
// none of the three exists, the path comes back unchanged and can serve for creating the file.
std::string IniFile::LocateWithFallback(const std::string& path) {
  for (const std::string& candidate : {path, sibling(path, "Old_"), sibling(path, "X_")})
    if (exists(candidate)) return platform::resolve_path_case(candidate);
  return path;
}

const IniFile::Section* IniFile::find(std::string_view name) const {
  for (const Section& s : sections_)
    if (same_name(s.name, name)) return &s;
  return nullptr;
}

// The returned reference points into sections_ and is valid only until another section is added or
// erased.
IniFile::Section& IniFile::obtain(std::string_view name) {
  for (Section& s : sections_)
    if (same_name(s.name, name)) return s;
  sections_.push_back({std::string(name), {}});
  return sections_.back();
}

bool IniFile::SectionExists(std::string_view section) const { return find(section) != nullptr; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  if (const Section* s = find(section))
    for (const Entry& e : s->entries)
      if (same_name(e.key, key)) return true;
  return false;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> out;
  for (const Section& s : sections_) out.push_back(s.name);
  return out;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> out;
  if (const Section* s = find(section))
    for (const Entry& e : s->entries) out.push_back(e.key);
  return out;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  if (const Section* s = find(section))
    for (const Entry& e : s->entries)
      if (same_name(e.key, key)) return e.value;
  return std::string(def);
}

long IniFile::ReadInteger(std::string_view section, std::string_view key, long def) const {
  const std::string v = trim(ReadString(section, key));
  if (v.empty()) return def;
  try {
    std::size_t used = 0;
    const long n = std::stol(v, &used, v.size() > 1 && v[0] == '$' ? 16 : 10);
    // The whole text must be a number: "12abc" stops after 2 of 5 characters and gives the
    // default. Text without digits and values too large for long throw in stol and end in the
    // default as well.
    return used == v.size() ? n : def;
  } catch (...) {
    return def;
  }
}

// Any nonzero number is true; a word such as "true" is not a number and gives the default.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::string IniFile::DateTimeText(TDateTime value) {
  DateTimeParts p;
  // A value that cannot be decoded is stored as "0", which ReadDateTime does not accept as a date,
  // so it reads back as the caller's default.
  if (!DecodeDateTime(value, p)) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", p.day, p.month, p.year, p.hour,
                p.minute, p.second);
  return buf;
}

TDateTime IniFile::ReadDateTime(std::string_view section, std::string_view key, TDateTime def) const {
  const std::string v = trim(ReadString(section, key));
  if (v.empty()) return def;
  int d = 0, m = 0, y = 0, hh = 0, mm = 0, ss = 0;
  const int got = std::sscanf(v.c_str(), "%d.%d.%d %d:%d:%d", &d, &m, &y, &hh, &mm, &ss);
  // Accepts a date alone (3 fields), with hours and minutes (5) or with seconds too (6). Four
  // fields, an hour without minutes, give the default.
  if (got != 3 && got < 5) return def;
  TYPDATUM date{};
  if (!TryPackDate(d, m, y, false, date)) return def;
  try {
    // The time becomes a fraction of a day: 12:30:00 is 45000 / 86400, about 0.5208, added to the
    // date.
    return PackedDateToDateTime(date) + (hh * 3600.0 + mm * 60.0 + ss) / 86400.0;
  } catch (const DateConvertError&) {
    return def;
  }
}

// Replaces the first entry of that name in place, keeping its position and the spelling of its
// key; otherwise appends, creating the section if needed.
void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Section& s = obtain(section);
  for (Entry& e : s.entries)
    if (same_name(e.key, key)) {
      e.value = std::string(value);
      return;
    }
  s.entries.push_back({std::string(trimmed_name(key)), std::string(value)});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, long value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteDateTime(std::string_view section, std::string_view key, TDateTime value) {
  WriteString(section, key, DateTimeText(value));
}

// Removes every entry of that name, so a repeated key cannot resurface with an older value. The
// section stays even when it becomes empty.
void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  for (Section& s : sections_)
    if (same_name(s.name, section))
      std::erase_if(s.entries, [&](const Entry& e) { return same_name(e.key, key); });
}

void IniFile::EraseSection(std::string_view section) {
  std::erase_if(sections_, [&](const Section& s) { return same_name(s.name, section); });
}

}  // namespace pel::core
