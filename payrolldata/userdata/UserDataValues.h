#pragma once
// The values of the company's twenty user-defined employee items
// (WP_UZD.DTA in the personnel data folder, the archive WP_UDARC.DTA): one
// record of 10044 bytes per employee, record n at n records (record 0 is
// not used). Per item a short text, a long text and two packed dates; the
// employee ID at 10040. Texts are UTF-8 here and Windows-1250 on disk.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "records/dfd/Data_obj.h"
#include "records/layouts/uzdmem.h"
#include "records/layouts/wpuzd.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::base {
class TFixedFileStream;
}

namespace pel::payrolldata {

inline constexpr std::int32_t kUzivDataFileRecordLength = static_cast<std::int32_t>(records::wpuzd::kSize);
inline constexpr std::size_t kUzivDataOwnerOffset = records::wpuzd::ID_ZAM.kOffset;
inline constexpr int kUzivDataItems = 20;
// The definition file of the values' items ("_st01" ... "_idZ") and the
// record they lie in: 40 entries of 134 bytes, the employee ID at 5360 and
// the record's number at 5364.
inline constexpr int kUzivDataDfdFile = 69;
inline constexpr std::size_t kUzivDataMemoryLength = records::uzdmem::kSize;

// A text field of the user-data files (the values and their definitions):
// a length byte that always holds the field's width, then the text in
// Windows-1250 padded with spaces; read back without the trailing spaces.
void PutUserDataText(std::uint8_t* at, const std::string& utf8, std::size_t width);
[[nodiscard]] std::string GetUserDataText(const std::uint8_t* at, std::size_t width);

struct TUserDataValue {
  std::string short_text;  // at most 20 characters
  std::string long_text;   // at most 100
  std::uint32_t date1 = 0;  // packed dates, 0 empty
  std::uint32_t date2 = 0;
  bool operator==(const TUserDataValue&) const = default;
};

class Type_UzivData_obj : public records::Type_DataStdRec_obj {
 public:
  Type_UzivData_obj() : Type_DataStdRec_obj(kUzivDataDfdFile) {}

  std::array<TUserDataValue, kUzivDataItems> values;
  std::int32_t employee_id = 0;
  // The record's number in the file; where Save writes it.
  std::int32_t record_number = 0;

  [[nodiscard]] master::Type_Kmen_obj* Master() const { return master_; }
  void SetMaster(master::Type_Kmen_obj* employee) { master_ = employee; }

  // The items of definition file 69 by key: "_st01", or a longer key with
  // it from its fifth character ("PEUD_st01"); "_idZ" answers the employee
  // ID. Dates read "DD.MM.RRRR" (an empty one reads empty).
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // Sets a value item ("PEUD" removed from the key). The item numbers and
  // the employee ID are not set this way: false. A text longer than its
  // item is cut to it; a date that cannot be stored throws core::RangeError.
  bool SetItemByKey(std::string_view key, std::string_view text) override;
  // Whether SetItemByKey takes the key: a short or long text or a date.
  [[nodiscard]] static bool IsWritableKey(std::string_view key);

  // The 5368-byte record in memory the definitions describe, built from the
  // values; and the values (texts, dates) taken back from one.
  [[nodiscard]] std::vector<std::uint8_t> MemoryRecord() const;
  void ValuesFromMemoryRecord(std::span<const std::uint8_t> record);
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return image_; }

  // The file record and back. Texts lose their trailing spaces on reading
  // and are padded with spaces (cut to their widths) on writing; items 21
  // to 40 of the file are written as zeros.
  [[nodiscard]] std::vector<std::uint8_t> ToFileRecord() const;
  void FromFileRecord(std::span<const std::uint8_t> record, std::int32_t number);

 private:
  master::Type_Kmen_obj* master_ = nullptr;
  // The memory record while an item is read or set.
  std::vector<std::uint8_t> image_;
};

// Every employee's values, in file order.
class TExtObjectListUzivData {
 public:
  // mode 4: the archive, read and closed at once; otherwise the current file.
  explicit TExtObjectListUzivData(int mode = 0);
  ~TExtObjectListUzivData();

  // The file of the list's mode in the personnel data folder (or the one set).
  [[nodiscard]] const std::string& FileName() const { return path_; }
  void SetFileName(std::string path) { path_ = std::move(path); }
  [[nodiscard]] int Mode() const { return mode_; }

  // Reads records 1 to count - 1 (a missing file is created empty first)
  // and closes the file. A piece of a record at the end is not a record.
  // File-layer exceptions pass to the caller.
  void Load();

  [[nodiscard]] int Count() const { return static_cast<int>(records_.size()); }
  [[nodiscard]] Type_UzivData_obj* RecordAt(int index) const;
  [[nodiscard]] Type_UzivData_obj* FindByEmployeeId(std::int32_t id) const;
  [[nodiscard]] Type_UzivData_obj* FindByRecordNumber(std::int32_t number) const;
  Type_UzivData_obj& Add(std::unique_ptr<Type_UzivData_obj> record);

  // Single records written in place: the list's file opened for update
  // (created when missing; others may still read it, nobody else write).
  // File-layer exceptions pass to the caller. The caller holds whatever
  // lock guards the employees' records.
  void OpenForUpdate();
  // Record `number` as the file holds it now (what another user wrote since
  // the list was read); one beyond the end of the file reads as empty.
  // False when the record cannot be read.
  [[nodiscard]] bool ReadFromFile(std::int32_t number, Type_UzivData_obj& into);
  // Writes the record whole at its number; record 0 is never written.
  [[nodiscard]] bool WriteRecord(const Type_UzivData_obj& record);
  void CloseFile();

 private:
  int mode_;
  std::string path_;
  std::unique_ptr<base::TFixedFileStream> stream_;
  std::vector<std::unique_ptr<Type_UzivData_obj>> records_;
};

}  // namespace pel::payrolldata
