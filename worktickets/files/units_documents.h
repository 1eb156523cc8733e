#pragma once
// Two small registers of the module's table folder: the calculation units
// (orders) HMZ_ZAK.DTA, 97-byte records (files of the older 62-byte
// layout are read and turned into the current one by the next save), and
// the work-ticket documents HMZ_Dokl.DTA, 55-byte records. Both begin with
// a label record of kind 'Z'.

#include <cstdint>
#include <string>
#include <vector>

#include "worktickets/files/wt_file.h"

namespace pel::worktickets {

inline constexpr std::size_t kUnitRecordLength = 97;
inline constexpr std::size_t kOldUnitRecordLength = 62;
inline constexpr std::size_t kDocumentRecordLength = 55;
inline constexpr const char* kUnitFileName = "HMZ_ZAK.DTA";
inline constexpr const char* kDocumentFileName = "HMZ_Dokl.DTA";

struct Type_HKJ_obj {
  std::string UnitCode;             // HK_1KJ, up to 10 characters; empty = empty record
  std::string UnitName;             // HK_2NazevKJ, up to 50
  std::int32_t CheckedWorkType = 0;   // HK_3NazevKJ, 0 none
  std::int32_t CheckedDepartment = 0; // HK_4NazevKJ, 0 none

  // An empty text or "-" is a blank text, or 0 for the checked values;
  // false for an unknown key or a checked value that is not a number.
  bool SetItemByKey(const std::string& key, const std::string& text);
  [[nodiscard]] Bytes ToRecord() const;
  // A record of `length` bytes (97, or 62 without the checked values).
  [[nodiscard]] static Type_HKJ_obj FromRecord(const std::uint8_t* record, std::size_t length);
  bool operator==(const Type_HKJ_obj&) const = default;
};

class TObjectListHKJ {
 public:
  // Loads the units of the folder, creating a missing file with its label.
  TObjectListHKJ(std::string folder, const TWtLabel& label);

  [[nodiscard]] std::vector<Type_HKJ_obj>& Units() { return units_; }
  [[nodiscard]] const std::vector<Type_HKJ_obj>& Units() const { return units_; }
  // The record length the file was read with (97, or 62 for the older layout).
  [[nodiscard]] std::size_t ReadRecordLength() const { return read_length_; }
  // The first unit whose code, blanks at both ends removed, equals the code.
  [[nodiscard]] const Type_HKJ_obj* FindByCode(const std::string& code) const;
  // "code [name]" per unit.
  [[nodiscard]] std::vector<std::string> CodeNameTexts() const;
  // A fresh label, then the units of non-empty code in the 97-byte layout.
  void SaveAll(const TWtLabel& label) const;

 private:
  std::string path_;
  std::size_t read_length_ = kUnitRecordLength;
  std::vector<Type_HKJ_obj> units_;
};

// The record length a unit file is read with: the label's, unless it is 0
// or the size is no multiple of it; then 62 when the size is a multiple of
// 62, else 97.
[[nodiscard]] std::size_t FitUnitRecordLength(const Bytes& file);

struct Type_HDok_obj {
  std::int32_t DocumentNumber = 0;  // HM_1DI, 0 = empty record
  std::string DocumentText;         // HM_2DT, up to 50 characters

  // "-" is a blank; false for an unknown key or a number that is not one.
  bool SetItemByKey(const std::string& key, const std::string& text);
  [[nodiscard]] Bytes ToRecord() const;
  [[nodiscard]] static Type_HDok_obj FromRecord(const std::uint8_t* record);
  bool operator==(const Type_HDok_obj&) const = default;
};

class TObjectListHDok {
 public:
  TObjectListHDok(std::string folder, const TWtLabel& label);

  [[nodiscard]] std::vector<Type_HDok_obj>& Documents() { return documents_; }
  [[nodiscard]] const std::vector<Type_HDok_obj>& Documents() const { return documents_; }
  // "number [description]" per document.
  [[nodiscard]] std::vector<std::string> DocumentTexts() const;
  // The documents of non-zero number behind the label the file was
  // created with (a save never changes the label).
  void SaveAll() const;

 private:
  std::string path_;
  Bytes label_;
  std::vector<Type_HDok_obj> documents_;
};

}  // namespace pel::worktickets
