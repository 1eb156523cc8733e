#pragma once
// The installed versions of the suite's programs: the version records
// "SETLOOM.EXE" that Halvex appends for each console module (20 bytes each,
// no label) and its companion INI file with one section per window program,
// read into two fixed tables and the installation history.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/TFixedFileStream.h"

namespace pel::launcher {

inline constexpr std::int32_t kVersionRecordSize = 20;
inline constexpr int kConsoleModules = 13;
inline constexpr int kWindowsPrograms = 7;

class TUpgZmenStream : public base::TExtFixedFileStream {
 public:
  explicit TUpgZmenStream(const std::string& path);
  [[nodiscard]] std::string GetDisplayName() const override { return "Soubor verzí"; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override { return "Souboru verzí"; }
  [[nodiscard]] std::string GetDisplayNameDative() const override { return "Souboru verzí"; }
  // The record at the current position: 0, or 3 after the short-read message.
  [[nodiscard]] int ReadVersionRecord(std::span<std::uint8_t> buffer);
};

struct TVersionEntry {
  std::string key;
  std::string name;
  std::string version;
  std::string type;
  std::string date;
};

// One set serves the launcher (console modules and Windows programs) and
// the updater (the same twenty entries numbered 1-20, tasks first).
inline constexpr int kVersionEntries = kConsoleModules + kWindowsPrograms;

class TAktVerzionSet {
 public:
  // Loads from the path of "SETLOOM.EXE" and, with `with_ini`, its ".INI".
  TAktVerzionSet(const std::string& path, bool with_ini);
  ~TAktVerzionSet();
  TAktVerzionSet(const TAktVerzionSet&) = delete;
  TAktVerzionSet& operator=(const TAktVerzionSet&) = delete;

  [[nodiscard]] bool Loaded() const { return loaded_; }
  // Loads again (after an installation); the outcome is the loaded flag.
  bool Load(const std::string& path, bool with_ini);
  // The record file's name as it was when the file existed at a load.
  [[nodiscard]] const std::string& RecordFileName() const { return record_file_; }
  // Index 1-13 (console) or 1-7 (windows); the version getters give "0"
  // and the others "" for a set not loaded or an index outside the table.
  [[nodiscard]] std::string ConsoleVersion(int index) const;
  [[nodiscard]] std::string ConsoleKey(int index) const;
  [[nodiscard]] std::string ConsoleInstallDate(int index) const;
  [[nodiscard]] std::string WindowsVersion(int index) const;
  [[nodiscard]] std::string WindowsKey(int index) const;
  [[nodiscard]] std::string WindowsInstallDate(int index) const;
  // The updater's names for the same entries: tasks 1-13, programs 1-7.
  [[nodiscard]] std::string GetTaskVersion(int n) const { return ConsoleVersion(n); }
  [[nodiscard]] std::string GetTaskCode(int n) const { return ConsoleKey(n); }
  [[nodiscard]] std::string GetTaskDate(int n) const { return ConsoleInstallDate(n); }
  [[nodiscard]] std::string GetProgramVersion(int n) const { return WindowsVersion(n); }
  [[nodiscard]] std::string GetProgramCode(int n) const { return WindowsKey(n); }
  [[nodiscard]] std::string GetProgramDate(int n) const { return WindowsInstallDate(n); }
  // Entry 1-20 of the whole table (console modules, then Windows
  // programs), whether loaded or not; nullptr outside.
  [[nodiscard]] const TVersionEntry* Entry(int n) const;
  // "date#key#version#type", newest first; nullptr when the record file was
  // not loaded.
  [[nodiscard]] const std::vector<std::string>* History() const { return history_.get(); }

 private:
  void LoadRecords();
  bool LoadIni();
  [[nodiscard]] const TVersionEntry* Console(int index) const;
  [[nodiscard]] const TVersionEntry* Windows(int index) const;

  std::string path_;
  std::string record_file_;
  std::array<TVersionEntry, kConsoleModules> console_{};
  std::array<TVersionEntry, kWindowsPrograms> windows_{};
  std::unique_ptr<std::vector<std::string>> history_;
  bool loaded_ = false;
};

// ---- what the versions dialog lists --------------------------------------------------

// "Průbeh instalací konzolových verzí:": date, task, version, type per
// history line, in history order.
[[nodiscard]] std::vector<std::array<std::string, 4>> VersionHistoryRows(const TAktVerzionSet& set);
// "Aktuální verze úloh :": task, version, date of every installed console
// module (only with a history) and window program.
[[nodiscard]] std::vector<std::array<std::string, 3>> CurrentVersionRows(const TAktVerzionSet& set);
// A version as the lists show it: a leading "0" unless it has one.
[[nodiscard]] std::string ShownVersion(const std::string& version);
// The update texts' folder: the path with "GLOBAL/EXE/SETLOOM.EXE" replaced
// by "texty"; empty for a relative path.
[[nodiscard]] std::string UpdateTextsFolder(const std::string& versions_path);
// The "*.htm*" and then "*.pdf" files of the folder with their dates
// ("dd.mm.yyyy"); empty when the folder cannot be read.
[[nodiscard]] std::vector<std::array<std::string, 2>> ListUpdateTexts(const std::string& folder);

// The "DD.MM.YYYY" of a packed DOS date and time.
[[nodiscard]] std::string PackedDateText(std::uint32_t packed);

}  // namespace pel::launcher
