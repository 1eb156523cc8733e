#pragma once
// The installed versions of the suite: the task records of SETLOOM.EXE (one
// 20-byte record per installation, the last record of a task wins) and the
// window programs of its companion SETLOOM.INI, in one table of 20 entries.

#include <array>
#include <string>
#include <vector>

namespace pel::refresko {

inline constexpr int kTaskCount = 13;
inline constexpr int kProgramCount = 7;
inline constexpr int kVersionRecordLength = 20;

struct TVersionEntry {
  std::string code;
  std::string name;
  std::string version = "0";  // "0": not installed
  std::string build;          // tasks: the build; programs: the installation type
  std::string date;
};

class TAktVerzionSet {
 public:
  TAktVerzionSet(const std::string& record_file, bool with_ini);

  bool Load(const std::string& record_file, bool with_ini);
  [[nodiscard]] bool Loaded() const { return loaded_; }

  // Tasks 1..13 and programs 1..7; the defaults ("0", or empty) when not
  // loaded or out of range.
  [[nodiscard]] std::string GetTaskVersion(int n) const;
  [[nodiscard]] std::string GetTaskCode(int n) const;
  [[nodiscard]] std::string GetTaskName(int n) const;
  [[nodiscard]] std::string GetTaskDate(int n) const;
  [[nodiscard]] std::string GetProgramVersion(int n) const;
  [[nodiscard]] std::string GetProgramCode(int n) const;
  [[nodiscard]] std::string GetProgramName(int n) const;
  [[nodiscard]] std::string GetProgramDate(int n) const;

  // Entry 1..20 of the whole table (tasks, then programs); nullptr outside.
  [[nodiscard]] const TVersionEntry* Entry(int n) const;
  // "date#code#version#build", the last record of the file first.
  [[nodiscard]] const std::vector<std::string>& History() const { return history_; }
  [[nodiscard]] const std::string& RecordFileName() const { return record_file_; }

 private:
  bool LoadRecords(const std::string& record_file);
  bool LoadIni(const std::string& ini_file);

  std::array<TVersionEntry, kTaskCount + kProgramCount> table_;
  std::vector<std::string> history_;
  std::string record_file_;
  bool loaded_ = false;
};

// "DD.MM.YYYY" of a DOS date-time as the records keep it.
[[nodiscard]] std::string DosDateText(unsigned int stamp);

}  // namespace pel::refresko
