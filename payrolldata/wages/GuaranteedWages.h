#pragma once
// Guaranteed wages: the groups of the year's statutory rates as a list
// (always filled from the built-in table, never from a file), the hourly
// guaranteed wage of an employee's group scaled to his weekly hours, the
// raise of an hourly rate below it, and the export of the table into a file
// of 9-byte records for the table screen.

#include <array>
#include <cstdint>
#include <string>

#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kZarucMzdRecordLength = 9;

// One entry of the built-in table (TZARUCMINMZDAREC).
struct TZarucMinMzdaRec {
  std::int32_t SAZBA_MES = 0;  // crowns a month
  double SAZBA_HOD = 0;        // crowns an hour
};
// Entries 1-8 (index 0-7) of the year's rates: the four statutory levels,
// entries 5-8 zero.  A year the statutory table lacks gives no levels, so
// nothing is ever raised to a rate of a wrong year.
[[nodiscard]] std::array<TZarucMinMzdaRec, 8> GuaranteedWageTable(int year);

class Type_ZarucMzd_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kZarucMzdRecordLength>;
  Type_ZarucMzd_obj() = default;
  explicit Type_ZarucMzd_obj(const Buffer& r) { record_.Bytes() = r; }
  // "ZSkup", "ZSzM" and "ZSzH" (crowns with two decimals).
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  [[nodiscard]] double GetHourlyRate() const;
  [[nodiscard]] std::uint8_t GetGroup() const;
  [[nodiscard]] std::int32_t GetMonthlyRate() const;
  void Set(std::uint8_t group, std::int32_t monthly, std::int32_t hourly_hundredths);
  void GetRecord(Buffer& r) const { r = record_.Bytes(); }

 private:
  // Read and written through its layout (records/layouts/zarmz.h).
  platform::ByteRecord<kZarucMzdRecordLength> record_;
};

class TExtObjectListZarucMzd : public TPayrollRecordList<Type_ZarucMzd_obj> {
 public:
  // mode 0 computation, 1 table screen viewing, 2 table screen editing; the
  // levels of `year`, 0 for the company parameters' year.
  explicit TExtObjectListZarucMzd(std::uint8_t mode, int year = 0);
  ~TExtObjectListZarucMzd() override;
  [[nodiscard]] std::uint8_t GetMode() const { return mode_; }
  [[nodiscard]] int Year() const { return year_; }
  // Groups 1-4 of the built-in table; the file is not read. Answers 4 as
  // the callers have always been given.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // The groups in list order as records 0, 1, ...; false after the message
  // when one cannot be written.
  [[nodiscard]] bool SaveAll() override;
  void WriteNewFileHeader() override;
  // The eight groups of the built-in table (72 bytes).
  bool WriteInitialContent();
  [[nodiscard]] Type_ZarucMzd_obj* FindByGroup(int group) const;
  [[nodiscard]] Type_ZarucMzd_obj* HighestRate() const;
  void BuildCodeList();

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;

 private:
  std::uint8_t mode_;
  int year_;
};

// The hourly guaranteed wage of the employee's group for his weekly hours;
// not_found when the list has no record of that group (0 when the list is
// missing or has no rate at all).
[[nodiscard]] double GuaranteedWageForLevel(const TExtObjectListZarucMzd* list, int category, bool& not_found,
                                            double weekly_hours, bool has_wage_classification);
void RaiseToGuaranteedWage(const TExtObjectListZarucMzd* list, int kind, int sub_kind, int category,
                           std::uint8_t unused, double weekly_hours, bool& not_found, double& rate,
                           bool has_wage_classification, int processing_year);

}  // namespace pel::payrolldata
