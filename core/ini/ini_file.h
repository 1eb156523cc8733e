#pragma once
// The suite's INI files (MainTab.ini, document descriptions, settings of the
// grids ...): Windows-1250 text on disk, UTF-8 in memory, held and edited
// whole in memory and written back in one piece.
//
// Section and key names compare without regard to ASCII case, as the files
// were always read; sections and keys keep their order of appearance.

#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::core {

class IniFile {
 public:
  IniFile() = default;

  // Reads the file; a missing or unreadable file leaves the object empty and
  // gives false.
  bool Load(const std::string& path);
  // Reads the file for a change that will write it back whole. True for a
  // missing file (the object is empty) and for a readable text; false, with
  // the reason, when the file is there but cannot be read or is no text (it
  // holds NUL bytes, as a file cut off by a crash does): writing the object
  // back would lose what the file held.
  [[nodiscard]] bool LoadIntact(const std::string& path, std::string* why = nullptr);
  // Parses Windows-1250 text (CR LF or LF lines).
  void LoadFromBytes(std::string_view bytes);
  // The whole file as Windows-1250 text with CR LF lines.
  [[nodiscard]] std::string ToBytes() const;

  // Writes the whole file through the file layer's atomic write (a temporary
  // file renamed over the old one); false when that fails.
  [[nodiscard]] bool SaveAtomically(const std::string& path, std::string* error = nullptr) const;

  // The shared files of the suite are written under "X_", the previous
  // version is kept under "Old_", then "X_" becomes the plain name. Every
  // step must succeed; a failure stops there and leaves the last complete
  // version readable through LocateWithFallback.
  [[nodiscard]] bool SaveWithFallbackChain(const std::string& path, std::string* error = nullptr) const;
  // The file to read for path: the path itself, else "Old_" + name, else
  // "X_" + name in the same folder, else the path again.
  [[nodiscard]] static std::string LocateWithFallback(const std::string& path);

  [[nodiscard]] bool SectionExists(std::string_view section) const;
  [[nodiscard]] bool ValueExists(std::string_view section, std::string_view key) const;
  [[nodiscard]] std::vector<std::string> ReadSections() const;
  [[nodiscard]] std::vector<std::string> ReadSection(std::string_view section) const;

  [[nodiscard]] std::string ReadString(std::string_view section, std::string_view key,
                                       std::string_view def = {}) const;
  [[nodiscard]] long ReadInteger(std::string_view section, std::string_view key, long def) const;
  // "1"/"0" as written; any other number is true when not zero, any other
  // text gives the default.
  [[nodiscard]] bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // The date-time text "DD.MM.RRRR HH:MM:SS" (or a date alone); anything
  // unreadable gives the default.
  [[nodiscard]] TDateTime ReadDateTime(std::string_view section, std::string_view key,
                                       TDateTime def) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, long value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void WriteDateTime(std::string_view section, std::string_view key, TDateTime value);

  void DeleteKey(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);
  void Clear() { sections_.clear(); }

  // The text under which WriteDateTime stores a value.
  [[nodiscard]] static std::string DateTimeText(TDateTime value);

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  [[nodiscard]] const Section* find(std::string_view name) const;
  Section& obtain(std::string_view name);

  std::vector<Section> sections_;
};

}  // namespace pel::core
