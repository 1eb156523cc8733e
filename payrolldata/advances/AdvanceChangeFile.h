#pragma once
// Advance changes MZ_ZALOH.DTA (label 'Z', 47-byte records): per employee
// the advance that applies in the month instead of the master data's. The
// file keeps the amount as text of at most six characters, so only amounts
// from -99999 to 999999 can be stored; others are refused, never cut.

#include <cstdint>
#include <string>
#include <string_view>

#include "master/kmen/kmen_fwd.h"
#include "payrolldata/pattern/payroll_file.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kZmenZalohRecordLength = 47;
inline constexpr std::int32_t kAdvanceMinimum = -99999;
inline constexpr std::int32_t kAdvanceMaximum = 999999;

class Type_ZmenZaloh_obj : public records::Type_Data_obj {
 public:
  Type_ZmenZaloh_obj() = default;
  // "ZmenZ" the amount; other keys answer the master record's items.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  void SetMaster(master::Type_Kmen_obj* master) { master_ = master; }
  [[nodiscard]] master::Type_Kmen_obj* Master() const { return master_; }
  // False (and the amount kept) for an amount the file cannot hold.
  [[nodiscard]] bool SetAmount(std::int32_t amount);
  [[nodiscard]] std::int32_t Amount() const { return amount_; }

 private:
  std::int32_t amount_ = 0;
  master::Type_Kmen_obj* master_ = nullptr;
};

class TExtObjectListZmenZaloh : public TPayrollRecordList<Type_ZmenZaloh_obj> {
 public:
  explicit TExtObjectListZmenZaloh(master::TExtObjectListKmen& employees);
  ~TExtObjectListZmenZaloh() override;
  [[nodiscard]] Type_ZmenZaloh_obj* FindByEmployeeId(std::int32_t id, int index_list = -1) const;

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;

 private:
  master::TExtObjectListKmen& employees_;
};

// Renews the label of MZ_ZALOH.DTA (with_period: also its period).
[[nodiscard]] bool ResetAdvanceChangesFile(bool with_period);

}  // namespace pel::payrolldata
