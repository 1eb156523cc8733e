#pragma once
// Data-field definitions: the 154-byte description of one record item (key,
// name, type, size, position, picture, limits), the definition files that
// hold them and the one container of the 110 numbered files, each loaded on
// its first use.
//
// A definition is kept as its stored bytes; the accessors below read and
// write its fields at their fixed offsets. Names and short texts stay in
// their stored code page inside the bytes and come out as UTF-8.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/files/TCommonException.h"
#include "records/dfd/DfdDefinition.h"

namespace pel::records {

// ---- errors ---------------------------------------------------------------------

// A definition file that exists but cannot be read whole (a read error or a
// file shorter than its count says); code 8 as the file layer's read errors.
class DfdReadError : public base::TCommonException {
 public:
  explicit DfdReadError(const std::string& message) : base::TCommonException(8, message) {}
};

// ---- one loaded file ---------------------------------------------------------------

// The key index: normalised keys in case-insensitive order, each with the
// position of its definition. Among keys that differ only in case the one
// earlier in the file is found. Every record read by name passes through
// Find, so the sorted keys are also kept as numbers (a short key's letters
// in capitals and its length) that compare in the same order.
class TStringListEx {
 public:
  struct Entry {
    std::string key;
    std::uint16_t position = 0;
  };
  void Add(std::string key, std::uint16_t position);
  void Sort();
  // True and the index of the first match, or False and the insertion point.
  [[nodiscard]] bool Find(std::string_view text, std::size_t& index) const;
  [[nodiscard]] const Entry& at(std::size_t i) const { return entries_.at(i); }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
  // The entries' keys as numbers, in the entries' order; empty when a key
  // is too long to be one (then Find compares the texts).
  std::vector<std::uint64_t> packed_;
};

class Type_DFDFile_Cntnr {
 public:
  // Loads the file; a missing file is reported once and leaves it empty,
  // unless the file is one an installation may lack (`may_be_missing`).
  explicit Type_DFDFile_Cntnr(const std::filesystem::path& path, bool may_be_missing = false);
  Type_DFDFile_Cntnr(const Type_DFDFile_Cntnr&) = delete;
  Type_DFDFile_Cntnr& operator=(const Type_DFDFile_Cntnr&) = delete;
  virtual ~Type_DFDFile_Cntnr() = default;

  // Throws DfdReadError when the file is unreadable or short.
  [[nodiscard]] virtual bool LoadFromFile(const std::filesystem::path& path);
  [[nodiscard]] virtual std::string NormalizeKey(std::string_view key) const;

  [[nodiscard]] int Count() const { return static_cast<int>(defs_.size()) - 1; }
  [[nodiscard]] const DfdDefinition* FindByKey(std::string_view key);
  // The line the code reaches: its own, or the one kRedirectedItemCodes
  // sends it to (none when that field has no line here).
  [[nodiscard]] const DfdDefinition* FindByCode(int code) const;
  [[nodiscard]] const DfdDefinition* DefinitionAt(int position) const;
  // The code that reaches this line of the file: its own number, or the
  // redirected code sent to it when its own was sent elsewhere; 0 when no
  // code reaches it. Readers that take a line by key and go on by code
  // take the code here, never the line's number.
  [[nodiscard]] int CodeOf(const DfdDefinition& d) const;

  [[nodiscard]] int FileNumber() const { return file_number_; }
  void SetFileNumber(int n);

 private:
  void ResolveRedirects();

  int file_number_ = 0;
  bool may_be_missing_ = false;
  // The redirected codes of this file and the line each reaches (0: none).
  std::vector<std::pair<int, int>> redirects_;
  TStringListEx index_;
  std::vector<DfdDefinition> defs_{DfdDefinition{}};  // element 0 unused
  // Normalised keys that neither the index nor the walk over the lines
  // found: the keys do not change after loading, so a key asked for again
  // (a list screen asks once a cell) is answered without the walk.
  std::set<std::string, std::less<>> missing_;
  std::mutex missing_mutex_;
};

// ---- the container of all files -------------------------------------------------------

class Type_DFDFiles_Cntnr {
 public:
  // Definition files with the extension ".DFD" are looked for in
  // global_win_dir (the year's GLOBAL\WIN folder), any other in exe_dir.
  Type_DFDFiles_Cntnr(std::filesystem::path global_win_dir, std::filesystem::path exe_dir);
  Type_DFDFiles_Cntnr(const Type_DFDFiles_Cntnr&) = delete;
  Type_DFDFiles_Cntnr& operator=(const Type_DFDFiles_Cntnr&) = delete;
  ~Type_DFDFiles_Cntnr();

  [[nodiscard]] bool EnsureLoaded(int file_number);
  [[nodiscard]] const DfdDefinition* FindByKey(int file_number, std::string_view key);
  [[nodiscard]] const DfdDefinition* FindByCode(int file_number, int code);
  [[nodiscard]] const DfdDefinition* DefinitionAt(int file_number, int position);
  [[nodiscard]] int CodeOf(int file_number, const DfdDefinition& d);
  [[nodiscard]] int Count(int file_number);
  [[nodiscard]] std::filesystem::path PathOf(int file_number) const;
  // Definition files the suite does not ship: their absence is no fault of
  // the installation and is not reported (their readers do without them).
  [[nodiscard]] static bool MayBeMissing(int file_number);

 private:
  std::filesystem::path global_win_dir_;
  std::filesystem::path exe_dir_;
  std::array<std::unique_ptr<Type_DFDFile_Cntnr>, kDfdFileCount + 1> slots_;
};

// ---- the program's one container ----------------------------------------------------------

// Creates the container (replacing any previous one). Called once at
// program start with the folders of the start parameters; tests call it
// with their own folder.
void InitDfdFiles(std::filesystem::path global_win_dir, std::filesystem::path exe_dir);
void FreeDfdFiles();
// The container, or nullptr before InitDfdFiles.
[[nodiscard]] Type_DFDFiles_Cntnr* DfdFiles();
// Changes whenever InitDfdFiles or FreeDfdFiles replaces the container: a
// reader that keeps what it found by key or code keeps it for one value.
// The lines of a container do not change once its files are loaded.
[[nodiscard]] std::uint64_t DfdFilesGeneration();

// The name of the item with that key in file 1; empty when there is none.
[[nodiscard]] std::string MasterItemName(std::string_view key);

}  // namespace pel::records
