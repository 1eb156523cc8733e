#pragma once
// Tax amounts of employees by code, year and month, MZ_DANFI.DAT (label 'F',
// 33-byte records), which the tax reports sum by code: ten sums of
// overpayments, underpayments, refunds and bonuses of this year and the
// previous one.

#include <array>
#include <cstdint>
#include <string>

#include "payrolldata/pattern/payroll_file.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kDanFinRecordLength = 33;
using TDanFinSums = std::array<std::int64_t, 10>;  // sums 1 .. 10 at 0 .. 9

class Type_DanFin_obj : public records::Type_Data_obj {
 public:
  std::uint16_t KodOdch = 0;
  std::int32_t Kc = 0;
  std::uint16_t Obdobi = 0;  // year
  std::uint8_t Mes = 0;
  std::int32_t ID_Zam = 0;
  std::int32_t RecordNumber = 0;

  // KodOdch, Kc, Obdobi, Mes, ID_Zam; other keys empty and 0.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // Clears the ten sums and adds the amount to those of its code; the
  // processing year decides between this year's and older amounts.
  std::int32_t Classify(std::uint16_t processing_year);
  [[nodiscard]] const TDanFinSums& Sums() const { return sums_; }

  static int CompareByYear(const Type_DanFin_obj& a, const Type_DanFin_obj& b);
  static int CompareByMonthYear(const Type_DanFin_obj& a, const Type_DanFin_obj& b);

 private:
  TDanFinSums sums_{};
};

class TExtObjectListDanFin : public TPayrollRecordList<Type_DanFin_obj> {
 public:
  TExtObjectListDanFin();
  ~TExtObjectListDanFin() override;
  void InitSortFunctions() override;
  [[nodiscard]] Type_DanFin_obj* GetItem(int index) const;

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;
};

}  // namespace pel::payrolldata
