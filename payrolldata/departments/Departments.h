#pragma once
// The departments of a period (MZ_NAZUT.DTA: 35-byte records from the first
// byte on, no label; the number, 0 for an empty record, and the name of at
// most 30 characters in Kamenický), loaded sorted by number.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kNazUtFileRecordLength = 35;
inline constexpr std::size_t kNazUtRecordLength = 39;
inline constexpr std::size_t kNazUtNameChars = 30;

class Type_NazUt_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kNazUtRecordLength>;
  Type_NazUt_obj() = default;
  explicit Type_NazUt_obj(const Buffer& record) { record_.Bytes() = record; }

  // "NUT01" the number, "NUT02" the name.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  [[nodiscard]] std::int32_t GetNumber() const;
  [[nodiscard]] std::string GetName() const;
  void SetNumber(std::int32_t number);
  // Stored without trailing blanks, cut to 30 characters.
  void SetName(std::string_view name);
  void SetRecordNumber(std::int32_t n);

  void SetRecord(const Buffer& r) { record_.Bytes() = r; }
  void GetRecord(Buffer& r) const { r = record_.Bytes(); }

 private:
  // Read and written through its layout (records/layouts/utvar.h).
  platform::ByteRecord<kNazUtRecordLength> record_;
};

// The order of two departments by number, or by name (Czech order of the
// names padded to 30 characters).
[[nodiscard]] int CompareDepartmentsByNumber(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareDepartmentsByName(core::TObject* a, core::TObject* b);

class TExtObjectListNazUt : public TPayrollRecordList<Type_NazUt_obj> {
 public:
  TExtObjectListNazUt();
  ~TExtObjectListNazUt() override;

  void InitSortFunctions() override;
  // Every department of the file whose number is not 0 (and which the
  // filter accepts), sorted by number; NotLoaded after the message when the
  // file or a record cannot be read.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // Writes the departments with a number in list order and cuts the file
  // after them; false (after the message) when one cannot be written.
  [[nodiscard]] bool SaveAll() override;

  // Set by the cost-centre table when it saves; screens that keep their
  // own lists of cost centres clear it before and rebuild after.
  bool Changed = false;

  [[nodiscard]] Type_NazUt_obj* FindByNumber(std::int32_t number) const;
  [[nodiscard]] std::string NameByNumber(std::int32_t number) const;
  void NewNumberAndNameLists(std::vector<std::string>& numbers,
                             std::vector<std::string>& names) const;
  [[nodiscard]] std::vector<std::string> NewNumberNameList() const;
  void FillNumberNameList(std::vector<std::string>& lines) const;
  void BuildNumberCodeList(bool with_zero);
  void BuildCodeList(bool with_zero);

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;
};

}  // namespace pel::payrolldata
