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

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

inline constexpr std::int32_t kUzivDataFileRecordLength = 10044;
inline constexpr std::size_t kUzivDataOwnerOffset = 10040;
inline constexpr int kUzivDataItems = 20;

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

class Type_UzivData_obj : public records::Type_Data_obj {
 public:
  Type_UzivData_obj() = default;

  std::array<TUserDataValue, kUzivDataItems> values;
  std::int32_t employee_id = 0;
  // The record's number in the file; where Save writes it.
  std::int32_t record_number = 0;

  [[nodiscard]] master::Type_Kmen_obj* Master() const { return master_; }
  void SetMaster(master::Type_Kmen_obj* employee) { master_ = employee; }

  // "_idZ" (or a longer key with it from its sixth character, as
  // "PEUD_idZ") answers the employee ID.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  // The file record and back. Texts lose their trailing spaces on reading
  // and are padded with spaces (cut to their widths) on writing; items 21
  // to 40 of the file are written as zeros.
  [[nodiscard]] std::vector<std::uint8_t> ToFileRecord() const;
  void FromFileRecord(std::span<const std::uint8_t> record, std::int32_t number);

 private:
  master::Type_Kmen_obj* master_ = nullptr;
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
  // Writes every record at its record number in the shared file, then cuts
  // the file behind the highest number written, so that records dropped
  // from the end of the list go. Records the list does not hold stay where
  // they lie; a record without a number of its own (below 1: record 0 is
  // not used) is not written; an empty list leaves the file alone. False
  // when a record cannot be written: the file is then not cut.
  [[nodiscard]] bool SaveAll();

  [[nodiscard]] int Count() const { return static_cast<int>(records_.size()); }
  [[nodiscard]] Type_UzivData_obj* RecordAt(int index) const;
  [[nodiscard]] Type_UzivData_obj* FindByEmployeeId(std::int32_t id) const;
  [[nodiscard]] Type_UzivData_obj* FindByRecordNumber(std::int32_t number) const;
  Type_UzivData_obj& Add(std::unique_ptr<Type_UzivData_obj> record);

 private:
  int mode_;
  std::string path_;
  std::vector<std::unique_ptr<Type_UzivData_obj>> records_;
};

}  // namespace pel::payrolldata
