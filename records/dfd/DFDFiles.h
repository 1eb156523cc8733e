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

#include "params/files/TCommonException.h"

namespace pel::records {

inline constexpr std::size_t kDfdBlockSize = 154;
using DfdDefinition = std::array<std::uint8_t, kDfdBlockSize>;

// Offsets of the fields of one definition.
namespace dfd_offset {
inline constexpr std::size_t kKey = 0;          // length byte + 5
inline constexpr std::size_t kName = 6;         // length byte + 30, Windows-1250
inline constexpr std::size_t kShortText = 37;   // length byte + 10, Kamenický
inline constexpr std::size_t kGroup = 48;
inline constexpr std::size_t kCodeByte = 49;
inline constexpr std::size_t kType = 50;
inline constexpr std::size_t kSize = 51;
inline constexpr std::size_t kPosition = 52;    // u16, 1-based
inline constexpr std::size_t kPicture = 54;     // length byte + 10
inline constexpr std::size_t kWidth = 65;
inline constexpr std::size_t kMin = 66;         // i32, scaled
inline constexpr std::size_t kMax = 70;         // i32, scaled
inline constexpr std::size_t kOrdinal = 74;     // u16
inline constexpr std::size_t kHelp = 76;        // i32
inline constexpr std::size_t kSecondary = 80;
}  // namespace dfd_offset

inline constexpr std::size_t kDfdKeyChars = 5;
inline constexpr std::size_t kDfdNameChars = 30;
inline constexpr std::size_t kDfdShortTextChars = 10;
inline constexpr std::size_t kDfdPictureChars = 10;

// ---- fields of one definition ----------------------------------------------

// The key as stored (its characters are ASCII in every shipped file).
[[nodiscard]] std::string DefKey(const DfdDefinition& d);
// The name, converted from the stored Windows-1250.
[[nodiscard]] std::string DefName(const DfdDefinition& d);
// The short text exactly as stored (Kamenický bytes), and converted for display.
[[nodiscard]] std::string DefShortTextRaw(const DfdDefinition& d);
[[nodiscard]] std::string DefShortText(const DfdDefinition& d);
[[nodiscard]] std::uint8_t DefGroup(const DfdDefinition& d);
[[nodiscard]] std::uint8_t DefTypeCode(const DfdDefinition& d);
[[nodiscard]] std::uint8_t DefSize(const DfdDefinition& d);
[[nodiscard]] std::uint16_t DefPosition(const DfdDefinition& d);
[[nodiscard]] std::string DefPicture(const DfdDefinition& d);
[[nodiscard]] std::uint8_t DefWidthByte(const DfdDefinition& d);
[[nodiscard]] std::int32_t DefMinScaled(const DfdDefinition& d);
[[nodiscard]] std::int32_t DefMaxScaled(const DfdDefinition& d);
[[nodiscard]] std::uint16_t DefOrdinal(const DfdDefinition& d);
[[nodiscard]] std::int32_t DefHelpContext(const DfdDefinition& d);
[[nodiscard]] bool DefIsSecondary(const DfdDefinition& d);

// Writers of the same fields (the generator of definition files and tests).
// Texts are cut to their room; the key and picture are stored as given, the
// name as Windows-1250 (Kamenický when `kamenicky` is set) and the short text
// as Kamenický.
void SetDefKey(DfdDefinition& d, std::string_view key);
void SetDefName(DfdDefinition& d, std::string_view utf8_name, bool kamenicky = false);
void SetDefShortText(DfdDefinition& d, std::string_view utf8_text);
void SetDefPicture(DfdDefinition& d, std::string_view picture);
void SetDefByte(DfdDefinition& d, std::size_t offset, std::uint8_t value);
void SetDefU16(DfdDefinition& d, std::size_t offset, std::uint16_t value);
void SetDefI32(DfdDefinition& d, std::size_t offset, std::int32_t value);

// ---- keys -------------------------------------------------------------------

// At most the first five characters, every space removed.
[[nodiscard]] std::string NormalizeDfdKey(std::string_view key);
// True when the key's first character is a digit.
[[nodiscard]] bool KeyStartsWithDigit(std::string_view key);

// ---- program tables -----------------------------------------------------------

inline constexpr int kDfdFileCount = 110;
// The file name of a definition file number (1-110); empty for any other.
[[nodiscard]] std::string_view DfdFileName(int file_number);
// The base code of a file number: the code of its item at position p is
// base + p. Slot 0 has 60000; files not in the table 0.
[[nodiscard]] std::uint16_t DfdBaseCode(int file_number);

// ---- errors ---------------------------------------------------------------------

// A definition file that exists but cannot be read whole (a read error or a
// file shorter than its count says); code 8 as the file layer's read errors.
class DfdReadError : public params::TCommonException {
 public:
  explicit DfdReadError(const std::string& message) : params::TCommonException(8, message) {}
};

// ---- one loaded file ---------------------------------------------------------------

// The key index: normalised keys in case-insensitive order, each with the
// position of its definition. Among keys that differ only in case the one
// earlier in the file is found.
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
  [[nodiscard]] bool SameKey(std::string_view a, std::string_view b) const;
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

// The name of the item with that key in file 1; empty when there is none.
[[nodiscard]] std::string MasterItemName(std::string_view key);
// The definition with that code; all zero when there is none. The
// occurrence does not select a definition (repeated items share one).
[[nodiscard]] DfdDefinition DefinitionByCode(int file_number, int code, int occurrence);

}  // namespace pel::records
